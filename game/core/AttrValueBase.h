#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

// What the four persisted value kinds share: the store key and the change listeners.
//
// A std::function cannot be compared, so a listener is removed by the id AddListener
// returned; a screen keeps that id and hands it back when it goes away. Listeners run in
// the order they were added, on the main thread, inside the changing call. A listener may
// change the value again, add listeners or remove any listener (itself included) while it
// runs: one added during a notification is first called on the next one, one removed is
// not called again. Every listener is handed the value as it is at the moment of its call,
// so when a listener changes the value the last call each listener gets shows the final one.
template <typename Arg>
class AttrValueBase {
public:
    using Listener = std::function<void(Arg)>;
    using ListenerId = int;

    AttrValueBase(const AttrValueBase&) = delete;
    AttrValueBase& operator=(const AttrValueBase&) = delete;

    const std::string& Name() const { return m_name; }

    ListenerId AddListener(Listener listener) {
        const ListenerId id = m_nextId++;
        m_listeners.push_back({id, std::move(listener)});
        return id;
    }

    // An id that is not (or no longer) registered is ignored.
    void RemoveListener(ListenerId id) {
        if (id == kRemoved) return;
        for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it) {
            if (it->id != id) continue;
            // The running listener may be this one, so during a notification the entry
            // only goes dark and is erased once the outermost notification is over.
            if (m_notifying > 0) {
                it->id = kRemoved;
                m_hasRemoved = true;
            } else {
                m_listeners.erase(it);
            }
            return;
        }
    }

protected:
    explicit AttrValueBase(std::string name) : m_name(std::move(name)) {}
    ~AttrValueBase() = default;

    // live is the value's own member, read afresh for every listener.
    void Notify(const std::remove_cvref_t<Arg>& live) {
        NotifyScope scope(*this);
        // Entries of a deque stay where they are when others are appended, so the running
        // listener survives one that adds another.
        const std::size_t count = m_listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = m_listeners[i];
            if (entry.id != kRemoved) entry.listener(live);
        }
    }

private:
    static constexpr ListenerId kRemoved = 0;

    struct Entry {
        ListenerId id;
        Listener listener;
    };

    class NotifyScope {
    public:
        explicit NotifyScope(AttrValueBase& owner) : m_owner(owner) { ++m_owner.m_notifying; }
        ~NotifyScope() {
            if (--m_owner.m_notifying == 0 && m_owner.m_hasRemoved) {
                std::erase_if(m_owner.m_listeners, [](const Entry& e) { return e.id == kRemoved; });
                m_owner.m_hasRemoved = false;
            }
        }
        NotifyScope(const NotifyScope&) = delete;
        NotifyScope& operator=(const NotifyScope&) = delete;

    private:
        AttrValueBase& m_owner;
    };

    std::string m_name;
    std::deque<Entry> m_listeners;
    ListenerId m_nextId = 1;
    int m_notifying = 0;
    bool m_hasRemoved = false;
};
