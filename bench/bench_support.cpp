#include "bench/bench_support.h"

#include "core/db/fbapi.h"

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

zq::db::ConnectionParams ownerParams(const QString& path) {
    zq::db::ConnectionParams p;
    p.database = path;
    p.user = QStringLiteral("SYSDBA");
    return p;
}

void switchForcedWritesOff(const QString& path) {
    namespace fb = zq::db::fb;
    fb::Status st;
    Firebird::IXpbBuilder* dpb = fb::util()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
    dpb->insertInt(&st, isc_dpb_force_write, 0);
    const QByteArray file = path.toUtf8();
    Firebird::IAttachment* att = nullptr;
    if (!st.failed())
        att = fb::dispatcher()->attachDatabase(&st, file.constData(), dpb->getBufferLength(&st),
                                               dpb->getBuffer(&st));
    dpb->dispose();
    st.check("attach without forced writes");
    att->detach(&st);
    st.check("detach");
}

} // namespace zq::bench
