#pragma once
// Files the player dropped on the window, in the order they arrived, for whoever wants them. The
// event pump adds them; a component takes them in its frame tick. The queue keeps the latest few.

#include <filesystem>
#include <optional>

namespace ks::DroppedFiles {

/// How many waiting files are kept; older ones are forgotten first.
inline constexpr int kMostWaiting = 8;

void Push(std::filesystem::path file);
/// The oldest waiting file, or nothing.
std::optional<std::filesystem::path> Take();
void Clear();

}  // namespace ks::DroppedFiles
