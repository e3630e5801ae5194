// Posting sales documents whose description asks the posting functions per
// row: every row's revenue account by `$ART_TULUKONTO`, its VAT rate by
// `$ART_KM_ID_TEHING`, the cost of its goods by `$LAO_SOETUS_SUMMA` and the
// item's net weight by `$ART_NETOKAAL`, posted by the journal engine
// (Konteeri with the posting, in one batch a round), against the same values
// read by bare prepared statements per row (the item row, `GET_ART_KM_MAAR`,
// `ART_SOETUS_SUMMA_INT`) and the same entry rows written by prepared
// inserts.
//
//   bench_posting_functions [documents] [rounds]   (default 10,000 and 3)
//
// Documents of 10 rows over 10,000 generated items (every fifth a service,
// the rest stocked with a received cost; 24 % and 9 % rates), so that every
// item comes back about ten times a round: repeated items are answered from
// the engine's caches, the peer asks the database every time. Both sides work
// on their own copy of the demo company in one folder with forced writes off.
// A warm-up round of a tenth of the documents runs on both sides, then the
// rounds alternate which side goes first. After every round both sides'
// rows are compared per account (debits less credits, to the cent) and by
// the quantities in which the rows carry the VAT rate id and the weight, so
// a side that computes another value fails the run. Ratios are our processor
// time over the peer's, the rounds' median: lower is better.

#include "bench/bench_support.h"
#include "core/db/database.h"
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/maindata/demo_setup.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/autopost/contdesc.h"
#include "ledger/journal/kanne.h"
#include "ledger/journal/kanne_lookups.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

using zq::autopost::ContDesc;
using zq::autopost::ContInpVar;
using zq::autopost::ContVarGroup;
using zq::autopost::ContVariableDesc;
using zq::autopost::TRowDesc;
using zq::util::EZQError;
using zq::util::VarData;

namespace {

// The row count is also the array size in Document and the bound of the engine side's row cursor,
// so it has to stay above 0.
constexpr int kRows = 10;
constexpr int kItems = 10000;
constexpr int kLadu = 1;
constexpr int kPartner = 1; // a domestic demo partner: the item's own rate applies
// The sale date lies after the receipt date, so the goods are already in stock on the day for
// which both sides ask the cost.
const QDate kDay(2026, 7, 10);
const QDate kReceived(2026, 1, 2);

// The number is padded with zeros to five digits, so item 7 becomes BF00007. Stock setup, engine
// and peer all build the key here and must go on sharing it.
QString artId(int item) {
    return QStringLiteral("BF%1").arg(item, 5, 10, QLatin1Char('0'));
}

// The net is kept as whole cents, so the peer can write it without rounding. The engine gets the
// same amount as a double.
struct Row {
    int item;     // 0 ... kItems-1
    int kogus;    // 1 ... 5
    qint64 cents; // the row's net
};

struct Document {
    int nr;
    Row rows[kRows];
};

// A fixed seed makes each run post the same documents. The item numbers run on from document to
// document and wrap: document 1 holds items 0 to 9, document 1000 items 9990 to 9999, and document
// 1001 starts at 0 again.
std::vector<Document> makeDocuments(int count) {
    std::vector<Document> docs(static_cast<size_t>(count));
    quint32 seed = 4711;
    for (int i = 0; i < count; ++i) {
        docs[size_t(i)].nr = i + 1;
        for (int r = 0; r < kRows; ++r) {
            // Unsigned arithmetic wraps by definition, so the sequence is the same on each
            // platform. The first step gives 1749903380: the shift by 16 leaves 26701, whose
            // remainder by 5 is 1, so the quantity is 2.
            seed = seed * 1103515245u + 12345u;
            const int kogus = int((seed >> 16) % 5) + 1;
            // The net is quantity times a unit price in cents. The shift by 20 leaves at most
            // 4095, so prices run from 1.00 to 41.95. For the first row it leaves 1668, so the
            // price is 17.68 and the net 2 * 1768 = 3536 cents.
            docs[size_t(i)].rows[r] = {(i * kRows + r) % kItems, kogus,
                                       qint64(kogus) * (100 + (seed >> 20) % 9900)};
        }
    }
    return docs;
}

// The generated items and their stock, received once before the clock.
void makeItems(zq::db::Database& company) {
    zq::db::Transaction tr(company);
    tr.start();
    zq::db::Query art(
        tr, QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, LADUSTATUD, KM_ID, ART_KONT_KLASS_ID, "
                           "YHIKU_NETOKAAL) VALUES (:ART, :NIMI, :LADUSTATUD, :KM, :KLASS, :KAAL)"));
    for (int i = 0; i < kItems; ++i) {
        // With ten consecutive items to a document, its rows 4 and 9 are services and the other
        // eight are stocked goods. The receipt loop below skips the same items and must keep the
        // same test.
        const bool service = i % 5 == 4;
        art.setParam(QStringLiteral("ART"), artId(i));
        art.setParam(QStringLiteral("NIMI"), QStringLiteral("Toode %1").arg(i));
        art.setParam(QStringLiteral("LADUSTATUD"), service ? 0 : 1);
        art.setParam(QStringLiteral("KM"), i % 3 == 2 ? 4 : 1);
        art.setParam(QStringLiteral("KLASS"), service ? 2 : 1);
        // Weights are multiples of 0.125, from 0.125 to 5. Such values are exact in binary, so
        // weight times quantity has no rounding error that could set the two sides apart.
        art.setParam(QStringLiteral("KAAL"), 0.125 * (i % 40 + 1));
        art.execute();
    }
    // The document id is drawn from the generator first, because the head, its rows and the
    // posting call at the end all need it.
    const int id =
        zq::db::selectValue(tr, QStringLiteral("SELECT GEN_ID(L_DOK_HEAD_ID_GEN, 1) FROM RDB$DATABASE"))
            .toInt();
    zq::db::Query head(
        tr, QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, "
                           "STATE, TEH_LIIK_KOOD, DOK_KUUP, SIHT_LADU, MUUDAB_LADU, VAL_KOOD, "
                           "PVAL_KOOD) VALUES (:ID, 900000, 'SL', 1, 5, 'SL', :KUUP, 1, 1, 'EUR', "
                           "'EUR')"));
    head.setParam(QStringLiteral("ID"), id);
    head.setParam(QStringLiteral("KUUP"), kReceived);
    head.execute();
    // One receipt row brings in 100000 pieces of an item, far more than the 1 to 5 that a sales
    // row asks for. The single parameter S fills the cost and both price columns.
    zq::db::Query row(
        tr, QStringLiteral("INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, ART_ID, KOGUS, STATE, "
                           "MUUDAB_LADU, SIHT_LADU, DOK_KUUP, SOETUS_SISSE, HIND, HIND_VAL) VALUES "
                           "(GEN_ID(L_DOK_READ_ID, 1), :ID, :ART, 100000, 5, 1, 1, :KUUP, :S, :S, :S)"));
    for (int i = 0; i < kItems; ++i) {
        if (i % 5 == 4)
            continue;
        row.setParam(QStringLiteral("ID"), id);
        row.setParam(QStringLiteral("ART"), artId(i));
        row.setParam(QStringLiteral("KUUP"), kReceived);
        // The constructor takes a mantissa and a scale, so the cost is an exact amount from 0.37
        // to 10.93 and cannot be zero. Item 100 gives 37 + 3 * 11 = 70, that is 0.70.
        row.setParam(QStringLiteral("S"), zq::Decimal(37 + (i % 97) * 11, 2).toVariant());
        row.execute();
    }
    // The receipt is posted in the transaction that wrote it, after its last row and before the
    // commit. A result other than 0 throws, so the commit is not reached and the benchmark does
    // not go on without stock.
    const int result =
        zq::db::selectValue(tr, QStringLiteral("SELECT RESULT FROM POST_L_DOK(%1)").arg(id)).toInt();
    if (result != 0)
        throw EZQError(QStringLiteral("the stock receipt was refused: %1").arg(result));
    tr.commit();
}

// Adds one input variable to a group. With a formula in hiddenDefault the variable is marked
// hidden and takes the formula as its default value; without one, the value has to come from
// EngineSide::GetContVar, which answers by the same name.
void addVar(ContVarGroup& g, const QString& name, int type, const QString& hiddenDefault = {}) {
    auto* v = new ContVariableDesc;
    v->VarName = name;
    v->VarLabel = name;
    v->DataType = type;
    if (!hiddenDefault.isEmpty()) {
        v->Hidden = true;
        v->DefaultValue = hiddenDefault;
    }
    g.Variables.Add(v);
}

// Per row: the net to the receivable and to the item's revenue account (the
// rate id and the row's weight carried as the revenue row's quantities),
// and the cost of stocked goods from stock to cost of sales.
void fillDescription(ContDesc& desc) {
    // The description passed in was loaded from the database. It is emptied and rebuilt in memory,
    // so nothing of the loaded one remains beside the groups and rows added here.
    desc.Clear();
    desc.Name = QStringLiteral("Müügiarve artiklitega (võrdlus)");
    desc.Name2 = QStringLiteral("MA");
    desc.Name3 = QStringLiteral("MYYK24");
    auto* h = new ContVarGroup(QStringLiteral("HEADER_GROUP"));
    desc.Groups.Add(h);
    addVar(*h, QStringLiteral("KUUP"), VarData::Date);
    addVar(*h, QStringLiteral("DOK_NR"), VarData::String);
    addVar(*h, QStringLiteral("PART_ID"), VarData::Int);
    auto* g = new ContVarGroup(QStringLiteral("ARVE_READ"));
    desc.Groups.Add(g);
    addVar(*g, QStringLiteral("ART"), VarData::String);
    addVar(*g, QStringLiteral("KOGUS"), VarData::Double);
    addVar(*g, QStringLiteral("NETO"), VarData::Double);
    addVar(*g, QStringLiteral("LADU"), VarData::Int);
    // The arguments name variables declared above: ART and LADU come from the row group, PART_ID
    // and KUUP from the header group. GetContVar has no branch for KM_ID, SOETUS or KAAL, so a
    // renamed variable has to be changed in these formulas too.
    addVar(*g, QStringLiteral("KM_ID"), VarData::Int,
           QStringLiteral("$ART_KM_ID_TEHING(ART; PART_ID; (0); (0); LADU; KUUP)"));
    addVar(*g, QStringLiteral("SOETUS"), VarData::Double,
           QStringLiteral("$LAO_SOETUS_SUMMA(ART; LADU; KUUP; KOGUS)"));
    addVar(*g, QStringLiteral("KAAL"), VarData::Double, QStringLiteral("$ART_NETOKAAL(ART)"));
    // Adds a row to the group and returns a reference to it for the caller to complete. Each
    // reference below is finished with before the next row is added, so nothing depends on it
    // outliving a growing list.
    auto row = [g](const char* name, const QString& konto) -> TRowDesc& {
        TRowDesc& r = *g->Rows.Get(g->NewRow(-1));
        r.ReaNimi = QLatin1String(name);
        r.Konto = konto;
        r.ReaString = QStringLiteral("Arve <#DOK_NR#>");
        return r;
    };
    row("NOUE", QStringLiteral("1200")).DSumma = QStringLiteral("NETO");
    TRowDesc& tulu = row("TULU", QStringLiteral("$ART_TULUKONTO(ART)"));
    tulu.KSumma = QStringLiteral("NETO");
    // The debit quantity of this credit row is borrowed to carry the rate id, so that readResult
    // can compare it. The peer fills the same column in its revenue line.
    tulu.DKogus = QStringLiteral("KM_ID");
    tulu.KKogus = QStringLiteral("KAAL*KOGUS");
    TRowDesc& kulu = row("KULU", QStringLiteral("5000"));
    kulu.DSumma = QStringLiteral("SOETUS");
    // A service has no cost, so this condition drops its two cost rows. A document thus gives 36
    // entry rows when each of its eight stocked items has a cost: 10 * 2 + 8 * 2. The peer makes
    // the same choice with its own test on soetus.
    kulu.UseCond = QStringLiteral("SOETUS<>0");
    TRowDesc& kaup = row("KAUP", QStringLiteral("1400"));
    kaup.KSumma = QStringLiteral("SOETUS");
    kaup.UseCond = QStringLiteral("SOETUS<>0");
    desc.Header.KandeKuupVar = QStringLiteral("KUUP");
    desc.Header.DokKuupVar = QStringLiteral("KUUP");
    desc.Header.KandeSelgitus = QStringLiteral("Müügiarve <#DOK_NR#>");
    desc.Header.DefVal = QStringLiteral("EUR");
    desc.Header.DokTegNrVar = QStringLiteral("DOK_NR");
}

struct Timing {
    double wall = 0;
    double cpu = 0;
};

// Ours: the journal engine with the warehouse main data, as the stock
// programs hand it over, logged in once.
class EngineSide final : private zq::journal::TKonteeriVarSource {
public:
    // All of this runs before the first clock starts, so login, opening the company and loading
    // the description are not part of a round's time.
    EngineSide()
        : m_scope(m_dialogs)
        , m_dm(nullptr, zq::ledger::TZQProgram::Finance) {
        if (m_dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("login failed"));
        m_dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        m_partners = std::make_unique<zq::partners::TdmPartnerData>(m_dm);
        m_ladu = std::make_unique<zq::ledger::TdmLaduMainData>(m_dm, *m_partners);
        m_kanne = std::make_unique<zq::journal::TdmKanne>(m_dm);
        // The lookups receive a plain pointer, while m_ladu keeps the ownership. The warehouse
        // data must therefore live until m_kanne is gone.
        m_kanne->Lookups().SetLaduMainData(m_ladu.get());
        if (!m_kanne->LoadTehLiik(QStringLiteral("MYYK24")))
            throw EZQError(QStringLiteral("MYYK24 has no description"));
        // LoadTehLiik has to succeed first, because it provides the description object that is
        // refilled here.
        fillDescription(*m_kanne->LoadedContDesc());
        // The base class is private, so this object converts to it only inside its own class. The
        // cast makes that conversion here; make_unique, which builds the scope elsewhere, could
        // not.
        m_reading = std::make_unique<zq::journal::TKonteeriVarScope>(
            *m_kanne, static_cast<zq::journal::TKonteeriVarSource&>(*this));
    }
    // Users go before what they use: the scope refers to m_kanne and to this object, m_kanne was
    // given m_ladu, and m_ladu was built on m_partners. This is also the reverse of the
    // declaration order, in which the members are released if the constructor throws.
    ~EngineSide() {
        m_reading.reset();
        m_kanne.reset();
        m_ladu.reset();
        m_partners.reset();
    }

    // Posts the documents as one batch and returns the time it took. The clocks run from before
    // BeginBatch until after EndBatch, so the commit is included, as it is on the peer's side. Any
    // refusal throws and ends the run, since a round posted in part could not be compared.
    [[gnu::noinline]] Timing post(std::span<const Document> docs) {
        const double cpu0 = zq::bench::cpuSeconds();
        QElapsedTimer t;
        t.start();
        m_kanne->BeginBatch();
        for (const Document& d : docs) {
            // Must be set before the posting starts, because GetContVar reads the current document
            // through this pointer.
            m_doc = &d;
            if (m_kanne->NewKanne(0) <= 0)
                throw EZQError(QStringLiteral("NewKanne failed: ") + m_kanne->LastErrorText());
            m_kanne->Konteeri(true);
            // State 0 is what the peer writes into its heads and what readResult selects, so an
            // entry in another state would be missing from the comparison.
            if (m_kanne->GetState() != 0)
                throw EZQError(QStringLiteral("document %1 was not posted").arg(d.nr));
        }
        if (m_kanne->EndBatch(true) != 0)
            throw EZQError(QStringLiteral("the batch was not committed: ") + m_kanne->LastErrorText());
        // The dialogs are scripted, so a warning would not stop the posting by itself. Any
        // collected message is turned into a failure.
        if (!m_dialogs.Messages().isEmpty())
            throw EZQError(QStringLiteral("the engine warned: ") +
                           m_dialogs.Messages().join(QStringLiteral(" | ")));
        return {t.nsecsElapsed() / 1e9, zq::bench::cpuSeconds() - cpu0};
    }

private:
    // Every document's rows, one group.
    bool FirstInGroup(ContVarGroup&) override {
        m_row = 0;
        return true;
    }
    // FirstInGroup has already placed the cursor on row 0, so the cursor is advanced before the
    // test. The calls return true for rows 1 to 9 and false when it reaches 10.
    bool NextInGroup(ContVarGroup&) override { return ++m_row < kRows; }
    // Answers the engine's question for one variable, by name, from the current document and row.
    // A date with an empty time means midnight. Names without a branch are left unset, which
    // leaves the hidden variables to their formulas.
    void GetContVar(ContInpVar& v) override {
        const QString& n = v.name();
        const Row& r = m_doc->rows[m_row];
        if (n == QLatin1String("KUUP"))
            v.SetAsDateTime(QDateTime(kDay, QTime()));
        else if (n == QLatin1String("DOK_NR"))
            v.SetAsString(QString::number(m_doc->nr));
        else if (n == QLatin1String("PART_ID"))
            v.SetAsInt(kPartner);
        else if (n == QLatin1String("ART"))
            v.SetAsString(artId(r.item));
        else if (n == QLatin1String("KOGUS"))
            v.SetAsDouble(r.kogus);
        else if (n == QLatin1String("NETO"))
            v.SetAsDouble(double(r.cents) / 100.0);
        else if (n == QLatin1String("LADU"))
            v.SetAsInt(kLadu);
    }

private:
    // Members are built in the order of declaration: the dialogs must exist before the scope that
    // takes them, and both come before the main data and its login.
    zq::util::ScriptedUserDialogs m_dialogs;
    zq::util::UserDialogsScope m_scope;
    zq::ledger::TdmZQMainData m_dm;
    std::unique_ptr<zq::partners::TdmPartnerData> m_partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> m_ladu;
    std::unique_ptr<zq::journal::TdmKanne> m_kanne;
    std::unique_ptr<zq::journal::TKonteeriVarScope> m_reading;
    const Document* m_doc = nullptr;
    int m_row = 0;
};

// The peer: per row the item row, its rate and its cost asked of the
// database by statements prepared once, the account classes' revenue
// accounts read once from the central database before the clock (the
// engine's warehouse main data holds them the same way), and the same
// entry written by prepared inserts in one transaction a round.
class BareSide {
public:
    // Account numbers are trimmed, because fixed-width columns come back padded with blanks. The
    // entry numbers start a million above the highest existing one and go on counting through the
    // rounds, so the peer does not repeat a number.
    BareSide(zq::db::Database& company, zq::db::Database& central)
        : m_company(company) {
        zq::db::Transaction tr(central, zq::db::TransactionOptions::readCommittedReadOnly());
        zq::db::Query q(tr, QStringLiteral("SELECT ART_KONT_KLASS_ID, ART_TULUKONTO FROM ART_KONT_KLASSID"));
        q.open();
        while (q.next())
            m_tulukonto[q.value(0).toInt()] = q.value(1).toString().trimmed();
        zq::db::Transaction t2(company, zq::db::TransactionOptions::readCommittedReadOnly());
        m_kandeNr =
            zq::db::selectValue(t2, QStringLiteral("SELECT COALESCE(MAX(KANDE_NR), 0) FROM KANDE_HEAD"))
                .toInt() +
            1000000;
    }

    [[gnu::noinline]] Timing post(std::span<const Document> docs) {
        const double cpu0 = zq::bench::cpuSeconds();
        QElapsedTimer t;
        t.start();
        // One transaction covers the whole round, as the counterpart of the engine's batch. The
        // five statements are created once a round, inside the clock, and reused for all its
        // documents.
        zq::db::Transaction tr(m_company);
        tr.start();
        zq::db::Query item(
            tr, QStringLiteral("SELECT ART_KONT_KLASS_ID, YHIKU_NETOKAAL FROM ARTIKKEL WHERE ART_ID = :ART"));
        zq::db::Query rate(tr, QStringLiteral("SELECT KM_ID FROM GET_ART_KM_MAAR(:ART, 'EE', :KUUP)"));
        zq::db::Query cost(
            tr, QStringLiteral("SELECT KOKKU_SUMMA FROM ART_SOETUS_SUMMA_INT(:ART, :LADU, :KUUP, :KOGUS, "
                               "0, 0, NULL, 'EUR', 0, 0)"));
        zq::db::Query head(
            tr, QStringLiteral("INSERT INTO KANDE_HEAD (KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, "
                               "DOK_TYYP, TEH_LIIK, VAL_KOOD, PVAL_KOOD, KANDE_SELGITUS, DOK_TEG_NR) "
                               "VALUES (:NR, 1, 0, :KUUP, :KUUP, 'MA', 'MYYK24', 'EUR', 'EUR', :SELG, "
                               ":DOKNR) RETURNING HEAD_ID"));
        zq::db::Query line(
            tr, QStringLiteral("INSERT INTO KANDE_READ (HEAD_ID, STATE, KONTO_NR, D_SUM, K_SUM, "
                               "D_SUM_VAL, K_SUM_VAL, D_KOGUS, K_KOGUS, VAL_KOOD, PVAL_KOOD, "
                               "REA_SELGITUS) VALUES (:H, 0, :KONTO, :D, :K, :D, :K, :DK, :KK, 'EUR', "
                               "'EUR', :SELG)"));
        // Writes one entry row. All seven parameters are set on each call, so no value of the
        // previous row remains in the reused statement. An empty variant marks a sum or quantity
        // the row does not have. D and K also fill the currency columns, as the entry is in euros
        // throughout.
        auto write = [&](int headId, const QString& konto, const QVariant& d, const QVariant& k,
                         const QVariant& dk, const QVariant& kk, const QString& selg) {
            line.setParam(QStringLiteral("H"), headId);
            line.setParam(QStringLiteral("KONTO"), konto);
            line.setParam(QStringLiteral("D"), d);
            line.setParam(QStringLiteral("K"), k);
            line.setParam(QStringLiteral("DK"), dk);
            line.setParam(QStringLiteral("KK"), kk);
            line.setParam(QStringLiteral("SELG"), selg);
            line.execute();
        };
        for (const Document& d : docs) {
            const QString nr = QString::number(d.nr);
            const QString selg = QStringLiteral("Arve ") + nr;
            head.setParam(QStringLiteral("NR"), ++m_kandeNr);
            head.setParam(QStringLiteral("KUUP"), kDay);
            head.setParam(QStringLiteral("SELG"), QString(QStringLiteral("Müügiarve ") + nr));
            head.setParam(QStringLiteral("DOKNR"), nr);
            head.execute();
            // The insert returns the new head's id, which the entry rows below need as their key.
            const int headId = head.value(0).toInt();
            for (const Row& r : d.rows) {
                const QString art = artId(r.item);
                item.setParam(QStringLiteral("ART"), art);
                item.open();
                if (!item.next())
                    throw EZQError(QStringLiteral("no item ") + art);
                const int klass = item.value(0).toInt();
                const double kaal = item.value(1).value<zq::Decimal>().toDouble();
                // The cursor is closed once its row is read, because the same statement is opened
                // again for the next row. The rate and cost statements follow the same pattern.
                item.close();
                rate.setParam(QStringLiteral("ART"), art);
                rate.setParam(QStringLiteral("KUUP"), kDay);
                rate.open();
                const int kmId = rate.next() ? rate.value(0).toInt() : 0;
                rate.close();
                cost.setParam(QStringLiteral("ART"), art);
                cost.setParam(QStringLiteral("LADU"), kLadu);
                cost.setParam(QStringLiteral("KUUP"), kDay);
                cost.setParam(QStringLiteral("KOGUS"), r.kogus);
                cost.open();
                const QVariant summa = cost.next() ? cost.value(0) : QVariant();
                cost.close();
                // A missing row and a null cost both end up as zero here, and zero means that no
                // cost rows are written.
                const zq::Decimal soetus = zq::Decimal::fromVariant(summa).value_or(zq::Decimal());
                const QVariant neto = zq::Decimal(r.cents, 2).toVariant();
                write(headId, QStringLiteral("1200"), neto, {}, {}, {}, selg);
                // The first document's first row is item 0 with quantity 2 and net 35.36: 35.36 is
                // debited to 1200 and credited to the revenue account of class 1, with 0.125 * 2 =
                // 0.25 as the credit quantity. The at() call throws for a class without an account
                // instead of adding an empty one.
                write(headId, m_tulukonto.at(klass), {}, neto, kmId, kaal * r.kogus, selg);
                if (soetus > zq::Decimal()) {
                    // The cost is brought to two decimals before it is written, so both cost rows
                    // carry the same whole cents and cancel each other out.
                    const QVariant s = soetus.rescaled(2).toVariant();
                    write(headId, QStringLiteral("5000"), s, {}, {}, {}, selg);
                    write(headId, QStringLiteral("1400"), {}, s, {}, {}, selg);
                }
            }
        }
        tr.commit();
        return {t.nsecsElapsed() / 1e9, zq::bench::cpuSeconds() - cpu0};
    }

private:
    zq::db::Database& m_company;
    std::map<int, QString> m_tulukonto;
    int m_kandeNr = 0;
};

// Per account the cents of debits less credits, and the sums of the rows'
// quantities (the rate ids and the weights), of the entries above a head.
struct Result {
    std::map<QString, qint64> cents;
    // Three figures joined by slashes: the sum of debit quantities, the sum of credit quantities
    // and the number of rows with a debit quantity. Both sums are cast to four decimals in the
    // query, so equal values give equal text and comparing strings is enough.
    QString kogused;
    int rows = 0;
    // Compares the account map, the quantities text and the row count. The != in main is derived
    // from it.
    bool operator==(const Result&) const = default;
    QString text() const {
        QStringList parts;
        for (const auto& [account, c] : cents)
            parts << account + QLatin1Char(' ') + zq::Decimal(c, 2).toString();
        return parts.join(QStringLiteral(", ")) + QStringLiteral("; quantities ") + kogused +
               QStringLiteral("; rows %1").arg(rows);
    }
};

// Reads back what one side has just posted. The caller takes the highest head id before posting,
// so the condition on HEAD_ID leaves out the demo data and earlier rounds. That relies on new
// heads receiving rising ids.
Result readResult(zq::db::Database& db, int afterHead) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query q(
        tr, QStringLiteral("SELECT R.KONTO_NR, COALESCE(SUM(R.D_SUM), 0) - COALESCE(SUM(R.K_SUM), 0), "
                           "COUNT(*) FROM KANDE_READ R JOIN KANDE_HEAD H ON H.HEAD_ID = R.HEAD_ID "
                           "WHERE R.HEAD_ID > :H AND H.STATE = 0 GROUP BY R.KONTO_NR"));
    q.setParam(QStringLiteral("H"), afterHead);
    q.open();
    Result res;
    while (q.next()) {
        // After rescaling to two decimals the mantissa is the amount in cents. A debit balance is
        // positive and a credit balance negative: 35.36 credited to revenue appears as -3536.
        res.cents[q.value(0).toString().trimmed()] = q.value(1).value<zq::Decimal>().rescaled(2).mantissa();
        res.rows += q.value(2).toInt();
    }
    zq::db::Query k(tr, QStringLiteral("SELECT CAST(COALESCE(SUM(R.D_KOGUS), 0) AS NUMERIC(18,4)), "
                                       "CAST(COALESCE(SUM(R.K_KOGUS), 0) AS NUMERIC(18,4)), COUNT(R.D_KOGUS) "
                                       "FROM KANDE_READ R WHERE R.HEAD_ID > :H"));
    k.setParam(QStringLiteral("H"), afterHead);
    k.open();
    // An aggregate without GROUP BY returns exactly one row, even over no entries, so the result
    // of next() needs no check.
    k.next();
    res.kogused = k.value(0).value<zq::Decimal>().toString() + QLatin1Char('/') +
                  k.value(1).value<zq::Decimal>().toString() + QLatin1Char('/') + k.value(2).toString();
    return res;
}

// Returns 0 when there are no entries yet, so the condition "above this head" then covers all of
// them.
int maxHeadId(zq::db::Database& db) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    return zq::db::selectValue(tr, QStringLiteral("SELECT COALESCE(MAX(HEAD_ID), 0) FROM KANDE_HEAD"))
        .toInt();
}

zq::maindata::TDemoSetupResult makeCompany(const QString& folder) {
    QDir().mkpath(folder);
    zq::maindata::TDemoSetupResult r = zq::maindata::PrepareFirstStart(folder + QStringLiteral("/zqini.ini"));
    if (!r.created)
        throw EZQError(QStringLiteral("no demo company in ") + folder);
    // Firebird keeps this setting in the database file itself, so the copy that main makes of our
    // company file carries it along.
    zq::bench::switchForcedWritesOff(folder + QStringLiteral("/data/demo.fdb"));
    return r;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Text that is not a number is read as 0 and raised to 1, so there is at least one document
    // and one measured round.
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const int warmCount = std::max(1, count / 10);
    std::unique_ptr<QTemporaryDir> dir = zq::bench::makeRunFolder(QDir::currentPath(), "posting-functions");
    if (!dir)
        return 2;
    try {
        // One list serves both sides. With the defaults it holds 1000 + 3 * 10000 = 31000
        // documents, and each is posted once on either side.
        const std::vector<Document> all = makeDocuments(warmCount + rounds * count);
        const std::span<const Document> allDocs(all);
        std::printf(
            "bench_posting_functions: %d rounds of %d sales documents of %d rows over %d items on each "
            "side after a warm-up of %d\n",
            rounds, count, kRows, kItems, warmCount);
        QElapsedTimer setUp;
        setUp.start();
        const QString oursFile = dir->filePath(QStringLiteral("ours/data/demo.fdb"));
        const QString bareFile = dir->filePath(QStringLiteral("bare/data/demo.fdb"));
        makeCompany(dir->filePath(QStringLiteral("ours")));
        // Set before EngineSide is built, because its login passes no path. The second company,
        // created next, has an ini file of its own.
        qputenv("ZQ_INI", QFile::encodeName(dir->filePath(QStringLiteral("ours/zqini.ini"))));
        const zq::maindata::TDemoSetupResult bare = makeCompany(dir->filePath(QStringLiteral("bare")));
        // The items and their stock are made once and the company file
        // copied, so that both sides start from the same database and the
        // stock receipt's posting is paid once.
        {
            // The connection lives in its own block and is detached before the copy, so that the
            // file is complete and no longer in use when it is read.
            zq::db::Database made = zq::db::Database::attach(zq::db::embeddedOwnerParams(oursFile));
            makeItems(made);
            made.detach();
        }
        // QFile::copy does not overwrite an existing file, so the freshly made demo company of the
        // peer has to be removed first.
        if (!QFile::remove(bareFile) || !QFile::copy(oursFile, bareFile))
            throw EZQError(QStringLiteral("cannot copy the company to ") + bareFile);
        // This connection reads the engine's results and head ids; EngineSide opens the company by
        // itself. The peer posts through bareDb, which it holds by reference, so bareDb has to be
        // declared before the peer and outlive it.
        zq::db::Database oursDb = zq::db::Database::attach(zq::db::embeddedOwnerParams(oursFile));
        zq::db::Database bareDb = zq::db::Database::attach(zq::db::embeddedOwnerParams(bareFile));
        zq::db::Database centralDb = zq::db::Database::attach(zq::db::embeddedOwnerParams(bare.centralPath));
        std::printf("both companies with %d items and their stock made in %.1f s\n", kItems,
                    setUp.nsecsElapsed() / 1e9);
        std::fflush(stdout);
        EngineSide engine;
        BareSide peer(bareDb, centralDb);

        std::vector<double> ratios, wallRatios, oursCpu, bareCpu;
        size_t at = 0;
        // Round 0 is the warm-up: it is posted and compared like the others but adds nothing to
        // the medians. The offset moves on after each round, so the slices do not overlap.
        for (int round = 0; round <= rounds; ++round) {
            const std::span<const Document> docs =
                allDocs.subspan(at, size_t(round == 0 ? warmCount : count));
            at += docs.size();
            const int oursBefore = maxHeadId(oursDb);
            const int bareBefore = maxHeadId(bareDb);
            // The engine goes first in odd rounds and the peer in even ones, including the
            // warm-up. An even number of rounds gives both sides the first place equally often.
            const bool oursFirst = round % 2 == 1;
            Timing o, b;
            if (oursFirst) {
                o = engine.post(docs);
                b = peer.post(docs);
            } else {
                b = peer.post(docs);
                o = engine.post(docs);
            }
            const Result ro = readResult(oursDb, oursBefore);
            const Result rb = readResult(bareDb, bareBefore);
            // Equality alone would also hold if both sides had written nothing. A full posting
            // touches at least four accounts: receivable, stock, cost of sales and one or more for
            // revenue. Even a single document has goods and services, so the limit also holds for
            // the smallest warm-up.
            if (ro != rb || ro.cents.size() < 4) {
                std::fprintf(stderr, "round %d: the engine wrote %s\nthe peer wrote %s\n", round,
                             qPrintable(ro.text()), qPrintable(rb.text()));
                return 1;
            }
            if (round == 0) {
                std::printf(
                    "warm-up: %zu documents, engine %.3f s, bare statements %.3f s processor time; both "
                    "wrote %s\n",
                    docs.size(), o.cpu, b.cpu, qPrintable(ro.text()));
                continue;
            }
            oursCpu.push_back(o.cpu);
            bareCpu.push_back(b.cpu);
            // The ratio is taken within a round, where both sides posted the same documents, and
            // the median is formed over these ratios rather than from the two medians.
            ratios.push_back(o.cpu / b.cpu);
            wallRatios.push_back(o.wall / b.wall);
            std::printf(
                "round %d (%s first): engine %.3f s, bare statements %.3f s processor time (clock %.3f / "
                "%.3f s): ratio %.2f; rows and values agree (%d entry rows)\n",
                round, oursFirst ? "engine" : "bare statements", o.cpu, b.cpu, o.wall, b.wall, ratios.back(),
                ro.rows);
        }
        const double ratio = zq::bench::median(ratios);
        // The speed counts sales rows, not entry rows: with the defaults, 100000 rows at a median
        // of 2 seconds give 50000 rows/s.
        std::printf("engine (Konteeri with the posting functions per row): median %.3f s, %.0f rows/s\n",
                    zq::bench::median(oursCpu), count * kRows / zq::bench::median(oursCpu));
        std::printf("bare prepared statements per row: median %.3f s, %.0f rows/s\n",
                    zq::bench::median(bareCpu), count * kRows / zq::bench::median(bareCpu));
        std::printf("ratio ours / bare by the clock: median %.2f\n", zq::bench::median(wallRatios));
        // The goal is only reported. A ratio above 1.5 prints NOT met and the program still ends
        // with 0; a difference in the values or a caught error ends it with 1.
        std::printf(
            "ratio ours / bare statements (processor time, the rounds' median) %.2f, from %.2f to %.2f "
            "(goal at most 1.5: %s)\n",
            ratio, *std::min_element(ratios.begin(), ratios.end()),
            *std::max_element(ratios.begin(), ratios.end()), ratio <= 1.5 ? "met" : "NOT met");
        return 0;
    } catch (const EZQError& e) {
        std::fprintf(stderr, "bench_posting_functions failed: %s %s\n", e.what(), qPrintable(e.detail()));
        return 1;
    }
}
