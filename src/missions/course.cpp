/*
 * Reads a mission's course from JSON and returns it only if every check passed. LoadCourse turns a
 * known mission name into a resource path and hands the text to ParseCourse, which fills a Course
 * field by field. A bad field is recorded on the reader and replaced by a harmless value, so the
 * remaining fields are still checked; the verdict comes once, at the end. The route is read first
 * because its length bounds the places along it.
 */
#include "missions/course.h"

#include <array>
#include <cmath>

#include "engine/core/json_file.h"
#include "engine/core/log.h"
#include "missions/level_missions.h"
#include "missions/mission_catalogue.h"

namespace kickstand {

namespace {

// The fallback serves twice: as the reader's default and as the replacement for a zero or negative
// value, which is also recorded as an error.
float Positive(const ks::JsonReader& r, std::string_view key, float fallback) {
    const float v = r.Number(key, fallback);
    if (v > 0.0f) return v;
    r.AddError(key, "must be positive");
    return fallback;
}

// A distance along the route, which must lie on it.
float Along(const ks::JsonReader& r, std::string_view key, float length) {
    const float v = r.Number(key);
    // Both ends count as on the route. The 0 returned after an error only lets parsing continue.
    if (v < 0.0f || v > length) {
        r.AddError(key, "must lie on the route, 0 ... " + std::to_string(static_cast<int>(length)) + " m");
        return 0.0f;
    }
    return v;
}

float RouteLength(const std::vector<ks::Vector3>& route) {
    float length = 0.0f;
    for (std::size_t i = 1; i < route.size(); ++i) {
        const ks::Vector3 d = route[i] - route[i - 1];
        // Height is left out, so places are ground-plane distances: a step of (3, 10, 4) adds 5 m.
        length += std::sqrt(d.x * d.x + d.z * d.z);
    }
    return length;
}

}  // namespace

std::optional<int> GateCount(std::string_view mission) {
    const std::optional<std::size_t> i = FindLevelMission(mission);
    if (!i || !IsTMission(*i)) return std::nullopt;
    // The launcher index is used directly on kMissions, so both tables must keep the same order.
    return missions::kMissions[*i].gates;
}

std::optional<Course> ParseCourse(std::string_view text, std::string_view source) {
    // Text that is not valid JSON ends here, since there are no fields to check.
    ks::Result<nlohmann::json> doc = ks::JsonFile::Parse(text, source);
    if (!doc) {
        ks::Log::Error(doc.error() + "; the course is left out");
        return std::nullopt;
    }
    const ks::JsonReader r(*doc, std::string(source));
    Course c;
    c.mission = r.String("mission");
    const std::optional<std::size_t> index = FindLevelMission(c.mission);
    if (!index) r.AddError("mission", "names no mission (\"1\" ... \"16\", \"T1\" ... \"T9\")");
    for (const ks::JsonReader& p : r.Array("route")) {
        const std::vector<ks::JsonReader> xyz = p.Elements();
        if (xyz.size() != 3) {
            p.AddError("", "expected [x, y, z]");
            // The malformed point is skipped, but its error still rejects the course.
            continue;
        }
        c.route.push_back({xyz[0].AsNumber(), xyz[1].AsNumber(), xyz[2].AsNumber()});
    }
    if (c.route.size() < 2) r.AddError("route", "needs at least 2 points");
    // Needs the complete route; with fewer than two points it is 0, and places further along then
    // fail their checks as well.
    const float length = RouteLength(c.route);
    c.roadWidth = Positive(r, "roadWidth", c.roadWidth);
    c.startLineAt = r.Number("startLineAt", c.startLineAt);
    if (c.startLineAt < 3.0f || c.startLineAt > 15.0f) {
        r.AddError("startLineAt", "must be 3 ... 15 m ahead of the start pose");
        c.startLineAt = 8.0f;
    }
    const std::string finish = r.String("finish");
    if (finish == "line")
        c.finish = FinishKind::Line;
    else if (finish == "stopZone")
        c.finish = FinishKind::StopZone;
    else if (finish == "lift")
        c.finish = FinishKind::Lift;
    else
        r.AddError("finish", "must be \"line\", \"stopZone\" or \"lift\"");
    for (const ks::JsonReader& e : r.ArrayOrEmpty("ramps")) {
        CourseRamp ramp;
        ramp.at = Along(e, "at", length);
        ramp.offset = e.Number("offset", 0.0f);
        // The struct's own defaults act as fallbacks, so a ramp that gives only its place is 4 m
        // wide and 7 m long.
        ramp.width = Positive(e, "width", ramp.width);
        ramp.length = Positive(e, "length", ramp.length);
        ramp.height = Positive(e, "height", ramp.height);
        ramp.speed = Positive(e, "speed", ramp.speed);
        c.ramps.push_back(ramp);
    }
    for (const ks::JsonReader& e : r.ArrayOrEmpty("cones"))
        c.cones.push_back({Along(e, "at", length), e.Number("offset", 0.0f)});
    for (const ks::JsonReader& e : r.ArrayOrEmpty("sections")) {
        CourseSection s{Along(e, "from", length), Along(e, "to", length)};
        // An off-route "to" has already become 0 here, so it is reported a second time by this
        // check.
        if (s.to <= s.from) e.AddError("to", "must lie after from");
        c.sections.push_back(s);
    }
    for (const ks::JsonReader& e : r.ArrayOrEmpty("obstacles")) {
        CourseObstacle o;
        o.at = Along(e, "at", length);
        o.offset = e.Number("offset", 0.0f);
        o.mass = Positive(e, "mass", o.mass);
        c.obstacles.push_back(o);
    }
    for (const ks::JsonReader& e : r.ArrayOrEmpty("blocks"))
        c.blocks.push_back({Along(e, "at", length), Along(e, "triggerAt", length)});
    const std::vector<ks::JsonReader> gates = r.ArrayOrEmpty("gates");
    for (const ks::JsonReader& g : gates) {
        // The -1 fallback lies off the route, so the range check below catches it.
        const float at = g.AsNumber(-1.0f);
        if (at < 0.0f || at > length)
            g.AddError("", "must lie on the route");
        else if (!c.gates.empty() && at <= c.gates.back())
            g.AddError("", "gates must follow the route in order");
        // Pushed even after an error, so the count check below compares the number of entries in
        // the file.
        c.gates.push_back(at);
    }
    // Skipped for an unknown mission, which has already been reported and has no gate count to
    // compare with.
    if (index) {
        const std::optional<int> count = GateCount(c.mission);
        // T missions need their exact gate count and a lift finish; numbered missions must have no
        // gates.
        if (count && static_cast<int>(c.gates.size()) != *count)
            r.AddError("gates", "T mission " + c.mission + " has " + std::to_string(*count) + " gates, not " +
                                    std::to_string(c.gates.size()));
        if (!count && !c.gates.empty()) r.AddError("gates", "only T missions have gates");
        if (count && c.finish != FinishKind::Lift) r.AddError("finish", "a T mission ends at its lift");
    }
    const bool ok = r.ok();
    r.LogErrors();
    if (!ok) return std::nullopt;
    return c;
}

std::optional<Course> LoadCourse(std::string_view mission) {
    // The name becomes part of a path: only the game's own identifiers pass.
    if (!FindLevelMission(mission)) {
        ks::Log::Error("No course for \"" + std::string(mission) + "\": not a mission of the game");
        return std::nullopt;
    }
    // "T4" becomes level/courses/T4.json, and the same string names the source in parse errors.
    const std::string resource = "level/courses/" + std::string(mission) + ".json";
    ks::Result<std::string> text = ks::Resources::ReadText(resource);
    if (!text) {
        ks::Log::Error(text.error() + "; the course is left out");
        return std::nullopt;
    }
    return ParseCourse(*text, resource);
}

}  // namespace kickstand
