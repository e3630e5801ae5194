#include "core/util/scripted_user_dialogs.h"
#include "tests/support/child_widget.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/ui/designer/designer_driver.h"
#include "ui/designer/reportdesignerform_e_cpp.h"
#include "ui/printforms/printform.h"
#include "ui/report/datasource.h"

#include <QFileDialog>

#include <gtest/gtest.h>

#include <optional>

using namespace zq::designer;
using namespace zq::report;
using zq::printforms::PrintFormEditorServices;
using zq::test::DesignerDriver;
using zq::util::DialogAnswer;

namespace {

// The row chooser of a save into a database: answers with row.
struct DesignerStoreRowChooser : zq::printforms::PrintFormRowChooser {
    std::optional<int> choosePrintForm(QWidget*, zq::db::DataSource&, zq::db::Transaction&,
                                       int dokKlass) override {
        EXPECT_EQ(dokKlass, 2);
        return row;
    }
    std::optional<int> row;
};

// The designer on stored forms: the layout the user made is what the store
// and the files give back, and only an administrator writes general forms.
class DesignerStore : public zq::test::MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        for (auto [db, id, name] :
             {std::tuple{&sysFirma, 801, "Arve"}, std::tuple{&sysCentral, 802, "Üldarve"}})
            zq::test::execAsOwner(
                *db,
                {QStringLiteral("INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI, VORM_SISU) "
                                "VALUES (:ID, 2, :N, :S)")},
                {{QStringLiteral("ID"), id},
                 {QStringLiteral("N"), QString::fromUtf8(name)},
                 {QStringLiteral("S"),
                  zq::printforms::printFormBytes(zq::printforms::newPrintForm(QString::fromUtf8(name)))}});
    }

    std::unique_ptr<TReportDesignerForm_e_cpp> designer() {
        services.dmMainData = dm.get();
        return std::make_unique<TReportDesignerForm_e_cpp>(
            services, 2, nullptr,
            std::vector<DesignerDataSet>{{QStringLiteral("quLDokHead"), rows.columns(), &rows}});
    }

    // Makes the layout by hand: a page header with a text and a detail band
    // with a data field.
    static void drawLayout(DesignerDriver& d) {
        ReportBand* head = d.addBand(zq::test::PageHeader);
        d.clickTool("tbElemendid", "actTekst");
        d.click(d.at(head, 12, 2));
        d.typeProperty(QStringLiteral("Caption"), QStringLiteral("Saateleht"));
        ReportBand* detail = d.addBand(zq::test::Detail);
        d.chooseField(QStringLiteral("quLDokHead"), QStringLiteral("PARTNER_NIMI"));
        d.click(d.at(detail, 30, 1));
        d.key(Qt::Key_Right, Qt::ShiftModifier);
    }

    static QByteArray stored(zq::db::Database& db, int id) {
        return zq::test::selectAsOwner(
                   db, QStringLiteral("SELECT VORM_SISU FROM TRYKIVORMID WHERE VORM_ID = :ID"),
                   {{QStringLiteral("ID"), id}})
            .toByteArray();
    }

    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope{dialogs};
    PrintFormEditorServices services;
    VectorDataSource rows{QStringLiteral("quLDokHead"),
                          {QStringLiteral("DOK_NR"), QStringLiteral("PARTNER_NIMI")}};
};

// A company form opened in the designer, changed by mouse and keys and
// saved back; opened again it is the same layout. Saved into a file, the
// file opened in another designer gives the same layout too.
TEST_F(DesignerStore, AddBandPlaceFieldSaveReloadEqual) {
    openDemo();
    auto w = designer();
    ASSERT_TRUE(w->LoadFromDb(dm->descriptions().quFirTrykiVorm(), 801, 0, QStringLiteral("DEMO")));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("DEMO : Arve - Dokumendi trükivorm"));
    EXPECT_EQ(w->formName(), QStringLiteral("Arve"));
    DesignerDriver d(*w);
    drawLayout(d);
    EXPECT_TRUE(w->isModified());
    zq::test::child<QAction>(*w, QStringLiteral("actSalvesta"))->trigger();
    EXPECT_FALSE(w->isModified());
    const ReportSnapshot made = captureReport(w->report());
    EXPECT_EQ(zq::printforms::printFormFromBytes(stored(sysFirma, 801)).report->bands().size(), 2u);

    auto again = designer();
    ASSERT_TRUE(again->LoadFromDb(dm->descriptions().quFirTrykiVorm(), 801, 0, QStringLiteral("DEMO")));
    EXPECT_EQ(firstDifference(captureReport(again->report()), made), QString());
    EXPECT_FALSE(again->isModified());

    const QString path = folder.file(QStringLiteral("saateleht.ldt"));
    zq::test::whenModal([path](QWidget* dlg) {
        auto* files = qobject_cast<QFileDialog*>(dlg);
        ASSERT_NE(files, nullptr);
        zq::test::chooseFile(files, path);
        static_cast<QDialog*>(files)->accept();
    });
    zq::test::child<QAction>(*w, QStringLiteral("actFaili"))->trigger();
    ASSERT_TRUE(QFile::exists(path));
    auto fromFile = designer();
    zq::test::whenModal([path](QWidget* dlg) {
        auto* files = qobject_cast<QFileDialog*>(dlg);
        ASSERT_NE(files, nullptr);
        zq::test::chooseFile(files, path);
        static_cast<QDialog*>(files)->accept();
    });
    ASSERT_TRUE(fromFile->LoadFromFile());
    EXPECT_EQ(firstDifference(captureReport(fromFile->report()), made), QString());
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

// A form id that is only in the other store opens nothing and says so.
TEST_F(DesignerStore, AFormNotInTheStoreIsReported) {
    openDemo();
    auto w = designer();
    EXPECT_FALSE(w->LoadFromDb(dm->descriptions().quFirTrykiVorm(), 802, 0, QStringLiteral("DEMO")));
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Ei leia sobivat kirjeldust andmebaasis")});
}

// A user without IS_ADMIN opens and edits a general form, but neither
// "&Salvesta" nor "Üldisesse andmebaasi" writes it; the company store takes it.
TEST_F(DesignerStore, OnlyAnAdministratorWritesTheCentralStore) {
    addUser(QStringLiteral("KAIE"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"));
    login(QStringLiteral("KAIE"));
    dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
    ASSERT_FALSE(dm->IsAdmin());
    DesignerStoreRowChooser chooser;
    auto w = designer();
    ASSERT_TRUE(w->LoadFromDb(dm->descriptions().quYldTrykiVorm(), 802, 0, QString()));
    DesignerDriver d(*w);
    drawLayout(d);
    const QByteArray before = stored(sysCentral, 802);
    zq::test::child<QAction>(*w, QStringLiteral("actSalvesta"))->trigger();
    services.rowChooser = &chooser;
    chooser.row = 802;
    zq::test::child<QAction>(*w, QStringLiteral("actYldisesse"))->trigger();
    ASSERT_EQ(dialogs.Messages().size(), 2);
    for (const QString& m : dialogs.Messages())
        EXPECT_TRUE(m.startsWith(QStringLiteral("Üldbaasi salvestamine ei ole lubatud"))) << m.toStdString();
    EXPECT_EQ(stored(sysCentral, 802), before);
    EXPECT_TRUE(w->isModified());

    zq::test::execAsOwner(sysFirma,
                          {QStringLiteral("INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS) VALUES (805, 2)")});
    chooser.row = 805;
    zq::test::child<QAction>(*w, QStringLiteral("actFirma"))->trigger();
    EXPECT_FALSE(w->isModified());
    EXPECT_EQ(zq::printforms::printFormFromBytes(stored(sysFirma, 805)).report->bands().size(), 2u);
}

// Closing with changes asks through the editor; Cancel keeps the window.
TEST_F(DesignerStore, ClosingAChangedFormAsks) {
    openDemo();
    auto w = designer();
    ASSERT_TRUE(w->LoadFromDb(dm->descriptions().quFirTrykiVorm(), 801, 0, QStringLiteral("DEMO")));
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    DesignerDriver d(*w);
    d.addBand(zq::test::Detail);
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Kas salvestame?"));
    EXPECT_FALSE(w->close());
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kas salvestame?"));
    EXPECT_TRUE(w->close());
    EXPECT_EQ(zq::printforms::printFormFromBytes(stored(sysFirma, 801)).report->bands().size(), 1u);
}

} // namespace
