#include "assets/data/dmpohivarakaart.h"
#include "core/db/decimal.h"
#include "core/util/error.h"
#include "tests/assets/data/pohivarad_fixture.h"

#include <gtest/gtest.h>

using namespace zq::assets;
using namespace zq::test;

using PohiVaraKaartTest = PohiVaradTest;

TEST_F(PohiVaraKaartTest, OpensTheAssetWithItsComponentsAndTheirFigures) {
    TdmPohiVaraKaart kaart(openPv());
    kaart.Open(2);
    EXPECT_EQ(kaart.GetState(), TPvAktState::Saved);
    EXPECT_EQ(kaart.value(QStringLiteral("PV_NIMI")).toString(), QStringLiteral("Pakiauto"));
    ASSERT_EQ(kaart.components().size(), 1u);
    const TPvKomponent& k = kaart.components().front();
    EXPECT_EQ(k.pvkNimi, QStringLiteral("Pakiauto"));
    EXPECT_EQ(k.sums.value(QStringLiteral("SOETUSMAKSUMUS")).value<zq::Decimal>().toString(),
              QStringLiteral("24000.0000"));
    EXPECT_EQ(k.sums.value(QStringLiteral("SOETUSM_KUUP")).toDate(), QDate(2024, 6, 1));
    EXPECT_THROW(kaart.Open(999), zq::util::EZQError);
}

TEST_F(PohiVaraKaartTest, SavesEditedFieldsAndComponentNames) {
    TdmPohiVaraKaart kaart(openPv());
    int told = 0;
    kaart.OnPohiVaraMuutus = [&](int id) { told = id; };
    kaart.Open(1);
    EXPECT_THROW(kaart.setValue(QStringLiteral("PV_NIMI"), QStringLiteral("X")), zq::util::EZQError);
    kaart.StartEdit();
    kaart.setValue(QStringLiteral("PV_NIMI"), QStringLiteral("Sülearvuti X1"));
    kaart.setValue(QStringLiteral("SEERIANUMBER"), QStringLiteral("SN-1"));
    EXPECT_THROW(kaart.setValue(QStringLiteral("PV_ID"), 5), zq::util::EZQError);
    kaart.components().front().pvkNimi = QStringLiteral("Arvuti ise");
    kaart.Save();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(value(QStringLiteral("SELECT PV_NIMI || '/' || SEERIANUMBER FROM POHIVARA WHERE PV_ID = 1"))
                  .toString(),
              QStringLiteral("Sülearvuti X1/SN-1"));
    EXPECT_EQ(
        value(QStringLiteral("SELECT PVK_NIMI FROM POHIVARA_KOMPONENT WHERE PV_KOMP_ID = 1")).toString(),
        QStringLiteral("Arvuti ise"));

    // An empty component name saves nothing of the edit.
    kaart.StartEdit();
    kaart.setValue(QStringLiteral("PV_NIMI"), QStringLiteral("Muu"));
    kaart.components().front().pvkNimi.clear();
    EXPECT_THROW(kaart.Save(), zq::util::EZQError);
    EXPECT_EQ(value(QStringLiteral("SELECT PV_NIMI FROM POHIVARA WHERE PV_ID = 1")).toString(),
              QStringLiteral("Sülearvuti X1"));
}

TEST_F(PohiVaraKaartTest, AnAssetWithActsIsNotDeleted) {
    TdmPohiVaraKaart kaart(openPv());
    kaart.Open(1);
    EXPECT_THROW(kaart.Delete(), zq::util::EZQError);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM POHIVARA WHERE PV_ID = 1")), 1);
    exec({QStringLiteral("INSERT INTO POHIVARA (PV_ID, PV_NIMI) VALUES (77, 'Aktideta')")});
    kaart.Open(77);
    kaart.Delete();
    EXPECT_EQ(kaart.GetState(), TPvAktState::Closed);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM POHIVARA WHERE PV_ID = 77")), 0);
}

TEST_F(PohiVaraKaartTest, TransactionTypeOfAnActOnTheAsset) {
    auto& m = openPv();
    exec({QStringLiteral("UPDATE POHIVARA_GRUPP SET YH_TEH_LIIK = 'YHGR' WHERE PV_GR_KOOD = 'SOIDUK'"),
          QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) VALUES "
                         "('PV_YH_DEFAULT_TEH_LIIK', 'YHVAIKE')")});
    TdmPohiVaraKaart kaart(m);
    kaart.Open(2);
    EXPECT_EQ(kaart.GetAktiTehLiik(2, true), QStringLiteral("YHGR"));
    EXPECT_EQ(kaart.GetAktiTehLiik(4, true), QStringLiteral("AMORT")); // the principle's
    EXPECT_EQ(kaart.GetAktiTehLiik(1, false), QString());
    EXPECT_EQ(kaart.GetAktiTehLiik(6, true), QString());
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    kaart.Open(1);
    EXPECT_EQ(kaart.GetAktiTehLiik(2, true), QStringLiteral("YHVAIKE"));
    kaart.StartEdit();
    kaart.setValue(QStringLiteral("AMORT_TEH_LIIK"), QStringLiteral("AMOMA"));
    EXPECT_EQ(kaart.GetAktiTehLiik(4, true), QStringLiteral("AMOMA"));
    EXPECT_EQ(kaart.GetAktiTehLiik(3, true), QString());
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("Viga: Ei leia tehinguliiki aktile 'Arvelt maha'")});
}
