/*
 * Runs whole fetches through the importer against the fake module and checks the rows they leave
 * in the company's database. A fetch records a session in IMP_SESS, stores the documents not yet
 * known in EDI_IMP, and only then confirms them and finishes the session, so a failure midway
 * leaves the earlier steps visible. Tests fill fakeTelemaMailbox() with documents or failures
 * first, then call the importer that makeImp() builds and keeps in imp. The marking and rejecting
 * tests go on from the imported rows, with scripted answers in place of the user.
 */
#include "tests/warehouse/edoc/telema_fixture.h"

#include "core/db/decimal.h"

#include <gtest/gtest.h>

using namespace zq::test;
using zq::util::ScriptedUserDialogs;

// Received e-documents fetched from the test's client module into EDI_IMP of
// the demo company, confirmed, marked and rejected.

namespace {

// The transfer id also names the file, so T1 arrives as T1.xml, and it is the DOCUMENT_TID by
// which the tests find the stored row.
TFakeTelemaDoc doc(const QString& tid, const EDokText& text) {
    return {tid, QStringLiteral("E-Document"), tid + QStringLiteral(".xml"), text.xml()};
}

} // namespace

TEST_F(TelemaTest, NothingHeldRecordsAnEmptyFinishedSession) {
    storeAccount();
    QString errors;
    EXPECT_TRUE(makeImp().ImpordiDokumendid(10, QStringLiteral("Telema import"), &errors))
        << errors.toStdString();
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(firma(QStringLiteral("SELECT COUNT(*) FROM EDI_IMP")).toInt(), 0);
    const int sess = imp->CurrentImpSessId();
    const QVariantMap id{{QStringLiteral("ID"), sess}};
    // The number of added documents is written even when it is zero, while the part about known
    // ones is left out when there are none; the next test shows both parts.
    EXPECT_EQ(firma(QStringLiteral("SELECT COMMENTS FROM IMP_SESS WHERE IMP_SESS_ID = :ID"), id).toString(),
              QStringLiteral("lisatud dokumente: 0"));
    // The two arguments of the call end up on the session row, 10 as IMP_TYYP and the caption as
    // IMP_FILE_NAME.
    EXPECT_EQ(firma(QStringLiteral("SELECT IMP_TYYP FROM IMP_SESS WHERE IMP_SESS_ID = :ID"), id).toInt(), 10);
    EXPECT_EQ(
        firma(QStringLiteral("SELECT IMP_FILE_NAME FROM IMP_SESS WHERE IMP_SESS_ID = :ID"), id).toString(),
        QStringLiteral("Telema import"));
    // FINISHED is what tells a completed session from one that stopped midway, so a fetch that
    // finds nothing must set it too.
    EXPECT_FALSE(firma(QStringLiteral("SELECT FINISHED FROM IMP_SESS WHERE IMP_SESS_ID = :ID"), id).isNull());
    // the module got the account in clear, the stored certificate's bytes first
    const QVariantList& a = fakeTelemaMailbox().initArgs;
    // A wrong size has to end the test here, because the lines below index the list directly.
    ASSERT_EQ(a.size(), 5);
    EXPECT_EQ(a[0].toByteArray(), QByteArray("CERT"));
    EXPECT_EQ(a[1].toString(), QStringLiteral("sert-pw"));
    EXPECT_EQ(a[2].toString(), QStringLiteral("https://edi.example.test/ws"));
    EXPECT_EQ(a[3].toString(), QStringLiteral("kasutaja"));
    EXPECT_EQ(a[4].toString(), QStringLiteral("salajane"));
}

TEST_F(TelemaTest, OneKnownAndTwoNewAreAllConfirmed) {
    storeAccount();
    // The first fetch only serves to make T1 known, so that the second one meets one stored
    // document and two new ones.
    fakeTelemaMailbox().docs = {doc(QStringLiteral("T1"), EDokText())};
    ASSERT_TRUE(makeImp().ImpordiDokumendid(10, QStringLiteral("Telema import")));
    EDokText order;
    order.type = QStringLiteral("order");
    order.number = QStringLiteral("T-7");
    order.dateInfo = QStringLiteral("<DeliveryDateRequested>2026-05-02</DeliveryDateRequested>");
    fakeTelemaMailbox().docs = {doc(QStringLiteral("T1"), EDokText()), doc(QStringLiteral("T2"), order),
                                doc(QStringLiteral("T3"), EDokText())};
    // Cleared so that the confirmation of T1 by the first fetch is not counted among those of the
    // second.
    fakeTelemaMailbox().calls.clear();
    ASSERT_TRUE(imp->ImpordiDokumendid(10, QStringLiteral("Telema import")));
    // One row from the first fetch and two from the second: T1, listed twice, is stored once.
    EXPECT_EQ(firma(QStringLiteral("SELECT COUNT(*) FROM EDI_IMP")).toInt(), 3);
    EXPECT_EQ(firma(QStringLiteral("SELECT COMMENTS FROM IMP_SESS WHERE IMP_SESS_ID = :ID"),
                    {{QStringLiteral("ID"), imp->CurrentImpSessId()}})
                  .toString(),
              QStringLiteral("lisatud dokumente: 2, olemas dokumente: 1"));
    // T1 is confirmed again although it was already stored, and the confirmations follow the order
    // of the mailbox.
    const QStringList marked = fakeTelemaMailbox().calls.filter(QStringLiteral("MarkDocumentReceived"));
    EXPECT_EQ(marked, (QStringList{QStringLiteral("MarkDocumentReceived:T1"),
                                   QStringLiteral("MarkDocumentReceived:T2"),
                                   QStringLiteral("MarkDocumentReceived:T3")}));
    EXPECT_EQ(firma(QStringLiteral("SELECT COUNT(*) FROM EDI_IMP WHERE MARKED_RECEIVED IS NULL")).toInt(), 0);
    // the order's partner is the buyer, its date the requested delivery
    const QVariantMap t2{{QStringLiteral("T"), QStringLiteral("T2")}};
    EXPECT_EQ(
        firma(QStringLiteral("SELECT PARTNER_NAME FROM EDI_IMP WHERE DOCUMENT_TID = :T"), t2).toString(),
        QStringLiteral("Ostja OÜ"));
    EXPECT_EQ(firma(QStringLiteral("SELECT TAHTAEG FROM EDI_IMP WHERE DOCUMENT_TID = :T"), t2).toDate(),
              QDate(2026, 5, 2));
}

// What one stored row holds of the document's head, by case.
struct StoredCase {
    const char* name;
    EDokText text;
    // The expected sum is held as text, and an empty string in these fields stands for a column
    // without a value.
    QString docType, docName, partner, total, valKood;
    QDate tahtaeg;
};

TEST_F(TelemaTest, StoredHeadValuesFollowTheDocument) {
    EDokText empty;
    // Without a type the row gets "(empty)" both as its type and as its name. Partner and due date
    // stay empty too, since which party and which date are taken depends on the type.
    empty.type.clear();
    EDokText noSum;
    noSum.sumGroup.clear();
    // A name of its own checks the other side of DOCUMENT_NAME: "Arve 5" is kept, while the cases
    // without a name fall back to the type.
    noSum.name = QStringLiteral("Arve 5");
    EDokText orderNoDate;
    orderNoDate.type = QStringLiteral("order");
    // Only the requested delivery date goes. The DateInfo element itself stays, so the import
    // succeeds and TAHTAEG is left null; removing the whole element is the failure tested in
    // NoDateInfoStopsTheImportUnconfirmed.
    orderNoDate.dateInfo.clear();
    const StoredCase cases[] = {
        {"invoice", EDokText(), QStringLiteral("invoice"), QStringLiteral("invoice"),
         QStringLiteral("Müüja AS"), QStringLiteral("1234.50"), QStringLiteral("EUR"), QDate(2026, 4, 30)},
        {"empty type", empty, QStringLiteral("(empty)"), QStringLiteral("(empty)"), QString(),
         QStringLiteral("1234.50"), QStringLiteral("EUR"), QDate()},
        {"no sum group", noSum, QStringLiteral("invoice"), QStringLiteral("Arve 5"),
         QStringLiteral("Müüja AS"), QString(), QString(), QDate(2026, 4, 30)},
        {"order without a requested date", orderNoDate, QStringLiteral("order"), QStringLiteral("order"),
         QStringLiteral("Ostja OÜ"), QStringLiteral("1234.50"), QStringLiteral("EUR"), QDate()},
    };
    storeAccount();
    int n = 0;
    // The documents are numbered by their place in the table, from S1 for the plain invoice to S4
    // for the order without a date. The checking loop counts anew from zero in the same way, so
    // both loops must walk the table in the same order.
    for (const StoredCase& c : cases)
        fakeTelemaMailbox().docs << doc(QStringLiteral("S%1").arg(++n), c.text);
    QString errors;
    ASSERT_TRUE(makeImp().ImpordiDokumendid(10, QStringLiteral("Telema import"), &errors))
        << errors.toStdString();
    n = 0;
    for (const StoredCase& c : cases) {
        const QVariantMap t{{QStringLiteral("T"), QStringLiteral("S%1").arg(++n)}};
        // The column name is put into the SQL text because a bound parameter can only stand for a
        // value. The lambda refers to the t of this round, so it must not be kept beyond it.
        auto col = [&](const char* column) {
            return firma(
                QStringLiteral("SELECT %1 FROM EDI_IMP WHERE DOCUMENT_TID = :T").arg(QLatin1String(column)),
                t);
        };
        EXPECT_EQ(col("DOC_TYPE").toString(), c.docType) << c.name;
        EXPECT_EQ(col("DOCUMENT_NAME").toString(), c.docName) << c.name;
        EXPECT_EQ(col("PARTNER_NAME").toString(), c.partner) << c.name;
        const QVariant total = col("TOTAL_SUM");
        // Null is dealt with before the conversion, whose result is dereferenced at once. The rest
        // is compared as text, so 1234.50 must also keep its last zero.
        EXPECT_EQ(total.isNull() ? QString() : zq::Decimal::fromVariant(total)->toString(), c.total)
            << c.name;
        EXPECT_EQ(col("VAL_KOOD").toString(), c.valKood) << c.name;
        EXPECT_EQ(col("TAHTAEG").toDate(), c.tahtaeg) << c.name;
        // The document date is the same in all four cases and therefore not a field of the table.
        EXPECT_EQ(col("DOCUMENT_DATE").toDate(), QDate(2026, 4, 1)) << c.name;
    }
}

TEST_F(TelemaTest, NoDateInfoStopsTheImportUnconfirmed) {
    storeAccount();
    EDokText broken;
    broken.withDateInfo = false;
    // The broken document stands between two good ones, so the count of one below shows two
    // things: G1 was stored before the stop, and G3 was not reached after it.
    fakeTelemaMailbox().docs = {doc(QStringLiteral("G1"), EDokText()), doc(QStringLiteral("B2"), broken),
                                doc(QStringLiteral("G3"), EDokText())};
    QString errors;
    EXPECT_FALSE(makeImp().ImpordiDokumendid(10, QStringLiteral("Telema import"), &errors));
    EXPECT_TRUE(errors.contains(QStringLiteral("DateInfo"))) << errors.toStdString();
    // the first stays stored, nothing is confirmed and the session stays open
    EXPECT_EQ(firma(QStringLiteral("SELECT COUNT(*) FROM EDI_IMP")).toInt(), 1);
    // Confirming starts only after the whole list has been stored, so even G1, already in EDI_IMP,
    // is not confirmed. A later fetch would meet it as a known document, as with T1 above.
    EXPECT_TRUE(fakeTelemaMailbox().calls.filter(QStringLiteral("MarkDocumentReceived")).isEmpty());
    const QVariantMap id{{QStringLiteral("ID"), imp->CurrentImpSessId()}};
    EXPECT_TRUE(firma(QStringLiteral("SELECT FINISHED FROM IMP_SESS WHERE IMP_SESS_ID = :ID"), id).isNull());
    // The text given to the caller is also kept with the session, so the reason can still be found
    // after the call.
    EXPECT_TRUE(firma(QStringLiteral("SELECT ERR_TEXT FROM IMP_SESS_ERRORS WHERE IMP_SESS_ID = :ID"), id)
                    .toString()
                    .contains(QStringLiteral("DateInfo")));
}

TEST_F(TelemaTest, AFailedListIsReportedWithStatusAndCode) {
    storeAccount();
    // The negative status makes the listing fail; the code and the message are set apart from it
    // and are reported along with it.
    fakeTelemaMailbox().getDocumentsStatus = -1;
    fakeTelemaMailbox().errorCode = 7;
    fakeTelemaMailbox().errorMessage = QStringLiteral("mailbox locked");
    QString errors;
    EXPECT_FALSE(makeImp().ImpordiDokumendid(10, QStringLiteral("Telema import"), &errors));
    // The whole text is compared, with its leading line break: the method's name, its status -1,
    // the module's code 7 and then the message on a line of its own.
    EXPECT_EQ(errors, QStringLiteral("\nGetDocuments: Status -1, Error 7:\nmailbox locked"));
}

TEST_F(TelemaTest, WithoutAnAccountNothingIsRecorded) {
    // Not even the demo company's own account.
    execAsOwner(sysCentral, {QStringLiteral("DELETE FROM FIR_EDI_KONTOD")});
    QString errors;
    EXPECT_FALSE(makeImp().ImpordiDokumendid(10, QStringLiteral("Telema import"), &errors));
    EXPECT_EQ(errors, QStringLiteral("No Telema account"));
    // The account is checked before a session is recorded. The count covers all sessions of type
    // 10, so it relies on the demo data holding none.
    EXPECT_EQ(firma(QStringLiteral("SELECT COUNT(*) FROM IMP_SESS WHERE IMP_TYYP = 10")).toInt(), 0);
}

TEST_F(TelemaTest, ARefusedCompanyIsNotImported) {
    storeAccount();
    // The refused companies are a list separated by semicolons. The demo company's code is put
    // second and after a space, so the list has to be split and its entries trimmed to find it.
    // The parameter must be set before the importer runs.
    setupParams.insert(zq::edoc::TdmTelemaImp::kKeelatudParam, QStringLiteral("1; ") + dm->GetFirRegNr());
    ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    // An empty registry code could not match any entry of the list, and the refusal would not be
    // tested at all.
    if (dm->GetFirRegNr().trimmed().isEmpty())
        GTEST_SKIP() << "the demo company has no registry code";
    EXPECT_FALSE(makeImp().ImpordiDokumendid(10, QStringLiteral("Telema import")));
    // The refusal comes before the module is used: not even the list of documents is asked for.
    EXPECT_TRUE(fakeTelemaMailbox().calls.isEmpty());
}

TEST_F(TelemaTest, RejectingTwicePassesTheMailServerAndAppendsTheReason) {
    storeAccount();
    EDokText withContact;
    withContact.contact = QStringLiteral("<CreatedByContact><EmailAddress>saatja@example.test</EmailAddress>"
                                         "</CreatedByContact>");
    fakeTelemaMailbox().docs = {doc(QStringLiteral("R1"), withContact)};
    ASSERT_TRUE(makeImp().ImpordiDokumendid(10, QStringLiteral("Telema import")));
    // Opened after the import so that it holds the new row. LykkaTagasi() works on the current
    // row, which is the first one after opening.
    zq::db::QueryDataSet& list = imp->quTelemaImpList();
    list.open();
    ASSERT_FALSE(list.isEmpty());
    ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    // Two questions are expected in this order: one showing the address from the document's
    // CreatedByContact, then one for the reason. The address must arrive below as
    // SmtpDocRejectAddress.
    dialogs.answerInput(QString(), QStringLiteral("saatja@example.test"))
        .answerInput(QStringLiteral("Vale hind"), QStringLiteral("põhjendus"));
    EXPECT_TRUE(imp->LykkaTagasi(list));
    const QVariantMap& p = fakeTelemaMailbox().properties;
    // Host and port are passed to the module as two separate properties, the port as text.
    EXPECT_EQ(p.value(QStringLiteral("SmtpHost")).toString(), QStringLiteral("smtp.example.test"));
    EXPECT_EQ(p.value(QStringLiteral("SmtpPort")).toString(), QStringLiteral("587"));
    EXPECT_EQ(p.value(QStringLiteral("SmtpDocRejectAddress")).toString(),
              QStringLiteral("saatja@example.test"));
    EXPECT_EQ(p.value(QStringLiteral("SmtpFromAddress")).toString(), QStringLiteral("kasutaja@example.test"));
    // The row already counts as rejected, so the user is first asked whether to repeat, then for a
    // new reason. No answer about the address is scripted this time.
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("korrata"))
        .answerInput(QStringLiteral("Topelt"), QStringLiteral("põhjendus"));
    EXPECT_TRUE(imp->LykkaTagasi(list));
    // Each rejection adds a line of its own, so the first reason survives the second.
    EXPECT_EQ(firma(QStringLiteral("SELECT ERR_TEXT FROM EDI_IMP WHERE DOCUMENT_TID = 'R1'")).toString(),
              QStringLiteral("Tagasi lükatud: Vale hind\nTagasi lükatud: Topelt"));
    EXPECT_FALSE(firma(QStringLiteral("SELECT REJECTED FROM EDI_IMP WHERE DOCUMENT_TID = 'R1'")).isNull());
}

TEST_F(TelemaTest, AServerWithoutAPortSetsNoPort) {
    storeAccount();
    fakeTelemaMailbox().docs = {doc(QStringLiteral("P1"), EDokText())};
    ASSERT_TRUE(
        makeImp(QStringLiteral("smtp.example.test")).ImpordiDokumendid(10, QStringLiteral("Telema import")));
    zq::db::QueryDataSet& list = imp->quTelemaImpList();
    list.open();
    ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    // This document has no contact, so the reason is the only question with a scripted answer.
    dialogs.answerInput(QStringLiteral("Ei tellinud"));
    EXPECT_TRUE(imp->LykkaTagasi(list));
    EXPECT_EQ(fakeTelemaMailbox().properties.value(QStringLiteral("SmtpHost")).toString(),
              QStringLiteral("smtp.example.test"));
    // Without a port in the setting the property must not be set at all, not even to an empty text
    // or zero.
    EXPECT_FALSE(fakeTelemaMailbox().properties.contains(QStringLiteral("SmtpPort")));
}

TEST_F(TelemaTest, MarkingAgainAsksFirstAndAFailureNamesStatusAndCode) {
    storeAccount();
    fakeTelemaMailbox().docs = {doc(QStringLiteral("M1"), EDokText())};
    ASSERT_TRUE(makeImp().ImpordiDokumendid(10, QStringLiteral("Telema import")));
    zq::db::QueryDataSet& list = imp->quTelemaImpList();
    list.open();
    // The import has already confirmed M1. The question below depends on that mark, so the test
    // ends here if it is missing.
    ASSERT_FALSE(list.fieldByName(QStringLiteral("MARKED_RECEIVED")).isNull());
    ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("juba märgitud vastuvõetuks"));
    // Removes the confirmation made by the import itself, so that the calls checked below come
    // from MargiVastuvoetuks() alone.
    fakeTelemaMailbox().calls.clear();
    EXPECT_FALSE(imp->MargiVastuvoetuks(list));
    EXPECT_TRUE(fakeTelemaMailbox().calls.filter(QStringLiteral("MarkDocumentReceived")).isEmpty());
    fakeTelemaMailbox().markStatus = -2;
    fakeTelemaMailbox().errorCode = 31;
    fakeTelemaMailbox().errorMessage = QStringLiteral("unknown transfer");
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("juba märgitud vastuvõetuks"));
    EXPECT_FALSE(imp->MargiVastuvoetuks(list));
    // Exactly one call since the clearing: the answer No made none, the answer Yes made this one,
    // and the module refused it.
    EXPECT_EQ(fakeTelemaMailbox().calls.filter(QStringLiteral("MarkDocumentReceived")),
              QStringList{QStringLiteral("MarkDocumentReceived:M1")});
    EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Status -2, Error 31:\nunknown transfer")))
        << dialogs.Messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'|').toStdString();
}

TEST_F(TelemaTest, AMadeStockDocumentStopsTheRejection) {
    storeAccount();
    fakeTelemaMailbox().docs = {doc(QStringLiteral("L1"), EDokText())};
    ASSERT_TRUE(makeImp().ImpordiDokumendid(10, QStringLiteral("Telema import")));
    const int head =
        firma(QStringLiteral("SELECT FIRST 1 L_DOK_HEAD_ID FROM L_DOK_HEAD WHERE STATE = 0")).toInt();
    if (head == 0)
        GTEST_SKIP() << "the demo company has no current stock document";
    // Linked by hand, as if a stock document had been made of the row. This has to come before the
    // list is opened, so that the list shows the link.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE EDI_IMP SET L_DOK_HEAD_ID = :H WHERE DOCUMENT_TID = 'L1'")},
                {{QStringLiteral("H"), head}});
    zq::db::QueryDataSet& list = imp->quTelemaImpList();
    list.open();
    ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    // No answers are scripted, because the refusal has to come before the user is asked for a
    // reason.
    EXPECT_FALSE(imp->LykkaTagasi(list));
    EXPECT_TRUE(fakeTelemaMailbox().calls.filter(QStringLiteral("RejectDocument")).isEmpty());
    EXPECT_TRUE(dialogs.Messages().contains(
        QStringLiteral("Laodokument on juba tehtud! Enne tagasilükkamist tuleb laodokument tühistada")));
}
