// The field rules of a stock document on the demo company: the head's
// calculated names and due date, typed texts resolved to ids, the head's
// defaults on saving, and items typed or scanned into a row.

#include "tests/warehouse/stockdocs/ldok_fixture.h"

namespace zq::test {
namespace {

// Drives the head and row data sets of one open stock document: setText runs the typing rules,
// setValue puts a value in directly, and post runs the saving rules. The checks then read the
// stored value, the text shown or the messages the dialogs recorded. SetUp opens an SL document,
// so a test starts with a head at hand, and the test that needs another type gives that one up
// first. Several tests chain steps on one head or row, so an expected value can rest on the step
// before it. kSep ends the batch number inside a scanned code.
const QString kSep(QChar(0x00CA));

class LDokFieldRules : public LDokTest {
protected:
    // The base SetUp comes first, because the insert needs the company database it prepares.
    // Location 71 belongs to partner 1 and has its own phone, so a test can tell the location's
    // contact from the partner's.
    void SetUp() override {
        LDokTest::SetUp();
        execAsOwner(sysFirma, {QStringLiteral("INSERT INTO PARTNER_KOHT (PART_KOHT_ID, PART_ID, NIMI, TEL) "
                                              "VALUES (71, 1, 'Lao 5, Tallinn', '+372 600 9999')")});
        selectType("SL");
        newDok("SIHT_LADU");
    }
    zq::db::Field& head(const char* name) { return engine->quLDokHead().fieldByName(QLatin1String(name)); }
    // Opens an edit when none is running and leaves it unposted, so texts typed one after another
    // gather in the same edit. Callers end it with post or cancel.
    void typeHead(const char* field, const QString& text) {
        if (!engine->quLDokHead().isEditing())
            engine->quLDokHead().edit();
        head(field).setText(text);
    }
    zq::db::Field& row(const char* name) { return engine->quLDokRead().fieldByName(QLatin1String(name)); }
};

TEST_F(LDokFieldRules, TheHeadShowsItsDueDateNamesAndDeliveryContact) {
    // The document date is 15 January 2026. A 30-day term therefore gives 14 February, and with
    // neither a term nor a due date the result is the document date itself. A chosen location
    // replaces both the phone and the address of the partner, while the partner's name stays.
    const struct {
        const char* name;
        QVariantMap head;
        QDate makseKuup;
        const char* partNimi;
        const char* tarneTelefon;
        const char* tarneAadress;
    } cases[] = {
        {"a 30-day term without a due date",
         {{QStringLiteral("MAKSE_T_ID"), 3}},
         QDate(2026, 2, 14),
         "",
         "",
         ""},
        {"a due date wins over the term",
         {{QStringLiteral("MAKSE_T_ID"), 3}, {QStringLiteral("MAKSETAHTAEG"), QDate(2026, 1, 20)}},
         QDate(2026, 1, 20),
         "",
         "",
         ""},
        {"the partner's phone and address",
         {{QStringLiteral("PART_ID"), 1}},
         QDate(2026, 1, 15),
         "Põhjala Puit OÜ",
         "+372 600 1234",
         "Tööstuse 48, 10416 Tallinn"},
        {"a carrier and a payer leave the partner's contact",
         {{QStringLiteral("PART_ID"), 1},
          {QStringLiteral("MAKSJA_PART_ID"), 2},
          {QStringLiteral("TRANSPORT_PART_ID"), 3}},
         QDate(2026, 1, 15),
         "Põhjala Puit OÜ",
         "+372 600 1234",
         "Tööstuse 48, 10416 Tallinn"},
        {"a location's phone and name",
         {{QStringLiteral("PART_ID"), 1}, {QStringLiteral("PART_KOHT_ID"), 71}},
         QDate(2026, 1, 15),
         "Põhjala Puit OÜ",
         "+372 600 9999",
         "Lao 5, Tallinn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine->quLDokHead().edit();
        // The cases share one head, so the six fields are emptied first. Otherwise the due date of
        // the second case, for example, would still win in the third.
        for (const char* f :
             {"MAKSE_T_ID", "MAKSETAHTAEG", "PART_ID", "PART_KOHT_ID", "MAKSJA_PART_ID", "TRANSPORT_PART_ID"})
            head(f).clear();
        // The map runs in key order, so PART_ID is set before PART_KOHT_ID.
        for (auto it = c.head.begin(); it != c.head.end(); ++it)
            head(it.key().toLatin1().constData()).setValue(it.value());
        // The calculated fields are read after the post, when the values of the case are all in
        // the head.
        engine->quLDokHead().post();
        EXPECT_EQ(head("MAKSE_KUUP").asDate(), c.makseKuup);
        EXPECT_EQ(head("PART_NIMI").asString(), QString::fromUtf8(c.partNimi));
        EXPECT_EQ(head("TARNE_TELEFON").asString(), QString::fromUtf8(c.tarneTelefon));
        EXPECT_EQ(head("TARNE_AADRESS").asString(), QString::fromUtf8(c.tarneAadress));
    }
    // Partner 1 is still in the head from the last case. The payer's name is checked apart because
    // the table only shows that a payer does not disturb the delivery contact.
    engine->quLDokHead().edit();
    head("MAKSJA_PART_ID").setValue(2);
    engine->quLDokHead().post();
    EXPECT_EQ(head("MAKSJA_PART_NIMI").asString(), QStringLiteral("Lõuna Logistika AS"));
    EXPECT_EQ(head("VAL_NIMI").asString(), QStringLiteral("Euro"));
    EXPECT_EQ(head("STATE_STR").asString(), zq::journal::TdmKanne::stateText(5, 0));
    // No PV_ID has been set yet, so the name must be empty. The post below then shows that it
    // follows the id.
    EXPECT_TRUE(head("PV_NIMI").asString().isEmpty());
    engine->quLDokHead().edit();
    head("PV_ID").setValue(2);
    engine->quLDokHead().post();
    EXPECT_EQ(head("PV_NIMI").asString(), QStringLiteral("Pakiauto"));
}

TEST_F(LDokFieldRules, TypedPartnerLocationAndCurrencyTextsBecomeIds) {
    // A partner is found by its code in either letter case, by its id or by its full name, and the
    // id is what gets stored. The cases run in order on one edit: an empty text has to clear the
    // value the case before it left, and the last PART_ID case leaves 4 for the check after the
    // loop.
    const struct {
        const char* field;
        const char* text;
        QVariant value;
    } cases[] = {
        {"PART_ID", "ppuit", 1},
        {"PART_ID", "2", 2},
        {"PART_ID", "Saare Kala OÜ", 3},
        {"PART_ID", "", QVariant()},
        {"PART_ID", "4", 4},
        {"MAKSJA_PART_ID", "LLOG", 2},
        {"TRANSPORT_PART_ID", "3", 3},
        {"VAL_KOOD", "usd", QStringLiteral("USD")},
        {"VAL_KOOD", "", QVariant()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        typeHead(c.field, QString::fromUtf8(c.text));
        EXPECT_EQ(head(c.field).value(), c.value);
    }
    // An unknown code leaves the partner as it was (no picker is installed).
    typeHead("PART_ID", QStringLiteral("POLE-SELLIST"));
    // The 4 comes from the table's last PART_ID case. The payer, carrier and currency cases after
    // it write other fields.
    EXPECT_EQ(head("PART_ID").asInteger(), 4);
    engine->quLDokHead().cancel();
}

// A location is looked up among the partner's own, so without a partner the typed text is dropped
// and one message is shown.
TEST_F(LDokFieldRules, ALocationBeforeAPartnerIsRefused) {
    typeHead("PART_KOHT_ID", QStringLiteral("Lao 5, Tallinn"));
    EXPECT_TRUE(head("PART_KOHT_ID").isNull());
    // The whole list is compared, so a second message would fail the test as well.
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Määra partner")});
    typeHead("PART_ID", QStringLiteral("PPUIT"));
    // The same text is now accepted, in lower case too, because partner 1 owns location 71.
    typeHead("PART_KOHT_ID", QStringLiteral("lao 5, tallinn"));
    EXPECT_EQ(head("PART_KOHT_ID").asInteger(), 71);
    typeHead("PART_KOHT_ID", QString());
    EXPECT_TRUE(head("PART_KOHT_ID").isNull());
    engine->quLDokHead().cancel();
}

// Empties or spoils the fields that saving must fill, posts once and reads them back.
TEST_F(LDokFieldRules, SavingTheHeadFillsItsDefaults) {
    engine->quLDokHead().edit();
    head("VAL_KOOD").clear();
    head("PVAL_KOOD").clear();
    head("TEH_LIIK_KOOD").clear();
    head("MUUDAB_LADU").setValue(0);
    // A text of spaces alone is stored as null, while one with content keeps its outer spaces, as
    // the next line's text shows.
    head("L_DOK_KIRJELDUS1").setValue(QStringLiteral("   "));
    head("L_DOK_KIRJELDUS2").setValue(QStringLiteral("  jääb  "));
    engine->quLDokHead().post();
    // Trimmed so that padding of the stored code does not matter to the comparison.
    EXPECT_EQ(head("VAL_KOOD").asString().trimmed(), QStringLiteral("EUR"));
    EXPECT_EQ(head("PVAL_KOOD").asString(), QStringLiteral("EUR"));
    EXPECT_EQ(head("TEH_LIIK_KOOD").asString().trimmed(), QStringLiteral("SL"));
    EXPECT_EQ(head("MUUDAB_LADU").asInteger(), 1) << "the type's switch is written every time";
    EXPECT_TRUE(head("L_DOK_KIRJELDUS1").isNull());
    EXPECT_EQ(head("L_DOK_KIRJELDUS2").asString(), QStringLiteral("  jääb  "));

    // A date before the euro has the kroon as its base currency.
    engine->quLDokHead().edit();
    // The last day before Estonia's change to the euro on 1 January 2011. The base currency
    // follows as soon as the date is set, so no post is needed here.
    head("DOK_KUUP").setValue(QDate(2010, 12, 31));
    EXPECT_EQ(head("PVAL_KOOD").asString(), QStringLiteral("EEK"));
    engine->quLDokHead().cancel();
}

TEST_F(LDokFieldRules, AnItemIsTypedByCodeBarcodeOrName) {
    // The first three ways all end in the item's own code and bring its unit along. Guarded text
    // is not looked up: the 25 letters are cut after T, the twentieth, and the unit stays empty.
    const struct {
        const char* name;
        bool guard;
        QString text;
        const char* artId;
        const char* yhik;
    } cases[] = {
        {"a code", false, QStringLiteral("vihik"), "VIHIK", "tk"},
        {"a barcode", false, QStringLiteral("4740000000024"), "VIHIK", "tk"},
        {"a name", false, QStringLiteral("Transporditeenus"), "TRANSPORT", "km"},
        {"guarded text is cut to 20 characters", true, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"),
         "ABCDEFGHIJKLMNOPQRST", ""},
        {"nothing", false, QString(), "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh row for each case, cancelled at the end, so that no item or unit carries over to
        // the next.
        engine->quLDokRead().append();
        engine->TextGuard = c.guard;
        row("ART_ID").setText(c.text);
        // Switched off at once, so the guard covers just the typing and not the reading or the
        // cancel.
        engine->TextGuard = false;
        EXPECT_EQ(row("ART_ID").asString(), QLatin1String(c.artId));
        EXPECT_EQ(row("YHIK").asString(), QLatin1String(c.yhik));
        engine->quLDokRead().cancel();
    }
}

TEST_F(LDokFieldRules, AScannedGS1CodeFillsItemBatchAndDatesOnlyWithThePreference) {
    // 28 characters: the item's trade number, a production date and a batch.
    const QString scanned =
        QStringLiteral("0104740000000017") + QStringLiteral("11260105") + QStringLiteral("10AB");
    // 16 characters of trade number, 8 of date and 4 of batch. The batch has no fixed length, but
    // as the last element it needs no separator.
    ASSERT_EQ(scanned.size(), 28);
    engine->ArtJoonKoodDekodeeriGS1 = true;
    engine->quLDokRead().append();
    row("ART_ID").setText(scanned);
    EXPECT_EQ(row("ART_ID").asString(), QStringLiteral("PLIIATS"));
    EXPECT_EQ(row("SN_NUM").asString(), QStringLiteral("AB"));
    // The element 11260105 is the prefix 11 and the date 260105 as year, month and day, which
    // gives 5 January 2026.
    EXPECT_EQ(row("PARTII_TOOTM_AEG").asDate(), QDate(2026, 1, 5));
    engine->quLDokRead().cancel();

    engine->quLDokRead().append();
    // Here the batch stands first, so the separator must end it. Without that the digits of the
    // date would be read as part of the batch. 17271231 then gives 31 December 2027.
    row("ART_ID").setText(QStringLiteral("10LOT9") + kSep + QStringLiteral("17271231"));
    EXPECT_EQ(row("SN_NUM").asString(), QStringLiteral("LOT9"));
    EXPECT_EQ(row("KOLBLIK_KUNI").asDate(), QDate(2027, 12, 31));
    // The code was typed into the item field but names no item, so the field must not keep the raw
    // text.
    EXPECT_TRUE(row("ART_ID").asString().isEmpty());
    // An item code is an item code also with the preference on.
    row("ART_ID").setText(QStringLiteral("RAAMAT"));
    EXPECT_EQ(row("ART_ID").asString(), QStringLiteral("RAAMAT"));
    engine->quLDokRead().cancel();

    engine->ArtJoonKoodDekodeeriGS1 = false;
    // With the preference off the direct call declines, and the same text typed into a row is
    // looked up as an ordinary code or name.
    EXPECT_FALSE(engine->ApplyGS1Code(scanned));
    engine->quLDokRead().append();
    row("ART_ID").setText(scanned);
    EXPECT_TRUE(row("ART_ID").asString().isEmpty()) << "no item has that code or name";
    EXPECT_TRUE(row("SN_NUM").isNull());
    engine->quLDokRead().cancel();
}

// The engine takes the decoding from the program's preference when it is
// made (the preferences window's "Artikli joonkoodi sisestamine: dekodeeri
// GS1").
TEST_F(LDokFieldRules, TheGS1DecodingFollowsTheProgramsPreference) {
    // Answers for the one key under test and gives the caller's default for the others, so the
    // engine is otherwise made as usual.
    struct Preferences : zq::ledger::TZQIniPreferences {
        bool on = false;
        bool CheckedPreference(const QString& key, bool def) const override {
            return key == QStringLiteral("ArtJoonKoodDekodeeriGS1") ? on : def;
        }
    };
    // The switch is read when an engine is made, so each value needs the preferences set first and
    // a new engine after that. The fixture's own engine would not show the change.
    for (const bool on : {true, false}) {
        auto prefs = std::make_shared<Preferences>();
        prefs->on = on;
        zq().setPreferences(prefs);
        zq::stockdocs::TdmLDokDesktop made(zq(), *otsija);
        EXPECT_EQ(made.ArtJoonKoodDekodeeriGS1, on);
    }
    zq().setPreferences(nullptr);
}

// What a row and the head show where the stored value is a number, a code,
// nothing or a long text; the best-before date typed as days after the
// production date.
TEST_F(LDokFieldRules, RowsAndHeadShowReadableTexts) {
    // An empty description shows a prompt, but text() stays empty, so the prompt cannot end up in
    // the edited value.
    typeHead("L_DOK_KIRJELDUS1", QString());
    EXPECT_EQ(head("L_DOK_KIRJELDUS1").displayText(), QStringLiteral("(kirjuta selgitus)"));
    EXPECT_EQ(head("L_DOK_KIRJELDUS1").text(), QString());
    typeHead("L_DOK_KIRJELDUS1", QStringLiteral("Kaks\r\nrida"));
    // The carriage return and the line feed become one space each, hence two spaces between the
    // words. The line break survives in text().
    EXPECT_EQ(head("L_DOK_KIRJELDUS1").displayText(), QStringLiteral("Kaks  rida"));
    EXPECT_EQ(head("L_DOK_KIRJELDUS1").text(), QStringLiteral("Kaks\r\nrida"));
    // Gives the head an object class, which the row without one shows further down.
    typeHead("OBJKL_KOOD", QString());
    head("OBJKL_KOOD").setValue(QStringLiteral("TALLINN"));

    engine->quLDokRead().append();
    row("ART_ID").setText(QStringLiteral("RAAMAT"));
    // An unknown number such as 7 shows nothing, just as null does.
    const struct {
        QVariant value;
        const char* shown;
    } roles[] = {{0, "Sisend"}, {1, "Lisaväljund"}, {2, "Väljund"}, {7, ""}, {QVariant(), ""}};
    for (const auto& r : roles) {
        row("TOOTM_VALJUND").setValue(r.value);
        EXPECT_EQ(row("TOOTM_VALJUND").displayText(), QString::fromUtf8(r.shown)) << r.value.toInt();
    }
    row("TOOTM_VALJUND").setValue(2);
    // Editing still sees the stored number, not the word shown for it.
    EXPECT_EQ(row("TOOTM_VALJUND").text(), QStringLiteral("2"));

    row("SIHT_LADU").setValue(1);
    // The expected name is read from the table, so the test does not depend on what the demo calls
    // the warehouse.
    EXPECT_EQ(row("SIHT_LADU").displayText(),
              value(QStringLiteral("SELECT TRIM(NIMI) FROM OMA_LADU WHERE OMA_LADU_ID = 1")).toString());
    EXPECT_EQ(row("SIHT_LADU").text(), QStringLiteral("1"));
    row("SIHT_LADU").setValue(987);
    EXPECT_EQ(row("SIHT_LADU").displayText(), QStringLiteral("987")) << "no such warehouse: its number";

    // No object class of its own: the head's, for the eye only.
    EXPECT_EQ(row("OBJKL_KOOD").displayText(), QStringLiteral("TALLINN"));
    EXPECT_EQ(row("OBJKL_KOOD").text(), QString());

    dialogs.Problems();
    row("KOLBLIK_KUNI").setText(QStringLiteral("+30"));
    EXPECT_TRUE(row("KOLBLIK_KUNI").isNull()) << "no production date: nothing to count from";
    row("PARTII_TOOTM_AEG").setValue(QDate(2026, 3, 1));
    // 1 March plus 30 days is 31 March. The same text gave null above, when the row had no
    // production date.
    row("KOLBLIK_KUNI").setText(QStringLiteral("+30"));
    EXPECT_EQ(row("KOLBLIK_KUNI").asDate(), QDate(2026, 3, 31));
    // A text that is neither a date nor a number of days leaves the earlier date in place and
    // reports a message.
    row("KOLBLIK_KUNI").setText(QStringLiteral("+x"));
    EXPECT_EQ(row("KOLBLIK_KUNI").asDate(), QDate(2026, 3, 31));
    EXPECT_EQ(dialogs.Messages().value(0),
              QStringLiteral("'+x' ei ole sobiv väärtus kuupäevale ega päevade arvule"));
    // A plain date is taken as it stands, without regard to the production date.
    row("KOLBLIK_KUNI").setText(QStringLiteral("15.04.2026"));
    EXPECT_EQ(row("KOLBLIK_KUNI").asDate(), QDate(2026, 4, 15));
    row("KOLBLIK_KUNI").setText(QString());
    EXPECT_TRUE(row("KOLBLIK_KUNI").isNull());
    engine->quLDokRead().cancel();
}

TEST_F(LDokFieldRules, VatRatesAreShownAndTypedByCode) {
    engine->quLDokRead().append();
    // The demo has two rates of 9 % (the general one and the books' "9-ee"),
    // so a typed 9 is no single rate: the picker would ask, and there is
    // none here.
    row("KM_ID").setText(QStringLiteral("9"));
    EXPECT_TRUE(row("KM_ID").isNull());
    // The rate's id picks it; it shows by its code.
    row("KM_ID").setText(QStringLiteral("4"));
    EXPECT_EQ(row("KM_ID").asInteger(), 4);
    EXPECT_EQ(row("KM_ID").displayText(), QStringLiteral("9"));
    // The code is found in either letter case, and this one tells rate 19 apart from rate 4, which
    // also shows as 9.
    row("KM_ID").setText(QStringLiteral("9-EE"));
    EXPECT_EQ(row("KM_ID").asInteger(), 19);
    row("KM_ID").setText(QStringLiteral("mv"));
    EXPECT_EQ(row("KM_ID").asInteger(), 6);
    // An unknown code empties the rate, here the 6 set just before. A partner field behaves
    // differently and keeps its old value.
    row("KM_ID").setText(QStringLiteral("POLE"));
    EXPECT_TRUE(row("KM_ID").isNull());
    engine->quLDokRead().cancel();
}

// The totals of the last row change are pending in the head: deleting the
// document drops them instead of writing the head back over the deletion.
TEST_F(LDokFieldRules, ANewDocumentWithRowsIsDeletedWhole) {
    // Gives up the SL document that SetUp opened before another type is selected.
    engine->CancelEdit();
    selectType("MYA");
    const int id = newDok("LAHTE_LADU");
    ASSERT_TRUE(engine->LinkedEntryOpen());
    addRow(QStringLiteral("TRANSPORT"), QStringLiteral("2"), QStringLiteral("0.8"));
    // The precondition of the test: the row's totals are waiting in the head. Without a pending
    // edit the deletion would have nothing to drop.
    ASSERT_TRUE(engine->quLDokHead().isEditing());
    EXPECT_EQ(engine->DeleteDok(), 0);
    EXPECT_EQ(engine->GetOpenHeadId(), 0);
    EXPECT_EQ(headState(id), 2);
    // Deleted rows stay in the table with state 2. The minimum shows that no row was left below
    // it, and with no rows at all it would read as 0 and fail.
    EXPECT_EQ(value(QStringLiteral("SELECT MIN(STATE) FROM L_DOK_READ WHERE L_DOK_HEAD_ID = :ID"),
                    {{QStringLiteral("ID"), id}})
                  .toInt(),
              2);
}

TEST_F(LDokFieldRules, ProblemsAreRecordedAndMassPostingWarningsListed) {
    const int id = engine->GetOpenHeadId();
    // Longer than what is stored: the list in memory keeps all 300 characters, while the stored
    // description has 200.
    const QString longText = QString(300, u'x');
    engine->ReportProblem(longText, 0);
    EXPECT_EQ(engine->Problems().value(0), longText);
    // Commits the recorded problem but keeps the transaction going, as the document is still used
    // below.
    engine->trKanne().commitRetaining();
    const QVariantMap doc{{QStringLiteral("ID"), id}};
    EXPECT_EQ(
        value(QStringLiteral("SELECT CHAR_LENGTH(ERR_DESC) || ' ' || DOK_KLASS || ' ' || TRIM(DOK_TYYP_KOOD) "
                             "|| ' ' || IS_OK FROM KONTER_PROB WHERE DOK_ID = :ID"),
              doc)
            .toString(),
        QStringLiteral("200 2 SL 0"));

    const QString nr = head("DOK_NR").asString();
    QStringList list;
    // While a list is set, a warning becomes a line in it, led by the type and number of the
    // document, and no dialog appears. The engine holds a pointer to this local list, so it is
    // taken back right after the call.
    engine->ProblemList = &list;
    engine->ShowWarning(QStringLiteral("kontrolli"));
    engine->ProblemList = nullptr;
    EXPECT_EQ(list, QStringList{QStringLiteral("SL ") + nr + QStringLiteral(": kontrolli")});
    EXPECT_TRUE(dialogs.Messages().isEmpty());

    // Dates left out are the document's.
    EXPECT_EQ(engine->GetDateOrToday(QDate()), QDate(2026, 1, 15));
    EXPECT_EQ(engine->GetMaksustamisKuup(QDate()), QDate(2026, 1, 15));
    EXPECT_EQ(engine->GetMaksustamisKuup(QDate(2026, 3, 1)), QDate(2026, 3, 1));
    // A tax date in the head comes before the document date, so 31 January is returned now where
    // 15 January was before. A date passed in, like 1 March above, is returned unchanged.
    engine->quLDokHead().edit();
    head("MAKSUSTAMIS_KUUP").setValue(QDate(2026, 1, 31));
    engine->quLDokHead().post();
    EXPECT_EQ(engine->GetMaksustamisKuup(QDate()), QDate(2026, 1, 31));
}

} // namespace
} // namespace zq::test
