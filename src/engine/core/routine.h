#pragma once
// Routines: work that runs across frames, written as C++20 coroutines and owned by a behaviour.
//
//   Routine Blink() {
//       while (true) { light->SetEnabled(!light->enabled()); co_await WaitForSeconds{0.5f}; }
//   }
//   StartCoroutine(Blink());
//
// A routine runs at once up to its first wait; the world resumes it after the frame's Update pass
// once its wait is over. Scaled waits freeze while the time scale is 0.

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace ks {

/// Resume once this many seconds of scaled game time have passed.
struct WaitForSeconds {
    float seconds;
};
/// Resume once this many seconds of real time have passed, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
};
/// Resume in the next frame.
struct NextFrame {};
/// Resume in the first frame in which the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        enum class Wait { None, Scaled, Realtime, Frame, Until };
        Wait wait = Wait::None;
        double deadline = 0.0;
        long long frame = 0;
        std::function<bool()> until;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    /// Whether its wait is over at these clocks.
    bool ready(double scaledTime, double realTime, long long frameCount) const;
    /// Runs it up to its next wait; rethrows what the routine threw.
    void resume();

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace ks
