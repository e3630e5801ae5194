#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/inifile.h"
#include "ledger/artdetails/artdetails.h"
#include "ledger/pakmat/pakendimaterjalid.h"
#include "tests/ledger/ladumaindata/ladumaindata_fixture.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <vector>

using namespace zq::test;
using zq::ledger::TdmLaduMainData;
using zq::util::EZQError;

namespace {

class LaduArtDetailsTest : public LaduMainDataTest {
protected:
    void TearDown() override {
        artDetails.reset();
        pakendiMaterjalid.reset();
        LaduMainDataTest::TearDown();
    }
    // The warehouse module with the item-details module made after it, as
    // the programs make them.
    TdmLaduMainData& openLadu() {
        artDetails.reset();
        pakendiMaterjalid.reset();
        TdmLaduMainData& m = LaduMainDataTest::openLadu();
        pakendiMaterjalid = std::make_unique<zq::ledger::pakmat::TdmPakendiMaterjalid>(zq(), *partners, m);
        artDetails =
            std::make_unique<zq::ledger::artdetails::TdmArtDetails>(zq(), *partners, m, *pakendiMaterjalid);
        return m;
    }
    // The module with the item list open on the item and its detail rows
    // read, as an item card reads them.
    TdmLaduMainData& onItem(const char* artId) {
        TdmLaduMainData& m = openLadu();
        m.RefreshBaseData(true);
        m.quArtiklid().open();
        EXPECT_TRUE(m.quArtiklid().locate(QStringLiteral("ART_ID"), QString::fromLatin1(artId)));
        artDetails->OpenArtDetails();
        return m;
    }
    QString text(zq::db::DataSet& ds, const char* name) {
        return ds.value(QString::fromLatin1(name)).toString();
    }
    int intOf(zq::db::DataSet& ds, const char* name) { return ds.value(QString::fromLatin1(name)).toInt(); }
    QVariant mine(const QString& sql) { return zq::db::selectValue(ladu->trBaasAndmed(), sql); }
    QString message(const std::function<void()>& action) {
        try {
            action();
        } catch (const EZQError& e) {
            return e.message();
        }
        return {};
    }
    std::unique_ptr<zq::ledger::pakmat::TdmPakendiMaterjalid> pakendiMaterjalid;
    std::unique_ptr<zq::ledger::artdetails::TdmArtDetails> artDetails;
    void setParam(const char* name, const char* value) {
        exec({QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) VALUES (:N, :V)")},
             {{QStringLiteral("N"), QString::fromLatin1(name)},
              {QStringLiteral("V"), QString::fromUtf8(value)}});
    }
};

// The detail rows are read only for a card that shows them: a browsing list
// leaves them closed; while a card retains them they follow every opening.
TEST_F(LaduArtDetailsTest, DetailRowsAreReadOnlyWhileACardShowsThem) {
    TdmLaduMainData& m = openLadu();
    m.RefreshBaseData(true);
    zq::db::QueryDataSet& items = m.quArtiklid();
    const std::vector<zq::db::QueryDataSet*> details = {
        &artDetails->quArtHankijad(), &artDetails->quArtLaoKohad(), &artDetails->quArtRetsept(),
        &m.quArtKMMaarad(), &m.quArtMMVabast()};
    const auto anyOpen = [&] {
        return std::any_of(details.begin(), details.end(), [](auto* d) { return d->isActive(); });
    };
    const auto allOpen = [&] {
        return std::all_of(details.begin(), details.end(), [](auto* d) { return d->isActive(); });
    };
    items.open();
    EXPECT_FALSE(anyOpen());
    artDetails->OpenArtDetails();
    EXPECT_TRUE(allOpen());
    items.close();
    EXPECT_FALSE(anyOpen());
    items.open();
    EXPECT_FALSE(anyOpen());
    m.RetainArtDetails();
    items.close();
    items.open();
    EXPECT_TRUE(allOpen());
    m.ReleaseArtDetails();
    items.close();
    items.open();
    EXPECT_FALSE(anyOpen());
}

TEST_F(LaduArtDetailsTest, BarcodesAreTheGeneratorsNextBaseWithItsCheckDigit) {
    TdmLaduMainData& m = openLadu();
    struct Case {
        qint64 generator;
        const char* next; // the code the peek shows and the next real call gives
    };
    const Case cases[] = {
        {0, "17"},                       // a generator not set up yet
        {11, "123"},                     // base 12: 3*2 + 1*1 = 7, check digit 3
        {474000000009, "4740000000100"}, // a full 12-digit base gives 13 digits
        {590123412344, "5901234123457"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.generator);
        m.SetEANGenerator(c.generator);
        EXPECT_EQ(m.EANGeneratorInUse, c.generator > 0);
        EXPECT_EQ(m.MakeEANKood(true), QString::fromLatin1(c.next));
        EXPECT_EQ(m.GetEANGenerator(), c.generator); // a peek changes nothing
        EXPECT_EQ(m.MakeEANKood(false), QString::fromLatin1(c.next));
        EXPECT_EQ(m.GetEANGenerator(), c.generator + 1);
    }
    // A negative base is refused and the generator keeps its value.
    EXPECT_FALSE(message([&] { m.SetEANGenerator(-5); }).isEmpty());
    EXPECT_EQ(m.GetEANGenerator(), 590123412345);
}

TEST_F(LaduArtDetailsTest, MissingBarcodesAreFilledOnlyUnderTheUniqueIndexAndAFilledOneIsKept) {
    for (const bool unique : {false, true}) {
        SCOPED_TRACE(unique);
        // The demo keeps its barcodes unique: the first round goes without.
        exec({unique ? QStringLiteral("CREATE UNIQUE INDEX UNQ_ARTIKKEL_JOON_KOOD ON ARTIKKEL (JOON_KOOD)")
                     : QStringLiteral("DROP INDEX UNQ_ARTIKKEL_JOON_KOOD")});
        TdmLaduMainData& m = onItem("MARKER");
        m.SetEANGenerator(474000000009);
        const QString empty =
            QStringLiteral("SELECT COUNT(*) FROM ARTIKKEL WHERE COALESCE(TRIM(JOON_KOOD), '') = ''");
        const int missing = mine(empty).toInt();
        ASSERT_GE(missing, 2);
        // Another user gives RAAMAT a barcode while the item list is open.
        exec({QStringLiteral("UPDATE ARTIKKEL SET JOON_KOOD = '2000000000008' WHERE ART_ID = 'RAAMAT'")});
        m.GenerateMissingEANs();
        if (!unique) {
            EXPECT_EQ(m.GetEANGenerator(), 474000000009);
            EXPECT_EQ(count(empty), missing - 1);
        } else {
            EXPECT_EQ(count(empty), 0);
            EXPECT_EQ(
                value(QStringLiteral("SELECT JOON_KOOD FROM ARTIKKEL WHERE ART_ID = 'RAAMAT'")).toString(),
                QStringLiteral("2000000000008"));
            EXPECT_EQ(m.GetEANGenerator(), 474000000009 + missing - 1);
            EXPECT_EQ(
                count(QStringLiteral("SELECT COUNT(*) FROM ARTIKKEL WHERE JOON_KOOD = '4740000000100'")), 1);
            // The module's transaction goes on (committed retaining).
            EXPECT_TRUE(ladu->trBaasAndmed().isActive());
        }
        exec({QStringLiteral("UPDATE ARTIKKEL SET JOON_KOOD = NULL WHERE ART_ID = 'RAAMAT'")});
        ladu.reset();
        partners.reset();
        zq().CloseFirma();
    }
}

TEST_F(LaduArtDetailsTest, EachWarehouseHasOneMainPlaceWhichGoesLast) {
    exec({QStringLiteral("INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI) VALUES (2, 'Kõrvalladu')")});
    TdmLaduMainData& m = onItem("MARKER");
    zq::db::QueryDataSet& ds = artDetails->quArtLaoKohad();
    ASSERT_TRUE(ds.isActive());
    const auto add = [&](int laduId, const char* kood) {
        ds.append();
        ds.setValue(QStringLiteral("OMA_LADU_ID"), laduId);
        field(ds, "LAOKOHT_KOOD").setText(QString::fromUtf8(kood));
        ds.post();
        return ds.value(QStringLiteral("ART_LAOKOHAD_ID"));
    };
    const QVariant main1 = add(1, "  A-1 ");
    EXPECT_EQ(intOf(ds, "POHIKOHT"), 1); // the item's first place
    EXPECT_EQ(text(ds, "LAOKOHT_KOOD"), QStringLiteral("A-1"));
    const QVariant extra1 = add(1, "A-2");
    EXPECT_EQ(intOf(ds, "POHIKOHT"), 0); // a second place there is an extra one
    add(2, "B-1");
    EXPECT_EQ(intOf(ds, "POHIKOHT"), 1); // the first place in the other warehouse is its main one

    // The main place cannot go before the extra place of its warehouse; the
    // cursor stays on it.
    ASSERT_TRUE(ds.locate(QStringLiteral("ART_LAOKOHAD_ID"), main1));
    EXPECT_EQ(message([&] { ds.deleteRecord(); }),
              QStringLiteral("Enne artikli põhikoha kustutamist tuleb kustutada lisakohad"));
    EXPECT_EQ(ds.value(QStringLiteral("ART_LAOKOHAD_ID")), main1);

    // The extra place made the main place: the old one is an extra place
    // now, the list shows it and the cursor is back on the saved row.
    ASSERT_TRUE(ds.locate(QStringLiteral("ART_LAOKOHAD_ID"), extra1));
    ds.edit();
    ds.setValue(QStringLiteral("POHIKOHT"), 1);
    ds.post();
    EXPECT_EQ(ds.value(QStringLiteral("ART_LAOKOHAD_ID")), extra1);
    EXPECT_EQ(ds.lookup(QStringLiteral("ART_LAOKOHAD_ID"), main1, QStringLiteral("POHIKOHT")).toInt(), 0);
    EXPECT_EQ(
        mine(QStringLiteral("SELECT COUNT(*) FROM ART_LAOKOHAD WHERE ART_ID = 'MARKER' AND POHIKOHT = 1"))
            .toInt(),
        2); // one in each warehouse
    // With the extra place first, the old main place... is an extra place
    // and goes freely.
    ASSERT_TRUE(ds.locate(QStringLiteral("ART_LAOKOHAD_ID"), main1));
    ds.deleteRecord();
    EXPECT_EQ(ds.recordCount(), 2);
}

TEST_F(LaduArtDetailsTest, TheFirstSupplierIsTheDefaultAndANewDefaultTakesTheFlag) {
    TdmLaduMainData& m = onItem("MARKER");
    zq::db::QueryDataSet& ds = artDetails->quArtHankijad();
    ASSERT_TRUE(ds.isActive());
    ds.append();
    EXPECT_EQ(intOf(ds, "POHIHANKIJA"), 1);
    ds.setValue(QStringLiteral("PART_ID"), 1);
    field(ds, "PART_ART_ID").setText(QStringLiteral("  PP \t 77 "));
    field(ds, "PART_ART_EAN").setText(QStringLiteral("   "));
    EXPECT_EQ(text(ds, "PART_ART_ID"), QStringLiteral("PP 77"));
    EXPECT_TRUE(ds.value(QStringLiteral("PART_ART_EAN")).isNull());
    ds.post();
    const QVariant first = ds.value(QStringLiteral("ART_HANKIJAD_ID"));
    EXPECT_EQ(text(ds, "ART_ID"), QStringLiteral("MARKER"));

    ds.append();
    EXPECT_EQ(intOf(ds, "POHIHANKIJA"), 0);
    ds.setValue(QStringLiteral("PART_ID"), 2);
    ds.post();
    const QVariant second = ds.value(QStringLiteral("ART_HANKIJAD_ID"));
    ds.edit();
    ds.setValue(QStringLiteral("POHIHANKIJA"), 1);
    ds.post();
    // Reopened: the new default first, the old one no longer default, the
    // cursor on the saved row.
    EXPECT_EQ(ds.value(QStringLiteral("ART_HANKIJAD_ID")), second);
    ds.first();
    EXPECT_EQ(ds.value(QStringLiteral("ART_HANKIJAD_ID")), second);
    EXPECT_EQ(ds.lookup(QStringLiteral("ART_HANKIJAD_ID"), first, QStringLiteral("POHIHANKIJA")).toInt(), 0);
    // The item's supplier shown in its record is the default one.
    m.quArtiklid().refreshRecord();
    EXPECT_EQ(m.quArtiklid().value(QStringLiteral("PART_ID")).toInt(), 2);
}

TEST_F(LaduArtDetailsTest, OutsideCodesAcceptOnlyWholeConfiguredCodes) {
    setParam("EXT_SYS_ID_CODES", "SAP; NAVISION; ");
    setParam("WSHOP_ART_FILE_PURPOSES", "pilt; juhend;");
    TdmLaduMainData& m = onItem("MARKER");
    EXPECT_EQ(m.GetExtSysCodes(), QStringLiteral("SAP\nNAVISION"));
    EXPECT_EQ(m.GetWShopFilePurposes(), QStringLiteral("pilt\njuhend"));
    zq::db::QueryDataSet& ds = artDetails->quArtExtVast();
    ds.append();
    EXPECT_EQ(text(ds, "EXT_SYS_ID"), QStringLiteral("SAP")); // the first configured code
    struct Case {
        const char* typed;
        const char* stored; // empty: the field is cleared
    };
    const Case cases[] = {
        {" NAVISION ", "NAVISION"}, {"SAP", "SAP"}, {"NAV", ""}, {"AP", ""},
        {"SAP\nNAVISION", ""},      {"P\nN", ""},   {"", ""},    {"sap", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field(ds, "EXT_SYS_ID").setText(QStringLiteral("SAP"));
        field(ds, "EXT_SYS_ID").setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(text(ds, "EXT_SYS_ID"), QString::fromLatin1(c.stored));
    }
    field(ds, "EXT_SYS_ID").setText(QStringLiteral("NAVISION"));
    field(ds, "EXT_ART_ID").setText(QStringLiteral(" M-1 "));
    ds.post();
    EXPECT_EQ(mine(QStringLiteral("SELECT EXT_ART_ID FROM ART_EXT_VAST WHERE ART_ID = 'MARKER' AND "
                                  "EXT_SYS_ID = 'NAVISION'"))
                  .toString(),
              QStringLiteral("M-1"));
}

TEST_F(LaduArtDetailsTest, DocumentFilesStayInsideTheDocumentsFolder) {
    // A company without the web shop: a new document is a web link.
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE FIRMAD SET WSHOP_APIKEY = NULL WHERE FIR_KOOD = 'DEMO'")});
    open();
    const QString docs = QDir::cleanPath(folder.file(QStringLiteral("dokumendid")));
    zq::util::TUTF8IniFile(zq().GetFirmaIniFileName())
        .WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("Firmadok_kataloog"), docs);
    TdmLaduMainData& m = onItem("MARKER");
    ASSERT_EQ(QDir::cleanPath(m.GetArtWShopDocFolder()), docs);
    struct Case {
        QString name;
        int type;
        bool keepPath;
        QString stored;
    };
    const Case names[] = {
        {QStringLiteral("C:\\kaust\\juhend.pdf"), 0, false, QStringLiteral("juhend.pdf")},
        {QStringLiteral("/tmp/x/pilt.png"), 0, false, QStringLiteral("pilt.png")},
        {docs + QStringLiteral("/tooted/pilt.png"), 0, true, QStringLiteral("tooted/pilt.png")},
        {docs + QStringLiteral("/juhend.pdf"), 0, true, QStringLiteral("juhend.pdf")},
        {QStringLiteral("/muu/kaust/a.pdf"), 0, true, QStringLiteral("/muu/kaust/a.pdf")},
        {docs + QStringLiteral("/../a.pdf"), 0, true, docs + QStringLiteral("/../a.pdf")},
        {QStringLiteral("https://pood.example/a/b.pdf"), 1, false,
         QStringLiteral("https://pood.example/a/b.pdf")},
    };
    for (const Case& c : names) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(m.NormalizeArtWShopDocName(c.name, c.type, c.keepPath), c.stored);
    }
    // Whatever a stored name says, a document file lies in the folder.
    for (const QString& name :
         {QStringLiteral("..\\x"), QStringLiteral("../x"), QStringLiteral("tooted/../../x"),
          QStringLiteral("a\\..\\..\\..\\x"), QStringLiteral("tooted/pilt.png")}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = QDir::cleanPath(m.GetArtWShopDocPath(name, 0));
        EXPECT_TRUE(path.startsWith(docs + u'/')) << path.toStdString();
        EXPECT_FALSE(path.mid(docs.size()).contains(QStringLiteral("..")));
    }
    EXPECT_EQ(QDir::cleanPath(m.GetArtWShopDocPath(QStringLiteral("tooted/pilt.png"), 0)),
              docs + QStringLiteral("/tooted/pilt.png"));
    EXPECT_EQ(m.GetArtWShopDocPath(QStringLiteral("../x"), 1), QStringLiteral("../x"));

    // A typed file name is stored bare with its content type; a link keeps
    // no content when saved.
    zq::db::QueryDataSet& ds = m.quArtWShopDoc();
    ds.append();
    EXPECT_EQ(intOf(ds, "FILE_TYPE"), 1); // no web-shop link: a web link
    ds.setValue(QStringLiteral("FILE_TYPE"), 0);
    field(ds, "FILE_NAME").setText(QStringLiteral("C:\\kaust\\juhend.pdf"));
    EXPECT_EQ(text(ds, "FILE_NAME"), QStringLiteral("juhend.pdf"));
    EXPECT_EQ(text(ds, "MIME_TYPE"), QStringLiteral("application/pdf"));
    ds.setValue(QStringLiteral("FILE_TYPE"), 1);
    EXPECT_TRUE(ds.value(QStringLiteral("MIME_TYPE")).isNull());
    ds.setValue(QStringLiteral("FILE_NAME"), QStringLiteral("https://pood.example/juhend"));
    ds.setValue(QStringLiteral("FILE_BIN"), QByteArray("sisu"));
    ds.post();
    EXPECT_TRUE(
        mine(QStringLiteral("SELECT FILE_BIN FROM ITEM_INFO_FILES WHERE ART_ID = 'MARKER'")).isNull());
}

// A document for the items of one colour: the property's name and kind and
// the choice's text are shown beside the ids; a property of another kind is
// warned about and kept, and another property drops the choice.
TEST_F(LaduArtDetailsTest, DocumentsShowTheirPropertyByNameKindAndChoice) {
    // A company without the web shop: a new document is a web link.
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE FIRMAD SET WSHOP_APIKEY = NULL WHERE FIR_KOOD = 'DEMO'")});
    const QVariant varv =
        value(QStringLiteral("SELECT ART_VAR_TYYP_ID FROM ART_VAR_TYYBID WHERE ART_VAR_TYYP_NIMI = 'Värv'"));
    const QVariant pikkus = value(
        QStringLiteral("SELECT ART_VAR_TYYP_ID FROM ART_VAR_TYYBID WHERE ART_VAR_TYYP_NIMI = 'Pikkus'"));
    const QVariant punane =
        value(QStringLiteral("SELECT ART_VAR_VAR_ID FROM ART_VAR_VAR WHERE ART_VAR_VAR_VALUE_0 = 'Punane'"));
    // The base item's picture, seen from its variant too.
    exec({QStringLiteral("INSERT INTO ITEM_INFO_FILES (ITEM_INFO_FILES_ID, ART_ID, FILE_NAME, FILE_TYPE, "
                         "ART_VAR_TYYP_ID, ART_VAR_VAR_ID) VALUES (NEXT VALUE FOR GEN_ITEM_INFO_FILES_ID, "
                         "'JOONLAUD', 'https://pood.example/p.png', 1, "
                         ":T, :V)")},
         {{QStringLiteral("T"), varv}, {QStringLiteral("V"), punane}});
    TdmLaduMainData& m = onItem("JOONLAUD-30");
    zq::db::QueryDataSet& ds = m.quArtWShopDoc();
    ASSERT_EQ(ds.recordCount(), 1);
    const auto shown = [&](const char* name) { return field(ds, name).displayText(); };
    EXPECT_EQ(shown("ART_VAR_TYYP_NIMI"), QStringLiteral("Värv"));
    EXPECT_EQ(shown("ART_VAR_TYPE"), QStringLiteral("Valik"));
    EXPECT_EQ(shown("ART_VAR_VAR_VALUE_0"), QStringLiteral("Punane"));

    const struct Case {
        const char* what;
        QVariant tyyp, valik;
        const char* nimi;
        const char* kind;
        const char* choice;
        QStringList messages;
    } cases[] = {
        {"a choice property and its value", varv, punane, "Värv", "Valik", "Punane", {}},
        {"a number property is kept with a warning, the choice goes",
         pikkus,
         QVariant(),
         "Pikkus",
         "Arv",
         "",
         {QStringLiteral("Hoiatus: Andmetüüp 'Arv' ei ole siin toetatud")}},
        {"no property", QVariant(), QVariant(), "", "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qsizetype seen = dialogs.Messages().size();
        ds.append();
        ds.setValue(QStringLiteral("FILE_NAME"), QStringLiteral("https://pood.example/x"));
        ds.setValue(QStringLiteral("ART_VAR_VAR_ID"), punane); // a choice of an earlier property
        ds.setValue(QStringLiteral("ART_VAR_TYYP_ID"), c.tyyp);
        EXPECT_TRUE(ds.value(QStringLiteral("ART_VAR_VAR_ID")).isNull());
        if (!c.valik.isNull())
            ds.setValue(QStringLiteral("ART_VAR_VAR_ID"), c.valik);
        EXPECT_EQ(shown("ART_VAR_TYYP_NIMI"), QString::fromUtf8(c.nimi));
        EXPECT_EQ(shown("ART_VAR_TYPE"), QString::fromUtf8(c.kind));
        EXPECT_EQ(shown("ART_VAR_VAR_VALUE_0"), QString::fromUtf8(c.choice));
        EXPECT_EQ(dialogs.Messages().mid(seen), c.messages);
        ds.post();
        // Read back with the row: the same texts, the property stored.
        ds.refreshRecord();
        EXPECT_EQ(shown("ART_VAR_TYYP_NIMI"), QString::fromUtf8(c.nimi));
        EXPECT_EQ(ds.value(QStringLiteral("ART_VAR_TYYP_ID")).isNull(), c.tyyp.isNull());
        EXPECT_EQ(ds.value(QStringLiteral("ART_VAR_TYYP_ID")).toInt(), c.tyyp.toInt());
    }
}

TEST_F(LaduArtDetailsTest, DetailRowsRefuseTheItemItselfAndWrongDates) {
    TdmLaduMainData& m = onItem("MARKER");
    struct Case {
        const char* what;
        zq::db::QueryDataSet* ds;
        std::function<void(zq::db::DataSet&)> fill;
        QString refusal;
    };
    const Case cases[] = {
        {"linked", &artDetails->quArtSeotus(),
         [](zq::db::DataSet& d) { d.setValue(QStringLiteral("SEOTUD_ART_ID"), QStringLiteral("MARKER")); },
         QStringLiteral("Artikkel ei saa olla iseendaga seotud!")},
        {"replacement", &artDetails->quArtAsendus(),
         [](zq::db::DataSet& d) { d.setValue(QStringLiteral("SEOTUD_ART_ID"), QStringLiteral("MARKER")); },
         QStringLiteral("Artikkel ei saa olla iseenda asendus!")},
        {"recipe", &artDetails->quArtRetsept(),
         [](zq::db::DataSet& d) {
             d.setValue(QStringLiteral("ART_ID_RETSEPT"), QStringLiteral("MARKER"));
             d.setValue(QStringLiteral("KOGUS"), 1);
         },
         QStringLiteral("Artikkel ei saa olla iseenda koostisosa!")},
        {"packaging", &artDetails->quArtMyygiPakend(),
         [](zq::db::DataSet& d) {
             d.setValue(QStringLiteral("PAK_MAT_ID"), 1);
             d.setValue(QStringLiteral("MY_P_KOGUS"), 0.25);
             d.setValue(QStringLiteral("MY_P_ALATES_KUUP"), QDate(2026, 5, 2));
             d.setValue(QStringLiteral("MY_P_KUNI_KUUP"), QDate(2026, 5, 1));
         },
         QStringLiteral("Kehtivuse lõpukuupäev ei saa olla väiksem alguskuupäevast")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.ds->isActive());
        c.ds->append();
        c.fill(*c.ds);
        EXPECT_EQ(message([&] { c.ds->post(); }), c.refusal);
        EXPECT_TRUE(c.ds->isEditing()); // the row stays unsaved
        c.ds->cancel();
    }

    // A linked item is added through the database's procedure and shows its
    // name; deleting it removes the row.
    zq::db::QueryDataSet& seotus = artDetails->quArtSeotus();
    seotus.append();
    seotus.setValue(QStringLiteral("SEOTUD_ART_ID"), QStringLiteral("VIHIK"));
    seotus.post();
    EXPECT_EQ(text(seotus, "SEOTUD_NIMI"), QStringLiteral("Ruuduline vihik"));
    EXPECT_EQ(mine(QStringLiteral("SELECT SEOTUSELIIK FROM ART_SEOTUS WHERE ART_ID = 'MARKER'")).toInt(), 1);
    EXPECT_EQ(artDetails->quArtAsendus().recordCount(), 0);
    seotus.deleteRecord();
    EXPECT_EQ(mine(QStringLiteral("SELECT COUNT(*) FROM ART_SEOTUS")).toInt(), 0);

    // An additional output of a recipe carries no extra cost.
    zq::db::QueryDataSet& retsept = artDetails->quArtRetsept();
    retsept.append();
    EXPECT_EQ(intOf(retsept, "ON_VALJUND"), 0);
    retsept.setValue(QStringLiteral("ART_ID_RETSEPT"), QStringLiteral("VIHIK"));
    retsept.setValue(QStringLiteral("KOGUS"), 2);
    retsept.setValue(QStringLiteral("LISAKULU_HIND"), 3.5);
    retsept.setValue(QStringLiteral("ON_VALJUND"), 1);
    retsept.post();
    EXPECT_TRUE(
        mine(QStringLiteral("SELECT LISAKULU_HIND FROM ART_RETSEPT WHERE ART_ID = 'MARKER'")).isNull());
    EXPECT_EQ(text(retsept, "RETSEPT_NIMI"), QStringLiteral("Ruuduline vihik"));

    // The in-memory list of packaging materials is loaded from the query in
    // name order and goes with it.
    pakendiMaterjalid->quPakendiMaterjalid().close();
    zq::db::DataSet& list = pakendiMaterjalid->tamPakendiMaterjalid();
    list.open();
    EXPECT_TRUE(pakendiMaterjalid->quPakendiMaterjalid().isActive());
    ASSERT_EQ(list.recordCount(), 2);
    list.first();
    EXPECT_EQ(text(list, "PAK_MAT_NIMI"), QStringLiteral("Papp ja kartong"));
    pakendiMaterjalid->quPakendiMaterjalid().close();
    EXPECT_FALSE(list.isActive());
}

} // namespace
