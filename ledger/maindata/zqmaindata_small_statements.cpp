/*
 * Sets up small lookup and attachment datasets and supplies INSERT statements that add one row and
 * return its new key. createSmallStatementDatasets registers the datasets through NewDataSet, and
 * the slot passed there picks the transaction they read in. The two attachment lists are also
 * hooked into their owner's open and close events, so code that opens the owner gets them without
 * a call of its own. The sqLisa statements all run on trBaasAndmed(), and their callers set the
 * parameters and execute them.
 */
#include "ledger/maindata/zqmaindata.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/update_sql.h"

using namespace zq::util;
using namespace zq::maindata;

namespace zq::ledger {

// The attachment lists of contracts and projects, the company's currencies,
// the central currency and VAT-rate lists, and the statements that add one register row.

namespace {

constexpr int kTrDefaultSlot = 0;     // the base's central short-read transaction
constexpr int kTrBaasAndmedSlot = 11; // the base's company register transaction

using zq::db::GeneratorApply;
using zq::db::RefreshStatement;
using zq::db::tableUpdateSql;

// Wraps the handler already set, so that one runs first and extra after it. Each call adds another
// layer, and a later plain assignment to the same handler would drop them all.
template <typename Fn> void chainHandler(zq::db::DataSet::Handler& handler, Fn&& extra) {
    auto previous = handler;
    handler = [previous, extra](zq::db::DataSet& d) {
        if (previous)
            previous(d);
        extra(d);
    };
}

} // namespace

// The attachments follow their owner: they read in the owner's transaction,
// open after it and close before it.
void TdmZQMainData::createAttachmentDatasets(TDataSetPtr& member, zq::db::QueryDataSet& owner,
                                             zq::db::DataSource* master, const char* table, const char* key,
                                             const char* ownerKey, const char* generator) {
    const QString t = QString::fromLatin1(table);
    const QString k = QString::fromLatin1(key);
    const QString o = QString::fromLatin1(ownerKey);
    // For ATTD_LEPING the filter becomes A.LEPING_ID = :LEPING_ID, since %3 names both the column
    // and the parameter. The inner join leaves out rows that have no matching document.
    zq::db::QueryDataSet* ds =
        NewDataSet(member, kTrBaasAndmedSlot,
                   QStringLiteral("SELECT A.*, D.DOCUMENT_NAME FROM %1 A JOIN ATTD_DOCUMENT D ON "
                                  "D.ATTD_DOCUMENT_ID = A.ATTD_DOCUMENT_ID WHERE A.%3 = :%3 ORDER BY A.%2")
                       .arg(t, k, o));
    // DOCUMENT_NAME is not in the column list because it belongs to the joined table, not to the
    // one being written.
    ds->setUpdateSql(
        tableUpdateSql(t, k + QStringLiteral(";ATTD_DOCUMENT_ID;") + o, k, RefreshStatement::None));
    ds->setGeneratorField({k, QString::fromLatin1(generator), 1, GeneratorApply::OnPost});
    ds->setMasterSource(master);
    ds->onNewRecord = [](zq::db::DataSet& d) { zq::maindata::fillFromMaster(d); };
    // Set at every open, not once here, because the owner may have changed transaction since. This
    // replaces the one from the slot given to NewDataSet.
    ds->beforeOpen = [ds, &owner](zq::db::DataSet&) { ds->setTransaction(owner.transaction()); };
    ds->afterOpen = [](zq::db::DataSet& d) {
        if (zq::db::Field* f = d.findField(QStringLiteral("DOCUMENT_NAME")))
            f->setUpdatable(false);
    };
    chainHandler(owner.afterOpen, [ds](zq::db::DataSet&) { ds->open(); });
    chainHandler(owner.beforeClose, [ds](zq::db::DataSet&) { ds->close(); });
}

// Needs m_quLeping and m_quProjekt to exist, as both are dereferenced here. A second call would
// chain the open and close handlers twice.
void TdmZQMainData::createSmallStatementDatasets() {
    createAttachmentDatasets(m_quLepingManus, *m_quLeping, m_dsLeping.get(), "ATTD_LEPING", "ATTD_LEPING_ID",
                             "LEPING_ID", "GEN_ATTD_LEPING_ID");
    createAttachmentDatasets(m_quProjektiManused, *m_quProjekt, m_dsProjekt.get(), "ATTD_PROJEKT",
                             "ATTD_PROJEKT_ID", "PROJEKT_ID", "GEN_ATTD_PROJEKT_ID");

    // The company's currencies (STORE_VAL writes them); the central list is
    // only where a company takes a new one from.
    NewDataSet(m_quValuuta, kTrBaasAndmedSlot, QStringLiteral("SELECT * FROM VALUUTAD ORDER BY VAL_KOOD"));
    NewDataSet(m_quValNimi, kTrBaasAndmedSlot,
               QStringLiteral("SELECT VAL_KOOD, NIMI FROM VALUUTAD ORDER BY EELISTUSJRK, VAL_KOOD"));
    // The table has the same name as in the two lists above; only the slot makes this read the
    // central one.
    NewDataSet(m_quLeiaValuuta, kTrDefaultSlot,
               QStringLiteral("SELECT * FROM VALUUTAD WHERE VAL_KOOD = :VAL_KOOD"));
    NewDataSet(m_quKMMaarLisamiseks, kTrDefaultSlot,
               QStringLiteral("SELECT * FROM KM_MAARAD ORDER BY RIIGI_KOOD, KOOD"));
    NewDataSet(
        m_quKasutajaFirma, kTrDefaultSlot,
        QStringLiteral("SELECT K.FIR_KOOD, F.NIMI, K.ROLE_ID, K.ROLE_NAME, K.LUGEJA FROM KASUTAJA_FIRMAD K "
                       "JOIN FIRMAD F ON F.FIR_KOOD = K.FIR_KOOD WHERE K.KASUTAJA = :KASUTAJA "
                       "ORDER BY K.FIR_KOOD"));
}

// The generator supplies the key inside the INSERT and RETURNING hands it back, so no second query
// is needed. Nothing is committed here, and a rollback leaves a gap in the numbers.
zq::db::Query& TdmZQMainData::sqLisaArve() {
    return Statement(
        m_sqLisaArve, trBaasAndmed(),
        QStringLiteral(
            "INSERT INTO ARVE (ARVE_ID, NIMI, ALLKONTO_NR, AKG_ID, PART_ID, KLIENDI_VIIDE, OSTU_VIIDE) "
            "VALUES (GEN_ID(ARVE_ID_GEN, 1), :NIMI, :ALLKONTO_NR, :AKG_ID, :PART_ID, :KLIENDI_VIIDE, "
            ":OSTU_VIIDE) RETURNING ARVE_ID"));
}

zq::db::Query& TdmZQMainData::sqLisaIsik() {
    return Statement(
        m_sqLisaIsik, trBaasAndmed(),
        QStringLiteral("INSERT INTO ISIK (ISIK_ID, EESNIMI, PERENIMI, ISIKUKOOD) VALUES "
                       "(GEN_ID(ISIK_ID_GEN, 1), :EESNIMI, :PERENIMI, :ISIKUKOOD) RETURNING ISIK_ID"));
}

// Columns not named here get their default or NULL.
zq::db::Query& TdmZQMainData::sqLisaLeping() {
    return Statement(
        m_sqLisaLeping, trBaasAndmed(),
        QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI) VALUES (GEN_ID(LEPING_ID_GEN, 1), :NIMI) "
                       "RETURNING LEPING_ID"));
}

zq::db::Query& TdmZQMainData::sqLisaProjekt() {
    return Statement(m_sqLisaProjekt, trBaasAndmed(),
                     QStringLiteral("INSERT INTO PROJEKT (PROJEKT_ID, KOOD, NIMI) VALUES "
                                    "(GEN_ID(PROJEKT_ID_GEN, 1), :KOOD, :NIMI) RETURNING PROJEKT_ID"));
}

} // namespace zq::ledger
