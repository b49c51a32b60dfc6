/*
 * Carries a method name and its text arguments from the game to the publisher layer. The YSAD and
 * ADVideo forms drop their extra parameters and end in CallAndroid, which picks the layer,
 * announces an expected answer and turns exceptions into a logged false.
 */
#include "adverts/open_ad.h"

#include <exception>

#include "adverts/advert_service.h"
#include "adverts/publisher_stand_in.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace kickstand {

namespace {

bool IsSetCall(std::string_view method) {
    return method == "SetEmail" || method == "SetMoreGame" || method == "SetPolicy" || method == "SetZhuxiao";
}

}  // namespace

void OpenAD::YSAD(std::string_view actionName, bool) {
    CallAndroid(actionName);
}

void OpenAD::YSAD(std::string_view actionName, bool, bool) {
    CallAndroid(actionName);
}

void OpenAD::ADVideo(std::string_view actionName, const std::function<void()>&, int) {
    CallAndroid(actionName);
}

bool OpenAD::CallAndroid(std::string_view method, std::span<const std::string> arguments) {
    ks::World* world = ks::World::currentOrNull();
    AdvertService* service = world ? &world->System<AdvertService>() : nullptr;
    // The answer this call may bring back: on the pair it names, or the coin reward.
    std::string object, operation;
    // The first two arguments of a set call name the object and the operation to answer. With
    // another argument count there is no such pair, so nothing is announced.
    if (IsSetCall(method) && arguments.size() == 3) {
        object = arguments[0];
        operation = arguments[1];
    } else if (method == kWatchAdMethod) {
        object = kUiManagerObject;
        operation = kCoinRewardOperation;
    }
    bool announced = false;
    // Comes before the call so that the answer is already expected if the layer replies at once.
    if (service && !operation.empty()) announced = service->answers().Announce(object, operation);

    PublisherLayer* layer = layer_ ? layer_.get() : service ? &service->standIn() : nullptr;
    if (!layer) {
        ks::Log::Warning("Publisher call " + std::string(method) + " has no layer to go to");
        return false;
    }
    try {
        layer->Call(method, arguments);
        return true;
    } catch (const std::exception& e) {
        ks::Log::Error("Publisher call " + std::string(method) + " failed: " + e.what());
    } catch (...) {
        ks::Log::Error("Publisher call " + std::string(method) + " failed");
    }
    // The call failed, so no answer is due; only what this call announced is taken back.
    if (announced) service->answers().Withdraw(object, operation);
    return false;
}

}  // namespace kickstand
