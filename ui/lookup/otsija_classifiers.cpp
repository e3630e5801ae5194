#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/text_tools.h"
#include "ui/lookup/otsija.h"

namespace zq::lookup {

// The own bank accounts as bank files name them: the statements read the
// imported numbers (kept without blanks) and the ledger links of each
// account. They run on the caller's transaction and never commit it.

namespace {

const char* const kOtsiOmaPKontoNrImp =
    "SELECT PANGAKONTOD.PKONTO_ID, PANGAD.PANGA_NIMI FROM PANGAKONTOD "
    "LEFT JOIN PANGAD ON PANGAD.PANK_ID = PANGAKONTOD.PANK_ID "
    "WHERE PANGAKONTOD.PKONTO_NR_IMP = :NR_IMP OR PANGAKONTOD.IBAN_IMP = :IBAN_IMP "
    "ORDER BY PANGAKONTOD.PKONTO_ID";

const char* const kPKontoImpNumbrid =
    "SELECT PANGAKONTOD.PKONTO_NR_IMP, PANGAKONTOD.IBAN_IMP, PANGAD.PANGA_NIMI FROM PANGAKONTOD "
    "LEFT JOIN PANGAD ON PANGAD.PANK_ID = PANGAKONTOD.PANK_ID WHERE PANGAKONTOD.PKONTO_ID = :PKONTO_ID";

const char* const kPkAllkontoOlemas =
    "SELECT KONTO_NR, ALLKONTO_NR, PKONTO_ID FROM PANK_AK_VAST "
    "WHERE KONTO_NR = :KONTO_NR AND PKONTO_ID = :PKONTO_ID ORDER BY ALLKONTO_NR";

const char* const kPkAllkontoLisa = "INSERT INTO PANK_AK_VAST (PKONTO_ID, KONTO_NR, ALLKONTO_NR) VALUES "
                                    "(:PKONTO_ID, :KONTO_NR, :ALLKONTO_NR)";

// The broker's statement on the transaction: made once, its text and
// transaction replaced only when they differ, so a repeated call reuses
// the prepared statement.
zq::db::Query& statement(std::unique_ptr<zq::db::Query>& q, zq::db::Transaction& tr, const char* sql) {
    const QString text = QString::fromLatin1(sql);
    if (!q) {
        q = std::make_unique<zq::db::Query>(tr, text);
        return *q;
    }
    if (q->isOpen())
        q->close();
    if (!q->runsOn(tr))
        q->setTransaction(tr);
    if (q->sql() != text)
        q->setSql(text);
    return *q;
}

bool sameNumber(const QVariant& stored, const QString& cleaned) {
    return !stored.isNull() && zq::util::RemoveWhitespace(stored.toString()) == cleaned;
}

} // namespace

int TdmOtsija::FindFirPangaKontoImp(const QString& kontoText, zq::db::Transaction& tr, bool interactive,
                                    QString* pangaNimi) {
    const QString cleaned = zq::util::RemoveWhitespace(kontoText);
    if (cleaned.isEmpty())
        return 0;
    for (;;) {
        zq::db::Query& q = statement(m_quOtsiOmaPKontoNrImp, tr, kOtsiOmaPKontoNrImp);
        q.setParam(QStringLiteral("NR_IMP"), cleaned);
        q.setParam(QStringLiteral("IBAN_IMP"), cleaned);
        q.open();
        int id = 0;
        QString bank;
        if (q.next()) {
            id = q.value(0).toInt();
            bank = q.value(1).toString().trimmed();
        }
        q.close();
        if (id > 0 || !interactive) {
            if (id > 0 && pangaNimi)
                *pangaNimi = bank;
            return id;
        }
        zq::ui::LookupRequest request;
        request.kind = 55;
        request.searchText = kontoText;
        request.transaction = &tr;
        request.forceList = true;
        const QString chosen = Pick(QStringLiteral("PickFirPangaKontoImp"), request).trimmed();
        if (chosen.isEmpty())
            return 0; // cancelled
        bool ok = false;
        const int chosenId = chosen.toInt(&ok);
        if (ok && chosenId > 0) {
            zq::db::Query& numbers = statement(m_quPKontoImpNumbrid, tr, kPKontoImpNumbrid);
            numbers.setParam(QStringLiteral("PKONTO_ID"), chosenId);
            numbers.open();
            const bool carries = numbers.next() && (sameNumber(numbers.value(0), cleaned) ||
                                                    sameNumber(numbers.value(1), cleaned));
            const QString chosenBank = carries ? numbers.value(2).toString().trimmed() : QString();
            numbers.close();
            if (carries) {
                if (pangaNimi)
                    *pangaNimi = chosenBank;
                return chosenId;
            }
        }
        // Not the account of the file: the user may have recorded the number
        // on an account in the list, which the search now finds.
    }
}

QString TdmOtsija::FindPankAllkonto(const QString& kontoText, zq::db::Transaction& tr,
                                    const QString& kontoNr) {
    const int pkontoId = FindFirPangaKontoImp(kontoText, tr, true);
    if (pkontoId <= 0)
        return {};
    zq::db::Query& links = statement(m_quPkAllkontoOlemas, tr, kPkAllkontoOlemas);
    links.setParam(QStringLiteral("KONTO_NR"), kontoNr.trimmed());
    links.setParam(QStringLiteral("PKONTO_ID"), pkontoId);
    links.open();
    QStringList found;
    while (links.next())
        found << QString::asprintf("%i", links.value(1).toInt());
    links.close();
    if (found.size() == 1)
        return found.first();

    zq::ui::LookupRequest request;
    request.kind = 2;
    request.searchText = kontoText;
    request.transaction = &tr;
    const QString chosen = Pick(QStringLiteral("PickAllkonto"), request, kontoNr.trimmed()).trimmed();
    bool ok = false;
    const int allkontoNr = chosen.toInt(&ok);
    if (chosen.isEmpty() || !ok)
        return {};
    zq::db::Query& insert = statement(m_sqlPkAllkontoLisa, tr, kPkAllkontoLisa);
    insert.setParam(QStringLiteral("PKONTO_ID"), pkontoId);
    insert.setParam(QStringLiteral("KONTO_NR"), kontoNr.trimmed());
    insert.setParam(QStringLiteral("ALLKONTO_NR"), allkontoNr);
    insert.execute();
    return chosen;
}

} // namespace zq::lookup
