// The pay packages' list offscreen against the demo company: the number and
// name search, the formulas of the package under the cursor below, and the
// package's formula list where its name is changed.

#include "core/db/querydataset.h"
#include "payroll/calc/otsijapalk.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/registers_ui/fmpalgapaketid.h"
#include "payroll/registers_ui/palgaregistrid_pickers.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TfmPalgaPaketid;
using zq::payroll::TfmPalgaPValemid;

// Fixture for the package list. Packages and formulas are read through the datasets of palk, the
// same ones the window works on, while what was really stored is checked with separate queries.
class PalgaPaketidTest : public TooPalkFirmaTest {
protected:
    // The window goes first, then the broker, then the base class: the broker was built on the
    // payroll object, and the services given to the window point to the broker.
    void TearDown() override {
        list.reset();
        broker.reset();
        TooPalkFirmaTest::TearDown();
    }
    TfmPalgaPaketid& avaList() {
        auto& p = openPalk();
        set.services.dmMainData = &zq();
        list = std::make_unique<TfmPalgaPaketid>(set.services, p, nullptr, &p.GetTransaction(), true, 0);
        list->AfterConstruction();
        list->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        return *list;
    }
    // Leaves the dataset at its end. A test that needs a certain package under the cursor has to
    // locate it afterwards.
    QStringList names() {
        QStringList out;
        zq::db::DataSet& ds = palk->quPalgaPaketid();
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.value(QStringLiteral("PALGA_PAKETID_NIMI")).toString();
        return out;
    }
    // The formula edit window comes with the payroll broker.
    void withBroker() {
        // Needs palk, so it may be called only once openPalk has run, which avaList sees to.
        broker = std::make_unique<zq::payroll::TdmOtsijaPalk>(zq(), *palk);
        zq::payroll::installPalgaRegistriPickers(*broker, set.services, *palk);
        // The services get a plain pointer; the broker stays owned by the fixture and must live as
        // long as they are used.
        set.services.dmOtsija = broker.get();
    }
    int paketteNimega(const QString& nimi) {
        // The name is bound as a parameter, so it needs no quoting in the statement.
        return value(QStringLiteral("SELECT COUNT(*) FROM PALGA_PAKETID WHERE PALGA_PAKETID_NIMI = :N"),
                     {{QStringLiteral("N"), nimi}})
            .toInt();
    }
    // The declaration order repeats the rule of TearDown: destroyed in reverse, the window goes
    // before the broker and the broker before the services.
    WindowServicesSet set;
    std::unique_ptr<zq::payroll::TdmOtsijaPalk> broker;
    std::unique_ptr<TfmPalgaPaketid> list;
};

// Package 12 is added because its number begins with 1. Searching for 1 must return Kuupalk alone,
// which shows that the number is compared whole; the name matches any part in any case, so
// "KUUPALK" finds both packages and "töö" the end of Tükitöö.
TEST_F(PalgaPaketidTest, TheNumberIsFoundExactlyAndTheNameByAnyPart) {
    TfmPalgaPaketid& l = avaList();
    EXPECT_EQ(l.windowTitle(), QStringLiteral("Palgapaketid"));
    exec({QStringLiteral(
        "INSERT INTO PALGA_PAKETID (PALGA_PAKETID_ID, PALGA_PAKETID_NIMI) VALUES (12, 'Kuupalk "
        "juhtidele')")});
    struct Case {
        const char* kood;
        const char* nimi;
        QStringList found;
    } cases[] = {
        {"1", "", {QStringLiteral("Kuupalk")}},
        {"12", "", {QStringLiteral("Kuupalk juhtidele")}},
        {"", "KUUPALK", {QStringLiteral("Kuupalk"), QStringLiteral("Kuupalk juhtidele")}},
        {"", "töö", {QStringLiteral("Tükitöö")}},
        {"", "O'Brien", {}},
    };
    for (const Case& c : cases) {
        // Both edits are set in each case, so nothing of the previous one remains. Setting the
        // text sends no keys, hence the direct call of RunQuery.
        child<QLineEdit>(l, QStringLiteral("edKood"))->setText(QString::fromUtf8(c.kood));
        child<QLineEdit>(l, QStringLiteral("edNimi"))->setText(QString::fromUtf8(c.nimi));
        l.RunQuery(false);
        // Comparing lists checks the order of the rows too, not just which were found.
        EXPECT_EQ(names(), c.found) << c.kood << c.nimi;
    }
}

// The lower grid follows the package; the formula list opens on the
// package's formulas and changes its name on OK.
TEST_F(PalgaPaketidTest, TheFormulasFollowThePackageAndItsListRenamesIt) {
    TfmPalgaPaketid& l = avaList();
    zq::db::QueryDataSet& paketid = palk->quPalgaPaketid();
    zq::db::QueryDataSet& valemid = palk->quPalgaValemid();
    auto* grid = child<QTableView>(l, QStringLiteral("DBGrid2"));
    ASSERT_TRUE(paketid.locate(QStringLiteral("PALGA_PAKETID_ID"), 1));
    // Read straight after locate, with no event loop in between: the formulas must already have
    // followed the package by then.
    const int kuupalk = grid->model()->rowCount();
    ASSERT_TRUE(paketid.locate(QStringLiteral("PALGA_PAKETID_ID"), 2));
    const int tykitoo = grid->model()->rowCount();
    // The sum shows that no formula of the two packages is lost or shown twice, but it would not
    // notice rows under the wrong package. The loop below does, for package 2.
    EXPECT_EQ(
        kuupalk + tykitoo,
        value(QStringLiteral("SELECT COUNT(*) FROM PALGA_VALEMID WHERE PALGA_PAKETID_ID IN (1, 2)")).toInt());
    for (valemid.first(); !valemid.eof(); valemid.next())
        EXPECT_EQ(valemid.value(QStringLiteral("PALGA_PAKETID_ID")).toInt(), 2);
    // No grid has -1 rows, so the comparison fails if the dialog never came.
    int shown = -1;
    whenModal(
        [&](QWidget* dlg) {
            auto* fm = qobject_cast<TfmPalgaPValemid*>(dlg);
            ASSERT_NE(fm, nullptr);
            EXPECT_EQ(fm->windowTitle(), QStringLiteral("Palgapakett"));
            shown = fm->findChild<QTableView*>(QStringLiteral("DBGrid1"))->model()->rowCount();
            auto* nimi = child<QLineEdit>(fm, QStringLiteral("dbedPaketiNimi"));
            EXPECT_EQ(nimi->text(), QStringLiteral("Tükitöö"));
            nimi->setText(QStringLiteral("Tükitöö ja lisad"));
            child<QPushButton>(fm, QStringLiteral("btOk"))->click();
        },
        &l);
    // Package 2 is still the current one after the locate above, so its formula list opens. The
    // call returns after the step has pressed OK.
    l.EditRecord();
    EXPECT_EQ(shown, tykitoo);
    // Read from the table, so a name changed only in the dataset would not pass.
    EXPECT_EQ(value(QStringLiteral("SELECT PALGA_PAKETID_NIMI FROM PALGA_PAKETID WHERE PALGA_PAKETID_ID = 2"))
                  .toString(),
              QStringLiteral("Tükitöö ja lisad"));
    // The lower grid still shows this dataset once the dialog has closed, so the dialog must not
    // leave it closed.
    EXPECT_TRUE(valemid.isActive());
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// Lisa in the package list opens the new package's formula list: the name
// typed there and the first formula added save the package, and the formula
// takes its generated number; Jäta drops the package only while no formula
// has saved it.
TEST_F(PalgaPaketidTest, ANewPackagesFirstFormulaTakesItsGeneratedNumber) {
    TfmPalgaPaketid& l = avaList();
    withBroker();
    // The flags say whether a formula is added, and whether the list is then left with OK or with
    // Jäta. The last two cases both leave with Jäta, so the formula alone decides that one package
    // is kept and the other is not.
    const struct {
        const char* nimi;
        bool valemiga;
        bool ok;
        bool jaab; // the package is stored afterwards
    } cases[] = {
        {"Tunnipalk", true, true, true},
        {"Ainult nimi", false, false, false},
        {"Valem ja Jäta", true, false, true},
    };
    for (const auto& c : cases) {
        const QString nimi = QString::fromUtf8(c.nimi);
        SCOPED_TRACE(c.nimi);
        // The highest number before the package is added. A generated number has to be above it.
        const int enne = value(QStringLiteral("SELECT MAX(PALGA_PAKETID_ID) FROM PALGA_PAKETID")).toInt();
        bool valemAvatud = false;
        whenModal(
            [&](QWidget* dlg) {
                auto* fm = qobject_cast<TfmPalgaPValemid*>(dlg);
                ASSERT_NE(fm, nullptr);
                child<QLineEdit>(fm, QStringLiteral("dbedPaketiNimi"))->setText(nimi);
                if (c.valemiga) {
                    // The second dialog opens on top of the first, so its step is armed from
                    // inside the first step, before AddRecord, and is tied to fm instead of the
                    // list.
                    whenModal(
                        [&](QWidget* edit) {
                            valemAvatud = true;
                            zq::db::QueryDataSet& ds = palk->quPalgaValemid();
                            // The values go straight into the dataset the edit window works on.
                            // The package number is deliberately not among them, as the test is
                            // about where it comes from.
                            const std::pair<const char*, QVariant> values[] = {
                                {"PALGA_VALEMID_NIMI", QStringLiteral("Tunnitasu")},
                                {"VALEM", QStringLiteral("TOOYHIKUTE_KOGUS * 12")},
                                {"TOOTASU_LIIGID_KOOD", QStringLiteral("PALK")},
                                {"KEHTIV_ALATES", QDate(2027, 1, 1)},
                                {"SOBIVAD_TOOYHIKUD", QStringLiteral("TUND")},
                                {"SELGITUS_AK_REAL", QStringLiteral("Tunnitasu")},
                            };
                            for (const auto& [field, v] : values)
                                ds.setValue(QString::fromLatin1(field), v);
                            child<QPushButton>(*edit, QStringLiteral("btOk"))->click();
                        },
                        fm);
                    // Returns once the inner step has closed the edit window. Only then is the
                    // formula list itself closed below.
                    fm->AddRecord();
                }
                child<QPushButton>(fm, c.ok ? QStringLiteral("btOk") : QStringLiteral("btCancel"))->click();
            },
            &l);
        l.AddRecord();
        // Checks both ways: the edit window came where a formula was wanted, and did not come
        // otherwise.
        EXPECT_EQ(valemAvatud, c.valemiga);
        EXPECT_EQ(paketteNimega(nimi), c.jaab ? 1 : 0);
        // The case without a formula left no package, so there is no number to look up.
        if (!c.valemiga)
            continue;
        const int uus = value(QStringLiteral("SELECT PALGA_PAKETID_ID FROM PALGA_PAKETID WHERE "
                                             "PALGA_PAKETID_NIMI = :N"),
                              {{QStringLiteral("N"), nimi}})
                            .toInt();
        EXPECT_GT(uus, enne);
        // The formula must be stored under the package's final number. Had it kept an empty or
        // provisional one, the count would be 0.
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM PALGA_VALEMID WHERE PALGA_PAKETID_ID = :P AND "
                                       "PALGA_VALEMID_NIMI = 'Tunnitasu'"),
                        {{QStringLiteral("P"), uus}})
                      .toInt(),
                  1);
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
} // namespace zq::test
