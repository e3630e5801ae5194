/*
 * Follows an activity code from the central classification into a company's own table. The tree
 * search reads the central dataset, opens on the code in the caller's string and writes the chosen
 * code and name back through the same pointers. The company's list window opens that search as a
 * modal window and stores the choice in EMTAKID, and a lookup broker in turn opens the list.
 * Because a modal window blocks the call that opens it, the tests tell whenModal what to do in the
 * window before they trigger it.
 */
#include "core/db/querydataset.h"
#include "registers/fmemtaktreesearch.h"
#include "registers/fmfiremtakid.h"
#include "registers/register_list.h"
#include "registers/register_pickers_activity.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/mouse_events.h"
#include "ui/lookup/otsija.h"

#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::registers::TfmEmtakTreeSearch;
using zq::registers::TfmFirEMTAKID;
using zq::util::DialogAnswer;

// The codes of the tree's nodes, each indented by its depth.
QStringList treeRows(QTreeWidget* tree) {
    // Items are listed whether hidden or not, so a filter passes only if it leaves the other nodes
    // out of the tree. A node at depth 3, such as 0141 below A, 01 and 014, gets six spaces before
    // its code.
    QStringList out;
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
        out << QString(depth * 2, u' ') + item->text(0);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return out;
}

class EmtakCodes : public RegisterTest {
protected:
    std::unique_ptr<TfmFirEMTAKID> show() {
        auto list = std::make_unique<TfmFirEMTAKID>(set.services, zq(), nullptr, &dm->trBaasAndmed(), true,
                                                    zq::registers::kModeEditable);
        showWindow(*list);
        return list;
    }
    // Reads the company's own table, so it tells what was stored there whatever the central
    // classification says.
    QString companyName(const QString& code) {
        return selectAsOwner(sysFirma, QStringLiteral("SELECT EMTAK_NIMI FROM EMTAKID WHERE EMTAK_KOOD = :K"),
                             {{QStringLiteral("K"), code}})
            .toString();
    }
};

TEST_F(EmtakCodes, TheTreeSearchOpensOnAnExistingCodeAndChoosesItWithEnter) {
    QString code = QStringLiteral("0111");
    QString name;
    // The window writes to code and name through these addresses when a choice is accepted, so
    // both are declared before it and outlive it.
    TfmEmtakTreeSearch tree(nullptr, zq().classifiers().quEmtakid(), &code, &name);
    auto* tvEmtak = zq::test::child<QTreeWidget>(tree, QStringLiteral("tvEmtak"));
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    ASSERT_NE(tvEmtak->currentItem(), nullptr);
    EXPECT_EQ(tvEmtak->currentItem()->text(0), QStringLiteral("0111"));
    // The code matched a node, so a choice exists before the user does anything. For the same
    // reason the search edit below stays empty: a known code selects its node and does not become
    // a filter.
    EXPECT_TRUE(tree.ChoiceMade());
    EXPECT_TRUE(zq::test::child<QLineEdit>(tree, QStringLiteral("edOtsi"))->text().isEmpty());
    EXPECT_EQ(zq::test::child<QLineEdit>(tree, QStringLiteral("edKood"))->text(),
              QStringLiteral("0111")); // the details follow the node
    QTest::keyClick(tvEmtak, Qt::Key_Return);
    EXPECT_EQ(tree.result(), QDialog::Accepted);
    EXPECT_EQ(code, QStringLiteral("0111"));
    EXPECT_EQ(name, QStringLiteral("Teravilja, kaunviljade ja õlitaimede kasvatamine"));
    // The central dataset shows every row again once the window closed.
    EXPECT_TRUE(zq().classifiers().quEmtakid().locate(QStringLiteral("EMTAK_KOOD"), QStringLiteral("62011")));
}

TEST_F(EmtakCodes, ATypedWordFiltersTheTreeToTheClassesAndTheirAncestors) {
    QString code, name;
    TfmEmtakTreeSearch tree(nullptr, zq().classifiers().quEmtakid(), &code, &name);
    auto* edOtsi = zq::test::child<QLineEdit>(tree, QStringLiteral("edOtsi"));
    auto* tvEmtak = zq::test::child<QTreeWidget>(tree, QStringLiteral("tvEmtak"));
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    typeAndEnter(edOtsi, QStringLiteral("piima"));
    // The filter is held in capitals, so the case in which the word was typed does not matter.
    EXPECT_EQ(tree.Filter(), QStringLiteral("PIIMA"));
    // Piimakarjakasvatus with the branch above it.
    EXPECT_EQ(treeRows(tvEmtak), (QStringList{QStringLiteral("A"), QStringLiteral("  01"),
                                              QStringLiteral("    014"), QStringLiteral("      0141")}));
    typeAndEnter(edOtsi, QStringLiteral("põllumajandus"));
    // Every class below "Põllumajandus, ..." has the word in its path.
    EXPECT_EQ(treeRows(tvEmtak),
              (QStringList{QStringLiteral("A"), QStringLiteral("  01"), QStringLiteral("    011"),
                           QStringLiteral("      0111"), QStringLiteral("        01111"),
                           QStringLiteral("    014"), QStringLiteral("      0141")}));
    // After a search the focus is on the tree, where Enter can choose at once.
    EXPECT_EQ(zq::test::child<QTabWidget>(tree, QStringLiteral("pcPages"))->currentWidget(), tvEmtak);
    EXPECT_EQ(QApplication::focusWidget(), tvEmtak);
    // A code prefix finds the codes that begin with it, below their section.
    typeAndEnter(edOtsi, QStringLiteral("62"));
    // J does not begin with 62 and is there only as the ancestor of the matches.
    EXPECT_EQ(treeRows(tvEmtak), (QStringList{QStringLiteral("J"), QStringLiteral("  62"),
                                              QStringLiteral("    6201"), QStringLiteral("      62011")}));
    // Choosing a node and OK hands back its code and name.
    tvEmtak->setCurrentItem(tvEmtak->topLevelItem(0)->child(0)->child(0));
    QTest::mouseClick(zq::test::child<QPushButton>(tree, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(code, QStringLiteral("6201"));
    EXPECT_EQ(name, QStringLiteral("Programmeerimine"));
}

TEST_F(EmtakCodes, PuhastaEmptiesTheSearchAndTheNextSearchShowsEverything) {
    QString code = QStringLiteral("kalapüük"), name;
    TfmEmtakTreeSearch tree(nullptr, zq().classifiers().quEmtakid(), &code, &name);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    EXPECT_EQ(zq::test::child<QLineEdit>(tree, QStringLiteral("edOtsi"))->text(),
              QStringLiteral("kalapüük")); // no such code: searched as text
    EXPECT_EQ(treeRows(zq::test::child<QTreeWidget>(tree, QStringLiteral("tvEmtak"))).size(),
              7); // under the top class's name
    QTest::mouseClick(zq::test::child<QPushButton>(tree, QStringLiteral("btPuhasta")), Qt::LeftButton);
    EXPECT_TRUE(zq::test::child<QLineEdit>(tree, QStringLiteral("edOtsi"))->text().isEmpty());
    QTest::mouseClick(zq::test::child<QPushButton>(tree, QStringLiteral("btOtsi")), Qt::LeftButton);
    // At least the seven rows under A and the four under J that the filter test lists: 7 + 4 = 11.
    // The lower bound leaves room for further branches.
    EXPECT_GE(treeRows(zq::test::child<QTreeWidget>(tree, QStringLiteral("tvEmtak"))).size(), 11);
    QTest::mouseClick(zq::test::child<QPushButton>(tree, QStringLiteral("btCancel")), Qt::LeftButton);
    EXPECT_EQ(code, QStringLiteral("kalapüük")); // a cancel leaves the caller's texts
    EXPECT_TRUE(name.isEmpty());
}

TEST_F(EmtakCodes, AddingFromTheCentralTreeAppendsANewCodeBesideLongerOnes) {
    // The company already holds a code that begins with 0111. Only an exact comparison lets 0111
    // count as new; a prefix match would find 01111 and ask about overwriting it.
    execAsOwner(sysFirma, {QStringLiteral("INSERT INTO EMTAKID VALUES ('01111', 'Teraviljakasvatus', 0)")});
    auto list = show();
    zq::test::child<QLineEdit>(*list, QStringLiteral("edKood"))->setText(QStringLiteral("0111"));
    whenModal([&](QWidget* w) {
        auto* tree = qobject_cast<TfmEmtakTreeSearch*>(w);
        ASSERT_NE(tree, nullptr);
        ASSERT_NE(zq::test::child<QTreeWidget>(*tree, QStringLiteral("tvEmtak"))->currentItem(), nullptr);
        EXPECT_EQ(zq::test::child<QTreeWidget>(*tree, QStringLiteral("tvEmtak"))->currentItem()->text(0),
                  QStringLiteral("0111"));
        QTest::mouseClick(zq::test::child<QPushButton>(*tree, QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btLisaKeskbaasist")),
                      Qt::LeftButton);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.Questions().isEmpty());
    EXPECT_EQ(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood"))->text(), QStringLiteral("0111"));
    EXPECT_EQ(companyName(QStringLiteral("0111")),
              QStringLiteral("Teravilja, kaunviljade ja õlitaimede kasvatamine"));
    EXPECT_EQ(companyName(QStringLiteral("01111")), QStringLiteral("Teraviljakasvatus"));
    QStringList shown = column(*list, QStringLiteral("EMTAK_KOOD"));
    // Sorted before the comparison, so the grid's own row order is not under test.
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("0111"), QStringLiteral("01111")}));
}

TEST_F(EmtakCodes, AddingACodeTheCompanyHasAsksAndOnOkOnlyRenamesIt) {
    execAsOwner(sysFirma, {QStringLiteral("INSERT INTO EMTAKID VALUES ('62011', 'Vana nimi', 0)")});
    auto list = show();
    // Prepares one modal tree, so it is called again before each click. Enter accepts the node
    // that the tree opened on; if the window is still visible afterwards it is rejected, because
    // the click would otherwise not return.
    const auto chooseOnTree = [&] {
        whenModal([&](QWidget* w) {
            auto* tree = qobject_cast<TfmEmtakTreeSearch*>(w);
            ASSERT_NE(tree, nullptr);
            QTest::keyClick(zq::test::child<QTreeWidget>(*tree, QStringLiteral("tvEmtak")), Qt::Key_Return);
            if (tree->isVisible()) {
                ADD_FAILURE() << "Enter did not choose";
                tree->reject();
            }
        });
    };
    zq::test::child<QLineEdit>(*list, QStringLiteral("edKood"))->clear();
    zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi"))
        ->setText(QStringLiteral("62011")); // an empty code edit: the name edit's text
    // The answer is queued ahead of the click, as the question comes up while the click is still
    // running. Here the full text is given, for the second round only its end.
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Kood '62011' on juba olemas, kas kirjutame üle?"));
    chooseOnTree();
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btLisaKeskbaasist")),
                      Qt::LeftButton);
    // Cancel leaves the stored name alone, although a node had been chosen in the tree.
    EXPECT_EQ(companyName(QStringLiteral("62011")), QStringLiteral("Vana nimi"));
    ASSERT_EQ(dialogs.Recorded().size(), 1);
    EXPECT_EQ(dialogs.Recorded().front().caption, QStringLiteral("EMTAKid"));

    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("kas kirjutame üle?"));
    chooseOnTree();
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btLisaKeskbaasist")),
                      Qt::LeftButton);
    EXPECT_EQ(companyName(QStringLiteral("62011")), QStringLiteral("Programmeerimine"));
    // One row means that the name was changed in place and no second row was added.
    EXPECT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM EMTAKID WHERE EMTAK_KOOD = '62011'"))
            .toInt(),
        1);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

TEST_F(EmtakCodes, TheBrokersKindChoosesACompanyCode) {
    zq::lookup::TdmOtsija broker(zq());
    // Teaches the broker the kind requested below, so it has to come before LookupByKind.
    zq::registers::installActivityPickers(broker, set.services);
    whenModal([&](QWidget* w) {
        auto* list = qobject_cast<TfmFirEMTAKID*>(w);
        ASSERT_NE(list, nullptr);
        // The list holds one row, 46731, whose name begins with the search text "puidu" in another
        // case.
        EXPECT_EQ(column(*list, QStringLiteral("EMTAK_KOOD")), QStringList{QStringLiteral("46731")});
        QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
    });
    zq::ui::LookupRequest request;
    request.kind = 84;
    request.searchText = QStringLiteral("puidu");
    // The call lasts until the list is closed with OK. It returns the code and writes the name
    // into the request, so the request has to be a variable that can be read after the call.
    EXPECT_EQ(broker.LookupByKind(request), QStringLiteral("46731"));
    EXPECT_EQ(request.name, QStringLiteral("Puidu ja puittoodete hulgimüük"));
}

} // namespace
} // namespace zq::test
