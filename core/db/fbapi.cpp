#include "core/db/fbapi.h"

namespace zq::db::fb {

Firebird::IMaster* master() {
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

Status::Status() : m_status(master()->getStatus()), m_wrapper(m_status) {}

Status::~Status() { m_status->dispose(); }

void Status::check(const char* what) {
    if (failed())
        throwStatus(&m_wrapper, what);
}

} // namespace zq::db::fb
