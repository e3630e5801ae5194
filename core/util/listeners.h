#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace zq::util {

// The listeners a module tells, each registered for as long as its
// Registration lives. Either side may go first: a registration outliving the
// list leaves nothing behind, and the list never tells one that is gone.
template <class Listener> class TListeners {
public:
    class Registration {
    public:
        Registration() = default;
        Registration(Registration&& other) noexcept
            : m_list(std::move(other.m_list))
            , m_listener(std::exchange(other.m_listener, nullptr)) {}
        Registration& operator=(Registration&& other) noexcept {
            if (this != &other) {
                release();
                m_list = std::move(other.m_list);
                m_listener = std::exchange(other.m_listener, nullptr);
            }
            return *this;
        }
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        ~Registration() { release(); }

    private:
        friend class TListeners;
        Registration(const std::shared_ptr<std::vector<Listener*>>& list, Listener* listener)
            : m_list(list)
            , m_listener(listener) {}
        void release() {
            if (const std::shared_ptr<std::vector<Listener*>> list = m_list.lock())
                std::erase(*list, m_listener);
            m_list.reset();
            m_listener = nullptr;
        }

        std::weak_ptr<std::vector<Listener*>> m_list;
        Listener* m_listener = nullptr;
    };

    [[nodiscard]] Registration add(Listener* listener) {
        m_list->push_back(listener);
        return Registration(m_list, listener);
    }
    // Each listener registered now, in the order they came; one whose
    // registration ends while another is told is not told after that.
    template <class Tell> void forEach(Tell tell) const {
        const std::vector<Listener*> now = *m_list;
        for (Listener* listener : now)
            if (std::find(m_list->begin(), m_list->end(), listener) != m_list->end())
                tell(*listener);
    }
    std::size_t size() const { return m_list->size(); }

private:
    std::shared_ptr<std::vector<Listener*>> m_list = std::make_shared<std::vector<Listener*>>();
};

} // namespace zq::util
