// The currency commands of the company menu on the demo company: "Kanded" →
// "Uus valuuta korrektsioonkanne" with its dialog (dates checked, values kept
// by the user's preferences) opening the revaluation entry, and the EEK->EUR
// changeover commands with their selection dialog.

#include "tests/finance/shell/finance_shell_fixture.h"
#include "tests/support/child_widget.h"

#include "finance/desktop_ui/fmkanne.h"
#include "finance/desktop_ui/fmvalkorrparam.h"
#include "finance/desktop_ui/fmvalvsaldogenparams.h"
#include "ledger/journal/kanne.h"
#include "ledger/journal/kanne_sums.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "shell/common/main_window_parts.h"
#include "ui/lookup/otsija.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::finance;
using namespace zq::posting;
using namespace zq::test;

namespace {

// The two revaluation preferences as the test sets them; the rest as the
// ini file says.
class KorrPreferences : public zq::ledger::TZQIniPreferences {
public:
    // Public and changeable, so a test can switch them between two dialogs while the main data
    // holds the same object.
    bool salvesta = true, eraldi = true;
    // For the two keys the caller's default is ignored and the field decides. Any other key goes
    // on to the ini file with its default untouched.
    bool CheckedPreference(const QString& key, bool def) const override {
        if (key == QStringLiteral("cbSalvestaKorrKanded"))
            return salvesta;
        if (key == QStringLiteral("cbSalvestaKorrKandedEraldi"))
            return eraldi;
        return TZQIniPreferences::CheckedPreference(key, def);
    }
};

// Adds a lookup broker to the main window's fixture, because the entry windows and the changeover
// dialog are given one through the window services. The helpers find commands by caption and fill
// dialogs by the object names of their edits. The broker is built on the window's main data, so it
// comes after the base SetUp and needs a window with a company open.
class ValKorrMenuTest : public FinanceMenuTest {
protected:
    // The name does not get in the way of the namespace: before "::" the compiler looks only for
    // namespaces and types, so zq::ledger still resolves inside the class.
    zq::ledger::TdmZQMainData& zq() { return *window->mainData(); }
    void SetUp() override {
        FinanceMenuTest::SetUp();
        broker = std::make_unique<zq::lookup::TdmOtsija>(zq());
        windows.services.dmOtsija = broker.get();
    }
    void TearDown() override {
        // Entry windows go while the main window they report to is whole.
        for (QMdiSubWindow* sub : window->ClientArea()->subWindowList())
            delete sub;
        // The pointer is cleared before its broker is destroyed, and the main window goes before
        // the broker too, so neither is left with a broker that is gone.
        windows.services.dmOtsija = nullptr;
        window.reset();
        broker.reset();
        FinanceMenuTest::TearDown();
    }
    QAction* action(const QString& caption) {
        QAction* a = zq::shell::findMenuActionByCaption(*window->menuBar(), caption, true);
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
        // Callers that use the result assert it themselves.
        EXPECT_NE(a, nullptr) << caption.toStdString();
        return a;
    }
    QList<TfmKanne*> entryWindows() {
        QList<TfmKanne*> out;
        // Sub-windows that hold something other than an entry are passed over, so the size of the
        // result counts entry windows alone.
        for (QMdiSubWindow* sub : window->ClientArea()->subWindowList())
            if (auto* k = qobject_cast<TfmKanne*>(sub->widget()))
                out << k;
        return out;
    }
    static void type(QWidget* dialog, const char* name, const QString& text) {
        auto* edit = child<QLineEdit>(dialog, QLatin1String(name));
        edit->setText(text);
        // setText() does not emit editingFinished, so it is sent by hand to run what the dialog
        // does when an edit is left, such as turning "usd" into "USD".
        Q_EMIT edit->editingFinished();
    }
    static void clickOk(QWidget* dialog) {
        // Object names are matched by case: these dialogs call the button btOK, others in the
        // program btOk.
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("btOK")), Qt::LeftButton);
    }
    std::unique_ptr<zq::lookup::TdmOtsija> broker;
};

TEST_F(ValKorrMenuTest, TheNewCorrectionEntryOpensTheRevaluationEntry) {
    QAction* a = action(QStringLiteral("Uus valuuta korrektsioonkanne"));
    ASSERT_NE(a, nullptr);
    auto timer = whenModal([](QWidget* w) {
        ASSERT_NE(qobject_cast<TfmValKorrParam*>(w), nullptr);
        type(w, "edKursiKuup", QStringLiteral("31.03.2026"));
        type(w, "edLopuKuup", QStringLiteral("30.06.2026"));
        type(w, "edValuuta", QStringLiteral("usd"));
        EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("edValuuta"))->text(), QStringLiteral("USD"));
        clickOk(w);
    });
    a->trigger();
    // Removes the timer if it is still there, so that it cannot answer a later dialog. If it has
    // already gone, the pointer is null and delete does nothing.
    delete timer.data();
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(dialogs.Messages(), QStringList());
    const QList<TfmKanne*> shown = entryWindows();
    ASSERT_EQ(shown.size(), 1);
    zq::journal::TdmKanne* k = shown.first()->Kanne();
    ASSERT_NE(k, nullptr);
    const int paritolu = k->quKandeHead().value(QStringLiteral("PARITOLU")).toInt();
    EXPECT_EQ(zq::ledger::TdmZQMainData::GetKandeParitoluNimi(paritolu), QStringLiteral("Val.korr"));
    EXPECT_EQ(k->GetState(), 5);
    // The USD invoice of Saare Kala OÜ at the dollar's rate of 31 March: a
    // gain on the receivable.
    QStringList rows;
    zq::db::QueryDataSet& r = k->quKandeRead();
    // The accounts are collected in row order, so the comparison below fixes the order 1200, 4100
    // as well as the number of rows. They are trimmed so that padding in the column does not
    // matter.
    for (r.first(); !r.eof(); r.next())
        rows << r.value(QStringLiteral("KONTO_NR")).toString().trimmed();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1200"), QStringLiteral("4100")}));
    // The debit sum must be above zero because a difference of zero alone would also hold for an
    // entry without amounts.
    EXPECT_GT(k->Sums().SumDeebet(), zq::Decimal());
    EXPECT_EQ(k->Sums().Vahe(), zq::Decimal());

    // Nothing to correct: the reason, and no window.
    auto again = whenModal([](QWidget* w) {
        // No dates are typed this time. The dialog refuses OK without them, so it has to bring
        // both by itself.
        type(w, "edValuuta", QStringLiteral("SEK"));
        clickOk(w);
    });
    a->trigger();
    delete again.data();
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Korrektsioonkanne pole vajalik")});
    // Still one: the window of the first run, with none added.
    EXPECT_EQ(entryWindows().size(), 1);
}

TEST_F(ValKorrMenuTest, TheParameterDialogChecksBothDatesBeforeSayingAnything) {
    // With both dates empty the two complaints come as one message, joined by a line break, the
    // rate date first. In the second case only the rate date is named, as 31 February does not
    // exist and the end date is good.
    const struct {
        const char* kursi;
        const char* lopu;
        const char* shown;
        bool closes;
    } cases[] = {
        {"", "",
         "Kursikuupäev väärtustamine on kohustuslik\nPerioodi lõpukuupäev väärtustamine on kohustuslik",
         false},
        {"31.02.2026", "31.03.2026", "Kursikuupäev: 31.02.2026 ei ole sobiv kuupäev", false},
        {"31.03.2026", "31.03.2026", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kursi);
        TfmValKorrParam d(zq(), window.get());
        // Shown with show() and not exec(), so the click on OK returns here and the result and
        // visibility can be read at once.
        d.show();
        type(&d, "edKursiKuup", QString::fromUtf8(c.kursi));
        type(&d, "edLopuKuup", QString::fromUtf8(c.lopu));
        // The scripted dialogs gather messages over all the cases. If one is there already, mid(1)
        // leaves just what this case added.
        const qsizetype before = dialogs.Messages().size();
        clickOk(&d);
        const QStringList shown = dialogs.Messages().mid(before);
        EXPECT_EQ(shown, c.closes ? QStringList() : QStringList{QString::fromUtf8(c.shown)});
        EXPECT_EQ(d.result() == QDialog::Accepted, c.closes);
        EXPECT_EQ(d.isVisible(), !c.closes);
    }
    // An empty account disables the sub-account, whose text still goes over.
    TfmValKorrParam d(zq(), window.get());
    // Typed while the account still stands, before it is emptied. Params() hands over the "2" even
    // though its edit is disabled, so a sub-account may arrive without an account.
    type(&d, "edAllKonto", QStringLiteral("2"));
    type(&d, "edKonto", QString());
    EXPECT_FALSE(child<QLineEdit>(&d, QStringLiteral("edAllKonto"))->isEnabled());
    EXPECT_EQ(d.Params().AllKonto, QStringLiteral("2"));
}

TEST_F(ValKorrMenuTest, TheParametersAreKeptPerCompanyOnlyWithBothPreferences) {
    // The test shares the object with the main data, so a changed flag counts for the next dialog
    // without another setPreferences().
    auto prefs = std::make_shared<KorrPreferences>();
    zq().setPreferences(prefs);
    const QString own = zq().GetFirmaIniFileName();
    const QString shared = zq::maindata::GetMainIniFileName();
    ASSERT_FALSE(own.isEmpty());
    const struct {
        bool salvesta, eraldi;
        // An empty name means the values are not kept. With the first preference off the second
        // makes no difference: {false, true} gives no file, just as {false, false} does.
        QString file;
    } cases[] = {
        {true, true, own}, {true, false, shared}, {false, true, QString()}, {false, false, QString()}};
    for (const auto& c : cases) {
        prefs->salvesta = c.salvesta;
        prefs->eraldi = c.eraldi;
        // A new dialog for each case, made after the flags are set.
        EXPECT_EQ(TfmValKorrParam(zq(), window.get()).GetIniFileName(), c.file) << c.salvesta << c.eraldi;
    }

    // Typed with both on, the values come back from the company's file; the
    // program-wide file knows nothing of them.
    prefs->salvesta = prefs->eraldi = true;
    {
        // The dialog is gone at the end of the block, so the account read afterwards can only come
        // from the file. Both dates are typed because OK would not go through without them.
        TfmValKorrParam d(zq(), window.get());
        type(&d, "edKursiKuup", QStringLiteral("31.03.2026"));
        type(&d, "edLopuKuup", QStringLiteral("31.03.2026"));
        type(&d, "edKonto", QStringLiteral("1200"));
        clickOk(&d);
    }
    EXPECT_EQ(TfmValKorrParam(zq(), window.get()).Params().Konto, QStringLiteral("1200"));
    // This turns the next dialog to the shared file. An empty account there shows that 1200 was
    // written to the company's file alone.
    prefs->eraldi = false;
    EXPECT_EQ(TfmValKorrParam(zq(), window.get()).Params().Konto, QString());
}

TEST_F(ValKorrMenuTest, TheChangeoverDialogKeepsEachSelectionAndTakesTheVatCode) {
    // The section name is what separates the selections of the two commands.
    const QString sections[] = {QStringLiteral("VAL_SALDO_KONV"), QStringLiteral("VAL_TULEVIK_KONV")};
    {
        // The broker is handed in for the VAT lookup below. The later dialogs only have their
        // parameters read and get null.
        TfmValVSaldoGenParams d(zq(), window->windowServices()->dmOtsija, sections[0], window.get());
        EXPECT_EQ(child<QLineEdit>(&d, QStringLiteral("edAsendatavValuuta"))->text(), QStringLiteral("EEK"));
        EXPECT_EQ(child<QLineEdit>(&d, QStringLiteral("edAsendavValuuta"))->text(), QStringLiteral("EUR"));
        EXPECT_TRUE(child<QCheckBox>(&d, QStringLiteral("cbTeeUued"))->isChecked());
        // The dialog is never shown, so isVisible() would be false for any child. isVisibleTo()
        // tells whether the panel would appear together with the dialog.
        EXPECT_FALSE(child<QWidget>(&d, QStringLiteral("pnRiik"))->isVisibleTo(&d))
            << "not a state-accounting chart";
        EXPECT_FALSE(child<QLineEdit>(&d, QStringLiteral("edAllKonto"))->isEnabled());
        // VAT rate 4 is the 9% rate: its code goes into the edit.
        auto* km = child<QLineEdit>(&d, QStringLiteral("edKMKood"));
        km->setText(QStringLiteral("4"));
        // The lookup writes its answer into the edit it was given: 4 goes in, 9 comes out, and 9
        // is what the parameters hold after OK.
        d.OtsiAsiC_LU_Tag(km);
        EXPECT_EQ(km->text(), QStringLiteral("9"));
        type(&d, "edKonto", QStringLiteral("1200"));
        EXPECT_TRUE(child<QLineEdit>(&d, QStringLiteral("edAllKonto"))->isEnabled());
        // Ticked so that the reload has something to prove, as the other section is expected to
        // give false.
        child<QCheckBox>(&d, QStringLiteral("cbKustutaVanad"))->setChecked(true);
        clickOk(&d);
        EXPECT_EQ(d.Params().Filters.KmKood, QStringLiteral("9"));
    }
    TfmValVSaldoGenParams again(zq(), nullptr, sections[0], window.get());
    EXPECT_EQ(again.Params().Filters.Konto, QStringLiteral("1200"));
    EXPECT_EQ(again.Params().Filters.KmKood, QStringLiteral("9"));
    EXPECT_TRUE(again.Params().KustutaVanad);
    TfmValVSaldoGenParams other(zq(), nullptr, sections[1], window.get());
    EXPECT_EQ(other.Params().Filters.Konto, QString()) << "the other command keeps its own selection";
    EXPECT_FALSE(other.Params().KustutaVanad);
}

TEST_F(ValKorrMenuTest, TheChangeoverCommandsRunTheirServiceOrStopAtItsError) {
    QAction* saldod = action(QStringLiteral("Saldode konversioon"));
    QAction* tulevik = action(QStringLiteral("Tulevikukannete konversioon"));
    ASSERT_NE(saldod, nullptr);
    ASSERT_NE(tulevik, nullptr);
    QAction* eritoimingud = action(QStringLiteral("Eritoimingud"));
    ASSERT_NE(eritoimingud, nullptr);
    ASSERT_NE(eritoimingud->menu(), nullptr);
    QStringList nested;
    for (QAction* sub : eritoimingud->menu()->actions())
        nested << sub->text();
    EXPECT_TRUE(nested.contains(QStringLiteral("EEK->EUR üleminek")));

    // Cancelled: nothing runs. Confirmed on a euro company: the service
    // refuses to convert anything but kroons dated before the changeover
    // only through its procedure, which finds nothing to do here.
    QString caption;
    // Starts as the opposite of what is expected, so the check fails if the dialog never appears.
    // The second command begins with false and expects true for the same reason.
    bool optionsShown = true;
    auto cancel = whenModal([&](QWidget* w) {
        caption = w->windowTitle();
        optionsShown = child<QCheckBox>(w, QStringLiteral("cbTeeUued"))->isVisibleTo(w);
        static_cast<QDialog*>(w)->reject();
    });
    tulevik->trigger();
    delete cancel.data();
    EXPECT_EQ(caption, QStringLiteral("Tulevikukannete konversioon"));
    EXPECT_FALSE(optionsShown);

    const int before = selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD")).toInt();
    auto ok = whenModal([&](QWidget* w) {
        caption = w->windowTitle();
        optionsShown = child<QCheckBox>(w, QStringLiteral("cbTeeUued"))->isVisibleTo(w);
        clickOk(w);
    });
    saldod->trigger();
    delete ok.data();
    EXPECT_EQ(caption, QStringLiteral("Saldode konversioon"));
    EXPECT_TRUE(optionsShown);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    // The conversion may add entries but must not lose any, so the count is compared with "at
    // least".
    EXPECT_GE(selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD")).toInt(), before);
}

} // namespace
