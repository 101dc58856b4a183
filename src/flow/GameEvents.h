#pragma once

#include "platform/core/Component.h"

#include <functional>
#include <utility>
#include <vector>

// A class-wide multicast list. Subscribers are keyed by who they are, so that one can take
// out its own subscription again (the last one it added, as a delegate's -= does).
template <class... Args> class GameEvent {
public:
    using Handler = std::function<void(Args...)>;

    void Add(const void* subscriber, Handler handler) {
        m_entries.push_back({subscriber, std::move(handler)});
    }
    void Remove(const void* subscriber) {
        for (size_t i = m_entries.size(); i-- > 0;)
            if (m_entries[i].subscriber == subscriber) {
                m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    bool empty() const { return m_entries.empty(); }
    size_t size() const { return m_entries.size(); }
    void Clear() { m_entries.clear(); }

    // Calls every subscriber in the order of subscription. The list is copied first, so a
    // handler that subscribes or unsubscribes changes the next raise, not this one.
    void Invoke(Args... args) const {
        std::vector<Entry> snapshot = m_entries;
        for (const Entry& e : snapshot)
            e.handler(args...);
    }

private:
    struct Entry {
        const void* subscriber;
        Handler handler;
    };
    std::vector<Entry> m_entries;
};

// The game-wide events. Subscribers add themselves in OnEnable and remove themselves in
// OnDisable.
class GameEvents : public hh::Behaviour {
public:
    const char* TypeName() const override { return "GameEvents"; }

    using PlayerGoOut = std::function<void()>;
    using RealObsDown = std::function<void(int _index)>;

    // The player left the home square.
    static inline GameEvent<> OnPlayerGoOut;
    // An item was put down in slot `_index` of the home.
    static inline GameEvent<int> OnRealObsDown;
    // A neighbour saw the thief with his furniture and gives chase.
    static inline GameEvent<> OnThiefSeen;
    // The level was just won, before the level number moves on and the complete page shows.
    static inline GameEvent<> OnLevelWon;

    static void OnPlayerGoOutMethod() {
        if (!OnPlayerGoOut.empty())
            OnPlayerGoOut.Invoke();
    }
    static void OnRealObsDownMethod(int _index) {
        if (!OnRealObsDown.empty())
            OnRealObsDown.Invoke(_index);
    }
};
