// The dataset interface itself (states, events, fields, navigation, search,
// filters, bookmarks), exercised on the in-memory dataset.

#include "core/db/datasource.h"
#include "core/db/memdataset.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace zq::util;

using namespace zq::db;
using zq::Decimal;

namespace {

// Attaches to every event of a dataset and records their names in order.
struct EventLog {
    QStringList events;
    void attach(DataSet& ds) {
        // Builds one handler for each event name. The handler keeps the log's address, so an
        // attached log must stay at that address while the dataset can still raise events.
        auto rec = [this](const char* name) {
            return [this, name](DataSet&) { events << QString::fromLatin1(name); };
        };
        // Plain assignment puts the recorder in the dataset's single slot for the event and
        // replaces a handler set there before.
        ds.beforeOpen = rec("BeforeOpen");
        ds.afterOpen = rec("AfterOpen");
        ds.beforeClose = rec("BeforeClose");
        ds.afterClose = rec("AfterClose");
        ds.beforeInsert = rec("BeforeInsert");
        ds.afterInsert = rec("AfterInsert");
        ds.beforeEdit = rec("BeforeEdit");
        ds.afterEdit = rec("AfterEdit");
        ds.beforePost = rec("BeforePost");
        ds.afterPost = rec("AfterPost");
        ds.beforeCancel = rec("BeforeCancel");
        ds.afterCancel = rec("AfterCancel");
        ds.beforeDelete = rec("BeforeDelete");
        ds.afterDelete = rec("AfterDelete");
        ds.beforeScroll = rec("BeforeScroll");
        ds.afterScroll = rec("AfterScroll");
        ds.onNewRecord = rec("OnNewRecord");
    }
    // With no events this is an empty string, which is how a case states that its action must
    // raise nothing.
    QString text() const { return events.join(u' '); }
};

class DataSetTest : public ::testing::Test {
protected:
    // Fields are defined before open(), because rows can be added only to an open dataset. The
    // closing first() undoes the move to the last appended row, so each test starts in Browse
    // state on record 1.
    void SetUp() override {
        ds.addField(QStringLiteral("ID"), FieldType::Integer);
        ds.addField(QStringLiteral("NIMI"), FieldType::VarChar, 40);
        ds.addField(QStringLiteral("SUMMA"), FieldType::Numeric).setScale(2);
        ds.addField(QStringLiteral("KUUP"), FieldType::Date);
        ds.open();
        // Decimal takes the unscaled digits and then the scale, so (1050, 2) is 10.50 and (-20000,
        // 2) is -200.00.
        addRow(1, QStringLiteral("Õun"), Decimal(1050, 2), QDate(2024, 1, 31));
        addRow(2, QStringLiteral("šokolaad"), Decimal(-20000, 2), QDate(2024, 2, 29));
        // The row without a sum and date supplies the nulls that the filter and null search tests
        // need.
        addRow(3, QStringLiteral("Zebra"), {}, {});
        ds.first();
    }

    // A missing sum and an invalid date are both written as an empty QVariant, so those fields
    // become null instead of zero or a default date.
    void addRow(int id, const QString& name, std::optional<Decimal> sum, QDate date) {
        ds.append();
        ds.setValue(QStringLiteral("ID"), id);
        ds.setValue(QStringLiteral("NIMI"), name);
        ds.setValue(QStringLiteral("SUMMA"), sum ? sum->toVariant() : QVariant());
        ds.setValue(QStringLiteral("KUUP"), date.isValid() ? QVariant(date) : QVariant());
        ds.post();
    }

    // The returned reference is to the field and not to one row's value: reading it after a move
    // gives the value of the row that is current then.
    Field& f(const char* name) { return ds.fieldByName(QString::fromLatin1(name)); }

    MemDataSet ds;
};

// --- events in order -------------------------------------------------------

struct EventCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    std::function<void(DataSet&)> action;
    // Event names separated by single spaces, exactly as EventLog::text() joins them.
    const char* expected;
};

// Each case runs on its own freshly filled fixture, so an action that deletes or closes cannot
// affect the next case.
class EventOrderTest : public DataSetTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(EventOrderTest, ActionRaisesItsEventsInOrder) {
    EventLog log;
    // Attached after SetUp() has filled the dataset, so opening it and appending the three rows
    // leave no trace in the log.
    log.attach(ds);
    GetParam().action(ds);
    EXPECT_EQ(log.text(), QString::fromLatin1(GetParam().expected));
}

// Each action starts on record 1 of three. Next to the simple moves, the table fixes some finer
// points: prior() on the first row still raises both scroll events, and an insert or delete raises
// BeforeScroll inside its own pair of events but AfterScroll after that pair.
const EventCase kEventCases[] = {
    {"Next", [](DataSet& d) { d.next(); }, "BeforeScroll AfterScroll"},
    {"PriorAtFirstStillScrolls", [](DataSet& d) { d.prior(); }, "BeforeScroll AfterScroll"},
    {"Last", [](DataSet& d) { d.last(); }, "BeforeScroll AfterScroll"},
    {"Insert", [](DataSet& d) { d.insert(); },
     "BeforeInsert BeforeScroll OnNewRecord AfterInsert AfterScroll"},
    {"Append", [](DataSet& d) { d.append(); },
     "BeforeInsert BeforeScroll OnNewRecord AfterInsert AfterScroll"},
    {"Edit", [](DataSet& d) { d.edit(); }, "BeforeEdit AfterEdit"},
    {"EditTwiceIsOneEdit",
     [](DataSet& d) {
         d.edit();
         // The dataset is already in Edit state, so this call raises nothing and the first pair
         // stays the only one.
         d.edit();
     },
     "BeforeEdit AfterEdit"},
    {"EditPost",
     [](DataSet& d) {
         d.edit();
         d.post();
     },
     "BeforeEdit AfterEdit BeforePost AfterPost"},
    {"EditCancel",
     [](DataSet& d) {
         d.edit();
         d.cancel();
     },
     "BeforeEdit AfterEdit BeforeCancel AfterCancel"},
    {"InsertCancel",
     [](DataSet& d) {
         d.insert();
         d.cancel();
     },
     "BeforeInsert BeforeScroll OnNewRecord AfterInsert AfterScroll BeforeCancel AfterCancel"},
    {"Delete", [](DataSet& d) { d.deleteRecord(); }, "BeforeDelete BeforeScroll AfterDelete AfterScroll"},
    {"DeleteWhileInsertingCancels",
     [](DataSet& d) {
         d.insert();
         // The row being inserted has not been posted, so deleting it amounts to a cancel: the
         // Cancel events appear and the Delete events do not.
         d.deleteRecord();
     },
     "BeforeInsert BeforeScroll OnNewRecord AfterInsert AfterScroll BeforeCancel AfterCancel"},
    {"ModifiedEditIsPostedByScroll",
     [](DataSet& d) {
         d.edit();
         // This write marks the row as modified, and that decides whether the following move posts
         // or cancels.
         d.setValue(QStringLiteral("NIMI"), QStringLiteral("x"));
         // The pending edit is settled before the move itself, so the Post pair comes ahead of the
         // Scroll pair.
         d.next();
     },
     "BeforeEdit AfterEdit BeforePost AfterPost BeforeScroll AfterScroll"},
    {"UnmodifiedInsertIsCancelledByScroll",
     [](DataSet& d) {
         d.insert();
         // Nothing was written to the new row, so the move drops it: after the five insert events
         // come the Cancel pair and then the Scroll pair of the move.
         d.next();
     },
     "BeforeInsert BeforeScroll OnNewRecord AfterInsert AfterScroll BeforeCancel AfterCancel BeforeScroll "
     "AfterScroll"},
    {"Close", [](DataSet& d) { d.close(); }, "BeforeClose AfterClose"},
    {"CloseOpenEmpty",
     [](DataSet& d) {
         d.close();
         // Reopening raises just the Open pair; no scroll events accompany it.
         d.open();
     },
     "BeforeClose AfterClose BeforeOpen AfterOpen"},
    {"LocateFound", [](DataSet& d) { d.locate(QStringLiteral("ID"), 3); }, "BeforeScroll AfterScroll"},
    {"LocateNotFoundDoesNotScroll", [](DataSet& d) { d.locate(QStringLiteral("ID"), 99); }, ""},
};

// Names each test after its case, so a failure shows up as, for example, EditPost instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Actions, EventOrderTest, ::testing::ValuesIn(kEventCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(DataSetTest, EditOnAnEmptyDataSetInserts) {
    // Emptied before the log is attached, so whatever events the emptying raises stay out of the
    // comparison.
    ds.emptyTable();
    EventLog log;
    log.attach(ds);
    // With no row to edit, edit() turns into an insert, so the log holds the insert events and no
    // BeforeEdit.
    ds.edit();
    EXPECT_EQ(ds.state(), DataSetState::Insert);
    EXPECT_EQ(log.text(), QStringLiteral("BeforeInsert BeforeScroll OnNewRecord AfterInsert AfterScroll"));
}

// --- aborting ----------------------------------------------------------------

struct AbortCase {
    const char* name;
    // Puts the given handler into the one event slot the case is about, which lets a single
    // throwing handler serve the whole table.
    std::function<void(DataSet&, DataSet::Handler)> install;
    std::function<void(DataSet&)> action;
    // The state in which the dataset must be left. It is Edit where the action had already begun
    // an edit before the refused step, otherwise Browse.
    DataSetState stateAfter;
    // Counts from 1, so the second row is 2.
    int recNoAfter;
    // Shows whether a row was added or lost on the way; a half-finished insert would make it 4.
    int rowsAfter;
};

class AbortTest : public DataSetTest, public ::testing::WithParamInterface<AbortCase> {};

TEST_P(AbortTest, ThrowingBeforeHandlerLeavesTheDataSetAsItWas) {
    const AbortCase& c = GetParam();
    // Standing on the middle row makes a stray move in either direction visible. The move must
    // precede install(), or the BeforeScroll case would throw here, outside EXPECT_THROW.
    ds.next(); // row 2 current
    c.install(ds, [](DataSet&) { throw EZQError(QStringLiteral("keelatud")); });
    // The handler's exception has to reach the caller, and the checks below then confirm that the
    // interrupted action was undone or never begun.
    EXPECT_THROW(c.action(ds), EZQError);
    EXPECT_EQ(ds.state(), c.stateAfter);
    EXPECT_EQ(ds.recNo(), c.recNoAfter);
    EXPECT_EQ(ds.fetchedCount(), c.rowsAfter);
}

// OnNewRecord differs from the Before events in that it is raised once the insert is under way,
// yet the result must be the same: Browse, record 2 and three rows.
const AbortCase kAbortCases[] = {
    {"BeforeInsert", [](DataSet& d, DataSet::Handler h) { d.beforeInsert = h; },
     [](DataSet& d) { d.insert(); }, DataSetState::Browse, 2, 3},
    {"OnNewRecord", [](DataSet& d, DataSet::Handler h) { d.onNewRecord = h; }, [](DataSet& d) { d.insert(); },
     DataSetState::Browse, 2, 3},
    {"BeforeEdit", [](DataSet& d, DataSet::Handler h) { d.beforeEdit = h; }, [](DataSet& d) { d.edit(); },
     DataSetState::Browse, 2, 3},
    {"BeforePost", [](DataSet& d, DataSet::Handler h) { d.beforePost = h; },
     [](DataSet& d) {
         // The edit succeeds because the throwing handler sits on BeforePost alone; the refused
         // post then leaves the dataset in Edit.
         d.edit();
         d.post();
     },
     DataSetState::Edit, 2, 3},
    {"BeforeCancel", [](DataSet& d, DataSet::Handler h) { d.beforeCancel = h; },
     [](DataSet& d) {
         // As with the post, a refused cancel leaves the edit open instead of dropping it.
         d.edit();
         d.cancel();
     },
     DataSetState::Edit, 2, 3},
    {"BeforeDelete", [](DataSet& d, DataSet::Handler h) { d.beforeDelete = h; },
     [](DataSet& d) { d.deleteRecord(); }, DataSetState::Browse, 2, 3},
    {"BeforeScroll", [](DataSet& d, DataSet::Handler h) { d.beforeScroll = h; }, [](DataSet& d) { d.next(); },
     DataSetState::Browse, 2, 3},
    {"BeforeClose", [](DataSet& d, DataSet::Handler h) { d.beforeClose = h; }, [](DataSet& d) { d.close(); },
     DataSetState::Browse, 2, 3},
};

INSTANTIATE_TEST_SUITE_P(Handlers, AbortTest, ::testing::ValuesIn(kAbortCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(DataSetTest, AbortedPostKeepsTheUsersValues) {
    // abortAction() leaves the handler by throwing SilentAbort, the type that the post below is
    // expected to pass on.
    ds.beforePost = [](DataSet&) { abortAction(); };
    ds.edit();
    f("NIMI").setAsString(QStringLiteral("uus"));
    EXPECT_THROW(ds.post(), SilentAbort);
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    // The typed value must survive the failed post, so that the user can correct it or try again.
    EXPECT_EQ(f("NIMI").asString(), QStringLiteral("uus"));
    ds.beforePost = nullptr;
    // Cancelling, unlike the aborted post, does discard the typed value and brings back the one
    // from before the edit.
    ds.cancel();
    EXPECT_EQ(f("NIMI").asString(), QStringLiteral("Õun"));
}

TEST_F(DataSetTest, BeforeOpenThrowingKeepsItClosed) {
    MemDataSet other;
    other.addField(QStringLiteral("A"), FieldType::Integer);
    other.beforeOpen = [](DataSet&) { throw EZQError(QStringLiteral("ei")); };
    // The exception stops the opening before the dataset becomes active.
    EXPECT_THROW(other.open(), EZQError);
    EXPECT_FALSE(other.isActive());
}

TEST_F(DataSetTest, RequiredFieldErrorIsNotAWriteError) {
    MemDataSet other;
    other.addField(QStringLiteral("A"), FieldType::Integer).setRequired(true);
    other.open();
    int handled = 0;
    // Counts the calls to the write error handler; the missing required value has to be refused
    // without reaching it.
    other.onPostError = [&](DataSet&, const EZQError&, DataAction&) { ++handled; };
    other.append();
    EXPECT_THROW(other.post(), EZQError);
    // The new row stays in Insert state, so the missing value could still be filled in and the
    // post repeated.
    EXPECT_EQ(other.state(), DataSetState::Insert);
    EXPECT_EQ(handled, 0) << "the row was never written, so there was no write to fail";
}

// --- fields --------------------------------------------------------------------

TEST_F(DataSetTest, TypedAccessAndConversions) {
    EXPECT_EQ(f("ID").asInteger(), 1);
    EXPECT_EQ(f("SUMMA").asDecimal(), Decimal(1050, 2));
    EXPECT_EQ(f("KUUP").asDate(), QDate(2024, 1, 31));
    ds.edit();
    // The space groups thousands and the comma is the decimal sign. 1234.567 has three decimals
    // and the field's scale is 2, so 1234.57 is stored.
    f("SUMMA").setText(QStringLiteral("1 234,567"));
    EXPECT_EQ(f("SUMMA").asDecimal(), Decimal(123457, 2)); // rounded to the field's scale
    // Text given to an integer field is converted when it is stored, so the value read back holds
    // an int and not the string.
    f("ID").setValue(QStringLiteral("42"));
    EXPECT_EQ(f("ID").value().typeId(), QMetaType::Int);
    // Read as day, month, year, and leading zeros are not needed: 5.3.2024 is the 5th of March.
    f("KUUP").setText(QStringLiteral("5.3.2024"));
    EXPECT_EQ(f("KUUP").asDate(), QDate(2024, 3, 5));
    EXPECT_THROW(f("ID").setText(QStringLiteral("12a")), EZQError);
    EXPECT_EQ(f("ID").asInteger(), 42) << "a refused value keeps the old one";
    // Clearing the text sets the field to null and not to zero.
    f("SUMMA").setText(QString());
    EXPECT_TRUE(f("SUMMA").isNull());
    // The old value is the one from before the edit began, 10.50, and not the 1234.57 written in
    // between.
    EXPECT_EQ(f("SUMMA").oldValue().value<Decimal>(), Decimal(1050, 2));
    ds.cancel();
    EXPECT_EQ(f("SUMMA").asDecimal(), Decimal(1050, 2));
}

TEST_F(DataSetTest, WritingOutsideEditOrToReadOnlyFieldsIsRefused) {
    // The dataset is still in Browse state, and a field can be written only while its row is being
    // edited or inserted.
    EXPECT_THROW(f("ID").setValue(5), EZQError);
    f("NIMI").setReadOnly(true);
    // With the dataset in Edit state, the field's own read-only flag is the one thing left that
    // can refuse the write.
    ds.edit();
    EXPECT_THROW(f("NIMI").setValue(QStringLiteral("x")), EZQError);
    ds.setReadOnly(true);
    // Cancelling still works on a read-only dataset. It has to come first, because edit() during
    // an open edit has nothing to start and would not put the flag to the test.
    ds.cancel();
    EXPECT_THROW(ds.edit(), EZQError);
    EXPECT_THROW(ds.append(), EZQError);
}

TEST_F(DataSetTest, DisplayAndEditTexts) {
    f("SUMMA").setDisplayFormat(QStringLiteral("#,##0.00"));
    f("KUUP").setDisplayFormat(QStringLiteral("dd.mm.yyyy"));
    ds.next();
    // The display text follows the format and keeps both decimals, while the edit text in the next
    // check drops the zeros: -200,00 against -200.
    EXPECT_EQ(f("SUMMA").displayText(), QStringLiteral("-200,00"));
    EXPECT_EQ(f("SUMMA").text(), QStringLiteral("-200"));
    EXPECT_EQ(f("KUUP").displayText(), QStringLiteral("29.02.2024"));
    // The flag tells the handler which text is wanted. Only the display text is put in capitals
    // here, so an editor still gets the stored spelling.
    f("NIMI").onGetText = [](Field& fld, QString& text, bool display) {
        text = display ? fld.asString().toUpper() : fld.asString();
    };
    EXPECT_EQ(f("NIMI").displayText(), QStringLiteral("ŠOKOLAAD"));
    EXPECT_EQ(f("NIMI").text(), QStringLiteral("šokolaad"));
    // The row index counts from 0, so this is record 1 while record 2 is current. The handler
    // reads the field itself and must find Õun there, not šokolaad.
    EXPECT_EQ(ds.rowDisplayText(0, f("NIMI")), QStringLiteral("ÕUN")) << "handlers see the painted row";
    // With this handler set, setText() leaves the storing to it. It goes through setValue(), and
    // so the spaces around kala are gone when the value is read back.
    f("NIMI").onSetText = [](Field& fld, const QString& text) { fld.setValue(text.trimmed()); };
    ds.edit();
    f("NIMI").setText(QStringLiteral("  kala "));
    EXPECT_EQ(f("NIMI").asString(), QStringLiteral("kala"));
    // The mask removes the vertical flags, so the check covers just the horizontal side: right for
    // numbers, left for text.
    EXPECT_EQ(f("SUMMA").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(f("NIMI").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST_F(DataSetTest, ValidateSeesTheNewValueAndCanRefuseIt) {
    QVariant seen;
    // Runs while the new value is already readable through the field but not yet final; throwing
    // puts the previous value back.
    f("ID").onValidate = [&](Field& fld) {
        seen = fld.value();
        if (fld.asInteger() < 0)
            throw EZQError(QStringLiteral("negatiivne"));
    };
    int changes = 0;
    // Counts accepted changes. 10 is accepted and -1 is refused in validation, so the count stays
    // at 1.
    f("ID").onChange = [&](Field&) { ++changes; };
    ds.edit();
    f("ID").setValue(10);
    EXPECT_EQ(seen.toInt(), 10);
    EXPECT_THROW(f("ID").setValue(-1), EZQError);
    // The refused -1 leaves 10, the last accepted value, and not the 1 that was there when the
    // edit began.
    EXPECT_EQ(f("ID").asInteger(), 10);
    EXPECT_EQ(changes, 1);
}

TEST_F(DataSetTest, RequiredFieldsAreCheckedAfterBeforePost) {
    f("NIMI").setRequired(true);
    f("NIMI").setDisplayLabel(QStringLiteral("Nimi"));
    ds.append();
    try {
        ds.post();
        FAIL();
    } catch (const EZQError& e) {
        // The message names the field by its display label, the name a user sees, and not by the
        // column name NIMI.
        EXPECT_TRUE(e.message().contains(QStringLiteral("Nimi")));
    }
    // The failed post leaves the insert open, which is what makes the second post() below
    // possible.
    EXPECT_EQ(ds.state(), DataSetState::Insert);
    // Fills in a default at the last moment. The second post succeeds only because this handler
    // runs before the check for required fields.
    ds.beforePost = [](DataSet& d) {
        if (d.fieldByName(QStringLiteral("NIMI")).isNull())
            d.setValue(QStringLiteral("NIMI"), QStringLiteral("vaikimisi"));
    };
    ds.post();
    EXPECT_EQ(ds.value(QStringLiteral("NIMI")).toString(), QStringLiteral("vaikimisi"));
}

TEST(DataSetFields, CalculatedAndLookupFieldsFollowEveryRow) {
    MemDataSet kinds;
    kinds.addField(QStringLiteral("KOOD"), FieldType::VarChar, 5);
    kinds.addField(QStringLiteral("NIMETUS"), FieldType::VarChar, 20);
    kinds.open();
    // Leaves the list dataset on its second row, K; the check of its record number at the end
    // relies on that.
    for (auto [k, n] : {std::pair{"A", "Arve"}, std::pair{"K", "Kassa"}}) {
        kinds.append();
        kinds.setValue(QStringLiteral("KOOD"), QString::fromLatin1(k));
        kinds.setValue(QStringLiteral("NIMETUS"), QString::fromLatin1(n));
        kinds.post();
    }
    MemDataSet rows;
    rows.addField(QStringLiteral("KOGUS"), FieldType::Integer);
    rows.addField(QStringLiteral("HIND"), FieldType::Numeric).setScale(2);
    rows.addField(QStringLiteral("LIIK"), FieldType::VarChar, 5);
    rows.addField(QStringLiteral("SUMMA"), FieldType::Numeric, 0, FieldKind::Calculated).setScale(2);
    rows.addField(QStringLiteral("LIIGI_NIMI"), FieldType::VarChar, 20, FieldKind::Lookup)
        .setLookup(&kinds, QStringLiteral("LIIK"), QStringLiteral("KOOD"), QStringLiteral("NIMETUS"));
    int calcs = 0;
    // Calculated fields may be set in here although the write comes from a handler, but a write to
    // a data field is refused even while the row is being edited.
    rows.onCalcFields = [&](DataSet& d) {
        ++calcs;
        Field& sum = d.fieldByName(QStringLiteral("SUMMA"));
        // For the first row this is 3 * 2.50 = 7.50, which equals Decimal(750, 2).
        sum.setAsDecimal(Decimal::fromInt(d.fieldByName(QStringLiteral("KOGUS")).asInteger()) *
                         d.fieldByName(QStringLiteral("HIND")).asDecimal());
        EXPECT_THROW(d.setValue(QStringLiteral("KOGUS"), 1), EZQError) << "data fields are not set here";
    };
    rows.open();
    rows.append();
    rows.setValue(QStringLiteral("KOGUS"), 3);
    rows.setValue(QStringLiteral("HIND"), Decimal(250, 2).toVariant());
    rows.setValue(QStringLiteral("LIIK"), QStringLiteral("K"));
    // The row has not been posted yet, so the sum was worked out by the writes themselves.
    EXPECT_EQ(rows.fieldByName(QStringLiteral("SUMMA")).asDecimal(), Decimal(750, 2))
        << "recalculated at once";
    rows.post();
    rows.append();
    rows.setValue(QStringLiteral("KOGUS"), 2);
    rows.setValue(QStringLiteral("HIND"), Decimal(100, 2).toVariant());
    rows.setValue(QStringLiteral("LIIK"), QStringLiteral("A"));
    rows.post();
    Field& sum = rows.fieldByName(QStringLiteral("SUMMA"));
    Field& name = rows.fieldByName(QStringLiteral("LIIGI_NIMI"));
    // Row 0 is read while row 1 is current, so calculated and lookup values must belong to the row
    // asked for: 3 * 2.50 gives 7.50 here, and 2 * 1.00 gives 2.00 below.
    EXPECT_EQ(rows.rowValue(0, sum).value<Decimal>(), Decimal(750, 2));
    EXPECT_EQ(rows.rowValue(1, sum).value<Decimal>(), Decimal(200, 2));
    EXPECT_EQ(rows.rowDisplayText(0, name), QStringLiteral("Kassa"));
    EXPECT_EQ(rows.rowDisplayText(1, name), QStringLiteral("Arve"));
    EXPECT_EQ(kinds.recNo(), 2) << "lookups do not move the lookup dataset";
    EXPECT_GT(calcs, 0);
}

// With its inputs named, a dataset calculates again only on a write of one
// of them or of a lookup field's key; every post still calculates.
TEST(DataSetFields, NamedCalcInputsSkipWritesOfOtherFields) {
    MemDataSet kinds;
    kinds.addField(QStringLiteral("KOOD"), FieldType::VarChar, 5);
    kinds.addField(QStringLiteral("NIMETUS"), FieldType::VarChar, 20);
    kinds.open();
    kinds.append();
    kinds.setValue(QStringLiteral("KOOD"), QStringLiteral("K"));
    kinds.setValue(QStringLiteral("NIMETUS"), QStringLiteral("Kassa"));
    kinds.post();
    MemDataSet rows;
    rows.addField(QStringLiteral("KOGUS"), FieldType::Integer);
    rows.addField(QStringLiteral("MARKUS"), FieldType::VarChar, 20);
    rows.addField(QStringLiteral("LIIK"), FieldType::VarChar, 5);
    rows.addField(QStringLiteral("TOPELT"), FieldType::Integer, 0, FieldKind::Calculated);
    rows.addField(QStringLiteral("LIIGI_NIMI"), FieldType::VarChar, 20, FieldKind::Lookup)
        .setLookup(&kinds, QStringLiteral("LIIK"), QStringLiteral("KOOD"), QStringLiteral("NIMETUS"));
    int calcs = 0;
    rows.onCalcFields = [&](DataSet& d) {
        ++calcs;
        d.fieldByName(QStringLiteral("TOPELT"))
            .setValue(d.fieldByName(QStringLiteral("KOGUS")).asInteger() * 2);
    };
    // Names KOGUS alone. LIIK is left out on purpose of the case table: as a lookup key it counts
    // as an input without being listed.
    rows.setCalcInputs({QStringLiteral("KOGUS")});
    rows.open();
    rows.append();
    const struct {
        const char* field;
        QVariant value;
        // Whether this write has to run onCalcFields.
        bool calculates;
    } cases[] = {
        {"MARKUS", QStringLiteral("tekst"), false},
        {"KOGUS", 4, true},
        {"LIIK", QStringLiteral("K"), true}, // the lookup's key
        {"MARKUS", QStringLiteral("muu"), false},
    };
    for (const auto& c : cases) {
        // Taken anew for each write, so calculations caused by earlier writes or by append() do
        // not count.
        const int before = calcs;
        rows.setValue(QLatin1String(c.field), c.value);
        EXPECT_EQ(calcs > before, c.calculates) << c.field;
    }
    // The last write to KOGUS was 4, so the doubled value is 8, and the later write to MARKUS has
    // not disturbed it.
    EXPECT_EQ(rows.fieldByName(QStringLiteral("TOPELT")).asInteger(), 8);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("LIIGI_NIMI")).asString(), QStringLiteral("Kassa"));
    int before = calcs;
    rows.post();
    EXPECT_GT(calcs, before) << "a post calculates the stored row";
    // Without named inputs every write calculates, as before.
    rows.setCalcInputs({});
    rows.edit();
    // Read after edit(), so a calculation made on entering the edit cannot pass for one made by
    // the write.
    before = calcs;
    rows.setValue(QStringLiteral("MARKUS"), QStringLiteral("veel"));
    EXPECT_GT(calcs, before);
    rows.post();
}

// A lookup field outliving its list dataset reads as empty instead of
// reaching into a freed object.
TEST(DataSetFields, LookupFieldForgetsAListDatasetThatIsGone) {
    MemDataSet rows;
    // Held by pointer so that it can be destroyed while the dataset with the lookup field lives
    // on.
    auto kinds = std::make_unique<MemDataSet>();
    kinds->addField(QStringLiteral("KOOD"), FieldType::VarChar, 5);
    kinds->addField(QStringLiteral("NIMETUS"), FieldType::VarChar, 20);
    kinds->open();
    kinds->append();
    kinds->setValue(QStringLiteral("KOOD"), QStringLiteral("K"));
    kinds->setValue(QStringLiteral("NIMETUS"), QStringLiteral("Kassa"));
    kinds->post();
    rows.addField(QStringLiteral("LIIK"), FieldType::VarChar, 5);
    rows.addField(QStringLiteral("LIIGI_NIMI"), FieldType::VarChar, 20, FieldKind::Lookup)
        .setLookup(kinds.get(), QStringLiteral("LIIK"), QStringLiteral("KOOD"), QStringLiteral("NIMETUS"));
    rows.open();
    rows.append();
    rows.setValue(QStringLiteral("LIIK"), QStringLiteral("K"));
    rows.post();
    Field& name = rows.fieldByName(QStringLiteral("LIIGI_NIMI"));
    EXPECT_EQ(rows.rowDisplayText(0, name), QStringLiteral("Kassa"));
    // Destroys the list dataset; the lookup field must notice this by itself, as nothing here
    // resets the link.
    kinds.reset();
    EXPECT_EQ(name.lookupDataSet(), nullptr);
    rows.edit();
    // Changes the key, so the lookup has to be worked out again for this row, now with no list
    // dataset to search.
    rows.setValue(QStringLiteral("LIIK"), QStringLiteral("A"));
    rows.post();
    EXPECT_TRUE(rows.rowDisplayText(0, name).isEmpty());
}

// --- navigation ------------------------------------------------------------------

TEST_F(DataSetTest, BofEofAndRecNoFollowTheVclRules) {
    // Being on the first row after first() sets Bof, while Eof stays false because there are rows
    // left to visit.
    EXPECT_TRUE(ds.bof());
    EXPECT_FALSE(ds.eof());
    EXPECT_EQ(ds.recNo(), 1);
    ds.next();
    EXPECT_FALSE(ds.bof());
    ds.next();
    // Standing on the last row is not yet Eof. It takes one more next(), which fails to move, and
    // the record number then stays at 3.
    EXPECT_FALSE(ds.eof());
    ds.next();
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.recNo(), 3);
    int visited = 0;
    // The usual loop over a dataset. It visits the last row too, because Eof turns true only when
    // next() finds no further row.
    for (ds.first(); !ds.eof(); ds.next())
        ++visited;
    EXPECT_EQ(visited, 3);
    ds.last();
    EXPECT_TRUE(ds.eof()) << "Last sets Eof";
    visited = 0;
    // The same walk backwards: Bof turns true only when prior() fails on the first row, so that
    // row is counted as well.
    for (ds.last(); !ds.bof(); ds.prior())
        ++visited;
    EXPECT_EQ(visited, 3);
    // Returns the distance really moved. The loop above ended on record 1 of 3, so asking for 10
    // gives 2.
    EXPECT_EQ(ds.moveBy(10), 2);
    EXPECT_EQ(ds.moveBy(-1), -1);
    ds.setRecNo(1);
    EXPECT_EQ(ds.value(QStringLiteral("ID")).toInt(), 1);
    EXPECT_EQ(ds.recordCount(), 3);
}

TEST_F(DataSetTest, InsertPutsTheRowBeforeTheCurrentOneAppendAtTheEnd) {
    // On record 2, so the inserted row takes number 2 and pushes the old second row to 3.
    ds.next();
    ds.insert();
    ds.setValue(QStringLiteral("ID"), 10);
    ds.post();
    EXPECT_EQ(ds.recNo(), 2);
    ds.append();
    ds.setValue(QStringLiteral("ID"), 11);
    ds.post();
    // Append ignores the current position: four rows existed after the insert, so the new one is
    // number 5.
    EXPECT_EQ(ds.recNo(), 5);
    QList<int> ids;
    // Row indexes run from 0, unlike record numbers. Reading by index leaves the current row
    // alone.
    for (int r = 0; r < ds.fetchedCount(); ++r)
        ids << ds.rowValue(r, f("ID")).toInt();
    EXPECT_EQ(ids, (QList<int>{1, 10, 2, 3, 11}));
    ds.last();
    // Would put a row before ID 11; after the cancel that row must be current again, at its old
    // number.
    ds.insert();
    ds.cancel();
    EXPECT_EQ(ds.recNo(), 5) << "a cancelled insert goes back to the row that was current";
    EXPECT_EQ(ds.fetchedCount(), 5);
}

// A view told that a new row goes moves its current row elsewhere, as a
// grid's selection does; the insert has ended by then, so the move cancels
// nothing again and only the new row goes.
TEST_F(DataSetTest, ACancelledNewRowGoesOnceWhileAViewMovesOnItsRemoval) {
    struct Case {
        bool appending;
        int viewMovesTo; // the record number the view moves to
    };
    // Starting from record 1, append puts the new row at the end and insert puts it first. In each
    // case the view moves to a different record while the new row is being taken away.
    for (const Case& c : {Case{true, 1}, Case{false, 3}}) {
        SCOPED_TRACE(c.appending ? "append" : "insert");
        ds.first();
        // Moves the dataset from inside its own removal signal, in the middle of the cancel. The
        // lambda refers to the loop variable, so it is disconnected before the round ends.
        const QMetaObject::Connection moving =
            QObject::connect(&ds, &DataSet::rowsAboutToBeRemoved, [&] { ds.setRecNo(c.viewMovesTo); });
        c.appending ? ds.append() : ds.insert();
        ds.cancel();
        QObject::disconnect(moving);
        QList<int> ids;
        for (int r = 0; r < ds.fetchedCount(); ++r)
            ids << ds.rowValue(r, f("ID")).toInt();
        // Had the move inside the signal cancelled a second time, one of the original rows would
        // be missing here.
        EXPECT_EQ(ids, (QList<int>{1, 2, 3}));
        EXPECT_EQ(ds.state(), DataSetState::Browse);
        // Whatever the view did, the row with ID 1, current before the new row, is current again.
        // In the insert case this holds although the view moved to record 3.
        EXPECT_EQ(ds.value(QStringLiteral("ID")).toInt(), 1);
    }
}

TEST_F(DataSetTest, DeleteMovesToTheNextRow) {
    ds.next();
    ds.deleteRecord();
    EXPECT_EQ(ds.value(QStringLiteral("ID")).toInt(), 3);
    // This deletes the last row. There is no next row, so the one before it, ID 1, becomes
    // current.
    ds.deleteRecord();
    EXPECT_EQ(ds.value(QStringLiteral("ID")).toInt(), 1);
    ds.deleteRecord();
    EXPECT_TRUE(ds.isEmpty());
    // An empty dataset is at its beginning and its end at once, so loops in both directions stop
    // without a round.
    EXPECT_TRUE(ds.bof() && ds.eof());
    EXPECT_THROW(ds.deleteRecord(), EZQError);
}

// --- search --------------------------------------------------------------------

struct LocateCase {
    const char* name;
    // One field name, or several separated by semicolons.
    const char* fields;
    // A single value for one field; for several fields a list with the values in the order of the
    // names.
    QVariant values;
    LocateOptions options;
    int expectedId; // 0: not found
};

class LocateTest : public DataSetTest, public ::testing::WithParamInterface<LocateCase> {};

TEST_P(LocateTest, FindsTheFirstMatchingRow) {
    const LocateCase& c = GetParam();
    // Starts on the last row, so a match in an earlier row shows that the search covers the whole
    // dataset and not just the rows after the current one.
    ds.last();
    const bool found = ds.locate(QString::fromLatin1(c.fields), c.values, c.options);
    // The return value needs its own check: when the null search finds row 3, that row was current
    // already and its ID proves nothing.
    EXPECT_EQ(found, c.expectedId != 0);
    EXPECT_EQ(ds.value(QStringLiteral("ID")).toInt(), c.expectedId ? c.expectedId : 3)
        << "not found: no move";
}

// Search values are converted to the field's type before comparing: 10,5 finds the stored 10.50,
// and 29.02.2024 finds a date. Text that cannot be converted, such as abc for an integer, gives
// false and no exception. A partial key must match from the start, so kolaad does not find
// šokolaad.
const LocateCase kLocateCases[] = {
    {"ExactText", "NIMI", QString::fromUtf8("Õun"), {}, 1},
    {"CaseMattersByDefault", "NIMI", QString::fromUtf8("õun"), {}, 0},
    {"CaseInsensitiveEstonian", "NIMI", QString::fromUtf8("ÕUN"), LocateOption::CaseInsensitive, 1},
    {"PartialKey", "NIMI", QString::fromUtf8("šok"), LocateOption::PartialKey, 2},
    {"PartialCaseInsensitive", "NIMI", QString::fromUtf8("ŠO"),
     LocateOptions(LocateOption::PartialKey | LocateOption::CaseInsensitive), 2},
    {"PartialNeedsTheStart", "NIMI", QStringLiteral("kolaad"), LocateOption::PartialKey, 0},
    {"WithoutPartialWholeText", "NIMI", QString::fromUtf8("šok"), LocateOption::CaseInsensitive, 0},
    {"IntegerFromText", "ID", QStringLiteral("2"), {}, 2},
    {"DecimalByAmount", "SUMMA", QStringLiteral("10,5"), {}, 1},
    {"NullMatchesNull", "SUMMA", QVariant(), {}, 3},
    {"TwoFields", "ID;NIMI", QVariantList{2, QString::fromUtf8("šokolaad")}, {}, 2},
    {"TwoFieldsOneWrong", "ID;NIMI", QVariantList{1, QString::fromUtf8("šokolaad")}, {}, 0},
    {"DateFromText", "KUUP", QStringLiteral("29.02.2024"), {}, 2},
    {"UnusableValueFindsNothing", "ID", QStringLiteral("abc"), {}, 0},
};

INSTANTIATE_TEST_SUITE_P(Options, LocateTest, ::testing::ValuesIn(kLocateCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(DataSetTest, ReadingAnotherRowGivesTheCurrentRowBackWhenAHandlerThrows) {
    ds.next();
    const QString current = f("NIMI").asString();
    // Throws while row 0 is being read on behalf of a caller standing on row 1, the moment when
    // the field shows another row's data.
    f("NIMI").onGetText = [](Field&, QString&, bool) { throw EZQError(QStringLiteral("ei saa")); };
    EXPECT_THROW(ds.rowDisplayText(0, f("NIMI")), EZQError);
    EXPECT_THROW(ds.rowText(0, f("NIMI")), EZQError);
    // The field must show the current row again although the read was left by an exception.
    EXPECT_EQ(f("NIMI").asString(), current);
    // Raw values do not pass through onGetText, so this read succeeds with the throwing handler
    // still in place.
    EXPECT_NE(ds.rowValue(0, f("NIMI")).toString(), current);
    EXPECT_EQ(f("NIMI").asString(), current);
}

TEST_F(DataSetTest, LookupReadsWithoutMoving) {
    ds.next();
    EXPECT_EQ(ds.lookup(QStringLiteral("ID"), 3, QStringLiteral("NIMI")).toString(), QStringLiteral("Zebra"));
    // Several result fields come back as a list in the order asked for, so the sum is at index 1.
    const QVariantList both = ds.lookup(QStringLiteral("ID"), 1, QStringLiteral("NIMI;SUMMA")).toList();
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both[1].value<Decimal>(), Decimal(1050, 2));
    // A key that is not found gives a null value, whereas a field name that does not exist throws,
    // as the last check shows.
    EXPECT_TRUE(ds.lookup(QStringLiteral("ID"), 9, QStringLiteral("NIMI")).isNull());
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_THROW(ds.lookup(QStringLiteral("PUUDUB"), 1, QStringLiteral("NIMI")), EZQError);
}

// --- filter and bookmarks ----------------------------------------------------------

TEST_F(DataSetTest, FilterHidesRowsAndPostedRowsThatNoLongerPass) {
    // Accepts rows that have a sum, so the third row, whose sum is null, is hidden.
    ds.onFilterRecord = [](DataSet& d, bool& accept) {
        accept = !d.fieldByName(QStringLiteral("SUMMA")).isNull();
    };
    ds.setFiltered(true);
    EXPECT_EQ(ds.recordCount(), 2);
    // The row with ID 3 still exists, but a search does not find rows that the filter hides.
    EXPECT_FALSE(ds.locate(QStringLiteral("ID"), 3));
    ds.first();
    ds.edit();
    ds.setValue(QStringLiteral("SUMMA"), QVariant());
    // Without a sum the row no longer passes, so posting hides it and the next visible row, ID 2,
    // becomes current.
    ds.post();
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.value(QStringLiteral("ID")).toInt(), 2);
    // Both hidden rows return, including the one posted without a sum: filtering never removed
    // them.
    ds.setFiltered(false);
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(ds.value(QStringLiteral("ID")).toInt(), 2) << "the current row stays current";
}

TEST_F(DataSetTest, BookmarksSurviveOtherRowsAndDieWithTheirRow) {
    ds.next();
    const Bookmark two = ds.bookmark();
    ds.first();
    // The new row goes in front and shifts the bookmarked one from record 2 to record 3, and the
    // sort then orders the rows anew. The bookmark must follow the row and not its number.
    ds.insert();
    ds.setValue(QStringLiteral("ID"), 0);
    ds.post();
    ds.sortBy(QStringLiteral("ID"), true);
    ASSERT_TRUE(ds.bookmarkValid(two));
    EXPECT_TRUE(ds.gotoBookmark(two));
    EXPECT_EQ(ds.value(QStringLiteral("ID")).toInt(), 2);
    // Deletes the bookmarked row itself. Afterwards going to the bookmark returns false and does
    // not throw.
    ds.deleteRecord();
    EXPECT_FALSE(ds.bookmarkValid(two));
    EXPECT_FALSE(ds.gotoBookmark(two));
    // Taken on a row that still exists, so it is closing and reopening alone that makes it
    // invalid.
    const Bookmark any = ds.bookmark();
    ds.close();
    ds.open();
    EXPECT_FALSE(ds.bookmarkValid(any));
}

// --- notifications -----------------------------------------------------------------

TEST_F(DataSetTest, DataSourceSignalsAndDisabledControls) {
    DataSource src(&ds);
    QSignalSpy scrolled(&src, &DataSource::scrolled);
    QSignalSpy changed(&src, &DataSource::dataChanged);
    QSignalSpy state(&src, &DataSource::stateChanged);
    QSignalSpy record(&src, &DataSource::recordChanged);
    QSignalSpy update(&src, &DataSource::updateData);
    ds.next();
    EXPECT_EQ(scrolled.count(), 1);
    // Editing through the source puts the dataset itself into Edit state. The checks that follow
    // need that state, hence the assertion.
    ASSERT_TRUE(src.edit());
    EXPECT_EQ(state.count(), 1);
    f("NIMI").setAsString(QStringLiteral("x"));
    // Stops the test here on failure, because the next line reads the first recorded signal.
    ASSERT_EQ(record.count(), 1);
    EXPECT_EQ(record.at(0).at(0).value<Field*>(), &f("NIMI"));
    ds.post();
    EXPECT_EQ(update.count(), 1) << "editors are asked for their text before a post";

    // Clears what the steps above recorded, so the counts below belong to the disabled stretch
    // alone.
    scrolled.clear();
    changed.clear();
    // Disabling is counted: two calls here need two calls to enableControls() before signals flow
    // again.
    ds.disableControls();
    ds.disableControls();
    for (ds.first(); !ds.eof(); ds.next()) {
    }
    ds.enableControls();
    EXPECT_EQ(changed.count(), 0);
    // Ends the outermost level. The moves made meanwhile are not replayed as scrolls but summed up
    // in one dataChanged.
    ds.enableControls();
    EXPECT_EQ(scrolled.count(), 0);
    EXPECT_EQ(changed.count(), 1);

    // A disabled source passes nothing on, though the dataset moves as usual.
    src.setEnabled(false);
    ds.first();
    EXPECT_EQ(scrolled.count(), 0);
    src.setAutoEdit(false);
    // Enabled again before edit() is tried, so the refusal is due to auto edit being off and not
    // to the source being disabled.
    src.setEnabled(true);
    EXPECT_FALSE(src.edit());
}

TEST(DataSetMaster, MemoryDetailFollowsTheMasterByKeyFields) {
    MemDataSet head;
    head.addField(QStringLiteral("HEAD_ID"), FieldType::Integer);
    head.open();
    for (int id : {1, 2}) {
        head.append();
        head.setValue(QStringLiteral("HEAD_ID"), id);
        head.post();
    }
    // Puts the master on HEAD_ID 1, the value that the first detail rows are to take over.
    head.first();
    DataSource headSource(&head);
    MemDataSet rows;
    rows.addField(QStringLiteral("ROW_HEAD"), FieldType::Integer);
    rows.addField(QStringLiteral("TXT"), FieldType::VarChar, 10);
    // Links the detail to its master before it is opened. Master and detail fields are paired,
    // here HEAD_ID with ROW_HEAD, and the names may differ.
    rows.setMasterSource(&headSource);
    rows.setMasterFields(QStringLiteral("HEAD_ID"));
    rows.setDetailFields(QStringLiteral("ROW_HEAD"));
    rows.open();
    for (const char* t : {"a", "b"}) {
        rows.append(); // takes HEAD_ID 1 from the master
        rows.setValue(QStringLiteral("TXT"), QString::fromLatin1(t));
        rows.post();
    }
    EXPECT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.value(QStringLiteral("ROW_HEAD")).toInt(), 1);
    // Moving the master to 2 hides both detail rows without deleting them; they show up again when
    // it returns to 1.
    head.next();
    EXPECT_EQ(rows.recordCount(), 0);
    rows.append();
    rows.setValue(QStringLiteral("TXT"), QStringLiteral("c"));
    rows.post();
    // The new row took its key from the current master row, 2. It is therefore visible here and no
    // longer counted once the master goes back.
    EXPECT_EQ(rows.recordCount(), 1);
    head.first();
    EXPECT_EQ(rows.recordCount(), 2);
    // Without an open master there is no key to follow, so the detail shows no rows at all.
    head.close();
    EXPECT_EQ(rows.recordCount(), 0);
}

} // namespace
