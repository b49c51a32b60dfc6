#pragma once
// A knob dragged in screen pixels: its offset from where it started, at most MovementRange pixels
// each way, steers (across) and shifts the rider's weight (up). The offset is read per 100 pixels
// whatever the range, so a range below 100 never reaches full lock.

#include <string>

#include "bike/control_hub.h"
#include "engine/core/behaviour.h"
#include "engine/core/vector2.h"
#include "engine/ui/pointer_handlers.h"

namespace kickstand {

class MyJoyStick final : public ks::Behaviour,
                         public ks::PointerDownHandler,
                         public ks::PointerUpHandler,
                         public ks::DragHandler {
public:
    std::string_view typeName() const override { return "MyJoyStick"; }

    /// How far the knob may travel from its start each way (pixels).
    int MovementRange = 100;
    /// 0 both axes, 1 only across, 2 only up and down.
    int axesToUse = 0;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";
    /// The scene object "gameScenario" and its hub.
    ks::Handle<ks::GameObject> ctrlHub;
    ks::Handle<controlHub> outsideControls;

    /// Where the knob started (its anchored position, canvas units).
    ks::Vector2 startPosition() const { return startPos_; }
    bool useX() const { return axesToUse == 0 || axesToUse == 1; }
    bool useY() const { return axesToUse == 0 || axesToUse == 2; }

    void Awake() override;
    void OnPointerDown(ks::PointerEventData& event) override;
    void OnPointerUp(ks::PointerEventData& event) override;
    void OnDrag(ks::PointerEventData& event) override;

private:
    // The knob's start in screen pixels (its pivot), wherever the screen's size has put it now.
    ks::Vector2 StartOnScreen() const;

    ks::Vector2 startPos_;
    bool warnedNoHub_ = false;
};

}  // namespace kickstand
