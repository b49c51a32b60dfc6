#include "adverts/advert_only.h"

#include "adverts/advert_service.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"

namespace kickstand {

void AdvertOnly::Awake() {
    if (world().System<AdvertService>().enabled()) return;
    // A group above everything of the widget: invisible, unclickable, letting pointers through.
    ks::Handle<ks::CanvasGroup> group = GetComponent<ks::CanvasGroup>();
    ks::CanvasGroup& g = group ? *group : gameObject().AddComponent<ks::CanvasGroup>();
    g.alpha = 0.0f;
    g.interactable = false;
    g.blocksRaycasts = false;
    g.ignoreParentGroups = false;
    if (ks::Handle<ks::Button> b = GetComponent<ks::Button>()) b->interactable = false;
}

}  // namespace kickstand
