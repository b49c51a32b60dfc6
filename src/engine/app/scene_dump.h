#pragma once
// The hierarchy of the loaded scenes as JSON (--dump-scene): every object's name, tag, active flag,
// world position and component type names, children nested.

#include <filesystem>

#include <nlohmann/json.hpp>

namespace ks {

class World;

nlohmann::json DumpScene(const World& world);
/// Writes DumpScene to a file; false (and a log line) when it cannot be written.
bool WriteSceneDump(const World& world, const std::filesystem::path& path);

}  // namespace ks
