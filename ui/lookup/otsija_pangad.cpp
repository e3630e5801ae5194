// Banks by id and by BIC, for the posting functions and the e-invoice
// import; every value a bound parameter.

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "ui/lookup/otsija.h"

namespace zq::lookup {

bool TdmOtsija::GetPangaAndmed(const QString& pankId, zq::db::Transaction& tr, QString* nimi,
                               int* partnerityypiAkNr, QString* riigiKood) {
    const QString text = pankId.trimmed();
    if (text.isEmpty())
        return false;
    bool number = false;
    const int id = text.toInt(&number);
    if (!number)
        return false;
    tr.ensureStarted();
    zq::db::Query q(tr, QStringLiteral("SELECT PANGA_NIMI, PARTNERTYYPI_AK_NR, RIIGI_KOOD FROM PANGAD "
                                       "WHERE PANK_ID = :PANK_ID"));
    q.setParam(QStringLiteral("PANK_ID"), id);
    q.open();
    if (!q.next())
        return false;
    if (nimi)
        *nimi = q.value(0).toString().trimmed();
    if (partnerityypiAkNr)
        *partnerityypiAkNr = q.value(1).toInt();
    if (riigiKood)
        *riigiKood = q.value(2).toString().trimmed();
    return true;
}

int TdmOtsija::FindPankByBIC(const QString& bic, zq::db::Transaction& tr) {
    if (bic.isEmpty())
        return 0;
    // The other form of the same bank's BIC: its 8-character office code
    // and the 11-character one of its head office ("XXX").
    QString other = bic;
    if (bic.size() == 11 && bic.endsWith(QLatin1String("XXX")))
        other = bic.left(8);
    else if (bic.size() == 8)
        other = bic + QStringLiteral("XXX");
    tr.ensureStarted();
    zq::db::Query q(tr, QStringLiteral("SELECT FIRST 1 PANK_ID FROM PANGAD WHERE BIC = :BIC OR BIC = :TEINE "
                                       "ORDER BY IIF(BIC = :BIC, 0, 1), PANK_ID"));
    q.setParam(QStringLiteral("BIC"), bic);
    q.setParam(QStringLiteral("TEINE"), other);
    q.open();
    return q.next() ? q.value(0).toInt() : 0;
}

} // namespace zq::lookup
