#pragma once

// Internal to core/db: access to the Firebird OO API and its status vectors.

#include "core/db/fbref.h"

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
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

    Firebird::CheckStatusWrapper* operator&() { return &m_wrapper; }
    Firebird::CheckStatusWrapper* get() { return &m_wrapper; }
    bool failed() const { return (m_wrapper.getState() & Firebird::IStatus::STATE_ERRORS) != 0; }
    void check(const char* what = nullptr);
    // Checks the call just made and passes its result on. Every call clears
    // the status before it runs, so one check after several calls would see
    // only the last of them.
    template <typename R> R checked(R result, const char* what = nullptr) {
        check(what);
        return result;
    }
    void clear() { m_wrapper.init(); }

private:
    FbUnique<Firebird::IStatus> m_status;
    Firebird::CheckStatusWrapper m_wrapper;
};

// An option buffer (DPB, TPB) being filled. Every call of the API clears the
// status before it runs, so each insert is checked on its own: an option that
// does not fit fails here instead of being left out of the buffer.
class OptionBuffer {
public:
    // kind: Firebird::IXpbBuilder::DPB, TPB ...; what names the buffer in errors.
    OptionBuffer(unsigned kind, const char* what);

    OptionBuffer& tag(unsigned char tag);
    OptionBuffer& integer(unsigned char tag, int value);
    // A one-byte value (a mode of the services' database properties).
    OptionBuffer& byte(unsigned char tag, unsigned char value);
    OptionBuffer& text(unsigned char tag, const QString& value);

    unsigned length();
    const unsigned char* data();

private:
    Status m_status;
    const char* m_what;
    FbUnique<Firebird::IXpbBuilder> m_builder;
};

// Converts a failed status into DbError. Exposed for the rare places that
// call the API with their own wrappers.
[[noreturn]] void throwStatus(Firebird::IStatus* status, const char* what);

} // namespace zq::db::fb
