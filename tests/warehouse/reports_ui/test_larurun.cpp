// Running a stored stock or cash report offscreen on the demo company: the
// chooser, the condition form with real key presses, the result grids, the
// saved values and the refused inputs.

#include "core/db/database.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/ui/editbtn.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/db_fixture.h"
#include "tests/support/window_services.h"
#include "warehouse/reports/aruparamdefs.h"
#include "warehouse/reports/larulists.h"
#include "warehouse/reports_ui/fmlaruparamsinput.h"
#include "warehouse/reports_ui/fmmaaralaru.h"
#include "warehouse/reports_ui/larurun.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::reports;

namespace {

class LAruRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = zq::test::databaseFromSchema(folder, {QStringLiteral("company"), QStringLiteral("demo/company")});
        zq::db::Transaction w(db);
        w.start();
        for (const char* sql :
             {"INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, DOK_KUUP) "
              "VALUES (901, 901, 'OSA', 1, 5, '2026-02-01')",
              "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, ART_ID, KOGUS, STATE, MUUDAB_LADU, DOK_KUUP, "
              "SIHT_LADU, LAHTE_LADU) VALUES (901, 901, 'PLIIATS', 100, 0, 1, '2026-02-01', 1, 0)",
              "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, ART_ID, KOGUS, STATE, MUUDAB_LADU, DOK_KUUP, "
              "SIHT_LADU, LAHTE_LADU) VALUES (902, 901, 'RAAMAT', 5, 0, 1, '2026-02-01', 1, 0)"}) {
            zq::db::Query q(w, QString::fromUtf8(sql));
            q.execute();
        }
        w.commit();
        ini = folder.path() + QStringLiteral("/zqini.ini");
        context.services = &services.services;
        context.company = &db;
        context.mainIniFileName = [this] { return ini; };
        context.firmaIniFileName = [this] { return ini; };
        context.showWindow = [this](QWidget* w) { shown.emplace_back(w); };
    }

    static void typeInto(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    zq::test::TempFolder folder;
    zq::db::Database db;
    zq::test::WindowServicesSet services;
    QString ini;
    TLAruRunContext context;
    std::vector<std::unique_ptr<QWidget>> shown;
};

} // namespace

TEST_F(LAruRunTest, FormHasOneRowPerParameterAndButtonsOnlyForLookups) {
    for (const auto& [type, rows] : {std::pair{AruTyyp::Lao, 26}, std::pair{AruTyyp::Kassa, 5}}) {
        AruParamList params;
        FillAruParams(params, type);
        ASSERT_EQ(params.Count(), rows);
        TfmLAruParamsInput form(nullptr, QStringLiteral("Laoseis"), QStringLiteral("Laoseis"), params, {});
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Aruande tingimused: Laoseis"));
        for (int i = 0; i < rows; ++i) {
            ASSERT_NE(form.paramEdit(i), nullptr) << i;
            auto* button = form.findChild<QPushButton*>(QStringLiteral("btLookup%1").arg(i));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(!button->isHidden(), params.Get(i)->LookupSource != 0) << i;
        }
        EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("edEdit%1").arg(rows)), nullptr);
    }
}

TEST_F(LAruRunTest, OkTakesValuesAndRefusesBadInput) {
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    AruParamList params;
    FillAruParams(params, AruTyyp::Kassa);
    params.Get(1)->Required = true;
    TfmLAruParamsInput form(nullptr, QString(), QStringLiteral("Kassad"), params, {});
    form.show();
    typeInto(form.paramEdit(0), QStringLiteral("1;2"));
    form.BitBtn1->click();
    ASSERT_EQ(dialogs.Messages(), (QStringList{QStringLiteral("Partner : Muutuja väärtustamine on kohustuslik")}));
    EXPECT_EQ(form.result(), 0);

    typeInto(form.paramEdit(1), QStringLiteral("7"));
    typeInto(form.edAlgusKuup, QStringLiteral("31.02.2026"));
    form.BitBtn1->click();
    EXPECT_TRUE(dialogs.Messages().last().contains(QStringLiteral("ei ole sobiv väärtus kuupäevale")));
    EXPECT_EQ(form.result(), 0);

    typeInto(form.edAlgusKuup, QStringLiteral("1.1.2026"));
    QTest::keyClick(form.BitBtn1, Qt::Key_Space);
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    EXPECT_EQ(form.StartDate, QDate(2026, 1, 1));
    EXPECT_EQ(form.EndDate, QDate::currentDate());
    EXPECT_EQ(params.Get(0)->AsString(), QStringLiteral("1;2"));
    EXPECT_EQ(params.Get(1)->AsString(), QStringLiteral("7"));
    EXPECT_FALSE(params.Get(2)->IsDefined());
}

TEST_F(LAruRunTest, SavedValuesComeBackPerReportWhenKeptApart) {
    bool apart = false;
    TLAruParamsInputContext c;
    c.mainIniFileName = [this] { return ini; };
    c.reportPreference = [&apart](const QString& box) {
        return box == QLatin1String("cbLaoAruandedEraldi") ? apart : true;
    };
    const auto saveAndReload = [&](const QString& key, const QString& value, const QString& reloadKey) {
        AruParamList params;
        FillAruParams(params, AruTyyp::Lao);
        {
            TfmLAruParamsInput form(nullptr, key, key, params, c);
            typeInto(form.paramEdit(12), value);
            form.SaveParams();
        }
        TfmLAruParamsInput again(nullptr, reloadKey, reloadKey, params, c);
        again.LoadParams();
        return std::pair{again.paramEdit(12)->text(), again.paramEdit(13)->text()};
    };
    EXPECT_EQ(saveAndReload(QStringLiteral("A"), QStringLiteral("G2"), QStringLiteral("B")),
              (std::pair{QStringLiteral("G2"), QString()}));
    apart = true;
    EXPECT_EQ(saveAndReload(QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("B")),
              (std::pair{QString(), QString()}));
    EXPECT_EQ(saveAndReload(QStringLiteral("B"), QStringLiteral("Y"), QStringLiteral("B")),
              (std::pair{QStringLiteral("Y"), QString()}));
}

TEST_F(LAruRunTest, ChosenDescriptionRunsIntoGridsAndRunsAgainFromItsLines) {
    int dialogsShown = 0;
    context.execDialog = [&](QDialog& d) {
        ++dialogsShown;
        d.show();
        if (auto* chooser = qobject_cast<TfmMaaraLAru*>(&d)) {
            chooser->PageControl1->setCurrentIndex(1);
            chooser->BitBtn1->click();
        } else if (auto* form = qobject_cast<TfmLAruParamsInput*>(&d)) {
            typeInto(form->edAlgusKuup, QStringLiteral("01.01.2026"));
            typeInto(form->edLopuKuup, QStringLiteral("31.12.2026"));
            typeInto(form->paramEdit(0), QStringLiteral("1"));
            QTest::keyClick(form->BitBtn1, Qt::Key_Space);
        }
        return d.result();
    };
    ASSERT_TRUE(RunLAruanne(context, AruTyyp::Lao, nullptr));
    ASSERT_EQ(shown.size(), 1u);
    auto* window = qobject_cast<TfmLAruMDI*>(shown[0].get());
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->gridCount(), 3);
    EXPECT_EQ(window->grid(1)->model()->rowCount(), 2);
    const QStringList lines = *window->GetTSParams();
    EXPECT_TRUE(lines.contains(QStringLiteral("LADU=1"))) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("edARU_ID_Hidden=1601")));
    EXPECT_TRUE(lines.contains(QStringLiteral("PageControl1=1")));

    // The stock chooser is confirmed unseen with given lines; the form
    // shows the values again.
    dialogsShown = 0;
    context.execDialog = [&](QDialog& d) {
        ++dialogsShown;
        auto* form = qobject_cast<TfmLAruParamsInput*>(&d);
        EXPECT_NE(form, nullptr);
        if (form) {
            EXPECT_EQ(form->paramEdit(0)->text(), QStringLiteral("1"));
            form->BitBtn1->click();
        }
        return d.result();
    };
    ASSERT_TRUE(RunLAruanne(context, AruTyyp::Lao, &lines));
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(LAruRunTest, CancelledFormOrEmptyListOpensNothing) {
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    context.execDialog = [&](QDialog& d) {
        if (auto* chooser = qobject_cast<TfmMaaraLAru*>(&d)) {
            chooser->PageControl1->setCurrentIndex(0);
            chooser->BitBtn1->click();
            if (chooser->result() != QDialog::Accepted)
                chooser->reject();
        } else {
            d.reject();
        }
        return d.result();
    };
    EXPECT_FALSE(RunLAruanne(context, AruTyyp::Kassa, nullptr));
    EXPECT_EQ(dialogs.Messages(), (QStringList{QStringLiteral("Puudub valitud aruanne")}));
    EXPECT_TRUE(shown.empty());
}
