// Received e-documents read into new stock documents of the demo company:
// each type against its golden listing (partner by GLN, registry code,
// external id or our own number; locations and own warehouses; credit
// documents; source documents and their rows; prices, VAT and best-before
// dates; receiving advices against their despatch advice), the types that
// are refused, the order of references and what is raised.
#include "tests/warehouse/edoc/edok_reader_fixture.h"

namespace zq::test {
namespace {

// A small e-document: the type, an optional subtype, the parties, the
// references of DocumentInfo and the lines, as XML fragments.
QByteArray miniDoc(const QString& type, const QString& subType, const QString& parties, const QString& refs,
                   const QString& items) {
    // The multi-argument arg() fills all five places in one pass, so a percent sign inside a
    // fragment is not taken for a place marker. The fragments go in unescaped and have to be
    // well-formed XML. A null subType leaves the DocumentSubType element out, while an empty one
    // would write an empty element.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><E-Document><Header/><Document>"
               "<DocumentType>%1</DocumentType><DocumentParties>%3</DocumentParties>"
               "<DocumentInfo>%2<RefInfo>%4</RefInfo></DocumentInfo><DocumentItem>%5</DocumentItem>"
               "</Document></E-Document>")
        .arg(type,
             subType.isNull() ? QString()
                              : QStringLiteral("<DocumentSubType>%1</DocumentSubType>").arg(subType),
             parties, refs, items)
        .toUtf8();
}

// The references are read in the order in which their strings are joined, which the test of the
// receiving advice relies on. Both arguments are taken as Latin-1.
QString ref(const char* type, const char* number) {
    return QStringLiteral(
               "<SourceDocument type=\"%1\"><SourceDocumentNum>%2</SourceDocumentNum></SourceDocument>")
        .arg(QLatin1String(type), QLatin1String(number));
}

// The price test puts the same GLN into a BuyerParty and then changes the flags of PART_ID 1, so
// the demo data must keep this GLN on that partner.
const QString kSellerByGln = QStringLiteral("<SellerParty><GLN>4740000000093</GLN></SellerParty>");
// One invoice line of quantity 1 without a price. On an invoice we are the buyer, so our item code
// stands in BuyerItemCode; the order in the price test has it in SellerItemCode.
const QString kVihik = QStringLiteral(
    "<ItemEntry><BuyerItemCode>VIHIK</BuyerItemCode><AmountInvoiced>1</AmountInvoiced></ItemEntry>");

class EDokReader : public EDokReaderTest {
protected:
    void SetUp() override {
        EDokReaderTest::SetUp();
        identities();
    }
    // Sets only the types named in the map and leaves the options of the others as they are, so a
    // test that runs several cases has to clear them first.
    void tellOpts(const std::map<QString, int>& opts) {
        for (const auto& [type, opt] : opts)
            setTellOpt(type, opt);
    }
};

// One golden case. The name is also the stem of the two data files, name.xml for the input and
// name.txt for the expected listing.
struct GoldenCase {
    const char* name;
    std::map<QString, int> tellOpts;
    // Documents made before the read so that the references in the XML have something to find. An
    // empty list means the case needs none.
    std::vector<std::pair<const char*, const char*>> sources; // type, own number
    const char* partnerFlags;                                 // SET clause for partner 1, or nullptr
};

// All cases run on one database and one engine, so each has to set up its own options and undo
// what it leaves behind.
TEST_F(EDokReader, eachTypeBecomesItsStockDocument) {
    const GoldenCase cases[] = {
        {"invoice_gln", {{"OSA", 4}, {"MYA", 3}, {"SL", 11}}, {{"MYA", "10"}, {"SL", "20"}}, nullptr},
        {"invoice_credit_regcode", {{"OSA", 16}, {"MYA", 3}}, {{"MYA", "10"}}, nullptr},
        {"order_own_number", {{"MYA", 1}}, {}, "EDI_TELL_HIND_KONTROLLI = 1, EDI_TELL_ART_NIMI_EELISTA = 1"},
        {"desadv", {{"SL", 6}, {"MYA", 3}}, {{"MYA", "10"}}, nullptr},
        {"recadv",
         {{"MYA", 7}, {"SL", 5}, {"OSA", 1}},
         {{"OSA", "10"}, {"SL", "30"}},
         "EDI_TELL_HIND_EELISTA = 1"},
        {"retann", {{"MYA", 17}, {"SL", 8}}, {{"SL", "40"}}, nullptr},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset, options of an earlier case would still count: order_own_number sets
        // only MYA, and OSA would keep the 16 of the credit invoice before it.
        execAsOwner(sysFirma, {QStringLiteral("UPDATE TEH_LIIK SET TELL_OPT = 0")});
        tellOpts(c.tellOpts);
        for (const auto& [type, number] : c.sources)
            sourceDoc(type, number);
        if (c.partnerFlags)
            execAsOwner(sysFirma, {QStringLiteral("UPDATE PARTNER SET %1 WHERE PART_ID = 1")
                                       .arg(QLatin1String(c.partnerFlags))});
        const EDokLugemine r = read(dataFile(QLatin1String(c.name) + QStringLiteral(".xml")));
        // The listing is taken while the document that was read is still open, before the edit is
        // cancelled below.
        expectGolden(goldenFile(QLatin1String(c.name) + QStringLiteral(".txt")), listing(r));
        if (engine->Editing())
            engine->CancelEdit();
        // MYA 10 is made anew by three of the cases, so the documents of a finished case leave
        // states 0 and 4 before the next one creates its own. The partner flags go back to 0 too;
        // otherwise the price check switched on for order_own_number would still hold for desadv,
        // recadv and retann.
        execAsOwner(sysFirma, {QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 2 WHERE STATE IN (0, 4)"),
                               QStringLiteral("UPDATE PARTNER SET EDI_TELL_HIND_EELISTA = 0, "
                                              "EDI_TELL_HIND_KONTROLLI = 0, EDI_TELL_ART_NIMI_EELISTA = 0")});
    }
}

// Two refusals are told apart: a type the reader does not know, and a known type for which no
// stock transaction type has the matching option. Only OSA is given an option here, 4 for the
// plain invoice; the credit invoice of the golden cases needs 16, so invoice CRE finds nothing.
TEST_F(EDokReader, typesWithoutAStockTransactionAreRefused) {
    setTellOpt(QStringLiteral("OSA"), 4);
    // The expected texts also fix how the type is shown: Pakkeleht comes back in lower case, and
    // an empty type leaves two spaces in a row.
    const struct {
        const char* type;
        const char* subType;
        const char* raised;
    } cases[] = {
        {"desorder", nullptr, "Dokumenditüüp desorder: ei leidnud lao tehinguliigi vastet"},
        {"", nullptr, "Dokumenditüüp  ei ole toetatud"},
        {"Pakkeleht", nullptr, "Dokumenditüüp pakkeleht ei ole toetatud"},
        {"invoice", "CRE", "Dokumenditüüp invoice CRE: ei leidnud lao tehinguliigi vastet"},
        {"order", "return", "Dokumenditüüp order return: ei leidnud lao tehinguliigi vastet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Compared after the read, so that a refusal which had already opened a new document would
        // be noticed.
        const int before = engine->GetOpenHeadId();
        const EDokLugemine r =
            read(miniDoc(QString::fromUtf8(c.type), c.subType ? QLatin1String(c.subType) : QString(),
                         kSellerByGln, {}, kVihik));
        EXPECT_EQ(r.raised, QString::fromUtf8(c.raised));
        EXPECT_EQ(r.errors, QStringList{QString::fromUtf8(c.raised)}) << "the message also closes the list";
        EXPECT_EQ(engine->GetOpenHeadId(), before) << "no document is made";
    }
    // A lower-case subtype is no credit invoice: the purchase invoice type.
    const EDokLugemine r =
        read(miniDoc(QStringLiteral("invoice"), QStringLiteral("cre"), kSellerByGln, {}, kVihik));
    EXPECT_TRUE(r.ok) << r.errors.join(u'\n').toStdString() << r.raised.toStdString();
    EXPECT_EQ(head("TEH_LIIK_KOOD").toString().trimmed(), QStringLiteral("OSA"));
    // The quantity comes from AmountInvoiced in kVihik, which shows that the line was read and not
    // just the head.
    EXPECT_EQ(engine->quLDokRead().value(QStringLiteral("KOGUS")).value<zq::Decimal>(),
              zq::Decimal::fromInt(1));
}

// A receiving advice stops the scan of an invoice's references whichever
// comes first; the order before it is replaced.
TEST_F(EDokReader, anInvoiceTakesTheReceivingAdviceInEitherOrder) {
    tellOpts({{"OSA", 4}, {"MYA", 3}, {"SL", 11}});
    // sourceDoc returns the head id, which is compared with ALUSDOK_ID below.
    const int order = sourceDoc("MYA", "10");
    const int recadv = sourceDoc("SL", "20");
    const QStringList orders{QString(ref("order", "10") + ref("recadv", "20")),
                             QString(ref("recadv", "20") + ref("order", "10"))};
    for (const QString& refs : orders) {
        const EDokLugemine r = read(miniDoc(QStringLiteral("invoice"), {}, kSellerByGln, refs, kVihik));
        EXPECT_TRUE(r.ok) << r.errors.join(u'\n').toStdString();
        EXPECT_EQ(head("ALUSDOK_ID").toInt(), recadv) << refs.toStdString();
        EXPECT_EQ(head("ALUSDOK_KLASS").toInt(), 2);
        // Not idle beside the check for recadv: it fails if both source documents were given the
        // same id, in which case the first check would prove nothing.
        EXPECT_NE(head("ALUSDOK_ID").toInt(), order);
        EXPECT_EQ(engine->quLDokRead().value(QStringLiteral("TELL_REA_NUM")).toInt(), 1);
        // Ends the edit of this document so that the next read starts on a new one.
        engine->CancelEdit();
    }
    // A normal invoice cannot refer to a return announcement.
    const EDokLugemine r = read(miniDoc(QStringLiteral("invoice"), {}, kSellerByGln,
                                        QString(ref("retann", "5") + ref("order", "10")), kVihik));
    // No retann 5 exists here, but order 10 does. The empty ALUSDOK_ID shows that the reader does
    // not fall back on the order after the failed reference, and that the document is made in
    // spite of the error.
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errors, QStringList{QStringLiteral("alus dok ei leitud: retann 5")})
        << "the retann stops the scan";
    EXPECT_TRUE(head("ALUSDOK_ID").isNull());
}

// A missing partner makes the result fail but does not end the reading: the head stays without
// PART_ID and the item row is there all the same.
TEST_F(EDokReader, withoutAPartnerTheRowsAreStillRead) {
    setTellOpt(QStringLiteral("OSA"), 4);
    // No party at all, and a party whose identifiers are all empty. Both give empty brackets, so a
    // name alone is not put into the message.
    for (const QString& parties :
         {QString(),
          QStringLiteral("<SellerParty><Name>Tundmatu</Name><GLN></GLN><RegNum/></SellerParty>")}) {
        const EDokLugemine r = read(miniDoc(QStringLiteral("invoice"), {}, parties, {}, kVihik));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.errors, QStringList{QStringLiteral("partnerit ei leitud ()")});
        EXPECT_TRUE(head("PART_ID").isNull());
        EXPECT_EQ(engine->quLDokRead().value(QStringLiteral("ART_ID")).toString(), QStringLiteral("VIHIK"));
        engine->CancelEdit();
    }
    const EDokLugemine r = read(miniDoc(
        QStringLiteral("invoice"), {},
        QStringLiteral("<SellerParty><Name>O'Hara</Name><GLN>1</GLN><PartyCode>2</PartyCode></SellerParty>"),
        {}, kVihik));
    // With identifiers present the message lists the name as well. The apostrophe is doubled
    // inside the quotes, so O'Hara appears as 'O''Hara'.
    EXPECT_EQ(r.errors,
              QStringList{QStringLiteral("partnerit ei leitud ('O''Hara', GLN '1', PartyCode '2')")})
        << "an invoice's seller code is no own number";
}

// The price the engine gives the row with its item stays on an order
// unless the partner's prices are preferred; a differing one is reported
// when the partner's prices are checked, whichever price is kept. Without
// a price of the engine the order's price is taken.
TEST_F(EDokReader, anOrdersPriceAgainstThePriceList) {
    setTellOpt(QStringLiteral("MYA"), 1);
    // The price list's answer as the engine's item rule gives it, hooked
    // in by the document factory once the new document's rows are open.
    bool priceList = true;
    // A target that differs from TLaoDokSiht only in how a new document is opened. It holds
    // references to the engine and to the test's priceList, so each case can switch the price list
    // on or off without building a new target, and both must outlive it.
    struct TPriceListSiht : zq::edoc::TLaoDokSiht {
        TPriceListSiht(zq::stockdocs::TdmLDokDesktop& engine, bool& priceList)
            : TLaoDokSiht(engine.quLDokHead(), engine.quLDokRead(), &engine.quLDokKM())
            , engine(engine)
            , priceList(priceList) {}
        void newDok(const QString& tehLiik) const override {
            engine.NewDok(tehLiik, QString());
            zq::db::Field& art = engine.quLDokRead().fieldByName(QStringLiteral("ART_ID"));
            // The right-hand side is evaluated before the assignment, so engineRule holds the
            // handler that was there before and calling it does not recurse.
            art.onChange = [engineRule = art.onChange, &priceList = priceList](zq::db::Field& f) {
                if (engineRule)
                    engineRule(f);
                // Runs after the engine's own rule, so 1.2 replaces any price that rule may have
                // set.
                if (priceList)
                    f.dataSet()->setValue(QStringLiteral("HIND_VAL"),
                                          zq::Decimal::fromString(u"1.2").toVariant());
            };
        }
        zq::stockdocs::TdmLDokDesktop& engine;
        bool& priceList;
    } siht(*engine, priceList);
    // The order's own price is 1.1, and its sum agrees with it: 2 times 1.1 is 2.2. The only
    // disagreement is with the list price of 1.2.
    const QByteArray xml = miniDoc(
        QStringLiteral("order"), {}, QStringLiteral("<BuyerParty><GLN>4740000000093</GLN></BuyerParty>"), {},
        QStringLiteral("<ItemEntry><SellerItemCode>VIHIK</SellerItemCode><AmountOrdered>2</AmountOrdered>"
                       "<ItemPrice>1.1</ItemPrice><ItemSum>2.2</ItemSum></ItemEntry>"));
    // With neither flag the list price 1.20 stays silently; the check adds a warning; the
    // preference changes the price to 1.10 but the warning remains. In the last case there is no
    // list price to compare with, so 1.10 is taken without a warning although the check is on.
    const struct {
        const char* flags;
        bool priceList;
        const char* hind;
        bool warned;
    } cases[] = {
        {"EDI_TELL_HIND_EELISTA = 0, EDI_TELL_HIND_KONTROLLI = 0", true, "1.20", false},
        {"EDI_TELL_HIND_EELISTA = 0, EDI_TELL_HIND_KONTROLLI = 1", true, "1.20", true},
        {"EDI_TELL_HIND_EELISTA = 1, EDI_TELL_HIND_KONTROLLI = 1", true, "1.10", true},
        {"EDI_TELL_HIND_EELISTA = 0, EDI_TELL_HIND_KONTROLLI = 1", false, "1.10", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        priceList = c.priceList;
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE PARTNER SET %1 WHERE PART_ID = 1").arg(QLatin1String(c.flags))});
        EDokLugemine r;
        // Convert is called directly in order to pass siht. Nothing here fills r.raised, and an
        // exception would fail the test.
        r.ok = reader->Convert(xml, &r.errors, siht, &r.warnings);
        EXPECT_TRUE(r.ok) << r.errors.join(u'\n').toStdString() << r.raised.toStdString();
        zq::db::Field& hind = engine->quLDokRead().fieldByName(QStringLiteral("HIND_VAL"));
        // Brought to two decimals because the comparison is one of text, where 1.2 and 1.20 would
        // differ.
        EXPECT_EQ(hind.asDecimal().rescaled(2).toString(), QLatin1String(c.hind));
        if (c.warned) {
            // An assertion that ends the test, because the next line reads the first warning.
            ASSERT_EQ(r.warnings.size(), 1);
            EXPECT_TRUE(r.warnings[0].startsWith(
                QStringLiteral("#1 artikli 'VIHIK' tellimuse hind ei klapi hinnakirja hinnaga: tellimusel "
                               "1,1 , hinnakirjas 1")))
                << r.warnings[0].toStdString();
        } else {
            EXPECT_TRUE(r.warnings.isEmpty()) << r.warnings.join(u'\n').toStdString();
        }
        engine->CancelEdit();
    }
}

// The inputs are a line with the amount 1x, a document with a DOCTYPE and an entity, and XML that
// breaks off. The wording is left open; what counts is that something is raised and that the list
// holds exactly that message.
TEST_F(EDokReader, whatCannotBeReadIsRaisedAndListed) {
    setTellOpt(QStringLiteral("OSA"), 4);
    const struct {
        QByteArray xml;
        const char* start;
    } cases[] = {
        {miniDoc(QStringLiteral("invoice"), {}, kSellerByGln, {},
                 QStringLiteral("<ItemEntry><AmountInvoiced>1x</AmountInvoiced></ItemEntry>")),
         nullptr},
        {QByteArray("<?xml version=\"1.0\"?><!DOCTYPE E-Document [<!ENTITY x \"y\">]><E-Document/>"),
         nullptr},
        {QByteArray("<E-Document><Document>"), nullptr},
    };
    for (const auto& c : cases) {
        const EDokLugemine r = read(c.xml);
        EXPECT_FALSE(r.raised.isEmpty()) << c.xml.toStdString();
        EXPECT_EQ(r.errors, QStringList{r.raised});
    }
}

} // namespace
} // namespace zq::test
