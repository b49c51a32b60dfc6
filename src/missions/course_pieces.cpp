/*
 * Handles two course pieces by collider tag. A cone writes its effects once on entry, through the
 * hub found in Start, while a section's enter and exit only set a flag that Update turns into
 * visible or hidden fences.
 */
#include "missions/course_pieces.h"

#include "engine/physics/collider.h"
#include "missions/mission_catalogue.h"

namespace kickstand::missions {

void ColisionCono::Start() {
    hub_ = FindControlHub(kHubObject);
}

void ColisionCono::OnTriggerEnter(ks::Collider& other) {
    if (!other.CompareTag(kPlayerTag)) return;
    PanelColision->SetActive(true);
    hub_->Vertical = kConeBrake;
}

void Section1::Update() {
    if (Cerca == 0) Vallas->SetActive(false);
    if (Cerca == 1) Vallas->SetActive(true);
}

void Section1::OnTriggerEnter(ks::Collider& other) {
    if (other.CompareTag(kFinishTag)) Cerca = 1;
}

void Section1::OnTriggerExit(ks::Collider& other) {
    if (other.CompareTag(kFinishTag)) Cerca = 0;
}

}  // namespace kickstand::missions
