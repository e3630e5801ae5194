// The voluntary sick-benefit coefficients as the payroll module keeps them,
// the scheme look-up's range names, and the small rules of the certificate
// and suspension datasets that go with them.
#include "tests/payroll/calc/toopalkfirma_fixture.h"

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "payroll/calc/toopalkfirma.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::db::QueryDataSet;

class HHyvitKoefTest : public TooPalkFirmaTest {
protected:
    QueryDataSet& uusPea(const QVariant& iKId = {}) {
        QueryDataSet& head = opened("quHHyvitKoefHead");
        head.append();
        if (!iKId.isNull())
            head.setValue(QStringLiteral("I_K_ID"), iKId);
        head.setValue(QStringLiteral("KEHTIV_ALATES"), QDate(2026, 1, 1));
        head.setValue(QStringLiteral("H_HYVIT_KOEF_ALUS"), QStringLiteral("Kollektiivleping"));
        head.post();
        return head;
    }
};

// The demo's one Estonian scheme: a new setting takes it without a choice;
// the company's general setting comes before the persons' and names itself.
TEST_F(HHyvitKoefTest, SettingsTakeTheOneSchemeAndTheCompanyComesFirst) {
    openPalk();
    QueryDataSet& head = uusPea(1);
    EXPECT_EQ(head.value(QStringLiteral("H_HYVIT_ARVUT_ID")).toInt(), 1);
    uusPea();
    head.close();
    head.open();
    ASSERT_EQ(head.recordCount(), 2);
    head.first();
    EXPECT_TRUE(head.value(QStringLiteral("I_K_ID")).isNull());
    EXPECT_EQ(head.fieldByName(QStringLiteral("ISIK_KOGUNIMI")).displayText(),
              QStringLiteral("(firma üldseadistus)"));
    EXPECT_EQ(head.fieldByName(QStringLiteral("H_HYVIT_ARVUT_SKEEM")).displayText().left(27),
              QStringLiteral("Töötervishoiu ja -ohutuse s"));
    head.next();
    EXPECT_EQ(head.fieldByName(QStringLiteral("ISIK_KOGUNIMI")).displayText(),
              QStringLiteral("Mari Maasikas"));
}

// A row of the range 4-8 (compulsory 0.7): 0.7 and 1.0 are kept, 0.5 is
// refused with the minimum; a new row copies its setting's values.
TEST_F(HHyvitKoefTest, CoefficientLimits) {
    openPalk();
    uusPea(1);
    QueryDataSet& koef = palk->quHHyvitKoef();
    ASSERT_TRUE(koef.isActive());
    struct Case {
        int kumnendikud;
        bool kehtib;
    } const cases[] = {{5, false}, {7, true}, {10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kumnendikud);
        koef.append();
        EXPECT_EQ(koef.value(QStringLiteral("I_K_ID")).toInt(), 1);
        EXPECT_EQ(koef.value(QStringLiteral("KEHTIV_ALATES")).toDate(), QDate(2026, 1, 1));
        EXPECT_EQ(koef.value(QStringLiteral("H_HYVIT_KOEF_ALUS")).toString(),
                  QStringLiteral("Kollektiivleping"));
        EXPECT_EQ(koef.value(QStringLiteral("H_HYVIT_ARVUT_ID")).toInt(), 1);
        koef.setValue(QStringLiteral("H_HYVIT_ARVUT_R_ID"), 1);
        koef.setValue(QStringLiteral("PAEVATASU_KOEF_USE"), zq::Decimal(c.kumnendikud, 1).toVariant());
        if (c.kehtib) {
            EXPECT_NO_THROW(koef.post());
            EXPECT_EQ(koef.fieldByName(QStringLiteral("H_HYVIT_ARVUT_R_ID")).displayText(),
                      QStringLiteral("4.-8. päeva eest"));
        } else {
            try {
                koef.post();
                ADD_FAILURE() << "0.5 was kept";
            } catch (const zq::util::EZQError& e) {
                EXPECT_TRUE(e.message().startsWith(QStringLiteral("Minimaalne päevatasu koef on 0")))
                    << e.message().toStdString();
            }
            EXPECT_TRUE(koef.isEditing());
            koef.cancel();
        }
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM H_HYVIT_KOEF")), 2);
}

// The look-up names a one-day range by its day and a longer one by both.
TEST_F(HHyvitKoefTest, RangeNames) {
    execAsOwner(sysCentral,
                {QStringLiteral("INSERT INTO H_HYVIT_ARVUT (H_HYVIT_ARVUT_ID, H_HYVIT_ARVUT_ALATES, "
                                "H_HYVIT_ARVUT_KOMMENT, RIIGI_KOOD) VALUES (2, '2020-01-01', 'Testi', "
                                "'FI')"),
                 QStringLiteral("INSERT INTO H_HYVIT_ARVUT_R (H_HYVIT_ARVUT_R_ID, H_HYVIT_ARVUT_ID, "
                                "ALATES_PAEVAST, KUNI_PAEVANI, PAEVATASU_KOEF) VALUES (2, 2, 1, 1, 1)")});
    openPalk();
    QueryDataSet& lu = opened("quLuHHyvitArvutR");
    ASSERT_TRUE(lu.locate(QStringLiteral("H_HYVIT_ARVUT_R_ID"), 2));
    EXPECT_EQ(lu.value(QStringLiteral("NAITA_NIMI")).toString(), QStringLiteral("1. päeva eest"));
    ASSERT_TRUE(lu.locate(QStringLiteral("H_HYVIT_ARVUT_R_ID"), 1));
    EXPECT_EQ(lu.value(QStringLiteral("NAITA_NIMI")).toString(), QStringLiteral("4.-8. päeva eest"));
    // The company's own country reads only its own scheme.
    QueryDataSet& skeemid = opened("quHHyvitArvut");
    EXPECT_EQ(skeemid.recordCount(), 1);
}

// Handing a certificate over dates it; its card number shows only while the
// card exists.
TEST_F(HHyvitKoefTest, CertificateDatesAndCardNumber) {
    openPalk();
    QueryDataSet& hl = opened("quHaigusLehed");
    ASSERT_TRUE(hl.locate(QStringLiteral("HL_NR"), QStringLiteral("HL-2026-1005")));
    EXPECT_EQ(hl.fieldByName(QStringLiteral("HL_TA_ESITATUD_KUUP")).asDate(), QDate(2026, 12, 1));
    hl.edit();
    hl.setValue(QStringLiteral("HL_PALGA_AK_NR"), 999);
    EXPECT_EQ(hl.fieldByName(QStringLiteral("HL_PALGA_AK_NR")).displayText(), QString());
    hl.cancel();
    hl.append();
    hl.setValue(QStringLiteral("HL_TA_ESITATUD"), 1);
    EXPECT_EQ(hl.fieldByName(QStringLiteral("HL_TA_ESITATUD_KUUP")).asDate(), QDate::currentDate());
    hl.cancel();
}

// The employment-register mark of a suspension: "+" when made, "TEGEMATA"
// when still to make, nothing for a kind the register does not know.
TEST_F(HHyvitKoefTest, EmploymentRegisterMarkOfASuspension) {
    exec({QStringLiteral(
        "INSERT INTO TL_PEATUMISED (TL_PEATUMINE_ID, ISIK_ID, TL_PEAT_LIIK_KOOD, TL_PEAT_ALGUS, "
        "TL_PEAT_LOPP) SELECT 7001, ISIK_ID, 'HAIGUS', '2026-12-07', '2026-12-09' FROM ISIK "
        "WHERE ISIKUKOOD = '38002290005'")});
    openPalk();
    QString kood;
    EXPECT_TRUE(palk->GetHaiguslehePeatumiseLiik(kood, true));
    EXPECT_EQ(kood, QStringLiteral("HAIGUS"));
    QueryDataSet& p = opened("quTLPeatumised");
    ASSERT_TRUE(p.locate(QStringLiteral("TL_PEATUMINE_ID"), 7001));
    zq::db::Field& mark = p.fieldByName(QStringLiteral("TL_P_TOR_KANNE_OK"));
    EXPECT_EQ(mark.displayText(), QStringLiteral("TEGEMATA"));
    palk->Peatumised().SeaToorKanneTehtud(1);
    EXPECT_EQ(mark.displayText(), QStringLiteral("+"));
    EXPECT_FALSE(p.isEditing());
    exec({QStringLiteral(
        "UPDATE TL_PEATUMISE_LIIGID SET TOR_TL_PEAT_KOOD = NULL WHERE TL_PEAT_LIIK_KOOD = 'HAIGUS'")});
    EXPECT_EQ(mark.displayText(), QString());
    EXPECT_THROW(palk->Peatumised().SeaToorKanneTehtud(0), zq::util::EZQError);

    exec({QStringLiteral("DELETE FROM SETUP_PARAMS WHERE PARAM_NAME = 'TL_PEAT_LIIK_HAIGUSLEHT'")});
    EXPECT_FALSE(palk->GetHaiguslehePeatumiseLiik(kood, true));
    EXPECT_EQ(dialogs.Messages().last(),
              QStringLiteral("Parameeter 'TL_PEAT_LIIK_HAIGUSLEHT' väärtustamata!"));
}

// Work units of a special period: inside the payroll period and in order; a
// repeating row has no special dates and came from no import.
TEST_F(HHyvitKoefTest, WorkUnitSpecialPeriods) {
    struct Case {
        const char* nimi;
        QDate algus;
        QDate lopp;
        int kordub;
        int import;
        const char* teade; // nullptr: saved
    } const cases[] = {
        {"inside", QDate(2026, 12, 3), QDate(2026, 12, 9), 0, 0, nullptr},
        {"start before the period",
         QDate(2026, 11, 30),
         {},
         0,
         0,
         "Eriperioodi alguskuupäev peab jääma palgaperioodi sisse"},
        {"end after the period",
         {},
         QDate(2027, 1, 2),
         0,
         0,
         "Eriperioodi lõpukuupäev peab jääma palgaperioodi sisse"},
        {"end before start", QDate(2026, 12, 9), QDate(2026, 12, 3), 0, 0,
         "Eriperioodi alguskuupäev ei saa olla suurem eriperioodi lõpukuupäevast"},
        {"repeating with a special start",
         QDate(2026, 12, 3),
         {},
         1,
         0,
         "Eriperioodiga ja/või imporditud read ei saa olla 'kordub perioodides'"},
        {"repeating from an import",
         {},
         {},
         1,
         7771,
         "Eriperioodiga ja/või imporditud read ei saa olla 'kordub perioodides'"},
        {"repeating alone", {}, {}, 1, 0, nullptr},
    };
    exec({QStringLiteral("INSERT INTO IMP_SESS (IMP_SESS_ID) VALUES (7771)")});
    openPalk();
    QueryDataSet& ds = opened("quTehtudTooYhikuid");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nimi);
        ds.append();
        ds.setValue(QStringLiteral("P_PER_ID"), 2);
        ds.setValue(QStringLiteral("ISIK_ID"), isikId("48501010003"));
        ds.setValue(QStringLiteral("TOO_YHIK_KOOD"), QStringLiteral("TUND"));
        ds.setValue(QStringLiteral("TTY_KOGUS"), 1);
        ds.setValue(QStringLiteral("P_PER_ALGUS_ERI"), c.algus.isValid() ? QVariant(c.algus) : QVariant());
        ds.setValue(QStringLiteral("P_PER_LOPP_ERI"), c.lopp.isValid() ? QVariant(c.lopp) : QVariant());
        ds.setValue(QStringLiteral("TTY_KORDUB_PERIOODIDES"), c.kordub);
        ds.setValue(QStringLiteral("IMP_SESS_ID"), c.import ? QVariant(c.import) : QVariant());
        if (!c.teade) {
            EXPECT_NO_THROW(ds.post());
            continue;
        }
        try {
            ds.post();
            ADD_FAILURE() << "saved";
        } catch (const zq::util::EZQError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.teade));
        }
        ds.cancel();
    }
}

// New classifier rows start in the company's country, constants in its
// currency.
TEST_F(HHyvitKoefTest, NewRowsStartInTheCompanysCountryAndCurrency) {
    openPalk();
    for (const char* name : {"quTTLSise", "quTLPeatumLiigid", "quPuhkuseLiigid"}) {
        SCOPED_TRACE(name);
        QueryDataSet& ds = opened(name);
        ds.append();
        EXPECT_EQ(ds.value(QStringLiteral("RIIGI_KOOD")).toString().trimmed(), QStringLiteral("EE"));
        ds.cancel();
    }
    QueryDataSet& konst = opened("quPalgaKonst");
    konst.append();
    EXPECT_EQ(konst.value(QStringLiteral("VAL_KOOD")).toString().trimmed(), QStringLiteral("EUR"));
    konst.cancel();
}

} // namespace
} // namespace zq::test
