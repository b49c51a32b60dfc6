/*
 * Forwards the bike's entry as a named message to the finish object, doing nothing if the handle
 * is empty.
 */
#include "missions/course_block_trigger.h"

#include "engine/physics/collider.h"
#include "missions/mission_catalogue.h"

namespace kickstand::missions {

void CourseBlockTrigger::OnTriggerEnter(ks::Collider& other) {
    if (other.CompareTag(kFinishTag) && finish) finish->SendMessage(operation);
}

}  // namespace kickstand::missions
