/*
 * Turns the texts typed in the item chooser into conditions on the ARTIKKEL table. Each text is
 * trimmed first, and a blank one adds nothing, so an empty search still keeps the fixed condition
 * on active stocked items.
 */
#include "registers/fmartiklidlisaladukog_search.h"

#include "core/util/error.h"
#include "core/util/filter_sql.h"

namespace zq::registers {

using zq::db::appendCondition;
using namespace zq::util;

void addArtiklidLisaLaduKogConditions(zq::db::SearchSelect& s, const TArtiklidLisaLaduKogSearch& q) {
    appendCondition(s, QStringLiteral("ARTIKKEL.ON_AKTIIVNE = 1 AND ARTIKKEL.LADUSTATUD = 1"));
    if (const QString kood = q.kood.trimmed(); !kood.isEmpty()) {
        // Operators are tested first, since such a text is an expression and not a code. Without
        // them "ab" becomes STARTING WITH "AB" and "a%1" becomes LIKE "A%1", both against the
        // upper-cased column.
        if (HasFilterOperators(kood))
            appendCondition(
                s,
                u'(' + FilterExprToSql(kood, QStringLiteral("ARTIKKEL.ART_ID"), true, fvkText, true) + u')');
        else
            appendCondition(
                s, QStringLiteral("UPPER(ARTIKKEL.ART_ID) ") +
                       (kood.contains(u'%') ? QStringLiteral("LIKE ") : QStringLiteral("STARTING WITH ")) +
                       s.textParam(kood.toUpper()));
    }
    // Compared as typed, with no change of case, unlike the code and the unit.
    if (const QString joon = q.joonKood.trimmed(); !joon.isEmpty())
        appendCondition(s, QStringLiteral("ARTIKKEL.JOON_KOOD ") +
                               (joon.contains(u'%') ? QStringLiteral("LIKE ") : QStringLiteral("= ")) +
                               s.textParam(joon));
    // The parentheses keep the converted expression one unit beside the other conditions.
    if (const QString hind = q.baasHind.trimmed(); !hind.isEmpty())
        appendCondition(s, u'(' + FilterExprToSql(hind, QStringLiteral("ARTIKKEL.BAASHIND"), fvkReal) + u')');
    if (const QString yhik = q.yhik.trimmed(); !yhik.isEmpty())
        appendCondition(s, QStringLiteral("UPPER(") +
                               zq::db::withCollate(QStringLiteral("ARTIKKEL.YHIK"), q.collate) +
                               QStringLiteral(") = ") + s.textParam(yhik.toUpper()));
    if (const QString cn8 = q.cn8Kood.trimmed(); !cn8.isEmpty())
        appendCondition(s, QStringLiteral("ARTIKKEL.CN8 = ") + s.textParam(cn8));
    if (const QString ladu = q.omaLadu.trimmed(); !ladu.isEmpty()) {
        bool ok = false;
        // toInt also fails on a number too large for int, which then ends in the same error as a
        // text.
        const int id = ladu.toInt(&ok);
        if (!ok)
            throw EZQError(u'\'' + ladu + QStringLiteral("' ei ole täisarv"));
        appendCondition(s, QStringLiteral("ARTIKKEL.ART_ID ") +
                               (q.omaLaduNot ? QStringLiteral("NOT IN") : QStringLiteral("IN")) +
                               QStringLiteral(" (SELECT K.ART_ID FROM ART_LADU_KOGUS K WHERE K.LADU_ID = ") +
                               s.param(id) + u')');
    }
}

} // namespace zq::registers
