/*
 * Wraps the Firebird client interfaces: accessors that fetch each interface once per process, a
 * status holder whose check() passes a failure to throwStatus(), and a builder for option buffers
 * that checks its status after each library call.
 */
#include "core/db/fbapi.h"

namespace zq::db::fb {

Firebird::IMaster* master() {
    // A local static is initialised once, even if several threads arrive together.
    static Firebird::IMaster* m = Firebird::fb_get_master_interface();
    return m;
}

Firebird::IUtil* util() {
    static Firebird::IUtil* u = master()->getUtilInterface();
    return u;
}

Firebird::IProvider* dispatcher() {
    // One dispatcher for the process; the client library keeps it alive until exit.
    static Firebird::IProvider* p = master()->getDispatcher();
    return p;
}

Status::Status()
    : m_status(master()->getStatus())
    , m_wrapper(m_status.get()) {}

void Status::check(const char* what) {
    if (failed())
        throwStatus(&m_wrapper, what);
}

// m_builder is created with m_status, so the class must declare m_status first: members are
// initialised in declaration order.
OptionBuffer::OptionBuffer(unsigned kind, const char* what)
    : m_what(what)
    , m_builder(util()->getXpbBuilder(&m_status, kind, nullptr, 0)) {
    m_status.check(m_what);
}

OptionBuffer& OptionBuffer::tag(unsigned char tag) {
    m_builder->insertTag(&m_status, tag);
    m_status.check(m_what);
    return *this;
}

OptionBuffer& OptionBuffer::integer(unsigned char tag, int value) {
    m_builder->insertInt(&m_status, tag, value);
    m_status.check(m_what);
    return *this;
}

OptionBuffer& OptionBuffer::byte(unsigned char tag, unsigned char value) {
    m_builder->insertBytes(&m_status, tag, &value, 1);
    m_status.check(m_what);
    return *this;
}

OptionBuffer& OptionBuffer::text(unsigned char tag, const QString& value) {
    // The temporary UTF-8 bytes live until this statement ends, which covers the call.
    m_builder->insertString(&m_status, tag, value.toUtf8().constData());
    m_status.check(m_what);
    return *this;
}

unsigned OptionBuffer::length() {
    const unsigned n = m_builder->getBufferLength(&m_status);
    m_status.check(m_what);
    return n;
}

const unsigned char* OptionBuffer::data() {
    // The bytes belong to the builder, so read them while this object lives and before adding
    // further options.
    const unsigned char* p = m_builder->getBuffer(&m_status);
    m_status.check(m_what);
    return p;
}

} // namespace zq::db::fb
