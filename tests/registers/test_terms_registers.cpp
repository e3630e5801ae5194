// The warehouse's terms and classifier registers over the demo company:
// delivery terms, transaction terms with their steps, extra-cost kinds,
// logistics rounds and geographic regions, each through its list window and
// its save rules.
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "ledger/terms/tingimused.h"
#include "registers/fmlisakuludlist.h"
#include "registers/fmlogistikaringid.h"
#include "registers/fmtarnetingimused.h"
#include "registers/fmtehingtlist.h"
#include "registers/register_list.h"
#include "registers/terms_registers.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/error_of.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::registers;

// Every test gets its own partner, stock and terms modules. The register windows find them through
// the plain pointers in set.services, while the fixture owns them. Windows and data sets made in a
// test body are locals, so they are gone before TearDown frees the modules.
class TermsRegisters : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        // The base SetUp has to come first because zq() is used from here on. The order then
        // follows the constructor arguments: the stock module takes the partners, and the terms
        // module takes both.
        partners = std::make_unique<zq::partners::TdmPartnerData>(zq());
        ladu = std::make_unique<zq::ledger::TdmLaduMainData>(zq(), *partners);
        set.services.dmPartnerData = partners.get();
        set.services.dmLaduMainData = ladu.get();
        tingimused = std::make_unique<zq::ledger::terms::TdmTingimused>(zq(), *partners, *ladu);
        set.services.dmTingimused = tingimused.get();
    }
    void TearDown() override {
        // The terms pointer is taken out of the services before its module is freed. The modules
        // go in the reverse order of their making, since the later ones were given references to
        // the earlier ones.
        set.services.dmTingimused = nullptr;
        tingimused.reset();
        ladu.reset();
        partners.reset();
        RegisterTest::TearDown();
    }
    // Reads the company's database as its owner rather than through tr(). The tests commit tr()
    // before calling it, so the answer does not depend on pending changes.
    QVariant stored(const QString& sql) { return selectAsOwner(sysFirma, sql); }
    // The one transaction that the windows and the tests' own data sets share, which lets each of
    // them see rows the others have posted but not committed.
    zq::db::Transaction& tr() { return dm->trBaasAndmed(); }

    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> ladu;
    std::unique_ptr<zq::ledger::terms::TdmTingimused> tingimused;
};

TEST_F(TermsRegisters, DeliveryTermsShowTheirClauseKindAndItemAndRefreshThePickList) {
    TfnTarneTingimusedList list(set.services, nullptr, &tr(), true, kModeEditable);
    showWindow(list);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Tarnetingimused"));
    EXPECT_TRUE(zq::test::child<QFrame>(list, QStringLiteral("Panel1"))->isHidden());
    // Comparing string lists compares the order too, so this also fixes the order of the rows,
    // which is not alphabetical.
    EXPECT_EQ(column(list, QStringLiteral("NIMI")),
              (QStringList{QStringLiteral("Kohaletoimetamine"), QStringLiteral("Tehasest"),
                           QStringLiteral("Ühendusesisene tarne"), QStringLiteral("Kaugmüük EL-i")}));
    zq::db::DataSet& ds = *list.GetDataSet();
    // This is the window's own data set, so locating a row also moves the window's current row.
    // SetResult below takes its answer from there.
    ASSERT_TRUE(ds.locate(QStringLiteral("TARNE_T_ID"), 4));
    // The field holds a number; only its display text puts the kind into words.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("KAUGMYYK")).displayText(), QStringLiteral("EL-sisene kaugmüük"));
    // A clause without a place shows the clause's own place description.
    const QString koht = dm->classifiers().GetIncotermKoht(QStringLiteral("DAP"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("INCOTERM_KOHT")).displayText(), u'(' + koht + u')');
    EXPECT_EQ(ds.fieldByName(QStringLiteral("INCOTERM_KOOD")).displayText(),
              dm->classifiers().GetIncotermNimi(QStringLiteral("DAP"), false));
    // The result comes from the current row, term 4, with its key given as text.
    list.SetResult();
    EXPECT_EQ(list.ResultKey, QStringLiteral("4"));
    EXPECT_EQ(list.ResultName, QStringLiteral("Kaugmüük EL-i"));

    // A new term: every flag off; without a name it is refused; saved, the
    // item's name comes back and the module's pick list has the term.
    zq::db::QueryDataSet& pickList = tingimused->quluTarneTingimus();
    // The pick list is opened before the term exists and is not reopened by the test. Finding the
    // new term in it later therefore proves that posting refreshed it.
    pickList.open();
    ds.append();
    for (const char* flag : {"VEDAJA_VAJALIK", "KASUTA_VAIKIMISI", "MTAMVV", "KSEOM", "KPKKMS", "KAUGMYYK"})
        EXPECT_EQ(ds.value(QString::fromLatin1(flag)).toInt(), 0) << flag;
    // Any error will do here, whatever its wording. The refused record stays in editing, so the
    // name and item below go into the same new row and the second post saves it.
    EXPECT_NE(ErrorOf([&] { ds.post(); }), "<no error>");
    ds.setValue(QStringLiteral("NIMI"), QStringLiteral("Kuller"));
    ds.setValue(QStringLiteral("ART_ID"), QStringLiteral("PLIIATS"));
    ds.post();
    // The test sets no TARNE_T_ID, so the 5 was assigned somewhere between append and post.
    EXPECT_EQ(ds.value(QStringLiteral("TARNE_T_ID")).toInt(), 5);
    EXPECT_EQ(ds.value(QStringLiteral("ART_NIMI")).toString(), QStringLiteral("Harilik pliiats"));
    EXPECT_TRUE(pickList.locate(QStringLiteral("NIMI"), QStringLiteral("Kuller")));
    // Deleting has to refresh the pick list just as posting did.
    ds.deleteRecord();
    EXPECT_FALSE(pickList.locate(QStringLiteral("NIMI"), QStringLiteral("Kuller")));
}

// KM_KOHUSTUSLIK holds the VAT rule: 0 forbids VAT, 1 allows it and 2 requires it. The test goes
// through the edit form first and then checks the same rule directly on the data set.
TEST_F(TermsRegisters, ExtraCostKindsKeepTheirVatRule) {
    TfmLisaKuludList list(set.services, nullptr, &tr(), true, kModeEditable);
    showWindow(list);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Lisakulude liigid"));
    EXPECT_EQ(
        column(list, QStringLiteral("NIMI")),
        (QStringList{QStringLiteral("Transport"), QStringLiteral("Toll"), QStringLiteral("Kindlustus")}));
    zq::db::DataSet& ds = *list.GetDataSet();
    ASSERT_TRUE(ds.locate(QStringLiteral("LKL_ID"), 1));
    // KM_ID holds only the id of a rate. The display text has the same shape as the lines of the
    // form's rate box, which is searched by such a text below.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("KM_ID")).displayText(),
              QStringLiteral("24 - Käibemaks 24% - EE"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("KM_KOHUSTUSLIK")).displayText(), QStringLiteral("Lubatud"));

    // The edit form: the rate can be chosen only while VAT is not forbidden.
    whenModal([](QWidget* w) {
        auto* form = qobject_cast<TfmLisaKulu*>(w);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Lisakulu liik"));
        EXPECT_EQ(form->kmKohustuslikBox()->currentText(), QStringLiteral("Lubatud"));
        EXPECT_TRUE(form->kmBox()->isEnabled());
        // The indexes of this box match the stored rule: 0 is forbidden and 1 is allowed. Going to
        // 0 and back to 1 shows that the rate box follows the rule both ways.
        form->kmKohustuslikBox()->setCurrentIndex(0);
        EXPECT_FALSE(form->kmBox()->isEnabled());
        form->kmKohustuslikBox()->setCurrentIndex(1);
        EXPECT_TRUE(form->kmBox()->isEnabled());
        typeText(zq::test::child<QLineEdit>(*form, QStringLiteral("edNimi")), QStringLiteral("Pakkimine"));
        const int rate = form->kmBox()->findText(QStringLiteral("9 - Käibemaks 9% - EE"));
        // findText gives -1 for a missing text, and setting that index would silently leave no
        // rate chosen.
        ASSERT_GE(rate, 0);
        form->kmBox()->setCurrentIndex(rate);
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so code
        // that listens to it would otherwise miss the change.
        Q_EMIT form->kmBox()->activated(rate); // as the user's choice
        zq::test::child<QPushButton>(*form, QStringLiteral("btOk"))->click();
        if (form->isVisible()) // refused: the form must not stay open
            form->reject();
    });
    list.AddRecord();
    ASSERT_TRUE(ds.locate(QStringLiteral("NIMI"), QStringLiteral("Pakkimine")));
    // 4 is the id behind the 9% line chosen in the box, so the form stored the id and not the
    // position or the percentage.
    EXPECT_EQ(ds.value(QStringLiteral("KM_ID")).toInt(), 4);
    EXPECT_EQ(ds.value(QStringLiteral("KM_KOHUSTUSLIK")).toInt(), 1);

    // Forbidden VAT stores no rate; required VAT needs one.
    struct Case {
        int rule;
        QVariant km;
        bool refused;
        QVariant storedKm;
    } const cases[] = {{0, 1, false, QVariant()}, {2, QVariant(), true, QVariant()}, {2, 5, false, 5}};
    for (const Case& c : cases) {
        ds.append();
        // A fresh record starts with the rule 1, allowed, whatever rule the case before it used.
        EXPECT_EQ(ds.value(QStringLiteral("KM_KOHUSTUSLIK")).toInt(), 1);
        ds.setValue(QStringLiteral("NIMI"), QStringLiteral("Reegel %1").arg(c.rule));
        ds.setValue(QStringLiteral("KM_KOHUSTUSLIK"), c.rule);
        ds.setValue(QStringLiteral("KM_ID"), c.km);
        const std::string error = ErrorOf([&] { ds.post(); });
        EXPECT_EQ(error != "<no error>", c.refused) << c.rule << error;
        if (c.refused) {
            // A refused record is still being edited, so it is dropped before the next case
            // appends its own.
            ds.cancel();
            continue;
        }
        EXPECT_EQ(ds.value(QStringLiteral("KM_ID")), c.storedKm) << c.rule;
    }
}

TEST_F(TermsRegisters, RoundsAndRegionsSearchAndKeepTheirCodes) {
    {
        // The rounds window has a block of its own, so it is gone before the regions window opens
        // on the same transaction.
        TfmLogistikaRingid rounds(set.services, nullptr, &tr(), true, kModeEditable);
        showWindow(rounds);
        EXPECT_EQ(column(rounds, QStringLiteral("LOG_RING_KOOD")),
                  (QStringList{QStringLiteral("R1"), QStringLiteral("R2")}));
        // Part of the name is enough and its case does not matter: "eesti" finds "Lõuna-Eesti".
        typeAndEnter(zq::test::child<QLineEdit>(rounds, QStringLiteral("edNimi")), QStringLiteral("eesti"));
        EXPECT_EQ(column(rounds, QStringLiteral("LOG_RING_NIMI")),
                  QStringList{QStringLiteral("Lõuna-Eesti")});
        // The code is compared as typed.
        zq::test::child<QLineEdit>(rounds, QStringLiteral("edNimi"))->clear();
        typeAndEnter(zq::test::child<QLineEdit>(rounds, QStringLiteral("edKood")), QStringLiteral("r1"));
        EXPECT_TRUE(column(rounds, QStringLiteral("LOG_RING_KOOD")).isEmpty());
        // This search has to bring R1 back as the current row, because the edit below changes
        // whichever row is current.
        typeAndEnter(zq::test::child<QLineEdit>(rounds, QStringLiteral("edKood")), QStringLiteral("R1"));
        // A round's new code is written to the row of its old code, and its
        // regions follow it.
        zq::db::DataSet& ds = *rounds.GetDataSet();
        ds.edit();
        ds.setValue(QStringLiteral("LOG_RING_KOOD"), QStringLiteral("R9"));
        ds.post();
        tr().commit();
    }
    // HARJU was never touched by the test. Its round reads R9 only because the change of the
    // round's code was carried over to the region.
    EXPECT_EQ(
        stored(QStringLiteral("SELECT LOG_RING_KOOD FROM GEO_PIIRKOND WHERE GEO_PIIRKOND_KOOD = 'HARJU'"))
            .toString(),
        QStringLiteral("R9"));

    TfmGeoPiirkonnad regions(set.services, nullptr, &tr(), true, kModeEditable);
    showWindow(regions);
    EXPECT_EQ(regions.windowTitle(), QStringLiteral("Geopiirkonnad"));
    zq::db::DataSet& ds = *regions.GetDataSet();
    // Makes TARTU the current row, which is the one EditRecord opens further down.
    ASSERT_TRUE(ds.locate(QStringLiteral("GEO_PIIRKOND_KOOD"), QStringLiteral("TARTU")));
    EXPECT_EQ(ds.value(QStringLiteral("LOG_RING_NIMI")).toString(), QStringLiteral("Lõuna-Eesti"));
    // Changing the code in the edit form updates that region.
    whenModal([](QWidget* w) {
        ASSERT_NE(qobject_cast<TfmGeoPiirkondEdit*>(w), nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Geopiirkond"));
        auto* kood = zq::test::child<QLineEdit>(*w, QStringLiteral("edKood"));
        // With the old code selected, typing replaces it instead of adding to it.
        kood->selectAll();
        typeText(kood, QStringLiteral("LOUNA"));
        zq::test::child<QPushButton>(*w, QStringLiteral("btOk"))->click();
        if (w->isVisible())
            static_cast<QDialog*>(w)->reject();
    });
    regions.EditRecord();
    tr().commit();
    // Counting both codes together tells a change from a copy: 2 would mean that a second region
    // was added, and 0 that the region was lost.
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM GEO_PIIRKOND WHERE GEO_PIIRKOND_KOOD IN ('TARTU', "
                                    "'LOUNA')"))
                  .toInt(),
              1);
    // The remaining row carries the new code and still has the old name, so only the code was
    // changed.
    EXPECT_EQ(
        stored(QStringLiteral("SELECT GEO_PIIRKOND_NIMI FROM GEO_PIIRKOND WHERE GEO_PIIRKOND_KOOD = 'LOUNA'"))
            .toString(),
        QStringLiteral("Tartumaa"));
    // A round a region names cannot be deleted.
    zq::db::QueryDataSet rounds(tr(), QStringLiteral("select * from LOGISTIKA_RING"));
    // A plain query has no register window behind it. It borrows the update statements of the
    // register's data set, so the delete goes out as the register would send it.
    rounds.setUpdateSql(makeLogistikaRingDataSet(nullptr)->updateSql());
    rounds.open();
    // R2 still has its old code, while R1 became R9 earlier in this test.
    ASSERT_TRUE(rounds.locate(QStringLiteral("LOG_RING_KOOD"), QStringLiteral("R2")));
    EXPECT_NE(ErrorOf([&] { rounds.deleteRecord(); }), "<no error>");
}

TEST_F(TermsRegisters, TransactionTermsNumberTheirStepsAndPostTheTermFirst) {
    TfmTehingTList list(set.services, nullptr, &tr(), true, kModeEditable);
    showWindow(list);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Tehingutingimused"));
    EXPECT_EQ(column(list, QStringLiteral("NIMI")), QStringList{QStringLiteral("Tellimus ettemaksuga")});
    typeAndEnter(zq::test::child<QLineEdit>(list, QStringLiteral("edNimi")), QStringLiteral("ostu"));
    EXPECT_TRUE(column(list, QStringLiteral("NIMI")).isEmpty());
    typeAndEnter(zq::test::child<QLineEdit>(list, QStringLiteral("edNimi")), QStringLiteral("ETTEMAKS"));
    // The search must leave the demo term as the current row, since the steps read below are those
    // of the current term.
    ASSERT_EQ(column(list, QStringLiteral("NIMI")).size(), 1);

    // The demo's steps in their order.
    zq::db::DataSet& terms = *list.GetDataSet();
    // The steps follow the current row of terms through this source. It is declared before steps,
    // so it outlives the data set that uses it.
    zq::db::DataSource termSource(&terms);
    auto steps = makeTehingTReadDataSet(*ladu, termSource, &tr());
    steps->open();
    QStringList shown;
    // Each step becomes one text of number, kind and percentage, such as "2 MYA 30". A step with
    // no percentage ends in a blank, as "1 MTE " does, which keeps a null apart from a 0.
    for (steps->first(); !steps->eof(); steps->next())
        shown << steps->value(QStringLiteral("TEHING_T_REA_NUM")).toString() + u' ' +
                     steps->value(QStringLiteral("LUBATUD_TEH_LIIK")).toString() + u' ' +
                     (steps->fieldByName(QStringLiteral("OSAMAKSE_PROTSENT")).isNull()
                          ? QString()
                          : QString::number(
                                steps->fieldByName(QStringLiteral("OSAMAKSE_PROTSENT")).asFloat()));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("1 MTE "), QStringLiteral("2 MYA 30"),
                                  QStringLiteral("3 MYA 70")}));
    steps->close();

    // A new term is usable in neither sales nor purchases; a step added to it
    // posts it first and takes number 1, the next one 2.
    terms.append();
    EXPECT_EQ(terms.value(QStringLiteral("MYYK")).toInt(), 0);
    EXPECT_EQ(terms.value(QStringLiteral("OST")).toInt(), 0);
    terms.setValue(QStringLiteral("NIMI"), QStringLiteral("Ost järelmaksuga"));
    // Reopened while the new term is current, so the step appended next belongs to that term and
    // not to the demo's.
    steps->open();
    steps->append();
    // The append has ended the editing of the term. A step refers to its term by TEHING_T_ID, so
    // the term's row has to be there before the step's.
    EXPECT_FALSE(terms.isEditing());
    EXPECT_EQ(steps->value(QStringLiteral("TEHING_T_ID")), terms.value(QStringLiteral("TEHING_T_ID")));
    EXPECT_EQ(steps->value(QStringLiteral("TEHING_T_REA_NUM")).toInt(), 1);
    // setText goes through the field's handling of typed text, which trims the blanks and raises
    // the case: " osa " becomes "OSA".
    steps->fieldByName(QStringLiteral("LUBATUD_TEH_LIIK")).setText(QStringLiteral(" osa "));
    EXPECT_EQ(steps->value(QStringLiteral("LUBATUD_TEH_LIIK")).toString(), QStringLiteral("OSA"));
    steps->post();
    steps->append();
    EXPECT_EQ(steps->value(QStringLiteral("TEHING_T_REA_NUM")).toInt(), 2);
    // An instalment outside 0 ... 100 % and a step without a number are refused.
    steps->setValue(QStringLiteral("OSAMAKSE_PROTSENT"), 120);
    EXPECT_NE(ErrorOf([&] { steps->post(); }), "<no error>");
    // Putting the percentage back in range leaves the cleared number as the only thing wrong, so
    // the second refusal is about the number alone.
    steps->setValue(QStringLiteral("OSAMAKSE_PROTSENT"), 50);
    steps->fieldByName(QStringLiteral("TEHING_T_REA_NUM")).clear();
    EXPECT_NE(ErrorOf([&] { steps->post(); }), "<no error>");
    // Drops step 2, so that only step 1 is there to be committed.
    steps->cancel();
    tr().commit();
    // One joined row proves several things at once: the term was saved with both flags off, its
    // one step is tied to it, and the cancelled step left nothing.
    EXPECT_EQ(
        stored(QStringLiteral("SELECT COUNT(*) FROM TEHING_T_READ R JOIN TEHING_T T ON T.TEHING_T_ID = "
                              "R.TEHING_T_ID WHERE T.NIMI = 'Ost järelmaksuga' AND T.MYYK = 0 AND T.OST = 0"))
            .toInt(),
        1);
}

} // namespace
} // namespace zq::test
