#pragma once
// A sink for the physics layer's debug lines (collider outlines, wheel rays). The renderer implements
// it; PhysicsWorld::DrawDebug feeds it. Nothing is drawn unless someone asks.

#include "engine/core/color.h"
#include "engine/core/vector3.h"

namespace ks {

class PhysicsDebugDraw {
public:
    virtual ~PhysicsDebugDraw() = default;
    /// One line segment in world space (m).
    virtual void DrawLine(Vector3 from, Vector3 to, Color color) = 0;
};

}  // namespace ks
