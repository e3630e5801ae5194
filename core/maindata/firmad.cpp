/*
 * Builds the datasets over the central company list and its detail tables, all in the kTrFirmad
 * slot, and ends the transaction they share. The constructor gives them their statements, key
 * generators and hooks; open then opens the list ahead of the details, which are tied to it
 * through m_dsFirmad. Posts and detail deletes set m_firmadPosted, and CommitFirmad or
 * RollbackFirmad clears it. As the transaction is shared, one table's changes cannot be saved or
 * undone apart from the others'.
 */
#include "core/maindata/firmad.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/update_sql.h"
#include "core/util/error.h"
#include "core/util/translation.h"

using namespace zq::util;

namespace zq::maindata {

using zq::db::RefreshStatement;
using zq::db::tableUpdateSql;

// The slot lookup is kept as a member because commit and rollback ask it for the transaction each
// time, while newDataSet is needed only during construction.
TFirmad::TFirmad(const TNewDataSet& newDataSet, const TSlotTransaction& slotTransaction)
    : m_slotTransaction(slotTransaction) {
    createDatasets(newDataSet);
}

// Defaulted here, not in the header, because the unique_ptr members need the complete dataset and
// source types to delete them, and the header only declares those names.
TFirmad::~TFirmad() = default;

// The order matters: the list comes first, then its source, then the details that take the source
// as master, and last the hooks, which dereference every dataset they are set on.
void TFirmad::createDatasets(const TNewDataSet& newDataSet) {
    using zq::db::DataSource;
    using zq::db::GeneratorApply;
    // The company list and its companions (one transaction, posted mark).
    newDataSet(m_quFirmad, kTrFirmad, QStringLiteral("SELECT * FROM FIRMAD ORDER BY FIR_KOOD"));
    // Picks one company by parameter, independent of the row the list stands on; open() leaves it
    // closed.
    newDataSet(m_quAktiivneFirma, kTrFirmad,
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
    // Both datasets work on the same FIRMAD table, so they get the same columns, statements and
    // captions.
    for (zq::db::QueryDataSet* ds : {m_quFirmad.get(), m_quAktiivneFirma.get()}) {
        zq::db::UpdateSql u = tableUpdateSql(QStringLiteral("FIRMAD"), firmaCols, QStringLiteral("FIR_KOOD"),
                                             RefreshStatement::None);
        u.insertSql.clear(); // new companies are made by the administration, not in this list
        // Deleting is taken out as well, which is why these two get no afterDelete hook further
        // down.
        u.deleteSql.clear();
        ds->setUpdateSql(u);
        // What a refused value is called: the card's captions of its parts.
        setupAfterOpen(*ds, [](zq::db::DataSet& d) {
            setFieldCaption(d, "AKTSIAD_ARV", _("Aktsiad: arv"));
            setFieldCaption(d, "AKTSIAD_VAARTUS", _("Aktsiad: nimiväärtus"));
            setFieldCaption(d, "AKTSIAD_ARV_REGTA", _("Registreerimata aktsiad: arv"));
            setFieldCaption(d, "AKTSIAD_VAARTUS_REGTA", _("Registreerimata aktsiad: nimiväärtus"));
            setFieldCaption(d, "OSAKUD_ARV", _("Osad: arv"));
            setFieldCaption(d, "OSAKUD_NIMIVAARTUSED", _("Osad: nimiväärtused"));
            setFieldCaption(d, "OSAKUD_ARV_REGTA", _("Registreerimata osad: arv"));
            setFieldCaption(d, "OSAKUD_NIMIVAARTUSED_REGTA", _("Registreerimata osad: nimiväärtused"));
            setFieldCaption(d, "FIR_GLN", _("GLN"));
            setFieldCaption(d, "FIR_TELEMA_ID", _("Telema ID"));
        });
    }
    m_dsFirmad = std::make_unique<zq::db::DataSource>(m_quFirmad.get());
    newDataSet(m_quKPlaanTyyp, kTrFirmad, QStringLiteral("SELECT * FROM KPLAAN_TYYP ORDER BY KPLAAN_ID"));
    // What differs between the plain detail tables; the loop below does the rest. The member is a
    // pointer to the unique_ptr itself, as newDataSet has to fill it.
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
    // The first entry, for example, gives SELECT * FROM PART_KONT WHERE FIR_KOOD = :FIR_KOOD ORDER
    // BY ISIK_NIMI. The parameter bears the name of the list's key field, so a new detail table
    // needs a FIR_KOOD column to fit in here.
    for (const Companion& c : companions) {
        auto* ds = newDataSet(*c.member, kTrFirmad,
                              QStringLiteral("SELECT * FROM %1 WHERE FIR_KOOD = :FIR_KOOD ORDER BY %2")
                                  .arg(QString::fromLatin1(c.table), QString::fromLatin1(c.order)));
        ds->setUpdateSql(tableUpdateSql(QString::fromLatin1(c.table), QString::fromLatin1(c.columns),
                                        QString::fromLatin1(c.key)));
        // The key is drawn from the generator when the row is posted, so code that handles a new
        // row before that cannot count on having it.
        ds->setGeneratorField(
            {QString::fromLatin1(c.key), QString::fromLatin1(c.generator), 1, GeneratorApply::OnPost});
        ds->setMasterSource(m_dsFirmad.get());
        ds->onNewRecord = [](zq::db::DataSet& d) { fillFromMaster(d); };
    }
    // Kept out of the table above because of its join. The LEFT JOIN keeps a company's tax row
    // even when no group matches, with ML_GR_NIMI null; that name belongs to the joined table and
    // so is absent from the columns given for writing.
    newDataSet(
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
    m_quFirMaksuLiigid->onNewRecord = [](zq::db::DataSet& d) { fillFromMaster(d); };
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
    // The format is set after opening, when the fields are there to be found: 1234.5 shows with
    // grouped thousands and two decimals.
    setupAfterOpen(*m_quFirPvArveleAlamp, [](zq::db::DataSet& d) {
        if (zq::db::Field* summa = d.findField(QStringLiteral("SUMMA")))
            summa->setDisplayFormat(QStringLiteral("#,##0.00"));
    });
    // A new editable dataset must be added here too, or its changes would not set the mark.
    // KPLAAN_TYYP is absent as it gets no update statements. Capturing this is sound since the
    // object owns the datasets and cannot be copied.
    for (zq::db::QueryDataSet* ds :
         {m_quFirmad.get(), m_quAktiivneFirma.get(), m_quFirKontIsik.get(), m_quFirMajAastad.get(),
          m_quFirPvArveleAlamp.get(), m_quFirJuhtAjalugu.get(), m_quFirKontrolorAjalugu.get(),
          m_quFirVolitused.get(), m_quFirMaksuLiigid.get()}) {
        ds->afterPost = [this](zq::db::DataSet&) { m_firmadPosted = true; };
        if (ds != m_quFirmad.get() && ds != m_quAktiivneFirma.get())
            ds->afterDelete = [this](zq::db::DataSet&) { m_firmadPosted = true; };
    }
}

// The master is opened before its details. The active company, the heads, the auditors and the
// authorisations are not opened here, so whoever needs them opens them.
void TFirmad::open() {
    m_quFirmad->open();
    m_quKPlaanTyyp->open();
    for (zq::db::QueryDataSet* ds : {m_quFirKontIsik.get(), m_quFirMajAastad.get(),
                                     m_quFirPvArveleAlamp.get(), m_quFirMaksuLiigid.get()})
        ds->open();
}

// With no active transaction there is nothing to commit, yet the mark is still cleared and,
// without retaining, the datasets are still closed. If the commit throws, neither happens, so
// firmadPosted() goes on telling of unsaved changes.
void TFirmad::CommitFirmad(bool retaining) {
    auto& tr = requireTransaction(m_slotTransaction(kTrFirmad));
    if (tr.isActive()) {
        if (retaining)
            tr.commitRetaining();
        else
            tr.commit();
    }
    // Retaining leaves the datasets open so that the user can go on working in them.
    if (!retaining)
        for (zq::db::QueryDataSet* ds :
             {m_quFirmad.get(), m_quAktiivneFirma.get(), m_quKPlaanTyyp.get(), m_quFirJuhtAjalugu.get()})
            ds->close();
    m_firmadPosted = false;
}

// Mirrors CommitFirmad. The mark is cleared in both modes because the posted changes are gone
// either way; a rollback that throws leaves it as it was.
void TFirmad::RollbackFirmad(bool retaining) {
    auto& tr = requireTransaction(m_slotTransaction(kTrFirmad));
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

} // namespace zq::maindata
