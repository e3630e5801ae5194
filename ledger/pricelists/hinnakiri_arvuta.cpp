// The recalculation of a price list from its rules: set-based statements for
// coefficient rules, one stored call per item for formula rules, and the
// removal of the rows no rule priced in the run.
#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/date_text.h"
#include "core/util/error.h"
#include "core/util/evaluator.h"
#include "core/util/filter_sql.h"
#include "core/util/rounding.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/pricelists/hinnakirjad.h"

using namespace zq::util;

namespace zq::ledger::pricelists {

namespace {

// Recalculates the current list inside one unit of work, walking its rules in order and letting
// each write prices for the items its filters select. RecalcHinnakiri settles what happens to
// manual prices and then hands over to recalcHinnakiri, which stamps the head, sends each rule to
// recalcValem or recalcKoef and finally deletes rows with another stamp. Both rule methods read
// the current record of m_quHKKIrRid, so they work only from within that loop. Their SQL is put
// together from the same pieces and relies on fixed aliases, with A0 as the item priced.
QString trimmedValue(const zq::db::DataSet& ds, const char* name) {
    return ds.value(QString::fromLatin1(name)).toString().trimmed();
}

// The base price of an item: its own, else its base item's; the currency
// goes with the price that is used.
const char* const kOwnBase = "COALESCE(A0.BAASHIND, AB.BAASHIND)";
// Tests the price and not the currency, so that an item with its own price but no currency is not
// given the currency of its base item. The result may then be null, and recalcKoef falls back to
// the list's currency.
const char* const kOwnBaseVal = "CASE WHEN A0.BAASHIND IS NOT NULL THEN A0.VAL_KOOD ELSE AB.VAL_KOOD END";

// Expects the item under the alias A0 and adds AB, its base item, and on demand HKP0 and HKR0, the
// default list and its price. The left joins keep items that lack them. :DEF_HK_ID is in the text
// only for a defHkId above 0, so callers bind it under the same test.
QString joinsFor(int defHkId) {
    QString sql = QStringLiteral(" left join ARTIKKEL AB on AB.ART_ID = A0.BAAS_ART_ID");
    if (defHkId > 0)
        sql +=
            QStringLiteral(" left join HK_PAIS HKP0 on HKP0.HK_ID = :DEF_HK_ID"
                           " left join HK_RIDA HKR0 on HKR0.HK_ID = HKP0.HK_ID and HKR0.ART_ID = A0.ART_ID");
    return sql;
}

} // namespace

// Turns the filters of the current rule into conditions that must all hold. Each begins with AND,
// so the lines have to follow a WHERE that already has a condition. A rule without filters adds
// nothing and covers every item the caller selects.
void TdmHinnakirjad::AddHKKirFilter(QStringList& lines, const QString& alias) {
    const zq::db::DataSet& kir = *m_quHKKIrRid;
    const QString a = alias.isEmpty() ? QStringLiteral("ARTIKKEL") : alias;
    // Ids, groups and suppliers are whole numbers and the base price a real:
    // a stored filter can never put anything else into the statement.
    struct Rule {
        const char* filter;
        QString column;
        bool quote;
        int kind;
        bool keepBlanks;
    };
    const Rule rules[] = {
        {"ART_KOOD_FILT", a + QStringLiteral(".ART_ID"), true, fvkText, true},
        {"GRUP_FILT", a + QStringLiteral(".ART_G_ID"), false, fvkInteger, false},
        {"HANKJA_FILTER", QStringLiteral("ART_HANKIJAD.PART_ID"), false, fvkInteger, false},
        {"HINNA_FILTER", a + QStringLiteral(".BAASHIND"), false, fvkReal, false},
        {"ALAMG_FILT", a + QStringLiteral(".ART_SUB_ID"), false, fvkInteger, false},
    };
    for (const Rule& r : rules) {
        const QString text = trimmedValue(kir, r.filter);
        // An empty filter sets no limit, so it is left out and not turned into a condition that
        // nothing meets.
        if (text.isEmpty())
            continue;
        const QString cond = FilterExprToSql(text, r.column, r.quote, r.kind, r.keepBlanks);
        if (QLatin1String(r.filter) == QLatin1String("HANKJA_FILTER"))
            // Any supplier of the item may match, and the item is selected
            // once however many do: formula and coefficient rules alike.
            lines << QStringLiteral("AND(EXISTS(SELECT 1 FROM ART_HANKIJAD WHERE ART_HANKIJAD.ART_ID = ") +
                         a + QStringLiteral(".ART_ID AND (") + cond + QStringLiteral(")))");
        else
            lines << QStringLiteral("AND(") + cond + QLatin1Char(')');
    }
    // Both sides are put in upper case, so "tk" in the rule also finds items measured in "TK".
    if (const QString yhik = trimmedValue(kir, "YHIKU_FILTER"); !yhik.isEmpty())
        lines << QStringLiteral("AND(") +
                     FilterExprToSql(yhik.toUpper(), QStringLiteral("UPPER(") + a + QStringLiteral(".YHIK)"),
                                     true, fvkText, false) +
                     QLatin1Char(')');
    // Selects a base item together with its variants: a filter for X1 finds the items whose
    // BAAS_ART_ID is X1 and X1 itself. The two lines share one outer bracket, opened in the first
    // and closed in the second; without it the OR would let items past all the other conditions.
    if (const QString baas = trimmedValue(kir, "BAAS_ART_FILT"); !baas.isEmpty()) {
        lines << QStringLiteral("AND((") +
                     FilterExprToSql(baas, a + QStringLiteral(".BAAS_ART_ID"), true, fvkText, true) +
                     QLatin1Char(')');
        lines << QStringLiteral(" OR (") +
                     FilterExprToSql(baas, a + QStringLiteral(".ART_ID"), true, fvkText, true) +
                     QStringLiteral("))");
    }
}

// Returns true after a finished run and false when no list is open or the user cancels; errors are
// thrown. An edited head is posted first, because the statements read HK_PAIS from the database
// and not from the form.
bool TdmHinnakirjad::RecalcHinnakiri() {
    zq::db::QueryDataSet& pais = *m_quHKPais;
    if (!pais.isActive() || pais.isEmpty())
        return false;
    if (pais.isEditing())
        pais.post();
    const int hkId = pais.value(QStringLiteral("HK_ID")).toInt();
    const int manual = CountKasitsiHinnad(hkId);
    // With no manual prices there is nothing to keep, so the question is skipped and overwriting
    // stays on.
    bool overwrite = true;
    if (manual >= 1) {
        THKArvutusKysimus q;
        q.caption = pais.value(QStringLiteral("NIMI")).toString();
        q.title = QStringLiteral("Arvutame hinnakirja üle?");
        q.text = _("Valige kas artiklite käsitsi määratud hinnad asendada arvutatutega.") + QLatin1Char(' ') +
                 _("Kokku on hinnakirjas %d sellist artiklit.")
                     .replace(QStringLiteral("%d"), QString::number(manual));
        q.choices = {_("Säilita käsitsi määratud hinnad"), _("Kirjuta käsitsi määratud hinnad üle")};
        q.manualCount = manual;
        // Without anyone to ask, the answer is taken as cancel, so manual prices are not
        // overwritten unasked.
        const THKArvutusValik choice = m_kysija ? m_kysija->AskHKArvutus(q) : THKArvutusValik::Katkesta;
        if (choice == THKArvutusValik::Katkesta)
            return false;
        overwrite = choice == THKArvutusValik::KirjutaYle;
    }
    // Created after the question, so the wait cursor does not stand over the dialog.
    TMyHourGlass wait;
    // The rates are those of the current day, so a new run must not reuse what an earlier one
    // looked up.
    m_hkValKurss.clear();
    try {
        runHKWork([&] { recalcHinnakiri(hkId, overwrite); });
    } catch (...) {
        // The head shows the stamp the database has again.
        if (pais.isActive() && !pais.isEmpty())
            pais.refreshRecord();
        throw;
    }
    pais.refreshRecord();
    return true;
}

// Finds the default list to take base prices from, as of the day nearest today on which the
// current list is valid. A list that ran out last week uses the default list of its last day, one
// starting next month that of its first day, and any other that of today.
int TdmHinnakirjad::recalcDefaultHkId() {
    const zq::db::DataSet& pais = *m_quHKPais;
    const QDate today = QDate::currentDate();
    QDate d = today;
    const QDate kuni = pais.value(QStringLiteral("HK_KASUTUSEL_KUNI")).toDate();
    const QDate alates = pais.value(QStringLiteral("HK_KASUTUSEL_ALATES")).toDate();
    if (kuni.isValid() && kuni < today)
        d = kuni;
    else if (alates.isValid() && alates > today)
        d = alates;
    // A missing start or end date leaves that side open. When several default lists cover the day,
    // the lowest HK_ID is taken, so repeated runs agree.
    const int id =
        zq::db::selectValue(trBaasAndmed(),
                            QStringLiteral("select HK_ID from HK_PAIS where KASUTA_VAIKIMISI=1 and "
                                           "(HK_KASUTUSEL_KUNI is null or HK_KASUTUSEL_KUNI>=:D) and "
                                           "(HK_KASUTUSEL_ALATES is null or HK_KASUTUSEL_ALATES<=:D) "
                                           "order by HK_ID"),
                            {{QStringLiteral("D"), d}})
            .toInt();
    // Stops the run, since going on would quietly price the items from another source than the
    // list asks for.
    if (id == 0)
        throw EZQError(_("Ei leia vaikimisi hinnakirja '") + zq::util::DateText(d) + QLatin1Char('\''));
    return id;
}

// Has to be called inside runHKWork: the stamp, the prices and the deletions belong together, and
// a stamp kept without its prices would misstate what was calculated.
void TdmHinnakirjad::recalcHinnakiri(int hkId, bool overwrite) {
    zq::db::Transaction& tr = trBaasAndmed();
    zq::db::QueryDataSet& pais = *m_quHKPais;
    // A new stamp for the run, later than the last one also within the same
    // millisecond: the clean-up tells this run's rows by it.
    {
        // With a stored stamp of .120 and a clock that also shows .120, the new stamp is .121.
        // Were the two equal, rows of the last run would look like rows of this one and escape the
        // deletion at the end.
        zq::db::Query stamp(tr, QStringLiteral("UPDATE HK_PAIS SET ARVUTATUD = IIF(ARVUTATUD IS NOT NULL AND "
                                               "ARVUTATUD >= CURRENT_TIMESTAMP, DATEADD(1 MILLISECOND TO "
                                               "ARVUTATUD), CURRENT_TIMESTAMP) WHERE HK_ID = :H"));
        stamp.setParam(QStringLiteral("H"), hkId);
        stamp.execute();
    }
    pais.refreshRecord();

    zq::db::QueryDataSet& kir = *m_quHKKIrRid;
    // The rules may be showing under another statement, for instance a narrowed one. Pricing needs
    // them all, in JARJEKORD order, so the stored statement is put back first.
    if (!m_hkKirRidSql.isEmpty() && kir.sql() != m_hkKirRidSql) {
        kir.close();
        kir.setSql(m_hkKirRidSql);
    }
    const bool wasClosed = !kir.isActive();
    if (wasClosed)
        kir.open();

    int defHkId = 0;
    // The default list itself is excepted, as it would otherwise look up its base prices in a
    // default list that may be itself. A defHkId of 0 means that the items' own base prices are
    // used.
    if (pais.value(QStringLiteral("BAASHIND_ALLIKAS")).toInt() == 1 &&
        pais.value(QStringLiteral("KASUTA_VAIKIMISI")).toInt() == 0)
        defHkId = recalcDefaultHkId();

    // Applies to every rule. An empty ART_KASUTUS counts as 0 and passes, while an item whose
    // ART_AVALIK is null is left out when the list is limited by that flag.
    QString cond = QStringLiteral("A0.ON_AKTIIVNE = 1 AND COALESCE(A0.ART_KASUTUS, 0) <> 2");
    if (pais.value(QStringLiteral("ART_AVALIK_FILT")).toInt() == 1)
        cond += QStringLiteral(" AND A0.ART_AVALIK = 1");

    kir.disableControls();
    try {
        // The order decides the price, since a later coefficient rule overwrites the rows of an
        // earlier one. If rule 1 gives all items 1.2 and rule 2 gives group 7 1.1, an item of
        // group 7 ends with 1.1. A filled VALEM goes before KOEF, which is then not used here.
        for (kir.first(); !kir.eof(); kir.next()) {
            if (!trimmedValue(kir, "VALEM").isEmpty())
                recalcValem(hkId, overwrite, defHkId, cond);
            else
                recalcKoef(hkId, overwrite, defHkId, cond);
        }
        // Rows priced in this run carry the head's new stamp, and those with an older one go, such
        // as items that no rule selects any longer. Anything that writes prices during the run,
        // STORE_UPD_HK_RID included, must therefore leave the current stamp on them. When manual
        // prices are kept, their rows stay even with an old stamp.
        zq::db::Query clean(
            tr, QStringLiteral("DELETE FROM HK_RIDA WHERE HK_ID = :H AND PAIS_ARVUTATUD <> "
                               "(SELECT HK_PAIS.ARVUTATUD FROM HK_PAIS WHERE HK_PAIS.HK_ID = :H)") +
                    (overwrite ? QString() : QStringLiteral(" AND KASITSI_KIRJUTATUD = 0")));
        clean.setParam(QStringLiteral("H"), hkId);
        clean.execute();
    } catch (...) {
        kir.enableControls();
        throw;
    }
    kir.enableControls();
    // Closes the set again if it was opened just for the run.
    if (wasClosed)
        kir.close();
}

// Looks a rate up once per run and currency pair. The key holds the direction, so "USD>EUR" and
// "EUR>USD" are separate entries.
double TdmHinnakirjad::hkValKurss(const QString& fromVal, const QString& toVal) {
    const QString key = fromVal + QLatin1Char('>') + toVal;
    if (auto it = m_hkValKurss.constFind(key); it != m_hkValKurss.cend())
        return *it;
    // A rate to eight places: the conversion keeps four of its amount.
    const QVariant v = zq::db::selectValue(
        trBaasAndmed(),
        QStringLiteral(
            "SELECT ESITUS_SUMD(CURRENT_DATE, CAST(:F AS VARCHAR(3)), CAST(:T AS VARCHAR(3)), 10000) "
            "FROM RDB$DATABASE"),
        {{QStringLiteral("F"), fromVal}, {QStringLiteral("T"), toVal}});
    // Converting 10000 units and dividing moves the decimal point: a result of 11234.5678 gives
    // the rate 1.12345678, where converting a single unit would have kept just 1.1235. A null
    // result is cached as 0.
    const double rate = zq::Decimal::fromVariant(v).value_or(zq::Decimal()).toDouble() / 10000.0;
    m_hkValKurss.insert(key, rate);
    return rate;
}

// Prices one formula rule: selects the items with their base prices, evaluates the formula for
// each and stores the result through STORE_UPD_HK_RID. The result is taken as already being in the
// list's currency, so conversion is up to the formula: BAASHIND * VAL_KURSS * 1.2 with base 10 and
// rate 1.1 gives 13.2.
void TdmHinnakirjad::recalcValem(int hkId, bool overwrite, int defHkId, const QString& itemCondition) {
    zq::db::Transaction& tr = trBaasAndmed();
    const zq::db::DataSet& kir = *m_quHKKIrRid;
    const QString listVal = m_quHKPais->value(QStringLiteral("VAL_KOOD")).toString().trimmed();
    const bool ymarda = m_quHKPais->value(QStringLiteral("YMARDA")).toInt() == 1;
    const int ruleId = kir.value(QStringLiteral("HK_KIR_ID")).toInt();

    QStringList sql{QStringLiteral("SELECT A0.ART_ID,")};
    // A price in the default list is used if it is above 0; a missing or zero one falls back to
    // the item and then to its base item. The two CASE expressions must keep the same branches, or
    // a price would be paired with another source's currency. The columns are read by position
    // below: id, price, currency.
    if (defHkId > 0)
        sql << QStringLiteral(
                   "CASE WHEN HKR0.HIND>0 THEN HKR0.HIND when A0.BAASHIND is not null THEN A0.BAASHIND "
                   "ELSE AB.BAASHIND END AS BAASHIND,")
            << QStringLiteral("CASE WHEN HKR0.HIND>0 THEN HKP0.VAL_KOOD when A0.BAASHIND is not null THEN "
                              "A0.VAL_KOOD ELSE AB.VAL_KOOD END AS VAL_KOOD");
    else
        sql << QString::fromLatin1(kOwnBase) + QStringLiteral(" AS BAASHIND, ") +
                   QString::fromLatin1(kOwnBaseVal) + QStringLiteral(" AS VAL_KOOD");
    sql << QStringLiteral("FROM ARTIKKEL A0") + joinsFor(defHkId) << QStringLiteral("WHERE ") + itemCondition;
    AddHKKirFilter(sql, QStringLiteral("A0"));

    // Compiled once per rule and before any item is read, so a formula that doesn't parse ends the
    // run with a readable message even when the rule selects no items.
    const EvalProgram program = [&] {
        try {
            return EvalProgram::compileExpression(trimmedValue(kir, "VALEM"));
        } catch (const TEvalExpError& e) {
            throw EZQError(GetEvalErrorMessage(e));
        }
    }();
    // The names a price formula reads: the base price and the rate from its
    // currency to the list's.
    enum class Name { Base, Rate, Other };
    // Kept in the order of the program's variable names, because evaluate takes its values by
    // position. BAASHIND and BAAS_HIND are two spellings of the same value.
    std::vector<Name> names;
    bool onlyKnown = true;
    for (const QString& n : program.variableNames()) {
        const QString u = n.toUpper();
        names.push_back(u == QLatin1String("BAASHIND") || u == QLatin1String("BAAS_HIND") ? Name::Base
                        : u == QLatin1String("VAL_KURSS")                                 ? Name::Rate
                                                                                          : Name::Other);
        onlyKnown = onlyKnown && names.back() != Name::Other;
    }

    // The prepared call is kept for further rules and runs, and made anew when the transaction is
    // not the one it was prepared on.
    if (!m_spStoreHKRid || !m_spStoreHKRid->runsOn(tr)) {
        m_spStoreHKRid = std::make_unique<zq::db::Query>(
            tr, QStringLiteral("EXECUTE PROCEDURE STORE_UPD_HK_RID(:HK_ID, :HIND, :HK_KIR_ID, "
                               ":KASITSI_KIRJUTATUD_YLE, :ART_ID)"));
        m_spStoreHKRid->prepare();
    }
    zq::db::Query& store = *m_spStoreHKRid;
    // These three hold for the whole rule, and a reused statement still has those of the previous
    // one. The price and the item are set in the loop.
    store.setParam(QStringLiteral("HK_ID"), hkId);
    store.setParam(QStringLiteral("HK_KIR_ID"), ruleId);
    store.setParam(QStringLiteral("KASITSI_KIRJUTATUD_YLE"), overwrite ? 1 : 0);

    zq::db::Query items(tr, sql.join(QLatin1Char('\n')));
    if (defHkId > 0)
        items.setParam(QStringLiteral("DEF_HK_ID"), defHkId);
    items.open();
    std::vector<double> values(names.size());
    while (items.next()) {
        // An item with no price in any source is not skipped; the formula is evaluated with a base
        // of 0.
        const double base = zq::Decimal::fromVariant(items.value(1)).value_or(zq::Decimal()).toDouble();
        const QString itemVal = items.value(2).toString().trimmed();
        double price = 0;
        try {
            if (onlyKnown) {
                // In this branch each name is either the base price or the rate, so two cases are
                // enough. The rate is looked up only if the formula names it, which spares a query
                // for formulas that don't convert.
                for (size_t i = 0; i < names.size(); ++i)
                    values[i] = names[i] == Name::Base ? base : hkValKurss(itemVal, listVal);
                price = program.evaluate(std::span<const double>(values));
            } else {
                // The base price and the currency rate of the item, by name.
                class ItemNames final : public EvalCallbacks {
                public:
                    ItemNames(TdmHinnakirjad& lists, double base, const QString& itemVal,
                              const QString& listVal)
                        : EvalCallbacks(Variable)
                        , m_lists(lists)
                        , m_base(base)
                        , m_itemVal(itemVal)
                        , m_listVal(listVal) {}
                    // Reports a name it doesn't know through found = false and leaves the outcome
                    // to the evaluator. The rate is fetched when it is asked for, as in the branch
                    // above.
                    double variable(const QString& n, bool& found) const override {
                        const QString u = n.toUpper();
                        found = u == QLatin1String("BAASHIND") || u == QLatin1String("BAAS_HIND") ||
                                u == QLatin1String("VAL_KURSS");
                        return !found                            ? 0.0
                               : u == QLatin1String("VAL_KURSS") ? m_lists.hkValKurss(m_itemVal, m_listVal)
                                                                 : m_base;
                    }

                private:
                    TdmHinnakirjad& m_lists;
                    double m_base;
                    // The currency codes are held by reference, which holds good because the
                    // object lives for a single evaluate call while both strings are still in
                    // scope.
                    const QString& m_itemVal;
                    const QString& m_listVal;
                };
                price = program.evaluate(ItemNames(*this, base, itemVal, listVal));
            }
        } catch (const TEvalExpError& e) {
            throw EZQError(GetEvalErrorMessage(e));
        }
        // Rounded after the whole formula has been worked out, so intermediate results keep their
        // precision. The price is then stored with four decimals whether or not the list rounds.
        if (ymarda)
            price = RoundBank(price);
        store.setParam(QStringLiteral("HIND"), zq::Decimal::fromDouble(price, 4).toVariant());
        store.setParam(QStringLiteral("ART_ID"), items.value(0).toString().trimmed());
        store.execute();
    }
}

// Prices one coefficient rule with two statements over all its items: an insert for items without
// a row in the list and an update for rows already there. Both use the same price expression and
// the same filters.
void TdmHinnakirjad::recalcKoef(int hkId, bool overwrite, int defHkId, const QString& itemCondition) {
    zq::db::Transaction& tr = trBaasAndmed();
    const zq::db::DataSet& kir = *m_quHKKIrRid;
    // YMARDA takes effect through the choice of function alone; no rounding is added to the
    // expression afterwards.
    const QString f = m_quHKPais->value(QStringLiteral("YMARDA")).toInt() == 1
                          ? QStringLiteral("ESITUS_SUM")
                          : QStringLiteral("ESITUS_SUMD");
    const QString k = QStringLiteral("CAST(:KOEF AS NUMERIC(18,6))");
    const QString val = QStringLiteral("CAST(:VAL_KOOD AS VARCHAR(3))");
    // Builds the SQL that converts an amount into the list's currency. The coefficient is already
    // part of the amount, so base 10 with KOEF 1.25 is converted as 12.5.
    const auto conv = [&](const QString& from, const QString& amount) -> QString {
        return f + QStringLiteral("(CURRENT_DATE, ") + from + QStringLiteral(", ") + val +
               QStringLiteral(", CAST(") + amount + QStringLiteral(" AS NUMERIC(18,4)))");
    };
    // A base price without a currency is taken to be in the list's own, so source and target are
    // then the same.
    QString price = conv(QStringLiteral("COALESCE(") + QString::fromLatin1(kOwnBaseVal) +
                             QStringLiteral(", ") + val + QLatin1Char(')'),
                         QString::fromLatin1(kOwnBase) + QStringLiteral(" * ") + k);
    // The same preference as in recalcValem: a default-list price above 0 wins and is converted
    // from that list's currency, and otherwise the item's own base price is used.
    if (defHkId > 0)
        price = QStringLiteral("CASE WHEN HKR0.HIND>0 THEN ") +
                conv(QStringLiteral("HKP0.VAL_KOOD"), QStringLiteral("HKR0.HIND * ") + k) +
                QStringLiteral(" ELSE ") + price + QStringLiteral(" END");
    QStringList filter;
    AddHKKirFilter(filter, QStringLiteral("A0"));
    const QString filterText = filter.join(QLatin1Char('\n'));

    // Adds only items that have no row yet, so a manual price is never doubled or replaced here.
    // The join to HK_PAIS supplies the stamp set at the start of the run.
    const QString insert =
        QStringLiteral(
            "INSERT INTO HK_RIDA(HK_ID, ART_ID, HIND, HK_KIR_ID, PAIS_ARVUTATUD, KASITSI_KIRJUTATUD)\n"
            "SELECT HKP1.HK_ID, A0.ART_ID,\n") +
        price +
        QStringLiteral(",\nCAST(:HK_KIR_ID AS INTEGER) AS HK_KIR_ID,\nHKP1.ARVUTATUD AS PAIS_ARVUTATUD, 0 AS "
                       "KASITSI_KIRJUTATUD\nFROM ARTIKKEL A0 join HK_PAIS HKP1 on HKP1.HK_ID = :H\n") +
        joinsFor(defHkId) +
        QStringLiteral("\nWHERE NOT EXISTS(SELECT ART_ID FROM HK_RIDA HKR1 WHERE HKR1.HK_ID = HKP1.HK_ID AND "
                       "HKR1.ART_ID = A0.ART_ID)\nAND ") +
        itemCondition + QLatin1Char('\n') + filterText;
    // Runs after the insert, so it meets the new rows too and gives them the same values again.
    // With overwrite, manual rows are recalculated and lose their mark; without it they are passed
    // over and keep price, rule and stamp.
    const QString update =
        QStringLiteral("UPDATE HK_RIDA HKR SET HIND = (SELECT\n") + price +
        QStringLiteral("\n  FROM ARTIKKEL A0") + joinsFor(defHkId) +
        QStringLiteral(
            "\n  WHERE A0.ART_ID = HKR.ART_ID),\nPAIS_ARVUTATUD = (SELECT HK_PAIS.ARVUTATUD FROM HK_PAIS "
            "WHERE HK_PAIS.HK_ID = :H),\nHK_KIR_ID = :HK_KIR_ID") +
        (overwrite ? QStringLiteral(", KASITSI_KIRJUTATUD = 0") : QString()) +
        QStringLiteral("\nWHERE HK_ID = :H") +
        (overwrite ? QString() : QStringLiteral(" AND KASITSI_KIRJUTATUD = 0")) +
        QStringLiteral("\nAND EXISTS(SELECT A0.ART_ID FROM ARTIKKEL A0\nWHERE A0.ART_ID = HKR.ART_ID\nAND ") +
        itemCondition + QLatin1Char('\n') + filterText + QStringLiteral("\n)");

    const QVariant koef = kir.value(QStringLiteral("KOEF"));
    // Both statements use the same parameter names, which lets one loop bind them; a parameter
    // added to just one would need a test here, as :DEF_HK_ID has.
    for (const QString& text : {insert, update}) {
        zq::db::Query q(tr, text);
        q.setParam(QStringLiteral("H"), hkId);
        q.setParam(QStringLiteral("HK_KIR_ID"), kir.value(QStringLiteral("HK_KIR_ID")).toInt());
        q.setParam(QStringLiteral("KOEF"), koef);
        q.setParam(QStringLiteral("VAL_KOOD"),
                   m_quHKPais->value(QStringLiteral("VAL_KOOD")).toString().trimmed());
        if (defHkId > 0)
            q.setParam(QStringLiteral("DEF_HK_ID"), defHkId);
        q.execute();
    }
}

} // namespace zq::ledger::pricelists
