// "Süsteem" → "Eritoimingud" → "Partnerite import" of the company menu: a
// semicolon file chosen in the open dialog and laid out in the reader's
// setup dialog adds its partners; a cancelled dialog adds nothing.

#include "tests/finance/shell/finance_shell_fixture.h"

#include "ui/framework/ehtextimpsetupdlg.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace zq::test;

namespace {

// Runs the partner import command from the real menu, with the dialogs it opens answered by
// callbacks. The fixture builds the partner and ladu data modules over the company's main data and
// lends ladu to the windows' services for the length of a test. The test triggers the same action
// twice, first cancelling and then completing it, and checks both the messages and the rows in
// PARTNER.
class PartnerImportMenuTest : public FinanceMenuTest {
protected:
    void SetUp() override {
        FinanceMenuTest::SetUp();
        auto& zq = static_cast<zq::ledger::TdmZQMainData&>(*dm);
        partners = std::make_unique<zq::partners::TdmPartnerData>(zq);
        ladu = std::make_unique<zq::ledger::TdmLaduMainData>(zq, *partners);
        windows.services.dmLaduMainData = ladu.get();
    }
    // Undoes SetUp in reverse: the services drop their raw pointer before its object dies, and
    // ladu goes before partners, which it was constructed with.
    void TearDown() override {
        windows.services.dmLaduMainData = nullptr;
        ladu.reset();
        partners.reset();
        FinanceMenuTest::TearDown();
    }
    // Matches by visible captions below miSysteem, so renaming either caption yields null, which
    // the test asserts against.
    QAction* importAction() {
        for (QMenu* top : window->findChildren<QMenu*>(QStringLiteral("miSysteem")))
            for (QMenu* sub : top->findChildren<QMenu*>())
                if (sub->title() == QStringLiteral("Eritoimingud"))
                    for (QAction* a : sub->actions())
                        if (a->text() == QStringLiteral("Partnerite import"))
                            return a;
        return nullptr;
    }
    int partnersNamed(const char* nimi) {
        return selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM PARTNER WHERE NIMI = :N"),
                             {{QStringLiteral("N"), QString::fromUtf8(nimi)}})
            .toInt();
    }
    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> ladu;
};

TEST_F(PartnerImportMenuTest, ChosenFileAddsItsPartners) {
    QAction* action = importAction();
    ASSERT_NE(action, nullptr);
    const QString path = folder.file(QStringLiteral("partnerid.csv"));
    {
        // The block closes the file, flushing its rows to disk before the import reads them.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("NIMI;RIIGI_KOOD;REGNR\nMen\xC3\xBC\xC3\xBC Puit O\xC3\x9C;EE;12345678\nSaare Kala "
                "O\xC3\x9C;EE;\n");
    }
    // Cancelled at the open dialog: nothing happens.
    {
        ModalDriver driver([](QWidget* w) {
            if (auto* file = qobject_cast<QDialog*>(w))
                file->reject();
        });
        action->trigger();
    }
    // The later check compares the whole message list, so the cancelled run must leave it empty.
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(partnersNamed("Menüü Puit OÜ"), 0);

    QStringList seen;
    ModalDriver driver([&](QWidget* w) {
        // QFileDialog is itself a QDialog, so it has to be tested before the general branch below.
        if (auto* file = qobject_cast<QFileDialog*>(w)) {
            seen << QStringLiteral("file");
            chooseFile(file, path);
            // accept() is protected in QFileDialog but public in QDialog; the virtual call still
            // runs the file dialog's own version.
            static_cast<QDialog*>(file)->accept();
        } else if (auto* setup = qobject_cast<zq::ui::TEHTextImpSetupDlg*>(w)) {
            seen << QStringLiteral("setup");
            // The file's rows end in LF and its fields in ";".
            child<QComboBox>(setup, QStringLiteral("LineEndCombo"))->setCurrentText(QStringLiteral("[LF]"));
            child<QComboBox>(setup, QStringLiteral("FieldSeparatorCombo"))
                ->setCurrentText(QStringLiteral(";"));
            child<QPushButton>(setup, QStringLiteral("OkButton"))->click();
        } else if (auto* other = qobject_cast<QDialog*>(w)) {
            // An unexpected dialog is closed and its title recorded, so the comparison of seen
            // fails and names it.
            seen << other->windowTitle();
            other->reject();
        }
    });
    action->trigger();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("file"), QStringLiteral("setup")}));
    // Of the file's two rows, Menüü Puit OÜ goes from 0 to 1, so the one already present is Saare
    // Kala OÜ.
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("Parterite import: lisatud 1 partnerit, juba olemas 1 partnerit")});
    EXPECT_EQ(partnersNamed("Menüü Puit OÜ"), 1);
}

} // namespace
