// The finance main window's transaction-types window and the editors it
// opens for a transaction type's screen form and print form.
#include "tests/finance/shell/finance_shell_fixture.h"

#include "core/util/scripted_user_dialogs.h"
#include "registers/autopost_ui/fmcontdescmdi.h"
#include "registers/autopost_ui/fmfirmatehingud.h"
#include "ui/designer/designerfieldlist.h"
#include "ui/designer/reportdesignerform_e_cpp.h"
#include "ui/framework/fmldokformdesc.h"
#include "ui/framework/fmrdokformdesc.h"
#include "ui/printforms/printform.h"

#include <QPushButton>
#include <QTest>

namespace zq::test {
namespace {

class TehLiikEditorsTest : public FinanceMenuTest {
protected:
    void prepareCompany() override {
        zq::printforms::PrintForm form = zq::printforms::newPrintForm(QStringLiteral("Kviitung"));
        form.report->addBand(zq::report::BandType::Detail, QStringLiteral("Read"));
        execAsOwner(sysFirma,
                    {QStringLiteral("INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI, VORM_SISU) "
                                    "VALUES (951, 1, 'Kviitung', :S)")},
                    {{QStringLiteral("S"), zq::printforms::printFormBytes(form)}});
    }
    int children() const { return int(window->ClientArea()->subWindowList().size()); }

    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope{dialogs};
};

// The screen-form editor by document class and store: cash and stock
// documents open their editor on a stored form; any other class, or a
// form the store lacks, opens nothing.
TEST_F(TehLiikEditorsTest, TheScreenFormEditorByClassAndStore) {
    struct Case {
        int source, id, klass;
        bool opened;
        const char* editor;
    };
    const Case cases[] = {
        {2, 1401, 1, true, "zq::ui::TfmRDokFormDescTP"},
        {1, 1, 1, true, "zq::ui::TfmRDokFormDescTP"},
        {2, 1401, 3, false, nullptr},
        {2, 9999, 1, false, nullptr},
        {1, 1401, 1, false, nullptr},
    };
    for (const Case& c : cases) {
        const int before = children();
        EXPECT_EQ(window->EditEkraanivorm(c.source, c.id, c.klass), c.opened) << c.source << "/" << c.id;
        ASSERT_EQ(children(), before + (c.opened ? 1 : 0)) << c.source << "/" << c.id;
        if (c.opened) {
            EXPECT_STREQ(
                window->ClientArea()->subWindowList().constLast()->widget()->metaObject()->className(),
                c.editor);
        }
    }
    EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Ei leia sobivat kirjeldust andmebaasis")))
        << dialogs.Messages().join(u'\n').toStdString();
}

// The print-form designer opens for a class with print data here; a class
// without it opens nothing and says so by its result.
TEST_F(TehLiikEditorsTest, ThePrintFormDesignerByClass) {
    EXPECT_FALSE(window->EditTrykivorm(2, 951, 4));
    EXPECT_FALSE(window->EditTrykivorm(2, 951, 5));
    EXPECT_EQ(children(), 0);
    EXPECT_TRUE(window->EditTrykivorm(2, 951, 1));
    ASSERT_EQ(children(), 1);
    EXPECT_NE(childWindow<zq::designer::TReportDesignerForm_e_cpp>(), nullptr);
    EXPECT_TRUE(window->EditTrykivorm(2, 9999, 1)) << "a known class; the designer says what is missing";
    EXPECT_EQ(children(), 1);
    // The tax notice's and the sales-tax declaration's forms open over their
    // empty tables: the designer lists the tables and their fields.
    struct Form {
        int id, klass;
        const char* table;
        const char* field;
    } forms[] = {{3900, 9, "DOKUMENDI_READ", "TASUDA"}, {3921, 19, "DOKUMENDI_PAIS", "MAKSU_SUMMA"}};
    for (const Form& f : forms) {
        SCOPED_TRACE(f.klass);
        const int before = children();
        EXPECT_TRUE(window->EditTrykivorm(1, f.id, f.klass));
        ASSERT_EQ(children(), before + 1) << dialogs.Messages().join(u'\n').toStdString();
        auto* designer = qobject_cast<zq::designer::TReportDesignerForm_e_cpp*>(
            window->ClientArea()->subWindowList().constLast()->widget());
        ASSERT_NE(designer, nullptr);
        auto* fields = designer->findChild<zq::designer::TDesignerFieldList*>();
        ASSERT_NE(fields, nullptr);
        QStringList listed;
        for (int i = 0; i < fields->topLevelItemCount(); ++i)
            listed << fields->topLevelItem(i)->text(0) + QStringLiteral(":") +
                          QString::number(fields->topLevelItem(i)->childCount());
        EXPECT_NE(fields->fieldItem(QLatin1String(f.table), QLatin1String(f.field)), nullptr)
            << f.table << "." << f.field << " " << listed.join(u' ').toStdString();
    }
}

// "Tehinguliigid ja konteeringud" keeps one window, brings a minimised one
// back, and its "Redigeeri" buttons open the type's screen form and its
// posting description here.
TEST_F(TehLiikEditorsTest, OneTransactionTypesWindowWhoseRedigeeriOpensTheEditor) {
    window->Tehinguliigidjakonteeringud1Click();
    auto* types = qobject_cast<zq::registers::TfmFirmaTehingudMDI*>(window->FirmaTehingudWindow());
    ASSERT_NE(types, nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(types->parentWidget());
    ASSERT_NE(frame, nullptr);
    frame->showMinimized();
    window->Tehinguliigidjakonteeringud1Click();
    EXPECT_EQ(children(), 1);
    EXPECT_FALSE(frame->isMinimized());
    EXPECT_EQ(window->FirmaTehingudWindow(), types);

    ASSERT_TRUE(types->data().quFirDok.locate(QStringLiteral("DOK_TYYP_KOOD"), QStringLiteral("KSO")));
    ASSERT_TRUE(types->data().quFirTeh.locate(QStringLiteral("TEH_LIIK_KOOD"), QStringLiteral("KSO")));
    QTest::mouseClick(child<QPushButton>(types, QStringLiteral("btEditEkrVorm")), Qt::LeftButton);
    EXPECT_NE(childWindow<zq::ui::TfmRDokFormDescTP>(), nullptr);
    EXPECT_EQ(children(), 2);

    ASSERT_TRUE(types->data().quFirDok.locate(QStringLiteral("DOK_TYYP_KOOD"), QStringLiteral("MA")));
    ASSERT_TRUE(types->data().quFirTeh.locate(QStringLiteral("TEH_LIIK_KOOD"), QStringLiteral("MYYK24")));
    QTest::mouseClick(child<QPushButton>(types, QStringLiteral("btEditKonteering")), Qt::LeftButton);
    auto* editor = childWindow<zq::registers::TfmContDescMDI_TP>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->windowTitle().endsWith(QStringLiteral("Konteeringu kirjeldus")))
        << editor->windowTitle().toStdString();
    EXPECT_EQ(children(), 3);
}

} // namespace
} // namespace zq::test
