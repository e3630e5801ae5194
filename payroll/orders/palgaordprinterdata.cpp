#include "payroll/orders/palgaordprinterdata.h"

#include "core/db/querydataset.h"

namespace zq::payroll {

TfmPalgaOrdPrinterData::TfmPalgaOrdPrinterData(zq::maindata::TdmMainData& mainData, QObject* parent)
    : TfmPalkBaasPrinterData(mainData, parent) {
    definePais();
    m_read = &addDataSet(
        QStringLiteral("DOKUMENDI_READ"), trFirma(),
        QStringLiteral(
            "SELECT R.PALGAORDERI_READ_ID, R.TOOTASU_LIIGID_KOOD, L.TOOTASU_LIIGID_NIMI, "
            "R.TOOTASU_LIIK_ALUS, R.SUM_VAL, R.PALGA_AK_NR, R.SUM_PALGA_AK_VAL, R.PALGA_AK_VAL_KOOD, "
            "R.MAKSUVABA_TULU_R FROM PALGAORDERI_READ R "
            "LEFT JOIN TOOTASU_LIIGID_SISE L ON L.TOOTASU_LIIGID_KOOD = R.TOOTASU_LIIGID_KOOD "
            "WHERE R.PALGAORDERI_HEAD_ID = :PALGAORDERI_HEAD_ID ORDER BY R.PALGAORDERI_READ_ID"));
    m_kinnipidamised = &addDataSet(
        QStringLiteral("KINNIPIDAMISED"), trFirma(),
        QStringLiteral("SELECT PO_KINNIPIDAMISE_ID, KINNIPIDAMISED_ID, SELGITUS, SUM_VAL "
                       "FROM PALGAORDERI_KINNIPIDAMISED WHERE PALGAORDERI_HEAD_ID = :PALGAORDERI_HEAD_ID "
                       "ORDER BY PO_KINNIPIDAMISE_ID"));
    m_maksud = &addDataSet(QStringLiteral("MAKSUD"), trFirma(),
                           QStringLiteral("SELECT ML_KOOD, SUM_VAL, ALUS_SUM_VAL, SOODUST_SUM_VAL "
                                          "FROM PALGAORDERI_MAKSUD WHERE PALGAORDERI_HEAD_ID = "
                                          ":PALGAORDERI_HEAD_ID ORDER BY ML_KOOD"));
    m_kokku = &addDataSet(QStringLiteral("KOKKU"), trFirma(),
                          QStringLiteral("SELECT VAL_KOOD, TASUD_KOKKU, MAKSUVABA_TULU, KINNIPEETUD_MAKSUD, "
                                         "KINNIPIDAMISED_KOKKU, VALJA_MAKSTA FROM PALGAORDERI_HEAD "
                                         "WHERE PALGAORDERI_HEAD_ID = :PALGAORDERI_HEAD_ID"));
    for (zq::db::QueryDataSet* linked : {m_read, m_kinnipidamised, m_maksud, m_kokku})
        linked->setMasterSource(&dsDOKUMENDI_PAIS());
}

TfmPalgaOrdPrinterData::~TfmPalgaOrdPrinterData() = default;

QString TfmPalgaOrdPrinterData::paisSelect() const {
    return QStringLiteral(
        "SELECT PALGAORDERI_HEAD.PALGAORDERI_HEAD_ID, PALGAORDERI_HEAD.PALGAORDERI_NR, "
        "PALGAORDERI_HEAD.I_K_ID, PALGAORDERI_HEAD.P_PER_ID, PALGAORDERI_HEAD.DOK_KUUP, "
        "PALGAORDERI_HEAD.MAKSTA_KUUP, PALGAORDERI_HEAD.MAKSE_KUUP, PALGAORDERI_HEAD.MAKSE_SEISUND, "
        "PALGAORDERI_HEAD.MAKSE_YLEK_SULAS, PALGAORDERI_HEAD.VAL_KOOD, PALGAORDERI_HEAD.TASUD_KOKKU, "
        "PALGAORDERI_HEAD.MAKSUVABA_TULU, PALGAORDERI_HEAD.KINNIPEETUD_MAKSUD, "
        "PALGAORDERI_HEAD.KINNIPIDAMISED_KOKKU, PALGAORDERI_HEAD.VALJA_MAKSTA, "
        "PALGAORDERI_HEAD.VM_DOK_NIMI, PALGAORDERI_HEAD.VM_DOK_NR, PALGAORDERI_HEAD.VM_DOK_KUUP, "
        "PALGAORDERI_HEAD.VERSIOON, PALGAORDERI_HEAD.STATE, PALGAORDERI_HEAD.MADE, PALGAORDERI_HEAD.MADE_BY, "
        "PALGAORDERI_HEAD.KINNITATUD, PALGAORDERI_HEAD.KINNITAJA, "
        "I.KOGUNIMI AS ISIK_KOGUNIMI, I.E_POST, IK.ISIKUKOOD, P.P_PER_ALGUS, P.P_PER_LOPP, P.P_PER_NIMI "
        "FROM PALGAORDERI_HEAD JOIN PALGA_PERIOODID P ON P.P_PER_ID = PALGAORDERI_HEAD.P_PER_ID "
        "LEFT JOIN ISIKUTE_POHI K ON K.I_K_ID = PALGAORDERI_HEAD.I_K_ID "
        "LEFT JOIN ISIKUD_VIEW I ON I.ISIK_ID = K.ISIK_ID LEFT JOIN ISIK IK ON IK.ISIK_ID = K.ISIK_ID");
}

QString TfmPalgaOrdPrinterData::paisOrder() const {
    return QStringLiteral(" ORDER BY PALGAORDERI_HEAD.MAKSE_KUUP, PALGAORDERI_HEAD.PALGAORDERI_NR");
}

void TfmPalgaOrdPrinterData::openLinked() {
    for (zq::db::QueryDataSet* linked : {m_read, m_kinnipidamised, m_maksud, m_kokku})
        if (!linked->isActive())
            linked->open();
}

} // namespace zq::payroll
