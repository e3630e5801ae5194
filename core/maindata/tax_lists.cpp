/*
 * Builds the query datasets for the tax return definitions and the tax kinds, and wires the
 * handlers that show, edit and filter them. Within each group a detail dataset gets its master
 * source only after the master dataset exists. Field handlers and record filters capture this
 * object, so the datasets must not be used once it is gone. The three filtered lists share one
 * country code, which SetMaksuRiigiFilter changes.
 */
#include "core/maindata/tax_lists.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/update_sql.h"
#include "core/maindata/maindata.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"

using namespace zq::util;

namespace zq::maindata {

using zq::db::tableUpdateSql;

TTaxLists::TTaxLists(TdmMainData& dm, const TNewDataSet& newDataSet)
    : m_dm(dm) {
    createTsdDatasets(newDataSet);
    createTaxDatasets(newDataSet);
}

// Defined here because the header only forward-declares the dataset and source classes, while
// unique_ptr needs their complete types to delete them.
TTaxLists::~TTaxLists() = default;

void TTaxLists::createTsdDatasets(const TNewDataSet& newDataSet) {
    using zq::db::DataSource;
    using zq::db::GeneratorApply;
    // Tax return definitions (one transaction for the four).
    newDataSet(
        m_quTsdAruTyyp, kTrTsd,
        QStringLiteral(
            "SELECT T.*, A.ART_NIMI FROM TSD_ARU_TYYP T LEFT JOIN ARTIKKEL A ON A.ART_ID = T.TEENUS_ART_ID "
            "ORDER BY T.TSD_ARU_TYYP_ID"));
    m_dsTsdAruTyyp = std::make_unique<zq::db::DataSource>(m_quTsdAruTyyp.get());
    setupAfterOpen(*m_quTsdAruTyyp, [this](zq::db::DataSet& d) {
        if (zq::db::Field* f = d.findField(QStringLiteral("TSD_ARU_KLASS"))) {
            f->setDisplayLabel(QStringLiteral("TSD_2015_FORMAAT"));
            m_dm.bindBoolJahEi(*f);
        }
    });
    newDataSet(m_quTsdMain, kTrTsd,
               QStringLiteral(
                   "SELECT * FROM TSD_MAIN WHERE TSD_ARU_TYYP_ID = :TSD_ARU_TYYP_ID ORDER BY ROW_SYMBOL"));
    // The master's current row supplies :TSD_ARU_TYYP_ID, so the parameter keeps the name of the
    // master's column. The row details follow this dataset in the same way, as a third level,
    // while the appendix codes hang directly on the return type.
    m_quTsdMain->setMasterSource(m_dsTsdAruTyyp.get());
    m_dsTsdMain = std::make_unique<zq::db::DataSource>(m_quTsdMain.get());
    newDataSet(
        m_quTsdMainDet, kTrTsd,
        QStringLiteral("SELECT * FROM TSD_MAIN_DET WHERE TSD_MAIN_ID = :TSD_MAIN_ID ORDER BY TULULIIK_KOOD"));
    m_quTsdMainDet->setMasterSource(m_dsTsdMain.get());
    newDataSet(
        m_quTsdLisa1, kTrTsd,
        QStringLiteral(
            "SELECT * FROM TSD_L1_KOOD WHERE TSD_ARU_TYYP_ID = :TSD_ARU_TYYP_ID ORDER BY TULULIIK_KOOD"));
    m_quTsdLisa1->setMasterSource(m_dsTsdAruTyyp.get());
    setupAfterOpen(*m_quTsdLisa1, [this](zq::db::DataSet& d) {
        if (zq::db::Field* f = d.findField(QStringLiteral("TAIENDAV_TMV_MIN_LIIK"))) {
            f->onGetText = [this](zq::db::Field& x, QString& t, bool disp) {
                TaiendavTmvMinLiikGetText(x, t, disp);
            };
            f->onSetText = [this](zq::db::Field& x, const QString& t) { TaiendavTmvMinLiikSetText(x, t); };
        }
    });
}

void TTaxLists::createTaxDatasets(const TNewDataSet& newDataSet) {
    using zq::db::DataSource;
    using zq::db::GeneratorApply;
    // Tax kinds and notices (taxation transaction); the first three share
    // the country filter of SetMaksuRiigiFilter.
    newDataSet(
        m_quMaksuTeateGr, kTrMaksustamine,
        QStringLiteral(
            "SELECT G.RIIGI_KOOD, G.MK_TEATE_GR_KOOD, G.MK_TEATE_GR_NIMI, G.TEATE_ART_ID, A.ART_NIMI, "
            "G.MK_TEATE_GR_NIMI_2 FROM MAKSUTEATE_GRUPID G LEFT JOIN ARTIKKEL A ON A.ART_ID = G.TEATE_ART_ID "
            "ORDER BY G.RIIGI_KOOD, G.MK_TEATE_GR_KOOD"));
    m_dsMaksuTeateGr = std::make_unique<zq::db::DataSource>(m_quMaksuTeateGr.get());
    // A group row has four bank id columns, and each needs a join under its own alias. For i = 2
    // the loop adds P2.PANGA_NIMI AS PANGA_NIMI_K2 and joins on P2.PANK_ID =
    // MAKSU_LIIGI_GR.PANK_ID_K2. The left joins keep a group that has no bank.
    QString banks, joins;
    for (int i = 1; i <= 4; ++i) {
        banks +=
            QStringLiteral(", P%1.PANGA_NIMI AS PANGA_NIMI_K%1, P%1.PANGA_KOOD AS PANGA_KOOD_K%1").arg(i);
        joins += QStringLiteral(" LEFT JOIN PANGAD P%1 ON P%1.PANK_ID = MAKSU_LIIGI_GR.PANK_ID_K%1").arg(i);
    }
    newDataSet(
        m_quMaksuLiigiGr, kTrMaksustamine,
        QStringLiteral("SELECT MAKSU_LIIGI_GR.*%1 FROM MAKSU_LIIGI_GR%2 ORDER BY MAKSU_LIIGI_GR.RIIGI_KOOD, "
                       "MAKSU_LIIGI_GR.MK_TEATE_GR_KOOD, MAKSU_LIIGI_GR.ML_GR_KOOD")
            .arg(banks, joins));
    newDataSet(m_quMaksuLiigid, kTrMaksustamine,
               QStringLiteral("SELECT * FROM MAKSU_LIIGID ORDER BY RIIGI_KOOD, ML_GR_KOOD, ML_KOOD"));
    m_dsMaksuLiigid = std::make_unique<zq::db::DataSource>(m_quMaksuLiigid.get());
    newDataSet(m_quMaksuLiigiArvut, kTrMaksustamine,
               QStringLiteral(
                   "SELECT * FROM MAKSU_LIIGI_ARVUTUS WHERE RIIGI_KOOD = :RIIGI_KOOD AND ML_KOOD = :ML_KOOD "
                   "ORDER BY KEHTIV_ALATES"));
    m_quMaksuLiigiArvut->setMasterSource(m_dsMaksuLiigid.get());
    newDataSet(m_quMaksuEttemArvut, kTrMaksustamine,
               QStringLiteral("SELECT * FROM MAKSU_ETTEM_ARVUT ORDER BY MAKSUKOGUJA_KOOD, KPLAAN_ID"));
    newDataSet(m_quMaksuKonst, kTrMaksustamine,
               QStringLiteral(
                   "SELECT MAKSU_KONST_ID, MAKSU_KONST_KOOD, KIRJELDUS, KEHTIV_ALATES, VAARTUS, VAL_KOOD, "
                   "RIIGI_KOOD FROM MAKSU_KONSTANDID ORDER BY MAKSU_KONST_KOOD"));
    // The column list repeats the SELECT above; a column added there must be added here too if its
    // edits are to be saved.
    m_quMaksuKonst->setUpdateSql(tableUpdateSql(
        QStringLiteral("MAKSU_KONSTANDID"),
        QStringLiteral("MAKSU_KONST_ID;MAKSU_KONST_KOOD;KIRJELDUS;KEHTIV_ALATES;VAARTUS;VAL_KOOD;RIIGI_KOOD"),
        QStringLiteral("MAKSU_KONST_ID")));
    m_quMaksuKonst->setGeneratorField({QStringLiteral("MAKSU_KONST_ID"),
                                       QStringLiteral("GEN_MAKSU_KONSTANDID_ID"), 1, GeneratorApply::OnPost});
    // The handler reads m_maksuRiik when a record is tested, so it is set only once. Codes are
    // compared trimmed but case-sensitively: for "EE" a row with "EE " passes and one with "ee"
    // does not.
    for (zq::db::QueryDataSet* ds : {m_quMaksuTeateGr.get(), m_quMaksuLiigiGr.get(), m_quMaksuLiigid.get()})
        ds->onFilterRecord = [this](zq::db::DataSet& d, bool& accept) {
            accept = d.value(QStringLiteral("RIIGI_KOOD")).toString().trimmed() == m_maksuRiik;
        };
}

void TTaxLists::SetMaksuRiigiFilter(const QString& riigiKood) {
    const QString code = riigiKood.trimmed();
    if (code == m_maksuRiik)
        return;
    // Stored before the lists are switched, because their filter handler reads it.
    m_maksuRiik = code;
    for (zq::db::QueryDataSet* ds : {m_quMaksuLiigid.get(), m_quMaksuLiigiGr.get(), m_quMaksuTeateGr.get()}) {
        // Switching off first makes a move from one country to another a real change of state, not
        // true set over true. With an empty code the filter stays off; the handler would otherwise
        // accept only rows without a country.
        ds->setFiltered(false);
        if (!code.isEmpty())
            ds->setFiltered(true);
    }
}

// Null gives empty text, unlike a stored 0, which reads "(ei ole)"; a code outside 0 to 3 shows
// "?". The display flag is ignored, so the text is the same for display and editing.
void TTaxLists::TaiendavTmvMinLiikGetText(zq::db::Field& field, QString& text, bool) {
    if (field.isNull()) {
        text.clear();
        return;
    }
    switch (field.asInteger()) {
    case 0:
        text = _("(ei ole)");
        break;
    case 1:
        text = _("Tööõnnet.kutsehaigushüvit.");
        break;
    case 2:
        text = _("Täiend.kogum.pens.fond");
        break;
    case 3:
        text = _("Pensioniväljamakse");
        break;
    default:
        text = QStringLiteral("?");
    }
}

void TTaxLists::TaiendavTmvMinLiikSetText(zq::db::Field& field, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        field.clear();
        return;
    }
    // The position in this list is the stored code, so its order must match the cases in
    // TaiendavTmvMinLiikGetText: "pensioniväljamakse", in any letter case, is found at index 3 and
    // stores 3.
    const QStringList names = {_("(ei ole)"), _("Tööõnnet.kutsehaigushüvit."), _("Täiend.kogum.pens.fond"),
                               _("Pensioniväljamakse")};
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(t, Qt::CaseInsensitive) == 0) {
            field.setValue(i);
            return;
        }
    // Text that matches no name is read as a number, so the code itself can be typed.
    field.setValue(TextToInt(t));
}

} // namespace zq::maindata
