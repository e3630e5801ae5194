#pragma once

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/docdesc/dokdescsets.h"
#include "tests/support/maindata_fixture.h"
#include "ui/lookup/otsija.h"
#include "warehouse/sales/dmrdokdesktop.h"
#include "warehouse/subledger/reskwriterhandle.h"

#include <memory>

namespace zq::test {

// The demo company opened by the finance main data module, its cash types
// loaded and a cash-document engine on them; dialogs are scripted.
class RDokEngine : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        m_dialogsScope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Finance);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        // As the warehouse program does: posted documents file their rows
        // into the warehouse sub-ledger.
        zq().SetReskWriterFactory(zq::subledger::ReskontraKanneWriterFactory(
            [this]() -> zq::db::Database& { return zq().GetFirmaBaas(); }));
        otsija = std::make_unique<zq::lookup::TdmOtsija>(zq());
        sets = std::make_unique<zq::posting::TDokDescSets>(sysCentral, sysFirma);
        engine = std::make_unique<zq::sales::TdmRDokDesktop>(zq(), *otsija);
    }
    void TearDown() override {
        engine.reset();
        sets.reset();
        otsija.reset();
        dm.reset();
        m_dialogsScope.reset();
        MainDataTest::TearDown();
    }
    zq::ledger::TdmZQMainData& zq() { return static_cast<zq::ledger::TdmZQMainData&>(*dm); }

    // The type's transaction type of the same code unless one is named.
    void selectType(const char* code, const char* tehLiik = nullptr) {
        sets->LoadDokTypes(false);
        zq::posting::RDokFullDesc* desc =
            sets->cashSet().Find({QLatin1String(code), QLatin1String(tehLiik ? tehLiik : code), 1});
        ASSERT_NE(desc, nullptr) << code;
        engine->SelectTehLiik(*desc);
    }
    // A new document dated in the open year with a cash box and an amount,
    // to partner 1 unless partner is null.
    int newDok(const char* summa, const char* kassaField = "SIHT_KASSA", const char* kassa = "Põhikassa",
               const char* partner = "1") {
        const int id = engine->CreateDok(0);
        EXPECT_GT(id, 0);
        zq::db::QueryDataSet& ds = engine->quRDok();
        if (!ds.isEditing())
            ds.edit();
        ds.setValue(QStringLiteral("DOK_KUUP"), QDate(2026, 3, 10));
        ds.fieldByName(QLatin1String(kassaField)).setText(QString::fromUtf8(kassa));
        if (partner)
            ds.fieldByName(QStringLiteral("PART_ID")).setText(QLatin1String(partner));
        ds.fieldByName(QStringLiteral("SUMMA")).setText(QLatin1String(summa));
        ds.post();
        return id;
    }
    QVariant value(const QString& sql, const QVariantMap& params = {}) {
        return selectAsOwner(sysFirma, sql, params);
    }
    int state(int id) {
        return value(QStringLiteral("SELECT STATE FROM R_DOK WHERE R_DOK_HEAD_ID = :ID"),
                     {{QStringLiteral("ID"), id}})
            .toInt();
    }
    int kanne(int id) {
        return value(QStringLiteral("SELECT KANDE_HEAD_ID FROM R_DOK WHERE R_DOK_HEAD_ID = :ID"),
                     {{QStringLiteral("ID"), id}})
            .toInt();
    }

    zq::util::ScriptedUserDialogs dialogs;
    std::unique_ptr<zq::lookup::TdmOtsija> otsija;
    std::unique_ptr<zq::posting::TDokDescSets> sets;
    std::unique_ptr<zq::sales::TdmRDokDesktop> engine;

private:
    std::unique_ptr<zq::util::UserDialogsScope> m_dialogsScope;
};

} // namespace zq::test
