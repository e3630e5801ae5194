// The bank-statement matching functions of the posting language on the demo
// company: the payer's sub-account from the reference number, the learnt
// names (the look-up broker's search), the user's confirmation and choice,
// the reference the payment settles, and what a posting run learns.

#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "ledger/autopost/contdesc.h"
#include "ledger/journal/kanne_konteeri.h"
#include "tests/ledger/journal/kanne_fixture.h"
#include "tests/support/error_of.h"
#include "tests/support/konteeri_vars.h"
#include "ui/lookup/otsija.h"

#include <gtest/gtest.h>

#include <vector>

using zq::autopost::ContDesc;
using zq::autopost::ContInpVar;
using zq::autopost::ContVarGroup;
using zq::autopost::ContVariableDesc;
using zq::autopost::EvalFunction;
using zq::autopost::TRowDesc;
using zq::util::DialogAnswer;
using zq::util::VarData;

namespace zq::test {
namespace {

struct Learnt {
    int id;
    const char* partner;
    int allkontoNr, kasutatud;
};

// The result as text: "<null>" for NULL, "<none>" without a value, the type
// code in front of the value.
std::string resultText(const VarData& v) {
    if (!v.IsDefined())
        return "<none>";
    if (v.IsNull())
        return "<null>";
    return QStringLiteral("%1:%2").arg(v.GetType()).arg(v.GetAsString()).toStdString();
}

class PvvFunctions : public KanneTest {
protected:
    void SetUp() override {
        KanneTest::SetUp();
        exec(
            {QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1200', 4, "
                            "'Tom''s Pood')"),
             // The demo keeps number 4 of the group on another account under
             // another name: here the number is the payer's in the group.
             QStringLiteral("UPDATE ALLKONTOD SET ALLKONTO_NIMI = 'Tom''s Pood' WHERE ALLKONTO_NR = 4"),
             QStringLiteral("DELETE FROM PVV_PART_VAST"),
             // Learnt rows come after the ones a case starts with.
             QStringLiteral("ALTER SEQUENCE GEN_PVV_PART_VAST_ID RESTART WITH 5000")});
        broker = std::make_unique<zq::lookup::TdmOtsija>(zq());
        host = std::make_unique<zq::journal::TKanneFunctionHost>(*kanne);
        kanne->broker.findPvvPartner = [this](const QString& maksja, zq::db::Transaction& tr, int& nr,
                                              QString& nimi, int& kasutatud, int akgId) {
            return broker->FindPvvPartner(maksja, tr, nr, nimi, kasutatud, akgId);
        };
        kanne->broker.askPvv = zq::journal::TKanneBroker::AskPvvQuestion;
        // The user's choice in the sub-account picker: the number and name
        // the test sets, none when the number is 0.
        kanne->broker.pickPvvAllkonto = [this](const QString& text, zq::db::Transaction&,
                                               const QString& konto, int& nr) {
            picks << text + u'/' + konto;
            nr = pickNr;
            return pickNr > 0 ? QStringLiteral("Valitud") : QString();
        };
    }
    void TearDown() override {
        host.reset();
        broker.reset();
        KanneTest::TearDown();
    }
    void learn(const std::vector<Learnt>& rows) {
        for (const Learnt& l : rows)
            exec(
                {QStringLiteral("INSERT INTO PVV_PART_VAST (PVV_PART_V_ID, PVV_PARTNER, AKG_ID, ALLKONTO_NR, "
                                "KASUTATUD) VALUES (:ID, :P, 1, :A, :K)")},
                {{QStringLiteral("ID"), l.id},
                 {QStringLiteral("P"), QString::fromUtf8(l.partner)},
                 {QStringLiteral("A"), l.allkontoNr},
                 {QStringLiteral("K"), l.kasutatud}});
    }
    // The learnt names as the entry transaction sees them: "name>sub-account
    // xcount", in the order they were made.
    QStringList learntRows() {
        zq::db::Transaction& tr = kanne->trKanne();
        tr.ensureStarted();
        zq::db::Query q(tr, QStringLiteral("SELECT PVV_PARTNER, ALLKONTO_NR, KASUTATUD, AKG_ID, PART_ID FROM "
                                           "PVV_PART_VAST ORDER BY PVV_PART_V_ID"));
        q.open();
        QStringList out;
        while (q.next()) {
            EXPECT_EQ(q.value(QStringLiteral("AKG_ID")).toInt(), 1);
            EXPECT_TRUE(q.value(QStringLiteral("PART_ID")).isNull());
            out << QStringLiteral("%1>%2x%3")
                       .arg(q.value(QStringLiteral("PVV_PARTNER")).toString())
                       .arg(q.value(QStringLiteral("ALLKONTO_NR")).toInt())
                       .arg(q.value(QStringLiteral("KASUTATUD")).toInt());
        }
        return out;
    }
    // Starts every case from the committed rows alone.
    void freshCase(const std::vector<Learnt>& rows) {
        if (kanne->trKanne().isActive())
            kanne->trKanne().rollback();
        exec({QStringLiteral("DELETE FROM PVV_PART_VAST")});
        learn(rows);
        picks.clear();
    }
    VarData call(const QString& text, int type = VarData::Undefined) {
        return EvalFunction(*host, text, type);
    }

    std::unique_ptr<zq::lookup::TdmOtsija> broker;
    std::unique_ptr<zq::journal::TKanneFunctionHost> host;
    int pickNr = 0;
    QStringList picks;
};

const QString kAsk = QStringLiteral("Nimele 'Tom's Pood' vastab allkonto 4: 'Tom's Pood'?");
const QString kForget = QStringLiteral("Kas kustutame vastavuse 'Tom's Pood' ?");

TEST_F(PvvFunctions, PayerNamesAreMatchedConfirmedAndLearnt) {
    const struct Case {
        const char* what;
        std::vector<Learnt> before;
        const char* payer;
        std::vector<DialogAnswer> answers;
        int pick; // the picker's choice; -1: the picker must stay shut
        std::string result;
        QStringList questions;
        QStringList after;
    } cases[] = {
        {"exact name, confirmed often enough",
         {{1, "Saare Kala OÜ", 2, 4}},
         "Saare Kala OÜ",
         {},
         -1,
         "1:2",
         {},
         {QStringLiteral("Saare Kala OÜ>2x4")}},
        {"the bank's legal form without its diacritic",
         {{1, "SAARE KALA OU", 2, 5}},
         "  Saare Kala OÜ ",
         {},
         -1,
         "1:2",
         {},
         {QStringLiteral("SAARE KALA OU>2x5")}},
        {"stale mapping: dropped, then chosen and learnt",
         {{1, "Vana Firma AS", 99, 7}},
         "Vana Firma AS",
         {},
         3,
         "1:3",
         {},
         {QStringLiteral("Vana Firma AS>3x1")}},
        {"apostrophe, remembered: Yes counts one more",
         {{1, "Tom's Pood", 4, 1}},
         "Tom's Pood",
         {DialogAnswer::Yes},
         -1,
         "1:4",
         {kAsk},
         {QStringLiteral("Tom's Pood>4x2")}},
        {"at the threshold it is asked once more",
         {{1, "Tom's Pood", 4, 3}},
         "Tom's Pood",
         {DialogAnswer::Yes},
         -1,
         "1:4",
         {kAsk},
         {QStringLiteral("Tom's Pood>4x4")}},
        {"No, keep it: the picker's choice is a second row",
         {{1, "Tom's Pood", 4, 2}},
         "Tom's Pood",
         {DialogAnswer::No, DialogAnswer::No},
         1,
         "1:1",
         {kAsk, kForget},
         {QStringLiteral("Tom's Pood>4x2"), QStringLiteral("Tom's Pood>1x1")}},
        {"No, Cancel: asked again",
         {{1, "Tom's Pood", 4, 2}},
         "Tom's Pood",
         {DialogAnswer::No, DialogAnswer::Cancel, DialogAnswer::Yes},
         -1,
         "1:4",
         {kAsk, kForget, kAsk},
         {QStringLiteral("Tom's Pood>4x3")}},
        {"No, delete it, picker cancelled",
         {{1, "Tom's Pood", 4, 2}},
         "Tom's Pood",
         {DialogAnswer::No, DialogAnswer::Yes},
         0,
         "<null>",
         {kAsk, kForget},
         {}},
        {"nothing known, chosen",
         {{1, "Saare Kala OÜ", 2, 9}},
         "Pärnu Ehitus AS",
         {},
         3,
         "1:3",
         {},
         {QStringLiteral("Saare Kala OÜ>2x9"), QStringLiteral("Pärnu Ehitus AS>3x1")}},
        {"nothing known, cancelled", {}, "Pärnu Ehitus AS", {}, 0, "<null>", {}, {}},
        {"name and code mixed, a bound value", {}, "x' OR '1'='1", {}, 0, "<null>", {}, {}},
        {"empty name",
         {{1, "Tom's Pood", 4, 1}},
         "   ",
         {},
         -1,
         "<null>",
         {},
         {QStringLiteral("Tom's Pood>4x1")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshCase(c.before);
        zq::util::ScriptedUserDialogs asked;
        zq::util::UserDialogsScope scope(asked);
        for (DialogAnswer a : c.answers)
            asked.Answer(a);
        pickNr = std::max(c.pick, 0);
        const QString payer = QString::fromUtf8(c.payer);
        // The name reaches the function as a literal, its apostrophe doubled.
        QString literal = payer;
        literal.replace(u'\'', QStringLiteral("''"));
        EXPECT_EQ(resultText(call(QStringLiteral("$ALLK_PVV('%1'; ''; ' 1200 ')").arg(literal))), c.result);
        EXPECT_EQ(asked.Questions(), c.questions);
        EXPECT_EQ(asked.Problems(), QStringList());
        for (const auto& d : asked.Recorded())
            EXPECT_EQ(d.caption, QStringLiteral("Kinnita"));
        EXPECT_EQ(picks, c.pick < 0 ? QStringList() : QStringList{payer.trimmed() + QStringLiteral("/1200")});
        EXPECT_EQ(learntRows(), c.after);
    }
}

// The workstation's threshold of confirmations.
class Kordus : public zq::ledger::TZQIniPreferences {
public:
    explicit Kordus(int n)
        : m_n(n) {}
    int PvvPartnNimiKordus() const override { return m_n; }

private:
    int m_n;
};

// Confirmed more often than the threshold the name is used unasked, and a
// known reference number needs no name at all.
TEST_F(PvvFunctions, ThresholdAndKnownReferenceNumberAskNothing) {
    learn({{1, "Tom's Pood", 4, 3}, {2, "Saare Kala OÜ", 2, 2}});
    {
        zq::util::ScriptedUserDialogs asked;
        zq::util::UserDialogsScope scope(asked);
        asked.Answer(DialogAnswer::Yes, kAsk);
        // With the default 3: the fourth confirmation is asked, the fifth not.
        EXPECT_EQ(resultText(call(QStringLiteral("$ALLK_PVV('Tom''s Pood')"))), "1:4");
        EXPECT_EQ(resultText(call(QStringLiteral("$ALLK_PVV('Tom''s Pood')"))), "1:4");
        // A threshold of 1 takes a name confirmed twice unasked.
        zq().setPreferences(std::make_shared<Kordus>(1));
        EXPECT_EQ(resultText(call(QStringLiteral("$ALLK_PVV('Saare Kala OÜ')"))), "1:2");
        EXPECT_EQ(asked.Questions(), QStringList{kAsk});
        EXPECT_EQ(asked.Problems(), QStringList());
    }
    // Reference 1000012 is the first demo invoice's (sub-account 1, id 1);
    // the name was never matched and nobody is asked.
    kanne->broker.askPvv = nullptr;
    kanne->broker.pickPvvAllkonto = nullptr;
    kanne->broker.pickViideForEntry = nullptr;
    EXPECT_EQ(resultText(call(QStringLiteral("$ALLK_PVV('Keegi Uus'; ' 1000012 ')"))), "1:1");
    EXPECT_EQ(resultText(call(QStringLiteral("$ARVE_PVV('Keegi Uus'; '1000012'; '1200')"))), "1:1");
    // The purchase reference number is no customer reference: the name is
    // to be matched, and nobody is there to choose.
    EXPECT_NE(ErrorOf([&] { call(QStringLiteral("$ALLK_PVV('Keegi Uus'; '88120047')")); }), "");
}

// Without anybody to answer, a posting does not wait: a due question or pick
// ends it with the reason, what needs neither still answers.
TEST_F(PvvFunctions, NobodyToAskEndsWithTheReason) {
    kanne->broker.askPvv = nullptr;
    kanne->broker.pickPvvAllkonto = nullptr;
    kanne->broker.pickViideForEntry = nullptr;
    learn({{1, "Tom's Pood", 4, 1}, {2, "Saare Kala OÜ", 2, 4}});
    EXPECT_EQ(
        ErrorOf([&] { call(QStringLiteral("$ALLK_PVV('Tom''s Pood')")); }),
        "Pangaväljavõtte maksja 'Tom's Pood' vastavust allkontole 4 tuleb kinnitada, kuid konteerimisel "
        "pole kedagi, kes vastaks");
    EXPECT_EQ(
        ErrorOf([&] { call(QStringLiteral("$ALLK_PVV('Uus Maksja'; ''; '1200')")); }),
        "Pangaväljavõtte maksjale 'Uus Maksja' pole allkontot teada, kuid konteerimisel pole kedagi, kes "
        "selle valiks");
    EXPECT_EQ(resultText(call(QStringLiteral("$ALLK_PVV('Saare Kala OÜ')"))), "1:2");
    EXPECT_EQ(
        ErrorOf([&] { call(QStringLiteral("$ARVE_PVV('Saare Kala OÜ'; ''; '1200')")); }),
        "Pangaväljavõtte makse arvet allkontol 2 tuleb valida, kuid konteerimisel pole kedagi, kes selle "
        "valiks");
    // The desktop's own question through the installed dialogs: with none
    // installed the headless ones refuse instead of waiting.
    kanne->broker.askPvv = zq::journal::TKanneBroker::AskPvvQuestion;
    zq::util::HeadlessUserDialogs headless;
    zq::util::UserDialogsScope scope(headless);
    EXPECT_NE(
        ErrorOf([&] { call(QStringLiteral("$ALLK_PVV('Tom''s Pood')")); }).find("kasutajaliides puudub"),
        std::string::npos);
}

// The reference picker opens with the matched sub-account, the proposed
// name and the list the fourth argument names; the chosen reference keeps
// the statement's number, so the next statement with it is matched at once.
TEST_F(PvvFunctions, TheReferenceIsPickedAndKeepsTheNumber) {
    learn({{1, "Saare Kala OÜ", 2, 4}});
    struct Seen {
        QString searchText, kontoNr, selgitus;
        int allkontoNr, pool, headId;
        QDate kuupaev;
        bool transaction;
    };
    std::vector<Seen> seen;
    QString answer;
    kanne->broker.pickViideForEntry = [&](zq::journal::TViideOtsing& r) {
        seen.push_back({r.searchText, r.kontoNr, r.selgitusFilter, r.allkontoNr, r.pool, r.headId, r.kuupaev,
                        r.transaction == &kanne->trKanne()});
        return answer;
    };
    const int headId = kanne->NewKanne(0);
    ASSERT_GT(headId, 0);
    const struct {
        const char* call;
        const char* answer;
        std::string result;
        const char* searchText;
        int pool;
        const char* selgitus;
    } cases[] = {
        {"$ARVE_PVV('Saare Kala OÜ'; ''; '1200')", "", "<null>", "", 0, ""},
        {"$ARVE_PVV('Saare Kala OÜ'; ''; '1200'; '1'; ' arve 2 ')", "2", "4:2", "", 0, "arve 2"},
        {"$ARVE_PVV('Saare Kala OÜ'; ''; '1200'; '2'; 'tasumine')", "2", "4:2", "", 1, "tasumine"},
        {"$ARVE_PVV('Saare Kala OÜ'; ''; '1200'; '3')", "3", "4:3", "", 2, ""},
        {"$ARVE_PVV('Saare Kala OÜ'; ''; '1200'; '7')", "", "<null>", "", 0, ""},
        {"$ARVE_PVV('Saare Kala OÜ'; ' 5554443 '; '1200')", "3", "4:3", "2-5554443", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        seen.clear();
        answer = QString::fromLatin1(c.answer);
        EXPECT_EQ(resultText(call(QString::fromUtf8(c.call))), c.result);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].searchText, QString::fromLatin1(c.searchText));
        EXPECT_EQ(seen[0].kontoNr, QStringLiteral("1200"));
        EXPECT_EQ(seen[0].selgitus, QString::fromLatin1(c.selgitus));
        EXPECT_EQ(seen[0].allkontoNr, 2);
        EXPECT_EQ(seen[0].pool, c.pool);
        EXPECT_EQ(seen[0].headId, headId);
        EXPECT_EQ(seen[0].kuupaev, kanne->GetDateOrToday(QDate()));
        EXPECT_TRUE(seen[0].transaction);
    }
    // The purchase invoice 3 now carries the statement's number in group 1.
    seen.clear();
    EXPECT_EQ(resultText(call(QStringLiteral("$ARVE_PVV('Kes Tahes'; '5554443'; '1200')"))), "1:3");
    EXPECT_EQ(resultText(call(QStringLiteral("$ALLK_PVV('Kes Tahes'; '5554443')"))), "1:2");
    EXPECT_TRUE(seen.empty());
}

// Only the row being added for the statement's account takes what the
// chosen reference knows; a row of another account, or one being edited,
// keeps its own.
TEST_F(PvvFunctions, OnlyTheNewRowOfTheAccountTakesTheReferenceDimensions) {
    learn({{1, "Saare Kala OÜ", 2, 4}});
    kanne->broker.pickViideForEntry = [](zq::journal::TViideOtsing& r) {
        r.dims.projektId = QStringLiteral("1");
        r.dims.lepingId = QStringLiteral("2");
        r.dims.riigiKood = QStringLiteral("FI");
        return QStringLiteral("2");
    };
    const int headId = kanne->NewKanne(0);
    ASSERT_GT(headId, 0);
    zq::db::QueryDataSet& rows = kanne->quKandeRead();
    const struct {
        const char* konto;
        bool edited;
        const char* projekt;
        const char* leping;
        const char* riik;
    } cases[] = {
        {"1200", false, "1", "2", "FI"},
        {"1020", false, "", "", ""},
        {"1200", true, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.konto)).arg(c.edited).toStdString());
        if (c.edited) {
            addRow(QString::fromLatin1(c.konto), QStringLiteral("5"), QString());
            rows.edit();
        } else {
            rows.append();
            rows.setValue(QStringLiteral("HEAD_ID"), headId);
            kanne->SetRowFieldText(QStringLiteral("KONTO_NR"), QString::fromLatin1(c.konto));
        }
        EXPECT_EQ(resultText(call(QStringLiteral("$ARVE_PVV('Saare Kala OÜ'; ''; '1200')"))), "4:2");
        EXPECT_EQ(rows.value(QStringLiteral("PROJEKT_ID")).toString().trimmed(), QLatin1String(c.projekt));
        EXPECT_EQ(rows.value(QStringLiteral("LEPING_ID")).toString().trimmed(), QLatin1String(c.leping));
        EXPECT_EQ(rows.value(QStringLiteral("RIIGI_KOOD")).toString().trimmed(), QLatin1String(c.riik));
        rows.cancel();
    }
}

// A statement row posted by a description whose sub-account calls
// "$ALLK_PVV": what the run learnt is kept with the posted entry and undone
// with an entry that was not posted.
TEST_F(PvvFunctions, APostingKeepsWhatItLearntAndAFailedOneLeavesNothing) {
    ASSERT_TRUE(kanne->LoadTehLiik(QStringLiteral("MYYK24")));
    ContDesc& desc = *kanne->LoadedContDesc();
    desc.Clear();
    desc.Name = QStringLiteral("Laekumine pangast");
    auto* head = new ContVarGroup(QStringLiteral("HEADER_GROUP"));
    desc.Groups.Add(head);
    for (const char* name : {"MAKSJA", "VIIDE"}) {
        auto* v = new ContVariableDesc;
        v->VarName = QLatin1String(name);
        v->DataType = VarData::String;
        head->Variables.Add(v);
    }
    TRowDesc& pank = *head->Rows.Get(head->NewRow(-1));
    pank.ReaNimi = QStringLiteral("PANK");
    pank.Konto = QStringLiteral("4000");
    pank.DSumma = QStringLiteral("100");
    TRowDesc& noue = *head->Rows.Get(head->NewRow(-1));
    noue.ReaNimi = QStringLiteral("NOUE");
    noue.Konto = QStringLiteral("1200");
    noue.Allkonto = QStringLiteral("$ALLK_PVV(MAKSJA; VIIDE; '1200')");
    desc.Header.DefVal = QStringLiteral("EUR");
    KonteeriVars vars(*kanne);
    vars.get = [](ContInpVar& v) {
        if (v.name() == QLatin1String("MAKSJA"))
            v.SetAsString(QStringLiteral("Tom's Pood"));
        else if (v.name() == QLatin1String("VIIDE"))
            v.SetAsString(QStringLiteral("5554443"));
    };
    learn({{1, "Tom's Pood", 4, 1}, {2, "Vana Nimi", 99, 3}});
    const QString before = QStringLiteral("Tom's Pood>4x1|Vana Nimi>99x3");
    const auto committed = [this] {
        return value(
                   QStringLiteral("SELECT LIST(R, '|') FROM (SELECT PVV_PARTNER || '>' || ALLKONTO_NR || 'x' "
                                  "|| KASUTATUD AS R FROM PVV_PART_VAST ORDER BY PVV_PART_V_ID)"))
            .toString();
    };
    const auto stored = [this] {
        return value(QStringLiteral("SELECT COALESCE(KLIENDI_VIIDE, '-') || '/' || ALLKONTO_NR FROM ARVE "
                                    "WHERE ARVE_ID = 3"))
            .toString();
    };
    // Each of the two functions matches the name: a match not yet
    // confirmed often enough is asked about by both.
    noue.ViideVar = QStringLiteral("$ARVE_PVV(MAKSJA; VIIDE; '1200')");
    kanne->broker.pickViideForEntry = [](zq::journal::TViideOtsing&) { return QStringLiteral("3"); };

    // Unbalanced and refused: the deletion, the choice made after it and
    // the reference number given to the invoice are all undone.
    noue.KSumma = QStringLiteral("60");
    kanne->unbalancedAnswer = int(zq::journal::KanneResult::Unbalanced);
    pickNr = 1;
    {
        zq::util::ScriptedUserDialogs asked;
        zq::util::UserDialogsScope scope(asked);
        asked.Answer(DialogAnswer::No, kAsk)
            .Answer(DialogAnswer::Yes, kForget)
            .Answer(DialogAnswer::Yes,
                    QStringLiteral("Nimele 'Tom's Pood' vastab allkonto 1: 'Põhjala Puit OÜ'?"));
        const int id = kanne->NewKanne(0);
        EXPECT_EQ(kanne->KonteeriJaKinnita(), int(zq::journal::KanneResult::Unbalanced));
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE HEAD_ID = :H AND STATE = 0"),
                        {{QStringLiteral("H"), id}})
                      .toInt(),
                  0);
        EXPECT_EQ(asked.Problems(), QStringList());
    }
    EXPECT_EQ(picks.size(), 1);
    EXPECT_EQ(committed(), before);
    EXPECT_EQ(stored(), QStringLiteral("-/2"));

    // A description that fails after the match leaves nothing either.
    noue.ReaString = QStringLiteral("$POLE_SELLIST_NIME_EGA_SULGU(");
    {
        zq::util::ScriptedUserDialogs asked;
        zq::util::UserDialogsScope scope(asked);
        asked.Answer(DialogAnswer::Yes, kAsk);
        kanne->NewKanne(0);
        EXPECT_NE(ErrorOf([&] { kanne->Konteeri(true); }), "");
    }
    EXPECT_EQ(committed(), before);
    EXPECT_EQ(stored(), QStringLiteral("-/2"));
    noue.ReaString.clear();

    // Balanced and posted: the confirmation and the reference number stay
    // with the entry.
    noue.KSumma = QStringLiteral("100");
    {
        zq::util::ScriptedUserDialogs asked;
        zq::util::UserDialogsScope scope(asked);
        asked.Answer(DialogAnswer::Yes, kAsk).Answer(DialogAnswer::Yes, kAsk);
        const int id = kanne->NewKanne(0);
        EXPECT_EQ(kanne->KonteeriJaKinnita(), 0);
        EXPECT_EQ(state(id), 0);
        EXPECT_EQ(asked.Problems(), QStringList());
        EXPECT_EQ(
            value(QStringLiteral("SELECT ALLKONTO_NR || '/' || ARVE_ID FROM KANDE_READ WHERE HEAD_ID = :H "
                                 "AND KONTO_NR = '1200'"),
                  {{QStringLiteral("H"), id}})
                .toString(),
            QStringLiteral("4/3"));
    }
    EXPECT_EQ(committed(), QStringLiteral("Tom's Pood>4x3|Vana Nimi>99x3"));
    EXPECT_EQ(stored(), QStringLiteral("5554443/4"));
}

} // namespace
} // namespace zq::test
