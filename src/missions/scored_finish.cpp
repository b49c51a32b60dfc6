/*
 * Judges a started run against three times, pays each objective met and keeps the best time. Start
 * loads the stored flags, counts and best; Update copies the run timer's time into TiempoB, which
 * Judge reads once OnTriggerEnter accepts an entry. Judge raises MetaCruzada; ResetMeta lowers it
 * and starts the short window in which Update puts the gates back. PrimerGuardadoHighscore tells
 * Start whether the stored best is a result or may be overwritten with the placeholder.
 */
#include "missions/scored_finish.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "missions/finish_variants.h"
#include "missions/mission_time.h"
#include "progress/saved_prefs.h"
#include "progress/wallet.h"

namespace kickstand::missions {

namespace {

/// Seconds after a reset during which the gates are put back to the first.
constexpr float kGateResetWindow = 0.1f;

/// A stored best time: absent, or not above 0, is no best at all.
bool IsBest(float stored) {
    return stored > 0.0f;
}

}  // namespace

void ScoredFinish::Awake() {
    RegisterOperation(std::string(mission().resetOperation), &ScoredFinish::ResetMeta);
    RegisterOperation(std::string(mission().setHighscore), [this](const std::string&) { SetHighscore(); });
    RegisterOperation("Guardar", [this](const std::string&) { Guardar(); });
}

void ScoredFinish::Start() {
    const Mission& m = mission();
    advert_.Find(world());
    Crn = world().Find(m.startLine);
    if (Crn) ElTiempo = FindRunTimer(*Crn, m);
    TiempoB = ElTiempo->Tiempo;
    for (int j = 0; j < 3; ++j) {
        PassedT[j] = SavedPrefs::GetInt(m.passed[j]);
        Control[j] = SavedPrefs::GetInt(m.passCount[j]);
    }
    coins = Wallet::Balance();
    PrimerGuardadoHighscore = SavedPrefs::GetInt(m.firstResult);

    ShowBest(SavedPrefs::GetFloat(m.bestTime));
    ShowTicks();
    // The key is looked up before the placeholder is written below; afterwards it would exist even
    // with no result.
    if (SavedPrefs::HasKey(m.bestTime))
        ShowBest(SavedPrefs::GetFloat(m.bestTime));
    else if (Highscore)
        Highscore->text = kHiddenTime;
    if (PrimerGuardadoHighscore == 0) {
        SavedPrefs::SetFloat(m.bestTime, kNoBestTime);
        if (NoHighscore) NoHighscore->SetActive(true);
    } else if (PrimerGuardadoHighscore == 1) {
        ShowBest(SavedPrefs::GetFloat(m.bestTime));
        if (NoHighscore) NoHighscore->SetActive(false);
    }
}

void ScoredFinish::Update() {
    TiempoB = ElTiempo->Tiempo;
    if (MetaCruzada == 0 && TiempoMeta) TiempoMeta->text = kHiddenTime;
    if (StartGuardar == 1) {
        TiempoGuardar += ks::Time::deltaTime();
        if (TiempoGuardar >= kCoinLabelDelay) {
            coins = Wallet::Balance();
            ShowCoins();
        }
    }
    if (ResetTrack == 1) TimeReset += ks::Time::deltaTime();
    // With ticks of 0.04 s the gates are put back at 0.04 and 0.08, and the tick at 0.12 ends the
    // window.
    if (TimeReset >= kGateResetWindow) {
        ResetTrack = 0;
    } else if (ResetTrack == 1) {
        for (std::size_t i = 0; i < C.size(); ++i)
            if (C[i]) C[i]->SetActive(i == 0);
    }
}

void ScoredFinish::OnTriggerEnter(ks::Collider& other) {
    if (!other.CompareTag(kFinishTag)) return;
    // One judgement per run, and only of a run that was started.
    if (MetaCruzada != 0 || !ElTiempo || ElTiempo->StartCronoB != 1) return;
    Judge();
}

void ScoredFinish::Judge() {
    const Mission& m = mission();
    if (PanelMeta) PanelMeta->SetActive(true);
    for (int j = 0; j < 3; ++j) {
        // A miss does not end the loop, as a later objective may allow more time: with the default
        // times a run of 70 s misses 60 but meets 75 and 90, and both are paid.
        if (!WithinTime(TiempoB, TiempoABatir[j])) continue;
        if (j == 0) advert_.ShowInterstitial(typeName());
        PassedT[j] = 1;
        ShowCoins();  // the balance before this payment
        StartGuardar = 1;
        TiempoGuardar = 0.0f;
        ++Control[j];
        SavedPrefs::SetInt(m.passCount[j], Control[j]);
        SavedPrefs::SetInt(m.passed[j], 1);
        // Each objective has its own count, so one run can pay a first reward for one and
        // ZeroCoins for another.
        Wallet::Earn(Control[j] == 1 ? Coins[j] : ZeroCoins);
    }
    if (TiempoMeta) TiempoMeta->text = TimeText(TiempoB);
    MetaCruzada = 1;
    ShowTicks();
    const float best = SavedPrefs::GetFloat(m.bestTime);
    // A time equal in hundredths does not replace the best: 61.234 against 61.231 keeps the old
    // one. Without the IsBest test a stored 0 could never be beaten.
    if (!IsBest(best) || Hundredths(TiempoB) < Hundredths(best)) SetHighscore();
    ShowBest(SavedPrefs::GetFloat(m.bestTime));
    // Runs after the first judged finish even if no objective was met, so that the next Start
    // keeps the best.
    if (PrimerGuardadoHighscore == 0) Guardar();
    SavedPrefs::Save();
}

void ScoredFinish::SetHighscore() {
    SavedPrefs::SetFloat(mission().bestTime, TiempoB);
    ShowBest(SavedPrefs::GetFloat(mission().bestTime));
    // A best exists from now on: the marker saying there is none must not stand beside it.
    if (NoHighscore) NoHighscore->SetActive(false);
}

void ScoredFinish::Guardar() {
    PrimerGuardadoHighscore = 1;
    SavedPrefs::SetInt(mission().firstResult, 1);
}

void ScoredFinish::ResetMeta(const std::string&) {
    MetaCruzada = 0;
    // After an earlier reset the clock stands at or past the window, and without this zero Update
    // would drop ResetTrack on its next tick.
    TimeReset = 0.0f;
    ResetTrack = 1;
    ON = 0;
    SavedPrefs::SetInt(mission().finishOpen, 0);
}

void ScoredFinish::ShowBest(float best) {
    const std::string text = TimeText(best);
    if (Highscore) Highscore->text = text;
    if (HighscoreB) HighscoreB->text = text;
}

void ScoredFinish::ShowTicks() {
    for (int j = 0; j < 3; ++j) {
        if (PassedT[j] != 1) continue;
        if (Tick[j]) Tick[j]->SetActive(true);
        if (TickB[j]) TickB[j]->SetActive(true);
    }
}

void ScoredFinish::ShowCoins() {
    if (TextCoins) TextCoins->text = std::to_string(coins);
}

}  // namespace kickstand::missions
