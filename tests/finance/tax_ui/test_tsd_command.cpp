// The declaration command offscreen, the way the finance program runs it:
// a month without payouts shows an empty annex 1, whose OK goes on, and the
// declaration is saved.

#include "core/util/scripted_user_dialogs.h"
#include "finance/tax_ui/fmtsdarupar.h"
#include "finance/tax_ui/tsd_command.h"
#include "tests/finance/tax/tsd_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "ui/framework/dlgvalimitu.h"
#include "ui/framework/fmlihtvalikulist.h"

#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::test;

TEST_F(TsdTest, AMonthWithoutPayoutsIsDeclaredWithItsEmptyAnnex) {
    zq::util::ScriptedUserDialogs messages;
    zq::util::UserDialogsScope scope(messages);
    // The declarations' folder of the documents is made on first use.
    messages.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Kas soovite selle luua?"));
    WindowServicesSet set;
    QTemporaryDir dir;
    QStringList seen;
    int annexRows = -1;
    ModalDriver driver([&](QWidget* modal) {
        if (auto* par = qobject_cast<zq::tax::TfmTsdAruPar*>(modal)) {
            seen << QStringLiteral("parameetrid");
            // February: the demo's books end with January, whose payouts
            // (the December salaries paid on 10 January) it declares.
            par->SetAasta(2027);
            par->SetKuu(2);
            QTest::mouseClick(child<QPushButton>(*par, QStringLiteral("btOk")), Qt::LeftButton);
        } else if (auto* list = qobject_cast<zq::ui::TfmLihtValikuList*>(modal)) {
            seen << list->windowTitle();
            if (auto* grid = list->findChild<QTableView*>())
                annexRows = grid->model() ? grid->model()->rowCount() : -1;
            QTest::mouseClick(child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
        } else if (auto* parts = qobject_cast<zq::ui::TdlgValiMitu*>(modal)) {
            seen << QStringLiteral("lisad");
            parts->accept();
        } else if (auto* save = qobject_cast<QFileDialog*>(modal)) {
            seen << QStringLiteral("salvestamine");
            // The proposed name, in a folder of the test's own.
            save->setDirectory(dir.path());
            // The file dialog's own accept (its checks of the name) runs.
            static_cast<QDialog*>(save)->accept();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            seen << QString::fromLatin1(modal->metaObject()->className());
            dialog->reject();
        }
    });
    zq::tax::RunTsdCommand(set.services, zq(), nullptr);
    EXPECT_TRUE(driver.Stuck().isEmpty()) << driver.Stuck().join(u' ').toStdString();
    ASSERT_GE(seen.size(), 2) << seen.join(u'|').toStdString();
    EXPECT_TRUE(seen[1].endsWith(QStringLiteral(": Lisa 1"))) << seen.join(u'|').toStdString();
    EXPECT_EQ(annexRows, 0);
    EXPECT_EQ(seen.last(), QStringLiteral("salvestamine")) << seen.join(u'|').toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("TSD-DEMO-2027-02.xml")})
        << messages.Messages().join(u'\n').toStdString();
}
