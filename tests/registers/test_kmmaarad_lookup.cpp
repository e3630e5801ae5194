#include "core/db/querydataset.h"
#include "registers/fmkmmaaradlist.h"
#include "registers/register_menu.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/mouse_events.h"
#include "ui/lookup/otsija.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::registers::TfmKMMaaradList;

// A typed VAT rate through the broker's kind 12: the demo company's rates
// and the standard rate: 1 "24" (24 %), 2 "22", 4 "9", 5 "0" (0 %) and 6 "MV" (exempt, 0 %).
class VatRateLookup : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        execAsOwner(
            sysFirma,
            {// The demo company's rates the cases are about are 24 %, 22 %, 9 %, 0 %
             // and exempt; its 13 %, 5 % and other 0 % codes stand aside, and the
             // entries that carry one of them (the export sales) keep no code.
             QStringLiteral("UPDATE KANDE_READ SET KM_KOOD = NULL WHERE KM_KOOD IN ('13', '5', '0-EL-KAUP', "
                            "'0-EL-TEEN', '0-EKSPORT')"),
             QStringLiteral("DELETE FROM KM_MAARAD WHERE KOOD IN ('13', '5', '0-EL-KAUP', '0-EL-TEEN', "
                            "'0-EKSPORT')")});
        broker = std::make_unique<zq::lookup::TdmOtsija>(zq());
        zq::registers::installRegisterPickers(*broker, set.services);
        set.services.dmOtsija = broker.get();
    }
    void TearDown() override {
        set.services.dmOtsija = nullptr;
        broker.reset();
        RegisterTest::TearDown();
    }
    zq::ui::LookupRequest request(const QString& text, int byCode = 0) {
        zq::ui::LookupRequest r;
        r.kind = 12;
        r.searchText = text;
        r.contextId = byCode;
        return r;
    }
    std::unique_ptr<zq::lookup::TdmOtsija> broker;
};

struct PickCase {
    const char* typed;
    const char* key;  // the answer; empty: cancelled
    const char* code; // extra1
    bool window;      // the list opened
    const char* kood; // the list's code edit when it opened
    const char* nimi; // and its name edit
    int chooseKmId;   // 0: cancel the list, else OK on that rate
};

TEST_F(VatRateLookup, ATypedRateIsResolvedOrTheListOpens) {
    const PickCase cases[] = {
        {"24", "1", "24", false, "", "", 0},          // id none, rate 24 % and code 24: one rate
        {"9", "4", "9", true, "", "9", 4},            // 9 % twice (the annex's rate too): chosen
        {"2", "2", "22", false, "", "", 0},           // the id
        {"mv", "6", "MV", false, "", "", 0},          // the code, case folded
        {"käibemaks 9%", "4", "9", false, "", "", 0}, // the whole name, case folded
        {"0", "5", "0", true, "", "0", 5},            // 0 % twice: the names with 0
        {"20", "", "", true, "", "20", 0},            // nothing: the list, cancelled
        {"x'y", "", "", true, "", "x'y", 0},          // a quote breaks nothing
        {"Käibemaks", "2", "22", true, "", "Käibemaks", 2},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.typed);
        bool opened = false;
        ModalDriver driver([&](QWidget* w) {
            auto* list = qobject_cast<TfmKMMaaradList*>(w);
            ASSERT_NE(list, nullptr);
            opened = true;
            EXPECT_EQ(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood"))->text(),
                      QString::fromUtf8(c.kood));
            EXPECT_EQ(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi"))->text(),
                      QString::fromUtf8(c.nimi));
            if (c.chooseKmId == 0) {
                QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btCancel")),
                                  Qt::LeftButton);
                return;
            }
            ASSERT_TRUE(list->GetDataSet()->locate(QStringLiteral("KM_ID"), c.chooseKmId));
            QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
        });
        zq::ui::LookupRequest r = request(QString::fromUtf8(c.typed));
        EXPECT_EQ(broker->LookupByKind(r), QString::fromUtf8(c.key));
        EXPECT_EQ(opened, c.window);
        EXPECT_EQ(r.extra1, QString::fromUtf8(c.code));
        if (!*c.key) {
            EXPECT_TRUE(r.extra2.isEmpty() && r.extra3.isEmpty()); // a cancelled list writes nothing
        }
    }
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

TEST_F(VatRateLookup, ANumberThatIsOneRatesIdAndAnothersPercentageOpensTheListOnTheId) {
    execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR) VALUES "
                        "(20, 'X5', 'Erimäär 20', 'EE', 0, 5)"),
         QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR) VALUES "
                        "(30, 'X20', 'Teine 20', 'EE', 0, 20)")});
    {
        // Alone, the id finds its rate.
        execAsOwner(sysFirma, {QStringLiteral("UPDATE KM_MAARAD SET MAAR = 21 WHERE KM_ID = 30")});
        zq::ui::LookupRequest r = request(QStringLiteral("20"));
        EXPECT_EQ(broker->LookupByKind(r), QStringLiteral("20"));
        EXPECT_EQ(r.extra1, QStringLiteral("X5"));
        execAsOwner(sysFirma, {QStringLiteral("UPDATE KM_MAARAD SET MAAR = 20 WHERE KM_ID = 30")});
    }
    QStringList shown;
    int current = 0;
    ModalDriver driver([&](QWidget* w) {
        auto* list = qobject_cast<TfmKMMaaradList*>(w);
        ASSERT_NE(list, nullptr);
        shown = column(*list, QStringLiteral("KM_ID"));
        current = list->GetDataSet()->value(QStringLiteral("KM_ID")).toInt();
        QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
    });
    zq::ui::LookupRequest r = request(QStringLiteral("20"));
    EXPECT_EQ(broker->LookupByKind(r), QStringLiteral("20"));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("30"), QStringLiteral("20")})); // by rate, highest first
    EXPECT_EQ(current, 20);
    EXPECT_EQ(r.extra1, QStringLiteral("X5"));
    EXPECT_EQ(r.name, QStringLiteral("Erimäär 20"));
    EXPECT_EQ(r.extra2, QStringLiteral("EE"));
}

TEST_F(VatRateLookup, TheByCodeFlagSearchesADigitCodeAsACode) {
    bool opened = false;
    ModalDriver driver([&](QWidget* w) {
        auto* list = qobject_cast<TfmKMMaaradList*>(w);
        ASSERT_NE(list, nullptr);
        opened = true;
        EXPECT_EQ(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood"))->text(), QStringLiteral("2"));
        EXPECT_EQ(column(*list, QStringLiteral("KOOD")),
                  (QStringList{QStringLiteral("24"), QStringLiteral("22")}));
        QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btCancel")), Qt::LeftButton);
    });
    zq::ui::LookupRequest r = request(QStringLiteral("2"), 1);
    r.forceList = true;
    EXPECT_EQ(broker->LookupByKind(r), QString());
    EXPECT_TRUE(opened);
}

} // namespace
} // namespace zq::test
