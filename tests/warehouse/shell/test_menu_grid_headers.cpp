// Every list the warehouse program's menus open, on the demo company: each
// grid over a dataset shows captions, never a bare column name, and no
// internal column (keys, STATE, blobs).
#include "shell/common/main_client_area.h"
#include "tests/posting/print/ldok_print_fixture.h"
#include "tests/support/grid_headers.h"
#include "tests/warehouse/shell/ldok_program_fixture.h"

#include <QMenuBar>

#include <set>

namespace zq::test {
namespace {

class MenuGridHeaders : public LDokProgramTest {};

TEST_F(MenuGridHeaders, EveryListTheMenusOpenShowsCaptionsOnly) {
    // The balance calculation shows only where the company keeps balances.
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE FIRMAD SET KASUTAB_ARVEL_SALDOSID = 1 WHERE FIR_KOOD = 'DEMO'")});
    TfmMainLadu& w = companyOpen();
    w.setWindowServices(&set.services);
    // Commands that open no list, or leave the company; the new documents'
    // windows are checked with their own tests.
    const std::set<QString> noList = {QStringLiteral("Süsteem/Vali firma"),
                                      QStringLiteral("Süsteem/Eelistused"),
                                      QStringLiteral("Aknad/Kõrvuti"),
                                      QStringLiteral("Aknad/Kohakuti"),
                                      QStringLiteral("Aknad/Hunnikusse"),
                                      QStringLiteral("Baasandmed/Artiklite markeerimislabelid/Uus trükitöö")};
    const MenuListsSeen seen = listsOfEveryMenuCommand(w.menuBar(), w.ClientArea(), [&](const QString& path) {
        return noList.count(path) > 0 || path.contains(QStringLiteral("/Uus/"));
    });
    EXPECT_TRUE(seen.problems.isEmpty()) << seen.problems.join(u'\n').toStdString();
    for (const char* list :
         {"TfmOtsiRDokList", "TfmOtsiInvAktList", "TfmOtsiHaigedDok", "TfmFirmaTehingudMDI",
          "TfmLDokSaldoArvutList", "TfmMaaraLAru", "TfmVolasTellimused"})
        EXPECT_FALSE(seen.windows.filter(QString::fromLatin1(list)).isEmpty()) << list << " did not open";
}

} // namespace
} // namespace zq::test
