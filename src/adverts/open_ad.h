#pragma once
// The bridge to the publisher's advert and dialog layer: the game names a method and the layer shows
// whatever advert or dialog it ties to that name. One per process (Singleton2). Calls go to the layer
// set here, else to the current world's publisher stand-in. The flags and the action the game passes
// are not handed on, as on the phone; a reward reaches the game as an answer (answer_channel.h).
//
// A call announces the answer it expects before it goes out, and a failing call is logged and ends
// there: the hook that made it goes on.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "adverts/publisher_layer.h"
#include "progress/singleton2.h"

namespace kickstand {

class OpenAD : public Singleton2<OpenAD> {
public:
    /// Calls `actionName` with no argument; the flags stay here.
    void YSAD(std::string_view actionName, bool openBanner);
    void YSAD(std::string_view actionName, bool noMask, bool openBanner);
    /// Calls `actionName` with no argument; `action` is neither called nor kept.
    void ADVideo(std::string_view actionName, const std::function<void()>& action, int index);
    /// Calls a method of the layer with text arguments; false when it failed (logged).
    bool CallAndroid(std::string_view method, std::span<const std::string> arguments = {});

    /// Replaces the layer (a phone's Android side, a test double); null returns to the stand-in.
    void SetLayer(std::shared_ptr<PublisherLayer> layer) { layer_ = std::move(layer); }

private:
    friend class Singleton2<OpenAD>;
    OpenAD() = default;

    std::shared_ptr<PublisherLayer> layer_;
};

}  // namespace kickstand
