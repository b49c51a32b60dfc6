/*
 * Tells the first home page visit from later ones by looking for an object with the template's
 * name, so the object that survives scene loads is itself the flag. The template must be
 * registered before the first AddADManager wakes, or only an error is logged.
 */
#include "adverts/ad_managers.h"

#include "adverts/open_ad.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "progress/assets_manager.h"

namespace kickstand {

void AddADManager::Awake() {
    if (ks::Handle<ks::GameObject> kept = world().Find(kAdManagerTemplate)) {
        aDManager = kept;
        OpenAD::Instance().YSAD("ReturnHomePage", false);
        return;
    }
    std::shared_ptr<const PackagedAsset> asset = AssetsManager::Instance().GetAsset(kAdManagerTemplate);
    if (!asset->prefab) {
        ks::Log::Error("AddADManager: no \"ADManager\" template is registered");
        return;
    }
    aDManager = world().Instantiate(*asset->prefab);
    // The Find above looks for this name on the next visit.
    aDManager->SetName(kAdManagerTemplate);
    world().DontDestroyOnLoad(*aDManager);
    OpenAD::Instance().YSAD("HomePage", false);
}

void Add30AD::Update() {
    // Both sides carry the same rounding to float, so a mismatch means a write to addAD and not
    // lost precision.
    if (addAD != static_cast<float>(counted_)) counted_ = addAD;  // set from outside
    counted_ += ks::Time::deltaTime();
    addAD = static_cast<float>(counted_);
    if (counted_ > showTime) {
        OpenAD::Instance().YSAD("Show30s", false);
        counted_ = 0.0;
        addAD = 0.0f;
    }
}

ks::Handle<ShowBoxTimer> ShowBoxTimer::instance;

void ShowBoxTimer::Awake() {
    instance = this;
}

void ShowBoxTimer::Start() {
    world().DontDestroyOnLoad(gameObject());
}

ks::Prefab AdManagerTemplate() {
    return {kAdManagerTemplate, [](ks::GameObject& root) { root.AddComponent<ShowBoxTimer>(); }};
}

void RegisterAdvertTemplates() {
    AssetsManager::RegisterTemplate(AdManagerTemplate());
}

}  // namespace kickstand
