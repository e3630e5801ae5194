// The cash-document engine against the company's procedures: numbering,
// versions, the linked entry, the amount's rounding, the posting variables
// and mass posting with its problem list.

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "ledger/autopost/continpvar.h"
#include "tests/warehouse/sales/rdok_fixture.h"

namespace zq::test {
namespace {

using zq::sales::TdmRDokDesktop;

// A failed open must leave the engine looking empty. The state is -1 rather than 0 because 0 is
// the state of a valid document, so a caller testing for 0 cannot mistake a failed open for a
// confirmed one.
TEST_F(RDokEngine, AMissingVersionOpensNothing) {
    EXPECT_EQ(engine->OpenDok(424242), -1);
    EXPECT_EQ(engine->GetOpenId(), 0);
    EXPECT_EQ(engine->GetState(), -1);
    EXPECT_EQ(engine->GetVersioon(), 0);
}

// Follows one receipt through its life by the state of its rows. The first row goes from 5 (new)
// to 0 (valid), to 4 while a newer version is edited, and to 1 once that version is confirmed. The
// version itself goes from 3 (being edited) to 0, and to 2 when deleted.
TEST_F(RDokEngine, AReceiptIsConfirmedIntoItsPostedEntryEditedCancelledAndDeleted) {
    selectType("KSO");
    const int id = newDok("12.50");
    EXPECT_EQ(engine->GetState(), 5);
    EXPECT_TRUE(engine->LinkedEntryOpen()) << "the demo receipt type posts at once";
    // The entry id is kept because editing later builds a different entry row, and both are
    // compared further down.
    const int entry = kanne(id);
    EXPECT_GT(entry, 0) << "the entry exists from creation on";
    EXPECT_EQ(engine->quRDok().value(QStringLiteral("SIHT_KASSA")).toInt(), 1);
    EXPECT_EQ(engine->quRDok().value(QStringLiteral("SIHT_KASSA_NIMI")).toString(),
              QStringLiteral("Põhikassa"));
    EXPECT_EQ(engine->quRDok().value(QStringLiteral("SULARAHA")).toInt(), 1);

    // A zero result only says that the document was confirmed. It is also returned when the entry
    // could not be made, so LastPostError has to be checked separately.
    ASSERT_EQ(engine->PostDok(), 0);
    EXPECT_TRUE(engine->LastPostError().isEmpty()) << engine->LastPostError().toStdString();
    EXPECT_EQ(engine->GetState(), 0);
    engine->CloseDok();
    EXPECT_EQ(state(id), 0);
    // Two columns are joined into one text so that a single query checks both.
    EXPECT_EQ(value(QStringLiteral("SELECT STATE || '/' || PARITOLU FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                    {{QStringLiteral("H"), entry}})
                  .toString(),
              QStringLiteral("0/41"));
    // The inner cast fixes two decimals, so the sums compare as exact text. Equal halves, 12.50 on
    // each side, show that the entry balances as well as carrying the right amount.
    EXPECT_EQ(
        value(
            QStringLiteral(
                "SELECT CAST(CAST(SUM(D_SUM) AS NUMERIC(18,2)) AS VARCHAR(20)) || '/' || "
                "CAST(CAST(SUM(K_SUM) AS NUMERIC(18,2)) AS VARCHAR(20)) FROM KANDE_READ WHERE HEAD_ID = :H"),
            {{QStringLiteral("H"), entry}})
            .toString(),
        QStringLiteral("12.50/12.50"));
    // The D_SUM condition picks the row that receives the money, and trimming keeps column padding
    // out of the comparison.
    EXPECT_EQ(value(QStringLiteral("SELECT KONTO_NR FROM KANDE_READ WHERE HEAD_ID = :H AND D_SUM > 0"),
                    {{QStringLiteral("H"), entry}})
                  .toString()
                  .trimmed(),
              QStringLiteral("1000"));

    // A new version rebuilds the entry under the same entry number.
    ASSERT_EQ(engine->OpenDok(id), 0);
    // Editing works on a new row, and the result is the id of that row. The confirmed row stays in
    // the table, marked 4, so that a cancelled edit has something to return to.
    const int copy = engine->EditDok(true);
    ASSERT_GT(copy, 0);
    EXPECT_EQ(engine->GetState(), 3);
    EXPECT_EQ(engine->GetVersioon(), 2);
    EXPECT_EQ(engine->PrevVersionId(), id);
    EXPECT_EQ(state(id), 4);
    // Someone else cannot take the same document for editing.
    {
        TdmRDokDesktop other(zq(), *otsija);
        ASSERT_EQ(other.OpenDok(id), 0);
        // A second engine may still open and read the document while it is being edited; only the
        // request to edit it is refused, with -4.
        EXPECT_EQ(other.EditDok(false), -4);
        EXPECT_EQ(TdmRDokDesktop::EditResultText(-4),
                  QStringLiteral("DOKUMENT ON REDIGEERIMISE SEISUS KELLEGI TEISE POOLT?"));
        other.CloseDok();
    }
    engine->quRDok().edit();
    // Setting the text takes the same route as typing into the field, including the conversion and
    // rounding of the amount.
    engine->quRDok().fieldByName(QStringLiteral("SUMMA")).setText(QStringLiteral("20"));
    engine->quRDok().post();
    ASSERT_EQ(engine->PostDok(), 0);
    EXPECT_TRUE(engine->LastPostError().isEmpty()) << engine->LastPostError().toStdString();
    engine->CloseDok();
    // Confirming the new version is what retires the old one: the old row moves from 4 to 1 as the
    // copy moves from 3 to 0, which leaves one valid row.
    EXPECT_EQ(state(id), 1);
    EXPECT_EQ(state(copy), 0);
    const int entry2 = kanne(copy);
    EXPECT_NE(entry2, entry);
    // The two entries have different HEAD_ID values, so the distinct count is 1 only when they
    // share a KANDE_NR. A rebuild that took a new number would give 2.
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(DISTINCT KANDE_NR) FROM KANDE_HEAD WHERE HEAD_ID IN (:A, :B)"),
              {{QStringLiteral("A"), entry}, {QStringLiteral("B"), entry2}})
            .toInt(),
        1);
    EXPECT_EQ(value(QStringLiteral("SELECT CAST(CAST(SUM(D_SUM) AS NUMERIC(18,2)) AS VARCHAR(20)) FROM "
                                   "KANDE_READ WHERE HEAD_ID = :H"),
                    {{QStringLiteral("H"), entry2}})
                  .toString(),
              QStringLiteral("20.00"));

    // An edit that is cancelled returns to the valid version.
    ASSERT_EQ(engine->OpenDok(copy), 0);
    const int third = engine->EditDok(false);
    ASSERT_GT(third, 0);
    // Here an earlier valid version exists, so the result is 0 and the engine reopens that
    // version. A document with no earlier version gives -11 instead and leaves nothing open.
    EXPECT_EQ(engine->CancelEdit(), 0);
    EXPECT_EQ(engine->GetOpenId(), copy);
    EXPECT_EQ(engine->GetState(), 0);
    // The row of the abandoned version is removed outright, not kept under another state.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM R_DOK WHERE R_DOK_HEAD_ID = :ID"),
                    {{QStringLiteral("ID"), third}})
                  .toInt(),
              0);

    // Deleting takes the entry with it.
    ASSERT_EQ(engine->DeleteDok(), 0);
    // Deletion, unlike cancelling, keeps the row: it gets state 2 and the name of whoever deleted
    // it.
    EXPECT_EQ(state(copy), 2);
    EXPECT_FALSE(value(QStringLiteral("SELECT DELETED_BY FROM R_DOK WHERE R_DOK_HEAD_ID = :ID"),
                       {{QStringLiteral("ID"), copy}})
                     .toString()
                     .isEmpty());
    // Only entries in state 0 are counted, so the check holds whether the entry row is removed or
    // merely marked.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE HEAD_ID = :H AND STATE = 0"),
                    {{QStringLiteral("H"), entry2}})
                  .toInt(),
              0);
}

// The shop's cash taken to the bank: "Sularaha panka" moves the amount out
// of the cash box onto the bank account with no partner, so it books as no
// supplier payment and leaves no debt in the sub-ledger.
TEST_F(RDokEngine, TheCashDepositToTheBankMovesCashOntoTheBankAccount) {
    selectType("KVO", "KVOPANK");
    // The null last argument leaves the partner out, which the next check on PART_ID confirms
    // before anything is posted.
    const int id = newDok("53.60", "LAHTE_KASSA", "Kaupluse kassa", nullptr);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(engine->quRDok().fieldByName(QStringLiteral("PART_ID")).isNull());
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    engine->CloseDok();
    EXPECT_EQ(state(id), 0);
    const int entry = kanne(id);
    ASSERT_GT(entry, 0);
    // Each entry row becomes account, signed amount and sub-account, so 53.60 on the D side of
    // 1020 reads 1020:53.60/0 and the same sum on the K side of 1000 reads 1000:-53.60/0. The
    // COALESCE calls matter because a NULL in a concatenation makes the whole text NULL, and LIST
    // would silently leave that row out. The inner ORDER BY keeps the rows in entry order.
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT LIST(X, ' ') FROM (SELECT TRIM(KONTO_NR) || ':' || CAST(COALESCE(D_SUM, 0) - "
                        "COALESCE(K_SUM, 0) AS NUMERIC(18,2)) || '/' || COALESCE(ALLKONTO_NR, 0) AS X "
                        "FROM KANDE_READ WHERE HEAD_ID = :H ORDER BY REA_ID)"),
                    {{QStringLiteral("H"), entry}})
                  .toString()
                  .toStdString(),
              "1020:53.60/0 1000:-53.60/0");
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM KANDE_READ WHERE HEAD_ID = :H AND KONTO_NR = '2000'"),
              {{QStringLiteral("H"), entry}})
            .toInt(),
        0)
        << "no supplier payment";
    // A link that is NULL counts as 0, so the sum is 0 when neither link points to a record.
    EXPECT_EQ(value(QStringLiteral("SELECT COALESCE(RES_V_ID, 0) + COALESCE(RES_LAEK_ID, 0) FROM R_DOK "
                                   "WHERE R_DOK_HEAD_ID = :ID"),
                    {{QStringLiteral("ID"), id}})
                  .toInt(),
              0)
        << "no partner's debt or receipt";
}

// The numbers are compared with each other rather than with fixed values, so the test does not
// depend on how far the demo series has already run.
TEST_F(RDokEngine, ConfirmedReceiptsTakeTheNumbersOfTheirTypeOneAfterAnother) {
    // Each receipt's entry takes the journal's system number of its type;
    // the receipts keep a series of their own.
    selectType("KSO");
    const auto dokNr = [this](int id) {
        return value(QStringLiteral("SELECT DOK_NR FROM R_DOK WHERE R_DOK_HEAD_ID = :ID"),
                     {{QStringLiteral("ID"), id}})
            .toInt();
    };
    const int first = newDok("3");
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    engine->CloseDok();
    const int second = newDok("4");
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    engine->CloseDok();
    EXPECT_EQ(dokNr(second), dokNr(first) + 1);
    // The third receipt is not confirmed, yet it already has the next number: the number is given
    // at creation, not at confirmation.
    const int third = newDok("5");
    EXPECT_EQ(dokNr(third), dokNr(second) + 1);
    EXPECT_EQ(engine->CancelEdit(), -11);
}

// Cancelling a document that was never confirmed has no valid version to fall back on. The engine
// reports this with -11, removes the row and ends with no document open, so callers must not go on
// using the old id.
TEST_F(RDokEngine, ANewDocumentCancelledBeforeItsFirstConfirmationIsGone) {
    selectType("KVO");
    const int id = newDok("5", "LAHTE_KASSA");
    EXPECT_EQ(engine->CancelEdit(), -11);
    EXPECT_EQ(engine->GetOpenId(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM R_DOK WHERE R_DOK_HEAD_ID = :ID"),
                    {{QStringLiteral("ID"), id}})
                  .toInt(),
              0);
    // The next document of the type still takes a fresh number.
    const int next = newDok("5", "LAHTE_KASSA");
    // Only a positive number is required; whether the cancelled document's number is used again is
    // left open.
    EXPECT_GT(engine->quRDok().value(QStringLiteral("DOK_NR")).toInt(), 0);
    // Deleting an unconfirmed document differs from cancelling it: the row stays in the table with
    // state 2.
    EXPECT_EQ(engine->DeleteDok(), 0);
    EXPECT_EQ(state(next), 2);
}

TEST_F(RDokEngine, ATypeWithoutPostingDescriptionIsConfirmedWithoutAnEntryOrProblem) {
    // Both posting columns are cleared before the type is selected, and HasContDesc then reports
    // that there is nothing to post by.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE TEH_LIIK SET KONT_ID = NULL, KONT_OMA = NULL "
                                          "WHERE TEH_LIIK_KOOD = 'KSO'")});
    selectType("KSO");
    EXPECT_FALSE(engine->HasContDesc());
    const int id = newDok("3");
    EXPECT_FALSE(engine->LinkedEntryOpen());
    ASSERT_EQ(engine->PostDok(), 0);
    engine->CloseDok();
    EXPECT_EQ(state(id), 0);
    EXPECT_EQ(kanne(id), 0);
    // Having no posting description is a normal case, not a failure, so confirming must not add a
    // row to the problem table.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KONTER_PROB WHERE DOK_KLASS = 1")).toInt(), 0);
}

// A failed entry does not undo the confirmation: PostDok still returns 0 and the document becomes
// valid. The failure shows in three other places, which are LastPostError, a KONTER_PROB row for
// the document and a message to the user.
TEST_F(RDokEngine, AnEntryThatCannotBeMadeLeavesTheDocumentValidAndRecordsTheProblem) {
    selectType("KSO");
    const int id = newDok("7");
    // Without a date the entry cannot be built.
    engine->quRDok().edit();
    engine->quRDok().fieldByName(QStringLiteral("DOK_KUUP")).clear();
    engine->quRDok().post();
    ASSERT_EQ(engine->PostDok(), 0);
    EXPECT_FALSE(engine->LastPostError().isEmpty());
    EXPECT_EQ(engine->GetState(), 0);
    engine->CloseDok();
    EXPECT_EQ(state(id), 0);
    // Only the ending is compared, so the test does not depend on the wording of the underlying
    // error.
    EXPECT_TRUE(value(QStringLiteral("SELECT ERR_DESC FROM KONTER_PROB WHERE DOK_KLASS = 1 AND DOK_ID = :ID"),
                      {{QStringLiteral("ID"), id}})
                    .toString()
                    .endsWith(QStringLiteral("(dokumendi konteerimisel)")));
    bool warned = false;
    // All recorded dialogs are searched because the warning need not be the only one or the last.
    for (const auto& call : dialogs.Recorded())
        warned = warned || call.text.startsWith(QStringLiteral("Viga: "));
    EXPECT_TRUE(warned);
}

TEST_F(RDokEngine, TheAmountIsRoundedToCentsHalfToEvenAndAnEmptyOneStaysEmpty) {
    selectType("KSO");
    engine->CreateDok(0);
    zq::db::QueryDataSet& ds = engine->quRDok();
    zq::db::Field& summa = ds.fieldByName(QStringLiteral("SUMMA"));
    // The halves tell the rounding rule apart from rounding half up: 12.345 lies midway between
    // 12.34 and 12.35 and goes to the even 12.34, while 12.355 goes to 12.36. A decimal comma is
    // accepted like a point.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"12.345", "12.34"}, {"12.355", "12.36"}, {"12,355", "12.36"},
                 {"-0.125", "-0.12"}, {"7", "7.00"},       {"0.135", "0.14"}};
    for (const auto& c : cases) {
        ds.edit();
        summa.setText(QLatin1String(c.typed));
        ds.post();
        // Rescaling to two places gives the stored value a fixed form, so a typed 7 compares as
        // 7.00.
        EXPECT_EQ(zq::Decimal::fromVariant(summa.value())->rescaled(2).toString(), QLatin1String(c.stored))
            << c.typed;
    }
    ds.edit();
    // Empty text must store NULL, not 0, so that a missing amount can be told from a zero one.
    summa.setText(QString());
    ds.post();
    EXPECT_TRUE(summa.isNull());
    ds.edit();
    try {
        summa.setText(QStringLiteral("kaks"));
        ADD_FAILURE() << "a text that is not a number is refused";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'kaks' ei ole sobiv arv"));
    }
    // The refused text leaves the dataset in edit mode, so that edit is dropped before the
    // document itself is cancelled.
    ds.cancel();
    engine->CancelEdit();
}

TEST_F(RDokEngine, TypedCashBoxesAndPartnersResolveOrOpenThePicker) {
    // The new box repeats the name of one that already exists, which makes the name ambiguous for
    // the last lookup below.
    execAsOwner(sysFirma, {QStringLiteral(
                              "INSERT INTO OMA_KASSAD (KASSA_ID, KASSA_NIMI) VALUES (3, 'Kaupluse kassa')")});
    QStringList picked;
    otsija->setPicker(QStringLiteral("ChooseOmaKassa"), [&](zq::ui::LookupRequest& request, const QString&) {
        picked << request.searchText;
        return QStringLiteral("3");
    });
    selectType("KVO");
    engine->CreateDok(0);
    zq::db::QueryDataSet& ds = engine->quRDok();
    ds.edit();
    // Typed text is tried as an id first, then as a name. The picker opens only when the name does
    // not settle on one box, which is why the list is still empty after these first two inputs.
    ds.fieldByName(QStringLiteral("LAHTE_KASSA")).setText(QStringLiteral("2"));
    EXPECT_EQ(ds.value(QStringLiteral("LAHTE_KASSA")).toInt(), 2) << "digits are the id";
    ds.fieldByName(QStringLiteral("LAHTE_KASSA")).setText(QStringLiteral("Põhikassa"));
    EXPECT_EQ(ds.value(QStringLiteral("LAHTE_KASSA")).toInt(), 1) << "one cash box of the name";
    EXPECT_TRUE(picked.isEmpty());
    ds.fieldByName(QStringLiteral("LAHTE_KASSA")).setText(QStringLiteral("Kaupluse kassa"));
    EXPECT_EQ(picked, QStringList{QStringLiteral("Kaupluse kassa")}) << "two share the name";
    EXPECT_EQ(ds.value(QStringLiteral("LAHTE_KASSA")).toInt(), 3);
    ds.post();
    // A picked id goes in as it is.
    engine->SetPickedValue(QStringLiteral("PART_ID"), QStringLiteral("2"));
    EXPECT_EQ(ds.value(QStringLiteral("PART_ID")).toInt(), 2);
    EXPECT_FALSE(ds.isEditing());
    engine->CancelEdit();
}

TEST_F(RDokEngine, PostingVariablesAreAnsweredByExactName) {
    selectType("KSO");
    newDok("9.99");
    zq::autopost::ContInpVar nr(QStringLiteral("DOK_NR"));
    engine->GetContVar(nr);
    EXPECT_EQ(nr.AsInt(), engine->quRDok().value(QStringLiteral("DOK_NR")).toInt());
    zq::autopost::ContInpVar summa(QStringLiteral("SUMMA"));
    engine->GetContVar(summa);
    EXPECT_DOUBLE_EQ(summa.AsDouble(), 9.99);
    // A receipt fills SIHT_KASSA, so its LAHTE_KASSA is NULL. Posting formulas get 0 for it
    // instead of an error.
    zq::autopost::ContInpVar kassa(QStringLiteral("LAHTE_KASSA"));
    engine->GetContVar(kassa);
    EXPECT_EQ(kassa.AsInt(), 0) << "an empty column gives 0";
    zq::autopost::ContInpVar lower(QStringLiteral("dok_nr"));
    try {
        engine->GetContVar(lower);
        ADD_FAILURE() << "case matters";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Tundmatu muutuja: dok_nr funktsioonis TdmRDokDesktop::GetContVar"));
    }
    // A blank name stands for the document's own dataset, while an unknown one gives a null
    // pointer without throwing, so the caller has to test the result.
    EXPECT_EQ(engine->GetDataSetByName(QStringLiteral("  ")), &engine->quRDok());
    EXPECT_EQ(engine->GetDataSetByName(QStringLiteral("L_DOK_READ")), nullptr);
    engine->CancelEdit();
}

// Four documents cover the outcomes: one already posted, one that cannot be posted for lack of a
// date, one valid without an entry, and one not yet confirmed.
TEST_F(RDokEngine, MassPostingPostsTheUnpostedListsProblemsAndSkipsTheRest) {
    selectType("KSO");
    const int posted = newDok("10");
    ASSERT_EQ(engine->PostDok(), 0);
    const int failing = newDok("11");
    engine->quRDok().edit();
    engine->quRDok().fieldByName(QStringLiteral("DOK_KUUP")).clear();
    engine->quRDok().post();
    ASSERT_EQ(engine->PostDok(), 0);
    const int unposted = newDok("12");
    ASSERT_EQ(engine->PostDok(), 0);
    const int fresh = newDok("13");
    engine->CloseDok();
    // A valid document whose entry was never made.
    execAsOwner(
        sysFirma,
        {QStringLiteral("UPDATE R_DOK SET KANDE_HEAD_ID = NULL WHERE R_DOK_HEAD_ID = %1").arg(unposted)});
    // Taken before the run, so that an entry rebuilt without need would show as a changed id.
    const int postedEntry = kanne(posted);
    // Confirming the undated document has already recorded a problem. The table is emptied so that
    // the rows counted at the end can only come from the mass run.
    execAsOwner(sysFirma, {QStringLiteral("DELETE FROM KONTER_PROB")});

    zq::db::Transaction tr(engine->trKanne().database());
    tr.start();
    zq::db::QueryDataSet list(
        tr, QStringLiteral("SELECT * FROM R_DOK WHERE STATE IN (0, 5) ORDER BY R_DOK_HEAD_ID"));
    list.open();
    ASSERT_EQ(list.recordCount(), 4);
    QStringList problems;
    TdmRDokDesktop mass(zq(), *otsija);
    mass.ProblemList = &problems;
    mass.MassOptions.postUnposted = true;
    int steps = 0;
    // The callback returns true each time, so it never stops the run. It is called once for each
    // listed document, the skipped ones included, hence four steps.
    EXPECT_EQ(mass.MassKonteeri(list, sets->cashSet(), true, false, [&] { return ++steps > 0; }), 2)
        << problems.join(u'\n').toStdString();
    EXPECT_EQ(steps, 4);
    tr.commit();

    const auto nr = [&](int id) {
        return value(QStringLiteral("SELECT DOK_NR FROM R_DOK WHERE R_DOK_HEAD_ID = :ID"),
                     {{QStringLiteral("ID"), id}})
            .toString();
    };
    ASSERT_EQ(problems.size(), 2) << problems.join(u'\n').toStdString();
    // Problems follow the order of the list, which is sorted by id, so the undated document comes
    // before the unconfirmed one.
    EXPECT_TRUE(problems[0].startsWith(QStringLiteral("KSO ") + nr(failing) + QStringLiteral(": Viga: ")))
        << problems[0].toStdString();
    EXPECT_EQ(problems[1],
              QStringLiteral("KSO ") + nr(fresh) + QStringLiteral(": VIGA: Ei ole kehtiv dokument"));
    // The document that lacked its entry has a new valid version with one.
    const QVariant newest =
        value(QStringLiteral("SELECT MAX(R_DOK_HEAD_ID) FROM R_DOK WHERE DOK_NR = :NR AND "
                             "DOK_TYYP_KOOD = 'KSO' AND STATE = 0"),
              {{QStringLiteral("NR"), nr(unposted)}});
    // Posting a valid document that lacks an entry makes a new version, so the old id no longer
    // leads to the entry. The newest valid row is found through DOK_NR, which the versions share.
    EXPECT_GT(kanne(newest.toInt()), 0);
    EXPECT_EQ(state(unposted), 1);
    // The posted one was left alone; the failing one is still valid with its
    // problem recorded.
    EXPECT_EQ(kanne(posted), postedEntry);
    EXPECT_EQ(state(posted), 0);
    EXPECT_GE(value(QStringLiteral("SELECT COUNT(*) FROM KONTER_PROB WHERE DOK_KLASS = 1 AND "
                                   "ERR_DESC CONTAINING '(dokumendi konteerimisel)'"))
                  .toInt(),
              1);
    // Mass posting reports an unconfirmed document but does not confirm it.
    EXPECT_EQ(state(fresh), 5);
}

TEST_F(RDokEngine, AStoppedMassPostingKeepsTheDocumentsPostedSoFar) {
    selectType("KVO");
    QList<int> ids;
    for (const char* summa : {"1", "2", "3"}) {
        ids << newDok(summa, "LAHTE_KASSA");
        ASSERT_EQ(engine->PostDok(), 0);
    }
    engine->CloseDok();
    // All three links are cleared, so each document would be posted if the run were not stopped.
    for (int id : ids)
        execAsOwner(
            sysFirma,
            {QStringLiteral("UPDATE R_DOK SET KANDE_HEAD_ID = NULL WHERE R_DOK_HEAD_ID = %1").arg(id)});
    zq::db::Transaction tr(engine->trKanne().database());
    tr.start();
    zq::db::QueryDataSet list(tr,
                              QStringLiteral("SELECT * FROM R_DOK WHERE STATE = 0 ORDER BY R_DOK_HEAD_ID"));
    list.open();
    QStringList problems;
    TdmRDokDesktop mass(zq(), *otsija);
    mass.ProblemList = &problems;
    mass.MassOptions.postUnposted = true;
    int steps = 0;
    // The callback is asked before a document is handled. It returns true for steps 1 and 2 and
    // false at step 3, so the third document is not touched.
    EXPECT_EQ(mass.MassKonteeri(list, sets->cashSet(), true, false, [&] { return ++steps <= 2; }), 2);
    tr.commit();
    EXPECT_EQ(state(ids[0]), 1);
    EXPECT_EQ(state(ids[1]), 1);
    EXPECT_EQ(state(ids[2]), 0) << "the run stopped before the third";
    // The two new versions have entries. The third document is valid too, but its link is still
    // NULL, so it is not counted.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM R_DOK WHERE DOK_TYYP_KOOD = 'KVO' AND STATE = 0 AND "
                                   "KANDE_HEAD_ID IS NOT NULL"))
                  .toInt(),
              2);
}

} // namespace
} // namespace zq::test
