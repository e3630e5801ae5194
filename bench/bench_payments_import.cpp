// The second half of bench_payments: bank statement transactions staged by
// the statement import (TdmKanneDesktop::ImportWithDll through the signed
// test plug-in: the statement file read by the plug-in, the code and
// own-account check, 32 variables per transaction handed over, the
// duplicate query and the insert of every row) against bare prepared
// inserts of the same rows with the same duplicate query, on the same
// company database in the same process. The bare side reads its rows from a
// statement file of the same form as the import's, as any import must: the
// file's SHA-256 for the repeated-file check, then one lean pass of
// QXmlStreamReader over it. The staged rows are compared, so a
// side that skips rows fails the benchmark. Rounds alternate which side goes
// first; each side stages new bank references, so the duplicate query finds
// nothing and every row is written. Goal: at most 2x (processor time, the
// rounds' median).

#include "bench/bench_payments_import.h"

#include "bench/bench_support.h"
#include "bench/bench_support_window.h"
#include "core/db/database.h"
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/maindata/signature.h"
#include "core/util/error.h"
#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/desktop/dmkannedesktop.h"
#include "posting/desktop/kanneimport_run.h"
#include "posting/payments/dmpvvimport.h"
#include "ui/lookup/otsija.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>

using zq::util::EZQError;

namespace zq::bench {

namespace {

// The account whose statement is imported: writeStatement() puts it in the header,
// bareReadStatement() insists on it and bareStage() stores it with every row.
const QString kAccount = QStringLiteral("EE382200221020145685");
// The name is part of the signed message as well as the DLL_NAME stored in the central database,
// so both must use this one constant.
const QString kLibrary = QStringLiteral("zq_camt_import.so");

// Makes a new key pair for each run and returns it as PEM text, the private key first and the
// public one second. The private half signs the plug-in and the public half goes into the ini
// file.
std::pair<QByteArray, QByteArray> ed25519Key() {
    EVP_PKEY* key = nullptr;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    if (!ctx || EVP_PKEY_keygen_init(ctx) <= 0 || EVP_PKEY_keygen(ctx, &key) <= 0)
        throw EZQError(QStringLiteral("Ed25519 key generation failed"));
    EVP_PKEY_CTX_free(ctx);
    auto pem = [key](bool priv) {
        BIO* bio = BIO_new(BIO_s_mem());
        if (priv)
            PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
        else
            PEM_write_bio_PUBKEY(bio, key);
        char* data = nullptr;
        const long n = BIO_get_mem_data(bio, &data);
        // BIO_get_mem_data points into the BIO's own buffer, so the bytes are copied before
        // BIO_free.
        QByteArray out(data, int(n));
        BIO_free(bio);
        return out;
    };
    std::pair<QByteArray, QByteArray> pair{pem(true), pem(false)};
    // Both PEM texts are complete by now; the lambda uses the key and must not be called after
    // this.
    EVP_PKEY_free(key);
    return pair;
}

// One statement transaction of round r, side s.
struct Tx {
    // Held as the text that stands in the statement file, so what is written and what is read back
    // have the same form; bareStage() converts the amount and the date.
    QString ref, amount, party, iban, text, e2e, date;
    // True when money came in (CRDT). It also decides whether the other party is written as debtor
    // or creditor.
    bool credit;
};

// Only the bank reference depends on round and side. Amounts, parties and texts repeat from round
// to round, and it is the new reference that keeps the duplicate query from finding the earlier
// rows.
std::vector<Tx> transactions(int count, int round, int side) {
    std::vector<Tx> list;
    list.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        // Runs from 1 to 500000, so an amount is never zero: i = 0 gives 0.01 and i = 1 gives
        // 7920, written 79.20. The cents are padded to two digits, or 5 cents would read as 50.
        const int cents = (i * 7919) % 500000 + 1;
        list.push_back({QStringLiteral("R%1-%2-%3").arg(round).arg(side).arg(i),
                        QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0')),
                        QStringLiteral("Maksja %1").arg(i % 997),
                        QStringLiteral("EE47100000102%1").arg(i % 9000000, 7, 10, QLatin1Char('0')),
                        QStringLiteral("Arve %1").arg(i), QStringLiteral("E2E-%1").arg(i),
                        QStringLiteral("2026-03-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')), i % 3 != 0});
    }
    return list;
}

// Writes one statement in the form both sides read, replacing the previous one. The file is closed
// when f goes out of scope, so it is complete on disk before either side's clock starts.
void writeStatement(const QString& fileName, const std::vector<Tx>& list) {
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EZQError(QStringLiteral("cannot write ") + fileName);
    // The account stands before the first entry; the bare reader relies on finding an IBAN outside
    // any entry and takes it as the statement's own.
    QByteArray out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document "
        "xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\"><BkToCstmrStmt><GrpHdr><MsgId>B</MsgId>"
        "<CreDtTm>2026-03-31T08:00:00</CreDtTm></GrpHdr><Stmt><Id>1</Id><CreDtTm>2026-03-31T08:00:00"
        "</CreDtTm><Acct><Id><IBAN>" +
        kAccount.toUtf8() + "</IBAN></Id><Svcr><FinInstnId><BIC>HABAEE2X</BIC></FinInstnId></Svcr></Acct>\n";
    for (const Tx& t : list) {
        // The other party of an incoming payment is the debtor, of an outgoing one the creditor.
        const QByteArray who = t.credit ? "Dbtr" : "Cdtr";
        // The values go in without XML escaping, which holds because transactions() makes them of
        // letters, digits, spaces, dots and hyphens only.
        out +=
            "<Ntry><Amt Ccy=\"EUR\">" + t.amount.toUtf8() + "</Amt><CdtDbtInd>" +
            (t.credit ? "CRDT" : "DBIT") + "</CdtDbtInd><Sts>BOOK</Sts><BookgDt><Dt>" + t.date.toUtf8() +
            "</Dt></BookgDt><AcctSvcrRef>" + t.ref.toUtf8() +
            "</AcctSvcrRef><BkTxCd><Domn><Cd>PMNT</Cd><Fmly><Cd>RCDT</Cd><SubFmlyCd>ESCT</SubFmlyCd></Fmly>"
            "</Domn></BkTxCd><NtryDtls><TxDtls><Refs><EndToEndId>" +
            t.e2e.toUtf8() + "</EndToEndId></Refs><RltdPties><" + who + "><Nm>" + t.party.toUtf8() +
            "</Nm></" + who + "><" + who + "Acct><Id><IBAN>" + t.iban.toUtf8() + "</IBAN></Id></" + who +
            "Acct></RltdPties><RmtInf><Ustrd>" + t.text.toUtf8() +
            "</Ustrd></RmtInf></TxDtls></NtryDtls></Ntry>\n";
    }
    out += "</Stmt></BkToCstmrStmt></Document>\n";
    f.write(out);
}

// The bare side: the same rows through one prepared duplicate query and one
// prepared insert under one prepared header, committed once.
void bareStage(zq::db::Database& db, const std::vector<Tx>& list) {
    zq::db::Transaction tr(db);
    tr.start();
    // Keys come from the database's generators, as the session and the header must exist before
    // the rows that refer to them.
    const qint64 sess = zq::db::generatorValue(tr, QStringLiteral("GEN_IMP_SESS_ID"));
    zq::db::Query s(tr, QStringLiteral("INSERT INTO IMP_SESS (IMP_SESS_ID, NIMI) VALUES (:ID, 'bare')"));
    s.setParam(QStringLiteral("ID"), sess);
    s.execute();
    const qint64 pvvId = zq::db::generatorValue(tr, QStringLiteral("GEN_PVV_PAIS_ID"));
    zq::db::Query h(
        tr, QStringLiteral("INSERT INTO PVV_PAIS (PVV_ID, IMP_SESS_ID, PVV_KUUP) VALUES (:ID, :S, :D)"));
    h.setParam(QStringLiteral("ID"), pvvId);
    h.setParam(QStringLiteral("S"), sess);
    h.setParam(QStringLiteral("D"), QDate(2026, 3, 31));
    h.execute();
    // Asks only whether a match exists, so one row is enough. Rows under the current header are
    // left out by PVV_ID, so two equal entries of one statement do not count as duplicates of each
    // other. The text may match alone or followed by the end-to-end reference: "Arve 5" or "Arve 5
    // E2E-5".
    zq::db::Query dup(
        tr, QStringLiteral("SELECT FIRST 1 PVV_REA_ID FROM PVV_READ WHERE PANGA_VIIDE = :PANGA_VIIDE "
                           "AND OMA_PANGAKONTO = :OMA_PANGAKONTO AND SUMMA = :SUMMA AND DEB_KRE = "
                           ":DEB_KRE AND PVV_ID <> :PVV_ID AND TEHINGU_KUUP = :TEHINGU_KUUP AND "
                           "PARTNER = :PARTNER AND PARTNER_PANK = :PARTNER_PANK AND DOK_NR IS NULL "
                           "AND (SELGITUS = :SELGITUS OR SELGITUS = :SELGITUS_E2E) AND KLIENDI_VIIDE "
                           "IS NULL"));
    // The currency and the three bank transaction codes are constants here because
    // writeStatement() gives every entry the same ones; the bare reader does not read them.
    zq::db::Query ins(
        tr, QStringLiteral("INSERT INTO PVV_READ (PVV_ID, TEHINGU_KUUP, SUMMA, VALUUTA, OMA_PANGAKONTO, "
                           "PANGA_VIIDE, PARTNER_PANK, PARTNER, SELGITUS, DEB_KRE, BTC_DOMAIN, "
                           "BTC_FAMILY, BTC_SUBFAMILY, END_TO_END_ID, RES_OPT, "
                           "VAJA_RESKONTRASSE_KANDA) VALUES (:PVV_ID, :D, :SUMMA, 'EUR', :KONTO, :REF, "
                           ":IBAN, :PARTNER, :SELGITUS, :DK, 'PMNT', 'RCDT', 'ESCT', :E2E, 0, 0)"));
    for (const Tx& t : list) {
        const QDate d = QDate::fromString(t.date, Qt::ISODate);
        // Converted once for both queries, from text to a decimal without passing through floating
        // point.
        const QVariant sum = QVariant::fromValue(zq::Decimal::fromString(t.amount));
        const QString dk = t.credit ? QStringLiteral("C") : QStringLiteral("D");
        dup.setParam(QStringLiteral("PANGA_VIIDE"), t.ref);
        dup.setParam(QStringLiteral("OMA_PANGAKONTO"), kAccount);
        dup.setParam(QStringLiteral("SUMMA"), sum);
        dup.setParam(QStringLiteral("DEB_KRE"), dk);
        dup.setParam(QStringLiteral("PVV_ID"), pvvId);
        dup.setParam(QStringLiteral("TEHINGU_KUUP"), d);
        dup.setParam(QStringLiteral("PARTNER"), t.party);
        dup.setParam(QStringLiteral("PARTNER_PANK"), t.iban);
        dup.setParam(QStringLiteral("SELGITUS"), t.text);
        dup.setParam(QStringLiteral("SELGITUS_E2E"), QString(t.text + u' ' + t.e2e));
        dup.open();
        const bool found = dup.next();
        // Closed after each look, so the prepared query can be opened again with the next entry's
        // values.
        dup.close();
        // A duplicate is left out without an error, and the count in the caller then comes up
        // short and fails the run.
        if (found)
            continue;
        ins.setParam(QStringLiteral("PVV_ID"), pvvId);
        ins.setParam(QStringLiteral("D"), d);
        ins.setParam(QStringLiteral("SUMMA"), sum);
        ins.setParam(QStringLiteral("KONTO"), kAccount);
        ins.setParam(QStringLiteral("REF"), t.ref);
        ins.setParam(QStringLiteral("IBAN"), t.iban);
        ins.setParam(QStringLiteral("PARTNER"), t.party);
        ins.setParam(QStringLiteral("SELGITUS"), t.text);
        ins.setParam(QStringLiteral("DK"), dk);
        ins.setParam(QStringLiteral("E2E"), t.e2e);
        ins.execute();
    }
    // One commit for the session, the header and all rows; rowsLike() reads in a transaction of
    // its own and would not see them before this.
    tr.commit();
}

// The SHA-256 of a file in hex, read in blocks: the repeated-file check's key.
QByteArray bareFileSha256(const QString& fileName) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EZQError(QStringLiteral("cannot read ") + fileName);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    if (!ctx || EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) != 1)
        throw EZQError(QStringLiteral("SHA-256 failed"));
    // Left uninitialised, since only the bytes just read are hashed. The file passes through one
    // buffer of 256 KiB, whatever its size.
    QByteArray block(256 * 1024, Qt::Uninitialized);
    for (qint64 got; (got = f.read(block.data(), block.size())) > 0;)
        EVP_DigestUpdate(ctx, block.constData(), size_t(got));
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned len = 0;
    EVP_DigestFinal_ex(ctx, md, &len);
    EVP_MD_CTX_free(ctx);
    // SHA-256 gives 32 bytes, so the hex text has 64 characters, the length the caller checks.
    return QByteArray(reinterpret_cast<const char*>(md), int(len)).toHex();
}

// The statement's entries read in one pass: each value taken from the
// element that holds it, the statement's own account checked.
std::vector<Tx> bareReadStatement(const QString& fileName) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EZQError(QStringLiteral("cannot read ") + fileName);
    QXmlStreamReader xml(&f);
    std::vector<Tx> list;
    Tx t;
    // Nm and IBAN say nothing by themselves about whose they are, so these flags remember which
    // enclosing element is open.
    bool inEntry = false, inParty = false, inPartyAcct = false;
    QString ownAccount;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            const QStringView name = xml.name();
            if (name == u"Ntry") {
                // An entry is complete only at its end tag, because its values are spread over
                // nested elements.
                list.push_back(std::move(t));
                // A moved-from entry has unspecified contents; a new one makes sure that a value
                // missing from the next entry stays empty instead of coming from this one.
                t = Tx();
                inEntry = false;
            } else if (name == u"Dbtr" || name == u"Cdtr") {
                inParty = false;
            } else if (name == u"DbtrAcct" || name == u"CdtrAcct") {
                inPartyAcct = false;
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        // A view into the reader, good only until it reads on. The chain below compares it first
        // and calls readElementText() last.
        const QStringView name = xml.name();
        if (name == u"Ntry") {
            inEntry = true;
        } else if (!inEntry) {
            // Outside the entries the only IBAN is the statement's own account; inside them IBAN
            // belongs to the other party and is handled further down.
            if (name == u"IBAN")
                ownAccount = xml.readElementText();
        } else if (name == u"Amt") {
            // readElementText() also consumes the element's end tag, so the end-tag branch above
            // sees only the containers: the entry, the party and the party's account.
            t.amount = xml.readElementText();
        } else if (name == u"CdtDbtInd") {
            t.credit = xml.readElementText() == u"CRDT";
        } else if (name == u"Dt") {
            t.date = xml.readElementText();
        } else if (name == u"AcctSvcrRef") {
            t.ref = xml.readElementText();
        } else if (name == u"EndToEndId") {
            t.e2e = xml.readElementText();
        } else if (name == u"Dbtr" || name == u"Cdtr") {
            inParty = true;
        } else if (name == u"DbtrAcct" || name == u"CdtrAcct") {
            inPartyAcct = true;
        } else if (name == u"Nm" && inParty) {
            t.party = xml.readElementText();
        } else if (name == u"IBAN" && inPartyAcct) {
            t.iban = xml.readElementText();
        } else if (name == u"Ustrd") {
            t.text = xml.readElementText();
        }
    }
    // The loop also ends on malformed XML, since atEnd() is true after an error; without this
    // check a broken file would pass as a short one.
    if (xml.hasError())
        throw EZQError(QStringLiteral("the statement did not read: ") + xml.errorString());
    if (ownAccount != kAccount)
        throw EZQError(QStringLiteral("the statement is of another account: ") + ownAccount);
    return list;
}

// Counts the committed rows of one round and side. The callers' prefix ends in a hyphen, so
// "R1-0-" does not also take in the rows of round 10, which begin "R10-0-". A new read-committed
// transaction for each call lets it see what the import has just committed over another
// connection.
qint64 rowsLike(zq::db::Database& db, const QString& prefix) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    return zq::db::selectValue(
               tr, QStringLiteral("SELECT COUNT(*) FROM PVV_READ WHERE PANGA_VIIDE STARTING WITH :P"),
               {{QStringLiteral("P"), prefix}})
        .toLongLong();
}

} // namespace

void runStatementImportBench(int count, int rounds, const QString& pluginFile) {
    // Declared first and so destroyed last, after the connections and the program objects that use
    // files in it.
    QTemporaryDir dir;
    useScratchFolder(dir.path());
    QString centralPath;
    // Also fills in centralPath, the database in which the plug-in is registered below.
    const QString ini = makeDemoCompany(dir.path() + QStringLiteral("/demo"), &centralPath);
    qputenv("ZQ_INI", QFile::encodeName(ini));
    const auto [privatePem, publicPem] = ed25519Key();
    // An ini value stands on one line, so each line break of the PEM text is written as a
    // backslash and an n.
    zq::util::TUTF8IniFile(ini).WriteString(
        QStringLiteral("Main"), QStringLiteral("UpdatePublicKey"),
        QString::fromLatin1(publicPem).replace(u'\n', QStringLiteral("\\n")));
    QFile plugin(pluginFile);
    if (!plugin.open(QIODevice::ReadOnly))
        throw EZQError(QStringLiteral("no test plug-in at ") + pluginFile);
    // These same bytes are signed and stored, so the signature belongs to exactly what goes into
    // DLL_BIN.
    const QByteArray content = plugin.readAll();
    const QByteArray sig =
        zq::maindata::signContent(zq::posting::importPluginSignedMessage(kLibrary, content), privatePem);
    {
        // The inner block closes this connection before the program logs in.
        zq::db::Database central = zq::db::Database::attach(zq::db::embeddedOwnerParams(centralPath));
        zq::db::Transaction tr(central);
        tr.start();
        zq::db::Query q(tr, QStringLiteral("INSERT INTO IMP_DLL (DLL_ID, DLL_NAME, DLL_BIN, DLL_VERSION, "
                                           "DLL_SIGNATURE) VALUES ('7', :N, :B, 1, :S)"));
        q.setParam(QStringLiteral("N"), kLibrary);
        q.setParam(QStringLiteral("B"), content);
        q.setParam(QStringLiteral("S"), sig);
        q.execute();
        tr.commit();
    }
    const QString companyPath = dir.path() + QStringLiteral("/demo/data/demo.fdb");
    // Kept open to the end: the bare side writes through it, and rowsLike() counts both sides'
    // rows with it.
    zq::db::Database owner = zq::db::Database::attach(zq::db::embeddedOwnerParams(companyPath));
    {
        zq::db::Transaction tr(owner);
        tr.start();
        // Definition 50 points to library 7, the DLL_ID registered above; ImportWithDll(50) starts
        // from this row.
        zq::db::Query(tr,
                      QStringLiteral("INSERT INTO IMP_DEFS (IMP_DEF_ID, IMP_DEF_NIMI, DLL_ID, PVV_VAHETABEL) "
                                     "VALUES (50, 'camt', 7, 1)"))
            .execute();
        // The code is the domain and family that writeStatement() puts into every entry, joined by
        // a slash, so each transaction finds a known code.
        zq::db::Query(
            tr, QStringLiteral("INSERT INTO IMP_TEHINGUD (IMP_DEF_ID, IMP_TEH_ID, SYS_NIMI) VALUES (50, 1, "
                               "'PMNT/RCDT')"))
            .execute();
        tr.commit();
    }

    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::Finance);
    if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
        throw EZQError(QStringLiteral("login failed"));
    dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
    // Points into the temporary folder, so that nothing lands beside an installed program; the
    // folder is created here.
    dm.PluginDir = dir.path() + QStringLiteral("/program");
    QDir().mkpath(dm.PluginDir);
    zq::lookup::TdmOtsija otsija(dm);
    const QString file = dir.path() + QStringLiteral("/statement.xml");
    // The path is set once, as both sides rewrite the same file for each of their runs.
    qputenv("ZQ_TEST_CAMT_FILE", QFile::encodeName(file));

    // One timed import as side 0. Writing the statement comes before the clock starts and counting
    // the rows after it stops, so only the import is measured.
    auto ours = [&](int round) {
        writeStatement(file, transactions(count, round, 0));
        // Queued before the import, which then finds its answer waiting; each run queues its own.
        dialogs.answerInput(QStringLiteral("bench"));
        const double start = cpuSeconds();
        // A new desktop object for each run, with its construction inside the timed part.
        zq::posting::TdmKanneDesktop desktop(dm, otsija);
        if (!desktop.ImportWithDll(50))
            throw EZQError(QStringLiteral("the import failed: ") + dialogs.Messages().join(u'\n'));
        const double took = cpuSeconds() - start;
        // Exact equality, so skipped rows and rows staged twice both fail the run.
        if (rowsLike(owner, QStringLiteral("R%1-0-").arg(round)) != count)
            throw EZQError(QStringLiteral("the import staged a different number of rows"));
        return took;
    };
    // The same work as side 1, on a file of its own references, timed from the digest to the
    // commit.
    auto bare = [&](int round) {
        writeStatement(file, transactions(count, round, 1));
        const double start = cpuSeconds();
        // The digest is not stored; the length check confirms that the hashing really took place
        // within the timed part.
        if (bareFileSha256(file).size() != 64)
            throw EZQError(QStringLiteral("the bare side's file digest failed"));
        bareStage(owner, bareReadStatement(file));
        const double took = cpuSeconds() - start;
        if (rowsLike(owner, QStringLiteral("R%1-1-").arg(round)) != count)
            throw EZQError(QStringLiteral("the bare side staged a different number of rows"));
        return took;
    };
    // Round 0 warms up both sides and its times are dropped. Its references begin with R0, so they
    // do not meet those of the measured rounds, which start at 1.
    ours(0);
    bare(0);
    std::vector<double> meie, paljas, suhe;
    for (int r = 1; r <= rounds; ++r) {
        double t0 = 0, t1 = 0;
        // Odd rounds start with the import, even ones with the bare side. The table grows with
        // every run, so a fixed order would make one side search the larger table each time.
        if (r % 2) {
            t0 = ours(r);
            t1 = bare(r);
        } else {
            t1 = bare(r);
            t0 = ours(r);
        }
        meie.push_back(t0);
        paljas.push_back(t1);
        // Each ratio compares two runs of the same round, made on nearly the same amount of stored
        // data.
        suhe.push_back(t0 / t1);
        std::printf("round %d: statement import %.3f s, bare inserts %.3f s, ratio %.2f\n", r, t0, t1,
                    t0 / t1);
    }
    const double ratio = median(suhe);
    std::printf(
        "%d statement transactions: import %.3f s, bare %.3f s (medians); ratio %.2f, goal at most 2: %s\n",
        count, median(meie), median(paljas), ratio, ratio <= 2.0 ? "met" : "missed");
    // The file it names goes away with the temporary folder, so the variable must not outlive this
    // function.
    qunsetenv("ZQ_TEST_CAMT_FILE");
}

} // namespace zq::bench
