/*
 * Writes test invoices straight into the demo company's tables, runs them through the e-invoice
 * builder and gives the XML back for reading by path. A test calls makeDoc, which returns the new
 * document's id, and passes that id to generate or failure. Both open the shared print data, build
 * into a fresh root and close the data again, so several documents can follow one another in one
 * test. generate also fills in the header and footer before the schema check, while failure is
 * only after the error message.
 */
#pragma once

// Sales invoices of the demo company written into its database, read
// through the stock-document print data and turned into e-invoices; the
// results are read back by path and validated against the format's schema.
#include "core/util/xml_loader.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "posting/einvoice/earvekoostaja.h"
#include "posting/print/fmldokprinterdata.h"
#include "tests/posting/einvoice/xsd_check.h"
#include "tests/posting/print/ldok_print_fixture.h"

#include <vector>

namespace zq::test {

// One row of a test invoice; amounts as text for the bound parameters.
struct EArveRow {
    QVariant artId = QStringLiteral("VIHIK");
    QVariant text = QStringLiteral("Ruuduline vihik");
    // The amounts are not computed from one another: a test that changes the quantity or price has
    // to set the sums below and the totals of the head as well.
    QString amount = QStringLiteral("10");
    QString price = QStringLiteral("10");
    QString sum = QStringLiteral("100");      // KOKKU_VAL
    QString sumAfter = QStringLiteral("100"); // KOKKU_SOOD_VAL
    QString taxable = QStringLiteral("100");  // KM_MAKSUST_VAL
    // EArveTest::SetUp inserts the rate row with this id.
    int kmId = 920;                           // the 20 % rate of these tests
    int schemeRow = 0;                        // RIDA_KMS_ERI
    QVariant serial;                          // SN_NUM
};

// The head of a test invoice: a sales invoice of 100 + 20 VAT to the demo
// partner 1 from warehouse 1 unless told.
struct EArveDoc {
    QString number = QStringLiteral("A-100");
    int partId = 1;
    bool credit = false; // no source warehouse, target warehouse 1
    QString net = QStringLiteral("100");
    QString vat = QStringLiteral("20");
    QString total = QStringLiteral("120");
    QVariant toPay; // DOK_TASUMISELE_KUULUB_VAL, null unless told
    QString rounding = QStringLiteral("0");
    int scheme = 0; // DOK_KMS_ERI
    QVariant basisId;
    QString reference = QStringLiteral("1234561");
    QVariant placeId;
    QVariant personId;
    QVariant paymentTerm; // MAKSE_T_ID
    QString explanation = QStringLiteral("Kontoritarbed");
    // The default row agrees with the default head: 10 pieces at 10 give the net 100, and the VAT
    // line below adds 20 for the total 120.
    std::vector<EArveRow> rows{EArveRow()};
    // VAT lines: rate id, base, tax.
    std::vector<std::tuple<int, QString, QString>> vatLines{
        {920, QStringLiteral("100"), QStringLiteral("20")}};
};

// Inserts the head, its rows and its VAT lines as separate statements under one id and returns
// that id. The function does not compare the sums, so a test can also describe a document whose
// parts contradict each other.
inline int insertEArveDoc(zq::db::Database& firma, const EArveDoc& d) {
    // The id is drawn first because the head, the rows and the VAT lines all refer to it.
    const int id =
        selectAsOwner(firma, QStringLiteral("SELECT GEN_ID(L_DOK_HEAD_ID_GEN, 1) FROM RDB$DATABASE")).toInt();
    const QVariant one(1);
    // A credit invoice swaps the warehouses: LAHTE_LADU is null and SIHT_LADU is 1, the reverse of
    // an ordinary sale. ALUSDOK_KLASS is 2 only together with a basis document; otherwise both
    // columns are null.
    QVariantMap p{{QStringLiteral("ID"), id},
                  {QStringLiteral("NR"), d.number},
                  {QStringLiteral("P"), d.partId},
                  {QStringLiteral("LL"), d.credit ? QVariant() : one},
                  {QStringLiteral("SL"), d.credit ? one : QVariant()},
                  {QStringLiteral("NET"), d.net},
                  {QStringLiteral("KM"), d.vat},
                  {QStringLiteral("TOT"), d.total},
                  {QStringLiteral("PAY"), d.toPay},
                  {QStringLiteral("YM"), d.rounding},
                  {QStringLiteral("ERI"), d.scheme},
                  {QStringLiteral("ALUS"), d.basisId},
                  {QStringLiteral("AK"), d.basisId.isNull() ? QVariant() : QVariant(2)},
                  {QStringLiteral("VN"), d.reference},
                  {QStringLiteral("KOHT"), d.placeId},
                  {QStringLiteral("ISIK"), d.personId},
                  {QStringLiteral("MT"), d.paymentTerm},
                  {QStringLiteral("SEL"), d.explanation}};
    // DOK_NR takes the generated id, while the number given by the test goes into DOK_TEG_NR. Both
    // dates are fixed, 14 days apart, so tests can expect constants.
    execAsOwner(
        firma,
        {QStringLiteral(
            "INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, VERSIOON, STATE, "
            "DOK_TEG_NR, DOK_TEG_NIMI, DOK_KUUP, MAKSETAHTAEG, PART_ID, LAHTE_LADU, SIHT_LADU, VAL_KOOD, "
            "KOKKU_KM_TA_VAL, KAIBEMAKS_VAL, KOIK_KOKKU_VAL, DOK_TASUMISELE_KUULUB_VAL, YMARDUS_VAL, "
            "DOK_KMS_ERI, ALUSDOK_ID, ALUSDOK_KLASS, VIITENUMBER, SELGITUS, PART_KOHT_ID, ISIK_ID, MADE_BY, "
            "MAKSE_T_ID) "
            "VALUES (:ID, :ID, 'MYA', 'MYA', 1, 5, :NR, 'Arve', '2021-03-05', '2021-03-19', :P, :LL, :SL, "
            "'EUR', :NET, :KM, :TOT, :PAY, :YM, :ERI, :ALUS, :AK, :VN, :SEL, :KOHT, :ISIK, 'DEMO', :MT)")},
        p);
    // Incremented before use, so REA_NR runs from 1 in the order of the vector.
    int rowNo = 0;
    for (const EArveRow& r : d.rows)
        execAsOwner(
            firma,
            {QStringLiteral(
                "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, LISASTR, KOGUS, "
                "HIND_VAL, KOKKU_VAL, KOKKU_SOOD_VAL, KM_MAKSUST_VAL, KM_ID, RIDA_KMS_ERI, SN_NUM, "
                "LAHTE_LADU, MUUDAB_LADU) VALUES (GEN_ID(L_DOK_READ_ID, 1), :ID, :RN, :ART, :TXT, :KOGUS, "
                ":HIND, :KOKKU, :SOOD, :MAKSUST, :KMID, :ERI, :SN, :LL, 0)")},
            {{QStringLiteral("ID"), id},
             {QStringLiteral("RN"), ++rowNo},
             {QStringLiteral("ART"), r.artId},
             {QStringLiteral("TXT"), r.text},
             {QStringLiteral("KOGUS"), r.amount},
             {QStringLiteral("HIND"), r.price},
             {QStringLiteral("KOKKU"), r.sum},
             {QStringLiteral("SOOD"), r.sumAfter},
             {QStringLiteral("MAKSUST"), r.taxable},
             {QStringLiteral("KMID"), r.kmId},
             {QStringLiteral("ERI"), r.schemeRow},
             {QStringLiteral("SN"), r.serial},
             {QStringLiteral("LL"), d.credit ? QVariant() : one}});
    // Written as given, independent of the rate ids in the rows; an empty list leaves the document
    // without VAT lines.
    for (const auto& [kmId, base, tax] : d.vatLines)
        execAsOwner(firma,
                    {QStringLiteral("INSERT INTO L_DOK_KM (L_DOK_KM_ID, L_DOK_HEAD_ID, KM_ID, ALUNE_SUMMA, "
                                    "MAKSU_SUMMA) VALUES (GEN_ID(L_DOK_KM_ID_GEN, 1), :ID, :KM, :A, :M)")},
                    {{QStringLiteral("ID"), id},
                     {QStringLiteral("KM"), kmId},
                     {QStringLiteral("A"), base},
                     {QStringLiteral("M"), tax}});
    // The head is inserted with STATE 5 and gets STATE 0 only when the rows and VAT lines are in
    // place, so this update has to stay last.
    execAsOwner(firma, {QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = :ID")},
                {{QStringLiteral("ID"), id}});
    return id;
}

// A written document read by path: "Invoice/InvoiceSumGroup/TotalSum",
// "ItemEntry[2]" for the third of its name, "@attr" for an attribute.
class WrittenEInvoice {
public:
    explicit WrittenEInvoice(const QByteArray& xml)
        : m_xml(xml)
        , m_doc(zq::util::loadXmlDocument(xml)) {}
    const QByteArray& xml() const { return m_xml; }
    bool has(const QString& path) const { return find(path).first; }
    // An absent node gives a marker with its path, not an empty string, so a missing element and
    // an empty one compare differently and a failed check shows which path was missing.
    QString at(const QString& path) const {
        const auto [found, value] = find(path);
        return found ? value : QStringLiteral("<absent %1>").arg(path);
    }

private:
    // Walks down from the root one step at a time, so a path starts with a child of the root and
    // leaves the root's own name out. The flag tells an absent node from one with empty text.
    std::pair<bool, QString> find(const QString& path) const {
        zq::util::XmlElement e = m_doc.root();
        for (const QString& step : path.split(u'/')) {
            // An attribute step ends the walk: it is read from the element reached so far, and
            // steps after it are ignored.
            if (step.startsWith(u'@'))
                return {e.hasAttribute(step.mid(1)), e.attribute(step.mid(1))};
            QString name = step;
            int index = 0;
            // The index counts from zero among children of the same name. For ItemEntry[2], b is
            // 9, the name is the first nine characters, and the rest "2]" loses its bracket to
            // give 2. Without brackets the first child is taken.
            if (const qsizetype b = step.indexOf(u'['); b > 0) {
                name = step.left(b);
                index = step.mid(b + 1).chopped(1).toInt();
            }
            const QList<zq::util::XmlElement> children = e.childElements(name);
            // Covers a name that does not occur as well, since index 0 is already outside an empty
            // list.
            if (index >= children.size())
                return {false, {}};
            e = children.at(index);
        }
        return {true, e.text()};
    }
    QByteArray m_xml;
    zq::util::XmlDocument m_doc;
};

class EArveTest : public LDokPrintTest {
protected:
    // The base class goes first, because the insert and the objects below need its database and
    // dm.
    void SetUp() override {
        LDokPrintTest::SetUp();
        // The rate of the format's examples, 20 %.
        execAsOwner(sysFirma,
                    {QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, "
                                    "MAAR, KASUTUSEL_ALATES) VALUES (920, '20', 'Käibemaks 20%', 'EE', "
                                    "0, 20, '2009-01-01')")});
        partners =
            std::make_unique<zq::partners::TdmPartnerData>(static_cast<zq::ledger::TdmZQMainData&>(*dm));
        // Constructed from partners, which therefore has to exist already.
        ladu = std::make_unique<zq::ledger::TdmLaduMainData>(static_cast<zq::ledger::TdmZQMainData&>(*dm),
                                                             *partners);
        data = std::make_unique<zq::posting::print::TfmLDokPrinterData>(*dm);
    }
    // Releases in the reverse order of construction and before the base class's TearDown, because
    // the objects were built on dm and on each other.
    void TearDown() override {
        data.reset();
        ladu.reset();
        partners.reset();
        LDokPrintTest::TearDown();
    }

    // The document made into a new e-invoice; the document's XML, checked
    // against the schema unless told.
    WrittenEInvoice generate(int id, zq::einvoice::EInvoiceOptions options = {}, bool validate = true) {
        // Zero counts as not chosen and becomes account 1. failure passes the options on
        // unchanged, zero included.
        if (options.ownAccountId == 0)
            options.ownAccountId = 1;
        EXPECT_TRUE(data->Open(id));
        const zq::einvoice::IXMLE_Invoice root = zq::einvoice::NewE_Invoice();
        startHeader(root);
        // A marker: if KoostaEArve does not set the amount, -999 stays visible to the test.
        lastToPay = zq::Decimal::fromInt(-999);
        EXPECT_TRUE(zq::einvoice::KoostaEArve(*data, *ladu, root, lastToPay, options));
        data->CloseData();
        // The footer counts the invoices in the root, so it can be filled only after the invoice
        // is built.
        finishFooter(root);
        const QByteArray xml = root->OwnerDocument()->SaveToXml();
        if (validate) {
            // A schema error fails the test without ending it: the whole XML is printed and the
            // document is still returned.
            EXPECT_EQ(einvoiceSchemaErrors(xml), QString()) << xml.toStdString();
        }
        return WrittenEInvoice(xml);
    }
    // The message KoostaEArve stops with, empty when it does not.
    QString failure(int id, zq::einvoice::EInvoiceOptions options = {}) {
        EXPECT_TRUE(data->Open(id));
        const zq::einvoice::IXMLE_Invoice root = zq::einvoice::NewE_Invoice();
        QString message;
        try {
            // The amount goes into a local here, so lastToPay keeps the value of the last generate
            // call.
            zq::Decimal toPay;
            zq::einvoice::KoostaEArve(*data, *ladu, root, toPay, options);
        } catch (const zq::util::EZQError& e) {
            message = e.message();
        }
        // Reached after a caught error too, so the print data is closed before the next document
        // is opened.
        data->CloseData();
        return message;
    }
    // Fixed values, so the output does not depend on the day of the run.
    static void startHeader(const zq::einvoice::IXMLE_Invoice& root) {
        const zq::einvoice::IXMLHeader header = root->Header();
        header->Set_Date(QStringLiteral("2021-03-05"));
        header->Set_FileId(QStringLiteral("1"));
        header->Set_Version(zq::einvoice::E_InvoiceVersion);
    }
    static void finishFooter(const zq::einvoice::IXMLE_Invoice& root) {
        // The count is taken from the root. The total amount is fixed at 0 and is no sum of the
        // invoices, so it tells a test nothing about them.
        root->Footer()->Set_TotalNumberInvoices(quint32(root->Invoice()->Count()));
        root->Footer()->Set_TotalAmount(QStringLiteral("0"));
    }
    int makeDoc(const EArveDoc& d = {}) { return insertEArveDoc(sysFirma, d); }

    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> ladu;
    std::unique_ptr<zq::posting::print::TfmLDokPrinterData> data;
    zq::Decimal lastToPay;
};

} // namespace zq::test
