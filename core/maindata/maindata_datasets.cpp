#include "core/maindata/maindata.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/update_sql.h"
#include "core/util/translation.h"

using namespace zq::util;

namespace zq::maindata {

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
void TdmMainData::fillFromMaster(zq::db::DataSet& ds) {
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

zq::db::QueryDataSet* TdmMainData::NewDataSet(std::unique_ptr<zq::db::QueryDataSet>& member, int transaction,
                                              const QString& sql) {
    member = std::make_unique<zq::db::QueryDataSet>();
    member->setSql(sql);
    m_dataSets.append({member.get(), transaction});
    return member.get();
}

void TdmMainData::CreateDatasets() {
    createFirmadDatasets();
    createChartDatasets();
    createClassifierDatasets();
    createDescriptionDatasets();
    createTsdDatasets();
    createTaxDatasets();
    createPersonDatasets();
    createFirmaDatasets();
}

void TdmMainData::createFirmadDatasets() {
    using zq::db::DataSource;
    using zq::db::GeneratorApply;
    // The company list and its companions (one transaction, posted mark).
    NewDataSet(m_quFirmad, kTrFirmad, QStringLiteral("SELECT * FROM FIRMAD ORDER BY FIR_KOOD"));
    NewDataSet(m_quAktiivneFirma, kTrFirmad,
               QStringLiteral("SELECT * FROM FIRMAD WHERE FIR_KOOD = :FIR_KOOD"));
    const QString firmaCols = QStringLiteral(
        "PREFIKS;NIMI;OMVORM;MARGE;FIR_KOGUNIMI;AADR;POSTAADR;KONTORIAADR;EPOST;WWW;TELEFON;FAX;JUHT_NIMI;"
        "JUHT_PERE;"
        "ALLA_NIMI;ALLA_PERE;RAAMV_NIMI;RAAMV_PERE;RIIGI_KOOD;REGUL_RIIGI_KOOD;REGNR;KMREGNR;KMREG_KUUP;"
        "KMREG_KUSTUT_KUUP;CN8;KPLAAN_ID;VIITE_NR_PIKKUS;PV_AMORDI_PER;MAKSU_VIITENR_YLDINE;OSS_ERIKORD_"
        "ALATES;"
        "OSS_ERIKORD_KUNI;IOSS_ERIKORD_ALATES;IOSS_ERIKORD_KUNI;VOES_NR;IOSS_NR;INV_APIKEY;"
        "MAKSE_T_ETTEM_TEHING;FIR_CHECK_ID_CARD;EVREGNR;KAPITALI_LIIK_NIMI;AKTSIAD_ARV;AKTSIAD_VAARTUS;"
        "AKTSIAD_ARV_REGTA;AKTSIAD_VAARTUS_REGTA;OSAKUD_ARV;OSAKUD_NIMIVAARTUSED;OSAKUD_ARV_REGTA;"
        "OSAKUD_NIMIVAARTUSED_REGTA;MAKAEG;MAKSUAMETI_ASUTUS;ARIREGISTRI_ASUTUS;HAIGEKASSA_ASUTUS;"
        "FIR_OMANIK_ASUKOHT_RPTS;FIR_GLN;FIR_TELEMA_ID");
    for (zq::db::QueryDataSet* ds : {m_quFirmad.get(), m_quAktiivneFirma.get()}) {
        zq::db::UpdateSql u = tableUpdateSql(QStringLiteral("FIRMAD"), firmaCols, QStringLiteral("FIR_KOOD"),
                                             RefreshStatement::None);
        u.insertSql.clear(); // new companies are made by the administration, not in this list
        u.deleteSql.clear();
        ds->setUpdateSql(u);
        // What a refused value is called: the card's captions of its parts.
        chainAfterOpen(*ds, [](zq::db::DataSet& d) {
            label(d, "AKTSIAD_ARV", _("Aktsiad: arv"));
            label(d, "AKTSIAD_VAARTUS", _("Aktsiad: nimiväärtus"));
            label(d, "AKTSIAD_ARV_REGTA", _("Registreerimata aktsiad: arv"));
            label(d, "AKTSIAD_VAARTUS_REGTA", _("Registreerimata aktsiad: nimiväärtus"));
            label(d, "OSAKUD_ARV", _("Osad: arv"));
            label(d, "OSAKUD_NIMIVAARTUSED", _("Osad: nimiväärtused"));
            label(d, "OSAKUD_ARV_REGTA", _("Registreerimata osad: arv"));
            label(d, "OSAKUD_NIMIVAARTUSED_REGTA", _("Registreerimata osad: nimiväärtused"));
            label(d, "FIR_GLN", _("GLN"));
            label(d, "FIR_TELEMA_ID", _("Telema ID"));
        });
    }
    m_dsFirmad = std::make_unique<zq::db::DataSource>(m_quFirmad.get());
    NewDataSet(m_quKPlaanTyyp, kTrFirmad, QStringLiteral("SELECT * FROM KPLAAN_TYYP ORDER BY KPLAAN_ID"));
    struct Companion {
        std::unique_ptr<zq::db::QueryDataSet>* member;
        const char* table;
        const char* columns;
        const char* key;
        const char* generator;
        const char* order;
    };
    const Companion companions[] = {
        {&m_quFirKontIsik, "PART_KONT", "PART_KONT_ID;FIR_KOOD;ISIK_NIMI;AMET;TEL;TEL2;E_POST;FAX",
         "PART_KONT_ID", "GEN_PART_KONT_ID", "ISIK_NIMI"},
        {&m_quFirMajAastad, "MAJ_AASTAD", "MAJ_AASTA_ID;FIR_KOOD;MA_ALGUS;MA_LOPP", "MAJ_AASTA_ID",
         "GEN_MAJ_AASTAD_ID", "MA_ALGUS"},
        {&m_quFirPvArveleAlamp, "PV_ARVELE_ALAMPIIR",
         "PV_ARVELE_ALAMPIIR_ID;FIR_KOOD;KEHTIV_ALATES;SUMMA;VAL_KOOD", "PV_ARVELE_ALAMPIIR_ID",
         "GEN_PV_ARVELE_ALAMPIIR_ID", "KEHTIV_ALATES"},
        {&m_quFirJuhtAjalugu, "FIR_JUHT_AJALUGU",
         "FIR_JUHT_AJALUGU_ID;FIR_KOOD;EESNIMI;PERENIMI;ISIKUKOOD;AMET;ALATES;KUNI", "FIR_JUHT_AJALUGU_ID",
         "GEN_FIR_JUHT_AJALUGU_ID", "ALATES"},
        {&m_quFirKontrolorAjalugu, "FIR_KONTROLOR_AJALUGU",
         "FIR_KONTROLOR_AJALUGU_ID;FIR_KOOD;NIMI;REGNR;ALATES;KUNI", "FIR_KONTROLOR_AJALUGU_ID",
         "GEN_FIR_KONTROLOR_AJALUGU_ID", "ALATES"},
        {&m_quFirVolitused, "FIR_VOLITUSED",
         "FIR_VOLITUS_ID;FIR_KOOD;VOLITATU_NIMI;ISIKUKOOD;SISU;ALATES;KUNI", "FIR_VOLITUS_ID",
         "GEN_FIR_VOLITUSED_ID", "ALATES"},
    };
    for (const Companion& c : companions) {
        auto* ds = NewDataSet(*c.member, kTrFirmad,
                              QStringLiteral("SELECT * FROM %1 WHERE FIR_KOOD = :FIR_KOOD ORDER BY %2")
                                  .arg(QString::fromLatin1(c.table), QString::fromLatin1(c.order)));
        ds->setUpdateSql(tableUpdateSql(QString::fromLatin1(c.table), QString::fromLatin1(c.columns),
                                        QString::fromLatin1(c.key)));
        ds->setGeneratorField(
            {QString::fromLatin1(c.key), QString::fromLatin1(c.generator), 1, GeneratorApply::OnPost});
        ds->setMasterSource(m_dsFirmad.get());
        ds->onNewRecord = [this](zq::db::DataSet& d) { fillFromMaster(d); };
    }
    NewDataSet(
        m_quFirMaksuLiigid, kTrFirmad,
        QStringLiteral("SELECT FM.*, G.ML_GR_NIMI FROM FIRMA_MAKSULIIGID FM LEFT JOIN MAKSU_LIIGI_GR G "
                       "ON G.RIIGI_KOOD = FM.RIIGI_KOOD AND G.ML_GR_KOOD = FM.ML_GR_KOOD "
                       "WHERE FM.FIR_KOOD = :FIR_KOOD ORDER BY FM.ML_GR_KOOD"));
    m_quFirMaksuLiigid->setUpdateSql(tableUpdateSql(
        QStringLiteral("FIRMA_MAKSULIIGID"),
        QStringLiteral(
            "FIRMA_MAKSULIIK_ID;FIR_KOOD;RIIGI_KOOD;ML_GR_KOOD;MAKSU_VIITENUMBER;VIIVISE_VIITENUMBER"),
        QStringLiteral("FIRMA_MAKSULIIK_ID"), RefreshStatement::None));
    m_quFirMaksuLiigid->setGeneratorField({QStringLiteral("FIRMA_MAKSULIIK_ID"),
                                           QStringLiteral("GEN_FIRMA_MAKSULIIGID_ID"), 1,
                                           GeneratorApply::OnPost});
    m_quFirMaksuLiigid->setMasterSource(m_dsFirmad.get());
    m_quFirMaksuLiigid->onNewRecord = [this](zq::db::DataSet& d) { fillFromMaster(d); };
    // The company card's grids: these columns, with these captions.
    zq::db::showGridColumnsOnOpen(*m_quFirKontIsik, {{"ISIK_NIMI", "Nimi"},
                                                     {"AMET", "Amet"},
                                                     {"TEL", "Telefon"},
                                                     {"TEL2", "Telefon 2"},
                                                     {"E_POST", "E-post"},
                                                     {"FAX", "Faks"}});
    zq::db::showGridColumnsOnOpen(*m_quFirMajAastad, {{"MA_ALGUS", "Algus"}, {"MA_LOPP", "Lõpp"}});
    zq::db::showGridColumnsOnOpen(*m_quFirMaksuLiigid, {{"ML_GR_KOOD", "Kood"},
                                                        {"ML_GR_NIMI", "Maksuliik"},
                                                        {"MAKSU_VIITENUMBER", "Maksu viitenumber"},
                                                        {"VIIVISE_VIITENUMBER", "Viivise viitenumber"}});
    zq::db::showGridColumnsOnOpen(
        *m_quFirPvArveleAlamp,
        {{"KEHTIV_ALATES", "Kehtiv alates"}, {"SUMMA", "Summa"}, {"VAL_KOOD", "Valuuta"}});
    chainAfterOpen(*m_quFirPvArveleAlamp, [](zq::db::DataSet& d) {
        if (zq::db::Field* summa = d.findField(QStringLiteral("SUMMA")))
            summa->setDisplayFormat(QStringLiteral("#,##0.00"));
    });
    for (zq::db::QueryDataSet* ds :
         {m_quFirmad.get(), m_quAktiivneFirma.get(), m_quFirKontIsik.get(), m_quFirMajAastad.get(),
          m_quFirPvArveleAlamp.get(), m_quFirJuhtAjalugu.get(), m_quFirKontrolorAjalugu.get(),
          m_quFirVolitused.get(), m_quFirMaksuLiigid.get()}) {
        ds->afterPost = [this](zq::db::DataSet&) { m_firmadPosted = true; };
        if (ds != m_quFirmad.get() && ds != m_quAktiivneFirma.get())
            ds->afterDelete = [this](zq::db::DataSet&) { m_firmadPosted = true; };
    }
}

void TdmMainData::createChartDatasets() {
    using zq::db::DataSource;
    using zq::db::GeneratorApply;
    // Chart-dependent lists (parameter KPLAAN_ID).
    NewDataSet(
        m_quProbleemiKontod, kTrDefault,
        QStringLiteral("SELECT * FROM PROBLEEMI_KONTOD WHERE KPLAAN_ID = :KPLAAN_ID ORDER BY KONTO_NR"));
    NewDataSet(m_quSeotudKontod, kTrDefault,
               QStringLiteral("SELECT KONTO_NR FROM VALI_SOLTUVAD_KONTOD(:KONTO, :KPLAAN_ID)"));
    NewDataSet(m_quArtKontKlassid, kTrDefault,
               QStringLiteral(
                   "SELECT * FROM ART_KONT_KLASSID WHERE KPLAAN_ID = :KPLAAN_ID ORDER BY ART_KONT_KLASS_ID"));
    NewDataSet(
        m_dsYldOmaKapitKl, kTrDefault,
        QStringLiteral("SELECT OMAKAPIT_KOOD, OMAKAPIT_NIMI, DEFAULT_IN, KPLAAN_ID FROM OMAKAPIT_KLASS "
                       "WHERE KPLAAN_ID = :KPLAAN_ID ORDER BY OMAKAPIT_KOOD"));
    NewDataSet(m_dsPVKlassYld, kTrDefault,
               QStringLiteral("SELECT PVK_KOOD, PVK_NIMI, KPLAAN_ID, DEFAULT_IN FROM PV_KLASS "
                              "WHERE KPLAAN_ID = :KPLAAN_ID ORDER BY PVK_KOOD"));
}

// The captions of the classifier lists the pick lists show.
void TdmMainData::labelClassifierLists() {
    using zq::db::setDisplayLabelsOnOpen;
    setDisplayLabelsOnOpen(*m_dsYldOmaKapitKl, {{"OMAKAPIT_KOOD", "Kood"},
                                                {"OMAKAPIT_NIMI", "Nimetus"},
                                                {"DEFAULT_IN", "Vaikimisi"},
                                                {"KPLAAN_ID", "Kontoplaan"}});
    setDisplayLabelsOnOpen(*m_dsPVKlassYld, {{"PVK_KOOD", "Kood"},
                                             {"PVK_NIMI", "Nimetus"},
                                             {"DEFAULT_IN", "Vaikimisi"},
                                             {"KPLAAN_ID", "Kontoplaan"}});
    setDisplayLabelsOnOpen(*m_quTorTootamLiigid,
                           {{"TOR_TOOT_LIIK_ID", "Kood"}, {"TOR_TOOT_LIIK_NIMI", "Nimetus"}});
    setDisplayLabelsOnOpen(*m_quIntraStatTehLiik,
                           {{"ISTAT_TEH_LIIK_KOOD", "Kood"}, {"ISTAT_TEH_LIIK_NIMI", "Nimetus"}});
    setDisplayLabelsOnOpen(*m_quIncoterms, {{"INCOTERM_KOOD", "Kood"},
                                            {"INCOTERM_NIMI", "Nimetus"},
                                            {"INCOTERM_NIMI_2", "Nimetus 2"},
                                            {"INCOTERM_KOHT", "Koht"}});
    setDisplayLabelsOnOpen(*m_quTranspordiLiigid,
                           {{"TRANSP_LIIK_ID", "Kood"}, {"TRANSP_LIIK_NIMI", "Nimetus"}});
    setDisplayLabelsOnOpen(
        *m_quArtKnYhikud,
        {{"KN_YHIK_KOOD", "Kood"}, {"KN_MOOTYHIK", "Mõõtühik"}, {"KN_YHIK_NIMI", "Nimetus"}});
    setDisplayLabelsOnOpen(*m_quSeotuseLiigid, {{"SEOTUSELIIK_ID", "Kood"}, {"SEOTUSELIIK_NIMI", "Nimetus"}});
    setDisplayLabelsOnOpen(
        *m_quYhinguVormYld,
        {{"YHINGU_VORM_KOOD", "Kood"}, {"YHINGU_VORM_NIMI", "Nimetus"}, {"LYHEND", "Lühend"}});
    setDisplayLabelsOnOpen(*m_quArtKontKlassid,
                           {{"ART_KONT_KLASS_ID", "Kood"},
                            {"KPLAAN_ID", "Kontoplaan"},
                            {"ART_KONT_KLASS_NIMI", "Nimetus"},
                            {"ART_KULUKONTO", "Kulukonto"},
                            {"ART_LAOKONTO", "Laokonto"},
                            {"ART_TULUKONTO", "Tulukonto"},
                            {"ART_TULUKONTO_EKSP", "Tulukonto eksport"},
                            {"ART_TULUKONTO_EL", "Tulukonto EL"},
                            {"ART_TULUKONTO_EIKMKR", "Tulukonto EL mitte-KMKR"},
                            {"VAIKIMISI_LADUSTATUD", "Vaikimisi laos arvestatavale"},
                            {"VAIKIMISI_MITTELADUST", "Vaikimisi laos mittearvestatavale"}});
}

void TdmMainData::createClassifierDatasets() {
    using zq::db::DataSource;
    using zq::db::GeneratorApply;
    NewDataSet(
        m_quEmtakid, kTrMaksustamine,
        QStringLiteral("SELECT E.*, P.PATH_NAME FROM EMTAKID E "
                       "LEFT JOIN GET_EMTAK_PATH_NAME(E.EMTAK_KOOD) P ON 1 = 1 ORDER BY E.EMTAK_KOOD"));
    NewDataSet(
        m_quYldRiigid, kTrMaksustamine,
        QStringLiteral(
            "SELECT RIIGI_KOOD, RIIGI_NIMI, RIIGI_NIMI_ENG, ON_EU, ON_SEPA, ON_IBAN, RIIGI_ISO_KOOD_3, "
            "RIIGI_ISO_NUMBER_3 FROM RIIGID ORDER BY RIIGI_KOOD"));
    m_quYldRiigid->setUpdateSql(
        tableUpdateSql(QStringLiteral("RIIGID"),
                       QStringLiteral("RIIGI_KOOD;RIIGI_NIMI;RIIGI_NIMI_ENG;ON_EU;ON_SEPA;ON_IBAN;"
                                      "RIIGI_ISO_KOOD_3;RIIGI_ISO_NUMBER_3"),
                       QStringLiteral("RIIGI_KOOD")));
    chainAfterOpen(*m_quYldRiigid, [this](zq::db::DataSet& d) {
        zq::db::setDisplayLabels(d, {{"RIIGI_KOOD", "Kood"},
                                     {"RIIGI_NIMI", "Nimi"},
                                     {"RIIGI_NIMI_ENG", "Nimi inglise keeles"},
                                     {"ON_EU", "EL"},
                                     {"ON_SEPA", "SEPA"},
                                     {"ON_IBAN", "IBAN"},
                                     {"RIIGI_ISO_KOOD_3", "ISO kood"},
                                     {"RIIGI_ISO_NUMBER_3", "ISO number"}});
        require(d, {"RIIGI_KOOD", "RIIGI_NIMI"});
        for (const char* flag : {"ON_EU", "ON_SEPA", "ON_IBAN"})
            if (zq::db::Field* f = d.findField(QString::fromLatin1(flag)))
                bindBoolJahEi(*f);
    });

    struct Simple {
        std::unique_ptr<zq::db::QueryDataSet>* member;
        const char* sql;
    };
    const Simple simple[] = {
        {&m_quTorTootamLiigid,
         "SELECT TOR_TOOT_LIIK_ID, TOR_TOOT_LIIK_NIMI FROM TOR_TOOT_LIIGID ORDER BY TOR_TOOT_LIIK_ID"},
        {&m_quIntraStatTehLiik, "SELECT * FROM ISTAT_TEH_LIIK ORDER BY ISTAT_TEH_LIIK_KOOD"},
        {&m_quIncoterms, "SELECT * FROM INCOTERMS ORDER BY INCOTERM_KOOD"},
        {&m_quTranspordiLiigid, "SELECT * FROM TRANSPORDI_LIIK ORDER BY TRANSP_LIIK_ID"},
        {&m_quArtKnYhikud, "SELECT * FROM ART_KN_YHIKUD ORDER BY KN_YHIK_KOOD"},
        {&m_quSeotuseLiigid, "SELECT * FROM SEOTUSELIIGID ORDER BY SEOTUSELIIK_ID"},
        {&m_quYhinguVormYld, "SELECT * FROM YHINGU_VORM ORDER BY YHINGU_VORM_KOOD"},
        {&m_quKmdAruTyyp, "SELECT * FROM KMD_ARU_TYYP ORDER BY KMD_ARU_TYYP_ID"},
        {&m_quSelDefKMMaar, "SELECT * FROM KM_MAARAD WHERE DEFAULT_IN = 1 ORDER BY RIIGI_KOOD, KOOD"},
    };
    for (const Simple& s : simple)
        NewDataSet(*s.member, kTrDefault, QString::fromLatin1(s.sql));
    labelClassifierLists();

    NewDataSet(m_quPKontoLiigidYld, kTrDefault,
               QStringLiteral("SELECT PK_LIIK_KOOD, PK_LIIK_NIMI, LUBATUD_ARVEL, "
                              "PK_LIIK_NIMI_ENG FROM PANGAKONTO_LIIK ORDER BY PK_LIIK_KOOD"));
    m_quPKontoLiigidYld->setUpdateSql(
        tableUpdateSql(QStringLiteral("PANGAKONTO_LIIK"),
                       QStringLiteral("PK_LIIK_KOOD;PK_LIIK_NIMI;LUBATUD_ARVEL;PK_LIIK_NIMI_ENG"),
                       QStringLiteral("PK_LIIK_KOOD")));
    m_quPKontoLiigidYld->onNewRecord = [](zq::db::DataSet& d) {
        d.setValue(QStringLiteral("LUBATUD_ARVEL"), 1);
    };
    chainAfterOpen(*m_quPKontoLiigidYld, [this](zq::db::DataSet& d) {
        label(d, "PK_LIIK_KOOD", _("Kood"), true);
        label(d, "PK_LIIK_NIMI", _("Nimetus"), true);
        label(d, "LUBATUD_ARVEL", _("Lubatud arvel"));
        label(d, "PK_LIIK_NIMI_ENG", _("Nimetus_English"));
        if (zq::db::Field* f = d.findField(QStringLiteral("LUBATUD_ARVEL")))
            bindBoolJahEi(*f);
    });
    m_dsPKontoLiigidYld = std::make_unique<zq::db::DataSource>(m_quPKontoLiigidYld.get());
}

void TdmMainData::createDescriptionDatasets() {
    using zq::db::DataSource;
    using zq::db::GeneratorApply;
    // Descriptions.
    NewDataSet(m_quYldEkrVorm, kTrDefault,
               QStringLiteral("select DOK_KLASS, VORM_ID, VORM_NIMI, VORM_SISU from EKRAANIVORMID"));
    m_quYldEkrVorm->setUpdateSql(tableUpdateSql(QStringLiteral("EKRAANIVORMID"),
                                                QStringLiteral("VORM_ID;VORM_NIMI;VORM_SISU;DOK_KLASS"),
                                                QStringLiteral("VORM_ID")));
    m_quYldEkrVorm->setGeneratorField(
        {QStringLiteral("VORM_ID"), QStringLiteral("VORM_ID_GEN"), 1, GeneratorApply::OnPost});
    m_dsYldEkrVorm = std::make_unique<zq::db::DataSource>(m_quYldEkrVorm.get());
    NewDataSet(m_quYldTrykiVorm, kTrDefault,
               QStringLiteral("select DOK_KLASS, VORM_ID, VORM_NIMI, VORM_SISU, LAST_MOD from TRYKIVORMID"));
    m_quYldTrykiVorm->setUpdateSql(tableUpdateSql(QStringLiteral("TRYKIVORMID"),
                                                  QStringLiteral("VORM_ID;VORM_NIMI;VORM_SISU;DOK_KLASS"),
                                                  QStringLiteral("VORM_ID")));
    m_quYldTrykiVorm->setGeneratorField(
        {QStringLiteral("VORM_ID"), QStringLiteral("GEN_TRYKIVORMID_ID"), 1, GeneratorApply::OnPost});
    m_dsYldTrykiVorm = std::make_unique<zq::db::DataSource>(m_quYldTrykiVorm.get());
    NewDataSet(m_quYldLAru, kTrDefault,
               QStringLiteral("select ARU_BIN, ARU_NIMI, ARU_TIITEL, ARU_TYYP, L_ARU_ID from L_ARU"));
    m_quYldLAru->setUpdateSql(tableUpdateSql(QStringLiteral("L_ARU"),
                                             QStringLiteral("ARU_BIN;ARU_NIMI;ARU_TIITEL;ARU_TYYP;L_ARU_ID"),
                                             QStringLiteral("L_ARU_ID")));
    m_quYldLAru->setGeneratorField(
        {QStringLiteral("L_ARU_ID"), QStringLiteral("GEN_L_ARU_ID"), 1, GeneratorApply::OnPost});
    m_dsYldLAru = std::make_unique<zq::db::DataSource>(m_quYldLAru.get());
    NewDataSet(m_quYldKonteering, kTrDefault,
               QStringLiteral("select KONT_ID, KONT_SISU, KONTO_NIMI, KPLAAN_ID from KONTEERINGUD"));
    m_quYldKonteering->setUpdateSql(tableUpdateSql(QStringLiteral("KONTEERINGUD"),
                                                   QStringLiteral("KONT_ID;KONT_SISU;KONTO_NIMI;KPLAAN_ID"),
                                                   QStringLiteral("KONT_ID")));
    m_quYldKonteering->setGeneratorField(
        {QStringLiteral("KONT_ID"), QStringLiteral("KONT_ID_GEN"), 1, GeneratorApply::OnPost});
    m_dsYldKonteering = std::make_unique<zq::db::DataSource>(m_quYldKonteering.get());
    NewDataSet(m_quImpDll, kTrDefault,
               QStringLiteral("SELECT DLL_ID, DLL_NAME, DLL_BIN, DLL_VERSION, DLL_SIGNATURE FROM IMP_DLL"));
    m_quImpDll->setUpdateSql(tableUpdateSql(
        QStringLiteral("IMP_DLL"), QStringLiteral("DLL_ID;DLL_NAME;DLL_BIN;DLL_VERSION;DLL_SIGNATURE"),
        QStringLiteral("DLL_ID")));
}

void TdmMainData::createTsdDatasets() {
    using zq::db::DataSource;
    using zq::db::GeneratorApply;
    // Tax return definitions (one transaction for the four).
    NewDataSet(
        m_quTsdAruTyyp, kTrTsd,
        QStringLiteral(
            "SELECT T.*, A.ART_NIMI FROM TSD_ARU_TYYP T LEFT JOIN ARTIKKEL A ON A.ART_ID = T.TEENUS_ART_ID "
            "ORDER BY T.TSD_ARU_TYYP_ID"));
    m_dsTsdAruTyyp = std::make_unique<zq::db::DataSource>(m_quTsdAruTyyp.get());
    chainAfterOpen(*m_quTsdAruTyyp, [this](zq::db::DataSet& d) {
        if (zq::db::Field* f = d.findField(QStringLiteral("TSD_ARU_KLASS"))) {
            f->setDisplayLabel(QStringLiteral("TSD_2015_FORMAAT"));
            bindBoolJahEi(*f);
        }
    });
    NewDataSet(m_quTsdMain, kTrTsd,
               QStringLiteral(
                   "SELECT * FROM TSD_MAIN WHERE TSD_ARU_TYYP_ID = :TSD_ARU_TYYP_ID ORDER BY ROW_SYMBOL"));
    m_quTsdMain->setMasterSource(m_dsTsdAruTyyp.get());
    m_dsTsdMain = std::make_unique<zq::db::DataSource>(m_quTsdMain.get());
    NewDataSet(
        m_quTsdMainDet, kTrTsd,
        QStringLiteral("SELECT * FROM TSD_MAIN_DET WHERE TSD_MAIN_ID = :TSD_MAIN_ID ORDER BY TULULIIK_KOOD"));
    m_quTsdMainDet->setMasterSource(m_dsTsdMain.get());
    NewDataSet(
        m_quTsdLisa1, kTrTsd,
        QStringLiteral(
            "SELECT * FROM TSD_L1_KOOD WHERE TSD_ARU_TYYP_ID = :TSD_ARU_TYYP_ID ORDER BY TULULIIK_KOOD"));
    m_quTsdLisa1->setMasterSource(m_dsTsdAruTyyp.get());
    chainAfterOpen(*m_quTsdLisa1, [this](zq::db::DataSet& d) {
        if (zq::db::Field* f = d.findField(QStringLiteral("TAIENDAV_TMV_MIN_LIIK"))) {
            f->onGetText = [this](zq::db::Field& x, QString& t, bool disp) {
                TaiendavTmvMinLiikGetText(x, t, disp);
            };
            f->onSetText = [this](zq::db::Field& x, const QString& t) { TaiendavTmvMinLiikSetText(x, t); };
        }
    });
}

void TdmMainData::createTaxDatasets() {
    using zq::db::DataSource;
    using zq::db::GeneratorApply;
    // Tax kinds and notices (taxation transaction); the first three share
    // the country filter of SetMaksuRiigiFilter.
    NewDataSet(
        m_quMaksuTeateGr, kTrMaksustamine,
        QStringLiteral(
            "SELECT G.RIIGI_KOOD, G.MK_TEATE_GR_KOOD, G.MK_TEATE_GR_NIMI, G.TEATE_ART_ID, A.ART_NIMI, "
            "G.MK_TEATE_GR_NIMI_2 FROM MAKSUTEATE_GRUPID G LEFT JOIN ARTIKKEL A ON A.ART_ID = G.TEATE_ART_ID "
            "ORDER BY G.RIIGI_KOOD, G.MK_TEATE_GR_KOOD"));
    m_dsMaksuTeateGr = std::make_unique<zq::db::DataSource>(m_quMaksuTeateGr.get());
    QString banks, joins;
    for (int i = 1; i <= 4; ++i) {
        banks +=
            QStringLiteral(", P%1.PANGA_NIMI AS PANGA_NIMI_K%1, P%1.PANGA_KOOD AS PANGA_KOOD_K%1").arg(i);
        joins += QStringLiteral(" LEFT JOIN PANGAD P%1 ON P%1.PANK_ID = MAKSU_LIIGI_GR.PANK_ID_K%1").arg(i);
    }
    NewDataSet(
        m_quMaksuLiigiGr, kTrMaksustamine,
        QStringLiteral("SELECT MAKSU_LIIGI_GR.*%1 FROM MAKSU_LIIGI_GR%2 ORDER BY MAKSU_LIIGI_GR.RIIGI_KOOD, "
                       "MAKSU_LIIGI_GR.MK_TEATE_GR_KOOD, MAKSU_LIIGI_GR.ML_GR_KOOD")
            .arg(banks, joins));
    NewDataSet(m_quMaksuLiigid, kTrMaksustamine,
               QStringLiteral("SELECT * FROM MAKSU_LIIGID ORDER BY RIIGI_KOOD, ML_GR_KOOD, ML_KOOD"));
    m_dsMaksuLiigid = std::make_unique<zq::db::DataSource>(m_quMaksuLiigid.get());
    NewDataSet(m_quMaksuLiigiArvut, kTrMaksustamine,
               QStringLiteral(
                   "SELECT * FROM MAKSU_LIIGI_ARVUTUS WHERE RIIGI_KOOD = :RIIGI_KOOD AND ML_KOOD = :ML_KOOD "
                   "ORDER BY KEHTIV_ALATES"));
    m_quMaksuLiigiArvut->setMasterSource(m_dsMaksuLiigid.get());
    NewDataSet(m_quMaksuEttemArvut, kTrMaksustamine,
               QStringLiteral("SELECT * FROM MAKSU_ETTEM_ARVUT ORDER BY MAKSUKOGUJA_KOOD, KPLAAN_ID"));
    NewDataSet(m_quMaksuKonst, kTrMaksustamine,
               QStringLiteral(
                   "SELECT MAKSU_KONST_ID, MAKSU_KONST_KOOD, KIRJELDUS, KEHTIV_ALATES, VAARTUS, VAL_KOOD, "
                   "RIIGI_KOOD FROM MAKSU_KONSTANDID ORDER BY MAKSU_KONST_KOOD"));
    m_quMaksuKonst->setUpdateSql(tableUpdateSql(
        QStringLiteral("MAKSU_KONSTANDID"),
        QStringLiteral("MAKSU_KONST_ID;MAKSU_KONST_KOOD;KIRJELDUS;KEHTIV_ALATES;VAARTUS;VAL_KOOD;RIIGI_KOOD"),
        QStringLiteral("MAKSU_KONST_ID")));
    m_quMaksuKonst->setGeneratorField({QStringLiteral("MAKSU_KONST_ID"),
                                       QStringLiteral("GEN_MAKSU_KONSTANDID_ID"), 1, GeneratorApply::OnPost});
    for (zq::db::QueryDataSet* ds : {m_quMaksuTeateGr.get(), m_quMaksuLiigiGr.get(), m_quMaksuLiigid.get()})
        ds->onFilterRecord = [this](zq::db::DataSet& d, bool& accept) {
            accept = d.value(QStringLiteral("RIIGI_KOOD")).toString().trimmed() == m_maksuRiik;
        };
}

void TdmMainData::createPersonDatasets() {
    using zq::db::DataSource;
    using zq::db::GeneratorApply;
    // Person classifiers.
    NewDataSet(
        m_quIsikuDokLiigid, kTrIsikuDok,
        QStringLiteral("SELECT ISIK_DOK_KOOD, ISIK_DOK_NIMI FROM ISIK_DOK_LIIGID ORDER BY ISIK_DOK_KOOD"));
    m_quIsikuDokLiigid->setUpdateSql(tableUpdateSql(QStringLiteral("ISIK_DOK_LIIGID"),
                                                    QStringLiteral("ISIK_DOK_KOOD;ISIK_DOK_NIMI"),
                                                    QStringLiteral("ISIK_DOK_KOOD")));
    chainAfterOpen(*m_quIsikuDokLiigid, [](zq::db::DataSet& d) {
        require(d, {"ISIK_DOK_KOOD", "ISIK_DOK_NIMI"});
    });
    NewDataSet(
        m_quHaridusTasemed, kTrIsikuDok,
        QStringLiteral(
            "SELECT HARID_TASE_KOOD, HARID_TASE_NIMI FROM HARIDUSTASE_LIIGID ORDER BY HARID_TASE_KOOD"));
    m_quHaridusTasemed->setUpdateSql(tableUpdateSql(QStringLiteral("HARIDUSTASE_LIIGID"),
                                                    QStringLiteral("HARID_TASE_KOOD;HARID_TASE_NIMI"),
                                                    QStringLiteral("HARID_TASE_KOOD")));
    chainAfterOpen(*m_quHaridusTasemed, [](zq::db::DataSet& d) {
        require(d, {"HARID_TASE_KOOD", "HARID_TASE_NIMI"});
    });
    NewDataSet(m_quTLLopetamLiigid, kTrIsikuKlassif,
               QStringLiteral("SELECT TL_LOPET_LIIK_KOOD, TL_LOPET_LIIK_NIMI, TOR_TL_LOPET_KOOD, RIIGI_KOOD "
                              "FROM TL_LOPETAM_LIIGID ORDER BY RIIGI_KOOD, TL_LOPET_LIIK_KOOD"));
    m_quTLLopetamLiigid->setUpdateSql(
        tableUpdateSql(QStringLiteral("TL_LOPETAM_LIIGID"),
                       QStringLiteral("TL_LOPET_LIIK_KOOD;TL_LOPET_LIIK_NIMI;TOR_TL_LOPET_KOOD;RIIGI_KOOD"),
                       QStringLiteral("RIIGI_KOOD;TL_LOPET_LIIK_KOOD")));
    chainAfterOpen(*m_quTLLopetamLiigid, [](zq::db::DataSet& d) {
        require(d, {"TL_LOPET_LIIK_KOOD", "TL_LOPET_LIIK_NIMI", "RIIGI_KOOD"});
    });

    NewDataSet(m_quCN8Yld, kTrDefault,
               QStringLiteral("SELECT CN8, NIMI, ALATES_AASTA, KUNI_AASTA FROM CN8_KOOD ORDER BY CN8"));
    m_quCN8Yld->setUpdateSql(tableUpdateSql(QStringLiteral("CN8_KOOD"),
                                            QStringLiteral("CN8;NIMI;ALATES_AASTA;KUNI_AASTA"),
                                            QStringLiteral("CN8")));
    chainAfterOpen(*m_quCN8Yld, [](zq::db::DataSet& d) {
        label(d, "CN8", _("Kood"), true);
        label(d, "NIMI", _("Kirjeldus"));
    });
    NewDataSet(m_quLDokSaldoArvutYld, kTrDefault,
               QStringLiteral("SELECT LDSA_YLD_ID, LDSA_NIMI, LDSA_NIMI_2, LDSA_KONTOD, LDSA_D_K, KPLAAN_ID "
                              "FROM LDOK_SALDO_ARVUTUS ORDER BY LDSA_YLD_ID"));
    m_quLDokSaldoArvutYld->setUpdateSql(
        tableUpdateSql(QStringLiteral("LDOK_SALDO_ARVUTUS"),
                       QStringLiteral("LDSA_YLD_ID;LDSA_NIMI;LDSA_NIMI_2;LDSA_KONTOD;LDSA_D_K;KPLAAN_ID"),
                       QStringLiteral("LDSA_YLD_ID")));
    m_quLDokSaldoArvutYld->setGeneratorField({QStringLiteral("LDSA_YLD_ID"),
                                              QStringLiteral("GEN_LDOK_SALDO_ARVUTUS_ID"), 1,
                                              GeneratorApply::OnPost});
    m_quLDokSaldoArvutYld->afterPost = [this](zq::db::DataSet&) { SetLDokSaldoArvutYldMuutunud(); };
    m_quLDokSaldoArvutYld->afterDelete = [this](zq::db::DataSet&) { SetLDokSaldoArvutYldMuutunud(); };

    // Authorities: business register, tax office, health insurance fund,
    // under the names the company card's look-ups show.
    std::unique_ptr<zq::db::QueryDataSet>* asut[] = {&m_quAmetiAsut1, &m_quAmetiAsut2, &m_quAmetiAsut3};
    std::unique_ptr<zq::db::DataSource>* asutDs[] = {&m_dsAmetiAsut1LU, &m_dsAmetiAsut2LU, &m_dsAmetiAsut3LU};
    for (int i = 0; i < 3; ++i) {
        NewDataSet(*asut[i], kTrDefault,
                   QStringLiteral("SELECT AMETIASUTUS_ID AS AM_ASUT_ID, NIMI AS ASUTUSE_NIMI, "
                                  "AADRESS AS ASUTUSE_AADRESS, REGNR, RIIGI_KOOD FROM AMETIASUTUSED "
                                  "WHERE ASUTUSE_LIIK = %1 ORDER BY NIMI")
                       .arg(i + 1));
        *asutDs[i] = std::make_unique<DataSource>(asut[i]->get());
    }
}

void TdmMainData::bindCentralDatasets() {
    m_trTsd = std::make_unique<zq::db::Transaction>(dbMainData);
    m_trIsikuDok = std::make_unique<zq::db::Transaction>(dbMainData);
    zq::db::Transaction* slots[] = {m_trDefault.get(),      m_trMaksustamine.get(), m_trFirmad.get(),
                                    m_trIsikuKlassif.get(), m_trTsd.get(),          m_trIsikuDok.get()};
    for (auto& [ds, slot] : m_dataSets)
        if (slot < kTrBuild)
            ds->setTransaction(slots[slot]);
}

void TdmMainData::unbindCentralDatasets() {
    for (auto& [ds, slot] : m_dataSets)
        if (slot < kTrBuild) {
            ds->close();
            ds->setTransaction(nullptr);
        }
    m_trTsd.reset();
    m_trIsikuDok.reset();
    m_firmadPosted = false;
}

void TdmMainData::bindFirmaDatasets() {
    zq::db::Transaction* slots[] = {m_trBuild.get(), m_trBaasAndmed.get(), m_trFirmaDok.get(),
                                    m_trSetupParams.get()};
    for (auto& [ds, slot] : m_dataSets)
        if (slot >= kTrBuild)
            ds->setTransaction(slots[slot - kTrBuild]);
}

void TdmMainData::unbindFirmaDatasets() {
    for (auto& [ds, slot] : m_dataSets)
        if (slot >= kTrBuild) {
            ds->close();
            ds->setTransaction(nullptr);
        }
}

void TdmMainData::OpenKeskbaasAndmed() {
    m_quFirmad->open();
    m_quKPlaanTyyp->open();
    for (zq::db::QueryDataSet* ds : {m_quFirKontIsik.get(), m_quFirMajAastad.get(),
                                     m_quFirPvArveleAlamp.get(), m_quFirMaksuLiigid.get()})
        ds->open();
}

void TdmMainData::CommitFirmad(bool retaining) {
    auto& tr = Tr(m_trFirmad);
    if (tr.isActive()) {
        if (retaining)
            tr.commitRetaining();
        else
            tr.commit();
    }
    if (!retaining)
        for (zq::db::QueryDataSet* ds :
             {m_quFirmad.get(), m_quAktiivneFirma.get(), m_quKPlaanTyyp.get(), m_quFirJuhtAjalugu.get()})
            ds->close();
    m_firmadPosted = false;
}

void TdmMainData::RollbackFirmad(bool retaining) {
    auto& tr = Tr(m_trFirmad);
    if (tr.isActive()) {
        if (retaining)
            tr.rollbackRetaining();
        else
            tr.rollback();
    }
    if (!retaining)
        for (zq::db::QueryDataSet* ds :
             {m_quFirmad.get(), m_quAktiivneFirma.get(), m_quKPlaanTyyp.get(), m_quFirJuhtAjalugu.get()})
            ds->close();
    m_firmadPosted = false;
}

void TdmMainData::SetMaksuRiigiFilter(const QString& riigiKood) {
    const QString code = riigiKood.trimmed();
    if (code == m_maksuRiik)
        return;
    m_maksuRiik = code;
    for (zq::db::QueryDataSet* ds : {m_quMaksuLiigid.get(), m_quMaksuLiigiGr.get(), m_quMaksuTeateGr.get()}) {
        ds->setFiltered(false);
        if (!code.isEmpty())
            ds->setFiltered(true);
    }
}

} // namespace zq::maindata
