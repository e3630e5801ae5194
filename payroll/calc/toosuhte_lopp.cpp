// The employment end of a person card and the payroll period that holds a
// date, as the final settlement reads and writes them.
#include "core/db/database.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/format_settings.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/toopalkfirma.h"

namespace zq::payroll {

// Finds the payroll period a date falls in, and reads or sets the end of employment on a person
// card, with its own SQL. The two short overloads of LeiaPalgaperiood hand GetTransaction() to the
// one that takes a transaction, where the search is done. This one spreads the result over its out
// parameters: lopetatud and perTekst are overwritten in any case, algus and lopp only when a
// period was found. LoeToosuhteLopp reads the newest version of a card and MargiToosuhteLopp
// writes to the version number it is given, so versioon from the first can be passed to the
// second.
int TdmTooPalkFirma::LeiaPalgaperiood(const QDate& kuupaev, bool& lopetatud, QString& perTekst, QDate& algus,
                                      QDate& lopp) {
    const TLeitudPalgaperiood p = LeiaPalgaperiood(kuupaev, GetTransaction());
    lopetatud = p.lopetatud;
    perTekst = p.tekst;
    if (p.id != 0) {
        algus = p.algus;
        lopp = p.lopp;
    }
    return p.id;
}

TLeitudPalgaperiood TdmTooPalkFirma::LeiaPalgaperiood(const QDate& kuupaev) {
    return LeiaPalgaperiood(kuupaev, GetTransaction());
}

// Periods do not overlap in a sound company; should they, the earliest one
// by start (then by id) is the one, whoever asks.
TLeitudPalgaperiood TdmTooPalkFirma::LeiaPalgaperiood(const QDate& kuupaev, zq::db::Transaction& tr) {
    TLeitudPalgaperiood p;
    // Both ends of a period count as inside it: with a period of 1 to 31 January, both the 1st and
    // the 31st find it. The parameter :K stands twice in the text and is set once.
    zq::db::Query q(tr, QStringLiteral("SELECT P_PER_ID, P_PER_LOPETATUD, P_PER_ALGUS, P_PER_LOPP FROM "
                                       "PALGA_PERIOODID WHERE P_PER_ALGUS <= :K AND P_PER_LOPP >= :K "
                                       "ORDER BY P_PER_ALGUS, P_PER_ID"));
    q.setParam(QStringLiteral("K"), kuupaev);
    q.open();
    // Without a matching row the untouched record goes back; the overload with out parameters
    // takes id 0 as "no period".
    if (!q.next())
        return p;
    p.id = q.value(0).toInt();
    p.lopetatud = q.value(1).toInt() > 0;
    p.algus = q.value(2).toDate();
    p.lopp = q.value(3).toDate();
    const QString format = zq::util::getFormatSettings().shortDateFormat;
    p.tekst = p.algus.toString(format) + u'-' + p.lopp.toString(format);
    return p;
}

TToosuhteLopp TdmTooPalkFirma::LoeToosuhteLopp(int iKId, zq::db::Transaction& tr) {
    TToosuhteLopp t;
    // The descending order with FIRST 1 picks the highest VERSIOON: of versions 1, 2 and 3, the
    // end is read from version 3.
    zq::db::Query q(tr, QStringLiteral("SELECT FIRST 1 VERSIOON, TOOSUHE_ALATES, TOOSUHTE_LOPP, "
                                       "TL_LOPET_LIIK_KOOD FROM ISIKU_KAARDID WHERE I_K_ID = :I "
                                       "ORDER BY VERSIOON DESC"));
    q.setParam(QStringLiteral("I"), iKId);
    q.open();
    if (!q.next())
        return t;
    t.leitud = true;
    t.versioon = q.value(0).toInt();
    t.alates = q.value(1).toDate();
    t.lopp = q.value(2).toDate();
    // The kind code counts only beside a valid end date. Without one liikKood stays empty, which
    // also skips the name lookup below.
    if (t.lopp.isValid())
        t.liikKood = q.value(3).toString().trimmed();
    q.close();
    // The kinds are kept in the central database by regulating country.
    zq::db::Database& kesk = MainData().GetKeskbaas();
    // The name is an extra: with no code, or with the central database not attached, the caller
    // still gets leitud, the version, the dates and any code.
    if (t.liikKood.isEmpty() || !kesk.isAttached())
        return t;
    zq::db::Transaction ktr(kesk, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query k(ktr, QStringLiteral("SELECT TL_LOPET_LIIK_NIMI FROM TL_LOPETAM_LIIGID WHERE "
                                        "TL_LOPET_LIIK_KOOD = :K AND RIIGI_KOOD = :R"));
    k.setParam(QStringLiteral("K"), t.liikKood);
    const QString riik = MainData().GetFirmaRegulRiigiKood().trimmed();
    k.setParam(QStringLiteral("R"), riik.isEmpty() ? QStringLiteral("EE") : riik);
    k.open();
    if (k.next())
        t.liikNimi = k.value(0).toString().trimmed();
    return t;
}

// Sets the end date and its kind together on one version of the card; other versions keep theirs.
// Nothing is committed here, so the change stands or falls with the caller's transaction.
bool TdmTooPalkFirma::MargiToosuhteLopp(int iKId, int versioon, zq::db::Transaction& tr,
                                        const QString& liikKood, const QDate& kuupaev) {
    zq::db::Query q(tr, QStringLiteral("UPDATE ISIKU_KAARDID SET TOOSUHTE_LOPP = :L, TL_LOPET_LIIK_KOOD = :K "
                                       "WHERE I_K_ID = :I AND VERSIOON = :V"));
    q.setParam(QStringLiteral("L"), kuupaev);
    q.setParam(QStringLiteral("K"), liikKood);
    q.setParam(QStringLiteral("I"), iKId);
    q.setParam(QStringLiteral("V"), versioon);
    q.execute();
    return true;
}

} // namespace zq::payroll
