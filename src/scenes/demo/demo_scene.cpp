#include "scenes/demo/demo_scene.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace kickstand {

namespace {

/// Turns its object at a steady rate.
class Spinner : public ks::Behaviour {
public:
    float degreesPerSecond = 90.0f;
    void Update() override { transform().Rotate({0.0f, degreesPerSecond * ks::Time::deltaTime(), 0.0f}); }
};

/// Turns the whole demo left and right with the arrow keys, A/D or a stick.
class Steer : public ks::Behaviour {
public:
    float degreesPerSecond = 90.0f;
    void Update() override {
        transform().Rotate(
            {0.0f, ks::Input::GetAxis("Horizontal") * degreesPerSecond * ks::Time::deltaTime(), 0.0f},
            ks::Space::World);
    }
};

/// Switches a marker on and off every half second, and says so once a second.
class Blinker : public ks::Behaviour {
public:
    ks::Handle<ks::GameObject> marker;
    void Start() override { StartCoroutine(Blink()); }

private:
    ks::Routine Blink() {
        for (int i = 0;; ++i) {
            co_await ks::WaitForSeconds{0.5f};
            marker->SetActive(!marker->activeSelf());
            if (i % 2 == 1) ks::Log::Info("demo: " + std::to_string((i + 1) / 2) + " s of blinking");
        }
    }
};

}  // namespace

void BuildDemoScene(ks::World& world) {
    ks::GameObject& centre = world.CreateObject("Centre");
    centre.AddComponent<Steer>();
    for (int i = 0; i < 4; ++i) {
        ks::GameObject& arm = world.CreateObject("Arm" + std::to_string(i), &centre.transform());
        arm.transform().SetLocalPosition({static_cast<float>(i) * 2.0f - 3.0f, 0.0f, 4.0f});
        arm.AddComponent<Spinner>().degreesPerSecond = 45.0f * static_cast<float>(i + 1);
    }
    ks::GameObject& marker = world.CreateObject("Marker");
    marker.SetTag("Player");
    world.CreateObject("Blinker").AddComponent<Blinker>().marker = &marker;
}

}  // namespace kickstand
