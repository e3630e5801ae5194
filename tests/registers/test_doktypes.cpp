/*
 * Checks the document type list TfmDokTypesList: its search by code and name, its restriction to
 * one class, and the search texts it can carry from one window to the next. Each test opens its
 * windows through showList and reads the listed codes through codes(). In the last test the
 * windows share the ini file at iniPath, which holds both the preference and the saved search, so
 * the order of closing, writing and opening matters there.
 */
#include "core/db/datasource.h"
#include "core/util/inifile.h"
#include "registers/fmdoktypeslist.h"
#include "registers/register_list.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/mouse_events.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::registers::TfmDokTypesList;

// The demo document types: AA, KO, KR, MA, MO, OA and PV; KR is of class 1,
// AA of class 3.
class DocumentTypes : public RegisterTest {
protected:
    // The defaults give the list without a class restriction and without the btTehinguliigid
    // button. The caller owns the window and so decides when it closes, which the test of the kept
    // search depends on.
    std::unique_ptr<TfmDokTypesList> showList(int dokKlass = 0, bool tehLiigid = false) {
        auto list =
            std::make_unique<TfmDokTypesList>(set.services, zq(), nullptr, dokKlass, nullptr, tehLiigid,
                                              zq::registers::kModeEditable, true, &dm->trBaasAndmed());
        showWindow(*list);
        return list;
    }
    QStringList codes(TfmDokTypesList& list) { return column(list, QStringLiteral("DOK_TYYP_KOOD")); }
};

TEST_F(DocumentTypes, SearchesTheExactCodeTheNamePatternAndATypedQuote) {
    auto list = showList();
    EXPECT_EQ(codes(*list), (QStringList{QStringLiteral("AA"), QStringLiteral("ALG"), QStringLiteral("KO"),
                                         QStringLiteral("KR"), QStringLiteral("KSO"), QStringLiteral("KVO"),
                                         QStringLiteral("MA"), QStringLiteral("MO"), QStringLiteral("MTE"),
                                         QStringLiteral("MYA"), QStringLiteral("OA"), QStringLiteral("OAR"),
                                         QStringLiteral("OSA"), QStringLiteral("OST"), QStringLiteral("PV"),
                                         QStringLiteral("SAL"), QStringLiteral("SL")}));
    // An empty edit sets no condition, and two filled ones must both hold: arve alone finds six
    // types, and with the code oa it finds OA, not OAR or OSA. The code m finds nothing although
    // MA, MO, MTE and MYA begin with it.
    const struct {
        const char* kood;
        const char* nimi;
        QStringList expected;
    } cases[] = {
        {"ma", "", {QStringLiteral("MA")}}, // exact, either case
        {"m", "", {}},                      // no prefix search
        {"",
         "ARVE",
         {QStringLiteral("KR"), QStringLiteral("MA"), QStringLiteral("MYA"), QStringLiteral("OA"),
          QStringLiteral("OAR"), QStringLiteral("OSA")}}, // any case, inside
        {"", "müügi%arve", {}},                           // % is text, no wildcard
        {"", "_rder", {}},                                // so is _
        {"", "O'Brien", {}},                              // a quote is text
        {"oa", "arve", {QStringLiteral("OA")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kood) + "/" + c.nimi);
        // The code edit is only filled here; the Enter in edNimi starts the search with both
        // texts. Both are written in each pass, because the window is the same for all the cases.
        zq::test::child<QLineEdit>(*list, QStringLiteral("edID"))->setText(QString::fromUtf8(c.kood));
        typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QString::fromUtf8(c.nimi));
        EXPECT_EQ(codes(*list), c.expected);
    }
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

TEST_F(DocumentTypes, AClassKeepsToItsTypesAndTheEditButtonsStayHidden) {
    // showList makes the window in kModeEditable, so the hidden edit buttons checked below do not
    // come from a read-only mode. The second argument is what makes btTehinguliigid visible.
    auto list = showList(1, true);
    EXPECT_EQ(codes(*list),
              (QStringList{QStringLiteral("KR"), QStringLiteral("KSO"), QStringLiteral("KVO")}));
    EXPECT_TRUE(zq::test::child<QPushButton>(*list, QStringLiteral("btLias"))->isHidden());
    EXPECT_TRUE(zq::test::child<QPushButton>(*list, QStringLiteral("btMuuda"))->isHidden());
    EXPECT_TRUE(zq::test::child<QPushButton>(*list, QStringLiteral("btKustuta"))->isHidden());
    EXPECT_FALSE(zq::test::child<QPushButton>(*list, QStringLiteral("btTehinguliigid"))->isHidden());
    // A double click in browse use opens nothing and changes nothing.
    QTest::mouseDClick(
        zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->viewport(), Qt::LeftButton,
        Qt::NoModifier,
        zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))
            ->visualRect(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->model()->index(0, 0))
            .center());
    // Still visible, so the double click did not choose the row and close the list either.
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(list->GetDataSet()->isEditing());
    // Opened while the class 1 list is still there; its 17 types show that the restriction belongs
    // to one window and does not reach the next.
    auto all = showList();
    EXPECT_TRUE(zq::test::child<QPushButton>(*all, QStringLiteral("btTehinguliigid"))->isHidden());
    // The demo's types with its purchase orders, consolidated delivery notes
    // and the purchase invoice type the reports read.
    EXPECT_EQ(codes(*all).size(), 17);
}

TEST_F(DocumentTypes, TheSearchIsKeptOnlyWhenThePreferenceSaysSo) {
    {
        // The scope destroys the window before the next one is made, so a search text could only
        // come back from what was saved outside it. Without the preference nothing may come back.
        auto list = showList();
        typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edID")), QStringLiteral("KO"));
    }
    // The temporary window lives until the end of the full expression, so the edit is still there
    // when its text is read.
    EXPECT_TRUE(zq::test::child<QLineEdit>(*showList(), QStringLiteral("edID"))->text().isEmpty());
    // Written while no list is open; the next window made has to find the preference in the file.
    zq::util::TUTF8IniFile(iniPath).WriteString(QStringLiteral("PREFERENCES"),
                                                QStringLiteral("cbSalvestaDokType"), QStringLiteral("true"));
    {
        auto list = showList();
        // The search for the name below leaves KO in this edit, so both texts are there to be
        // saved when the window goes.
        typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edID")), QStringLiteral("KO"));
        typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QStringLiteral("kassa"));
    }
    auto again = showList();
    EXPECT_EQ(zq::test::child<QLineEdit>(*again, QStringLiteral("edID"))->text(), QStringLiteral("KO"));
    EXPECT_EQ(zq::test::child<QLineEdit>(*again, QStringLiteral("edNimi"))->text(), QStringLiteral("kassa"));
    // A missing entry would read as the empty default and fail the comparison, so this also proves
    // that the code was written under this section and key.
    EXPECT_EQ(zq::util::TUTF8IniFile(iniPath).ReadString(QStringLiteral("DOKTYYBI_OTSING"),
                                                         QStringLiteral("KOOD"), QString()),
              QStringLiteral("KO"));
}

} // namespace
} // namespace zq::test
