/*
 * Routes the static preference calls to the store last made active, or to one in-memory store
 * shared by the whole process when there is none.
 */
#include "engine/store/prefs.h"

#include "engine/core/log.h"

namespace ks {

namespace {

struct ActiveState {
    PrefStore* store = nullptr;
    bool warned = false;  // about using the fallback since the last SetActive
};

ActiveState& State() {
    static ActiveState state;
    return state;
}

PrefStore& Fallback() {
    // Built on first use and kept until the process exits, so its values outlast changes of the
    // active store.
    static PrefStore fallback = PrefStore::InMemory();
    return fallback;
}

}  // namespace

namespace Prefs {

void SetActive(PrefStore* store) {
    State() = ActiveState{store, false};
}

PrefStore& Active() {
    ActiveState& state = State();
    if (state.store) return *state.store;
    if (!state.warned) {
        state.warned = true;
        Log::Warning("prefs: no preference store is active; using one in memory, nothing will be saved");
    }
    return Fallback();
}

}  // namespace Prefs

// Saves the old pointer before the body replaces it; nested scopes must therefore end in reverse
// order.
ActivePrefsScope::ActivePrefsScope(PrefStore& store) : previous_(State().store) {
    Prefs::SetActive(&store);
}

ActivePrefsScope::~ActivePrefsScope() {
    Prefs::SetActive(previous_);
}

}  // namespace ks
