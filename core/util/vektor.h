#pragma once

#include <functional>
#include <type_traits>
#include <vector>

namespace zq::util {

// Vektor<T*>: a growable pointer list with a current position, the base of
// the statement line containers. It never frees its items (a subclass that
// owns them does so in its own Clear and destructor). Room starts at 10 and
// grows by 10; a new list has the position -1.
template <typename T> class Vektor {
    static_assert(std::is_pointer_v<T>, "Vektor holds item pointers: Vektor<Item*>");

public:
    static constexpr int kGrowBy = 10;

    Vektor() { m_items.reserve(static_cast<size_t>(m_room)); }
    virtual ~Vektor() = default;
    Vektor(const Vektor&) = delete;
    Vektor& operator=(const Vektor&) = delete;

    int Count() const { return static_cast<int>(m_items.size()); }
    int Capacity() const { return m_room; }
    int Position() const { return m_pos; }

    // A negative position or one at or past the end appends; the later items
    // move up. The current position becomes the insert position.
    T Insert(T item, int pos = -1) {
        if (Count() >= m_room) {
            m_room += kGrowBy;
            m_items.reserve(static_cast<size_t>(m_room));
        }
        if (pos < 0 || pos > Count())
            pos = Count();
        m_items.insert(m_items.begin() + pos, item);
        m_pos = pos;
        return item;
    }

    // Takes the item out (false when absent); the current position is kept
    // but never beyond the new last index.
    bool Remove(T item) {
        const int i = IndexOf(item);
        if (i < 0)
            return false;
        TakeAt(i);
        return true;
    }

    int IndexOf(T item) const {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i] == item)
                return static_cast<int>(i);
        return -1;
    }

    // The item at the index, which becomes the current position; nullptr
    // (position unchanged) outside the list.
    T Item(int index) {
        if (!inRange(index))
            return nullptr;
        m_pos = index;
        return m_items[static_cast<size_t>(index)];
    }

    // The item at the index without moving the current position.
    T Peek(int index) const { return inRange(index) ? m_items[static_cast<size_t>(index)] : nullptr; }

    T First() {
        if (m_items.empty())
            return nullptr;
        m_pos = 0;
        return m_items.front();
    }
    // Advances and gives the item there; nullptr (position unchanged) at the end.
    T Next() {
        if (!inRange(m_pos + 1))
            return nullptr;
        return m_items[static_cast<size_t>(++m_pos)];
    }
    T Current() const { return Peek(m_pos); }

    // One place towards the front / the end: false when the item is absent,
    // already at that end, or the list has fewer than two items.
    bool MoveUp(T item) { return MoveBy(item, -1); }
    bool MoveDown(T item) { return MoveBy(item, +1); }

    // Empties the list (frees nothing) and resets the position to -1.
    virtual void Clear() {
        m_items.clear();
        m_pos = -1;
    }

protected:
    bool inRange(int index) const { return index >= 0 && index < Count(); }

    // Erases the item at a valid index and clamps the current position.
    T TakeAt(int index) {
        T item = m_items[static_cast<size_t>(index)];
        m_items.erase(m_items.begin() + index);
        if (m_pos > Count() - 1)
            m_pos = Count() - 1;
        return item;
    }

    std::vector<T> m_items;

private:
    bool MoveBy(T item, int step) {
        if (Count() < 2)
            return false;
        const int i = IndexOf(item);
        if (i < 0 || !inRange(i + step))
            return false;
        std::swap(m_items[static_cast<size_t>(i)], m_items[static_cast<size_t>(i + step)]);
        return true;
    }

    int m_room = kGrowBy;
    int m_pos = -1;
};

// Pinu<T*>: the stack form of Vektor. Push puts on top (the end); Pop takes
// the top off and gives it (nullptr when empty); Top reads it. It does not own
// its items.
template <typename T> class Pinu : public Vektor<T> {
public:
    void Push(T item) { this->Insert(item, -1); }

    T Pop() {
        if (this->Count() == 0)
            return nullptr;
        return this->TakeAt(this->Count() - 1);
    }

    T Top() const { return this->Peek(this->Count() - 1); }

    // The innermost (nearest the top) item for which matches is true, or nullptr.
    T Find(const std::function<bool(T item)>& matches) const {
        for (int i = this->Count() - 1; i >= 0; --i)
            if (matches(this->m_items[static_cast<size_t>(i)]))
                return this->m_items[static_cast<size_t>(i)];
        return nullptr;
    }
};

} // namespace zq::util
