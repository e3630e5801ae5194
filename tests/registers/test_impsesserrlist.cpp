/*
 * Drives the import error log window end to end: a fixture stores two import runs with their
 * errors, then a test places the run dataset on one run, opens the window over the error dataset
 * and checks the rows. No run id is passed to the window, so the position of the run dataset must
 * be set before the query runs. The test ends by choosing a row with the keyboard and reading the
 * key left in the dialog.
 */
#include "tests/support/child_widget.h"
#include "ui/framework/fmimpsesserrlist.h"

#include "core/db/querydataset.h"
#include "tests/registers/registers_fixture.h"

#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

class ImportErrorLog : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        // Run 501 owns errors 7001 and 7002, while 7003 belongs to run 502 and would show up if
        // the list ignored the chosen run. 7002 has neither ERR_DATA nor KANDE_NR.
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO IMP_SESS (IMP_SESS_ID, NIMI, FAIL) VALUES (501, 'Pank', 'a.xml')"),
             QStringLiteral("INSERT INTO IMP_SESS (IMP_SESS_ID, NIMI, FAIL) VALUES (502, 'Muu', 'b.xml')"),
             QString::fromUtf8("INSERT INTO IMP_SESS_ERRORS (IMP_SESS_ERROR_ID, IMP_SESS_ID, ERR_TEXT, "
                               "ERR_DATA, KANDE_NR) VALUES (7001, 501, 'Konto puudub', 'rida 3: õun', 12)"),
             QString::fromUtf8("INSERT INTO IMP_SESS_ERRORS (IMP_SESS_ERROR_ID, IMP_SESS_ID, ERR_TEXT) "
                               "VALUES (7002, 501, 'Partner puudub')"),
             QString::fromUtf8("INSERT INTO IMP_SESS_ERRORS (IMP_SESS_ERROR_ID, IMP_SESS_ID, ERR_TEXT) "
                               "VALUES (7003, 502, 'Muu viga')")});
    }
};

TEST_F(ImportErrorLog, ShowsTheErrorsOfTheChosenRunAndChoosingGivesTheErrorsId) {
    zq::db::QueryDataSet& runs = zq().quImpSess();
    runs.open();
    ASSERT_TRUE(runs.locate(QStringLiteral("IMP_SESS_ID"), 501));
    zq::ui::TfmImpSessErrList list(set.services, zq().quImpSessErr());
    showWindow(list);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Impordisessiooni vealogi"));
    // isHidden() reports a widget hidden explicitly, so the result doesn't depend on whether the
    // window is really on screen.
    for (QPushButton* hidden : {zq::test::child<QPushButton>(list, QStringLiteral("btOtsi")),
                                zq::test::child<QPushButton>(list, QStringLiteral("btPuhasta")),
                                zq::test::child<QPushButton>(list, QStringLiteral("btLias")),
                                zq::test::child<QPushButton>(list, QStringLiteral("btKustuta")),
                                zq::test::child<QPushButton>(list, QStringLiteral("btMuuda"))})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    EXPECT_FALSE(zq::test::child<QPushButton>(list, QStringLiteral("btEkspordi"))->isHidden());
    list.RunQuery(true);
    zq::db::DataSet* errors = list.GetDataSet();
    ASSERT_TRUE(errors && errors->isActive());
    EXPECT_FALSE(list.InitialSQL.isEmpty()); // the designed statement runs as it is
    // simplified() collapses runs of whitespace on both sides, so line breaks in the statement
    // don't matter but a changed condition does.
    EXPECT_EQ(qobject_cast<zq::db::QueryDataSet*>(errors)->sql().simplified(), list.InitialSQL.simplified());
    QStringList texts;
    for (errors->first(); !errors->eof(); errors->next())
        texts << errors->value(QStringLiteral("ERR_TEXT")).toString();
    EXPECT_EQ(texts, (QStringList{"Konto puudub", "Partner puudub"}));
    ASSERT_TRUE(errors->locate(QStringLiteral("IMP_SESS_ERROR_ID"), 7001));
    EXPECT_EQ(errors->value(QStringLiteral("KANDE_NR")).toInt(), 12);
    EXPECT_EQ(errors->value(QStringLiteral("ERR_DATA")).toString(), QString::fromUtf8("rida 3: õun"));
    // The locate above left the cursor on 7001. Down goes to 7002, Up returns to 7001, and Return
    // accepts that row, hence the key below.
    zq::test::child<QTableView>(list, QStringLiteral("DBGrid1"))->setFocus();
    QTest::keyClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")),
                    Qt::Key_Down); // the user moves to a row and chooses it
    QTest::keyClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), Qt::Key_Up);
    QTest::keyClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), Qt::Key_Return);
    EXPECT_EQ(list.result(), QDialog::Accepted);
    EXPECT_EQ(list.ResultKey, QStringLiteral("7001"));
}

} // namespace
} // namespace zq::test
