#pragma once
// The button pad: one component hears every button below it and tells them apart by the name of
// the object under the finger ("Acelerador", "ATope", "Freno", "Button_X", "Button_R", "Button_Rf",
// "Button_E"). The reverse button works through its click instead, and the virtual input button
// "BAcelerador" gives the ordinary throttle.

#include "bike/control_hub.h"
#include "bike/touch/pad_holds.h"
#include "engine/core/behaviour.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_handlers.h"

namespace kickstand {

class AceleraFrena final : public ks::Behaviour, public ks::PointerDownHandler, public ks::PointerUpHandler {
public:
    std::string_view typeName() const override { return "AceleraFrena"; }

    /// The reverse button; its click toggles the hub's pending reverse request.
    ks::Handle<ks::Button> ReverseButton;
    /// The scene object "gameScenario" and its hub.
    ks::Handle<ks::GameObject> ctrlHub;
    ks::Handle<controlHub> outsideControls;

    /// Inverts the pending reverse request (a second click before the bike takes it cancels it).
    void OnClickReverse();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnPointerDown(ks::PointerEventData& event) override;
    void OnPointerUp(ks::PointerEventData& event) override;

private:
    PadHolds holds_;
};

}  // namespace kickstand
