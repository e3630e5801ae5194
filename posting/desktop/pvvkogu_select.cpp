/*
 * Builds the staging list's statement from the typed filters. The base SELECT comes from
 * TdmPvvImport, each filled filter then adds one bracketed condition through the add helper, and
 * the sort is appended last. Typed values are bound as parameters, while the list choices add
 * fixed SQL texts. A column name cannot be bound, so sortColumn accepts only names it recognises
 * and returns its own spelling of them.
 */
#include "posting/desktop/pvvkogu_select.h"

#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "ledger/maindata/dates.h"
#include "posting/desktop/kanneotsing.h"
#include "posting/payments/dmpvvimport.h"

#include <QRegularExpression>

namespace zq::posting {

using zq::util::fvkDate;
using zq::util::fvkReal;
using zq::util::fvkText;

namespace {

// The columns a sort may name: the list's own, with their table.
const char* const kSortColumns[] = {
    "PVV_PAIS.OMA_PANGA_NIMI", "PVV_PAIS.PVV_KUUP", "PVV_PAIS.OMA_PANGA_BIC", "PVV_PAIS.IMP_SESS_ID",
    "IMP_SESS.STARTED",        "IMP_SESS.MADE_BY",  "IMP_SESS.COMMENTS",
};

// Finds the requested column regardless of case and surrounding blanks, with or without its table:
// " pvv_kuup " and "PVV_PAIS.PVV_KUUP" both give PVV_PAIS.PVV_KUUP. The names are tried in turn,
// and a name that matches nothing raises an error before any ORDER BY is written.
QString sortColumn(const QString& name) {
    const QString n = name.trimmed().toUpper();
    static const QRegularExpression plain(QStringLiteral("^[A-Z_][A-Z0-9_]*$"));
    for (const char* c : kSortColumns) {
        const QString full = QString::fromLatin1(c);
        if (n == full || n == full.section(u'.', 1))
            return full;
    }
    if (n == QLatin1String("KANDE_STATE"))
        return n;
    // A line column: PVV_READ's own columns are plain names.
    if (plain.match(n).hasMatch())
        for (int i = 0; i < int(PvvCol::Count); ++i)
            if (TdmPvvImport::columnName(PvvCol(i)) == n)
                return QStringLiteral("PVV_READ.") + n;
    for (const char* c : {"PVV_REA_ID", "PVV_ID", "PVV_REA_NR", "PKONTO_ID", "VAJA_KONTEERIDA", "KONTEERITUD",
                          "KANDE_NR", "KANDE_HEAD_ID", "KANTUD_RESKONTRASSE", "RES_LAEK_ID", "RES_V_ID"})
        if (n == QLatin1String(c))
            return QStringLiteral("PVV_READ.") + n;
    throw zq::util::EZQError(QStringLiteral("Tundmatu sorteerimise veerg: %1").arg(name));
}

} // namespace

zq::db::SearchSelect BuildPvvKoguSelect(const TPvvKoguFilter& f) {
    zq::db::SearchSelect s;
    s.lines << TdmPvvImport::pvvKoguSelect();
    // The brackets matter because several conditions below contain OR, and the filters are joined
    // to each other by AND. An empty condition is dropped, so the helpers may pass on an empty
    // result.
    const auto add = [&](const QString& condition) {
        if (!condition.isEmpty())
            zq::db::appendCondition(s, u'(' + condition + u')');
    };
    const auto dateFilter = [&](const QString& text, const char* column) {
        if (text.trimmed().isEmpty())
            return;
        add(boundFilterCondition(s, zq::ledger::CleanDateFilterText(text, f.dateSeparators),
                                 QString::fromLatin1(column), fvkDate, false));
    };
    dateFilter(f.tehinguKuup, "PVV_READ.TEHINGU_KUUP");
    dateFilter(f.pvvKuup, "PVV_PAIS.PVV_KUUP");
    // STARTED is cut to its date, so an import begun at 14:30 still matches a filter for that day.
    dateFilter(f.imporditudKuup, "CAST(IMP_SESS.STARTED AS DATE)");

    const auto containing = [&](const QString& text, const char* column) {
        add(zq::db::nameContainingCondition(s, {QStringLiteral("PVV_READ.") + QLatin1String(column)},
                                            f.collate, text));
    };
    containing(f.omaPangakonto, "OMA_PANGAKONTO");
    containing(f.partner, "PARTNER");
    containing(f.dokNr, "DOK_NR");
    containing(f.partnerPank, "PARTNER_PANK");
    containing(f.kliendiViide, "KLIENDI_VIIDE");
    containing(f.selgitus, "SELGITUS");

    if (!f.valuuta.trimmed().isEmpty())
        add(QStringLiteral("PVV_READ.VALUUTA = ") + s.textParam(f.valuuta.trimmed().toUpper()));
    // Both sides are put in upper case, the column by the database and the text by Qt, so "c"
    // finds "C". The collation is applied to the column inside UPPER.
    const auto upperEqual = [&](const QString& text, const char* column) {
        if (text.trimmed().isEmpty())
            return;
        add(QStringLiteral("UPPER(") +
            zq::db::withCollate(QStringLiteral("PVV_READ.") + QLatin1String(column), f.collate) +
            QStringLiteral(") = ") + s.textParam(text.trimmed().toUpper()));
    };
    upperEqual(f.operatsioon, "OPERATSIOON");
    upperEqual(f.debKre, "DEB_KRE");

    // The text is converted once per amount column, each time with its own parameters. The inner
    // brackets keep a range or list whole on its side of the OR.
    if (!f.summa.trimmed().isEmpty()) {
        const QString a = boundFilterCondition(s, f.summa, QStringLiteral("PVV_READ.SUMMA"), fvkReal, false);
        const QString b =
            boundFilterCondition(s, f.summa, QStringLiteral("PVV_READ.INSTR_SUMMA"), fvkReal, false);
        add(u'(' + a + QStringLiteral(") OR (") + b + u')');
    }
    // The bank transaction codes are texts: compared as such.
    const auto btc = [&](const QString& text, const char* column) {
        if (text.trimmed().isEmpty())
            return;
        add(boundFilterCondition(s, text.trimmed().toUpper(),
                                 QStringLiteral("PVV_READ.") + QLatin1String(column), fvkText, false));
    };
    btc(f.btcDomain, "BTC_DOMAIN");
    btc(f.btcFamily, "BTC_FAMILY");
    btc(f.btcSubfamily, "BTC_SUBFAMILY");

    // Having a number is not enough to count as posted: a line whose KANDE_NR is 57 is listed as
    // not posted when KANDE_HEAD has no entry 57.
    const QString entryExists =
        QStringLiteral("EXISTS (SELECT 1 FROM KANDE_HEAD KE WHERE KE.KANDE_NR = PVV_READ.KANDE_NR)");
    if (f.naitaKonteeritus == 1)
        add(QStringLiteral("PVV_READ.KANDE_NR IS NULL OR NOT ") + entryExists);
    else if (f.naitaKonteeritus == 2)
        add(QStringLiteral("PVV_READ.KANDE_NR IS NOT NULL AND ") + entryExists);
    // An unmarked line holds NULL, which neither "= 1" nor "= 0" matches, so it needs a choice of
    // its own.
    if (f.vajaKonteerida == 1)
        add(QStringLiteral("PVV_READ.VAJA_KONTEERIDA = 1"));
    else if (f.vajaKonteerida == 2)
        add(QStringLiteral("PVV_READ.VAJA_KONTEERIDA = 0"));
    else if (f.vajaKonteerida == 3)
        add(QStringLiteral("PVV_READ.VAJA_KONTEERIDA IS NULL"));
    if (f.naitaReskonteeritus == 1)
        add(QStringLiteral("PVV_READ.RES_LAEK_ID IS NULL AND PVV_READ.RES_V_ID IS NULL"));
    else if (f.naitaReskonteeritus == 2)
        add(QStringLiteral("PVV_READ.RES_LAEK_ID > 0 OR PVV_READ.RES_V_ID > 0"));
    if (f.vajaReskonteerida == 1)
        add(QStringLiteral("PVV_READ.VAJA_RESKONTRASSE_KANDA = 1"));
    else if (f.vajaReskonteerida == 2)
        add(QStringLiteral("PVV_READ.VAJA_RESKONTRASSE_KANDA = 0"));
    if (f.ainultReskontraRead)
        add(QStringLiteral("PVV_READ.RES_OPT > 0"));

    // The statement's own line order breaks ties: a posting run walks the
    // lines as the bank listed them.
    const QString lineOrder = QStringLiteral(", PVV_READ.PVV_ID, PVV_READ.PVV_REA_NR, PVV_READ.PVV_REA_ID");
    // The comma at the start of lineOrder means it can only follow another sort column, which both
    // branches supply.
    if (f.orderBy.trimmed().isEmpty())
        s.lines << QStringLiteral("ORDER BY IMP_SESS.STARTED, IMP_SESS.MADE_BY") + lineOrder;
    else
        s.lines << QStringLiteral("ORDER BY ") + sortColumn(f.orderBy) + lineOrder;
    return s;
}

} // namespace zq::posting
