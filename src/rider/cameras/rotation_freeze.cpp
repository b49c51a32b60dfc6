/*
 * Looks the body up at the moment of the call, so one added later keeps turning freely.
 */
#include "rider/cameras/rotation_freeze.h"

#include "engine/physics/rigidbody.h"

namespace kickstand {

void FreezeRotationOfBody(ks::GameObject& object) {
    if (ks::Handle<ks::Rigidbody> body = object.GetComponent<ks::Rigidbody>()) body->SetFreezeRotation(true);
}

}  // namespace kickstand
