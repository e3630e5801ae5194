#include "bench/bench_support.h"

#include "core/db/fbapi.h"
#include "core/db/fbref.h"

#include <ibase.h>

#include <algorithm>

namespace zq::bench {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    if (n == 0)
        return 0;
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void switchForcedWritesOff(const QString& path) {
    namespace fb = zq::db::fb;
    fb::OptionBuffer dpb(Firebird::IXpbBuilder::DPB, "dpb");
    dpb.text(isc_dpb_user_name, QStringLiteral("SYSDBA")).integer(isc_dpb_force_write, 0);
    fb::Status st;
    const QByteArray file = path.toUtf8();
    zq::db::FbRef<Firebird::IAttachment> att(
        fb::dispatcher()->attachDatabase(&st, file.constData(), dpb.length(), dpb.data()));
    st.check("attach without forced writes");
    att->detach(&st);
    st.check("detach");
    att.forget(); // the detach released it
}

void closeBareQuery(zq::db::fb::Status& st, zq::db::FbRef<Firebird::IResultSet>& rs,
                    zq::db::FbRef<Firebird::IStatement>& stmt) {
    rs->close(&st);
    st.check("close");
    rs.forget(); // close released it
    stmt->free(&st);
    st.check("free");
    stmt.forget(); // free released it
}

} // namespace zq::bench
