// A payroll order as a versioned document: saved, edited in a copy, given
// up and deleted through the order procedures; its rows' rules; the payment
// state that freezes the rows; and the confirmation that posts the order
// into its journal entry (origin 52) only when paid and documented, or not
// at all.

#include "core/util/error.h"
#include "core/util/vardata.h"
#include "ledger/autopost/contdesc.h"
#include "ledger/autopost/contvargroup.h"
#include "ledger/autopost/trowdesc.h"
#include "payroll/calc/palgaarvestkaart.h"
#include "tests/payroll/orders/palgaorder_fixture.h"

#include <QBuffer>

#include <functional>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TMakseSeisund;
using zq::payroll::TPalgaOrderRida;

// Runs f and returns the message of the EZQError it throws, or an empty string when it returns
// normally. A missing refusal therefore shows up as a mismatch with the expected text. Any other
// exception type is not caught here and fails the test by itself.
std::string viga(const std::function<void()>& f) {
    try {
        f();
    } catch (const zq::util::EZQError& e) {
        return e.message().toStdString();
    }
    return {};
}

// The order's posting: each pay row as the payable to the employee against
// the bank, dated at the payment.
QString orderiKonteering() {
    using namespace zq::autopost;
    ContDesc desc;
    desc.Name = QStringLiteral("Palgaorder");
    desc.Created = QDateTime(QDate(2026, 1, 2), QTime(9, 0));
    auto* head = new ContVarGroup(QStringLiteral("HEADER_GROUP"));
    desc.Groups.Add(head);
    for (const auto& [name, type] : {std::pair{"MAKSE_KUUP", zq::util::VarData::Date},
                                     std::pair{"PALGAORDERI_NR", zq::util::VarData::Int}}) {
        auto* v = new ContVariableDesc;
        v->VarName = QLatin1String(name);
        v->DataType = type;
        head->Variables.Add(v);
    }
    auto* read = new ContVarGroup(QStringLiteral("PALGAORDERI_READ"));
    desc.Groups.Add(read);
    auto* v = new ContVariableDesc;
    v->VarName = QStringLiteral("SUM_VAL");
    v->DataType = zq::util::VarData::Double;
    read->Variables.Add(v);
    // NewRow returns the index that Get turns into a row. The debit row is filled completely
    // before the second NewRow call, so its reference is not used after the collection has grown.
    TRowDesc& deebet = *read->Rows.Get(read->NewRow(-1));
    deebet.Konto = QStringLiteral("2100");
    deebet.DSumma = QStringLiteral("SUM_VAL");
    deebet.UseCond = QStringLiteral("SUM_VAL<>0");
    TRowDesc& kreedit = *read->Rows.Get(read->NewRow(-1));
    kreedit.Konto = QStringLiteral("1020");
    kreedit.KSumma = QStringLiteral("SUM_VAL");
    // Both rows have the same condition and the same amount, so debit and credit are posted or
    // left out together and the entry stays balanced.
    kreedit.UseCond = QStringLiteral("SUM_VAL<>0");
    // The header refers to variables by name, so these strings must match the names declared in
    // HEADER_GROUP above. One variable serves both dates.
    desc.Header.KandeKuupVar = QStringLiteral("MAKSE_KUUP");
    desc.Header.DokKuupVar = QStringLiteral("MAKSE_KUUP");
    desc.Header.DefVal = QStringLiteral("EUR");
    desc.Header.DokTegNrVar = QStringLiteral("PALGAORDERI_NR");
    desc.Header.KandeSelgitus = QStringLiteral("Palgaorder <#PALGAORDERI_NR#>");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    desc.SaveToStream(buffer);
    // Hex digits can stand directly in the X'...' literal that SetUp builds, with no quoting to
    // take care of. The buffer writes into bytes, so this has to come after SaveToStream.
    return QString::fromLatin1(bytes.toHex());
}

class PalgaOrderDokumentTest : public PalgaOrderTest {
protected:
    // Builds the chain that a confirmation follows: the parameter PALGAORD_TEH_LIIK names the
    // transaction type PALGAORD, whose KONT_ID 2701 leads to the posting description.
    // ARefusedPostingLeavesTheOrderUnconfirmedAndNoEntry breaks this chain one link at a time, so
    // the codes and the id must stay the same in both places.
    void SetUp() override {
        PalgaOrderTest::SetUp();
        exec({QStringLiteral("INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI, KONT_SISU) VALUES (2701, "
                             "'Palgaorder', X'%1')")
                  .arg(orderiKonteering()),
              QStringLiteral(
                  "UPDATE OR INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, KONT_ID, "
                  "KONT_OMA, RES_OPT, AKTIIVNE) VALUES ('MO', 'PALGAORD', 'Palgaorder', 2701, 2, 0, 1) "
                  "MATCHING (TEH_LIIK_KOOD)"),
              QStringLiteral("UPDATE OR INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) VALUES "
                             "('PALGAORD_TEH_LIIK', 'PALGAORD') MATCHING (PARAM_NAME)")});
    }
    // Reads the state from the stored row, so a version can be checked even when the order object
    // is showing another one.
    int state(int id) {
        return value(QStringLiteral("SELECT STATE FROM PALGAORDERI_HEAD WHERE PALGAORDERI_HEAD_ID = :H"),
                     {{QStringLiteral("H"), id}})
            .toInt();
    }
    // A saved order of 1000 paid on 10 December.
    int salvestatud() {
        uusOrder(QDate(2026, 12, 10), {"1000"});
        // EXPECT is needed because an ASSERT cannot be used in a function that returns a value.
        // The caller runs on after a failed save, which is why the first test checks the id before
        // using it.
        EXPECT_TRUE(order->Save());
        return order->Head().palgaorderiHeadId;
    }
    // Counts every entry whatever its state, so it is only useful compared with an earlier count.
    int kanneteArv() { return value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD")).toInt(); }
};

// Follows the state numbers through an order's life: 0 is the saved version, 3 the copy being
// edited, 4 the saved version while its copy is open, 1 a version replaced by a newer one and 2 a
// deleted order.
TEST_F(PalgaOrderDokumentTest, AnOrderIsSavedEditedInACopyAndGivenUpOrSaved) {
    const int id = salvestatud();
    ASSERT_GT(id, 0);
    const int nr = order->Head().palgaorderiNr;
    EXPECT_GT(nr, 0);
    EXPECT_EQ(order->GetState(), 0);

    ASSERT_TRUE(order->StartEdit());
    const int koopia = order->Head().palgaorderiHeadId;
    // The copy is a row of its own with a new id and the next version number, while the order
    // number stays the same.
    EXPECT_NE(koopia, id);
    EXPECT_EQ(order->Head().state, 3);
    EXPECT_EQ(order->Head().versioon, 2);
    EXPECT_EQ(order->Head().palgaorderiNr, nr);
    ASSERT_EQ(order->Read().size(), 1u);
    EXPECT_EQ(state(id), 4);

    // Given up: the saved version is the one shown again.
    ASSERT_TRUE(order->Cancel());
    EXPECT_EQ(order->Head().palgaorderiHeadId, id);
    EXPECT_EQ(state(id), 0);
    // Giving up removes the copy's row altogether; it is not kept under some other state.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PALGAORDERI_HEAD WHERE PALGAORDERI_HEAD_ID = :H"),
                    {{QStringLiteral("H"), koopia}}),
              0);

    ASSERT_TRUE(order->StartEdit());
    // This is a copy of the row, so changing r does nothing to the order until MuudaRida hands it
    // back.
    TPalgaOrderRida r = order->Read()[0];
    r.summa = d("1200");
    order->MuudaRida(0, r);
    ASSERT_TRUE(order->Save());
    // The ids do not swap on saving: the edited copy becomes the current version with state 0, and
    // the former one stays in the table under its old id with state 1.
    EXPECT_EQ(state(id), 1);
    EXPECT_EQ(order->Head().state, 0);
    EXPECT_EQ(order->Read()[0].summa, d("1200"));

    // Deleted and restored; a deleted order cannot be edited.
    ASSERT_TRUE(order->Delete());
    EXPECT_EQ(order->Head().state, 2);
    EXPECT_FALSE(order->StartEdit());
    // With true the same procedure undoes the deletion, and the order returns to state 0.
    ASSERT_TRUE(order->Delete(true));
    EXPECT_EQ(order->Head().state, 0);
}

TEST_F(PalgaOrderDokumentTest, ARowsRulesAndAPaymentUnderWayFreezeTheRows) {
    uusOrder(QDate(2026, 12, 10), {"1000"});
    TPalgaOrderRida puhkus;
    puhkus.tasuLiik = QStringLiteral("PUHK");
    puhkus.summa = d("10");
    // The refused row must not have been added: the order started with one row, and the size of 2
    // checked below leaves room only for the card's row.
    EXPECT_EQ(viga([&] { order->LisaRida(puhkus); }), "Vajalik määrata alustasuliik!");
    TPalgaOrderRida tasuta;
    EXPECT_EQ(viga([&] {
                  order->SetReaVeerg(tasuta, QStringLiteral("TOOTASU_LIIK_ALUS"), QStringLiteral("PALK"),
                                     true);
              }),
              "Tasuliik määramata!");
    // A row of a card: its amount from the card's, its pay types fixed.
    TPalgaOrderRida kaardilt;
    kaardilt.tasuLiik = QStringLiteral("TKTASU");
    kaardilt.palgaAkNr = 77;
    kaardilt.summaAk = d("250");
    // No amount or currency is set on the row by the test. LisaRida fills summa from summaAk, 250
    // here, and the currency with EUR.
    order->LisaRida(kaardilt);
    ASSERT_EQ(order->Read().size(), 2u);
    EXPECT_EQ(order->Read()[1].summa, d("250"));
    EXPECT_EQ(order->Read()[1].akValKood, QStringLiteral("EUR"));
    TPalgaOrderRida muudetud = order->Read()[1];
    EXPECT_EQ(viga([&] {
                  order->SetReaVeerg(muudetud, QStringLiteral("TOOTASU_LIIGID_KOOD"), QStringLiteral("PALK"),
                                     false);
              }),
              "Palgaarvestuskaardiga seotud ridadel ei saa tasuliike muuta!");
    EXPECT_EQ(viga([&] { order->KustutaRida(1); }), "Palgaarvestuskaardiga seotud ridu ei saa kustutada!");
    // Computed now because ArvutaYle is refused once the payment is under way, and the tax rows it
    // makes are needed further down for the attempt to delete one.
    order->ArvutaYle();
    ASSERT_TRUE(order->Save());

    // The pay-out starts: the way of payment is needed, then the rows and
    // the computed tables stay as they are while the head still changes.
    ASSERT_TRUE(order->StartEdit());
    // Assigning to the head checks nothing; the rules run in PostHead. Each step below satisfies
    // one rule and meets the next: state 1 needs a way of payment, and way 0, a transfer, needs an
    // own bank account.
    order->Head().makseSeisund = 1;
    EXPECT_EQ(viga([&] { order->PostHead(); }), "Vajalik määrata ka makseviis!");
    order->Head().makseYlekSulas = 0;
    EXPECT_EQ(viga([&] { order->PostHead(); }), "Ülekandega maksmisel vajalik määrata oma pangakonto!");
    order->Head().makseYlekSulas = 1;
    order->Head().omaPkontoId = 5;
    order->PostHead();
    // With way 1 no own account applies, so PostHead clears the 5 set just before instead of
    // refusing it.
    EXPECT_EQ(order->Head().omaPkontoId, 0);
    const std::string kulmunud = "Makse seisund 'Makse töös' ei luba ridu muuta!";
    TPalgaOrderRida esimene = order->Read()[0];
    esimene.summa = d("1");
    EXPECT_EQ(viga([&] { order->MuudaRida(0, esimene); }), kulmunud);
    EXPECT_EQ(viga([&] { order->KustutaRida(0); }), kulmunud);
    EXPECT_EQ(viga([&] { order->ArvutaYle(); }), kulmunud);
    const std::vector<QVariantMap> maksud = order->TabeliRead(QStringLiteral("PALGAORDERI_MAKSUD"));
    ASSERT_FALSE(maksud.empty());
    EXPECT_EQ(viga([&] {
                  order->KustutaTabeliRida(QStringLiteral("PALGAORDERI_MAKSUD"),
                                           maksud[0].value(QStringLiteral("PALGAORDERI_MAKSUD_ID")).toInt());
              }),
              kulmunud);
    order->Head().vmDokNimi = QStringLiteral("Kassa");
    order->PostHead();
    ASSERT_TRUE(order->Save());
    EXPECT_EQ(paise("VM_DOK_NIMI"), "Kassa");
}

TEST_F(PalgaOrderDokumentTest, ConfirmingNeedsThePaymentDoneAndPostsOneEntry) {
    const int id = salvestatud();
    EXPECT_EQ(viga([&] { order->SetKinnitatud(true); }), "Kinnitada saab vaid siis, kui makse on teostatud!");
    // Paid but without the pay-out document: saved, not confirmed.
    ASSERT_TRUE(order->SetMakseSeisund(TMakseSeisund::MakseTeostatud, false, true, QDate(2026, 12, 10),
                                       QStringLiteral("Pangaväljavõte"), QString(), 3));
    EXPECT_FALSE(order->IsKinnitatud());
    EXPECT_EQ(order->Head().makseSeisund, 2);
    EXPECT_EQ(order->Head().omaPkontoId, 3);
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    EXPECT_EQ(dialogs.Messages().last(),
              QStringLiteral("Vajalik on sisestada väljamaksedokumendi andmed (nimi, number, kuupäev)"));
    EXPECT_FALSE(order->SetMakseSeisund(TMakseSeisund::MakseTeostatud, false, true, QDate(2026, 12, 10),
                                        QStringLiteral("Pangaväljavõte"), QString(), 3));

    ASSERT_TRUE(order->SetMakseSeisund(TMakseSeisund::MakseTeostatud, false, true, QDate(2026, 12, 10),
                                       QStringLiteral("Pangaväljavõte"), QStringLiteral("12"), 3));
    // Nothing here calls SetKinnitatud: once the document number is given, SetMakseSeisund
    // confirms the order itself and so makes the entry.
    EXPECT_TRUE(order->IsKinnitatud());
    EXPECT_EQ(order->GetState(), 15);
    const int kanne = order->Head().kandeHeadId;
    ASSERT_GT(kanne, 0);
    EXPECT_EQ(value(QStringLiteral("SELECT PARITOLU FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                    {{QStringLiteral("H"), kanne}})
                  .toInt(),
              52);
    // Sums debit less credit for each account, so a credit shows as negative: 0 - 1000 gives
    // -1000.00 on 1020 and 1000 - 0 gives 1000.00 on 2100. The two cancel out, as a balanced entry
    // must.
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT LIST(X, ' ') FROM (SELECT TRIM(KONTO_NR) || ':' || CAST(CAST(SUM("
                        "COALESCE(D_SUM, 0) - COALESCE(K_SUM, 0)) AS NUMERIC(18,2)) AS VARCHAR(20)) AS X "
                        "FROM KANDE_READ WHERE HEAD_ID = :H GROUP BY KONTO_NR ORDER BY KONTO_NR)"),
                    {{QStringLiteral("H"), kanne}})
                  .toString(),
              QStringLiteral("1020:-1000.00 2100:1000.00"));
    // A confirmed order takes no payment change.
    EXPECT_FALSE(order->SetMakseSeisund(TMakseSeisund::MakseToos, true, false, {}, {}, {}, 0));

    // Taking the confirmation back removes the entry with it.
    order->SetKinnitatud(false);
    EXPECT_FALSE(order->IsKinnitatud());
    // The entry's row is still in the table after removal, marked with state 2, the same number a
    // deleted order gets.
    EXPECT_EQ(value(QStringLiteral("SELECT STATE FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                    {{QStringLiteral("H"), kanne}})
                  .toInt(),
              2);
    EXPECT_EQ(state(id), 0);
}

TEST_F(PalgaOrderDokumentTest, ARefusedPostingLeavesTheOrderUnconfirmedAndNoEntry) {
    const int id = salvestatud();
    // This payment is complete but leaves the order unconfirmed, so each case below can call
    // SetKinnitatud itself and catch the refusal.
    ASSERT_TRUE(order->SetMakseSeisund(TMakseSeisund::MakseTeostatud, true, false, QDate(2026, 12, 10),
                                       QStringLiteral("Kassa väljamaksuorder"), QStringLiteral("7"), 0));
    const int enne = kanneteArv();
    const QString read = value(QStringLiteral("SELECT COUNT(*) FROM KANDE_READ")).toString();
    const struct {
        const char* name;
        const char* sql;
        const char* teade;
    } juhud[] = {
        {"no transaction type", "DELETE FROM SETUP_PARAMS WHERE PARAM_NAME = 'PALGAORD_TEH_LIIK'",
         "Tehinguliik määramata, ei saa konteerida!"},
        {"a type without a description",
         "UPDATE TEH_LIIK SET KONT_ID = NULL WHERE TEH_LIIK_KOOD = 'PALGAORD'",
         "Kannet ei saa teha: Ei leia konteeringukirjeldust: 0"},
    };
    for (const auto& juht : juhud) {
        SCOPED_TRACE(juht.name);
        // The first two statements restore both links of the chain and the case's own statement
        // then breaks one. It has to run last, and each case fails for its own reason whatever the
        // case before it did.
        exec({QStringLiteral("UPDATE OR INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) VALUES "
                             "('PALGAORD_TEH_LIIK', 'PALGAORD') MATCHING (PARAM_NAME)"),
              QStringLiteral("UPDATE TEH_LIIK SET KONT_ID = 2701 WHERE TEH_LIIK_KOOD = 'PALGAORD'"),
              QString::fromUtf8(juht.sql)});
        // In the second case the empty KONT_ID is looked up as 0, hence the 0 at the end of the
        // expected message.
        EXPECT_EQ(viga([&] { order->SetKinnitatud(true); }), juht.teade);
        EXPECT_FALSE(order->IsKinnitatud());
        // IsKinnitatud asks the object in memory; this asks the stored row, which must hold
        // neither the confirmation nor a link to an entry.
        EXPECT_TRUE(
            value(QStringLiteral("SELECT KINNITATUD IS NULL AND KANDE_HEAD_ID IS NULL FROM PALGAORDERI_HEAD "
                                 "WHERE PALGAORDERI_HEAD_ID = :H"),
                  {{QStringLiteral("H"), id}})
                .toBool());
        EXPECT_EQ(kanneteArv(), enne);
        // Entry lines are counted apart from entry heads, so lines left behind without a head
        // would be noticed too.
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KANDE_READ")).toString(), read);
    }
}

// Several table names begin with another one. PALGAORDERI_MAKSUD_TSD_SUM_VAL also starts with
// PALGAORDERI_MAKSUD, and taking that shorter match would leave the wrong field TSD_SUM_VAL.
TEST_F(PalgaOrderDokumentTest, PostingNamesPickTheLongestTablePrefix) {
    const struct {
        const char* name;
        const char* tabel;
        const char* field;
    } juhud[] = {
        {"PALGAORDERI_MAKSUD_TSD_SUM_VAL", "PALGAORDERI_MAKSUD_TSD", "SUM_VAL"},
        {"PALGAORDERI_MAKSUD_SUM_VAL", "PALGAORDERI_MAKSUD", "SUM_VAL"},
        {"PALGAORDERI_MAKSUD_R_MAKSU_SUMMA_R", "PALGAORDERI_MAKSUD_R", "MAKSU_SUMMA_R"},
        {"PALGAORDERI_READ", "PALGAORDERI_READ", ""},
        {"HEADER_GROUP", "", ""},
    };
    for (const auto& juht : juhud) {
        QString field;
        const auto tabel = zq::payroll::TdmPalgaOrder::PostingTabel(QLatin1String(juht.name), &field);
        // An empty table name is a valid answer and differs from no answer: HEADER_GROUP is
        // recognised but belongs to no table, while KANDE_READ below is not recognised at all.
        ASSERT_TRUE(tabel) << juht.name;
        EXPECT_EQ(*tabel, QLatin1String(juht.tabel)) << juht.name;
        EXPECT_EQ(field, QLatin1String(juht.field)) << juht.name;
    }
    EXPECT_FALSE(zq::payroll::TdmPalgaOrder::PostingTabel(QStringLiteral("KANDE_READ"), nullptr));
}

} // namespace
} // namespace zq::test
