/*
 * Lists a scene's parentless objects and keeps the registry of scene builders. A build index is a
 * position in entries_, which Register only appends to or overwrites in place, so an index keeps
 * naming the same scene.
 */
#include "engine/core/scene.h"

#include "engine/core/game_object.h"

namespace ks {

// Defined here because destroying the owning pointers needs the complete GameObject type, which
// the header only declares.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->transform().parent()) out.push_back(o.get());
    return out;
}

int SceneRegistry::Register(std::string name, SceneBuilder build, ScenePreparation prepare) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name) {
            entries_[i].build = std::move(build);
            entries_[i].prepare = std::move(prepare);
            return static_cast<int>(i);
        }
    }
    // Appending may reallocate the vector, so Entry pointers obtained earlier from Find or At must
    // not be kept across a new registration.
    entries_.push_back({std::move(name), std::move(build), std::move(prepare)});
    return static_cast<int>(entries_.size()) - 1;
}

const SceneRegistry::Entry* SceneRegistry::Find(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

const SceneRegistry::Entry* SceneRegistry::At(int index) const {
    if (index < 0 || index >= static_cast<int>(entries_.size())) return nullptr;
    return &entries_[static_cast<std::size_t>(index)];
}

int SceneRegistry::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace ks
