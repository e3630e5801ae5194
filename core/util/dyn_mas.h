#pragma once

#include "core/util/error.h"
#include "core/util/stream_str.h"

#include <QIODevice>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace zq::util {

// Growable pointer arrays of the description and cache code.
//
// TDyn_mas<T*> keeps element pointers in order. Room is reserved in steps of
// 100 slots (Capacity() tells the room), so that a description of a few
// hundred elements reallocates at most a few times. An owning array frees its
// elements when they are deleted, when it is cleared and when it dies; a
// non-owning one only forgets them. Any index outside 0..Count()-1 raises
// "Out of bounds", except where an operation states its own rule for the ends.
//
// Two ways to take an element out: Remove detaches it (the caller gets the
// pointer and owns it from then on), Delete frees it when the array owns it.

namespace dyn_mas_detail {
[[noreturn]] inline void throwOutOfBounds(int index, int count) {
    throw EZQError(QStringLiteral("Out of bounds"),
                   QStringLiteral("index %1, count %2").arg(index).arg(count));
}
} // namespace dyn_mas_detail

template <typename T> class TDyn_mas {
    static_assert(std::is_pointer_v<T>, "TDyn_mas holds element pointers: TDyn_mas<Elem*>");

public:
    using Element = std::remove_pointer_t<T>;
    // Three-way comparison: > 0 when a belongs after b.
    using Compare = std::function<int(T a, T b)>;
    // True when a depends on b, so that b must stand before a.
    using DependsOn = std::function<bool(T a, T b)>;
    static constexpr int kGrowBy = 100;

    explicit TDyn_mas(bool ownsElements = true)
        : TDyn_mas(ownsElements, kGrowBy) {}
    virtual ~TDyn_mas() { freeAll(); }
    TDyn_mas(const TDyn_mas&) = delete;
    TDyn_mas& operator=(const TDyn_mas&) = delete;

    bool OwnsElements() const { return m_owns; }
    int Count() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    int Capacity() const { return m_room; }

    T Get(int index) const {
        CheckIndex(index);
        return m_items[static_cast<size_t>(index)];
    }
    T operator[](int index) const { return Get(index); }

    // A position below 0 or beyond the count appends. Returns the index the
    // element now has.
    int Insert(T elem, int pos) {
        if (m_items.size() >= static_cast<size_t>(m_room)) {
            m_room += kGrowBy;
            m_items.reserve(static_cast<size_t>(m_room));
        }
        if (pos < 0 || pos > Count())
            pos = Count();
        m_items.insert(m_items.begin() + pos, elem);
        return pos;
    }
    int Add(T elem) { return Insert(elem, -1); }

    int IndexOf(T elem) const {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i] == elem)
                return static_cast<int>(i);
        return -1;
    }

    // Swaps with the element before; the first (and any index below it)
    // stays and its index is returned unchanged.
    virtual int MoveUp(int index) {
        if (index <= 0)
            return index;
        CheckIndex(index);
        swapItems(index - 1, index);
        return index - 1;
    }

    // Swaps with the element after; the last (and any index beyond it) stays.
    virtual int MoveDown(int index) {
        if (index >= Count() - 1)
            return index;
        CheckIndex(index);
        swapItems(index, index + 1);
        return index + 1;
    }

    // Detaches the element at the index; the later ones move down by one.
    T Remove(int index) {
        CheckIndex(index);
        T elem = m_items[static_cast<size_t>(index)];
        m_items.erase(m_items.begin() + index);
        return elem;
    }

    // Takes the element out and frees it when the array owns it.
    void Delete(int index) {
        T elem = Remove(index);
        if (m_owns)
            delete elem;
    }

    // Frees the owned elements and starts again with room for 100.
    void Clear() {
        freeAll();
        m_items = std::vector<T>();
        m_room = m_initialRoom;
        m_items.reserve(static_cast<size_t>(m_room));
        m_cursor = 0;
    }

    // Stable bubble sort: neighbours are swapped only when cmp says > 0.
    virtual void BubleSort(const Compare& cmp) {
        for (int end = Count() - 1; end > 0; --end) {
            bool swapped = false;
            for (int i = 0; i < end; ++i) {
                if (cmp(m_items[static_cast<size_t>(i)], m_items[static_cast<size_t>(i + 1)]) > 0) {
                    swapItems(i, i + 1);
                    swapped = true;
                }
            }
            if (!swapped)
                break;
        }
    }

    // Puts every element after the elements it depends on and otherwise keeps
    // the present order. Elements caught in a dependency cycle keep their
    // relative order: the earliest of them is taken first.
    virtual void DependantSort(const DependsOn& dependsOn) {
        std::vector<T> rest = m_items;
        std::vector<T> sorted;
        sorted.reserve(rest.size());
        while (!rest.empty()) {
            size_t pick = 0;
            for (size_t i = 0; i < rest.size(); ++i) {
                bool blocked = false;
                for (size_t j = 0; j < rest.size() && !blocked; ++j)
                    blocked = j != i && dependsOn(rest[i], rest[j]);
                if (!blocked) {
                    pick = i;
                    break;
                }
            }
            sorted.push_back(rest[pick]);
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(pick));
        }
        for (size_t i = 0; i < sorted.size(); ++i)
            m_items[i] = sorted[i];
    }

    // The array's own walk: GetNext gives the elements in order and nullptr
    // once past the last; resetCursor starts again at the first.
    void resetCursor() { m_cursor = 0; }
    T GetNext() {
        if (m_cursor < 0 || m_cursor >= Count())
            return nullptr;
        return m_items[static_cast<size_t>(m_cursor++)];
    }

protected:
    TDyn_mas(bool ownsElements, int room)
        : m_owns(ownsElements)
        , m_room(room > 0 ? room : kGrowBy) {
        m_initialRoom = m_room;
        m_items.reserve(static_cast<size_t>(m_room));
    }

    void CheckIndex(int index) const {
        if (index < 0 || index >= Count())
            dyn_mas_detail::throwOutOfBounds(index, Count());
    }
    void swapItems(int a, int b) {
        std::swap(m_items[static_cast<size_t>(a)], m_items[static_cast<size_t>(b)]);
    }

    std::vector<T> m_items;

private:
    void freeAll() {
        if (m_owns)
            for (T elem : m_items)
                delete elem;
        m_items.clear();
    }

    bool m_owns;
    int m_room;
    int m_initialRoom = kGrowBy;
    int m_cursor = 0;
};

// A TDyn_mas whose elements are found by a key read from each element: by
// default the element's GetKey(), or the key function given at creation
// (for example an element's Alias). Keys compare with their own operator==,
// so text keys compare exactly, case and trailing blanks included.
template <typename T, typename K> class TIdDyn_mas : public TDyn_mas<T> {
public:
    using KeyFunc = std::function<K(T elem)>;

    explicit TIdDyn_mas(bool ownsElements = true, KeyFunc keyOf = {})
        : TDyn_mas<T>(ownsElements)
        , m_keyOf(std::move(keyOf)) {}

    // The first element whose key equals the given one, or nullptr.
    virtual T FindObject(const K& key) const {
        for (T elem : this->m_items)
            if (KeyOf(elem) == key)
                return elem;
        return nullptr;
    }

    K KeyOf(T elem) const {
        if (m_keyOf)
            return m_keyOf(elem);
        if constexpr (requires(T e) { K(e->GetKey()); })
            return elem->GetKey();
        else
            throw EZQError(QStringLiteral("TIdDyn_mas: no key function for this element type"));
    }

protected:
    TIdDyn_mas(bool ownsElements, int room, KeyFunc keyOf)
        : TDyn_mas<T>(ownsElements, room)
        , m_keyOf(std::move(keyOf)) {}

private:
    KeyFunc m_keyOf;
};

namespace dyn_mas_detail {
// Writes an int32 count followed by each element's SaveToStream.
template <typename T, typename S> void saveElements(const TDyn_mas<T>& arr, S& stream) {
    writeInt32ToStream(stream, arr.Count());
    for (int i = 0; i < arr.Count(); ++i)
        arr.Get(i)->SaveToStream(stream);
}

// Reads an int32 count, then makes each element with its default constructor
// and lets it read itself. Every stored element takes at least one byte, so a
// count beyond the bytes left marks a damaged stream and is refused before
// anything is made.
template <typename T, typename S> void loadElements(TDyn_mas<T>& arr, S& stream) {
    using Element = std::remove_pointer_t<T>;
    arr.Clear();
    const qint32 count = readInt32FromStream(stream);
    checkStreamCount(stream, count, 1);
    for (qint32 i = 0; i < count; ++i) {
        auto elem = std::make_unique<Element>();
        elem->LoadFromStream(stream);
        arr.Add(elem.release());
    }
}
} // namespace dyn_mas_detail

// The stored arrays of description records. They always own their elements.
// S is the stream type the elements read and write (a QIODevice).
template <typename T, typename S = QIODevice> class TStoredDyn_mas : public TDyn_mas<T> {
    static_assert(std::is_base_of_v<QIODevice, S>, "stored arrays read and write a QIODevice");

public:
    TStoredDyn_mas()
        : TDyn_mas<T>(true) {}
    void SaveToStream(S& stream) const { dyn_mas_detail::saveElements(*this, stream); }
    void LoadFromStream(S& stream) { dyn_mas_detail::loadElements(*this, stream); }
};

template <typename T, typename K, typename S = QIODevice> class TStoredIdDyn_mas : public TIdDyn_mas<T, K> {
    static_assert(std::is_base_of_v<QIODevice, S>, "stored arrays read and write a QIODevice");

public:
    explicit TStoredIdDyn_mas(typename TIdDyn_mas<T, K>::KeyFunc keyOf = {})
        : TIdDyn_mas<T, K>(true, std::move(keyOf)) {}
    void SaveToStream(S& stream) const { dyn_mas_detail::saveElements(*this, stream); }
    void LoadFromStream(S& stream) { dyn_mas_detail::loadElements(*this, stream); }
};

} // namespace zq::util
