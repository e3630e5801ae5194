// A print data that opens only the datasets the e-invoice reads gives the
// same bytes as one that opens everything the print forms need, and leaves
// the other datasets closed.
#include "tests/posting/einvoice/earve_fixture.h"

namespace zq::test {
namespace {

using namespace zq::einvoice;

class EArveOpenedSets : public EArveTest {
protected:
    QByteArray xmlOf(int id, const EInvoiceOptions& options) { return generate(id, options).xml(); }
};

TEST_F(EArveOpenedSets, OnlyTheNamedDataSetsOpenAndTheInvoiceIsTheSame) {
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO PARTNER_KOHT (PART_KOHT_ID, PART_ID, NIMI, AADR, TEL) "
                                "VALUES (811, 1, 'Tartu pood', 'Riia 10, Tartu, 51010', '+372 7 111 222')"),
                 QStringLiteral("INSERT INTO ISIK (ISIK_ID, EESNIMI, PERENIMI, E_POST) "
                                "VALUES (812, 'Kati', 'Karu', 'kati@example.ee')"),
                 QStringLiteral("INSERT INTO PART_KONT (PART_KONT_ID, PART_ID, ISIK_ID, PART_KOHT_ID, TEL) "
                                "VALUES (813, 1, 812, 811, '+372 5 333 444')")});
    EArveDoc sale;
    sale.number = QStringLiteral("A-7");
    const int saleId = makeDoc(sale);
    EArveDoc place;
    place.number = QStringLiteral("A-8");
    place.placeId = 811;
    place.personId = 812;
    EArveDoc credit;
    credit.number = QStringLiteral("K-1");
    credit.credit = true;
    credit.basisId = saleId;
    EInvoiceOptions creditOptions;
    creditOptions.credit = true;
    const std::vector<std::pair<int, EInvoiceOptions>> docs{
        {saleId, {}}, {makeDoc(place), {}}, {makeDoc(credit), creditOptions}};

    std::vector<QByteArray> full;
    for (const auto& [id, options] : docs)
        full.push_back(xmlOf(id, options));
    data->SetOpenOnly(EInvoiceDataSets());
    for (std::size_t i = 0; i < docs.size(); ++i)
        EXPECT_EQ(xmlOf(docs[i].first, docs[i].second), full[i]) << full[i].toStdString();

    // Opened for a document: the named ones its head calls for, none of
    // the others.
    ASSERT_TRUE(data->Open(docs[1].first));
    for (const char* name :
         {"PARTNER", "PARTNERI_KOHT", "PARTN_PANGA_KONTOD", "PANGA_KONTOD_DOK_VAL", "LAHTE_LADU"})
        EXPECT_TRUE(data->dataSet(QLatin1String(name)).isActive()) << name;
    for (const char* name : {"VALUUTA", "PANGA_KONTOD", "KAALUD", "MAKSETINGIMUS", "DOK_RMTP_SALDOD"})
        EXPECT_FALSE(data->dataSet(QLatin1String(name)).isActive()) << name;
    data->CloseData();

    // Back to every dataset for the print forms.
    data->SetOpenOnly({});
    ASSERT_TRUE(data->Open(docs[1].first));
    for (const char* name : {"VALUUTA", "PANGA_KONTOD", "KAALUD"})
        EXPECT_TRUE(data->dataSet(QLatin1String(name)).isActive()) << name;
    data->CloseData();
}

} // namespace
} // namespace zq::test
