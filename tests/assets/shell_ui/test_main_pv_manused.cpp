// The main window's documents lists on the demo company open what a
// document is linked to: the asset's card or the act's window, a reader no
// card; and the asset card's article is picked from the item list through
// the program's lookup broker.
#include "assets/act_ui/fmpvaktbaas.h"
#include "assets/card_ui/fmpohivarakaart.h"
#include "core/db/dataset.h"
#include "core/db/ui/editbtn.h"
#include "registers/register_pickers_items.h"
#include "tests/assets/shell_ui/kestra_shell_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/maindata_fixture.h"
#include "ui/attachments/fmmanusdokpv.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::assets::TfmMainPV;
using zq::assets::TfmPohiVaraKaart;

// The demo forklift's frame revaluation act, with a document.
constexpr int kYmberhindlus = 4532;

class MainPVManusedTest : public MainPVTest {
protected:
    int documentId(const char* name) {
        return selectAsOwner(
                   sysFirma,
                   QStringLiteral("SELECT ATTD_DOCUMENT_ID FROM ATTD_DOCUMENT WHERE DOCUMENT_NAME = :N"),
                   {{QStringLiteral("N"), QString::fromUtf8(name)}})
            .toInt();
    }
    // The list the menu item opens, on the document.
    zq::ui::TfmManusDokList* listOn(TfmMainPV& w, const char* menu, int docId) {
        w.findMenuAction(QString::fromUtf8(menu))->trigger();
        zq::ui::TfmManusDokList* list = w.ManusDokListPvAkt();
        if (QString::fromUtf8(menu) == QLatin1String("Ava "))
            list = w.ManusDokList();
        if (!list)
            return nullptr;
        list->RunQuery(true);
        if (!list->GetDataSet()->locate(QStringLiteral("ATTD_DOCUMENT_ID"), docId))
            return nullptr;
        return list;
    }
};

TEST_F(MainPVManusedTest, TheDocumentsListsOpenTheLinkedAssetsCardOrAct) {
    addUser(QStringLiteral("LUGEJA1"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"), 1);
    struct Case {
        const char* user;
        const char* menu;
        const char* document;
        bool card; // the forklift's card opens
        bool act;  // the revaluation act's window opens
    };
    const Case cases[] = {
        {"demo", "Ava ", "Tõstuki garantiikiri.txt", true, false},
        {"demo", "Ava ", "Tõstuki raami hinnang.txt", false, true},
        {"demo", "Ava (Pv akt)", "Tõstuki raami hinnang.txt", false, true},
        {"lugeja1", "Ava ", "Tõstuki garantiikiri.txt", false, false},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.user) + " " + c.menu + " " + c.document;
        TfmMainPV& w = withDemoCompany(QString::fromUtf8(c.user));
        zq::ui::TfmManusDokList* list = listOn(w, c.menu, documentId(c.document));
        ASSERT_NE(list, nullptr) << what << dialogs.Messages().join(u'\n').toStdString();
        list->btManusDokDetDokAvaClick();
        EXPECT_EQ(w.FindPohiVaraKaart(kTostuk) != nullptr, c.card) << what;
        EXPECT_EQ(w.FindAktWindow(kYmberhindlus) != nullptr, c.act) << what;
        EXPECT_TRUE(dialogs.Messages().isEmpty()) << what << dialogs.Messages().join(u'\n').toStdString();
        modules.reset();
    }
}

// The document's own window, opened from the list, opens its links the same.
TEST_F(MainPVManusedTest, TheDocumentWindowOfTheListOpensTheAssetsCard) {
    TfmMainPV& w = withDemoCompany();
    zq::ui::TfmManusDokList* list = listOn(w, "Ava ", documentId("Tõstuki garantiikiri.txt"));
    ASSERT_NE(list, nullptr);
    list->EditRecord();
    auto* window = qobject_cast<zq::ui::TfmManusDokPv*>(list->DocumentWindow.data());
    ASSERT_NE(window, nullptr);
    window->btAvaManusDokDokClick();
    EXPECT_NE(w.FindPohiVaraKaart(kTostuk), nullptr) << dialogs.Messages().join(u'\n').toStdString();
    window->close();
}

// "Artikkel" on the card's further data: the item list as a chooser, the
// chosen item's code and name on the card and its code stored; given up,
// the field stays as it was.
TEST_F(MainPVManusedTest, TheCardsArticleIsPickedFromTheItemList) {
    TfmMainPV& w = withDemoCompany();
    // As the program's start-up installs it.
    zq::registers::installArtikkelPicker(*modules->dmOtsija, modules->windows);
    w.OpenPohiVaraKaart(kTostuk);
    TfmPohiVaraKaart* card = w.FindPohiVaraKaart(kTostuk);
    ASSERT_NE(card, nullptr);
    child<QPushButton>(*card, QStringLiteral("btMuuda"))->click();
    auto* artikkel = child<zq::db::TEditBtn>(*card, QStringLiteral("dbedART_ID"));
    auto* nimi = child<QLineEdit>(*card, QStringLiteral("dbedART_NIMI"));
    const QString before = artikkel->text();
    struct Case {
        bool choose;
        const char* code;
        const char* name;
    };
    const Case cases[] = {{false, nullptr, nullptr}, {true, "VIHIK", "Ruuduline vihik"}};
    for (const Case& c : cases) {
        QString caption;
        whenModal([&](QWidget* modal) {
            caption = modal->windowTitle();
            auto* edKood = child<QLineEdit>(*modal, QStringLiteral("edKood"));
            edKood->setFocus();
            QTest::keyClicks(edKood, QStringLiteral("vih"));
            QTest::keyClick(edKood, Qt::Key_Return);
            auto* grid = child<QTableView>(*modal, QStringLiteral("DBGrid1"));
            grid->setFocus();
            QTest::keyClick(grid, c.choose ? Qt::Key_Return : Qt::Key_Escape);
        });
        Q_EMIT artikkel->btnClick();
        EXPECT_EQ(caption, QStringLiteral("Artikli valik"));
        EXPECT_EQ(artikkel->text(), c.choose ? QString::fromLatin1(c.code) : before) << c.choose;
        if (c.choose) {
            EXPECT_EQ(nimi->text(), QString::fromUtf8(c.name));
        }
    }
    child<QPushButton>(*card, QStringLiteral("btOk"))->click();
    ASSERT_EQ(card->State(), zq::ui::TLDokState::Saved) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT ART_ID FROM POHIVARA WHERE PV_ID = :P"),
                            {{QStringLiteral("P"), kTostuk}})
                  .toString(),
              QStringLiteral("VIHIK"));
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

} // namespace
} // namespace zq::test
