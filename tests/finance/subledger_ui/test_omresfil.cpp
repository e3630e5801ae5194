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
    QString LookupByKind(zq::ui::LookupRequest& request) override {
        kinds << request.kind;
        typed << request.searchText;
        return answer;
    }
    QList<int> kinds;
    QStringList typed;
    QString answer = QStringLiteral("USD");
};

using ReskontraFilter = ReskontraTest;

TEST_F(ReskontraFilter, ContractsGoApartOnlyUnderTheirInvoices) {
    TfmOMResFil f(set.services, nullptr, QStringLiteral("MYYGIRESKONTRA"), QStringLiteral("Müügireskontra"));
    remember(f);
    f.show();
    EXPECT_FALSE(f.cbLepingudEraldi->isEnabled());
    EXPECT_TRUE(f.cbValEraldi->isChecked());
    EXPECT_FALSE(f.cbValEraldi->isVisible());
    click(f.cbArvedEraldi);
    ASSERT_TRUE(f.cbLepingudEraldi->isEnabled());
    click(f.cbLepingudEraldi);
    EXPECT_TRUE(f.cbLepingudEraldi->isChecked());
    click(f.cbArvedEraldi);
    EXPECT_FALSE(f.cbLepingudEraldi->isChecked()) << "unticking the invoices unticks the contracts";
    EXPECT_FALSE(f.cbLepingudEraldi->isEnabled());

    // A ticked contract box without invoices apart means nothing to the module.
    f.cbLepingudEraldi->setChecked(true);
    zq::subledger::TdmMyyRes m(zq());
    zq::subledger::FillReskontraSelection(f, m);
    EXPECT_FALSE(m.RefEraldi);
    EXPECT_FALSE(m.LepingEraldi);
    EXPECT_TRUE(m.ValEraldi);
}

TEST_F(ReskontraFilter, StartDateAndAccountAreRequiredInOneBox) {
    TfmOMResFil f(set.services, nullptr, QStringLiteral("OSTURESKONTRA"), QStringLiteral("Ostureskontra"));
    remember(f);
    f.show();
    typeInto(f.edP_KUUP_ALG, {});
    typeInto(f.edP_KONTO_ALG, {});
    QTest::mouseClick(f.btOk, Qt::LeftButton);
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(
        dialogs.Messages().front().contains(QStringLiteral("Kontotingimuse määramine on kohustuslik")))
        << dialogs.Messages().front().toStdString();
    EXPECT_TRUE(dialogs.Messages().front().contains(u'\n')) << "the date's message is in the same box";
    EXPECT_TRUE(f.isVisible());
    EXPECT_NE(f.result(), QDialog::Accepted);

    typeInto(f.edP_KUUP_ALG, QStringLiteral("01.11.2026"));
    typeInto(f.edP_KONTO_ALG, QStringLiteral("2000"));
    QTest::mouseClick(f.btOk, Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_F(ReskontraFilter, TheLastCurrencyHasItsOwnPicker) {
    RecordingLookup lookup;
    set.services.dmOtsija = &lookup;
    TfmOMResFil f(set.services, nullptr, QStringLiteral("MYYGIRESKONTRA"), QStringLiteral("Müügireskontra"));
    remember(f);
    f.show();
    typeInto(f.ed_P_VAL_KUNI, QStringLiteral("US"));
    typeInto(f.edP_KONTO_ALG, QStringLiteral("1200"));
    QTest::mouseClick(f.btOtsiValKuni, Qt::LeftButton);
    EXPECT_EQ(lookup.kinds, QList<int>{4});
    EXPECT_EQ(lookup.typed, QStringList{QStringLiteral("US")});
    EXPECT_EQ(f.ed_P_VAL_KUNI->text(), QStringLiteral("USD"));
    EXPECT_EQ(f.edP_KONTO_ALG->text(), QStringLiteral("1200")) << "the account range is left alone";
    EXPECT_TRUE(f.ed_P_VAL_KOOD->text().isEmpty());

    lookup.answer = QStringLiteral("1-MA-2026-101");
    QTest::mouseClick(f.btOtsiArveAlg, Qt::LeftButton);
    EXPECT_EQ(lookup.kinds.last(), 5) << "the invoice reference picker";
    EXPECT_EQ(f.ed_P_ARVE_ALG->text(), QStringLiteral("1-MA-2026-101"));
    lookup.answer.clear();
    QTest::mouseClick(f.btOtsiArveLopp, Qt::LeftButton);
    EXPECT_TRUE(f.ed_P_ARVE_LOPP->text().isEmpty()) << "no answer changes nothing";
    set.services.dmOtsija = nullptr;
}

TEST_F(ReskontraFilter, TheChoicesReachTheModuleAndAreRemembered) {
    {
        TfmOMResFil f(set.services, nullptr, QStringLiteral("MYYGIRESKONTRA"),
                      QStringLiteral("Müügireskontra"));
        remember(f);
        f.LoadParams(nullptr);
        f.show();
        typeInto(f.edP_KUUP_ALG, QStringLiteral("1.11.2026"));
        typeInto(f.ed_P_KUUP_LOPP, QStringLiteral("30.11.2026"));
        typeInto(f.edP_KONTO_ALG, QStringLiteral("1200"));
        typeInto(f.ed_P_AK_ALG, QStringLiteral("1"));
        typeInto(f.ed_P_AK_LOPP, QStringLiteral("3"));
        typeInto(f.ed_P_VAL_KOOD, QStringLiteral("EUR"));
        typeInto(f.ed_P_VAL_KUNI, QStringLiteral("USD"));
        click(f.cbArvedEraldi);
        click(f.cbLepingudEraldi);
        click(f.rgValik->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly).at(2));
        click(f.rgSorteeri->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly).at(1));
        QTest::mouseClick(f.btOk, Qt::LeftButton);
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
    TfmOMResFil again(set.services, nullptr, QStringLiteral("MYYGIRESKONTRA"),
                      QStringLiteral("Müügireskontra"));
    remember(again);
    again.LoadParams(nullptr);
    EXPECT_EQ(again.ed_P_VAL_KUNI->text(), QStringLiteral("USD"));
    EXPECT_TRUE(again.cbArvedEraldi->isChecked());
    EXPECT_TRUE(again.cbLepingudEraldi->isChecked());
    EXPECT_EQ(again.Valik(), 2);
    EXPECT_EQ(again.Sorteeri(), 1);
}

TEST_F(ReskontraFilter, ADateTheModuleCannotTakeStopsBeforeAnyWindow) {
    // The dialog's own check lets a day of a month through that the
    // selection's conversion refuses.
    TfmOMResFil f(set.services, nullptr, QStringLiteral("MYYGIRESKONTRA"), QStringLiteral("Müügireskontra"));
    remember(f);
    f.edP_KUUP_ALG->setText(QStringLiteral("31.02.2026"));
    zq::subledger::TdmMyyRes m(zq());
    EXPECT_THROW(zq::subledger::FillReskontraSelection(f, m), zq::util::EZQError);
}

} // namespace
} // namespace zq::test
