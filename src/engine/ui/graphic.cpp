/*
 * Marks the UI tree changed when a graphic is enabled or disabled, if UiSystem exists.
 */
#include "engine/ui/graphic.h"

#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace ks {

void Graphic::OnEnable() {
    world().System<UiSystem>().MarkTreeChanged();
}

void Graphic::OnDisable() {
    if (UiSystem* ui = world().FindSystem<UiSystem>()) ui->MarkTreeChanged();
}

}  // namespace ks
