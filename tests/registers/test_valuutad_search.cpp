// The currencies list's search as it is typed, its saved search following
// the preference, and the new-reference dialog's default sub-account.
#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/fmarvedlist.h"
#include "registers/fmvaluutadlist.h"
#include "registers/register_list.h"
#include "tests/registers/finance_registers_fixture.h"
#include "tests/support/child_widget.h"

using namespace zq::registers;

namespace zq::test {
namespace {

class ValuutadOtsing : public RegistersTest {
protected:
    std::unique_ptr<TfmValuutadList> list() {
        zq::ledger::TdmZQMainData& m = openedMain();
        return showList<TfmValuutadList>(&m.trBaasAndmed(), true, kModeEditable);
    }
    zq::ledger::TdmZQMainData& openedMain() {
        if (!m_main)
            m_main = &openAs();
        return *m_main;
    }
    QStringList search(TfmValuutadList& l, const QString& kood, const QString& nimi) {
        typeInto(zq::test::child<QLineEdit>(l, QStringLiteral("edID")), kood);
        typeInto(zq::test::child<QLineEdit>(l, QStringLiteral("edNimi")), nimi);
        QTest::keyClick(zq::test::child<QLineEdit>(l, QStringLiteral("edNimi")), Qt::Key_Return);
        return column(zq::test::child<QTableView>(l, QStringLiteral("DBGrid1")), QStringLiteral("Kood"));
    }
    zq::ledger::TdmZQMainData* m_main = nullptr;
};

// A code in lower case with blanks around finds the code itself; a part of
// the name in any case finds the currency; an apostrophe is searched as
// typed and finds nothing rather than failing.
TEST_F(ValuutadOtsing, CodeAndNameAreSearchedAsTyped) {
    auto l = list();
    struct Case {
        const char* kood;
        const char* nimi;
        QStringList expected;
    } const cases[] = {
        {" usd ", "", {QStringLiteral("USD")}},
        {"", "DOLL", {QStringLiteral("USD")}},
        {"", "ur", {QStringLiteral("EUR")}},
        {"", "O'Brien", {}},
        {"eu", "", {}}, // a code is found whole, not by its start
        {"", "", {QStringLiteral("EUR"), QStringLiteral("USD")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(search(*l, QString::fromUtf8(c.kood), QString::fromUtf8(c.nimi)), c.expected)
            << c.kood << "/" << c.nimi;
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'|').toStdString();
}

// With the preference off the typed search is not brought back; with it on
// it is, from its own section.
TEST_F(ValuutadOtsing, TheSearchIsKeptOnlyWhenThePreferenceSaysSo) {
    {
        auto l = list();
        search(*l, QStringLiteral("USD"), QString());
    }
    EXPECT_TRUE(zq::test::child<QLineEdit>(*list(), QStringLiteral("edID"))->text().isEmpty());
    zq::util::TUTF8IniFile(iniPath).WriteString(QStringLiteral("PREFERENCES"),
                                                QStringLiteral("cbSalvestaValuuta"), QStringLiteral("true"));
    {
        auto l = list();
        search(*l, QStringLiteral("USD"), QStringLiteral("doll"));
    }
    auto again = list();
    EXPECT_EQ(zq::test::child<QLineEdit>(*again, QStringLiteral("edID"))->text(), QStringLiteral("USD"));
    EXPECT_EQ(zq::test::child<QLineEdit>(*again, QStringLiteral("edNimi"))->text(), QStringLiteral("doll"));
    EXPECT_EQ(zq::util::TUTF8IniFile(iniPath).ReadString(QStringLiteral("AVALUUTA_OTSING"),
                                                         QStringLiteral("KOOD"), QString()),
              QStringLiteral("USD"));
}

// The default sub-account 5 fills an empty sub-account when a reference is
// typed and leaves a typed one alone; a sub-account without any reference
// is asked about, and No still closes with OK.
TEST_F(ValuutadOtsing, TheNewReferenceDialogsDefaultSubAccount) {
    TfmUusArve dlg;
    dlg.DefaultAllkontoNr = 5;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Uus viide"));
    typeInto(zq::test::child<QLineEdit>(dlg, QStringLiteral("edNimi")), QStringLiteral("Ühekordne"));
    typeInto(zq::test::child<QLineEdit>(dlg, QStringLiteral("edKliendiViide")), QStringLiteral("KV-1"));
    EXPECT_EQ(zq::test::child<QLineEdit>(dlg, QStringLiteral("edAllkontoNr"))->text(), QStringLiteral("5"));
    typeInto(zq::test::child<QLineEdit>(dlg, QStringLiteral("edAllkontoNr")), QStringLiteral("7"));
    typeInto(zq::test::child<QLineEdit>(dlg, QStringLiteral("edOstuViide")), QStringLiteral("OV-1"));
    EXPECT_EQ(zq::test::child<QLineEdit>(dlg, QStringLiteral("edAllkontoNr"))->text(), QStringLiteral("7"));
    typeInto(zq::test::child<QLineEdit>(dlg, QStringLiteral("edKliendiViide")), QString());
    typeInto(zq::test::child<QLineEdit>(dlg, QStringLiteral("edOstuViide")), QString());
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Loobume salvestamisest ?"))
        .Answer(zq::util::DialogAnswer::No, QStringLiteral("Loobume salvestamisest ?"));
    click(zq::test::child<QPushButton>(dlg, QStringLiteral("BitBtn1")));
    EXPECT_TRUE(dlg.isVisible()) << "Yes keeps the dialog open";
    click(zq::test::child<QPushButton>(dlg, QStringLiteral("BitBtn1")));
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
} // namespace zq::test
