/*
 * Gives print tests a working demo company and the pieces needed to print sales invoices from it.
 * The fixture logs in with scripted dialogs, loads the document types and bundles the services
 * that the printing code asks for. A test stores a print form if it needs one, writes an invoice
 * with SQL, selects it with printRows and hands the rows to the printing code. Forms and invoices
 * are written through sysFirma but print rows are read through the database held by dm, so a row
 * shows up there only once it is committed. The helpers rely on SetUp having succeeded.
 */
#pragma once

#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/docdesc/dokdescsets.h"
#include "posting/print/fmldokprinterdata.h"
#include "posting/print/ldokprint.h"
#include "tests/support/golden.h"
#include "tests/support/maindata_fixture.h"
#include "ui/report/band.h"
#include "ui/report/printing.h"
#include "ui/report/report.h"

#include <QFile>

#include <memory>

namespace zq::test {

// An invoice form made in code: the company, the document, its parties,
// rows, VAT lines, bank accounts and the total in words. The stored stream
// is a text "FORM:<name>" that the form prints, so a test sees which of a
// type's forms was taken.
inline zq::printforms::PrintForm invoiceFormFromStream(const QByteArray& stream) {
    using namespace zq::report;
    // Bytes without the marker go to the general reader, so one function can serve both the text
    // markers that storeForm writes and forms stored in their real format.
    if (!stream.startsWith("FORM:"))
        return zq::printforms::printFormFromBytes(stream);
    // The marker is five characters long, so "FORM:Arve" yields a form named "Arve". The same text
    // is printed as the first label below, which is what a test looks for in the output.
    zq::printforms::PrintForm form = zq::printforms::newPrintForm(QString::fromUtf8(stream.mid(5)));
    form.masterDataSet = QStringLiteral("DOKUMENDI_PAIS");
    Report* report = form.report.get();
    report->setTitle(QStringLiteral("Arve"));
    ReportBand* detail = report->addBand(BandType::Detail);
    detail->setHeight(40);
    detail->addLabel(QString::fromUtf8(stream.mid(5)), QRectF(0, 0, 60, 5));
    detail->addExpression(QStringLiteral("OMA_FIRMA.NIMI"), QRectF(0, 6, 80, 5));
    detail->addExpression(QStringLiteral("'Arve nr ' + DOKUMENDI_PAIS.DOK_TEG_NR"), QRectF(90, 6, 80, 5));
    detail->addExpression(QStringLiteral("'Ostja: ' + PARTNER.NIMI"), QRectF(0, 12, 90, 5));
    detail->addExpression(QStringLiteral("'Maksja: ' + MAKSJA.NIMI"), QRectF(0, 18, 90, 5));
    detail->addExpression(QStringLiteral("'Vedaja: ' + TRANSPORTIJA.NIMI"), QRectF(0, 24, 90, 5));
    detail->addExpression(
        QStringLiteral("SUMMA_S0NADEGA(DOKUMENDI_PAIS.KOIK_KOKKU_VAL, DOKUMENDI_PAIS.VAL_KOOD, 0)"),
        QRectF(0, 30, 180, 5));
    ReportSubDetail* rows = report->addSubDetail(QStringLiteral("Read"));
    rows->setDataSetName(QStringLiteral("DOKUMENDI_READ"));
    rows->setHeight(5);
    rows->addExpression(QStringLiteral("DOKUMENDI_READ.ART_NIMI_PART_KEEL"), QRectF(0, 0, 80, 5));
    rows->addExpression(QStringLiteral("DOKUMENDI_READ.KOKKU_VAL"), QRectF(100, 0, 30, 5));
    ReportSubDetail* km = report->addSubDetail(QStringLiteral("Km"));
    km->setDataSetName(QStringLiteral("KAIBEMAKSUD"));
    km->setHeight(5);
    km->addExpression(QStringLiteral("'KM ' + KAIBEMAKSUD.KM_NIMI"), QRectF(0, 0, 80, 5));
    km->addExpression(QStringLiteral("KAIBEMAKSUD.MAKSU_SUMMA"), QRectF(100, 0, 30, 5));
    ReportSubDetail* bank = report->addSubDetail(QStringLiteral("Pank"));
    bank->setDataSetName(QStringLiteral("PANGA_KONTOD"));
    bank->setHeight(5);
    bank->addExpression(QStringLiteral("'IBAN ' + PANGA_KONTOD.IBAN"), QRectF(0, 0, 100, 5));
    return form;
}

// A sales invoice of the demo written straight into the company database:
// partner 1 (Põhjala Puit OÜ) unless told, two rows and its VAT line, a
// total of 1234.50 EUR; payer and carrier as given (0: none), state 0
// (confirmed) unless told.
inline int insertTestInvoice(zq::db::Database& firma, const QString& tegNr, int maksja = 0, int transport = 0,
                             int state = 0, int partId = 1) {
    // The id is drawn before the inserts because the head, its rows and its VAT line must all
    // carry the same value, and the caller needs it back. RDB$DATABASE has a single row, so the
    // query draws one number.
    const int id =
        selectAsOwner(firma, QStringLiteral("SELECT GEN_ID(L_DOK_HEAD_ID_GEN, 1) FROM RDB$DATABASE")).toInt();
    // A payer or carrier of 0 is bound as NULL, so the head holds no reference at all instead of a
    // reference to partner 0.
    QVariantMap p{{QStringLiteral("ID"), id},
                  {QStringLiteral("NR"), tegNr},
                  {QStringLiteral("P"), partId},
                  {QStringLiteral("M"), maksja ? QVariant(maksja) : QVariant()},
                  {QStringLiteral("T"), transport ? QVariant(transport) : QVariant()},
                  {QStringLiteral("ST"), state}};
    // The head goes in with state 5 and takes the requested state in the last statement, when its
    // rows and VAT line already exist; keep that order. The sums are literals that must agree: 100
    // x 1.2 = 120 and 36.35 x 25 = 908.75 make 1028.75, and 205.75 of VAT brings it to 1234.50.
    // Changing a quantity or price means changing the head and the VAT line too.
    execAsOwner(
        firma,
        {QStringLiteral(
             "INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, VERSIOON, "
             "STATE, "
             "DOK_TEG_NR, DOK_TEG_NIMI, DOK_KUUP, PART_ID, MAKSJA_PART_ID, TRANSPORT_PART_ID, "
             "LAHTE_LADU, "
             "VAL_KOOD, KAUBAD_KOKKU_VAL, KAIBEMAKS_VAL, KOIK_KOKKU_VAL, MADE_BY) "
             "VALUES (:ID, :ID, 'MYA', 'MYA', 1, 5, :NR, 'Arve', '2026-01-15', :P, :M, :T, 1, 'EUR', "
             "1028.75, 205.75, 1234.50, 'DEMO')"),
         QStringLiteral(
             "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, HIND_VAL, "
             "KOKKU_VAL, KM_ID, LAHTE_LADU, MUUDAB_LADU) "
             "VALUES (GEN_ID(L_DOK_READ_ID, 1), :ID, 1, 'VIHIK', 100, 1.2, 120, 1, 1, 1)"),
         QStringLiteral(
             "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, HIND_VAL, "
             "KOKKU_VAL, KM_ID, LAHTE_LADU, MUUDAB_LADU) "
             "VALUES (GEN_ID(L_DOK_READ_ID, 1), :ID, 2, 'RAAMAT', 36.35, 25, 908.75, 4, 1, 1)"),
         QStringLiteral("INSERT INTO L_DOK_KM (L_DOK_KM_ID, L_DOK_HEAD_ID, KM_ID, ALUNE_SUMMA, MAKSU_SUMMA) "
                        "VALUES (GEN_ID(L_DOK_KM_ID_GEN, 1), :ID, 1, 1028.75, 205.75)"),
         QStringLiteral("UPDATE L_DOK_HEAD SET STATE = :ST WHERE L_DOK_HEAD_ID = :ID")},
        p);
    return id;
}

// The demo company opened, its stock types loaded, and the output over
// them; invoices are written straight into the company database.
class LDokPrintTest : public MainDataTest {
protected:
    // Whether the company keeps contract properties (a leasing company).
    virtual bool leasing() const { return false; }

    // Each step builds on the one before: the database file must be final before dm opens the
    // company, and the document types are loaded from that company. If the login assertion fails,
    // the rest is skipped, the test body does not run, and TearDown still copes because resetting
    // an empty unique_ptr does nothing.
    void SetUp() override {
        MainDataTest::SetUp();
        if (leasing()) {
            // The handle is dropped before its file is removed, so that this connection no longer
            // holds demo.fdb. The new database takes the same file name, which lets the login and
            // OpenFirma below go on unchanged.
            sysFirma = zq::db::Database();
            QFile::remove(folder.file(QStringLiteral("demo.fdb")));
            sysFirma = databaseFromSchema(folder,
                                          {QStringLiteral("company"), QStringLiteral("company_leasing"),
                                           QStringLiteral("demo/company")},
                                          QStringLiteral("demo.fdb"));
        }
        // Installed ahead of the login, so that questions raised while logging in or opening the
        // company reach the script too.
        m_dialogsScope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Finance);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        sets = std::make_unique<zq::posting::TDokDescSets>(sysCentral, sysFirma);
        fileNames = std::make_unique<zq::posting::print::TLDokFailiNimeSeaded>(*dm);
        sets->LoadDokTypes(false);
    }
    void TearDown() override {
        // Taken down in the reverse of the order of need: sets and fileNames were made over the
        // databases and dm, so they go first. The dialogs scope outlasts dm, and the base class
        // cleans up last.
        sets.reset();
        fileNames.reset();
        dm.reset();
        m_dialogsScope.reset();
        MainDataTest::TearDown();
    }

    // The bundle is built from objects that TearDown destroys, so use it within the test body.
    // Without an argument the printer is null.
    zq::posting::print::LDokPrintServices services(QPrinter* printer = nullptr) {
        zq::posting::print::LDokPrintServices s{*dm, *sets, *fileNames, &invoiceFormFromStream};
        s.printer = printer;
        s.printCopy = &zq::report::PrintReport;
        s.arveteKataloog = folder.path();
        // The lambda reads chosenFolder when it is called, so a test may set it after taking the
        // services. An empty folder returns false, which plays a user who cancels the choice.
        s.chooseFolder = [this](const QString&, const QString&, QString& chosen) {
            chosen = chosenFolder;
            return !chosenFolder.isEmpty();
        };
        return s;
    }

    // A company print form of the sales invoice type in the given slot
    // (1 main, 2 second language, 3 third).
    void storeForm(int slot, const QString& name) {
        // Slot 2 gives form id 902. The id depends on the slot alone, so a second call for the
        // same slot would insert the same VORM_ID again.
        const int id = 900 + slot;
        // The suffix fills both places in the UPDATE: slot 1 sets TRYKIVORM_ID and TRYKIVORM_OMA,
        // slot 2 sets TRYKIVORM_ID_2 and TRYKIVORM_OMA_2.
        execAsOwner(sysFirma,
                    {QStringLiteral("INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI, VORM_SISU) "
                                    "VALUES (:ID, 2, :N, :S)"),
                     QStringLiteral("UPDATE TEH_LIIK SET TRYKIVORM_ID%1 = :ID, TRYKIVORM_OMA%1 = 2 "
                                    "WHERE TEH_LIIK_KOOD = 'MYA'")
                         .arg(slot == 1 ? QString() : QStringLiteral("_%1").arg(slot))},
                    QVariantMap{{QStringLiteral("ID"), id},
                                {QStringLiteral("N"), name},
                                {QStringLiteral("S"), QVariant(QByteArray("FORM:") + name.toUtf8())}});
        // The types were already loaded in SetUp and the UPDATE went past them straight to the
        // database, so they are loaded again to pick up the new form.
        sets->LoadDokTypes(false);
    }

    // The text of the document's PDF as its type's stored print form saves
    // it, in one line; empty (with a failure) when nothing was saved.
    QString storedFormPdfText(int headId, const QString& fileName) {
        auto rows = printRows(QStringLiteral("WHERE H.L_DOK_HEAD_ID = %1").arg(headId));
        zq::posting::print::LDokPrintServices s = services();
        // Replaces the marker reader from services(), so that the form comes from its stored
        // bytes.
        s.readForm = &zq::posting::print::readStoredPrintForm;
        zq::posting::print::TLDokPrint out(s);
        const QString file = folder.file(fileName);
        // One document was selected, so one saved document is the only good result. The failure is
        // reported with ADD_FAILURE because a fatal assertion cannot be used in a function that
        // returns a value.
        if (out.SalvestaLDokPdf(*rows, file) != 1) {
            ADD_FAILURE() << dialogs.Messages().join(u'\n').toStdString();
            return {};
        }
        // Line breaks and runs of spaces become single spaces, so a test can look for a phrase
        // without knowing how the PDF text was broken up.
        return pdfText(file).simplified();
    }

    int makeInvoice(const QString& tegNr, int maksja = 0, int transport = 0, int state = 0, int partId = 1) {
        return insertTestInvoice(sysFirma, tegNr, maksja, transport, state, partId);
    }

    // The print rows of the given documents, in id order.
    std::unique_ptr<zq::db::QueryDataSet>
    printRows(const QString& where = QStringLiteral("ORDER BY H.L_DOK_HEAD_ID")) {
        // Made on first use and then shared, because the returned datasets go on reading through
        // it. Read committed lets a later call see invoices that were committed after the
        // transaction began.
        if (!m_printTr)
            m_printTr = std::make_unique<zq::db::Transaction>(
                dm->GetFirmaBaas(), zq::db::TransactionOptions::readCommittedReadOnly());
        // The argument is the whole tail of the SELECT, not just a condition: the default is a
        // bare ORDER BY, while storedFormPdfText passes a WHERE. Columns of the document head are
        // reached through the alias H.
        auto ds =
            std::make_unique<zq::db::QueryDataSet>(*m_printTr, zq::posting::print::ldokPrintSelect(where));
        ds->open();
        return ds;
    }

    int logCount(int id, int toiming) {
        return selectAsOwner(sysFirma,
                             QStringLiteral(
                                 "SELECT COUNT(*) FROM L_DOK_LOG WHERE L_DOK_HEAD_ID = :ID AND TOIMING = :T"),
                             {{QStringLiteral("ID"), id}, {QStringLiteral("T"), toiming}})
            .toInt();
    }

    // Declared before m_dialogsScope, so that it is destroyed after the scope that refers to it,
    // even if TearDown does not get that far.
    zq::util::ScriptedUserDialogs dialogs;
    std::unique_ptr<zq::posting::TDokDescSets> sets;
    std::unique_ptr<zq::posting::print::TLDokFailiNimeSeaded> fileNames;
    QString chosenFolder;

private:
    std::unique_ptr<zq::util::UserDialogsScope> m_dialogsScope;
    std::unique_ptr<zq::db::Transaction> m_printTr;
};

} // namespace zq::test
