#pragma once

// Internal to core/db: access to the Firebird OO API and its status vectors.

#include <firebird/Interface.h>

#include <QString>

namespace zq::db::fb {

Firebird::IMaster* master();
Firebird::IUtil* util();
// The dispatcher (the "provider" that routes to the embedded engine or to a
// remote server). Owned by the client library; callers must not release it.
Firebird::IProvider* dispatcher();

// A status wrapper that is checked after every call; check() throws DbError
// carrying Firebird's codes and text.
class Status {
public:
    Status();
    ~Status();
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

    Firebird::CheckStatusWrapper* operator&() { return &m_wrapper; }
    Firebird::CheckStatusWrapper* get() { return &m_wrapper; }
    bool failed() const { return (m_wrapper.getState() & Firebird::IStatus::STATE_ERRORS) != 0; }
    void check(const char* what = nullptr);
    void clear() { m_wrapper.init(); }

private:
    Firebird::IStatus* m_status;
    Firebird::CheckStatusWrapper m_wrapper;
};

// Converts a failed status into DbError. Exposed for the rare places that
// call the API with their own wrappers.
[[noreturn]] void throwStatus(Firebird::IStatus* status, const char* what);

} // namespace zq::db::fb
