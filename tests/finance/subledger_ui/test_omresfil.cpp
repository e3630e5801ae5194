// The ledger filter offscreen: the invoice and contract switches, the
// required start date and account in one error box, the last currency's
// own picker, and the values it hands the ledger module.
#include "tests/finance/subledger_ui/reskontra_fixture.h"

#include "finance/subledger/myyres.h"
#include "ui/framework/lookup_request.h"

#include <QToolButton>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::subledger::TfmOMResFil;

// The broker as the filter reaches it: records the kind and answers a code.
class RecordingLookup : public zq::ui::KindLookup {
public:
    // Appends the kind and the search text together, so equal positions in both lists belong to
    // the same call. The returned text is what the filter puts in its field, and an empty one
    // leaves the field alone.
    QString LookupByKind(zq::ui::LookupRequest& request) override {
        kinds << request.kind;
        typed << request.searchText;
        return answer;
    }
    QList<int> kinds;
    QStringList typed;
    // Can be changed between clicks, so one object can serve several pickers in a test.
    QString answer = QStringLiteral("USD");
};

using ReskontraFilter = ReskontraTest;

// Walks the contract box through its dependence on the invoice box: disabled at first, enabled by
// ticking invoices, then cleared and disabled again when invoices are unticked. LoadParams is not
// called, so the form is seen in its starting state.
TEST_F(ReskontraFilter, ContractsGoApartOnlyUnderTheirInvoices) {
    TfmOMResFil f(set.services, nullptr, QStringLiteral("MYYGIRESKONTRA"), QStringLiteral("Müügireskontra"),
                  remembering());
    // Showing the form is needed for the visibility check below, since a child of a window that is
    // not shown reports itself invisible in any case.
    f.show();
    EXPECT_FALSE(child<QCheckBox>(f, QStringLiteral("cbLepingudEraldi"))->isEnabled());
    // The currency box is ticked but hidden, so the user cannot change it, and its value still
    // reaches the module as ValEraldi.
    EXPECT_TRUE(child<QCheckBox>(f, QStringLiteral("cbValEraldi"))->isChecked());
    EXPECT_FALSE(child<QCheckBox>(f, QStringLiteral("cbValEraldi"))->isVisible());
    click(child<QCheckBox>(f, QStringLiteral("cbArvedEraldi")));
    // ASSERT, because a click on a disabled box would do nothing and the following checks would
    // then fail for a misleading reason.
    ASSERT_TRUE(child<QCheckBox>(f, QStringLiteral("cbLepingudEraldi"))->isEnabled());
    click(child<QCheckBox>(f, QStringLiteral("cbLepingudEraldi")));
    EXPECT_TRUE(child<QCheckBox>(f, QStringLiteral("cbLepingudEraldi"))->isChecked());
    click(child<QCheckBox>(f, QStringLiteral("cbArvedEraldi")));
    EXPECT_FALSE(child<QCheckBox>(f, QStringLiteral("cbLepingudEraldi"))->isChecked())
        << "unticking the invoices unticks the contracts";
    EXPECT_FALSE(child<QCheckBox>(f, QStringLiteral("cbLepingudEraldi"))->isEnabled());

    // A ticked contract box without invoices apart means nothing to the module.
    child<QCheckBox>(f, QStringLiteral("cbLepingudEraldi"))->setChecked(true);
    zq::subledger::TdmMyyRes m(zq());
    // LepingEraldi comes out false although its box is ticked, because the invoice box behind
    // RefEraldi is not. The rule is thus kept in the hand-over too, not just by disabling the box.
    zq::subledger::FillReskontraSelection(f, m);
    EXPECT_FALSE(m.RefEraldi);
    EXPECT_FALSE(m.LepingEraldi);
    EXPECT_TRUE(m.ValEraldi);
}

// Empties both required fields, so a single OK has to report two errors. After the refusal the
// same dialog is corrected and confirmed, which shows that a failed check leaves it usable.
TEST_F(ReskontraFilter, StartDateAndAccountAreRequiredInOneBox) {
    TfmOMResFil f(set.services, nullptr, QStringLiteral("OSTURESKONTRA"), QStringLiteral("Ostureskontra"),
                  remembering());
    f.show();
    typeInto(child<QLineEdit>(f, QStringLiteral("edP_KUUP_ALG")), {});
    typeInto(child<QLineEdit>(f, QStringLiteral("edP_KONTO_ALG")), {});
    QTest::mouseClick(child<QPushButton>(f, QStringLiteral("btOk")), Qt::LeftButton);
    // Exactly one message means the errors were gathered before showing. The ASSERT also protects
    // the calls to front(), which need a non-empty list.
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(
        dialogs.Messages().front().contains(QStringLiteral("Kontotingimuse määramine on kohustuslik")))
        << dialogs.Messages().front().toStdString();
    EXPECT_TRUE(dialogs.Messages().front().contains(u'\n')) << "the date's message is in the same box";
    EXPECT_TRUE(f.isVisible());
    // The dialog must stay open without an accepted result; otherwise a caller would go on with
    // the missing values.
    EXPECT_NE(f.result(), QDialog::Accepted);

    typeInto(child<QLineEdit>(f, QStringLiteral("edP_KUUP_ALG")), QStringLiteral("01.11.2026"));
    typeInto(child<QLineEdit>(f, QStringLiteral("edP_KONTO_ALG")), QStringLiteral("2000"));
    QTest::mouseClick(child<QPushButton>(f, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_F(ReskontraFilter, TheLastCurrencyHasItsOwnPicker) {
    RecordingLookup lookup;
    // The service set belongs to the fixture and holds a plain pointer to this local object. The
    // pointer is therefore cleared at the end of the test, before the object goes out of scope.
    set.services.dmOtsija = &lookup;
    TfmOMResFil f(set.services, nullptr, QStringLiteral("MYYGIRESKONTRA"), QStringLiteral("Müügireskontra"),
                  remembering());
    f.show();
    // The part of a code already typed is passed on as the search text, and the answer replaces
    // it: "US" goes out and "USD" comes back into the same field.
    typeInto(child<QLineEdit>(f, QStringLiteral("ed_P_VAL_KUNI")), QStringLiteral("US"));
    typeInto(child<QLineEdit>(f, QStringLiteral("edP_KONTO_ALG")), QStringLiteral("1200"));
    QTest::mouseClick(child<QToolButton>(f, QStringLiteral("btOtsiValKuni")), Qt::LeftButton);
    EXPECT_EQ(lookup.kinds, QList<int>{4});
    EXPECT_EQ(lookup.typed, QStringList{QStringLiteral("US")});
    EXPECT_EQ(child<QLineEdit>(f, QStringLiteral("ed_P_VAL_KUNI"))->text(), QStringLiteral("USD"));
    EXPECT_EQ(child<QLineEdit>(f, QStringLiteral("edP_KONTO_ALG"))->text(), QStringLiteral("1200"))
        << "the account range is left alone";
    // The first currency of the range is a separate field and must not receive the answer meant
    // for the last one.
    EXPECT_TRUE(child<QLineEdit>(f, QStringLiteral("ed_P_VAL_KOOD"))->text().isEmpty());

    lookup.answer = QStringLiteral("1-MA-2026-101");
    QTest::mouseClick(child<QToolButton>(f, QStringLiteral("btOtsiArveAlg")), Qt::LeftButton);
    // kinds keeps growing over the test and by now holds 4 and 5, hence last().
    EXPECT_EQ(lookup.kinds.last(), 5) << "the invoice reference picker";
    EXPECT_EQ(child<QLineEdit>(f, QStringLiteral("ed_P_ARVE_ALG"))->text(), QStringLiteral("1-MA-2026-101"));
    // Makes the lookup return an empty text, as when nothing was picked.
    lookup.answer.clear();
    QTest::mouseClick(child<QToolButton>(f, QStringLiteral("btOtsiArveLopp")), Qt::LeftButton);
    EXPECT_TRUE(child<QLineEdit>(f, QStringLiteral("ed_P_ARVE_LOPP"))->text().isEmpty())
        << "no answer changes nothing";
    set.services.dmOtsija = nullptr;
}

// Follows the values both ways: from the typed fields into the module, and through the report
// memory into a second dialog. The inner block destroys the first dialog, so the second can get
// the values from nothing but the fixture's memory, which outlives both.
TEST_F(ReskontraFilter, TheChoicesReachTheModuleAndAreRemembered) {
    {
        TfmOMResFil f(set.services, nullptr, QStringLiteral("MYYGIRESKONTRA"),
                      QStringLiteral("Müügireskontra"), remembering());
        f.LoadParams(nullptr);
        f.show();
        // Typed without the leading zero on purpose: the module is expected to get the full form,
        // 01.11.2026.
        typeInto(child<QLineEdit>(f, QStringLiteral("edP_KUUP_ALG")), QStringLiteral("1.11.2026"));
        typeInto(child<QLineEdit>(f, QStringLiteral("ed_P_KUUP_LOPP")), QStringLiteral("30.11.2026"));
        typeInto(child<QLineEdit>(f, QStringLiteral("edP_KONTO_ALG")), QStringLiteral("1200"));
        typeInto(child<QLineEdit>(f, QStringLiteral("ed_P_AK_ALG")), QStringLiteral("1"));
        typeInto(child<QLineEdit>(f, QStringLiteral("ed_P_AK_LOPP")), QStringLiteral("3"));
        typeInto(child<QLineEdit>(f, QStringLiteral("ed_P_VAL_KOOD")), QStringLiteral("EUR"));
        typeInto(child<QLineEdit>(f, QStringLiteral("ed_P_VAL_KUNI")), QStringLiteral("USD"));
        // Invoices must be ticked first, since the contract box takes no clicks until then.
        click(child<QCheckBox>(f, QStringLiteral("cbArvedEraldi")));
        click(child<QCheckBox>(f, QStringLiteral("cbLepingudEraldi")));
        // The position of the button within its group is the value handed over, so the third
        // button gives Valik 2 and, below, the second gives Sorteeri 1. Reordering the buttons
        // would change what the module receives.
        click(child<QGroupBox>(f, QStringLiteral("rgValik"))
                  ->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)
                  .at(2));
        click(child<QGroupBox>(f, QStringLiteral("rgSorteeri"))
                  ->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)
                  .at(1));
        QTest::mouseClick(child<QPushButton>(f, QStringLiteral("btOk")), Qt::LeftButton);
        // Prints the collected error messages on failure, because a refused OK shows its reason
        // there.
        ASSERT_EQ(f.result(), QDialog::Accepted) << dialogs.Messages().join(u'\n').toStdString();

        zq::subledger::TdmMyyRes m(zq());
        zq::subledger::FillReskontraSelection(f, m);
        EXPECT_EQ(m.KuupAlg, QStringLiteral("01.11.2026"));
        EXPECT_EQ(m.KuupLopp, QStringLiteral("30.11.2026"));
        EXPECT_EQ(m.KontoAlg, QStringLiteral("1200"));
        EXPECT_EQ(m.AkAlg, QStringLiteral("1"));
        EXPECT_EQ(m.AkLopp, QStringLiteral("3"));
        EXPECT_EQ(m.ValAlg, QStringLiteral("EUR"));
        EXPECT_EQ(m.ValLopp, QStringLiteral("USD"));
        EXPECT_EQ(m.Valik, 2);
        EXPECT_EQ(m.Sorteeri, 1);
        EXPECT_TRUE(m.RefEraldi);
        EXPECT_TRUE(m.LepingEraldi);
    }
    // Uses the same report name as the first dialog and the same memory object, which
    // remembering() returns again.
    TfmOMResFil again(set.services, nullptr, QStringLiteral("MYYGIRESKONTRA"),
                      QStringLiteral("Müügireskontra"), remembering());
    // Brings back the remembered values. The contract box must come back ticked as well, which
    // requires that restoring the invoice box does not leave it cleared.
    again.LoadParams(nullptr);
    EXPECT_EQ(child<QLineEdit>(again, QStringLiteral("ed_P_VAL_KUNI"))->text(), QStringLiteral("USD"));
    EXPECT_TRUE(child<QCheckBox>(again, QStringLiteral("cbArvedEraldi"))->isChecked());
    EXPECT_TRUE(child<QCheckBox>(again, QStringLiteral("cbLepingudEraldi"))->isChecked());
    EXPECT_EQ(again.Valik(), 2);
    EXPECT_EQ(again.Sorteeri(), 1);
}

TEST_F(ReskontraFilter, ADateTheModuleCannotTakeStopsBeforeAnyWindow) {
    // The dialog's own check lets a day of a month through that the
    // selection's conversion refuses.
    TfmOMResFil f(set.services, nullptr, QStringLiteral("MYYGIRESKONTRA"), QStringLiteral("Müügireskontra"),
                  remembering());
    // Set directly, without showing the form or pressing OK, so that just the conversion is
    // exercised. The day 31 is possible in a date, but February 2026 ends on the 28th.
    child<QLineEdit>(f, QStringLiteral("edP_KUUP_ALG"))->setText(QStringLiteral("31.02.2026"));
    zq::subledger::TdmMyyRes m(zq());
    // The error comes while the selection is being filled, before the module has been asked for
    // any data.
    EXPECT_THROW(zq::subledger::FillReskontraSelection(f, m), zq::util::EZQError);
}

} // namespace
} // namespace zq::test
