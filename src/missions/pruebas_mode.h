#pragma once
// The mode switch: whether the player went to the missions (1) or to free ride (0), in "Pruebas".
// Each switch writes the flag at once and the latest choice once more about 0.1 s later.

#include "engine/core/behaviour.h"
#include "missions/mission_catalogue.h"

namespace kickstand {

inline constexpr std::string_view kPruebasKey = missions::kPruebas;

class PonerPubliEnPruebas final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "PonerPubliEnPruebas"; }

    /// 1 = missions, 0 = free ride.
    int Pruebas = 0;
    /// Seconds since the last switch (s).
    float tiempoguardar = 0.0f;
    /// 1 while the second write is pending.
    int StartGuardar = 0;

    void pruebas();
    void FreeMode();

    void Awake() override;
    void Update() override;
};

}  // namespace kickstand
