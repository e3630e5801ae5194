#pragma once

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/scripted_user_dialogs.h"
#include "core/util/vardata.h"
#include "ledger/autopost/contdesc.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "posting/docdesc/dokdescsets.h"
#include "tests/support/maindata_fixture.h"
#include "ui/lookup/otsija.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/subledger/reskwriterhandle.h"

#include <QBuffer>

#include <initializer_list>
#include <memory>

namespace zq::test {

// The demo company opened by the finance main data module, its stock types
// loaded and a stock-document engine on them; dialogs are scripted.
class LDokTest : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        prepareDatabases();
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
        engine = std::make_unique<zq::stockdocs::TdmLDokDesktop>(zq(), *otsija);
        // As the program hands it over: the posting functions read the
        // items' account classes through it.
        enginePartners = std::make_unique<zq::partners::TdmPartnerData>(zq());
        engineLadu = std::make_unique<zq::ledger::TdmLaduMainData>(zq(), *enginePartners);
        engine->SetLaduMainData(engineLadu.get());
    }
    void TearDown() override {
        engine.reset();
        engineLadu.reset();
        enginePartners.reset();
        sets.reset();
        otsija.reset();
        dm.reset();
        m_dialogsScope.reset();
        MainDataTest::TearDown();
    }
    // Rows and settings the company reads when it opens.
    virtual void prepareDatabases() {}
    zq::ledger::TdmZQMainData& zq() { return static_cast<zq::ledger::TdmZQMainData&>(*dm); }

    void selectType(const char* code) {
        sets->LoadDokTypes(false);
        zq::posting::LDokFullDesc* desc = sets->findStock(QLatin1String(code), QLatin1String(code));
        ASSERT_NE(desc, nullptr);
        engine->SelectTehLiik(*desc);
    }
    // A new document of the selected type dated in the open year, with the
    // warehouse on the side the type moves.
    int newDok(const char* ladu, int laduId = 1) {
        const int id = engine->CreateDok(0, QString());
        EXPECT_GT(id, 0);
        setHead("DOK_KUUP", QDate(2026, 1, 15));
        setHead(ladu, laduId);
        setHead("VAL_KOOD", QStringLiteral("EUR"));
        engine->quLDokHead().post();
        return id;
    }
    void setHead(const char* field, const QVariant& v) {
        if (!engine->quLDokHead().isEditing())
            engine->quLDokHead().edit();
        engine->quLDokHead().setValue(QLatin1String(field), v);
    }
    // A row of a document as typed: item, quantity and price.
    struct Line {
        const char* art;
        const char* kogus;
        const char* hind;
    };
    void addRow(const QString& art, const QString& kogus, const QString& hind) {
        zq::db::QueryDataSet& rows = engine->quLDokRead();
        rows.append();
        rows.setValue(QStringLiteral("ART_ID"), art);
        rows.fieldByName(QStringLiteral("KOGUS")).setText(kogus);
        rows.fieldByName(QStringLiteral("HIND_VAL")).setText(hind);
        rows.fieldByName(QStringLiteral("KOKKU_VAL"))
            .setText((zq::Decimal::fromString(kogus) * zq::Decimal::fromString(hind)).toString());
        rows.post();
    }
    void addRows(std::initializer_list<Line> lines) {
        for (const Line& l : lines)
            addRow(QLatin1String(l.art), QLatin1String(l.kogus), QLatin1String(l.hind));
    }
    // Confirms and closes the open document; a failure says why.
    void confirmAndClose() {
        EXPECT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString()
                                        << dialogs.Messages().join(QStringLiteral(" | ")).toStdString();
        engine->CloseDok();
    }
    QVariant value(const QString& sql, const QVariantMap& params = {}) {
        return selectAsOwner(sysFirma, sql, params);
    }
    int headState(int id) {
        return value(QStringLiteral("SELECT STATE FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"),
                     {{QStringLiteral("ID"), id}})
            .toInt();
    }
    // A stock posting description stored under KONT_ID 50 and given to the
    // sales type: the receivable against sales of the rows' total.
    void storeSalesDescription() {
        using zq::util::VarData;
        zq::autopost::ContDesc desc;
        desc.Name = QStringLiteral("Laomüük");
        auto* group = new zq::autopost::ContVarGroup(QStringLiteral("HEADER_GROUP"));
        desc.Groups.Add(group);
        for (const auto& [name, type] : {std::pair{QStringLiteral("DOK_KUUP"), int(VarData::Date)},
                                         std::pair{QStringLiteral("DOK_NR"), int(VarData::String)}}) {
            auto* var = new zq::autopost::ContVariableDesc;
            var->VarName = name;
            var->VarLabel = name;
            var->DataType = type;
            group->Variables.Add(var);
        }
        auto* rows = new zq::autopost::ContVarGroup(QStringLiteral("ARVE_READ"));
        desc.Groups.Add(rows);
        auto* kokku = new zq::autopost::ContVariableDesc;
        kokku->VarName = QStringLiteral("RIDA_KOKKU_VAL");
        kokku->VarLabel = QStringLiteral("Rea summa");
        kokku->DataType = int(VarData::Double);
        rows->Variables.Add(kokku);
        zq::autopost::TRowDesc& d = *rows->Rows.Get(rows->NewRow(-1));
        d.ReaNimi = QStringLiteral("NOUE");
        d.Konto = QStringLiteral("1200");
        d.DSumma = QStringLiteral("RIDA_KOKKU_VAL");
        zq::autopost::TRowDesc& k = *rows->Rows.Get(rows->NewRow(-1));
        k.ReaNimi = QStringLiteral("TULU");
        k.Konto = QStringLiteral("4000");
        k.KSumma = QStringLiteral("RIDA_KOKKU_VAL");
        desc.Header.KandeKuupVar = QStringLiteral("DOK_KUUP");
        desc.Header.DokKuupVar = QStringLiteral("DOK_KUUP");
        desc.Header.DefVal = QStringLiteral("EUR");
        desc.Header.KandeSelgitus = QStringLiteral("Laomüük <#DOK_NR#>");
        desc.Header.DokTegNrVar = QStringLiteral("DOK_NR");
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        desc.SaveToStream(buffer);
        execAsOwner(
            sysFirma,
            {QStringLiteral(
                 "INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI, KONT_SISU) VALUES (50, 'Laomüük', "
                 ":SISU)"),
             QStringLiteral("UPDATE TEH_LIIK SET KONT_ID = 50, KONT_OMA = 2 WHERE TEH_LIIK_KOOD = 'MYA'")},
            {{QStringLiteral("SISU"), buffer.data()}});
    }

    zq::util::ScriptedUserDialogs dialogs;
    // A second engine over the fixture's data for mass posting, one that
    // posts again what is posted already; its problems go into the list.
    std::unique_ptr<zq::stockdocs::TdmLDokDesktop> massPoster(QStringList& problems) {
        sets->LoadDokTypes(false);
        auto mass = std::make_unique<zq::stockdocs::TdmLDokDesktop>(zq(), *otsija);
        mass->SetLaduMainData(engineLadu.get());
        mass->SetDokDescSets(sets.get());
        mass->ProblemList = &problems;
        mass->MassOptions.repostPosted = true;
        return mass;
    }

    std::unique_ptr<zq::lookup::TdmOtsija> otsija;
    std::unique_ptr<zq::posting::TDokDescSets> sets;
    // The engine's warehouse main data, on the partner data it reads.
    std::unique_ptr<zq::partners::TdmPartnerData> enginePartners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> engineLadu;
    std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine;

private:
    std::unique_ptr<zq::util::UserDialogsScope> m_dialogsScope;
};

} // namespace zq::test
