#pragma once
// A path laid out by the children of its object, drawn as lines and small spheres when the object
// is selected in a scene editor. In a running game it only gathers its nodes.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"

namespace kickstand {

class PathB : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "PathB"; }

    ks::Color lineColor = ks::Color::white();
    /// Every transform below the object, in hierarchy order; rebuilt on each drawing.
    std::vector<ks::Handle<ks::Transform>> nodes;

    /// The editor's drawing pass for a selected object: gathers the nodes; there is nothing to draw on.
    void OnDrawGizmosSelected();
};

}  // namespace kickstand
