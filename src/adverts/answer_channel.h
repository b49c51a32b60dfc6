#pragma once
// Answers from the publisher layer reach the game through here, never straight through SendMessage:
// an answer is delivered only to an (object, operation) pair that a pending call of the game announced
// (a "SetEmail" call names its object and "setEmail"; "WatchADGetCoin" announces "UIManager" and
// "GetCoinReward"), once per call, and only a short printable value. Everything else is dropped with a
// warning, so an answer can never call an operation the game did not offer (DoSomething wipes the store).

#include <string>
#include <string_view>
#include <vector>

namespace ks {
class World;
}

namespace kickstand {

/// The longest answer value delivered (characters).
inline constexpr std::size_t kMaxAnswerLength = 64;

/// The operations an answer may reach.
bool IsAnswerOperation(std::string_view operation);

class AnswerChannel {
public:
    /// A call expects one answer on this pair; false (logged) when the operation takes no answers.
    bool Announce(std::string_view object, std::string_view operation);
    /// Withdraws one expected answer (a video closed without its reward).
    void Withdraw(std::string_view object, std::string_view operation);
    /// Whether an answer on this pair is expected.
    bool Expects(std::string_view object, std::string_view operation) const;

    /// Queues an answer to be checked and delivered at the first Deliver from frame `dueFrame` on.
    void Post(std::string object, std::string operation, std::string value, long long dueFrame);
    /// Checks and delivers the queued answers that are due; held answers wait.
    void Deliver(ks::World& world, long long frame);
    /// Checks and delivers one answer now; false (logged) when it was dropped.
    bool DeliverNow(ks::World& world, const std::string& object, const std::string& operation,
                    const std::string& value);

    /// Test mode: while held, queued answers wait.
    bool hold = false;
    std::size_t queued() const { return queue_.size(); }
    /// Forgets expected and queued answers (a scene load: their objects are gone).
    void Clear();

private:
    struct Expected {
        std::string object;
        std::string operation;
        int count = 0;
    };
    struct Answer {
        std::string object;
        std::string operation;
        std::string value;
        long long dueFrame = 0;
    };
    Expected* Find(std::string_view object, std::string_view operation);

    std::vector<Expected> expected_;
    std::vector<Answer> queue_;
};

/// Why this value may not be delivered; empty when it may (at most kMaxAnswerLength characters of
/// UTF-8, no control characters).
std::string AnswerValueProblem(std::string_view value);

}  // namespace kickstand
