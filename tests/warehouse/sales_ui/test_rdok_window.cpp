// The cash-document window over its engine with real key events: a receipt
// typed, confirmed into its posted entry, changed as a new version,
// cancelled back and deleted, the missing-data refusal and the question
// before closing unsaved work, each answered by the scripted dialogs.

#include "core/db/querydataset.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/window_services.h"
#include "ui/lookup/otsija.h"
#include "warehouse/sales/dmrdokdesktop.h"
#include "warehouse/sales_ui/fmrdokmdi.h"
#include "warehouse/stockdocs/dokdescsets.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace zq::test {
namespace {

using zq::sales::TfmRDokMDI;
using zq::util::DialogAnswer;

class RDokWindow : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        m_dialogsScope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Finance);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        otsija = std::make_unique<zq::lookup::TdmOtsija>(zq());
        sets = std::make_unique<zq::stockdocs::TDokDescSets>(sysCentral, sysFirma);
        sets->LoadDokTypes(false);
        set.services.dmMainData = dm.get();
        set.services.dmOtsija = otsija.get();
        services = std::make_unique<zq::sales::TRDokWindowServices>(
            zq::sales::TRDokWindowServices{set.services, zq(), *otsija});
        area = std::make_unique<QMdiArea>();
        area->resize(900, 700);
        area->show();
        area->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(area.get()));
    }
    void TearDown() override {
        for (QMdiSubWindow* sub : area->subWindowList()) {
            auto* w = qobject_cast<TfmRDokMDI*>(sub->widget());
            if (w && w->Engine() && (w->GetState() == 3 || w->GetState() == 5))
                w->Engine()->CancelEdit();
            delete sub;
        }
        area.reset();
        services.reset();
        sets.reset();
        otsija.reset();
        dm.reset();
        m_dialogsScope.reset();
        MainDataTest::TearDown();
    }
    zq::ledger::TdmZQMainData& zq() { return static_cast<zq::ledger::TdmZQMainData&>(*dm); }
    zq::stockdocs::RDokFullDesc& type(const char* code) {
        zq::stockdocs::RDokFullDesc* desc =
            sets->cashSet().Find({QLatin1String(code), QLatin1String(code), 1});
        EXPECT_NE(desc, nullptr) << code;
        return *desc;
    }
    TfmRDokMDI* show(TfmRDokMDI* window) {
        if (!window)
            return nullptr;
        QMdiSubWindow* sub = area->addSubWindow(window);
        sub->show();
        area->setActiveSubWindow(sub);
        QApplication::processEvents();
        return window;
    }
    // Clicks into the edit, replaces its text with typed keys and leaves it
    // with Tab, so that the text is written into the record.
    void type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        QApplication::processEvents();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
    }
    QVariant value(const QString& sql, const QVariantMap& params = {}) {
        return selectAsOwner(sysFirma, sql, params);
    }
    int state(int id) {
        return value(QStringLiteral("SELECT STATE FROM R_DOK WHERE R_DOK_HEAD_ID = :ID"),
                     {{QStringLiteral("ID"), id}})
            .toInt();
    }
    bool saw(const QString& fragment) const {
        for (const auto& call : dialogs.Recorded())
            if (call.text.contains(fragment) || call.caption.contains(fragment))
                return true;
        return false;
    }

    zq::util::ScriptedUserDialogs dialogs;
    WindowServicesSet set;
    std::unique_ptr<zq::lookup::TdmOtsija> otsija;
    std::unique_ptr<zq::stockdocs::TDokDescSets> sets;
    std::unique_ptr<zq::sales::TRDokWindowServices> services;
    std::unique_ptr<QMdiArea> area;

private:
    std::unique_ptr<zq::util::UserDialogsScope> m_dialogsScope;
};

TEST_F(RDokWindow, AReceiptTypedWithKeysIsConfirmedChangedCancelledAndDeleted) {
    TfmRDokMDI* w = show(TfmRDokMDI::NewDocument(*services, type("KSO")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetState(), 5);
    EXPECT_TRUE(w->btSobib->isEnabled());
    EXPECT_FALSE(w->btMuuda->isEnabled());
    EXPECT_FALSE(w->Trki1->isEnabled()) << "a version being entered does not print";

    // The amount is missing: the confirmation names it and does nothing.
    type(w->edDokKuup, QStringLiteral("10.03.2026"));
    type(w->edSihtKassa, QStringLiteral("1"));
    type(w->edPartId, QStringLiteral("1"));
    QTest::keyClick(w->btSobib, Qt::Key_Space);
    EXPECT_TRUE(saw(QStringLiteral("Puuduvad vajalikud andmed")));
    EXPECT_TRUE(saw(QStringLiteral("Dokumendi Summa peab olema väärtustatud")));
    EXPECT_EQ(w->GetState(), 5);

    type(w->edSumma, QStringLiteral("25.455"));
    zq::db::QueryDataSet& ds = w->Engine()->quRDok();
    EXPECT_EQ(ds.value(QStringLiteral("SIHT_KASSA")).toInt(), 1);
    EXPECT_EQ(zq::Decimal::fromVariant(ds.value(QStringLiteral("SUMMA")))->rescaled(2).toString(),
              QStringLiteral("25.46"));
    const int id = w->GetDokId();
    QTest::keyClick(w->btSobib, Qt::Key_Space);
    ASSERT_EQ(w->GetState(), 0) << w->Engine()->LastPostError().toStdString() << " "
                                << dialogs.Messages().join(u'|').toStdString();
    EXPECT_FALSE(w->btSobib->isEnabled());
    EXPECT_TRUE(w->btMuuda->isEnabled());
    EXPECT_TRUE(w->miKustuta->isEnabled());
    EXPECT_TRUE(w->Trki1->isEnabled());
    EXPECT_EQ(state(id), 0);
    // The entry is found, posted and balanced.
    EXPECT_EQ(value(QStringLiteral("SELECT LIST(X, ' ') FROM (SELECT R.KONTO_NR || ':' || "
                                   "CAST(COALESCE(R.D_SUM, 0) - COALESCE(R.K_SUM, 0) AS NUMERIC(18,2)) AS X "
                                   "FROM R_DOK D JOIN KANDE_HEAD K ON K.HEAD_ID = D.KANDE_HEAD_ID "
                                   "JOIN KANDE_READ R ON R.HEAD_ID = K.HEAD_ID "
                                   "WHERE D.R_DOK_HEAD_ID = :ID AND K.STATE = 0 ORDER BY R.REA_ID)"),
                    {{QStringLiteral("ID"), id}})
                  .toString(),
              QStringLiteral("1000:25.46 1200:-25.46"));

    // Changed as a new version, the amount typed again, then confirmed.
    QTest::keyClick(w->btMuuda, Qt::Key_Space);
    ASSERT_EQ(w->GetState(), 3);
    EXPECT_EQ(w->GetVersioon(), 2);
    type(w->edSumma, QStringLiteral("30"));
    QTest::keyClick(w->btSobib, Qt::Key_Space);
    ASSERT_EQ(w->GetState(), 0);
    const int second = w->GetDokId();
    EXPECT_EQ(state(id), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT CAST(CAST(SUMMA AS NUMERIC(18,2)) AS VARCHAR(20)) FROM R_DOK "
                                   "WHERE R_DOK_HEAD_ID = :ID"),
                    {{QStringLiteral("ID"), second}})
                  .toString(),
              QStringLiteral("30.00"));

    // A change that is cancelled returns to the valid version.
    QTest::keyClick(w->btMuuda, Qt::Key_Space);
    ASSERT_EQ(w->GetState(), 3);
    QTest::keyClick(w->btTyhista, Qt::Key_Space);
    EXPECT_EQ(w->GetState(), 0);
    EXPECT_EQ(w->GetDokId(), second);

    // Deleting asks first and closes the window.
    dialogs.Answer(DialogAnswer::Yes);
    w->miKustuta->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(saw(QStringLiteral("Kustutame dokumendi?")));
    EXPECT_EQ(state(second), 2);
    EXPECT_TRUE(area->subWindowList().isEmpty() || !area->subWindowList().first()->isVisible());
}

TEST_F(RDokWindow, ClosingUnconfirmedWorkAsksAndLeavesTheVersionWritable) {
    TfmRDokMDI* w = show(TfmRDokMDI::NewDocument(*services, type("KVO")));
    ASSERT_NE(w, nullptr);
    const int id = w->GetDokId();
    type(w->edSumma, QStringLiteral("4"));
    ASSERT_EQ(zq::Decimal::fromVariant(w->Engine()->quRDok().value(QStringLiteral("SUMMA")))
                  ->rescaled(2)
                  .toString(),
              QStringLiteral("4.00"));
    QMdiSubWindow* sub = area->subWindowList().first();
    dialogs.Answer(DialogAnswer::No);
    sub->close();
    QApplication::processEvents();
    EXPECT_TRUE(saw(QStringLiteral("Kas oled kindel, et soovid akent sulgeda?")));
    EXPECT_TRUE(sub->isVisible()) << "No keeps the window";
    dialogs.Answer(DialogAnswer::Yes);
    sub->close();
    QApplication::processEvents();
    EXPECT_EQ(state(id), 5) << "an unconfirmed version stays in its writable state"
                            << dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT CAST(CAST(SUMMA AS NUMERIC(18,2)) AS VARCHAR(20)) FROM R_DOK "
                                   "WHERE R_DOK_HEAD_ID = :ID"),
                    {{QStringLiteral("ID"), id}})
                  .toString(),
              QStringLiteral("4.00"));
    execAsOwner(sysFirma, {QStringLiteral("DELETE FROM R_DOK WHERE R_DOK_HEAD_ID = %1").arg(id)});
}

TEST_F(RDokWindow, ACancelledNewDocumentClosesTheWindow) {
    TfmRDokMDI* w = show(TfmRDokMDI::NewDocument(*services, type("KSO")));
    ASSERT_NE(w, nullptr);
    const int id = w->GetDokId();
    QTest::keyClick(w->btTyhista, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM R_DOK WHERE R_DOK_HEAD_ID = :ID"),
                    {{QStringLiteral("ID"), id}})
                  .toInt(),
              0);
    EXPECT_FALSE(saw(QStringLiteral("Kas oled kindel")));
}

TEST_F(RDokWindow, TheDefaultFileNameIsCompanyTypeAndNumber) {
    TfmRDokMDI* w = show(TfmRDokMDI::NewDocument(*services, type("KSO")));
    ASSERT_NE(w, nullptr);
    const QString nr = w->Engine()->quRDok().value(QStringLiteral("DOK_NR")).toString();
    EXPECT_EQ(w->GetDefaultFileName(QStringLiteral(".pdf")),
              zq().GetFirKood().trimmed() + QStringLiteral("-KSO-") + nr + QStringLiteral(".pdf"));
}

} // namespace
} // namespace zq::test
