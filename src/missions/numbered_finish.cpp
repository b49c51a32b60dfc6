/*
 * Judges a started run when a collider with the finish tag enters the trigger, then records and
 * pays a pass. Update copies the run timer's time on each frame tick, OnTriggerEnter turns away
 * entries that must not count, and Judge compares the copy with the time to beat. MetaCruzada
 * latches the result: Judge raises it and ResetMeta lowers it, so a new run needs that call before
 * it can be judged.
 */
#include "missions/numbered_finish.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "missions/mission_time.h"
#include "progress/saved_prefs.h"
#include "progress/wallet.h"

namespace kickstand::missions {

void NumberedFinish::Awake() {
    RegisterOperation(std::string(mission().resetOperation), &NumberedFinish::ResetMeta);
    if (!variant_.blockOperation.empty())
        RegisterOperation(std::string(variant_.blockOperation), &NumberedFinish::ActivarBlock);
}

void NumberedFinish::Start() {
    Crn = world().Find(mission().startLine);
    if (Crn) ElTiempo = FindRunTimer(*Crn, mission());
    TiempoB = ElTiempo->Tiempo;
    Passed = SavedPrefs::GetInt(mission().passed[0]);
    coins = Wallet::Balance();
    Control = SavedPrefs::GetInt(mission().passCount[0]);
    advert_.Find(world());
    if (variant_.stopZone && !MetaCol) MetaCol = &gameObject();
}

void NumberedFinish::Update() {
    TiempoB = ElTiempo->Tiempo;
    if (MetaCruzada == 0 && TiempoMeta) TiempoMeta->text = kHiddenTime;
    // Nothing here puts StartGuardar back to 0, so once the delay is over the balance is read
    // again on each tick.
    if (StartGuardar == 1) {
        TiempoGuardar += ks::Time::deltaTime();
        // The wallet already holds the reward; the label only catches up with it.
        if (TiempoGuardar >= kCoinLabelDelay) {
            coins = Wallet::Balance();
            ShowCoins();
        }
    }
    if (TextPrimary) TextPrimary->SetActive(Control <= 0);

    if (variant_.stopZone) {
        if (MoverMetaInt == 0) MoverMeta += ks::Time::deltaTime();
        if (MoverMeta < kBobHighUntil) MetaCol->transform().SetPosition(variant_.stopZone->high);
        if (MoverMeta > kBobLowFrom) MetaCol->transform().SetPosition(variant_.stopZone->low);
        if (MoverMeta > kBobCycle) MoverMeta = 0.0f;
        Speed = rb ? rb->velocity().magnitude() * 100.0f : 0.0f;
    }
    if (!variant_.blockOperation.empty() && intbolck == 1 && Block) Block->SetActive(true);
}

void NumberedFinish::OnTriggerEnter(ks::Collider& other) {
    // Speed dates from the last Update. The negated test also turns away a NaN speed, which a
    // plain >= would let through.
    if (variant_.stopZone && !(Speed < kStandingSpeed)) return;
    if (!other.CompareTag(kFinishTag)) return;
    // One judgement per run, and only of a run that was started.
    if (MetaCruzada != 0 || !ElTiempo || ElTiempo->StartCronoB != 1) return;
    Judge();
}

void NumberedFinish::Judge() {
    if (WithinTime(TiempoB, TiempoABatir)) {
        advert_.ShowInterstitial(typeName());
        if (PanelGanador) PanelGanador->SetActive(true);
        Passed = 1;
        ShowCoins();  // the balance before this pass's reward
        StartGuardar = 1;
        TiempoGuardar = 0.0f;
        ++Control;
        SavedPrefs::SetInt(mission().passCount[0], Control);
        SavedPrefs::SetInt(mission().passed[0], Passed);
        // Control was raised above, so 1 means the first pass: a stored count of 0 becomes 1 and
        // pays PrimaryCoins, 4 becomes 5 and pays SecundaryCoins.
        Wallet::Earn(Control == 1 ? PrimaryCoins : SecundaryCoins);
        SavedPrefs::Save();
    } else if (PanelPerdedor) {
        PanelPerdedor->SetActive(true);
    }
    if (TiempoMeta) TiempoMeta->text = TimeText(TiempoB);
    MetaCruzada = 1;
    if (variant_.stopZone) {
        // The bobbing clock stands at 0 until ResetMeta, as Update advances it only while
        // MoverMetaInt is 0.
        MoverMeta = 0.0f;
        MoverMetaInt = 1;
    }
}

void NumberedFinish::ShowCoins() {
    if (TextCoins) TextCoins->text = std::to_string(coins);
}

void NumberedFinish::ResetMeta(const std::string&) {
    MetaCruzada = 0;
    if (variant_.stopZone) MoverMetaInt = 0;
}

void NumberedFinish::ActivarBlock(const std::string&) {
    intbolck = 1;
}

}  // namespace kickstand::missions
