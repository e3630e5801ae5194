#pragma once

#include "core/db/querydataset.h"
#include "payroll/calc/palgaarvestkaardid.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {

namespace january {

// The period's run parameters for January 2027.
inline zq::payroll::TPalgaPerArvutParams params(int perId) {
    zq::payroll::TPalgaPerArvutParams p;
    p.PPerId = perId;
    p.PerAlgus = QDate(2027, 1, 1);
    p.PerLopp = QDate(2027, 1, 31);
    return p;
}
// The month's schedules generated and its totals computed, as "Genereeri
// perioodi töögraafikud" and "Arvuta tööajad kokku" do, with no working
// time recorded.
inline void graafikudJaTooajad(zq::payroll::TdmTooPalkFirma& palk, int perId) {
    ASSERT_TRUE(palk.GenereeriTooGraafikud(params(perId), palk.GetTransaction()));
    palk.GetTransaction().commitRetaining();
    QString isikud;
    palk.KontrolliTooajad(params(perId), isikud, false, true, false);
}
// The month's cards computed by "Arvuta perioodi arvestuskaardid".
inline void kaardid(zq::payroll::TdmTooPalkFirma& palk, zq::util::ScriptedUserDialogs& dialogs, int perId) {
    graafikudJaTooajad(palk, perId);
    dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Katkestame arvutuse ?"));
    ASSERT_TRUE(palk.ArvutaPerioodiKaardid(params(perId)));
}
// "Kinnita kõik" over the list of the month's cards; how many it
// confirmed.
inline int kinnitaKoik(zq::payroll::TdmTooPalkFirma& palk, zq::payroll::dokseaded::TPalgaDokSeaded& seaded,
                       zq::payroll::epost::TPalgaEpost& epost, int perId) {
    zq::payroll::TPalgaArvestKaardid nimekiri(palk, seaded, epost, nullptr);
    zq::db::QueryDataSet& ds = palk.quPalgaArvestKaardid();
    ds.close();
    QString sql = ds.sql();
    sql.replace(QStringLiteral(" ORDER BY "),
                QStringLiteral(" WHERE PALGA_AK_HEAD.P_PER_ID = %1 ORDER BY ").arg(perId));
    ds.setSql(sql);
    ds.open();
    return nimekiri.KinnitaKaardid(ds, false, false, true);
}

} // namespace january

// January 2027 of the demo made through the payroll engines: a new period
// after the demo's December, without recorded hours.
class PayrollJanuaryTest : public TooPalkFirmaTest {
protected:
    zq::payroll::TPalgaPerArvutParams jaanuar() { return january::params(m_perId); }
    void uusPeriood() {
        m_perId = palk->UusPalgaPeriood(2, QDate(2027, 1, 1), QDate(2027, 1, 31));
        ASSERT_GT(m_perId, 2);
    }
    void graafikudJaTooajad() { january::graafikudJaTooajad(*palk, m_perId); }
    void kaardid() { january::kaardid(*palk, dialogs, m_perId); }
    int kinnitaKoik() { return january::kinnitaKoik(*palk, *palgaDokSeaded, *palgaEpost, m_perId); }
    int m_perId = 0;
};

} // namespace zq::test
