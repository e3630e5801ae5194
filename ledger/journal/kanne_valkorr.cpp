// Currency revaluation: the exchange differences of foreign-currency
// balances booked into one open entry for the user to check, and the log
// line of every run.

#include "ledger/journal/kanne_valkorr.h"

#include "ledger/journal/kanne.h"
#include "ledger/journal/kanne_sums.h"

#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/rounding.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"

#include <QSet>

#include <vector>

using namespace zq::db;
using zq::util::_;

namespace zq::journal::valkorr {

namespace {

// The widths of the log's filter columns: what was typed is kept as far as
// it fits, so that an over-long text never stops the run from being logged.
constexpr int kLogDateWidth = 20;
// One width serves both KONTO_NR and ALLKONTO_NR of the log line.
constexpr int kLogKontoWidth = 20;
constexpr int kLogValWidth = 10;
// Cuts KIRJELDUS, where the text of a caught exception can be of any length.
constexpr int kLogTextWidth = 200;

// One row of the chart's revaluation list.
struct TKorrKonto {
    // Rows are filled by position, gain account before loss account. The list's SELECT names
    // VAL_KULU first, so runValKorr reads the columns by name to keep the two from being swapped.
    QString kontoNr, valTulu, valKulu;
};

// One foreign-currency balance of an account: sums of the entry currency and
// of the booked base amounts converted into today's base currency.
struct TValSaldo {
    // Also filled by position, from columns 0, 2, 1 and then 3 to 6 of saldoSql. The sub-account
    // stays a QVariant so that a balance without one remains null and does not become sub-account
    // 0.
    QString kontoNr, valKood;
    QVariant allkontoNr;
    zq::Decimal dSumVal, kSumVal, dSum, kSum;
};

// Rounds by RoundBank, passing through double, and returns a Decimal of two places. Both the
// revalued balance and its difference go through here, so a difference is either zero or at least
// one cent.
zq::Decimal bankCents(const zq::Decimal& value) {
    return zq::Decimal::fromDouble(zq::util::RoundBank(value.toDouble()), 2);
}

// A null sum, or a value that is no number, counts as zero.
zq::Decimal decimalOf(const QVariant& v) {
    return zq::Decimal::fromVariant(v).value_or(zq::Decimal());
}

// Keeps the order of first appearance: two accounts that share one missing gain account give one
// line for it.
void addOnce(QStringList& messages, const QString& line) {
    if (!messages.contains(line))
        messages << line;
}

// The grouped balances of one account; the filters given restrict the rows
// as bound values, the end date converts the base amounts.
QString saldoSql(bool withEndDate, bool withVal, bool withAllkonto) {
    using zq::ledger::TdmZQMainData;
    // The debit and credit conversions have their own parameter names for the same date and base
    // currency, so the caller has to set all four. The column order matters too, because
    // runValKorr reads the result by index. Rows whose entry currency is their own base currency
    // carry no exchange difference and are left out.
    QString sql =
        QStringLiteral("SELECT R.KONTO_NR, R.ALLKONTO_NR, R.VAL_KOOD, SUM(R.D_SUM_VAL) AS D_SUM_VAL, "
                       "SUM(R.K_SUM_VAL) AS K_SUM_VAL, ") +
        TdmZQMainData::EsitusSumSql(
            QStringLiteral("CAST(:ESITUS_KUUP_D AS DATE)"), QStringLiteral("R.PVAL_KOOD"),
            QStringLiteral("CAST(:POHI_VAL_D AS VARCHAR(3))"), QStringLiteral("R.D_SUM"), false) +
        QStringLiteral(" AS D_SUM, ") +
        TdmZQMainData::EsitusSumSql(
            QStringLiteral("CAST(:ESITUS_KUUP_K AS DATE)"), QStringLiteral("R.PVAL_KOOD"),
            QStringLiteral("CAST(:POHI_VAL_K AS VARCHAR(3))"), QStringLiteral("R.K_SUM"), false) +
        QStringLiteral(" AS K_SUM FROM KANDE_READ R WHERE R.STATE = 0 AND R.KONTO_NR = :KONTO_NR "
                       "AND R.VAL_KOOD IS NOT NULL AND R.VAL_KOOD <> R.PVAL_KOOD");
    // Each flag adds a parameter to the text. The caller must set LOPU_KUUP, VAL_KOOD and
    // ALLKONTO_NR under exactly the conditions by which it passed the flags.
    if (withEndDate)
        sql += QStringLiteral(" AND R.KANDE_KUUP <= :LOPU_KUUP");
    if (withVal)
        sql += QStringLiteral(" AND R.VAL_KOOD = :VAL_KOOD");
    if (withAllkonto)
        sql += QStringLiteral(" AND R.ALLKONTO_NR = :ALLKONTO_NR");
    // Every sub-account and currency of the account gives a balance of its own, and rows without a
    // sub-account form their own group.
    return sql + QStringLiteral(" GROUP BY R.KONTO_NR, R.ALLKONTO_NR, R.VAL_KOOD");
}

} // namespace

// The module's own transaction, on the central database, serves for reading the revaluation list.
// The log line and the entry go through trKanne instead, so the two are started and ended
// separately.
TKanneValKorr::TKanneValKorr(TdmKanne& kanne)
    : m_kanne(kanne)
    , m_trValKorr(std::make_unique<Transaction>(kanne.dmZQMainData().GetKeskbaas())) {}

TKanneValKorr::~TKanneValKorr() = default;

// Outside a run there is no map and every call reads anew. During a run the first positive rate
// found for a currency pair and date is returned to all later calls, so all rows of the entry use
// the same rate.
zq::Decimal TKanneValKorr::RunRate(const QString& fromVal, const QString& toVal, const QDate& date,
                                   const std::function<zq::Decimal()>& read) {
    if (!m_runRates)
        return read();
    // Trimming and upper case make " usd" and "USD" one key, for example "USD|EUR|2024-03-31".
    const QString key =
        fromVal.trimmed().toUpper() + u'|' + toVal.trimmed().toUpper() + u'|' + date.toString(Qt::ISODate);
    if (const auto it = m_runRates->find(key); it != m_runRates->end())
        return it->second;
    const zq::Decimal rate = read();
    // Only a rate that was there is kept: a missing one is asked again.
    if (rate > zq::Decimal())
        m_runRates->emplace(key, rate);
    return rate;
}

// A code outside the enumeration matches no case and gives an empty text.
QString TKanneValKorr::ValKorrResultText(int code) {
    switch (ValKorrResult(code)) {
    case ValKorrResult::Korras:
        return _("Korras");
    case ValKorrResult::KontolPoleKorrKontosid:
        return _("Antud kontole pole määratud korrektsioonikontosid");
    case ValKorrResult::KorrKontodMaaramata:
        return _("Korrektsioonikontod määramata");
    case ValKorrResult::KorrKontodPuuduvad:
        return _("Korrektsioonkonto(d) puuduvad firma kontoplaanis");
    case ValKorrResult::KurssPuudub:
        return _("Puudub valuutakurss");
    case ValKorrResult::PoleVajalik:
        return _("Korrektsioonkanne pole vajalik");
    }
    return QString();
}

// Updates the line of the current run, m_korrLogId. Without an entry number TEHTUD_KANNE is not in
// the statement at all, so a later change of the description leaves the number written by
// startValKorrKanne in place.
void TKanneValKorr::writeKorrLog(const QString& kirjeldus, const QVariant& tehtudKanne) {
    m_kanne.trKanne().ensureStarted();
    Query& q = m_kanne.preparedQuery(
        tehtudKanne.isValid()
            ? QStringLiteral("UPDATE KORR_LOG SET KIRJELDUS = :KIRJELDUS, TEHTUD_KANNE = :TEHTUD_KANNE "
                             "WHERE KORR_LOG_ID = :KORR_LOG_ID")
            : QStringLiteral("UPDATE KORR_LOG SET KIRJELDUS = :KIRJELDUS WHERE KORR_LOG_ID = :KORR_LOG_ID"));
    q.setParam(QStringLiteral("KIRJELDUS"), kirjeldus.left(kLogTextWidth));
    if (tehtudKanne.isValid())
        q.setParam(QStringLiteral("TEHTUD_KANNE"), tehtudKanne);
    q.setParam(QStringLiteral("KORR_LOG_ID"), m_korrLogId);
    q.execute();
}

// An id of 0 means that no line is open, which makes a second call harmless: the first text
// written stays. The id is cleared only after the write, so a failed write leaves the line open
// for another try.
void TKanneValKorr::CloseKorrLog(const QString& kirjeldus) {
    if (m_korrLogId <= 0)
        return;
    writeKorrLog(kirjeldus);
    m_korrLogId = 0;
}

// Returns a ValKorrResult as int. With Korras the entry stays open and the log line stays
// unclosed, so the caller must later settle both, the line through CloseKorrLog. With any other
// result, FinishValKorr has already wound the run up. Bad input and a locked period throw before
// the log line is written.
int TKanneValKorr::MakeValKorrKanne(const QString& kursiKuupText, const QString& lopuKuupText,
                                    QStringList& messages, const QString& valKoodText,
                                    const QString& allKontoText, const QString& kontoText) {
    messages.clear();
    const QDate kursiKuup = zq::util::ParseDateText(kursiKuupText.trimmed());
    if (!kursiKuup.isValid())
        throw zq::util::EZQError(_("Kursikuupäev väärtustamine on kohustuslik"));
    // An end date that is not valid is no error: the balances then have no upper date and are
    // converted as of the rate date.
    const QDate lopuKuup = zq::util::ParseDateText(lopuKuupText.trimmed());
    const QString valKood = valKoodText.trimmed().toUpper();
    const QString kontoNr = kontoText.trimmed();
    // The sub-account reaches the statement only as a whole number.
    QVariant allkontoNr;
    if (!allKontoText.trimmed().isEmpty()) {
        bool ok = false;
        const int n = allKontoText.trimmed().toInt(&ok);
        if (!ok)
            throw zq::util::EZQError(_("Allkonto peab olema täisarv: %1").arg(allKontoText.trimmed()));
        allkontoNr = n;
    }
    // A locked period refuses before anything is written.
    m_kanne.dmZQMainData().periodLocks().CheckFinPeriodOpen(kursiKuup);
    const QString pohiVal = m_kanne.GetPohiVal(kursiKuup);

    m_kanne.trKanne().ensureStarted();
    m_trValKorr->ensureStarted();
    int code = int(ValKorrResult::Korras);
    bool kanneTehtud = false;
    try {
        // Forgets the line of an earlier run. Should the insert below fail, CloseKorrLog finds 0
        // and touches no old line.
        m_korrLogId = 0;
        const int logId =
            selectValue(m_kanne.trKanne(),
                        QStringLiteral("SELECT NEXT VALUE FOR KORR_LOG_ID_GEN FROM RDB$DATABASE"))
                .toInt();
        Query& ins =
            m_kanne.preparedQuery(QStringLiteral("INSERT INTO KORR_LOG (KORR_LOG_ID, ALLKONTO_NR, KONTO_NR, "
                                                 "KURSI_KUUP, LOPU_KUUP, VAL_KOOD, KIRJELDUS) "
                                                 "VALUES (:KORR_LOG_ID, :ALLKONTO_NR, :KONTO_NR, "
                                                 ":KURSI_KUUP, :LOPU_KUUP, :VAL_KOOD, :KIRJELDUS)"));
        // The log gets the texts as typed, not the parsed values: " 12 " is kept as "12", a blank
        // field as null.
        auto textOrNull = [](const QString& text, int width) {
            const QString t = text.trimmed().left(width);
            return t.isEmpty() ? QVariant() : QVariant(t);
        };
        ins.setParam(QStringLiteral("KORR_LOG_ID"), logId);
        ins.setParam(QStringLiteral("ALLKONTO_NR"), textOrNull(allKontoText, kLogKontoWidth));
        ins.setParam(QStringLiteral("KONTO_NR"), textOrNull(kontoText, kLogKontoWidth));
        ins.setParam(QStringLiteral("KURSI_KUUP"), textOrNull(kursiKuupText, kLogDateWidth));
        ins.setParam(QStringLiteral("LOPU_KUUP"), textOrNull(lopuKuupText, kLogDateWidth));
        ins.setParam(QStringLiteral("VAL_KOOD"), textOrNull(valKoodText, kLogValWidth));
        ins.setParam(QStringLiteral("KIRJELDUS"), QStringLiteral("ALUSTATUD"));
        ins.execute();
        // Set only once the row exists, since the updates address the line by this id.
        m_korrLogId = logId;
        // kanneTehtud is passed by reference so that it is known here even when the run throws
        // after the entry was created.
        code = runValKorr(kursiKuup, lopuKuup, pohiVal, messages, valKood, allkontoNr, kontoNr, kanneTehtud,
                          kursiKuupText.trimmed());
    } catch (const std::exception& e) {
        // The log tells that the run broke off, never that it went well.
        try {
            // When runValKorr throws, code still holds its starting value Korras, whose text would
            // report success. Closing the line here with the error clears the id, so that the
            // CloseKorrLog inside FinishValKorr writes nothing over it.
            if (code == int(ValKorrResult::Korras))
                CloseKorrLog(_("Katkestatud veaga: %1").arg(QString::fromUtf8(e.what())));
            // Cancels the half-built entry. A failure here is only logged, so that the caller
            // receives the exception that broke the run.
            FinishValKorr(kanneTehtud, code);
        } catch (const std::exception& inner) {
            qWarning("The failed revaluation run was not wound up: %s", inner.what());
        }
        throw;
    }
    // The run went through, but no balance differed by a cent or more, so no entry was started.
    if (code == int(ValKorrResult::Korras) && !kanneTehtud)
        code = int(ValKorrResult::PoleVajalik);
    if (code == int(ValKorrResult::Korras)) {
        // The log line waits beside the open entry for the user's decision.
        writeKorrLog(ValKorrResultText(code));
        // Only the list's transaction ends here. The entry's own stays open with the entry.
        if (m_trValKorr->isActive())
            m_trValKorr->commit();
        // A full count, so that the totals shown cover every row the run added.
        m_kanne.Sums().CalcSums();
        return code;
    }
    // Without an entry nothing would ever close the line: it is kept now.
    FinishValKorr(kanneTehtud, code);
    return code;
}

// Works in three steps: reads the revaluation list, checks its gain and loss accounts, then
// compares each balance with its value at the new rate. Rows are written as differences are found,
// so a missing rate can end the run with part of the entry already there. The caller cancels it on
// any result but Korras.
int TKanneValKorr::runValKorr(const QDate& kursiKuup, const QDate& lopuKuup, const QString& pohiVal,
                              QStringList& messages, const QString& valKood, const QVariant& allkontoNr,
                              const QString& kontoNr, bool& kanneTehtud, const QString& kursiKuupText) {
    std::vector<TKorrKonto> list;
    {
        const QString sql =
            QStringLiteral("SELECT KONTO_NR, KPLAAN_ID, VAL_KULU, VAL_TULU FROM KONTO_KORR WHERE KPLAAN_ID = "
                           ":KPLAAN_ID") +
            (kontoNr.isEmpty() ? QString() : QStringLiteral(" AND KONTO_NR = :KONTO_NR")) +
            QStringLiteral(" ORDER BY KONTO_NR");
        Query q(*m_trValKorr, sql);
        q.setParam(QStringLiteral("KPLAAN_ID"), m_kanne.dmZQMainData().KPLAAN_ID());
        if (!kontoNr.isEmpty())
            q.setParam(QStringLiteral("KONTO_NR"), kontoNr);
        q.open();
        while (q.next())
            list.push_back({q.value(QStringLiteral("KONTO_NR")).toString().trimmed(),
                            q.value(QStringLiteral("VAL_TULU")).toString().trimmed(),
                            q.value(QStringLiteral("VAL_KULU")).toString().trimmed()});
        q.close();
    }
    // An empty list means no revaluation accounts at all, or, when one account was asked for, none
    // for that account.
    if (list.empty())
        return int(kontoNr.isEmpty() ? ValKorrResult::KorrKontodMaaramata
                                     : ValKorrResult::KontolPoleKorrKontosid);

    // Every missing gain or loss account is named before anything is read.
    int code = int(ValKorrResult::Korras);
    // The whole list is gone through before returning, and an account without balances is checked
    // as well.
    for (const TKorrKonto& k : list)
        for (const QString& konto : {k.valTulu, k.valKulu})
            if (!m_kanne.GetKontoAndmed(konto)) {
                code = int(ValKorrResult::KorrKontodPuuduvad);
                addOnce(messages, _("Puudub konto:") + u' ' + konto);
            }
    if (code != int(ValKorrResult::Korras))
        return code;

    // The rates are read once for the run, also by the rows' own rules.
    std::map<QString, zq::Decimal> runRates;
    m_runRates = &runRates;
    // The map lives on this function's stack. The guard clears m_runRates on every way out, by
    // return or by exception; otherwise RunRate would later follow a dangling pointer.
    struct RatesReset {
        std::map<QString, zq::Decimal>*& slot;
        ~RatesReset() { slot = nullptr; }
    } ratesReset{m_runRates};
    // The date as of which booked amounts are converted into the base currency. The new rate
    // itself is always that of kursiKuup.
    const QDate esitusKuup = lopuKuup.isValid() ? lopuKuup : kursiKuup;
    // One statement serves all accounts: it is closed, given its parameters and opened again for
    // each.
    Query& saldo =
        m_kanne.preparedQuery(saldoSql(lopuKuup.isValid(), !valKood.isEmpty(), allkontoNr.isValid()));
    for (const TKorrKonto& k : list) {
        // The balances are read whole before the entry's rows are written.
        std::vector<TValSaldo> groups;
        m_kanne.trKanne().ensureStarted();
        saldo.close();
        saldo.setParam(QStringLiteral("ESITUS_KUUP_D"), esitusKuup);
        saldo.setParam(QStringLiteral("ESITUS_KUUP_K"), esitusKuup);
        saldo.setParam(QStringLiteral("POHI_VAL_D"), pohiVal);
        saldo.setParam(QStringLiteral("POHI_VAL_K"), pohiVal);
        saldo.setParam(QStringLiteral("KONTO_NR"), k.kontoNr);
        if (lopuKuup.isValid())
            saldo.setParam(QStringLiteral("LOPU_KUUP"), lopuKuup);
        if (!valKood.isEmpty())
            saldo.setParam(QStringLiteral("VAL_KOOD"), valKood);
        if (allkontoNr.isValid())
            saldo.setParam(QStringLiteral("ALLKONTO_NR"), allkontoNr);
        saldo.open();
        while (saldo.next())
            groups.push_back({saldo.value(0).toString().trimmed(), saldo.value(2).toString().trimmed(),
                              saldo.value(1), decimalOf(saldo.value(3)), decimalOf(saldo.value(4)),
                              decimalOf(saldo.value(5)), decimalOf(saldo.value(6))});
        saldo.close();

        for (const TValSaldo& g : groups) {
            // Debit less credit, so a credit balance is negative. Example: 1000.00 USD booked at
            // 900.00 with a rate of 0.92 gives a new balance of 920.00 and a difference of 20.00,
            // a gain. The same amounts in credit give -920.00 against -900.00, so -20.00, a loss.
            const zq::Decimal valSaldo = g.dSumVal - g.kSumVal;
            const zq::Decimal booked = g.dSum - g.kSum;
            const zq::Decimal rate = m_kanne.GetKurss(g.valKood, pohiVal, kursiKuup);
            // A rate of zero would write the whole balance off as a loss or gain, so the run stops
            // at the first one missing and names its currency and date.
            if (rate <= zq::Decimal()) {
                addOnce(messages, _("Puudub valuutakurss:") + u' ' + g.valKood + QStringLiteral("    ") +
                                      _("Kuupäev:") + u' ' + kursiKuupText);
                return int(ValKorrResult::KurssPuudub);
            }
            const zq::Decimal uusSaldo = bankCents(rate * valSaldo);
            const zq::Decimal vahe = bankCents(uusSaldo - booked);
            if ((vahe < zq::Decimal() ? -vahe : vahe) < zq::Decimal::fromString(u"0.01"))
                continue;
            // The entry is made at the first real difference, so a run that finds none creates
            // nothing to cancel.
            if (!kanneTehtud)
                startValKorrKanne(kursiKuup, valKood, allkontoNr, kontoNr, kanneTehtud);
            appendValKorrRows(g.kontoNr, g.valKood, g.allkontoNr,
                              vahe > zq::Decimal() ? k.valTulu : k.valKulu, pohiVal, vahe);
        }
    }
    return code;
}

// Creates the entry, notes its number in the log line and fills the head. The head is posted
// before appendValKorrRows adds the first row.
void TKanneValKorr::startValKorrKanne(const QDate& kursiKuup, const QString& valKood,
                                      const QVariant& allkontoNr, const QString& kontoNr, bool& kanneTehtud) {
    // A result of zero or less is a failure code, which FailureText turns into words.
    const int headId = m_kanne.NewKanne(0);
    if (headId <= 0)
        throw zq::util::EZQError(_("Korrektsioonkannet ei saanud luua: %1").arg(m_kanne.FailureText(headId)));
    // Set before the steps that may still throw, so that FinishValKorr knows there is an entry to
    // cancel.
    kanneTehtud = true;
    QueryDataSet& head = m_kanne.quKandeHead();
    writeKorrLog(QStringLiteral("ALUSTATUD"), head.value(QStringLiteral("KANDE_NR")));
    // Names the filters of the run, for example "Valuuta korrektsioonkanne  Konto: 1120  Allkonto:
    // 5  Valuuta: USD". The sub-account is named only together with an account.
    QString selgitus = _("Valuuta korrektsioonkanne");
    if (!kontoNr.isEmpty()) {
        selgitus += QStringLiteral("  ") + _("Konto:") + u' ' + kontoNr;
        if (allkontoNr.isValid())
            selgitus += QStringLiteral("  ") + _("Allkonto:") + u' ' + allkontoNr.toString();
    }
    if (!valKood.isEmpty())
        selgitus += QStringLiteral("  ") + _("Valuuta:") + u' ' + valKood;
    head.edit();
    head.setValue(QStringLiteral("KANDE_KUUP"), kursiKuup);
    head.setValue(QStringLiteral("DOK_KUUP"), kursiKuup);
    head.setValue(QStringLiteral("DOK_TYYP"), QStringLiteral("MEM"));
    head.setValue(QStringLiteral("KANDE_SELGITUS"), selgitus);
    head.setValue(QStringLiteral("DOK_TEG_NIMI"), _("Raamatupidamisõiend"));
    head.setValue(QStringLiteral("PARITOLU"), 2);
    head.post();
}

// The corrected balance's row in its own currency with no currency amount,
// and the base-currency row on the gain (a rise) or loss account.
void TKanneValKorr::appendValKorrRows(const QString& kontoNr, const QString& valKood,
                                      const QVariant& allkontoNr, const QString& vastKonto,
                                      const QString& pohiVal, const zq::Decimal& vahe) {
    const bool tous = vahe > zq::Decimal();
    // The amount is always positive; the sign of the difference only picks the side.
    const QVariant summa = QVariant::fromValue(tous ? vahe : -vahe);
    const QVariant null0 = QVariant::fromValue(zq::Decimal());
    QueryDataSet& rows = m_kanne.quKandeRead();
    // The side is a column name, and adding "_VAL" gives the currency column beside it: D_SUM and
    // D_SUM_VAL.
    auto row = [&](const QString& konto, const QString& val, const QVariant& allkonto, const QString& side,
                   const QVariant& valSumma) {
        rows.append();
        rows.setValue(QStringLiteral("HEAD_ID"), m_kanne.HeadId());
        rows.setValue(QStringLiteral("KONTO_NR"), konto);
        rows.setValue(QStringLiteral("VAL_KOOD"), val);
        rows.setValue(QStringLiteral("ALLKONTO_NR"), allkonto.isNull() ? QVariant() : allkonto);
        rows.setValue(side + QStringLiteral("_VAL"), valSumma);
        rows.setValue(side, summa);
        rows.post();
    };
    // With a difference of 20.00 the balance account gets D_SUM 20.00 and D_SUM_VAL 0, and the
    // gain account K_SUM and K_SUM_VAL 20.00. With -20.00 the sides change places. The zero
    // currency amount moves the booked value from 900.00 to 920.00 while the balance in USD stays
    // 1000.00.
    row(kontoNr, valKood, allkontoNr, tous ? QStringLiteral("D_SUM") : QStringLiteral("K_SUM"), null0);
    row(vastKonto, pohiVal, QVariant(), tous ? QStringLiteral("K_SUM") : QStringLiteral("D_SUM"), summa);
}

// Ends a run that leaves no entry behind. The log line is closed first, then the entry is
// cancelled, and the commits come last. A cancellation that fails throws before either commit.
void TKanneValKorr::FinishValKorr(bool kanneTehtud, int code) {
    CloseKorrLog(ValKorrResultText(code));
    if (kanneTehtud && m_kanne.HeadId() > 0) {
        const int r = m_kanne.CancelKanne(true);
        if (!cancelDone(r))
            throw zq::util::EZQError(
                _("Korrektsioonkannet ei saanud tühistada: %1").arg(m_kanne.FailureText(r)));
    }
    if (m_trValKorr->isActive())
        m_trValKorr->commit();
    if (m_kanne.trKanne().isActive())
        m_kanne.commitKanne(false);
}

} // namespace zq::journal::valkorr
