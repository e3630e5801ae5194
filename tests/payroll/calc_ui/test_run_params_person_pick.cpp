// The run parameters dialog's person pick through the payroll broker, the
// person pick list installed as its picker, on the demo company.

#include "core/db/ui/editbtn.h"
#include "payroll/calc/otsijapalk.h"
#include "payroll/calc/palgaperarvutparams.h"
#include "payroll/calc_ui/dlgparvutparams.h"
#include "registers/persons/isikukaardid.h"
#include "registers/persons_ui/fmisikukaardidlist.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::test;
using zq::persons::TfmIsikuKaardidList;

namespace {

// Checks the whole way of a person pick: key in the dialog, broker, installed list, back into the
// dialog's field and, after OK, into params. The fixture holds what the list needs, the person
// card module and the window services, while each test builds the broker and installs the picker
// before it opens the dialog. The list is modal, so the code that works it is registered before
// the key that opens it. Names travel in a field's text and ids in its tooltip.
class PersonPickListTest : public TooPalkFirmaTest {
protected:
    // The base goes first, because the card module and the services pointer both use zq().
    void SetUp() override {
        TooPalkFirmaTest::SetUp();
        openPalk();
        kaardid = std::make_unique<zq::persons::TdmIsikuKaardid>(zq());
        set.services.dmMainData = &zq();
    }
    // Released before the base takes its part down; left to the fixture's destructor, the card
    // module would outlive that step.
    void TearDown() override {
        kaardid.reset();
        TooPalkFirmaTest::TearDown();
    }
    // Replaces the content through key events, so the field reacts as it does to a user; setText()
    // would not emit textEdited.
    static void typeInto(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    WindowServicesSet set;
    std::unique_ptr<zq::persons::TdmIsikuKaardid> kaardid;
};

// The run parameters dialog picks its person through the broker: F4 opens
// the list searching the typed name, Enter chooses.
TEST_F(PersonPickListTest, TheRunParametersDialogPicksAPersonWithF4) {
    zq::payroll::TdmOtsijaPalk otsija(zq(), *palk);
    zq::persons::installIsikuKaartPicker(otsija, set.services, *kaardid, [] { return 0; });
    zq::payroll::TPalgaPerArvutParams params;
    zq::payroll::TdlgPArvutParams dlg(nullptr, params, otsija, palk->GetTransaction());
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    child<QComboBox>(dlg, QStringLiteral("cbIsikKlassTyypFilt"))->setFocus();
    QTest::keyClick(child<QComboBox>(dlg, QStringLiteral("cbIsikKlassTyypFilt")), Qt::Key_Down);
    child<zq::db::TEditBtn>(dlg, QStringLiteral("edIsikKlassifFilt"))->setFocus();
    // Kept outside the callback, because the list is closed by the time the caption is compared.
    QString okCaption;
    // Registered before F4 is sent: the key click returns after the list has closed, so nothing
    // written below it could work the list.
    zq::test::whenModal([&](QWidget* modal) {
        auto* l = qobject_cast<TfmIsikuKaardidList*>(modal);
        ASSERT_NE(l, nullptr);
        okCaption = zq::test::child<QPushButton>(*l, QStringLiteral("btOk"))->text();
        // Keyboard focus belongs to the active window, so the list must be active before the
        // typing.
        l->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(l));
        typeInto(child<QLineEdit>(l, QStringLiteral("edNimi")), QStringLiteral("Õunapuu"));
        QTest::keyClick(child<QLineEdit>(l, QStringLiteral("edNimi")), Qt::Key_Return);
        QTest::keyClick(child<QLineEdit>(l, QStringLiteral("edNimi")), Qt::Key_Return);
        // Closing the list lets the F4 call return; the name and id checks then report the failure
        // instead of the test hanging.
        if (l->isVisible()) // the keys went astray: the test fails below
            l->reject();
    });
    QTest::keyClick(child<zq::db::TEditBtn>(dlg, QStringLiteral("edIsikKlassifFilt")), Qt::Key_F4);
    EXPECT_EQ(okCaption, QStringLiteral("&OK"));
    EXPECT_EQ(child<zq::db::TEditBtn>(dlg, QStringLiteral("edIsikKlassifFilt"))->text(),
              QStringLiteral("Jüri Õunapuu"));
    EXPECT_EQ(child<zq::db::TEditBtn>(dlg, QStringLiteral("edIsikKlassifFilt"))->toolTip(),
              QStringLiteral("2"));
    QTest::keyClick(child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::Key_Space);
    // The one Down in the combo box gives this 1.
    EXPECT_EQ(params.IsikuValik, 1);
    EXPECT_EQ(params.IsikId, 2);
    EXPECT_EQ(params.IsikuNimi, QStringLiteral("Jüri Õunapuu"));
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

} // namespace
