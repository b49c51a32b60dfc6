#pragma once
// The menu's language switch: 52 pairs of English and Spanish objects, the first-start language panel,
// and the English and Spanish buttons, whose choice is saved 0.1 s after the press. Pair 47 is left as
// the scene has it (the language panel's bilingual title).

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"

namespace kickstand {

class MagicLanguages final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "MagicLanguages"; }

    static constexpr int kPairs = 52;
    /// The pair the switch leaves alone.
    static constexpr int kUntouchedPair = 47;
    static constexpr float kSaveDelay = 0.1f;

    /// 0 English, 1 Spanish.
    int32_t langaugeINT = 0;
    /// 1 once a language has been chosen.
    int32_t first = 0;
    /// 1 while a save is pending.
    int32_t StartSave = 0;
    float FloatSave = 0.0f;
    /// The first-start language panel.
    ks::Handle<ks::GameObject> PanelInitial;
    /// TextING, TextING1 ... TextING51 and TextESP, TextESP1 ... TextESP51, by pair number.
    std::array<ks::Handle<ks::GameObject>, kPairs> TextING;
    std::array<ks::Handle<ks::GameObject>, kPairs> TextESP;

    /// Spanish and English buttons; the argument is ignored.
    void español(const std::string& ignored);
    void ingles(const std::string& ignored);

    void Awake() override;
    void Update() override;
};

/// The language switch of the other scenes: 140 English objects and 139 Spanish ones (there is no
/// TextESP137), read from "langaugeINT" at creation; no buttons and no save.
class MagicLanguages1 final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "MagicLanguages1"; }

    static constexpr int kPairs = 140;
    /// The Spanish slot that has no object.
    static constexpr int kMissingSpanish = 137;

    int32_t langaugeINT = 0;
    std::array<ks::Handle<ks::GameObject>, kPairs> TextING;
    /// Slot 137 stays empty.
    std::array<ks::Handle<ks::GameObject>, kPairs> TextESP;

    void Awake() override;
    void Update() override;
};

}  // namespace kickstand
