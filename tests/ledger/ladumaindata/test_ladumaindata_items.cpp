#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/schema.h"
#include "core/db/schema_upgrade.h"
#include "core/maindata/schema_open.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/ledger/ladumaindata/ladumaindata_fixture.h"
#include "tests/support/earlier_schema.h"

using namespace zq::test;
using zq::ledger::TdmLaduMainData;
using zq::util::EZQError;

namespace {

class LaduItemsTest : public LaduMainDataTest {
protected:
    zq::db::QueryDataSet& items() {
        TdmLaduMainData& m = openLadu();
        m.RefreshBaseData(true);
        m.quArtiklid().open();
        return m.quArtiklid();
    }
    QString text(zq::db::DataSet& ds, const char* name) {
        return ds.value(QString::fromLatin1(name)).toString();
    }
    // Read in the module's own transaction, which sees what it wrote.
    QVariant mine(const QString& sql) { return zq::db::selectValue(ladu->trBaasAndmed(), sql); }
    QString message(const std::function<void()>& action) {
        try {
            action();
        } catch (const zq::db::SilentAbort&) {
            return QStringLiteral("<silent>");
        } catch (const EZQError& e) {
            return e.message();
        }
        return {};
    }
};

TEST_F(LaduItemsTest, CodesAreCleanedAndMayNotBeTakenByAnotherItem) {
    zq::db::QueryDataSet& ds = items();
    ds.append();
    field(ds, "ART_ID").setText(QStringLiteral("  UUS  \u00a0ART\t"));
    EXPECT_EQ(text(ds, "ART_ID"), QStringLiteral("UUS ART"));
    // A new item may not take an existing code; the field keeps its value.
    EXPECT_EQ(message([&] { field(ds, "ART_ID").setText(QStringLiteral("VIHIK ")); }),
              QStringLiteral("Artikkel koodiga 'VIHIK' on juba olemas"));
    EXPECT_EQ(text(ds, "ART_ID"), QStringLiteral("UUS ART"));
    // The defaults of a new item.
    EXPECT_EQ(ds.value(QStringLiteral("ON_AKTIIVNE")).toInt(), 1);
    EXPECT_EQ(ds.value(QStringLiteral("LADUSTATUD")).toInt(), 1);
    EXPECT_EQ(ds.value(QStringLiteral("KM_ID")).toInt(), 1);
    ds.cancel();
    // An item renamed to its own code is accepted; a handler installed by a
    // window is told of a taken code instead of the message.
    ASSERT_TRUE(ds.locate(QStringLiteral("ART_ID"), QStringLiteral("VIHIK")));
    ds.edit();
    field(ds, "ART_ID").setText(QStringLiteral("VIHIK"));
    EXPECT_EQ(text(ds, "ART_ID"), QStringLiteral("VIHIK"));
    QStringList told;
    ladu->OnArtKoodExists = [&](zq::db::DataSet&, const QString& id, bool isError, const QString&) {
        told << id + (isError ? QStringLiteral(" viga") : QString());
        return false;
    };
    field(ds, "ART_ID").setText(QStringLiteral("MARKER"));
    EXPECT_EQ(told, QStringList{QStringLiteral("MARKER viga")});
    EXPECT_EQ(text(ds, "ART_ID"), QStringLiteral("VIHIK"));
    ds.cancel();
}

TEST_F(LaduItemsTest, BarcodesAreCutTo25AndADuplicateIsOnlyAWarning) {
    zq::db::QueryDataSet& ds = items();
    zq::util::ScriptedUserDialogs answers;
    zq::util::UserDialogsScope scope(answers);
    ASSERT_TRUE(ds.locate(QStringLiteral("ART_ID"), QStringLiteral("MARKER")));
    ds.edit();
    field(ds, "JOON_KOOD").setText(QStringLiteral(" 123456789012345678901234567890 "));
    EXPECT_EQ(text(ds, "JOON_KOOD"), QStringLiteral("1234567890123456789012345"));
    EXPECT_TRUE(answers.Recorded().isEmpty());
    const QString taken =
        value(QStringLiteral("SELECT JOON_KOOD FROM ARTIKKEL WHERE ART_ID = 'VIHIK'")).toString();
    ASSERT_FALSE(taken.isEmpty());
    field(ds, "JOON_KOOD").setText(taken);
    EXPECT_EQ(text(ds, "JOON_KOOD"), taken);
    ASSERT_EQ(answers.Recorded().size(), 1);
    EXPECT_EQ(answers.Recorded().front().text,
              QStringLiteral("Artikkel joonkoodiga '%1' on juba olemas (artiklikood 'VIHIK')").arg(taken));
    // A decoder installed: a GS1 string gives its item number, one whose
    // decoding yields none is stored as typed (cut to 25).
    ladu->DecodeGS1Gtin = [](const QString& scanned) {
        return scanned.startsWith(QStringLiteral("01")) ? scanned.mid(2, 14) : QString();
    };
    field(ds, "JOON_KOOD").setText(QStringLiteral("0104740000000999172601011012345"));
    EXPECT_EQ(text(ds, "JOON_KOOD"), QStringLiteral("04740000000999"));
    field(ds, "JOON_KOOD").setText(QStringLiteral("9912345678901234567890123456"));
    EXPECT_EQ(text(ds, "JOON_KOOD"), QStringLiteral("9912345678901234567890123"));
    ladu->DecodeGS1Gtin = nullptr;
    field(ds, "JOON_KOOD").setText(taken);
    ASSERT_EQ(answers.Recorded().size(), 2);
    // The second barcode is compared with second barcodes only.
    field(ds, "JOON_KOOD_2").setText(taken);
    EXPECT_EQ(answers.Recorded().size(), 2);
    // A handler that accepts stores the barcode and ends the input silently.
    ladu->OnArtKoodExists = [](zq::db::DataSet&, const QString&, bool, const QString&) { return true; };
    field(ds, "JOON_KOOD").clear();
    EXPECT_THROW(field(ds, "JOON_KOOD").setText(taken), zq::db::SilentAbort);
    EXPECT_EQ(text(ds, "JOON_KOOD"), taken);
    ds.cancel();
}

TEST_F(LaduItemsTest, PricesWithAndWithoutVatFollowEachOtherAndTheRateGoesIntoTheVatRows) {
    zq::db::QueryDataSet& ds = items();
    ds.append();
    field(ds, "ART_ID").setText(QStringLiteral("HIND"));
    ds.setValue(QStringLiteral("NIMI"), QStringLiteral("Hinnaga artikkel"));
    ds.setValue(QStringLiteral("KM_ID"), 2); // 22 %
    const struct {
        const char* typed; // into BAASHIND_KM; empty: 10 into BAASHIND
        const char* baashind;
        const char* km;
    } cases[] = {{"", "10.0000", "12.20"}, {"12.20", "10.0000", "12.20"}, {"12.21", "10.0082", "12.21"}};
    for (const auto& c : cases) {
        if (*c.typed)
            field(ds, "BAASHIND_KM").setText(QString::fromLatin1(c.typed));
        else
            ds.setValue(QStringLiteral("BAASHIND"), zq::Decimal::fromInt(10).toVariant());
        EXPECT_EQ(zq::Decimal::fromVariant(ds.value(QStringLiteral("BAASHIND")))->rescaled(4).toString(),
                  QString::fromLatin1(c.baashind))
            << c.typed;
        EXPECT_EQ(zq::Decimal::fromVariant(ds.value(QStringLiteral("BAASHIND_KM")))->rescaled(2).toString(),
                  QString::fromLatin1(c.km))
            << c.typed;
    }
    EXPECT_FALSE(text(ds, "VAL_KOOD").trimmed().isEmpty());
    ds.post();
    // The saved item's rate is its undated VAT row of the rate's country.
    EXPECT_EQ(mine(QStringLiteral("SELECT KM_KOOD FROM ART_KM_MAARAD WHERE ART_ID = 'HIND' "
                                  "AND ART_KM_ALATES_KUUP IS NULL"))
                  .toString(),
              QStringLiteral("22"));
    EXPECT_EQ(ds.value(QStringLiteral("KM_ID")).toInt(), 2);
    EXPECT_EQ(zq::Decimal::fromVariant(ds.value(QStringLiteral("BAASHIND_KM")))->rescaled(2).toString(),
              QStringLiteral("12.21"));
    // A price without its currency is refused.
    ds.edit();
    ds.setValue(QStringLiteral("VAL_KOOD"), QVariant());
    EXPECT_EQ(message([&] { ds.post(); }), QStringLiteral("Baashinna valuuta on kohustustuslik"));
    ds.cancel();
    // A system item may not be changed.
    zq::db::Query(ladu->trBaasAndmed(),
                  QStringLiteral("UPDATE ARTIKKEL SET SYS_ART = 1 WHERE ART_ID = 'HIND'"))
        .execute();
    ds.refreshRecord();
    EXPECT_EQ(message([&] { ds.edit(); }), QStringLiteral("Süsteemi artikkel, ei ole lubatud muuta"));
}

TEST_F(LaduItemsTest, OnlyTheNewestVatRowOfACountryMayBeDeleted) {
    exec({QStringLiteral("DELETE FROM ART_KM_MAARAD WHERE ART_ID = 'MARKER'"),
          QStringLiteral("INSERT INTO ART_KM_MAARAD (ART_KM_MAARAD_ID, ART_ID, KM_KOOD, ART_KM_ALATES_KUUP) "
                         "VALUES (NEXT VALUE FOR GEN_ART_KM_MAARAD_ID, 'MARKER', '22', '2015-01-01')"),
          QStringLiteral("INSERT INTO ART_KM_MAARAD (ART_KM_MAARAD_ID, ART_ID, KM_KOOD, ART_KM_ALATES_KUUP) "
                         "VALUES (NEXT VALUE FOR GEN_ART_KM_MAARAD_ID, 'MARKER', '24', '2020-01-01')")});
    zq::db::QueryDataSet& ds = items();
    ASSERT_TRUE(ds.locate(QStringLiteral("ART_ID"), QStringLiteral("MARKER")));
    zq::db::QueryDataSet& rows = ladu->quArtKMMaarad();
    // The VAT rows open on demand, as the card opens them.
    EXPECT_FALSE(rows.isActive());
    rows.open();
    ASSERT_EQ(rows.recordCount(), 2);
    // Today the 2020 row applies.
    EXPECT_EQ(ds.value(QStringLiteral("KM_ID")).toInt(), 1);
    ASSERT_TRUE(rows.locate(QStringLiteral("KM_KOOD"), QStringLiteral("22")));
    EXPECT_EQ(message([&] { rows.deleteRecord(); }),
              QStringLiteral("Kustutada saab ainult riigis / piirkonas kehtivuselt uusimat määra!"));
    EXPECT_EQ(rows.recordCount(), 2);
    ASSERT_TRUE(rows.locate(QStringLiteral("KM_KOOD"), QStringLiteral("24")));
    rows.deleteRecord();
    EXPECT_EQ(rows.recordCount(), 1);
    // The item now takes the older row; its last row may always go.
    EXPECT_EQ(ds.value(QStringLiteral("KM_ID")).toInt(), 2);
    rows.first();
    rows.deleteRecord();
    EXPECT_EQ(mine(QStringLiteral("SELECT COUNT(*) FROM ART_KM_MAARAD WHERE ART_ID = 'MARKER'")).toInt(), 0);
}

TEST_F(LaduItemsTest, ReplacingAnItemMovesItsRowsAndGroupCodesAreMade) {
    TdmLaduMainData& m = openLadu();
    zq::db::Transaction tr(sysFirma);
    EXPECT_TRUE(m.ReplaceArtikkel(QStringLiteral("MARKER"), QStringLiteral("MARKER"), tr));
    EXPECT_FALSE(tr.isActive());
    const int rows = count(QStringLiteral("SELECT COUNT(*) FROM L_DOK_READ WHERE ART_ID = 'VIHIK'"));
    const int both = rows + count(QStringLiteral("SELECT COUNT(*) FROM L_DOK_READ WHERE ART_ID = 'MARKER'"));
    zq::db::Transaction& own = m.trBaasAndmed();
    zq::util::ScriptedUserDialogs answers;
    zq::util::UserDialogsScope scope(answers);
    EXPECT_TRUE(m.ReplaceArtikkel(QStringLiteral("VIHIK"), QStringLiteral("MARKER"), own));
    for (const auto& d : answers.Recorded())
        ADD_FAILURE() << d.text.toStdString();
    const auto seen = answers.Recorded().size();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ARTIKKEL WHERE ART_ID = 'VIHIK'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM L_DOK_READ WHERE ART_ID = 'MARKER'")), both);
    EXPECT_FALSE(m.ReplaceArtikkel(QStringLiteral("MARKER"), QStringLiteral("POLE"), own));
    ASSERT_EQ(answers.Recorded().size(), seen + 1);
    EXPECT_EQ(answers.Recorded().back().caption, QStringLiteral("Artikli asendamine"));
    EXPECT_TRUE(answers.Recorded().back().text.startsWith(QStringLiteral("Tekkis viga:\n")));

    exec({QStringLiteral("INSERT INTO ART_GRUPP (ART_G_ID, NIMI) VALUES (7, 'Seitse')"),
          QStringLiteral(
              "INSERT INTO ART_ALAMGRUPP (ART_SUB_ID, ART_G_ID, NIMI) VALUES (701, 7, 'Esimene')")});
    // Group 9's hundred is full: its next subgroup comes from the generator.
    exec({QStringLiteral("INSERT INTO ART_GRUPP (ART_G_ID, NIMI) VALUES (9, 'Täis')"),
          QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 901; BEGIN WHILE (I <= 999) DO BEGIN "
                         "INSERT INTO ART_ALAMGRUPP (ART_SUB_ID, ART_G_ID, NIMI) VALUES (:I, 9, 'x'); "
                         "I = I + 1; END END")});
    // In name order: the demo's group generator stands at 2 and its subgroup
    // generator at 201 (taken); the subgroups are 101, 102, 201, 701 and
    // 901..999 here.
    const struct {
        int grupp, meetod, pohiGrupp, expected;
    } cases[] = {
        {1, 2, 0, 10},                    // highest group 9 plus one
        {1, 1, 1, 3},                     // the generator's next free group
        {2, 2, -1, 1000},                 // highest subgroup plus one
        {2, 1, 7, 702},                   // the group's hundred
        {2, 1, 1, 103},                   // a subgroup of group 1 stays in group 1's codes
        {2, 1, 2, 202},   {2, 1, 9, 202}, // a full hundred: the generator's next free code
        {2, 1, 55, 203},                  // no such group: the generator
        {2, 1, 0, 204},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m.MakeArtGroupId(c.grupp, c.meetod, own, c.pohiGrupp), c.expected)
            << c.grupp << '/' << c.meetod << '/' << c.pohiGrupp;
}

TEST_F(LaduItemsTest, AccountClassesOfTheChartAndTheDefaultsByStockedFlag) {
    zq::db::QueryDataSet& ds = items();
    TdmLaduMainData& m = *ladu;
    EXPECT_EQ(m.GetDefaultArtKontKlass(true), 1);
    EXPECT_EQ(m.GetDefaultArtKontKlass(false), 2);
    const struct {
        int klass;
        const char *nimi, *kulu, *ladu, *tulu;
    } cases[] = {{1, "Kaubad", "5000", "1400", "4000"},
                 {2, "Teenused", "5100", "", "4000"},
                 {99, "", "", "", ""},
                 {0, "", "", "", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(m.GetArtKontKlassNimi(c.klass), QString::fromUtf8(c.nimi)) << c.klass;
        EXPECT_EQ(m.GetArtKuluKonto(c.klass), QString::fromLatin1(c.kulu)) << c.klass;
        EXPECT_EQ(m.GetArtLaoKonto(c.klass), QString::fromLatin1(c.ladu)) << c.klass;
        EXPECT_EQ(m.GetArtTuluKontoEL(c.klass), QString::fromLatin1(c.tulu)) << c.klass;
    }
    // A stocked item without its own class shows the default class's name;
    // with no class marked for services a service without one shows none.
    ASSERT_TRUE(ds.locate(QStringLiteral("ART_ID"), QStringLiteral("RAAMAT")));
    EXPECT_EQ(field(ds, "ART_KONT_KLASS_ID").displayText(), QStringLiteral("Kaubad"));
    execAsOwner(sysCentral, {QStringLiteral("UPDATE ART_KONT_KLASSID SET VAIKIMISI_MITTELADUST = 0")});
    zq().classifiers().quArtKontKlassid().close();
    zq::db::Query(ladu->trBaasAndmed(),
                  QStringLiteral("UPDATE ARTIKKEL SET ART_KONT_KLASS_ID = NULL WHERE ART_ID = 'TRANSPORT'"))
        .execute();
    ds.close();
    ds.open();
    ASSERT_TRUE(ds.locate(QStringLiteral("ART_ID"), QStringLiteral("TRANSPORT")));
    EXPECT_EQ(field(ds, "ART_KONT_KLASS_ID").displayText(), QString());
    EXPECT_EQ(m.GetDefaultArtKontKlass(false), 0);
}

TEST_F(LaduItemsTest, ANewRateOfASavedItemIsSavedAtOnceAndACopyTakesTheSourcesRows) {
    zq::db::QueryDataSet& ds = items();
    ASSERT_TRUE(ds.locate(QStringLiteral("ART_ID"), QStringLiteral("MARKER")));
    ds.edit();
    ds.setValue(QStringLiteral("KM_ID"), 4); // 9 %
    EXPECT_EQ(ds.state(), zq::db::DataSetState::Browse);
    EXPECT_EQ(ds.value(QStringLiteral("KM_ID")).toInt(), 4);
    EXPECT_EQ(
        mine(QStringLiteral("SELECT LIST(KM_KOOD) FROM ART_KM_MAARAD WHERE ART_ID = 'MARKER'")).toString(),
        QStringLiteral("9"));
    // A copy of MARKER takes its VAT row, which the copy's own rate (the
    // company's default) then changes.
    ladu->CopyFromArtId = QStringLiteral("MARKER");
    ds.append();
    field(ds, "ART_ID").setText(QStringLiteral("MARKER-2"));
    ds.setValue(QStringLiteral("NIMI"), QStringLiteral("Teine marker"));
    ds.post();
    EXPECT_TRUE(ladu->CopyFromArtId.isEmpty());
    EXPECT_EQ(
        mine(QStringLiteral("SELECT LIST(KM_KOOD) FROM ART_KM_MAARAD WHERE ART_ID = 'MARKER-2'")).toString(),
        QStringLiteral("24"));
    EXPECT_EQ(ds.value(QStringLiteral("KM_ID")).toInt(), 1);
    // An item made inactive in the filtered list stays until it is left.
    ds.setFiltered(true);
    ASSERT_TRUE(ds.locate(QStringLiteral("ART_ID"), QStringLiteral("MARKER-2")));
    ds.edit();
    ds.setValue(QStringLiteral("ON_AKTIIVNE"), 0);
    ds.post();
    EXPECT_EQ(ladu->ShownInactiveArtId, QStringLiteral("MARKER-2"));
    EXPECT_EQ(text(ds, "ART_ID"), QStringLiteral("MARKER-2"));
    ladu->ClearShownInactiveArt();
    EXPECT_NE(text(ds, "ART_ID"), QStringLiteral("MARKER-2"));
    EXPECT_EQ(ds.findRow(QStringLiteral("ART_ID"), QStringLiteral("MARKER-2")), -1);
}

// The upgrade of a company that kept one rate per item gives every item
// that rate as its undated VAT row.
TEST(ItemVatRowsUpgrade, EveryStoredRateBecomesAnUndatedRowOfTheItem) {
    TempFolder folder;
    makeEarlierDatabase(folder, QStringLiteral("demo.fdb"), QStringLiteral("company"),
                        QStringLiteral("3320"));
    QStringList before;
    {
        zq::db::Database db =
            zq::db::Database::attach(zq::db::embeddedOwnerParams(folder.file(QStringLiteral("demo.fdb"))));
        zq::db::Transaction tr(db);
        zq::db::Query q(tr, QStringLiteral("SELECT A.ART_ID, K.KOOD FROM ARTIKKEL A JOIN KM_MAARAD K "
                                           "ON K.KM_ID = A.KM_ID ORDER BY A.ART_ID"));
        q.open();
        while (q.next())
            before << q.value(0).toString() + u'=' + q.value(1).toString().trimmed();
        q.close();
        tr.commit();
    }
    ASSERT_GE(before.size(), 3);
    const zq::db::SchemaRunner runner = zq::maindata::openSchemaRunner(QStringLiteral("company"));
    zq::db::upgradeSchema(runner, zq::db::embeddedOwnerParams(folder.file(QStringLiteral("demo.fdb"))));
    zq::db::Database db =
        zq::db::Database::attach(zq::db::embeddedOwnerParams(folder.file(QStringLiteral("demo.fdb"))));
    zq::db::Transaction tr(db);
    zq::db::Query q(tr, QStringLiteral("SELECT M.ART_ID, M.KM_KOOD, M.ART_KM_ALATES_KUUP, G.KM_ID, A.KM_ID "
                                       "FROM ART_KM_MAARAD M JOIN ARTIKKEL A ON A.ART_ID = M.ART_ID "
                                       "JOIN KM_MAARAD K ON K.KOOD = M.KM_KOOD "
                                       "JOIN GET_ART_KM_MAAR(M.ART_ID, 'EE', CURRENT_DATE) G ON 1 = 1 "
                                       "WHERE K.RIIGI_KOOD = 'EE' ORDER BY M.ART_ID"));
    q.open();
    QStringList after;
    // The demo's own rows of other countries come on top of the moved ones;
    // items the later demo scripts add bring rows of their own.
    QStringList earlierItems;
    for (const QString& row : before)
        earlierItems << row.section(u'=', 0, 0);
    while (q.next()) {
        if (!earlierItems.contains(q.value(0).toString()))
            continue;
        after << q.value(0).toString() + u'=' + q.value(1).toString().trimmed();
        EXPECT_TRUE(q.value(2).isNull());
        EXPECT_EQ(q.value(3).toInt(), q.value(4).toInt()) << q.value(0).toString().toStdString();
    }
    q.close();
    tr.commit();
    EXPECT_EQ(after, before);
}

} // namespace
