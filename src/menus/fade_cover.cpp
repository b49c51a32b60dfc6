/*
 * Runs a timed cover out of state the caller owns. AttachFadePlayer is called once to wire the
 * clip to the cover's opacity, then FadeStep is called every tick with the caller's flag and time.
 * A caller starts a fade by setting the flag to 1 and the time to 0.
 */
#include "menus/fade_cover.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace kickstand {

ks::Handle<ks::Animation> AttachFadePlayer(const ks::Handle<ks::GameObject>& cover,
                                           const std::shared_ptr<const ks::AnimationClip>& clip,
                                           std::string_view owner) {
    if (!cover) {
        ks::Log::Warning(std::string(owner) + ": FadeOffObj is not set; no fade cover");
        return {};
    }
    ks::Animation& player = cover->AddComponent<ks::Animation>();
    // Without a clip the player is still added; FadeStep then finds no "FadeOff" state and shows
    // the cover for its time without playing anything.
    if (clip) player.AddClip(clip, "FadeOff");
    // The handler holds a handle to the cover and tests it on each value, so values that arrive
    // after the cover is gone are dropped.
    player.SetFloatHandler([h = cover](std::string_view, std::string_view property, float value) {
        if (property != kFadeAlphaProperty || !h) return;
        // A canvas group takes precedence; the image's own alpha is written only when there is
        // none.
        if (ks::Handle<ks::CanvasGroup> g = h->GetComponent<ks::CanvasGroup>()) {
            g->alpha = value;
        } else if (ks::Handle<ks::Image> i = h->GetComponent<ks::Image>()) {
            i->color.a = value;
        }
    });
    return player;
}

void FadeStep(const ks::Handle<ks::GameObject>& cover, const ks::Handle<ks::Animation>& player,
              int32_t& animationFade, float& tiempo, float limit) {
    if (animationFade == 1) {
        if (cover) cover->SetActive(true);
        if (player && player->GetState("FadeOff")) player->Play("FadeOff");
        tiempo += ks::Time::deltaTime();
    }
    // The time stays at or past the limit after a fade, so each later step switches the cover off
    // again until the caller zeroes it. With a limit of 0.6 and steps of 0.1 s, the cover goes
    // after about six steps.
    if (tiempo >= limit) {
        animationFade = 0;
        if (cover) cover->SetActive(false);
    }
}

std::shared_ptr<ks::AnimationClip> MakeFadeClip(float seconds) {
    auto clip = std::make_shared<ks::AnimationClip>();
    clip->name = "FadeOff";
    ks::AnimationCurve curve;
    curve.AddKey(0.0f, 1.0f);
    curve.AddKey(seconds, 0.0f);
    clip->AddFloatCurve("", kFadeAlphaProperty, curve);
    return clip;
}

}  // namespace kickstand
