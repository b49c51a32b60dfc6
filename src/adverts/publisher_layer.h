#pragma once
// The publisher's advert and dialog layer as the game reaches it: a method called by name with text
// arguments and no result. On a phone it is the Android activity; here the stand-in of the advert
// service plays it. A call that fails throws; the bridge (OpenAD) catches, logs and goes on.

#include <span>
#include <string>
#include <string_view>

namespace kickstand {

class PublisherLayer {
public:
    virtual ~PublisherLayer() = default;
    virtual void Call(std::string_view method, std::span<const std::string> arguments) = 0;
};

}  // namespace kickstand
