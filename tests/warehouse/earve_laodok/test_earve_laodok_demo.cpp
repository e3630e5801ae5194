// The demo's received e-invoice of January 2027 made into its stock document
// in the engine: the head carries the invoice's VAT and total, and the
// document's type (the purchase invoice, which receives the goods) posts it
// at once into an entry of the goods, the input VAT at its code and the debt
// to the seller, which the month's VAT return declares.
#include "posting/einvoice/e_invoice_xml_binding_sums.h"
#include "posting/einvoice_imp/dmearveimp.h"
#include "tests/posting/einvoice_imp/kmd_input_vat.h"
#include "tests/warehouse/stockdocs/ldok_fixture.h"
#include "warehouse/earve_laodok/earvelaodok.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace zq::einvoice_imp;
using namespace zq::warehouse;

namespace zq::test {
namespace {

// What an invoice states, read here from its XML text apart from the
// e-invoice reader: the entries' sums and VAT sums, and its total.
struct Stated {
    zq::Decimal net, vat, total;
};

Stated statedOf(const QString& xml) {
    Stated s;
    auto sumAll = [&xml](const char* tag) {
        zq::Decimal sum;
        const QRegularExpression re(QStringLiteral("<%1>([0-9.]+)</%1>").arg(QLatin1String(tag)));
        for (auto it = re.globalMatch(xml); it.hasNext();)
            sum += zq::Decimal::fromString(it.next().captured(1));
        return sum;
    };
    s.net = sumAll("ItemSum");
    s.vat = sumAll("VATSum");
    s.total = sumAll("TotalSum");
    return s;
}

class DemoReceipt : public LDokTest {
protected:
    int demoRow() {
        return value(QStringLiteral(
                         "SELECT E_ARVE_IMP_ID FROM E_ARVE_IMP WHERE INVOICE_NUMBER = 'KA-2027-0112'"))
            .toInt();
    }
    QString demoXml(int id) {
        return value(QStringLiteral("SELECT E_ARVE_XML FROM E_ARVE_IMP WHERE E_ARVE_IMP_ID = :ID"),
                     {{QStringLiteral("ID"), id}})
            .toString();
    }
    zq::einvoice::IXMLInvoice invoiceOf(const QString& xml) {
        doc = zq::einvoice::TXMLDocument::LoadFromXml(xml.toUtf8());
        doc->SetReadView(true);
        return doc->handle(doc->objectFor<zq::einvoice::TXMLInvoice>(doc->rootElement()));
    }
    TdmEArveImp& module() {
        if (!imp) {
            sets->LoadDokTypes(false);
            engine->SetDokDescSets(sets.get());
            imp = std::make_unique<TdmEArveImp>(zq(), TEArveImpServices{});
        }
        return *imp;
    }
    zq::Decimal dec(const QString& sql, const QVariantMap& params) {
        // A sum read as the database gives it: an exact decimal, or the
        // text of one.
        const QVariant v = value(sql, params);
        if (v.userType() == qMetaTypeId<zq::Decimal>())
            return v.value<zq::Decimal>();
        return v.isNull() ? zq::Decimal() : zq::Decimal::fromString(v.toString());
    }

    std::unique_ptr<TdmEArveImp> imp;
    zq::einvoice::IXMLDocument doc;
};

TEST_F(DemoReceipt, TheAcceptedInvoiceIsAReceiptBookedWithItsInputVat) {
    const int id = demoRow();
    ASSERT_GT(id, 0) << "the demo has its January invoice to accept";
    const QString xml = demoXml(id);
    const Stated stated = statedOf(xml);
    ASSERT_EQ(stated.net, zq::Decimal::fromString(u"100.00"));
    // The invoice's VAT is 24 % of its net, and its total the two together.
    EXPECT_EQ(stated.vat, (stated.net * zq::Decimal::fromInt(24)).divided(zq::Decimal::fromInt(100), 2));
    EXPECT_EQ(stated.total, stated.net + stated.vat);

    const int partner = value(QStringLiteral("SELECT PART_ID FROM PARTNER WHERE REGNR = '14603274'")).toInt();
    const int headId = ImportToStockDocument(module(), id, invoiceOf(xml), partner, *engine, *engineLadu);
    ASSERT_GT(headId, 0) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(engine->quLDokHead().value(QStringLiteral("DOK_TYYP_KOOD")).toString().trimmed(),
              QStringLiteral("OSA"));
    // The goods go into the demo's warehouse, as its user chooses it in
    // the window before confirming.
    if (!engine->quLDokHead().isEditing())
        engine->quLDokHead().edit();
    engine->quLDokHead().setValue(QStringLiteral("SIHT_LADU"), 1);
    engine->quLDokHead().post();
    const double inputVatBefore = kmdInputVat(zq(), 2027, 1);
    const int posted = engine->PostDok();
    ASSERT_EQ(posted, 0) << engine->ResultMessage(posted).toStdString()
                         << dialogs.Messages().join(u'\n').toStdString();

    const QVariantMap h{{QStringLiteral("H"), headId}};
    // The head carries the invoice's VAT and total.
    EXPECT_EQ(dec(QStringLiteral("SELECT KAIBEMAKS FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :H"), h),
              stated.vat);
    EXPECT_EQ(dec(QStringLiteral("SELECT KOIK_KOKKU FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :H"), h),
              stated.total);

    // Its entry: the goods at the net, the input VAT at its code, the debt
    // at the total.
    const int kanne =
        value(QStringLiteral("SELECT KANDE_HEAD_ID FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :H"), h).toInt();
    ASSERT_GT(kanne, 0) << "the document's type posts it";
    const QVariantMap k{{QStringLiteral("K"), kanne}};
    EXPECT_EQ(dec(QStringLiteral("SELECT SUM(COALESCE(D_SUM_VAL, 0) - COALESCE(K_SUM_VAL, 0)) FROM "
                                 "KANDE_READ WHERE HEAD_ID = :K AND "
                                 "KONTO_NR = '1260'"),
                  k),
              stated.vat);
    EXPECT_EQ(dec(QStringLiteral("SELECT SUM(COALESCE(K_SUM_VAL, 0) - COALESCE(D_SUM_VAL, 0)) FROM "
                                 "KANDE_READ WHERE HEAD_ID = :K AND "
                                 "KONTO_NR = '2000'"),
                  k),
              stated.total);
    EXPECT_EQ(dec(QStringLiteral("SELECT SUM(COALESCE(D_SUM_VAL, 0) - COALESCE(K_SUM_VAL, 0)) FROM "
                                 "KANDE_READ WHERE HEAD_ID = :K AND "
                                 "KONTO_NR NOT IN ('1260', '2000')"),
                  k),
              stated.net);
    EXPECT_EQ(value(QStringLiteral("SELECT LIST(DISTINCT TRIM(KM_KOOD)) FROM KANDE_READ WHERE HEAD_ID = :K "
                                   "AND KONTO_NR = '1260'"),
                    k)
                  .toString(),
              QStringLiteral("24"));
    // The return of the month declares the document's input VAT.
    EXPECT_DOUBLE_EQ(kmdInputVat(zq(), 2027, 1) - inputVatBefore, stated.vat.toDouble());
}

} // namespace
} // namespace zq::test
