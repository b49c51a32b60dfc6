#pragma once
// Banner components. AdBanner and AdBanner1 (one implementation) load a full-width test-marked banner
// at the top; AdBanner2 makes a standard banner view at the bottom and never loads an advert into it.

#include <string_view>

#include "engine/core/behaviour.h"

namespace kickstand {

struct AdBannerKind {
    std::string_view typeName;
};

inline constexpr AdBannerKind kAdBanner{"AdBanner"};
inline constexpr AdBannerKind kAdBanner1{"AdBanner1"};

template <const AdBannerKind& Kind>
class AdBannerOf final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return Kind.typeName; }
    int bannerView = 0;
    void Awake() override;
    void OnDestroy() override;
};

using AdBanner = AdBannerOf<kAdBanner>;
using AdBanner1 = AdBannerOf<kAdBanner1>;

class AdBanner2 final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "AdBanner2"; }
    int bannerView = 0;
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace kickstand
