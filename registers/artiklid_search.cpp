/*
 * Compares an item that is to be deleted with its replacement and words the question put to the
 * user. readArtReplaceFacts fetches the two compared properties of one item, artDifferenceText
 * lists where one item differs from another, and replaceQuestionText calls it in both directions
 * so that each item is shown with its own values.
 */
#include "registers/artiklid_search.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"

#include <QStringList>

namespace zq::registers {

std::optional<TArtReplaceFacts> readArtReplaceFacts(zq::db::Transaction& tr, const QString& artId) {
    zq::db::TransactionScope scope(tr);
    zq::db::Query q(tr,
                    QStringLiteral("SELECT COALESCE(LADUSTATUD, 0), COALESCE(LISAKULU_OPT, 0) FROM ARTIKKEL "
                                   "WHERE ART_ID = :ART_ID"));
    q.setParam(QStringLiteral("ART_ID"), artId);
    q.execute();
    std::optional<TArtReplaceFacts> facts;
    // NULL columns read as 0, so a known item always gives facts; only an unknown code leaves the
    // optional empty.
    if (!q.eof())
        facts = TArtReplaceFacts{q.value(0).toInt(), q.value(1).toInt()};
    scope.commit();
    return facts;
}

QString artDifferenceText(const TArtReplaceFacts& self, const TArtReplaceFacts& other) {
    QStringList parts;
    // Only the sign counts here: 1 and 2 are both stocked and make no difference. For self {1, 0}
    // and other {0, 2} the result is "ladustatud: JAH (kaup), lisakulu artikkel: EI".
    if ((self.ladustatud > 0) != (other.ladustatud > 0))
        parts << (self.ladustatud > 0 ? QStringLiteral("ladustatud: JAH (kaup)")
                                      : QStringLiteral("ladustatud: EI (teenus)"));
    if (self.lisakuluOpt != other.lisakuluOpt) {
        const QString option = self.lisakuluOpt == 1   ? QStringLiteral("lisandub soetusele")
                               : self.lisakuluOpt == 2 ? QStringLiteral("ei lisandu soetusele")
                                                       : QStringLiteral("EI");
        parts << QStringLiteral("lisakulu artikkel: ") + option;
    }
    return parts.join(QStringLiteral(", "));
}

QString replaceQuestionText(const QString& code, const QString& name, const TArtReplaceFacts& facts,
                            const QString& newCode, const QString& newName,
                            const TArtReplaceFacts& newFacts) {
    // Items without a difference leave both texts empty, so no empty brackets appear in the
    // question.
    QString oldDiff = artDifferenceText(facts, newFacts);
    if (!oldDiff.isEmpty())
        oldDiff = QStringLiteral("\r\n(") + oldDiff + QStringLiteral(")\r\n");
    QString newDiff = artDifferenceText(newFacts, facts);
    if (!newDiff.isEmpty())
        newDiff = QStringLiteral("\r\n(") + newDiff + u')';
    return QStringLiteral("Kustutame artikli '") + code + QStringLiteral("' '") + name + u'\'' + oldDiff +
           QStringLiteral("\r\nja asendame igal pool seostes artikliga '") + newCode + QStringLiteral("' '") +
           newName + u'\'' + newDiff + QStringLiteral(" ?") +
           QStringLiteral("\r\n\r\nNB! Kustutamine ei ole tagasi pööratav!");
}

} // namespace zq::registers
