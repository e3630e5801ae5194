/*
 * Drives the activity area list and its form through real widgets over the demo database: searches
 * by code and by name, adding an area, the read-only mode and the lookup broker. The fixture
 * inserts four areas, and the tests then read the list's rows back through column and the row it
 * stands on through current. Windows that block their caller, such as the form or the list opened
 * by the broker, are worked by a step registered with whenModal before the call that opens them.
 * Several tests also require that the scripted dialogs recorded no message.
 */
#include "core/db/querydataset.h"
#include "registers/fmfirtegevusalad.h"
#include "registers/register_list.h"
#include "registers/register_pickers_activity.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/mouse_events.h"
#include "ui/lookup/otsija.h"

#include <QCheckBox>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::registers::TfmFirTegevusala;
using zq::registers::TfmFirTegevusalad;

class ActivityAreas : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        // The rows go in out of code order, so a list that reads 01, 011, 0111, 02 has been
        // sorted. HULGI and TEENUS, which the tests expect too, are not inserted here but belong
        // to the demo data.
        execAsOwner(sysFirma,
                    {QStringLiteral("INSERT INTO TEGEVUSALAD VALUES ('0111', 'Teraviljakasvatus', 0)"),
                     QStringLiteral("INSERT INTO TEGEVUSALAD VALUES ('01', 'Põllumajandus', 0)"),
                     QStringLiteral("INSERT INTO TEGEVUSALAD VALUES ('011', 'Taimekasvatus', 0)"),
                     QStringLiteral("INSERT INTO TEGEVUSALAD VALUES ('02', 'Metsamajandus', 0)")});
    }
    // The caller owns the window, so it is destroyed at the end of the test body, before TearDown.
    // A failed wait inside showWindow leaves only showWindow; the list is returned all the same.
    std::unique_ptr<TfmFirTegevusalad> show(int mode = zq::registers::kModeEditable) {
        auto list =
            std::make_unique<TfmFirTegevusalad>(set.services, zq(), nullptr, &dm->trBaasAndmed(), true, mode);
        showWindow(*list);
        return list;
    }
    static QString current(zq::ui::TfmListBaas& list, const char* field) {
        return list.GetDataSet()->value(QString::fromLatin1(field)).toString().trimmed();
    }
};

TEST_F(ActivityAreas, ACodePrefixListsTheLongerCodesAndStandsOnTheTypedOne) {
    auto list = show();
    EXPECT_EQ(column(*list, QStringLiteral("TEGEVUSALA_KOOD")),
              (QStringList{QStringLiteral("01"), QStringLiteral("011"), QStringLiteral("0111"),
                           QStringLiteral("02"), QStringLiteral("HULGI"), QStringLiteral("TEENUS")}));
    // The rows shown and the row stood on are checked apart: 01 must also list 011 and 0111, yet
    // stand on 01 itself.
    struct Case {
        const char* typed;
        QStringList codes;
        const char* current;
    };
    const Case cases[] = {
        {"01", {QStringLiteral("01"), QStringLiteral("011"), QStringLiteral("0111")}, "01"},
        {"011", {QStringLiteral("011"), QStringLiteral("0111")}, "011"},
        {"hul", {QStringLiteral("HULGI")}, "HULGI"},
        {"teenus", {QStringLiteral("TEENUS")}, "TEENUS"}, // upper-cased, trimmed
        {"0",
         {QStringLiteral("01"), QStringLiteral("011"), QStringLiteral("0111"), QStringLiteral("02")},
         "01"},
    };
    for (const Case& c : cases) {
        // typeAndEnter empties the edit first, so the cases do not build on each other: after 01
        // the next search is for 011, not 01011.
        typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood")),
                     QString::fromLatin1(c.typed));
        EXPECT_EQ(column(*list, QStringLiteral("TEGEVUSALA_KOOD")), c.codes) << c.typed;
        EXPECT_EQ(current(*list, "TEGEVUSALA_KOOD"), QString::fromLatin1(c.current)) << c.typed;
    }
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood")), QStringLiteral("0111 "));
    EXPECT_EQ(current(*list, "TEGEVUSALA_KOOD"), QStringLiteral("0111"));
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

TEST_F(ActivityAreas, TheNameSearchTakesAQuoteAsText) {
    // The doubled quote is SQL escaping; the stored name is O'Reilly kirjastus.
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO TEGEVUSALAD VALUES ('OR', 'O''Reilly kirjastus', 0)")});
    auto list = show();
    // The text may stand anywhere in the name: kasvatus finds Taimekasvatus and Teraviljakasvatus,
    // but not Põllumajandus.
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QStringLiteral("kasvatus"));
    EXPECT_EQ(column(*list, QStringLiteral("TEGEVUSALA_KOOD")),
              (QStringList{QStringLiteral("011"), QStringLiteral("0111")}));
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QStringLiteral("o'reilly"));
    EXPECT_EQ(column(*list, QStringLiteral("TEGEVUSALA_KOOD")), QStringList{QStringLiteral("OR")});
    // Taken as SQL this condition would hold for every row; taken as text it occurs in no name, so
    // the list must come out empty.
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")),
                 QStringLiteral("x' OR 1=1 OR 'a'='a"));
    EXPECT_TRUE(column(*list, QStringLiteral("TEGEVUSALA_KOOD")).isEmpty());
    // With the old name text left in, an empty list could be due to that text and would prove
    // nothing about the code search.
    zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi"))->clear();
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood")), QStringLiteral("' OR ''='"));
    EXPECT_TRUE(column(*list, QStringLiteral("TEGEVUSALA_KOOD")).isEmpty());
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

TEST_F(ActivityAreas, TheFormAddsAnAreaAndADefaultOnAnotherRowIsReadBack) {
    auto list = show();
    // The step has to be registered before the click on btLias, because that click does not return
    // until the form is closed. The captured references stay valid, as the step runs within the
    // click.
    whenModal([&](QWidget* w) {
        auto* form = qobject_cast<TfmFirTegevusala*>(w);
        ASSERT_NE(form, nullptr);
        typeText(zq::test::child<QLineEdit>(*form, QStringLiteral("edKood")), QStringLiteral("03"));
        typeText(zq::test::child<QLineEdit>(*form, QStringLiteral("edNimi")), QStringLiteral("Kalapüük"));
        QTest::mouseClick(zq::test::child<QCheckBox>(*form, QStringLiteral("cbKasutaVaikimisi")),
                          Qt::LeftButton);
        QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    // This asks the database, not the list's dataset, so it proves that the row was stored.
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT TEGEVUSALA_NIMI FROM TEGEVUSALAD "
                                                     "WHERE TEGEVUSALA_KOOD = '03'"))
                  .toString(),
              QStringLiteral("Kalapüük"));
    // The database keeps one default; the list shows the flags it now holds.
    EXPECT_EQ(zq().getFirDefTegevusala(), QStringLiteral("03"));
    EXPECT_EQ(current(*list, "TEGEVUSALA_KOOD"), QStringLiteral("03"));
    // The new default belongs to 03, so HULGI has to read 0 in the list's own rows; a list that
    // refreshed just the added row could still show an old flag.
    zq::db::DataSet* ds = list->GetDataSet();
    ASSERT_TRUE(ds->locate(QStringLiteral("TEGEVUSALA_KOOD"), QStringLiteral("HULGI")));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("KASUTA_VAIKIMISI")).asInteger(), 0);
}

TEST_F(ActivityAreas, AReaderGetsNoEditButtons) {
    auto list = show(zq::registers::kModeReadOnly);
    EXPECT_TRUE(zq::test::child<QPushButton>(*list, QStringLiteral("btLias"))->isHidden());
    EXPECT_TRUE(zq::test::child<QPushButton>(*list, QStringLiteral("btMuuda"))->isHidden());
    EXPECT_TRUE(zq::test::child<QPushButton>(*list, QStringLiteral("btKustuta"))->isHidden());
}

TEST_F(ActivityAreas, TheBrokersKindOpensTheListOnTheTypedCodeOrName) {
    zq::lookup::TdmOtsija broker(zq());
    zq::registers::installActivityPickers(broker, set.services);
    struct Case {
        const char* typed;
        QStringList shown;
        const char* key;
        const char* name;
    };
    const Case cases[] = {
        {"01", {QStringLiteral("01"), QStringLiteral("011"), QStringLiteral("0111")}, "01", "Põllumajandus"},
        {"mets", {QStringLiteral("02")}, "02", "Metsamajandus"},
    };
    // One step serves one modal window, so it is registered anew for each case, ahead of the
    // blocking LookupByKind.
    for (const Case& c : cases) {
        whenModal([&](QWidget* w) {
            auto* list = qobject_cast<TfmFirTegevusalad*>(w);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(column(*list, QStringLiteral("TEGEVUSALA_KOOD")), c.shown);
            QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
        });
        zq::ui::LookupRequest request;
        request.kind = 83;
        request.searchText = QString::fromLatin1(c.typed);
        // The chosen key is the return value, while the name comes back in the request. The name
        // is read as UTF-8 because of the õ in Põllumajandus.
        EXPECT_EQ(broker.LookupByKind(request), QString::fromLatin1(c.key));
        EXPECT_EQ(request.name, QString::fromUtf8(c.name));
    }
    // The same text 01 finds rows, so the empty key below comes from Cancel and not from an empty
    // list.
    whenModal([&](QWidget* w) {
        QTest::mouseClick(
            zq::test::child<QPushButton>(*qobject_cast<TfmFirTegevusalad*>(w), QStringLiteral("btCancel")),
            Qt::LeftButton);
    });
    zq::ui::LookupRequest cancelled;
    cancelled.kind = 83;
    cancelled.searchText = QStringLiteral("01");
    EXPECT_TRUE(broker.LookupByKind(cancelled).isEmpty());
}

} // namespace
} // namespace zq::test
