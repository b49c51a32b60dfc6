/*
 * Asks the publisher about each service button on enable and acts on the reply. Awake registers
 * the answer operation under the name that OnEnable sends along with the object's name, which is
 * how the reply finds its way back. Presses go out through OpenAD as well.
 */
#include "adverts/service_buttons.h"

#include <array>

#include "adverts/advert_service.h"
#include "adverts/open_ad.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace kickstand {

void HideServiceButton(ks::GameObject& object) {
    ks::Log::Info("隐藏" + object.name());
    // Enabling the object again runs OnEnable, which asks the publisher anew.
    object.SetActive(false);
}

void EmailManager::Awake() {
    RegisterOperation("setEmail", &EmailManager::setEmail);
}

void EmailManager::OnEnable() {
    const std::array<std::string, 3> args{name(), "setEmail", TestValue};
    OpenAD::Instance().CallAndroid("SetEmail", args);
    // The mail button only displays its address, so presses are switched off.
    if (ks::Handle<ks::Button> b = GetComponent<ks::Button>()) b->SetEnabled(false);
}

void EmailManager::setEmail(const std::string& value) {
    if (value == "-1") {
        HideServiceButton(gameObject());
        return;
    }
    // EmailNum must be set in the scene; it is used here without a test.
    EmailNum->text = "客服邮箱：" + value + world().System<AdvertService>().settings().mailDomain;
}

template <const ServiceButtonKind& Kind>
void ServiceButtonOf<Kind>::Awake() {
    RegisterOperation(std::string(Kind.answerOperation), [this](const std::string& v) { Answer(v); });
    RegisterOperation(std::string(Kind.clickMethod), [this](const std::string&) { Click(); });
}

template <const ServiceButtonKind& Kind>
void ServiceButtonOf<Kind>::OnEnable() {
    const std::array<std::string, 3> args{name(), std::string(Kind.answerOperation), TestValue};
    OpenAD::Instance().CallAndroid(Kind.setMethod, args);
    // The request above repeats on each enable, but a second listener would make one press call
    // twice.
    if (FirstEnable) return;
    FirstEnable = true;
    if (ks::Handle<ks::Button> b = GetComponent<ks::Button>())
        b->onClick.AddListener([h = ks::Handle<ServiceButtonOf>(this)] {
            // The listener holds a handle, not this, so a press after the component is gone does
            // nothing.
            if (ServiceButtonOf* self = h.get()) self->Click();
        });
}

template <const ServiceButtonKind& Kind>
void ServiceButtonOf<Kind>::Answer(const std::string& value) {
    if (value == "-1") HideServiceButton(gameObject());
}

template <const ServiceButtonKind& Kind>
void ServiceButtonOf<Kind>::Click() {
    OpenAD::Instance().CallAndroid(Kind.clickMethod);
}

// The member bodies live in this source file, so each kind needs its explicit instantiation here;
// a new kind without one fails to link.
template class ServiceButtonOf<kMoreGameButton>;
template class ServiceButtonOf<kPolicyButton>;
template class ServiceButtonOf<kZhuxiaoButton>;

}  // namespace kickstand
