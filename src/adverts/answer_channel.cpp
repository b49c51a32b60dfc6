/*
 * Keeps a count of expected answers per (object, operation) pair and lets a queued answer through
 * only against that count. Announce raises the count, Withdraw lowers it and a delivery spends
 * one. Post checks nothing: an answer is judged when Deliver finds it due, so its pair may be
 * announced after it was queued. Pairs whose count fell to zero stay listed until Clear.
 */
#include "adverts/answer_channel.h"

#include <algorithm>
#include <array>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace kickstand {

namespace {

// Announce refuses names outside this list, so no other operation can enter expected_ and
// DeliverNow need not check again.
constexpr std::array<std::string_view, 5> kAnswerOperations{"setEmail", "setMoreGame", "setPolicy",
                                                            "setZhuxiao", "GetCoinReward"};

std::string Printable(std::string_view text) {
    std::string out;
    // Cuts at 80 bytes and masks control bytes, so a line break in the text cannot split the log
    // entry: "a", newline, "b" gives "a?b".
    for (const char c : text.substr(0, 80)) {
        const auto b = static_cast<unsigned char>(c);
        out += b < 0x20 || b == 0x7f ? '?' : c;
    }
    return out;
}

void Drop(std::string_view object, std::string_view operation, std::string_view why) {
    ks::Log::Warning("Publisher answer to \"" + Printable(object) + "\"." + Printable(operation) +
                     " dropped: " + std::string(why));
}

}  // namespace

bool IsAnswerOperation(std::string_view operation) {
    return std::find(kAnswerOperations.begin(), kAnswerOperations.end(), operation) !=
           kAnswerOperations.end();
}

std::string AnswerValueProblem(std::string_view value) {
    std::size_t characters = 0;
    for (const char c : value) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
        // characters without this cast.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7f) return "it holds a control character";
        // "é" is the bytes C3 A9 and counts once, so 64 of them pass although they take 128 bytes.
        if ((b & 0xC0) != 0x80) ++characters;  // count lead bytes only
    }
    if (characters > kMaxAnswerLength) return "it is longer than 64 characters";
    return {};
}

// The pointer goes into expected_ and is good only until the next Announce or Clear.
AnswerChannel::Expected* AnswerChannel::Find(std::string_view object, std::string_view operation) {
    for (Expected& e : expected_)
        if (e.object == object && e.operation == operation) return &e;
    return nullptr;
}

bool AnswerChannel::Announce(std::string_view object, std::string_view operation) {
    if (!IsAnswerOperation(operation)) {
        ks::Log::Warning("Publisher call announces " + Printable(operation) + ", which takes no answers");
        return false;
    }
    if (Expected* e = Find(object, operation)) {
        ++e->count;
    } else {
        expected_.push_back({std::string(object), std::string(operation), 1});
    }
    return true;
}

void AnswerChannel::Withdraw(std::string_view object, std::string_view operation) {
    if (Expected* e = Find(object, operation); e && e->count > 0) --e->count;
}

bool AnswerChannel::Expects(std::string_view object, std::string_view operation) const {
    return std::any_of(expected_.begin(), expected_.end(), [&](const Expected& e) {
        return e.object == object && e.operation == operation && e.count > 0;
    });
}

void AnswerChannel::Post(std::string object, std::string operation, std::string value, long long dueFrame) {
    queue_.push_back({std::move(object), std::move(operation), std::move(value), dueFrame});
}

void AnswerChannel::Deliver(ks::World& world, long long frame) {
    if (hold || queue_.empty()) return;
    // Delivery may post more answers: take the due ones out first.
    std::vector<Answer> due, waiting;
    // An answer due at this very frame goes out now. Both lists keep the posting order.
    for (Answer& a : queue_) (a.dueFrame > frame ? waiting : due).push_back(std::move(a));
    // Answers posted during delivery land in the new queue and wait for the next Deliver, even if
    // already due.
    queue_ = std::move(waiting);
    for (const Answer& a : due) DeliverNow(world, a.object, a.operation, a.value);
}

bool AnswerChannel::DeliverNow(ks::World& world, const std::string& object, const std::string& operation,
                               const std::string& value) {
    Expected* e = Find(object, operation);
    if (!e || e->count == 0) {
        Drop(object, operation, e ? "it was answered already" : "no pending call expects it");
        return false;
    }
    // A refused value does not spend the count, so a later good answer can still arrive.
    if (const std::string problem = AnswerValueProblem(value); !problem.empty()) {
        Drop(object, operation, problem);
        return false;
    }
    // Spent before the message goes out: the receiver may announce again, which can move expected_
    // and leave e dangling.
    --e->count;
    return world.SendMessage(object, operation, value);
}

void AnswerChannel::Clear() {
    expected_.clear();
    queue_.clear();
}

}  // namespace kickstand
