#include "missions/finish_line.h"

namespace kickstand::missions {

FinishLine* FindFinishLine(const ks::GameObject& object, const Mission& mission) {
    for (FinishLine* f : object.GetComponents<FinishLine>())
        if (&f->mission() == &mission) return f;
    return nullptr;
}

}  // namespace kickstand::missions
