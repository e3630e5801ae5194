// The payroll's small person windows offscreen: the professions list
// searched by code and by name, and the small person registers.

#include "core/db/dataset.h"
#include "payroll/persons_ui/fmametidlist.h"
#include "payroll/persons_ui/fmisikuregistrid.h"
#include "tests/payroll/persons_ui/isikukaart_window_fixture.h"
#include "tests/support/child_widget.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace zq::test;
using zq::payroll::TfmAmetidList;

namespace {

// Drives the professions list and three small person registers without a screen. Each test types
// into edKood and edNimi, calls RunQuery(true) and walks the window's dataset with first, eof and
// next. SetResult then takes the row the cursor stands on into ResultKey and ResultName, so the
// cursor decides what is picked. AfterConstruction has to run on a window before its fields are
// used, and the class register also needs the payroll module built first.
TEST_F(IsikuKaartWindowTest, ProfessionsAreFoundByCodeOrByAnyCaseOfTheirNames) {
    execAsOwner(
        sysCentral,
        {QStringLiteral("INSERT INTO AMETI_TYYBID (AMET_KOOD, AMET_TYYP_NIMETUS) VALUES ('1120', "
                        "'PEAdirektorid ja tegevjuhid')"),
         QStringLiteral("INSERT INTO AMETID (AMET_ID, AMET_KOOD, AMET_NIMI) VALUES (10, '1120', 'Juhataja')"),
         QStringLiteral("INSERT INTO AMETID (AMET_ID, AMET_KOOD, AMET_NIMI) VALUES (11, '3313', "
                        "'Pearaamatupidaja')")});
    // Ends the card module's central transaction, since the rows were inserted through another
    // connection and a transaction begun earlier might not show them.
    kaardid->trKesk().commit();
    TfmAmetidList list(set.services, nullptr, *kaardid, 0);
    list.AfterConstruction();
    auto* kood = child<QLineEdit>(list, QStringLiteral("edKood"));
    auto* nimi = child<QLineEdit>(list, QStringLiteral("edNimi"));
    // Both edits are set on each call, so no text stays from the case before. The rows come back
    // in the dataset's own order, unsorted, so the expected lists check the order too.
    const auto found = [&](const char* k, const char* n) {
        kood->setText(QString::fromUtf8(k));
        nimi->setText(QString::fromUtf8(n));
        list.RunQuery(true);
        QStringList out;
        zq::db::DataSet* ds = list.GetDataSet();
        for (ds->first(); !ds->eof(); ds->next())
            out << ds->value(QStringLiteral("AMET_KOOD")).toString().trimmed() + u'/' +
                       ds->value(QStringLiteral("AMET_NIMI")).toString().trimmed();
        return out;
    };
    // "pea" also finds Juhataja, whose own name lacks it, through the type name "PEAdirektorid ja
    // tegevjuhid" of code 1120. Code and name narrow together: 3313 alone gives two rows, with
    // "PEA" one. A code must be whole, so "331" finds nothing.
    const struct {
        const char* kood;
        const char* nimi;
        QStringList rows;
    } cases[] = {
        {"", "pea", {QStringLiteral("1120/Juhataja"), QStringLiteral("3313/Pearaamatupidaja")}},
        {"3313", "", {QStringLiteral("3313/Pearaamatupidaja"), QStringLiteral("3313/Raamatupidaja")}},
        {"3313", "PEA", {QStringLiteral("3313/Pearaamatupidaja")}},
        {"331", "", {}},
        // Typed texts are values, never statement text.
        {"", "pea' OR 1=1 --", {}},
        {"1)OR(1=1", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kood) + "|" + c.nimi);
        EXPECT_EQ(found(c.kood, c.nimi), c.rows);
    }
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Ametid"));
    // Called for the cursor it leaves, not for its rows. The walk has reached the end, and
    // SetResult is still expected to take the last row, profession 10 with code 1120.
    found("", "Juhataja");
    list.SetResult();
    EXPECT_EQ(list.ResultKey, QStringLiteral("1120"));
    EXPECT_EQ(list.ResultAmetId, 10);
    EXPECT_EQ(list.ResultName, QStringLiteral("Juhataja"));
}

} // namespace

namespace {

// The small person registers: a class found by its number (a code that is
// no number finds nothing) or a part of its name, an apostrophe as typed;
// the central registers by their whole code or a part of the name.
TEST_F(IsikuKaartPalkWindowTest, PersonRegistersAreSearchedByCodeAndName) {
    // Has to come before klassid is built, because palk is null until this call.
    makeOtsijaPalk();
    // The windows are locals, so they are destroyed when the test body ends, before TearDown
    // releases the palk that klassid was given.
    zq::payroll::TfmIsikuKaardiKlassid klassid(set.services, nullptr, *palk, 0);
    zq::payroll::TfmIsikuDokLiigid dokLiigid(set.services, nullptr, zq(), 1);
    zq::payroll::TfmHaridusTasemedList tasemed(set.services, nullptr, zq(), 1);
    const struct {
        zq::payroll::TfmIsikuRegistriList* list;
        const char* kood;
        const char* nimi;
        QStringList names;
    } cases[] = {
        {&klassid, "3", "", {QStringLiteral("Tootmine")}},
        {&klassid, "x", "", {}},
        {&klassid, "", "o'brien", {QStringLiteral("O'Brieni projektimeeskond")}},
        {&klassid, "", "OO", {QStringLiteral("Büroo"), QStringLiteral("Tootmine")}},
        {&dokLiigid, "PASS", "", {QStringLiteral("Pass")}},
        {&dokLiigid, "PAS", "", {}},
        {&dokLiigid, "", "kaart", {QStringLiteral("Elamisloakaart"), QStringLiteral("ID-kaart")}},
        {&tasemed, "POHI", "", {QStringLiteral("Põhiharidus")}},
    };
    // The casts give the braced list one element type, which it needs because the three windows
    // are of different classes.
    for (auto* l : {static_cast<zq::payroll::TfmIsikuRegistriList*>(&klassid),
                    static_cast<zq::payroll::TfmIsikuRegistriList*>(&dokLiigid),
                    static_cast<zq::payroll::TfmIsikuRegistriList*>(&tasemed)})
        l->AfterConstruction();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list->windowTitle().toStdString() + " " + c.kood + "|" + c.nimi);
        child<QLineEdit>(*c.list, QStringLiteral("edKood"))->setText(QString::fromUtf8(c.kood));
        child<QLineEdit>(*c.list, QStringLiteral("edNimi"))->setText(QString::fromUtf8(c.nimi));
        c.list->RunQuery(true);
        QStringList names;
        zq::db::DataSet* ds = c.list->GetDataSet();
        for (ds->first(); !ds->eof(); ds->next()) {
            // Taking the name through SetResult lets one loop serve all three registers without
            // knowing their column names.
            c.list->SetResult();
            names << c.list->ResultName;
        }
        // Row order is not part of this check, so the expected names are written in sorted order.
        names.sort();
        EXPECT_EQ(names, c.names);
    }
    EXPECT_EQ(klassid.windowTitle(), QStringLiteral("Isikukaartide klassifikaatorid"));
    child<QLineEdit>(klassid, QStringLiteral("edKood"))->setText(QStringLiteral("5"));
    // The last klassid case left "OO" here, which would otherwise go into the search for code 5.
    child<QLineEdit>(klassid, QStringLiteral("edNimi"))->clear();
    klassid.RunQuery(true);
    klassid.SetResult();
    EXPECT_EQ(klassid.ResultKey, QStringLiteral("5"));
}

} // namespace
