// The XBRL GL export of a sales invoice's journal entry and its send queue,
// over the demo installation: each queued document is read back with libxml2
// and checked by namespace, order and value.
#include "core/db/dberror.h"
#include "core/db/decimal.h"
#include "posting/einvoice/dmxbrl_iot_exp.h"
#include "tests/support/maindata_fixture.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using zq::einvoice::SendEntryToMcds;
using zq::test::execAsOwner;
using zq::test::selectAsOwner;

// Runs SendEntryToMcds end to end over entries inserted straight into the company database, then
// checks what it left in MCDS_QUEUE of the central one. A typical test goes addEntry or
// simpleEntry, send, queuedXml, GlDoc, and compares XPath results as text joined by "|". Refusals
// are checked by the returned message and by the queue being left as it was. The closing test
// needs no database: it feeds plain facts to McdsDocumentReason and pins the order of its checks.
// This table gives XPath its prefixes; its order counts, as the xlink address is taken by index 7.
const char* const kNs[][2] = {
    {"xbrli", "http://www.xbrl.org/2003/instance"},
    {"gl-bus", "http://www.xbrl.org/int/gl/bus/2015-03-25"},
    {"gl-cor", "http://www.xbrl.org/int/gl/cor/2015-03-25"},
    {"gl-muc", "http://www.xbrl.org/int/gl/muc/2015-03-25"},
    {"gl-taf", "http://www.xbrl.org/int/gl/taf/2015-03-25"},
    {"iso4217", "http://www.xbrl.org/2003/iso4217"},
    {"xbrll", "http://www.xbrl.org/2003/linkbase"},
    {"xlink", "http://www.w3.org/1999/xlink"},
};

// A queued document read back; paths use the prefixes above.
class GlDoc {
public:
    // A text that does not parse leaves m_doc null, so ok() comes before the queries. The size
    // passed on is that of the UTF-8 bytes, not of the QString: "õ" is one character but two
    // bytes. The byte array may go once parsing ends, as the tree keeps its own copies.
    explicit GlDoc(const QString& xml) {
        const QByteArray b = xml.toUtf8();
        m_doc.reset(xmlReadMemory(b.constData(), int(b.size()), "mcds.xml", nullptr, XML_PARSE_NONET));
    }
    bool ok() const { return m_doc != nullptr; }
    xmlDoc* doc() const { return m_doc.get(); }
    // The nodes returned belong to m_doc, so they outlive the XPath context and result freed here
    // but not the GlDoc itself. In XPath 1.0 a name without a prefix matches only elements in no
    // namespace, so a path such as //entryDetail also checks that the element has none.
    std::vector<xmlNode*> nodes(const char* path) const {
        std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> ctx(xmlXPathNewContext(m_doc.get()),
                                                                             xmlXPathFreeContext);
        for (const auto& ns : kNs)
            xmlXPathRegisterNs(ctx.get(), reinterpret_cast<const xmlChar*>(ns[0]),
                               reinterpret_cast<const xmlChar*>(ns[1]));
        std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> r(
            xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(path), ctx.get()), xmlXPathFreeObject);
        std::vector<xmlNode*> out;
        // The result is null for a path that does not compile, and its node set may be null when
        // nothing matches. Both give an empty vector, on which a caller's at(0) throws and fails
        // the test instead of reading past the end.
        if (r && r->nodesetval)
            for (int i = 0; i < r->nodesetval->nodeNr; ++i)
                out.push_back(r->nodesetval->nodeTab[i]);
        return out;
    }
    QStringList texts(const char* path) const {
        QStringList out;
        for (xmlNode* n : nodes(path)) {
            // xmlNodeGetContent hands over a fresh copy holding the text of the node and its
            // descendants with entities resolved, so each one is freed here after conversion.
            xmlChar* c = xmlNodeGetContent(n);
            out << QString::fromUtf8(reinterpret_cast<const char*>(c));
            xmlFree(c);
        }
        return out;
    }
    QString text(const char* path) const {
        const QStringList t = texts(path);
        return t.isEmpty() ? QStringLiteral("<none>") : t.join(u'|');
    }

private:
    // Owning the tree through a unique_ptr also makes GlDoc impossible to copy, so xmlFreeDoc runs
    // once per document; it is not called for a null pointer.
    struct Free {
        void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
    };
    std::unique_ptr<xmlDoc, Free> m_doc;
};

// The prefix is the one written in the document, not the one in kNs, so comparisons through this
// helper would also notice a renamed prefix.
QString name(const xmlNode* n) {
    QString s = QString::fromUtf8(reinterpret_cast<const char*>(n->name));
    return n->ns && n->ns->prefix ? QString::fromUtf8(reinterpret_cast<const char*>(n->ns->prefix)) + u':' + s
                                  : s;
}

// Text nodes between the elements, such as indentation, are passed over, so only the order and
// names of the elements count.
QStringList childNames(const xmlNode* parent) {
    QStringList out;
    for (const xmlNode* c = parent->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            out << name(c);
    return out;
}

// xmlGetProp finds the attribute by its local name whatever its namespace; where the namespace
// matters a test calls xmlGetNsProp itself. The value is a copy to be freed, and xmlFree accepts
// the null of a missing attribute.
QString attr(xmlNode* n, const char* name) {
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
    const QString s = v ? QString::fromUtf8(reinterpret_cast<const char*>(v)) : QStringLiteral("<none>");
    xmlFree(v);
    return s;
}

// One journal row of a test entry.
struct Line {
    QString konto;
    // A side left out stays an invalid QVariant, which is not the same as 0: the tests use both a
    // zero debit and an absent one beside a credit. Designated initialisers must name the fields
    // in the order declared here, so moving a field breaks the rows below.
    QVariant allkonto, dSum, kSum;
    QString val = QStringLiteral("EUR");
    // Amounts with cents are passed as strings, such as "10.05", so that no binary fraction comes
    // between the test and the stored decimal. The two currency amounts may be left out; addEntry
    // then repeats the plain ones.
    QVariant dSumVal, kSumVal, kmKood, artId, dKogus;
};

// Holds the way in and the way out of an export: entries are written as the owner into sysFirma,
// and the queue is read as the owner from sysCentral. The tests share no entry numbers, since
// GoogleTest builds a new fixture object for each of them.
class McdsExportTest : public zq::test::MainDataTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the insert below needs the company database in
        // place. Its code K3 carries a rate of 5, which later shows as taxPercentageRate 0.05
        // beside an empty taxCode.
        MainDataTest::SetUp();
        // A rate kind the document has no tax code for.
        execAsOwner(sysFirma, {QStringLiteral(
                                  "INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR, "
                                  "KASUTUSEL_ALATES) VALUES (3980, 'K3', 'Muu', 'EE', 3, 5, '2009-01-01')")});
    }

    // Writes one head and its rows and returns the HEAD_ID, which doubles as the entry number.
    // Fixed values come back in the checks: version 2 ends up in KANDE_VERSIOON, and the due date
    // 14 days on turns 2024-03-01 into a maturityDate of 2024-03-15. Nothing here makes debit and
    // credit agree, so a test may write a single row.
    int addEntry(const QDate& date, const std::vector<Line>& lines, int state = 0,
                 const QString& dokTyyp = QStringLiteral("MYA")) {
        const int id = m_next++;
        execAsOwner(
            sysFirma,
            {QStringLiteral(
                "INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, "
                "MAKSE_KUUP, DOK_TYYP, DOK_NR, KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, DOK_TEG_NR) "
                "VALUES (:ID, :ID, 2, :S, :D, :D, :M, :T, 1, 'Müügiarve & co', 'EUR', 'EUR', 'A-7')")},
            {{QStringLiteral("ID"), id},
             {QStringLiteral("S"), state},
             {QStringLiteral("D"), date},
             {QStringLiteral("M"), date.addDays(14)},
             {QStringLiteral("T"), dokTyyp}});
        // Row ids follow from the head id: head 398000 gives 3980001, 3980002 and so on, and head
        // 398001 starts at 3980011. Ten rows fit an entry; an eleventh would take the first id of
        // the next one.
        int rea = id * 10;
        // A row without currency amounts stores its plain ones in both pairs of columns. With dSum
        // 100 and dSumVal "110.125" the row holds 100 in D_SUM and 110.125 in D_SUM_VAL.
        for (const Line& l : lines)
            execAsOwner(
                sysFirma,
                {QStringLiteral(
                    "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, "
                    "D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD, KM_KOOD, ART_ID, D_KOGUS, KANDE_KUUP) "
                    "VALUES (:R, :H, :K, :A, :DS, :KS, :DV, :KV, :V, 'EUR', :KM, :ART, :Q, :D)")},
                {{QStringLiteral("R"), ++rea},
                 {QStringLiteral("H"), id},
                 {QStringLiteral("K"), l.konto},
                 {QStringLiteral("A"), l.allkonto},
                 {QStringLiteral("DS"), l.dSum},
                 {QStringLiteral("KS"), l.kSum},
                 {QStringLiteral("DV"), l.dSumVal.isValid() ? l.dSumVal : l.dSum},
                 {QStringLiteral("KV"), l.kSumVal.isValid() ? l.kSumVal : l.kSum},
                 {QStringLiteral("V"), l.val},
                 {QStringLiteral("KM"), l.kmKood},
                 {QStringLiteral("ART"), l.artId},
                 {QStringLiteral("Q"), l.dKogus},
                 {QStringLiteral("D"), date}});
        return id;
    }

    // The smallest balanced entry: 120 on the debit of 1200 for sub-account 1, the partner,
    // against 120 on the credit of 4000. It has no VAT code, quantity or foreign currency, so it
    // suits tests that look at the head, the partner or the queue.
    int simpleEntry(const QDate& date, int state = 0) {
        return addEntry(date,
                        {{.konto = QStringLiteral("1200"), .allkonto = 1, .dSum = 120},
                         {.konto = QStringLiteral("4000"), .dSum = 0, .kSum = 120}},
                        state);
    }

    // A database error is recorded as a test failure with Firebird's own text and then reads as
    // "not sent". Tests that expect a DbError therefore call SendEntryToMcds directly, as it would
    // never leave this helper. Other exceptions pass through.
    bool send(int headId, QString& message, bool eInvoice = true,
              const QString& firKood = QStringLiteral("DEMO"), const QString& kplaan = QStringLiteral("EE")) {
        try {
            return SendEntryToMcds(headId, eInvoice, &message, QStringLiteral("DEMO"), kplaan, firKood,
                                   sysFirma, sysCentral);
        } catch (const zq::db::DbError& e) {
            ADD_FAILURE() << e.firebirdText().toStdString();
            return false;
        }
    }

    QString queuedXml(int headId) {
        return selectAsOwner(sysCentral,
                             QStringLiteral("SELECT DOCUMENT_XML FROM MCDS_QUEUE WHERE KANDE_HEAD_ID = :H"),
                             {{QStringLiteral("H"), headId}})
            .toString();
    }

    // Counts the whole queue, whatever the company or entry, so a row written under a wrong key
    // would still be noticed.
    int queueRows() {
        return selectAsOwner(sysCentral, QStringLiteral("SELECT COUNT(*) FROM MCDS_QUEUE")).toInt();
    }

    // Counts up within one test only; the next test starts again from 398000 with its own fixture
    // object.
    int m_next = 398000;
};

// Both ends of the period are tested from each side: 2019-12-31 is refused and 2020-01-01 taken,
// today is taken and tomorrow refused. The last case has a good date, so its state 5 alone is the
// reason for the refusal.
TEST_F(McdsExportTest, OnlyValidEntriesFrom2020UntilTodayAreQueued) {
    struct Case {
        QDate date;
        int state;
        bool queued;
        const char* message;
    } const cases[] = {
        {QDate(2019, 12, 31), 0, false, "Entry not found"},
        {QDate(2020, 1, 1), 0, true, ""},
        {QDate::currentDate(), 0, true, ""},
        {QDate::currentDate().addDays(1), 0, false, "Entry not found"},
        {QDate(2021, 5, 5), 5, false, "Entry not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString() + " state " + std::to_string(c.state));
        // Read anew in each round, since the cases that were queued leave their rows behind.
        const int before = queueRows();
        const int id = simpleEntry(c.date, c.state);
        // Starting from a text that is not empty shows that a successful send clears the holder
        // instead of leaving it alone.
        QString message = QStringLiteral("old");
        EXPECT_EQ(send(id, message), c.queued);
        EXPECT_EQ(message, QString::fromUtf8(c.message));
        EXPECT_EQ(queueRows(), before + (c.queued ? 1 : 0));
    }
}

// The first two cases name an entry that could be sent, so the empty company code or the empty
// chart code alone causes the refusal. The other two show that a head id of 0 or below counts as
// missing too.
TEST_F(McdsExportTest, MissingArgumentsReadNothing) {
    const int id = simpleEntry(QDate(2024, 3, 1));
    struct Case {
        int headId;
        const char* firKood;
        const char* kplaan;
    } const cases[] = {{id, "", "EE"}, {id, "DEMO", ""}, {0, "DEMO", "EE"}, {-1, "DEMO", "EE"}};
    for (const Case& c : cases) {
        QString message;
        EXPECT_FALSE(
            send(c.headId, message, true, QString::fromLatin1(c.firKood), QString::fromLatin1(c.kplaan)));
        EXPECT_EQ(message, QStringLiteral("required params missing"));
    }
    EXPECT_EQ(queueRows(), 0);
    // Without a holder the message is raised.
    EXPECT_THROW(SendEntryToMcds(0, true, nullptr, {}, QStringLiteral("EE"), QStringLiteral("DEMO"), sysFirma,
                                 sysCentral),
                 zq::util::EZQError);
}

// Checks the fixed frame of the document: namespaces, units, document info, the sending company
// and the entry header. Two numbers must not be confused here: uniqueID ends in the id of the
// queue row, while the id of entryHeader ends in the HEAD_ID.
TEST_F(McdsExportTest, DocumentHeadNamespacesAndCompany) {
    const int id = simpleEntry(QDate(2024, 3, 1));
    QString message;
    ASSERT_TRUE(send(id, message)) << message.toStdString();
    const GlDoc d(queuedXml(id));
    ASSERT_TRUE(d.ok());
    xmlNode* root = xmlDocGetRootElement(d.doc());
    EXPECT_EQ(name(root), QStringLiteral("xbrli:xbrl"));
    // nsDef lists the declarations in the order they are written, so this pins their order as well
    // as their presence.
    QStringList declared;
    for (xmlNs* ns = root->nsDef; ns; ns = ns->next)
        declared << QString::fromUtf8(reinterpret_cast<const char*>(ns->prefix));
    EXPECT_EQ(declared.join(u','), QStringLiteral("xbrli,gl-bus,gl-cor,gl-muc,gl-taf,iso4217,xbrll,xlink"));
    EXPECT_EQ(childNames(root).join(u','),
              QStringLiteral("xbrll:schemaRef,context,unit,unit,gl-cor:accountingEntries"));
    xmlNode* schemaRef = d.nodes("/xbrli:xbrl/xbrll:schemaRef").at(0);
    // Asked for with its namespace, which attr() would not check: an arcrole without the xlink
    // namespace gives null here and fails the comparison.
    xmlChar* arcrole = xmlGetNsProp(schemaRef, reinterpret_cast<const xmlChar*>("arcrole"),
                                    reinterpret_cast<const xmlChar*>(kNs[7][1]));
    EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char*>(arcrole)),
              QStringLiteral("http://www.w3.org/1999/xlink/properties/linkbase"));
    xmlFree(arcrole);
    EXPECT_EQ(d.text("/xbrli:xbrl/context/entity/identifier"), QStringLiteral("12345678"));
    EXPECT_EQ(attr(d.nodes("/xbrli:xbrl/context/entity/identifier").at(0), "scheme"),
              QStringLiteral("https://ariregister.rik.ee"));
    EXPECT_EQ(d.text("/xbrli:xbrl/unit/measure"), QStringLiteral("iso4217:EUR|pure"));

    // Needs no condition, because the one send above has left a single row in the queue.
    const int queueId =
        selectAsOwner(sysCentral, QStringLiteral("SELECT MCDS_QUEUE_ID FROM MCDS_QUEUE")).toInt();
    xmlNode* info = d.nodes("//documentInfo").at(0);
    EXPECT_EQ(
        childNames(info).join(u','),
        QStringLiteral("entriesType,uniqueID,language,creationDate,gl-bus:creator,gl-bus:sourceApplication,"
                       "gl-bus:targetApplication,gl-muc:defaultCurrency"));
    // ISO 639-1 for Estonian
    EXPECT_EQ(d.text("//documentInfo/language"), QStringLiteral("et"));
    EXPECT_EQ(d.text("//documentInfo/uniqueID"), QStringLiteral("EE_12345678_") + QString::number(queueId));
    EXPECT_EQ(d.text("//documentInfo/gl-bus:creator"), QStringLiteral("12345678-SQP_DRCG_3"));
    EXPECT_EQ(attr(d.nodes("//documentInfo/uniqueID").at(0), "contextRef"), QStringLiteral("now"));
    EXPECT_EQ(d.text("//gl-bus:organizationIdentifiers/organizationDescription"),
              QStringLiteral("business_reg_number|name|tax_registration|IBAN"));
    EXPECT_EQ(d.text("//gl-bus:organizationAddress/organizationAddressStreet"),
              QStringLiteral("Narva mnt 5"));
    // "10117 Tallinn" is no postal code of its own: the splitter gives it as the county.
    EXPECT_EQ(d.text("//gl-bus:organizationAddress/organizationAddressStateOrProvince"),
              QStringLiteral("10117 Tallinn"));
    EXPECT_EQ(d.text("//gl-bus:organizationAddress/organizationAddressZipOrPostalCode"),
              QStringLiteral("<none>"));
    EXPECT_EQ(d.text("//gl-bus:organizationAddress/organizationAddressCountry"), QStringLiteral("EE"));
    EXPECT_EQ(d.text("//gl-bus:contactInformation/contactPhone/contactPhoneNumber"),
              QStringLiteral("+372 600 0000"));
    // The children end with two entryDetail elements, one for each row of simpleEntry.
    xmlNode* header = d.nodes("//entryHeader").at(0);
    EXPECT_EQ(attr(header, "id"), QStringLiteral("ID-EE-12345678-SQP_DRCG_3-") + QString::number(id));
    EXPECT_EQ(childNames(header).join(u','),
              QStringLiteral("sourceJournalID,entryNumber,entryComment,entryDetail,entryDetail"));
    // The ampersand comes back as itself, so it was escaped on writing; a bare one would have made
    // the document fail to parse at ok().
    EXPECT_EQ(d.text("//entryHeader/entryComment"), QStringLiteral("Müügiarve & co"));
    // Joining the columns in SQL checks them all for null too, as one NULL makes the whole text
    // NULL. The values are the waiting status 1, then 1 and 1 for a send as e-invoice, then the
    // version 2 that addEntry stores. Without the e-invoice the middle two are 0, as the requeue
    // test shows.
    EXPECT_EQ(
        selectAsOwner(sysCentral, QStringLiteral("SELECT MCDS_STATUS || '/' || E_INVOICE_STATUS || '/' || "
                                                 "SAADA_E_ARVENA || '/' || KANDE_VERSIOON FROM MCDS_QUEUE"))
            .toString(),
        QStringLiteral("1/1/1/2"));
}

// One entry of six rows covers the choices made per row. Most paths gather a value over all rows,
// so a result shorter than six means that some rows lack the element; the row numbers in the
// checks count from 1 in the order given here.
TEST_F(McdsExportTest, RowsAmountsTaxesAndQuantities) {
    const int id = addEntry(
        QDate(2024, 3, 1),
        {
            // partner row on receivables
            {.konto = QStringLiteral("1200"), .allkonto = 1, .dSum = 1240},
            // a debit of 0 beside a credit amount is a credit row
            {.konto = QStringLiteral("4000"),
             .dSum = 0,
             .kSum = QStringLiteral("1000.50"),
             .kmKood = QStringLiteral("24"),
             .artId = QStringLiteral("VIHIK"),
             .dKogus = 2},
            // a null debit: credit; a service's revenue with no quantity
            // and no partner: the tax amount is its VAT
            {.konto = QStringLiteral("4000"), .kSum = QStringLiteral("3650"), .kmKood = QStringLiteral("24")},
            // a currency row and a zero-rate code
            {.konto = QStringLiteral("5000"),
             .dSum = 100,
             .val = QStringLiteral("USD"),
             .dSumVal = QStringLiteral("110.125"),
             .kmKood = QStringLiteral("0")},
            // a quantity of 0 and an exempt code; a rate kind without a code
            {.konto = QStringLiteral("5100"),
             .dSum = 0,
             .kmKood = QStringLiteral("MV"),
             .artId = QStringLiteral("VIHIK"),
             .dKogus = 0},
            {.konto = QStringLiteral("5100"), .dSum = 5, .kmKood = QStringLiteral("K3")},
        });
    QString message;
    ASSERT_TRUE(send(id, message, false)) << message.toStdString();
    const GlDoc d(queuedXml(id));
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(d.text("//entryDetail/lineNumberCounter"), QStringLiteral("1|2|3|4|5|6"));
    // Trailing zeros are dropped: 1000.50 is written as 1000.5.
    EXPECT_EQ(d.text("//entryDetail/amount"), QStringLiteral("1240|1000.5|3650|100|0|5"));
    // A zero debit alone does not make a credit row. Row 2 has a credit amount beside its 0 and
    // becomes C, while row 5 has only the 0 and stays D.
    EXPECT_EQ(d.text("//entryDetail/debitCreditCode"), QStringLiteral("D|C|C|D|D|D"));
    // Only the USD row carries an original amount, and 110.125 is rounded half up to 110.13. The
    // rows in EUR have no such element, which is why a single value comes back.
    EXPECT_EQ(d.text("//entryDetail/amountOriginalAmount"), QStringLiteral("110.13"));
    EXPECT_EQ(attr(d.nodes("//entryDetail/amountOriginalAmount").at(0), "unitRef"), QStringLiteral("<none>"));
    EXPECT_EQ(d.text("//entryDetail/gl-muc:amountOriginalCurrency"), QStringLiteral("USD"));
    EXPECT_EQ(attr(d.nodes("//entryDetail/amount").at(0), "unitRef"), QStringLiteral("eur"));
    // The rate is written as a fraction, 24 % as 0.24. Five values come from six rows because the
    // partner row has no VAT code.
    EXPECT_EQ(d.text("//entryDetail/taxes/taxPercentageRate"), QStringLiteral("0.24|0.24|0|0|0.05"));
    EXPECT_EQ(d.text("//entryDetail/taxes/taxCode"), QStringLiteral("S|S|Z|E|"));
    // only the rows with neither quantity nor partner carry the tax amount:
    // the VAT of 3650 at 24 %, of 100 at 0 % and of 5 at 5 %
    EXPECT_EQ(d.text("//entryDetail[lineNumberCounter='2']/taxes/taxAmount"), QStringLiteral("<none>"));
    EXPECT_EQ(d.text("//entryDetail[lineNumberCounter='3']/taxes/taxAmount"), QStringLiteral("876"));
    // These are rows 3, 4 and 6. Row 5 is coded as well but has a quantity, and a quantity of 0
    // still counts as one, so it declares no tax amount.
    EXPECT_EQ(d.text("//entryDetail/taxes/taxAmount"), QStringLiteral("876|0|0.25"));
    EXPECT_EQ(d.text("//gl-bus:measurable/measurableQuantity"), QStringLiteral("2|0"));
    // The unit cost is the amount over the quantity, 1000.50 / 2 = 500.25. Row 5, with a quantity
    // of 0, gets no unit cost at all, so nothing is divided by zero.
    EXPECT_EQ(d.text("//gl-bus:measurable/measurableCostPerUnit"), QStringLiteral("500.25"));
    // the item's bar code identifies it when it has one
    EXPECT_EQ(d.text("//gl-bus:measurable/measurableIDSchema"), QStringLiteral("EN|EN"));
    // The parentheses matter: (//x)[1] is the first match in the whole document, whereas //x[1]
    // would give the first within each parent.
    EXPECT_EQ(d.text("(//gl-bus:measurable)[1]/measurableID"),
              selectAsOwner(sysFirma, QStringLiteral("SELECT JOON_KOOD FROM ARTIKKEL WHERE ART_ID = 'VIHIK'"))
                  .toString());
    EXPECT_EQ(d.text("//entryDetail[1]/account/accountMainID"), QStringLiteral("AccountsReceivable"));
    EXPECT_EQ(d.text("//entryDetail[2]/account/accountSub/accountSubType"),
              QStringLiteral("SUMMALIIK2017ap"));
    EXPECT_EQ(d.text("//entryDetail[1]/postingDate"), QStringLiteral("2024-03-01"));
    EXPECT_EQ(d.text("//entryDetail[1]/maturityDate"), QStringLiteral("2024-03-15"));
    EXPECT_EQ(d.text("//entryDetail/documentType"), QStringLiteral("<none>"));
    // the counterparty: only the partner row
    EXPECT_EQ(d.text("//identifierReference/identifierCode"), QStringLiteral("10345125"));
    EXPECT_EQ(d.text("//identifierReference/identifierExternalReference/identifierAuthorityCode"),
              QStringLiteral("EE100823459"));
    EXPECT_EQ(d.text("//identifierReference/identifierOrganizationType"), QStringLiteral("organization"));
    EXPECT_EQ(d.text("//identifierReference/identifierCategory"), QStringLiteral("Buyer"));
    // The order of the children is compared as well as their names. Row 1 has no VAT code,
    // quantity or foreign currency, so taxes, measurable and the original amount are absent from
    // the list.
    EXPECT_EQ(
        childNames(d.nodes("//entryDetail[1]").at(0)).join(u','),
        QStringLiteral("lineNumber,lineNumberCounter,account,amount,gl-muc:amountCurrency,debitCreditCode,"
                       "postingDate,identifierReference,documentTypeDescription,documentNumber,documentDate,"
                       "maturityDate"));
}

TEST_F(McdsExportTest, TaxAmountIsTheRowsVatToTheCent) {
    // amount and VAT code (24 %, 9 %, 5 %, 0 %); the VAT is amount x rate /
    // 100 to the cent, half away from zero, written as the document writes
    // amounts
    struct Case {
        const char* amount;
        const char* kmKood;
        const char* vat;
    } const cases[] = {
        {"3650", "24", "876"},   // 3650 x 24 / 100
        {"10.05", "9", "0.9"},   // 0.9045 -> 0.90
        {"0.125", "K3", "0.01"}, // 0.00625 -> 0.01
        {"33.3333", "24", "8"},  // 7.999992 -> 8.00
        {"1000.50", "0", "0"},
    };
    // Each entry is a single credit row with no partner, no quantity and no VAT row beside it, the
    // conditions under which a row declares amount x rate itself. The code K3 is the 5 % one added
    // in SetUp.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        const int id = addEntry(QDate(2024, 3, 1), {{.konto = QStringLiteral("4000"),
                                                     .kSum = QString::fromLatin1(c.amount),
                                                     .kmKood = QString::fromLatin1(c.kmKood)}});
        QString message;
        ASSERT_TRUE(send(id, message, false)) << message.toStdString();
        const GlDoc d(queuedXml(id));
        ASSERT_TRUE(d.ok());
        EXPECT_EQ(d.text("//entryDetail/taxes/taxAmount"), QString::fromLatin1(c.vat));
    }
}

// Each VAT amount of an invoice is declared once: a row of the VAT itself
// (on the VAT account, with the code of the rows it taxes) declares its own
// amount and the taxed rows nothing; a code the entry has no VAT row for
// leaves its rows declaring amount x rate. The sums are the invoices' VAT.
TEST_F(McdsExportTest, EachVatAmountIsDeclaredOnce) {
    const QString k24 = QStringLiteral("24"), k9 = QStringLiteral("9");
    struct Case {
        const char* what;
        // The taxed rows have neither partner nor quantity, so each would declare its own VAT if
        // the entry had no row for its code. Where only the VAT row's amount is expected, the test
        // thus shows that the taxed rows held theirs back.
        std::vector<Line> lines;
        const char* taxAmounts; // of the rows in order, "<none>" for none
        const char* vat;        // the invoice's VAT
    } const cases[] = {
        {"a sale of two lines, its output VAT coded",
         {{.konto = QStringLiteral("1200"), .allkonto = 1, .dSum = 1550},
          {.konto = QStringLiteral("4000"), .dSum = 0, .kSum = 1000, .kmKood = k24},
          {.konto = QStringLiteral("4000"), .dSum = 0, .kSum = 250, .kmKood = k24},
          {.konto = QStringLiteral("2260"), .dSum = 0, .kSum = 300, .kmKood = k24}},
         "300",
         "300"}, // (1000 + 250) x 24 %
        {"a purchase whose lines round their VAT one by one",
         {{.konto = QStringLiteral("5000"), .dSum = QStringLiteral("10.05"), .kmKood = k9},
          {.konto = QStringLiteral("5100"), .dSum = QStringLiteral("10.05"), .kmKood = k9},
          {.konto = QStringLiteral("1260"), .dSum = QStringLiteral("1.80"), .kmKood = k9},
          {.konto = QStringLiteral("2000"), .dSum = 0, .kSum = QStringLiteral("21.90")}},
         "1.8",
         "1.8"}, // 0.9045 -> 0.90 twice; 20.10 x 9 % would be 1.81
        {"a credit note: the VAT row on the debit side",
         {{.konto = QStringLiteral("1200"), .allkonto = 1, .kSum = 124},
          {.konto = QStringLiteral("4000"), .dSum = 100, .kmKood = k24},
          {.konto = QStringLiteral("2260"), .dSum = 24, .kmKood = k24}},
         "24",
         "24"},
        {"a sale whose VAT row carries no code",
         {{.konto = QStringLiteral("1200"), .allkonto = 1, .dSum = 2666},
          {.konto = QStringLiteral("4000"), .dSum = 0, .kSum = 2150, .kmKood = k24},
          {.konto = QStringLiteral("2260"), .dSum = 0, .kSum = 516}},
         "516",
         "516"}, // 2150 x 24 %
        {"two rates, a VAT row for one of them",
         {{.konto = QStringLiteral("1200"), .allkonto = 1, .dSum = QStringLiteral("178.50")},
          {.konto = QStringLiteral("4000"), .dSum = 0, .kSum = 100, .kmKood = k24},
          {.konto = QStringLiteral("4000"), .dSum = 0, .kSum = 50, .kmKood = k9},
          {.konto = QStringLiteral("2260"), .dSum = 0, .kSum = 24, .kmKood = k24}},
         "4.5|24",
         "28.5"}, // 24 on its row, 50 x 9 % = 4.50 on the taxed row
        {"a reverse charge: the payable and the deductible VAT, each once",
         {{.konto = QStringLiteral("5000"), .dSum = 100, .kmKood = k24},
          {.konto = QStringLiteral("1260"), .dSum = 24, .kmKood = k24},
          {.konto = QStringLiteral("2260"), .dSum = 0, .kSum = 24, .kmKood = k24},
          {.konto = QStringLiteral("2000"), .dSum = 0, .kSum = 100}},
         "24|24",
         "48"},
    };
    // The text comparison shows which rows declare an amount and in what order; the sum then shows
    // that the total is the invoice's VAT. For two rates "4.5|24" adds up to 28.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int id = addEntry(QDate(2026, 3, 2), c.lines);
        QString message;
        ASSERT_TRUE(send(id, message, false)) << message.toStdString();
        const GlDoc d(queuedXml(id));
        ASSERT_TRUE(d.ok());
        EXPECT_EQ(d.text("//entryDetail/taxes/taxAmount"), QString::fromLatin1(c.taxAmounts));
        // Summed as decimals, so equality can be exact; the text "1.8" and a VAT of 1.80 are the
        // same value.
        zq::Decimal sum;
        for (const QString& t : d.texts("//entryDetail/taxes/taxAmount"))
            sum += zq::Decimal::fromString(t);
        EXPECT_EQ(sum, zq::Decimal::fromString(QString::fromLatin1(c.vat)));
        // every coded row still names its rate and kind
        EXPECT_EQ(d.nodes("//entryDetail/taxes/taxPercentageRate").size(),
                  std::size_t(std::count_if(c.lines.begin(), c.lines.end(),
                                            [](const Line& l) { return l.kmKood.isValid(); })));
    }
}

// The demo's own invoices: the purchase SA-9011 codes its input VAT row,
// the sale 1-MA-2026-002 only its revenue; the file declares what the VAT
// accounts' rows of the entry hold.
TEST_F(McdsExportTest, TheDemoInvoicesDeclareTheirVatOnce) {
    // The demo's entries are found by their description, so a changed text there shows up as the
    // failed assertion on head below and not as a wrong amount.
    const QVariant purchase = selectAsOwner(
        sysFirma, QStringLiteral("SELECT HEAD_ID FROM KANDE_HEAD WHERE KANDE_SELGITUS = 'Ostuarve SA-9011'"));
    const QVariant sale = selectAsOwner(
        sysFirma,
        QStringLiteral("SELECT HEAD_ID FROM KANDE_HEAD WHERE KANDE_SELGITUS = 'Müügiarve 1-MA-2026-002'"));
    for (const QVariant& head : {purchase, sale}) {
        ASSERT_TRUE(head.isValid() && !head.isNull());
        SCOPED_TRACE(head.toInt());
        // The expected value comes from the ledger and not from a rate: everything on accounts
        // 1260 and 2260, debit and credit added together. In SQL an amount plus NULL is NULL and
        // SUM skips it, so a row counts only when both its sides are filled.
        const zq::Decimal vat =
            zq::Decimal::fromVariant(
                selectAsOwner(sysFirma,
                              QStringLiteral("SELECT SUM(D_SUM + K_SUM) FROM KANDE_READ WHERE HEAD_ID = :H "
                                             "AND KONTO_NR IN ('1260', '2260')"),
                              {{QStringLiteral("H"), head}}))
                .value_or(zq::Decimal());
        // With an expected VAT of zero, a document without any tax amount would pass the
        // comparison below, since its sum stays zero.
        ASSERT_FALSE(vat.isZero());
        QString message;
        ASSERT_TRUE(send(head.toInt(), message, false)) << message.toStdString();
        const GlDoc d(queuedXml(head.toInt()));
        ASSERT_TRUE(d.ok());
        zq::Decimal sum;
        for (const QString& t : d.texts("//entryDetail/taxes/taxAmount"))
            sum += zq::Decimal::fromString(t);
        EXPECT_EQ(sum, vat) << d.text("//entryDetail/taxes/taxAmount").toStdString();
    }
    // SA-9011: 1 350,00 of cost and 324,00 of input VAT at 24 %.
    EXPECT_EQ(GlDoc(queuedXml(purchase.toInt())).text("//entryDetail/taxes/taxAmount"),
              QStringLiteral("324"));
}

// The set-up has to agree with itself: account 2100 and the link row share the group 7, the link
// row and the entry share sub-account 39, and the link leads to person 1. The row in
// ISIKU_K_AMETID copies its version from that person's card, so the two match.
TEST_F(McdsExportTest, APersonRowNamesThePersonAndAddsTheirCodes) {
    // Account 2100 keeps person sub-accounts; sub-account 39 is the demo's
    // first employee.
    execAsOwner(
        sysFirma,
        {QStringLiteral("UPDATE KONTOPLAAN SET AKG_ID = 7 WHERE KONTO_NR = '2100'"),
         QStringLiteral("UPDATE OR INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) "
                        "VALUES ('2100', 39, 'Töötaja') MATCHING (KONTO_NR, ALLKONTO_NR)"),
         QStringLiteral("INSERT INTO ISIKU_AK_SEOS (I_K_ID, AKG_ID, ALLKONTO_NR) VALUES (1, 7, 39)"),
         QStringLiteral("UPDATE ISIKU_KAARDID SET AADRESS = 'Pikk 3, Tartu', TOR_TOOT_LIIK_ID = 'T1' "
                        "WHERE I_K_ID = 1"),
         QStringLiteral("INSERT INTO ISIKU_K_AMETID (I_K_ID, VERSIOON, STATE, AMET_ID, AK2008AP_AMET_ID) "
                        "SELECT I_K_ID, VERSIOON, 0, 3980, '2411' FROM ISIKU_KAARDID WHERE I_K_ID = 1")});
    // Only the second row has a sub-account, so each identifier path below gives one value; the
    // first row is there to balance the 50.
    const int id = addEntry(QDate(2024, 3, 1),
                            {{.konto = QStringLiteral("5200"), .dSum = 50},
                             {.konto = QStringLiteral("2100"), .allkonto = 39, .dSum = 0, .kSum = 50}});
    QString message;
    ASSERT_TRUE(send(id, message, false)) << message.toStdString();
    const GlDoc d(queuedXml(id));
    EXPECT_EQ(d.text("//identifierReference/identifierCode"), QStringLiteral("48501010003"));
    EXPECT_EQ(d.text("//identifierReference/identifierOrganizationType"), QStringLiteral("individual"));
    EXPECT_EQ(d.text("//identifierReference/identifierCategory"), QStringLiteral("TaxablePerson"));
    EXPECT_EQ(d.text("//identifierReference/gl-bus:identifierAddress/identifierStreet"),
              QStringLiteral("Pikk 3, Tartu"));
    EXPECT_EQ(d.text("//entryDetail[2]/account/accountSub/accountSubType"),
              QStringLiteral("TOOTLIIK2017ap|AK2008ap"));
    EXPECT_EQ(d.text("//entryDetail[2]/account/accountSub/accountSubID"), QStringLiteral("T1|2411"));
    EXPECT_EQ(d.text("//entryDetail/debitCreditCode"), QStringLiteral("D|C"));
}

// AADR_PARSED_OK decides the source: 0 splits the text in AADR, 1 takes the separate columns. An
// empty AADR outranks the flag, as the last case writes no part but the country although the
// columns are filled. When split, the part just before the postal code becomes the county, so
// "Tööstuse 48, Tallinn, 10416" gives Tallinn as county and no city.
TEST_F(McdsExportTest, PartnerAddresses) {
    struct Case {
        const char* aadr;
        int parsed;
        const char* expected; // street|street2|city|county|country|zip, "-" for none
    } const cases[] = {
        {"Tööstuse 48, Tallinn, Harjumaa, 10416", 0, "Tööstuse 48|-|Tallinn|Harjumaa|EE|10416"},
        {"Tööstuse 48, Tallinn, 10416", 0, "Tööstuse 48|-|-|Tallinn|EE|10416"},
        {"ignored", 1, "Pikk 1|Korter 2|Tartu|Tartumaa|EE|51004"},
        {"", 1, "-|-|-|-|EE|-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aadr);
        // Partner 1 is the one behind sub-account 1 in simpleEntry, so the change reaches the next
        // entry. All columns are rewritten each round, leaving nothing over from the case before.
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE PARTNER SET AADR = :A, AADR_PARSED_OK = :P, AADR_1 = 'Pikk 1', "
                                    "AADR_2 = 'Korter 2', AADR_CITY = 'Tartu', AADR_COUNTY = 'Tartumaa', "
                                    "AADR_POSTALCODE = '51004' WHERE PART_ID = 1")},
                    {{QStringLiteral("A"), QString::fromUtf8(c.aadr)}, {QStringLiteral("P"), c.parsed}});
        const int id = simpleEntry(QDate(2024, 3, 1));
        QString message;
        ASSERT_TRUE(send(id, message)) << message.toStdString();
        const GlDoc d(queuedXml(id));
        QStringList got;
        for (const char* part :
             {"identifierStreet", "identifierAddressStreet2", "identifierCity", "identifierStateOrProvince",
              "identifierCountry", "identifierZipOrPostalCode"}) {
            // The joined path is a temporary that lives until the end of the whole statement, so
            // the pointer from c_str() stays valid during the call.
            const QString t = d.text(("//gl-bus:identifierAddress/" + std::string(part)).c_str());
            // Only a missing element becomes "-"; one that is present but empty would leave an
            // empty part and fail the comparison.
            got << (t == QLatin1String("<none>") ? QStringLiteral("-") : t);
        }
        EXPECT_EQ(got.join(u'|'), QString::fromUtf8(c.expected));
    }
}

// An account marked as main is listed alone, and without one both are listed. A main account with
// a blank IBAN does not count, so the third case falls back to the other account. Spaces are taken
// out: "EE38 2200 2210 2014 5685" is written as EE382200221020145685.
TEST_F(McdsExportTest, OwnBankAccountsMainFirst) {
    struct Case {
        int main1, main2;
        const char* iban1;
        const char* expected;
    } const cases[] = {
        {1, 0, "EE382200221020145685", "EE382200221020145685"},
        {0, 0, "EE38 2200 2210 2014 5685", "EE382200221020145685|EE887700770000123453"},
        {1, 0, " ", "EE887700770000123453"},
        {0, 1, "EE382200221020145685", "EE887700770000123453"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iban1);
        execAsOwner(
            sysFirma,
            {QStringLiteral("UPDATE PANGAKONTOD SET TRYKI_ARVEL = 0"),
             QStringLiteral("UPDATE PANGAKONTOD SET TRYKI_ARVEL = 1, PKONTO_AKTIIVNE = 1, POHIKONTO = :M1, "
                            "IBAN = :I WHERE PKONTO_ID = 1"),
             QStringLiteral("UPDATE PANGAKONTOD SET TRYKI_ARVEL = 1, PKONTO_AKTIIVNE = 1, POHIKONTO = :M2 "
                            "WHERE PKONTO_ID = 2")},
            {{QStringLiteral("M1"), c.main1},
             {QStringLiteral("M2"), c.main2},
             {QStringLiteral("I"), QString::fromLatin1(c.iban1)}});
        const int id = simpleEntry(QDate(2024, 3, 1));
        QString message;
        ASSERT_TRUE(send(id, message)) << message.toStdString();
        const GlDoc d(queuedXml(id));
        EXPECT_EQ(
            d.text("//gl-bus:organizationIdentifiers[organizationDescription='IBAN']/organizationIdentifier"),
            QString::fromLatin1(c.expected));
    }
}

// Each status other than 0 refuses the entry and explains itself in the message. Which detail is
// added depends on the case: status 2 gives the session id and not the text "ok", and a
// transmitted e-invoice gives the entry id. An e-invoice state with no wording adds nothing,
// leaving the trailing space of status 4, and an unknown status falls back to its number.
TEST_F(McdsExportTest, QueueStatesBlockOrRequeue) {
    struct Case {
        int status, eInvoice;
        const char* entryId;
        const char* session;
        const char* text;
        const char* message;
    } const cases[] = {
        {1, 1, "", "", "", "Entry already in MCDS Queue, waiting for processing..."},
        {2, 1, "", "S-9", "ok", "Entry uploaded to MCDS, waiting for processing...\r\nsessionId: S-9"},
        {3, 5, "E-1", "S-9", "ok", "Entry already in MCDS. E-invoice TRANSMITTED.\r\nentryIdentifier: E-1"},
        {3, -2, "", "", "bad iban", "Entry already in MCDS. E-invoice ERROR\r\nbad iban"},
        {4, 7, "", "", "", "Entry already in MCDS. "},
        {-2, 0, "", "", "seen before", "MCDS ERROR: Duplicates not allowed\r\nseen before"},
        {-3, 0, "", "", "", "MCDS ERROR: Entry not valid"},
        {-1, 0, "", "", "x", "XBRL generating ERROR\r\nx"},
        {-9, 0, "", "", "", "ERROR -9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A new entry for each case, because the queue is looked up by KANDE_HEAD_ID and the row
        // of the case before would get in the way.
        const int id = simpleEntry(QDate(2024, 3, 1));
        execAsOwner(sysCentral,
                    {QStringLiteral(
                        "INSERT INTO MCDS_QUEUE (MCDS_QUEUE_ID, FIR_KOOD, MCDS_STATUS, KANDE_HEAD_ID, "
                        "DOCUMENT_XML, E_INVOICE_STATUS, MCDS_ENTRY_ID, MCDS_SESSION_ID, MCDS_STATUS_TEXT) "
                        "VALUES (:Q, 'DEMO', :S, :H, 'old', :E, NULLIF(:EI, ''), NULLIF(:SI, ''), "
                        "NULLIF(:T, ''))")},
                    {{QStringLiteral("Q"), id},
                     {QStringLiteral("S"), c.status},
                     {QStringLiteral("H"), id},
                     {QStringLiteral("E"), c.eInvoice},
                     {QStringLiteral("EI"), QString::fromLatin1(c.entryId)},
                     {QStringLiteral("SI"), QString::fromLatin1(c.session)},
                     {QStringLiteral("T"), QString::fromLatin1(c.text)}});
        QString message;
        EXPECT_FALSE(send(id, message));
        EXPECT_EQ(message, QString::fromLatin1(c.message));
        // The placeholder is still there, so a refused send has not touched the stored document.
        EXPECT_EQ(queuedXml(id), QStringLiteral("old"));
    }

    // Status 0 counts as not queued: the row is rewritten in place while the
    // document names the newly drawn id.
    const int id = simpleEntry(QDate(2024, 3, 1));
    // The queue id is fixed at 7 so that a rewrite in place can be told from a delete and insert,
    // which would bring a new id.
    execAsOwner(sysCentral,
                {QStringLiteral("INSERT INTO MCDS_QUEUE (MCDS_QUEUE_ID, FIR_KOOD, MCDS_STATUS, "
                                "KANDE_HEAD_ID, DOCUMENT_XML) VALUES (7, 'DEMO', 0, :H, 'old')")},
                {{QStringLiteral("H"), id}});
    QString message = QStringLiteral("x");
    EXPECT_TRUE(send(id, message, false));
    EXPECT_EQ(message, QString());
    // The row keeps its id 7 and moves to status 1; both e-invoice columns are 0 because this send
    // is made without the e-invoice.
    EXPECT_EQ(selectAsOwner(sysCentral,
                            QStringLiteral("SELECT MCDS_STATUS || '/' || MCDS_QUEUE_ID || '/' || "
                                           "SAADA_E_ARVENA || '/' || E_INVOICE_STATUS FROM MCDS_QUEUE "
                                           "WHERE KANDE_HEAD_ID = :H"),
                            {{QStringLiteral("H"), id}})
                  .toString(),
              QStringLiteral("1/7/0/0"));
    const GlDoc d(queuedXml(id));
    const QString unique = d.text("//documentInfo/uniqueID");
    EXPECT_TRUE(unique.startsWith(QStringLiteral("EE_12345678_")));
    // After a requeue the number in uniqueID differs from MCDS_QUEUE_ID, so the row cannot be
    // found again by the number in its document.
    EXPECT_NE(unique, QStringLiteral("EE_12345678_7"));
}

TEST_F(McdsExportTest, AFailedQueueWriteLeavesNoRowAndPassesTheError) {
    // A company code the central database does not know: the insert is
    // refused, the error reaches the caller and no part of a row stays.
    const int id = simpleEntry(QDate(2024, 3, 1));
    QString message;
    // Called directly because send() would catch the DbError and report it as a failure. Only the
    // company code MUU is wrong; the entry itself is good, as the second try with DEMO proves.
    EXPECT_THROW(SendEntryToMcds(id, true, &message, QStringLiteral("DEMO"), QStringLiteral("EE"),
                                 QStringLiteral("MUU"), sysFirma, sysCentral),
                 zq::db::DbError);
    EXPECT_EQ(queueRows(), 0);
    // The entry goes in whole on the next try.
    EXPECT_TRUE(send(id, message)) << message.toStdString();
    EXPECT_EQ(queueRows(), 1);
}

// Writes to the queue over a connection of its own, logged in with the ACCOUNTANT role, since the
// fixture's helpers act as the owner. The company DEMO is known to the central database, so the
// insert does not fail for the reason used in the test before.
TEST_F(McdsExportTest, ReadOnlyUserCannotWriteTheQueue) {
    addUser(QStringLiteral("LUGEJA1"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"), 1);
    zq::db::ConnectionParams p = zq::test::embeddedParams(folder, QStringLiteral("central.fdb"));
    p.user = QStringLiteral("LUGEJA1");
    p.role = QStringLiteral("ACCOUNTANT");
    zq::db::Database central = zq::db::Database::attach(p);
    zq::db::Transaction tr(central);
    zq::db::Query q(tr, QStringLiteral("INSERT INTO MCDS_QUEUE (MCDS_QUEUE_ID, FIR_KOOD, MCDS_STATUS) "
                                       "VALUES (1, 'DEMO', 1)"));
    EXPECT_THROW(q.execute(), zq::db::DbError);
    // Ends this connection's transaction before the owner counts the rows.
    tr.rollback();
    EXPECT_EQ(queueRows(), 0);
}

} // namespace

namespace {

TEST(McdsDocumentCheck, TheFirstFailingCheckGivesTheReason) {
    using zq::einvoice::McdsDocumentFacts;
    // A document that passes every check; each case below changes a copy of it. The trailing space
    // in "MYA " is deliberate: a type code padded with spaces must still be recognised.
    const McdsDocumentFacts ok{.state = 0,
                               .hasPartner = true,
                               .dokTyypKood = QStringLiteral("MYA "),
                               .makseViis = 0,
                               .tahabLaekumist = 1,
                               .entryRowsOpen = true};
    struct Case {
        McdsDocumentFacts facts;
        const char* reason;
    };
    // Takes the baseline by copy, so changes made for one case never reach the next.
    auto with = [&](auto change) {
        McdsDocumentFacts f = ok;
        change(f);
        return f;
    };
    const Case cases[] = {
        {ok, ""},
        // a document being edited fails first, whatever else is wrong
        {with([](McdsDocumentFacts& f) {
             f.state = 3;
             f.hasPartner = false;
         }),
         "Dokument peab olema kinnitatud"},
        {with([](McdsDocumentFacts& f) {
             // Two things are wrong at once, here and in most cases below, so the reason returned
             // shows which check runs first: the partner comes before the document type.
             f.hasPartner = false;
             f.dokTyypKood = QStringLiteral("OAR");
         }),
         "Partner määramata"},
        {with([](McdsDocumentFacts& f) {
             // The type is reported although the payment method differs from the baseline as well.
             f.dokTyypKood = QStringLiteral("MYK");
             f.makseViis = 1;
         }),
         "Sobimatu dokumendiliik (e-arvena saab saata ainult müügiarveid)"},
        {with([](McdsDocumentFacts& f) {
             // Both the payment method and the missing claim could be blamed; the payment terms
             // are named first.
             f.makseViis = 2;
             f.tahabLaekumist = 0;
         }),
         "Sobimatu maksetingimus (dokument ei tekita võlga)"},
        {with([](McdsDocumentFacts& f) {
             // With the payment method as in the baseline, the same missing claim is put down to
             // the document type, and that comes before the entry rows that are not open.
             f.tahabLaekumist = 0;
             f.entryRowsOpen = false;
         }),
         "Sobimatu dokumendiliik (dokument ei tekita võlga)"},
        {with([](McdsDocumentFacts& f) { f.entryRowsOpen = false; }),
         "Ei leia konteeringukannet, konteeri laodokumendid."},
    };
    // The reasons contain letters outside ASCII, so they are read as UTF-8; an empty reason means
    // that the document may be sent.
    for (const Case& c : cases)
        EXPECT_EQ(zq::einvoice::McdsDocumentReason(c.facts), QString::fromUtf8(c.reason));
}

} // namespace
