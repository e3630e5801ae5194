#include "bench/bench_support.h"

#include "core/db/fbapi.h"
#include "core/db/fbref.h"
#include "core/db/query.h"
#include "core/db/transaction.h"

#include <QFile>

#include <ibase.h>
#include <sys/resource.h>

#include <algorithm>

namespace zq::bench {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    if (n == 0)
        return 0;
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

namespace {
double statusMb(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key)) + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}
} // namespace

double resetPeakMb() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
    return statusMb("VmRSS");
}

double peakMb() {
    return statusMb("VmHWM");
}

void executeCommitted(zq::db::Database& db, const QString& sql) {
    zq::db::Transaction tr(db);
    tr.start();
    zq::db::Query q(tr, sql);
    q.execute();
    tr.commit();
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
