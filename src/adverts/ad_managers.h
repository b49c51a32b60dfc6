#pragma once
// The home page's publisher calls: AddADManager says "HomePage" on the first visit of a process run and
// "ReturnHomePage" on every later one, telling them apart by the kept "ADManager" object it copies from
// its template on the first visit. Add30AD says "Show30s" after every 30 s of game time. ShowBoxTimer is
// the kept manager's own component.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/prefab.h"

namespace kickstand {

inline constexpr const char* kAdManagerTemplate = "ADManager";

class AddADManager final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "AddADManager"; }
    ks::Handle<ks::GameObject> aDManager;

    void NoAwait() {}
    void HomePage() {}
    void ReturnHomePage() {}

    void Awake() override;
};

class Add30AD final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "Add30AD"; }
    /// Game seconds counted since the last call.
    float addAD = 0.0f;
    float showTime = 30.0f;

    void Show30s() {}
    void Update() override;

private:
    double counted_ = 0.0;  // summed in double so 1500 frames of 0.02 s do not pass 30 s early
};

class ShowBoxTimer final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "ShowBoxTimer"; }
    static ks::Handle<ShowBoxTimer> instance;

    void ShowBox() {}
    void Awake() override;
    void Start() override;
};

/// The "ADManager" template: an object with a ShowBoxTimer.
ks::Prefab AdManagerTemplate();
/// Makes the adverts' templates loadable through the asset cache (start-up).
void RegisterAdvertTemplates();

}  // namespace kickstand
