/*
 * Feeds typed texts to the broker's CheckFieldText and looks at the two traces a call can leave:
 * values written into a one-row memory dataset, or an entry in picked made by the recording
 * pickers. SetUp prepares both, and the test resets both before each text, so a case expects one
 * trace and the absence of the other. The reads run on a transaction that the test hands over and
 * that has to be inactive at the end.
 */
#include "core/db/memdataset.h"
#include "core/db/transaction.h"
#include "tests/ledger/maindata/test_zqmaindata_fixture.h"
#include "ui/lookup/otsija.h"

#include <gtest/gtest.h>

using namespace zq::test;
using namespace zq::lookup;
using zq::ui::LookupRequest;

namespace {

// Text typed into the account and partner columns of a row: a text that
// names exactly one record is taken without the list; any other text opens
// the list with it (here a recording picker that chooses nothing).
class TypedTextTest : public ZQMainDataTest {
protected:
    void SetUp() override {
        ZQMainDataTest::SetUp();
        zqOpenDemo();
        broker = std::make_unique<TdmOtsija>(zq());
        for (const char* op : {"PickKonto", "PickPartnerFin"})
            broker->setPicker(QString::fromLatin1(op), [this, op](LookupRequest& r, const QString&) {
                // Both pickers share one list, so the operation's name goes in front of the text:
                // "120" typed as an account is recorded as "PickKonto:120". The pointer op is
                // captured by value and points to a string literal, so it stays valid after the
                // loop.
                picked << QString::fromLatin1(op) + u':' + r.searchText;
                // An empty result tells the broker that nothing was chosen.
                return QString();
            });
        // PART_ID is a text column here as well, which lets the test put the marker "before" into
        // all four columns.
        for (const char* f : {"KONTO_NR", "KONTO_NIMI", "PART_ID", "PART_NIMI"})
            row.addField(QString::fromLatin1(f), zq::db::FieldType::VarChar, 200);
        row.open();
        // The appended row stays unposted, so its fields can be written by the test and by the
        // broker.
        row.append();
    }
    void TearDown() override {
        row.close();
        broker.reset();
        ZQMainDataTest::TearDown();
    }
    QString text(const char* field) { return row.fieldByName(QString::fromLatin1(field)).asString(); }

    std::unique_ptr<TdmOtsija> broker;
    zq::db::MemDataSet row;
    QStringList picked;
};

struct TypedCase {
    const char* column;
    const char* typed;
    const char* keyColumn;
    const char* key; // empty: the list opened
    const char* nameColumn;
    const char* name;
};

TEST_F(TypedTextTest, AUniqueTextIsTakenAndAnyOtherOpensTheList) {
    // Each new partner spoils one otherwise plain match: 6 has a code that another partner has in
    // other letter case, 7 has the code '4' that is also partner 4's id, and 8 is of type 2
    // instead of 1.
    execAsOwner(
        sysFirma,
        {QStringLiteral(
             "INSERT INTO PARTNER (PART_ID, TYYP_KOOD, NIMI, KOOD) VALUES (6, 1, 'Kala', 'skala')"),
         QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, NIMI, KOOD) VALUES (7, 1, 'Vana', '4')"),
         QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, NIMI, KOOD) VALUES (8, 2, 'Oma', 'OMA')")});
    // " 1200 " is matched after trimming, while "120" is only the beginning of an account number
    // and opens the list. A partner name is compared without regard to case and without its
    // company form, but the full name is what gets written. Quotes in a typed text stay part of
    // the text searched for.
    const TypedCase cases[] = {
        {"KONTO_NR", " 1200 ", "KONTO_NR", "1200", "KONTO_NIMI", "Nõuded ostjate vastu"},
        {"KONTO_NR", "120", "KONTO_NR", "", "KONTO_NIMI", ""},
        {"KONTO_NR", "12000000000", "KONTO_NR", "", "KONTO_NIMI", ""}, // wider than any number
        {"PART_ID", "ppuit", "PART_ID", "1", "PART_NIMI", "Põhjala Puit OÜ"},
        {"PART_ID", "2", "PART_ID", "2", "PART_NIMI", "Lõuna Logistika AS"},
        {"PART_ID", "4", "PART_ID", "", "PART_NIMI", ""},     // partner 4, and partner 7's code
        {"PART_ID", "SKALA", "PART_ID", "", "PART_NIMI", ""}, // two partners' code in any case
        {"PART_ID", "OMA", "PART_ID", "", "PART_NIMI", ""},   // not a partner of the company
        {"PART_NIMI", "pärnu ehitus", "PART_ID", "5", "PART_NIMI", "Pärnu Ehitus AS"},
        {"PART_NIMI", "Pärnu Ehitus AS", "PART_ID", "", "PART_NIMI", ""}, // the full name is no name
        {"PART_NIMI", "x' OR '1'='1", "PART_ID", "", "PART_NIMI", ""},
    };
    zq::db::Transaction tr(zq().dbFirma);
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed);
        picked.clear();
        // The marker differs from each expected value, so an unwritten column can be told from one
        // that was written or emptied.
        for (const char* f : {"KONTO_NR", "KONTO_NIMI", "PART_ID", "PART_NIMI"})
            row.fieldByName(QString::fromLatin1(f)).setAsString(QStringLiteral("before"));
        broker->CheckFieldText(row.fieldByName(QString::fromLatin1(c.column)), QString::fromUtf8(c.typed),
                               &tr);
        // A non-empty key means the text was taken directly: no picker may have run, and both the
        // key and the name must be filled, whichever of the two columns was typed into.
        if (*c.key) {
            EXPECT_TRUE(picked.isEmpty()) << picked.join('|').toStdString();
            EXPECT_EQ(text(c.keyColumn), QString::fromUtf8(c.key));
            EXPECT_EQ(text(c.nameColumn), QString::fromUtf8(c.name));
        } else {
            // The account columns of the table begin with K and the partner columns with P, so the
            // first letter tells which list has to open.
            const QString op = QString::fromLatin1(*c.column == 'K' ? "PickKonto" : "PickPartnerFin");
            EXPECT_EQ(picked, QStringList{op + u':' + QString::fromUtf8(c.typed).trimmed()});
            EXPECT_EQ(text(c.keyColumn), QStringLiteral("before")) << "a cancelled list writes nothing";
            EXPECT_EQ(text(c.nameColumn), QStringLiteral("before"));
        }
    }
    EXPECT_FALSE(tr.isActive()) << "the read ended what it started";
}

} // namespace
