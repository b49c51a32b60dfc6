#include "rider/cameras/rotation_freeze.h"

namespace kickstand {

void FreezeRotationOfBody(ks::GameObject& /*object*/) {
    // No rigid bodies in the engine yet.
}

}  // namespace kickstand
