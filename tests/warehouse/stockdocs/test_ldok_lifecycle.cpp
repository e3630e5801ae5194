// The stock-document engine against the company's procedures: numbering,
// states, versions, the stock check and the linked entry.

#include "core/util/error.h"
#include "tests/warehouse/stockdocs/ldok_fixture.h"

namespace zq::test {
namespace {

using zq::stockdocs::TdmLDokDesktop;

// The tests share a set of head states, as their checks show: 5 is a new document not yet
// confirmed, 0 confirmed, 3 the copy being corrected, 4 the version that copy was made from, and 2
// deleted. The engine's calls answer 0 when they succeed and a negative code when they refuse.
// EditDok is different: its success is the positive id of the copy.
class LDokLifecycle : public LDokTest {};

TEST_F(LDokLifecycle, AMissingVersionOpensNothing) {
    // A failed open must leave the engine as if nothing was tried: head id 0, state -1 and no
    // transaction left running.
    EXPECT_EQ(engine->OpenDok(424242), -1);
    EXPECT_EQ(engine->GetOpenHeadId(), 0);
    EXPECT_EQ(engine->GetState(), -1);
    EXPECT_FALSE(engine->trKanne().isActive());
}

TEST_F(LDokLifecycle, AReceiptIsNumberedConfirmedEditedAsANewVersionAndCancelledBack) {
    selectType("SL");
    // The argument is the warehouse column of the head that the document fills: SIHT_LADU, the
    // target, for receipts and LAHTE_LADU for sales.
    const int id = newDok("SIHT_LADU");
    EXPECT_EQ(engine->GetState(), 5);
    EXPECT_TRUE(engine->Editing());
    EXPECT_FALSE(engine->LinkedEntryOpen()) << "the receipt type does not post";
    addRow(QStringLiteral("PLIIATS"), QStringLiteral("10"), QStringLiteral("0.30"));
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    EXPECT_EQ(engine->GetState(), 0);
    EXPECT_FALSE(engine->Editing());
    ASSERT_EQ(engine->CloseDok(), 0);
    EXPECT_EQ(headState(id), 0);
    EXPECT_EQ(
        value(QStringLiteral("SELECT CAST(LAOJAAK AS VARCHAR(20)) FROM L_DOK_READ WHERE L_DOK_HEAD_ID = :ID"),
              {{QStringLiteral("ID"), id}})
            .toString(),
        QStringLiteral("110.0000"))
        << "the demo's opening stock of 100 and the 10 received";

    // A second receipt takes the next number of the type.
    const int second = newDok("SIHT_LADU");
    // The second receipt is still unconfirmed here, so its number is given at creation and not by
    // PostDok.
    EXPECT_EQ(value(QStringLiteral("SELECT DOK_NR FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"),
                    {{QStringLiteral("ID"), second}})
                  .toInt(),
              value(QStringLiteral("SELECT DOK_NR FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"),
                    {{QStringLiteral("ID"), id}})
                      .toInt() +
                  1);
    // A new document has no earlier version to fall back to, so the cancel answers -11 and leaves
    // no head open. Cancelling a copy, further down, answers 0 instead.
    EXPECT_EQ(engine->CancelEdit(), -11) << "a new document that is cancelled is gone";
    EXPECT_EQ(engine->GetOpenHeadId(), 0);
    // The row itself is removed. DeleteDok on a confirmed document works otherwise: it keeps the
    // row and sets its state to 2.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"),
                    {{QStringLiteral("ID"), second}})
                  .toInt(),
              0);

    ASSERT_EQ(engine->OpenDok(id), 0);
    // The confirmed version is not changed in place. EditDok makes a copy with its own head id and
    // the same rows, moves the engine onto it as version 2 in state 3, and puts the original into
    // state 4 for as long as the correction lasts.
    const int copy = engine->EditDok(false, false);
    ASSERT_GT(copy, 0);
    EXPECT_EQ(engine->GetState(), 3);
    EXPECT_EQ(engine->GetOpenVersioon(), 2);
    EXPECT_EQ(engine->quLDokRead().recordCount(), 1);
    EXPECT_EQ(headState(id), 4);

    // The version under correction cannot be copied again.
    TdmLDokDesktop other(zq(), *otsija);
    // A second engine on the same company plays another user. State 4 does not stop it from
    // reading the document, but EditDok answers -4 and leaves it standing on the version it had
    // opened.
    ASSERT_EQ(other.OpenDok(id), 0);
    EXPECT_EQ(other.EditDok(false, false), -4);
    EXPECT_EQ(other.GetOpenHeadId(), id);
    EXPECT_EQ(other.GetResultText(-4),
              QStringLiteral("DOKUMENT ON REDIGEERIMISE SEISUS KELLEGI TEISE POOLT?"));
    other.CloseDok();

    // The cancel drops the copy, puts the original back from state 4 to 0 and leaves the engine
    // open on it, so no new OpenDok is needed.
    EXPECT_EQ(engine->CancelEdit(), 0);
    EXPECT_EQ(engine->GetOpenHeadId(), id);
    EXPECT_EQ(engine->GetState(), 0);
    engine->CloseDok();
    EXPECT_EQ(headState(copy), 0) << "the copy is gone";
    EXPECT_EQ(headState(id), 0);
}

TEST_F(LDokLifecycle, AnIssueBeyondTheStockIsRefusedAndStaysEditable) {
    selectType("SL");
    newDok("SIHT_LADU");
    addRow(QStringLiteral("VIHIK"), QStringLiteral("3"), QStringLiteral("1"));
    ASSERT_EQ(engine->PostDok(), 0);
    engine->CloseDok();

    storeSalesDescription();
    selectType("MYA");
    const int id = newDok("LAHTE_LADU");
    // The demo's opening stock of 40 and the 3 received are 43.
    addRow(QStringLiteral("VIHIK"), QStringLiteral("45"), QStringLiteral("1.20"));
    // 45 asked against 43 in stock is 2 too many, and the confirm answers -20 without changing the
    // state.
    EXPECT_EQ(engine->PostDok(), -20);
    // This code has no text of its own, so the answer is the general word with the number after
    // it.
    EXPECT_EQ(engine->GetResultText(-20), QStringLiteral("VIGA -20"));
    EXPECT_EQ(engine->GetState(), 5);
    EXPECT_TRUE(engine->Editing());
    EXPECT_EQ(engine->quLDokRead().recordCount(), 1) << "the rows typed stay";
    // Closing after a refused confirm does not discard the document: it stays stored in state 5
    // and can be opened again.
    engine->CloseDok();
    EXPECT_EQ(headState(id), 5);
}

TEST_F(LDokLifecycle, ASalesInvoiceIsConfirmedWithItsEntryAndDeletedWithIt) {
    storeSalesDescription();
    selectType("SL");
    newDok("SIHT_LADU");
    addRow(QStringLiteral("RAAMAT"), QStringLiteral("4"), QStringLiteral("10"));
    ASSERT_EQ(engine->PostDok(), 0);
    engine->CloseDok();

    selectType("MYA");
    const int id = newDok("LAHTE_LADU");
    // The sales type posts, so its entry is open from the moment the document is created, before
    // any row or confirm. The receipt type above has none.
    EXPECT_TRUE(engine->LinkedEntryOpen());
    addRow(QStringLiteral("RAAMAT"), QStringLiteral("2"), QStringLiteral("25"));
    addRow(QStringLiteral("TRANSPORT"), QStringLiteral("10"), QStringLiteral("0.8"));
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    engine->CloseDok();
    const int kanne = value(QStringLiteral("SELECT KANDE_HEAD_ID FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"),
                            {{QStringLiteral("ID"), id}})
                          .toInt();
    ASSERT_GT(kanne, 0);
    EXPECT_EQ(value(QStringLiteral("SELECT STATE || '/' || PARITOLU FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                    {{QStringLiteral("H"), kanne}})
                  .toString(),
              QStringLiteral("0/42"));
    // The entry's debit side is the sum of both rows: 2 x 25 + 10 x 0.8 = 50 + 8 = 58.
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT CAST(SUM(D_SUM) AS DOUBLE PRECISION) FROM KANDE_READ WHERE HEAD_ID = :H"),
                    {{QStringLiteral("H"), kanne}})
                  .toDouble(),
              58.0);

    // The entry takes the journal's system number of its type; the next
    // invoice still takes the next number of the invoices' own series.
    const auto dokNr = [this](int head) {
        return value(QStringLiteral("SELECT DOK_NR FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"),
                     {{QStringLiteral("ID"), head}})
            .toInt();
    };
    const int next = newDok("LAHTE_LADU");
    addRow(QStringLiteral("RAAMAT"), QStringLiteral("1"), QStringLiteral("25"));
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    engine->CloseDok();
    EXPECT_EQ(dokNr(next), dokNr(id) + 1);
    const int third = newDok("LAHTE_LADU");
    // The third invoice has its number while still unconfirmed. The two entries made in between
    // have not used up numbers of this series.
    EXPECT_EQ(dokNr(third), dokNr(next) + 1);
    EXPECT_EQ(engine->CancelEdit(), -11);

    ASSERT_EQ(engine->OpenDok(id), 0);
    EXPECT_TRUE(engine->LinkedEntryOpen());
    // Deleting marks both the document and its entry with state 2; neither row is removed, so the
    // entry's id can still be looked up afterwards.
    EXPECT_EQ(engine->DeleteDok(), 0);
    EXPECT_EQ(headState(id), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT STATE FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                    {{QStringLiteral("H"), kanne}})
                  .toInt(),
              2);
}

TEST_F(LDokLifecycle, AConfirmWhoseEntryFailsLeavesNothingHalfWritten) {
    // The journal's sales description asks for variables a stock document
    // does not have: its entry cannot be made.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE TEH_LIIK SET KONT_ID = 1 WHERE TEH_LIIK_KOOD = 'MYA'")});
    selectType("SL");
    newDok("SIHT_LADU");
    addRow(QStringLiteral("PLIIATS"), QStringLiteral("5"), QStringLiteral("0.3"));
    ASSERT_EQ(engine->PostDok(), 0);
    engine->CloseDok();

    selectType("MYA");
    const int id = newDok("LAHTE_LADU");
    // The head already carries the id of its entry before the confirm. It is kept here so that the
    // entry can be looked up after the failure.
    const int kanne = engine->quLDokHead().value(QStringLiteral("KANDE_HEAD_ID")).toInt();
    ASSERT_GT(kanne, 0);
    addRow(QStringLiteral("PLIIATS"), QStringLiteral("2"), QStringLiteral("0.5"));
    // The answer has to be ready beforehand, because a dialog raised inside PostDok could not be
    // answered once the call has returned.
    dialogs.Answer(zq::util::DialogAnswer::Ok, QString());
    EXPECT_NE(engine->PostDok(), 0);
    // The ending of the message tells at which step the confirm failed, here the making of the
    // entry. The same text stands first in the list of problems.
    EXPECT_TRUE(engine->LastPostError().endsWith(QStringLiteral(" (dokumendi konteerimisel)")))
        << engine->LastPostError().toStdString();
    EXPECT_EQ(engine->GetState(), 5);
    EXPECT_EQ(engine->quLDokRead().recordCount(), 1);
    EXPECT_EQ(engine->Problems().value(0), engine->LastPostError());
    engine->CloseDok();
    EXPECT_EQ(headState(id), 5) << "no document without its entry";
    // The confirm must be undone as a whole: neither a row of the document nor the head of its
    // entry may be left in state 0 while the document itself is in 5.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM L_DOK_READ WHERE L_DOK_HEAD_ID = :ID AND STATE = 0"),
                    {{QStringLiteral("ID"), id}})
                  .toInt(),
              0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE HEAD_ID = :H AND STATE = 0"),
                    {{QStringLiteral("H"), kanne}})
                  .toInt(),
              0);
}

TEST_F(LDokLifecycle, TheDemoSalesInvoiceConfirmsIntoABalancedEntryWithItsVat) {
    selectType("SL");
    newDok("SIHT_LADU");
    addRow(QStringLiteral("RAAMAT"), QStringLiteral("5"), QStringLiteral("12"));
    addRow(QStringLiteral("PLIIATS"), QStringLiteral("100"), QStringLiteral("0.2"));
    ASSERT_EQ(engine->PostDok(), 0);
    engine->CloseDok();

    selectType("MYA");
    const int id = newDok("LAHTE_LADU");
    addRow(QStringLiteral("RAAMAT"), QStringLiteral("2"), QStringLiteral("25"));
    addRow(QStringLiteral("PLIIATS"), QStringLiteral("10"), QStringLiteral("0.5"));
    // 50.00 at 9 % and 5.00 at 24 %: VAT 4.50 + 1.20; each row posts its own
    // revenue and its VAT, each rate apart (their goods are counted by the
    // demo's stocktaking in March: no cost yet).
    EXPECT_EQ(engine->quLDokHead().fieldByName(QStringLiteral("KAIBEMAKS_VAL")).asDecimal(),
              zq::Decimal::fromString(u"5.70"));
    // Net 50.00 + 5.00 and VAT 5.70 make 60.70. The head's totals are already right before
    // PostDok, so they follow the rows as these are added.
    EXPECT_EQ(engine->quLDokHead().fieldByName(QStringLiteral("KOIK_KOKKU_VAL")).asDecimal(),
              zq::Decimal::fromString(u"60.70"));
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    engine->CloseDok();
    const QVariantMap doc{{QStringLiteral("ID"), id}};
    // Each line is debit less credit, so credits come out negative, and COALESCE keeps an empty
    // side from turning the difference into NULL. The order by REA_ID makes the text comparable.
    // The entry balances: 60.70 - 50.00 - 4.50 - 5.00 - 1.20 = 0.
    EXPECT_EQ(value(QStringLiteral("SELECT LIST(X, ' ') FROM (SELECT R.KONTO_NR || ':' || "
                                   "CAST(COALESCE(R.D_SUM, 0) - COALESCE(R.K_SUM, 0) AS NUMERIC(18,2)) AS X "
                                   "FROM L_DOK_HEAD H JOIN KANDE_READ R ON R.HEAD_ID = H.KANDE_HEAD_ID "
                                   "WHERE H.L_DOK_HEAD_ID = :ID ORDER BY R.REA_ID)"),
                    doc)
                  .toString()
                  .toStdString(),
              "1200:60.70 4000:-50.00 2260:-4.50 4000:-5.00 2260:-1.20");
}

TEST_F(LDokLifecycle, AnEditableVersionWhoseEntryIsGoneOpensWithAProblem) {
    selectType("SL");
    const int id = newDok("SIHT_LADU");
    // The receipt has no entry of its own, so the head is given the id of one that does not exist.
    // The document is never confirmed, so it is opened again as an editable version.
    setHead("KANDE_HEAD_ID", 999999);
    engine->quLDokHead().post();
    engine->CloseDok();
    // A missing entry does not stop the open: it answers 0, and the fault is told through
    // Problems.
    ASSERT_EQ(engine->OpenDok(id), 0);
    EXPECT_FALSE(engine->LinkedEntryOpen());
    EXPECT_EQ(engine->Problems().value(0), QStringLiteral("Seotud kanne puudu"));
}

TEST_F(LDokLifecycle, AReaderCanNeitherCreateNorConfirmADocument) {
    selectType("SL");
    const int id = newDok("SIHT_LADU");
    engine->CloseDok();
    // The engine was built on the lookup module and both on the login's data, so they are taken
    // down in the reverse order and built up again under the new user.
    engine.reset();
    otsija.reset();
    dm.reset();
    addUser(QStringLiteral("LAOLUGEJA"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"), 1);
    dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Finance);
    ASSERT_EQ(dm->Login(QStringLiteral("laolugeja"), QString(), QString()), zq::maindata::LoginResult::Ok);
    dm->OpenFirma(QStringLiteral("DEMO"), {}, {}, QStringLiteral("ACCOUNTANT"));
    otsija = std::make_unique<zq::lookup::TdmOtsija>(zq());
    engine = std::make_unique<zq::stockdocs::TdmLDokDesktop>(zq(), *otsija);
    selectType("SL");
    // Counted before the refused create, so that the same number afterwards proves no head was
    // left behind.
    const int before = value(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD")).toInt();
    EXPECT_EQ(engine->CreateDok(0, QString()), -4);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD")).toInt(), before);
    ASSERT_EQ(engine->OpenDok(id), 0) << "reading is allowed";
    // The procedure is called directly, past the engine's own checks, so a reader is refused even
    // when PostDok is not the way in.
    EXPECT_THROW(zq::db::selectValue(engine->trKanne(), QStringLiteral("SELECT RESULT FROM POST_L_DOK(:H)"),
                                     {{QStringLiteral("H"), id}}),
                 zq::util::EZQError);
    // Ends the transaction in which the call failed before the state is read again.
    engine->trKanne().rollback();
    EXPECT_EQ(headState(id), 5);
}

TEST_F(LDokLifecycle, ProcedureResultTexts) {
    const struct {
        // Zero and positive codes all read as OK, as 7 shows. A negative code has its own text or,
        // like -42, the general word with the number. No document is opened for this, since the
        // text depends on the code alone.
        int code;
        const char* text;
    } cases[] = {{0, "OK"},
                 {1, "OK"},
                 {7, "OK"},
                 {-2, "OLEMASOLEVAT DOKUMENTI EI TOHI REDIGEERIDA"},
                 {-5, "DOKUMENT ON TUNDMATU"},
                 {-6, "DOKUMENT ON KUSTUTATUD"},
                 {-7, "DOKUMENT ON PARANDATUD"},
                 {-9, "DOKUMENT ON KOONDATUD"},
                 {-10, "DOKUMENT ON KOONDAV"},
                 {-11, "PERIOODILE ON INVENTUUR JUBA TEHTUD"},
                 {-42, "VIGA -42"}};
    for (const auto& c : cases)
        EXPECT_EQ(engine->GetResultText(c.code), QString::fromUtf8(c.text)) << c.code;
}

} // namespace
} // namespace zq::test
