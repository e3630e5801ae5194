// A report module publishing its data to the hub: the module bound to the
// hub's action, datasets named to the hub, the hub walking a dataset (moves,
// values of every kind, field names, locate), closed, empty and unattached
// datasets, and the owner's own answers.

#include "finance/banking/esindajawrap.h"
#include "finance/banking/zt5com.h"
#include "tests/finance/banking/fake_hub.h"

#include "core/db/decimal.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::banking::DmEvent;
using zq::banking::DsEvent;
using zq::banking::TDMEsindajaWrap;
using zq::banking::TdmZT5Com;
using zq::banking::TDSEsindajaWrap;
using zq::db::FieldType;

// Builds the text FakeHubObject::Invoke records for a result code, so code(3) compares equal to a
// recorded SetResultCode(3). As the tests below expect them, 0 is an answered request, 1 an
// unknown field or a move or locate that found no row, 2 a value that can't be given as the kind
// asked for, 3 a closed dataset, 4 neither a dataset nor an owner's walk, 5 a dataset without
// rows, and 6 a null value or no more field names.
QString code(int c) {
    return QStringLiteral("SetResultCode(%1)").arg(c);
}

// An owner's walk that answers nothing: each question it is asked is noted
// as such, so a walk the wrapper answers itself shows none.
class TNotedWalk : public zq::banking::TDSEsindajaAllikas {
public:
    explicit TNotedWalk(QStringList& log)
        : log(log) {}
    void First() override { log << QStringLiteral("asked First"); }
    void Next() override { log << QStringLiteral("asked Next"); }
    void Last() override { log << QStringLiteral("asked Last"); }
    void Prev() override { log << QStringLiteral("asked Prev"); }
    void GetFieldAsString(const QString&) override { log << QStringLiteral("asked GetFieldAsString"); }
    void GetFieldAsInteger(const QString&) override { log << QStringLiteral("asked GetFieldAsInteger"); }
    void GetFieldAsDouble(const QString&) override { log << QStringLiteral("asked GetFieldAsDouble"); }
    void GetFieldAsDate(const QString&) override { log << QStringLiteral("asked GetFieldAsDate"); }
    void GetFieldIsNull(const QString&) override { log << QStringLiteral("asked GetFieldIsNull"); }
    void GetIsEmpty() override { log << QStringLiteral("asked GetIsEmpty"); }
    void GetRecordCount() override { log << QStringLiteral("asked GetRecordCount"); }
    void GetFirstFieldName() override { log << QStringLiteral("asked GetFirstFieldName"); }
    void GetNextFieldName() override { log << QStringLiteral("asked GetNextFieldName"); }
    void Locate(const QString&, const QString&) override { log << QStringLiteral("asked Locate"); }

    // Refers to the test's own list, which has to outlive the walk. A module's answers can write
    // to the same list, so one comparison shows the order of calls across several objects.
    QStringList& log;
};

// Gives each test the hub's classes and an open dataset of two rows: one with a value in every
// field, one with null SUMMA and KUUP. The wrappers are left to the tests, since FakeHub numbers
// its objects in the order they are made and the tests find them by that index.
class PublishedReport : public ::testing::Test {
protected:
    // The property maps are filled before any wrapper exists because FakeHub::make copies them
    // into an object as it creates it; a later change would not reach objects already made.
    void SetUp() override {
        fake.regProperties.insert(QStringLiteral("NewActionID"), 42);
        fake.dmProperties.insert(QStringLiteral("DM_ID"), 7);
        fake.dsProperties.insert(QStringLiteral("DM_ID"), 7);
        fake.dsProperties.insert(QStringLiteral("DDName"), QStringLiteral("DrillDown"));
        ds.setObjectName(QStringLiteral("quAruanne"));
        ds.addField(QStringLiteral("ID"), FieldType::Integer);
        ds.addField(QStringLiteral("NIMI"), FieldType::VarChar, 40);
        ds.addField(QStringLiteral("SUMMA"), FieldType::Numeric).setScale(2);
        ds.addField(QStringLiteral("KUUP"), FieldType::Date);
        ds.open();
        // The spaces around the name are there to be trimmed: the hub is expected to get "Õun".
        // The sum is 1050 with two decimals, that is 10.50, which reads back as the double 10.5.
        addRow(1, QStringLiteral("  Õun  "), zq::Decimal(1050, 2).toVariant(), QDate(2024, 1, 31));
        addRow(2, QStringLiteral("Zebra"), {}, {});
        // Appending leaves the cursor on the second row. The test that attaches this dataset late
        // reads NIMI without moving first, so it needs row 1 to be current.
        ds.first();
    }
    void addRow(int id, const QString& name, const QVariant& sum, QDate date) {
        ds.append();
        ds.setValue(QStringLiteral("ID"), id);
        ds.setValue(QStringLiteral("NIMI"), name);
        ds.setValue(QStringLiteral("SUMMA"), sum);
        // An invalid QDate is stored as an empty QVariant, so addRow(..., {}) gives a null column
        // and not a date value; the steps that expect code 6 for KUUP rest on this.
        ds.setValue(QStringLiteral("KUUP"), date.isValid() ? QVariant(date) : QVariant());
        ds.post();
    }

    struct Step {
        DsEvent event;
        QVariantList args;
        QStringList calls;
    };
    // Plays the steps in order against one wrapper, so the cursor and the field-name position
    // carry over from step to step, and inserting or moving a step changes what the later ones
    // should answer. Raise clears the recorded calls first, so each comparison covers the calls of
    // that one event only.
    void walk(FakeHubObject& hubDs, const std::vector<Step>& steps) {
        int i = 0;
        for (const Step& s : steps) {
            // args.value(0) gives an empty QVariant for events without arguments, where at(0)
            // would be out of range.
            SCOPED_TRACE(QStringLiteral("step %1: event %2 %3")
                             .arg(i++)
                             .arg(int(s.event))
                             .arg(s.args.value(0).toString())
                             .toStdString());
            EXPECT_EQ(hubDs.Raise(int(s.event), s.args), s.calls);
        }
    }

    // Declared first, so it is destroyed last: the registered factories hold a pointer to this
    // object and must be unregistered only after the hub and the dataset are gone.
    FakeHub fake;
    TdmZT5Com hub;
    zq::db::MemDataSet ds;
};

TEST_F(PublishedReport, ModuleAndDatasetsAreBoundToTheHubsAction) {
    // Registering makes the Reg object, whose NewActionID of 42 is the number the module is then
    // expected to be bound to.
    hub.RegisterAs(QStringLiteral("KONTIVA2"));
    TDMEsindajaWrap dm(&hub);
    EXPECT_EQ(fake.Dm().calls, QStringList{QStringLiteral("SetActionID(42)")});

    TDSEsindajaWrap aruanne(&dm, &ds);
    // The order counts as well: the module's id goes out before the name, and the name is the
    // dataset's object name because none was given to the constructor.
    EXPECT_EQ(fake.Ds(0).calls,
              (QStringList{QStringLiteral("SetDmId(7)"), QStringLiteral("SetName(quAruanne)")}));
    EXPECT_TRUE(aruanne.Swapped());

    // A dataset answered by the owner goes by its name; no module gives -1.
    TDSEsindajaWrap named(nullptr, nullptr, QStringLiteral("Aruanne"));
    EXPECT_EQ(fake.Ds(1).calls,
              (QStringList{QStringLiteral("SetDmId(-1)"), QStringLiteral("SetName(Aruanne)")}));

    // The drill-down dataset takes the master's module and drill-down name.
    TDSEsindajaWrap drill;
    // Only Raise clears the recorded calls, so the exact match below also shows that the default
    // constructor told the hub nothing, not even a module id of -1. The name is the master's
    // DDName property, DrillDown, and not its dataset's name quAruanne.
    drill.SetDDMaster(aruanne);
    EXPECT_EQ(fake.Ds(2).calls,
              (QStringList{QStringLiteral("SetDmId(7)"), QStringLiteral("SetName(DrillDown)")}));
}

// Both a dataset and an owner's walk are attached, and the dataset must win: moves, values, names
// and locate are answered from it, while LeiaDataSet, Drilldown and the two Vabasta events go to
// the owner.
TEST_F(PublishedReport, TheHubWalksTheDatasetAndReleasesIt) {
    QStringList owner;
    struct TModule : zq::banking::TDMEsindajaAllikas {
        explicit TModule(QStringList& log)
            : log(log) {}
        void Vabasta() override { log << QStringLiteral("module released"); }
        void LeiaDataSet(const QString& name) override { log << QStringLiteral("prepare ") + name; }
        QStringList& log;
    } module(owner);
    // Inherits the noted answers, so a walk question that wrongly reached the owner would leave an
    // "asked ..." entry and break the comparison at the end of the test.
    struct TDataset : TNotedWalk {
        using TNotedWalk::TNotedWalk;
        void Drilldown(const QString& field) override { log << QStringLiteral("drill ") + field; }
        void Vabasta() override { log << QStringLiteral("dataset released"); }
    } dataset(owner);
    TDMEsindajaWrap dm(&hub, &module);
    TDSEsindajaWrap wrap(&dm, &ds, {}, &dataset);

    fake.Dm().Raise(int(DmEvent::LeiaDataSet), {QStringLiteral("quAruanne")});
    // Where an answer carries a value, the value is sent first and the result code closes it.
    const QString ok = code(0);
    // Field names match in either case, but Locate compares values exactly: Zebra is found, zebra
    // is not. 31.01.2024 is day 45322 counted from 30.12.1899. For an unknown field the string
    // request sends no value, while the double request sends 0 before code 1. A failed move or
    // locate keeps the row: after the second Next fails on row 2, one Prev succeeds and the next
    // fails, and after two failed locates ID is still 2. Field names run ID, NIMI, SUMMA, KUUP,
    // then stay at code 6 until GetFirstFieldName starts them again.
    walk(
        fake.Ds(),
        {
            {DsEvent::First, {}, {ok}},
            {DsEvent::GetFieldAsString,
             {QStringLiteral("NIMI")},
             {QStringLiteral("SetResultAsString(Õun)"), ok}},
            {DsEvent::GetFieldAsString,
             {QStringLiteral("nimi")},
             {QStringLiteral("SetResultAsString(Õun)"), ok}},
            {DsEvent::GetFieldAsInteger, {QStringLiteral("ID")}, {QStringLiteral("SetResultAsInt(1)"), ok}},
            {DsEvent::GetFieldAsDouble,
             {QStringLiteral("SUMMA")},
             {QStringLiteral("SetResultAsDouble(10.5)"), ok}},
            {DsEvent::GetFieldAsDate,
             {QStringLiteral("KUUP")},
             {QStringLiteral("SetResultAsDate(45322)"), ok}},
            {DsEvent::GetFieldAsInteger,
             {QStringLiteral("NIMI")},
             {QStringLiteral("SetResultAsInt(0)"), code(2)}},
            {DsEvent::GetFieldAsInteger,
             {QStringLiteral("KUUP")},
             {QStringLiteral("SetResultAsInt(0)"), code(2)}},
            {DsEvent::GetFieldAsString, {QStringLiteral("PUUDUB")}, {code(1)}},
            {DsEvent::GetFieldAsDouble,
             {QStringLiteral("PUUDUB")},
             {QStringLiteral("SetResultAsDouble(0)"), code(1)}},
            {DsEvent::GetFieldIsNull, {QStringLiteral("SUMMA")}, {QStringLiteral("SetResultAsInt(0)"), ok}},
            {DsEvent::Next, {}, {ok}},
            {DsEvent::GetFieldAsString,
             {QStringLiteral("SUMMA")},
             {QStringLiteral("SetResultAsString()"), code(6)}},
            {DsEvent::GetFieldAsDate,
             {QStringLiteral("KUUP")},
             {QStringLiteral("SetResultAsDate(0)"), code(6)}},
            {DsEvent::GetFieldIsNull, {QStringLiteral("SUMMA")}, {QStringLiteral("SetResultAsInt(1)"), ok}},
            {DsEvent::Next, {}, {code(1)}},
            {DsEvent::Prev, {}, {ok}},
            {DsEvent::Prev, {}, {code(1)}},
            {DsEvent::Last, {}, {ok}},
            {DsEvent::GetFieldAsInteger, {QStringLiteral("ID")}, {QStringLiteral("SetResultAsInt(2)"), ok}},
            {DsEvent::GetRecordCount, {}, {QStringLiteral("SetResultAsInt(2)"), ok}},
            {DsEvent::GetIsEmpty, {}, {QStringLiteral("SetResultAsInt(0)"), ok}},
            {DsEvent::Locate, {QStringLiteral("ID"), QStringLiteral("1")}, {ok}},
            {DsEvent::GetFieldAsString, {QStringLiteral("ID")}, {QStringLiteral("SetResultAsString(1)"), ok}},
            {DsEvent::Locate, {QStringLiteral("NIMI"), QStringLiteral("Zebra")}, {ok}},
            {DsEvent::Locate, {QStringLiteral("NIMI"), QStringLiteral("zebra")}, {code(1)}},
            {DsEvent::Locate, {QStringLiteral("ID"), QStringLiteral("x")}, {code(1)}},
            {DsEvent::GetFieldAsInteger, {QStringLiteral("ID")}, {QStringLiteral("SetResultAsInt(2)"), ok}},
            {DsEvent::GetFirstFieldName, {}, {QStringLiteral("SetResultAsString(ID)"), ok}},
            {DsEvent::GetNextFieldName, {}, {QStringLiteral("SetResultAsString(NIMI)"), ok}},
            {DsEvent::GetNextFieldName, {}, {QStringLiteral("SetResultAsString(SUMMA)"), ok}},
            {DsEvent::GetNextFieldName, {}, {QStringLiteral("SetResultAsString(KUUP)"), ok}},
            {DsEvent::GetNextFieldName, {}, {QStringLiteral("SetResultAsString()"), code(6)}},
            {DsEvent::GetNextFieldName, {}, {QStringLiteral("SetResultAsString()"), code(6)}},
            {DsEvent::GetFirstFieldName, {}, {QStringLiteral("SetResultAsString(ID)"), ok}},
            {DsEvent::Drilldown, {QStringLiteral("NIMI")}, {}},
            {DsEvent::Vabasta, {}, {}},
        });
    fake.Dm().Raise(int(DmEvent::Vabasta));
    // Shows the order across both owner objects, with the module released after its dataset, and
    // by the absence of "asked" entries that the wrapper handled the walk itself.
    EXPECT_EQ(owner, (QStringList{QStringLiteral("prepare quAruanne"), QStringLiteral("drill NIMI"),
                                  QStringLiteral("dataset released"), QStringLiteral("module released")}));
}

// One wrapper is kept while the dataset is closed, reopened and emptied, so it has to look at the
// dataset's state at each event and not remember what it was when attached.
TEST_F(PublishedReport, ClosedAndEmptyDatasets) {
    TDSEsindajaWrap wrap(nullptr, &ds);
    const QString ok = code(0);
    const QString field = QStringLiteral("NIMI");
    const QVariantList locate = {field, QStringLiteral("Zebra")};
    struct Case {
        DsEvent event;
        QVariantList args;
        QStringList closed, empty;
    };
    // Closed wins over everything, giving code 3. Of the value requests only the two field-name
    // ones still send an empty string before it. Without rows, what needs a current row gives code
    // 5, but the count, the empty question and the field names are still answered, since they
    // depend on the dataset and not on a row.
    const Case cases[] = {
        {DsEvent::First, {}, {code(3)}, {code(5)}},
        {DsEvent::Next, {}, {code(3)}, {code(5)}},
        {DsEvent::Last, {}, {code(3)}, {code(5)}},
        {DsEvent::Prev, {}, {code(3)}, {code(5)}},
        {DsEvent::GetFieldAsString, {field}, {code(3)}, {code(5)}},
        {DsEvent::GetFieldAsInteger, {field}, {code(3)}, {code(5)}},
        {DsEvent::GetFieldAsDouble, {field}, {code(3)}, {code(5)}},
        {DsEvent::GetFieldAsDate, {field}, {code(3)}, {code(5)}},
        {DsEvent::GetFieldIsNull, {field}, {code(3)}, {code(5)}},
        {DsEvent::Locate, locate, {code(3)}, {code(5)}},
        {DsEvent::GetIsEmpty, {}, {code(3)}, {QStringLiteral("SetResultAsInt(1)"), ok}},
        {DsEvent::GetRecordCount, {}, {code(3)}, {QStringLiteral("SetResultAsInt(0)"), ok}},
        {DsEvent::GetFirstFieldName,
         {},
         {QStringLiteral("SetResultAsString()"), code(3)},
         {QStringLiteral("SetResultAsString(ID)"), ok}},
        {DsEvent::GetNextFieldName,
         {},
         {QStringLiteral("SetResultAsString()"), code(3)},
         {QStringLiteral("SetResultAsString(NIMI)"), ok}},
    };
    ds.close();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.event));
        EXPECT_EQ(fake.Ds().Raise(int(c.event), c.args), c.closed);
    }
    ds.open();
    ds.emptyTable();
    // Stops here if rows were left over, since the second column of expectations would then mean
    // nothing.
    ASSERT_TRUE(ds.isEmpty());
    // The order of the table matters in this pass: GetNextFieldName gives NIMI only because the
    // case before it asked for the first name and got ID.
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.event));
        EXPECT_EQ(fake.Ds().Raise(int(c.event), c.args), c.empty);
    }
}

TEST_F(PublishedReport, WithoutADatasetTheOwnersHandlersAnswer) {
    QStringList owner;
    // Answers two questions through the wrapper and leaves the others to the noted walk. With no
    // dataset attached the handler has to send the result code itself; the wrapper adds none, as
    // the exact lists below show.
    struct TOwner : TNotedWalk {
        using TNotedWalk::TNotedWalk;
        void First() override {
            log << QStringLiteral("first");
            wrap->SetResultCode(0);
        }
        void GetFieldAsString(const QString& name) override {
            wrap->SetResultAsString(QStringLiteral("oma ") + name);
            wrap->SetResultCode(0);
        }
        TDSEsindajaWrap* wrap = nullptr;
    } source(owner);
    TDSEsindajaWrap wrap(&source);
    // The wrapper takes the owner in its constructor and the owner answers through the wrapper, so
    // the pointer can be set only afterwards, and must be before the first event, because the
    // handlers use it unchecked.
    source.wrap = &wrap;
    wrap.SetDataSetName(QStringLiteral("Aruanne"));
    EXPECT_TRUE(wrap.Swapped());
    EXPECT_EQ(fake.Ds().Raise(int(DsEvent::First)), QStringList{code(0)});
    EXPECT_EQ(fake.Ds().Raise(int(DsEvent::GetFieldAsString), {QStringLiteral("X")}),
              (QStringList{QStringLiteral("SetResultAsString(oma X)"), code(0)}));
    // GetFieldAsString notes nothing, so "first" alone is right even though two events reached the
    // owner.
    EXPECT_EQ(owner, QStringList{QStringLiteral("first")});
    // No dataset and no owner's answers.
    TDSEsindajaWrap bare;
    bare.SetDataSetName(QStringLiteral("Tühi"));
    EXPECT_TRUE(bare.Swapped());
    EXPECT_EQ(fake.Ds(1).Raise(int(DsEvent::Next)), QStringList{code(4)});
    EXPECT_EQ(fake.Ds(1).Raise(int(DsEvent::Locate), {QStringLiteral("X"), QStringLiteral("1")}),
              QStringList{code(4)});
    // Attaching a dataset later: the wrapper answers from it.
    wrap.SetDataSet(&ds);
    // The owner's walk is still attached and would have answered "oma NIMI"; getting the trimmed
    // value of row 1 shows that a dataset takes precedence as soon as there is one.
    EXPECT_EQ(fake.Ds().Raise(int(DsEvent::GetFieldAsString), {QStringLiteral("NIMI")}),
              (QStringList{QStringLiteral("SetResultAsString(Õun)"), code(0)}));
}

// Uses no fixture, so no FakeHub has registered the classes and no hub object can be made.
// Constructing, attaching and linking a drill-down must then pass without an exception, leaving
// empty objects; only asking for the module's id, which has no value to give, throws.
TEST(PublishedReportWithoutHub, WrappersStaySilent) {
    TdmZT5Com hub;
    zq::db::MemDataSet ds;
    ds.addField(QStringLiteral("ID"), FieldType::Integer);
    ds.open();
    TDMEsindajaWrap dm(&hub);
    TDSEsindajaWrap wrap(&dm, &ds);
    TDSEsindajaWrap drill;
    drill.SetDDMaster(wrap);
    EXPECT_TRUE(dm.Object().IsEmpty());
    EXPECT_TRUE(wrap.Object().IsEmpty());
    EXPECT_THROW(dm.DM_ID(), zq::util::EZQError);
}

} // namespace
} // namespace zq::test
