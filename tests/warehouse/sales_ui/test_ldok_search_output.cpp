// The stock-document search list's bulk output over the documents it shows,
// with the user's mail going to an SMTP server on 127.0.0.1: only partners
// taking invoices by e-mail are mailed (a repeated address once, one without
// an address warned of and passed over), a document mailed before asks
// whether to skip it (Yes, No and the "to all" answers), a refused send asks
// whether to go on and the summary says what was done; temporary PDFs go,
// saved ones stay, each in the document's log. The e-invoice file of the
// found invoices is valid against the e-invoice schema.

#include "core/db/querydataset.h"
#include "core/net/smtp.h"
#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/doklog/dokkirjad.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "posting/print/ldokprint.h"
#include "tests/core/net/smtp_server_fixture.h"
#include "tests/posting/einvoice/earve_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/window_services.h"
#include "ui/report/report.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/orders/arvevaljund.h"
#include "warehouse/sales_ui/fmotsildoklist.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <deque>

namespace zq::test {
namespace {

using zq::sales::TKordusVastus;
using zq::util::DialogAnswer;

// The main window's side: the output and the repeat question as the test
// scripts them.
struct Host : zq::sales::TOtsiLDokHost {
    QWidget* OpenLDokWindow(int, int, const QString&, const QString&) override { return nullptr; }
    void SearchListClosed(QWidget*) override {}
    std::unique_ptr<zq::orders::TArveValjund> MakeValjund() override { return scriptedValjund(); }
    TKordusVastus AskRepeat(const QString& text, const QString& caption) override {
        return scriptedRepeat(text, caption);
    }
    std::function<std::unique_ptr<zq::orders::TArveValjund>()> scriptedValjund;
    std::function<TKordusVastus(const QString& text, const QString& caption)> scriptedRepeat;
};

class LDokSearchOutput : public EArveTest {
protected:
    void SetUp() override {
        EArveTest::SetUp();
        storeForm(1, QStringLiteral("Arve"));
        otsija = std::make_unique<zq::warehouse::TdmOtsijaLadu>(zq(), *ladu);
        dokKirjad = std::make_unique<zq::ledger::doklog::TdmDokKirjad>(
            zq(), *partners, [this]() -> zq::db::Transaction& { return ladu->trOtsiLDok(); });
        set.services.dmMainData = dm.get();
        set.services.dmOtsija = otsija.get();
        base = std::make_unique<zq::sales::TOtsiRDokServices>(
            zq::sales::TOtsiRDokServices{set.services, zq(), *otsija, *sets});
        services = std::make_unique<zq::sales::TOtsiLDokServices>(
            zq::sales::TOtsiLDokServices{*base, *ladu, *dokKirjad, *otsija, &host});
        host.scriptedValjund = [this] {
            zq::net::SmtpOptions options;
            options.readTimeoutMs = 5000;
            return std::make_unique<zq::orders::TArveValjund>(
                *dokKirjad, *sets, login, options, [this](zq::posting::print::LDokPrintServices& p) {
                    p.readForm = &invoiceFormFromStream;
                    p.printCopy = [this](zq::report::Report&, QPrinter*) { ++copies; };
                    p.chooseFolder = [this](const QString&, const QString&, QString& chosen) {
                        chosen = pdfFolder.path();
                        return true;
                    };
                });
        };
        host.scriptedRepeat = [this](const QString& text, const QString&) {
            repeatAsked << text;
            if (repeatAnswers.empty())
                return TKordusVastus::Cancel;
            const TKordusVastus a = repeatAnswers.front();
            repeatAnswers.pop_front();
            return a;
        };
        // Invoices of partner 1 (two addresses, one repeated in another
        // case), partner 2 (marked for mail without any address) and
        // partner 3 (not marked), and one of partner 1 still being made.
        execAsOwner(
            sysFirma,
            {QStringLiteral("UPDATE PARTNER SET ARVE_EPOSTIGA = 1, ARVE_EPOST = "
                            "'arved@pohjala.ee; ARVED@pohjala.ee, raamat@pohjala.ee' WHERE PART_ID = 1"),
             QStringLiteral("UPDATE PARTNER SET ARVE_EPOSTIGA = 1, ARVE_EPOST = NULL, E_POST = NULL "
                            "WHERE PART_ID = 2"),
             QStringLiteral("UPDATE PARTNER SET ARVE_EPOSTIGA = 0 WHERE PART_ID = 3")});
        first = makeInvoice(QStringLiteral("A-1"), 0, 0, 0, 1);
        second = makeInvoice(QStringLiteral("A-2"), 0, 0, 0, 2);
        third = makeInvoice(QStringLiteral("A-3"), 0, 0, 0, 3);
        makeInvoice(QStringLiteral("A-4"), 0, 0, 5, 1);
    }
    void TearDown() override {
        list.reset();
        services.reset();
        base.reset();
        otsija.reset();
        dokKirjad.reset();
        EArveTest::TearDown();
    }
    zq::ledger::TdmZQMainData& zq() { return static_cast<zq::ledger::TdmZQMainData&>(*dm); }
    // The user's mail server and address, read at the login.
    void mailSettings(const QString& server) {
        execAsOwner(
            sysCentral,
            {QStringLiteral("UPDATE KASUTAJAD SET SMTP_SERVER = :S, E_POST = 'mari@demo.ee', SMTP_AUTH = 0, "
                            "EESNIMI = 'Mari', PERENIMI = 'Maasikas' WHERE KASUTAJA = 'DEMO'"),
             QStringLiteral("UPDATE FIRMAD SET PDF_EMAIL_LUBATUD = 1")},
            {{QStringLiteral("S"), server}});
        dm->CloseFirma();
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
    }
    // The list showing the valid sales invoices of the test.
    zq::sales::TfmOtsiLDokList& shown() {
        list = std::make_unique<zq::sales::TfmOtsiLDokList>(*services, nullptr);
        list->AfterConstruction();
        child<QLineEdit>(list.get(), QStringLiteral("edDokTyyp"))->setText(QStringLiteral("MYA"));
        child<QLineEdit>(list.get(), QStringLiteral("edDokTegNr"))
            ->setText(QStringLiteral("A-1;A-2;A-3;A-4"));
        list->DoSearch();
        EXPECT_EQ(list->quOtsiRDok().recordCount(), 3);
        return *list;
    }
    QString dokLog(int id) {
        return selectAsOwner(
                   sysFirma,
                   QStringLiteral("SELECT LIST(TOIMING || ':' || COALESCE(SELGITUS, ''), ' ') FROM "
                                  "(SELECT TOIMING, SELGITUS FROM L_DOK_LOG WHERE L_DOK_HEAD_ID = :ID "
                                  "ORDER BY L_DOK_LOG_ID)"),
                   {{QStringLiteral("ID"), id}})
            .toString();
    }
    QStringList files(const QString& where) const { return QDir(where).entryList(QDir::Files); }
    void confirmMailRun() {
        dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Saadame kõik nimekirjas nähtavad"));
        dialogs.Answer(DialogAnswer::Ok, QStringLiteral("HOIATUS: Osadel partneritel puudub e-posti aadress "
                                                        "(kokku 1 dokumenti/arvet)"));
    }

    WindowServicesSet set;
    Host host;
    std::unique_ptr<zq::warehouse::TdmOtsijaLadu> otsija;
    std::unique_ptr<zq::ledger::doklog::TdmDokKirjad> dokKirjad;
    std::unique_ptr<zq::sales::TOtsiRDokServices> base;
    std::unique_ptr<zq::sales::TOtsiLDokServices> services;
    std::unique_ptr<zq::sales::TfmOtsiLDokList> list;
    zq::net::SmtpLogin login;
    QTemporaryDir pdfFolder;
    std::deque<TKordusVastus> repeatAnswers;
    QStringList repeatAsked;
    int copies = 0;
    int first = 0, second = 0, third = 0;
};

TEST_F(LDokSearchOutput, SavedAndMailedOnceToEachAddressTheRepeatAskedAndTheTemporaryFilesGone) {
    SmtpTestServer server;
    mailSettings(server.server());
    zq::sales::TfmOtsiLDokList& w = shown();

    // Saved and mailed: only the partner with addresses; the one without
    // is warned of and neither saved nor mailed, the unmarked one neither.
    confirmMailRun();
    w.SalvestaSaadaPdf(true, true);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(dialogs.Messages().last(),
              QStringLiteral("Salvestatud PDF-failina 1 dokumenti.\r\nSaadetud e-postiga 1 dokumenti.\r\n"));
    ASSERT_EQ(server.mailCount(), 1);
    const QByteArray mail = server.mail(1);
    EXPECT_TRUE(mail.contains("To: <arved@pohjala.ee>, <raamat@pohjala.ee>\r\n"))
        << mail.left(600).toStdString();
    EXPECT_FALSE(mail.contains("ARVED@pohjala.ee"));
    const QStringList saved = files(pdfFolder.path());
    ASSERT_EQ(saved.size(), 1);
    const QString path = QDir(pdfFolder.path()).filePath(saved[0]);
    EXPECT_EQ(dokLog(first),
              QStringLiteral("5:") + path + QStringLiteral(" 1:arved@pohjala.ee, raamat@pohjala.ee"));
    EXPECT_EQ(dokLog(second), QString());
    EXPECT_EQ(dokLog(third), QString());

    // Mailed only, in a temporary folder of its own: the repeat question
    // decides, and no temporary file stays.
    QTemporaryDir temp;
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    const struct {
        TKordusVastus answer;
        int mailsAfter;
    } repeats[] = {{TKordusVastus::Yes, 1},
                   {TKordusVastus::No, 2},
                   {TKordusVastus::NoToAll, 3},
                   {TKordusVastus::YesToAll, 3},
                   {TKordusVastus::Cancel, 3}};
    for (const auto& r : repeats) {
        repeatAnswers = {r.answer};
        repeatAsked.clear();
        confirmMailRun();
        w.SalvestaSaadaPdf(false, true);
        EXPECT_EQ(server.mailCount(), r.mailsAfter) << int(r.answer);
        ASSERT_EQ(repeatAsked.size(), 1);
        EXPECT_TRUE(repeatAsked[0].startsWith(QStringLiteral("Arve/dokumendi nr ") + QString::number(first) +
                                              QStringLiteral(": E-kiri on juba saadetud (")))
            << repeatAsked[0].toStdString();
        EXPECT_TRUE(repeatAsked[0].endsWith(QStringLiteral("\r\n\r\nJätame sellised dokumendid vahele?")));
        EXPECT_TRUE(dialogs.Messages().last().startsWith(QStringLiteral("Saadetud e-postiga ")))
            << "the summary also after a cancel";
        EXPECT_EQ(files(temp.path()), QStringList()) << int(r.answer);
    }
    qputenv("TMPDIR", oldTemp);
    EXPECT_EQ(files(pdfFolder.path()).size(), 1) << "only the saved file";
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(LDokSearchOutput, ARefusedSendAsksToGoOnAndTheSummarySaysNoneWasSent) {
    SmtpTestServer server({QStringLiteral("--reject-rcpt"), QStringLiteral("arved@pohjala.ee")});
    mailSettings(server.server());
    zq::sales::TfmOtsiLDokList& w = shown();
    confirmMailRun();
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Jätame dokumendi/arve vahele ja proovime järgmist?"));
    w.SalvestaSaadaPdf(false, true);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(server.mailCount(), 0);
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Saadetud e-postiga 0 dokumenti.\r\n"));
    EXPECT_EQ(dokLog(first), QString()) << "nothing logged as sent";

    // Cancelled at the warning of missing addresses: nothing at all.
    const int before = int(dialogs.Messages().size());
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Saadame kõik"));
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("HOIATUS"));
    w.SalvestaSaadaPdf(true, true);
    EXPECT_EQ(int(dialogs.Messages().size()), before);
    EXPECT_EQ(files(pdfFolder.path()), QStringList());
}

TEST_F(LDokSearchOutput, WithoutAMailServerNothingStarts) {
    mailSettings(QString());
    zq::sales::TfmOtsiLDokList& w = shown();
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Saadame kõik"));
    w.SalvestaSaadaPdf(true, true);
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Kasutaja: SMTP-serveri nimi puudu !"));
    EXPECT_EQ(files(pdfFolder.path()), QStringList());
}

// Files dropped on a row: with "Yes" one attachment holding them all, with
// "No" one each, every one linked to the row's document; a file of a
// refused kind is passed over; the count column shows them.
TEST_F(LDokSearchOutput, DroppedFilesBecomeTheRowsAttachments) {
    zq::sales::TfmOtsiLDokList& w = shown();
    QStringList dropped;
    for (const char* name : {"a.pdf", "b.txt", "c.png", "d.exe"}) {
        QFile f(pdfFolder.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(name);
        dropped << f.fileName();
    }
    const auto attachments = [this](int id) {
        return selectAsOwner(
                   sysFirma,
                   QStringLiteral(
                       "SELECT COUNT(DISTINCT A.ATTD_DOCUMENT_ID) || '/' || COUNT(F.ATTD_DOCUMENT_FILE_ID) "
                       "FROM ATTD_L_DOK A LEFT JOIN ATTD_DOCUMENT_FILE F ON F.ATTD_DOCUMENT_ID = "
                       "A.ATTD_DOCUMENT_ID WHERE A.L_DOK_HEAD_ID = :ID"),
                   {{QStringLiteral("ID"), id}})
            .toString();
    };
    const struct {
        DialogAnswer answer;
        const char* expected; // documents / files of the row's document
    } cases[] = {{DialogAnswer::Yes, "1/3"}, {DialogAnswer::No, "4/6"}, {DialogAnswer::Cancel, "4/6"}};
    for (const auto& c : cases) {
        w.quOtsiRDok().first();
        const int id = w.quOtsiRDok().value(QStringLiteral("L_DOK_HEAD_ID")).toInt();
        dialogs.Answer(c.answer, QStringLiteral("Tee üks manus kõikidele failidele"));
        w.DBGridTextDropTarget1DropFiles(nullptr, dropped, false);
        EXPECT_EQ(attachments(id), QLatin1String(c.expected)) << int(c.answer);
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// The send item without a sending mode shows its caption disabled (or is
// hidden without one); the e-invoice file of the found invoices validates
// against the format's schema, and a list with no invoice says so.
// The delivery-place picker lists the places of the partner typed in the
// partner edit; without one it only says so.
TEST_F(LDokSearchOutput, TheLocationPickerTakesTheTypedPartner) {
    QList<int> asked;
    otsija->setPicker(QStringLiteral("PickPartneriKoht"), [&asked](zq::ui::LookupRequest& r, const QString&) {
        asked << r.contextId;
        return QStringLiteral("7");
    });
    zq::sales::TfmOtsiLDokList& w = shown();
    auto* partner = child<QLineEdit>(&w, QStringLiteral("edPartner"));
    auto* koht = child<QLineEdit>(&w, QStringLiteral("edPartnerKoht"));
    const struct {
        const char* partner;
        QList<int> asked; // the partner ids the picker got
        const char* koht;
    } cases[] = {
        {"", {}, ""},
        {"3", {3}, "7"},
        {"Saare", {0}, "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.partner);
        asked.clear();
        koht->clear();
        partner->setText(QLatin1String(c.partner));
        const int messages = int(dialogs.Messages().size());
        w.PickClick(koht);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(koht->text(), QLatin1String(c.koht));
        EXPECT_EQ(dialogs.Messages().size() > messages, c.asked.isEmpty());
        if (c.asked.isEmpty()) {
            EXPECT_TRUE(dialogs.Messages().last().contains(QStringLiteral("Partner määramata")));
        }
    }
}

// "Konteeri kõik" of the stock list posts through the stock engine: every
// found invoice is offered to it, and one it refuses (here: none of the
// invoices has its book in stock) is named by its type and number with the
// reason and stays the version it was.
TEST_F(LDokSearchOutput, PostingTheFoundDocumentsNamesEachRefusalAndKeepsTheDocument) {
    zq::sales::TfmOtsiLDokList& w = shown();
    const auto versions = [this] {
        return selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD WHERE DOK_TYYP_KOOD = "
                                                      "'MYA' AND DOK_TEG_NR IN ('A-1', 'A-2', 'A-3')"))
            .toInt();
    };
    const int before = versions();
    QStringList problems;
    w.PostSelected(true, false, problems, true, false, true);
    ASSERT_EQ(problems.size(), 3) << problems.join(u'\n').toStdString();
    QStringList numbers;
    for (const int id : {first, second, third})
        numbers << QStringLiteral("MYA %1: ")
                       .arg(selectAsOwner(
                                sysFirma,
                                QStringLiteral("SELECT DOK_NR FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"),
                                {{QStringLiteral("ID"), id}})
                                .toString()
                                .trimmed());
    for (const QString& p : problems) {
        EXPECT_TRUE(p.contains(QStringLiteral("laoseis"))) << p.toStdString();
        EXPECT_TRUE(std::any_of(numbers.begin(), numbers.end(), [&p](const QString& n) {
            return p.startsWith(n);
        })) << p.toStdString();
    }
    EXPECT_EQ(versions(), before);
    for (const int id : {first, second, third})
        EXPECT_EQ(selectAsOwner(sysFirma,
                                QStringLiteral("SELECT STATE FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"),
                                {{QStringLiteral("ID"), id}})
                      .toInt(),
                  0);
}

TEST_F(LDokSearchOutput, TheEInvoiceFileOfTheFoundInvoicesIsValid) {
    const QString documents = folder.file(QStringLiteral("dokumendid"));
    zq::util::TUTF8IniFile(dm->GetFirmaIniFileName())
        .WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("Firmadok_kataloog"), documents);
    EArveDoc one, two;
    two.number = QStringLiteral("A-101");
    const int a = insertEArveDoc(sysFirma, one), b = insertEArveDoc(sysFirma, two);
    list = std::make_unique<zq::sales::TfmOtsiLDokList>(*services, nullptr);
    list->AfterConstruction();
    child<QLineEdit>(list.get(), QStringLiteral("edDokNr"))->setText(QStringLiteral("%1;%2").arg(a).arg(b));
    child<QLineEdit>(list.get(), QStringLiteral("edDokTyyp"))->setText(QStringLiteral("MYA"));
    list->DoSearch();
    ASSERT_EQ(list->quOtsiRDok().recordCount(), 2);
    list->popPDFActionsPopup();
    auto* send = child<QAction>(list.get(), QStringLiteral("mnuEArvedSaada"));
    EXPECT_FALSE(send->isEnabled()) << "no sending mode";
    EXPECT_EQ(send->isVisible(), !send->text().isEmpty());

    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Kas soovite selle luua?"));
    list->mnuEArvedSalvestaClick();
    const QString summary = dialogs.Messages().last();
    ASSERT_TRUE(summary.startsWith(QStringLiteral("Koostatud 2 e-arvet.\r\nTulemus salvestatud faili '")))
        << summary.toStdString() << dialogs.Problems().join(u'\n').toStdString();
    const QString file = summary.section(u'\'', 1, 1);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << file.toStdString();
    EXPECT_EQ(einvoiceSchemaErrors(written.readAll()), QString());

    child<QLineEdit>(list.get(), QStringLiteral("edDokTyyp"))->setText(QStringLiteral("SL"));
    list->DoSearch();
    list->mnuEArvedSalvestaClick();
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Ei leidnud ühtegi sobivat arvet"));
}

} // namespace
} // namespace zq::test
