// The item's detail records this module keeps: the quantities per warehouse
// on their own transaction, and the opening of the item's detail rows while
// a card holds them (the card pages' own rows are the item-details module's,
// ledger/artdetails, the packaging materials the packaging module's,
// ledger/pakmat).
#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/update_sql.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/dataset_helpers.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"

using namespace zq::util;
using zq::db::DataSet;
using zq::db::Field;
using zq::db::QueryDataSet;

namespace zq::ledger {

namespace {

using zq::ledger::datasets::formats;
using zq::ledger::datasets::joinedOnly;
using zq::ledger::datasets::required;

} // namespace

QString TdmLaduMainData::currentArtId() {
    return quArtiklid().isActive() ? quArtiklid().value(QStringLiteral("ART_ID")).toString() : QString();
}

std::vector<QueryDataSet*> TdmLaduMainData::artDetailDatasets() const {
    return {m_quArtWShopDoc.get()};
}

zq::db::Transaction& TdmLaduMainData::trArtLaduKogused() {
    if (!m_trArtLaduKogused)
        m_trArtLaduKogused = std::make_unique<zq::db::Transaction>(m_dm.GetFirmaBaas());
    return *m_trArtLaduKogused;
}

void TdmLaduMainData::OpenArtDetails() {
    if (!quArtiklid().isActive())
        return;
    for (QueryDataSet* detail : artDetailDatasets())
        if (!detail->isActive())
            detail->open();
    for (QueryDataSet* detail : {m_quArtKMMaarad.get(), m_quArtMMVabast.get()})
        if (!detail->isActive())
            detail->open();
}

// The detail datasets follow the item dataset while a card holds them: they
// open after it and close after it, besides what the item rules already do
// then.
void TdmLaduMainData::chainArtDetails() {
    QueryDataSet& items = quArtiklid();
    items.afterOpen = [this, before = items.afterOpen](DataSet& d) {
        if (before)
            before(d);
        if (m_artDetailUsers > 0)
            OpenArtDetails();
    };
    items.afterClose = [this, before = items.afterClose](DataSet& d) {
        if (before)
            before(d);
        for (QueryDataSet* detail : artDetailDatasets())
            if (detail->isActive())
                detail->close();
    };
}

namespace {

// The quantities per warehouse: the list's column OMA_LADU_ID is the
// table's LADU_ID; a saved row is read back.
void artLaduKogusRules(QueryDataSet& kogused, const char* select) {
    zq::db::UpdateSql kogusSql;
    kogusSql.insertSql = QStringLiteral(
        "INSERT INTO ART_LADU_KOGUS (ART_LADU_KOGUS_ID, ART_ID, LADU_ID, MIN_KOGUS, OSTU_KOGUS) "
        "VALUES (:ART_LADU_KOGUS_ID, :ART_ID, :OMA_LADU_ID, :MIN_KOGUS, :OSTU_KOGUS)");
    kogusSql.modifySql = QStringLiteral(
        "UPDATE ART_LADU_KOGUS SET ART_ID = :ART_ID, LADU_ID = :OMA_LADU_ID, MIN_KOGUS = :MIN_KOGUS, "
        "OSTU_KOGUS = :OSTU_KOGUS WHERE ART_LADU_KOGUS_ID = :OLD_ART_LADU_KOGUS_ID");
    kogusSql.deleteSql =
        QStringLiteral("DELETE FROM ART_LADU_KOGUS WHERE ART_LADU_KOGUS_ID = :OLD_ART_LADU_KOGUS_ID");
    kogusSql.refreshSql =
        QString::fromLatin1(select) + QStringLiteral(" WHERE K.ART_LADU_KOGUS_ID = :ART_LADU_KOGUS_ID");
    kogused.setUpdateSql(kogusSql);
    kogused.setGeneratorField({QStringLiteral("ART_LADU_KOGUS_ID"), QStringLiteral("GEN_ART_LADU_KOGUS_ID"),
                               1, zq::db::GeneratorApply::OnPost});
    kogused.afterOpen = [](DataSet& d) {
        joinedOnly(d, {"MADE", "MADE_BY"});
        required(d, {"ART_ID", "OMA_LADU_ID"});
        formats(d, {"MIN_KOGUS", "OSTU_KOGUS"}, QStringLiteral("#,##0.0000"));
    };
    kogused.afterPost = [](DataSet& d) { static_cast<QueryDataSet&>(d).refreshRecord(); };
}

} // namespace

void TdmLaduMainData::createArtDetailDatasets() {
    createArtDocDataset();
    createArtLaduKogusDataset();
    chainArtDetails();
}

// The quantities per warehouse: a plain list of all items on its own
// transaction.
void TdmLaduMainData::createArtLaduKogusDataset() {
    const char* const kogusSelect =
        "SELECT K.ART_LADU_KOGUS_ID, K.ART_ID, K.LADU_ID AS OMA_LADU_ID, K.MIN_KOGUS, K.OSTU_KOGUS, K.MADE, "
        "K.MADE_BY FROM ART_LADU_KOGUS K";
    QueryDataSet& kogused =
        newOwnDataSet(m_quArtLaduKogused, "quArtLaduKogused",
                      QString::fromLatin1(kogusSelect) + QStringLiteral(" ORDER BY K.ART_ID, K.LADU_ID"),
                      [this]() -> zq::db::Transaction& { return trArtLaduKogused(); });
    artLaduKogusRules(kogused, kogusSelect);
    connect(&m_dm, &zq::maindata::TdmMainData::firmaClosing, this, [this] { m_trArtLaduKogused.reset(); });
}

} // namespace zq::ledger
