#pragma once

#include "tests/payroll/calc/toopalkfirma_fixture.h"

namespace zq::test {

// The demo company for the net-to-gross figures: the salary pay type PALK
// under declaration code 10 with income tax ("0001"), the employee's
// unemployment insurance ("0003") and the funded pension ("0004"); TKTASU
// under income tax alone; person 1 with the funded pension in force, no
// pensioner, with a tax-free income application naming no maximum since
// 2014; and 2017's yearly tax-free income at 6000 as the worked figures
// take it.
class NetostBrutoTest : public TooPalkFirmaTest {
protected:
    void SetUp() override {
        TooPalkFirmaTest::SetUp();
        // 2017's yearly minimum as the worked figures take it.
        execAsOwner(sysCentral, {QStringLiteral("UPDATE MAKSU_KONSTANDID SET VAARTUS = 6000 WHERE "
                                                "MAKSU_KONST_KOOD = 'AASTA_TMV_MIN' AND KEHTIV_ALATES = "
                                                "'2017-01-01'")});
        exec({QStringLiteral(
                  "UPDATE OR INSERT INTO TOOTASU_LIIGID_TSD (TOOTASU_LIIGID_TSD_KOOD, "
                  "TOOTASU_LIIGID_TSD_NIMI) VALUES ('10', 'Töötasu') MATCHING (TOOTASU_LIIGID_TSD_KOOD)"),
              QStringLiteral("UPDATE TOOTASU_LIIGID_SISE SET TOOTASU_LIIGID_TSD_KOOD = '10' WHERE "
                             "TOOTASU_LIIGID_KOOD = 'PALK'"),
              QStringLiteral("UPDATE OR INSERT INTO TOOTASU_LIIGID_TSD (TOOTASU_LIIGID_TSD_KOOD, "
                             "TOOTASU_LIIGID_TSD_NIMI) VALUES ('NB1', 'Ainult tulumaks') MATCHING "
                             "(TOOTASU_LIIGID_TSD_KOOD)"),
              QStringLiteral("UPDATE TOOTASU_LIIGID_SISE SET TOOTASU_LIIGID_TSD_KOOD = 'NB1' WHERE "
                             "TOOTASU_LIIGID_KOOD = 'TKTASU'"),
              QStringLiteral("UPDATE OR INSERT INTO TTL_TSD_ML (TOOTASU_LIIGID_TSD_KOOD, ML_KOOD) VALUES "
                             "('10', '0001') MATCHING (TOOTASU_LIIGID_TSD_KOOD, ML_KOOD)"),
              QStringLiteral("UPDATE OR INSERT INTO TTL_TSD_ML (TOOTASU_LIIGID_TSD_KOOD, ML_KOOD) VALUES "
                             "('10', '0003') MATCHING (TOOTASU_LIIGID_TSD_KOOD, ML_KOOD)"),
              QStringLiteral("UPDATE OR INSERT INTO TTL_TSD_ML (TOOTASU_LIIGID_TSD_KOOD, ML_KOOD) VALUES "
                             "('10', '0004') MATCHING (TOOTASU_LIIGID_TSD_KOOD, ML_KOOD)"),
              QStringLiteral("UPDATE OR INSERT INTO TTL_TSD_ML (TOOTASU_LIIGID_TSD_KOOD, ML_KOOD) VALUES "
                             "('NB1', '0001') MATCHING (TOOTASU_LIIGID_TSD_KOOD, ML_KOOD)"),
              QStringLiteral("UPDATE ISIKU_KAARDID SET KOG_PENS_ALATES = '2010-01-01', KOG_PENS_KUNI = NULL, "
                             "KOG_PENS_ERI_2 = 0, PENSIONAR_ALATES = NULL WHERE I_K_ID = 1"),
              QStringLiteral("DELETE FROM ISIKU_MV_TULU WHERE I_K_ID = 1"),
              QStringLiteral(
                  "INSERT INTO ISIKU_MV_TULU (I_K_ID, ALATES_KUUP, MAX_MV_TULU) VALUES (1, '2014-01-01', "
                  "NULL)")});
        openPalk();
    }
    struct Tulemus {
        double mvt;
        double bruto;
    };
    Tulemus arvuta(const char* kuup, double neto, double varasem = 0, const char* tasuLiik = "PALK") {
        Tulemus t{-1, -1};
        t.bruto = palk->ArvutaNetostBruto(1, QDate::fromString(QString::fromLatin1(kuup), Qt::ISODate),
                                          varasem, t.mvt, QString::fromLatin1(tasuLiik), neto);
        return t;
    }
};

} // namespace zq::test
