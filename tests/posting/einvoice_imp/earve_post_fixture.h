#pragma once

#include "core/db/decimal.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "ledger/autopost/contdesc.h"
#include "ledger/autopost/demo/demo_blob.h"
#include "ledger/autopost/demo/demo_earve_posting.h"
#include "posting/einvoice_imp/dmearveimp.h"
#include "posting/einvoice_imp_ui/earveimplistdata.h"
#include "tests/posting/desktop/desktop_fixture.h"
#include "tests/posting/einvoice_imp/demo_invoices_aside.h"
#include "tests/posting/einvoice_imp/test_aken.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace zq::test {

// An item entry of a test invoice.
inline QString itemEntry(const char* description, const char* sum) {
    return QStringLiteral("<ItemEntry><Description>%1</Description><ItemSum>%2</ItemSum></ItemEntry>")
        .arg(QString::fromUtf8(description), QLatin1String(sum));
}
inline QString itemGroup(const QStringList& entries) {
    return QStringLiteral("<InvoiceItemGroup>") + entries.join(QString()) +
           QStringLiteral("</InvoiceItemGroup>");
}

// A received invoice as the register keeps it.
struct PostInvoice {
    QString number = QStringLiteral("KA-1");
    QString sellerRegNr = QStringLiteral("14603274"); // Kontoriabi, the demo's partner 4
    QString date = QStringLiteral("2026-03-15");
    QString sumGroups; // empty: one sum group of the total and the VAT sum
    QString total = QStringLiteral("24.40");
    QString vat = QStringLiteral("4.40");
    QString items = itemGroup({itemEntry("Paber A4", "20.00")});
};

// The demo company opened by the finance program with its e-invoice
// import module, which posts through journal desktops of the company, and
// the received e-invoices list as the window shows it. Register rows are
// written straight into the company database under one import session.
class EArvePostTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        if (demoInvoicesAside())
            execAsOwner(sysFirma, demoReceivedInvoicesAside());
        zq::einvoice_imp::TEArveImpServices s;
        s.financeProgram = true;
        s.otsija = otsija.get();
        s.program = &program;
        imp = std::make_unique<zq::einvoice_imp::TdmEArveImp>(zq(), s);
        listData = std::make_unique<zq::einvoice_imp::TEArveImpListData>(*imp);
        sessionId = imp->AlustaImpSessioon(QStringLiteral("test"), 1);
    }
    void TearDown() override {
        listData.reset();
        imp.reset();
        DesktopTest::TearDown();
    }

    // Whether the demo's own received invoices stand aside, for cases that
    // post all listed rows.
    virtual bool demoInvoicesAside() const { return true; }

    static QString xmlOf(const PostInvoice& c) {
        const QString sums = !c.sumGroups.isEmpty()
                                 ? c.sumGroups
                                 : QStringLiteral("<InvoiceSumGroup><TotalVATSum>%1</TotalVATSum><TotalSum>%2"
                                                  "</TotalSum><Currency>EUR</Currency></InvoiceSumGroup>")
                                       .arg(c.vat, c.total);
        return QStringLiteral(
                   "<Invoice invoiceId=\"%1\" regNumber=\"12345678\" sellerRegnumber=\"%2\">"
                   "<InvoiceParties><SellerParty><Name>Kontoriabi OÜ</Name><RegNumber>%2</RegNumber>"
                   "</SellerParty><BuyerParty><Name>Demo OÜ</Name><RegNumber>12345678</RegNumber>"
                   "</BuyerParty></InvoiceParties><InvoiceInformation><Type type=\"DEB\"/>"
                   "<DocumentName>Arve</DocumentName><InvoiceNumber>%1</InvoiceNumber>"
                   "<InvoiceDate>%3</InvoiceDate></InvoiceInformation>%4<InvoiceItem>%5"
                   "</InvoiceItem></Invoice>")
            .arg(c.number, c.sellerRegNr, c.date, sums, c.items);
    }
    // A register row of the invoice; its E_ARVE_IMP_ID.
    int addRow(const PostInvoice& c, int teeDokKanne = 1) {
        const int id = 45900 + ++rowsAdded;
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO E_ARVE_IMP (E_ARVE_IMP_ID, INVOICE_ID, DOCUMENT_NAME, "
                            "INVOICE_NUMBER, INVOICE_TYPE, SELLER_NAME, SELLER_REGNUMBER, TOTAL_SUM, "
                            "SRC_TYPE_ID, E_ARVE_XML, IMP_SESS_ID, TEE_DOK_KANNE, IMPORTED) VALUES (:ID, "
                            ":NR, 'Arve', :NR, 'DEB', 'Kontoriabi OÜ', :REG, :TOTAL, 1, :XML, :SESS, "
                            ":TEE, CURRENT_TIMESTAMP)")},
            {{QStringLiteral("ID"), id},
             {QStringLiteral("NR"), c.number},
             {QStringLiteral("REG"), c.sellerRegNr},
             {QStringLiteral("TOTAL"), c.total},
             {QStringLiteral("XML"), xmlOf(c)},
             {QStringLiteral("SESS"), sessionId},
             {QStringLiteral("TEE"), teeDokKanne}});
        return id;
    }
    // An attached document of the register row.
    int addAttachment(int eArveImpId) {
        const int id = 45900 + ++attachmentsAdded;
        execAsOwner(sysFirma,
                    {QStringLiteral("INSERT INTO ATTD_DOCUMENT (ATTD_DOCUMENT_ID, DOCUMENT_NAME, ORIGIN, "
                                    "E_ARVE_IMP_ID) VALUES (:ID, 'arve.pdf', 4, :E)")},
                    {{QStringLiteral("ID"), id}, {QStringLiteral("E"), eArveImpId}});
        return id;
    }
    // The list opened as the window opens it, at the row of the id.
    zq::db::QueryDataSet& list(int atId = 0) {
        zq::db::QueryDataSet& l = listData->quEArveImpList();
        if (l.isActive())
            l.close();
        l.open();
        if (atId > 0) {
            EXPECT_TRUE(l.locate(QStringLiteral("E_ARVE_IMP_ID"), atId));
        }
        return l;
    }
    void setParam(const QString& name, const QString& value) {
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE OR INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) VALUES "
                                    "(:N, :V) MATCHING (PARAM_NAME)")},
                    {{QStringLiteral("N"), name}, {QStringLiteral("V"), value}});
    }
    // The demo's e-invoice description replaced by a changed copy.
    void storeDescription(zq::autopost::ContDesc& desc) {
        execAsOwner(sysFirma, {QStringLiteral("UPDATE KONTEERINGUD SET KONT_SISU = :B WHERE KONT_ID = 4590")},
                    {{QStringLiteral("B"), zq::autopost::demo::contDescBytes(desc)}});
    }
    // The row's entry head, 0 for none.
    int headOf(int eArveImpId) {
        return value(QStringLiteral("SELECT KANDE_HEAD_ID FROM E_ARVE_IMP WHERE E_ARVE_IMP_ID = :ID"),
                     {{QStringLiteral("ID"), eArveImpId}})
            .toInt();
    }
    // An entry's rows as ACCOUNT D|K AMOUNT, in the order they were made,
    // joined by "; ".
    std::string entryRows(int headId) {
        QStringList out;
        zq::db::Transaction tr(sysFirma);
        tr.start();
        zq::db::Query q(tr, QStringLiteral("SELECT KONTO_NR, D_SUM_VAL, K_SUM_VAL FROM KANDE_READ WHERE "
                                           "HEAD_ID = :H ORDER BY REA_ID"));
        q.setParam(QStringLiteral("H"), headId);
        q.open();
        while (q.next()) {
            auto num = [&q](int i) {
                return zq::Decimal::fromVariant(q.value(i)).value_or(zq::Decimal()).toDouble();
            };
            const double d = num(1), k = num(2);
            out << q.value(0).toString().trimmed() +
                       (d != 0 ? QStringLiteral(" D ") : QStringLiteral(" K ")) +
                       QString::number(d != 0 ? d : k, 'f', 2);
        }
        return out.join(QStringLiteral("; ")).toStdString();
    }
    int entriesOfOrigin() {
        return value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE PARITOLU = 23 AND STATE = 0"))
            .toInt();
    }
    int links(int headId) {
        return value(QStringLiteral("SELECT COUNT(*) FROM ATTD_KANNE WHERE HEAD_ID = :H"),
                     {{QStringLiteral("H"), headId}})
            .toInt();
    }
    // A run of the post button over one row, the entries not shown.
    void postRow(int eArveImpId, bool askRepost = false) {
        dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Näitame kandeid ?"));
        imp->KonteeriEArved(list(eArveImpId), false, askRepost, nullptr);
    }

    // The program's side: no channels; each run's journal desktop on the
    // company, counted and given what onNewDesktop adds.
    struct Program : zq::einvoice_imp::TEArveImpProgram {
        explicit Program(EArvePostTest& t)
            : test(t) {}
        zq::echannels::TdmEArveldajaBase* channelRegistry() override { return nullptr; }
        std::unique_ptr<zq::posting::TdmKanneDesktop> newJournalDesktop() override {
            ++test.desktopsMade;
            auto desktop = std::make_unique<zq::posting::TdmKanneDesktop>(test.zq(), *test.otsija, nullptr,
                                                                          nullptr, test.newDesktopWindows);
            if (test.onNewDesktop)
                test.onNewDesktop(*desktop);
            return desktop;
        }
        EArvePostTest& test;
    };

    Program program{*this};
    std::unique_ptr<zq::einvoice_imp::TdmEArveImp> imp;
    std::unique_ptr<zq::einvoice_imp::TEArveImpListData> listData;
    int sessionId = 0;
    int rowsAdded = 0, attachmentsAdded = 0, desktopsMade = 0;
    // What the program's start-up adds to each new desktop.
    std::function<void(zq::posting::TdmKanneDesktop&)> onNewDesktop;
    // The program's windows the run's desktops get; none: entries are saved
    // directly.
    zq::posting::TKanneDesktopAknad* newDesktopWindows = nullptr;
};

} // namespace zq::test
