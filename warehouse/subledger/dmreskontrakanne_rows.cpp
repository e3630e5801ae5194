// Debt and payment rows entered by hand in the sub-ledger windows.
#include "core/db/query.h"
#include "core/db/retaining_scope.h"
#include "core/util/error.h"
#include "warehouse/subledger/dmreskontrakanne.h"
#include "warehouse/subledger/reskvalues.h"

namespace zq::subledger {

namespace {

// Reads the dataset's current row, so the caller has to make sure the list is open and not empty,
// as CurrentVolg and CurrentLaekumine do. Debts and payments differ in the key column and in the
// covered or used amount; the debt argument picks between them.
ResRowValues readRow(zq::db::DataSet& ds, bool debt) {
    ResRowValues r;
    const auto dec = [&](const char* f) {
        return zq::Decimal::fromVariant(ds.value(QString::fromLatin1(f))).value_or(zq::Decimal());
    };
    const auto text = [&](const char* f) { return ds.value(QString::fromLatin1(f)).toString().trimmed(); };
    r.id = ds.value(debt ? QStringLiteral("RES_V_ID") : QStringLiteral("RES_LAEK_ID")).toInt();
    r.resOpt = ds.value(QStringLiteral("RES_OPT")).toInt();
    r.dokKuup = ds.value(QStringLiteral("DOK_KUUP")).toDate();
    r.resKuup = ds.value(QStringLiteral("RES_KUUP")).toDate();
    r.summa = dec("DOK_SUMMA");
    r.dokKokkuSumma = dec("DOK_KOKKU_SUMMA");
    r.valKood = text("VAL_KOOD");
    r.dokTegNimi = text("DOK_TEG_NIMI");
    r.dokTegNr = text("DOK_TEG_NR");
    r.kliendiViide = text("KLIENDI_VIIDE");
    r.selgitus = text("SELGITUS");
    r.lepingId = ds.value(QStringLiteral("LEPING_ID")).toInt();
    r.kaetud = dec(debt ? "KAETUD" : "KASUTATUD");
    // The debt list has no TULEMUSPALGA_ALUS column, so the test of debt has to come first; a null
    // in a payment reads as false.
    r.tulemuspalgaAlus = debt || ds.value(QStringLiteral("TULEMUSPALGA_ALUS")).toInt() != 0;
    return r;
}

// A debt or payment is saved only with its partner, date and currency.
void checkRow(int partId, const ResRowValues& row) {
    // Only a new row needs the module's partner: the updates find the row by its key and leave
    // PART_ID alone.
    if (partId == 0 && row.id == 0)
        throw zq::util::EZQError(QStringLiteral("Partner määramata"));
    // bindRowValues also puts this date in for an empty RES_KUUP, so without it the row could end
    // up with neither.
    if (!row.dokKuup.isValid())
        throw zq::util::EZQError(QStringLiteral("Dokumendi kuupäev puudub"));
    // NewVolg leaves the currency empty, so a new row is refused until the caller fills it in.
    if (row.valKood.trimmed().isEmpty())
        throw zq::util::EZQError(QStringLiteral("Valuuta puudub"));
}

// The values a debt and a payment row store alike, cut to their columns.
void bindRowValues(zq::db::Query& q, const ResRowValues& row) {
    q.setParam(QStringLiteral("DOK_KUUP"), row.dokKuup);
    q.setParam(QStringLiteral("RES_KUUP"), row.resKuup.isValid() ? row.resKuup : row.dokKuup);
    q.setParam(QStringLiteral("SUMMA"), row.summa.toVariant());
    // A total left at 0 takes the amount: amount 120 with total 0 stores 120 in DOK_KOKKU_SUMMA,
    // while a total of 150 is stored as 150.
    q.setParam(QStringLiteral("KOKKU"),
               (row.dokKokkuSumma.isZero() ? row.summa : row.dokKokkuSumma).toVariant());
    q.setParam(QStringLiteral("VAL"), row.valKood.trimmed().toUpper());
    q.setParam(QStringLiteral("NIMI"), row.dokTegNimi.left(50));
    q.setParam(QStringLiteral("NR"), row.dokTegNr.left(25));
    q.setParam(QStringLiteral("VIIDE"), nullWhenEmpty(row.kliendiViide.left(30)));
    q.setParam(QStringLiteral("SELGITUS"), row.selgitus.left(250));
    q.setParam(QStringLiteral("LEPING"), nullBelowOne(row.lepingId));
}

} // namespace

// With no row to show it falls back to a new one, and the id in the result tells the caller which
// it got: 0 makes SaveVolg insert. The fallback throws when no partner is set.
ResRowValues TdmReskontraKanne::CurrentVolg() {
    if (!m_volad->isActive() || m_volad->isEmpty())
        return NewVolg();
    return readRow(*m_volad, true);
}

ResRowValues TdmReskontraKanne::CurrentLaekumine() {
    if (!m_laek->isActive() || m_laek->isEmpty())
        return NewLaekumine();
    return readRow(*m_laek, false);
}

ResRowValues TdmReskontraKanne::NewVolg() {
    if (m_partId == 0)
        throw zq::util::EZQError(QStringLiteral("Partner määramata"));
    ResRowValues r;
    r.resOpt = OstuPool() ? 1 : 2;
    r.dokKuup = QDate::currentDate();
    return r;
}

// Goes through NewVolg for the partner check and today's date, then replaces the debt kind: 1
// becomes 3 on the purchase side, 2 becomes 4 on the sales side.
ResRowValues TdmReskontraKanne::NewLaekumine() {
    ResRowValues r = NewVolg();
    r.resOpt = OstuPool() ? 3 : 4;
    return r;
}

bool TdmReskontraKanne::HasSplits(bool debt) {
    zq::db::QueryDataSet& ds = debt ? *m_volad : *m_laek;
    if (!ds.isActive() || ds.isEmpty())
        return false;
    // Asks the table, not the open split list, which may be showing the splits of another row.
    // FIRST 1 ends the search at the first split, since only its existence matters.
    const QVariant found = zq::db::selectValue(
        m_tr,
        debt ? QStringLiteral("SELECT FIRST 1 1 FROM RES_JAGUNEMINE WHERE RES_V_ID = :ID")
             : QStringLiteral("SELECT FIRST 1 1 FROM RES_JAGUNEMINE WHERE RES_LAEK_ID = :ID"),
        {{QStringLiteral("ID"),
          ds.value(debt ? QStringLiteral("RES_V_ID") : QStringLiteral("RES_LAEK_ID"))}});
    return found.isValid() && !found.isNull();
}

void TdmReskontraKanne::SaveVolg(const ResRowValues& row) {
    checkRow(m_partId, row);
    int id = row.id;
    // The lambda captures id by reference: RETURNING gives the new key after an insert and the
    // same key after an update, and the locate at the end needs it.
    zq::db::writeRetaining(m_tr, [&] {
        zq::db::Query q(m_tr);
        // A row with splits keeps its amount: the splits were made against it.
        q.setSql(
            id ? QStringLiteral("UPDATE RES_VOLAD SET RES_OPT = :RES_OPT, DOK_KUUP = :DOK_KUUP, RES_KUUP = "
                                ":RES_KUUP, DOK_SUMMA = IIF(EXISTS(SELECT 1 FROM RES_JAGUNEMINE J WHERE "
                                "J.RES_V_ID = :ID), DOK_SUMMA, :SUMMA), DOK_KOKKU_SUMMA = :KOKKU, VAL_KOOD = "
                                ":VAL, DOK_TEG_NIMI = :NIMI, DOK_TEG_NR = :NR, KLIENDI_VIIDE = :VIIDE, "
                                "SELGITUS = :SELGITUS, LEPING_ID = :LEPING WHERE RES_V_ID = :ID RETURNING "
                                "RES_V_ID")
               : QStringLiteral(
                     "INSERT INTO RES_VOLAD (PART_ID, RES_OPT, DOK_KUUP, RES_KUUP, DOK_SUMMA, "
                     "DOK_KOKKU_SUMMA, VAL_KOOD, DOK_TEG_NIMI, DOK_TEG_NR, KLIENDI_VIIDE, SELGITUS, "
                     "LEPING_ID, KAETUD, ALUSDOK_LIIK, ALUSDOK_ID) VALUES (:PART_ID, :RES_OPT, "
                     ":DOK_KUUP, :RES_KUUP, :SUMMA, :KOKKU, :VAL, :NIMI, :NR, :VIIDE, :SELGITUS, "
                     ":LEPING, 0, 0, 0) RETURNING RES_V_ID"));
        // The UPDATE has no PART_ID and the INSERT no ID, so only the name present in the chosen
        // text is bound.
        if (id)
            q.setParam(QStringLiteral("ID"), id);
        else
            q.setParam(QStringLiteral("PART_ID"), m_partId);
        q.setParam(QStringLiteral("RES_OPT"),
                   row.resOpt == 1 || row.resOpt == 2 ? row.resOpt : (OstuPool() ? 1 : 2));
        bindRowValues(q, row);
        q.execute();
        id = q.value(0).toInt();
    });
    // The refresh follows the write and uses the stored filter, so a row the filter leaves out,
    // such as a debt due next week under onlyDueDebts, is not in the list for locate to find.
    RefreshLists(ResDebts);
    m_volad->locate(QStringLiteral("RES_V_ID"), id);
}

// Takes the same course as SaveVolg on RES_LAEK, with TULEMUSPALGA_ALUS added. When the payment
// has splits only DOK_SUMMA keeps its stored value; the total, dates and texts are still written.
// A new payment starts with nothing used and with ALUSDOK_LIIK and ALUSDOK_ID at 0.
void TdmReskontraKanne::SaveLaekumine(const ResRowValues& row) {
    checkRow(m_partId, row);
    int id = row.id;
    zq::db::writeRetaining(m_tr, [&] {
        zq::db::Query q(m_tr);
        q.setSql(id ? QStringLiteral(
                          "UPDATE RES_LAEK SET RES_OPT = :RES_OPT, DOK_KUUP = :DOK_KUUP, RES_KUUP = "
                          ":RES_KUUP, DOK_SUMMA = IIF(EXISTS(SELECT 1 FROM RES_JAGUNEMINE J WHERE "
                          "J.RES_LAEK_ID = :ID), DOK_SUMMA, :SUMMA), DOK_KOKKU_SUMMA = :KOKKU, VAL_KOOD = "
                          ":VAL, DOK_TEG_NIMI = :NIMI, DOK_TEG_NR = :NR, KLIENDI_VIIDE = :VIIDE, "
                          "SELGITUS = :SELGITUS, LEPING_ID = :LEPING, TULEMUSPALGA_ALUS = :TULEM WHERE "
                          "RES_LAEK_ID = :ID RETURNING RES_LAEK_ID")
                    : QStringLiteral(
                          "INSERT INTO RES_LAEK (PART_ID, RES_OPT, DOK_KUUP, RES_KUUP, DOK_SUMMA, "
                          "DOK_KOKKU_SUMMA, VAL_KOOD, DOK_TEG_NIMI, DOK_TEG_NR, KLIENDI_VIIDE, SELGITUS, "
                          "LEPING_ID, TULEMUSPALGA_ALUS, KASUTATUD, ETTEM_OOTUS_KASUTATUD, ALUSDOK_LIIK, "
                          "ALUSDOK_ID) VALUES (:PART_ID, :RES_OPT, :DOK_KUUP, :RES_KUUP, :SUMMA, :KOKKU, "
                          ":VAL, :NIMI, :NR, :VIIDE, :SELGITUS, :LEPING, :TULEM, 0, 0, 0, 0) RETURNING "
                          "RES_LAEK_ID"));
        if (id)
            q.setParam(QStringLiteral("ID"), id);
        else
            q.setParam(QStringLiteral("PART_ID"), m_partId);
        q.setParam(QStringLiteral("RES_OPT"),
                   row.resOpt == 3 || row.resOpt == 4 ? row.resOpt : (OstuPool() ? 3 : 4));
        bindRowValues(q, row);
        q.setParam(QStringLiteral("TULEM"), row.tulemuspalgaAlus ? 1 : 0);
        q.execute();
        id = q.value(0).toInt();
    });
    RefreshLists(ResPayments);
    m_laek->locate(QStringLiteral("RES_LAEK_ID"), id);
}

} // namespace zq::subledger
