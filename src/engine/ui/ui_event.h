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
        const std::vector<Listener> snapshot = listeners_;
        for (const Listener& l : snapshot)
            if (l) l();
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace ks
