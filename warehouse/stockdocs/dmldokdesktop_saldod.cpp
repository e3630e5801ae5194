// The partner's ledger as a sales document carries it: one balance per
// balance definition of the company, computed from the journal rows of the
// partner's sub-account before the document is posted; and the two warnings
// of the confirm, the contract's upper limit and the partner's credit limit.

#include "warehouse/stockdocs/dmldokdesktop.h"

#include "core/db/datasource.h"
#include "core/db/displayformat.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "core/util/rounding.h"
#include "core/util/user_dialogs.h"
#include "ledger/journal/kanne_caches.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/lookup/otsija.h"

#include <cmath>

using zq::db::Field;
using zq::db::Query;
using zq::util::EZQError;

namespace zq::stockdocs {

namespace {

const QString kHeadId = QStringLiteral("L_DOK_HEAD_ID");
// Used in the contract warning when the total's field has no display format of its own.
const QString kSumFormat = QStringLiteral("#,##0.00");

// Null reads as 0, so the tests for an id in this code need only check whether it is above zero.
int intOf(const zq::db::DataSet& ds, const char* name) {
    const Field& f = ds.fieldByName(QLatin1String(name));
    return f.isNull() ? 0 : f.asInteger();
}

// The summed expression of a definition's side.
QString sideExpression(int dk) {
    // Codes 1 and 2 take one side of the journal row; 0 and 3 hand both sides to the same function
    // in opposite order. The text goes into the statement as it is, so it must come from this
    // fixed set.
    switch (dk) {
    case 0:
        return QStringLiteral("KANDEREA_SALDO(KANDE_READ.D_SUM_VAL, KANDE_READ.K_SUM_VAL)");
    case 1:
        return QStringLiteral("KANDE_READ.D_SUM_VAL");
    case 2:
        return QStringLiteral("KANDE_READ.K_SUM_VAL");
    case 3:
        return QStringLiteral("KANDEREA_SALDO(KANDE_READ.K_SUM_VAL, KANDE_READ.D_SUM_VAL)");
    default:
        break;
    }
    // Any other code ends here. The exception is caught in saldodByDefinition, which reports it
    // and stops.
    throw EZQError(QStringLiteral("Tundmatu D_K väärtus '%1'").arg(dk));
}

// The account condition of a definition; a typed condition only ever gives
// quoted literals.
QString accountCondition(const QString& kontod, const QString& column) {
    const QString cond = zq::util::FilterExprToSql(kontod, column, true, zq::util::fvkText);
    // A definition without accounts must still give a valid condition inside the brackets of the
    // callers' statements, and then covers all accounts.
    return cond.isEmpty() ? QStringLiteral("1 = 1") : cond;
}

} // namespace

// Created on first use and tied to the head row, which supplies the parameter. It is read-only
// because the balances are written by separate statements; CalcDokSaldod therefore has to requery
// it afterwards, and does so only if it exists and is open.
zq::db::QueryDataSet& TdmLDokDesktop::quLDokSaldod() {
    if (!m_quLDokSaldod) {
        m_quLDokSaldod = std::make_unique<zq::db::QueryDataSet>(
            trKanne(), QStringLiteral("SELECT * FROM L_DOK_SALDOD WHERE L_DOK_HEAD_ID = :L_DOK_HEAD_ID "
                                      "ORDER BY L_DOK_SALDO_ID"));
        m_quLDokSaldod->setMasterSource(m_dsLDokHead.get());
        m_quLDokSaldod->setReadOnly(true);
    }
    return *m_quLDokSaldod;
}

QDate TdmLDokDesktop::GetViivisArvutatudKuni(int allkontoNr, int arveId, const QString& kontod,
                                             const QDate& kuup) {
    // Both parts go into one arg call. Qt then fills the places in a single pass, so a percent
    // sign inside the account condition is not mistaken for a place marker.
    const QString sql =
        QStringLiteral(
            "SELECT MIN(VIIVIS_ARVUTATUD_KUNI) FROM VIIVIS_ARVUTATUD WHERE ALLKONTO_NR = :AK AND (%1) "
            "AND %2")
            .arg(accountCondition(kontod, QStringLiteral("KONTO_NR")),
                 arveId < 1 ? QStringLiteral("COALESCE(ARVE_ID, 0) = 0")
                            : QStringLiteral("ARVE_ID = :ARVE_ID"));
    // The invoice parameter is bound only when the statement contains it, under the same test as
    // above.
    QVariantMap params{{QStringLiteral("AK"), allkontoNr}};
    if (arveId >= 1)
        params.insert(QStringLiteral("ARVE_ID"), arveId);
    trKanne().ensureStarted();
    // MIN over no rows gives null, which becomes an invalid date. The caller reads that as nothing
    // calculated yet and uses its own date.
    const QDate earliest = zq::db::selectValue(trKanne(), sql, params).toDate();
    if (!earliest.isValid())
        return {};
    // The earlier of the two: for a balance of 31 May, interest calculated to 15 May gives 15 May,
    // and interest calculated to 10 June gives 31 May.
    return kuup < earliest ? kuup : earliest;
}

// Leaves m_sqlArvutaja open on its first row; the caller reads the sum from there and closes it.
// The statement is a sum without grouping, so it gives a row even when no journal row matches,
// with null as the sum.
bool TdmLDokDesktop::GetDokSaldoSumma(int allkontoNr, const QString& kontod, const QString& viitenumber,
                                      int arveId, const QString& valKood, int dk, const QDate& kuup) {
    // Decides how the balance is narrowed: by the reference number of the contract, or else by the
    // invoice.
    const bool lepingIse = dmZQMainData().HasLepingIse();
    QString sql = QStringLiteral("SELECT ROUNDCENT(SUM(ESITUS_SUMD(CAST(:KUUP AS DATE), KANDE_READ.VAL_KOOD, "
                                 "CAST(:VAL AS VARCHAR(3)), %1))) FROM KANDE_READ")
                      .arg(sideExpression(dk));
    // An outer join, so that journal rows without a contract stay in. The STATE test belongs in
    // the join condition: a contract in another state joins as null, and its journal rows then
    // count as having no reference number.
    if (lepingIse)
        sql += QStringLiteral(" LEFT OUTER JOIN LEPING_ISE ON LEPING_ISE.LEPING_ID = KANDE_READ.LEPING_ID "
                              "AND LEPING_ISE.STATE IN (0, 4)");
    sql += QStringLiteral(" WHERE KANDE_READ.STATE = 0 AND KANDE_READ.RES_KUUP <= :KUUP "
                          "AND KANDE_READ.ALLKONTO_NR = :AK AND (%1)")
               .arg(accountCondition(kontod, QStringLiteral("KANDE_READ.KONTO_NR")));
    QVariantMap params{
        {QStringLiteral("KUUP"), kuup}, {QStringLiteral("VAL"), valKood}, {QStringLiteral("AK"), allkontoNr}};
    const QString viide = viitenumber.trimmed();
    if (lepingIse) {
        // No reference number does not mean any: only journal rows without one are summed. The
        // invoice branch below follows the same rule.
        if (viide.isEmpty()) {
            sql += QStringLiteral(" AND COALESCE(LEPING_ISE.VIITE_NR, '') = ''");
        } else {
            sql += QStringLiteral(" AND LEPING_ISE.VIITE_NR = :VIITE");
            params.insert(QStringLiteral("VIITE"), viide);
        }
    } else if (arveId < 1) {
        sql += QStringLiteral(" AND COALESCE(KANDE_READ.ARVE_ID, 0) = 0");
    } else {
        sql += QStringLiteral(" AND KANDE_READ.ARVE_ID = :ARVE_ID");
        params.insert(QStringLiteral("ARVE_ID"), arveId);
    }
    // The document's own journal entry is left out, so that calculating again after it exists does
    // not count the document in its own opening balance.
    const int kandeId = intOf(*m_quLDokHead, "KANDE_HEAD_ID");
    if (kandeId > 0) {
        sql += QStringLiteral(" AND KANDE_READ.HEAD_ID <> :KANDE_HEAD_ID");
        params.insert(QStringLiteral("KANDE_HEAD_ID"), kandeId);
    }
    zq::db::Transaction& tr = trKanne();
    tr.ensureStarted();
    // This query object is shared with CheckKrediidiLimiit. It is closed before reuse, so a caller
    // must have finished reading the previous result.
    if (!m_sqlArvutaja)
        m_sqlArvutaja = std::make_unique<Query>(tr, QString());
    Query& q = *m_sqlArvutaja;
    q.close();
    // The text is replaced only when it differs; definitions that vary just in parameter values
    // keep the same statement.
    if (q.sql() != sql)
        q.setSql(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    return q.next();
}

// One balance row per row of each definition's statement, in the
// definitions' order; the first definition that fails ends the run.
void TdmLDokDesktop::saldodByDefinition(int headId, int allkonto, const QString& viitenumber, int arveId,
                                        const QString& valKood, const QDate& kuup) {
    zq::db::Transaction& tr = trKanne();
    zq::util::UserDialogs& dialogs = zq::util::getUserDialogs();
    // One insert statement serves all definitions. The key comes from a database generator, and
    // quLDokSaldod sorts by that key, so the rows are shown in the order they are inserted here.
    Query insert(tr,
                 QStringLiteral("INSERT INTO L_DOK_SALDOD (L_DOK_SALDO_ID, L_DOK_HEAD_ID, SALDO_SELGITUS, "
                                "SALDO_SELGITUS_2, SALDO_SELGITUS_3, SALDO_SUM_VAL, SALDO_VAL_KOOD, "
                                "ALUS_ARVUTATUD_KUNI) VALUES (GEN_ID(GEN_L_DOK_SALDOD_ID, 1), :HEAD, "
                                ":S1, :S2, :S3, :SUMMA, :VAL, :KUNI)"));
    zq::db::MemDataSet& defs = dmZQMainData().saldoArvutus().tamLDokSaldoArvutus();
    if (defs.isActive()) {
        for (defs.first(); !defs.eof(); defs.next()) {
            // Read outside the try block because the error message needs the name.
            const QString nimi = defs.value(QStringLiteral("LDSA_NIMI")).toString().trimmed();
            try {
                const QString kontod = defs.value(QStringLiteral("LDSA_KONTOD")).toString();
                const QDate kuni = GetViivisArvutatudKuni(allkonto, arveId, kontod, kuup);
                if (GetDokSaldoSumma(allkonto, kontod, viitenumber, arveId, valKood,
                                     defs.value(QStringLiteral("LDSA_D_K")).toInt(), kuup)) {
                    do {
                        // A null sum, from a definition with no matching journal rows, is stored
                        // as a balance of zero, so the definition still gets its row.
                        const zq::Decimal summa = zq::Decimal::fromVariant(m_sqlArvutaja->value(0))
                                                      .value_or(zq::Decimal())
                                                      .rescaled(4);
                        // Blank extra names are stored as null, not as empty text.
                        auto optional = [&](const char* name) {
                            const QString t = defs.value(QLatin1String(name)).toString().trimmed();
                            return t.isEmpty() ? QVariant() : QVariant(t);
                        };
                        insert.setParam(QStringLiteral("HEAD"), headId);
                        insert.setParam(QStringLiteral("S1"), nimi);
                        insert.setParam(QStringLiteral("S2"), optional("LDSA_NIMI_2"));
                        insert.setParam(QStringLiteral("S3"), optional("LDSA_NIMI_3"));
                        insert.setParam(QStringLiteral("SUMMA"), summa.toVariant());
                        insert.setParam(QStringLiteral("VAL"), valKood);
                        // Without calculated interest the balance date itself is stored.
                        insert.setParam(QStringLiteral("KUNI"), kuni.isValid() ? kuni : kuup);
                        insert.execute();
                    } while (m_sqlArvutaja->next());
                }
                m_sqlArvutaja->close();
            } catch (const std::exception& e) {
                // The failure may come before the shared query was ever created, for instance from
                // an unknown side code in the first definition, hence the test. Closing it leaves
                // no half-read result for the next user.
                if (m_sqlArvutaja)
                    m_sqlArvutaja->close();
                // The program's own errors carry their text as a QString; other exceptions offer
                // only what(), read here as UTF-8.
                const QString reason = dynamic_cast<const EZQError*>(&e)
                                           ? static_cast<const EZQError&>(e).message()
                                           : QString::fromUtf8(e.what());
                dialogs.Error(QStringLiteral("Rmtp-saldode arvutus: %1\n\nViga:\n%2").arg(nimi, reason));
                // Rows already inserted for earlier definitions are kept; the later definitions
                // are not tried.
                break;
            }
        }
    }
}

// Replaces the balances of the current document: checks whether they are wanted, deletes the old
// ones, finds the partner's sub-account and the invoice, then runs the definitions. The work is
// done in the trKanne transaction, which is not committed here.
void TdmLDokDesktop::CalcDokSaldod(const QString& caption) {
    zq::db::QueryDataSet& head = *m_quLDokHead;
    if (!head.isActive() || head.isEmpty())
        return;
    // Balances need the company setting, a partner and a document whose TAHAB_TASUMIST is below 1.
    if (!dmZQMainData().KasutabArvelSaldosid() || intOf(head, "PART_ID") <= 0 ||
        intOf(head, "TAHAB_TASUMIST") >= 1)
        return;
    zq::db::Transaction& tr = trKanne();
    tr.ensureStarted();
    const int headId = intOf(head, "L_DOK_HEAD_ID");
    const int versioon = intOf(head, "VERSIOON");
    // The count decides both whether to go on and whether to ask, so it must be taken before the
    // delete.
    const int olemas = zq::db::selectValue(tr,
                                           QStringLiteral("SELECT COUNT(*) FROM L_DOK_SALDOD "
                                                          "WHERE L_DOK_HEAD_ID = :ID"),
                                           {{QStringLiteral("ID"), headId}})
                           .toInt();
    // Outside a document window a version gets its balances once.
    if (!InWindow() && (olemas > 0 || versioon >= 2))
        return;
    zq::util::UserDialogs& dialogs = zq::util::getUserDialogs();
    // Outside a window the method has already returned if balances exist, so this question appears
    // only in one. The first version is recalculated without asking.
    if (versioon > 1 && olemas > 0) {
        const QString title =
            caption.isEmpty() ? head.value(QStringLiteral("DOK_TEG_NIMI")).toString().trimmed() : caption;
        if (!dialogs.askYesNo(QStringLiteral("Arvutame dokumendi rmtp-saldod üle?"), title))
            return;
    }
    // Deleted before the sub-account is looked up, so if none is found the document is left
    // without balances instead of with old ones.
    Query remove(tr, QStringLiteral("DELETE FROM L_DOK_SALDOD WHERE L_DOK_HEAD_ID = :ID"));
    remove.setParam(QStringLiteral("ID"), headId);
    remove.execute();
    const int partId = intOf(head, "PART_ID");
    const int allkonto = dmOtsija().FindPartnerAllkonto(partId, tr, true);
    if (allkonto <= 0) {
        dialogs.Warning(QStringLiteral("Ei leia partneri '%1' allkontot").arg(partId));
        // An open list would still show the deleted rows, so it is read again before leaving.
        if (m_quLDokSaldod && m_quLDokSaldod->isActive())
            m_quLDokSaldod->requery();
        return;
    }
    const QDate dokKuup = head.fieldByName(QStringLiteral("DOK_KUUP")).asDate();
    // The balance is as of the end of the day before: a document of 1 June takes journal rows up
    // to 31 May.
    const QDate kuup = dokKuup.addDays(-1);
    QString valKood = head.value(QStringLiteral("VAL_KOOD")).toString().trimmed();
    // A document without a currency uses the base currency that applied on its date.
    if (valKood.isEmpty())
        valKood = zq::maindata::TCurrency::GetBaasValuuta(dokKuup);
    const QString viitenumber = head.value(QStringLiteral("VIITENUMBER")).toString().trimmed();
    // The reference number is looked up as an invoice name; of several with the same name the
    // lowest id is taken. No number and no match both give 0, which later selects the rows without
    // an invoice.
    const int arveId =
        viitenumber.isEmpty()
            ? 0
            : zq::db::selectValue(tr,
                                  QStringLiteral("SELECT FIRST 1 ARVE_ID FROM ARVE WHERE NIMI = :NIMI "
                                                 "ORDER BY ARVE_ID"),
                                  {{QStringLiteral("NIMI"), viitenumber}})
                  .toInt();
    saldodByDefinition(headId, allkonto, viitenumber, arveId, valKood, kuup);
    if (m_quLDokSaldod && m_quLDokSaldod->isActive())
        m_quLDokSaldod->requery();
}

// --- the two warnings of the confirm -------------------------------------------------

bool TdmLDokDesktop::CheckLepinguYlempiir(QString* text, bool withNumber) {
    // True means the limit is exceeded and a warning is due, the opposite of CheckKrediidiLimiit.
    // The text is filled only in that case, and may be null when the caller wants just the answer.
    zq::db::QueryDataSet& head = *m_quLDokHead;
    if (!head.isActive() || head.isEmpty() || !dmZQMainData().HasLepingIse())
        return false;
    const int lepingId = intOf(head, "LEPING_ID");
    if (intOf(head, "TAHAB_LAEKUMIST") <= 0 || lepingId <= 0)
        return false;
    const zq::journal::LepingData* leping = Caches().GetLepingData(lepingId);
    // A limit of zero means the contract has none.
    if (!leping || leping->ARVE_YLEMPIIR.isZero())
        return false;
    const Field& kokku = head.fieldByName(QStringLiteral("KOIK_KOKKU_VAL"));
    // Strictly above: a total equal to the limit passes.
    if (!(kokku.asDecimal() > leping->ARVE_YLEMPIIR))
        return false;
    if (text) {
        // Both amounts use the same format, so they can be compared by eye.
        const QString format = kokku.displayFormat().isEmpty() ? kSumFormat : kokku.displayFormat();
        QString t = QStringLiteral("Arve");
        // The start of the sentence is already "Arve", so the form without a number continues it
        // to the single word "Arvesumma".
        t += withNumber ? QStringLiteral(" nr %1 summa ").arg(head.value(QStringLiteral("DOK_NR")).toString())
                        : QStringLiteral("summa ");
        t += zq::db::formatNumber(format, kokku.asDecimal()) +
             QStringLiteral(" ületab lepinguga etteantud ülempiiri ") +
             zq::db::formatNumber(format, leping->ARVE_YLEMPIIR);
        *text = t;
    }
    return true;
}

// True means there is nothing to warn about. Each case where the limit does not apply returns true
// early, so the heavier query runs only when its result matters.
bool TdmLDokDesktop::CheckKrediidiLimiit() {
    zq::db::QueryDataSet& head = *m_quLDokHead;
    if (!head.isActive() || head.isEmpty() || !dmZQMainData().KasutaResk())
        return true;
    const int partId = intOf(head, "PART_ID");
    if (partId <= 0)
        return true;
    const zq::journal::PartnerData* partner = Caches().GetPartnerData(partId);
    // The flag tells an unset limit from a limit of zero; a zero that has been set is still
    // checked.
    if (!partner || !partner->KredLimSet)
        return true;
    const int makseTId = intOf(head, "MAKSE_T_ID");
    // Stays 0 when the document has no payment term, and such a document goes on to the check.
    int makseViis = 0;
    if (makseTId > 0) {
        trKanne().ensureStarted();
        // The warehouse module answers only once it has read its terms.
        makseViis = m_ladu && m_ladu->hasMakTInfo()
                        ? m_ladu->GetMakseViis(makseTId)
                        : zq::db::selectValue(trKanne(),
                                              QStringLiteral("SELECT MAKSE_VIIS FROM MAKSE_T "
                                                             "WHERE MAKSE_T_ID = :ID"),
                                              {{QStringLiteral("ID"), makseTId}})
                              .toInt();
    }
    // Payment kinds 1 to 3 are exempt from the credit limit.
    if (makseViis >= 1 && makseViis <= 3)
        return true;
    const zq::Decimal tasuda = GetTasumiseleKuuluv();
    if (tasuda.isZero() || journal().GetResOpt(true) != 2)
        return true;
    // The sign is dropped, so a negative amount is weighed by its size.
    zq::Decimal summa = tasuda.isNegative() ? -tasuda : tasuda;
    const QString val = head.value(QStringLiteral("VAL_KOOD")).toString().trimmed();
    const QString pval = head.value(QStringLiteral("PVAL_KOOD")).toString().trimmed();
    const QDate kuup = head.fieldByName(QStringLiteral("DOK_KUUP")).asDate();
    // The limit is compared in the partner's currency. With a rate of 1.1 an amount of 200 becomes
    // 220.00.
    if (val != pval) {
        const zq::Decimal kurss = journal().GetKurss(val, pval, kuup);
        if (kurss > zq::Decimal())
            summa = zq::Decimal::fromDouble(zq::util::RoundBank((kurss * summa).toDouble()), 2);
    }
    // A saved document may already be among the open items, and its amount is added separately
    // below, so its own rows are excluded to avoid counting it twice. COALESCE is needed because a
    // comparison with null would make the whole condition null and drop rows without a base
    // document.
    const int headId = intOf(head, "L_DOK_HEAD_ID");
    const QString own = headId > 0 ? QStringLiteral(" AND NOT (COALESCE(%1.ALUSDOK_ID, 0) = :HEAD_ID "
                                                    "AND COALESCE(%1.ALUSDOK_LIIK, 0) = 2)")
                                   : QString();
    // Open debts less unallocated receipts up to the document date, each converted to the
    // partner's currency. Both sums have their own COALESCE, since one null would make the
    // difference null. RDB$DATABASE is the Firebird table with a single row, used to select a bare
    // expression.
    const QString sql =
        QStringLiteral(
            "SELECT COALESCE((SELECT SUM(ESITUS_SUM(V.DOK_KUUP, V.VAL_KOOD, :PVAL, V.KATMATA)) "
            "FROM RES_VOLAD V WHERE V.PART_ID = :PART_ID AND V.RES_OPT = 2 AND V.DOK_KUUP <= :KUUP%1), 0) "
            "- COALESCE((SELECT SUM(ESITUS_SUM(L.DOK_KUUP, L.VAL_KOOD, :PVAL, L.VABA)) "
            "FROM RES_LAEK L WHERE L.PART_ID = :PART_ID AND L.RES_OPT = 4 AND L.DOK_KUUP <= :KUUP%2), 0) "
            "FROM RDB$DATABASE")
            .arg(own.arg(QStringLiteral("V")), own.arg(QStringLiteral("L")));
    QVariantMap params{
        {QStringLiteral("PVAL"), pval}, {QStringLiteral("PART_ID"), partId}, {QStringLiteral("KUUP"), kuup}};
    // Bound under the same test that put the parameter into the statement.
    if (headId > 0)
        params.insert(QStringLiteral("HEAD_ID"), headId);
    trKanne().ensureStarted();
    if (!m_sqlArvutaja)
        m_sqlArvutaja = std::make_unique<Query>(trKanne(), QString());
    Query& q = *m_sqlArvutaja;
    q.close();
    if (q.sql() != sql)
        q.setSql(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    const zq::Decimal open =
        q.next() ? zq::Decimal::fromVariant(q.value(0)).value_or(zq::Decimal()) : zq::Decimal();
    // The value has been copied out, so the shared query is released for GetDokSaldoSumma.
    q.close();
    // The amount less the credit still free. With a limit of 1000 and 900 open, 100 is free: a
    // document of 100 gives 0 and passes, one of 150 gives 50 and warns. The comparison below
    // allows a small tolerance.
    const zq::Decimal over = summa - (partner->KRED_LIM - open);
    return !(over > zq::Decimal(5, 3));
}

// Returns true when the confirm may go on, either because no limit is exceeded or because the user
// accepted each warning shown.
bool TdmLDokDesktop::ConfirmLimitWarnings() {
    zq::util::UserDialogs& dialogs = zq::util::getUserDialogs();
    auto confirm = [&](const QString& warning) {
        zq::util::DialogQuestion q;
        q.text = QStringLiteral("HOIATUS: %1!\n\nKas ikka soovite dokumenti kinnitada?").arg(warning);
        q.icon = zq::util::MessageKind::Warning;
        // No is the default, so going past a limit takes a deliberate choice.
        q.defaultAnswer = zq::util::DialogAnswer::No;
        return dialogs.Ask(q) == zq::util::DialogAnswer::Yes;
    };
    QString text;
    // The question is asked only when the check reports an excess. Declining it ends the method
    // before the credit limit is examined.
    if (CheckLepinguYlempiir(&text, false) && !confirm(text))
        return false;
    // Note the negation: this check returns false when the limit is exceeded.
    if (!CheckKrediidiLimiit() && !confirm(QStringLiteral("Kliendi krediidilimiit on ületatud")))
        return false;
    return true;
}

} // namespace zq::stockdocs
