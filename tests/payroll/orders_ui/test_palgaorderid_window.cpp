// The payroll-orders list offscreen on the demo company: the filter bar (the
// payment states with "Pole makstud + Makse töös", two pay types, the
// payment dates, deleted versions), opening an order, the orders as PDF
// files by the file rule, mail to a local SMTP server with the refusal of an
// employee without an address, and posting the confirmed orders again.

#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/net/smtp.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/orders/palgaorder.h"
#include "payroll/orders/palgaorderid.h"
#include "payroll/orders_ui/fmpalgaorderid.h"
#include "tests/core/net/smtp_server_fixture.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/payroll/orders/palgaorder_fixture.h"
#include "tests/payroll/orders_ui/palgaorderite_aknad.h"
#include "tests/support/child_widget.h"
#include "tests/support/golden.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "ui/framework/frmkuupalglopp.h"
#include "ui/framework/mysqldatasetfilter.h"
#include "ui/report/preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TfmPalgaOrderid;
using V = TfmPalgaOrderid::TValjund;

// Tests share one list window, kept in a member so that a test can close it and open it again over
// the same filter store. The windows the list would open are replaced by callbacks that note order
// ids in avatud and uuendatud.
class PalgaOrderidWindowTest : public TooPalkFirmaTest {
protected:
    // The demo's December orders as they were before the clerk paid them:
    // one paid in cash, one not paid, one under way.
    zq::payroll::TdmTooPalkFirma& openPalk() {
        // The base class name is needed: a plain openPalk() here would call this function itself
        // without end. The base call also comes first, because the orders are rewritten in the
        // payroll it returns.
        zq::payroll::TdmTooPalkFirma& p = TooPalkFirmaTest::openPalk();
        demoDetsembriOrderidMaksmata(p, [this](const QStringList& sql) { exec(sql); });
        return p;
    }
    void TearDown() override {
        // The window is built on objects of the base fixture, so it is destroyed before the base
        // teardown runs.
        list.reset();
        TooPalkFirmaTest::TearDown();
    }
    // Opens the payroll only if the test has not done so; a test that changes data calls
    // openPalk() first, writes its rows and then calls this. On a second call the assignment to
    // list would destroy the old window after the new one is built, so a test that needs it closed
    // first resets list itself.
    TfmPalgaOrderid& avaList() {
        if (!palk)
            openPalk();
        set.services.dmMainData = &zq();
        // The store belongs to the fixture and not to the window, which is how a filter outlives
        // the window that set it.
        set.services.DataSetFilters = &filters;
        auto aknad = std::make_unique<ScriptedPalgaOrderideAknad>();
        aknad->palgaOrder = [this](int id, int) { avatud << id; };
        aknad->palgaOrderUuendatud = [this](int id) { uuendatud << id; };
        list = std::make_unique<TfmPalgaOrderid>(set.services, *palk, *palgaDokSeaded, *palgaEpost,
                                                 std::move(aknad));
        list->show();
        // The visibility checks in the tests need a window that is really shown, so this waits for
        // it, offscreen too.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        return *list;
    }
    // The listed order numbers, in the list's order.
    QString numbrid() {
        // This is the same dataset the window lists from, and its current record is the order that
        // opening and single output work on. The walk to the end would move it, so the record
        // number is saved here and restored below. An empty list gives an empty string.
        zq::db::QueryDataSet& ds = palk->quPalgaOrderid();
        QStringList out;
        const int recNo = ds.recNo();
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.value(QStringLiteral("PALGAORDERI_NR")).toString();
        ds.setRecNo(recNo);
        return out.join(u' ');
    }
    // Changed filter controls take effect in these tests through this click, so it follows each
    // change.
    void otsi() { child<QPushButton>(*list, QStringLiteral("btOtsi"))->click(); }
    // The address is stored on ISIK while the tests know the employee by I_K_ID, hence the
    // subquery. A null pointer binds an empty QVariant and so writes NULL, which makes an employee
    // without an address.
    void seaAadress(int iKId, const char* aadress) {
        exec({QStringLiteral("UPDATE ISIK SET E_POST = :E WHERE ISIK_ID = (SELECT ISIK_ID FROM ISIKUTE_POHI "
                             "WHERE I_K_ID = :I)")},
             {{QStringLiteral("E"), aadress ? QVariant(QString::fromLatin1(aadress)) : QVariant()},
              {QStringLiteral("I"), iKId}});
    }

    // The set and the filters are declared ahead of list; members are destroyed in reverse order,
    // so both outlive the window that uses them.
    WindowServicesSet set;
    zq::ui::TMySQLDataSetFilters filters;
    std::unique_ptr<TfmPalgaOrderid> list;
    QList<int> avatud, uuendatud;
};

TEST_F(PalgaOrderidWindowTest, TheFilterBarFiltersTheOrders) {
    // The rows below must be stored before the window reads the orders. Order 4620 has STATE 2, so
    // it stays out while the valid-only box is ticked, and its single PKOMP row lets the pay type
    // filter find it.
    openPalk();
    // A second pay type on the fifth employee's order and a deleted version.
    exec({QStringLiteral(
              "INSERT INTO PALGAORDERI_HEAD (PALGAORDERI_HEAD_ID, PALGAORDERI_NR, P_PER_ID, I_K_ID, "
              "MAKSE_KUUP, DOK_KUUP, MAKSE_SEISUND, VAL_KOOD, VERSIOON, STATE) VALUES (4620, 4620, 2, 4, "
              "'2027-02-10', '2027-02-05', 0, 'EUR', 1, 2)"),
          QStringLiteral("INSERT INTO PALGAORDERI_READ (PALGAORDERI_READ_ID, PALGAORDERI_HEAD_ID, "
                         "TOOTASU_LIIGID_KOOD, SUM_VAL) VALUES (46201, 4620, 'PKOMP', 10)")});
    TfmPalgaOrderid& l = avaList();
    EXPECT_EQ(l.windowTitle(), QStringLiteral("Palgaorderid"));
    EXPECT_EQ(child<QPushButton>(l, QStringLiteral("btMuuda"))->text(), QStringLiteral("Ava"));
    EXPECT_FALSE(child<QPushButton>(l, QStringLiteral("btLisa"))->isVisible());
    EXPECT_FALSE(child<zq::db::TEditBtn>(l, QStringLiteral("edKinnipidamineFilt"))->isVisible());
    EXPECT_TRUE(child<QCheckBox>(l, QStringLiteral("cbAinultKehtivad"))->isChecked());
    // Every valid order, by payment date: the 37 that paid October 2025 to
    // September 2026, then the three of December.
    EXPECT_EQ(palk->quPalgaOrderid().recordCount(), 40);
    // The leading space makes sure that 2701 is a whole number in the list and not the tail of a
    // longer one.
    EXPECT_TRUE(numbrid().endsWith(QStringLiteral(" 2701 2702 2703"))) << numbrid().toStdString();
    // From here on the orders paid from December.
    child<zq::ui::TfrmKuupAlgLopp>(l, QStringLiteral("frmKuupAlgLopp1"))
        ->setTexts(QStringLiteral("01.12.2026"), QString());
    otsi();
    EXPECT_EQ(numbrid(), QStringLiteral("2701 2702 2703"));

    auto* seisund = child<QComboBox>(l, QStringLiteral("cbMakseSeisundFilt"));
    auto* tasuLiik = child<zq::db::TEditBtn>(l, QStringLiteral("edTasuLiikFilt"));
    // Here seisund is the index in the state box, with 0 for no state filter, tasuLiigid is the
    // text of the pay type field, with types parted by semicolons, and kehtivad is the valid-only
    // box. The date from December stays set through all cases.
    struct Juht {
        const char* name;
        int seisund;
        const char* tasuLiigid;
        bool kehtivad;
        const char* oodatud;
    } juhud[] = {
        {"Pole makstud", 1, "", true, "2702"},
        {"Makse töös", 2, "", true, "2703"},
        {"Makse teostatud", 3, "", true, "2701"},
        {"Pole makstud + Makse töös", 4, "", true, "2702 2703"},
        {"two pay types", 0, "TKTASU;PKOMP", true, "2703"},
        {"two pay types with the deleted", 0, "TKTASU;PKOMP", false, "2703 4620"},
        {"a quote in a pay type", 0, "x') OR 1=1 --", false, ""},
        {"everything with the deleted", 0, "", false, "2701 2702 2703 4620"},
    };
    // Each case sets all three controls, so none depends on the one before. One matching pay type
    // is enough: TKTASU;PKOMP finds 4620, which has just a PKOMP row. The text with a quote must
    // be compared as plain text and so lists nothing, though the unticked box would let all four
    // orders through.
    for (const Juht& j : juhud) {
        seisund->setCurrentIndex(j.seisund);
        tasuLiik->setText(QString::fromLatin1(j.tasuLiigid));
        child<QCheckBox>(l, QStringLiteral("cbAinultKehtivad"))->setChecked(j.kehtivad);
        otsi();
        EXPECT_EQ(numbrid(), QString::fromLatin1(j.oodatud)) << j.name;
    }
    // The payment dates: only February's deleted version.
    child<zq::ui::TfrmKuupAlgLopp>(l, QStringLiteral("frmKuupAlgLopp1"))
        ->setTexts(QStringLiteral("01.02.2027"), QString());
    // The last case left the state at 0, the pay types empty and the box unticked, which is why
    // the deleted 4620 can appear. The three December orders are paid before this day and drop
    // out.
    otsi();
    EXPECT_EQ(numbrid(), QStringLiteral("4620"));
    EXPECT_EQ(dialogs.Problems(), QStringList());

    // The list opened again shows the filter it had.
    list.reset();
    // Built on the same filters member, the new window takes over what the closed one left. No
    // search is clicked here, so 4620 alone in the list shows that the first query already runs
    // with the kept filter.
    TfmPalgaOrderid& teine = avaList();
    EXPECT_FALSE(child<QCheckBox>(teine, QStringLiteral("cbAinultKehtivad"))->isChecked());
    EXPECT_EQ(child<zq::ui::TfrmKuupAlgLopp>(teine, QStringLiteral("frmKuupAlgLopp1"))->algusText(),
              QStringLiteral("01.02.2027"));
    EXPECT_EQ(numbrid(), QStringLiteral("4620"));
    teine.OpenDocument(false);
    EXPECT_EQ(avatud, QList<int>{4620});
}

TEST_F(PalgaOrderidWindowTest, TheFileNameFollowsTheRule) {
    openPalk();
    // A first name with a space shows how the rule treats it: Mari Liis becomes Mari_Liis in the
    // file name. The name is changed before the list reads its rows.
    exec({QStringLiteral("UPDATE ISIK SET EESNIMI = 'Mari Liis' WHERE ISIK_ID = (SELECT ISIK_ID FROM "
                         "ISIKUTE_POHI WHERE I_K_ID = 1)")});
    avaList();
    zq::db::QueryDataSet& ds = palk->quPalgaOrderid();
    // FailiNimi() takes the dataset and names the file after its current record, so the order has
    // to be located first.
    ASSERT_TRUE(ds.locate(QStringLiteral("PALGAORDERI_HEAD_ID"), 2701));
    zq::payroll::TPalgaOrderid orderid(*palk, *palgaDokSeaded, *palgaEpost);
    EXPECT_EQ(orderid.FailiNimi(ds),
              QStringLiteral("Tasumakseorder-Demo-Mari_Liis_Maasikas-20270105-nr-2701.pdf"));
}

TEST_F(PalgaOrderidWindowTest, OrdersAreSavedAsPdfAndMailedToTheirEmployees) {
    SmtpTestServer server;
    // Points the user's outgoing mail at the test server, with SMTP_AUTH 0 so that no sign-in
    // takes part. It is stored before the payroll and the list are opened.
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE KASUTAJAD SET SMTP_SERVER = :S, E_POST = 'mari@demo.ee', "
                                "SMTP_AUTH = 0 WHERE KASUTAJA = 'DEMO'")},
                {{QStringLiteral("S"), server.server()}});
    openPalk();
    seaAadress(1, "mari.kodu@demo.ee");
    // Employee 4 has order 2702, so of the three listed orders 2701 and 2703 can be mailed and
    // 2702 can't.
    seaAadress(4, nullptr);
    seaAadress(5, "viies@demo.ee");
    TfmPalgaOrderid& l = avaList();
    // A conversation in which the server stops answering ends after five seconds instead of
    // holding up the test run.
    palgaEpost->SmtpLisaSeaded().readTimeoutMs = 5000;
    // The orders paid from December: those of the months before are left out.
    child<zq::ui::TfrmKuupAlgLopp>(l, QStringLiteral("frmKuupAlgLopp1"))
        ->setTexts(QStringLiteral("01.12.2026"), QString());
    otsi();
    ASSERT_EQ(numbrid(), QStringLiteral("2701 2702 2703"));

    QTemporaryDir dir;
    // Set up before the output call, because that call doesn't return until the folder dialog is
    // closed.
    whenModal([&dir](QWidget* dialog) {
        if (auto* folders = qobject_cast<QFileDialog*>(dialog)) {
            chooseFile(folders, dir.path());
            // QFileDialog declares accept() protected while QDialog has it public, so the call
            // goes through the base type; being virtual, it still runs the file dialog's own
            // version.
            static_cast<QDialog*>(folders)->accept();
        }
    });
    // The second argument takes every listed order instead of the current one, and the third sends
    // mail. The result is 1 when the output was made and 0 when it was refused or cancelled.
    EXPECT_EQ(l.ValjastaOrderid(V::Pdf, true, false, 1), 1) << dialogs.Messages().join(u'|').toStdString();
    const QStringList failid =
        QDir(dir.path()).entryList({QStringLiteral("Tasumakseorder-Demo-*-20270105-nr-*.pdf")});
    ASSERT_EQ(failid.size(), 3) << failid.join(u' ').toStdString();
    const QString text =
        pdfText(dir.filePath(QStringLiteral("Tasumakseorder-Demo-Mari_Maasikas-20270105-nr-2701.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("Nr 2701"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1 850,00"))) << text.toStdString();

    // The current order of an employee without an address is refused clearly.
    zq::db::QueryDataSet& ds = palk->quPalgaOrderid();
    // With the second argument false the output works on the current record, so it is moved to the
    // employee without an address.
    ASSERT_TRUE(ds.locate(QStringLiteral("PALGAORDERI_HEAD_ID"), 2702));
    const QString yks = QStringLiteral("Saadame valitud palgaorderi e-postiga töötajale?");
    // Answers are scripted ahead, since the question comes up inside the call. Even after this OK
    // the missing address stops the sending, and the result is 0.
    dialogs.Answer(zq::util::DialogAnswer::Ok, yks);
    EXPECT_EQ(l.ValjastaOrderid(V::Pdf, false, true, 1), 0);
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Töötaja e-posti aadress määramata"));
    EXPECT_EQ(server.mailCount(), 0);

    // Cancel at the question sends nothing; OK sends to those with an address.
    const QString koik =
        QStringLiteral("Saadame kõik nimekirjas nähtavad palgaorderid e-postiga töötajatele, "
                       "kellel on olemas e-posti aadress?");
    dialogs.Answer(zq::util::DialogAnswer::Cancel, koik);
    EXPECT_EQ(l.ValjastaOrderid(V::Pdf, true, true, 1), 0);
    EXPECT_EQ(server.mailCount(), 0);
    dialogs.Answer(zq::util::DialogAnswer::Ok, koik);
    EXPECT_EQ(l.ValjastaOrderid(V::Pdf, true, true, 1), 1);
    // Asserted and not just expected, because both mails are read by number below, counted from 1.
    ASSERT_EQ(server.mailCount(), 2);
    const QString kokku = dialogs.Messages().last();
    EXPECT_TRUE(kokku.startsWith(QStringLiteral("Saadetud 2 palgaorderit."))) << kokku.toStdString();
    EXPECT_TRUE(kokku.contains(QStringLiteral("E-posti aadressita töötajad:"))) << kokku.toStdString();
    // The mails are joined so that the checks don't depend on which employee's was sent first.
    const QByteArray kiri = server.mail(1) + server.mail(2);
    EXPECT_TRUE(kiri.contains("Tasumakseorder-Demo-Mari_Maasikas-20270105-nr-2701.pdf"));
    EXPECT_TRUE(kiri.contains("application/pdf"));
}

// Without a printer "Trüki" and "Trüki kõik" say so and offer the preview:
// of the current order, or of every listed order in one report; without
// the orders' transaction type nothing is printed.
TEST_F(PalgaOrderidWindowTest, PrintingWithoutAPrinterOffersThePreviewOfTheOrders) {
    // With a default printer the question this test answers would not come up, so the test is
    // skipped there.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a printer";
    TfmPalgaOrderid& l = avaList();
    // State 4 alone brings two orders, with no date set. Two are needed to tell the current order,
    // one page, from the whole list, two pages.
    child<QComboBox>(l, QStringLiteral("cbMakseSeisundFilt"))->setCurrentIndex(4);
    otsi();
    ASSERT_EQ(numbrid(), QStringLiteral("2702 2703"));
    using zq::util::DialogAnswer;
    struct Juht {
        bool koik;
        int lehti;
    } juhud[] = {{false, 1}, {true, 2}};
    for (const Juht& j : juhud) {
        dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Printerit ei leitud"));
        int lehti = 0;
        // The preview runs inside the output call, so the pages are counted from this callback and
        // handed out through lehti. Closing the preview lets the call return.
        QPointer<QTimer> vaata = whenModal([&lehti](QWidget* w) {
            auto* preview = qobject_cast<zq::report::ReportPreview*>(w);
            ASSERT_NE(preview, nullptr);
            preview->renderAll();
            lehti = preview->pageCount();
            preview->reject();
        });
        EXPECT_EQ(l.ValjastaOrderid(V::Tryki, j.koik, false, 1), 1) << j.koik;
        // The QPointer is null if the timer has already gone, and deleting null does nothing. A
        // timer left running would hold a reference to this round's lehti and could catch the next
        // round's preview.
        delete vaata.data();
        EXPECT_EQ(lehti, j.lehti) << "an order a page" << j.koik;
    }
    // Removed while the window is open, so the refusal below shows that the type is looked up at
    // output and not kept from the opening.
    exec({QStringLiteral("DELETE FROM SETUP_PARAMS WHERE PARAM_NAME = 'PALGAORD_TEH_LIIK'")});
    EXPECT_EQ(l.ValjastaOrderid(V::Tryki, false, false, 1), 0);
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("VIGA: Palgaorderi tehinguliik määramata!"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// "Konteeri" posts again only the confirmed current orders; an order without
// the transaction type refuses.
TEST_F(PalgaOrderidWindowTest, PostingAgainTakesTheConfirmedOrdersOnly) {
    openPalk();
    {
        // The block ends this order object before the list is opened. Confirming 2701 also gives
        // it a ledger entry, which the check of esimene relies on.
        zq::payroll::TdmPalgaOrder order(*palk);
        order.PalgaorderiHeadId = 2701;
        order.Open();
        order.SetKinnitatud(true);
        ASSERT_TRUE(order.IsKinnitatud());
    }
    // Reads the entry id from the database at each call. An order without an entry gives 0, since
    // toInt() of a null value is 0.
    const auto kanne = [this] {
        return value(QStringLiteral(
                         "SELECT KANDE_HEAD_ID FROM PALGAORDERI_HEAD WHERE PALGAORDERI_HEAD_ID = 2701"))
            .toInt();
    };
    const int esimene = kanne();
    ASSERT_GT(esimene, 0);
    TfmPalgaOrderid& l = avaList();
    const QString kysimus =
        QStringLiteral("Konteerime kõik nimekirjas nähtavad kinnitatud palgaorderid uuesti?");
    dialogs.Answer(zq::util::DialogAnswer::Cancel, kysimus);
    l.mnuKonteeriClick();
    EXPECT_EQ(kanne(), esimene);
    EXPECT_TRUE(uuendatud.isEmpty());
    dialogs.Answer(zq::util::DialogAnswer::Ok, kysimus);
    l.mnuKonteeriClick();
    // No filter is set, so the list holds the other valid orders too, and still just 2701 is
    // reported as updated.
    EXPECT_EQ(uuendatud, QList<int>{2701}) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_GT(kanne(), 0);
    // The id after posting again is not compared with esimene; what counts is that the order
    // points to exactly one entry with STATE 0.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE HEAD_ID = :K AND STATE = 0"),
                    {{QStringLiteral("K"), kanne()}})
                  .toInt(),
              1)
        << "the order's entry is live";

    // The OK is given again, so it is the missing type that stops the posting. The list of updated
    // ids still has its single 2701 from the run before.
    exec({QStringLiteral("DELETE FROM SETUP_PARAMS WHERE PARAM_NAME = 'PALGAORD_TEH_LIIK'")});
    dialogs.Answer(zq::util::DialogAnswer::Ok, kysimus);
    l.mnuKonteeriClick();
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("VIGA: Palgaorderi tehinguliik määramata!"));
    EXPECT_EQ(uuendatud, QList<int>{2701});
}

} // namespace
} // namespace zq::test
