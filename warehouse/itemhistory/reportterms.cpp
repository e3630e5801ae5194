/*
 * Holds the SQL fragments and text rules shared by the stock history reports. The fragments name
 * parameters such as :LADU, :PARTII and :ESITUS_VAL but bind nothing; the caller must supply each
 * value under the same condition that put its name in the text.
 */
#include "warehouse/itemhistory/reportterms.h"

#include "core/util/date_text.h"
#include "core/util/error.h"
#include "core/util/translation.h"

namespace zq::warehouse {

using zq::util::_;

std::optional<int> wholeNumberId(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    // toInt also fails outside the int range, so 3000000000 raises the message just as 12a does.
    const int v = t.toInt(&ok);
    if (!ok)
        throw zq::util::EZQError(QStringLiteral("'%1' ").arg(t) + _("ei ole korrektne täisarv"));
    return v;
}

QString batchCondition(int choice, const QDate& expiry) {
    switch (choice) {
    case 1:
        // A null SN_NUM fails this comparison as well, so only rows with a non-empty batch stay.
        return QStringLiteral(" and (L_DOK_READ.SN_NUM<>'')");
    case 2: {
        QString c = QStringLiteral(" and L_DOK_READ.SN_NUM = CAST(:PARTII AS VARCHAR(200))");
        if (expiry.isValid())
            c += QStringLiteral(" and L_DOK_READ.KOLBLIK_KUNI = CAST(:PARTII_KOLBLIK AS DATE)");
        return c;
    }
    case 3:
        return QStringLiteral(" and (L_DOK_READ.SN_NUM IS NULL OR L_DOK_READ.SN_NUM='')");
    default:
        return {};
    }
}

// The column must come already qualified, since the table name is put only before the date and
// currency columns.
QString presentationCost(const QString& table, const QString& column) {
    return QStringLiteral("ESITUS_SUM4(") + table + QStringLiteral(".DOK_KUUP, ") + table +
           QStringLiteral(".PVAL_KOOD, CAST(:ESITUS_VAL AS VARCHAR(3)), ") + column + QLatin1Char(')');
}

QString warehouseTest(const QString& column, bool oneWarehouse) {
    return oneWarehouse ? column + QStringLiteral(" = CAST(:LADU AS INTEGER)")
                        : column + QStringLiteral(">=0");
}

// With a blank text and number 15, emptyToo gives 15; without it the blank text is returned as it
// is.
QString dokTegNrShown(const QVariant& tegNr, const QVariant& dokNr, bool emptyToo) {
    if (tegNr.isNull() || (emptyToo && tegNr.toString().trimmed().isEmpty()))
        return dokNr.isNull() ? QString() : dokNr.toString();
    return emptyToo ? tegNr.toString().trimmed() : tegNr.toString();
}

QString periodCaption(const QDate& from, const QDate& to) {
    const auto d = [](const QDate& x) { return zq::util::DateText(x); };
    if (from.isValid() && to.isValid())
        return QStringLiteral(", ") + d(from) + QStringLiteral(" - ") + d(to);
    if (from.isValid())
        return QStringLiteral(", ") + _("alates") + QLatin1Char(' ') + d(from);
    if (to.isValid())
        return QStringLiteral(", ") + _("kuni") + QLatin1Char(' ') + d(to);
    return {};
}

} // namespace zq::warehouse
