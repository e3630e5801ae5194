/*
 * Answers short questions about countries, document states and holidays. Country answers come from
 * the classifiers part through a query whose first column is the key and second the answer, so
 * CreateDatasets must have run before them. The other answers are fixed tables or are passed on to
 * the calendar.
 */
#include "core/maindata/maindata.h"

#include "core/maindata/calendar.h"
#include "core/maindata/classifiers.h"

#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/util/translation.h"

#include <QSet>

using namespace zq::util;

namespace zq::maindata {

// Countries and the kinds of documents' states.

bool TdmMainData::IsRiigiKoodText(const QString& text) {
    // Only the capitals A to Z pass, so "EE" is accepted while "ee" and "E1" are not.
    const QString t = text.trimmed();
    return t.size() == 2 && t[0] >= u'A' && t[0] <= u'Z' && t[1] >= u'A' && t[1] <= u'Z';
}

bool TdmMainData::IsRiikSepa(const QString& riigiKood) {
    // An empty or non-numeric answer converts to 0 and so reads as false.
    return m_classifiers
               ->lookupName(QStringLiteral("SELECT RIIGI_KOOD, ON_SEPA FROM RIIGID"), riigiKood.toUpper())
               .toInt() > 0;
}

bool TdmMainData::IsRiikIban(const QString& riigiKood) {
    return m_classifiers
               ->lookupName(QStringLiteral("SELECT RIIGI_KOOD, ON_IBAN FROM RIIGID"), riigiKood.toUpper())
               .toInt() > 0;
}

QString TdmMainData::GetRiikIsoKood3(const QString& riigiKood) {
    return m_classifiers
        ->lookupName(QStringLiteral("SELECT RIIGI_KOOD, RIIGI_ISO_KOOD_3 FROM RIIGID"), riigiKood.toUpper())
        .trimmed();
}

QString TdmMainData::GetDokStateNimi(int state) {
    static const char* const names[] = {"KEHTIV",         "PARANDATUD",   "KUSTUTATUD",
                                        "REDIGEERIMISEL", "PARANDAMISEL", "UUS"};
    // The table has six names, so only 0 to 5 may index it; other states give an empty text.
    if (state < 0 || state > 5)
        return {};
    return _(names[state]);
}

// f1 alone gives 2, f2 or f3 alone gives 1, f1 with either of them gives 3, and none gives an
// empty text.
QString TdmMainData::GetKarvl2020apByArgs(const QString&, bool f1, bool f2, bool f3) {
    if (f1)
        return (f2 || f3) ? QStringLiteral("3") : QStringLiteral("2");
    return (f2 || f3) ? QStringLiteral("1") : QString();
}

QString TdmMainData::GetKarvl2020apByDokTyyp(const QString& dokTyyp) {
    const QString t = dokTyyp.trimmed().toUpper();
    return t == QStringLiteral("OAR") || t == QStringLiteral("MYA") ? QStringLiteral("3") : QString();
}

bool TdmMainData::IsPyha(double* shorteningHours, const QDate& date) {
    return m_calendar.IsPyha(shorteningHours, date);
}

} // namespace zq::maindata
