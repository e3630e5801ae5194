// After the confirm procedure the engine reads back only what the procedure
// stores. Everything the posting rules can read (the head's and rows'
// fields, the input variables of the head and of every row, the totals)
// must be what a document read again whole shows, and a document closed by
// its confirm must store what one kept open stores.

#include "ledger/autopost/continpvar.h"
#include "tests/warehouse/stockdocs/ldok_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zq::test {
namespace {

// The names the posting rules ask the engine for.
const char* const kHeadVars[] = {"DOK_NR",
                                 "DOK_SEERIA",
                                 "RES_OPT",
                                 "RES_V_ID",
                                 "RES_LAEK_ID",
                                 "PART_ID",
                                 "LAHTE_LADU",
                                 "SIHT_LADU",
                                 "TARNE_T_ID",
                                 "PANK_ID",
                                 "AGENT_ID",
                                 "ALUSDOK_KLASS",
                                 "DOK_KUUP",
                                 "DOK_KUUP_2",
                                 "DOK_KUUP_3",
                                 "ETTEMAKS_LAEKUNUD_KUUP",
                                 "SELGITUS",
                                 "MAKSE_KUUP",
                                 "VAL_KOOD",
                                 "VAL_KOOD.KURSS",
                                 "VAL_KOOD.YMARDUSTAPSUS",
                                 "KAUBA_SOETUS",
                                 "SOODUSTUS",
                                 "KAUBAD_KOKKU",
                                 "KOKKU_KM_TA",
                                 "KAIBEMAKS",
                                 "YMARDUS",
                                 "KOIK_KOKKU",
                                 "KAUBAD_KOKKU_VAL",
                                 "KAIBEMAKS_VAL",
                                 "KOIK_KOKKU_VAL",
                                 "KOKKU_KM_MAKSUST",
                                 "KOKKU_KM_MAKSUST_KAIBEMAKS",
                                 "KOKKU_KMGA",
                                 "DOK_TASUMISELE_KUULUB",
                                 "DOK_TASUMISELE_KUULUB_VAL",
                                 "DOK_TEG_NR",
                                 "DOK_TEG_NIMI",
                                 "LEPING_ID",
                                 "PROJEKT_ID",
                                 "VIITENUMBER",
                                 "OBJKL_KOOD",
                                 "ISTAT_TEH_LIIK_KOOD",
                                 "KM_ID.NIMI",
                                 "KM_ID.MAAR",
                                 "ALUNE_SUMMA",
                                 "MAKSU_SUMMA",
                                 "KM_ID.ID",
                                 "PART_KOHT_ID",
                                 "MAKSJA_PART_ID"};
// These are asked once for each row, with the rows dataset standing on that row, so every name
// adds one line per row to the comparison.
const char* const kRowVars[] = {"RIDA_ART_ID",
                                "RIDA_ART_ID.ART_KMS_ERI",
                                "RIDA_ART_ID.ART_G_ID",
                                "RIDA_TEGEVUSALA_KOOD",
                                "RIDA_RIIGI_KOOD_P",
                                "RIDA_KM_ID",
                                "RIDA_LEPING_ID",
                                "RIDA_PROJEKT_ID",
                                "RIDA_ISTAT_TEH_LIIK_KOOD",
                                "RIDA_LAHTE_LADU",
                                "RIDA_SIHT_LADU",
                                "RIDA_TOOTM_VALJUND",
                                "RIDA_OBJKL_KOOD",
                                "RIDA_KOGUS",
                                "RIDA_HIND",
                                "RIDA_KOKKU",
                                "RIDA_SOODUSTUS",
                                "RIDA_KOKKU_SOOD",
                                "RIDA_KM_MAKSUST",
                                "RIDA_HIND_VAL",
                                "RIDA_KOKKU_VAL",
                                "RIDA_KOKKU_SOOD_VAL",
                                "RIDA_KM_MAKSUST_VAL",
                                "RIDA_SOETUS_SISSE",
                                "RIDA_SOETUS_VALJA",
                                "RIDA_HIND_VAL_KM",
                                "RIDA_KOKKU_VAL_KM",
                                "RIDA_HIND_MAX",
                                "RIDA_LISASTR",
                                "SN_NUM",
                                "KOLBLIK_KUNI",
                                "PARTII_TOOTM_AEG"};
// These are asked through GetTotalsVar, which returns a double and a found flag. RIDA_KMS_ERI is
// here as well as in the row loop of readable(): this time it is asked with the dataset back on
// the first row.
const char* const kTotals[] = {"SUM_HIND",
                               "SUM_KM_MAKSUST",
                               "SUM_KM_MAKSUST_VAL",
                               "SUM_KOKKU",
                               "SUM_KOGUS",
                               "SUM_KOKKU_SOOD",
                               "SUM_KOKKU_VAL",
                               "SUM_SOETUS_SISSE",
                               "SUM_SOETUS_VALJA",
                               "SUM_SOODUSTUS",
                               "SUM_KM",
                               "SUM_POORDKM",
                               "SUM_KM_VAL",
                               "SUM_POORDKM_VAL",
                               "SUM_SS_YHIK",
                               "SUM_SS_KOKKU",
                               "SUM_NETO_KAAL",
                               "SUM_BRUTO_KAAL",
                               "SUM_KAUBAD_KOKKU_VAL",
                               "SUM_KM_MAKSU_SUMMA",
                               "SUM_KM_ALUNE_SUMMA",
                               "DOK_KMS_ERI",
                               "RIDA_KMS_ERI",
                               "KM_KMS_ERI"};

// Quantity and price are kept as text, so they reach the decimal fields without passing through a
// double. A null sn or an invalid kolblik means the row does not set that column at all.
struct Row {
    const char* art;
    const char* kogus;
    const char* hind;
    int kmId;
    const char* sn = nullptr;
    QDate kolblik = {};
};

// One document to enter. The name becomes the test's suffix, so it must be unique and made of
// letters and digits. ladu is the head field that newDok() gets, partId 0 leaves the partner
// unset, and withEntry is what LinkedEntryOpen() must answer for a new document of this type.
struct Case {
    const char* name;
    const char* type;
    const char* ladu;
    int partId;
    bool withEntry;
    std::vector<Row> rows;
    // The last row is inserted before the first one (out of the select's order).
    bool lastInsertedFirst = false;
};

// Runs once for each Case. enter() builds an unconfirmed document, readable() lists what the
// engine answers about the open one, and stored() queries what the database holds. Both lists are
// plain strings in a fixed order, so two readings can be compared by index.
class LDokConfirmReadBack : public LDokTest, public ::testing::WithParamInterface<Case> {
protected:
    // The base fixture has to be set up first: the statements and documents below use its database
    // and engine.
    void SetUp() override {
        LDokTest::SetUp();
        // The rows of the cases refer to the rates by the ids 91 and 92, so these must exist
        // before any document is entered.
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR) "
                            "VALUES (91, '21', 'Käibemaks 21%', 'EE', 0, 21)"),
             QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR) "
                            "VALUES (92, '20', 'Käibemaks 20%', 'EE', 0, 20)"),
             // A service of the domestic reverse charge: its rows get the code.
             QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, KM_ID, MYYGI_HIND, LADUSTATUD, "
                            "ART_KMS_ERI) VALUES ('PRAHT', 'Vanametalli vedu', 'km', 1, 0.8, 0, 3)"),
             QStringLiteral("UPDATE ARTIKKEL SET YHIKU_NETOKAAL = 0.25, YHIKU_BRUTOKAAL = 0.3 "
                            "WHERE ART_ID = 'RAAMAT'")});
        storeSalesDescription();
        // Stock for the sales to take.
        selectType("SL");
        // 20 of each item is enough for every case, although each document is entered twice. The
        // largest sale takes 3 books and 3 notebooks, so the pair takes 6 of each. A new case has
        // to fit within this too, or its confirm is refused for lack of stock.
        newDok("SIHT_LADU");
        addRow(QStringLiteral("RAAMAT"), QStringLiteral("20"), QStringLiteral("10"));
        addRow(QStringLiteral("VIHIK"), QStringLiteral("20"), QStringLiteral("1"));
        EXPECT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
        engine->CloseDok();
    }

    // Enters the document and leaves it open and unconfirmed, returning its head id. The test
    // calls it twice with the same Case, so nothing here may depend on which call it is, or the
    // twins would differ for reasons other than the confirm.
    int enter(const Case& c) {
        selectType(c.type);
        const int id = newDok(c.ladu);
        // EXPECT is used because the ASSERT macros need a function returning void; a mismatch is
        // reported and the entry goes on.
        EXPECT_EQ(engine->LinkedEntryOpen(), c.withEntry);
        // The partner is posted to the head before any row is entered.
        if (c.partId > 0) {
            setHead("PART_ID", c.partId);
            engine->quLDokHead().post();
        }
        zq::db::QueryDataSet& rows = engine->quLDokRead();
        for (size_t i = 0; i < c.rows.size(); ++i) {
            const Row& r = c.rows[i];
            // With three rows this happens at i = 2: the cursor goes to the first row and the new
            // one is put in front of it. The dataset then holds the third, first and second rows
            // of the case, in that order.
            if (c.lastInsertedFirst && i + 1 == c.rows.size()) {
                rows.first();
                rows.insert();
            } else {
                rows.append();
            }
            rows.setValue(QStringLiteral("ART_ID"), QLatin1String(r.art));
            rows.fieldByName(QStringLiteral("KOGUS")).setText(QLatin1String(r.kogus));
            rows.fieldByName(QStringLiteral("HIND_VAL")).setText(QLatin1String(r.hind));
            // The row total is multiplied in decimals, so 3 at 1.20 gives exactly 3.6 with no
            // binary rounding.
            rows.fieldByName(QStringLiteral("KOKKU_VAL"))
                .setText((zq::Decimal::fromString(QString::fromLatin1(r.kogus)) *
                          zq::Decimal::fromString(QString::fromLatin1(r.hind)))
                             .toString());
            // Set after ART_ID, so the case's rate is the one posted whatever the item's own rate
            // is. PRAHT, for example, has rate 1 on the item and 92 on its row.
            rows.setValue(QStringLiteral("KM_ID"), r.kmId);
            if (r.sn)
                rows.setValue(QStringLiteral("SN_NUM"), QLatin1String(r.sn));
            if (r.kolblik.isValid())
                rows.setValue(QStringLiteral("KOLBLIK_KUNI"), r.kolblik);
            rows.post();
        }
        // Done once after the last row is posted, so the calculation sees the whole document.
        engine->RecalcRows();
        return id;
    }

    // The type name is part of the text, so a value that prints the same but comes back as another
    // type, such as an int instead of a string, counts as a difference. Null gets a mark of its
    // own and is not confused with an empty string or zero.
    static std::string text(const QVariant& v) {
        if (v.isNull())
            return "<null>";
        // Decimal is handled separately because QVariant::toString() converts a custom type only
        // when a converter is registered for it. Without one it gives an empty string, and all
        // decimals would look equal.
        if (v.metaType() == QMetaType::fromType<zq::Decimal>())
            return "Decimal:" + v.value<zq::Decimal>().toString().toStdString();
        return std::string(v.typeName()) + ":" + v.toString().toStdString();
    }
    // Lists the current record by field index instead of by a list of names, so a column added to
    // the select is compared without a change here. The dataset must stand on the record wanted.
    static void fieldsOf(zq::db::DataSet& ds, const char* prefix, std::vector<std::string>& out) {
        for (int i = 0; i < ds.fieldCount(); ++i) {
            const zq::db::Field& f = *ds.field(i);
            out.push_back(std::string(prefix) + f.fieldName().toStdString() + "=" + text(f.value()));
        }
    }
    // Asks the engine as a posting rule would. Row variables are answered for the current row, so
    // the caller places the dataset first. The value is compared as text without its type.
    std::string var(const char* name) {
        zq::autopost::ContInpVar v{QLatin1String(name)};
        engine->GetContVar(v);
        return std::string(name) + "=" + (v.Value.IsNull() ? "<null>" : v.Value.GetAsString().toStdString());
    }
    // Everything the posting rules read, row by row.
    std::vector<std::string> readable() {
        // Needs an open document. It moves the rows cursor through all rows and leaves it on the
        // first one. The order of the lines must stay the same from call to call, since the test
        // compares them by index.
        std::vector<std::string> out;
        zq::db::DataSet& head = engine->quLDokHead();
        zq::db::DataSet& rows = engine->quLDokRead();
        fieldsOf(head, "head.", out);
        for (const char* name : kHeadVars)
            out.push_back(var(name));
        int n = 0;
        for (rows.first(); !rows.eof(); rows.next()) {
            const std::string prefix = "row" + std::to_string(++n) + ".";
            fieldsOf(rows, prefix.c_str(), out);
            for (const char* name : kRowVars)
                out.push_back(prefix + var(name));
            // The found flag is not looked at here, only the number, which std::to_string prints
            // with six decimals.
            bool found = false;
            out.push_back(
                prefix + "RIDA_KMS_ERI=" +
                std::to_string(engine->GetTotalsVar(QStringLiteral("RIDA_KMS_ERI"), found, nullptr)));
        }
        // The loop ends past the last row. Going back gives the row-dependent name among the
        // totals a definite row to answer for.
        rows.first();
        for (const char* name : kTotals) {
            bool found = false;
            const double v = engine->GetTotalsVar(QLatin1String(name), found, nullptr);
            out.push_back(std::string(name) + "=" + (found ? std::to_string(v) : "<none>"));
        }
        return out;
    }
    // What a confirm stored of the document, its entry and its debt.
    std::vector<std::string> stored(int id) {
        // Returns four strings in this order: rows, head with its entry, entry lines, debts. The
        // test relies on index 1 being the head.
        const QVariantMap p{{QStringLiteral("ID"), id}};
        std::vector<std::string> out;
        // Generated ids are left out because twins never share them: RES_V_ID, for instance, is
        // reduced to set or not set. A NULL makes a whole || chain NULL and LIST skips it, hence
        // the COALESCE on columns that may be empty. Without an entry the head shows state -1 and
        // an empty explanation, and the list of entry lines is <null>. The explanation must stay
        // last in the head's string, as the test cuts it off there.
        for (const char* sql :
             {"SELECT LIST(X, ' ') FROM (SELECT R.ART_ID || ':' || R.STATE || ':' || R.MUUDAB_LADU || ':' || "
              "COALESCE(R.LAHTE_LADU, 0) || ':' || COALESCE(R.SIHT_LADU, 0) || ':' || R.DOK_KUUP || ':' || "
              "COALESCE(R.PART_ID, 0) || ':' || COALESCE(R.RIDA_KMS_ERI, 0) AS X "
              "FROM L_DOK_READ R WHERE R.L_DOK_HEAD_ID = :ID ORDER BY R.REA_NR)",
              "SELECT H.STATE || ':' || COALESCE(H.DOK_KMS_ERI, 0) || ':' || H.KOIK_KOKKU_VAL || ':' || "
              "IIF(H.RES_V_ID IS NULL, 0, 1) || ':' || COALESCE(K.STATE, -1) || ':' || "
              "COALESCE(K.KANDE_SELGITUS, '') "
              "FROM L_DOK_HEAD H LEFT JOIN KANDE_HEAD K ON K.HEAD_ID = H.KANDE_HEAD_ID "
              "WHERE H.L_DOK_HEAD_ID = :ID",
              "SELECT LIST(X, ' ') FROM (SELECT R.KONTO_NR || ':' || CAST(COALESCE(R.D_SUM, 0) - "
              "COALESCE(R.K_SUM, 0) AS NUMERIC(18,2)) AS X FROM L_DOK_HEAD H JOIN KANDE_READ R "
              "ON R.HEAD_ID = H.KANDE_HEAD_ID WHERE H.L_DOK_HEAD_ID = :ID ORDER BY R.REA_ID)",
              "SELECT LIST(V.PART_ID || ':' || V.KATMATA || ':' || V.DOK_KUUP, ' ') FROM RES_VOLAD V "
              "WHERE V.ALUSDOK_ID = :ID AND V.ALUSDOK_LIIK = 2"})
            out.push_back(text(value(QLatin1String(sql), p)));
        return out;
    }
};

// Two comparisons in one run: the engine's answers right after the confirm against those after a
// full reread, then the stored data of the kept-open document against that of a twin closed by its
// confirm.
TEST_P(LDokConfirmReadBack, WhatTheRulesReadEqualsTheDocumentReadAgainWhole) {
    const Case& c = GetParam();
    const int id = enter(c);
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    EXPECT_EQ(engine->GetState(), 0);
    // Neither dataset may be left with unsaved changes by the confirm.
    EXPECT_FALSE(engine->quLDokHead().isModified());
    EXPECT_FALSE(engine->quLDokRead().isModified());
    // Must be taken before the refresh below, which replaces the very values being tested.
    const std::vector<std::string> readBack = readable();
    const std::vector<std::string> storedKeptOpen = stored(id);

    // The same document read again whole from the database.
    engine->quLDokHead().refresh();
    // Reopening runs the select again, so the rows come back in its order. For the case with a row
    // inserted in front, the lines match only if the confirm already left the rows in that order.
    engine->quLDokRead().close();
    engine->quLDokRead().open();
    const std::vector<std::string> whole = readable();
    // A different number of rows changes the size, and the loop indexes both lists, so the test
    // stops here if they differ.
    ASSERT_EQ(readBack.size(), whole.size());
    for (size_t i = 0; i < whole.size(); ++i)
        EXPECT_EQ(readBack[i], whole[i]);
    // The engine is released before enter() starts the twin on it.
    engine->CloseDok();

    // Its twin confirmed and closed at once stores the same.
    const int twin = enter(c);
    // After this the document is no longer open, so the twin is compared through stored(), which
    // needs just its id.
    ASSERT_EQ(engine->PostDok(zq::stockdocs::LDokAfterPost::Close), 0)
        << engine->LastPostError().toStdString();
    std::vector<std::string> storedClosed = stored(twin);
    // The twin's own date and partner are the same; only the entry's
    // explanation names the twin's own number.
    ASSERT_EQ(storedClosed.size(), storedKeptOpen.size());
    // Index 1 is the head's string, whose explanation differs between the twins; it is compared
    // separately below.
    for (size_t i = 0; i < storedClosed.size(); ++i)
        if (i != 1) {
            EXPECT_EQ(storedClosed[i], storedKeptOpen[i]) << i;
        }
    // Cuts at the last colon, which drops the explanation and keeps the states, the total and the
    // debt mark before it. If there is no colon, as with <null>, rfind() gives npos and the whole
    // string is compared.
    EXPECT_EQ(storedClosed[1].substr(0, storedClosed[1].rfind(':')),
              storedKeptOpen[1].substr(0, storedKeptOpen[1].rfind(':')));
}

// The first case has 74 on rate 91 and 3.60 on rate 92, with the same book on two rows at
// different prices. The receipt has two batches of one item and expects no linked entry. The last
// case sets lastInsertedFirst, so its notebook at 1.10 is entered last but stands first.
INSTANTIATE_TEST_SUITE_P(
    Documents, LDokConfirmReadBack,
    ::testing::Values(
        Case{"SalesWithTwoRates",
             "MYA",
             "LAHTE_LADU",
             1,
             true,
             {{"RAAMAT", "2", "25", 91}, {"VIHIK", "3", "1.20", 92}, {"RAAMAT", "1", "24", 91}}},
        Case{"ReceiptWithBatches",
             "SL",
             "SIHT_LADU",
             1,
             false,
             {{"RAAMAT", "5", "9", 91, "P-1", QDate(2027, 5, 1)},
              {"RAAMAT", "4", "9.5", 91, "P-2", QDate(2027, 6, 1)},
              {"VIHIK", "10", "0.4", 92}}},
        Case{"ReverseCharge", "MYA", "LAHTE_LADU", 1, true, {{"PRAHT", "10", "0.8", 92}}},
        Case{"NoPartner", "MYA", "LAHTE_LADU", 0, true, {{"VIHIK", "1", "1.20", 91}}},
        Case{"RowInsertedBeforeTheOthers",
             "MYA",
             "LAHTE_LADU",
             1,
             true,
             {{"RAAMAT", "1", "25", 91}, {"VIHIK", "2", "1.20", 92}, {"VIHIK", "1", "1.10", 92}},
             true}),
    [](const ::testing::TestParamInfo<Case>& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace zq::test
