/*
 * Checks how the payroll lookup broker maps a field name to a lookup, answers a lookup request
 * with a key, and finds documents by their number. Each test opens the payroll module first and
 * builds the broker on it through the fixture. A field name gives a kind and its companion fields;
 * a request carrying such a kind then goes to an installed picker or to the simple pick list.
 * Lambdas stand in for both, so the tests decide what is chosen and see what the broker handed
 * over.
 */
#include "core/db/transaction.h"
#include "payroll/calc/otsijapalk.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "ui/framework/lookup_request.h"

#include <gtest/gtest.h>

using namespace zq::test;
using zq::lookup::TFieldLookup;
using zq::payroll::TdmOtsijaPalk;
using zq::ui::LookupRequest;

namespace {

class OtsijaPalkTest : public TooPalkFirmaTest {
protected:
    void TearDown() override {
        // The broker was built on *palk, so it goes first. Left to the fixture's destructor, it
        // would still exist while the base TearDown runs.
        otsija.reset();
        TooPalkFirmaTest::TearDown();
    }
    TdmOtsijaPalk& openOtsija() {
        openPalk();
        // openPalk() has to come first, because the broker's constructor is given the module
        // itself and not the pointer.
        otsija = std::make_unique<TdmOtsijaPalk>(zq(), *palk);
        return *otsija;
    }
    std::unique_ptr<TdmOtsijaPalk> otsija;
};

TEST_F(OtsijaPalkTest, PayrollFieldsMapToTheirKindsAndOthersToTheSharedBroker) {
    openOtsija();
    // One expected answer. The context field and the fixed condition are separate:
    // TOOTASU_LIIK_ALUS names another field and has no condition, EELM_PER_TASULIIK_3 the reverse.
    // A numbered field stays its own key with its number kept, while a name field such as
    // TTLPS_NIMI leads to the key TOOTASU_LIIGID_PSEAD_KOOD.
    struct Case {
        const char* name;
        int kind;
        const char* key;
        const char* nameField;
        const char* extra1;
        const char* extra2;
        const char* context;
        const char* condition;
        bool isName;
    } cases[] = {
        {"ML_NIMI", 51, "ML_KOOD", "ML_NIMI", "", "", "", "", true},
        {"TOOTASU_LIIGID_KOOD", 25, "TOOTASU_LIIGID_KOOD", "TOOTASU_LIIGID_NIMI", "SISALDUB_PUHKUSES",
         "TOOTASU_LIIGID_PSEAD_KOOD", "", "", false},
        {"EELM_PER_TASULIIK_3", 25, "EELM_PER_TASULIIK_3", "", "", "", "", "TTLPS.SISALDUB_PUHKUSES=1",
         false},
        {"EP_TASUD_VAL_KOOD_1", 4, "EP_TASUD_VAL_KOOD_1", "", "", "", "", "", false},
        {"TOOTASU_LIIK_ALUS", 25, "TOOTASU_LIIK_ALUS", "", "", "", "TOOTASU_LIIGID_KOOD", "", false},
        {"PUHKUSEKOMP_TASULIIK", 76, "PUHKUSEKOMP_TASULIIK", "", "", "", "", "", false},
        {"HAIGUSHYV_TASULIIK_2", 79, "HAIGUSHYV_TASULIIK_2", "", "", "", "", "", false},
        {"TTLPS_NIMI", 41, "TOOTASU_LIIGID_PSEAD_KOOD", "TTLPS_NIMI", "SISALDUB_PUHKUSES", "", "", "", true},
        {"P_PER_LOPP", 49, "P_PER_ID", "P_PER_NIMI", "P_PER_ALGUS", "P_PER_LOPP", "", "", false},
        {"KP_SAAJA_KOGUNIMI", 48, "KP_SAAJA_I_K_ID", "KP_SAAJA_KOGUNIMI", "", "", "KP_SAAJA_I_K_VERSIOON", "",
         true},
        {"TOO_YHIK_KOOD", 44, "TOO_YHIK_KOOD", "TOO_YHIK_NIMI", "", "", "", "", false},
        {"I_K_KLASS_NIMI", 57, "I_K_KLASS_ID", "I_K_KLASS_NIMI", "", "", "", "", true},
    };
    for (const Case& c : cases) {
        TFieldLookup l;
        ASSERT_TRUE(otsija->GetFieldLookup(QString::fromLatin1(c.name), l)) << c.name;
        EXPECT_EQ(l.kind, c.kind) << c.name;
        EXPECT_EQ(l.keyField, QString::fromLatin1(c.key)) << c.name;
        EXPECT_EQ(l.nameField, QString::fromLatin1(c.nameField)) << c.name;
        EXPECT_EQ(l.extraFields[0], QString::fromLatin1(c.extra1)) << c.name;
        EXPECT_EQ(l.extraFields[1], QString::fromLatin1(c.extra2)) << c.name;
        EXPECT_EQ(l.contextField, QString::fromLatin1(c.context)) << c.name;
        EXPECT_EQ(l.contextValue, QString::fromLatin1(c.condition)) << c.name;
        EXPECT_EQ(l.isNameField, c.isName) << c.name;
    }
    // A name no payroll row knows gets exactly the shared broker's answer.
    for (const char* name : {"PART_ID", "VAL_KOOD", "ei_ole"}) {
        TFieldLookup own, shared;
        const bool ownFound = otsija->GetFieldLookup(QString::fromLatin1(name), own);
        // The qualified call runs the base class's version on the same object, past the payroll
        // one. The results are compared even when the name is not found, so a miss must leave the
        // same content too.
        const bool sharedFound =
            otsija->zq::lookup::TdmOtsija::GetFieldLookup(QString::fromLatin1(name), shared);
        EXPECT_EQ(ownFound, sharedFound) << name;
        EXPECT_EQ(own.kind, shared.kind) << name;
        EXPECT_EQ(own.keyField, shared.keyField) << name;
        EXPECT_EQ(own.nameField, shared.nameField) << name;
    }
}

TEST_F(OtsijaPalkTest, KindsGoToTheirRegisterPickersAndWorkUnitsSearchByCode) {
    openOtsija();
    QStringList calls;
    bool byCode = false;
    // The picker hands back the key with blanks around it and writes the name into the request.
    // The broker trims the key, so " TUND " arrives as "TUND". The test never sets keyIsCode
    // itself; it is read inside the picker, because it must already hold by then.
    otsija->setPicker(QStringLiteral("PickTooYhik"), [&](LookupRequest& r, const QString&) {
        calls << QStringLiteral("PickTooYhik");
        byCode = r.keyIsCode;
        r.name = QStringLiteral("Töötund");
        return QStringLiteral(" TUND ");
    });
    // An empty key means nothing was picked. The request's old name "vana" must then be cleared as
    // well, or a name would stand beside no key.
    otsija->setPicker(QStringLiteral("PickPalgaPakett"), [&](LookupRequest&, const QString&) {
        calls << QStringLiteral("PickPalgaPakett");
        return QString();
    });
    LookupRequest unit;
    unit.kind = 44;
    unit.searchText = QStringLiteral("tund");
    EXPECT_EQ(otsija->LookupByKind(unit), QStringLiteral("TUND"));
    EXPECT_TRUE(byCode);
    EXPECT_EQ(unit.name, QStringLiteral("Töötund"));
    LookupRequest pakett;
    pakett.kind = 47;
    pakett.name = QStringLiteral("vana");
    EXPECT_EQ(otsija->LookupByKind(pakett), QString());
    EXPECT_EQ(pakett.name, QString());
    // A kind without an installed picker is a cancelled pick.
    LookupRequest klass;
    klass.kind = 57;
    EXPECT_EQ(otsija->LookupByKind(klass), QString());
    // Each installed picker ran once and in this order; the request of kind 57 reached neither.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("PickTooYhik"), QStringLiteral("PickPalgaPakett")}));
}

TEST_F(OtsijaPalkTest, APeriodIsPickedWithItsDatesAsExtras) {
    openOtsija();
    QString caption;
    QString positionedOn;
    // The callback does not move the dataset. It returns the row it finds it on, so the right key
    // shows that the broker had already positioned the list on the search text, with " 1 " trimmed
    // to 1.
    otsija->SimplePickList = [&](const zq::lookup::TSimplePickRequest& r, QString& chosenKey, QString& name) {
        caption = r.caption;
        positionedOn = r.dataSet->fieldByName(r.keyField).asString();
        chosenKey = positionedOn;
        name = r.dataSet->fieldByName(r.nameField).asString();
        return true;
    };
    LookupRequest per;
    per.kind = 49;
    per.searchText = QStringLiteral(" 1 ");
    EXPECT_EQ(otsija->LookupByKind(per), QStringLiteral("1"));
    EXPECT_EQ(caption, QStringLiteral("Palgaperioodid"));
    EXPECT_EQ(per.name, QStringLiteral("November 2026"));
    EXPECT_EQ(per.extra1, QStringLiteral("01.11.2026"));
    EXPECT_EQ(per.extra2, QStringLiteral("30.11.2026"));

    LookupRequest kind;
    kind.kind = 41;
    // The search text is in small letters and the key in capitals, so the positioning has to
    // ignore case.
    kind.searchText = QStringLiteral("tootasu");
    EXPECT_EQ(otsija->LookupByKind(kind), QStringLiteral("TOOTASU"));
    EXPECT_EQ(kind.name, QStringLiteral("Töötasu"));
    EXPECT_EQ(kind.extra1, QStringLiteral("1"));

    // False means the pick was cancelled: the key comes back empty and the extras stay unfilled.
    otsija->SimplePickList = [](const zq::lookup::TSimplePickRequest&, QString&, QString&) { return false; };
    LookupRequest cancelled;
    cancelled.kind = 49;
    EXPECT_EQ(otsija->LookupByKind(cancelled), QString());
    EXPECT_TRUE(cancelled.extra1.isEmpty());
}

TEST_F(OtsijaPalkTest, DirectReadsFindTheNewestVersionAndTheVacationKind) {
    openOtsija();
    exec({QStringLiteral(
              "INSERT INTO PALGA_AK_HEAD (PALGA_AK_HEAD_ID, PALGA_AK_NR, P_PER_ID, I_K_ID, VERSIOON) "
              "VALUES (20, 9, 2, 2, 1)"),
          QStringLiteral("EXECUTE PROCEDURE PALGA_AK_UUS_VERSIOON 20")});
    zq::db::Transaction& tr = palk->GetTransaction();
    int versioon = 0;
    // The procedure gives the new version its own id, so the expected id is read from the database
    // below instead of being written here.
    const int newest = otsija->FindPalgaAKHeadByNr(9, tr, &versioon);
    EXPECT_EQ(versioon, 2);
    EXPECT_EQ(newest,
              count(QStringLiteral("SELECT PALGA_AK_HEAD_ID FROM PALGA_AK_HEAD WHERE PALGA_AK_NR = 9 AND "
                                   "VERSIOON = 2")));
    // The -1 shows whether a miss writes to the argument: an unknown number returns 0 and leaves
    // the version as it was.
    versioon = -1;
    EXPECT_EQ(otsija->FindPalgaAKHeadByNr(99, tr, &versioon), 0);
    EXPECT_EQ(versioon, -1);
    EXPECT_EQ(otsija->FindPalgaOrderHeadByNr(1, tr), 0);

    zq::payroll::TPuhkuseLiigiAndmed data;
    ASSERT_TRUE(otsija->GetPuhkuseLiigiAndmed(QStringLiteral("POHI"), data, tr));
    EXPECT_TRUE(data.tasustatud);
    EXPECT_TRUE(data.korraline);
    EXPECT_EQ(data.tlPeatLiikKood, QStringLiteral("PUHKUS"));
    data = {};
    data.tlPeatLiikKood = QStringLiteral("unchanged");
    // The apostrophe must reach the database as part of the code and not end a text literal.
    // Nothing is found, so the result is false and the caller's data keeps its earlier content.
    EXPECT_FALSE(otsija->GetPuhkuseLiigiAndmed(QStringLiteral("O'PUUDU"), data, tr));
    EXPECT_EQ(data.tlPeatLiikKood, QStringLiteral("unchanged"));
}

} // namespace
