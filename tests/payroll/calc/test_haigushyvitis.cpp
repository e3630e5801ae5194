// The employer's sick benefit of a certificate chain, its coefficients and
// the extra card it is written on.
#include "tests/payroll/calc/puhkus_fixture.h"

#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/util/error.h"
#include "payroll/calc/toopalkfirma.h"
#include "tests/payroll/calc/toopalkfirma_laenud.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::db::MemDataSet;

// Peeter Pärn with January to June 2025 as the average window: 9 050.00
// over 181 days (PALK 6 000.00, TKTASU 3 050.00) is a day pay of 50.00.
class HaigushyvitisTest : public PuhkusTest {
protected:
    const QString kEiLehti = QStringLiteral(
        "DELETE FROM HAIGUSLEHED WHERE ISIK_ID = (SELECT ISIK_ID FROM ISIKUTE_POHI WHERE I_K_ID = 6)");
    void SetUp() override {
        PuhkusTest::SetUp();
        exec({kEiLehti});
        for (int m = 1; m <= 6; ++m)
            kaart(d(1, m), {{"PALK", 1000}, {"TKTASU", m == 6 ? 550.0 : 500.0}});
        periood(d(1, 7));
    }

    // A sick-leave certificate of one release period; its id.
    int leht(const QDate& algus, const QDate& lopp, int esmaneJarg, const char* liik = "HAIGUS",
             int maksta = 1) {
        const int id = ++m_next;
        exec({QStringLiteral(
                  "INSERT INTO HAIGUSLEHED (HL_ID, ISIK_ID, HL_LIIK, HL_ALGUS, ESMANE_JARG, "
                  "HL_TA_ESITATUD, HL_TA_ESITATUD_KUUP, HL_MAKSTA_HAIGUSHYV) SELECT :I, ISIK_ID, :L, "
                  ":A, :E, 1, :K, :M FROM ISIKUTE_POHI WHERE I_K_ID = 6"),
              QStringLiteral("INSERT INTO HAIGUSLEHE_READ (HL_RIDA_ID, HL_ID, HL_RIDA_ALGUS, HL_RIDA_LOPP) "
                             "VALUES (GEN_ID(GEN_HAIGUSLEHE_READ_ID, 1), :I, :A, :P)")},
             {{QStringLiteral("I"), id},
              {QStringLiteral("L"), QString::fromLatin1(liik)},
              {QStringLiteral("A"), algus},
              {QStringLiteral("P"), lopp},
              {QStringLiteral("E"), esmaneJarg},
              {QStringLiteral("K"), lopp.addDays(1)},
              {QStringLiteral("M"), maksta}});
        return id;
    }
    void koef(const char* rida, double koefitsient, bool isiku) {
        exec({QStringLiteral("INSERT INTO H_HYVIT_KOEF_HEAD (H_HYVIT_KOEF_HEAD_ID, H_HYVIT_ARVUT_ID, I_K_ID) "
                             "VALUES (GEN_ID(GEN_H_HYVIT_KOEF_HEAD_ID, 1), 1, :IK)"),
              QStringLiteral(
                  "INSERT INTO H_HYVIT_KOEF (H_HYVIT_KOEF_ID, H_HYVIT_KOEF_HEAD_ID, "
                  "H_HYVIT_ARVUT_R_ID, H_HYVIT_ARVUT_ID, PAEVATASU_KOEF_USE, I_K_ID) VALUES "
                  "(GEN_ID(GEN_H_HYVIT_KOEF_ID, 1), GEN_ID(GEN_H_HYVIT_KOEF_HEAD_ID, 0), :R, 1, :K, :IK)")},
             {{QStringLiteral("IK"), isiku ? QVariant(isik) : QVariant()},
              {QStringLiteral("R"), QString::fromLatin1(rida).toInt()},
              {QStringLiteral("K"), koefitsient}});
    }

    // Runs the computation of a certificate (as the list gives it) with the
    // dialog answered; the rows the dialog showed, one text per row.
    struct Tulem {
        int nr = 0;
        QStringList read;
        QString tekst;
        bool dialoog = false;
    };
    Tulem arvuta(int hlId, const QDate& kuupaev, bool kinnita = true,
                 const std::function<void(MemDataSet&)>& kasutaja = {}) {
        Tulem t;
        const TTestHaigusHyvitiseMaksmine maksmine(*palk, [&](const QString& tekst) {
            t.dialoog = true;
            t.tekst = tekst;
            MemDataSet& ds = palk->tamHHyvitRead();
            if (kasutaja)
                kasutaja(ds);
            for (ds.first(); !ds.eof(); ds.next())
                t.read << QStringLiteral("%1-%2 %3d %4 %5/%6/%7 %8")
                              .arg(ds.value(QStringLiteral("ALATES_PAEVAST")).toString(),
                                   ds.value(QStringLiteral("KUNI_PAEVANI")).toString(),
                                   ds.value(QStringLiteral("PAEVI")).toString(), dec(ds, "PAEVATASU"),
                                   dec(ds, "KOEF_K"), dec(ds, "KOEF_V1_APM"), dec(ds, "KOEF_V2_YPM"),
                                   dec(ds, "SUMMA"));
            return kinnita;
        });
        zq::db::Transaction tr(sysFirma, {zq::db::Isolation::ReadCommitted, true});
        zq::db::Query q(tr, QStringLiteral("SELECT HL_PAEVADE_ARV, ESMANE_JARG, HL_LOPP, HL_ALGUS FROM "
                                           "HAIGUSLEHED WHERE HL_ID = :I"));
        q.setParam(QStringLiteral("I"), hlId);
        q.open();
        EXPECT_TRUE(q.next());
        t.nr = palk->ArvutaHaigushyvitis(isik, q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDate(),
                                         q.value(3).toDate(), kuupaev);
        return t;
    }
    static QString dec(const zq::db::DataSet& ds, const char* name) {
        return zq::Decimal::fromVariant(ds.value(QString::fromLatin1(name)))->toString();
    }
    QStringList cardRows() {
        zq::db::Transaction tr(sysFirma, {zq::db::Isolation::ReadCommitted, true});
        zq::db::Query q(tr,
                        QStringLiteral("SELECT R.TOOTASU_LIIGID_KOOD, R.SUMMA, R.TOOTASU_LIIK_ALUS, "
                                       "R.SELGITUS, H.LISAKAART FROM PALGA_AK_READ R JOIN PALGA_AK_HEAD H ON "
                                       "H.PALGA_AK_HEAD_ID = R.PALGA_AK_HEAD_ID WHERE H.I_K_ID = 6 AND "
                                       "H.LISAKAART = 1 AND H.STATE = 0 ORDER BY R.PALGA_AK_READ_ID"));
        q.open();
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(q.value(0).toString().trimmed(), zq::Decimal::fromVariant(q.value(1))->toString(),
                            q.value(2).toString().trimmed(), q.value(3).toString(), q.value(4).toString());
        return out;
    }
};

// Chains of certificates: which chain days each one covers and which of
// them the employer pays (the scheme's days 4-8 at 0.7).
TEST_F(HaigushyvitisTest, CertificateChains) {
    struct Case {
        const char* nimi;
        std::vector<std::tuple<QDate, QDate, int>> lehed; // the last one is computed
        QStringList read;                                 // empty: no dialog
        const char* teade = nullptr;
    };
    const std::vector<Case> cases = {
        {"one certificate",
         {{d(1, 7), d(10, 7), 0}},
         {QStringLiteral("4-8 5d 50.00 0.7000/0.0000/0.0000 175.00")}},
        {"a first certificate of three days", {{d(1, 7), d(3, 7), 0}}, {}, "Ei kuulu hüvitamisele"},
        {"a continuation after five days",
         {{d(1, 7), d(5, 7), 0}, {d(6, 7), d(15, 7), 1}},
         {QStringLiteral("6-8 3d 50.00 0.7000/0.0000/0.0000 105.00")}},
        {"a continuation whose predecessor ended two days before",
         {{d(1, 7), d(4, 7), 0}, {d(7, 7), d(16, 7), 1}},
         {QStringLiteral("4-8 5d 50.00 0.7000/0.0000/0.0000 175.00")}},
        {"a chain across months",
         {{d(28, 6), d(30, 6), 0}, {d(1, 7), d(10, 7), 1}},
         {QStringLiteral("4-8 5d 50.00 0.7000/0.0000/0.0000 175.00")}},
        {"the walk stops at the first certificate",
         {{d(1, 7), d(3, 7), 0}, {d(4, 7), d(5, 7), 0}, {d(6, 7), d(12, 7), 1}},
         {QStringLiteral("4-8 5d 50.00 0.7000/0.0000/0.0000 175.00")}},
        {"days after the last scheme row",
         {{d(1, 7), d(10, 7), 0}, {d(11, 7), d(20, 7), 1}},
         {},
         "Ei kuulu hüvitamisele."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nimi);
        exec({kEiLehti});
        palk.reset();
        openPalk();
        int viimane = 0;
        for (const auto& [a, l, j] : c.lehed)
            viimane = leht(a, l, j);
        const qsizetype enne = dialogs.Messages().size();
        const Tulem t = arvuta(viimane, d(15, 7), false);
        EXPECT_EQ(t.read, c.read);
        EXPECT_EQ(t.dialoog, !c.read.isEmpty());
        EXPECT_EQ(t.nr, 0);
        const QStringList teated = dialogs.Messages().mid(enne);
        if (c.teade) {
            ASSERT_EQ(teated.size(), 1);
            EXPECT_TRUE(teated.first().endsWith(QString::fromUtf8(c.teade))) << teated.first().toStdString();
        } else {
            EXPECT_TRUE(teated.isEmpty()) << teated.join(u'|').toStdString();
        }
    }
}

// The continuation's explanation names the earlier certificate and the day
// pay; the confirmed benefit is split over the base pay types, each row
// rounded on its own.
TEST_F(HaigushyvitisTest, ConfirmedBenefitOnAnExtraCard) {
    openPalk();
    leht(d(1, 7), d(5, 7), 0);
    const int jatk = leht(d(6, 7), d(15, 7), 1);
    const Tulem t = arvuta(jatk, d(15, 7));
    EXPECT_EQ(t.tekst, QStringLiteral("Haigusleht 06.07.2025 - 15.07.2025, 10 päeva\r\n* eelmine haigusleht "
                                      "01.07.2025 - 05.07.2025, 5 päeva\r\n\r\nPäevatasu määr: 50 EUR\r\n"));
    ASSERT_GT(t.nr, 0);
    EXPECT_EQ(
        cardRows(),
        (QStringList{QStringLiteral("HAIG 69.61 PALK Haigushüvitis 6...8 päeva eest (haigusleht 06.07.2025 "
                                    "- 15.07.2025) 1"),
                     QStringLiteral("HAIG 35.39 TKTASU Haigushüvitis 6...8 päeva eest (haigusleht "
                                    "06.07.2025 - 15.07.2025) 1")}));
    EXPECT_EQ(
        value(QStringLiteral("SELECT PALGA_AK_NR FROM PALGA_AK_HEAD WHERE I_K_ID = 6 AND LISAKAART = 1"))
            .toInt(),
        t.nr);
}

// The company's and the person's coefficients raise the compulsory 0.7
// through the voluntary parts; the person's own row wins.
TEST_F(HaigushyvitisTest, VoluntaryCoefficients) {
    struct Case {
        const char* nimi;
        double firma;
        double isiku; // 0: none
        const char* rida;
    } const cases[] = {
        {"none", 0, 0, "6-8 3d 50.00 0.7000/0.0000/0.0000 105.00"},
        {"company 1.0", 1.0, 0, "6-8 3d 50.00 0.7000/0.3000/0.0000 150.00"},
        {"person 1.2", 1.0, 1.2, "6-8 3d 50.00 0.7000/0.3000/0.2000 180.00"},
        {"person 0.5 over company 1.0", 1.0, 0.5, "6-8 3d 50.00 0.7000/0.0000/0.0000 105.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nimi);
        exec({kEiLehti, QStringLiteral("DELETE FROM H_HYVIT_KOEF_HEAD")});
        if (c.firma > 0)
            koef("1", c.firma, false);
        if (c.isiku > 0)
            koef("1", c.isiku, true);
        palk.reset();
        openPalk();
        leht(d(1, 7), d(5, 7), 0);
        const Tulem t = arvuta(leht(d(6, 7), d(15, 7), 1), d(15, 7), false);
        EXPECT_EQ(t.read, QStringList{QString::fromLatin1(c.rida)});
    }
}

// Raising a coefficient in the dialog follows into the parts, the amount and
// the running total; a value below the scheme's is refused.
TEST_F(HaigushyvitisTest, EditingTheCoefficient) {
    openPalk();
    const int hl = leht(d(1, 7), d(10, 7), 0);
    QString refused;
    zq::Decimal naitaEdit, naitaCancel;
    const Tulem t = arvuta(hl, d(15, 7), false, [&](MemDataSet& ds) {
        EXPECT_EQ(palk->HHyvitKokkuNaita.toString(), QStringLiteral("175.00"));
        ds.edit();
        try {
            ds.setValue(QStringLiteral("PAEVATASU_KOEF_USE"), zq::Decimal(6, 1).toVariant());
        } catch (const zq::util::EZQError& e) {
            refused = e.message();
        }
        ds.setValue(QStringLiteral("PAEVATASU_KOEF_USE"), zq::Decimal(10, 1).toVariant());
        naitaEdit = palk->HHyvitKokkuNaita;
        ds.cancel();
        naitaCancel = palk->HHyvitKokkuNaita;
        ds.edit();
        ds.setValue(QStringLiteral("PAEVATASU_KOEF_USE"), zq::Decimal(10, 1).toVariant());
        ds.post();
    });
    EXPECT_TRUE(refused.startsWith(QStringLiteral("Minimaalne päevatasu koef on 0")))
        << refused.toStdString();
    EXPECT_TRUE(refused.endsWith(u'7')) << refused.toStdString();
    EXPECT_EQ(naitaEdit.toString(), QStringLiteral("250.00"));
    EXPECT_EQ(naitaCancel.toString(), QStringLiteral("175.00"));
    EXPECT_EQ(t.read, QStringList{QStringLiteral("4-8 5d 50.00 0.7000/0.3000/0.0000 250.00")});
    EXPECT_EQ(palk->HHyvitKokku.toString(), QStringLiteral("250.00"));
}

// After the dialog: a confirmed period, a missing period and a missing
// voluntary pay type refuse and write no card.
TEST_F(HaigushyvitisTest, RefusalsAfterTheDialogWriteNoCard) {
    enum class Miks { Kinnitatud, Puudub, V1Tasuliik };
    struct Case {
        const char* nimi;
        Miks miks;
        const char* teade;
    } const cases[] = {
        {"confirmed period", Miks::Kinnitatud, "Palgaperiood 01.07.2025-31.07.2025 on kinnitatud!"},
        {"no period", Miks::Puudub, "Ei leia sobivat palgaperioodi kuupäevale 15.07.2025!"},
        {"voluntary pay type", Miks::V1Tasuliik,
         "Täiendava vabatahtliku haigushüvitise tasuliik väärtustamata (alustasuliik 'PALK', 'TKTASU')!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nimi);
        palk.reset();
        exec({QStringLiteral(
                  "UPDATE PALGA_PERIOODID SET P_PER_LOPETATUD = 0 WHERE P_PER_ALGUS = '2025-07-01'"),
              kEiLehti, QStringLiteral("DELETE FROM H_HYVIT_KOEF_HEAD"),
              QStringLiteral("UPDATE TOOTASU_LIIGID_SISE SET HAIGUSHYV_TASULIIK_V1_APM = 'HAIGV' WHERE "
                             "TOOTASU_LIIGID_KOOD IN ('PALK', 'TKTASU')")});
        int perId = periood(d(1, 7));
        const int hl = leht(d(1, 7), d(10, 7), 0);
        if (c.miks == Miks::Kinnitatud)
            exec({QStringLiteral("UPDATE PALGA_PERIOODID SET P_PER_LOPETATUD = 1 WHERE P_PER_ID = :P")},
                 {{QStringLiteral("P"), perId}});
        if (c.miks == Miks::Puudub)
            exec({QStringLiteral("DELETE FROM PALGA_PERIOODID WHERE P_PER_ID = :P")},
                 {{QStringLiteral("P"), perId}});
        if (c.miks == Miks::V1Tasuliik) {
            koef("1", 1.0, false);
            exec({QStringLiteral("UPDATE TOOTASU_LIIGID_SISE SET HAIGUSHYV_TASULIIK_V1_APM = NULL")});
        }
        openPalk();
        const qsizetype enne = dialogs.Messages().size();
        const Tulem t = arvuta(hl, d(15, 7));
        EXPECT_TRUE(t.dialoog);
        EXPECT_EQ(t.nr, 0);
        const QStringList teated = dialogs.Messages().mid(enne);
        ASSERT_FALSE(teated.isEmpty());
        EXPECT_EQ(teated.last(), QString::fromUtf8(c.teade));
        EXPECT_TRUE(cardRows().isEmpty());
    }
}

// The certificate command: only a submitted sick leave marked to be
// compensated; the card's number is stored, a second run offers the card.
TEST_F(HaigushyvitisTest, CertificateCommand) {
    openPalk();
    const int hooldus = leht(d(1, 7), d(10, 7), 0, "HOOLDUS");
    const int haigus = leht(d(11, 7), d(20, 7), 0);
    zq::db::QueryDataSet& ds = opened("quHaigusLehed");
    ASSERT_TRUE(ds.locate(QStringLiteral("HL_ID"), hooldus));
    EXPECT_FALSE(palk->OnHyvitiseArvutusLubatud(false));
    EXPECT_EQ(palk->ArvutaHaiguslehelHyvitis(), 0);
    EXPECT_EQ(
        dialogs.Messages().last(),
        QStringLiteral("Hüvitist saab arvutada ainult haiguslehele, mis on tööandjale esitatud ja märgitud "
                       "hüvitamisele kuuluvaks!"));

    ASSERT_TRUE(ds.locate(QStringLiteral("HL_ID"), haigus));
    EXPECT_TRUE(palk->OnHyvitiseArvutusLubatud(false));
    const TTestHaigusHyvitiseMaksmine maksmine(*palk, [](const QString&) { return true; });
    int avatud = 0;
    const TTestKaardiAknad kaardiAknad(*palk, [&avatud](int id) { avatud = id; });
    dialogs.answerInput(QStringLiteral("21.07.2025"), QStringLiteral("Mis kuupäeva seisuga arvutada?"));
    const int nr = palk->ArvutaHaiguslehelHyvitis();
    ASSERT_GT(nr, 0);
    EXPECT_GT(avatud, 0);
    EXPECT_EQ(value(QStringLiteral("SELECT HL_PALGA_AK_NR FROM HAIGUSLEHED WHERE HL_ID = :I"),
                    {{QStringLiteral("I"), haigus}})
                  .toInt(),
              nr);
    const int kaart = avatud;
    avatud = 0;
    dialogs.Answer(zq::util::DialogAnswer::Ok,
                   QStringLiteral("Haigushüvitise tasuarvestuskaart on juba koostatud."));
    EXPECT_EQ(palk->ArvutaHaiguslehelHyvitis(), 0);
    EXPECT_EQ(avatud, kaart);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_HEAD WHERE I_K_ID = 6 AND LISAKAART = 1")),
              1);
}

// The demo's chain: Mari Maasikas's continuation covers days 6 to 15 of her
// illness, of which the employer pays days 6 to 8.
TEST_F(TooPalkFirmaTest, DemoCertificateChain) {
    openPalk();
    const QVariant hl = value(QStringLiteral("SELECT HL_ID FROM HAIGUSLEHED WHERE HL_NR = 'HL-2026-1010'"));
    ASSERT_FALSE(hl.isNull());
    zq::db::QueryDataSet& ds = opened("quHaigusLehed");
    ASSERT_TRUE(ds.locate(QStringLiteral("HL_ID"), hl));
    EXPECT_EQ(field(ds, "HL_PAEVADE_ARV").asInteger(), 10);
    QString tekst;
    QStringList read;
    const TTestHaigusHyvitiseMaksmine maksmine(*palk, [&](const QString& t) {
        tekst = t;
        zq::db::MemDataSet& r = palk->tamHHyvitRead();
        for (r.first(); !r.eof(); r.next())
            read << r.value(QStringLiteral("ALATES_PAEVAST")).toString() + u'-' +
                        r.value(QStringLiteral("KUNI_PAEVANI")).toString();
        return false;
    });
    dialogs.answerInput(QStringLiteral("01.12.2026"));
    EXPECT_EQ(palk->ArvutaHaiguslehelHyvitis(), 0);
    EXPECT_EQ(read, QStringList{QStringLiteral("6-8")});
    EXPECT_TRUE(tekst.contains(QStringLiteral("* eelmine haigusleht 05.10.2026 - 09.10.2026, 5 päeva")))
        << tekst.toStdString();
}

} // namespace
} // namespace zq::test
