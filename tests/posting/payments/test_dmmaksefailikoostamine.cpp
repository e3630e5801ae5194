// The older payment composition on the demo company: payables of a debts
// report grouped into payments by the options, recomputed as their invoices
// change, and saved into payment files with their checks, pay-out numbers
// and generator.

#include "core/db/memdataset.h"
#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/payments/dmmaksefailikoostamine.h"
#include "tests/posting/payments/pain_check.h"
#include "tests/support/maindata_fixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <memory>

// googletest finds PrintTo by the namespace of its argument, so it must stand in the namespace of
// QString. The macros name that namespace when Qt is built with one and are empty otherwise. With
// it a failed comparison shows readable text, also for the items of a QStringList.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace zq::test {
namespace {

using zq::Decimal;
using zq::db::FieldType;
using zq::db::MemDataSet;
using zq::payments::TdmMakseFailiKoostamine;
using zq::util::DialogAnswer;
using zq::util::ScriptedUserDialogs;
using zq::util::UserDialogsScope;

// The wording of the two questions that saving can ask. The scripted answers are tied to these
// texts, so a changed prompt has to be changed here too.
const QString kNumber = QStringLiteral("esimese väljamaksedokumendi number");
const QString kKaust = QStringLiteral("Kas soovite selle luua?");

// Dates are counted from today, so the tests do not age; a negative n gives a past day.
QDate paev(int n) {
    return QDate::currentDate().addDays(n);
}

// One invoice row of a payables report.
struct Rida {
    // An empty nr or viide and an arveId of 0 stand for 'no value': lisa leaves those fields null
    // instead of storing an empty string or a zero.
    int partId;
    const char* nr;
    const char* volg;
    int tahtaeg; // due date in days from today
    const char* viide = "";
    int arveId = 0;
};

// The fixture plays the debts report: a test describes invoices as Rida rows, lohista puts them
// into the memory table read and drops them on k, and maksed() gives the resulting payments as
// text lines. Options must be set before the drop, because the rows are grouped as they arrive.
// The generator starts at 41, so the first free pay-out number is 42.
class Koostamine : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        m_scope = std::make_unique<UserDialogsScope>(dialogs);
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Finance);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        // Banks 90 and 91 give partners accounts in the US and in Ukraine, and bank 7 gets a bank
        // code. The tests move partner accounts to these banks to reach the rules for foreign
        // payments.
        execAsOwner(
            sysFirma,
            {QStringLiteral("SET GENERATOR MK_EXP_VM_DOK_NR_GEN TO 41"),
             QStringLiteral(
                 "INSERT INTO PANGAD (PANK_ID, PANGA_KOOD, PANGA_NIMI, PANGA_JUR_NIMI, PANGA_AADRESS, "
                 "BIC, RIIGI_KOOD) VALUES (90, NULL, 'Chase', 'JPMorgan Chase Bank', "
                 "'383 Madison Ave, New York', 'CHASUS33', 'US')"),
             QStringLiteral(
                 "INSERT INTO PANGAD (PANK_ID, PANGA_KOOD, PANGA_NIMI, PANGA_JUR_NIMI, PANGA_AADRESS, "
                 "BIC, RIIGI_KOOD) VALUES (91, NULL, 'PrivatBank', 'JSC CB PrivatBank', "
                 "'Hrushevskoho 1D, Kyiv', 'PBANUA2X', 'UA')"),
             QStringLiteral("UPDATE PANGAD SET PANGA_KOOD = '999' WHERE PANK_ID = 7")});
        dokKaust = folder.file(QStringLiteral("dokumendid"));
        zq::util::TUTF8IniFile(dm->GetFirmaIniFileName())
            .WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("Firmadok_kataloog"), dokKaust);
        k = std::make_unique<TdmMakseFailiKoostamine>(*dm);
        k->Caption = QStringLiteral("Maksefaili koostamine");
        // The own account is chosen here once. A test that builds k anew and then saves has to
        // choose it again, as the saving test does.
        k->OmaPKontoId = k->EelvalitudOmaKonto();
        defineRows();
    }
    void TearDown() override {
        // k was built on *dm and goes first; dm must outlive the removal of the ini file, whose
        // name it gives.
        k.reset();
        QFile::remove(dm->GetFirmaIniFileName());
        dm.reset();
        m_scope.reset();
        MainDataTest::TearDown();
    }

    void defineRows() {
        // The columns offered by the report. LEPING_ID, DOK_TYYP, DOK_KUUP, DOK_SUMMA and
        // MAKSED_EXP_SUM are defined but not filled by lisa, so the composition sees them as null.
        const std::pair<const char*, FieldType> fields[] = {
            {"PART_ID", FieldType::Integer},       {"PART_NIMI", FieldType::VarChar},
            {"VAL_KOOD", FieldType::VarChar},      {"LEPING_ID", FieldType::Integer},
            {"VIITENUMBER", FieldType::VarChar},   {"DOK_TEG_NR", FieldType::VarChar},
            {"DOK_TYYP", FieldType::VarChar},      {"DOK_KUUP", FieldType::Date},
            {"RES_KUUP", FieldType::Date},         {"DOK_SUMMA", FieldType::Numeric},
            {"DOK_VOLG", FieldType::Numeric},      {"SELGITUS", FieldType::VarChar},
            {"KANDE_HEAD_ID", FieldType::Integer}, {"KANDE_REA_ID", FieldType::Integer},
            {"ARVE_ID", FieldType::Integer},       {"KONTO_NR", FieldType::VarChar},
            {"MAKSED_EXP_SUM", FieldType::Numeric}};
        for (const auto& [name, type] : fields)
            read.addField(QString::fromLatin1(name), type, type == FieldType::VarChar ? 200 : 0)
                .setScale(type == FieldType::Numeric ? 2 : 0);
        read.open();
    }
    void lisa(const Rida& r) {
        // The counter runs on through the whole program, so each call makes a row with new entry
        // ids, 501 and 901 for the first. Two calls thus never describe the same entry; a
        // duplicate is made by dropping read again without refilling it.
        static int rea = 0;
        read.append();
        read.setValue(QStringLiteral("PART_ID"), r.partId);
        read.setValue(QStringLiteral("PART_NIMI"), QStringLiteral("Partner %1").arg(r.partId));
        read.setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
        if (*r.viide)
            read.setValue(QStringLiteral("VIITENUMBER"), QString::fromLatin1(r.viide));
        if (*r.nr)
            read.setValue(QStringLiteral("DOK_TEG_NR"), QString::fromLatin1(r.nr));
        read.setValue(QStringLiteral("RES_KUUP"), paev(r.tahtaeg));
        read.setValue(QStringLiteral("DOK_VOLG"),
                      Decimal::fromString(QString::fromLatin1(r.volg)).toVariant());
        // Messages and questions name the document by this text, for example 'Dok 12'.
        read.setValue(QStringLiteral("SELGITUS"), QStringLiteral("Dok %1").arg(QString::fromLatin1(r.nr)));
        read.setValue(QStringLiteral("KANDE_HEAD_ID"), 500 + (++rea));
        read.setValue(QStringLiteral("KANDE_REA_ID"), 900 + rea);
        if (r.arveId)
            read.setValue(QStringLiteral("ARVE_ID"), r.arveId);
        read.setValue(QStringLiteral("KONTO_NR"), QStringLiteral("2110"));
        read.post();
    }
    // The rows of each partner, dragged as a whole partner, partner by partner.
    void lohista(std::initializer_list<Rida> read_) {
        // The map orders the partners by id, whatever the order of the list, while the rows of one
        // partner keep theirs. The expected payments in the tests rely on this order.
        std::map<int, QList<Rida>> partnerid;
        for (const Rida& r : read_)
            partnerid[r.partId] << r;
        for (const auto& [partId, read2] : partnerid) {
            // Emptied before each partner and not after the last one, so read still holds that
            // partner's rows when the call returns. The duplicate test drops them again.
            read.emptyTable();
            for (const Rida& r : read2)
                lisa(r);
            // The last argument tells a whole-partner drop (true) from a single row (false). The
            // two differ for covered rows: the first passes over them silently, the second gives a
            // message.
            k->LisaArvedAruandest(nullptr, read, true);
        }
    }
    // The documents folder is asked for once, when it is still missing.
    void kaustVastus() {
        // The answer is queued only when the question will come, since an answer that is not asked
        // for would stay in the script.
        if (!QDir(dokKaust + QStringLiteral("/Maksekorr")).exists())
            dialogs.Answer(DialogAnswer::Ok, kKaust);
    }
    // The payments, "partner:to pay:value date in days:explanation:reference".
    QStringList maksed() {
        QStringList out;
        MemDataSet& p = k->tamPartnerid();
        // The walk leaves the payments at their end. The invoices shown in tamArved follow the
        // current payment, so a test has to locate a payment again before it touches invoices.
        for (p.first(); !p.eof(); p.next()) {
            const QVariant vp = p.value(QStringLiteral("VAARTUSPAEV"));
            // A payment without a value date shows '-', otherwise the days from today.
            // '1:150.00:10:Arved 11, 12:' is partner 1, 150.00 to pay, ten days ahead, two
            // invoices and no reference.
            out << QStringLiteral("%1:%2:%3:%4:%5")
                       .arg(p.value(QStringLiteral("PART_ID")).toInt())
                       .arg(Decimal::fromVariant(p.value(QStringLiteral("DOK_TASUDA")))->toString())
                       .arg(vp.isNull() ? QStringLiteral("-")
                                        : QString::number(QDate::currentDate().daysTo(vp.toDate())))
                       .arg(p.value(QStringLiteral("MAKSE_SELGITUS")).toString(),
                            p.value(QStringLiteral("VIITENUMBER")).toString());
        }
        return out;
    }
    // In this order: each invoice apart, value date derived, value dates apart, references apart.
    void valikud(bool iga, bool tuleta, bool kuupaevad, bool viited) {
        k->ArvedEraldi = iga;
        k->TuletaVaartusPaev = tuleta;
        k->VaartusPaevadEraldi = kuupaevad;
        k->SetViitenumbridEraldi(viited);
    }
    // Partner 2's main account moved to a bank, with or without an IBAN.
    void partner2Pank(int pankId, const char* nr, const char* iban) {
        // An empty string becomes SQL NULL and not '', so that a missing number or IBAN is really
        // missing. Account 3 is changed in place and keeps its other fields.
        execAsOwner(
            sysFirma,
            {QStringLiteral("UPDATE PART_PANGAKONTOD SET PANK_ID = %1, PKONTO_NR = %2, IBAN = %3 "
                            "WHERE PKONTO_ID = 3")
                 .arg(pankId)
                 .arg(*nr ? QStringLiteral("'%1'").arg(QString::fromLatin1(nr)) : QStringLiteral("NULL"),
                      *iban ? QStringLiteral("'%1'").arg(QString::fromLatin1(iban))
                            : QStringLiteral("NULL"))});
    }
    int generaator() {
        return selectAsOwner(sysFirma,
                             QStringLiteral("SELECT GEN_ID(MK_EXP_VM_DOK_NR_GEN, 0) FROM RDB$DATABASE"))
            .toInt();
    }
    // A folder that does not exist gives an empty list too, so the tests need not check for it
    // first.
    QStringList failid() {
        return QDir(dokKaust + QStringLiteral("/Maksekorr")).entryList(QDir::Files, QDir::Name);
    }

    ScriptedUserDialogs dialogs;
    std::unique_ptr<zq::ledger::TdmZQMainData> dm;
    std::unique_ptr<TdmMakseFailiKoostamine> k;
    MemDataSet read;
    QString dokKaust;

private:
    std::unique_ptr<UserDialogsScope> m_scope;
};

// The four options are in the order of valikud, and oodatud is in the format of maksed().
struct RuhmitamiseJuhtum {
    const char* nimi;
    bool iga, tuleta, kuupaevad, viited;
    QStringList oodatud;
};

TEST_F(Koostamine, TheOptionsGroupTheInvoicesIntoPayments) {
    // The same three invoices go through every case. Joined invoices with different references A1
    // and B2 give a payment without one; alone, each keeps its own. With due dates apart, a due
    // date before the default moves up to it (5 becomes 10) and a later one stays (20). Without
    // derivation the value date stays empty even when dates are kept apart.
    const RuhmitamiseJuhtum juhud[] = {
        {"no option: one payment per partner",
         false,
         false,
         false,
         false,
         {QStringLiteral("1:150.00:-:Arved 11, 12:"), QStringLiteral("2:30.00:-:Arve 13:")}},
        // The default value date is the 10th; due the 5th and the 20th.
        {"value date derived, one payment",
         false,
         true,
         false,
         false,
         {QStringLiteral("1:150.00:10:Arved 11, 12:"), QStringLiteral("2:30.00:10:Arve 13:")}},
        {"due dates apart",
         false,
         true,
         true,
         false,
         {QStringLiteral("1:100.00:10:Arve 11:A1"), QStringLiteral("1:50.00:20:Arve 12:B2"),
          QStringLiteral("2:30.00:10:Arve 13:")}},
        {"each invoice apart",
         true,
         false,
         true,
         false,
         {QStringLiteral("1:100.00:-:Arve 11:A1"), QStringLiteral("1:50.00:-:Arve 12:B2"),
          QStringLiteral("2:30.00:-:Arve 13:")}},
        {"references apart",
         false,
         false,
         false,
         true,
         {QStringLiteral("1:100.00:-:Arve 11:A1"), QStringLiteral("1:50.00:-:Arve 12:B2"),
          QStringLiteral("2:30.00:-:Arve 13:")}},
    };
    for (const RuhmitamiseJuhtum& j : juhud) {
        SCOPED_TRACE(j.nimi);
        // A new module for each case, since payments of the previous one would otherwise take in
        // the new rows or skip them as duplicates.
        k = std::make_unique<TdmMakseFailiKoostamine>(*dm);
        k->VaartusPaevTekst = paev(10).toString(QStringLiteral("dd.MM.yyyy"));
        valikud(j.iga, j.tuleta, j.kuupaevad, j.viited);
        lohista({{1, "11", "100", 5, "A1"}, {1, "12", "50", 20, "B2"}, {2, "13", "30", 2}});
        EXPECT_EQ(maksed(), j.oodatud);
        // Decimal(18000, 2) is 180.00: the unscaled number and its decimal places. 100 + 50 + 30
        // gives the same total however the invoices are grouped.
        EXPECT_EQ(k->TasudaKokku(), Decimal(18000, 2));
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(Koostamine, ADuplicateIsSkippedAndSpecialRowsAskOrStop) {
    valikud(false, false, false, false);
    lohista({{1, "11", "100", 5, "", 7}});
    // The same invoice again, alone and in a whole-partner drop: nothing new.
    k->LisaArvedAruandest(nullptr, read, false);
    k->LisaArvedAruandest(nullptr, read, true);
    EXPECT_EQ(k->tamArved().recordCount(), 1);
    EXPECT_EQ(dialogs.Messages(), QStringList());

    // A covered row: silently skipped with the partner, a message alone.
    lohista({{1, "12", "0", 5}});
    EXPECT_EQ(dialogs.Messages(), QStringList());
    k->LisaArvedAruandest(nullptr, read, false);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Dokument 'Dok 12' on juba kaetud")});

    // A credit note is asked about; Cancel skips it, OK joins the partner's payment.
    read.emptyTable();
    // A negative debt marks the credit note. Invoice 11 is already in a payment of this partner,
    // so accepting the note changes that payment instead of opening a second one.
    lisa({1, "K1", "-30", 5});
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Lisame ettemaksudokumendi 'Dok K1' ?"));
    k->LisaArvedAruandest(nullptr, read, false);
    EXPECT_EQ(maksed(), QStringList{QStringLiteral("1:100.00:-:Arve 11:")});
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Lisame ettemaksudokumendi 'Dok K1' ?"));
    // The same row can be dropped again because Cancel did not record it as added. 100 - 30 leaves
    // 70.00, and its number joins the explanation.
    k->LisaArvedAruandest(nullptr, read, false);
    EXPECT_EQ(maksed(), QStringList{QStringLiteral("1:70.00:-:Arved 11, K1:")});
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(Koostamine, ChangedInvoicesRecomputeTheirPaymentAndTheTotal) {
    valikud(false, false, false, true);
    // References are kept apart here, yet both invoices of partner 1 carry A1 and so share one
    // payment.
    lohista({{1, "11", "100", 5, "A1"}, {1, "12", "50", 5, "A1"}, {2, "13", "30", 5}});
    MemDataSet& p = k->tamPartnerid();
    MemDataSet& a = k->tamArved();
    // Moving to the payment also narrows tamArved to its two invoices; everything done through a
    // below depends on this position.
    ASSERT_TRUE(p.locate(QStringLiteral("PART_ID"), 1));
    EXPECT_EQ(a.recordCount(), 2);
    // A typed reference is kept through every recomputation.
    p.edit();
    p.fieldByName(QStringLiteral("VIITENUMBER")).setText(QStringLiteral("777"));
    p.post();
    a.first();
    a.edit();
    // 40.00 in place of 100.00 makes the payment 40 + 50 = 90.00 and the total 90 + 30 = 120.00.
    a.setValue(QStringLiteral("DOK_TASUDA"), Decimal(4000, 2).toVariant());
    a.post();
    EXPECT_EQ(maksed(), (QStringList{QStringLiteral("1:90.00:-:Arved 11, 12:777"),
                                     QStringLiteral("2:30.00:-:Arve 13:")}));
    EXPECT_EQ(k->TasudaKokku(), Decimal(12000, 2));
    // An invoice removed leaves the payment; the payment removed takes its amount.
    ASSERT_TRUE(p.locate(QStringLiteral("PART_ID"), 1));
    k->KustutaArve();
    k->KustutaArve();
    // With both invoices gone the payment stays as a row of 0.00 with an empty explanation, and it
    // still holds the typed reference.
    EXPECT_EQ(maksed().first(), QStringLiteral("1:0.00:-::777"));
    ASSERT_TRUE(p.locate(QStringLiteral("PART_ID"), 2));
    k->KustutaMakse();
    // 120.00 less the 90.00 of the removed invoices and the 30.00 of the removed payment is zero,
    // while the empty payment of partner 1 still counts as a row.
    EXPECT_EQ(k->TasudaKokku(), Decimal(0, 2));
    EXPECT_EQ(p.recordCount(), 1);
}

// teade has three meanings: a text is the message that stops the saving, an empty string means the
// file is written, and a null pointer means that the user's No ends it without a message.
struct SalvestamiseJuhtum {
    const char* nimi;
    int pankId;
    const char* nr;
    const char* iban;
    const char* summa;
    DialogAnswer hoiatus; // Cancel: no warning expected
    const char* teade;    // "" : the file is written
};

TEST_F(Koostamine, SavingChecksThePaymentsBeforeANumberIsTaken) {
    // The pairs mark the limits: 49999.99 abroad is written without a balance code and 50000 is
    // stopped, and the same account without an IBAN is given up on No and written on Yes. An
    // account at bank 90 needs neither an IBAN nor a question.
    const SalvestamiseJuhtum juhud[] = {
        {"a negative amount", 3, "77100000124", "EE537700077100000124", "-5", DialogAnswer::Cancel,
         "Tasumisele kuuluv summa peab olema positiivne"},
        {"foreign 49999.99 needs no balance code", 90, "000123456", "", "49999.99", DialogAnswer::Cancel, ""},
        {"foreign 50000 needs one", 90, "000123456", "", "50000", DialogAnswer::Cancel,
         "Maksebilansi kood määramata"},
        {"a SEPA payee without IBAN", 7, "123456", "", "10", DialogAnswer::Cancel,
         "Partneri pangakonto IBAN määramata"},
        {"an IBAN country asks, No ends", 91, "2600123", "", "10", DialogAnswer::No, nullptr},
        {"an IBAN country asks, Yes goes on", 91, "2600123", "", "10", DialogAnswer::Yes, ""},
    };
    for (const SalvestamiseJuhtum& j : juhud) {
        SCOPED_TRACE(j.nimi);
        k = std::make_unique<TdmMakseFailiKoostamine>(*dm);
        k->Caption = QStringLiteral("Maksefaili koostamine");
        k->OmaPKontoId = k->EelvalitudOmaKonto();
        partner2Pank(j.pankId, j.nr, j.iban);
        valikud(false, false, false, false);
        k->VaartusPaevTekst = paev(1).toString(QStringLiteral("dd.MM.yyyy"));
        // A negative amount counts as a credit note and raises its question already at the drop,
        // before the saving under test.
        if (*j.summa == '-')
            dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Lisame ettemaksudokumendi"));
        lohista({{2, "21", j.summa, 5}});
        // A fresh script drops whatever the drop of the invoices left behind, so Messages() below
        // shows only what saving said. The object is assigned and not replaced, so the scope made
        // in SetUp still refers to it.
        dialogs = ScriptedUserDialogs();
        if (j.hoiatus != DialogAnswer::Cancel)
            dialogs.Answer(j.hoiatus, QStringLiteral("BBAN-i kasutada?"));
        // The pointer is tested before it is read, because the case of No has a null one.
        const bool kirjutab = j.teade && !*j.teade;
        if (kirjutab) {
            // The number is worked out from the generator and not fixed, because each case that
            // writes a file moves it on by one for those after it.
            dialogs.answerInput(QString::number(generaator() + 1), kNumber);
            kaustVastus();
        }
        const int enne = generaator();
        // The argument selects the file format: 0 gives the XML file that the schema check reads,
        // while the later tests use 1 and 2 for text layouts.
        k->Salvesta(0);
        if (!j.teade) {
            EXPECT_EQ(dialogs.Messages(), QStringList());
            // A saving stopped by a check or by No must not use up a number. A written file with
            // its one payment uses exactly one.
            EXPECT_EQ(generaator(), enne);
        } else if (!kirjutab) {
            EXPECT_EQ(dialogs.Messages(), QStringList{QString::fromUtf8(j.teade)});
            EXPECT_EQ(generaator(), enne);
        } else {
            ASSERT_EQ(k->SalvestatudFailid().size(), 1) << dialogs.Messages().join(u'|').toStdString();
            EXPECT_EQ(generaator(), enne + 1);
            QFile f(k->SalvestatudFailid().first());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(painSchemaErrors(f.readAll()), QStringList());
        }
        EXPECT_EQ(dialogs.Problems(), QStringList());
    }
}

TEST_F(Koostamine, AZeroPaymentIsLeftOutAndTheFileValidates) {
    valikud(false, false, false, false);
    k->VaartusPaevTekst = paev(1).toString(QStringLiteral("dd.MM.yyyy"));
    lohista({{1, "11", "100", 5}, {3, "31", "25.5", 5}});
    MemDataSet& p = k->tamPartnerid();
    ASSERT_TRUE(p.locate(QStringLiteral("PART_ID"), 3));
    k->tamArved().first();
    k->tamArved().edit();
    // The amount is set to zero only after the drop, because a row with a debt of 0 would be taken
    // as covered and no payment would be made for it.
    k->tamArved().setValue(QStringLiteral("DOK_TASUDA"), Decimal(0, 2).toVariant());
    k->tamArved().post();
    dialogs.answerInput(QStringLiteral("42"), kNumber);
    kaustVastus();
    k->Salvesta(0);
    ASSERT_EQ(k->SalvestatudFailid().size(), 1) << dialogs.Messages().join(u'|').toStdString();
    QFile f(k->SalvestatudFailid().first());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    EXPECT_EQ(painSchemaErrors(xml), QStringList());
    PainDoc doc(xml);
    // The left-out payment is absent everywhere: the header counts one transaction, the only
    // number is 42, the generator stands at 42 and the message speaks of one payment.
    EXPECT_EQ(doc.texts(QStringLiteral("//p:GrpHdr/p:NbOfTxs")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(doc.texts(QStringLiteral("//p:InstrId")), QStringList{QStringLiteral("42")});
    EXPECT_EQ(generaator(), 42);
    EXPECT_TRUE(f.fileName().contains(QStringLiteral("DEMO-swed-"))) << f.fileName().toStdString();
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Maksekorraldused (1 tk) salvestatud faili '") +
                                              f.fileName() + QLatin1Char('\'')});
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(Koostamine, CancelAtTheNumberOrAFailedFileLeavesTheGeneratorAsItWas) {
    valikud(false, false, false, false);
    k->VaartusPaevTekst = paev(1).toString(QStringLiteral("dd.MM.yyyy"));
    lohista({{1, "11", "100", 5}});
    // Cancel at the number is no error: there is no message, no file and no change of the
    // generator.
    dialogs.cancelInput(kNumber);
    k->Salvesta(0);
    EXPECT_EQ(generaator(), 41);
    EXPECT_EQ(failid(), QStringList());
    EXPECT_EQ(dialogs.Messages(), QStringList());

    // An account too long for the text layout fails the file after the
    // numbers were taken.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE PART_PANGAKONTOD SET PKONTO_NR = "
                                          "'221234567840000000000000000000' WHERE PKONTO_ID = 1")});
    dialogs.answerInput(QStringLiteral("42"), kNumber);
    kaustVastus();
    k->Salvesta(1); // TH5
    // The generator had been moved for number 42 when the file failed, so 41 here means that it
    // was put back and the next run can propose 42 again.
    EXPECT_EQ(generaator(), 41);
    EXPECT_EQ(failid(), QStringList());
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages().first().startsWith(QStringLiteral("Viga: ")))
        << dialogs.Messages().first().toStdString();
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(Koostamine, ATextLayoutPutsOtherSepaCountriesIntoTheDomesticFileWithoutGaps) {
    // Partner 2 now has a Finnish IBAN and no plain account number, while partner 4 gets a main
    // account at the US bank. Together with partner 1 this gives one payment of each kind:
    // domestic, SEPA abroad and outside SEPA.
    partner2Pank(7, "", "FI2112345600000785");
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO PART_PANGAKONTOD (PKONTO_ID, PART_ID, PANK_ID, PKONTO_NR, "
                                "PK_LIIK_KOOD, POHIKONTO, PKONTO_AKTIIVNE) VALUES (90, 4, 90, "
                                "'000123456', 'ARV', 1, 1)")});
    valikud(false, false, false, false);
    k->VaartusPaevTekst = paev(1).toString(QStringLiteral("dd.MM.yyyy"));
    lohista({{1, "11", "100", 5}, {2, "21", "20", 5}, {4, "41", "30", 5}});
    dialogs.answerInput(QStringLiteral("42"), kNumber);
    kaustVastus();
    k->Salvesta(2); // TH6_IBAN
    // Two files come out of one saving, the domestic one first. It holds partners 1 and 2, and the
    // foreign one holds partner 4.
    ASSERT_EQ(k->SalvestatudFailid().size(), 2) << dialogs.Messages().join(u'|').toStdString();
    // Both files are reported in a single message with one line for each, in the order of the
    // files.
    const QStringList teated = dialogs.Messages().first().split(QStringLiteral("\r\n"));
    ASSERT_EQ(teated.size(), 2);
    EXPECT_TRUE(teated[0].startsWith(QStringLiteral("Maksekorraldused (2 tk)"))) << teated[0].toStdString();
    EXPECT_TRUE(teated[1].startsWith(QStringLiteral("Välismaksekorraldused (1 tk)")))
        << teated[1].toStdString();
    EXPECT_FALSE(k->SalvestatudFailid()[0].contains(QStringLiteral("-v-")));
    // The foreign file is told apart by '-v-' in its name.
    EXPECT_TRUE(k->SalvestatudFailid()[1].endsWith(QStringLiteral("-v-001.txt")));
    // Three payments over two files took 42, 43 and 44. The numbering runs on from one file to the
    // next, and a skipped number would show here as a higher value.
    EXPECT_EQ(generaator(), 44);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
} // namespace zq::test
