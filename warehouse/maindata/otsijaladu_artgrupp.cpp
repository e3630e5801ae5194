// The item groups' pick list and the row of a stock document found by its
// row number: small look-ups of the warehouse broker.
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/translation.h"
#include "warehouse/maindata/otsijaladu.h"

namespace zq::warehouse {

using zq::util::_;

namespace {

// An empty text answers false, so a blank input never counts as a number. Just the characters 0 to
// 9 pass: "12" does, while "-5", "1 2" and digits of other scripts do not.
bool onlyDigits(const QString& text) {
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

QString TdmOtsijaLadu::ChooseArtGrupp(const QString& text, zq::db::Transaction* tr, QString* nimi) {
    const QString t = text.trimmed();
    QString sql = QStringLiteral("SELECT ART_G_ID, NIMI FROM ART_GRUPP");
    QVariantMap params;
    // Digits do not narrow the list. "12" leaves every group in the query and goes to simplePick
    // as a value of its own, while "puit" filters the names without regard to case and that value
    // stays empty. The typed text is bound as a parameter, so quotes in it cannot break the
    // statement.
    if (!t.isEmpty() && !onlyDigits(t)) {
        sql += QStringLiteral(" WHERE UPPER(NIMI) CONTAINING UPPER(:NIMI)");
        params.insert(QStringLiteral("NIMI"), t);
    }
    sql += QStringLiteral(" ORDER BY NIMI");
    return simplePick(sql, tr, _("Artikli grupid"), QStringLiteral("ART_G_ID"), QStringLiteral("NIMI"),
                      onlyDigits(t) ? t : QString(), QStringLiteral("ART_GRUPP_LIST"), nimi, params);
}

// The row number is matched within the given document only, and FIRST 1 keeps the answer to a
// single row.
int TdmOtsijaLadu::GetLDokReadId(int headId, int reaNum, zq::db::Transaction& tr) {
    return scalarInt(QStringLiteral("SELECT FIRST 1 L_DOK_READ_ID FROM L_DOK_READ WHERE L_DOK_HEAD_ID = :H "
                                    "AND L_DOK_REA_NUM = :N"),
                     {{QStringLiteral("H"), headId}, {QStringLiteral("N"), reaNum}}, tr);
}

} // namespace zq::warehouse
