/*
 * Builds six datasets in the constructor, and opens none of them there. newDataSet fills each
 * member and ties it to a transaction slot: the bank account kinds to kTrBaasAndmed, the other
 * five to kTrBuild. The equity classes, asset groups and amortisation principles also get update
 * statements for writing edits back. Field rules sit in afterOpen handlers, which look the fields
 * up by name at each opening and call into the main data module, so that module must outlive the
 * datasets.
 */
#include "core/maindata/company_lists.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/update_sql.h"
#include "core/maindata/maindata.h"

namespace zq::maindata {

TCompanyLists::TCompanyLists(TdmMainData& dm, const TNewDataSet& newDataSet)
    : m_dm(dm) {
    newDataSet(m_quPKontoLiigidFirma, kTrBaasAndmed,
               QStringLiteral("SELECT * FROM PANGAKONTO_LIIK ORDER BY PK_LIIK_KOOD"));
    newDataSet(
        m_dsOmaKapitKl, kTrBuild,
        QStringLiteral("SELECT OMAKAPIT_KOOD, OMAKAPIT_NIMI FROM OMAKAPIT_KLASS ORDER BY OMAKAPIT_KOOD"));
    zq::db::setDisplayLabelsOnOpen(*m_dsOmaKapitKl,
                                   {{"OMAKAPIT_KOOD", "Kood"}, {"OMAKAPIT_NIMI", "Nimetus"}});
    m_dsOmaKapitKl->setUpdateSql(updateWithoutRefresh(
        QStringLiteral("OMAKAPIT_KLASS"), {QStringLiteral("OMAKAPIT_KOOD"), QStringLiteral("OMAKAPIT_NIMI")},
        {QStringLiteral("OMAKAPIT_KOOD")}));
    newDataSet(m_quMMHaldurid, kTrBuild, QStringLiteral("SELECT * FROM MM_HALDURID ORDER BY MM_HALDUR_NIMI"));
    // The left join keeps a tax without an administrator in the list; its MM_HALDUR_NIMI is then
    // null.
    newDataSet(m_quMyygiMaksud, kTrBuild,
               QStringLiteral("SELECT M.*, H.MM_HALDUR_NIMI FROM MYYGIMAKSUD M LEFT JOIN MM_HALDURID H "
                              "ON H.MM_HALDUR_ID = M.MM_HALDUR_ID ORDER BY M.MM_KOOD"));
    newDataSet(m_quPohivaraGr, kTrBuild, QStringLiteral("SELECT * FROM POHIVARA_GRUPP ORDER BY PV_GR_KOOD"));
    // The select reads every column of the table, but only the thirteen listed here are written. A
    // column added to the table would show up in the dataset and still not be saved until it is
    // listed here too.
    m_quPohivaraGr->setUpdateSql(updateWithoutRefresh(
        QStringLiteral("POHIVARA_GRUPP"),
        {QStringLiteral("PV_GR_KOOD"), QStringLiteral("PV_GR_NIMI"), QStringLiteral("AMORDI_KULUKONTO"),
         QStringLiteral("YH_KULUKONTO"), QStringLiteral("YH_TULUKONTO"), QStringLiteral("PV_AKTIVAKONTO"),
         QStringLiteral("PV_KONTRAAKTIVAKONTO"), QStringLiteral("AMORT_TEH_LIIK"),
         QStringLiteral("YH_TEH_LIIK"), QStringLiteral("AP_KOOD"), QStringLiteral("YLDINE_KASULIK_ELUIGA"),
         QStringLiteral("EELD_JAAK_VAART_PROTS"), QStringLiteral("HINDAMISE_MEETOD")},
        {QStringLiteral("PV_GR_KOOD")}));
    // This assignment replaces any earlier afterOpen handler. Later code that needs its own step
    // should chain it with setupAfterOpen, or these labels and input rules are lost.
    m_quPohivaraGr->afterOpen = [this](zq::db::DataSet& d) {
        zq::db::setDisplayLabels(d, {{"PV_GR_KOOD", "Kood"},
                                     {"PV_GR_NIMI", "Nimi"},
                                     {"AMORDI_KULUKONTO", "Amordi kulukonto"},
                                     {"YH_KULUKONTO", "Ümberhindluse kulukonto"},
                                     {"YH_TULUKONTO", "Ümberhindluse tulukonto"},
                                     {"PV_AKTIVAKONTO", "Põhivara aktivakonto"},
                                     {"PV_KONTRAAKTIVAKONTO", "Põhivara kontraaktivakonto"},
                                     {"AMORT_TEH_LIIK", "Amordi tehinguliik"},
                                     {"YH_TEH_LIIK", "Ümberhindluse tehinguliik"},
                                     {"AP_KOOD", "Amordipõhimõte"},
                                     {"YLDINE_KASULIK_ELUIGA", "Üldine kasulik eluiga (aastat)"},
                                     {"EELD_JAAK_VAART_PROTS", "Eeldatav jääkväärtus %"},
                                     {"HINDAMISE_MEETOD", "Hindamise meetod"}});
        // A field missing from the result is skipped, not treated as an error.
        for (const char* name : {"PV_GR_KOOD", "PV_GR_NIMI", "AP_KOOD"})
            if (zq::db::Field* f = d.findField(QString::fromLatin1(name))) {
                f->setRequired(true);
                // The two codes send typed text through the module's check, while the name is free
                // text and is only required. Wrapping name in QByteArray compares the characters;
                // comparing the bare pointers would not.
                if (QByteArray(name) != "PV_GR_NIMI")
                    f->onSetText = [this](zq::db::Field& x, const QString& t) {
                        m_dm.OnSetInputTextCheck(x, t);
                    };
            }
        for (const char* name : {"YLDINE_KASULIK_ELUIGA", "EELD_JAAK_VAART_PROTS"})
            if (zq::db::Field* f = d.findField(QString::fromLatin1(name)))
                m_dm.bindNumericField(*f);
    };
    newDataSet(m_quAmordiPohim, kTrBuild,
               QStringLiteral("SELECT AP_KOOD, AP_NIMI, AP_VALEM, AMORT_TEH_LIIK, RES_KULU_SISEST "
                              "FROM AMORDI_POHIMOTE ORDER BY AP_KOOD"));
    // These are the same five columns as in the select above; keep the two lists in step.
    m_quAmordiPohim->setUpdateSql(updateWithoutRefresh(
        QStringLiteral("AMORDI_POHIMOTE"),
        {QStringLiteral("AP_KOOD"), QStringLiteral("AP_NIMI"), QStringLiteral("AP_VALEM"),
         QStringLiteral("AMORT_TEH_LIIK"), QStringLiteral("RES_KULU_SISEST")},
        {QStringLiteral("AP_KOOD")}));
    // The transaction kind AMORT_TEH_LIIK is required here, whereas the asset group's handler
    // leaves its field of that name optional. RES_KULU_SISEST is not made required either and is
    // bound as a yes/no field.
    m_quAmordiPohim->afterOpen = [this](zq::db::DataSet& d) {
        for (const char* name : {"AP_KOOD", "AP_NIMI", "AP_VALEM", "AMORT_TEH_LIIK"})
            if (zq::db::Field* f = d.findField(QString::fromLatin1(name)))
                f->setRequired(true);
        if (zq::db::Field* f = d.findField(QStringLiteral("AMORT_TEH_LIIK")))
            f->onSetText = [this](zq::db::Field& x, const QString& t) { m_dm.OnSetInputTextCheck(x, t); };
        if (zq::db::Field* f = d.findField(QStringLiteral("RES_KULU_SISEST")))
            m_dm.bindBoolJahEi(*f);
    };
}

// Defined here because the header only forward-declares QueryDataSet, and unique_ptr needs the
// complete type to delete it.
TCompanyLists::~TCompanyLists() = default;

} // namespace zq::maindata
