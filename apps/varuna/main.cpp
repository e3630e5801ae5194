#include "shell/common/program_run.h"
#include "shell/common/termination_signals.h"
#include "warehouse/shell/varuna_program.h"

#include <QApplication>

#include <cstdio>

using namespace zq::warehouse;

int main(int argc, char* argv[]) {
    // Before any thread starts: they inherit the mask (shell/common/termination_signals.h).
    zq::shell::blockTerminationSignals();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const auto refusal = varunaDisplayRefusal(arguments, QProcessEnvironment::systemEnvironment())) {
        std::fputs(refusal->toLocal8Bit().constData(), stderr);
        return 2;
    }
    // Command mode shows no window and needs no display.
    zq::shell::chooseHeadlessPlatformForCommandMode(arguments);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("varuna"));
    return TVarunaProgram(QApplication::arguments()).Run();
}
