// A program's start names the program to the user: message boxes without a
// caption of their own are titled with the program's title, not with its
// file's name.

#include "shell/common/app_title.h"
#include "shell/common/cmdhandler.h"
#include "shell/common/program_modules.h"
#include "shell/common/program_run.h"

#include "core/util/user_dialogs.h"
#include "tests/support/modal_dialogs.h"

#include <QApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

using namespace zq::shell;

namespace {

// The steps show an error without a caption, as a rule of a data module does.
class TShowsAnError : public TProgramStart {
public:
    using TProgramStart::TProgramStart;
    QString displayNameInSteps;

protected:
    int runSteps(TCMDComandHandler&) override {
        displayNameInSteps = QGuiApplication::applicationDisplayName();
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error, QStringLiteral("Konto puudub"),
                                               QString());
        return 0;
    }
};

TEST(ProgramStart, AMessageBoxIsTitledWithTheProgramsTitle) {
    const QString fileName = QCoreApplication::applicationName();
    const QString displayNameBefore = QGuiApplication::applicationDisplayName();
    const QString titleBefore = getApplicationTitle();
    struct Case {
        const char* file;
        const char* title;
    };
    const Case cases[] = {{"kontiva2", "Orvantis Zivozev"}, {"kestra", "Orvantis Põhivara"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QCoreApplication::setApplicationName(QString::fromLatin1(c.file));
        TShowsAnError start({QString::fromLatin1(c.file)}, QString::fromLatin1(c.file),
                            QString::fromUtf8(c.title));
        QString caption, text;
        zq::test::whenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            caption = box->windowTitle();
            text = box->text();
            box->accept();
        });
        EXPECT_EQ(start.Run(), 0);
        EXPECT_EQ(start.displayNameInSteps, QString::fromUtf8(c.title));
        EXPECT_EQ(caption, QString::fromUtf8(c.title));
        EXPECT_EQ(text, QStringLiteral("Konto puudub"));
        // The file's name stays the application's name: settings and logs
        // are found by it.
        EXPECT_EQ(QCoreApplication::applicationName(), QString::fromLatin1(c.file));
    }
    QCoreApplication::setApplicationName(fileName);
    QGuiApplication::setApplicationDisplayName(displayNameBefore);
    setApplicationTitle(titleBefore);
}

// The modules of a program that works on one company at a time (Kestra,
// Tasuro) give its windows the export and print modules from the start, so
// that a list's print and its preview have something to run.
TEST(ProgramModules, GiveTheWindowsTheirExportAndPrintModules) {
    TProgramModules modules;
    EXPECT_NE(modules.windows.getTxtPrint(true), nullptr);
    EXPECT_NE(modules.windows.getTxtExport(true), nullptr);
}

} // namespace
