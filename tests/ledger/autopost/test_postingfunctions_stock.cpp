// The price, stock-value and batch functions of the posting language
// evaluated by the journal-entry module's host on the demo company, over
// stock documents the fixture confirms: receipts of an item kept in
// batches, a sale to a partner, a second warehouse outside the general
// stock and an open stocktaking act.

#include "core/db/query.h"
#include "core/maindata/maindata_ini.h"
#include "core/util/inifile.h"
#include "ledger/journal/kanne_konteeri.h"
#include "tests/ledger/journal/kanne_fixture.h"
#include "tests/support/error_of.h"

#include <QMap>

#include <gtest/gtest.h>

using zq::autopost::EvalFunction;
using zq::util::VarData;

namespace zq::test {
namespace {

// The host with the nodes and text expressions a stock document's engine
// answers, recording the warnings and stocktaking notices it shows.
class StockHost : public zq::journal::TKanneFunctionHost {
public:
    using TKanneFunctionHost::TKanneFunctionHost;
    // An unknown name returns false and leaves value untouched. A known one is handed over as a
    // string, even when it holds a number such as 902, so turning it into a number is left to the
    // caller.
    bool FindFormulaNode(const QString& name, VarData& value) override {
        if (!expressions.contains(name))
            return false;
        value = VarData(VarData::String);
        value.SetAsString(expressions.value(name));
        return true;
    }
    VarData EvalExpression(const QString& text, int type) override {
        QString name = text;
        // Takes the markers off both ends: "<#PART_ID#>" has 11 characters, and mid(2, 7) leaves
        // "PART_ID". A text without both markers is looked up as it stands.
        if (name.startsWith(QLatin1String("<#")) && name.endsWith(QLatin1String("#>")))
            name = name.mid(2, name.size() - 4);
        // Only a request for a string is answered from the map. The same name asked for as another
        // type goes to the real host with its original text, markers included.
        if (type == VarData::String && expressions.contains(name)) {
            VarData v(type);
            v.SetAsString(expressions.value(name));
            return v;
        }
        return TKanneFunctionHost::EvalExpression(text, type);
    }
    bool FindSpecialVar(const QString& name, QString& value) override {
        // A name the test has not set still reaches the real host, unlike in FindFormulaNode,
        // where it counts as not found.
        if (!expressions.contains(name))
            return TKanneFunctionHost::FindSpecialVar(name, value);
        value = expressions.value(name);
        return true;
    }
    // Warnings and stocktaking notices go into one list in the order they come, so a test sees
    // both which kind was shown and how many there were.
    void ShowWarning(const QString& text) override { shown << text; }
    void ShowInventuurisTeade(const QString& artId, qint64 laduId) override {
        shown << QStringLiteral("inventuur %1/%2").arg(artId).arg(laduId);
    }

    // One map answers all three lookups above, so a document field is set in one place. A key with
    // an empty text still counts as present; only remove() makes the name unknown again.
    QMap<QString, QString> expressions;
    // Grows until someone clears it: run() does so before each case, while a bare eval() adds to
    // what is already there.
    QStringList shown;
};

// Each test starts from the same documents and calls the language through eval(), mostly by way of
// the tables run() walks. The quantities and costs entered in SetUp are the source of every
// expected figure below, so a changed row shifts results in several tests at once.
class StockFunctions : public KanneTest {
protected:
    void SetUp() override {
        KanneTest::SetUp();
        // The order of the statements matters. Heads come before rows, because a row is built by
        // selecting from its head. Everything is entered in state 5, and the two updates then
        // bring documents 9001 to 9005 to state 0. Document 9006 and its row 9107 stay outside
        // that range and so remain unconfirmed, which several tests depend on.
        exec({
            QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI) VALUES (901, 'Tarnija')"),
            QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI) VALUES (902, 'Ostja')"),
            QStringLiteral("INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI, KAJASTA_YLDISES_LAOSEISUS) "
                           "VALUES (2, 'Konsignatsioon', 0)"),
            QStringLiteral(
                "INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, JOON_KOOD, LADUSTATUD, PARTII_KOHUSTUSLIK, "
                "BAASHIND, ART_SAILIVUSAEG) VALUES ('KOHV', 'Kohviuba', 'kg', '4740000000099', 1, 1, "
                "3.5, 30)"),
            QStringLiteral(
                "INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD) VALUES ('TEE', 'Roheline tee', "
                "'pk', 1)"),
            head(9001, QStringLiteral("OSA"), QStringLiteral("2026-03-01"), 901, QStringLiteral("NULL"), 1),
            head(9002, QStringLiteral("OSA"), QStringLiteral("2026-03-10"), 901, QStringLiteral("NULL"), 1),
            head(9003, QStringLiteral("OSA"), QStringLiteral("2026-03-12"), 901, QStringLiteral("NULL"), 1),
            head(9004, QStringLiteral("MYA"), QStringLiteral("2026-03-15"), 902, QStringLiteral("1"), 0),
            head(9005, QStringLiteral("OSA"), QStringLiteral("2026-03-01"), 901, QStringLiteral("NULL"), 2),
            head(9006, QStringLiteral("MYA"), QStringLiteral("2026-03-20"), 902, QStringLiteral("1"), 0),
            // Batch P1 came first and keeps longer; P2 cost more; the
            // purchase invoice of 12.03 moves no stock.
            row(9101, 9001,
                QStringLiteral("'KOHV', 10, 2, 0, 25, 1, 1, NULL, 1, 'P1', '2026-02-01', '2026-12-31', "
                               "'111', 'Esimene', 'AC1'")),
            row(9102, 9002,
                QStringLiteral("'KOHV', 10, 4, 0, 45, 1, 0, NULL, 1, 'P2', NULL, '2027-01-31', NULL, "
                               "NULL, NULL")),
            row(9103, 9003,
                QStringLiteral("'KOHV', 2, 5.5, 0, 11, 0, 1, NULL, 1, NULL, NULL, NULL, NULL, NULL, "
                               "NULL")),
            row(9104, 9004,
                QStringLiteral("'KOHV', 4, 0, 10, 0, 1, 0, 1, NULL, 'P1', '2026-02-01', '2026-12-31', "
                               "NULL, NULL, NULL")),
            row(9105, 9005,
                QStringLiteral("'KOHV', 5, 1, 0, 5, 1, 0, NULL, 2, NULL, NULL, '2026-03-10', NULL, "
                               "NULL, NULL")),
            row(9106, 9001,
                QStringLiteral("'TEE', 5, 1, 0, 5, 1, 1, NULL, 1, NULL, NULL, NULL, NULL, NULL, "
                               "NULL")),
            // A sale of 6 from P2 that is still being written.
            row(9107, 9006,
                QStringLiteral("'KOHV', 6, 0, 0, 0, 1, 0, 1, NULL, 'P2', NULL, '2027-01-31', NULL, "
                               "NULL, NULL")),
            QStringLiteral("UPDATE L_DOK_READ SET STATE = 0 WHERE L_DOK_HEAD_ID BETWEEN 9001 AND 9005"),
            QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID BETWEEN 9001 AND 9005"),
            QStringLiteral("INSERT INTO INV_PAIS (INV_PAIS_ID, ARV_KUUP, OMA_LADU_ID, INV_NIMI) "
                           "VALUES (77, '2026-03-31', 1, 'Märtsi inventuur')"),
            QStringLiteral("INSERT INTO INV_READ (INV_REA_ID, INV_PAIS_ID, ART_ID, ARV_KOGUS) "
                           "VALUES (7701, 77, 'TEE', 5)"),
        });
        // The host works on the fixture's module, so it can be made only after the base SetUp, and
        // here it also comes after all the data is in place.
        host = std::make_unique<StockHost>(*kanne);
    }
    // The host's statements go before the module's transaction.
    void TearDown() override {
        host.reset();
        KanneTest::TearDown();
    }
    static QString head(int id, const QString& tyyp, const QString& kuup, int partId, const QString& lahte,
                        int siht) {
        // The id serves as the document number too, and the type code also fills TEH_LIIK_KOOD.
        // The source warehouse is passed as ready SQL text, "NULL" or "1", while the target is a
        // number whose 0 becomes NULL. The arg() calls fill the lowest markers left, so their
        // order must follow the numbering of the markers.
        return QStringLiteral(
                   "INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, "
                   "TEH_LIIK_KOOD, DOK_KUUP, PART_ID, VAL_KOOD, LAHTE_LADU, SIHT_LADU, MUUDAB_LADU) "
                   "VALUES (%1, %1, '%2', 1, 5, '%2', '%3', %4, 'EUR', %5, %6, 1)")
            .arg(id)
            .arg(tyyp, kuup)
            .arg(partId)
            .arg(lahte, siht > 0 ? QString::number(siht) : QStringLiteral("NULL"));
    }
    // Item, quantity, unit cost in, cost out, discounted total, moves stock,
    // wants payment, source, target, batch, produced, best before, EAN,
    // batch text, additional code.
    static QString row(int id, int headId, const QString& values) {
        // Date and partner are copied from the head, so a row cannot disagree with its document.
        // If the head does not exist, the SELECT finds nothing and no row is inserted, without an
        // error. The values text must supply exactly fifteen values in the order listed above. It
        // is filled in last, so nothing inside it can be mistaken for a marker.
        return QStringLiteral(
                   "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, "
                   "SOETUS_SISSE, SOETUS_VALJA, KOKKU_SOOD_VAL, MUUDAB_LADU, TAHAB_TASUMIST, LAHTE_LADU, "
                   "SIHT_LADU, SN_NUM, PARTII_TOOTM_AEG, KOLBLIK_KUNI, PARTII_EAN, PARTII_LISAINFO, "
                   "ADDITIONAL_CODE, STATE, DOK_KUUP, PART_ID) "
                   "SELECT %1, %2, 1, %3, 5, H.DOK_KUUP, H.PART_ID FROM L_DOK_HEAD H "
                   "WHERE H.L_DOK_HEAD_ID = %2")
            .arg(id)
            .arg(headId)
            .arg(values);
    }
    // The result as text: "<null>" for NULL, "<none>" without a value, the
    // message of a failure.
    std::string eval(const QString& call, int type = VarData::String) {
        // Filled from inside the lambda and used only when nothing was thrown. A failure comes
        // back as "! " and its message, which keeps it apart from a function that returns the same
        // words as its value.
        std::string text;
        const std::string error = ErrorOf([&] {
            const VarData v = EvalFunction(*host, call, type);
            // Being undefined is tested before being NULL, so the two outcomes get different texts
            // and an empty string stays a third one.
            text = !v.IsDefined() ? "<none>" : v.IsNull() ? "<null>" : v.GetAsString().toStdString();
        });
        return error == "<no error>" ? text : "! " + error;
    }
    void programPreference(const QString& key, const QString& value) {
        // Writes to the ini file itself and tells the module nothing, so the host notices the
        // change only when it reads the file again.
        zq::util::TUTF8IniFile(zq::maindata::GetMainIniFileName())
            .WriteString(QStringLiteral("PREFERENCES"), key, value);
    }

    // The texts are UTF-8, as run() decodes the call with fromUtf8 and compares the results as
    // UTF-8 bytes.
    struct Case {
        const char* call;
        const char* expected;
        const char* shown; // what the call showed, "" for nothing
    };
    // Takes a half-open range of cases. The cases share one host and one module, so document
    // fields and anything the module remembers carry over from one to the next; only the shown
    // list starts empty. A mismatch is reported with its call and the remaining cases still run.
    void run(const Case* begin, const Case* end) {
        for (const Case* c = begin; c != end; ++c) {
            host->shown.clear();
            EXPECT_EQ(eval(QString::fromUtf8(c->call)), c->expected) << c->call;
            EXPECT_EQ(host->shown.join(QStringLiteral(" | ")).toStdString(), c->shown) << c->call;
        }
    }

    std::unique_ptr<StockHost> host;
};

// The warehouse's average unit cost is (10 x 2 + 10 x 4) / 20 = 3; the
// partner bought 4 from batch P1 at 2.50 each.
TEST_F(StockFunctions, AcquisitionCostCodesAndAReturn) {
    // Five units cost 5 x 3 = 15. The average comes from the receipts alone: with the sale's cost
    // of 10 taken off it would be 50 / 16 = 3.125. Naming batch P1 limits the quantity to its 6
    // left but keeps the price of 3, hence 18. In all 16 can be taken, 20 received less 4 sold, as
    // the unconfirmed sale of 6 is not counted here. On 05.03 only the first 10 have arrived.
    // Leaving out row 9102 takes away its 10, so 11 no longer fit in the 6 that remain.
    const Case cases[] = {
        {"$LAO_SOETUS_SUMMA('KOHV'; (1); '20.03.2026'; (5))", "15", ""},
        {"$LAO_SOETUS_SUMMA(' KOHV '; (1); '20.03.2026'; (2.5))", "7.5", ""},
        {"$LAO_SOETUS_SUMMA('KOHV'; (1); '20.03.2026'; (16))", "48", ""},
        {"$LAO_SOETUS_SUMMA('KOHV'; (1); '20.03.2026'; (6); 'P1')", "18", ""},
        {"$LAO_SOETUS_SUMMA('KOHV'; (1); '20.03.2026'; (7); 'P1')", "<null>",
         "Müügikogus suurem laojäägist\nArtikkel KOHV: 'Kohviuba' Partii: P1"},
        {"$LAO_SOETUS_SUMMA('KOHV'; (1); '20.03.2026'; (17))", "<null>",
         "Müügikogus suurem laojäägist\nArtikkel KOHV: 'Kohviuba'"},
        {"$LAO_SOETUS_SUMMA('KOHV'; (1); '05.03.2026'; (11))", "<null>",
         "Müügikogus suurem laojäägist\nArtikkel KOHV: 'Kohviuba'"},
        {"$LAO_SOETUS_SUMMA('POLE'; (1); '20.03.2026'; (1))", "! Tundmatu artikkel 'POLE'", ""},
        {"$LAO_SOETUS_SUMMA('KOHV'; (99); '20.03.2026'; (1))", "! Tundmatu ladu '99'", ""},
        {"$LAO_SOETUS_SUMMA('TRANSPORT'; (1); '20.03.2026'; (1))", "0", ""},
        {"$LAO_SOETUS_SUMMA('TEE'; (1); '20.03.2026'; (1))", "<null>", "inventuur TEE/1"},
        {"$LAO_SOETUS_SUMMA(''; (1); '20.03.2026'; (1))", "0", ""},
        {"$LAO_SOETUS_SUMMA('KOHV'; (0); '20.03.2026'; (1))", "0", ""},
        {"$LAO_SOETUS_SUMMA('KOHV'; (1); ''; (1))", "0", ""},
        {"$LAO_SOETUS_SUMMA('KOHV'; (1); '20.03.2026'; (0))", "0", ""},
        // A stock row of its own: the row's quantity is not counted again.
        {"$LAO_SOETUS_S_RIDA('KOHV'; (1); '20.03.2026'; (4); (9101))", "12", ""},
        {"$LAO_SOETUS_S_RIDA('KOHV'; (1); '20.03.2026'; (11); (9102))", "<null>",
         "Müügikogus suurem laojäägist\nArtikkel KOHV: 'Kohviuba'"},
        // Goods returned: the partner's price, negated.
        {"$LAO_TAGASTUS_SUMMA('KOHV'; '20.03.2026'; (3); (902))", "7.5", ""},
        {"$LAO_TAGASTUS_HIND('KOHV'; '20.03.2026'; (3); (902))", "2.5", ""},
        {"$LAO_TAGASTUS_SUMMA('KOHV'; '20.03.2026'; (3); (902); 'P2')", "! Kogus suurem partnerile müüdust",
         ""},
        {"$LAO_TAGASTUS_SUMMA('KOHV'; '20.03.2026'; (5); (902))", "! Kogus suurem partnerile müüdust", ""},
        {"$LAO_TAGASTUS_HIND('KOHV'; '20.03.2026'; (1); (903))", "! Tundmatu partner", ""},
        {"$LAO_TAGASTUS_SUMMA('POLE'; '20.03.2026'; (1); (902))", "! Tundmatu artikkel", ""},
        {"$LAO_TAGASTUS_SUMMA('TRANSPORT'; '20.03.2026'; (1); (902))", "0", ""},
        {"$LAO_TAGASTUS_SUMMA('KOHV'; '20.03.2026'; (1); (0))", "0", ""},
    };
    run(std::begin(cases), std::end(cases));

    // On a document with a partner a negative quantity comes back from it.
    host->expressions.insert(QStringLiteral("PART_ID"), QStringLiteral("902"));
    // Three units come back at the partner's 2.50, giving -7.5. Five exceed the 4 sold, and here
    // that is a warning with a NULL result, whereas $LAO_TAGASTUS_SUMMA fails with an error for
    // the same excess.
    const Case returns[] = {
        {"$LAO_SOETUS_SUMMA('KOHV'; (1); '20.03.2026'; (-3))", "-7.5", ""},
        {"$LAO_SOETUS_SUMMA('KOHV'; (1); '20.03.2026'; (-5); 'P1')", "<null>",
         "Tagastatud kogus suurem partnerile müüdust\nArtikkel KOHV: 'Kohviuba' Partii: P1"},
    };
    run(std::begin(returns), std::end(returns));
    // The field stays present but empty, which counts as having no partner. The price then falls
    // back to the warehouse average: -3 x 3 = -9.
    host->expressions.insert(QStringLiteral("PART_ID"), QString());
    const Case noPartner[] = {{"$LAO_SOETUS_SUMMA('KOHV'; (1); '20.03.2026'; (-3))", "-9", ""}};
    run(std::begin(noPartner), std::end(noPartner));
}

// The stock row, the batch and the currency come from the document when
// the call leaves them out; the act being posted does not stop its items.
TEST_F(StockFunctions, DocumentDefaultsAndTheStocktakingAct) {
    // Row 9102 is the receipt of P2 itself. With its 10 left out nothing of P2 remains, so even a
    // quantity of 1 is refused.
    host->expressions.insert(QStringLiteral("L_DOK_READ_ID"), QStringLiteral("9102"));
    host->expressions.insert(QStringLiteral("SN_NUM"), QStringLiteral("P2"));
    // A batch given in the call wins over the document's P2: P1 has 6 left, and 6 x 3 = 18. In the
    // last case P2 alone is counted, so 11 exceeds its 10, although the warehouse as a whole holds
    // 16.
    const Case cases[] = {
        {"$LAO_SOETUS_S_RIDA('KOHV'; (1); '20.03.2026'; (1))", "<null>",
         "Müügikogus suurem laojäägist\nArtikkel KOHV: 'Kohviuba' Partii: P2"},
        {"$LAO_SOETUS_S_RIDA('KOHV'; (1); '20.03.2026'; (6); ''; 'P1')", "18", ""},
        {"$LAO_SOETUS_SUMMA('KOHV'; (1); '20.03.2026'; (11))", "<null>",
         "Müügikogus suurem laojäägist\nArtikkel KOHV: 'Kohviuba' Partii: P2"},
    };
    run(std::begin(cases), std::end(cases));

    // The tea was received without a batch, so the document's P2 must not narrow the calls that
    // follow.
    host->expressions.remove(QStringLiteral("SN_NUM"));
    // With the preference on, the item in the stocktaking gives a warning in place of the notice;
    // the result is NULL either way.
    programPreference(QStringLiteral("cbInventuurisArtikkelAnnabVea"), QStringLiteral("true"));
    const Case warned[] = {{"$LAO_SOETUS_SUMMA('TEE'; (1); '20.03.2026'; (1))", "<null>",
                            "Artikkel TEE on inventuuris: 'Roheline tee'"}};
    run(std::begin(warned), std::end(warned));
    // Act 77 is the one that lists the tea. Once the module is working on that act, the item is
    // priced as usual, 2 x 1 = 2, and nothing is shown even though the preference is still on.
    kanne->InvPaisId = 77;
    const Case own[] = {{"$LAO_SOETUS_SUMMA('TEE'; (1); '20.03.2026'; (2))", "2", ""}};
    run(std::begin(own), std::end(own));
}

// Every row of an item in a stocktaking asks the preference: a posting run
// reads it once and keeps it to its end, the next run and any call outside
// a run read the file again.
TEST_F(StockFunctions, TheStocktakingPreferenceIsReadOncePerPostingRun) {
    const QString key = QStringLiteral("cbInventuurisArtikkelAnnabVea");
    programPreference(key, QStringLiteral("true"));
    // Both parts are needed for the value to be kept: the module must be posting, and
    // BeginPostingRun() must mark the start of the run.
    kanne->IsPosting = true;
    host->BeginPostingRun();
    EXPECT_TRUE(host->InventuurisArtikkelAnnabVea());
    // The file now says false, but the answer must stay true until another run begins.
    programPreference(key, QStringLiteral("false"));
    EXPECT_TRUE(host->InventuurisArtikkelAnnabVea());
    host->BeginPostingRun();
    EXPECT_FALSE(host->InventuurisArtikkelAnnabVea());
    // Without posting there is no run to keep a value for, so each of the next two changes shows
    // at once. They also check that 1 and 0 are understood as well as true and false.
    kanne->IsPosting = false;
    programPreference(key, QStringLiteral("1"));
    EXPECT_TRUE(host->InventuurisArtikkelAnnabVea());
    programPreference(key, QStringLiteral("0"));
    EXPECT_FALSE(host->InventuurisArtikkelAnnabVea());
}

// The document being confirmed in the engine's transaction takes its goods
// out of the stock before it: they are not missing twice.
TEST_F(StockFunctions, TheConfirmedDocumentIsNoShortageOfItself) {
    // The module's own transaction is used, so its queries see the changed row before anything is
    // committed.
    zq::db::Transaction& tr = kanne->trKanne();
    tr.ensureStarted();
    // Only the row reaches state 0; its head 9006 stays at 5. Were the row taken as an ordinary
    // confirmed sale, 16 - 6 = 10 would be left and the request for 16 below would be refused.
    zq::db::Query(tr, QStringLiteral("UPDATE L_DOK_READ SET STATE = 0 WHERE L_DOK_READ_ID = 9107")).execute();
    EXPECT_EQ(eval(QStringLiteral("$LAO_SOETUS_SUMMA('KOHV'; (1); '20.03.2026'; (16))")), "48");
    EXPECT_EQ(eval(QStringLiteral("$LAO_SOETUS_SUMMA('KOHV'; (1); '20.03.2026'; (17))")), "<null>");
    // The list is not cleared between the two calls, so a count of one shows that 16 passed
    // silently and only 17 gave a warning.
    EXPECT_EQ(host->shown.size(), 1);
    // Puts the row back to its unconfirmed state.
    tr.rollback();
}

// The price is the discounted total divided by the quantity, not the unit cost: 45 / 10 = 4.5 for
// the receipt of 10.03, whose unit cost is 4. Kind 0 finds rows that move stock without wanting
// payment, kind 1 those wanting payment without moving stock (11 / 2 = 5.5), kind 2 those doing
// both (25 / 10 = 2.5), and kind 3 the latest of them all. Partner 0 means no limit to one
// partner, and finding no purchase gives 0, not NULL.
TEST_F(StockFunctions, LastPurchasePriceByKindStockAndBasePrice) {
    // On 20.03 the balance is 20 - 4 - 6 = 10, and on 16.03, before the unconfirmed sale, it is
    // 16. Warehouse 0 asks for the general stock, which stays at 10 because the 5 in warehouse 2
    // are kept out of it.
    const Case cases[] = {
        {"$VIIMANE_OSTU_HIND('KOHV'; (901); (0); '20.03.2026')", "4.5", ""},
        {"$VIIMANE_OSTU_HIND('KOHV'; (901); (1); '20.03.2026')", "5.5", ""},
        {"$VIIMANE_OSTU_HIND('KOHV'; (901); (2); '20.03.2026')", "2.5", ""},
        {"$VIIMANE_OSTU_HIND('KOHV'; (0); (3); '20.03.2026')", "5.5", ""},
        {"$VIIMANE_OSTU_HIND('KOHV'; (901); (3); '11.03.2026'; 'EUR')", "4.5", ""},
        {"$VIIMANE_OSTU_HIND('KOHV'; (902); (0); '20.03.2026')", "0", ""},
        {"$VIIMANE_OSTU_HIND('KOHV'; (901); (0); '28.02.2026')", "0", ""},
        {"$VIIMANE_OSTU_HIND(''; (901); (0); '20.03.2026')", "0", ""},
        {"$VIIMANE_OSTU_HIND('KOHV'; (901); (4); '20.03.2026')",
         "! Viimase ostuhinna liik peab olema 0 kuni 3", ""},
        {"$VIIMANE_OSTU_HIND('KOHV'; (901); (-1); '20.03.2026')",
         "! Viimase ostuhinna liik peab olema 0 kuni 3", ""},
        // The sale still being written counts; the second warehouse is not
        // in the general stock.
        {"$ART_LAO_JAAK('KOHV'; (1); '20.03.2026')", "10", ""},
        {"$ART_LAO_JAAK('KOHV'; (0); '20.03.2026')", "10", ""},
        {"$ART_LAO_JAAK('KOHV'; (2); '20.03.2026')", "5", ""},
        {"$ART_LAO_JAAK('KOHV'; (1); '05.03.2026')", "10", ""},
        {"$ART_LAO_JAAK('KOHV'; (1); '16.03.2026')", "16", ""},
        {"$ART_LAO_JAAK('TRANSPORT'; (1); '20.03.2026')", "0", ""},
        {"$ART_LAO_JAAK(''; (1); '20.03.2026')", "0", ""},
        {"$ART_BAAS_HIND('KOHV')", "3.5", ""},
        {"$ART_BAAS_HIND('KOHV'; 'EUR'; '20.03.2026')", "3.5", ""},
        {"$ART_BAAS_HIND('POLE')", "0", ""},
        {"$ART_BAAS_HIND('')", "0", ""},
    };
    run(std::begin(cases), std::end(cases));
}

TEST_F(StockFunctions, BatchRecordsDatesAndCodes) {
    // P2 has no EAN of its own, so $PARTII_EAN gives NULL while $PARTII_ART_EAN falls back to the
    // item's bar code. The best-before date at purchase adds the item's 30 days: 01.03 becomes
    // 31.03. Warehouse 2 holds one date, 10.03.2026, which is found on 05.03 but has passed by
    // 20.03, so the later call gives NULL.
    const Case cases[] = {
        {"$PARTII_KOLBLIK_KUNI('KOHV'; 'P1')", "31.12.2026", ""},
        {"$PARTII_TOOTM_AEG('KOHV'; 'P1')", "01.02.2026", ""},
        {"$PARTII_TOOTM_AEG('KOHV'; 'P2')", "<null>", ""},
        {"$PARTII_LISAINFO('KOHV'; 'P1')", "Esimene", ""},
        {"$PARTII_ADDITIONAL_CODE('KOHV'; 'P1')", "AC1", ""},
        {"$PARTII_LISAINFO('KOHV'; 'PX')", "<null>", ""},
        {"$PARTII_KOLBLIK_KUNI(''; 'P1')", "<null>", ""},
        {"$PARTII_KOLBLIK_KUNI('KOHV'; '')", "<null>", ""},
        {"$PARTII_EAN('KOHV'; 'P1')", "111", ""},
        {"$PARTII_EAN('KOHV'; 'P2')", "<null>", ""},
        {"$PARTII_ART_EAN('KOHV'; 'P2')", "4740000000099", ""},
        {"$PARTII_ART_EAN('KOHV'; 'P1')", "111", ""},
        {"$PARTII_ART_EAN('PLIIATS'; 'P9')", "4740000000017", ""},
        {"$PARTII_KOLBLIK_KUNI_OSTUL('KOHV'; '01.03.2026')", "31.03.2026", ""},
        {"$PARTII_KOLBLIK_KUNI_OSTUL('VIHIK'; '01.03.2026')", "<null>", ""},
        {"$PARTII_KOLBLIK_KUNI_OSTUL('KOHV'; '')", "<null>", ""},
        {"$PARTII_KOLBLIK_KUNI_OSTUL('POLE'; '01.03.2026')", "<null>", ""},
        {"$VIIMANE_KOLBLIK_KUNI('KOHV'; (1); '20.03.2026')", "31.01.2027", ""},
        {"$VIIMANE_KOLBLIK_KUNI('KOHV'; (1); '05.03.2026')", "31.12.2026", ""},
        {"$VIIMANE_KOLBLIK_KUNI('KOHV'; (2); '05.03.2026')", "10.03.2026", ""},
        {"$VIIMANE_KOLBLIK_KUNI('KOHV'; (2); '20.03.2026')", "<null>", ""},
        {"$VIIMANE_KOLBLIK_KUNI('KOHV'; (0); '20.03.2026')", "<null>", ""},
        {"$VIIMANE_KOLBLIK_KUNI(''; (1); '20.03.2026')", "<null>", ""},
    };
    run(std::begin(cases), std::end(cases));
    // Set only after the table has run, because a case there expects NULL for warehouse 0. Now the
    // document's source warehouse stands in for the 0.
    host->expressions.insert(QStringLiteral("LAHTE_LADU"), QStringLiteral("2"));
    EXPECT_EQ(eval(QStringLiteral("$VIIMANE_KOLBLIK_KUNI('KOHV'; (0); '05.03.2026')")), "10.03.2026");
}

// P1 keeps 6 (10 in, 4 sold), P2 keeps 4 (10 in, 6 being sold); the
// earliest best-before date goes first.
TEST_F(StockFunctions, BatchPickTakesTheFirstBatchOrAsks) {
    // The blank answers differ and are compared exactly, so their spaces must be kept. The text is
    // empty when the warehouse, quantity or date is missing, one space for warehouse 2, where the
    // coffee has no batch, and two spaces when no batch was chosen. A quantity of 6 uses up P1
    // exactly; 7 fits in neither batch, even though they hold 10 together.
    const Case cases[] = {
        {"$ART_PARTII('KOHV'; (1); (5); '20.03.2026')", "P1", ""},
        {"$ART_PARTII('KOHV'; (1); (6); '20.03.2026')", "P1", ""},
        {"$ART_PARTII('KOHV'; (2); (5); '20.03.2026')", " ", ""},
        {"$ART_PARTII('VIHIK'; (1); (5); '20.03.2026')", "  ", ""},
        {"$ART_PARTII('KOHV'; (0); (5); '20.03.2026')", "", ""},
        {"$ART_PARTII('KOHV'; (1); (0); '20.03.2026')", "", ""},
        {"$ART_PARTII('KOHV'; (1); (5); '')", "", ""},
        {"$ART_PARTII('POLE'; (1); (5); '20.03.2026')", "! Tundmatu artikkel", ""},
        // No batch holds 7: the relaxed list is offered and nobody chooses.
        {"$ART_PARTII('KOHV'; (1); (7); '20.03.2026')", "  ", ""},
    };
    run(std::begin(cases), std::end(cases));

    // The user's batch list, scripted.
    struct ScriptedBatchPicker : zq::journal::TKanneBatchPicker {
        // Must be set before the list is asked for, since calling an empty std::function throws.
        std::function<bool(zq::db::QueryDataSet&, const zq::journal::TKanneBatchChoice&)> choose;
        bool ChooseBatch(zq::db::QueryDataSet& finder, const zq::journal::TKanneBatchChoice& c) override {
            return choose(finder, c);
        }
    } picker;
    // Declared after the picker, so it is destroyed first and the module is never lent a picker
    // that no longer exists.
    const zq::journal::TKanneBatchPickerScope lent(*kanne, picker);
    QStringList offered;
    zq::journal::TdmKanne::TBatchChoice asked;
    picker.choose = [&](zq::db::QueryDataSet& finder, const zq::journal::TdmKanne::TBatchChoice& c) {
        asked = c;
        // Reading the whole list leaves the finder past its last record, so the locate() below is
        // needed to put it on the batch being chosen.
        for (finder.first(); !finder.eof(); finder.next())
            offered << finder.value(QStringLiteral("SN_NUM")).toString() + QLatin1Char('=') +
                           finder.fieldByName(QStringLiteral("JAAK")).displayText();
        // The answer says whether a batch was chosen, and the finder's current record says which.
        // The lower-case "p2" matches only because case is ignored, and the result is still "P2"
        // as stored.
        return finder.locate(QStringLiteral("SN_NUM"), QStringLiteral("p2"),
                             zq::db::LocateOption::CaseInsensitive);
    };
    // P2 has just 4 left, yet it is accepted for 7: in the relaxed list the choice decides, not
    // the quantity.
    EXPECT_EQ(eval(QStringLiteral("$ART_PARTII('KOHV'; (1); (7); '20.03.2026')")), "P2");
    // The order is checked too, with the earlier best-before date first. The balances are display
    // texts, hence the comma and the four decimals.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("P1=6,0000"), QStringLiteral("P2=4,0000")}));
    EXPECT_EQ(asked.caption.toStdString(), "Vali partii");
    EXPECT_EQ(asked.formKey.toStdString(), "LDOK_PARTIIVALIK");
    EXPECT_TRUE(asked.confirmGiveUp);
    // The batch taken is remembered with what the finder read of it.
    EXPECT_EQ(eval(QStringLiteral("$PARTII_KOLBLIK_KUNI('KOHV'; 'P2')")), "31.01.2027");

    // Giving up is confirmed: No shows the list again, Yes ends the choice.
    int shownLists = 0;
    // Replaces the first script, so this list is never answered with a batch and each showing is
    // counted.
    picker.choose = [&](zq::db::QueryDataSet&, const zq::journal::TdmKanne::TBatchChoice&) {
        ++shownLists;
        return false;
    };
    // The answers are used in turn. No leads to the second showing and Yes ends it, which makes
    // the count of two below; the result is the same two spaces as when there is no one to choose.
    dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("loobuda partii valikust"))
        .Answer(zq::util::DialogAnswer::Yes, QStringLiteral("loobuda partii valikust"));
    EXPECT_EQ(eval(QStringLiteral("$ART_PARTII('KOHV'; (1); (7); '20.03.2026')")), "  ");
    EXPECT_EQ(shownLists, 2);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(StockFunctions, NoBatchWithStockIsReported) {
    // The tea has to require a batch for the search to matter. Its only receipt went to warehouse
    // 1, so warehouse 2 has nothing to offer.
    exec({QStringLiteral("UPDATE ARTIKKEL SET PARTII_KOHUSTUSLIK = 1 WHERE ART_ID = 'TEE'")});
    EXPECT_EQ(eval(QStringLiteral("$ART_PARTII('TEE'; (2); (1); '20.03.2026')")), "  ");
    // Stops the test here if no dialog was recorded, because last() must not be called on an empty
    // list.
    ASSERT_FALSE(dialogs.Recorded().isEmpty());
    EXPECT_EQ(dialogs.Recorded().last().text.toStdString(),
              "Ei suuda leida selles laos ühtegi jäägiga partiid");
    EXPECT_EQ(dialogs.Recorded().last().caption.toStdString(), "Viga");
}

} // namespace
} // namespace zq::test
