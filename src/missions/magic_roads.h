#pragma once
// A switch that shows one extra road object once a button asks for it; nothing hides it again.

#include "engine/core/behaviour.h"

namespace kickstand {

class MagicRoads final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "MagicRoads"; }

    /// 1 = show `LaPista1`.
    int Pista1 = 0;
    ks::Handle<ks::GameObject> LaPista1;

    /// Button operation; the argument is ignored.
    void cargarPista1(const std::string& ignored);

    void Awake() override;
    void Update() override;
};

}  // namespace kickstand
