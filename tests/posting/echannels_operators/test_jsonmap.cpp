// Records that read themselves from JSON and write themselves as JSON text:
// names matched without regard to case, required members, conversions,
// excluded members, lists with a broken item, and the written layout.
#include "posting/echannels_operators/billberryrecords.h"
#include "tests/posting/echannels_operators/operators_test_support.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::echannels;

// A record with one member of each kind, the text one required or not.
class Sample : public TE_JsonMap {
public:
    // Binds each JSON name to the member that reading fills and writing takes from. The order of
    // these calls is the order in which members are read and written, which the tests on partial
    // reads and on layout depend on.
    explicit Sample(bool textRequired = false) {
        MapInt(QStringLiteral("id"), id, false);
        MapBool(QStringLiteral("on"), on, false);
        MapString(QStringLiteral("name"), name, textRequired);
    }
    // The starting values differ from the empty ones (0, false, no text), so a test can tell a
    // member that was cleared from one that was never touched.
    int id = -1;
    bool on = true;
    QString name = QStringLiteral("unset");
};

// A record that reads a nested member through a dotted name.
class Nested : public TE_JsonMap {
public:
    Nested() { MapString(QStringLiteral("a.b"), value, true); }
    QString value;
};

// The list starts with a stale line, so SerialiseRoot has to empty it first. If it only appended,
// every comparison made through this helper would fail.
QString textOf(TE_JsonMap& map) {
    QStringList lines{QStringLiteral("left over")};
    map.SerialiseRoot(lines);
    return lines.join(u'\n');
}

TEST(JsonMap, MemberNamesMatchWithoutRegardToCaseAndUnknownMembersAreIgnored) {
    Sample s;
    s.DeserialiseText(QStringLiteral(R"({"ID": 5, "On": false, "NAME": "Ants", "extra": [1, 2]})"));
    EXPECT_EQ(s.id, 5);
    EXPECT_FALSE(s.on);
    EXPECT_EQ(s.name, QStringLiteral("Ants"));
}

TEST(JsonMap, ConvertsBetweenKinds) {
    // Blank text gives 0 and 3.9 is cut to 3, not rounded. For booleans 2 and 0.5 are true, while
    // 0.00000001 is close enough to zero to be false. Numbers and booleans become text as they are
    // written.
    const struct {
        const char* json;
        int id;
        bool on;
        const char* name;
    } cases[] = {
        {R"({"id": "12", "on": 2, "name": 7})", 12, true, "7"},
        {R"({"id": "  ", "on": 0.00000001, "name": true})", 0, false, "true"},
        {R"({"id": 3.9, "on": 0.5, "name": -3.5})", 3, true, "-3.5"},
        {R"({"id": true, "on": true, "name": "x"})", 1, true, "x"},
    };
    for (const auto& c : cases) {
        Sample s;
        s.DeserialiseText(QString::fromUtf8(c.json));
        EXPECT_EQ(s.id, c.id) << c.json;
        EXPECT_EQ(s.on, c.on) << c.json;
        EXPECT_EQ(s.name, QString::fromUtf8(c.name)) << c.json;
    }
    Sample s;
    // Text is not converted to a boolean, although the text "12" is accepted for a number.
    EXPECT_EQ(errorOf([&] { s.DeserialiseText(QStringLiteral(R"({"on": "yes"})")); }),
              QStringLiteral("Wrong JSON type in GetInt"));
}

TEST(JsonMap, AbsentOrNullMembersGiveEmptyValuesUnlessRequired) {
    Sample loose;
    // One member is null and two are absent. All three are overwritten with empty values and do
    // not keep their defaults of -1, true and "unset".
    loose.DeserialiseText(QStringLiteral(R"({"id": null})"));
    EXPECT_EQ(loose.id, 0);
    EXPECT_FALSE(loose.on);
    EXPECT_EQ(loose.name, QString());

    Sample strict(true);
    // The id is mapped before the name, so 4 is already stored when the missing name raises. A
    // failed read is not rolled back.
    EXPECT_EQ(errorOf([&] { strict.DeserialiseText(QStringLiteral(R"({"id": 4})")); }),
              QStringLiteral("name not found!"));
    EXPECT_EQ(strict.id, 4) << "values read before the failure stay";
    EXPECT_EQ(errorOf([&] { strict.DeserialiseText(QStringLiteral(R"({"name": null})")); }),
              QStringLiteral("name is NULL!"));
    // An object or array in place of text fails in both records, so the required flag only excuses
    // absent and null members.
    for (const char* wrong : {R"({"name": {}})", R"({"name": [1]})"}) {
        EXPECT_EQ(errorOf([&] { strict.DeserialiseText(QString::fromUtf8(wrong)); }),
                  QStringLiteral("name is of wrong type!"));
        EXPECT_EQ(errorOf([&] { loose.DeserialiseText(QString::fromUtf8(wrong)); }),
                  QStringLiteral("name is of wrong type!"));
    }
}

TEST(JsonMap, ExcludedMembersKeepTheirValues) {
    TbbInvoiceListItem item;
    item.type = QStringLiteral("kept");
    item.pdfSize = 77;
    // The two excluded members are missing from the text as well. Without the exclusion they would
    // be read as absent and lose the values set above.
    item.DeserialiseTextExcept(QStringLiteral(R"({"id": 1, "senderRegistryCode": "10", "senderName": "S",
        "receiverRegistryCode": "20", "receiverName": "R", "number": "N1", "date": "2024-01-02",
        "dueDate": "2024-01-16"})"),
                               QStringLiteral("pdfSize, type"));
    EXPECT_EQ(item.type, QStringLiteral("kept"));
    EXPECT_EQ(item.pdfSize, 77);
    EXPECT_EQ(item.id, 1);
    EXPECT_EQ(item.number, QStringLiteral("N1"));

    // Commas and spaces both separate, and a run of them counts once. Quotes keep a space inside a
    // name, and a doubled quote stands for one, so "e""f" gives e"f.
    EXPECT_EQ(SplitJsonExcludedNames(QStringLiteral(R"( a,b  "c d" ,"e""f")")),
              (QStringList{"a", "b", "c d", "e\"f"}));
}

TEST(JsonMap, DottedNameReadsANestedMemberAndIsWrittenAsOneName) {
    Nested n;
    // Each part of the dotted name is matched without regard to case, so a.b finds B inside A.
    // Writing does not rebuild the nesting.
    n.DeserialiseText(QStringLiteral(R"({"A": {"B": "deep"}})"));
    EXPECT_EQ(n.value, QStringLiteral("deep"));
    EXPECT_EQ(textOf(n), QStringLiteral("{\n   \"a.b\": \"deep\"\n}"));
}

TEST(JsonMap, WritesTheIndentedLayout) {
    TbbOrganizationBaseItem org;
    org.sendingEnabled = true;
    EXPECT_EQ(textOf(org),
              QStringLiteral("{\n   \"receivingEnabled\": false,\n   \"sendingEnabled\": true\n}"));

    // A record with no members gives just the two braces, with no blank line between them.
    TE_JsonMap empty;
    EXPECT_EQ(textOf(empty), QStringLiteral("{\n}"));
    TbbOrganizationList list(QString(), true);
    QStringList lines;
    list.SerialiseRoot(lines);
    EXPECT_EQ(lines, (QStringList{"[", "]"}));

    Sample s;
    s.id = 3;
    s.name = QStringLiteral("a\"b/ü");
    EXPECT_EQ(textOf(s),
              QStringLiteral("{\n   \"id\": 3,\n   \"on\": true,\n   \"name\": \"a\\\"b\\/\\u00FC\"\n}"));
}

TEST(JsonMap, ListItemsAreIndentedAndEndInCommasButTheLast) {
    TbbOrganizationList list(QString(), true);
    list.Add()->registryCode = QStringLiteral("1");
    list.Add()->registryCode = QStringLiteral("2");
    QStringList lines;
    list.SerialiseRoot(lines);
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines[1], QStringLiteral("   {"));
    EXPECT_EQ(lines[2], QStringLiteral("      \"receivingEnabled\": false,"));
    EXPECT_EQ(lines[7], QStringLiteral("      \"deletedAt\": \"\""));
    EXPECT_EQ(lines[8], QStringLiteral("   },"));
    EXPECT_EQ(lines[16], QStringLiteral("   }"));
    EXPECT_EQ(lines[17], QStringLiteral("]"));

    TbbOrganizationList back(QString(), true);
    back.DeserialiseLines(lines);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.Item(1).registryCode, QStringLiteral("2"));
}

TEST(JsonMap, WritingAndReadingBackGivesTheSameValues) {
    TbbInvoiceListItem a;
    a.id = -42;
    a.type = QStringLiteral("INVOICE");
    // The line break has to be escaped in the output, because the record is written as a list of
    // lines and read back from it.
    a.senderName = QStringLiteral("Õun & Pirn \"OÜ\"\n2. rida");
    a.receivedAt = QStringLiteral("2024-05-01T10:00:00Z");
    // The largest value of a signed 32-bit integer, which must survive being written as a number
    // and read again.
    a.pdfSize = 2147483647;
    QStringList lines;
    a.SerialiseRoot(lines);
    TbbInvoiceListItem b;
    // Members that were not set, such as the required number, are written as empty text. They are
    // therefore present when read back and do not raise.
    b.DeserialiseLines(lines);
    EXPECT_EQ(b.id, a.id);
    EXPECT_EQ(b.type, a.type);
    EXPECT_EQ(b.senderName, a.senderName);
    EXPECT_EQ(b.receivedAt, a.receivedAt);
    EXPECT_EQ(b.pdfSize, a.pdfSize);
}

// QString::arg replaces every %1, so arg(2) gives both id 2 and number "N2".
const char* kInvoiceTemplate = R"({"id": %1, "type": "INVOICE", "senderRegistryCode": "10",
    "senderName": "S", "receiverRegistryCode": "20", "receiverName": "R", "number": "N%1",
    "date": "2024-01-02", "dueDate": "2024-01-16", "pdfSize": 0})";

TEST(JsonMap, ABrokenSecondItemFailsAndLeavesTheFirst) {
    const QString good = QString::fromUtf8(kInvoiceTemplate);
    QString broken = good.arg(2);
    // The search text must match the template's spacing exactly. Otherwise nothing is removed and
    // the second item stays valid.
    broken.replace(QStringLiteral("\"number\": \"N2\","), QString());
    TbbInvoiceList list(QString(), true);
    list.Add(); // an item from before is dropped by the reading
    EXPECT_EQ(errorOf([&] {
                  list.DeserialiseText(u'[' + good.arg(1) + u',' + broken + u',' + good.arg(3) + u']');
              }),
              QStringLiteral("number not found!"));
    // Reading stops at the broken item: the first stays, the broken one is not kept, and the valid
    // third is not reached.
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(0).id, 1);
    EXPECT_EQ(errorOf([&] { list.Item(1); }), QStringLiteral("List index out of bounds"));
    EXPECT_EQ(errorOf([&] { list.Item(-1); }), QStringLiteral("List index out of bounds"));
}

TEST(JsonMap, ListsTakeArraysOrNullOnly) {
    TbbInvoiceList list(QString(), true);
    list.Add();
    list.DeserialiseText(QStringLiteral("[]"));
    EXPECT_EQ(list.Count(), 0);
    // The two spaces in the message surround the name of the list, which is empty for a root list.
    EXPECT_EQ(errorOf([&] { list.DeserialiseText(QStringLiteral(R"({"id": 1})")); }),
              QStringLiteral("Element  should be array or null"));

    // A named list inside a record: null gives an empty list, absence fails
    // whatever the required flag says.
    class Holder : public TE_JsonMap {
    public:
        Holder() {
            auto own =
                std::make_unique<TE_JsonMappedList<TbbOrganizationListItem>>(QStringLiteral("orgs"), false);
            // The list fills the holder's own vector, so the test can look at the items directly.
            own->SetItems(&items);
            // Taken before the move, because own is empty afterwards. The record owns the list and
            // this pointer only refers to it.
            list = own.get();
            AddField(std::move(own), false);
        }
        TE_JsonMappedList<TbbOrganizationListItem>::ItemList items;
        TE_JsonMappedList<TbbOrganizationListItem>* list;
    } holder;
    // An item put in beforehand, so that emptying by null can be seen.
    holder.items.push_back(std::make_unique<TbbOrganizationListItem>());
    holder.DeserialiseText(QStringLiteral(R"({"ORGS": null})"));
    EXPECT_TRUE(holder.items.empty());
    EXPECT_EQ(errorOf([&] { holder.DeserialiseText(QStringLiteral(R"({"other": []})")); }),
              QStringLiteral("Element orgs not found"));
    QStringList lines;
    holder.SerialiseRoot(lines);
    EXPECT_EQ(lines, (QStringList{"{", "   \"orgs\" :", "   [", "   ]", "}"}));
}

TEST(JsonMap, NestedRecordsAndTheRootOnlyForms) {
    class Outer : public TE_JsonMap {
    public:
        class Inner : public TE_JsonMap {
        public:
            Inner() {
                // The name under which the outer record looks this one up.
                Name = QStringLiteral("inner");
                MapInt(QStringLiteral("n"), n, true);
            }
            int n = 0;
        };
        Outer() {
            auto own = std::make_unique<Inner>();
            inner = own.get();
            // Marks the record as nested, which is why the root-only forms refuse it at the end of
            // this test.
            inner->SetRoot(false);
            // The member initialiser runs before the constructor body, so true is passed here.
            // SetRequired can still change it later.
            AddField(std::move(own), required);
        }
        bool required = true;
        Inner* inner;
    } outer;
    outer.DeserialiseText(QStringLiteral(R"({"inner": {"n": 9}})"));
    EXPECT_EQ(outer.inner->n, 9);
    QStringList lines;
    outer.SerialiseRoot(lines);
    // The name line of a nested record ends in a space after the colon, unlike the name line of a
    // nested list.
    EXPECT_EQ(lines, (QStringList{"{", "   \"inner\" : ", "   {", "      \"n\": 9", "   }", "}"}));
    EXPECT_EQ(errorOf([&] { outer.DeserialiseText(QStringLiteral("{}")); }),
              QStringLiteral("Required element inner not found"));
    outer.inner->SetRequired(false);
    outer.DeserialiseText(QStringLiteral("{}"));
    // The value drops from 9 to 0 without an error, even though n is mapped as required. That flag
    // counts only when the inner record is present.
    EXPECT_EQ(outer.inner->n, 0) << "an absent record that is not required is cleared";

    EXPECT_EQ(errorOf([&] { outer.inner->SerialiseRoot(lines); }),
              QStringLiteral("This form of serialisation is allowed only for root-element"));
    EXPECT_EQ(errorOf([&] { outer.inner->DeserialiseText(QStringLiteral("{}")); }),
              QStringLiteral("This form of deserialisation is allowed only for root-element"));
}

TEST(JsonMap, UnreadableTextRaisesTheParserError) {
    Sample s;
    EXPECT_TRUE(errorOf([&] {
                    // Only the start of the message is compared, so the position and the parser's
                    // own wording may vary.
                    s.DeserialiseText(QStringLiteral("{\n\"id\": }"));
                }).startsWith(QStringLiteral("Error at line :")));
    // Clear gives the empty values and not the defaults from the class, and it works after a
    // failed read.
    s.Clear();
    EXPECT_EQ(s.id, 0);
    EXPECT_FALSE(s.on);
    EXPECT_TRUE(s.name.isEmpty());
}

} // namespace
} // namespace zq::test
