/*
 * Owns the preference store, passes it the world's real time after each frame and flushes it a
 * last time on destruction.
 */
#include "engine/app/prefs_system.h"

#include "engine/core/world.h"

namespace ks {

// active_ refers to the store, so store_ must stay declared before it: built first, destroyed
// last.
PrefsSystem::PrefsSystem(const std::filesystem::path& file)
    : store_(std::make_unique<PrefStore>(file)), active_(*store_) {}

PrefsSystem::PrefsSystem() : store_(PrefStore::NewInMemory()), active_(*store_) {}

PrefsSystem::~PrefsSystem() {
    store_->Flush();
}

void PrefsSystem::OnEndFrame(World& world) {
    store_->Tick(world.realtimeSinceStartup());
}

}  // namespace ks
