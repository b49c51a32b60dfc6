#pragma once
// The publisher's four service buttons: support mail, more games, privacy policy and account
// cancellation. Each enable asks the publisher whether to show ("SetEmail", "SetMoreGame", "SetPolicy",
// "SetZhuxiao" with the object's name, the answer operation and TestValue); the answer "-1" hides the
// button. The mail button shows the address it is answered with; the others open their page on a press.

#include <string>
#include <string_view>

#include "engine/core/behaviour.h"

namespace ks {
class Text;
}

namespace kickstand {

class EmailManager final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "EmailManager"; }
    ks::Handle<ks::Text> EmailNum;
    std::string TestValue = "-1";

    /// The answer: "-1" hides the button, anything else shows "客服邮箱：" + value + the mail domain.
    void setEmail(const std::string& value);

    void Awake() override;
    void OnEnable() override;
};

struct ServiceButtonKind {
    std::string_view typeName;
    std::string_view setMethod;
    std::string_view answerOperation;
    std::string_view clickMethod;
};

inline constexpr ServiceButtonKind kMoreGameButton{"MoreGameManager", "SetMoreGame", "setMoreGame",
                                                   "MoreGame"};
inline constexpr ServiceButtonKind kPolicyButton{"PolicyManager", "SetPolicy", "setPolicy", "Policy"};
inline constexpr ServiceButtonKind kZhuxiaoButton{"ZhuxiaoManager", "SetZhuxiao", "setZhuxiao", "Zhuxiao"};

template <const ServiceButtonKind& Kind>
class ServiceButtonOf final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return Kind.typeName; }
    std::string TestValue = "-1";
    /// False until the first enable registered the click handler.
    bool FirstEnable = false;

    /// The answer: "-1" hides the button; anything else changes nothing.
    void Answer(const std::string& value);
    /// The click handler (MoreGame, Policy, Zhuxiao).
    void Click();

    void Awake() override;
    void OnEnable() override;
};

using MoreGameManager = ServiceButtonOf<kMoreGameButton>;
using PolicyManager = ServiceButtonOf<kPolicyButton>;
using ZhuxiaoManager = ServiceButtonOf<kZhuxiaoButton>;

/// "隐藏" + the object's name, then the object is deactivated.
void HideServiceButton(ks::GameObject& object);

}  // namespace kickstand
