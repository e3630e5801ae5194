/*
 * Lists the companies a user may open and decides whether opening one needs an ID card. search()
 * builds the statement from the filter's non-empty texts, binds them and copies each row into a
 * CompanyRow. checkIdCard() then works on a row's FIR_CHECK_ID_CARD and the user's data, without
 * the database.
 */
#include "shell/common/company_search.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"

#include <QStringList>

using namespace zq::util;
using namespace zq::maindata;

namespace zq::shell {

namespace {

int intValue(zq::db::Query& q, const char* name) {
    const QVariant v = q.value(QString::fromLatin1(name));
    return v.isNull() ? 0 : v.toInt();
}

QString textValue(zq::db::Query& q, const char* name) {
    const QVariant v = q.value(QString::fromLatin1(name));
    return v.isNull() ? QString() : v.toString();
}

// The widest texts the statement compares; a longer one can match no company.
constexpr int kCodeWidth = 20;
constexpr int kNameWidth = 200;

// Each condition, and with it its parameter, appears only for a non-empty text; search() binds
// under the same tests, so the two must change together. With both texts empty there is no "where"
// at all.
QString statementFor(const TdmMainData& mainData, const CompanyFilter& filter) {
    QString sql = QStringLiteral("select V.FIR_KOOD, V.ROLE_ID, V.ROLE_NAME, V.FIR_KOGUNIMI, V.LUGEJA, "
                                 "V.KLIENDIHALDUR, V.PALGAMOODULI_KASUTUS, V.FIR_CHECK_ID_CARD "
                                 "from KASUTAJA_FIRMAD_VIEW V");
    QStringList where;
    if (!filter.kood.isEmpty())
        where << QStringLiteral("UPPER(V.FIR_KOOD) = UPPER(CAST(:KOOD AS VARCHAR(%1)))").arg(kCodeWidth);
    // The collation goes into the statement's text, since a parameter cannot carry it; it comes
    // from the database, not from the user.
    if (!filter.nimi.isEmpty())
        where << QStringLiteral("V.FIR_KOGUNIMI ") + mainData.GetDbCollate(mainData.dbMainData) +
                     QStringLiteral(" CONTAINING CAST(:NIMI AS VARCHAR(%1))").arg(kNameWidth);
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
    return sql + QStringLiteral(" order by V.FIR_KOOD");
}

} // namespace

std::vector<CompanyRow> CompanySearch::search(const CompanyFilter& filter) const {
    std::vector<CompanyRow> rows;
    // A code of 21 characters returns no rows here instead of reaching the 20-character CAST,
    // where it would not fit.
    if (!m_mainData.dbMainData.isAttached() || filter.kood.size() > kCodeWidth ||
        filter.nimi.size() > kNameWidth)
        return rows;
    // The transaction is declared before the query, so the query is destroyed first.
    zq::db::Transaction tr(m_mainData.dbMainData, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query q(tr, statementFor(m_mainData, filter));
    if (!filter.kood.isEmpty())
        q.setParam(QStringLiteral("KOOD"), filter.kood);
    if (!filter.nimi.isEmpty())
        q.setParam(QStringLiteral("NIMI"), filter.nimi);
    q.open();
    while (q.next()) {
        CompanyRow r;
        r.FIR_KOOD = textValue(q, "FIR_KOOD");
        r.ROLE_ID = textValue(q, "ROLE_ID");
        r.ROLE_NAME = textValue(q, "ROLE_NAME");
        r.FIR_KOGUNIMI = textValue(q, "FIR_KOGUNIMI");
        r.LUGEJA = intValue(q, "LUGEJA");
        r.KLIENDIHALDUR = intValue(q, "KLIENDIHALDUR");
        r.PALGAMOODULI_KASUTUS = intValue(q, "PALGAMOODULI_KASUTUS");
        r.FIR_CHECK_ID_CARD = intValue(q, "FIR_CHECK_ID_CARD");
        rows.push_back(r);
    }
    return rows;
}

IdCardCheck checkIdCard(int firCheckIdCard, const TKasutajaInfo& user) {
    // Both sides must be positive: a company with 1 and a user with 0 give no check.
    IdCardCheck check;
    if (firCheckIdCard <= 0 || user.CHECK_ID_CARD <= 0)
        return check;
    check.demanded = true;
    check.requiredIdCode = user.ISIKUKOOD.trimmed();
    // A personal code of blanks counts as missing. demanded stays true beside the refusal, so
    // demanded alone does not mean that the check can run.
    if (check.requiredIdCode.isEmpty())
        check.refusal = _("Kasutaja isikukood on määramata. Probleemi lahendamiseks võtke ühendust Orvantis "
                          "kasutajatoega.");
    return check;
}

} // namespace zq::shell
