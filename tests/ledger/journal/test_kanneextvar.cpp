// An outside document posted straight into its entry by the demo's cash
// receipt description: the header and rows as the description builds them,
// a regeneration that keeps the entry number, a missing entry date that
// discards the version, the reference memory, and the running totals the
// rows read, the same as the engine's.

#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/autopost/contdesc.h"
#include "ledger/autopost/continpvar.h"
#include "ledger/autopost/contvargroup.h"
#include "ledger/autopost/contvariabledesc.h"
#include "ledger/autopost/trowdesc.h"
#include "ledger/journal/kanne_konteeri.h"
#include "ledger/journal/kanne_viide.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/desktop/dmkanneextvar.h"
#include "tests/ledger/journal/kanne_fixture.h"
#include "tests/posting/desktop/kanne_test_aknad.h"
#include "tests/support/konteeri_vars.h"
#include "tests/support/maindata_fixture.h"
#include "ui/lookup/otsija.h"

#include <iterator>
#include <map>
#include <memory>
#include <optional>

namespace zq::test {
namespace {

using zq::autopost::ContDesc;
using zq::autopost::ContInpVar;
using zq::autopost::ContVarGroup;
using zq::autopost::TRowDesc;
using zq::posting::TdmKanneExtVar;
using zq::util::VarData;

// A description whose every row shows one running total in its text, read
// before the row's own amounts count: two header rows, an item group whose
// row is written twice for each item, and a summary row that balances the
// entry. The document type and transaction type stay those loaded.
void fillTotalsProbe(ContDesc& desc, const QString& total) {
    const QString dokTyyp = desc.Name2, tehLiik = desc.Name3;
    desc.Clear();
    desc.Name = QStringLiteral("Summade proov");
    desc.Name2 = dokTyyp;
    desc.Name3 = tehLiik;
    const auto group = [&desc](const char* name) -> ContVarGroup& {
        auto* g = new ContVarGroup(QLatin1String(name));
        desc.Groups.Add(g);
        return *g;
    };
    const auto variable = [](ContVarGroup& g, const char* name, int type) {
        auto* v = new zq::autopost::ContVariableDesc;
        v->VarName = QLatin1String(name);
        v->DataType = type;
        g.Variables.Add(v);
    };
    const auto row = [&total](ContVarGroup& g, const char* name, const char* konto) -> TRowDesc& {
        TRowDesc& r = *g.Rows.Get(g.NewRow(-1));
        r.ReaNimi = QLatin1String(name);
        r.Konto = QLatin1String(konto);
        r.ReaString = QStringLiteral("<#") + total + QStringLiteral("#>");
        return r;
    };
    ContVarGroup& head = group("HEADER_GROUP");
    variable(head, "DOK_KUUP", VarData::Date);
    variable(head, "DOK_NR", VarData::Int);
    ContVarGroup& items = group("READ");
    variable(items, "READ.SUMMA", VarData::Double);
    ContVarGroup& summary = group("SUMMARY_GROUP");
    row(head, "KULU", "5000").DSumma = QStringLiteral("100.25");
    row(head, "TULU", "4000").KSumma = QStringLiteral("30");
    TRowDesc& item = row(items, "REA_TULU", "4000");
    item.KSumma = QStringLiteral("READ.SUMMA");
    item.RepeatCond = QStringLiteral("$Y$_CURRENT_K<READ.SUMMA*2");
    row(summary, "VOLG", "2000").KSumma = QStringLiteral("$Y$_TOTAL_D-$Y$_TOTAL_K");
    desc.Header.KandeKuupVar = QStringLiteral("DOK_KUUP");
    desc.Header.DokKuupVar = QStringLiteral("DOK_KUUP");
    desc.Header.DefVal = QStringLiteral("EUR");
    desc.Header.DokTegNrVar = QStringLiteral("DOK_NR");
}

// The probe's document: its date and number, and two items of 10 and 20.
void answerTotalsProbe(KonteeriVars& k, size_t& item) {
    static const double amounts[] = {10, 20};
    k.first = [&item](ContVarGroup&) {
        item = 0;
        return true;
    };
    k.next = [&item](ContVarGroup&) { return ++item < std::size(amounts); };
    k.get = [&item](ContInpVar& v) {
        if (v.name() == QLatin1String("DOK_KUUP"))
            v.SetAsDateTime(QDateTime(QDate(2026, 3, 10), QTime()));
        else if (v.name() == QLatin1String("DOK_NR"))
            v.SetAsInt(78);
        else if (v.name() == QLatin1String("READ.SUMMA"))
            v.SetAsDouble(amounts[item]);
    };
}

// The row texts of the entry in their order, read in the module's own
// transaction, joined by "|".
QString rowTexts(zq::journal::TdmKanne& k, int headId) {
    zq::db::Query q(k.trKanne(), QStringLiteral("SELECT REA_SELGITUS FROM KANDE_READ WHERE HEAD_ID = :H "
                                                "ORDER BY REA_ID"));
    q.setParam(QStringLiteral("H"), headId);
    q.open();
    QStringList texts;
    while (q.next())
        texts << q.value(0).toString();
    q.close();
    return texts.join(u'|');
}

class KanneExtVar : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        m_dialogsScope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Warehouse);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        otsija = std::make_unique<zq::lookup::TdmOtsija>(zq());
    }
    void TearDown() override {
        vars.reset();
        lent.reset();
        module.reset();
        otsija.reset();
        dm.reset();
        m_dialogsScope.reset();
        MainDataTest::TearDown();
    }
    zq::ledger::TdmZQMainData& zq() { return static_cast<zq::ledger::TdmZQMainData&>(*dm); }
    QVariant value(const QString& sql, const QVariantMap& params = {}) {
        return selectAsOwner(sysFirma, sql, params);
    }
    // The module as a caller sets it up for the demo's cash receipt type:
    // the document's date, number and amount as the header's variables.
    TdmKanneExtVar& make() {
        vars.reset();
        lent.reset();
        auto nextPicking = std::make_unique<PickingBroker>(*otsija);
        module = std::make_unique<TdmKanneExtVar>(zq(), *otsija, nullptr, nextPicking.get());
        lent = std::make_unique<zq::posting::TKanneDesktopKuulajaScope>(*module, kuulaja);
        picking = std::move(nextPicking);
        vars = std::make_unique<KonteeriVars>(*module);
        vars->get = [this](ContInpVar& v) {
            if (v.name() == QLatin1String("DOK_KUUP")) {
                if (kuup)
                    v.SetAsDateTime(QDateTime(*kuup, QTime()));
                else
                    v.Assign(zq::util::VarData(zq::util::VarData::Date));
            } else if (v.name() == QLatin1String("DOK_NR")) {
                v.SetAsInt(dokNr);
            } else if (v.name() == QLatin1String("SUMMA")) {
                v.SetAsDouble(summa);
            }
        };
        kuulaja.onPosted = [this](int headId, int kandeNr) {
            postedHead = headId;
            postedNr = kandeNr;
        };
        EXPECT_TRUE(module->LoadTehLiik(QStringLiteral("KSO")));
        module->ParitoluKood = 23;
        return *module;
    }
    QString rows(int headId) {
        return value(
                   QStringLiteral("SELECT LIST(X, ' ') FROM (SELECT TRIM(KONTO_NR) || ':' || "
                                  "CAST(COALESCE(D_SUM, 0) - COALESCE(K_SUM, 0) AS NUMERIC(18,2)) || ':' || "
                                  "COALESCE(TRIM(RVK_ID), '-') || ':' || COALESCE(REA_SELGITUS, '') AS X "
                                  "FROM KANDE_READ WHERE HEAD_ID = :H ORDER BY REA_ID)"),
                   {{QStringLiteral("H"), headId}})
            .toString();
    }
    QVariant head(int headId, const char* column) {
        return value(
            QStringLiteral("SELECT %1 FROM KANDE_HEAD WHERE HEAD_ID = :H").arg(QLatin1String(column)),
            {{QStringLiteral("H"), headId}});
    }

    zq::util::ScriptedUserDialogs dialogs;
    std::unique_ptr<zq::lookup::TdmOtsija> otsija;
    // The desktop's look-ups, with the reference pick the test's when it
    // sets one.
    struct PickingBroker : zq::posting::TKanneDesktopBroker {
        using TKanneDesktopBroker::TKanneDesktopBroker;
        std::function<QString(zq::journal::TViideOtsing&)> pick;
        std::optional<QString> PickViideForEntry(zq::journal::TViideOtsing& request) override {
            return pick ? pick(request) : TKanneDesktopBroker::PickViideForEntry(request);
        }
    };
    std::unique_ptr<PickingBroker> picking;
    std::unique_ptr<TdmKanneExtVar> module;
    // The document the module reads, made with the module.
    std::unique_ptr<KonteeriVars> vars;
    std::optional<QDate> kuup = QDate(2026, 3, 10);
    int dokNr = 77;
    double summa = 25.455;
    int postedHead = 0, postedNr = 0;
    // Who hears the module's posted entries, lent to each module made.
    TestKanneKuulaja kuulaja;
    std::unique_ptr<zq::posting::TKanneDesktopKuulajaScope> lent;

private:
    std::unique_ptr<zq::util::UserDialogsScope> m_dialogsScope;
};

TEST_F(KanneExtVar, ANewEntryIsWrittenAsTheDescriptionSaysAndPosted) {
    TdmKanneExtVar& m = make();
    EXPECT_EQ(m.ResultKandeNr, 0);
    ASSERT_TRUE(m.NewKanne()) << dialogs.Messages().join(u'\n').toStdString();
    ASSERT_GT(postedHead, 0);
    EXPECT_GT(m.ResultKandeNr, 0);
    EXPECT_EQ(postedNr, m.ResultKandeNr);
    EXPECT_EQ(head(postedHead, "KANDE_NR").toInt(), m.ResultKandeNr);
    EXPECT_EQ(head(postedHead, "STATE").toInt(), 0);
    EXPECT_EQ(head(postedHead, "KANDE_KUUP").toDate(), QDate(2026, 3, 10));
    EXPECT_EQ(head(postedHead, "DOK_KUUP").toDate(), QDate(2026, 3, 10));
    EXPECT_EQ(head(postedHead, "DOK_TYYP").toString().trimmed(), QStringLiteral("KSO"));
    EXPECT_EQ(head(postedHead, "TEH_LIIK").toString().trimmed(), QStringLiteral("KSO"));
    EXPECT_EQ(head(postedHead, "VAL_KOOD").toString().trimmed(), QStringLiteral("EUR"));
    EXPECT_EQ(head(postedHead, "PVAL_KOOD").toString().trimmed(), QStringLiteral("EUR"));
    EXPECT_EQ(head(postedHead, "DOK_TEG_NR").toString().trimmed(), QStringLiteral("77"));
    EXPECT_EQ(head(postedHead, "KANDE_SELGITUS").toString(), QStringLiteral("Kassa sissetulek 77"));
    EXPECT_EQ(head(postedHead, "PARITOLU").toInt(), 23);
    EXPECT_TRUE(head(postedHead, "PROJEKT_ID").isNull());
    // Cents half to even; the counter row carries the cash-flow class.
    EXPECT_EQ(rows(postedHead),
              QStringLiteral("1000:25.46:-:Kassa sissetulek 77 1200:-25.46:1:Kassa sissetulek 77"));
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

TEST_F(KanneExtVar, PostingAgainKeepsTheEntryNumberAndTheDocumentNumber) {
    TdmKanneExtVar& m = make();
    ASSERT_TRUE(m.NewKanne());
    const int first = postedHead;
    const int nr = m.ResultKandeNr;
    summa = 30;
    ASSERT_TRUE(m.EditKanne(first, QStringLiteral("KSO"), 555, nr))
        << dialogs.Messages().join(u'\n').toStdString();
    const int second = postedHead;
    EXPECT_NE(second, first);
    EXPECT_EQ(m.ResultKandeNr, nr);
    EXPECT_EQ(head(second, "KANDE_NR").toInt(), nr);
    EXPECT_EQ(head(second, "STATE").toInt(), 0);
    EXPECT_NE(head(first, "STATE").toInt(), 0);
    EXPECT_EQ(head(second, "DOK_NR").toInt(), 555);
    EXPECT_EQ(rows(second),
              QStringLiteral("1000:30.00:-:Kassa sissetulek 77 1200:-30.00:1:Kassa sissetulek 77"));
    // Another document type before: the document number is not carried over.
    summa = 31;
    ASSERT_TRUE(m.EditKanne(second, QStringLiteral("KVO"), 556, nr));
    EXPECT_TRUE(head(postedHead, "DOK_NR").isNull());
    // No version to make: false at once, nothing shown.
    EXPECT_FALSE(m.EditKanne(999999, QStringLiteral("KSO"), 1, nr));
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

TEST_F(KanneExtVar, AMissingEntryDateDiscardsTheVersion) {
    TdmKanneExtVar& m = make();
    const int valid = value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE STATE = 0")).toInt();
    const int all = value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD")).toInt();
    kuup.reset();
    EXPECT_FALSE(m.NewKanne());
    EXPECT_EQ(m.ResultKandeNr, 0);
    EXPECT_EQ(postedHead, 0);
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(dialogs.Messages().first(), QStringLiteral("Viga: Kande kuupäev puudub!"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE STATE = 0")).toInt(), valid);
    // The discarded new entry is gone.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD")).toInt(), all);
}

TEST_F(KanneExtVar, TheSameReferenceRequestIsAnsweredFromMemory) {
    TdmKanneExtVar& m = make();
    EXPECT_EQ(m.LastViideId, 0);
    EXPECT_TRUE(m.LastViideNr.isEmpty());
    const int id = m.FindAddViide(QStringLiteral("EXT-1"), 0, QStringLiteral("Ext"), QString(), 1, true);
    ASSERT_GT(id, 0);
    EXPECT_EQ(m.LastViideId, id);
    EXPECT_EQ(m.LastViideNr, QStringLiteral("EXT-1"));
    // Committed at once, in its own transaction.
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM ARVE WHERE ARVE_ID = :ID"), {{QStringLiteral("ID"), id}})
            .toInt(),
        1);
    // Gone from the database, the remembered answer still comes back.
    execAsOwner(sysFirma, {QStringLiteral("DELETE FROM ARVE WHERE ARVE_ID = %1").arg(id)});
    EXPECT_EQ(m.FindAddViide(QStringLiteral("EXT-1"), 0, QStringLiteral("Ext"), QString(), 1, true), id);
    // A request that finds nothing asks again and is not remembered.
    EXPECT_EQ(m.FindAddViide(QStringLiteral("EXT-2"), 0, QStringLiteral("Ext"), QString(), 1, false), 0);
    EXPECT_EQ(m.LastViideId, id);
    EXPECT_EQ(m.LastViideNr, QStringLiteral("EXT-1"));
}

// Every total the engine answers, read by the rows of one small entry: the
// module that writes its rows straight into the database knows each name and
// gives the value the engine gives for the same description and document.
TEST_F(KanneExtVar, EveryTotalTheEngineKnowsHasTheEnginesValue) {
    // The rows: KULU 100.25 debit, TULU 30 credit, REA_TULU 10, 10, 20, 20
    // credit, VOLG the 10.25 left; the row currency is the base currency.
    const std::map<QString, QString> expected = {
        {QStringLiteral("$Y$_TOTAL_D"), QStringLiteral("0.00|100.25|100.25|100.25|100.25|100.25|100.25")},
        {QStringLiteral("$Y$_TOTAL_K"), QStringLiteral("0.00|0.00|30.00|40.00|50.00|70.00|90.00")},
        {QStringLiteral("$Y$_CURRENT_D"), QStringLiteral("0.00|0.00|0.00|0.00|0.00|0.00|0.00")},
        {QStringLiteral("$Y$_CURRENT_K"), QStringLiteral("0.00|0.00|0.00|10.00|0.00|20.00|0.00")},
        {QStringLiteral("$Y$_CURRENT_D_VAL"), QStringLiteral("0.00|0.00|0.00|0.00|0.00|0.00|0.00")},
        {QStringLiteral("$Y$_CURRENT_K_VAL"), QStringLiteral("0.00|0.00|0.00|10.00|0.00|20.00|0.00")},
        {QStringLiteral("$Y$_GROUP_D"), QStringLiteral("0.00|100.25|0.00|0.00|0.00|0.00|0.00")},
        {QStringLiteral("$Y$_GROUP_K"), QStringLiteral("0.00|0.00|0.00|10.00|20.00|40.00|0.00")},
        {QStringLiteral("$Y$_GROUP_D_VAL"), QStringLiteral("0.00|100.25|0.00|0.00|0.00|0.00|0.00")},
        {QStringLiteral("$Y$_GROUP_K_VAL"), QStringLiteral("0.00|0.00|0.00|10.00|20.00|40.00|0.00")},
        // No row picks a reference.
        {QStringLiteral("$Y$_REF_LOOKUP_SUM"), QStringLiteral("0.00|0.00|0.00|0.00|0.00|0.00|0.00")},
    };
    TestKanne engine(zq());
    ASSERT_TRUE(engine.LoadTehLiik(QStringLiteral("KSO")));
    TdmKanneExtVar& m = make();
    size_t engineItem = 0, moduleItem = 0;
    KonteeriVars engineVars(engine);
    answerTotalsProbe(engineVars, engineItem);
    answerTotalsProbe(*vars, moduleItem);
    for (const zq::journal::TKonteeriTotal& total : zq::journal::KonteeriTotalsByName({}, 0)) {
        const QString name = QLatin1String(total.name);
        SCOPED_TRACE(name.toStdString());
        fillTotalsProbe(*engine.LoadedContDesc(), name);
        const int engineHead = engine.NewKanne(0);
        engine.Konteeri(true);
        ASSERT_TRUE(engine.errors.isEmpty()) << engine.errors.join(u'\n').toStdString();
        fillTotalsProbe(*m.LoadedContDesc(), name);
        ASSERT_TRUE(m.NewKanne()) << dialogs.Messages().join(u'\n').toStdString();
        const std::string byEngine = rowTexts(engine, engineHead).toStdString();
        EXPECT_EQ(rowTexts(m, postedHead).toStdString(), byEngine);
        const auto it = expected.find(name);
        ASSERT_NE(it, expected.end()) << "a total without its expected values";
        EXPECT_EQ(byEngine, it->second.toStdString());
    }
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

// A row whose reference is picked by its debit balance gives the picked
// item's debt to the rows after it.
TEST_F(KanneExtVar, TheRowsAfterAReferencePickReadItsDebt) {
    TdmKanneExtVar& m = make();
    size_t item = 0;
    answerTotalsProbe(*vars, item);
    const int viide = m.FindAddViide(QStringLiteral("EXT-9"), 0, QStringLiteral("Ext"), QString(), 1, true);
    ASSERT_GT(viide, 0);
    int picks = 0;
    picking->pick = [&](zq::journal::TViideOtsing& r) {
        ++picks;
        EXPECT_EQ(r.kontoNr, QStringLiteral("5000"));
        r.valitudMidagi = true;
        r.volg = zq::Decimal::fromString(QStringLiteral("12.34"));
        return QString::number(viide);
    };
    ContDesc& desc = *m.LoadedContDesc();
    fillTotalsProbe(desc, QStringLiteral("$Y$_REF_LOOKUP_SUM"));
    desc.FindContVarGroup(QStringLiteral("HEADER_GROUP"))->Rows.Get(0)->ViiteOtsing = 2;
    ASSERT_TRUE(m.NewKanne()) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(picks, 1);
    // The picking row's text is written before its pick.
    EXPECT_EQ(rowTexts(m, postedHead).toStdString(), "0.00|12.34|12.34|12.34|12.34|12.34|12.34");
}

// A payer name the generation confirmed is kept only with an entry that
// was posted: a post that fails after the rows were written puts the
// learnt count back.
TEST_F(KanneExtVar, WhatTheGenerationLearntStaysOnlyWithAPostedEntry) {
    execAsOwner(sysFirma, {QStringLiteral("INSERT INTO PVV_PART_VAST (PVV_PART_V_ID, PVV_PARTNER, AKG_ID, "
                                          "ALLKONTO_NR, KASUTATUD) VALUES (1, 'Saare Kala OÜ', 1, 2, 1)")});
    // The demo's cash receipt with its receivable row's sub-account taken
    // from the payer name.
    const auto withPayer = [this]() -> TdmKanneExtVar& {
        TdmKanneExtVar& made = make();
        ContVarGroup& header = *made.LoadedContDesc()->FindContVarGroup(QStringLiteral("HEADER_GROUP"));
        int payerRows = 0;
        for (int i = 0; i < header.Rows.Count(); ++i)
            if (TRowDesc* r = header.Rows.Get(i); r->Konto.contains(QLatin1String("1200"))) {
                r->Allkonto = QStringLiteral("$ALLK_PVV('Saare Kala OÜ'; ''; '1200')");
                ++payerRows;
            }
        EXPECT_EQ(payerRows, 1);
        return made;
    };
    const auto kasutatud = [this] {
        return value(QStringLiteral("SELECT KASUTATUD FROM PVV_PART_VAST WHERE PVV_PART_V_ID = 1")).toInt();
    };
    // The demo's number 2 of the group has two names; the learnt payer name
    // matches at the first of them.
    const QString question = QStringLiteral("Nimele 'Saare Kala OÜ' vastab allkonto 2: 'Saare Kala AS'?");
    dialogs.Answer(zq::util::DialogAnswer::Yes, question);
    withPayer();
    kuulaja.onPosted = [](int, int) { throw zq::util::EZQError(QStringLiteral("Järeltöötlus ebaõnnestus")); };
    EXPECT_FALSE(module->NewKanne());
    EXPECT_EQ(kasutatud(), 1);
    dialogs.Answer(zq::util::DialogAnswer::Yes, question);
    ASSERT_TRUE(withPayer().NewKanne()) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(kasutatud(), 2);
    EXPECT_EQ(
        value(QStringLiteral("SELECT ALLKONTO_NR FROM KANDE_READ WHERE HEAD_ID = :H AND KONTO_NR = '1200'"),
              {{QStringLiteral("H"), postedHead}})
            .toInt(),
        2);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
} // namespace zq::test
