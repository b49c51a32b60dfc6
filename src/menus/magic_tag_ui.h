#pragma once
// A button that hides every object tagged "Ingles".

#include <string>

#include "engine/core/behaviour.h"

namespace kickstand {

inline constexpr const char* kEnglishTag = "Ingles";

class MagicTagUI final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "MagicTagUI"; }

    /// Button operation; the argument is ignored.
    void ActivarIngles(const std::string& ignored);

    void Awake() override;
};

}  // namespace kickstand
