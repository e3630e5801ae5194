// Text fields know the character length of their column from the metadata a
// query already has (UTF8 columns are described in bytes), refuse a longer
// text with a message naming the field's label before any statement runs,
// and every message about a field names its label, not the column.

#include "core/db/database.h"
#include "core/db/dataset_records.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zq::db;
using zq::util::EZQError;

namespace {

// The entry heads of a company database built from the schema scripts.
class EntryHeadTextLimits : public ::testing::Test {
protected:
    // Leaves the dataset open inside a started transaction that the tests never commit. The label
    // differs from the column's name, so a message shows which of the two it used.
    void SetUp() override {
        db = zq::test::databaseFromSchema(folder, {QStringLiteral("company")});
        tr.emplace(db);
        tr->start();
        ds.setTransaction(&*tr);
        // MARK is a cast and not a column of the table, which gives the tests a text field that
        // has a length but is never written.
        ds.setSql(QStringLiteral("SELECT H.HEAD_ID, H.KANDE_NR, H.KANDE_SELGITUS, H.DOK_TYYP, H.VAL_KOOD, "
                                 "H.KANDE_KUUP, CAST('' AS VARCHAR(5)) AS MARK FROM KANDE_HEAD H"));
        // Only an insert is given, so the tests can post new rows, while an edit of a stored row
        // has no statement here and is cancelled instead.
        UpdateSql u;
        u.insertSql = QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, KANDE_SELGITUS, DOK_TYYP) "
                                     "VALUES (:HEAD_ID, :KANDE_NR, :KANDE_SELGITUS, :DOK_TYYP)");
        ds.setUpdateSql(u);
        ds.open();
        ds.fieldByName(QStringLiteral("KANDE_SELGITUS")).setDisplayLabel(QStringLiteral("Sisu"));
    }
    // Leaves the new row unposted: the caller fills in the rest and calls post. The id also serves
    // as KANDE_NR.
    void insertHead(int id) {
        ds.append();
        ds.fieldByName(QStringLiteral("HEAD_ID")).setValue(id);
        ds.fieldByName(QStringLiteral("KANDE_NR")).setValue(id);
    }
    // Asks the database and not the dataset's own buffer. It runs in the fixture's transaction, so
    // it sees a posted row that was never committed.
    QVariant storedText(int id) {
        return selectValue(*tr, QStringLiteral("SELECT KANDE_SELGITUS FROM KANDE_HEAD WHERE HEAD_ID = :ID"),
                           {{QStringLiteral("ID"), id}});
    }

    // Members are destroyed in reverse order, and the tests rely on it: the dataset goes before
    // the transaction it points to, the transaction before its database, and the database before
    // the folder that holds its file.
    zq::test::TempFolder folder;
    Database db;
    std::optional<Transaction> tr;
    QueryDataSet ds;
};

TEST_F(EntryHeadTextLimits, TextFieldsTakeTheCharacterLengthOfTheirColumn) {
    // A size of 0 stands for a field without a text limit, as for the number and the date here.
    // For DOK_TYYP the metadata gives 40 bytes, and 40 / 4 is the 10 expected.
    const struct {
        const char* field;
        int size;
    } cases[] = {{"KANDE_SELGITUS", 250}, {"DOK_TYYP", 10}, {"VAL_KOOD", 3}, {"MARK", 5},
                 {"KANDE_NR", 0},         {"KANDE_KUUP", 0}};
    for (const auto& c : cases) {
        const Field& f = ds.fieldByName(QLatin1String(c.field));
        EXPECT_EQ(f.textLimit(), c.size)
            << c.field << " (UTF8 columns are described with 4 bytes a character)";
    }
}

// A limit compared with the UTF-8 length would refuse this text, as 500 is more than 250. Reading
// the row back shows that the server took it whole too.
TEST_F(EntryHeadTextLimits, AFullColumnOfWideCharactersIsStored) {
    // 250 characters of two bytes each are 500 bytes: the limit counts characters.
    const QString full(250, QChar(u'ä'));
    insertHead(1);
    ds.fieldByName(QStringLiteral("KANDE_SELGITUS")).setAsString(full);
    ds.post();
    EXPECT_EQ(storedText(1).toString(), full);
}

TEST_F(EntryHeadTextLimits, ALongerTextIsRefusedWithTheLabelBeforeAnyStatement) {
    insertHead(2);
    Field& sisu = ds.fieldByName(QStringLiteral("KANDE_SELGITUS"));
    // A valid value goes in first, so that the check after the refusal can tell a kept value from
    // one that was cleared or cut short.
    sisu.setAsString(QStringLiteral("alles"));
    try {
        // The refusal comes from the assignment itself, before post, so no statement has been sent
        // when the message is made.
        sisu.setAsString(QString(5000, u'x'));
        ADD_FAILURE() << "a text longer than the column is refused";
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Välja 'Sisu' väärtus on liiga pikk: lubatud on kuni 250 tähemärki"));
    }
    EXPECT_EQ(sisu.asString(), QStringLiteral("alles")) << "the field keeps its value";
    // The row is still being inserted after the refusal, so the same post that would have followed
    // a good value works and stores the earlier text.
    ds.post();
    EXPECT_EQ(storedText(2).toString(), QStringLiteral("alles"))
        << "the save goes on with what the field holds";

    // An expression is never written: its length refuses nothing.
    ds.edit();
    // The text has 14 characters against a limit of 5, which the field still reports through
    // textLimit; only the refusal is left out.
    EXPECT_NO_THROW(ds.fieldByName(QStringLiteral("MARK")).setAsString(QStringLiteral("pikem kui viis")));
    ds.cancel();
}

// Every message about a field by the kind of field: the label is named, the
// column never (falling back to the name only when no label is set).
class FieldMessages : public ::testing::Test {
public: // the cases act on the fixture
    // Builds one table with a column for each kind of refusal: a domain that takes no negative
    // number, a NOT NULL text, a text of 10 characters and a field made read-only below. The table
    // is committed before the transaction starts, so the select can be prepared on it.
    void SetUp() override {
        db = zq::test::createEmbedded(folder);
        zq::test::execCommitted(db, "CREATE DOMAIN D_KOGUS AS NUMERIC(15,3) CHECK (VALUE >= 0)");
        zq::test::execCommitted(db, "CREATE TABLE ROW_T (ID INTEGER NOT NULL PRIMARY KEY, "
                                    "DOK_NR INTEGER, KOGUS D_KOGUS, DOK_KUUP DATE, KELL TIME, "
                                    "STAMP TIMESTAMP, NIMI VARCHAR(10), KOOD VARCHAR(5) NOT NULL, "
                                    "LUKUS VARCHAR(5))");
        tr.emplace(db);
        tr->start();
        ds.setTransaction(&*tr);
        ds.setSql(QStringLiteral("SELECT * FROM ROW_T"));
        UpdateSql u;
        // KOOD and KOGUS must be in the insert, because two of the cases need the server itself to
        // refuse their values.
        u.insertSql = QStringLiteral("INSERT INTO ROW_T (ID, KOGUS, KOOD) VALUES (:ID, :KOGUS, :KOOD)");
        ds.setUpdateSql(u);
        ds.open();
        const std::pair<const char*, const char*> labels[] = {
            {"DOK_NR", "Dok. nr"}, {"KOGUS", "Kogus"}, {"DOK_KUUP", "Dok. kuupäev"},
            {"KELL", "Kellaaeg"},  {"STAMP", "Aeg"},   {"NIMI", "Nimi"},
            {"KOOD", "Kood"},      {"LUKUS", "Lukus"}};
        for (const auto& [field, label] : labels)
            ds.fieldByName(QLatin1String(field)).setDisplayLabel(QString::fromUtf8(label));
        ds.fieldByName(QStringLiteral("LUKUS")).setReadOnly(true);
        // The cases share this one unposted row. A refused post has to leave it open for the next
        // case.
        ds.append();
        ds.fieldByName(QStringLiteral("ID")).setValue(1);
    }
    Field& field(const char* name) { return ds.fieldByName(QLatin1String(name)); }

    zq::test::TempFolder folder;
    Database db;
    std::optional<Transaction> tr;
    QueryDataSet ds;
};

// The order of the cases matters, since they act on one row. KOOD stays empty until the last case
// fills it, and the case that turns its required check off does so for those that follow. The text
// that is too long has 11 characters, one over the limit of 10, though its two wide letters make
// it 13 bytes.
TEST_F(FieldMessages, NameTheLabelForEveryKindOfField) {
    const struct {
        const char* kind;
        const char* field;
        std::function<void(FieldMessages&)> act;
        const char* message;
    } cases[] = {
        {"integer", "DOK_NR", [](FieldMessages& t) { t.field("DOK_NR").setText(QStringLiteral("abc")); },
         "'abc' ei ole sobiv väärtus väljale 'Dok. nr'"},
        {"integer from code", "DOK_NR",
         [](FieldMessages& t) { t.field("DOK_NR").setValue(QStringLiteral("1x")); },
         "'1x' ei ole sobiv väärtus väljale 'Dok. nr'"},
        {"numeric", "KOGUS", [](FieldMessages& t) { t.field("KOGUS").setText(QStringLiteral("abc")); },
         "'abc' ei ole sobiv väärtus väljale 'Kogus'"},
        {"date", "DOK_KUUP", [](FieldMessages& t) { t.field("DOK_KUUP").setText(QStringLiteral("31.02.x")); },
         "'31.02.x' ei ole sobiv väärtus väljale 'Dok. kuupäev'"},
        {"time", "KELL", [](FieldMessages& t) { t.field("KELL").setText(QStringLiteral("25:99")); },
         "'25:99' ei ole sobiv väärtus väljale 'Kellaaeg'"},
        {"timestamp", "STAMP", [](FieldMessages& t) { t.field("STAMP").setText(QStringLiteral("eile")); },
         "'eile' ei ole sobiv väärtus väljale 'Aeg'"},
        {"text too long", "NIMI",
         [](FieldMessages& t) { t.field("NIMI").setText(QStringLiteral("üksteist tä")); },
         "Välja 'Nimi' väärtus on liiga pikk: lubatud on kuni 10 tähemärki"},
        {"required on post", "KOOD", [](FieldMessages& t) { t.ds.post(); },
         "Väli 'Kood' peab olema täidetud"},
        {"required by the table", "KOOD",
         [](FieldMessages& t) {
             // The field does not check itself: the server refuses the row.
             t.field("KOOD").setRequired(false);
             // With the field's own check off, the insert reaches the server with KOOD null. The
             // NOT NULL refusal must come out in the same words as the field's own.
             t.ds.post();
         },
         "Väli 'Kood' peab olema täidetud"},
        {"required check", "KOOD", [](FieldMessages& t) { CheckFieldRequired(QStringLiteral("KOOD"), t.ds); },
         "Välja >Kood< väärtustamine on kohustuslik"},
        {"read-only", "LUKUS", [](FieldMessages& t) { t.field("LUKUS").setText(QStringLiteral("x")); },
         "Välja 'Lukus' ei saa muuta"},
        {"refused by the table's check", "KOGUS",
         [](FieldMessages& t) {
             // KOOD is filled so that the CHECK of the domain is the only thing left to refuse the
             // row. The field accepts -1 as a number, so the error comes at post, and the message
             // shows the value with the column's three decimals.
             t.field("KOOD").setText(QStringLiteral("A"));
             t.field("KOGUS").setText(QStringLiteral("-1"));
             t.ds.post();
         },
         "'-1.000' ei ole sobiv väärtus väljale 'Kogus'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        try {
            c.act(*this);
            // Reached only when the action did not throw; the trace above tells which case it was.
            ADD_FAILURE() << "refused";
        } catch (const EZQError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
            // The search is case-sensitive, which is what lets the label 'Kogus' pass while the
            // column KOGUS would be caught. A label spelled exactly like its column would fail
            // here.
            EXPECT_FALSE(e.message().contains(QLatin1String(c.field))) << "the column's name stays out";
        }
    }
}

// Without a label the message names the column's caption, never the column.
TEST_F(FieldMessages, NameTheColumnsCaptionWhenNoLabelIsSet) {
    // Clears the label SetUp gave. The caption happens to read the same as that label, so without
    // this line the test would pass on the label alone.
    field("KOGUS").setDisplayLabel(QString());
    try {
        field("KOGUS").setText(QStringLiteral("abc"));
        ADD_FAILURE() << "refused";
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'abc' ei ole sobiv väärtus väljale 'Kogus'"));
    }
}

} // namespace
