#pragma once

#include "tests/support/modal_dialogs.h"
#include "tests/support/program_shell_fixture.h"

namespace zq::test {

// The demo installation set up for the payroll program's runs.
class PayrollShellTest : public ProgramShellTest {
protected:
    PayrollShellTest()
        : ProgramShellTest(QStringLiteral("tasuro"), QStringLiteral("Orvantis Palk")) {}
};

} // namespace zq::test
