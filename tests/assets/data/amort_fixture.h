#pragma once

#include "assets/data/dmpohivarad.h"
#include "assets/data/dmpvakt.h"
#include "assets/data/pvaktkanne.h"
#include "assets/data/pvamordiarvutus.h"
#include "assets/data/pvkomparuanne.h"
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/scripted_user_dialogs.h"
#include "core/util/vardata.h"
#include "ledger/autopost/contdesc.h"
#include "ledger/autopost/contvargroup.h"
#include "ledger/autopost/contvariabledesc.h"
#include "ledger/autopost/trowdesc.h"
#include "ledger/maindata/zqmaindata.h"
#include "tests/support/maindata_fixture.h"

#include <QBuffer>

#include <functional>
#include <memory>

namespace zq::test {

// An amount of four places rounded half up to the cent, worked out from its
// digits apart from the code under test: the cents a depreciation act posts.
inline QString halfUpCents(const zq::Decimal& amount) {
    const std::int64_t m = amount.rescaled(4).mantissa();
    const std::int64_t cents = m >= 0 ? (m + 50) / 100 : -((-m + 50) / 100);
    return zq::Decimal(cents, 2).toString();
}

// The demo company opened as the fixed-assets program opens it, with the
// journal bridge and the depreciation run on it. The depreciation type
// AMORT posts each act row's AMORT from the cost account to the
// accumulated depreciation.
class AmortTest : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        m_dialogsScope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        // The demo's assets and most cases' own are depreciated from 2025,
        // a year the demo has closed: here its books are locked only up to
        // 2024, as they were while 2025 was depreciated.
        execAsOwner(sysCentral, {QStringLiteral("UPDATE FIR_LUKK SET LUKUS_KUNI = '2024-12-31' "
                                                "WHERE FIR_KOOD = 'DEMO' AND MOODULI_ID = 0")});
    }
    void TearDown() override {
        run.reset();
        kanne.reset();
        pv.reset();
        dm.reset();
        m_dialogsScope.reset();
        MainDataTest::TearDown();
    }

    // perMonth: PV_AMORDI_PER 0 (month) or 1 (day); konteeriKohe: the
    // depreciation type posts at once.
    void open(int amordiPer = 0, int konteeriKohe = 1) {
        execAsOwner(sysCentral,
                    {QStringLiteral("UPDATE FIRMAD SET PV_AMORDI_PER = :P WHERE FIR_KOOD = 'DEMO'")},
                    {{QStringLiteral("P"), amordiPer}});
        storeDescription(konteeriKohe);
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::FixedAssets);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        pv = std::make_unique<zq::assets::TdmPohiVarad>(*dm);
        kanne = std::make_unique<zq::assets::TPvAktKanne>(zq());
        run = std::make_unique<zq::assets::TPvAmordiArvutus>(*pv, kanne.get());
    }
    zq::ledger::TdmZQMainData& zq() { return static_cast<zq::ledger::TdmZQMainData&>(*dm); }

    // One of the asset reports filled as its window fills it.
    std::unique_ptr<zq::assets::TPvKompAruanne> makeReport(zq::assets::TPvAruandeLiik liik, const QDate& kuni,
                                                           const QDate& alates = {}, bool grupeeri = false) {
        auto aru = std::make_unique<zq::assets::TPvKompAruanne>(*pv, liik);
        aru->kuniKuup = kuni;
        aru->alatesKuup = alates;
        aru->grupeeri = grupeeri;
        zq::db::Transaction tr(dm->dbFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        tr.start();
        zq::db::QueryDataSet q;
        q.setTransaction(&tr);
        aru->SetParams(q);
        q.open();
        aru->Taida(q);
        tr.commit();
        return aru;
    }

    void exec(const QStringList& statements, const QVariantMap& params = {}) {
        execAsOwner(sysFirma, statements, params);
    }
    QVariant value(const QString& sql, const QVariantMap& params = {}) {
        return selectAsOwner(sysFirma, sql, params);
    }
    int count(const QString& sql, const QVariantMap& params = {}) { return value(sql, params).toInt(); }

    // The description of AMORT (document type MO, origin stamped by the
    // bridge): one row pair per valid act row. It replaces the demo's own
    // AMORT, so that a case chooses whether the type posts at once.
    void storeDescription(int konteeriKohe) {
        using namespace zq::autopost;
        ContDesc desc;
        desc.Name = QStringLiteral("Põhivara amortisatsioon");
        desc.Name2 = QStringLiteral("MO");
        desc.Name3 = QStringLiteral("AMORT");
        auto* head = new ContVarGroup(QStringLiteral("HEADER_GROUP"));
        desc.Groups.Add(head);
        addVar(*head, QStringLiteral("DOK_KUUP"), zq::util::VarData::Date);
        addVar(*head, QStringLiteral("PV_NIMI"), zq::util::VarData::String);
        auto* rows = new ContVarGroup(QStringLiteral("AKTI_READ"));
        desc.Groups.Add(rows);
        addVar(*rows, QStringLiteral("AKTI_READ_AMORT"), zq::util::VarData::Double);
        TRowDesc& kulu = *rows->Rows.Get(rows->NewRow(-1));
        kulu.ReaNimi = QStringLiteral("KULU");
        kulu.Konto = QStringLiteral("5300");
        kulu.UseCond = QStringLiteral("AKTI_READ_AMORT<>0");
        kulu.ReaString = QStringLiteral("Kulum <#PV_NIMI#>");
        kulu.DSumma = QStringLiteral("AKTI_READ_AMORT");
        TRowDesc& kulum = *rows->Rows.Get(rows->NewRow(-1));
        kulum.ReaNimi = QStringLiteral("KULUM");
        kulum.Konto = QStringLiteral("1790");
        kulum.UseCond = QStringLiteral("AKTI_READ_AMORT<>0");
        kulum.ReaString = QStringLiteral("Kulum <#PV_NIMI#>");
        kulum.KSumma = QStringLiteral("AKTI_READ_AMORT");
        desc.Header.KandeKuupVar = QStringLiteral("DOK_KUUP");
        desc.Header.DokKuupVar = QStringLiteral("DOK_KUUP");
        desc.Header.KandeSelgitus = QStringLiteral("Amortisatsioon <#PV_NIMI#>");
        desc.Header.DefVal = QStringLiteral("EUR");
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        desc.SaveToStream(buffer);
        exec({QStringLiteral("INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI, KONT_SISU) VALUES (7001, "
                             "'Põhivara amortisatsioon', :S)"),
              QStringLiteral(
                  "UPDATE OR INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, KONT_ID, "
                  "KONT_OMA, KONTEERI_KOHE) VALUES ('MO', 'AMORT', 'Amortisatsioon', 7001, 2, :K) MATCHING "
                  "(TEH_LIIK_KOOD)")},
             {{QStringLiteral("S"), bytes}, {QStringLiteral("K"), konteeriKohe}});
    }
    static void addVar(zq::autopost::ContVarGroup& g, const QString& name, int type) {
        auto* v = new zq::autopost::ContVariableDesc;
        v->VarName = name;
        v->DataType = type;
        g.Variables.Add(v);
    }

    // An asset of one component as its acquisition act sets it, new: nothing
    // depreciated before its acquisition (AMORT of the acquisition row), so
    // the cost less the expected residual value is left to depreciate.
    struct AssetSpec {
        QDate acquired;
        const char* cost = "1200";
        QString principle = QStringLiteral("LIN"); // LIN straight line, RES by resource
        const char* rate = "12";
        const char* expected = "0";
        const char* residual = nullptr; // the cost when not given
        const char* resource = "1000";
        bool external = false;
    };
    int newAsset(const AssetSpec& spec) {
        zq::assets::TdmPvAkt akt(*pv);
        akt.New(zq::assets::PvAktiLiik::Arvele);
        akt.head().dokKuup = spec.acquired;
        akt.head().tehLiikKood = QStringLiteral("PVSOET");
        akt.head().pvNimi = QStringLiteral("Vara %1").arg(++m_assets);
        akt.head().apKood = spec.principle;
        akt.head().valineVara = spec.external;
        zq::assets::TPvAktRida& r = akt.addRow();
        r.pvkNimi = akt.head().pvNimi;
        r.values[QStringLiteral("SOETUSMAKSUMUS")] = dec(spec.cost);
        r.values[QStringLiteral("JAAKVAARTUS")] = dec(spec.residual ? spec.residual : spec.cost);
        r.values[QStringLiteral("EELDATAV_JAAK_VAARTUS")] = dec(spec.expected);
        r.values[QStringLiteral("AMORDI_MAAR")] = dec(spec.rate);
        r.values[QStringLiteral("KOGURESURSS")] = dec(spec.resource);
        r.values[QStringLiteral("JAAKVAARTUS_RESURSIS")] = dec(spec.resource);
        r.values[QStringLiteral("AMORT")] = dec("0");
        akt.Save();
        lastComponent = akt.rows().front().pvKompId;
        return akt.head().pvId;
    }
    int newAsset(const QDate& acquired, const char* cost) {
        AssetSpec spec;
        spec.acquired = acquired;
        spec.cost = cost;
        return newAsset(spec);
    }
    static QVariant dec(const char* text) {
        return QVariant::fromValue(zq::Decimal::fromString(QString::fromLatin1(text)));
    }

    // One line per row of a statement on the company, read committed.
    QStringList lines(const QString& sql, const QVariantMap& params,
                      const std::function<QString(zq::db::Query&)>& line) {
        QStringList out;
        zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        tr.start();
        zq::db::Query q(tr, sql);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
        while (q.next())
            out << line(q);
        tr.commit();
        return out;
    }
    // The valid rows of the asset's depreciation acts as "date amount"
    // lines, by date and project.
    QStringList amortActs(int pvId) {
        return lines(
            QStringLiteral("SELECT H.DOK_KUUP, R.AMORT FROM PV_AKT_HEAD H JOIN PV_AKT_READ R ON "
                           "R.PV_AKT_HEAD_ID = H.PV_AKT_HEAD_ID AND R.DELETED IS NULL WHERE H.PV_ID = "
                           ":P AND H.PV_AKTI_LIIK = 4 AND H.DELETED IS NULL ORDER BY H.DOK_KUUP, "
                           "R.PROJEKT_ID"),
            {{QStringLiteral("P"), pvId}}, [](zq::db::Query& q) -> QString {
                return q.value(0).toDate().toString(QStringLiteral("dd.MM")) + u' ' +
                       zq::Decimal::fromVariant(q.value(1))->toString();
            });
    }

    zq::util::ScriptedUserDialogs dialogs;
    std::unique_ptr<zq::assets::TdmPohiVarad> pv;
    std::unique_ptr<zq::assets::TPvAktKanne> kanne;
    std::unique_ptr<zq::assets::TPvAmordiArvutus> run;
    int lastComponent = 0;

private:
    std::unique_ptr<zq::util::UserDialogsScope> m_dialogsScope;
    int m_assets = 0;
};

} // namespace zq::test
