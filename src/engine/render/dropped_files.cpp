/*
 * One process-wide queue sits behind all three functions, with no lock of its own, so calls to
 * them must not overlap between threads.
 */
#include "engine/render/dropped_files.h"

#include <deque>

namespace ks::DroppedFiles {

namespace {

// Built on first use, so calls made during static initialisation find it ready.
std::deque<std::filesystem::path>& Waiting() {
    static std::deque<std::filesystem::path> waiting;
    return waiting;
}

}  // namespace

void Push(std::filesystem::path file) {
    auto& w = Waiting();
    w.push_back(std::move(file));
    while (w.size() > static_cast<std::size_t>(kMostWaiting)) w.pop_front();
}

std::optional<std::filesystem::path> Take() {
    auto& w = Waiting();
    if (w.empty()) return std::nullopt;
    std::filesystem::path file = std::move(w.front());
    w.pop_front();
    return file;
}

void Clear() {
    Waiting().clear();
}

}  // namespace ks::DroppedFiles
