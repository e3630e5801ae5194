// The company's EAN-13 barcodes: the generator holds the 12-digit base of
// the last code given (country prefix, company prefix, running number), a
// code is that base followed by its check digit.
#include "core/db/query.h"
#include "core/db/retaining_scope.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/ee_codes.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"

#include <QStringList>

using namespace zq::util;

namespace zq::ledger {

void TdmLaduMainData::SetEANGenerator(qint64 value) {
    // A negative base could never be given a check digit: every later code
    // would fail, so it is refused before it is stored.
    if (value < 0)
        throw EZQError(_("EAN-koodi generaatori väärtus ei saa olla negatiivne"));
    // Moved by the difference rather than set by a metadata statement: the
    // users of the program may use the generator, not alter it.
    zq::maindata::TdmMainData::ExecSqlStatement(
        QStringLiteral("EXECUTE BLOCK (V BIGINT = :V) AS DECLARE VARIABLE C BIGINT; BEGIN "
                       "C = GEN_ID(GEN_ARTIKKEL_EAN, 0); C = GEN_ID(GEN_ARTIKKEL_EAN, :V - C); END"),
        m_dm.GetFirmaBaas(), nullptr, nullptr, {{QStringLiteral("V"), value}});
    EANGeneratorInUse = value > 0;
}

QString TdmLaduMainData::MakeEANKood(bool peek) {
    const qint64 value = peek ? GetEANGenerator(false) + 1 : GetEANGenerator(true);
    return AppendGtinCheckDigit(QString::number(value));
}

void TdmLaduMainData::GenerateMissingEANs() {
    // Without the unique index two items could end up with one barcode
    // when another user fills one meanwhile.
    if (!m_dm.HasUniqueJoonKoodIndex())
        return;
    zq::db::Transaction& tr = trBaasAndmed();
    const auto fill = [&] {
        QStringList missing;
        {
            zq::db::Query q(tr, QStringLiteral("SELECT ART_ID FROM ARTIKKEL WHERE JOON_KOOD IS NULL OR "
                                               "TRIM(JOON_KOOD) = '' ORDER BY ART_ID"));
            q.open();
            while (q.next())
                missing << q.value(0).toString();
        }
        zq::db::Query upd(tr,
                          QStringLiteral("UPDATE ARTIKKEL SET JOON_KOOD = :JOON_KOOD WHERE ART_ID = :ART_ID "
                                         "AND (JOON_KOOD IS NULL OR TRIM(JOON_KOOD) = '')"));
        for (const QString& artId : missing) {
            upd.setParam(QStringLiteral("JOON_KOOD"), MakeEANKood(false));
            upd.setParam(QStringLiteral("ART_ID"), artId);
            upd.execute();
        }
    };
    // All the codes or none. On the module's open transaction the work
    // pending before is kept first, so that a failure undoes only the codes.
    if (tr.isActive())
        zq::db::writeRetaining(tr, fill);
    else
        zq::db::inTransaction(tr, fill);
}

} // namespace zq::ledger
