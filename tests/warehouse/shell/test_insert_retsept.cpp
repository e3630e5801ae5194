// A recipe into a stock document: the demo's gift set (two pencils and a
// notebook, a marker as an extra output here) goes into an ordinary
// document as its components only, into a production document as the
// components, the product's own row and the outputs, and a production
// document takes one product at most. "Aseta retsept..." of the document
// window lets the user choose the item in "Retsepti valik".
#include "tests/support/child_widget.h"
#include "tests/support/error_of.h"
#include "tests/support/modal_dialogs.h"
#include "tests/warehouse/shell/ldok_program_fixture.h"
#include "warehouse/shell/retsept_commands.h"

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "shell/common/main_client_area.h"
#include "ui/framework/fmlisttransbaas.h"
#include "warehouse/shell/laodokument_commands.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

namespace zq::test {
namespace {

using zq::stockdocs::TfmLDokMDI;
using zq::util::DialogAnswer;

struct Row {
    QString art;
    int valjund; // -1: not set
    double kogus;
    double hind;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Row& r) {
    return os << r.art.toStdString() << " v" << r.valjund << " k" << r.kogus << " h" << r.hind;
}

class InsertRetseptTest : public LDokProgramTest {
protected:
    void SetUp() override {
        LDokProgramTest::SetUp();
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, RES_OPT, "
                            "AKTIIVNE, KONTEERI_KOHE, DOK_MENYYGRUPP_ID, TELL_OPT) VALUES ('SL', "
                            "'TOOT', 'Tootmine', 0, 1, 0, 2, 21)"),
             QStringLiteral("INSERT INTO ART_RETSEPT (ART_RETSEPT_ID, ART_ID, ART_ID_RETSEPT, KOGUS, "
                            "ON_VALJUND) VALUES (3, 'KOMPLEKT', 'MARKER', 0.5, 1)")});
    }
    static QAction* item(QMenu* menu, const QString& caption) {
        for (QAction* a : menu->actions()) {
            if (a->text().remove(u'&') == caption)
                return a;
            if (a->menu())
                if (QAction* inner = item(a->menu(), caption))
                    return inner;
        }
        return nullptr;
    }
    // A new document of the type from "Uus", in its window.
    TfmLDokMDI* newDocument(const QString& caption) {
        QAction* a = item(window->LaodokumentCommands().NewLDokMenu(), caption);
        EXPECT_NE(a, nullptr) << caption.toStdString();
        if (!a)
            return nullptr;
        a->trigger();
        return qobject_cast<TfmLDokMDI*>(window->ClientArea()->subWindowList().last()->widget());
    }
    static std::vector<Row> rows(zq::stockdocs::TdmLDokDesktop& engine) {
        std::vector<Row> out;
        zq::db::QueryDataSet& ds = engine.quLDokRead();
        for (ds.first(); !ds.eof(); ds.next()) {
            const QVariant v = ds.value(QStringLiteral("TOOTM_VALJUND"));
            out.push_back({ds.value(QStringLiteral("ART_ID")).toString().trimmed(),
                           v.isNull() ? -1 : v.toInt(), ds.fieldByName(QStringLiteral("KOGUS")).asFloat(),
                           ds.fieldByName(QStringLiteral("HIND_VAL")).asFloat()});
        }
        return out;
    }
};

// The item named exactly is taken without the list; the quantity is asked
// unless a production caller gives one.
TEST_F(InsertRetseptTest, TheRecipeBecomesRowsByTheKindOfDocument) {
    companyOpen();
    window->setWindowServices(&set.services);
    const struct Case {
        const char* what;
        const char* type;
        bool tootmine;
        double kogus;
        const char* typed; // nullptr: nothing asked
        std::vector<Row> expected;
    } cases[] = {
        {"an ordinary document skips the outputs and has no prices",
         "Kauba vastuvõtt",
         false,
         0,
         "3",
         {{"PLIIATS", -1, 6, 0}, {"VIHIK", -1, 3, 0}}},
        {"production with 0 asks and scales",
         "Tootmine",
         true,
         0,
         "2",
         {{"PLIIATS", 0, 4, 0}, {"VIHIK", 0, 2, 0.1}, {"KOMPLEKT", 2, 2, 0.5}, {"MARKER", 1, 1, 0}}},
        {"production with a quantity asks nothing",
         "Tootmine",
         true,
         1.5,
         nullptr,
         {{"PLIIATS", 0, 3, 0}, {"VIHIK", 0, 1.5, 0.1}, {"KOMPLEKT", 2, 1.5, 0.5}, {"MARKER", 1, 0.75, 0}}},
        {"a typed decimal comma",
         "Kauba vastuvõtt",
         false,
         0,
         "0,5",
         {{"PLIIATS", -1, 1, 0}, {"VIHIK", -1, 0.5, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TfmLDokMDI* doc = newDocument(QString::fromUtf8(c.type));
        ASSERT_NE(doc, nullptr);
        if (c.typed)
            dialogs.answerInput(QString::fromLatin1(c.typed), QStringLiteral("Sisestage retsepti kogus"));
        EXPECT_TRUE(window->RetseptCommands().InsertRetsept(*doc->Desktop(), QStringLiteral("KOMPLEKT"),
                                                            c.tootmine, c.kogus));
        EXPECT_EQ(rows(*doc->Desktop()), c.expected);
        EXPECT_EQ(dialogs.Problems(), QStringList());
        if (c.typed) {
            ASSERT_FALSE(dialogs.Recorded().isEmpty());
            EXPECT_EQ(dialogs.Recorded().back().caption, QStringLiteral("KOMPLEKT: Kirjatarvete komplekt"));
            EXPECT_EQ(dialogs.Recorded().back().initialValue, QStringLiteral("1"));
        }
        // The recipe dataset is not left open behind the insertion.
        EXPECT_FALSE(artDetails->quArtRetsept().isActive());
    }
}

TEST_F(InsertRetseptTest, RefusalsAndACancelAddNoRow) {
    companyOpen();
    window->setWindowServices(&set.services);
    TfmLDokMDI* production = newDocument(QStringLiteral("Tootmine"));
    ASSERT_NE(production, nullptr);
    zq::stockdocs::TdmLDokDesktop& engine = *production->Desktop();
    ASSERT_TRUE(window->RetseptCommands().InsertRetsept(engine, QStringLiteral("KOMPLEKT"), true, 1));
    const std::vector<Row> first = rows(engine);
    ASSERT_EQ(first.size(), 4u);

    // A second product, even with a quantity to ask, is refused before
    // anything is asked or added.
    EXPECT_EQ(ErrorOf([&] {
                  window->RetseptCommands().InsertRetsept(engine, QStringLiteral("KOMPLEKT"), true, 0);
              }),
              "Mitu tootmise väljundit samaaegselt ei ole toetatud");
    EXPECT_EQ(rows(engine), first);

    TfmLDokMDI* ordinary = newDocument(QStringLiteral("Kauba vastuvõtt"));
    ASSERT_NE(ordinary, nullptr);
    dialogs.cancelInput(QStringLiteral("Sisestage retsepti kogus"));
    EXPECT_FALSE(
        window->RetseptCommands().InsertRetsept(*ordinary->Desktop(), QStringLiteral("KOMPLEKT"), false, 0));
    dialogs.answerInput(QStringLiteral("kaks"), QStringLiteral("Sisestage retsepti kogus"));
    EXPECT_NE(ErrorOf([&] {
                  window->RetseptCommands().InsertRetsept(*ordinary->Desktop(), QStringLiteral("KOMPLEKT"),
                                                          false, 0);
              }),
              "<no error>");
    EXPECT_TRUE(rows(*ordinary->Desktop()).empty());
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// "Aseta retsept..." of the window: the list "Retsepti valik" opens, the
// user finds the set and takes it, then says how many.
TEST_F(InsertRetseptTest, TheWindowsMenuItemInsertsTheChosenRecipe) {
    companyOpen();
    window->setWindowServices(&set.services);
    TfmLDokMDI* doc = newDocument(QStringLiteral("Kauba vastuvõtt"));
    ASSERT_NE(doc, nullptr);
    auto* aseta = doc->findChild<QAction*>(QStringLiteral("mnuAsetaRetsept"));
    ASSERT_NE(aseta, nullptr);
    EXPECT_EQ(aseta->text(), QStringLiteral("Aseta retsept..."));
    QString title;
    ModalDriver driver([&](QWidget* dlg) {
        auto* list = qobject_cast<zq::ui::TfmListTransBaas*>(dlg);
        ASSERT_NE(list, nullptr);
        title = list->windowTitle();
        auto* kood = zq::test::child<QLineEdit>(list, QStringLiteral("edKood"));
        kood->setText(QStringLiteral("KOMPLEKT"));
        list->RunQuery(true);
        ASSERT_TRUE(list->GetDataSet()->locate(QStringLiteral("ART_ID"), QStringLiteral("KOMPLEKT")));
        list->SetResult();
        list->accept();
    });
    dialogs.answerInput(QStringLiteral("1"), QStringLiteral("Sisestage retsepti kogus"));
    aseta->trigger();
    EXPECT_EQ(driver.Count(), 1);
    EXPECT_EQ(title, QStringLiteral("Retsepti valik"));
    EXPECT_EQ(rows(*doc->Desktop()), (std::vector<Row>{{"PLIIATS", -1, 2, 0}, {"VIHIK", -1, 1, 0}}));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
} // namespace zq::test
