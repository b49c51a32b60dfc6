#pragma once
// Keeps the preference store in step with the frame: flushes within a second of a change, and at
// every scene load, pause and quit. While it lives, its store is the one the game's Prefs reach.

#include <filesystem>
#include <memory>

#include "engine/core/engine_system.h"
#include "engine/store/pref_store.h"
#include "engine/store/prefs.h"

namespace ks {

class PrefsSystem final : public EngineSystem {
public:
    /// A store in this file (created if absent; a damaged one is moved aside).
    explicit PrefsSystem(const std::filesystem::path& file);
    /// A store that lives in memory only.
    PrefsSystem();
    ~PrefsSystem() override;

    PrefStore& store() { return *store_; }

    void OnEndFrame(World& world) override;
    void OnSceneUnloading(World&) override { store_->Flush(); }
    void OnApplicationPause(World&, bool) override { store_->Flush(); }
    void OnApplicationQuit(World&) override { store_->Flush(); }

private:
    std::unique_ptr<PrefStore> store_;
    ActivePrefsScope active_;
};

}  // namespace ks
