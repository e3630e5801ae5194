// The posting of an entry with the checks before it.

#include "ledger/journal/kanne.h"
#include "ledger/journal/kanne_checks.h"
#include "ledger/journal/kanne_rowwalk.h"
#include "ledger/journal/kanne_sums.h"

#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/journal/kanne_valkorr.h"
#include "ledger/maindata/zqmaindata.h"

#include <QHash>
#include <QSet>

using namespace zq::db;
using zq::util::_;

namespace zq::journal {

namespace {

// Accounts of input VAT: rows on them are VAT rows of the partner check, and
// those of the second list count towards the input-VAT sum.
const QSet<QString>& sisendKmKontod() {
    static const QSet<QString> set{
        QStringLiteral("2113"),    QStringLiteral("21131"),  QStringLiteral("21161"),
        QStringLiteral("21162"),   QStringLiteral("211621"), QStringLiteral("21163"),
        QStringLiteral("211631"),  QStringLiteral("21164"),  QStringLiteral("211641"),
        QStringLiteral("21166"),   QStringLiteral("211661"), QStringLiteral("211623"),
        QStringLiteral("2116231"), QStringLiteral("211624"), QStringLiteral("2116241")};
    return set;
}

const QSet<QString>& sisendKmSummaKontod() {
    static const QSet<QString> set{QStringLiteral("21162"),  QStringLiteral("211621"),
                                   QStringLiteral("211623"), QStringLiteral("2116231"),
                                   QStringLiteral("211624"), QStringLiteral("2116241")};
    return set;
}

// Cash-flow rules apply to entries from this date on.
const QDate kRahavooAlates(2005, 1, 1);

Decimal decimalOf(const DataSet& ds, const QString& field) {
    return ds.fieldByName(field).asDecimal();
}

bool isSetAmount(const DataSet& ds, const QString& field) {
    const Field& f = ds.fieldByName(field);
    return !f.isNull() && !f.asDecimal().isZero();
}

// A side has an amount in the row's currency, or a base amount beside a
// currency amount of 0 (a revaluation row corrects only the base amount).
bool hasRowAmount(const DataSet& ds, const QString& side) {
    const QString val = side + QStringLiteral("_VAL");
    return isSetAmount(ds, val) || (!ds.fieldByName(val).isNull() && isSetAmount(ds, side));
}

Decimal absOf(const Decimal& d) {
    return d < Decimal() ? -d : d;
}

} // namespace

// The double-entry rule. Invariant: a posted entry's debit and credit totals
// in the base currency differ by at most 0.0099, and from 1 January 2005 its
// cash-account rows and cash-flow-class rows together sum to at most 0.0099
// in absolute value - unless someone consented to the difference. Only a
// visible entry window can bring that consent (ConfirmUnbalanced and
// ConfirmCashFlowUnbalanced answer for it); without one nobody is asked, so
// the entry is refused even though the base hooks answer 0. Skipped only when
// the owner turned CheckBalanceOn off. Returns 0, -15 (debit and credit
// differ) or -17 (cash flow differs); throws nothing of its own.
int TdmKanne::CheckBalance() {
    if (!CheckBalanceOn)
        return 0;
    const bool canAsk = IsFormVisible();
    const Decimal& tolerance = kanneBalanceTolerance();
    if (absOf(m_sums->Vahe()) > tolerance && (!canAsk || ConfirmUnbalanced() != 0))
        return int(KanneResult::Unbalanced);
    const QDate kuup = m_quKandeHead->fieldByName(QStringLiteral("KANDE_KUUP")).asDate();
    if (absOf(m_sums->RahaKontodeSumma() + m_sums->RahavooKlassideSumma()) > tolerance && kuup.isValid() &&
        kuup >= kRahavooAlates && (!canAsk || ConfirmCashFlowUnbalanced() != 0))
        return int(KanneResult::CashFlowUnbalanced);
    return 0;
}

bool TdmKanne::askContinue(const QString& warning) {
    zq::util::DialogQuestion q;
    q.buttons = zq::util::DialogButtons::YesNo;
    q.text = warning;
    q.caption = _("Kinnita");
    q.defaultAnswer = zq::util::DialogAnswer::No;
    return zq::util::getUserDialogs().Ask(q) == zq::util::DialogAnswer::Yes;
}

int TdmKanne::confirmPartnerAndVat(const PostRowFacts& facts) {
    if (facts.partnerCheckDue) {
        Query& q = *m_sqlKontrolliKandePartner;
        q.close();
        q.setParam(QStringLiteral("HEAD_ID"), m_headId);
        q.open();
        const bool found = q.next() && q.value(QStringLiteral("PART_ID")).toInt() >= 1;
        const QString riik = found ? q.value(QStringLiteral("RIIGI_KOOD")).toString() : QString();
        q.close();
        const QString nimi = m_quKandeHead->value(QStringLiteral("PART_NIMI")).toString().trimmed();
        QString warning;
        if (!found && facts.commonAllkonto > 0)
            warning = _("Kande partneri asukohariik määramata!");
        else if (!found)
            warning = nimi.isEmpty() ? _("Kande partner määramata!")
                                     : _("Ei leia kande partneri vastet '%1'!").arg(nimi);
        else if (!zq::maindata::TdmMainData::IsRiigiKoodText(riik))
            warning = _("Kande partneri asukohariik määramata!");
        if (!warning.isEmpty() && !askContinue(_("Hoiatus") + QStringLiteral(":\r\n") + warning +
                                               QStringLiteral("\r\n") + _("Jätkame siiski?")))
            return int(KanneResult::OpenFailed);
    }
    const Decimal& sisendKm = facts.sisendKm;
    const Decimal muu = m_sums->SumDeebet() - sisendKm;
    const bool suur = (sisendKm > Decimal() && sisendKm >= muu) || (sisendKm < Decimal() && sisendKm <= muu);
    if (suur && IsFormVisible() &&
        !askContinue(
            _("Sisendkäibemaksu summa on suurem ostusummast. Võimalik sisestusviga.\r\nJätkame siiski?")))
        return int(KanneResult::OpenFailed);
    return 0;
}

int TdmKanne::checkRowsBeforePost(bool visible, PostRowFacts& facts) {
    DataSet& rows = *m_quKandeRead;
    TKanneRowWalk walk(rows);
    QHash<QString, QString> kmRiik;
    m_refusedRow = {};
    int number = 0;
    for (rows.first(); !rows.eof(); rows.next()) {
        ++number;
        const QString konto = rows.value(QStringLiteral("KONTO_NR")).toString().trimmed();
        const bool noAmount =
            !hasRowAmount(rows, QStringLiteral("D_SUM")) && !hasRowAmount(rows, QStringLiteral("K_SUM"));
        if (noAmount || konto.isEmpty()) {
            m_refusedRow = {number, konto, rows.value(QStringLiteral("ART_ID")).toString().trimmed()};
            return int(noAmount ? KanneResult::NoAmount : KanneResult::NoAccount);
        }
        if (!visible)
            continue;
        if (sisendKmKontod().contains(konto)) {
            const QString kmKood = rows.value(QStringLiteral("KM_KOOD")).toString().trimmed();
            if (!kmRiik.contains(kmKood))
                kmRiik.insert(kmKood,
                              selectValue(*m_trKanne,
                                          QStringLiteral("SELECT RIIGI_KOOD FROM KM_MAARAD WHERE KOOD = :K"),
                                          {{QStringLiteral("K"), kmKood}})
                                  .toString()
                                  .trimmed());
            if (kmRiik.value(kmKood) == QStringLiteral("EE") &&
                rows.value(QStringLiteral("RIIGI_KOOD")).toString().trimmed() == QStringLiteral("EE")) {
                facts.partnerCheckDue = true;
                if (sisendKmSummaKontod().contains(konto))
                    facts.sisendKm += decimalOf(rows, QStringLiteral("D_SUM"));
            }
        }
        // The sub-account the partner-group rows share; -1 when they differ.
        const QVariant allkonto = rows.value(QStringLiteral("ALLKONTO_NR"));
        if (!allkonto.isNull() && facts.commonAllkonto != -1) {
            const int akg = GetKontoAKGId(konto);
            if (akg >= 1 && akg <= 3) {
                if (facts.commonAllkonto == 0)
                    facts.commonAllkonto = allkonto.toInt();
                else if (facts.commonAllkonto != allkonto.toInt())
                    facts.commonAllkonto = -1;
            }
        }
    }
    return 0;
}

int TdmKanne::PostKanne(bool commit) {
    DataSet& head = *m_quKandeHead;
    DataSet& rows = *m_quKandeRead;
    const bool visible = IsFormVisible();
    if (visible && head.value(QStringLiteral("PARITOLU")).isNull()) {
        head.edit();
        head.setValue(QStringLiteral("PARITOLU"), 1);
    }
    if (head.isEditing())
        head.post();
    if (rows.isEditing()) {
        if (rows.value(QStringLiteral("KONTO_NR")).toString().trimmed().isEmpty())
            rows.cancel();
        else
            rows.post();
    }
    m_sums->CalcSums();
    PostRowFacts facts;
    if (rows.isEmpty()) {
        if (RowsRequired)
            return int(KanneResult::NoRows);
    } else if (const int rowCheck = checkRowsBeforePost(visible, facts); rowCheck != 0) {
        return rowCheck;
    }
    if (visible && RowChecks && !rows.isEmpty() && !m_checks->CheckAccountsBeforePost())
        return int(KanneResult::RowCheckFailed);
    if (const int balance = CheckBalance(); balance != 0)
        return balance;
    if (visible && (facts.partnerCheckDue || !facts.sisendKm.isZero()))
        if (const int answer = confirmPartnerAndVat(facts); answer != 0)
            return answer;
    // Nothing is posted into a locked period, with or without a window; a
    // lock that cannot be read counts as locked.
    m_dm.periodLocks().CheckFinPeriodOpen(head.fieldByName(QStringLiteral("KANDE_KUUP")).asDate(),
                                          head.fieldByName(QStringLiteral("DOK_KUUP")).asDate());
    m_trKanne->ensureStarted();
    if (m_rowsAfterPost) {
        // POST_KANNE ran before the rows, which were written valid.
        keepRowsAfterPost();
    } else {
        m_sqlPostKanne->setParam(QStringLiteral("HEAD_ID"), m_headId);
        m_sqlPostKanne->execute();
    }
    // A revaluation entry's log line learns the user's decision.
    m_valKorr->CloseKorrLog(_("Kasutaja kinnitas kande"));
    if (commit)
        commitKanne(true);
    // The posted version is read-only; its state comes from the database
    // (also without a window, so that GetState tells the truth). The
    // procedure changes nothing else of this version, and the head's writes
    // returned its stamps.
    zq::db::Query& state =
        preparedQuery(QStringLiteral("SELECT HEAD_ID, STATE FROM KANDE_HEAD WHERE HEAD_ID = :HEAD_ID"));
    state.close();
    state.setParam(QStringLiteral("HEAD_ID"), m_headId);
    state.open();
    m_quKandeHead->applyFetched(QStringLiteral("HEAD_ID"), state, {QStringLiteral("STATE")});
    state.close();
    detachUpdateSql();
    DokKuupFollows = false;
    AfterPost(m_headId, head.value(QStringLiteral("KANDE_NR")).toInt());
    return 0;
}

} // namespace zq::journal
