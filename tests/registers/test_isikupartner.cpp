// The partners a person of the demo company is a contact of, chosen in the
// real pick list with the mouse and the keys: one partner, all of them, or
// nothing.
#include "core/db/querydataset.h"
#include "registers/partner_picklist.h"
#include "tests/ledger/ladumaindata/ladumaindata_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "ui/framework/fmlihtvalikulist.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::test;
using zq::ui::TfmValikuListYksKoik;

namespace {

// The program's pick list, as the finance program shows it.
class PickListHost : public zq::partners::TPartnerDataHost {
public:
    // Hands the request on to the real pick list function. It keeps a reference to the services,
    // so these must outlive the host.
    explicit PickListHost(zq::ui::TWindowServices& services)
        : m_services(services) {}
    zq::partners::TPickListAnswer PickList(const zq::partners::TPickListRequest& request,
                                           QString& key) override {
        return zq::registers::showPartnerPickList(m_services, request, key);
    }

private:
    zq::ui::TWindowServices& m_services;
};

class IsikuPartnerTest : public LaduMainDataTest {
protected:
    // openLadu gets the host while the services are still unfilled. That works because the host
    // holds a reference and reads the services when a list is shown, by which time the pointers
    // below are set. The pointers come from get(), so the services don't own the data modules.
    void SetUp() override {
        LaduMainDataTest::SetUp();
        openLadu(&host);
        set.services.dmMainData = &zq();
        set.services.dmPartnerData = partners.get();
        set.services.dmLaduMainData = ladu.get();
        zq::db::QueryDataSet& isikud = partners->quKontIsikud();
        isikud.setTransaction(&zq().trBaasAndmed());
        isikud.open();
        // Kati Karu, the chief accountant of Põhjala Puit OÜ.
        ASSERT_TRUE(isikud.locate(QStringLiteral("ISIK_ID"), 1));
    }
    // The list as the step sees it, then the step's answer.
    bool choose(std::function<void(TfmValikuListYksKoik&)> step, int& id, bool& all) {
        // The callback is registered before ChooseIsikuPartner, which does not return until the
        // modal list is closed. ASSERT_NE needs a function returning void, so it can stand in this
        // lambda but not in choose itself, which returns bool.
        whenModal([&](QWidget* w) {
            auto* list = qobject_cast<TfmValikuListYksKoik*>(w);
            ASSERT_NE(list, nullptr) << w->objectName().toStdString();
            // Rows and captions are copied into the fixture before the step runs, because the step
            // closes the list and the tests check them afterwards.
            seen.clear();
            zq::db::DataSet& rows = *list->GetDataSet();
            for (int r = 0; r < rows.recordCount(); ++r)
                seen << rows.rowValue(r, rows.fieldByName(QStringLiteral("PART_NIMI"))).toString().trimmed();
            caption = list->windowTitle();
            okText = zq::test::child<QPushButton>(*list, QStringLiteral("btOk"))->text();
            allText = zq::test::child<QPushButton>(*list, QStringLiteral("btAll"))->text();
            step(*list);
        });
        return partners->ChooseIsikuPartner(partners->quKontIsikud(), &id, &all);
    }
    WindowServicesSet set;
    // Must stay declared after set: members are initialised in declaration order, and the host
    // binds to set.services.
    PickListHost host{set.services};
    QStringList seen;
    QString caption, okText, allText;
};

TEST_F(IsikuPartnerTest, OnePartnerAllOfThemOrNothingIsChosen) {
    // Both start with values opposite to the expected ones (-1 against 1, true against false), so
    // the checks prove that the call wrote them.
    int id = -1;
    bool all = true;
    EXPECT_TRUE(choose(
        [](TfmValikuListYksKoik& l) {
            QTest::mouseClick(zq::test::child<QPushButton>(l, QStringLiteral("btOk")), Qt::LeftButton);
        },
        id, all));
    EXPECT_EQ(caption, QStringLiteral("Isikuga seotud partnerid"));
    EXPECT_EQ(okText, QStringLiteral("Ava"));
    EXPECT_EQ(allText, QStringLiteral("Ava kõik"));
    EXPECT_EQ(seen, QStringList{QStringLiteral("Põhjala Puit OÜ")});
    EXPECT_EQ(id, 1);
    EXPECT_FALSE(all);

    // The default button takes them all: the person's own id comes back.
    id = -1;
    EXPECT_TRUE(choose(
        [](TfmValikuListYksKoik& l) {
            QTest::keyClick(zq::test::child<QPushButton>(l, QStringLiteral("btAll")), Qt::Key_Space);
        },
        id, all));
    // The partner chosen above and the person both have id 1 in the demo data, so it is the flag
    // that tells the two answers apart.
    EXPECT_EQ(id, 1);
    EXPECT_TRUE(all);

    id = -1;
    EXPECT_FALSE(choose(
        [](TfmValikuListYksKoik& l) {
            QTest::keyClick(zq::test::child<QTableView>(l, QStringLiteral("DBGrid1")), Qt::Key_Escape);
        },
        id, all));
    // Escape makes the call return false and leaves the caller's id as it was.
    EXPECT_EQ(id, -1);
    EXPECT_FALSE(partners->quKontPart().isActive()) << "the list is closed after the choice";
}

TEST_F(IsikuPartnerTest, WithoutAnAllFlagTheSimpleListIsShown) {
    QString shown;
    whenModal([&](QWidget* w) {
        // The name is stored in a local for the check after the call. qobject_cast also accepts
        // subclasses, so the cast alone would not tell which list was shown.
        shown = w->objectName();
        auto* list = qobject_cast<zq::ui::TfmLihtValikuList*>(w);
        ASSERT_NE(list, nullptr);
        QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
    });
    int id = 0;
    // The null flag pointer is what selects the simple list: a caller that can't receive "all" is
    // not offered it.
    EXPECT_TRUE(partners->ChooseIsikuPartner(partners->quKontIsikud(), &id, nullptr));
    EXPECT_NE(shown, QStringLiteral("fmValikuListYksKoik"));
    EXPECT_EQ(id, 1);
}

} // namespace
