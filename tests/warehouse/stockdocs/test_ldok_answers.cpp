// What a stock document answers to the journal engine: its type and new
// documents, result texts, amounts, dates and ids of the head, the
// sub-ledger ids, problem reports, the period lock and the recalculation
// stamp, against the company's own procedures.

#include "core/util/error.h"
#include "tests/warehouse/stockdocs/ldok_fixture.h"

namespace zq::test {
namespace {

using zq::util::EZQError;

// Calls the stock-document engine's answering methods one by one and compares them with fixed
// texts, amounts and dates or with what the database stores. A test binds a type, makes a document
// with newDok, sets head fields and then asks the engine. Two ways of binding are used: selectType
// hands over a description directly, while SetDokTyyp and NewDok look a code up in the sets given
// by useTypes. Tests that leave the head under edit cancel the dataset first and the document
// after it. Stored results are read by SQL apart from the engine, so a change made through its
// transaction is committed before it is read.
class LDokAnswers : public LDokTest {
protected:
    // Needed before SetDokTyyp or NewDok, which take a code and find its description in these
    // sets. The types are loaded first, so that there is something to find.
    void useTypes() {
        sets->LoadDokTypes(false);
        engine->SetDokDescSets(sets.get());
    }
    // The column goes into the SELECT as an expression, so a caller can join several fields into
    // one text, as RES_V_ID || '/' || RES_LAEK_ID does to give 41/42. A NULL comes back as an
    // empty string.
    QString headSql(const char* column, int id) {
        return value(QStringLiteral("SELECT %1 FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID")
                         .arg(QLatin1String(column)),
                     {{QStringLiteral("ID"), id}})
            .toString();
    }
};

TEST_F(LDokAnswers, ResultTextsOfTheProcedures) {
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {0, "OK"},
        {1, "OK"},
        {7, "OK"},
        {-1, "VIGA -1"},
        {-2, "OLEMASOLEVAT DOKUMENTI EI TOHI REDIGEERIDA"},
        {-3, "VIGA -3"},
        {-4, "DOKUMENT ON REDIGEERIMISE SEISUS KELLEGI TEISE POOLT?"},
        {-5, "DOKUMENT ON TUNDMATU"},
        {-6, "DOKUMENT ON KUSTUTATUD"},
        {-7, "DOKUMENT ON PARANDATUD"},
        {-8, "DOKUMENT ON KREDITEERITUD"},
        {-9, "DOKUMENT ON KOONDATUD"},
        {-10, "DOKUMENT ON KOONDAV"},
        {-11, "PERIOODILE ON INVENTUUR JUBA TEHTUD"},
        {-12, "VIGA -12"},
        {-30,
         "Sama arve peal ei ole tavalised ja pöördmaksustatavad artiklid samaaegselt lubatud (KMS erikord "
         "§41 prim 1)"},
    };
    // Zero and positive codes all read "OK". A negative code without a text of its own, such as
    // -1, -3 or -12, becomes "VIGA" and the number.
    for (const auto& c : cases)
        EXPECT_EQ(engine->GetResultText(c.code), QString::fromUtf8(c.text)) << c.code;
}

// The procedures' own codes come back as their texts.
TEST_F(LDokAnswers, TheProceduresRefusalsReadAsTheirTexts) {
    useTypes();
    engine->SetDokTyyp(QStringLiteral("SL"));
    const int id = newDok("SIHT_LADU");
    addRow(QStringLiteral("PLIIATS"), QStringLiteral("1"), QStringLiteral("1"));
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    // The posted document is put under edit again and left so, which is the state the second
    // engine has to run into.
    ASSERT_GT(engine->EditDok(false, false), 0);
    // A separate engine on the same data plays the other user. It may open the document, and only
    // its attempt to edit is refused.
    zq::stockdocs::TdmLDokDesktop other(zq(), *otsija);
    ASSERT_EQ(other.OpenDok(id), 0);
    const int refused = other.EditDok(false, false);
    EXPECT_EQ(refused, -4);
    EXPECT_EQ(other.GetResultText(refused),
              QStringLiteral("DOKUMENT ON REDIGEERIMISE SEISUS KELLEGI TEISE POOLT?"));
    // The refused engine lets go of the document first; then the first one gives up its edit, so
    // nothing stays under edit.
    other.CloseDok();
    engine->CancelEdit();
}

TEST_F(LDokAnswers, ATypeIsBoundByItsCodeAndNewDocumentsAreMadeThroughIt) {
    useTypes();
    engine->SetDokTyyp(QStringLiteral("SL"));
    EXPECT_EQ(engine->DokTyypKood(), QStringLiteral("SL"));
    EXPECT_EQ(engine->GetTehLiikKood(), QStringLiteral("SL"));

    try {
        // An unknown code must throw before anything is bound; the check after the catch relies on
        // SL still being the type.
        engine->SetDokTyyp(QStringLiteral("POLE"));
        ADD_FAILURE() << "an unknown type binds nothing";
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Puudub tehinguliigi 'POLE' kirjeldus"));
    }
    EXPECT_EQ(engine->GetTehLiikKood(), QStringLiteral("SL")) << "the previous type stays";

    // The engine's own type is not looked up again.
    const int read = sets->streamsRead();
    // The engine already has SL bound, so the count of reads must not move.
    const int id = engine->NewDok(QStringLiteral("SL"), QStringLiteral("  123  "));
    EXPECT_GT(id, 0);
    EXPECT_EQ(sets->streamsRead(), read);
    // A document just made by NewDok and not yet confirmed is in state 5; a confirmed one has
    // state 0 in the other tests.
    EXPECT_EQ(engine->GetState(), 5);
    // Both parts are trimmed by the query itself, so blanks around the stored values do not affect
    // this comparison.
    EXPECT_EQ(headSql("TRIM(DOK_TYYP_KOOD) || '/' || TRIM(VIITENUMBER)", id), QStringLiteral("SL/123"));

    // Another type switches first.
    const int sale = engine->NewDok(QStringLiteral("MYA"), QString());
    EXPECT_GT(sale, id);
    EXPECT_EQ(engine->GetTehLiikKood(), QStringLiteral("MYA"));
    EXPECT_EQ(headSql("TRIM(TEH_LIIK_KOOD)", sale), QStringLiteral("MYA"));
    engine->CancelEdit();
}

// NewDok reports failure by raising, unlike EditDok and PostDok, which return a code. The type is
// bound before the table is changed, so the error can come only from making the document, and its
// code stands in brackets in the message.
TEST_F(LDokAnswers, ANewDocumentThatCannotBeMadeRaises) {
    useTypes();
    engine->SetDokTyyp(QStringLiteral("SL"));
    // The numbering procedure refuses: nobody may create stock documents.
    execAsOwner(sysFirma,
                {QStringLiteral("ALTER TABLE L_DOK_HEAD ADD CONSTRAINT CHK_TEST_NO_NEW CHECK (DOK_NR < 0)")});
    try {
        engine->NewDok(QStringLiteral("SL"), QString());
        ADD_FAILURE();
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Viga laodokumendi moodustamisel (-4)"));
    }
}

TEST_F(LDokAnswers, TheAmountToBePaid) {
    selectType("MYA");
    newDok("LAHTE_LADU");
    // Sets the amounts so that the computed sum is 100.00 - 50.00 - 20.00 = 30.00. The argument is
    // the amount stored in the head itself; null clears that field.
    auto setAmounts = [&](const char* shown) {
        setHead("KOIK_KOKKU_VAL", zq::Decimal::fromString(u"100.00").toVariant());
        setHead("KLIENT_MAKSIS_VAL", zq::Decimal::fromString(u"50.00").toVariant());
        setHead("KLIENDILE_TAGASI_VAL", zq::Decimal().toVariant());
        setHead("ETTEMAKS_LAEKUNUD_VAL", zq::Decimal::fromString(u"20.00").toVariant());
        setHead("DOK_TASUMISELE_KUULUB_VAL",
                shown ? zq::Decimal::fromString(QString::fromLatin1(shown)).toVariant() : QVariant());
    };
    zq::ui::LDokForm form;
    // The engine works with this very form and not a copy: the control added to it further down
    // changes the next answer without another SetFormDesc.
    engine->SetFormDesc(&form);
    // The head holds 12.345 now, but with no control for the field on the form the computed 30.00
    // is given.
    setAmounts("12.345");
    EXPECT_EQ(engine->GetTasumiseleKuuluv().toString(), QStringLiteral("30.00"))
        << "no such control on the form";

    form.AddControl(QStringLiteral("DOK_TASUMISELE_KUULUB_VAL"), QStringLiteral("Tasuda"),
                    QStringLiteral("DOK_TASUMISELE_KUULUB_VAL"), true, true, false);
    // The half goes to the even neighbour, so 12.345 becomes 12.34, where rounding halves up would
    // give 12.35.
    EXPECT_EQ(engine->GetTasumiseleKuuluv().toString(), QStringLiteral("12.34")) << "bank rounding";
    EXPECT_EQ(engine->GetDokSumma().toString(), QStringLiteral("12.34"));
    // The control is still on the form, but an empty field has nothing to show, so the computed
    // amount returns.
    setAmounts(nullptr);
    EXPECT_EQ(engine->GetTasumiseleKuuluv().toString(), QStringLiteral("30.00"));

    // Change given back counts against what the client paid; the amount may
    // come out negative.
    setHead("KLIENT_MAKSIS_VAL", zq::Decimal::fromString(u"150.00").toVariant());
    // The client's net payment is 150.00 - 10.00 = 140.00, and 100.00 - 140.00 - 20.00 gives
    // -60.00. The head's own amount is still empty from the step before, so the sum is computed.
    setHead("KLIENDILE_TAGASI_VAL", zq::Decimal::fromString(u"10.00").toVariant());
    EXPECT_EQ(engine->GetTasumiseleKuuluv().toString(), QStringLiteral("-60.00"));
    // The head's pending field changes are dropped before the engine cancels the document they
    // belong to.
    engine->quLDokHead().cancel();
    engine->CancelEdit();
}

TEST_F(LDokAnswers, DatesOfTheHead) {
    selectType("MYA");
    newDok("LAHTE_LADU");
    const QDate given(2026, 3, 1);
    EXPECT_EQ(engine->GetDateOrToday(given), given);
    EXPECT_EQ(engine->GetMaksustamisKuup(given), given);
    // With no date given, the answer falls back to the document date that newDok has set.
    EXPECT_EQ(engine->GetDateOrToday(QDate()), QDate(2026, 1, 15));
    EXPECT_EQ(engine->GetMaksustamisKuup(QDate()), QDate(2026, 1, 15))
        << "no taxation date: the document date";
    setHead("MAKSUSTAMIS_KUUP", QDate(2026, 1, 20));
    // Once the head has a taxation date, it goes before the document date; a date passed in would
    // still win over both.
    EXPECT_EQ(engine->GetMaksustamisKuup(QDate()), QDate(2026, 1, 20));
    setHead("MAKSUSTAMIS_KUUP", QVariant());
    setHead("DOK_KUUP", QVariant());
    // With the document date cleared as well, the last resort is the current day.
    EXPECT_EQ(engine->GetDateOrToday(QDate()), QDate::currentDate());
    EXPECT_EQ(engine->GetMaksustamisKuup(QDate()), QDate::currentDate());

    setHead("DOK_KUUP", QDate(2026, 1, 15));
    setHead("MAKSETAHTAEG", QDate(2026, 2, 14));
    EXPECT_EQ(engine->GetMakseKuup(), QDate(2026, 2, 14));
    setHead("MAKSETAHTAEG", QVariant());
    EXPECT_EQ(engine->GetMakseKuup(), QDate(2026, 1, 15)) << "no due date and no term: the document date";
    engine->quLDokHead().cancel();
    engine->CancelEdit();
}

TEST_F(LDokAnswers, IdsAmountsAndTextsOfTheHead) {
    selectType("MYA");
    const int id = newDok("LAHTE_LADU");
    setHead("MAKSJA_PART_ID", 2);
    // The ids are cleared on purpose: the engine must answer 0 for an empty one, so callers need
    // not deal with NULL.
    setHead("LEPING_ID", QVariant());
    setHead("MAKSE_T_ID", QVariant());
    setHead("TEHING_ID", QVariant());
    setHead("KOIK_KOKKU_VAL", zq::Decimal::fromString(u"81.50").toVariant());
    setHead("ETTEMAKS_VAL", zq::Decimal::fromString(u"10.00").toVariant());
    setHead("DOK_TEG_NR", QStringLiteral("A-17"));
    setHead("DOK_TEG_NIMI", QStringLiteral("Arve"));
    EXPECT_EQ(engine->GetDokId(), id);
    // For a new document the one being edited is the document itself, so both ids are the same.
    EXPECT_EQ(engine->GetEditDokId(), id);
    EXPECT_EQ(engine->GetDokKlass(), 2);
    EXPECT_EQ(engine->GetMaksjaPartId(), 2);
    EXPECT_EQ(engine->GetHeadLepingId(), 0);
    EXPECT_EQ(engine->GetMakseTId(), 0);
    EXPECT_EQ(engine->GetTehingId(), 0);
    // Rescaled to two places so that the text comparison does not depend on the scale the field
    // carries.
    EXPECT_EQ(engine->GetKoikKokkuVal().rescaled(2).toString(), QStringLiteral("81.50"));
    EXPECT_EQ(engine->GetEttemaksVal().rescaled(2).toString(), QStringLiteral("10.00"));
    EXPECT_EQ(engine->GetDokTegNr(), QStringLiteral("A-17"));
    EXPECT_EQ(engine->GetDokTegNimi(), QStringLiteral("Arve"));
    // The document has no rows at all, and the check must still let it through.
    EXPECT_TRUE(engine->CheckRowsBeforePost());
    EXPECT_TRUE(engine->DefersCommit()) << "the stock engine commits its document itself";
    engine->quLDokHead().cancel();
    engine->CancelEdit();
}

TEST_F(LDokAnswers, SubLedgerIdsAreWrittenIntoTheHead) {
    selectType("MYA");
    const int id = newDok("LAHTE_LADU");
    // newDok has posted the head, so SetResIds meets a browsed dataset here and has to open and
    // post it by itself.
    ASSERT_FALSE(engine->quLDokHead().isEditing());
    engine->SetResIds(41, 42);
    EXPECT_FALSE(engine->quLDokHead().isEditing()) << "a browsed head is posted again";
    // The engine's transaction is committed but kept open, which makes the ids visible to the
    // query that follows.
    engine->trKanne().commitRetaining();
    EXPECT_EQ(headSql("RES_V_ID || '/' || RES_LAEK_ID", id), QStringLiteral("41/42"));
    // Zero means no sub-ledger row and is stored as NULL. The COALESCE to -1 below tells that NULL
    // from a stored zero.
    engine->SetResIds(0, 0);
    engine->trKanne().commitRetaining();
    EXPECT_EQ(headSql("COALESCE(RES_V_ID, -1) || '/' || COALESCE(RES_LAEK_ID, -1)", id),
              QStringLiteral("-1/-1"));

    // A head under edit stays under edit.
    setHead("SELGITUS", QStringLiteral("x"));
    // The same call under edit only sets the fields: 7 is there to read, 0 has become NULL, and
    // posting is left to whoever began the edit.
    engine->SetResIds(7, 0);
    EXPECT_TRUE(engine->quLDokHead().isEditing());
    EXPECT_EQ(engine->quLDokHead().value(QStringLiteral("RES_V_ID")).toInt(), 7);
    EXPECT_TRUE(engine->quLDokHead().value(QStringLiteral("RES_LAEK_ID")).isNull());
    engine->quLDokHead().cancel();
    engine->CancelEdit();
}

TEST_F(LDokAnswers, WarningsOfAMassPostingGoToItsListAndProblemsAreRecorded) {
    selectType("MYA");
    const int id = newDok("LAHTE_LADU");
    // A known number, because the text in the list begins with the type and the number, "MYA 15:
    // ".
    setHead("DOK_NR", 15);
    engine->quLDokHead().post();
    QStringList problems;
    engine->ProblemList = &problems;
    engine->ShowWarning(QStringLiteral("Konto puudub"));
    EXPECT_EQ(problems, QStringList{QStringLiteral("MYA 15: Konto puudub")});
    // While a list is set, the warning goes there and no dialog may open, as nobody attends a mass
    // posting.
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    // The list is a local of this test, so the engine is made to let go of it before the rest
    // runs.
    engine->ProblemList = nullptr;

    // Longer than what is kept: of the 300 characters the first 200 are stored.
    const QString longText = QString(300, u'x');
    // The second argument ends up in IS_OK as given, 1 here and 0 for the next report.
    engine->ReportProblem(longText, 1);
    engine->ReportProblem(QStringLiteral("Teine"), 0);
    engine->trKanne().commitRetaining();
    // The row is found by its first letter, since the stored text is shorter than the one
    // reported. The number 15 and both type codes are taken from the open document.
    EXPECT_EQ(
        value(QStringLiteral("SELECT CHAR_LENGTH(ERR_DESC) || '/' || IS_OK || '/' || DOK_KLASS || '/' || "
                             "DOK_NR || '/' || TRIM(DOK_TYYP_KOOD) || '/' || TRIM(TEH_LIIK_KOOD) FROM "
                             "KONTER_PROB WHERE DOK_ID = :ID AND ERR_DESC STARTING WITH 'x'"),
              {{QStringLiteral("ID"), id}})
            .toString(),
        QStringLiteral("200/1/2/15/MYA/MYA"));
    EXPECT_EQ(value(QStringLiteral("SELECT IS_OK FROM KONTER_PROB WHERE DOK_ID = :ID AND ERR_DESC = 'Teine'"),
                    {{QStringLiteral("ID"), id}})
                  .toInt(),
              0);
    engine->CancelEdit();
}

TEST_F(LDokAnswers, TheStocktakingNoticeNamesTheItem) {
    selectType("MYA");
    newDok("LAHTE_LADU");
    engine->ShowInventuurisTeade(QStringLiteral("PLIIATS"));
    // Once set, the details follow the notice after an empty line; the first notice was shown
    // without them.
    engine->InventuurisDetails = QStringLiteral("Inventuur nr 3");
    // An item that does not exist still gets its notice, with an empty name between the quotes.
    engine->ShowInventuurisTeade(QStringLiteral("POLE"));
    EXPECT_EQ(dialogs.Messages(),
              (QStringList{QStringLiteral("Artikkel PLIIATS: 'Harilik pliiats' on inventuuris!"),
                           QStringLiteral("Artikkel POLE: '' on inventuuris!\n\nInventuur nr 3")}));
    engine->CancelEdit();
}

TEST_F(LDokAnswers, ALockedWarehousePeriodStopsThePosting) {
    selectType("MYA");
    newDok("LAHTE_LADU");
    // No lock covers the document's 15 January yet, so the same call that fails below must pass
    // here.
    EXPECT_NO_THROW(engine->CheckDocPeriodLock());
    execAsOwner(sysCentral, {QStringLiteral("INSERT INTO FIR_LUKK (FIR_KOOD, MOODULI_ID, LUKUS_KUNI) "
                                            "VALUES ('DEMO', 1, DATE '2026-01-31')")});
    // The locks are held in memory, so the row inserted by SQL has no effect until they are loaded
    // again.
    ASSERT_TRUE(zq().periodLocks().LoadModuleLocks());
    try {
        engine->CheckDocPeriodLock();
        ADD_FAILURE();
    } catch (const EZQError& e) {
        // Only the start and the end are compared, which leaves the way the date is written out of
        // the test.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Periood kuni "))) << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith(QStringLiteral(" on lukustatud!")));
    }
    // The lock reaches up to and including 31 January, so the first day after it is free again.
    setHead("DOK_KUUP", QDate(2026, 2, 1));
    EXPECT_NO_THROW(engine->CheckDocPeriodLock());
    engine->quLDokHead().cancel();
    engine->CancelEdit();
}

TEST_F(LDokAnswers, ARecalculatedVersionKeepsItsAuthorAndIsStamped) {
    selectType("SL");
    const int id = newDok("SIHT_LADU");
    addRow(QStringLiteral("PLIIATS"), QStringLiteral("2"), QStringLiteral("1"));
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    engine->CloseDok();
    // The author and the time are set to values this run would not produce itself, so finding them
    // later proves they were carried over.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE L_DOK_HEAD SET MADE_BY = 'ANNA', MADE = TIMESTAMP '2026-01-15 "
                                "10:30:00' WHERE L_DOK_HEAD_ID = %1")
                     .arg(id)});

    // Outside recalculation nothing is stamped.
    ASSERT_EQ(engine->OpenDok(id), 0);
    // Editing a confirmed document makes a new version with an id of its own, and the later steps
    // go on from that id.
    int copy = engine->EditDok(false, false);
    ASSERT_GT(copy, 0);
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    // Called with RecalcMode off, it must leave RECALCULATED_BY empty; the query shows that as a
    // dash.
    engine->StampRecalculated();
    engine->CloseDok();
    EXPECT_EQ(headSql("COALESCE(RECALCULATED_BY, '-')", copy), QStringLiteral("-"));

    // The version made by the ordinary edit gets the same author and time once more, so the last
    // check does not depend on what that edit stored.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE L_DOK_HEAD SET MADE_BY = 'ANNA', MADE = TIMESTAMP '2026-01-15 "
                                "10:30:00' WHERE L_DOK_HEAD_ID = %1")
                     .arg(copy)});
    // Set before the document is opened and edited, so the whole passage from the old version to
    // the new one runs as a recalculation.
    engine->RecalcMode = true;
    ASSERT_EQ(engine->OpenDok(copy), 0);
    const int again = engine->EditDok(false, false);
    ASSERT_GT(again, 0);
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    // The stamp is written after a successful confirm and before the document is closed, while the
    // engine still has the version it applies to.
    engine->StampRecalculated();
    engine->CloseDok();
    EXPECT_EQ(headSql("TRIM(MADE_BY) || '/' || CAST(MADE AS VARCHAR(24))", again),
              QStringLiteral("ANNA/2026-01-15 10:30:00.0000"));
    EXPECT_FALSE(headSql("RECALCULATED", again).isEmpty());
    EXPECT_FALSE(headSql("RECALCULATED_BY", again).trimmed().isEmpty());
}

// A confirm that closes the document writes the head's sub-ledger ids
// without the head's dataset: the stored head and its sub-ledger row are the
// same as when the document stays open.
TEST_F(LDokAnswers, AConfirmThatClosesStoresTheSameSubLedgerIdsAsOneThatStaysOpen) {
    // Changed before selectType loads the types, so the description the engine gets already files
    // debts for SL.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE TEH_LIIK SET RES_OPT = 2 WHERE TEH_LIIK_KOOD = 'SL'")});
    // Folds the head and its debt row into one text. The expected 0/1/-1/same/7.44/2 reads: state
    // 0, partner 1, no RES_LAEK_ID, the head pointing at the joined row, the open amount, RES_OPT
    // 2. The amount is the row's 3 x 2 = 6.00 plus 24 percent, 1.44.
    const QString stored = QStringLiteral(
        "SELECT H.STATE || '/' || COALESCE(H.PART_ID, 0) || '/' || COALESCE(H.RES_LAEK_ID, -1) || '/' || "
        "IIF(H.RES_V_ID = V.RES_V_ID, 'same', 'diff') || '/' || "
        "CAST(CAST(V.KATMATA AS NUMERIC(18,2)) AS VARCHAR(20)) || '/' || V.RES_OPT "
        "FROM L_DOK_HEAD H JOIN RES_VOLAD V ON V.ALUSDOK_ID = H.L_DOK_HEAD_ID AND V.ALUSDOK_LIIK = 2 "
        "WHERE H.L_DOK_HEAD_ID = :ID");
    for (const auto after : {zq::stockdocs::LDokAfterPost::KeepOpen, zq::stockdocs::LDokAfterPost::Close}) {
        const bool closes = after == zq::stockdocs::LDokAfterPost::Close;
        selectType("SL");
        const int id = newDok("SIHT_LADU");
        setHead("PART_ID", 1);
        engine->quLDokHead().post();
        addRow(QStringLiteral("PLIIATS"), QStringLiteral("3"), QStringLiteral("2"));
        ASSERT_EQ(engine->PostDok(after), 0) << engine->LastPostError().toStdString();
        // After a closing confirm there is no open head to look at, so the dataset is compared in
        // the other case only, and the document is then closed by hand.
        if (!closes) {
            EXPECT_EQ(engine->quLDokHead().value(QStringLiteral("RES_V_ID")).toInt(),
                      value(QStringLiteral("SELECT RES_V_ID FROM RES_VOLAD WHERE ALUSDOK_ID = :ID"),
                            {{QStringLiteral("ID"), id}})
                          .toInt())
                << "an open document shows its debt row";
            engine->CloseDok();
        }
        EXPECT_EQ(value(stored, {{QStringLiteral("ID"), id}}).toString(),
                  QStringLiteral("0/1/-1/same/7.44/2"))
            << (closes ? "closed" : "kept open");
    }
}

// The debt row is filed in the confirm's own transaction: a commit that the
// database refuses leaves neither the confirmed document nor its row, and a
// confirm that commits has both, with the partner's balance beside them.
class LDokRefusedCommit : public LDokAnswers {
protected:
    // An attachment reads the database's triggers when it connects: the
    // trigger is there before the company is opened. It refuses the commit
    // of a transaction that confirmed a document explained "KEELATUD".
    void prepareDatabases() override {
        // The base SetUp calls this before it logs in and opens the company. The trigger looks for
        // state 0 together with the explanation, so commits made while such a document is still
        // being prepared go through. The two seeded rows give partner 1 a balance of 10 - 3 = 7.
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE TEH_LIIK SET RES_OPT = 2 WHERE TEH_LIIK_KOOD = 'SL'"),
                     QStringLiteral("CREATE TRIGGER TEST_REFUSE_COMMIT ON TRANSACTION COMMIT AS BEGIN "
                                    "IF (EXISTS(SELECT 1 FROM L_DOK_HEAD WHERE SELGITUS = 'KEELATUD' "
                                    "AND STATE = 0)) THEN EXCEPTION E_L_DOK 'Kinnitamine keelatud'; END"),
                     // The partner's earlier debt and free receipt of the kind.
                     QStringLiteral("INSERT INTO RES_VOLAD (PART_ID, RES_OPT, DOK_KUUP, RES_KUUP, VAL_KOOD, "
                                    "DOK_SUMMA) VALUES (1, 2, '2026-01-02', '2026-01-02', 'EUR', 10)"),
                     QStringLiteral("INSERT INTO RES_LAEK (PART_ID, RES_OPT, DOK_KUUP, RES_KUUP, VAL_KOOD, "
                                    "DOK_SUMMA) VALUES (1, 4, '2026-01-03', '2026-01-03', 'EUR', 3)")});
    }
};

TEST_F(LDokRefusedCommit, ARefusedCommitLeavesNeitherTheDocumentNorItsSubLedgerRow) {
    struct Case {
        const char* selgitus;
        bool refused;
    };
    // The refused case runs first and on the same engine, so the second case also shows that a
    // refused commit does not stop the engine from confirming the next document.
    for (const Case c : {Case{"KEELATUD", true}, Case{"LUBATUD", false}}) {
        selectType("SL");
        const int id = newDok("SIHT_LADU");
        setHead("PART_ID", 1);
        setHead("SELGITUS", QString::fromLatin1(c.selgitus));
        // The balance counts the rows dated up to the third date.
        setHead("DOK_KUUP_3", QDate(2026, 1, 10));
        engine->quLDokHead().post();
        addRow(QStringLiteral("PLIIATS"), QStringLiteral("3"), QStringLiteral("2"));
        // The confirm and its commit both happen in this call, so a refusal by the trigger comes
        // back as its result.
        const int result = engine->PostDok(zq::stockdocs::LDokAfterPost::Close);
        const QVariant rows = value(QStringLiteral("SELECT COUNT(*) FROM RES_VOLAD WHERE ALUSDOK_ID = :ID "
                                                   "AND ALUSDOK_LIIK = 2"),
                                    {{QStringLiteral("ID"), id}});
        // Counts the document only if it is confirmed; an unconfirmed head that is left behind
        // does not count.
        const QVariant posted =
            value(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID AND STATE = 0"),
                  {{QStringLiteral("ID"), id}});
        // LIST puts the balances of all currencies into one text and gives NULL when there are no
        // rows, which reads as an empty string in the refused case.
        const QString saldo =
            value(QStringLiteral(
                      "SELECT LIST(SALDO_VAL_KOOD || ' ' || CAST(SALDO_SUM_VAL AS NUMERIC(18,2))) "
                      "FROM L_DOK_SALDOD WHERE L_DOK_HEAD_ID = :ID AND SALDO_SELGITUS = 'Reskontra saldo'"),
                  {{QStringLiteral("ID"), id}})
                .toString();
        if (c.refused) {
            EXPECT_NE(result, 0);
            // The trigger's own text must reach the caller, so that the user can be told why the
            // confirm failed.
            EXPECT_TRUE(engine->LastPostError().contains(QStringLiteral("Kinnitamine keelatud")))
                << engine->LastPostError().toStdString();
            EXPECT_EQ(posted.toInt(), 0) << "the refused document is not confirmed";
            EXPECT_EQ(rows.toInt(), 0) << "nor is its debt filed";
            EXPECT_EQ(saldo, QString());
        } else {
            ASSERT_EQ(result, 0) << engine->LastPostError().toStdString();
            EXPECT_EQ(posted.toInt(), 1);
            EXPECT_EQ(rows.toInt(), 1);
            // The earlier debt less the free receipt, both dated before the
            // third date; the document's own debt is not its balance.
            EXPECT_EQ(saldo, QStringLiteral("EUR 7.00")) << "the partner's sub-ledger balance";
        }
    }
}

} // namespace
} // namespace zq::test
