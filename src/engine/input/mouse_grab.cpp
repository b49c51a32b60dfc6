#include "engine/input/mouse_grab.h"

#include <utility>

namespace ks::MouseGrab {

namespace {
struct State {
    bool grabbed = false;
    std::function<void(bool)> applier;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Set(bool grabbed) {
    if (grabbed == S().grabbed) return;
    S().grabbed = grabbed;
    if (S().applier) S().applier(grabbed);
}

bool grabbed() {
    return S().grabbed;
}

void OnFocusLost() {
    Set(false);
}

void SetApplier(std::function<void(bool grabbed)> applier) {
    // A window going away leaves no grab behind it; a new one takes up the mode asked for.
    if (!applier && S().applier && S().grabbed) S().applier(false);
    S().applier = std::move(applier);
    if (S().applier && S().grabbed) S().applier(true);
}

}  // namespace ks::MouseGrab
