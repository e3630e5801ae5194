// The demo company's consolidated invoices and deal through the main
// window's menus, as a user meets them.

#include "core/db/datasetmodel.h"
#include "core/db/querydataset.h"
#include "core/util/edisecret.h"
#include "core/util/http.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "posting/echannels_setup/earve_channels.h"
#include "tests/support/operator_server.h"
#include "tests/warehouse/orders_ui/volastellimused_fixture.h"
#include "warehouse/deals_ui/fmkoondarvetekoostamine.h"
#include "warehouse/deals_ui/fmmyygitehingud.h"
#include "warehouse/shell/tehingud_commands.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::deals::TfmKoondArveteKoostamine;
using zq::deals::TfmMyygiTehingud;

// Shared by the plain and the e-invoice tests: windows are opened through the main window's menu,
// and grids are read back through their models.
class DealsWindowsTest : public VolasTellimusedWindowTest {
protected:
    // Triggers the menu action with this caption, then asks TehingudCommands for the resulting
    // window through the getter passed as kept. Caption and getter must therefore belong to the
    // same command, and W must be the type of the window that getter gives.
    template <class W>
    W& openBy(const char* caption, QWidget* (zq::warehouse::shell::TTehingudCommands::*kept)() const) {
        TfmMainLadu& w = companyOpen();
        w.setWindowServices(&set.services);
        QAction* a = w.findMenuAction(QString::fromUtf8(caption));
        EXPECT_NE(a, nullptr);
        if (a)
            a->trigger();
        // The cast gives null both when the command kept no window and when it kept one of another
        // type, so the check below covers both.
        auto* found = qobject_cast<W*>((w.TehingudCommands().*kept)());
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // Reads one grid column as displayed text, top row first. The column is found by its data set
    // field name, not by the header the user sees, so changed captions or column order do not
    // matter. Texts are trimmed, which removes the padding of fixed-width fields. The list is
    // empty when there are no rows and also when no column carries the field.
    static QStringList column(QTableView* grid, const char* field) {
        auto* m = qobject_cast<zq::db::DataSetModel*>(grid->model());
        QStringList out;
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal, zq::db::DataSetModel::FieldNameRole).toString() ==
                QLatin1String(field))
                for (int r = 0; r < m->rowCount(); ++r)
                    out << m->index(r, c).data().toString().trimmed();
        return out;
    }
};

TEST_F(DealsWindowsTest, InvoicesForAllGroupsOfTheDemoNotes) {
    auto& k = openBy<TfmKoondArveteKoostamine>("Koondarvete koostamine",
                                               &zq::warehouse::shell::TTehingudCommands::KoondArved);
    EXPECT_EQ(k.windowTitle(), QStringLiteral("Koondarvete koostamine"));
    QTest::mouseClick(zq::test::child<QPushButton>(k, QStringLiteral("btOtsi")), Qt::LeftButton);
    auto* groups = zq::test::child<QTableView>(k, QStringLiteral("DBGrid1"));
    // Stays attached to the model until the test ends, so it also watches the model's signals and
    // row counts while the run below empties the list.
    QAbstractItemModelTester tester(groups->model());
    // Two customers: one with two notes, one with one.
    QStringList counts = column(groups, "DOK_ARV");
    // Sorting makes the check independent of the order in which the groups are listed.
    counts.sort();
    EXPECT_EQ(counts, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_FALSE(column(zq::test::child<QTableView>(k, QStringLiteral("DBGrid2")), "DOK_NR").isEmpty());
    {
        // The driver needs a name: a discarded temporary would be destroyed before the click that
        // brings up the dialog. The enclosing block ends its life once the summary has come.
        const auto driver = confirmAtOnce();
        QTest::mouseClick(zq::test::child<QPushButton>(k, QStringLiteral("btArvedKoigile")), Qt::LeftButton);
        // The checks below read the last message, so they must not start before the summary is
        // there. On failure the messages shown so far are printed.
        ASSERT_TRUE(waitForSummary()) << dialogs.Messages().join(u'\n').toStdString();
    }
    // Two groups give two invoices. Only the start of the text is compared, which leaves the
    // invoice numbers themselves open.
    EXPECT_TRUE(dialogs.Messages().last().startsWith(QStringLiteral("Koostatud arveid: 2\r\nArved nr: ")))
        << dialogs.Messages().last().toStdString();
    EXPECT_TRUE(k.isEnabled());
    // The notes left the list with their confirmed invoices.
    EXPECT_EQ(groups->model()->rowCount(), 0);
    // This counts delivery notes, not invoices: the groups of two and one notes make 3 rows with
    // KOONDAV_DOK set, although the summary speaks of 2 invoices.
    EXPECT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD = 'SAL' "
                                               "AND KOONDAV_DOK IS NOT NULL"))
            .toInt(),
        3);
}

TEST_F(DealsWindowsTest, TheDemoDealGetsItsInvoiceAsNextDocument) {
    auto& t = openBy<TfmMyygiTehingud>("Otsi", &zq::warehouse::shell::TTehingudCommands::MyygiTehingud);
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Tehingud"));
    QTest::mouseClick(zq::test::child<QPushButton>(t, QStringLiteral("btOtsi")), Qt::LeftButton);
    auto* deals = zq::test::child<QTableView>(t, QStringLiteral("dbgTehingud"));
    QAbstractItemModelTester tester(deals->model());
    EXPECT_EQ(column(deals, "TEHING_ID"), QStringList{QStringLiteral("4250")});
    EXPECT_EQ(column(zq::test::child<QTableView>(t, QStringLiteral("dbgDokumendid")), "SEISUND2"),
              QStringList{QStringLiteral("Pooleli")});
    // The next step of the terms is picked in the simple pick list.
    QString offered;
    // Stands in for the user at the pick list: it records the key of every offered row in offered
    // and picks the first row. It has to be in place before btJargmineKoik is clicked.
    ladu->LihtValikHook = [&](zq::db::DataSet& ds, const QString&, const QString& key, const QString&,
                              const QVariant&) -> std::optional<QVariant> {
        for (ds.first(); !ds.eof(); ds.next())
            offered += ds.value(key).toString().trimmed() + QLatin1Char(' ');
        // The loop leaves the data set past its last row, so it must go back before the key of the
        // picked row is read.
        ds.first();
        return ds.value(key);
    };
    QTest::mouseClick(zq::test::child<QPushButton>(t, QStringLiteral("btJargmineKoik")), Qt::LeftButton);
    // The hook returned the first key, so the text starting with MYA also tells which step was
    // picked; the new document's TEH_LIIK_KOOD is checked against the same code below.
    EXPECT_TRUE(offered.startsWith(QStringLiteral("MYA"))) << offered.toStdString();
    zq::stockdocs::TfmLDokMDI* doc = nullptr;
    // The new document is looked for among the main window's MDI children, as the click itself
    // returns nothing. The cast skips subwindows of other types, such as the deals window.
    for (QMdiSubWindow* sub : window->ClientArea()->subWindowList())
        if (auto* d = qobject_cast<zq::stockdocs::TfmLDokMDI*>(sub->widget()))
            doc = d;
    ASSERT_NE(doc, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    zq::db::QueryDataSet& head = doc->Desktop()->quLDokHead();
    EXPECT_EQ(head.value(QStringLiteral("TEH_LIIK_KOOD")).toString().trimmed(), QStringLiteral("MYA"));
    EXPECT_EQ(head.value(QStringLiteral("TEHING_ID")).toInt(), 4250);
    // The terms' invoice step is done with the other side: no partner yet.
    EXPECT_TRUE(head.fieldByName(QStringLiteral("PART_ID")).isNull());
    // The deals window has to be waiting while the document is open; otherwise the check after the
    // close would prove nothing.
    EXPECT_TRUE(t.WaitingForDok);
    // The hook captures the local variable offered by reference, so it is removed before that
    // variable goes out of scope.
    ladu->LihtValikHook = nullptr;
    // The document window's close reaches the deals window, which stops
    // waiting and reads its deals again.
    delete doc;
    // Events already posted are delivered first, then whatever else is pending is processed, so
    // that the flag is read only after the close has had its effect.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(t.WaitingForDok);
}

// Builds the centre's SOAP reply around an error code and a message. Both are inserted as they
// are, without XML escaping, so the message must hold no markup characters. The namespace
// urn:test-erp has to equal the EAK_ERP_NAMESPACE parameter set in runAgainstCentre.
QByteArray centreAnswer(int code, const char* message) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope "
                      "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:e=\"urn:test-erp\">"
                      "<soap:Body><e:EInvoiceResponse><e:ErrorCode>") +
           QByteArray::number(code) + "</e:ErrorCode><e:Message>" + message +
           "</e:Message></e:EInvoiceResponse></soap:Body></soap:Envelope>";
}

// Invoices confirmed at once with "Saada e-arve" go to the company's
// e-invoice centre (a local fake) when their partner takes e-invoices and
// are counted; a refusal is shown, the run goes on and the invoices stay
// confirmed, uncounted.
class DealsEInvoiceTest : public DealsWindowsTest {
protected:
    // Runs "Arved kõigile" confirming at once with "Saada e-arve" against a
    // centre that answers every request with the error code.
    void runAgainstCentre(int errorCode) {
        NoProxyForLoopback noProxy;
        OperatorServer server;
        zq::util::setHttpTimeouts({2000, 5000});
        TfmMainLadu& w = companyOpen();
        const QString ini = zq->GetMainIniFileName();
        // The key is protected for the same ini file that is later handed to makeEArveChannels, so
        // that the channel can recover it. The parameters are stored before the channels are made.
        const std::pair<const char*, QString> params[] = {
            {"EAK_ERP_AUTH", zq::util::TEdiSecretProtector::forIniFile(ini).Protect(QStringLiteral("võti"))},
            {"EAK_ERP_URL", server.baseUrl() + QStringLiteral("/erp")},
            {"EAK_ERP_NAMESPACE", QStringLiteral("urn:test-erp")},
            {"EAK_ERP_INVOICE_NAMESPACE", QStringLiteral("urn:test-invoice")}};
        for (const auto& [name, value] : params)
            execAsOwner(
                sysFirma,
                {QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) VALUES (:N, :V)")},
                {{QStringLiteral("N"), QString::fromLatin1(name)}, {QStringLiteral("V"), value}});
        // Both partners of the demo's notes take e-invoices; the notes' rows
        // carry their texts, as the document window writes them.
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE L_DOK_READ R SET R.LISASTR = (SELECT A.NIMI FROM ARTIKKEL A "
                                    "WHERE A.ART_ID = R.ART_ID) WHERE R.L_DOK_HEAD_ID IN (SELECT "
                                    "L_DOK_HEAD_ID FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD = 'SAL')")});
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE PARTNER SET ARVE_EARVEGA = 1 WHERE PART_ID IN "
                                    "(SELECT PART_ID FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD = 'SAL')")});
        // A refusal also travels with HTTP status 200; only the error code in the body tells it
        // from success. With errorCode 4 the reply carries 4 and "Ostja puudub", with 0 it carries
        // 0 and "OK".
        server.on("POST /erp", {200, centreAnswer(errorCode, errorCode ? "Ostja puudub" : "OK"),
                                "Content-Type: text/xml; charset=utf-8\r\n"});
        // The main window is given just a raw pointer from this object, so channels must stay
        // alive until the run is over.
        auto channels = zq::echannels::makeEArveChannels(*zq, ini, server.caFile());
        w.setWindowServices(&set.services);
        w.setEInvoiceChannels(channels->dmEArveldajaBase.get());
        QAction* command = w.findMenuAction(QStringLiteral("Koondarvete koostamine"));
        ASSERT_NE(command, nullptr);
        command->trigger();
        auto* run = qobject_cast<TfmKoondArveteKoostamine*>(w.TehingudCommands().KoondArved());
        ASSERT_NE(run, nullptr);
        TfmKoondArveteKoostamine& k = *run;
        QTest::mouseClick(zq::test::child<QPushButton>(k, QStringLiteral("btOtsi")), Qt::LeftButton);
        QString shownCaption;
        {
            // Installed before the click, because a modal dialog can hold the click until it is
            // answered. Dialogs other than the parameters window are left alone.
            ModalDriver driver([&](QWidget* dialog) {
                auto* p = qobject_cast<zq::orders::TfmKoondArveGenParams*>(dialog);
                if (!p)
                    return;
                // Index 1 is the second radio button of the group, the choice that confirms the
                // invoices at once.
                clickRadio(zq::test::child<QGroupBox>(p, QStringLiteral("rgrKinnitaArved"))
                               ->findChildren<QRadioButton*>()
                               .value(1));
                auto* box = zq::test::child<QCheckBox>(p, QStringLiteral("cbSaadaEArve"));
                // Copied out here because the dialog is closed by the time the caption is checked.
                shownCaption = box->text();
                EXPECT_TRUE(box->isEnabled());
                box->setChecked(true);
                QTest::mouseClick(zq::test::child<QPushButton>(p, QStringLiteral("btOk")), Qt::LeftButton);
            });
            QTest::mouseClick(zq::test::child<QPushButton>(k, QStringLiteral("btArvedKoigile")),
                              Qt::LeftButton);
            ASSERT_TRUE(waitForSummary()) << dialogs.Messages().join(u'\n').toStdString();
        }
        EXPECT_EQ(shownCaption, QStringLiteral("Saada e-Arvekeskus ERP kaudu"));
        const QStringList messages = dialogs.Messages();
        const QString summary = messages.last();
        EXPECT_TRUE(summary.startsWith(QStringLiteral("Koostatud arveid: 2"))) << summary.toStdString();
        // The comparison works both ways: with code 0 the line about 2 sent invoices must be
        // there, with any other code it must be missing.
        EXPECT_EQ(summary.contains(QStringLiteral("\r\nSaadetud e-arvena: 2")), errorCode == 0)
            << summary.toStdString();
        // Each refused invoice gives its own message, so code 4 expects 2 of them and code 0
        // expects none.
        EXPECT_EQ(messages.filter(QStringLiteral("VIGA e-arve saatmisel: ")).size(), errorCode ? 2 : 0)
            << messages.join(u'\n').toStdString();
        for (const QString& m : messages.filter(QStringLiteral("VIGA e-arve saatmisel: ")))
            EXPECT_TRUE(m.contains(QStringLiteral("Ostja puudub"))) << m.toStdString();
        // One request per invoice in both cases: a refusal neither stops the second invoice nor
        // makes the first go out again.
        EXPECT_EQ(server.requests().size(), 2U);
        // The sent invoices are logged as sent to the centre; all stay confirmed.
        EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(DISTINCT G.L_DOK_HEAD_ID) FROM "
                                                         "L_DOK_LOG G JOIN L_DOK_HEAD H ON H.L_DOK_HEAD_ID = "
                                                         "G.L_DOK_HEAD_ID WHERE G.TOIMING = 7"))
                      .toInt(),
                  errorCode ? 0 : 2);
        // The same 3 notes stay tied to their invoices whether the centre accepted or refused
        // them.
        EXPECT_EQ(
            selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD "
                                                   "= 'SAL' AND KOONDAV_DOK IS NOT NULL"))
                .toInt(),
            3);
        zq::util::setHttpTimeouts(zq::util::HttpTimeouts{});
    }
};

TEST_F(DealsEInvoiceTest, InvoicesConfirmedAtOnceGoOutAsEInvoices) {
    runAgainstCentre(0);
}

// Within runAgainstCentre the code matters only as zero or nonzero; the 4 itself just goes into
// the reply.
TEST_F(DealsEInvoiceTest, ARefusedEInvoiceIsShownAndTheRunGoesOn) {
    runAgainstCentre(4);
}

} // namespace
} // namespace zq::test
