/*
 * Turns the journal rows of one or two periods into four in-memory tables and eight totals.
 * Compute wraps ComputeTables with the module's entry in the value cache. ComputeTables reads the
 * account settings, runs its statements in one snapshot transaction, gathers the rounded amounts
 * by code in Rows, and then folds the small rows, fills the tables and sums the totals. Folding
 * reorders the gathered rows, so both periods must be in before it starts. The periods, currency
 * and precision are plain fields that have to be set beforehand.
 */
#include "finance/tax/myygituluaru.h"

#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "core/util/rounding.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"

#include <QHash>

#include <algorithm>

namespace zq::tax {

using zq::db::FieldType;
using zq::db::MemDataSet;
using zq::util::_;

namespace {

const QString kApTulud = QStringLiteral("AP_TULUD");
const QString kVpTulud = QStringLiteral("VP_TULUD");

// Every table keeps at most this many rows of its own.
constexpr int kMaxOwnRows = 10;

// The journal rows of the period on the accounts, with the row's country
// (the company's when it has none) and its activity and EMTAK codes (the
// company's defaults when it has them): the values of the company and of the
// user are bound, the account condition is built by the filter guard.
QString periodRows(const QString& accountCondition) {
    // The codes are completed here, inside the derived table, so the outer statements group and
    // join on the substituted codes: a row without an activity code joins the register under the
    // company's default. The casts give the bare parameters a type. Both ends of the period are
    // included. The account condition is appended as it stands, so it must begin with AND and use
    // the alias KR.
    return QStringLiteral(
               "SELECT COALESCE(KR.RIIGI_KOOD, CAST(:FIR_RIIK AS VARCHAR(10))) AS RIIGI_KOOD, "
               "COALESCE(KR.TEGEVUSALA_KOOD, CAST(:DEF_TEGEVUSALA AS VARCHAR(25))) AS TEGEVUSALA_KOOD, "
               "COALESCE(KR.EMTAK_KOOD, CAST(:DEF_EMTAK AS VARCHAR(25))) AS EMTAK_KOOD, "
               "KR.KANDE_KUUP, KR.PVAL_KOOD, KR.D_SUM, KR.K_SUM FROM KANDE_READ KR "
               "WHERE KR.KANDE_KUUP BETWEEN :PER_ALGUS AND :PER_LOPP AND KR.STATE=0") +
           accountCondition;
}

// Credit minus debit in the presentation currency, each row at the rate of
// its own entry date.
QString saldoSql() {
    return zq::ledger::TdmZQMainData::EsitusSaldoSql(QStringLiteral("X.KANDE_KUUP"),
                                                     QStringLiteral("X.PVAL_KOOD"),
                                                     QStringLiteral("CAST(:ESITUS_VAL AS VARCHAR(3))"),
                                                     QStringLiteral("X.K_SUM"), QStringLiteral("X.D_SUM"));
}

QString text(zq::db::Query& q, int column) {
    return q.isNull(column) ? QString() : q.value(column).toString();
}

// A value that does not convert to a decimal counts as a default Decimal, so it does not stop the
// run.
double amount(zq::db::Query& q, int column) {
    return zq::Decimal::fromVariant(q.value(column)).value_or(zq::Decimal()).toDouble();
}

// The cents format is only the starting one; ComputeTables replaces it with that of the chosen
// precision on each run.
void addAmountFields(MemDataSet& t) {
    for (const QString& name : {kApTulud, kVpTulud}) {
        zq::db::Field& f = t.addField(name, FieldType::Double);
        f.setDisplayWidth(14);
        f.setDisplayFormat(QStringLiteral("#,##0.00"));
    }
}

} // namespace

// The rows of one table while the statements run, found by their code.
struct TdmMyygiTuluAru::Rows {
    // index holds positions in rows, not pointers, so it survives the vector's growth, but not the
    // sorting and cutting in CollapseSmallRows. No row may be looked up after that.
    std::vector<TMyygiRida> rows;
    QHash<QString, std::size_t> index;

    // Finds the row of a code or adds one with zero amounts. The name is taken from the first call
    // for the code and later ones are ignored. The reference holds only until the next row is
    // added to the same Rows, since push_back may move the elements.
    TMyygiRida& row(const QString& kood, const QString& nimi) {
        const auto it = index.constFind(kood);
        if (it != index.constEnd())
            return rows[it.value()];
        // The size before the push is the position the new row gets, so this line has to come
        // first.
        index.insert(kood, rows.size());
        rows.push_back({kood, nimi, 0, 0});
        return rows.back();
    }
};

bool CollapseSmallRows(std::vector<TMyygiRida>& rows, bool shareRule) {
    // Only the report period's amount decides the order and the folding. Rows with equal amounts
    // stay in the order the statements delivered them.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TMyygiRida& a, const TMyygiRida& b) { return a.ap > b.ap; });
    if (rows.empty())
        return false;
    // With amounts 100, 12, 9, 8 and 7 the threshold is 10: the first two rows stay, and the other
    // three become one row of 24. A code found only in the comparison period has ap 0, so it folds
    // whenever the largest amount is positive.
    const double threshold = rows.front().ap * 0.1;
    // The size stands for "nothing folded yet", as no row has that position.
    std::size_t first = rows.size();
    double ap = 0;
    double vp = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The count limit applies from i = 10, the 11th row, so a table has at most eleven rows
        // with the folded one.
        const bool fold = int(i) + 1 > kMaxOwnRows || (shareRule && rows[i].ap < threshold);
        if (!fold)
            continue;
        if (first == rows.size())
            first = i;
        ap += rows[i].ap;
        vp += rows[i].vp;
    }
    if (first == rows.size())
        return false;
    // The order puts every folded row after the kept ones.
    rows.resize(first);
    rows.push_back({QString(), QString(), ap, vp});
    return true;
}

TdmMyygiTuluAru::TdmMyygiTuluAru(zq::statements::KujuAruCacheHost& host, zq::ledger::TdmZQMainData& mainData)
    : TdmCachedAruBaas(host, kXbrlLisa32)
    , m_dm(mainData)
    , m_trAruanne(std::make_unique<zq::db::Transaction>(
          mainData.GetFirmaBaas(),
          zq::db::TransactionOptions{.isolation = zq::db::Isolation::Snapshot, .readOnly = true})) {
    // The country tables' handlers capture this object, so the tables must not outlive it.
    defineTables();
}

TdmMyygiTuluAru::~TdmMyygiTuluAru() {
    // The tables go first, while the main data module and the transaction their owner holds are
    // still there; a transaction still open is then rolled back.
    m_elSise.reset();
    m_elValja.reset();
    m_takl.reset();
    m_emtak.reset();
    if (m_trAruanne && m_trAruanne->isActive())
        m_trAruanne->rollback();
}

void TdmMyygiTuluAru::defineTables() {
    const auto country = [this](const QString& other) {
        auto t = std::make_unique<MemDataSet>();
        t->addField(QStringLiteral("RIIGI_KOOD"), FieldType::VarChar, 10)
            .setDisplayLabel(QStringLiteral("RIIK"));
        t->addField(QStringLiteral("RIIGI_NIMI"), FieldType::VarChar, 100, zq::db::FieldKind::Calculated)
            .setDisplayWidth(35);
        addAmountFields(*t);
        // The country name is not stored but worked out from the code. The folded row has an empty
        // code and so shows the table's own text for other countries.
        t->onCalcFields = [this, other](zq::db::DataSet& ds) {
            const QString kood = ds.value(QStringLiteral("RIIGI_KOOD")).toString().trimmed();
            ds.setValue(QStringLiteral("RIIGI_NIMI"), kood.isEmpty() ? other : m_dm.GetRiigiNimi(kood, 0));
        };
        return t;
    };
    m_elSise = country(_("Muud Euroopa Liidu riigid"));
    m_elValja = country(_("Muud riigid väljaspool Euroopa Liidu riike"));
    const auto coded = [](const QString& key, const QString& label, const QString& name, int nameSize) {
        auto t = std::make_unique<MemDataSet>();
        zq::db::Field& k = t->addField(key, FieldType::VarChar, 25);
        k.setDisplayLabel(label);
        k.setDisplayWidth(10);
        t->addField(name, FieldType::VarChar, nameSize).setDisplayWidth(35);
        addAmountFields(*t);
        // Runs at the post in fillTable, after the name was set, and so replaces the folded row's
        // empty name. A row whose own code is empty gets the same name.
        t->beforePost = [key, name](zq::db::DataSet& ds) {
            if (ds.value(key).toString().trimmed().isEmpty())
                ds.setValue(name, _("Muud"));
        };
        return t;
    };
    // The names are as long as their registers' columns.
    m_takl = coded(QStringLiteral("TEGEVUSALA_KOOD"), QStringLiteral("TEG.ALA"),
                   QStringLiteral("TEGEVUSALA_NIMI"), 150);
    m_emtak = coded(QStringLiteral("EMTAK_KOOD"), QStringLiteral("EMTAK"), QStringLiteral("EMTAK_NIMI"), 500);
}

QString TdmMyygiTuluAru::GetYldParam(const QString& name, bool required) {
    const QString value = m_dm.settings().GetYldParamStr(name, m_dm.KPLAAN_ID()).trimmed();
    if (value.isEmpty() && required)
        throw zq::util::EZQError(_("Parameeter ") + name + _(" väärtustamata"));
    return value;
}

QString TdmMyygiTuluAru::GetYmardTapsusText() const {
    switch (YmardTapsus) {
    case 0:
        return QStringLiteral("0.01");
    case 1:
        return QStringLiteral("1.0");
    case 2:
        return QStringLiteral("1000");
    default:
        return {};
    }
}

QString TdmMyygiTuluAru::GetDisplayFormat() const {
    return YmardTapsus == 1 || YmardTapsus == 2 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.00");
}

double TdmMyygiTuluAru::RoundSumma(double value) const {
    switch (YmardTapsus) {
    case 0:
        return zq::util::RoundCent(value);
    case 1:
        return zq::util::Round1(value);
    case 2:
        return zq::util::Round1000(value);
    default:
        // An unknown precision leaves the amount unrounded, and GetDisplayFormat then shows it
        // with two decimals.
        return value;
    }
}

QString TdmMyygiTuluAru::AccountCondition(const QString& accounts) {
    // The brackets keep alternatives joined with OR inside the condition; without them an
    // alternative would escape the period and state conditions before it.
    return QStringLiteral(" AND (") +
           zq::util::FilterExprToSql(accounts, QStringLiteral("KR.KONTO_NR"), zq::util::fvkInteger) +
           QStringLiteral(")");
}

QString TdmMyygiTuluAru::CountrySql(const QString& accountCondition) const {
    // Grouped by all three codes although only the country is read, which gives the amounts the
    // same grain as ActivitySql before they are rounded. runCountryQuery reads the balance as
    // column 3.
    return QStringLiteral("SELECT X.RIIGI_KOOD, X.TEGEVUSALA_KOOD, X.EMTAK_KOOD, ") + saldoSql() +
           QStringLiteral(" AS SALDO FROM (") + periodRows(accountCondition) +
           QStringLiteral(") X GROUP BY 1, 2, 3");
}

QString TdmMyygiTuluAru::ActivitySql(const QString& accountCondition) const {
    // The register names depend on their codes, so grouping by them splits nothing further as long
    // as a code is unique in its register. runActivityQuery reads the columns by position, the
    // balance as column 5.
    return QStringLiteral(
               "SELECT X.TEGEVUSALA_KOOD, TEGEVUSALAD.TEGEVUSALA_NIMI, X.RIIGI_KOOD, X.EMTAK_KOOD, "
               "EMTAKID.EMTAK_NIMI, ") +
           saldoSql() + QStringLiteral(" AS SALDO FROM (") + periodRows(accountCondition) +
           QStringLiteral(") X LEFT JOIN TEGEVUSALAD ON TEGEVUSALAD.TEGEVUSALA_KOOD = X.TEGEVUSALA_KOOD "
                          "LEFT JOIN EMTAKID ON EMTAKID.EMTAK_KOOD = X.EMTAK_KOOD GROUP BY 1, 2, 3, 4, 5");
}

void TdmMyygiTuluAru::Compute() {
    Register(0, 0);
    try {
        ComputeTables();
    } catch (...) {
        // The caller frees the module once; the cache only forgets it.
        Detach();
        throw;
    }
    // Reached only on success; a failure has already left through the handler above.
    Unregister(true);
}

namespace {

// The values that are the same for both periods; only the dates change between the runs.
struct TBinding {
    QVariant firRiik;
    QVariant defTegevusala;
    QVariant defEmtak;
    QString esitusValuuta;
};

void bindPeriod(zq::db::Query& q, const TBinding& b, const QDate& from, const QDate& to) {
    q.setParam(QStringLiteral("FIR_RIIK"), b.firRiik);
    q.setParam(QStringLiteral("DEF_TEGEVUSALA"), b.defTegevusala);
    q.setParam(QStringLiteral("DEF_EMTAK"), b.defEmtak);
    q.setParam(QStringLiteral("ESITUS_VAL"), b.esitusValuuta);
    q.setParam(QStringLiteral("PER_ALGUS"), from);
    q.setParam(QStringLiteral("PER_LOPP"), to);
}

// An empty default is bound as null, so COALESCE leaves the missing code null and text() later
// turns it into the empty code.
QVariant orNull(const QString& value) {
    return value.isEmpty() ? QVariant() : QVariant(value);
}

} // namespace

// The accounts alone do not place an amount: the country must also be on the side euTable asks
// for. A row that fails this is skipped, not moved to the other table.
void TdmMyygiTuluAru::runCountryQuery(const QString& sql, bool comparison, bool euTable, Rows& rows) {
    zq::db::Query q(*m_trAruanne, sql);
    const TBinding b{orNull(m_dm.GetFirRiigiKood()), orNull(m_dm.GetDefTegevusalaKood()),
                     orNull(m_dm.GetDefEmtakKood()), EsitusValuuta.trimmed()};
    bindPeriod(q, b, comparison ? VPAlgus : PerAlgus, comparison ? VPLopp : PerLopp);
    q.open();
    while (q.next()) {
        const QString kood = text(q, 0);
        // Membership at the report period's end, so a country stays in one
        // table for both periods.
        if (m_dm.IsEuRiik(kood, PerLopp) != euTable)
            continue;
        // Each group is rounded before it is added, so a country's amount is a sum of rounded
        // parts: at whole units, two parts of 0.4 give 0, not 1.
        TMyygiRida& r = rows.row(kood, QString());
        (comparison ? r.vp : r.ap) += RoundSumma(amount(q, 3));
    }
    q.close();
}

// One statement feeds two tables. The same rounded amount goes to the activity and to the EMTAK
// code, so both tables break down the same turnover.
void TdmMyygiTuluAru::runActivityQuery(const QString& sql, bool comparison, Rows& takl, Rows& emtak) {
    zq::db::Query q(*m_trAruanne, sql);
    const TBinding b{orNull(m_dm.GetFirRiigiKood()), orNull(m_dm.GetDefTegevusalaKood()),
                     orNull(m_dm.GetDefEmtakKood()), EsitusValuuta.trimmed()};
    bindPeriod(q, b, comparison ? VPAlgus : PerAlgus, comparison ? VPLopp : PerLopp);
    q.open();
    while (q.next()) {
        const double summa = RoundSumma(amount(q, 5));
        // The two references may live side by side because they come from different Rows.
        TMyygiRida& t = takl.row(text(q, 0), text(q, 1));
        (comparison ? t.vp : t.ap) += summa;
        TMyygiRida& e = emtak.row(text(q, 3), text(q, 4));
        (comparison ? e.vp : e.ap) += summa;
    }
    q.close();
}

void TdmMyygiTuluAru::fillTable(MemDataSet& table, Rows& rows, bool shareRule) {
    CollapseSmallRows(rows.rows, shareRule);
    const QString key = table.fieldList().at(0)->fieldName();
    const QString name = table.fieldList().at(1)->fieldName();
    // In the country tables the second field is calculated, so only the activity and EMTAK tables
    // get a name written.
    const bool namedRows = table.fieldList().at(1)->kind() == zq::db::FieldKind::Data;
    for (const TMyygiRida& r : rows.rows) {
        table.append();
        table.setValue(key, r.kood);
        if (namedRows)
            table.setValue(name, r.nimi);
        table.setValue(kApTulud, r.ap);
        table.setValue(kVpTulud, r.vp);
        table.post();
    }
    // The folded row takes its place among the others by its amount.
    table.sortBy(kApTulud, true);
}

void TdmMyygiTuluAru::ComputeTables() {
    MemDataSet* tables[] = {m_elSise.get(), m_elValja.get(), m_takl.get(), m_emtak.get()};
    // Emptied before the settings are read, so a missing setting or a failing statement leaves
    // empty tables, not the rows of an earlier run.
    for (MemDataSet* t : tables) {
        t->close();
        t->emptyTable();
    }
    const QString elSise = AccountCondition(GetYldParam(kind + QStringLiteral("_MYYK_EL_SISE"), true));
    const QString elValja = AccountCondition(GetYldParam(kind + QStringLiteral("_MYYK_EL_VALJA"), true));
    const QString takl = AccountCondition(GetYldParam(kind + QStringLiteral("_MYYK_TAKL"), true));

    Rows sise, valja, tegevusalad, emtakid;
    // All statements of both periods run in this one snapshot, so entries committed meanwhile
    // cannot make the tables disagree.
    zq::db::TransactionScope scope(*m_trAruanne);
    // The second pass adds to the same Rows, so a code found in both periods has one row with both
    // amounts. Without a comparison period every vp, and with it every VP total, is 0.
    for (const bool comparison : {false, true}) {
        if (comparison && !VordlusPeriood)
            break;
        runCountryQuery(CountrySql(elSise), comparison, true, sise);
        runCountryQuery(CountrySql(elValja), comparison, false, valja);
        runActivityQuery(ActivitySql(takl), comparison, tegevusalad, emtakid);
    }
    scope.commit();

    fillTable(*m_elSise, sise, true);
    fillTable(*m_elValja, valja, true);
    fillTable(*m_takl, tegevusalad, true);
    fillTable(*m_emtak, emtakid, false);

    // Summed after the folding, which loses nothing, as the folded row carries the sums of the
    // rows it replaced.
    const auto total = [](const Rows& rows, bool comparison) {
        double sum = 0;
        for (const TMyygiRida& r : rows.rows)
            sum += comparison ? r.vp : r.ap;
        return sum;
    };
    Myyk_EL_Sise_AP_Kokku = total(sise, false);
    Myyk_EL_Sise_VP_Kokku = total(sise, true);
    Myyk_EL_Valja_AP_Kokku = total(valja, false);
    Myyk_EL_Valja_VP_Kokku = total(valja, true);
    Myyk_Takl_AP_Kokku = total(tegevusalad, false);
    Myyk_Takl_VP_Kokku = total(tegevusalad, true);
    Myyk_EMTAK_AP_Kokku = total(emtakid, false);
    Myyk_EMTAK_VP_Kokku = total(emtakid, true);

    for (MemDataSet* t : tables) {
        for (const QString& f : {kApTulud, kVpTulud})
            t->fieldByName(f).setDisplayFormat(GetDisplayFormat());
        t->first();
    }
}

// The names are compared exactly, case included. found tells a total that is really 0 from a name
// not served here; the EMTAK totals are not served.
double TdmMyygiTuluAru::GetValue(const QString& name, bool& found) {
    const struct {
        const char* name;
        const double* value;
    } served[] = {
        {"Myyk_EL_Sise_AP_Kokku", &Myyk_EL_Sise_AP_Kokku},
        {"Myyk_EL_Sise_VP_Kokku", &Myyk_EL_Sise_VP_Kokku},
        {"Myyk_EL_Valja_AP_Kokku", &Myyk_EL_Valja_AP_Kokku},
        {"Myyk_EL_Valja_VP_Kokku", &Myyk_EL_Valja_VP_Kokku},
        {"Myyk_Takl_AP_Kokku", &Myyk_Takl_AP_Kokku},
        {"Myyk_Takl_VP_Kokku", &Myyk_Takl_VP_Kokku},
    };
    for (const auto& s : served)
        if (name == QLatin1String(s.name)) {
            found = true;
            return *s.value;
        }
    found = false;
    return 0;
}

} // namespace zq::tax
