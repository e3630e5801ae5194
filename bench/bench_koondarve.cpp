// Consolidated invoices and the deals list.
//
//   bench_koondarve [notes [deals]]     (default 2,000 delivery notes of 5 rows, 50,000 deals)
//
// 1. "Arved kõigile" over the notes of 200 partners, each invoice confirmed at
//    once without output, beside bare statements doing the same writes per
//    invoice on a copy of the notes: the head inserted, KOONDA_LDOK_READ for
//    each note, POST_L_DOK, then the journal entry the invoice type's posting
//    description makes on confirmation (the receivable, one revenue row per
//    invoice row, the VAT when there is any) inserted and POST_KANNE, a
//    commit; the receivable's invoice reference (LEIA_LISA_VIIDE) is found
//    or added in a transaction of its own, committed at once, as the
//    product's rule has it. Both sides must make 200 invoices and leave
//    every note consolidated. Goal: at most 2 times the bare side.
// 2. SearchTehingud with empty criteria over 50,000 deals of one document
//    each, all rows read, beside its own statement run bare. Goal: at most
//    1.2 times.
// Measure with a release build.

#include "bench/bench_run_aken.h"
#include "bench/bench_support.h"
#include "bench/bench_support_window.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "posting/docdesc/dokdescsets.h"
#include "ui/lookup/otsija.h"
#include "warehouse/deals/koondarve.h"
#include "warehouse/deals/myygitehingud.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <cstdio>

using zq::util::EZQError;

namespace {

// Each side gets its own block of 200 consecutive partner ids, 2001 to 2200 for the product's run
// and 3001 to 3200 for the bare statements. The blocks must not overlap, because the partner range
// is what keeps one side from consolidating or counting the other's notes.
constexpr int kPartners = 200;
constexpr int kRows = 5;
constexpr int kOurs = 2001;
constexpr int kBare = 3001;
// Not constant, because main replaces it from the second argument before fill reads it.
int kDeals = 50000;
const QDate kDay(2026, 11, 2);

// Binds by position: the first value goes to :P0, the second to :P1 and so on. A name that stands
// twice in a statement is bound once, as :P2 in the document head, which serves both as document
// type and as TEH_LIIK_KOOD.
void bind(zq::db::Query& q, const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i)
        q.setParam(QStringLiteral("P%1").arg(i), values[i]);
}

// Two identical sets of notes for the partners from kOurs and from kBare.
void fill(zq::db::Database& db, int notes) {
    // All the data goes in under one transaction, committed at the end of the function, so both
    // measured sides start from committed notes.
    zq::db::Transaction tr(db);
    tr.start();
    // The notes get a kind of their own, SLB, so that the later updates, leftOver and the bare
    // side can pick them out by TEH_LIIK_KOOD alone. Its KOONDAB_TEH_LIIK is MYA, the same code
    // the bare side writes on its invoice heads.
    for (const char* sql :
         {"INSERT INTO DOK_TYYP (DOK_TYYP_KOOD, DOK_TYYP_NIMI, TEKITAB_TASU, DOK_KLASS) VALUES ('SLB', "
          "'Saateleht "
          "B', 0, 2)",
          "INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, RES_OPT, AKTIIVNE, "
          "KONTEERI_KOHE, "
          "TELL_OPT, KOONDAB_TEH_LIIK) VALUES ('SLB', 'SLB', 'Saateleht B', 0, 1, 0, 0, 'MYA')"})
        zq::db::Query(tr, QString::fromUtf8(sql)).execute();
    zq::db::Query partner(
        tr, QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, KOOD, "
                           "RIIGI_KOOD, KLIENT, HANKIJA) VALUES (:P0, 1, 0, :P1, :P2, 'EE', 1, 0)"));
    for (const int base : {kOurs, kBare})
        for (int p = 0; p < kPartners; ++p) {
            bind(partner,
                 {base + p, QStringLiteral("Klient %1").arg(base + p), QStringLiteral("K%1").arg(base + p)});
            partner.execute();
        }
    // One statement serves the notes and the deals' orders. Notes pass a null :P5, orders pass
    // their deal's id there. Both go in with state 5, and the notes are moved to 0 further down.
    zq::db::Query head(
        tr, QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, "
                           "STATE, TEH_LIIK_KOOD, DOK_KUUP, PART_ID, VAL_KOOD, PVAL_KOOD, MUUDAB_LADU, "
                           "TEHING_ID) VALUES (:P0, :P1, :P2, 1, 5, :P2, :P3, :P4, 'EUR', 'EUR', 0, "
                           ":P5)"));
    // Amounts are fixed at quantity 2, price 5 and total 10, so a note of five rows comes to 50
    // and the two sides have equal work.
    zq::db::Query row(
        tr, QStringLiteral("INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, "
                           "KOGUS, HIND, HIND_VAL, KOKKU, KOKKU_VAL, KOKKU_SOOD, KOKKU_SOOD_VAL, "
                           "STATE, MUUDAB_LADU, DOK_KUUP, PART_ID) VALUES (:P0, :P1, :P2, :P3, 2, 5, "
                           "5, 10, 10, 10, 10, 5, 0, :P4, :P5)"));
    // Indexed by row number below, so it must hold at least kRows entries.
    static const char* const items[] = {"PLIIATS", "VIHIK", "RAAMAT", "PLIIATS", "VIHIK"};
    // The counters are raised before use, so the first note and the first row both get id 900001.
    // The updates below rely on this when they select ids above 900000. The document number runs
    // on through both sets and does not restart for the second.
    int headId = 900000, rowId = 900000, nr = 0;
    for (const int base : {kOurs, kBare})
        for (int n = 0; n < notes; ++n) {
            // Notes are dealt out in turn: note 205 goes to partner base + 5 and is dated 2
            // November plus 5 days, the 7th. As 200 is a multiple of 20, the notes of one partner
            // all share a date. With 2,000 notes each partner has ten.
            const int part = base + n % kPartners;
            bind(head, {++headId, ++nr, QStringLiteral("SLB"), kDay.addDays(n % 20), part, QVariant()});
            head.execute();
            for (int r = 0; r < kRows; ++r) {
                bind(row,
                     {++rowId, headId, r + 1, QString::fromLatin1(items[r]), kDay.addDays(n % 20), part});
                row.execute();
            }
        }
    // The deals: one sales order being edited each.
    zq::db::Query deal(tr, QStringLiteral("INSERT INTO TEHING (TEHING_ID, TEHING_T_ID, PART_ID, SEISUND, "
                                          "TEHING_LOPETATUD) VALUES (:P0, 1, :P1, '1', 0)"));
    // The deals belong to the first block of partners and take ids from 100000 up. Their order
    // heads continue the notes' id counter but are numbered from 1000000, and their dates cover 60
    // days, 2 November to 31 December. They get no rows.
    for (int d = 0; d < kDeals; ++d) {
        const int id = 100000 + d;
        const int part = kOurs + d % kPartners;
        bind(deal, {id, part});
        deal.execute();
        bind(head, {++headId, 1000000 + d, QStringLiteral("MTE"), kDay.addDays(d % 60), part, id});
        head.execute();
    }
    // The rows change state first, while their heads are still at 5, and the heads follow.
    zq::db::Query(tr, QStringLiteral("UPDATE L_DOK_READ SET STATE = 0 WHERE L_DOK_HEAD_ID > 900000"))
        .execute();
    // The order heads also have ids above 900000, so the SLB condition is what leaves them at
    // state 5.
    zq::db::Query(tr, QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID > 900000 AND "
                                     "TEH_LIIK_KOOD = 'SLB'"))
        .execute();
    // The ids above were written by hand, so the generators are moved past them; otherwise GEN_ID
    // in bareInvoices could return an id already taken. With the defaults the last head is 900000
    // + 4,000 notes + 50,000 orders = 954000, and the generator is set to 954001.
    zq::db::Query(tr, QStringLiteral("SET GENERATOR L_DOK_HEAD_ID_GEN TO %1").arg(headId + 1)).execute();
    zq::db::Query(tr, QStringLiteral("SET GENERATOR L_DOK_READ_ID TO %1").arg(rowId + 1)).execute();
    zq::db::Query(tr, QStringLiteral("SET GENERATOR GEN_TEHING_ID TO %1").arg(100000 + kDeals)).execute();
    tr.commit();
}

// Counts the notes of one side's 200 partners that no invoice has taken yet; BETWEEN includes both
// ends, so base 2001 covers 2001 to 2200. Without a result row it gives -1, which the callers'
// comparison with 0 treats as a failure too.
int leftOver(zq::db::Database& db, int base) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    zq::db::Query q(tr, QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD = 'SLB' AND "
                                       "KOONDAV_DOK IS NULL AND PART_ID BETWEEN :A AND :B"));
    q.setParam(QStringLiteral("A"), base);
    q.setParam(QStringLiteral("B"), base + kPartners - 1);
    q.open();
    const int n = q.next() ? q.value(0).toInt() : -1;
    q.close();
    tr.commit();
    return n;
}

// The revenue account of each item's account class, which the posting
// description's $ART_TULUKONTO gives the invoice rows; read before timing.
QHash<QString, QString> revenueAccounts(zq::db::Database& central, zq::db::Database& company) {
    // Reads a two-column select into a map from the first column to the second. Both are trimmed
    // so that padded character columns still match as keys; when a key repeats, the last row read
    // wins.
    const auto read = [](zq::db::Database& db, const char* sql) {
        zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
        tr.start();
        zq::db::Query q(tr, QString::fromLatin1(sql));
        q.open();
        QHash<QString, QString> values;
        while (q.next())
            values.insert(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
        q.close();
        tr.commit();
        return values;
    };
    // The company's chart holds the classes; the demo has one.
    const QHash<QString, QString> classes =
        read(central, "SELECT ART_KONT_KLASS_ID, ART_TULUKONTO FROM ART_KONT_KLASSID");
    // An item without a class of its own takes the default class of stocked items.
    const QString stocked =
        read(central, "SELECT 0, ART_TULUKONTO FROM ART_KONT_KLASSID WHERE VAIKIMISI_LADUSTATUD = 1")
            .value(QStringLiteral("0"));
    // The map first holds each item's class id, and the loop then replaces that id in place with
    // the class's account. An item with a null class reads as an empty string, is not found among
    // the classes and so gets the default account.
    QHash<QString, QString> accounts = read(company, "SELECT ART_ID, ART_KONT_KLASS_ID FROM ARTIKKEL");
    for (auto it = accounts.begin(); it != accounts.end(); ++it)
        it.value() = classes.value(it.value(), stocked);
    return accounts;
}

// The bare side: per partner, the invoice head, its notes' rows, the confirm
// and its journal entry, each invoice committed.
int bareInvoices(zq::db::Database& db, const QHash<QString, QString>& revenue) {
    // The notes are read and grouped in a transaction that ends before the first invoice, so that
    // tr can then be started and committed once per invoice.
    zq::db::Transaction tr(db);
    tr.start();
    zq::db::Query notes(
        tr, QStringLiteral("SELECT PART_ID, L_DOK_HEAD_ID FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD = "
                           "'SLB' AND STATE = 0 AND KOONDAV_DOK IS NULL AND PART_ID >= :A ORDER BY "
                           "PART_ID, DOK_KUUP, DOK_NR"));
    notes.setParam(QStringLiteral("A"), kBare);
    notes.open();
    std::vector<std::pair<int, std::vector<int>>> groups;
    while (notes.next()) {
        const int part = notes.value(0).toInt();
        // A new group starts when the partner differs from the last group's, which works because
        // the select is ordered by PART_ID. Without that order one partner could end up in several
        // groups and get several invoices.
        if (groups.empty() || groups.back().first != part)
            groups.push_back({part, {}});
        groups.back().second.push_back(notes.value(1).toInt());
    }
    notes.close();
    tr.commit();
    // These statements are set up once and reused for every invoice with new parameters.
    zq::db::Query head(
        tr, QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, "
                           "STATE, TEH_LIIK_KOOD, DOK_KUUP, PART_ID, VAL_KOOD, PVAL_KOOD, "
                           "MUUDAB_LADU) VALUES (GEN_ID(L_DOK_HEAD_ID_GEN, 1), :NR, 'MYA', 1, 5, "
                           "'MYA', :K, :P, 'EUR', 'EUR', 0) RETURNING L_DOK_HEAD_ID"));
    zq::db::Query koonda(tr, QStringLiteral("EXECUTE PROCEDURE KOONDA_LDOK_READ(:S, :D, 1, 1)"));
    zq::db::Query post(tr, QStringLiteral("SELECT RESULT FROM POST_L_DOK(:D)"));
    zq::db::Query invoice(tr, QStringLiteral("SELECT KOIK_KOKKU_VAL, KOIK_KOKKU, KAIBEMAKS_VAL, KAIBEMAKS "
                                             "FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :D"));
    zq::db::Query rows(tr, QStringLiteral("SELECT ART_ID, KOKKU_SOOD_VAL, KOKKU_SOOD FROM L_DOK_READ WHERE "
                                          "L_DOK_HEAD_ID = :D ORDER BY REA_NR"));
    zq::db::Query entry(tr, QStringLiteral("SELECT HEAD_ID FROM UUS_KANNE(:NR)"));
    zq::db::Query entryHead(
        tr, QStringLiteral("UPDATE KANDE_HEAD SET KANDE_KUUP = :K, DOK_KUUP = :K, MAKSE_KUUP = :K, DOK_TYYP "
                           "= 'MYA', TEH_LIIK = 'MYA', KANDE_SELGITUS = :S, DOK_NR = :NR, VAL_KOOD = 'EUR', "
                           "PVAL_KOOD = 'EUR' WHERE HEAD_ID = :H"));
    zq::db::Query entryRow(
        tr,
        QStringLiteral("INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, "
                       "VAL_KOOD, PVAL_KOOD, REA_SELGITUS, ARVE_ID) VALUES (:H, :KONTO, :D, :KR, :D, :KR, "
                       "'EUR', 'EUR', :S, :ARVE)"));
    zq::db::Query postEntry(tr, QStringLiteral("EXECUTE PROCEDURE POST_KANNE(:H)"));
    // The product finds or makes the receivable's reference in a transaction
    // of its own, committed at once, so that it outlives a cancelled entry:
    // this side does the same.
    zq::db::Transaction refTr(db);
    zq::db::Query reference(refTr, QStringLiteral("SELECT ARVE_ID FROM LEIA_LISA_VIIDE(:NIMI)"));
    zq::db::Query linkEntry(tr, QStringLiteral("UPDATE L_DOK_HEAD SET KANDE_HEAD_ID = :H WHERE "
                                               "L_DOK_HEAD_ID = :D"));
    // Sets all six parameters on every call, so nothing is carried over from the previous row; a
    // row written without arveId gets a null reference. The debit and credit each fill both the
    // plain and the currency column, as everything here is in EUR.
    const auto writeRow = [&](int h, const QString& konto, const QVariant& debit, const QVariant& credit,
                              const QString& text, const QVariant& arveId = QVariant()) {
        entryRow.setParam(QStringLiteral("H"), h);
        entryRow.setParam(QStringLiteral("ARVE"), arveId);
        entryRow.setParam(QStringLiteral("KONTO"), konto);
        entryRow.setParam(QStringLiteral("D"), debit);
        entryRow.setParam(QStringLiteral("KR"), credit);
        entryRow.setParam(QStringLiteral("S"), text);
        entryRow.execute();
    };
    // Counts the committed invoices and also supplies the numbers: the fourth invoice is 700003
    // and its journal entry 800003.
    int made = 0;
    for (const auto& [part, ids] : groups) {
        // One transaction spans the invoice, its posting and its journal entry. If a step throws,
        // the invoices of earlier partners stay committed and this one does not.
        tr.start();
        head.setParam(QStringLiteral("NR"), 700000 + made);
        head.setParam(QStringLiteral("K"), QDate(2026, 12, 1));
        head.setParam(QStringLiteral("P"), part);
        head.execute();
        // The new id comes from the RETURNING clause and is needed by every later step of this
        // invoice.
        const int id = head.value(0).toInt();
        for (const int src : ids) {
            koonda.setParam(QStringLiteral("S"), src);
            koonda.setParam(QStringLiteral("D"), id);
            koonda.execute();
        }
        post.setParam(QStringLiteral("D"), id);
        post.open();
        // Zero is the one accepted result; a missing row becomes -1 and stops the run as well.
        const int rc = post.next() ? post.value(0).toInt() : -1;
        post.close();
        if (rc != 0)
            throw EZQError(QStringLiteral("POST_L_DOK: %1").arg(rc));
        // Read in the same transaction, so the head that is not yet committed is visible, and
        // after POST_L_DOK has run on it.
        invoice.setParam(QStringLiteral("D"), id);
        invoice.open();
        invoice.next();
        const QVariant total = invoice.value(0), vat = invoice.value(2);
        invoice.close();
        const int nr = 700000 + made;
        const QString text = QStringLiteral("Müügiarve <%1>").arg(nr);
        entry.setParam(QStringLiteral("NR"), 800000 + made);
        entry.execute();
        const int h = entry.value(0).toInt();
        entryHead.setParam(QStringLiteral("K"), QDate(2026, 12, 1));
        entryHead.setParam(QStringLiteral("S"), text);
        entryHead.setParam(QStringLiteral("NR"), nr);
        entryHead.setParam(QStringLiteral("H"), h);
        entryHead.execute();
        // Runs while tr is still open, and is committed before the entry row that names the
        // reference is written.
        refTr.start();
        reference.setParam(QStringLiteral("NIMI"), QString::number(nr));
        reference.open();
        const QVariant arveId = reference.next() ? reference.value(0) : QVariant();
        reference.close();
        refTr.commit();
        // The receivable is debited with the whole total; the VAT and the revenue rows below are
        // credits. Only this row carries the invoice reference.
        writeRow(h, QStringLiteral("1200"), total, QVariant(), text, arveId);
        if (vat.toDouble() != 0)
            writeRow(h, QStringLiteral("2260"), QVariant(), vat, text);
        // The cursor over the invoice's rows stays open while writeRow inserts through another
        // statement of the same transaction. The item code is trimmed because the keys of the
        // revenue map are.
        rows.setParam(QStringLiteral("D"), id);
        rows.open();
        while (rows.next())
            writeRow(h, revenue.value(rows.value(0).toString().trimmed()), QVariant(), rows.value(1), text);
        rows.close();
        // Posting comes after the last entry row, so the procedure finds the entry complete.
        postEntry.setParam(QStringLiteral("H"), h);
        postEntry.execute();
        linkEntry.setParam(QStringLiteral("H"), h);
        linkEntry.setParam(QStringLiteral("D"), id);
        linkEntry.execute();
        tr.commit();
        ++made;
    }
    return made;
}

} // namespace

// Fills the company, times the bare invoices, then the product's run, then the deals search. Exit
// code 2 means no scratch folder, 1 a failed check or an EZQError, 0 a finished run. The ratios
// are printed beside their goals and do not affect the exit code.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // At least one note per partner is needed, because both sides are checked for exactly 200
    // invoices. A smaller or non-numeric argument therefore becomes 200.
    const int notes = argc > 1 ? std::max(kPartners, std::atoi(argv[1])) : 2000;
    if (argc > 2)
        kDeals = std::max(1, std::atoi(argv[2]));
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Declared outside the try block, so the databases opened inside it are closed before the
    // folder is removed.
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-koondarve-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        return 2;
    }
    try {
        zq::bench::useScratchFolder(dir.path());
        QString centralPath;
        const QString ini = zq::bench::makeDemoCompany(dir.filePath(QStringLiteral("co")), &centralPath);
        qputenv("ZQ_INI", QFile::encodeName(ini));
        zq::db::Database central = zq::db::Database::attach(zq::db::embeddedOwnerParams(centralPath));
        zq::db::Database company = zq::db::Database::attach(
            zq::db::embeddedOwnerParams(dir.filePath(QStringLiteral("co/data/demo.fdb"))));
        std::printf("bench_koondarve: %d notes of %d rows over %d partners (twice), %d deals\n", notes, kRows,
                    kPartners, kDeals);
        fill(company, notes);
        const QHash<QString, QString> revenue = revenueAccounts(central, company);

        QElapsedTimer t;
        // The timing includes reading and grouping the notes, as the product's side is timed from
        // BuildQueries on.
        t.start();
        const int bareMade = bareInvoices(company, revenue);
        const double bareS = zq::bench::seconds(t);
        if (bareMade != kPartners || leftOver(company, kBare) != 0)
            throw EZQError(QStringLiteral("the bare side made %1 invoices").arg(bareMade));

        // The product's side works in the same company database, on the partners the bare side
        // left alone.
        zq::util::ScriptedUserDialogs dialogs;
        zq::util::UserDialogsScope scope(dialogs);
        zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::Finance);
        if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("login failed"));
        dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        zq::lookup::TdmOtsija otsija(dm);
        zq::posting::TDokDescSets sets(central, company);
        sets.LoadDokTypes(false);
        zq::partners::TdmPartnerData partnerData(dm);
        zq::ledger::TdmLaduMainData ladu(dm, partnerData);
        {
            // Declared before the run, which is given a reference to it, so it is destroyed after
            // the run.
            zq::bench::BenchRunAken aken;
            zq::deals::TKoondArveteKoostamine run(dm, otsija, sets, aken);
            run.SetLaduMainData(&ladu);
            // A reference, not a copy, so the check after the run sees whatever error was set
            // during it.
            const QString& error = aken.error;
            zq::deals::TKoondArveParams p;
            // The same invoice date as on the bare side. With a valid date and no time, Qt takes
            // midnight.
            p.arveKuupaev = QDateTime(QDate(2026, 12, 1), QTime());
            // Confirms each invoice as it is made, to match the posting the bare side does per
            // invoice.
            p.kinnitaKohe = true;
            t.restart();
            // The partner range reads "2001..2200", which keeps the run to its own set of notes.
            run.BuildQueries(
                {QStringLiteral("%1..%2").arg(kOurs).arg(kOurs + kPartners - 1), QString(), false});
            run.StartGeneration(true, true, p);
            const double oursS = zq::bench::seconds(t);
            // All three must hold before a time is printed: no error, one invoice per partner and
            // no note left over. A run that skipped work would otherwise look fast.
            if (!error.isEmpty() || run.Made() != kPartners || leftOver(company, kOurs) != 0) {
                std::fprintf(stderr, "the run made %d of %d invoices: %s\n", run.Made(), kPartners,
                             qPrintable(error));
                return 1;
            }
            std::printf("\"Arved kõigile\" (%d invoices of %d notes): %.3f s; bare statements: %.3f s; "
                        "ratio %.2f (goal 2)\n",
                        kPartners, notes, oursS, bareS, oursS / bareS);
        }

        zq::deals::TdmMyygiTehingud tehingud(dm, otsija, sets);
        std::vector<double> ours, bare;
        int oursRows = 0, bareRows = 0;
        // Four rounds, of which the first warms both sides up and is dropped, so each median is
        // taken over three times.
        for (int round = 0; round < 4; ++round) {
            t.restart();
            tehingud.SearchTehingud({});
            zq::db::QueryDataSet& q = tehingud.qTehingud();
            // Every row is fetched inside the timed part, since the bare loop below also reads to
            // the end.
            q.fetchAll();
            oursRows = q.recordCount();
            const double o = zq::bench::seconds(t);
            zq::db::Transaction tr(company, zq::db::TransactionOptions::readCommittedReadOnly());
            tr.start();
            t.restart();
            // Takes the text and parameter values from the dataset just searched, so both sides
            // run the same statement. Creating and binding the query is part of the bare time;
            // starting the transaction is not.
            zq::db::Query b(tr, q.sql());
            for (const QString& name : q.paramNames())
                b.setParam(name, q.param(name));
            b.open();
            bareRows = 0;
            while (b.next())
                ++bareRows;
            b.close();
            const double s = zq::bench::seconds(t);
            tr.commit();
            if (round > 0) {
                ours.push_back(o);
                bare.push_back(s);
            }
        }
        // The counts must agree and reach kDeals, so two equally short or empty results fail. More
        // rows than kDeals are accepted. The counts compared are those of the last round.
        if (oursRows != bareRows || oursRows < kDeals) {
            std::fprintf(stderr, "the search listed %d deals, the bare statement %d\n", oursRows, bareRows);
            return 1;
        }
        const double o = zq::bench::median(ours), b = zq::bench::median(bare);
        std::printf("SearchTehingud (%d deals): %.3f s; bare statement: %.3f s; ratio %.2f (goal 1.2)\n",
                    oursRows, o, b, o / b);
    } catch (const EZQError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
