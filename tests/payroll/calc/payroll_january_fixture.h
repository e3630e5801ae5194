#pragma once

#include "core/db/querydataset.h"
#include "payroll/calc/palgaarvestkaardid.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {

// January 2027 of the demo made through the payroll engines: a new period
// after the demo's December, without recorded hours.
class PayrollJanuaryTest : public TooPalkFirmaTest {
protected:
    zq::payroll::TPalgaPerArvutParams jaanuar() {
        zq::payroll::TPalgaPerArvutParams p;
        p.PPerId = m_perId;
        p.PerAlgus = QDate(2027, 1, 1);
        p.PerLopp = QDate(2027, 1, 31);
        return p;
    }
    void uusPeriood() {
        m_perId = palk->UusPalgaPeriood(2, QDate(2027, 1, 1), QDate(2027, 1, 31));
        ASSERT_GT(m_perId, 2);
    }
    // The month's schedules generated and its totals computed, as "Genereeri
    // perioodi töögraafikud" and "Arvuta tööajad kokku" do, with no working
    // time recorded.
    void graafikudJaTooajad() {
        ASSERT_TRUE(palk->GenereeriTooGraafikud(jaanuar(), palk->GetTransaction()));
        palk->GetTransaction().commitRetaining();
        QString isikud;
        palk->KontrolliTooajad(jaanuar(), isikud, false, true, false);
    }
    // The month's cards computed by "Arvuta perioodi arvestuskaardid".
    void kaardid() {
        graafikudJaTooajad();
        dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Katkestame arvutuse ?"));
        ASSERT_TRUE(palk->ArvutaPerioodiKaardid(jaanuar()));
    }
    // "Kinnita kõik" over the list of the month's cards; how many it
    // confirmed.
    int kinnitaKoik() {
        zq::payroll::TPalgaArvestKaardid nimekiri(*palk, *palgaDokSeaded, *palgaEpost, nullptr);
        zq::db::QueryDataSet& ds = palk->quPalgaArvestKaardid();
        ds.close();
        QString sql = ds.sql();
        sql.replace(QStringLiteral(" ORDER BY "),
                    QStringLiteral(" WHERE PALGA_AK_HEAD.P_PER_ID = %1 ORDER BY ").arg(m_perId));
        ds.setSql(sql);
        ds.open();
        return nimekiri.KinnitaKaardid(ds, false, false, true);
    }
    int m_perId = 0;
};

} // namespace zq::test
