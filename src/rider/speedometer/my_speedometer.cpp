/*
 * Draws a speed dial and a rev counter and keeps them fed from the bike's published values. Start
 * checks the textures, looks the bike up and launches the calibration, which fills the scale
 * fields; FixedUpdate copies the readings; OnGUI turns both into needle angles and draws. The
 * scale fields and readings are the state these steps share, so a change to them shows at the next
 * GUI pass.
 */
#include "rider/speedometer/my_speedometer.h"

#include "engine/core/log.h"
#include "engine/gui/gui.h"
#include "rider/speedometer/gauge_layout.h"

namespace kickstand {

namespace {
// Components waiting to be destroyed are passed over, so the handle is not tied to one about to
// vanish; no match gives an empty handle.
ks::Handle<ks::Component> ComponentNamed(const ks::GameObject& object, std::string_view typeName) {
    for (const auto& c : object.components())
        if (!c->destroyPending() && c->typeName() == typeName) return c.get();
    return {};
}

TextureSize SizeOf(const ks::Texture2D& t) {
    return {t.width(), t.height()};
}

void DrawNeedle(const std::shared_ptr<ks::Texture2D>& needle, const GaugePlacement& g, float angle) {
    // The rotation changes the matrix that GUI drawing shares, so it is put back; otherwise
    // whatever is drawn next would be turned too.
    const ks::Matrix4x4 saved = ks::GUI::matrix();
    ks::GUIUtility::RotateAroundPivot(angle, g.pivot);
    ks::GUI::DrawTexture(g.needle, needle);
    ks::GUI::SetMatrix(saved);
}
}  // namespace

// A missing bike and a missing component both end in an empty handle. Start asks for the warnings
// and the later lookup does not, so the same gap is not logged twice.
template <class Readings>
ks::Handle<ks::Component> Speedometer<Readings>::LookUpBike(bool warnIfMissing) const {
    const ks::Handle<ks::GameObject> bike = ks::GameObject::Find(Readings::kBikeObject);
    if (!bike) {
        if (warnIfMissing)
            ks::Log::Warning(std::string(Readings::kSpeedometer) + ": no scene object \"" +
                             std::string(Readings::kBikeObject) + "\"; the dials keep their own calibration");
        return {};
    }
    ks::Handle<ks::Component> found = ComponentNamed(*bike, Readings::kBikeComponent);
    if (!found && warnIfMissing)
        ks::Log::Warning(std::string(Readings::kSpeedometer) + ": \"" + std::string(Readings::kBikeObject) +
                         "\" has no " + std::string(Readings::kBikeComponent) + " component");
    return found;
}

template <class Readings>
void Speedometer<Readings>::Start() {
    const std::pair<const char*, const std::shared_ptr<ks::Texture2D>&> textures[] = {
        {"GUIDashboard", GUIDashboard}, {"dashboardArrow", dashboardArrow}, {"chronoTex", chronoTex}};
    for (const auto& [field, texture] : textures)
        if (!texture)
            ks::Log::Warning(std::string(Readings::kSpeedometer) + ": no texture in " + field +
                             "; that part of the instruments is not drawn");
    linkToBike = LookUpBike(true);
    findCurrentBike();
}

template <class Readings>
void Speedometer<Readings>::findCurrentBike() {
    if (ks::GameObject::Find(Readings::kBikeObject)) StartCoroutine(SetSpeedometerSettings("sport"));
}

// The name is taken by value because the coroutine can outlive the call: a reference to the
// temporary made from "sport" would dangle once the routine is suspended.
template <class Readings>
ks::Routine Speedometer<Readings>::SetSpeedometerSettings(std::string par) {
    const std::optional<SpeedometerCalibration> calibration = FindSpeedometerCalibration(par);
    if (!calibration) co_return;
    Apply(*calibration);
    co_await ks::WaitForSeconds{0.5f};
    linkToBike = LookUpBike(false);
}

template <class Readings>
void Speedometer<Readings>::Apply(const SpeedometerCalibration& c) {
    topSpeed = c.topSpeed;
    stopAngle = c.stopAngle;
    topSpeedAngle = c.topSpeedAngle;
    topRPM = c.topRPM;
    stopRPMAngle = c.stopRPMAngle;
    topRPMAngle = c.topRPMAngle;
}

template <class Readings>
void Speedometer<Readings>::FixedUpdate() {
    speed = Readings::Bike::bikeSpeed;
    RPM = Readings::Bike::EngineRPM;
}

template <class Readings>
float Speedometer<Readings>::SpeedNeedleAngle() const {
    return NeedleAngle(speed, topSpeed, stopAngle, topSpeedAngle);
}

template <class Readings>
float Speedometer<Readings>::RevNeedleAngle() const {
    return NeedleAngle(RPM, topRPM, stopRPMAngle, topRPMAngle);
}

template <class Readings>
void Speedometer<Readings>::OnGUI() {
    const float w = ks::GUI::screenWidth(), h = ks::GUI::screenHeight();
    // Both faces go into one lift so the dials keep their places relative to each other; a missing
    // face counts as 0 by 0.
    const float lift = DialLift(h, GUIDashboard ? SizeOf(*GUIDashboard) : TextureSize{},
                                chronoTex ? SizeOf(*chronoTex) : TextureSize{}, bottomCover);
    if (GUIDashboard) {
        const TextureSize needle = dashboardArrow ? SizeOf(*dashboardArrow) : TextureSize{};
        const GaugePlacement g = PlaceSpeedDial(w, h, SizeOf(*GUIDashboard), needle, lift);
        // The face goes first so that the needle lies on top of it.
        ks::GUI::DrawTexture(g.face, GUIDashboard);
        if (dashboardArrow) DrawNeedle(dashboardArrow, g, SpeedNeedleAngle());
    }
    if (chronoTex) {
        const TextureSize needle = dashboardArrow ? SizeOf(*dashboardArrow) : TextureSize{};
        const GaugePlacement g = PlaceRevCounter(w, h, SizeOf(*chronoTex), needle, lift);
        ks::GUI::DrawTexture(g.face, chronoTex);
        if (dashboardArrow) DrawNeedle(dashboardArrow, g, RevNeedleAngle());
    }
}

// The member bodies are in this file and the header declares these instantiations extern, so a
// further Readings type needs its own line in both places.
template class Speedometer<MainBikeReadings>;
template class Speedometer<SecondBikeReadings>;

}  // namespace kickstand
