/*
 * Turns the active scene and the objects kept across loads into one JSON document and writes it to
 * a file. DumpRoots starts at the root objects of a scene and DumpObject descends through their
 * transforms, so the nesting of the JSON follows the hierarchy.
 */
#include "engine/app/scene_dump.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/core/requested_output.h"
#include "engine/core/world.h"

namespace ks {

namespace {

// Calls itself for the children, so an object without any ends the descent and gets an empty
// array.
nlohmann::json DumpObject(const GameObject& o) {
    const Vector3 p = o.transform().position();
    nlohmann::json components = nlohmann::json::array();
    for (const auto& c : o.components()) components.push_back(std::string(c->typeName()));
    nlohmann::json children = nlohmann::json::array();
    for (const Transform* child : o.transform().children())
        children.push_back(DumpObject(child->gameObject()));
    // The JSON library reads a braced list of pairs that start with a string as an object, and the
    // three bare numbers of the position as an array.
    return {{"name", o.name()},         {"tag", o.tag()},
            {"active", o.activeSelf()}, {"position", {p.x, p.y, p.z}},
            {"components", components}, {"children", children}};
}

nlohmann::json DumpRoots(const Scene& s) {
    nlohmann::json roots = nlohmann::json::array();
    // Roots already marked for destruction can still be in the list, and are left out together
    // with everything below them.
    for (const GameObject* o : s.rootObjects())
        if (!o->destroyPending()) roots.push_back(DumpObject(*o));
    return roots;
}

}  // namespace

nlohmann::json DumpScene(const World& world) {
    World& w = const_cast<World&>(world);  // scene accessors are not const; nothing is changed
    return {{"scene", w.activeScene().name()},
            {"objects", DumpRoots(w.activeScene())},
            {"kept_across_loads", DumpRoots(w.persistentScene())}};
}

bool WriteSceneDump(const World& world, const std::filesystem::path& path) {
    // Opening truncates, so an earlier dump at this path is gone even if the write then fails.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        RequestedOutput::Failed("dump-scene", path, std::strerror(errno));
        return false;
    }
    out << DumpScene(world).dump(2) << '\n';
    out.close();  // the last bytes reach the file here, so this is where a full disk shows
    if (!out) {
        RequestedOutput::Failed("dump-scene", path, "the write failed; the disk may be full");
        return false;
    }
    return true;
}

}  // namespace ks
