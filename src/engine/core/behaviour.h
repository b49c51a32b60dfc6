#pragma once
// A behaviour: a component with per-frame hooks, routines and named operations.
// Game components derive from it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace ks {

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    bool ticks() const final { return true; }

    // Per-frame hooks (see World::Frame for their order).
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnAnimatorIK(int /*layer*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    /// Starts a routine: it runs at once up to its first wait. It lives as long as this behaviour
    /// and stops when the object is deactivated.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines() { routines_.clear(); }
    bool hasRoutines() const { return !routines_.empty(); }

    using Operation = std::function<void(const std::string&)>;
    /// Names an operation that buttons and messages can call with one text argument.
    void RegisterOperation(std::string name, Operation op);
    template <class C>
    void RegisterOperation(std::string name, void (C::*method)(const std::string&)) {
        RegisterOperation(std::move(name),
                          [this, method](const std::string& arg) { (static_cast<C*>(this)->*method)(arg); });
    }
    /// Calls the named operation; false when this behaviour has none of that name.
    bool CallOperation(std::string_view name, const std::string& argument = {});
    bool HasOperation(std::string_view name) const;

    // Engine bookkeeping: resumes the routines whose wait is over.
    void ResumeRoutines(double scaledTime, double realTime, long long frameCount);

private:
    std::vector<Routine> routines_;
    std::vector<std::pair<std::string, Operation>> operations_;
};

}  // namespace ks
