// The modes Varuna's shared registers open in: the reader mode for the
// lists, the administrator role for the banks, and the administrator role
// or an own employee for the own bank accounts, the distance-sale VAT
// registrations and the partners related to the own company.
#include "tests/support/modal_dialogs.h"
#include "tests/warehouse/shell/ldok_program_fixture.h"

#include "core/util/inifile.h"
#include "ui/framework/fmlisttransbaas.h"

#include <QAction>
#include <QTest>

namespace zq::test {
namespace {

class FirmaRegistersMenuTest : public LDokProgramTest {
protected:
    // The mode of the list the command opens; -1 when none opened.
    int modeOf(const char* actionName) {
        QAction* open = window->findChild<QAction*>(QString::fromLatin1(actionName));
        EXPECT_NE(open, nullptr) << actionName;
        if (!open)
            return -1;
        int mode = -1;
        ModalDriver driver([&mode](QWidget* dlg) {
            if (auto* list = qobject_cast<zq::ui::TfmListTransBaas*>(dlg))
                mode = list->Mode;
            QTest::keyClick(dlg, Qt::Key_Escape);
        });
        open->trigger();
        return mode;
    }
};

TEST_F(FirmaRegistersMenuTest, TheRegistersOpenInTheModeOfTheRole) {
    // DEMO is no own employee here, and may open the company as a reader.
    execAsOwner(sysCentral, {QStringLiteral("UPDATE KASUTAJAD SET OMA_TOOTAJA = 0 WHERE KASUTAJA = 'DEMO'")});
    execAsOwner(sysFirma, {QStringLiteral("GRANT LUGEJA TO DEMO")});
    struct Case {
        const char* name;
        const char* adminRole;
        int lugeja;
        int pangad, pangakontod, kaugmyyk, seotud, kmMaarad, partnerid;
    };
    const Case cases[] = {
        {"administrator", "REZUZO", 0, 0, 0, 0, 0, 0, 0},
        {"another role", "MUU", 0, 1, 1, 1, 1, 0, 0},
        // A reader of the administrator role keeps the banks editable only.
        {"reader of the administrator role", "LUGEJA", 1, 0, 1, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zq::util::TUTF8IniFile(iniPath).WriteString(QStringLiteral("Main"), QStringLiteral("AdminRoleName"),
                                                    QString::fromLatin1(c.adminRole));
        execAsOwner(
            sysCentral,
            {QStringLiteral(
                "UPDATE KASUTAJA_FIRMAD SET LUGEJA = :L WHERE KASUTAJA = 'DEMO' AND FIR_KOOD = 'DEMO'")},
            {{QStringLiteral("L"), c.lugeja}});
        companyOpen();
        window->setWindowServices(&set.services);
        ASSERT_EQ(window->ReaderMode, c.lugeja);
        EXPECT_EQ(modeOf("Pangad1"), c.pangad);
        EXPECT_EQ(modeOf("Pangakontod1"), c.pangakontod);
        EXPECT_EQ(modeOf("Kaugmgipiirkonnadkmkr1"), c.kaugmyyk);
        EXPECT_EQ(modeOf("Omafirmagaseotudpartnerid1"), c.seotud);
        EXPECT_EQ(modeOf("Kibemaksumrad1"), c.kmMaarad);
        EXPECT_EQ(modeOf("Partnerid1"), c.partnerid);
    }
}

} // namespace
} // namespace zq::test
