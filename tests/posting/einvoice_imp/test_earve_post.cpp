// Received e-invoices posted to the journal in the finance program: one
// entry per invoice by the demo's e-invoice description through the journal
// desktop's mass posting, the entry linked to the register row and the
// row's attached documents to the entry, re-posting as a new version, and
// a row linked to an existing entry by its number or unlinked.
#include "tests/posting/einvoice_imp/earve_post_fixture.h"

#include "core/db/query.h"
#include "core/util/vardata.h"
#include "ledger/autopost/contvargroup.h"
#include "ledger/autopost/contvariabledesc.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::util::DialogAnswer;

// The basic run that the later tests vary: the expense of 20.00 and the VAT of 4.40 on the D side
// make up the 24.40 on the K side.
TEST_F(EArvePostTest, TheDemoInvoicePostsAPurchaseEntryLinkedToItsRow) {
    const int id = addRow({});
    const int doc = addAttachment(id);
    postRow(id);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    const int head = headOf(id);
    // Stops here if no entry was made, as the checks below would query a missing head. The dialog
    // messages are printed because they tell why the posting was refused.
    ASSERT_GT(head, 0) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(entryRows(head), "1260 D 4.40; 2000 K 24.40; 5000 D 20.00");
    // One string compares five columns at once. In SQL, joining with a null gives null, so a
    // single unfilled column makes the whole comparison fail.
    EXPECT_EQ(value(QStringLiteral("SELECT PARITOLU || '|' || TEH_LIIK || '|' || KANDE_KUUP || '|' || "
                                   "DOK_TEG_NR || '|' || KANDE_SELGITUS FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                    {{QStringLiteral("H"), head}})
                  .toString(),
              QStringLiteral("23|EARVEOST|2026-03-15|KA-1|E-arve KA-1 Kontoriabi OÜ"));
    EXPECT_EQ(value(QStringLiteral("SELECT ATTD_DOCUMENT_ID FROM ATTD_KANNE WHERE HEAD_ID = :H"),
                    {{QStringLiteral("H"), head}})
                  .toInt(),
              doc);
    // The list shows the entry at once.
    EXPECT_GT(listData->quEArveImpList().value(QStringLiteral("KANDE_NR")).toInt(), 0);
    // One desktop served the run, and the module no longer holds it once the run is over.
    EXPECT_EQ(desktopsMade, 1);
    EXPECT_EQ(imp->JournalDesktop(), nullptr);
}

// Goes the whole way from file to entry: the import creates the register row, which is then posted
// like any other. The amounts balance: 16.80 + 30.00 + 35.00 + 5.00 = 86.80.
TEST_F(EArvePostTest, TheDemoSampleTakenInFromItsFilePostsByTheDemoRules) {
    QString file = QStringLiteral(ZQ_SCHEMA_DIR "/demo/samples/kontoriabi_e_arve.xml");
    imp->ImportEInvoices(1, file);
    // The row is looked up by the invoice number from the sample file, which also shows that the
    // import stored it. Without a row the id is 0 and the test stops below.
    const int id =
        value(QStringLiteral("SELECT E_ARVE_IMP_ID FROM E_ARVE_IMP WHERE INVOICE_NUMBER = 'KA-2026-0315'"))
            .toInt();
    ASSERT_GT(id, 0) << dialogs.Messages().join(u'\n').toStdString();
    postRow(id);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(entryRows(headOf(id)), "1260 D 16.80; 2000 K 86.80; 5000 D 30.00; 5000 D 35.00; 5000 D 5.00");
    EXPECT_EQ(value(QStringLiteral("SELECT PART_NIMI FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                    {{QStringLiteral("H"), headOf(id)}})
                  .toString()
                  .toStdString(),
              "Kontoriabi OÜ");
}

// The entry window is a stand-in that the desktop attaches, as the
// program's entry window attaches itself; the user saves and closes it.
TEST_F(EArvePostTest, AnEntryShownGetsTheAttachmentsInItsWindowAndTheRunEndsWhenItCloses) {
    const int id = addRow({});
    const int doc = addAttachment(id);
    QObject window;
    zq::posting::TdmKanneDesktop* shown = nullptr;
    TestKanneAknad windows;
    // Runs in the middle of KonteeriEArved, when the desktop wants its entry window. It remembers
    // the desktop for the steps below and attaches a plain QObject as the window.
    windows.openWindow = [&](zq::posting::TdmKanneDesktop& desk) {
        shown = &desk;
        desk.AttachForm(&window);
    };
    // Set before posting, because the desktop is made and asks for its window within the
    // KonteeriEArved call.
    newDesktopWindows = &windows;
    int attached = 0, ended = 0;
    zq::test::TTestEArveAken aken;
    aken.entryFormAttached = [&](zq::posting::TdmKanneDesktop&) { ++attached; };
    aken.runEnded = [&](QObject*, int) { ++ended; };
    // Declared after aken, so it is destroyed first and the module is not left holding windows
    // that no longer exist.
    zq::einvoice_imp::TEArveImpAkenScope lent(*imp, aken);
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Näitame kandeid ?"));
    imp->KonteeriEArved(list(id), false, false, nullptr);
    ASSERT_NE(shown, nullptr);
    // KonteeriEArved has returned, but the run is still open: the module keeps the desktop as long
    // as the entry window is shown.
    EXPECT_EQ(imp->JournalDesktop(), shown);
    EXPECT_EQ(attached, 1);
    // Copied now, since the desktop is gone from the module after the window closes while the
    // number is still needed.
    const int head = shown->HeadId();
    // Asked through the desktop's own transaction, where the unsaved entry and its attachment link
    // can already be seen. The register row gets its link only on saving, hence the 0 below.
    EXPECT_EQ(
        zq::db::selectValue(shown->trKanne(),
                            QStringLiteral("SELECT ATTD_DOCUMENT_ID FROM ATTD_KANNE WHERE HEAD_ID = :H"),
                            {{QStringLiteral("H"), head}})
            .toInt(),
        doc);
    EXPECT_EQ(headOf(id), 0);

    // A result of 0 means that the entry was saved. Saving links the row to the entry and must not
    // add the attachment a second time, which is why one link is expected.
    EXPECT_EQ(shown->PostKanne(true), 0);
    EXPECT_EQ(headOf(id), head);
    EXPECT_EQ(links(head), 1);
    // Saving alone does not end the run; closing the window does.
    EXPECT_EQ(ended, 0);
    ASSERT_EQ(windows.windows.size(), 1u);
    // The list holds functions that close the opened windows, and calling the last one plays the
    // user closing the entry window.
    windows.windows.back()();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(imp->JournalDesktop(), nullptr);
    EXPECT_EQ(imp->PostedCount, 1);
    // Objects given to deleteLater() are deleted only when such events are delivered. Doing it
    // here lets them go while window, windows and aken still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// How VAT is given in the sum groups, read by the description as the
// module's variable.
struct VatInfoCase {
    const char* name;
    // Placed inside an InvoiceSumGroup that is already open, so a case can close that group and
    // open a second one, as the middle case does.
    const char* sumGroups;
    const char* expected;
};
// A rate with a vatId gives 2, also when a rate without an id precedes it. When the last sum group
// has a rate without an id the answer is 1, although the first group has one with an id.
const VatInfoCase kVatInfoCases[] = {
    {"a rate with an id", "<VAT><VATRate>20</VATRate></VAT><VAT vatId=\"TAX\"><VATRate>9</VATRate></VAT>",
     "2"},
    {"the last group gives a rate without id",
     "<VAT vatId=\"TAX\"><VATRate>9</VATRate></VAT></InvoiceSumGroup><InvoiceSumGroup><TotalSum>0</TotalSum>"
     "<VAT><VATRate>20</VATRate></VAT>",
     "1"},
    {"no rate anywhere", "", "0"},
};

class VatInfoTable : public EArvePostTest, public ::testing::WithParamInterface<VatInfoCase> {};

// The variable is not read directly but through a posted entry: it is added to the header group of
// the demo description and printed in the entry's text, so the way from module to description is
// tested too.
TEST_P(VatInfoTable, TheEntryTellsHowTheSumGroupsGiveVat) {
    const VatInfoCase& c = GetParam();
    auto desc = zq::autopost::demo::eArvePurchaseDescription();
    zq::autopost::ContVarGroup* head = desc->FindContVarGroup(QStringLiteral("HEADER_GROUP"));
    auto* var = new zq::autopost::ContVariableDesc;
    var->VarName = QStringLiteral("E_ARVE_KM_INFO_PAISES");
    var->VarLabel = QStringLiteral("KM info");
    var->DataType = zq::util::VarData::Int;
    head->Variables.Add(var);
    // The part between <# and #> is replaced by the variable's value, so a value of 2 gives the
    // text "KM 2".
    desc->Header.KandeSelgitus = QStringLiteral("KM <#E_ARVE_KM_INFO_PAISES#>");
    // Has to come before postRow(), as the changes so far exist only in this copy of the
    // description.
    storeDescription(*desc);
    PostInvoice inv;
    // The totals stay at 24.40 with 4.40 VAT, as in the basic invoice, so the cases differ only in
    // how the rates are given.
    inv.sumGroups =
        QStringLiteral("<InvoiceSumGroup><TotalVATSum>4.40</TotalVATSum><TotalSum>24.40</TotalSum>") +
        QLatin1String(c.sumGroups) + QStringLiteral("</InvoiceSumGroup>");
    const int id = addRow(inv);
    postRow(id);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(value(QStringLiteral("SELECT KANDE_SELGITUS FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                    {{QStringLiteral("H"), headOf(id)}})
                  .toString(),
              QStringLiteral("KM ") + QLatin1String(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, VatInfoTable, ::testing::ValuesIn(kVatInfoCases));

// The description's item group walks the item entries of the item groups
// in document order; the rule matched per entry gives its account.
struct GroupCase {
    const char* name;
    QString items;
    // Equals the sum of the entries the walk reaches, as the invoices carry no VAT: 10 + 20 + 30 +
    // 40 = 100.00 in the first case. In the second it is 30.00, because the 40.00 behind the empty
    // group is not reached.
    const char* total;
    // In the order of the item entries and not by account, so 5100 stands between two rows of
    // 5000.
    QStringList expenseRows;
};
const GroupCase kGroupCases[] = {
    {"two groups of two entries",
     itemGroup({itemEntry("Pliiatsid", "10.00"), itemEntry("Vihikud", "20.00")}) +
         itemGroup({itemEntry("Paber A4", "30.00"), itemEntry("Kaustad", "40.00")}),
     "100.00",
     {QStringLiteral("5000 D 10.00"), QStringLiteral("5000 D 20.00"), QStringLiteral("5100 D 30.00"),
      QStringLiteral("5000 D 40.00")}},
    {"an empty group ends the walk",
     itemGroup({itemEntry("Pliiatsid", "10.00"), itemEntry("Vihikud", "20.00")}) + itemGroup({}) +
         itemGroup({itemEntry("Kaustad", "40.00")}),
     "30.00",
     {QStringLiteral("5000 D 10.00"), QStringLiteral("5000 D 20.00")}},
};

class GroupTable : public EArvePostTest, public ::testing::WithParamInterface<GroupCase> {};

// A further rule for partner 4 sends 'paber' to 5100. It matches "Paber A4" although the
// description is longer and starts with a capital; the other items keep the account 5000.
TEST_P(GroupTable, EachItemEntryIsAnExpenseRowOfItsRulesAccount) {
    const GroupCase& c = GetParam();
    // Paper of Kontoriabi goes to the other costs.
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO E_ARVE_IMP_VASTED (E_ARVE_IMP_VASTED_ID, "
                                "E_ARVE_IMP_VASTED_NIMI, PART_ID, REA_SELGITUS_STR, REA_SELGITUS_OPT, "
                                "KULUKONTO) VALUES (45901, 'Paber', 4, 'paber', 0, '5100')")});
    PostInvoice inv;
    inv.items = c.items;
    inv.total = QLatin1String(c.total);
    // Without VAT no 1260 row arises, and the K row equals the sum of the expense rows.
    inv.vat = QStringLiteral("0");
    const int id = addRow(inv);
    postRow(id);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    // The K row of the whole total comes first, followed by one D row for each entry reached.
    QStringList expected{QStringLiteral("2000 K ") + QLatin1String(c.total)};
    expected << c.expenseRows;
    EXPECT_EQ(entryRows(headOf(id)), expected.join(QStringLiteral("; ")).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Cases, GroupTable, ::testing::ValuesIn(kGroupCases));

TEST_F(EArvePostTest, ARepostIsAskedAndMakesANewVersionWithTheAttachmentsOnce) {
    const int id = addRow({});
    addAttachment(id);
    postRow(id);
    const int first = headOf(id);
    ASSERT_GT(first, 0);
    // The entry number stays the same over versions while HEAD_ID changes, so both are kept to
    // compare after the second posting.
    const QVariant kandeNr = value(QStringLiteral("SELECT KANDE_NR FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                                   {{QStringLiteral("H"), first}});

    // Cancel: nothing happens.
    dialogs.Answer(DialogAnswer::Cancel,
                   QStringLiteral("Konteeringukanne on juba tehtud. Kas konteerime uuesti üle?"));
    // The count of desktops below stays at the one from the first posting: the question comes
    // before a new desktop is made.
    imp->KonteeriEArved(list(id), false, true, nullptr);
    EXPECT_EQ(headOf(id), first);
    EXPECT_EQ(desktopsMade, 1);

    // OK, as the attached documents' list posts the row: the entry's new
    // version, the attachment linked to it once.
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Kas konteerime uuesti üle?"))
        .Answer(DialogAnswer::No, QStringLiteral("Näitame kandeid ?"));
    zq::db::QueryDataSet& l = list();
    l.first();
    // The way in for a single row, given by its id along with the list. It asks the same repost
    // question and then whether to show the entry.
    imp->KonteeriEArve(l, id, nullptr);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    const int second = headOf(id);
    // A new head with the old number is what makes this a new version. An equal head would mean
    // nothing was posted, and another number would mean a separate entry.
    EXPECT_NE(second, first);
    EXPECT_EQ(value(QStringLiteral("SELECT KANDE_NR FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                    {{QStringLiteral("H"), second}}),
              kandeNr);
    EXPECT_EQ(links(second), 1);
    // The replaced version is not counted, so one invoice still has one entry.
    EXPECT_EQ(entriesOfOrigin(), 1);
    // Linking again adds nothing.
    EXPECT_FALSE(imp->LinkAttachmentsToEntry(id, second, nullptr));
    EXPECT_EQ(links(second), 1);
}

// A posting that cannot be made leaves the row without a link and no entry.
struct FailCase {
    const char* name;
    const char* date;
    const char* seller; // Põhjala Puit has no rule
    // Looked for within the last message shown, so it can be just a part of that message.
    const char* error;
};
// The dates keep the two causes apart: 2025-12-20 falls in the period locked up to 2025-12-31,
// while 2026-03-15 lies after it, so the second case can fail only for want of a rule.
const FailCase kFailCases[] = {
    {"a locked period", "2025-12-20", "14603274", "Periood kuni 31.12.2025 on lukustatud!"},
    {"no rule gives the expense account", "2026-03-15", "10345125", ""},
};

class FailTable : public EArvePostTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FailTable, AFailedPostingLeavesNoLinkAndNoEntry) {
    const FailCase& c = GetParam();
    // The lock is set for both cases, through the central database and not the company's.
    execAsOwner(sysCentral, {QStringLiteral("UPDATE FIR_LUKK SET LUKUS_KUNI = '2025-12-31' "
                                            "WHERE FIR_KOOD = 'DEMO' AND MOODULI_ID = 0")});
    // The locks have to be loaded again after the update, since the data module works from those
    // it has already read.
    ASSERT_TRUE(dm->periodLocks().LoadModuleLocks());
    PostInvoice inv;
    inv.date = QLatin1String(c.date);
    inv.sellerRegNr = QLatin1String(c.seller);
    const int id = addRow(inv);
    // The row gets an attachment so that a link left behind by the failed posting would show up in
    // ATTD_KANNE.
    const int doc = addAttachment(id);
    postRow(id);
    EXPECT_EQ(headOf(id), 0);
    EXPECT_EQ(entriesOfOrigin(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ATTD_KANNE WHERE ATTD_DOCUMENT_ID = :D"),
                    {{QStringLiteral("D"), doc}})
                  .toInt(),
              0);
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    EXPECT_TRUE(dialogs.Messages().back().contains(QString::fromUtf8(c.error)))
        << dialogs.Messages().back().toStdString();
    // The desktop has to be let go after a failure too, not only at the end of a good run.
    EXPECT_EQ(imp->JournalDesktop(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailTable, ::testing::ValuesIn(kFailCases));

// Four rows differ in one respect each: active, inactive, with a stock document, and already
// posted. The run must take the first and the last and pass over the two between.
TEST_F(EArvePostTest, AllRowsPostTheActiveRowsWithoutAStockDocumentAndRepostTheirEntries) {
    const int stockHead =
        value(QStringLiteral("SELECT FIRST 1 L_DOK_HEAD_ID FROM L_DOK_HEAD WHERE STATE = 0 ORDER BY 1"))
            .toInt();
    ASSERT_GT(stockHead, 0);
    PostInvoice a, b, c, d;
    a.number = QStringLiteral("KA-A");
    b.number = QStringLiteral("KA-B");
    c.number = QStringLiteral("KA-C");
    d.number = QStringLiteral("KA-D");
    const int active = addRow(a);
    const int inactive = addRow(b, 0);
    const int stocked = addRow(c);
    const int posted = addRow(d);
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE E_ARVE_IMP SET L_DOK_HEAD_ID = :L WHERE E_ARVE_IMP_ID = :ID")},
                {{QStringLiteral("L"), stockHead}, {QStringLiteral("ID"), stocked}});
    // Posted alone beforehand, so that the run over all rows meets a row with an entry and has to
    // make a new version of it.
    postRow(posted);
    const int before = headOf(posted);
    ASSERT_GT(before, 0);
    // The only answer prepared: in a run over all rows the posted row is not asked about
    // separately.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Näitame kandeid ?"));
    // Starts at -1 so that a run that never reports its end can be told from one that ends with 0
    // entries.
    int endedWith = -1;
    zq::test::TTestEArveAken aken;
    aken.runEnded = [&](QObject*, int count) { endedWith = count; };
    zq::einvoice_imp::TEArveImpAkenScope lent(*imp, aken);
    // The result is false even though two entries are made, so it does not tell whether anything
    // was posted. The number arrives through runEnded.
    EXPECT_FALSE(imp->KonteeriEArved(list(), true, true, nullptr));
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_GT(headOf(active), 0);
    EXPECT_EQ(headOf(inactive), 0);
    EXPECT_EQ(headOf(stocked), 0);
    // The posted row's entry has a new version of the same number.
    EXPECT_NE(headOf(posted), before);
    // Old and new head together have one distinct number, which shows that the second is a version
    // of the first entry.
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(DISTINCT KANDE_NR) FROM KANDE_HEAD WHERE HEAD_ID IN (:A, :B)"),
              {{QStringLiteral("A"), before}, {QStringLiteral("B"), headOf(posted)}})
            .toInt(),
        1);
    // One entry for the active row and one for the reposted row. The replaced version does not
    // count, otherwise there would be three.
    EXPECT_EQ(entriesOfOrigin(), 2);
    EXPECT_EQ(endedWith, 2);
}

// The one-row checks of the post button.
struct RowCheckCase {
    const char* name;
    const char* kontTehLiik;
    // Handed to addRow() as the row's active mark: 0 makes the row inactive, 1 active.
    int teeDokKanne;
    // Each flag links the row to some existing document or entry before the button is pressed.
    bool stockDocument, entry;
    const char* message;
};
// Each row has one reason to be refused, so the message shown can come from that check alone.
const RowCheckCase kRowCheckCases[] = {
    {"an inactive row", "EARVEOST", 0, false, false, "E-arve on märgitud mitteaktiivseks"},
    {"a row with a stock document", "EARVEOST", 1, true, false, "Laodokument on juba tehtud"},
    {"an entry and no journal type", "", 1, false, true, "Konteeringukanne on juba tehtud."},
};

class RowCheckTable : public EArvePostTest, public ::testing::WithParamInterface<RowCheckCase> {};

TEST_P(RowCheckTable, TheRowIsRefusedWithItsMessage) {
    const RowCheckCase& c = GetParam();
    setParam(QStringLiteral("E_ARVE_XML_KONT_TEH_LIIK"), QLatin1String(c.kontTehLiik));
    // The row is added first and linked by the updates that follow, as these need its id.
    const int id = addRow({}, c.teeDokKanne);
    if (c.stockDocument)
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE E_ARVE_IMP SET L_DOK_HEAD_ID = (SELECT FIRST 1 "
                                    "L_DOK_HEAD_ID FROM L_DOK_HEAD WHERE STATE = 0) WHERE "
                                    "E_ARVE_IMP_ID = :ID")},
                    {{QStringLiteral("ID"), id}});
    if (c.entry)
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE E_ARVE_IMP SET KANDE_HEAD_ID = (SELECT FIRST 1 HEAD_ID "
                                    "FROM KANDE_HEAD WHERE STATE = 0) WHERE E_ARVE_IMP_ID = :ID")},
                    {{QStringLiteral("ID"), id}});
    EXPECT_FALSE(imp->KonteeriEArved(list(id), false, true, nullptr));
    // The whole list is compared, so a second message or a question after the refusal would fail
    // the case.
    EXPECT_EQ(dialogs.Messages(), QStringList{QString::fromUtf8(c.message)});
    // The row is refused before a journal desktop is made for it.
    EXPECT_EQ(desktopsMade, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RowCheckTable, ::testing::ValuesIn(kRowCheckCases));

// Covers both programs and both ways of posting. An empty list must end quietly, without an error,
// a message or a question.
TEST_F(EArvePostTest, AnEmptyListAsksNothing) {
    execAsOwner(sysFirma, {QStringLiteral("DELETE FROM E_ARVE_IMP")});
    for (bool allRows : {false, true})
        EXPECT_FALSE(imp->KonteeriEArved(list(), allRows, true, nullptr));
    // Built with an empty second argument, the module acts as in the warehouse program. It needs a
    // list data object of its own, which is opened by hand.
    zq::einvoice_imp::TdmEArveImp ware(zq(), {});
    zq::einvoice_imp::TEArveImpListData wareList(ware);
    wareList.quEArveImpList().open();
    EXPECT_FALSE(ware.KonteeriEArved(wareList.quEArveImpList(), true, true, nullptr));
    EXPECT_TRUE(dialogs.Recorded().isEmpty());
    EXPECT_EQ(desktopsMade, 0);
}

TEST_F(EArvePostTest, WithNeitherTypeNothingIsProcessed) {
    setParam(QStringLiteral("E_ARVE_XML_KONT_TEH_LIIK"), QString());
    // A single blank counts as no type at all, the same as a parameter that is not set.
    setParam(QStringLiteral("E_ARVE_XML_LAODOK_TEH_LIIK"), QStringLiteral(" "));
    const int id = addRow({});
    // Caught by hand because the message text is compared as well. The failure inside the try
    // block reports a call that returns without throwing.
    try {
        imp->KonteeriEArved(list(id), false, false, nullptr);
        ADD_FAILURE() << "no error";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(
            e.message(),
            QStringLiteral("Toimingu tehinguliik määramata (seadistusparameetrid E_ARVE_XML_KONT_TEH_LIIK ja "
                           "E_ARVE_XML_LAODOK_TEH_LIIK).\nProbleemi lahendamiseks palun võtke ühendust "
                           "Orvantis kasutajatoega."));
    }
    // The types are checked before any work is begun, so no desktop has been made.
    EXPECT_EQ(desktopsMade, 0);
}

// Linking by number does by hand what posting does at its end: the row gets the entry and the
// entry gets the row's attachments. Unlinking has to bring the row back to where it started.
TEST_F(EArvePostTest, ARowIsLinkedToAnEntryByItsNumberAndUnlinked) {
    const int id = addRow({});
    const int doc = addAttachment(id);
    const int kandeNr =
        value(QStringLiteral("SELECT FIRST 1 KANDE_NR FROM KANDE_HEAD WHERE STATE = 0 ORDER BY "
                             "KANDE_NR"))
            .toInt();
    // The user gives a number while the row stores a head, so the test finds the current head
    // (STATE = 0) of that number to compare with.
    const int head = value(QStringLiteral("SELECT HEAD_ID FROM KANDE_HEAD WHERE STATE = 0 AND KANDE_NR = :N"),
                           {{QStringLiteral("N"), kandeNr}})
                         .toInt();
    zq::db::QueryDataSet& l = list(id);
    // Linking and unlinking exclude each other: a row without an entry can only be linked, a row
    // with one only unlinked. The pair is checked again after linking.
    EXPECT_TRUE(imp->CanLinkToEntry(l));
    EXPECT_FALSE(imp->CanUnlinkFromEntry(l));

    // A number that is no entry changes nothing.
    imp->LinkToEntry(l, 987654);
    EXPECT_EQ(headOf(id), 0);

    imp->LinkToEntry(l, kandeNr);
    EXPECT_EQ(headOf(id), head);
    // Linking to an existing entry is not a posting, so it leaves no posted head behind.
    EXPECT_EQ(imp->PostedHeadId, 0);
    EXPECT_EQ(value(QStringLiteral("SELECT ATTD_DOCUMENT_ID FROM ATTD_KANNE WHERE HEAD_ID = :H"),
                    {{QStringLiteral("H"), head}})
                  .toInt(),
              doc);
    // Read from the same open list, so linking must have refreshed the row that the user is
    // looking at.
    EXPECT_EQ(l.value(QStringLiteral("KANDE_NR")).toInt(), kandeNr);
    EXPECT_FALSE(imp->CanLinkToEntry(l));
    ASSERT_TRUE(imp->CanUnlinkFromEntry(l));

    EXPECT_TRUE(imp->UnlinkFromEntry(l));
    EXPECT_EQ(headOf(id), 0);
    EXPECT_TRUE(l.value(QStringLiteral("KANDE_NR")).isNull());
    // A second attempt returns false, as there is no link left to remove.
    EXPECT_FALSE(imp->UnlinkFromEntry(l));
}

// The warehouse program's post button makes stock documents only.
struct WarehouseCase {
    const char* name;
    // The journal type and the stock type together decide what the button offers. Here a journal
    // type alone leads to an error, since this program makes no entries.
    const char* kontTehLiik;
    const char* laoDokTehLiik; // empty: no active stock type to default to
    bool allRows;
    bool rowHasEntry;
    DialogAnswer answer; // Cancel: not asked
    const char* question;
    const char* error;
    int documents; // rows handed to the stock document
};
// With both types set the user is asked first, and declining leaves no document. In the run over
// all rows, the first row has an entry and only the second is handed on, which makes one. A single
// row with an entry brings the repost question instead, and agreeing to it ends in the error.
const WarehouseCase kWarehouseCases[] = {
    {"only the journal type", "EARVEOST", "", false, false, DialogAnswer::Cancel, "",
     "E-arveid konteerida saab ainult zivozevmoodulis", 0},
    {"both types, one row, declined", "EARVEOST", "SL", false, false, DialogAnswer::Cancel,
     "Koostame laodokumendi?", "", 0},
    {"both types, one row", "EARVEOST", "SL", false, false, DialogAnswer::Ok, "Koostame laodokumendi?", "",
     1},
    {"both types, all rows; the row with an entry is passed over", "EARVEOST", "SL", true, true,
     DialogAnswer::Ok, "Koostame laodokumendid?", "", 1},
    {"only the stock type", "", "SL", false, false, DialogAnswer::Cancel, "", "", 1},
    {"a row with an entry asked to be posted again", "EARVEOST", "SL", false, true, DialogAnswer::Ok,
     "Kas konteerime uuesti üle?", "E-arveid konteerida saab ainult zivozevmoodulis", 0},
};

class WarehouseTable : public EArvePostTest, public ::testing::WithParamInterface<WarehouseCase> {};

TEST_P(WarehouseTable, TheWarehouseProgramMakesStockDocumentsOnly) {
    const WarehouseCase& c = GetParam();
    setParam(QStringLiteral("E_ARVE_XML_KONT_TEH_LIIK"), QLatin1String(c.kontTehLiik));
    setParam(QStringLiteral("E_ARVE_XML_LAODOK_TEH_LIIK"), QLatin1String(c.laoDokTehLiik));
    // Deactivates these types so that none of them can be chosen as the default when a case sets
    // no stock type.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE TEH_LIIK SET AKTIIVNE = 0 WHERE TELL_OPT = 4")});
    zq::einvoice_imp::TdmEArveImp ware(zq(), {});
    zq::einvoice_imp::TEArveImpListData wareList(ware);
    QList<int> handed;
    zq::test::TTestEArveAken aken;
    zq::einvoice_imp::TEArveImpAkenScope lent(ware, aken);
    // Called in place of making a real stock document. By then the module must have the row's
    // invoice loaded and its seller recognised as partner 4, and returning true reports the
    // document as made.
    aken.stockDocument = [&](zq::db::DataSet& l, QObject*) {
        EXPECT_TRUE(ware.CurrentInvoice);
        EXPECT_EQ(ware.SellerPartId, 4);
        handed << l.value(QStringLiteral("E_ARVE_IMP_ID")).toInt();
        return true;
    };
    PostInvoice a, b;
    b.number = QStringLiteral("KA-2");
    const int first = addRow(a);
    const int second = addRow(b);
    if (c.rowHasEntry)
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE E_ARVE_IMP SET KANDE_HEAD_ID = (SELECT FIRST 1 HEAD_ID "
                                    "FROM KANDE_HEAD WHERE STATE = 0) WHERE E_ARVE_IMP_ID = :ID")},
                    {{QStringLiteral("ID"), first}});
    // Cancel stands both for declining and for not being asked, so the question text decides: an
    // answer is prepared for Cancel only if the case names a question.
    if (c.answer != DialogAnswer::Cancel || *c.question)
        dialogs.Answer(c.answer, QString::fromUtf8(c.question));
    zq::db::QueryDataSet& l = wareList.quEArveImpList();
    l.open();
    // One-row posting takes the row the list stands on. For all rows the list starts on the
    // second, so the run must not depend on where the user happens to be.
    ASSERT_TRUE(l.locate(QStringLiteral("E_ARVE_IMP_ID"), c.allRows ? second : first));
    bool made = false;
    try {
        made = ware.KonteeriEArved(l, c.allRows, true, nullptr);
        // Reached only when nothing was thrown, which is right only for a case without an expected
        // error.
        EXPECT_STREQ(c.error, "") << "no error";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(c.error));
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(handed.size(), c.documents);
    // The result is true exactly when at least one document was made. After an error it keeps its
    // initial false.
    EXPECT_EQ(made, c.documents > 0);
    if (c.allRows && c.documents > 0) {
        // The count alone would not tell which row was handed on; it has to be the one without an
        // entry.
        EXPECT_EQ(handed, QList<int>{second});
    }
    // The second row could be linked in the finance program as it has no entry, but this program
    // offers neither linking nor unlinking.
    EXPECT_FALSE(ware.CanLinkToEntry(l));
    EXPECT_FALSE(ware.CanUnlinkFromEntry(l));
    // The current invoice is dropped at the end of the run, also when the run ended with an error.
    EXPECT_FALSE(ware.CurrentInvoice);
    EXPECT_EQ(headOf(second), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, WarehouseTable, ::testing::ValuesIn(kWarehouseCases));

// The info line of an invoice.
struct SummaryCase {
    const char* name;
    // The content of InvoiceInformation, while sums fills the InvoiceSumGroup beside it.
    const char* information;
    const char* sums;
    const char* expected;
};
// From 1 to 15 March is "(14 p)"; a due date five days before the invoice gives "(5 p)" without a
// sign. Sums have at least two decimals and keep a third: 10 becomes 10,00 and 2.125 becomes
// 2,125. A zero balance and an amount to pay equal to the total are left out; in the second case
// 10 + 2.125 - 3 = 9.125 differs from the total and is shown.
const SummaryCase kSummaryCases[] = {
    {"a credit invoice",
     "<Type type=\"CRE\"/><DocumentName>Kreeditarve</DocumentName><InvoiceNumber>K-1</InvoiceNumber>"
     "<InvoiceDate>2024-03-01</InvoiceDate><DueDate>2024-03-15</DueDate>",
     "<TotalSum>1234.5</TotalSum><Balance><BalanceEnd>0</BalanceEnd></Balance><TotalToPay>1234.5</"
     "TotalToPay>",
     "Kreeditarve nr K-1 (kreeditarve); kuupäev 01.03.2024; maksetähtaeg 15.03.2024 (14 p); arvesumma 1 "
     "234,50"},
    {"a due date before the invoice date, a penalty, a balance and more to pay",
     "<Type type=\"DEB\"/><DocumentName>Arve</DocumentName><InvoiceNumber>7</InvoiceNumber>"
     "<InvoiceDate>2024-03-15</InvoiceDate><DueDate>2024-03-10</DueDate>",
     "<PenaltySum>2.125</PenaltySum><TotalSum>10</TotalSum><Balance><BalanceEnd>-3</BalanceEnd></Balance>"
     "<TotalToPay>9.125</TotalToPay>",
     "Arve nr 7; kuupäev 15.03.2024; maksetähtaeg 10.03.2024 (5 p); arvesumma 10,00; viivis/trahv 2,125; "
     "saldo -3,00; tasuda kokku 9,125"},
};

// Needs no database or module, because InvoiceSummaryText is static and works from the invoice
// alone.
class SummaryTable : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(SummaryTable, TheInfoLineNamesTheInvoiceItsDatesAndSums) {
    const SummaryCase& c = GetParam();
    const QString xml = QStringLiteral("<Invoice><InvoiceInformation>") + QLatin1String(c.information) +
                        QStringLiteral("</InvoiceInformation><InvoiceSumGroup>") + QLatin1String(c.sums) +
                        QStringLiteral("</InvoiceSumGroup></Invoice>");
    auto doc = zq::einvoice::TXMLDocument::LoadFromXml(xml.toUtf8());
    doc->SetReadView(true);
    const auto invoice = doc->handle(doc->objectFor<zq::einvoice::TXMLInvoice>(doc->rootElement()));
    // The expected text contains letters such as ä and is read as UTF-8, while the XML pieces
    // above are ASCII and can be read as Latin-1.
    EXPECT_EQ(zq::einvoice_imp::TdmEArveImp::InvoiceSummaryText(invoice), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, SummaryTable, ::testing::ValuesIn(kSummaryCases));

} // namespace
} // namespace zq::test
