#include "missions/finish_line.h"

namespace kickstand::missions {

FinishLine* FindFinishLine(const ks::GameObject& object, const Mission& mission) {
    // Walks the components in place, no list: Crono17 may search on every frame tick.
    for (const auto& c : object.components())
        if (auto* found = dynamic_cast<FinishLine*>(c.get());
            found && !found->destroyPending() && &found->mission() == &mission)
            return found;
    return nullptr;
}

}  // namespace kickstand::missions
