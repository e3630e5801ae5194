// Opening a stock document at one of its rows: the main window opens the
// document's window as it always does and moves its rows to the row named
// by the number a row keeps from version to version, or by its id.
#include "tests/support/child_widget.h"
#include "tests/warehouse/shell/ldok_program_fixture.h"

#include "core/db/querydataset.h"
#include "warehouse/shell/laodokument_commands.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QTableView>

using namespace zq::warehouse;

namespace zq::test {
namespace {

class LDokOpenAtRowTest : public LDokProgramTest {
protected:
    void SetUp() override {
        LDokProgramTest::SetUp();
        // A confirmed receipt of three rows whose numbers differ from their ids.
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, "
                            "VERSIOON, STATE, DOK_KUUP, VAL_KOOD, SIHT_LADU) VALUES (910, 77, 'SL', 'SL', "
                            "1, 5, '2026-01-14', 'EUR', 1)"),
             QStringLiteral("INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, "
                            "STATE, L_DOK_REA_NUM) VALUES (9101, 910, 1, 'PLIIATS', 1, 5, 501)"),
             QStringLiteral("INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, "
                            "STATE, L_DOK_REA_NUM) VALUES (9102, 910, 2, 'VIHIK', 2, 5, 502)"),
             QStringLiteral("INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, "
                            "STATE, L_DOK_REA_NUM) VALUES (9103, 910, 3, 'RAAMAT', 3, 5, 503)"),
             QStringLiteral("UPDATE L_DOK_READ SET STATE = 0 WHERE L_DOK_HEAD_ID = 910"),
             QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = 910")});
    }
    // The article of the row the window's rows stand on, and the grid's row.
    std::pair<QString, int> standsOn(QWidget* w) {
        auto* mdi = qobject_cast<zq::stockdocs::TfmLDokMDI*>(w);
        EXPECT_NE(mdi, nullptr);
        if (!mdi)
            return {};
        zq::db::QueryDataSet& rows = mdi->Desktop()->quLDokRead();
        return {rows.value(QStringLiteral("ART_ID")).toString().trimmed(),
                zq::test::child<QTableView>(mdi, QStringLiteral("grRead"))->currentIndex().row()};
    }
};

TEST_F(LDokOpenAtRowTest, TheRowsStandOnTheRowTheKeyNames) {
    TfmMainLadu& w = companyOpen();
    const struct Case {
        const char* what;
        int key;
        zq::warehouse::shell::TLaodokumentCommands::LDokRowKey kind;
        const char* art;
    } cases[] = {
        {"by the kept row number", 503, zq::warehouse::shell::TLaodokumentCommands::LDokRowKey::ReaNum,
         "RAAMAT"},
        {"by the row id", 9102, zq::warehouse::shell::TLaodokumentCommands::LDokRowKey::ReadId, "VIHIK"},
        {"an unknown number leaves the rows be", 999,
         zq::warehouse::shell::TLaodokumentCommands::LDokRowKey::ReaNum, "VIHIK"},
        {"no key leaves the rows be", 0, zq::warehouse::shell::TLaodokumentCommands::LDokRowKey::ReaNum,
         "VIHIK"},
        {"the first row by its number", 501, zq::warehouse::shell::TLaodokumentCommands::LDokRowKey::ReaNum,
         "PLIIATS"},
    };
    QWidget* first = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* opened = w.LaodokumentCommands().OpenLDokAtRow(910, c.key, c.kind);
        ASSERT_NE(opened, nullptr);
        // One window for the version: opening again moves the same one.
        if (!first)
            first = opened;
        EXPECT_EQ(opened, first);
        const auto [art, gridRow] = standsOn(opened);
        EXPECT_EQ(art, QLatin1String(c.art));
        zq::db::QueryDataSet& rows =
            qobject_cast<zq::stockdocs::TfmLDokMDI*>(opened)->Desktop()->quLDokRead();
        EXPECT_EQ(gridRow, rows.recNo() - 1);
    }
    EXPECT_EQ(w.LaodokumentCommands().OpenLDokAtRow(
                  12345, 501, zq::warehouse::shell::TLaodokumentCommands::LDokRowKey::ReaNum),
              nullptr);
}

} // namespace
} // namespace zq::test
