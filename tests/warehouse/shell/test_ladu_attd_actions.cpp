// The warehouse program's document store over the demo company: the list
// offers the program's commands; a linked stock document opens in its
// window; a new stock document of the type picked from the "Uus" menu starts
// with the attachment linked; an e-invoice the store does not hold is said so.
#include "tests/support/db_fixture.h"
#include "tests/warehouse/shell/ldok_program_fixture.h"

#include "core/db/query.h"
#include "core/util/error.h"
#include "shell/common/main_client_area.h"
#include "ui/attachments/fmmanusdoklist.h"
#include "warehouse/shell/laodokument_commands.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <functional>

namespace zq::test {
namespace {

class LaduAttdActionsTest : public LDokProgramTest {
protected:
    void SetUp() override {
        LDokProgramTest::SetUp();
        companyOpen();
        window->setWindowServices(&set.services);
        window->SetMainMenu();
    }
    zq::ui::TAttdProgramActions* program() {
        window->findChild<QAction*>(QStringLiteral("mnuManusDokAva"))->trigger();
        auto* list = qobject_cast<zq::ui::TfmManusDokList*>(window->ManusDokWindow());
        EXPECT_NE(list, nullptr);
        return list ? list->Program() : nullptr;
    }
    int value(const QString& sql) {
        zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        return zq::db::selectValue(tr, sql).toInt();
    }
    // The documents the stock-document windows show, the newest last.
    QList<int> shownHeads() {
        QList<int> heads;
        for (QMdiSubWindow* sub : window->ClientArea()->subWindowList(QMdiArea::CreationOrder))
            if (const int head = window->LaodokumentCommands().LDokHeadIdOf(sub->widget()); head > 0)
                heads << head;
        return heads;
    }
    int newAttachment() {
        execAsOwner(sysFirma,
                    {QStringLiteral("INSERT INTO ATTD_DOCUMENT (ATTD_DOCUMENT_ID, DOCUMENT_NAME) VALUES "
                                    "(GEN_ID(GEN_ATTD_DOCUMENT_ID, 1), 'Saateleht 17')")});
        return value(QStringLiteral("SELECT MAX(ATTD_DOCUMENT_ID) FROM ATTD_DOCUMENT"));
    }
};

TEST_F(LaduAttdActionsTest, ALinkedStockDocumentOpensInItsWindow) {
    zq::ui::TAttdProgramActions* actions = program();
    ASSERT_NE(actions, nullptr) << "the list offers no program commands";
    const int head = value(QStringLiteral("SELECT MIN(L_DOK_HEAD_ID) FROM L_DOK_HEAD WHERE STATE = 0"));
    ASSERT_GT(head, 0);
    actions->openLinkedObject(QStringLiteral("Laodokument"), head);
    EXPECT_EQ(shownHeads(), QList<int>{head});
    // A link of a kind the program has no window for opens nothing.
    actions->openLinkedObject(QStringLiteral("Kanne"), head + 1);
    EXPECT_EQ(shownHeads(), QList<int>{head});
}

TEST_F(LaduAttdActionsTest, ANewStockDocumentStartsWithTheAttachmentLinked) {
    zq::ui::TAttdProgramActions* actions = program();
    ASSERT_NE(actions, nullptr);
    const int doc = newAttachment();
    QString picked;
    // The user picks the first type of the "Uus" menu that pops up, through
    // its groups' submenus.
    std::function<void(int)> pick = [&](int depth) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* first = nullptr;
        for (QAction* a : menu ? menu->actions() : QList<QAction*>())
            if (a->isEnabled() && a->isVisible() && !a->isSeparator()) {
                first = a;
                break;
            }
        if (!first || depth > 5) {
            ADD_FAILURE() << "no type to pick";
            if (menu)
                menu->close();
            return;
        }
        menu->setActiveAction(first);
        if (first->menu()) {
            QTest::keyClick(menu, Qt::Key_Right);
            QTimer::singleShot(0, [&pick, depth] { pick(depth + 1); });
            return;
        }
        picked = first->text();
        QTest::keyClick(menu, Qt::Key_Return);
    };
    QTimer::singleShot(0, [&pick] { pick(0); });
    actions->startDocument(doc, false);
    ASSERT_FALSE(picked.isEmpty());
    const QList<int> heads = shownHeads();
    ASSERT_EQ(heads.size(), 1) << "not one new stock document window for " << picked.toStdString();
    const int head = heads.first();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ATTD_L_DOK WHERE ATTD_DOCUMENT_ID = %1 AND "
                                   "L_DOK_HEAD_ID = %2")
                        .arg(doc)
                        .arg(head)),
              1);

    // Closing the menu without a choice starts nothing.
    const int docs = value(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD"));
    QTimer::singleShot(0, [] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            menu->close();
    });
    actions->startDocument(doc, false);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD")), docs);
}

TEST_F(LaduAttdActionsTest, AnEInvoiceTheStoreDoesNotHoldIsSaidSo) {
    zq::ui::TAttdProgramActions* actions = program();
    ASSERT_NE(actions, nullptr);
    try {
        actions->processEArve(987654, false);
        FAIL() << "an unknown e-invoice was accepted";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("E-arvet ei leitud vastuvõetud e-arvete hulgast"));
    }
}

} // namespace
} // namespace zq::test
