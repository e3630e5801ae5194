#pragma once

// One run of a program on the demo company as a user starts it: the login
// answered, then, as soon as the main window shows with the company open, a
// step on that window, after which the main window is closed (answering its
// question) and the run ends.

#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "shell/common/fzqpasword.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/program_shell_fixture.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace zq::test {

// The program's exit code; reached tells whether the step ran.
template <class Program, class MainOf>
int runToMainWindow(const QString& programFile, zq::util::ScriptedUserDialogs& dialogs, MainOf mainOf,
                    const std::function<void(QMainWindow&)>& step, bool& reached,
                    const std::function<void(QWidget*)>& atLogin = {}) {
    Program program(QStringList{programFile}, programFile);
    program.InstallDialogs = false;
    reached = false;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const auto* modules = program.Modules();
        QMainWindow* main = modules ? mainOf(*modules) : nullptr;
        if (!main || !main->isVisible() || !modules->dmZQMainData || !modules->dmZQMainData->isFirmaOpen())
            return;
        watch.stop();
        reached = true;
        step(*main);
        if (auto* area = main->findChild<QMdiArea*>())
            area->closeAllSubWindows();
        // The main window asks before the program ends.
        dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("lõpetada"));
        // A window that stays would leave the program running for ever: the
        // run fails and ends it.
        if (!main->close()) {
            ADD_FAILURE() << "the main window did not close";
            QCoreApplication::quit();
        }
    });
    watch.start();
    const auto answer = loginAnswers({{QStringLiteral("demo"), QStringLiteral("x")}});
    ModalDriver driver([&](QWidget* w) {
        if (atLogin && qobject_cast<zq::shell::TfZQPasword*>(w))
            atLogin(w);
        answer(w);
    });
    return program.Run();
}

} // namespace zq::test
