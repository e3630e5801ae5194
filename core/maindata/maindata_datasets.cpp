#include "core/maindata/maindata.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/update_sql.h"
#include "core/util/translation.h"

// The classifier datasets of the main data module. Each is bound to one of
// the module's transactions; central ones exist while the central database
// is connected, company ones while a company is open. They open on demand
// (the lists that show them), except the company's read-only
// balance-calculation list, which is kept open with the company.

using zq::db::RefreshStatement;
using zq::db::tableUpdateSql;

namespace {

enum TrSlot {
    kTrDefault = 0,
    kTrMaksustamine,
    kTrFirmad,
    kTrIsikuKlassif,
    kTrTsd,
    kTrIsikuDok,
    kTrBuild = 10,
    kTrBaasAndmed,
    kTrFirmaDok,
    kTrSetupParams,
};

void chainAfterOpen(zq::db::DataSet& ds, std::function<void(zq::db::DataSet&)> setup) {
    auto previous = ds.afterOpen;
    ds.afterOpen = [previous, setup](zq::db::DataSet& d) {
        setup(d);
        if (previous)
            previous(d);
    };
}

void label(zq::db::DataSet& ds, const char* field, const QString& text, bool required = false) {
    if (zq::db::Field* f = ds.findField(QString::fromLatin1(field))) {
        f->setDisplayLabel(text);
        f->setRequired(required);
    }
}

void require(zq::db::DataSet& ds, std::initializer_list<const char*> fields) {
    for (const char* name : fields)
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)))
            f->setRequired(true);
}

} // namespace

// New rows of a detail dataset take the link columns (the select's
// parameters) from the master's current row.
void TdmMainData::FillFromMaster(zq::db::DataSet& ds) {
    auto* q = qobject_cast<zq::db::QueryDataSet*>(&ds);
    zq::db::DataSet* master = ds.masterDataSet();
    if (!q || !master || !master->isActive())
        return;
    for (const QString& name : q->paramNames()) {
        zq::db::Field* own = ds.findField(name);
        zq::db::Field* from = master->findField(name);
        if (own && from && own->isNull())
            own->setValue(from->value());
    }
}

zq::db::QueryDataSet* TdmMainData::NewDataSet(zq::db::QueryDataSet*& member, int transaction,
                                              const QString& sql) {
    member = new zq::db::QueryDataSet(this);
    member->setSql(sql);
    FDataSets.append({member, transaction});
    return member;
}

void TdmMainData::CreateDatasets() {
    CreateFirmadDatasets();
    CreateChartDatasets();
    CreateClassifierDatasets();
    CreateDescriptionDatasets();
    CreateTsdDatasets();
    CreateTaxDatasets();
    CreatePersonDatasets();
    CreateFirmaDatasets();
}

void TdmMainData::CreateFirmadDatasets() {
    using zq::db::DataSource;
    using zq::db::GeneratorApply;
    // The company list and its companions (one transaction, posted mark).
    NewDataSet(quFirmad, kTrFirmad, QStringLiteral("SELECT * FROM FIRMAD ORDER BY FIR_KOOD"));
    NewDataSet(quAktiivneFirma, kTrFirmad, QStringLiteral("SELECT * FROM FIRMAD WHERE FIR_KOOD = :FIR_KOOD"));
    const QString firmaCols = QStringLiteral(
        "PREFIKS;NIMI;OMVORM;MARGE;FIR_KOGUNIMI;AADR;POSTAADR;KONTORIAADR;EPOST;WWW;TELEFON;FAX;JUHT_NIMI;"
        "JUHT_PERE;"
        "ALLA_NIMI;ALLA_PERE;RAAMV_NIMI;RAAMV_PERE;RIIGI_KOOD;REGUL_RIIGI_KOOD;REGNR;KMREGNR;KMREG_KUUP;"
        "KMREG_KUSTUT_KUUP;CN8;KPLAAN_ID;VIITE_NR_PIKKUS;PV_AMORDI_PER;MAKSU_VIITENR_YLDINE");
    for (zq::db::QueryDataSet* ds : {quFirmad, quAktiivneFirma}) {
        zq::db::UpdateSql u = tableUpdateSql(QStringLiteral("FIRMAD"), firmaCols, QStringLiteral("FIR_KOOD"),
                                             RefreshStatement::None);
        u.insertSql.clear(); // new companies are made by the administration, not in this list
        u.deleteSql.clear();
        ds->setUpdateSql(u);
    }
    dsFirmad = new DataSource(quFirmad, this);
    NewDataSet(quKPlaanTyyp, kTrFirmad, QStringLiteral("SELECT * FROM KPLAAN_TYYP ORDER BY KPLAAN_ID"));
    struct Companion {
        zq::db::QueryDataSet** member;
        const char* table;
        const char* columns;
        const char* key;
        const char* generator;
        const char* order;
    };
    const Companion companions[] = {
        {&quFirKontIsik, "PART_KONT", "PART_KONT_ID;FIR_KOOD;ISIK_NIMI;AMET;TEL;TEL2;E_POST;FAX",
         "PART_KONT_ID", "GEN_PART_KONT_ID", "ISIK_NIMI"},
        {&quFirMajAastad, "MAJ_AASTAD", "MAJ_AASTA_ID;FIR_KOOD;MA_ALGUS;MA_LOPP", "MAJ_AASTA_ID",
         "GEN_MAJ_AASTAD_ID", "MA_ALGUS"},
        {&quFirPvArveleAlamp, "PV_ARVELE_ALAMPIIR",
         "PV_ARVELE_ALAMPIIR_ID;FIR_KOOD;KEHTIV_ALATES;SUMMA;VAL_KOOD", "PV_ARVELE_ALAMPIIR_ID",
         "GEN_PV_ARVELE_ALAMPIIR_ID", "KEHTIV_ALATES"},
        {&quFirJuhtAjalugu, "FIR_JUHT_AJALUGU",
         "FIR_JUHT_AJALUGU_ID;FIR_KOOD;EESNIMI;PERENIMI;ISIKUKOOD;AMET;ALATES;KUNI", "FIR_JUHT_AJALUGU_ID",
         "GEN_FIR_JUHT_AJALUGU_ID", "ALATES"},
        {&quFirKontrolorAjalugu, "FIR_KONTROLOR_AJALUGU",
         "FIR_KONTROLOR_AJALUGU_ID;FIR_KOOD;NIMI;REGNR;ALATES;KUNI", "FIR_KONTROLOR_AJALUGU_ID",
         "GEN_FIR_KONTROLOR_AJALUGU_ID", "ALATES"},
        {&quFirVolitused, "FIR_VOLITUSED", "FIR_VOLITUS_ID;FIR_KOOD;VOLITATU_NIMI;ISIKUKOOD;SISU;ALATES;KUNI",
         "FIR_VOLITUS_ID", "GEN_FIR_VOLITUSED_ID", "ALATES"},
    };
    for (const Companion& c : companions) {
        auto* ds = NewDataSet(*c.member, kTrFirmad,
                              QStringLiteral("SELECT * FROM %1 WHERE FIR_KOOD = :FIR_KOOD ORDER BY %2")
                                  .arg(QString::fromLatin1(c.table), QString::fromLatin1(c.order)));
        ds->setUpdateSql(tableUpdateSql(QString::fromLatin1(c.table), QString::fromLatin1(c.columns),
                                        QString::fromLatin1(c.key)));
        ds->setGeneratorField(
            {QString::fromLatin1(c.key), QString::fromLatin1(c.generator), 1, GeneratorApply::OnPost});
        ds->setMasterSource(dsFirmad);
        ds->onNewRecord = [this](zq::db::DataSet& d) { FillFromMaster(d); };
    }
    NewDataSet(
        quFirMaksuLiigid, kTrFirmad,
        QStringLiteral("SELECT FM.*, G.ML_GR_NIMI FROM FIRMA_MAKSULIIGID FM LEFT JOIN MAKSU_LIIGI_GR G "
                       "ON G.RIIGI_KOOD = FM.RIIGI_KOOD AND G.ML_GR_KOOD = FM.ML_GR_KOOD "
                       "WHERE FM.FIR_KOOD = :FIR_KOOD ORDER BY FM.ML_GR_KOOD"));
    quFirMaksuLiigid->setUpdateSql(tableUpdateSql(
        QStringLiteral("FIRMA_MAKSULIIGID"),
        QStringLiteral(
            "FIRMA_MAKSULIIK_ID;FIR_KOOD;RIIGI_KOOD;ML_GR_KOOD;MAKSU_VIITENUMBER;VIIVISE_VIITENUMBER"),
        QStringLiteral("FIRMA_MAKSULIIK_ID"), RefreshStatement::None));
    quFirMaksuLiigid->setGeneratorField({QStringLiteral("FIRMA_MAKSULIIK_ID"),
                                         QStringLiteral("GEN_FIRMA_MAKSULIIGID_ID"), 1,
                                         GeneratorApply::OnPost});
    quFirMaksuLiigid->setMasterSource(dsFirmad);
    quFirMaksuLiigid->onNewRecord = [this](zq::db::DataSet& d) { FillFromMaster(d); };
    for (zq::db::QueryDataSet* ds :
         {quFirmad, quAktiivneFirma, quFirKontIsik, quFirMajAastad, quFirPvArveleAlamp, quFirJuhtAjalugu,
          quFirKontrolorAjalugu, quFirVolitused, quFirMaksuLiigid}) {
        ds->afterPost = [this](zq::db::DataSet&) { FFirmadPosted = true; };
        if (ds != quFirmad && ds != quAktiivneFirma)
            ds->afterDelete = [this](zq::db::DataSet&) { FFirmadPosted = true; };
    }
}

void TdmMainData::CreateChartDatasets() {
    using zq::db::DataSource;
    using zq::db::GeneratorApply;
    // Chart-dependent lists (parameter KPLAAN_ID).
    NewDataSet(
        quProbleemiKontod, kTrDefault,
        QStringLiteral("SELECT * FROM PROBLEEMI_KONTOD WHERE KPLAAN_ID = :KPLAAN_ID ORDER BY KONTO_NR"));
    NewDataSet(quSeotudKontod, kTrDefault,
               QStringLiteral("SELECT KONTO_NR FROM VALI_SOLTUVAD_KONTOD(:KONTO, :KPLAAN_ID)"));
    NewDataSet(quArtKontKlassid, kTrDefault,
               QStringLiteral(
                   "SELECT * FROM ART_KONT_KLASSID WHERE KPLAAN_ID = :KPLAAN_ID ORDER BY ART_KONT_KLASS_ID"));
    NewDataSet(
        dsYldOmaKapitKl, kTrDefault,
        QStringLiteral("SELECT OMAKAPIT_KOOD, OMAKAPIT_NIMI, DEFAULT_IN, KPLAAN_ID FROM OMAKAPIT_KLASS "
                       "WHERE KPLAAN_ID = :KPLAAN_ID ORDER BY OMAKAPIT_KOOD"));
    NewDataSet(dsPVKlassYld, kTrDefault,
               QStringLiteral("SELECT PVK_KOOD, PVK_NIMI, KPLAAN_ID, DEFAULT_IN FROM PV_KLASS "
                              "WHERE KPLAAN_ID = :KPLAAN_ID ORDER BY PVK_KOOD"));
}

void TdmMainData::CreateClassifierDatasets() {
    using zq::db::DataSource;
    using zq::db::GeneratorApply;
    NewDataSet(
        quEmtakid, kTrMaksustamine,
        QStringLiteral("SELECT E.*, P.PATH_NAME FROM EMTAKID E "
                       "LEFT JOIN GET_EMTAK_PATH_NAME(E.EMTAK_KOOD) P ON 1 = 1 ORDER BY E.EMTAK_KOOD"));
    NewDataSet(
        quYldRiigid, kTrMaksustamine,
        QStringLiteral(
            "SELECT RIIGI_KOOD, RIIGI_NIMI, RIIGI_NIMI_ENG, ON_EU, ON_SEPA, ON_IBAN, RIIGI_ISO_KOOD_3, "
            "RIIGI_ISO_NUMBER_3 FROM RIIGID ORDER BY RIIGI_KOOD"));
    quYldRiigid->setUpdateSql(
        tableUpdateSql(QStringLiteral("RIIGID"),
                       QStringLiteral("RIIGI_KOOD;RIIGI_NIMI;RIIGI_NIMI_ENG;ON_EU;ON_SEPA;ON_IBAN;"
                                      "RIIGI_ISO_KOOD_3;RIIGI_ISO_NUMBER_3"),
                       QStringLiteral("RIIGI_KOOD")));
    chainAfterOpen(*quYldRiigid, [this](zq::db::DataSet& d) {
        require(d, {"RIIGI_KOOD", "RIIGI_NIMI"});
        for (const char* flag : {"ON_EU", "ON_SEPA", "ON_IBAN"})
            if (zq::db::Field* f = d.findField(QString::fromLatin1(flag)))
                BindBoolJahEi(*f);
    });

    struct Simple {
        zq::db::QueryDataSet** member;
        const char* sql;
    };
    const Simple simple[] = {
        {&quTorTootamLiigid,
         "SELECT TOR_TOOT_LIIK_ID, TOR_TOOT_LIIK_NIMI FROM TOR_TOOT_LIIGID ORDER BY TOR_TOOT_LIIK_ID"},
        {&quIntraStatTehLiik, "SELECT * FROM ISTAT_TEH_LIIK ORDER BY ISTAT_TEH_LIIK_KOOD"},
        {&quIncoterms, "SELECT * FROM INCOTERMS ORDER BY INCOTERM_KOOD"},
        {&quTranspordiLiigid, "SELECT * FROM TRANSPORDI_LIIK ORDER BY TRANSP_LIIK_ID"},
        {&quArtKnYhikud, "SELECT * FROM ART_KN_YHIKUD ORDER BY KN_YHIK_KOOD"},
        {&quSeotuseLiigid, "SELECT * FROM SEOTUSELIIGID ORDER BY SEOTUSELIIK_ID"},
        {&quYhinguVormYld, "SELECT * FROM YHINGU_VORM ORDER BY YHINGU_VORM_KOOD"},
        {&quKmdAruTyyp, "SELECT * FROM KMD_ARU_TYYP ORDER BY KMD_ARU_TYYP_ID"},
        {&quSelDefKMMaar, "SELECT * FROM KM_MAARAD WHERE DEFAULT_IN = 1 ORDER BY RIIGI_KOOD, KOOD"},
    };
    for (const Simple& s : simple)
        NewDataSet(*s.member, kTrDefault, QString::fromLatin1(s.sql));

    NewDataSet(quPKontoLiigidYld, kTrDefault,
               QStringLiteral("SELECT PK_LIIK_KOOD, PK_LIIK_NIMI, LUBATUD_ARVEL, "
                              "PK_LIIK_NIMI_ENG FROM PANGAKONTO_LIIK ORDER BY PK_LIIK_KOOD"));
    quPKontoLiigidYld->setUpdateSql(
        tableUpdateSql(QStringLiteral("PANGAKONTO_LIIK"),
                       QStringLiteral("PK_LIIK_KOOD;PK_LIIK_NIMI;LUBATUD_ARVEL;PK_LIIK_NIMI_ENG"),
                       QStringLiteral("PK_LIIK_KOOD")));
    quPKontoLiigidYld->onNewRecord = [](zq::db::DataSet& d) {
        d.setValue(QStringLiteral("LUBATUD_ARVEL"), 1);
    };
    chainAfterOpen(*quPKontoLiigidYld, [this](zq::db::DataSet& d) {
        label(d, "PK_LIIK_KOOD", _("Kood"), true);
        label(d, "PK_LIIK_NIMI", _("Nimetus"), true);
        label(d, "LUBATUD_ARVEL", _("Lubatud arvel"));
        label(d, "PK_LIIK_NIMI_ENG", _("Nimetus_English"));
        if (zq::db::Field* f = d.findField(QStringLiteral("LUBATUD_ARVEL")))
            BindBoolJahEi(*f);
    });
    dsPKontoLiigidYld = new DataSource(quPKontoLiigidYld, this);
}

void TdmMainData::CreateDescriptionDatasets() {
    using zq::db::DataSource;
    using zq::db::GeneratorApply;
    // Descriptions.
    NewDataSet(quYldEkrVorm, kTrDefault,
               QStringLiteral("select DOK_KLASS, VORM_ID, VORM_NIMI, VORM_SISU from EKRAANIVORMID"));
    quYldEkrVorm->setUpdateSql(tableUpdateSql(QStringLiteral("EKRAANIVORMID"),
                                              QStringLiteral("VORM_ID;VORM_NIMI;VORM_SISU;DOK_KLASS"),
                                              QStringLiteral("VORM_ID")));
    quYldEkrVorm->setGeneratorField(
        {QStringLiteral("VORM_ID"), QStringLiteral("VORM_ID_GEN"), 1, GeneratorApply::OnPost});
    dsYldEkrVorm = new DataSource(quYldEkrVorm, this);
    NewDataSet(quYldKonteering, kTrDefault,
               QStringLiteral("select KONT_ID, KONT_SISU, KONTO_NIMI, KPLAAN_ID from KONTEERINGUD"));
    quYldKonteering->setUpdateSql(tableUpdateSql(QStringLiteral("KONTEERINGUD"),
                                                 QStringLiteral("KONT_ID;KONT_SISU;KONTO_NIMI;KPLAAN_ID"),
                                                 QStringLiteral("KONT_ID")));
    quYldKonteering->setGeneratorField(
        {QStringLiteral("KONT_ID"), QStringLiteral("KONT_ID_GEN"), 1, GeneratorApply::OnPost});
    dsYldKonteering = new DataSource(quYldKonteering, this);
    NewDataSet(quImpDll, kTrDefault,
               QStringLiteral("SELECT DLL_ID, DLL_NAME, DLL_BIN, DLL_VERSION, DLL_SIGNATURE FROM IMP_DLL"));
    quImpDll->setUpdateSql(tableUpdateSql(QStringLiteral("IMP_DLL"),
                                          QStringLiteral("DLL_ID;DLL_NAME;DLL_BIN;DLL_VERSION;DLL_SIGNATURE"),
                                          QStringLiteral("DLL_ID")));
}

void TdmMainData::CreateTsdDatasets() {
    using zq::db::DataSource;
    using zq::db::GeneratorApply;
    // Tax return definitions (one transaction for the four).
    NewDataSet(
        quTsdAruTyyp, kTrTsd,
        QStringLiteral(
            "SELECT T.*, A.ART_NIMI FROM TSD_ARU_TYYP T LEFT JOIN ARTIKKEL A ON A.ART_ID = T.TEENUS_ART_ID "
            "ORDER BY T.TSD_ARU_TYYP_ID"));
    dsTsdAruTyyp = new DataSource(quTsdAruTyyp, this);
    chainAfterOpen(*quTsdAruTyyp, [this](zq::db::DataSet& d) {
        if (zq::db::Field* f = d.findField(QStringLiteral("TSD_ARU_KLASS"))) {
            f->setDisplayLabel(QStringLiteral("TSD_2015_FORMAAT"));
            BindBoolJahEi(*f);
        }
    });
    NewDataSet(quTsdMain, kTrTsd,
               QStringLiteral(
                   "SELECT * FROM TSD_MAIN WHERE TSD_ARU_TYYP_ID = :TSD_ARU_TYYP_ID ORDER BY ROW_SYMBOL"));
    quTsdMain->setMasterSource(dsTsdAruTyyp);
    dsTsdMain = new DataSource(quTsdMain, this);
    NewDataSet(
        quTsdMainDet, kTrTsd,
        QStringLiteral("SELECT * FROM TSD_MAIN_DET WHERE TSD_MAIN_ID = :TSD_MAIN_ID ORDER BY TULULIIK_KOOD"));
    quTsdMainDet->setMasterSource(dsTsdMain);
    NewDataSet(
        quTsdLisa1, kTrTsd,
        QStringLiteral(
            "SELECT * FROM TSD_L1_KOOD WHERE TSD_ARU_TYYP_ID = :TSD_ARU_TYYP_ID ORDER BY TULULIIK_KOOD"));
    quTsdLisa1->setMasterSource(dsTsdAruTyyp);
    chainAfterOpen(*quTsdLisa1, [this](zq::db::DataSet& d) {
        if (zq::db::Field* f = d.findField(QStringLiteral("TAIENDAV_TMV_MIN_LIIK"))) {
            f->onGetText = [this](zq::db::Field& x, QString& t, bool disp) {
                TaiendavTmvMinLiikGetText(x, t, disp);
            };
            f->onSetText = [this](zq::db::Field& x, const QString& t) { TaiendavTmvMinLiikSetText(x, t); };
        }
    });
}

void TdmMainData::CreateTaxDatasets() {
    using zq::db::DataSource;
    using zq::db::GeneratorApply;
    // Tax kinds and notices (taxation transaction); the first three share
    // the country filter of SetMaksuRiigiFilter.
    NewDataSet(
        quMaksuTeateGr, kTrMaksustamine,
        QStringLiteral(
            "SELECT G.RIIGI_KOOD, G.MK_TEATE_GR_KOOD, G.MK_TEATE_GR_NIMI, G.TEATE_ART_ID, A.ART_NIMI, "
            "G.MK_TEATE_GR_NIMI_2 FROM MAKSUTEATE_GRUPID G LEFT JOIN ARTIKKEL A ON A.ART_ID = G.TEATE_ART_ID "
            "ORDER BY G.RIIGI_KOOD, G.MK_TEATE_GR_KOOD"));
    dsMaksuTeateGr = new DataSource(quMaksuTeateGr, this);
    QString banks, joins;
    for (int i = 1; i <= 4; ++i) {
        banks +=
            QStringLiteral(", P%1.PANGA_NIMI AS PANGA_NIMI_K%1, P%1.PANGA_KOOD AS PANGA_KOOD_K%1").arg(i);
        joins += QStringLiteral(" LEFT JOIN PANGAD P%1 ON P%1.PANK_ID = MAKSU_LIIGI_GR.PANK_ID_K%1").arg(i);
    }
    NewDataSet(
        quMaksuLiigiGr, kTrMaksustamine,
        QStringLiteral("SELECT MAKSU_LIIGI_GR.*%1 FROM MAKSU_LIIGI_GR%2 ORDER BY MAKSU_LIIGI_GR.RIIGI_KOOD, "
                       "MAKSU_LIIGI_GR.MK_TEATE_GR_KOOD, MAKSU_LIIGI_GR.ML_GR_KOOD")
            .arg(banks, joins));
    NewDataSet(quMaksuLiigid, kTrMaksustamine,
               QStringLiteral("SELECT * FROM MAKSU_LIIGID ORDER BY RIIGI_KOOD, ML_GR_KOOD, ML_KOOD"));
    dsMaksuLiigid = new DataSource(quMaksuLiigid, this);
    NewDataSet(quMaksuLiigiArvut, kTrMaksustamine,
               QStringLiteral(
                   "SELECT * FROM MAKSU_LIIGI_ARVUTUS WHERE RIIGI_KOOD = :RIIGI_KOOD AND ML_KOOD = :ML_KOOD "
                   "ORDER BY KEHTIV_ALATES"));
    quMaksuLiigiArvut->setMasterSource(dsMaksuLiigid);
    NewDataSet(quMaksuEttemArvut, kTrMaksustamine,
               QStringLiteral("SELECT * FROM MAKSU_ETTEM_ARVUT ORDER BY MAKSUKOGUJA_KOOD, KPLAAN_ID"));
    NewDataSet(quMaksuKonst, kTrMaksustamine,
               QStringLiteral(
                   "SELECT MAKSU_KONST_ID, MAKSU_KONST_KOOD, KIRJELDUS, KEHTIV_ALATES, VAARTUS, VAL_KOOD, "
                   "RIIGI_KOOD FROM MAKSU_KONSTANDID ORDER BY MAKSU_KONST_KOOD"));
    quMaksuKonst->setUpdateSql(tableUpdateSql(
        QStringLiteral("MAKSU_KONSTANDID"),
        QStringLiteral("MAKSU_KONST_ID;MAKSU_KONST_KOOD;KIRJELDUS;KEHTIV_ALATES;VAARTUS;VAL_KOOD;RIIGI_KOOD"),
        QStringLiteral("MAKSU_KONST_ID")));
    quMaksuKonst->setGeneratorField({QStringLiteral("MAKSU_KONST_ID"),
                                     QStringLiteral("GEN_MAKSU_KONSTANDID_ID"), 1, GeneratorApply::OnPost});
    for (zq::db::QueryDataSet* ds : {quMaksuTeateGr, quMaksuLiigiGr, quMaksuLiigid})
        ds->onFilterRecord = [this](zq::db::DataSet& d, bool& accept) {
            accept = d.value(QStringLiteral("RIIGI_KOOD")).toString().trimmed() == FMaksuRiik;
        };
}

void TdmMainData::CreatePersonDatasets() {
    using zq::db::DataSource;
    using zq::db::GeneratorApply;
    // Person classifiers.
    NewDataSet(
        quIsikuDokLiigid, kTrIsikuDok,
        QStringLiteral("SELECT ISIK_DOK_KOOD, ISIK_DOK_NIMI FROM ISIK_DOK_LIIGID ORDER BY ISIK_DOK_KOOD"));
    quIsikuDokLiigid->setUpdateSql(tableUpdateSql(QStringLiteral("ISIK_DOK_LIIGID"),
                                                  QStringLiteral("ISIK_DOK_KOOD;ISIK_DOK_NIMI"),
                                                  QStringLiteral("ISIK_DOK_KOOD")));
    chainAfterOpen(*quIsikuDokLiigid, [](zq::db::DataSet& d) {
        require(d, {"ISIK_DOK_KOOD", "ISIK_DOK_NIMI"});
    });
    NewDataSet(
        quHaridusTasemed, kTrIsikuDok,
        QStringLiteral(
            "SELECT HARID_TASE_KOOD, HARID_TASE_NIMI FROM HARIDUSTASE_LIIGID ORDER BY HARID_TASE_KOOD"));
    quHaridusTasemed->setUpdateSql(tableUpdateSql(QStringLiteral("HARIDUSTASE_LIIGID"),
                                                  QStringLiteral("HARID_TASE_KOOD;HARID_TASE_NIMI"),
                                                  QStringLiteral("HARID_TASE_KOOD")));
    chainAfterOpen(*quHaridusTasemed, [](zq::db::DataSet& d) {
        require(d, {"HARID_TASE_KOOD", "HARID_TASE_NIMI"});
    });
    NewDataSet(quTLLopetamLiigid, kTrIsikuKlassif,
               QStringLiteral("SELECT TL_LOPET_LIIK_KOOD, TL_LOPET_LIIK_NIMI, TOR_TL_LOPET_KOOD, RIIGI_KOOD "
                              "FROM TL_LOPETAM_LIIGID ORDER BY RIIGI_KOOD, TL_LOPET_LIIK_KOOD"));
    quTLLopetamLiigid->setUpdateSql(
        tableUpdateSql(QStringLiteral("TL_LOPETAM_LIIGID"),
                       QStringLiteral("TL_LOPET_LIIK_KOOD;TL_LOPET_LIIK_NIMI;TOR_TL_LOPET_KOOD;RIIGI_KOOD"),
                       QStringLiteral("RIIGI_KOOD;TL_LOPET_LIIK_KOOD")));
    chainAfterOpen(*quTLLopetamLiigid, [](zq::db::DataSet& d) {
        require(d, {"TL_LOPET_LIIK_KOOD", "TL_LOPET_LIIK_NIMI", "RIIGI_KOOD"});
    });

    NewDataSet(quCN8Yld, kTrDefault,
               QStringLiteral("SELECT CN8, NIMI, ALATES_AASTA, KUNI_AASTA FROM CN8_KOOD ORDER BY CN8"));
    quCN8Yld->setUpdateSql(tableUpdateSql(QStringLiteral("CN8_KOOD"),
                                          QStringLiteral("CN8;NIMI;ALATES_AASTA;KUNI_AASTA"),
                                          QStringLiteral("CN8")));
    chainAfterOpen(*quCN8Yld, [](zq::db::DataSet& d) {
        label(d, "CN8", _("Kood"), true);
        label(d, "NIMI", _("Kirjeldus"));
    });
    NewDataSet(quLDokSaldoArvutYld, kTrDefault,
               QStringLiteral("SELECT LDSA_YLD_ID, LDSA_NIMI, LDSA_NIMI_2, LDSA_KONTOD, LDSA_D_K, KPLAAN_ID "
                              "FROM LDOK_SALDO_ARVUTUS ORDER BY LDSA_YLD_ID"));
    quLDokSaldoArvutYld->setUpdateSql(
        tableUpdateSql(QStringLiteral("LDOK_SALDO_ARVUTUS"),
                       QStringLiteral("LDSA_YLD_ID;LDSA_NIMI;LDSA_NIMI_2;LDSA_KONTOD;LDSA_D_K;KPLAAN_ID"),
                       QStringLiteral("LDSA_YLD_ID")));
    quLDokSaldoArvutYld->setGeneratorField({QStringLiteral("LDSA_YLD_ID"),
                                            QStringLiteral("GEN_LDOK_SALDO_ARVUTUS_ID"), 1,
                                            GeneratorApply::OnPost});
    quLDokSaldoArvutYld->afterPost = [this](zq::db::DataSet&) { SetLDokSaldoArvutYldMuutunud(); };
    quLDokSaldoArvutYld->afterDelete = [this](zq::db::DataSet&) { SetLDokSaldoArvutYldMuutunud(); };

    // Authorities: business register, tax office, health insurance fund.
    zq::db::QueryDataSet** asut[] = {&quAmetiAsut1, &quAmetiAsut2, &quAmetiAsut3};
    zq::db::DataSource** asutDs[] = {&dsAmetiAsut1LU, &dsAmetiAsut2LU, &dsAmetiAsut3LU};
    for (int i = 0; i < 3; ++i) {
        NewDataSet(
            *asut[i], kTrDefault,
            QStringLiteral("SELECT * FROM AMETIASUTUSED WHERE ASUTUSE_LIIK = %1 ORDER BY NIMI").arg(i + 1));
        *asutDs[i] = new DataSource(*asut[i], this);
    }
}

void TdmMainData::BindCentralDatasets() {
    trTsd = std::make_unique<zq::db::Transaction>(dbMainData);
    trIsikuDok = std::make_unique<zq::db::Transaction>(dbMainData);
    zq::db::Transaction* slots[] = {trDefault.get(),      trMaksustamine.get(), trFirmad.get(),
                                    trIsikuKlassif.get(), trTsd.get(),          trIsikuDok.get()};
    for (auto& [ds, slot] : FDataSets)
        if (slot < kTrBuild)
            ds->setTransaction(slots[slot]);
}

void TdmMainData::UnbindCentralDatasets() {
    for (auto& [ds, slot] : FDataSets)
        if (slot < kTrBuild) {
            ds->close();
            ds->setTransaction(nullptr);
        }
    trTsd.reset();
    trIsikuDok.reset();
    FFirmadPosted = false;
}

void TdmMainData::BindFirmaDatasets() {
    zq::db::Transaction* slots[] = {trBuild.get(), trBaasAndmed.get(), trFirmaDok.get(), trSetupParams.get()};
    for (auto& [ds, slot] : FDataSets)
        if (slot >= kTrBuild)
            ds->setTransaction(slots[slot - kTrBuild]);
}

void TdmMainData::UnbindFirmaDatasets() {
    for (auto& [ds, slot] : FDataSets)
        if (slot >= kTrBuild) {
            ds->close();
            ds->setTransaction(nullptr);
        }
}

void TdmMainData::OpenKeskbaasAndmed() {
    quFirmad->open();
    quKPlaanTyyp->open();
    for (zq::db::QueryDataSet* ds : {quFirKontIsik, quFirMajAastad, quFirPvArveleAlamp, quFirMaksuLiigid})
        ds->open();
}

void TdmMainData::CommitFirmad(bool retaining) {
    auto& tr = Tr(trFirmad);
    if (tr.isActive()) {
        if (retaining)
            tr.commitRetaining();
        else
            tr.commit();
    }
    if (!retaining)
        for (zq::db::QueryDataSet* ds : {quFirmad, quAktiivneFirma, quKPlaanTyyp, quFirJuhtAjalugu})
            ds->close();
    FFirmadPosted = false;
}

void TdmMainData::RollbackFirmad(bool retaining) {
    auto& tr = Tr(trFirmad);
    if (tr.isActive()) {
        if (retaining)
            tr.rollbackRetaining();
        else
            tr.rollback();
    }
    if (!retaining)
        for (zq::db::QueryDataSet* ds : {quFirmad, quAktiivneFirma, quKPlaanTyyp, quFirJuhtAjalugu})
            ds->close();
    FFirmadPosted = false;
}

void TdmMainData::SetMaksuRiigiFilter(const QString& riigiKood) {
    const QString code = riigiKood.trimmed();
    if (code == FMaksuRiik)
        return;
    FMaksuRiik = code;
    for (zq::db::QueryDataSet* ds : {quMaksuLiigid, quMaksuLiigiGr, quMaksuTeateGr}) {
        ds->setFiltered(false);
        if (!code.isEmpty())
            ds->setFiltered(true);
    }
}
