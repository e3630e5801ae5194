// One reminder letter's window offscreen on the demo company: the caption
// in the partner's language with its fall-back, printing through the type's
// form (logged) and without one (nothing logged), the file name of its PDF,
// and deleting a letter without a fee invoice after the one question.
#include "core/db/column_captions.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/print/vormitrykk.h"
#include "tests/support/child_widget.h"
#include "tests/support/language_scope.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/window_services.h"
#include "tests/ui/framework/test_mail_recorder.h"
#include "ui/framework/mysqldatasetfilter.h"
#include "warehouse/subledger_letters/dmlresproblmemo.h"
#include "warehouse/subledger_letters_ui/fmlresproblmemo.h"
#include "warehouse/subledger_letters_ui/fmlresproblmemod.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::warehouse::TfmLResProblMemo;
using zq::warehouse::TfmLResProblMemod;

// Counts the forms printed and previewed.
struct CountingPrint : zq::posting::print::TVormiTrykk {
    // The overrides only count, so no form reaches a printer or a preview window. A test passes
    // the counter to the window and reads it after the call.
    int printed = 0, previewed = 0;
    void PrintReport(zq::report::Report&) override { ++printed; }
    void PreviewReport(zq::report::Report&) override { ++previewed; }
};

// SetUp() opens the demo company with scripted dialogs and one known partner and type; a test adds
// letters with letter() and builds the window on set.services. Letter type MK1 is not inserted
// here: it comes with the demo data and has a print form, while KIRI1 has none.
class LetterWindow : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        // Installed before the login, so that questions and messages from here on go to the script
        // and no real dialog can block the run.
        m_scope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Warehouse);
        // A fatal failure in SetUp() keeps the test body from running, so no test goes on without
        // a company.
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        set.services.dmMainData = dm.get();
        // The letters are emptied because some tests count the whole table. KIRI1 gets a main and
        // a second name but no third, and the partner uses language 2, which sets up the fall-back
        // in the caption.
        execAsOwner(sysFirma,
                    {QStringLiteral("DELETE FROM RES_MK_HEAD"),
                     QStringLiteral("INSERT INTO RES_MK_LIIGID (RES_MK_LIIGID_ID, RES_MK_LIIGID_NIMI, "
                                    "RES_MK_LIIGID_NIMI_2) VALUES ('KIRI1', 'Meeldetuletus', 'Reminder')"),
                     QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, KOOD, KASUTA_TEIST_KEELT) VALUES "
                                    "(99941, 'Aasa', 'AA', 2)")});
    }
    // The main data goes first, while the scripted dialogs are still installed, and the base
    // fixture is torn down last.
    void TearDown() override {
        dm.reset();
        m_scope.reset();
        MainDataTest::TearDown();
    }
    // The letter is bare: no debt rows and no fee invoice. Its date is fixed because the captions
    // contain it as 01.12.2026.
    void letter(int id, const char* kind) {
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO RES_MK_HEAD (RES_MK_HEAD_ID, RES_MK_LIIGID_ID, "
                            "KUUPAEV_SEISUGA, PART_ID, VAL_KOOD) VALUES (:ID, :K, '2026-12-01', 99941, "
                            "'EUR')")},
            {{"ID", id}, {"K", QString::fromLatin1(kind)}});
    }
    // The cast is not checked at run time; it holds because SetUp() creates exactly this type. A
    // test that puts another kind of main data into dm must not call this.
    zq::ledger::TdmZQMainData& zq() { return static_cast<zq::ledger::TdmZQMainData&>(*dm); }
    // Counts the log rows of this letter whatever their action, so a zero means nothing at all was
    // logged.
    int logged(int id) {
        return selectAsOwner(sysFirma,
                             QStringLiteral("SELECT COUNT(*) FROM RES_MK_LOG WHERE RES_MK_HEAD_ID = :I"),
                             {{"I", id}})
            .toInt();
    }
    // Declared before m_scope, which refers to it, so the dialogs outlive the scope even if
    // TearDown() did not reset it.
    zq::util::ScriptedUserDialogs dialogs;
    std::unique_ptr<zq::util::UserDialogsScope> m_scope;
    // The program's answers a test installs.
    zq::test::WindowAnswers answers;
    // The services hold plain pointers to objects owned elsewhere, such as dm, answers or a test's
    // own filters; whoever sets one must keep the object alive or clear the pointer again.
    WindowServicesSet set;
};

// The third language falls back to the second's name, then the main one.
TEST_F(LetterWindow, TheCaptionIsInThePartnersLanguage) {
    // Letter 57 shows the fall-back: language 2 finds no third name and takes "Reminder", while
    // language 0 takes "Meeldetuletus". Letter 58 does the same with the demo type, whose name
    // reads "Payment reminder".
    letter(57, "KIRI1");
    letter(58, "MK1");
    const struct {
        int id;
        int keel;
        const char* caption;
    } cases[] = {{57, 2, "Reminder - Aasa - 01.12.2026"},
                 {57, 0, "Meeldetuletus - Aasa - 01.12.2026"},
                 {58, 2, "Payment reminder - Aasa - 01.12.2026"}};
    for (const auto& c : cases) {
        // The language is changed before the window is built, because the title is checked
        // straight after construction.
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE PARTNER SET KASUTA_TEIST_KEELT = :K WHERE PART_ID = 99941")},
                    {{"K", c.keel}});
        TfmLResProblMemo w(set.services, zq(), nullptr, c.id);
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(c.caption)) << c.id << "/" << c.keel;
        EXPECT_TRUE(w.ShowsLetter(c.id));
        // For letter 57 the next id is 58, a letter that exists, so the answer depends on the
        // window's own letter and not on whether the id can be found.
        EXPECT_FALSE(w.ShowsLetter(c.id + 1));
    }
    TfmLResProblMemo w(set.services, zq(), nullptr, 57);
    // The type is brought to "Kiri1" and joined to the letter's id, the same form of name that
    // lResMkFailiNimi() gives.
    EXPECT_EQ(w.GetDefaultFileName(QStringLiteral(".pdf")), QStringLiteral("Kiri1-57.pdf"));
}

// A type without a form prints nothing and logs nothing; the demo's type
// with its form prints and logs action 3.
TEST_F(LetterWindow, PrintingIsLoggedOnlyWhenTheFormRan) {
    letter(57, "KIRI1");
    letter(58, "MK1");
    const struct {
        int id;
        int printed;
        int logged;
    } cases[] = {{57, 0, 0}, {58, 1, 1}};
    for (const auto& c : cases) {
        // The counter is created before the window that receives its address, so it also outlives
        // it, and a new one per case starts from zero.
        CountingPrint counter;
        TfmLResProblMemo w(set.services, zq(), nullptr, c.id, nullptr, &counter);
        const int& printed = counter.printed;
        w.Print(1);
        EXPECT_EQ(printed, c.printed) << c.id;
        // The log must agree with the counter: KIRI1 gives 0 and 0, MK1 gives 1 and 1. A row
        // written before the form was found would break the first case.
        EXPECT_EQ(logged(c.id), c.logged) << c.id;
    }
}

// Without a fee invoice only "Kustutame dokumendi?" is asked; "No" keeps it.
TEST_F(LetterWindow, DeletingALetterWithoutAFeeInvoiceAsksOnce) {
    letter(57, "KIRI1");
    {
        // The inner block ends the window's life before the last count, so the table is read after
        // the window has let go of the letter.
        TfmLResProblMemo w(set.services, zq(), nullptr, 57);
        // An answer is queued with the question it belongs to and must be in place before the
        // click, since the click asks at once.
        dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Kustutame dokumendi?"));
        w.mnuKustutaClick();
        // SetUp() emptied the table, so a count of 1 can only be letter 57, still there after
        // "No".
        EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM RES_MK_HEAD")).toInt(), 1);
        dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Kustutame dokumendi?"));
        w.mnuKustutaClick();
        // Nothing left in the queue means that both clicks really asked the question.
        EXPECT_EQ(dialogs.pendingAnswers(), 0);
    }
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM RES_MK_HEAD")).toInt(), 0);
}

// "Saada e-postiga..." hands the letter to the mail program; asked for, its
// fee invoice and its row's stock document ride along under their own
// names, and their files are gone after the send. Without the program's
// document output the question is not asked.
TEST_F(LetterWindow, TheMailProgramsMessageCarriesTheRelatedDocumentsWhenAsked) {
    // The letter needs type MK1: its own PDF is made through the print form, which KIRI1 does not
    // have.
    letter(58, "MK1");
    // The letter gets two related documents: its fee invoice 4242 in the head and document 4243 in
    // its one row. The partner gets the address the message goes to.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE PARTNER SET E_POST = 'aasa@klient.ee' WHERE PART_ID = 99941"),
                 QStringLiteral("UPDATE RES_MK_HEAD SET L_DOK_HEAD_ID_MK = 4242 WHERE RES_MK_HEAD_ID = 58"),
                 QStringLiteral("INSERT INTO RES_MK_READ (RES_MK_READ_ID, RES_MK_HEAD_ID, RES_V_ID, "
                                "ALUSDOK_LIIK, ALUSDOK_ID, DOK_KUUP, RES_KUUP, DOK_TEG_NIMI, DOK_TEG_NR, "
                                "DOK_SUMMA, KAETUD) VALUES (1, 58, 1, 2, 4243, '2026-10-01', '2026-10-15', "
                                "'Arve', '17', 100, 0)")});
    answers.pdfAllowed = true;
    set.services.program = &answers;
    // "Yes" attaches both invoices and the letter, "No" the letter alone. In the third case there
    // is no document output, so its answer is never queued and the letter again goes alone.
    const struct {
        bool output;
        zq::util::DialogAnswer answer;
        QStringList attached;
    } cases[] = {
        {true,
         zq::util::DialogAnswer::Yes,
         {QStringLiteral("Arve-4242.pdf"), QStringLiteral("Arve-4243.pdf"), QStringLiteral("Mk1-58.pdf")}},
        {true, zq::util::DialogAnswer::No, {QStringLiteral("Mk1-58.pdf")}},
        {false, zq::util::DialogAnswer::Yes, {QStringLiteral("Mk1-58.pdf")}}};
    for (const auto& c : cases) {
        // The trace number joins both inputs, the answer times ten plus the output flag, so a
        // failure tells which case it belongs to.
        SCOPED_TRACE(int(c.answer) * 10 + c.output);
        // A recorder per case takes the mail program's place, so called() and the attachments
        // cannot come from the case before.
        zq::mailtest::MailRecorder recorder;
        TfmLResProblMemo w(set.services, zq(), nullptr, 58);
        w.AfterConstruction();
        QStringList made;
        if (c.output)
            w.LDokOutput = [&made](int action, int id, const QString& runFolder, QStringList& files) {
                EXPECT_EQ(action, 2);
                // The file gets a working name in the run's folder that differs from the name the
                // recipient sees, so the test can tell whether the renaming took place.
                const QString path = QDir(runFolder).filePath(QStringLiteral("_zqdok%1.pdf").arg(id));
                QFile f(path);
                if (!f.open(QIODevice::WriteOnly))
                    return false;
                f.write("%PDF-1.4\n");
                made << path;
                // An entry has the form path=name: the part after the equals sign is the
                // attachment's name, so _zqdok4242.pdf is sent as Arve-4242.pdf.
                files << path + QStringLiteral("=Arve-%1.pdf").arg(id);
                return true;
            };
        // Queued only where the question is expected. In the third case an answer would stay in
        // the queue and fail the check for pending answers.
        if (c.output)
            dialogs.Answer(c.answer, QStringLiteral("Kas saadame ka seotud arved?"));
        child<QAction>(&w, "Saadaemailiga1")->trigger();
        ASSERT_TRUE(recorder.called());
        EXPECT_EQ(dialogs.pendingAnswers(), 0);
        QStringList names;
        for (const QString& a : recorder.options(QStringLiteral("--attach")))
            names << QFileInfo(a).fileName();
        // Sorting takes the order of attaching out of the comparison; the expected lists are
        // written in sorted order.
        names.sort();
        EXPECT_EQ(names, c.attached);
        // These are the files the output wrote itself. After "No" or without an output the list is
        // empty and there is nothing to check.
        for (const QString& path : made)
            EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
        EXPECT_TRUE(recorder.leftTempFiles().isEmpty()) << recorder.leftTempFiles().join(u' ').toStdString();
        EXPECT_EQ(selectAsOwner(sysFirma,
                                QStringLiteral("SELECT COUNT(*) FROM RES_MK_LOG WHERE RES_MK_HEAD_ID = 58 "
                                               "AND TOIMING = 2"))
                      .toInt(),
                  1);
        // The log is emptied after each case, so that the count of 1 means one row per send and
        // not a running total.
        execAsOwner(sysFirma, {QStringLiteral("DELETE FROM RES_MK_LOG")});
    }
}

// The list's partner filter takes ids or a part of the name; "Määramata"
// finds partners with none of the four invoice ways set, null ones too; the
// filter comes back in the next list.
TEST_F(LetterWindow, TheListFiltersByPartnerAndDeliveryWay) {
    // The three partners cover the delivery ways: 99942 has post set, 99943 has four zeros and
    // 99941 four nulls. Choice 5 must find the last two together, so a null has to count like a
    // zero.
    execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, KOOD, ARVE_POSTIGA) VALUES (99942, "
                        "'Bruno Pood', 'BR', 1)"),
         QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, KOOD, ARVE_POSTIGA, ARVE_FAKSIGA, "
                        "ARVE_EPOSTIGA, ARVE_EARVEGA) VALUES (99943, 'Cecilia', 'CE', 0, 0, 0, 0)"),
         QStringLiteral("UPDATE PARTNER SET ARVE_POSTIGA = NULL, ARVE_FAKSIGA = NULL, ARVE_EPOSTIGA = "
                        "NULL, ARVE_EARVEGA = NULL WHERE PART_ID = 99941")});
    // The program's filter states, which outlive the windows.
    zq::ui::TMySQLDataSetFilters filters;
    // The filters are a local object while set belongs to the fixture, which is why the pointer is
    // cleared at the end of the test.
    set.services.DataSetFilters = &filters;
    int id = 60;
    for (int p : {99941, 99942, 99943})
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO RES_MK_HEAD (RES_MK_HEAD_ID, RES_MK_LIIGID_ID, KUUPAEV_SEISUGA, "
                            "PART_ID, VAL_KOOD) VALUES (:ID, 'KIRI1', CURRENT_DATE, :P, 'EUR')")},
            {{"ID", id++}, {"P", p}});
    // Index -1 leaves the box without a choice and, like 0, sets no condition on the delivery way.
    // "pood" finds "Bruno Pood", so the name is matched by a part of it and without regard to
    // case.
    const struct {
        const char* partner;
        int viis;
        QList<int> parts;
    } cases[] = {{"99941;99943", -1, {99941, 99943}},
                 {"pood", -1, {99942}},
                 {"", 5, {99941, 99943}},
                 {"", 1, {99942}},
                 {"", 0, {99941, 99942, 99943}}};
    for (const auto& c : cases) {
        TfmLResProblMemod list(set.services, zq());
        list.AfterConstruction();
        // A new list starts with the filter kept from the case before, so it is cleared first;
        // otherwise "99941;99943" would still be in force when "pood" is tried.
        list.ClearFilters(false);
        child<QLineEdit>(&list, "edPartnFilt")->setText(QString::fromLatin1(c.partner));
        child<QComboBox>(&list, "cbArveEdastViisFilt")->setCurrentIndex(c.viis);
        ASSERT_TRUE(list.ApplyFilter()) << c.partner;
        QList<int> found;
        zq::db::QueryDataSet& q = list.quOtsiLResMk();
        for (q.first(); !q.eof(); q.next())
            found << q.value(QStringLiteral("PART_ID")).toInt();
        // The lists are compared element by element, so the order of the rows counts as well as
        // their partners.
        EXPECT_EQ(found, c.parts) << c.partner << "/" << c.viis;
    }
    // The last filter ("(näita kõik)" after "pood") is the next list's.
    {
        TfmLResProblMemod list(set.services, zq());
        list.AfterConstruction();
        list.ClearFilters(false);
        child<QLineEdit>(&list, "edPartnFilt")->setText(QStringLiteral("pood"));
        ASSERT_TRUE(list.ApplyFilter());
    }
    TfmLResProblMemod again(set.services, zq());
    // Neither ClearFilters() nor ApplyFilter() is called on this list: the kept text must come
    // back and already narrow the rows to one.
    again.AfterConstruction();
    EXPECT_EQ(child<QLineEdit>(&again, "edPartnFilt")->text(), QStringLiteral("pood"));
    EXPECT_EQ(again.quOtsiLResMk().recordCount(), 1);
    set.services.DataSetFilters = nullptr;
}

// The list's columns carry the letter fields' labels, the keys the letter
// tags name them by; a user reads them as the Estonian language file
// captions them.
TEST_F(LetterWindow, TheListsColumnsReadAsTheCaptionsOfTheirLabels) {
    letter(57, "KIRI1");
    // Without the Estonian captions a column shows its label as it stands, such as "Võlg_45_";
    // with them the same label reads "Võlg üle 45 p". The label is the key of the lookup, so
    // changing it loses the caption.
    const struct {
        const char* field;
        const char* label;
        const char* caption;
    } cases[] = {{"RES_MK_HEAD_ID", "ID", "ID"},
                 {"RES_MK_LIIGID_ID", "MeenutKirjaLiik", "Kirja liik"},
                 {"RES_MK_LIIGID_NIMI", "MeenutKirjaLiikNimi", "Kirja liigi nimetus"},
                 {"KUUPAEV_SEISUGA", "KuupSeisuga", "Seisuga"},
                 {"PART_NIMI", "PartneriNimi", "Partneri nimi"},
                 {"VOLG_KOKKU", "VõlgKokku", "Võlg kokku"},
                 {"VOLG_45", "Võlg_45_", "Võlg üle 45 p"},
                 {"VOLG_30_44", "Võlg_30_44", "Võlg 30-44 p"},
                 {"VOLG_15_29", "Võlg_15_29", "Võlg 15-29 p"},
                 {"VOLG_0_14", "Võlg_0_14", "Võlg 0-14 p"},
                 {"L_DOK_HEAD_ID_MK", "Kuluarve", "Kuluarve"}};
    for (bool estonian : {false, true}) {
        SCOPED_TRACE(estonian);
        // The scope lasts for one pass and covers both the building of the list and the reading of
        // the captions.
        EstonianLanguageScope language(estonian);
        TfmLResProblMemod list(set.services, zq());
        list.AfterConstruction();
        list.ClearFilters(true);
        for (const auto& c : cases) {
            const zq::db::Field* f = list.quOtsiLResMk().findField(QLatin1String(c.field));
            // Fatal on purpose: the next lines dereference the field.
            ASSERT_NE(f, nullptr) << c.field;
            EXPECT_TRUE(f->isVisible()) << c.field;
            EXPECT_EQ(zq::db::fieldCaption(*f), QString::fromUtf8(estonian ? c.caption : c.label)) << c.field;
        }
    }
}

// The program's preview from the list shows the current letter through its
// type's form and logs it; a letter whose type has no form is named in the
// closing message and nothing is logged.
TEST_F(LetterWindow, TheListPreviewsTheCurrentLetter) {
    letter(57, "KIRI1");
    letter(58, "MK1");
    const struct {
        int id;
        int previewed;
        int logged;
        bool warned;
    } cases[] = {{58, 1, 1, false}, {57, 0, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CountingPrint counter;
        TfmLResProblMemod list(set.services, zq(), nullptr, &counter);
        list.AfterConstruction();
        list.ClearFilters(true);
        const int& previewed = counter.previewed;
        // Preview() works on the current row, so the list is placed on the letter first; both
        // letters are in it, and a failed search would preview the wrong one.
        ASSERT_TRUE(list.quOtsiLResMk().locate(QStringLiteral("RES_MK_HEAD_ID"), c.id));
        // The dialogs keep their messages from case to case, so a warning is recognised by growth
        // in their number and not by the list being non-empty.
        const qsizetype before = dialogs.Messages().size();
        list.Preview();
        EXPECT_EQ(previewed, c.previewed);
        EXPECT_EQ(logged(c.id), c.logged);
        EXPECT_EQ(dialogs.Messages().size() > before, c.warned)
            << dialogs.Messages().join(u'|').toStdString();
        EXPECT_EQ(list.quOtsiLResMk().value(QStringLiteral("RES_MK_HEAD_ID")).toInt(), c.id)
            << "the list stays on the letter";
    }
}

} // namespace
} // namespace zq::test
