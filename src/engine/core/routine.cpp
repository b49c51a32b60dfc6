/*
 * Turns each co_await in a routine into a recorded wait and decides when that wait is over. The
 * await_transform overloads store the kind of wait with its deadline, frame or predicate in the
 * promise and then suspend. ready compares that record with the clocks passed in, while resume
 * clears it and runs the coroutine to its next suspension.
 */
#include "engine/core/routine.h"

#include "engine/core/time.h"

namespace ks {

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = Wait::Scaled;
    // An absolute deadline: a 0.5 s wait begun at scaled time 10 ends once ready is given 10.5 or
    // more.
    deadline = Time::timeAsDouble() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = Wait::Realtime;
    deadline = Time::realtimeSinceStartupAsDouble() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = Wait::Frame;
    frame = Time::frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = Wait::Until;
    until = std::move(w.predicate);
    return {};
}

bool Routine::ready(double scaledTime, double realTime, long long frameCount) const {
    if (done()) return false;
    const promise_type& p = handle_.promise();
    switch (p.wait) {
        case promise_type::Wait::None:
            return true;
        case promise_type::Wait::Scaled:
            return scaledTime >= p.deadline;
        case promise_type::Wait::Realtime:
            return realTime >= p.deadline;
        case promise_type::Wait::Frame:
            // Strictly greater, so a wait begun in frame 7 stays pending throughout frame 7 and
            // ends in frame 8.
            return frameCount > p.frame;
        case promise_type::Wait::Until:
            return !p.until || p.until();
    }
    return true;
}

void Routine::resume() {
    if (done()) return;
    handle_.promise().wait = promise_type::Wait::None;
    handle_.resume();
    // The exchange clears the stored exception before rethrowing it, so it is reported once.
    if (auto error = std::exchange(handle_.promise().error, nullptr)) std::rethrow_exception(error);
}

}  // namespace ks
