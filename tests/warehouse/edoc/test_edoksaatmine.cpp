// Stock documents of the demo company sent as e-documents through the tests'
// EDI client module or saved as dispatch-order files: which mode a type is
// offered, the documents that do not qualify, the file name kept inside the
// folder and overwritten, the operator's refusal with its log row, the run
// that stops at a refusal, and the folder the user declines to create.
#include "core/util/automation.h"
#include "core/util/edisecret.h"
#include "posting/print/ldokprint.h"
#include "tests/support/error_of.h"
#include "tests/warehouse/edoc/edok_fixture.h"
#include "tests/warehouse/edoc/fake_telema_channel.h"
#include "tests/warehouse/edoc/telema_fixture.h"
#include "warehouse/edoc/dmtelemaclient.h"
#include "warehouse/edoc/edikontodata.h"
#include "warehouse/edoc/edoksaatmine.h"

#include <QDir>
#include <QFile>

namespace zq::test {
namespace {

using zq::util::DialogAnswer;

// The modes are passed on as plain integers, and 0 stands for no way to send.
constexpr int kTelema = int(zq::edoc::EDokSaatmisViis::TelemaKaudu);
constexpr int kFail = int(zq::edoc::EDokSaatmisViis::XmlFailina);

class EDokSendTest : public EDokTest {
protected:
    // Builds the chain that sending needs: the fake client behind its program id, the account
    // data, the binding that uses both, the print and the target folder.
    void SetUp() override {
        EDokTest::SetUp();
        // The mailbox is shared by the whole process, so it is emptied here; otherwise the
        // documents and refusal settings of one test would reach the next.
        fakeTelemaMailbox() = TFakeTelemaMailbox();
        // Whatever asks the registry for this program id now gets the fake client, so no installed
        // EDI client is needed. TearDown takes the entry out again.
        zq::util::TAutomationRegistry::Instance().registerFactory(zq::edoc::kTelemaProgId,
                                                                  [] { return makeFakeTelemaChannel(); });
        // The company code is passed as a function and read when it is needed. The key file lies
        // in the test's own folder.
        konto = std::make_unique<zq::edoc::TEdiKontoData>(
            dm->GetKeskbaas(), [this] { return dm->GetFirKood(); },
            zq::util::TEdiSecretProtector(folder.file(QStringLiteral("zq_secret.key"))));
        newBinding();
        print = std::make_unique<zq::posting::print::TLDokPrint>(services());
        eFolder = folder.file(QStringLiteral("dokumendid/e-arved"));
        QDir().mkpath(eFolder);
    }
    // The order matters: the binding was built on *konto and must go before it, and the objects of
    // this class go before the base class takes down what they were built from.
    void TearDown() override {
        print.reset();
        binding.reset();
        konto.reset();
        zq::util::TAutomationRegistry::Instance().Unregister(zq::edoc::kTelemaProgId);
        EDokTest::TearDown();
    }
    // A binding that reads the account afresh.
    void newBinding() {
        binding = std::make_unique<zq::edoc::TTelemaClientBinding>(
            *konto, [this] { return dm->GetFirKood(); }, folder.path());
    }
    // The new binding is part of storing: one made earlier may already have read that there was no
    // account.
    void storeAccount() {
        storeTelemaAccount(sysCentral, konto->protector());
        newBinding();
    }
    // The option is changed in the database, so the document types are loaded again before
    // anything sends by them.
    void invoiceType(int tellOpt) {
        setTellOpt(QStringLiteral("MYA"), tellOpt);
        sets->LoadDokTypes(false);
    }
    // Sends the given documents as a user would from the list. The ids 5 and 7 become IN (5,7),
    // and the rows are sorted by id, so the document made first is handled first. For a single
    // document the tests expect 1 when it is done, 0 when it does not qualify and -1 when it is
    // refused or declined.
    int run(const QList<int>& ids, int mode, bool allRows = false) {
        QStringList list;
        for (int id : ids)
            list << QString::number(id);
        rows = printRows(
            QStringLiteral("WHERE H.L_DOK_HEAD_ID IN (%1) ORDER BY H.L_DOK_HEAD_ID").arg(list.join(u',')));
        // binding is passed as a plain pointer and stays owned by the fixture. rows is a member
        // too, so the set outlives the call.
        zq::edoc::TEDokSaatmiseTeenused s{*dm, *print, binding.get(), eFolder};
        return zq::edoc::SaadaEDokumendid(s, *rows, mode, allRows, allRows);
    }
    // The document's log rows: action, status, error text and explanation.
    QStringList log(int id) {
        // Read in a transaction of its own, started after the run, and in the order in which the
        // rows were logged. NULL becomes "-", which keeps it apart from an empty text: a sent
        // invoice reads 8|1|-|Telema ok.
        QStringList out;
        zq::db::Transaction tr(sysFirma);
        tr.start();
        zq::db::Query q(tr, QStringLiteral("SELECT TOIMING, STAATUS, ERR_TEXT, SELGITUS FROM L_DOK_LOG "
                                           "WHERE L_DOK_HEAD_ID = :ID ORDER BY L_DOK_LOG_ID"));
        q.setParam(QStringLiteral("ID"), id);
        q.open();
        auto text = [&q](int i) { return q.isNull(i) ? QStringLiteral("-") : q.value(i).toString(); };
        while (q.next())
            out << text(0) + u'|' + text(1) + u'|' + text(2) + u'|' + text(3);
        tr.commit();
        return out;
    }

    std::unique_ptr<zq::edoc::TEdiKontoData> konto;
    std::unique_ptr<zq::edoc::TTelemaClientBinding> binding;
    std::unique_ptr<zq::posting::print::TLDokPrint> print;
    std::unique_ptr<zq::db::QueryDataSet> rows;
    QString eFolder;
};

// The caption goes in as "enne". Where no mode is offered it must come out unchanged, so the table
// holds "enne" beside each mode 0.
TEST_F(EDokSendTest, theModeOfferedForATransactionType) {
    const struct {
        int tellOpt;
        bool account;
        int mode;
        const char* caption;
    } cases[] = {
        {22, false, kFail, "Salvesta EDoc xml failina"}, // a dispatch order needs no account
        {22, true, kFail, "Salvesta EDoc xml failina"},
        {2, false, 0, "enne"}, // an invoice without an account: hidden
        {2, true, kTelema, "Saada Telema kaudu"},
        {1, true, 0, "enne"}, // a sales order is received, not sent
        {0, true, 0, "enne"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tellOpt);
        // Each pass starts without an account, as an earlier one may have stored it. The binding
        // is made anew in both branches for the same reason.
        execAsOwner(sysCentral, {QStringLiteral("DELETE FROM FIR_EDI_KONTOD")});
        if (c.account)
            storeAccount();
        else
            newBinding();
        QString caption = QStringLiteral("enne");
        EXPECT_EQ(zq::edoc::GetEDokSaatmisViis(c.tellOpt, caption, binding.get()), c.mode);
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
    }
}

TEST_F(EDokSendTest, onlyConfirmedDocumentsWithAPartnerQualify) {
    invoiceType(22);
    const int unconfirmed = makeInvoice(QStringLiteral("L-1"), 0, 0, 1);
    const int noPartner = makeInvoice(QStringLiteral("L-2"));
    // The partner is taken away after the invoice is made, so this document differs from a valid
    // one in that point alone.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE L_DOK_HEAD SET PART_ID = NULL WHERE L_DOK_HEAD_ID = :ID")},
                {{QStringLiteral("ID"), noPartner}});
    for (int id : {unconfirmed, noPartner}) {
        // 0 and not -1: a document that does not qualify is passed over without a log row, which
        // is different from a refusal.
        EXPECT_EQ(run({id}, kFail), 0) << id;
        EXPECT_TRUE(log(id).isEmpty());
    }
    EXPECT_EQ(run({unconfirmed, noPartner}, kFail, true), 0);
    EXPECT_TRUE(QDir(eFolder).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(run({unconfirmed}, 30), 0) << "an unknown mode";
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(EDokSendTest, aDispatchOrderIsSavedAsItsFileAndOverwritten) {
    invoiceType(22);
    const int id = makeInvoice(QStringLiteral("L-1001"));
    const QString file = eFolder + QStringLiteral("/DEMO_desorder_L-1001.xml");
    EXPECT_EQ(run({id}, kFail), 1);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray first = f.readAll();
    f.close();
    EXPECT_TRUE(first.contains("<DocumentType>desorder</DocumentType>"));
    // Action 9 is saving to a file. It has neither status nor error, and the explanation is the
    // full path of the file.
    EXPECT_EQ(log(id), QStringList{QStringLiteral("9|-|-|") + file});

    // A second save replaces the file and logs again.
    QFile::resize(file, 3);
    EXPECT_EQ(run({id}, kFail), 1);
    // The file was cut to 3 bytes before the second run, so its full size proves that it was
    // written again.
    EXPECT_EQ(QFileInfo(file).size(), first.size());
    EXPECT_EQ(log(id), (QStringList{QStringLiteral("9|-|-|") + file, QStringLiteral("9|-|-|") + file}));
    EXPECT_TRUE(fakeTelemaMailbox().calls.isEmpty()) << "no EDI client was touched";

    // A number that names a path stays one file name inside the folder.
    const int odd = makeInvoice(QStringLiteral("../../L:7"));
    EXPECT_EQ(run({odd}, kFail), 1);
    // The slashes and the colon become underscores and the dots stay: ../../L:7 turns into
    // .._.._L_7. Without a separator the dots can no longer lead out of the folder.
    EXPECT_TRUE(QFile::exists(eFolder + QStringLiteral("/DEMO_desorder_.._.._L_7.xml")));
    // Two files after three runs: the second run replaced the first one's file.
    EXPECT_EQ(QDir(eFolder).entryList(QDir::Files).size(), 2);
}

TEST_F(EDokSendTest, aMissingFolderIsCreatedOnlyWhenTheUserAgrees) {
    invoiceType(22);
    const int id = makeInvoice(QStringLiteral("L-5"));
    QDir(eFolder).removeRecursively();
    const QString question =
        QStringLiteral("Ei leia sihtkataloogi '") + eFolder + QStringLiteral("'. Kas soovite selle luua?");
    // The answer is prepared before the run, because the question comes up inside it. Declining
    // gives -1 and leaves neither a folder nor a log row.
    dialogs.Answer(DialogAnswer::Cancel, question);
    EXPECT_EQ(run({id}, kFail), -1);
    EXPECT_FALSE(QDir(eFolder).exists());
    EXPECT_TRUE(log(id).isEmpty());
    dialogs.Answer(DialogAnswer::Ok, question);
    // The same document can be saved after the refusal, so the declined run left nothing behind
    // that blocks it.
    EXPECT_EQ(run({id}, kFail), 1);
    EXPECT_TRUE(QFile::exists(eFolder + QStringLiteral("/DEMO_desorder_L-5.xml")));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(EDokSendTest, anInvoiceGoesThroughTheOperatorAndARefusalIsLoggedWithItsStatus) {
    storeAccount();
    invoiceType(2);
    const int id = makeInvoice(QStringLiteral("A-77"));
    EXPECT_EQ(run({id}, kTelema), 1);
    TFakeTelemaMailbox& box = fakeTelemaMailbox();
    // Must hold before sent[0] is read.
    ASSERT_EQ(box.sent.size(), 1);
    EXPECT_TRUE(box.sent[0].contains(QStringLiteral("<DocumentType>invoice</DocumentType>")));
    EXPECT_EQ(box.sentSecond, QStringList{QString()});
    // Action 8 is sending through the operator, and 1 is the status that the client returned.
    EXPECT_EQ(log(id), QStringList{QStringLiteral("8|1|-|Telema ok")});

    // From here on the fake client refuses what it is given, up to the end of the test.
    box.sendStatus = -1;
    box.errorCode = 12;
    box.documentRejected = true;
    box.errorMessage = QStringLiteral("Vigane ostja");
    const QString failure = QStringLiteral("Status -1, Error 12, DocumentRejected=true:\nVigane ostja");
    // The expected text is first checked against the function that builds it, and then looked for
    // in the log and in the message to the user.
    EXPECT_EQ(zq::edoc::EDokSaatmiseViga(-1, 12, true, box.errorMessage), failure);
    EXPECT_EQ(run({id}, kTelema), -1);
    // value(1) is the second log row, since the successful sending above left the first. The
    // failure stands in it twice: bare as the error text, and after a prefix as the explanation.
    EXPECT_EQ(log(id).value(1),
              QStringLiteral("8|-1|") + failure + QStringLiteral("|Telema ERROR: ") + failure);
    EXPECT_TRUE(dialogs.Messages().contains(failure));

    // Over all rows the refusal ends the run at its document.
    const int second = makeInvoice(QStringLiteral("A-78"));
    box.sent.clear();
    // Over all rows the result is 0, where the single document gave -1. The mailbox holds one
    // document, the refused one, and the second was never handed over.
    EXPECT_EQ(run({id, second}, kTelema, true), 0);
    EXPECT_EQ(box.sent.size(), 1);
    EXPECT_TRUE(log(second).isEmpty());
}

TEST_F(EDokSendTest, sendingWithoutAnAccountEndsTheRunUnlogged) {
    // Not even the demo company's own account.
    execAsOwner(sysCentral, {QStringLiteral("DELETE FROM FIR_EDI_KONTOD")});
    invoiceType(2);
    const int id = makeInvoice(QStringLiteral("A-9"));
    // A missing account is raised as an exception, which ErrorOf turns into its text. An
    // operator's refusal, by contrast, is returned as a result and logged.
    EXPECT_EQ(ErrorOf([&] { run({id}, kTelema); }), "No Telema account");
    EXPECT_TRUE(log(id).isEmpty());
}

} // namespace
} // namespace zq::test
