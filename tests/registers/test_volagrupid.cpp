// The debt groups: adding one through its form with both coverage numbers,
// an empty account list, the accounts of a group kept in their own list and
// shown joined in the group's row, and who may change them.
#include "core/db/dataset.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "registers/fmvolagrupid.h"
#include "registers/register_list.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"

#include <QTableView>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::registers::TfmVolaGrupid;
using zq::registers::TfmVolaGruppEdit;

class DebtGroups : public RegisterTest {
protected:
    std::unique_ptr<TfmVolaGrupid> showList(int mode = zq::registers::kModeEditable) {
        auto list =
            std::make_unique<TfmVolaGrupid>(set.services, zq(), nullptr, &dm->trBaasAndmed(), true, mode);
        showWindow(*list);
        return list;
    }
    // Puts a group into one text of name, priority, order and accounts, such as
    // "Liisingumaksed/5/2/1200;1210". COALESCE is needed because LIST gives null for a group
    // without accounts, and a null joined with || would make the whole text null. Such a group
    // ends in a bare slash.
    QString stored(const QString& name) {
        return selectAsOwner(sysFirma,
                             QStringLiteral(
                                 "SELECT G.NIMI || '/' || G.VOLA_KATMISE_PRIORITEET || '/' || "
                                 "G.VOLA_KATMISE_EELIS_JRK || '/' || COALESCE((SELECT LIST(TRIM(K.KONTO_NR), "
                                 "';') FROM VOLA_GR_KONTOD K WHERE K.VOLA_GRUPP_ID = G.VOLA_GRUPP_ID), '') "
                                 "FROM VOLA_GRUPID G WHERE G.NIMI = :N"),
                             {{QStringLiteral("N"), name}})
            .toString();
    }
};

TEST_F(DebtGroups, AddingAGroupStoresBothCoverageNumbers) {
    auto list = showList();
    // Registered before the click on btLias, which does not return until the form is closed.
    whenModal([&](QWidget* w) {
        auto* form = qobject_cast<TfmVolaGruppEdit*>(w);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Kontode võlagrupp"));
        // The accounts and the key are only shown here; neither can be typed into.
        EXPECT_TRUE(child<zq::db::TEditBtn>(*form, QStringLiteral("dbedKONTOD"))->isReadOnly());
        EXPECT_TRUE(child<QLineEdit>(*form, QStringLiteral("dbedVOLA_GR_ID"))->isReadOnly());
        typeText(child<QLineEdit>(*form, QStringLiteral("dbedVOLA_GR_NIMI")),
                 QStringLiteral("Liisingumaksed"));
        typeText(child<QLineEdit>(*form, QStringLiteral("dbedVOLA_KATMISE_PRIORITEET")), QStringLiteral("5"));
        typeText(child<QLineEdit>(*form, QStringLiteral("dbedVOLA_KATMISE_EELIS_JRK")), QStringLiteral("2"));
        QTest::mouseClick(child<QPushButton>(*form, QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(*list, QStringLiteral("btLias")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    // The test makes no commit before this read, so saving through the form has to be enough for
    // the row to be found.
    EXPECT_EQ(stored(QStringLiteral("Liisingumaksed")), QStringLiteral("Liisingumaksed/5/2/"));
    zq::db::DataSet& groups = *list->GetDataSet();
    // Makes the new group the current row. The accounts appended below are given no group by the
    // test, so they take it from here.
    ASSERT_TRUE(groups.locate(QStringLiteral("NIMI"), QStringLiteral("Liisingumaksed")));
    EXPECT_TRUE(groups.value(QStringLiteral("KONTOD")).toString().isEmpty()) << "a group without accounts";
    EXPECT_FALSE(groups.value(QStringLiteral("VOLA_GRUPP_ID")).isNull()) << "the key from the generator";

    // The accounts of the group: each change posts the group first and the
    // group's row shows them joined.
    zq::db::QueryDataSet& accounts = zq().quVolaGrKontod();
    // The query belongs to the shared module and may already be open.
    if (!accounts.isActive())
        accounts.open();
    for (const char* konto : {"1200", "1210"}) {
        accounts.append();
        accounts.fieldByName(QStringLiteral("KONTO_NR")).setText(QString::fromLatin1(konto));
        accounts.post();
    }
    // Commits for the read by stored() below but keeps the transaction going, so groups can be
    // read on without being opened again.
    dm->trBaasAndmed().commitRetaining();
    // No new locate is needed: the row is still current and shows both accounts joined.
    EXPECT_EQ(groups.value(QStringLiteral("KONTOD")).toString(), QStringLiteral("1200;1210"));
    EXPECT_EQ(stored(QStringLiteral("Liisingumaksed")), QStringLiteral("Liisingumaksed/5/2/1200;1210"));
}

TEST_F(DebtGroups, ChangingTheCoverageNumbersOfAGroup) {
    // Only the key and the name are given. The fixed key 901 lets the form and the result be
    // checked against a known value.
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO VOLA_GRUPID (VOLA_GRUPP_ID, NIMI) VALUES (901, 'Üür')")});
    auto list = showList();
    // btMuuda opens the current row, so the group has to be located first.
    ASSERT_TRUE(list->GetDataSet()->locate(QStringLiteral("NIMI"), QStringLiteral("Üür")));
    whenModal([&](QWidget* w) {
        auto* form = qobject_cast<TfmVolaGruppEdit*>(w);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(child<QLineEdit>(*form, QStringLiteral("dbedVOLA_GR_ID"))->text(), QStringLiteral("901"));
        typeText(child<QLineEdit>(*form, QStringLiteral("dbedVOLA_KATMISE_PRIORITEET")), QStringLiteral("9"));
        QTest::mouseClick(child<QPushButton>(*form, QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(*list, QStringLiteral("btMuuda")), Qt::LeftButton);
    // Only the priority was typed. The order number was given neither in the insert nor in the
    // form and reads 0, which shows that saving left it alone.
    EXPECT_EQ(stored(QStringLiteral("Üür")), QStringLiteral("Üür/9/0/"));
    list->SetResult();
    EXPECT_EQ(list->ResultKey, QStringLiteral("901"));
}

TEST_F(DebtGroups, OnlyTheAdministratorChangesThem) {
    // An empty administrator code gives nobody the right to change the groups, and neither does
    // another user's code; only DEMO leads to the editable mode.
    const struct {
        const char* admin;
        int mode;
    } cases[] = {{"", zq::registers::kModeReadOnly},
                 {"DEMO", zq::registers::kModeEditable},
                 {"MUU", zq::registers::kModeReadOnly}};
    for (const auto& c : cases) {
        // The mode is worked out afresh on each call, so changing the code between two calls is
        // enough.
        dm->AdminUserCode = QString::fromLatin1(c.admin);
        EXPECT_EQ(zq::registers::volaGrupidMode(zq()), c.mode) << c.admin;
    }
}

} // namespace
} // namespace zq::test
