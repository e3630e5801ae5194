#pragma once

// Holders for the interfaces of the Firebird OO API, so that none is held by a
// raw pointer across a call that can throw.
//
// The API has two kinds of interfaces. Reference-counted ones (attachment,
// transaction, statement, result set, blob, message metadata, metadata
// builder) come with one reference for the caller and end with release();
// FbRef holds them. Disposable ones (status, option buffer builders) end with
// dispose(); FbUnique holds them.
//
// Some calls end a reference-counted interface themselves when they succeed
// (commit, rollback, detach, dropDatabase, free, close, cancel): after such a
// call succeeds, forget() lets the holder go without releasing it again; after
// it fails, the holder still owns the interface and releases it.
//
// Only the methods named above are used, so the holders work for any type that
// has them; this header needs no Firebird header.

#include <memory>
#include <utility>

namespace zq::db {

template <typename T> class FbRef {
public:
    FbRef() noexcept = default;
    // Adopts the reference the caller holds: every interface the API returns
    // comes with one.
    explicit FbRef(T* p) noexcept
        : m_ptr(p) {}
    FbRef(const FbRef& o) noexcept
        : m_ptr(o.m_ptr) {
        if (m_ptr)
            m_ptr->addRef();
    }
    FbRef(FbRef&& o) noexcept
        : m_ptr(std::exchange(o.m_ptr, nullptr)) {}
    FbRef& operator=(const FbRef& o) noexcept {
        FbRef(o).swap(*this);
        return *this;
    }
    FbRef& operator=(FbRef&& o) noexcept {
        FbRef(std::move(o)).swap(*this);
        return *this;
    }
    ~FbRef() {
        if (m_ptr)
            m_ptr->release();
    }

    T* get() const noexcept { return m_ptr; }
    T* operator->() const noexcept { return m_ptr; }
    explicit operator bool() const noexcept { return m_ptr != nullptr; }

    // Releases the interface held, if any, and adopts p.
    void reset(T* p = nullptr) noexcept { FbRef(p).swap(*this); }
    // Lets go of the interface without releasing it: for after a call that
    // released it itself.
    void forget() noexcept { m_ptr = nullptr; }
    void swap(FbRef& o) noexcept { std::swap(m_ptr, o.m_ptr); }

private:
    T* m_ptr = nullptr;
};

struct FbDisposer {
    template <typename T> void operator()(T* p) const noexcept { p->dispose(); }
};

template <typename T> using FbUnique = std::unique_ptr<T, FbDisposer>;

} // namespace zq::db
