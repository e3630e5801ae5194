// The payroll program's attachment windows over the calculation-card links:
// the list shows a document's cards and opens them, unlinking the last card
// keeps the document, the document window opens and unlinks cards, and the
// child-window list has both edit menu items on.
#include "core/db/datasetmodel.h"
#include "core/db/querydataset.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/child_widget.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/window_services.h"
#include "tests/ui/attachments/recording_opener.h"
#include "ui/attachments/fmmanusdokpalk.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace zq::test;
using namespace zq::maindata;
using namespace zq::util;
using namespace zq::ui;

namespace {

// Takes the place of the program's card opening: a call opens nothing and is appended to cards as
// the pair (headId, versioon), in call order. A test compares the whole list, so an extra or
// repeated call fails it too.
class RecordingPalkActions : public TPalkAttdActions {
public:
    void openPalgaArvestKaart(int headId, int versioon) override { cards << std::pair{headId, versioon}; }
    QList<std::pair<int, int>> cards;
};

// Document 970 of the demo company is linked to the November card of Mari
// Maasikas (card 1) and to her October 2025 card (1001); document 971 only
// to card 1.
class PalkAttachmentWindowsTest : public MainDataTest {
protected:
    // The base class goes first, and dm is handed to the services after openDemo, so the windows
    // built later find an open company. The rows go in as documents first and links second, so a
    // link row never refers to a document that is not there yet.
    void SetUp() override {
        MainDataTest::SetUp();
        // The variable belongs to the whole process, so its value is kept before the next line
        // replaces it and TearDown puts it back for the tests that follow.
        m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        openDemo();
        set.services.dmMainData = dm.get();
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO ATTD_DOCUMENT (ATTD_DOCUMENT_ID, DOCUMENT_NAME) VALUES (970, "
                            "'Töötasu avaldus')"),
             QStringLiteral("INSERT INTO ATTD_DOCUMENT (ATTD_DOCUMENT_ID, DOCUMENT_NAME) VALUES (971, "
                            "'Lisatasu kokkulepe')"),
             QStringLiteral("INSERT INTO ATTD_PALGA_AK_HEAD (ATTD_PALGA_AK_HEAD_ID, ATTD_DOKUMENT_ID, "
                            "PALGA_AK_HEAD_ID) VALUES (9970, 970, 1)"),
             QStringLiteral("INSERT INTO ATTD_PALGA_AK_HEAD (ATTD_PALGA_AK_HEAD_ID, ATTD_DOKUMENT_ID, "
                            "PALGA_AK_HEAD_ID) VALUES (9971, 970, 1001)"),
             QStringLiteral("INSERT INTO ATTD_PALGA_AK_HEAD (ATTD_PALGA_AK_HEAD_ID, ATTD_DOKUMENT_ID, "
                            "PALGA_AK_HEAD_ID) VALUES (9972, 971, 1)")});
    }
    void TearDown() override {
        qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
        MainDataTest::TearDown();
    }
    // Brings a list to the state the tests start from: opener set, constructed, shown, queried and
    // standing on the document docId. The row must be located last, since the dataset has to be
    // filled first. The function has to return void because ASSERT_TRUE returns from it on
    // failure; that ends this helper, not the calling test.
    template <typename List> void openList(List& list, int docId) {
        list.setFileOpener(opener);
        list.AfterConstruction();
        list.show();
        list.RunQuery(true);
        ASSERT_TRUE(list.GetDataSet()->locate(QStringLiteral("ATTD_DOCUMENT_ID"), docId));
    }
    // Makes the link row with the given value current, which is the row the open and unlink
    // handlers then work on. The column is found by field name rather than by position or heading,
    // and the raw value is compared, not the displayed text. The first match wins; with no match
    // the test is marked failed but runs on.
    static void chooseLink(QTableView* grid, const QString& field, const QVariant& value) {
        QAbstractItemModel* m = grid->model();
        for (int column = 0; column < m->columnCount(); ++column)
            if (m->headerData(column, Qt::Horizontal, zq::db::DataSetModel::FieldNameRole).toString() ==
                field)
                for (int row = 0; row < m->rowCount(); ++row)
                    if (m->index(row, column).data(zq::db::DataSetModel::ValueRole) == value) {
                        grid->setCurrentIndex(m->index(row, column));
                        return;
                    }
        ADD_FAILURE() << "no link row with " << field.toStdString();
    }
    // Asks the database itself instead of the window's model, so a row that merely vanished from
    // the grid does not pass for a deleted one.
    int count(const QString& sql) { return selectAsOwner(sysFirma, sql).toInt(); }

    TempFolder runtime;
    WindowServicesSet set;
    ScriptedUserDialogs dialogs;
    // Must stay declared after dialogs: it holds on to that object, and members are destroyed in
    // reverse order, so the scope ends while dialogs still exists.
    UserDialogsScope dialogsScope{dialogs};
    RecordingOpener opener;
    RecordingPalkActions actions;

private:
    QByteArray m_savedRuntime;
};

TEST_F(PalkAttachmentWindowsTest, ListOpensAndUnlinksTheCards) {
    TfmManusDokListPalkAkList list(set.services, nullptr, 0, nullptr, &actions);
    openList(list, 970);
    auto* links = child<QTableView>(list, QStringLiteral("DBGrid3"));
    // Links 9970 and 9971 belong to document 970, hence two rows; 9972 belongs to document 971 and
    // must not show.
    ASSERT_EQ(links->model()->rowCount(), 2);
    bool headed = false;
    for (QLabel* label : list.findChildren<QLabel*>())
        headed |= label->text() == QStringLiteral("Manusega seotud palga arvestuskaartid");
    EXPECT_TRUE(headed);
    // isVisible is also false for a child of a window that was never shown, so this says something
    // about the button only because openList has called show.
    EXPECT_FALSE(child<QPushButton>(list, QStringLiteral("btUus"))->isVisible());
    EXPECT_FALSE(child<QPushButton>(list, QStringLiteral("btAlgataDokAvaFiled"))->isVisible());
    EXPECT_FALSE(child<QPushButton>(list, QStringLiteral("btLisaDok"))->isEnabled());

    chooseLink(links, QStringLiteral("PALGA_AK_NR"), 1001);
    list.btManusDokDetDokAvaClick();
    // The row chosen by number 1001 must arrive as head id 1001 with version 1; the link to card 1
    // in the other row stays unopened.
    EXPECT_EQ(actions.cards, (QList<std::pair<int, int>>{{1001, 1}}));

    // Unlinking both cards leaves the document in the store.
    list.btKustutaLDokClick();
    ASSERT_EQ(links->model()->rowCount(), 1);
    // No row is chosen again: after the first removal one link is left, and this click has to work
    // on it.
    list.btKustutaLDokClick();
    EXPECT_EQ(links->model()->rowCount(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATTD_PALGA_AK_HEAD WHERE ATTD_DOKUMENT_ID = 970")),
              0);
    // Link 9972 points to card 1, just as the removed 9970 did. It must survive, which shows that
    // links are removed per document: a delete by card alone would bring this count to 0.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATTD_PALGA_AK_HEAD WHERE ATTD_DOKUMENT_ID = 971")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATTD_DOCUMENT WHERE ATTD_DOCUMENT_ID = 970")), 1);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(PalkAttachmentWindowsTest, DocumentWindowOpensAndUnlinksItsCard) {
    TfmManusDokListPalkAkList list(set.services, nullptr, 0, nullptr, &actions);
    openList(list, 971);
    list.EditRecord();
    // The cast gives null both when no window was opened and when it is of another class, so the
    // assertion below covers the two cases.
    auto* window = qobject_cast<TfmManusDokPalkAk*>(list.DocumentWindow.data());
    ASSERT_TRUE(window);
    auto* windowLinks = child<QTableView>(window, QStringLiteral("DBGridLingid"));
    ASSERT_EQ(windowLinks->model()->rowCount(), 1);
    EXPECT_FALSE(child<QPushButton>(window, QStringLiteral("btLisaLDok"))->isEnabled());
    window->btAvaManusDokDokClick();
    // Document 971 has a single link, so no row is chosen first, and the call recorded is card 1,
    // version 1.
    EXPECT_EQ(actions.cards, (QList<std::pair<int, int>>{{1, 1}}));
    window->btKustutaLDokClick();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATTD_PALGA_AK_HEAD WHERE ATTD_DOKUMENT_ID = 971")),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATTD_DOCUMENT WHERE ATTD_DOCUMENT_ID = 971")), 1);
    window->close();
}

TEST_F(PalkAttachmentWindowsTest, ChildWindowListHasBothEditMenus) {
    // Created with new because closing this window deletes it; an object on the stack would then
    // be destroyed twice. The 7 is the value expected back in Value.
    auto* list = new TfmManusDokListPalkAkListMDI(set.services, nullptr, 0, 7, nullptr, &actions);
    // Becomes null by itself when the window is destroyed, so it can be asked after list has
    // turned into a dangling pointer.
    QPointer<TfmManusDokListPalkAkListMDI> guard(list);
    openList(*list, 970);
    EXPECT_EQ(list->Value, 7);
    bool lisa = false, muuda = false;
    for (QAction* a : list->findChildren<QAction*>()) {
        // The results are or-ed over all actions found, so a missing action leaves the flag false
        // and fails the test just as a disabled one does.
        lisa |= a->objectName() == QStringLiteral("mnuLisa") && a->isEnabled();
        muuda |= a->objectName() == QStringLiteral("mnuMuuda") && a->isEnabled();
    }
    EXPECT_TRUE(lisa);
    EXPECT_TRUE(muuda);
    list->close();
    // A window deleted on close is destroyed by a deferred event, which waits for an event loop.
    // None runs here, so the event is delivered by hand; without this the guard would still be
    // set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull()) << "closing frees the window";
}

} // namespace
