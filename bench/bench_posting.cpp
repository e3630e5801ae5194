// Posting generated sales documents: our journal-entry engine turning each
// document into an entry by one posting description (Konteeri, with the
// posting and its checks) against the bare Firebird insert of the same
// KANDE_HEAD and KANDE_READ rows through one prepared statement, the limit
// any posting code can reach on this database; beside them ledger and
// hledger with an automated transaction on the same documents, when they
// are installed.
//
//   bench_posting [documents]     (default 2,000; the full run is 100,000)
//
// Documents: nets in whole euros, 24 % or 9 % VAT, 1,000 partners. Both
// Firebird sides work on their own copy of the demo company in one folder
// with forced writes off, and commit once: the engine posts the run as one
// batch (BeginBatch, EndBatch), the bare side in one transaction. The
// account totals of each side are checked
// to the cent against the generated documents, so a side that skips work
// fails instead of looking fast. Ratios are our time over the peer's: lower
// is better.

#include "bench/bench_support.h"
#include "core/db/database.h"
#include "core/db/decimal.h"
#include "core/db/fbapi.h"
#include "core/db/fbref.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/maindata/demo_setup.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/autopost/contdesc.h"
#include "ledger/journal/kanne.h"
#include "ledger/maindata/zqmaindata.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

using zq::autopost::ContDesc;
using zq::autopost::ContInpVar;
using zq::autopost::ContVarGroup;
using zq::autopost::ContVariableDesc;
using zq::autopost::TRowDesc;
using zq::util::EZQError;
using zq::util::VarData;
namespace fb = zq::db::fb;

namespace {

const char* const kReceivable = "1200";
const char* const kRevenue = "4000";
const char* const kVat = "2260";
const QDate kDay(2025, 7, 10);

struct Document {
    int nr;
    int partner;                                   // 1 ... 1000
    qint64 net;                                    // whole euros
    int rate;                                      // 24 or 9
    qint64 vatCents() const { return net * rate; } // whole euros × percent = cents, exactly
    qint64 grossCents() const { return net * 100 + vatCents(); }
};

std::vector<Document> makeDocuments(int count) {
    std::vector<Document> docs;
    docs.reserve(size_t(count));
    quint32 seed = 12345;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        docs.push_back({i + 1, i % 1000 + 1, qint64(seed >> 16) % 5000 + 1, (i % 3 == 2) ? 9 : 24});
    }
    return docs;
}

QString partnerName(int partner) {
    return QStringLiteral("Partner %1").arg(partner, 4, 10, QLatin1Char('0'));
}

// Cents per account.
using Totals = std::map<QString, qint64>;

Totals expectedTotals(const std::vector<Document>& docs) {
    Totals t;
    for (const Document& d : docs) {
        t[QLatin1String(kReceivable)] += d.grossCents();
        t[QLatin1String(kRevenue)] -= d.net * 100;
        t[QLatin1String(kVat)] -= d.vatCents();
    }
    return t;
}

QString totalsText(const Totals& t) {
    QStringList parts;
    for (const auto& [account, cents] : t)
        parts << account + QLatin1Char(' ') + zq::Decimal(cents, 2).toString();
    return parts.join(QStringLiteral(", "));
}

// Debit minus credit per account of the rows of entries above firstHead.
Totals readTotals(zq::db::Database& db, int afterHead) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query q(
        tr, QStringLiteral(
                "SELECT R.KONTO_NR, COALESCE(SUM(R.D_SUM), 0) - COALESCE(SUM(R.K_SUM), 0) FROM KANDE_READ R "
                "JOIN KANDE_HEAD H ON H.HEAD_ID = R.HEAD_ID "
                "WHERE R.HEAD_ID > :H AND H.STATE = 0 GROUP BY R.KONTO_NR"));
    q.setParam(QStringLiteral("H"), afterHead);
    q.open();
    Totals t;
    while (q.next()) {
        const zq::Decimal sum = q.value(1).value<zq::Decimal>();
        t[q.value(0).toString().trimmed()] = sum.rescaled(2).mantissa();
    }
    return t;
}

int maxHeadId(zq::db::Database& db) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    return zq::db::selectValue(tr, QStringLiteral("SELECT COALESCE(MAX(HEAD_ID), 0) FROM KANDE_HEAD"))
        .toInt();
}

void addVar(ContVarGroup& g, const QString& name, int type, const QString& hiddenDefault = {}) {
    auto* v = new ContVariableDesc;
    v->VarName = name;
    v->DataType = type;
    if (!hiddenDefault.isEmpty()) {
        v->Hidden = true;
        v->DefaultValue = hiddenDefault;
    }
    g.Variables.Add(v);
}

// The sales description every document goes through: the gross to the
// receivable, the net to revenue, the VAT split off by the document's rate.
void fillSalesDescription(ContDesc& desc) {
    desc.Clear();
    desc.Name = QStringLiteral("Müügiarve (võrdlus)");
    desc.Name2 = QStringLiteral("MA");
    desc.Name3 = QStringLiteral("MYYK24");
    auto* g = new ContVarGroup(QStringLiteral("HEADER_GROUP"));
    desc.Groups.Add(g);
    addVar(*g, QStringLiteral("KUUP"), VarData::Date);
    addVar(*g, QStringLiteral("DOK_NR"), VarData::String);
    addVar(*g, QStringLiteral("PARTNER"), VarData::String);
    addVar(*g, QStringLiteral("NETO"), VarData::Double);
    addVar(*g, QStringLiteral("KM_PROTSENT"), VarData::Double);
    addVar(*g, QStringLiteral("KM"), VarData::Double, QStringLiteral("ROUNDCENT(NETO*KM_PROTSENT/100)"));
    addVar(*g, QStringLiteral("BRUTO"), VarData::Double, QStringLiteral("NETO+KM"));
    auto row = [g](const char* name, const char* konto) -> TRowDesc& {
        TRowDesc& r = *g->Rows.Get(g->NewRow(-1));
        r.ReaNimi = QLatin1String(name);
        r.Konto = QLatin1String(konto);
        r.ReaString = QStringLiteral("Arve <#DOK_NR#>");
        return r;
    };
    row("NOUE", kReceivable).DSumma = QStringLiteral("BRUTO");
    row("TULU", kRevenue).KSumma = QStringLiteral("NETO");
    row("KM", kVat).KSumma = QStringLiteral("KM");
    desc.Header.KandeKuupVar = QStringLiteral("KUUP");
    desc.Header.DokKuupVar = QStringLiteral("KUUP");
    desc.Header.KandeSelgitus = QStringLiteral("Müügiarve <#DOK_NR#>");
    desc.Header.DefVal = QStringLiteral("EUR");
    desc.Header.DokTegNrVar = QStringLiteral("DOK_NR");
    desc.Header.PartNimiVar = QStringLiteral("PARTNER");
}

// Ours: one posting run per document through the engine.
double postWithEngine(const std::vector<Document>& docs) {
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::Finance);
    if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
        throw EZQError(QStringLiteral("login failed"));
    dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
    zq::journal::TdmKanne kanne(dm);
    if (!kanne.LoadTehLiik(QStringLiteral("MYYK24")))
        throw EZQError(QStringLiteral("MYYK24 has no description"));
    fillSalesDescription(*kanne.LoadedContDesc());
    const Document* doc = nullptr;
    kanne.OnGetContVar = [&doc](ContInpVar& v) {
        const QString& n = v.name();
        if (n == QLatin1String("KUUP"))
            v.SetAsDateTime(QDateTime(kDay, QTime()));
        else if (n == QLatin1String("DOK_NR"))
            v.SetAsString(QString::number(doc->nr));
        else if (n == QLatin1String("PARTNER"))
            v.SetAsString(partnerName(doc->partner));
        else if (n == QLatin1String("NETO"))
            v.SetAsDouble(double(doc->net));
        else if (n == QLatin1String("KM_PROTSENT"))
            v.SetAsDouble(doc->rate);
    };
    zq::bench::resetPeakMb();
    const double cpu0 = zq::bench::cpuSeconds();
    QElapsedTimer t;
    t.start();
    const size_t quarter = std::max<size_t>(1, docs.size() / 4);
    // One run: the engine commits the batch once at its end.
    kanne.BeginBatch();
    for (size_t i = 0; i < docs.size(); ++i) {
        doc = &docs[i];
        if (kanne.NewKanne(0) <= 0)
            throw EZQError(QStringLiteral("NewKanne failed: ") + kanne.LastErrorText());
        kanne.Konteeri(true);
        if (kanne.GetState() != 0)
            throw EZQError(QStringLiteral("document %1 was not posted").arg(doc->nr));
        if ((i + 1) % quarter == 0)
            std::printf("  engine: %zu documents, peak resident %.1f MB\n", i + 1, zq::bench::peakMb());
    }
    if (kanne.EndBatch(true) != 0)
        throw EZQError(QStringLiteral("the batch was not committed: ") + kanne.LastErrorText());
    const double wall = t.nsecsElapsed() / 1e9;
    std::printf("  engine processor time %.2f s\n", zq::bench::cpuSeconds() - cpu0);
    return wall;
}

// The peer: the same header and rows through one prepared statement, the
// values written straight into its message buffer.
const char* const kBareBlock =
    "EXECUTE BLOCK (NR INTEGER = ?, KUUP DATE = ?, DOKNR VARCHAR(25) = ?, PART VARCHAR(70) = ?, "
    "SELGITUS VARCHAR(250) = ?, NETO NUMERIC(18,2) = ?, KM NUMERIC(18,2) = ?, BRUTO NUMERIC(18,2) = ?) "
    "AS DECLARE H INTEGER; BEGIN "
    "INSERT INTO KANDE_HEAD (KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, DOK_TYYP, TEH_LIIK, VAL_KOOD, "
    "PVAL_KOOD, KANDE_SELGITUS, DOK_TEG_NR, PART_NIMI) VALUES (:NR, 1, 0, :KUUP, :KUUP, 'MA', 'MYYK24', "
    "'EUR', "
    "'EUR', :SELGITUS, :DOKNR, :PART) RETURNING HEAD_ID INTO :H; "
    "INSERT INTO KANDE_READ (HEAD_ID, STATE, KONTO_NR, D_SUM, D_SUM_VAL, VAL_KOOD, PVAL_KOOD, REA_SELGITUS) "
    "VALUES (:H, 0, '1200', :BRUTO, :BRUTO, 'EUR', 'EUR', :SELGITUS); "
    "INSERT INTO KANDE_READ (HEAD_ID, STATE, KONTO_NR, K_SUM, K_SUM_VAL, VAL_KOOD, PVAL_KOOD, REA_SELGITUS) "
    "VALUES (:H, 0, '4000', :NETO, :NETO, 'EUR', 'EUR', :SELGITUS); "
    "INSERT INTO KANDE_READ (HEAD_ID, STATE, KONTO_NR, K_SUM, K_SUM_VAL, VAL_KOOD, PVAL_KOOD, REA_SELGITUS) "
    "VALUES (:H, 0, '2260', :KM, :KM, 'EUR', 'EUR', :SELGITUS); END";

void putText(unsigned char* b, unsigned off, const QByteArray& text) {
    *reinterpret_cast<unsigned short*>(b + off) = static_cast<unsigned short>(text.size());
    std::memcpy(b + off + 2, text.constData(), size_t(text.size()));
}

double postBare(zq::db::Database& db, const std::vector<Document>& docs, int firstNr) {
    const double cpu0 = zq::bench::cpuSeconds();
    QElapsedTimer t;
    t.start();
    zq::db::Transaction tr(db);
    tr.ensureStarted();
    fb::Status st;
    Firebird::IAttachment* att = db.handle();
    Firebird::ITransaction* tra = tr.handle();
    zq::db::FbRef<Firebird::IStatement> stmt(
        att->prepare(&st, tra, 0, kBareBlock, 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA));
    st.check("prepare");
    const zq::db::FbRef<Firebird::IMessageMetadata> meta(stmt->getInputMetadata(&st));
    st.check("metadata");
    std::vector<unsigned char> buf(meta->getMessageLength(&st));
    constexpr unsigned kParams = 8;
    unsigned off[kParams];
    for (unsigned i = 0; i < kParams; ++i) {
        off[i] = meta->getOffset(&st, i);
        *reinterpret_cast<short*>(buf.data() + meta->getNullOffset(&st, i)) = 0;
    }
    st.check("metadata");
    const ISC_DATE day = fb::util()->encodeDate(kDay.year(), kDay.month(), kDay.day());
    QByteArray partners[1000];
    for (int p = 0; p < 1000; ++p)
        partners[p] = partnerName(p + 1).toUtf8();
    for (const Document& d : docs) {
        unsigned char* b = buf.data();
        *reinterpret_cast<ISC_LONG*>(b + off[0]) = firstNr + d.nr;
        *reinterpret_cast<ISC_DATE*>(b + off[1]) = day;
        const QByteArray nr = QByteArray::number(d.nr);
        putText(b, off[2], nr);
        putText(b, off[3], partners[d.partner - 1]);
        putText(b, off[4], QByteArrayLiteral("Arve ") + nr);
        *reinterpret_cast<ISC_INT64*>(b + off[5]) = d.net * 100;
        *reinterpret_cast<ISC_INT64*>(b + off[6]) = d.vatCents();
        *reinterpret_cast<ISC_INT64*>(b + off[7]) = d.grossCents();
        stmt->execute(&st, tra, meta.get(), b, nullptr, nullptr);
        st.check("insert");
    }
    stmt->free(&st);
    st.check("free");
    stmt.forget();
    tr.commit();
    std::printf("  bare insert processor time %.2f s\n", zq::bench::cpuSeconds() - cpu0);
    return t.nsecsElapsed() / 1e9;
}

// Peer (a): the documents as a plain-text journal whose automated
// transaction splits the VAT off each sale; the tool's balance report is
// read back and checked like the databases.
QString journalText(const std::vector<Document>& docs, bool hledger) {
    QString text;
    const QString mult = hledger ? QStringLiteral("*") : QString();
    for (int rate : {24, 9}) {
        const QString r = QString::number(rate / 100.0, 'f', 2);
        text +=
            QStringLiteral("= ^Income:Sales%1\n    Liabilities:VAT  %2%3\n    Assets:Receivable  %2-%3\n\n")
                .arg(rate)
                .arg(mult, r);
    }
    for (const Document& d : docs)
        text += QStringLiteral(
                    "2025-07-10 %1\n    Assets:Receivable  %2.00 EUR\n    Income:Sales%3  -%2.00 EUR\n\n")
                    .arg(partnerName(d.partner))
                    .arg(d.net)
                    .arg(d.rate);
    return text;
}

bool runPeer(const QString& tool, const QString& journal, const Totals& expected, double ours) {
    QStringList args = {QStringLiteral("-f"), journal};
    if (tool == QLatin1String("hledger"))
        args << QStringLiteral("--auto");
    args << QStringLiteral("bal") << QStringLiteral("--flat") << QStringLiteral("--no-total");
    std::optional<zq::bench::ToolRun> run;
    try {
        run = zq::bench::runTool(tool, args);
    } catch (const EZQError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
    if (!run) {
        std::printf("peer %s: not installed (Debian package %s), not compared\n", qPrintable(tool),
                    qPrintable(tool));
        return true;
    }
    const std::map<QString, QString> accounts = {
        {QStringLiteral("Assets:Receivable"), QLatin1String(kReceivable)},
        {QStringLiteral("Liabilities:VAT"), QLatin1String(kVat)}};
    Totals got;
    for (const auto& [account, amounts] : zq::bench::readToolBalances(run->output)) {
        for (const auto& [commodity, amount] : amounts) {
            const qint64 cents = amount.rescaled(2).mantissa();
            if (auto it = accounts.find(account); it != accounts.end())
                got[it->second] += cents;
            else if (account.startsWith(QLatin1String("Income:Sales")))
                got[QLatin1String(kRevenue)] += cents;
        }
    }
    if (got != expected) {
        std::fprintf(stderr, "%s totals %s, expected %s\n", qPrintable(tool), qPrintable(totalsText(got)),
                     qPrintable(totalsText(expected)));
        return false;
    }
    std::printf("peer %s --auto: %.3f s; ratio ours / %s %.2f (goal below 1)\n", qPrintable(tool),
                run->seconds, qPrintable(tool), ours / run->seconds);
    return true;
}

QString makeCompany(const QString& folder) {
    QDir().mkpath(folder);
    const zq::maindata::TDemoSetupResult r =
        zq::maindata::PrepareFirstStart(folder + QStringLiteral("/zqini.ini"));
    if (!r.created)
        throw EZQError(QStringLiteral("no demo company in ") + folder);
    const QString company = folder + QStringLiteral("/data/demo.fdb");
    zq::bench::switchForcedWritesOff(company);
    return folder + QStringLiteral("/zqini.ini");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-posting-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        return 2;
    }
    qputenv("FIREBIRD_LOCK", QFile::encodeName(dir.filePath(QStringLiteral("fblock"))));
    QDir().mkpath(dir.filePath(QStringLiteral("fblock")));
    qputenv("ZQ_TEMPLATE_DIR", QFile::encodeName(dir.filePath(QStringLiteral("templates"))));
    try {
        const std::vector<Document> docs = makeDocuments(count);
        const Totals expected = expectedTotals(docs);
        std::printf("bench_posting: %d sales documents (24 %% and 9 %% VAT, 1,000 partners), expected %s\n",
                    count, qPrintable(totalsText(expected)));

        const QString oursIni = makeCompany(dir.filePath(QStringLiteral("ours")));
        qputenv("ZQ_INI", QFile::encodeName(oursIni));
        const QString oursDb = dir.filePath(QStringLiteral("ours/data/demo.fdb"));
        int before = 0;
        {
            zq::db::Database db = zq::db::Database::attach(zq::db::embeddedOwnerParams(oursDb));
            before = maxHeadId(db);
        }
        const double ours = postWithEngine(docs);
        zq::db::Database oursCheck = zq::db::Database::attach(zq::db::embeddedOwnerParams(oursDb));
        if (const Totals got = readTotals(oursCheck, before); got != expected) {
            std::fprintf(stderr, "the engine wrote %s\n", qPrintable(totalsText(got)));
            return 1;
        }

        makeCompany(dir.filePath(QStringLiteral("bare")));
        zq::db::Database bareDb = zq::db::Database::attach(
            zq::db::embeddedOwnerParams(dir.filePath(QStringLiteral("bare/data/demo.fdb"))));
        const int bareBefore = maxHeadId(bareDb);
        const double bare = postBare(bareDb, docs, 1000000);
        if (const Totals got = readTotals(bareDb, bareBefore); got != expected) {
            std::fprintf(stderr, "the bare insert wrote %s\n", qPrintable(totalsText(got)));
            return 1;
        }
        std::printf("engine (Konteeri, posted): %.3f s, %.0f documents/s\n", ours, count / ours);
        std::printf("bare insert, one prepared statement: %.3f s, %.0f documents/s\n", bare, count / bare);
        std::printf("ratio ours / bare insert %.2f (goal at most 2: half the bare rate)\n", ours / bare);
        std::printf("totals agree to the cent: %s\n", qPrintable(totalsText(expected)));

        bool ok = true;
        for (const QString& tool : {QStringLiteral("ledger"), QStringLiteral("hledger")}) {
            const QString path = dir.filePath(tool + QStringLiteral(".journal"));
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly))
                return 2;
            f.write(journalText(docs, tool == QLatin1String("hledger")).toUtf8());
            f.close();
            ok = runPeer(tool, path, expected, ours) && ok;
        }
        return ok ? 0 : 1;
    } catch (const EZQError& e) {
        std::fprintf(stderr, "bench_posting failed: %s\n", e.what());
        return 1;
    }
}
