/*
 * Marks the UI tree changed on enable and disable; disabling does nothing when no UiSystem is
 * found.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace ks {

void CanvasGroup::OnEnable() {
    world().System<UiSystem>().MarkTreeChanged();
}

void CanvasGroup::OnDisable() {
    if (UiSystem* ui = world().FindSystem<UiSystem>()) ui->MarkTreeChanged();
}

}  // namespace ks
