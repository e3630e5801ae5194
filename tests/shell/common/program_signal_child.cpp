// A program's start-up in a child process of the signal tests: what the
// program's own main does (the signals blocked before any thread, then the
// program's Run), on the offscreen platform, which the program file itself
// refuses for a windowed start. The child says "READY" on its standard output
// once it shows the state the test asked for: the login dialog ("login"), or
// the main window after the demo user's login typed into that dialog ("main").
//
//   zq_test_program_signal_child kontiva2|varuna|tasuro|kestra login|main PROGRAM_FILE

#include "assets/shell_ui/kestra_program.h"
#include "finance/shell/kontiva2_program.h"
#include "payroll/shell_ui/tasuro_program.h"
#include "shell/common/fzqpasword.h"
#include "shell/common/termination_signals.h"
#include "tests/support/child_widget.h"
#include "warehouse/shell/varuna_program.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <map>

namespace {

zq::shell::TfZQPasword* shownLoginDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<zq::shell::TfZQPasword*>(w); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

bool mainWindowShown() {
    if (QApplication::activeModalWidget() || shownLoginDialog())
        return false;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible())
            return true;
    return false;
}

// Looks at the windows on each turn of the program's loops (the login
// dialog runs one of its own).
class StateWatch : public QObject {
public:
    explicit StateWatch(bool mainWindow)
        : m_mainWindow(mainWindow) {
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { look(); });
        m_timer.start(20);
    }

private:
    void look() {
        if (m_announced)
            return;
        zq::shell::TfZQPasword* dialog = shownLoginDialog();
        if (m_mainWindow && dialog && !m_typed) {
            m_typed = true;
            zq::test::child<QLineEdit>(dialog, QStringLiteral("edNimi"))->setText(QStringLiteral("DEMO"));
            zq::test::child<QLineEdit>(dialog, QStringLiteral("edPassword"))->setText(QStringLiteral("x"));
            zq::test::child<QPushButton>(dialog, QStringLiteral("BitBtn1"))->click();
            return;
        }
        if (m_mainWindow ? mainWindowShown() : dialog != nullptr) {
            m_announced = true;
            std::fputs("READY\n", stdout);
            std::fflush(stdout);
        }
    }

    QTimer m_timer;
    bool m_mainWindow;
    bool m_typed = false;
    bool m_announced = false;
};

} // namespace

int main(int argc, char* argv[]) {
    zq::shell::blockTerminationSignals();
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 4)
        return 2;
    const QString programFile = args[3];
    const QStringList programArgs{programFile};
    const std::map<QString, std::function<int()>> programs{
        {QStringLiteral("kontiva2"),
         [&] { return zq::finance::TKontiva2Program(programArgs, programFile).Run(); }},
        {QStringLiteral("varuna"),
         [&] { return zq::warehouse::TVarunaProgram(programArgs, programFile).Run(); }},
        {QStringLiteral("tasuro"),
         [&] { return zq::payroll::TTasuroProgram(programArgs, programFile).Run(); }},
        {QStringLiteral("kestra"),
         [&] { return zq::assets::TKestraProgram(programArgs, programFile).Run(); }},
    };
    const auto program = programs.find(args[1]);
    if (program == programs.end())
        return 2;
    const StateWatch watch(args[2] == QLatin1String("main"));
    return program->second();
}
