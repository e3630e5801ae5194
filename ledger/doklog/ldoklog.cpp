/*
 * Stores one action-log row through a single parameterised INSERT and turns recipient role codes
 * into translated text. The insert runs on the caller's transaction, and two small lambdas decide
 * which texts and ids become NULL.
 */
#include "ledger/doklog/ldoklog.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/translation.h"

#include <QVariant>

using zq::util::_;

namespace zq::ledger::doklog {

void insertLDokLog(zq::db::Transaction& tr, const TLDokLogRow& row) {
    zq::db::Query q(tr, QStringLiteral("INSERT INTO L_DOK_LOG (L_DOK_HEAD_ID, TOIMING, SELGITUS,"
                                       "STAATUS, ERR_TEXT, DOCUMENT_XML, DOCUMENT_PDF,"
                                       "ALT_SAAJA_PART_ID, ALT_SAAJA_ROLL_ID)"
                                       "VALUES (:DOK_ID, :TOIMING, :SELGITUS,"
                                       ":STAATUS, :ERR_TEXT, :DOCUMENT_XML, :DOCUMENT_PDF,"
                                       ":ALT_SAAJA_PART_ID, :ALT_SAAJA_ROLL_ID)"));
    const auto textOrNull = [](const QString& text, int max) {
        return text.isEmpty() ? QVariant() : QVariant(text.left(max));
    };
    // Role 1 is stored as 1, but role 0 becomes NULL, so a reader that takes NULL as 0 gets
    // "Klient" from LDokSaajaRollText.
    const auto idOrNull = [](int id) { return id > 0 ? QVariant(id) : QVariant(); };
    q.setParam(QStringLiteral("DOK_ID"), row.dokId);
    q.setParam(QStringLiteral("TOIMING"), row.toiming);
    q.setParam(QStringLiteral("SELGITUS"), textOrNull(row.selgitus, 500));
    // Zero is a valid status, so the flag decides about NULL here, not the value.
    q.setParam(QStringLiteral("STAATUS"), row.staatusGiven ? QVariant(row.staatus) : QVariant());
    // An error text given without a status is dropped.
    q.setParam(QStringLiteral("ERR_TEXT"), row.staatusGiven ? textOrNull(row.errText, 100) : QVariant());
    // The XML bytes are decoded from UTF-8 and bound as text, while the PDF below is bound as raw
    // bytes.
    q.setParam(QStringLiteral("DOCUMENT_XML"), row.xml ? QVariant(QString::fromUtf8(*row.xml)) : QVariant());
    q.setParam(QStringLiteral("DOCUMENT_PDF"), row.pdf ? QVariant(*row.pdf) : QVariant());
    q.setParam(QStringLiteral("ALT_SAAJA_PART_ID"), idOrNull(row.altSaajaPartId));
    q.setParam(QStringLiteral("ALT_SAAJA_ROLL_ID"), idOrNull(row.altSaajaRollId));
    q.execute();
}

QString LDokSaajaRollText(int roll) {
    switch (roll) {
    case 0:
        return _("Klient");
    case 1:
        return _("Maksja");
    case 2:
        return _("Transportija");
    case 3:
        return _("Käendaja");
    case 4:
        return _("Tagatise omanik");
    default:
        // An unlisted role stays visible: 7 gives "7".
        return QString::number(roll);
    }
}

} // namespace zq::ledger::doklog
