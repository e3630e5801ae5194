/*
 * Runs a statement: Calculate prepares the parameters, fetches the ledger sums the lines need,
 * then evaluates columns 1 to 15 line by line. CalcLineColumn can be entered again while a formula
 * is being evaluated; the computed mark stops repeated work, and the column stack reveals a cell
 * that depends on itself. Both stacks belong to one Calculate call and are reached through member
 * pointers that are null outside it. An error in a formula ends the run with a message and a false
 * result.
 */
#include "finance/statements/calcaruanne.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/evaluator.h"
#include "core/util/filter_sql.h"
#include "core/util/format_settings.h"
#include "core/util/rounding.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/calcvariables.h"
#include "finance/statements/kujuarucache.h"

using zq::util::_;

namespace zq::statements {

TRekEx::TRekEx(std::vector<CalcColumnRef> stack, CalcColumnRef pair)
    : EZQError(_("Rekursioon aruande kirjelduses"))
    , m_stack(std::move(stack))
    , m_pair(pair) {}

TCalcAruanne::TCalcAruanne() = default;

// The stacks live on Calculate's frame and are gone when it returns.
TCalcAruanne::~TCalcAruanne() {
    // Clearing here destroys the lines while the members of this class still exist; the base
    // destructor then finds an empty list.
    Clear();
}

TAruRida* TCalcAruanne::NewRida() {
    return new TCalcAruMasterRida(this);
}

TCalcAruMasterRida* TCalcAruanne::calcLine(int index) const {
    // The unchecked cast holds because NewRida makes lines of this class; no other kind may be
    // inserted.
    return static_cast<TCalcAruMasterRida*>(Peek(index));
}

TCalcAruMasterRida* TCalcAruanne::lineByNr(qint32 reaNr) const {
    for (int i = 0; i < Count(); ++i)
        if (calcLine(i)->ReaNr == reaNr)
            return calcLine(i);
    return nullptr;
}

TCalcAruMasterRida* TCalcAruanne::currentLine() const {
    // m_hideLine, when set, takes precedence over the line being calculated. With neither a hide
    // line nor a running calculation the answer is nullptr.
    if (m_hideLine)
        return m_hideLine;
    return m_lineStack ? m_lineStack->Top() : nullptr;
}

TExtKujuAruCache* TCalcAruanne::runningCache() const {
    return m_cacheHost ? m_cacheHost->running() : nullptr;
}

double TCalcAruanne::GetTapsus() const {
    switch (m_params.tapsus) {
    case 1:
        return 1.0;
    case 2:
        return 1000.0;
    default:
        return 0.01;
    }
}

// --- the run --------------------------------------------------------------

void TCalcAruanne::storeParams(const CalcRunParams& params) {
    m_params = params;
    // With the flag set both bounds are emptied, otherwise they are trimmed. lookUpNames depends
    // on this, as an empty start value gives no name.
    const auto ranged = [](bool onlyUnset, QString& from, QString& to) {
        from = onlyUnset ? QString() : from.trimmed();
        to = onlyUnset ? QString() : to.trimmed();
    };
    ranged(m_params.ainultMaaramataLeping, m_params.lepingAlates, m_params.lepingKuni);
    ranged(m_params.ainultMaaramataProjekt, m_params.projektAlates, m_params.projektKuni);
    ranged(m_params.ainultMaaramataObjekt, m_params.objektAlates, m_params.objektKuni);
    m_lepingNimi.clear();
    m_projektNimi.clear();
    m_objektNimi.clear();
}

void TCalcAruanne::lookUpNames() {
    const auto lookUp = [this](const QString& from, const QString& to, const char* sql, bool integer) {
        // A name is looked up for a single start value only; a range such as 10 to 20 has no one
        // name. An id that is not a number gives an empty name without a query.
        if (from.isEmpty() || !to.isEmpty())
            return QString();
        QVariant key = from;
        if (integer) {
            bool ok = false;
            const qlonglong id = from.toLongLong(&ok);
            if (!ok)
                return QString();
            key = id;
        }
        zq::db::TransactionScope scope(m_query->transaction());
        const QVariant v =
            zq::db::selectValue(m_query->transaction(), QLatin1String(sql), {{QStringLiteral("K"), key}});
        scope.commit();
        return v.isNull() ? QString() : v.toString().trimmed();
    };
    m_lepingNimi = lookUp(m_params.lepingAlates, m_params.lepingKuni,
                          "SELECT NIMI FROM LEPING WHERE LEPING_ID = :K", true);
    m_projektNimi = lookUp(m_params.projektAlates, m_params.projektKuni,
                           "SELECT NIMI FROM PROJEKT WHERE PROJEKT_ID = :K", true);
    m_objektNimi =
        lookUp(m_params.objektAlates, m_params.objektKuni,
               "SELECT OBJKL_NIMI FROM OBJ_KLASS WHERE OBJKL_KOOD = CAST(:K AS VARCHAR(25))", false);
}

void TCalcAruanne::runCurrencyCheck() {
    TExtKujuAruCache* cache = runningCache();
    // The answer is kept in the running cache, so one check serves all lines that share it.
    // Without a cache there is nowhere to keep it and no check is made.
    if (!cache || cache->currencyCheckDone)
        return;
    zq::db::Transaction& tr = m_query->transaction();
    zq::db::TransactionScope scope(tr);
    const QDate later = m_params.vordlus && m_params.vLopp > m_params.lopp ? m_params.vLopp : m_params.lopp;
    const QString esitus = m_params.esitusValuuta.trimmed();
    if (m_params.vordlus) {
        zq::db::Query q(
            tr, QStringLiteral("SELECT DISTINCT PVAL_KOOD, IIF(ESITUS_KURSS(:VLOPP, PVAL_KOOD, :E) <> "
                               "ESITUS_KURSS(:LOPP, PVAL_KOOD, :E), 1, 0) AS KURSS_ERINEV FROM KANDE_READ "
                               "WHERE STATE = 0 AND KANDE_KUUP <= :LATER AND PVAL_KOOD <> :E"));
        q.setParam(QStringLiteral("VLOPP"), m_params.vLopp);
        q.setParam(QStringLiteral("LOPP"), m_params.lopp);
        q.setParam(QStringLiteral("E"), esitus);
        q.setParam(QStringLiteral("LATER"), later);
        q.open();
        while (q.next()) {
            cache->otherCurrencyRows = true;
            // One differing rate settles both flags, so the remaining currencies need not be read.
            if (q.value(1).toInt() > 0) {
                cache->ratesDiffer = true;
                break;
            }
        }
        q.close();
    } else {
        // Without a comparison period there are no two rates to compare, and one row is enough to
        // show that other currencies occur.
        const QVariant head = zq::db::selectValue(
            tr,
            QStringLiteral(
                "SELECT FIRST 1 HEAD_ID FROM KANDE_READ WHERE STATE = 0 AND KANDE_KUUP <= :LATER AND "
                "PVAL_KOOD <> :E"),
            {{QStringLiteral("LATER"), later}, {QStringLiteral("E"), esitus}});
        cache->otherCurrencyRows = !head.isNull();
    }
    scope.commit();
    // Set last, so that a check that failed midway is made again at the next request.
    cache->currencyCheckDone = true;
}

void TCalcAruanne::fetchLedgerSums() {
    const SumsPeriods periods{m_params.algus, m_params.lopp, m_params.vAlgus, m_params.vLopp,
                              m_params.vordlus};
    const SumsRanges ranges{m_params.lepingAlates,  m_params.lepingKuni,  m_params.ainultMaaramataLeping,
                            m_params.projektAlates, m_params.projektKuni, m_params.ainultMaaramataProjekt,
                            m_params.objektAlates,  m_params.objektKuni,  m_params.ainultMaaramataObjekt,
                            m_params.esitusValuuta};
    for (int i = 0; i < Count(); ++i) {
        TCalcAruMasterRida* line = calcLine(i);
        // A line without a rate day of its own takes the statement's, which is why Calculate
        // settles KursiPaev before calling this.
        if (line->ReaKursiPaev == RateDay::Puudub)
            line->ReaKursiPaev = KursiPaev;
        line->values.SetRounding(-1);
        line->values.displayFormat = m_params.tapsus;
        // A line that needs no ledger sums skips the currency check as well, so a statement made
        // up of such lines runs neither.
        if (!line->NeedsLedgerSums())
            continue;
        runCurrencyCheck();
        line->FetchSums(*m_query, periods, ranges, m_params.kursiPaev);
    }
}

bool TCalcAruanne::Calculate(zq::db::Query& query, const CalcRunParams& params) {
    storeParams(params);
    // Must be set before lookUpNames and fetchLedgerSums, which both work in this query's
    // transaction.
    m_query = &query;
    lookUpNames();
    // -1 matches no case in evaluateColumn, so the values stay unrounded.
    m_lineRounding = -1;
    if (m_params.kursiPaev > 0)
        KursiPaev = static_cast<RateDay>(m_params.kursiPaev);
    // This stands outside the try block: a database failure goes on to the caller, and reportError
    // could not handle it yet, since it needs the column stack.
    fetchLedgerSums();

    zq::util::Pinu<TCalcAruMasterRida*> lineStack;
    std::vector<CalcColumnRef> columnStack;
    m_lineStack = &lineStack;
    m_columnStack = &columnStack;
    // Declared outside the try block so that the handlers can name the cell the loop had reached.
    // If a referenced cell failed, the message's chain shows it.
    TCalcAruMasterRida* line = nullptr;
    int column = 0;
    bool ok = true;
    try {
        for (int i = 0; i < Count(); ++i) {
            line = calcLine(i);
            for (column = 1; column <= 15; ++column)
                CalcLineColumn(line, column);
        }
    } catch (const std::exception& e) {
        reportError(line, column, &e);
        ok = false;
    } catch (...) {
        reportError(line, column, nullptr);
        ok = false;
    }
    // The stacks are locals of this call, so the pointers must not outlive it.
    m_lineStack = nullptr;
    m_columnStack = nullptr;
    return ok;
}

void TCalcAruanne::CalcLineColumn(TCalcAruMasterRida* line, int column) {
    // A column title line has nothing to calculate. A negative column is ignored as well, while 0
    // or 16 raises an error.
    if (column < 0 || line->OnVeerutiitel)
        return;
    if (column < 1 || column > 15)
        throw zq::util::EZQError(_("Ootamatu summa indeks: ") + QString::number(column));
    if (line->values.computed(column))
        return;
    const QString formula = line->GetSumFormula(column).trimmed();
    // An empty or text cell is marked as done and its sum is left untouched.
    if (!isCalculatedFormula(formula)) {
        line->values.setComputed(column, true);
        return;
    }
    // Tested this late on purpose of order: a cell already computed or without a calculated
    // formula can be asked for outside a run, and only a real evaluation needs the stack.
    if (!m_columnStack)
        throw zq::util::EZQError(_("Aruande veergu ei arvutata väljaspool arvutust"));
    // If R1:Sum1 refers to R2:Sum1 and that refers back, the stack holds both when R1:Sum1 is
    // requested again, and the match raises TRekEx instead of recursing without end.
    for (const CalcColumnRef& ref : *m_columnStack)
        if (ref.line == line && ref.column == column)
            throw TRekEx(*m_columnStack, {line, column});
    evaluateColumn(line, column, formula);
}

void TCalcAruanne::evaluateColumn(TCalcAruMasterRida* line, int column, const QString& formula) {
    // Both entries are removed only after success. When the evaluation throws they stay, and
    // reportError reads the column stack to show which cells were in progress.
    m_columnStack->push_back({line, column});
    m_lineStack->Push(line);
    TCalcEvalCallbacks callbacks(this);
    zq::util::EvalSyntax syntax;
    // The comma is the decimal sign, so arguments need another separator: "1,5" is one number.
    syntax.decimalSeparator = u',';
    syntax.argumentSeparator = u';';
    const double raw = zq::util::EvalExpression(formula, callbacks, syntax);
    // The coefficient comes first, then rounding, then the sign. A raw 2.468 with Koef 0.5 gives
    // 1.234, rounding code 0 makes it 1.23, and MuudaMark turns that into -1.23.
    double v = raw * line->Koef;
    switch (m_lineRounding) {
    case 0:
        v = zq::util::RoundCent(v);
        break;
    case 1:
        v = zq::util::Round1(v);
        break;
    case 2:
        v = zq::util::Round1000(v);
        break;
    default:
        break;
    }
    if (line->MuudaMark)
        v = -v;
    line->values.setSum(column, v);
    line->values.setComputed(column, true);
    m_lineStack->Pop();
    m_columnStack->pop_back();
}

void TCalcAruanne::reportError(TCalcAruMasterRida* line, int column, const std::exception* error) {
    // A null error, passed for an exception of unknown type, casts to null here and gives the
    // general wording without a detail.
    const auto* rek = dynamic_cast<const TRekEx*>(error);
    QString text = _("Rea: ") + (line ? line->GetListText() : QString()) + _(" summa: Sum") +
                   QString::number(column) + _(" arvutamisel ") +
                   (rek ? _("leiti rekursioon") : _("tekkis viga")) + u':';
    // A recursion brings its own copy of the chain; for other errors the live stack still holds
    // it. It is listed backwards, the innermost cell first.
    const std::vector<CalcColumnRef> chain = rek ? rek->stack() : *m_columnStack;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        text += u'\n' + it->line->GetListText() + _(" summa: Sum") + QString::number(it->column);
    if (rek && chain.empty())
        text +=
            u'\n' + rek->pair().line->GetListText() + _(" summa: Sum") + QString::number(rek->pair().column);
    QString detail;
    if (const auto* ev = dynamic_cast<const zq::util::TEvalExpError*>(error))
        detail = zq::util::GetEvalErrorMessage(ev->code(), QString()).trimmed() + QStringLiteral(" : ") +
                 ev->detailText();
    else if (const auto* zqe = dynamic_cast<const zq::util::EZQError*>(error); zqe && !rek)
        detail = zqe->message();
    else if (error && !rek)
        detail = QString::fromUtf8(error->what());
    if (!detail.isEmpty())
        text += u'\n' + detail;
    // Emptied only now, because the chain above was copied from it.
    m_columnStack->clear();
    zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error, text, _("Viga"));
}

} // namespace zq::statements
