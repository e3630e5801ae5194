// Filing a posted document's debt or payment into the sub-ledger.
#include "warehouse/subledger/dmreskontrakanne.h"
#include "warehouse/subledger/reskvalues.h"

#include "core/db/query.h"
#include "core/db/retaining_scope.h"
#include "core/util/error.h"

namespace zq::subledger {

using zq::ledger::TReskDataStruct;

namespace {

// Debt kinds live in RES_VOLAD and the others in RES_LAEK. writeRow makes the same choice with
// IsVolaResOpt, so look-up, deletion and writing agree on the table.
const char* tableOf(int resOpt) {
    return IsVolaResOpt(resOpt) ? "RES_VOLAD" : "RES_LAEK";
}

// The earlier row's look-up in the kind's table; the ids are parameters.
QString lookupSelect(int resOpt) {
    const bool debt = IsVolaResOpt(resOpt);
    // RES_OPT is the kind asked for, written in as a constant and not read from the row; it tells
    // fileRow which half of a UNION the hit came from. Both halves need the same seven columns in
    // this order, because fileRow reads them by position. Payments have a constant zero in place
    // of the expected prepayment.
    QString s = QStringLiteral("SELECT CAST(") + QString::number(resOpt) +
                QStringLiteral(" AS INTEGER) AS RES_OPT, VAL_KOOD, ") +
                (debt ? QStringLiteral("RES_V_ID") : QStringLiteral("RES_LAEK_ID")) +
                QStringLiteral(" AS RES_ID, PART_ID, MAKSJA_PART_ID, DOK_SUMMA, ") +
                (debt ? QStringLiteral("ETTEM_OOTUS_SUMMA") : QStringLiteral("CAST(0 AS NUMERIC(18,4))")) +
                QStringLiteral(" FROM ") + QString::fromLatin1(tableOf(resOpt)) +
                QStringLiteral(" WHERE ALUSDOK_ID = :ID AND ALUSDOK_LIIK = :LIIK ");
    return s;
}

// What fileRow needs of the earlier row to decide whether it can be updated in place or has to be
// replaced.
struct FoundRow {
    int resOpt = 0;
    int id = 0;
    QString valKood;
    int partId = 0;
    int maksjaPartId = 0;
    zq::Decimal summa;
    zq::Decimal ettemOotus;
};

} // namespace

int TdmReskontraKanne::MakseViis(int makseTingimusId) {
    return makseViis(m_tr, makseTingimusId);
}

int TdmReskontraKanne::makseViis(zq::db::Transaction& tr, int makseTingimusId) {
    const QVariant v =
        zq::db::selectValue(tr, QStringLiteral("SELECT MAKSE_VIIS FROM MAKSE_T WHERE MAKSE_T_ID = :ID"),
                            {{QStringLiteral("ID"), makseTingimusId}});
    // An unknown payment term or an empty MAKSE_VIIS gives -1. That is none of the codes for which
    // fileRow withholds the row, so such a document is still filed.
    return v.isValid() && !v.isNull() ? v.toInt() : -1;
}

// Files the row but leaves it uncommitted in m_tr, so the caller can add its own changes and
// finish with one commit, or roll everything back. TPvvReskTransfer marks the statement line in
// this way.
bool TdmReskontraKanne::KannaReskontrasseHeld(TReskDataStruct& d) {
    // The destructor lowers the flag even when the filing throws; otherwise later calls of
    // KannaReskontrasse would leave their rows pending too.
    struct Hold {
        bool& held;
        explicit Hold(bool& h)
            : held(h) {
            held = true;
        }
        ~Hold() { held = false; }
    } hold(m_commitHeld);
    return KannaReskontrasse(d, false);
}

// Files through the caller's transaction and leaves the lists and the window alone, unlike
// KannaReskontrasse. The partner, the debt side and, through writeRow, m_filter of this module
// still change.
bool TdmReskontraKanne::KannaReskontrasseIn(zq::db::Transaction& tr, TReskDataStruct& d) {
    SetPartner(d.partId, QString(), QString(), d.maksjaPartId);
    SetVolaPool(d.resOpt);
    tr.ensureStarted();
    // The caller's transaction is the caller's to commit or roll back: the
    // row stands or falls with the document written there. The lists read
    // this module's own transaction and see the row after that commit.
    return fileRow(tr, d);
}

bool TdmReskontraKanne::KannaReskontrasse(TReskDataStruct& d, bool show) {
    SetPartner(d.partId, QString(), QString(), d.maksjaPartId);
    SetVolaPool(d.resOpt);
    // Remembered before the lists are closed, since afterwards all three would read as inactive
    // and none would be reopened.
    const bool wasOpen[3] = {m_volad->isActive(), m_laek->isActive(), m_jag->isActive()};
    for (zq::db::QueryDataSet* ds : {m_volad.get(), m_laek.get(), m_jag.get()})
        ds->close();
    bool wrote = false;
    {
        // A held commit leaves the row pending for the holder's one commit.
        zq::db::RetainingScope scope(m_tr);
        // If this throws, neither keepPending nor commit is reached.
        wrote = fileRow(m_tr, d);
        if (m_commitHeld)
            scope.keepPending();
        else
            scope.commit();
    }
    // Lists open before stay open, on the document's partner.
    const int flags =
        (wasOpen[0] ? ResDebts : 0) | (wasOpen[1] ? ResPayments : 0) | (wasOpen[2] ? ResSplits : 0);
    if (flags)
        RefreshLists(flags);
    if (show && m_aken)
        m_aken->ShowReskontraKanneYhele(*this);
    if (m_window)
        m_window->RefreshFrame();
    // False means that no row was written, which need not be a failure: the document may call for
    // none, and an earlier row may have been removed in the same step.
    return wrote;
}

// Looks up the row filed earlier for the document, keeps or deletes it, then writes the present
// state if a row is due. It does not commit; that is left to whoever owns tr.
bool TdmReskontraKanne::fileRow(zq::db::Transaction& tr, TReskDataStruct& d) {
    const int viis = makseViis(tr, d.makseTingimusId);
    // With these three codes the document gets no row, and one filed earlier is deleted below.
    const bool noRow = viis == 1 || viis == 2 || viis == 3;
    // Without a separate payer the partner pays. The comparison with the earlier row must use this
    // resolved id, because it is what writeRow stores.
    const int payer = d.maksjaPartId != 0 ? d.maksjaPartId : d.partId;

    // A document that turned from invoice to credit note (or back) has
    // its earlier row in the counterpart's table.
    std::optional<FoundRow> found;
    // Zero means nothing was filed before: the look-up is skipped and writeRow inserts.
    if (d.filedUnderId != 0) {
        QString sql = lookupSelect(d.resOpt);
        const int vastas = VastasResOpt(d.resOpt);
        // A kind that is its own counterpart has no second table to search.
        if (vastas != d.resOpt)
            sql += QStringLiteral("\nUNION\n") + lookupSelect(vastas);
        zq::db::Query q(tr, sql);
        q.setParam(QStringLiteral("ID"), d.filedUnderId);
        q.setParam(QStringLiteral("LIIK"), d.alusdokLiik);
        q.open();
        if (q.next()) {
            FoundRow f;
            f.resOpt = q.value(0).toInt();
            f.valKood = q.value(1).toString().trimmed();
            f.id = q.value(2).toInt();
            f.partId = q.value(3).toInt();
            f.maksjaPartId = q.value(4).toInt();
            f.summa = zq::Decimal::fromVariant(q.value(5)).value_or(zq::Decimal());
            f.ettemOotus = zq::Decimal::fromVariant(q.value(6)).value_or(zq::Decimal());
            found = f;
        }
        q.close();
    }
    bool keep = false;
    if (found) {
        // Keeping the row keeps its id, and with it the splits that refer to it. That holds while
        // amount, kind, currency, partner and payer are unchanged. If just the due date moved, the
        // row is updated in place; if the sum went from 120.00 to 150.00, the row is deleted and a
        // new one inserted.
        keep = !noRow && found->summa == d.summa && found->resOpt == d.resOpt &&
               found->valKood == d.valKood.trimmed() && found->partId == d.partId &&
               found->maksjaPartId == payer && (!isEttemOotus(d.resOpt) || found->ettemOotus == d.ettemOotus);
        if (!keep) {
            // The table follows the found row's kind, not the document's, so an invoice turned
            // credit note is removed from where it was first filed. The key is filedUnderId, which
            // may differ from the alusdokId that the new row gets.
            zq::db::Query del(tr, QStringLiteral("DELETE FROM ") +
                                      QString::fromLatin1(tableOf(found->resOpt)) +
                                      QStringLiteral(" WHERE ALUSDOK_ID = :ID AND ALUSDOK_LIIK = :LIIK"));
            del.setParam(QStringLiteral("ID"), d.filedUnderId);
            del.setParam(QStringLiteral("LIIK"), d.alusdokLiik);
            del.execute();
            // The deleted row's ids must not survive in d: callers take a positive id as proof of
            // a row.
            d.resVId = 0;
            d.resLaekId = 0;
        }
    }
    // The prepayment kind needs an expected amount as well as a sum; without it no row is written.
    const bool write =
        !d.summa.isZero() && !noRow && d.partId != 0 && (!isEttemOotus(d.resOpt) || !d.ettemOotus.isZero());
    if (!write)
        return false;
    // An id of 0 makes writeRow insert; any other id makes it update that row.
    writeRow(tr, d, payer, keep ? found->id : 0);
    return true;
}

void TdmReskontraKanne::writeRow(zq::db::Transaction& tr, TReskDataStruct& d, int payer, int keptId) {
    const bool debt = IsVolaResOpt(d.resOpt);
    zq::db::Query q(tr);
    if (debt) {
        // The INSERT starts KAETUD and ETTEM_OOTUS_KAETUD at 0, while the UPDATE does not mention
        // them, so a kept debt does not lose what is already covered. A new column has to be added
        // to both statements, and its parameter bound below.
        q.setSql(
            keptId
                ? QStringLiteral(
                      "UPDATE RES_VOLAD SET DOK_KUUP = :DOK_KUUP, RES_KUUP = :RES_KUUP, ALUSDOK_LIIK = "
                      ":LIIK, "
                      "ALUSDOK_ID = :ALUSDOK_ID, VAL_KOOD = :VAL_KOOD, VIIVISE_MAAR = :VIIVISE_MAAR, "
                      "ARVUTAME_VIIVISEID = :ARVUTAME, RES_OPT = :RES_OPT, DOK_TEG_NR = :NR, "
                      "DOK_TEG_NIMI = :NIMI, SELGITUS = :SELGITUS, KLIENDI_VIIDE = :VIIDE, DOK_SUMMA = "
                      ":SUMMA, "
                      "DOK_KOKKU_SUMMA = :KOKKU, ETTEM_OOTUS_SUMMA = :OOTUS, PART_ID = :PART_ID, "
                      "MAKSJA_PART_ID = :MAKSJA, LEPING_ID = :LEPING WHERE RES_V_ID = :KEPT RETURNING "
                      "RES_V_ID")
                : QStringLiteral(
                      "INSERT INTO RES_VOLAD (DOK_KUUP, RES_KUUP, KAETUD, ALUSDOK_LIIK, ALUSDOK_ID, "
                      "VAL_KOOD, "
                      "VIIVISE_MAAR, ARVUTAME_VIIVISEID, RES_OPT, DOK_TEG_NR, DOK_TEG_NIMI, SELGITUS, "
                      "KLIENDI_VIIDE, DOK_SUMMA, DOK_KOKKU_SUMMA, ETTEM_OOTUS_SUMMA, ETTEM_OOTUS_KAETUD, "
                      "PART_ID, MAKSJA_PART_ID, LEPING_ID) VALUES (:DOK_KUUP, :RES_KUUP, 0, :LIIK, "
                      ":ALUSDOK_ID, :VAL_KOOD, :VIIVISE_MAAR, :ARVUTAME, :RES_OPT, :NR, :NIMI, :SELGITUS, "
                      ":VIIDE, :SUMMA, :KOKKU, :OOTUS, 0, :PART_ID, :MAKSJA, :LEPING) RETURNING RES_V_ID"));
        q.setParam(QStringLiteral("VIIVISE_MAAR"), d.viiviseMaar.toVariant());
        q.setParam(QStringLiteral("ARVUTAME"), d.arvutameViiviseid ? 1 : 0);
        // No expected prepayment leaves both expectation columns empty.
        q.setParam(QStringLiteral("OOTUS"), d.ettemOotus.isZero() ? QVariant() : d.ettemOotus.toVariant());
    } else {
        // KASUTATUD is treated like the covered amounts of a debt: 0 on insert, left alone on
        // update.
        q.setSql(
            keptId
                ? QStringLiteral(
                      "UPDATE RES_LAEK SET DOK_KUUP = :DOK_KUUP, RES_KUUP = :RES_KUUP, DOK_SUMMA = :SUMMA, "
                      "DOK_KOKKU_SUMMA = :KOKKU, ALUSDOK_LIIK = :LIIK, ALUSDOK_ID = :ALUSDOK_ID, "
                      "VAL_KOOD = :VAL_KOOD, RES_OPT = :RES_OPT, ALUSDOK_REA_ID = :REA, DOK_TEG_NR = :NR, "
                      "DOK_TEG_NIMI = :NIMI, SELGITUS = :SELGITUS, KLIENDI_VIIDE = :VIIDE, PART_ID = "
                      ":PART_ID, "
                      "MAKSJA_PART_ID = :MAKSJA, LEPING_ID = :LEPING, TULEMUSPALGA_ALUS = :TULEM, "
                      "KANDE_HEAD_ID = :KANNE, TEH_LIIK_KOOD = :TEH, OMA_PANGAKONTO = :KONTO "
                      "WHERE RES_LAEK_ID = :KEPT RETURNING RES_LAEK_ID")
                : QStringLiteral(
                      "INSERT INTO RES_LAEK (DOK_KUUP, RES_KUUP, DOK_SUMMA, DOK_KOKKU_SUMMA, KASUTATUD, "
                      "ALUSDOK_LIIK, ALUSDOK_ID, VAL_KOOD, RES_OPT, ALUSDOK_REA_ID, DOK_TEG_NR, "
                      "DOK_TEG_NIMI, "
                      "SELGITUS, KLIENDI_VIIDE, PART_ID, MAKSJA_PART_ID, LEPING_ID, TULEMUSPALGA_ALUS, "
                      "KANDE_HEAD_ID, TEH_LIIK_KOOD, OMA_PANGAKONTO) VALUES (:DOK_KUUP, :RES_KUUP, :SUMMA, "
                      ":KOKKU, 0, :LIIK, :ALUSDOK_ID, :VAL_KOOD, :RES_OPT, :REA, :NR, :NIMI, :SELGITUS, "
                      ":VIIDE, :PART_ID, :MAKSJA, :LEPING, :TULEM, :KANNE, :TEH, :KONTO) "
                      "RETURNING RES_LAEK_ID"));
        q.setParam(QStringLiteral("REA"), nullBelowOne(d.alusdokReaId));
        // The flag is stored inverted: a payment with ladudokMakse set gets 0, any other gets 1.
        q.setParam(QStringLiteral("TULEM"), d.ladudokMakse ? 0 : 1);
        q.setParam(QStringLiteral("KANNE"), nullBelowOne(d.kandeHeadId));
        q.setParam(QStringLiteral("TEH"), nullWhenEmpty(d.tehLiikKood));
        q.setParam(QStringLiteral("KONTO"), nullWhenEmpty(d.omaPangakonto));
    }
    // KEPT occurs in the UPDATE statements alone, so it is bound under the same condition that
    // chose them.
    if (keptId)
        q.setParam(QStringLiteral("KEPT"), keptId);
    // Without a valid due date the document date stands in. SaveJagunemine counts days late from
    // this column, and a debt with no date there would count none.
    const QDate due = d.resKuup.isValid() ? d.resKuup : d.dokKuup;
    q.setParam(QStringLiteral("DOK_KUUP"), d.dokKuup);
    q.setParam(QStringLiteral("RES_KUUP"), due);
    q.setParam(QStringLiteral("LIIK"), d.alusdokLiik);
    q.setParam(QStringLiteral("ALUSDOK_ID"), d.alusdokId);
    q.setParam(QStringLiteral("VAL_KOOD"), d.valKood.trimmed());
    q.setParam(QStringLiteral("RES_OPT"), d.resOpt);
    // Long texts are cut without notice: the number to 25 characters, the name to 50, the
    // explanation to 250 and the reference to 30.
    q.setParam(QStringLiteral("NR"), d.dokTegNr.left(25));
    q.setParam(QStringLiteral("NIMI"), d.dokTegNimi.left(50));
    q.setParam(QStringLiteral("SELGITUS"), d.selgitus.left(250));
    q.setParam(QStringLiteral("VIIDE"), nullWhenEmpty(d.kliendiViide.left(30)));
    q.setParam(QStringLiteral("SUMMA"), d.summa.toVariant());
    // A document total of zero means none was given, and the row's own sum is stored instead.
    q.setParam(QStringLiteral("KOKKU"), (d.dokKokkuSumma.isZero() ? d.summa : d.dokKokkuSumma).toVariant());
    q.setParam(QStringLiteral("PART_ID"), d.partId);
    q.setParam(QStringLiteral("MAKSJA"), payer);
    q.setParam(QStringLiteral("LEPING"), nullBelowOne(d.lepingId));
    q.execute();
    // All four statements end in RETURNING with the row's id, so insert and update are read alike.
    const int id = q.value(0).toInt();
    if (debt)
        d.resVId = id;
    else
        d.resLaekId = id;
    // Set before KannaReskontrasse refreshes the lists, so the filter already names the written
    // row by then.
    if (debt)
        m_filter.debtId = id;
    else
        m_filter.paymentId = id;
}

// Removes a document's rows from the table of the given kind and commits at once, whatever
// m_commitHeld says. Unlike fileRow, it does not look in the counterpart's table, and it does not
// refresh the lists.
void TdmReskontraKanne::DeleteAlusdokRows(int resOpt, int alusdokLiik, int alusdokId) {
    zq::db::RetainingScope scope(m_tr);
    zq::db::Query del(m_tr, QStringLiteral("DELETE FROM ") + QString::fromLatin1(tableOf(resOpt)) +
                                QStringLiteral(" WHERE ALUSDOK_ID = :ID AND ALUSDOK_LIIK = :LIIK"));
    del.setParam(QStringLiteral("ID"), alusdokId);
    del.setParam(QStringLiteral("LIIK"), alusdokLiik);
    del.execute();
    scope.commit();
}

} // namespace zq::subledger
