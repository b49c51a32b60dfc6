#pragma once
// A list of listeners called in the order they were added (a button's click).

#include <functional>
#include <vector>

namespace ks {

class UiEvent {
public:
    using Listener = std::function<void()>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    /// Calls every listener; ones added meanwhile wait for the next call.
    void Invoke() const {
        // A listener may add or remove listeners: call copies. The buffer is reused so a click
        // does not allocate, except when a listener invokes this event again.
        std::vector<Listener> local;
        std::vector<Listener>& calling = invoking_ ? local : buffer_;
        calling.assign(listeners_.begin(), listeners_.end());
        struct Reset {
            const UiEvent& event;
            bool outer;
            ~Reset() {
                if (!outer) return;
                event.invoking_ = false;
                event.buffer_.clear();
            }
        } reset{*this, !invoking_};
        invoking_ = true;
        for (const Listener& l : calling)
            if (l) l();
    }

private:
    std::vector<Listener> listeners_;
    mutable std::vector<Listener> buffer_;
    mutable bool invoking_ = false;
};

}  // namespace ks
