// The supervisory statistics windows offscreen in a leasing company: the
// parameter dialog's choices and checks, the formula editor's drop target
// and close question, and the statistics window writing its files.
#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "finance/statements/aruanne_link.h"
#include "finance/tax_ui/fmfi_aru_liis.h"
#include "finance/tax_ui/fmfi_aru_par.h"
#include "finance/tax_ui/fmfi_arufiredit.h"
#include "tests/finance/tax/fi_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/window_services.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::tax::TfmFI_Aru_Par;

// Lends the windows under test a set of services on top of the FiTest fixture. Windows closed in a
// test body are destroyed in TearDown, while the databases and data module of the base still
// exist.
class FiWindows : public FiTest {
protected:
    void SetUp() override {
        FiTest::SetUp();
        // A borrowed pointer: dm keeps ownership. It is read after the base SetUp, so that it
        // reflects what that call has left in dm.
        set.services.dmMainData = dm.get();
    }
    void TearDown() override {
        // With WA_DeleteOnClose, close() only posts the deletion, and no event loop runs here to
        // carry it out. Sending the posted events destroys such windows now; after the base
        // TearDown they would still refer to the data module.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FiTest::TearDown();
    }
    // A member of the test object, so it outlives TearDown and therefore the windows deleted
    // there.
    WindowServicesSet set;
};

// The comparison period and the rounding belong to the statements: without
// them they are hidden and no comparison is computed even when ticked;
// nothing chosen is refused.
TEST_F(FiWindows, ParameterDialogChoices) {
    // Accepted needs at least one of the three reports; vordlus and roundingShown need the balance
    // sheet or the income statement. With only the other reports the dialog is therefore accepted,
    // but without comparison or rounding.
    const struct {
        const char* name;
        bool bilanss, kasum, muud;
        bool accepted, vordlus, roundingShown;
    } cases[] = {{"all", true, true, true, true, true, true},
                 {"income statement only", false, true, false, true, true, true},
                 {"other reports only", false, false, true, true, false, false},
                 {"nothing", false, false, false, false, false, false}};
    for (const auto& c : cases) {
        // A new dialog for each case, so that no ticks or dates carry over from the case before.
        TfmFI_Aru_Par dialog(set.services, nullptr, nullptr, {}, QStringLiteral("FI_ARUANDED"), true);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("FI aruanded"));
        dialog.LoadParams(nullptr);
        for (const char* box :
             {"cbArvutaBilanss", "cbArvutaKasumiaruanne", "cbArvutaMuud", "cbVordlusPeriood"})
            EXPECT_TRUE(child<QCheckBox>(dialog, QString::fromLatin1(box))->isChecked()) << box;
        // All four dates are filled in for every case, so a missing comparison period can only
        // come from the ticks, not from empty edits.
        child<QLineEdit>(dialog, QStringLiteral("edPerAlg"))->setText(QStringLiteral("01.01.2021"));
        child<QLineEdit>(dialog, QStringLiteral("edPerLopp"))->setText(QStringLiteral("31.03.2021"));
        child<QLineEdit>(dialog, QStringLiteral("edVPAlg"))->setText(QStringLiteral("01.01.2020"));
        child<QLineEdit>(dialog, QStringLiteral("edVPLopp"))->setText(QStringLiteral("31.03.2020"));
        child<QCheckBox>(dialog, QStringLiteral("cbArvutaBilanss"))->setChecked(c.bilanss);
        child<QCheckBox>(dialog, QStringLiteral("cbArvutaKasumiaruanne"))->setChecked(c.kasum);
        child<QCheckBox>(dialog, QStringLiteral("cbArvutaMuud"))->setChecked(c.muud);
        // The dialog is never shown, so isVisible() would be false for every child. isHidden()
        // tells whether the widget itself was hidden, which is what the ticks control.
        EXPECT_EQ(!child<QGroupBox>(dialog, QStringLiteral("rgYmardTapsus"))->isHidden(), c.roundingShown)
            << c.name;
        EXPECT_EQ(!child<QLineEdit>(dialog, QStringLiteral("edVPAlg"))->isHidden(), c.roundingShown)
            << c.name;
        // The message list is shared by all cases and keeps growing, so a refusal is recognised by
        // exactly one message more than before the click.
        const int before = dialogs.Messages().size();
        dialog.btOkClick();
        // A dialog that was never executed has the result Rejected, so a refused OK simply leaves
        // it unchanged.
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.name;
        if (!c.accepted) {
            ASSERT_EQ(dialogs.Messages().size(), before + 1) << c.name;
            EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Valige mida arvutada"));
            continue;
        }
        EXPECT_EQ(dialog.VordlusPeriood, c.vordlus) << c.name;
        EXPECT_EQ(dialog.PerAlgus, QDate(2021, 1, 1));
        // The edit still holds 01.01.2020 in the case with other reports only, yet VPAlgus must
        // stay invalid there: a hidden comparison passes on no dates.
        EXPECT_EQ(dialog.VPAlgus.isValid(), c.vordlus) << c.name;
    }

    // Restored values hide what they leave without statements.
    {
        TfmFI_Aru_Par restored(set.services, nullptr, nullptr, {}, QStringLiteral("FI_ARUANDED"), true);
        // Saved parameters are name=value texts. cbArvutaMuud is left out on purpose and keeps its
        // default tick, while cbVordlusPeriood is restored as true and must be hidden all the
        // same.
        const QStringList list{QStringLiteral("cbArvutaBilanss=false"),
                               QStringLiteral("cbArvutaKasumiaruanne=false"),
                               QStringLiteral("cbVordlusPeriood=true"), QStringLiteral("LEPING_ID=57")};
        restored.LoadParams(&list);
        EXPECT_FALSE(child<QCheckBox>(restored, QStringLiteral("cbArvutaBilanss"))->isChecked());
        EXPECT_TRUE(child<QCheckBox>(restored, QStringLiteral("cbArvutaMuud"))->isChecked());
        EXPECT_TRUE(child<QGroupBox>(restored, QStringLiteral("rgYmardTapsus"))->isHidden());
        EXPECT_TRUE(child<QCheckBox>(restored, QStringLiteral("cbVordlusPeriood"))->isHidden());
        EXPECT_EQ(restored.LepingId(), 57);
        QStringList saved;
        // Saving gives back the same name=value form, so the list read above survives a round
        // trip.
        restored.SaveParams(&saved, false);
        EXPECT_TRUE(saved.contains(QStringLiteral("cbArvutaKasumiaruanne=false")))
            << saved.join(u' ').toStdString();
        EXPECT_TRUE(saved.contains(QStringLiteral("LEPING_ID=57"))) << saved.join(u' ').toStdString();
    }

    // Unticking the comparison disables its dates.
    TfmFI_Aru_Par dialog(set.services, nullptr, nullptr, {}, QStringLiteral("FI_ARUANDED"), true);
    child<QCheckBox>(dialog, QStringLiteral("cbVordlusPeriood"))->setChecked(false);
    EXPECT_FALSE(child<QLineEdit>(dialog, QStringLiteral("edVPAlg"))->isEnabled());
    // The contract edit: empty is no contract, a number one, anything else an error.
    EXPECT_EQ(dialog.LepingId(), 0);
    // Surrounding spaces are ignored: " 57 " gives 57.
    child<QLineEdit>(dialog, QStringLiteral("edLeping"))->setText(QStringLiteral(" 57 "));
    EXPECT_EQ(dialog.LepingId(), 57);
    // The whole text must be a number: "5x" throws and is not read as 5.
    child<QLineEdit>(dialog, QStringLiteral("edLeping"))->setText(QStringLiteral("5x"));
    EXPECT_THROW(dialog.LepingId(), zq::util::EZQError);
}

// The editor takes a dropped link only on the company formula; closing with
// an unsaved drop asks, and No keeps nothing.
TEST_F(FiWindows, FormulaEditorDropAndCloseQuestion) {
    // No comes first because both passes write to the same database row. After a Yes the formula
    // would already be stored, and the check that No keeps nothing could not hold.
    for (const auto answer : {zq::util::DialogAnswer::No, zq::util::DialogAnswer::Yes}) {
        // The window owns itself: closing it leads to its deletion, so w must not be used once the
        // posted deletions have been sent below.
        auto* w = new zq::tax::TfmFI_AruFirEdit(set.services, *zqdm);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        auto* grid = child<QTableView>(w, QStringLiteral("FI_AruMainFirMuutGrid"));
        auto* model = qobject_cast<zq::db::DataSetModel*>(grid->model());
        ASSERT_NE(model, nullptr);
        // Columns are looked up by field name, so the test does not depend on their order. A field
        // that is not found leaves -1, and the assertions stop the test before an invalid index is
        // used.
        int formula = -1, comment = -1;
        for (int c = 0; c < model->columnCount(); ++c) {
            if (model->fieldAt(c)->fieldName() == QStringLiteral("FORMULA_STRING"))
                formula = c;
            if (model->fieldAt(c)->fieldName() == QStringLiteral("FIR_KOMMENT"))
                comment = c;
        }
        ASSERT_GE(formula, 0);
        ASSERT_GE(comment, 0);
        // Both points lie in the second row (index 1) and differ only in column, so the column
        // alone decides whether a drop is taken.
        const QPoint onFormula = grid->visualRect(model->index(1, formula)).center();
        const QPoint onComment = grid->visualRect(model->index(1, comment)).center();
        EXPECT_TRUE(w->tdtFI_AruMainFirMuutGridDragOver(onFormula));
        EXPECT_FALSE(w->tdtFI_AruMainFirMuutGridDragOver(onComment));
        // Source 12, row 5 and sum 1 become the formula Yld12:R5:Sum1; the two captions do not
        // appear in it.
        const QString link =
            zq::statements::TeeSummaLink(zq::statements::TAruSource{12, {}}, QStringLiteral("5"), 1,
                                         QStringLiteral("Bilanss"), QStringLiteral("Raha"));
        // The refused drop is tried first, so the formula found afterwards can only come from the
        // accepted one.
        EXPECT_FALSE(w->tdtFI_AruMainFirMuutGridDrop(onComment, link));
        ASSERT_TRUE(w->tdtFI_AruMainFirMuutGridDrop(onFormula, link));
        zq::db::QueryDataSet& rows = w->definitions().quFI_AruMainFirMuut();
        // The accepted drop also leaves the dataset on the row under the mouse, which is why its
        // values can be read without a search.
        EXPECT_EQ(rows.value(QStringLiteral("FI_ARU_MAIN_ID")).toInt(), 3881);
        EXPECT_EQ(rows.value(QStringLiteral("FORMULA_STRING")).toString(), QStringLiteral("Yld12:R5:Sum1"));
        // The answer is prepared beforehand, because close() asks the question before it returns.
        dialogs.Answer(answer, QStringLiteral("Kas salvestada"));
        // The window closes with either answer: No discards the drop, it does not cancel the
        // closing.
        EXPECT_TRUE(w->close());
        // Destroys the window before the table is read and before the next pass opens another one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QVariant stored =
            selectAsOwner(sysCentral, QStringLiteral("SELECT FORMULA_STRING FROM FI_ARU_MAIN_FIRMA "
                                                     "WHERE FI_ARU_MAIN_ID = 3881 AND "
                                                     "FIR_KOOD = 'DEMO'"));
        // After No the expected text is empty; a NULL formula reads as an empty string too.
        EXPECT_EQ(stored.toString(),
                  answer == zq::util::DialogAnswer::Yes ? QStringLiteral("Yld12:R5:Sum1") : QString());
    }
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

// The statistics window shows its six tables and writes the files of the
// run into the company's "FI-aruanded".
TEST_F(FiWindows, StatisticsWindowSavesTheFiles) {
    setParam(QStringLiteral("FI_ARUANDESUBJEKTI_KOOD"), QStringLiteral("10456770"));
    auto* w = new zq::tax::TfmFI_Aru_Liis(set.services, *zqdm);
    w->setAttribute(Qt::WA_DeleteOnClose);
    // The period and currency are set directly, without the parameter dialog. They must be in
    // place before Calculate(), and the window title checked below shows the same dates.
    zq::tax::TFI_Aru_LiisData& d = w->data();
    d.AlgusKuup = QDate(2026, 1, 1);
    d.LoppKuup = QDate(2026, 12, 31);
    d.EsitusValuuta = QStringLiteral("EUR");
    w->Calculate();
    w->show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("FI aruanded 01.01.2026 - 31.12.2026"));
    auto* tabs = child<QTabWidget>(w, QStringLiteral("pcAruanded"));
    ASSERT_EQ(tabs->count(), 6);
    EXPECT_EQ(tabs->tabText(5), QStringLiteral("Bilansist maha kantud tarbijakrediidi nõuded"));
    // The demo's consumer credit: 3000 paid out in March.
    auto* kaibed = child<QTableView>(w, QStringLiteral("grLepKaibed"));
    ASSERT_EQ(kaibed->model()->rowCount(), 1);
    // The target folder is missing at first. Yes lets the saving go on, and the files are then
    // looked for in that folder. The answer has to be ready before the action is triggered.
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Ei leia sihtkataloogi"));
    child<QAction>(w, QStringLiteral("SalvestaXML1"))->trigger();
    const QStringList files =
        QDir(documents + QStringLiteral("/FI-aruanded")).entryList({QStringLiteral("*.xml")}, QDir::Files);
    EXPECT_EQ(files.size(), 7) << dialogs.Messages().join(u'\n').toStdString();
    // The name is made of the company code, the first and last day of the period as
    // year-month-day, and the code of the report.
    EXPECT_TRUE(files.contains(QStringLiteral("DEMO-2026-01-01-2026-12-31-FI-6107.xml")));
    // Only posts the deletion; TearDown carries it out.
    w->close();
}

} // namespace
} // namespace zq::test
