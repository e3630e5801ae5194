/*
 * Opens the statement choosers of a run, each as a query in its own transaction bound to a data
 * source, and looks statements up in them. The company's own list is always built, the general one
 * only when the central database is attached, so code that uses quYldAru must cope with null. A
 * successful lookup moves the list's current row, which its data source shares.
 */
#include "finance/statements/kujuarulists.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "finance/statements/kujuarucache.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::statements {

namespace {

const QString kListSelect = QStringLiteral(
    "SELECT ARU_BIN, ARU_ID, ARU_NIMI, ARU_TIITEL, KEHTIV_ALATES, KEHTIV_KUNI FROM ARU_TIITEL");
const QString kChartCondition = QStringLiteral(" WHERE (KPLAAN_ID IS NULL OR KPLAAN_ID = :KPLAAN_ID )");
const QString kOrder = QStringLiteral(" ORDER BY ARU_NIMI");

// The chooser's columns, captioned as the description picker captions them.
void showChooserColumns(zq::db::DataSet& list) {
    zq::db::showGridColumns(list, {{"ARU_NIMI", "Aruande nimi"},
                                   {"ARU_TIITEL", "Aruande tiitel"},
                                   {"KEHTIV_ALATES", "KehtivAlates"},
                                   {"KEHTIV_KUNI", "KehtivKuni"}});
}

} // namespace

TKujuAruLists::TKujuAruLists(zq::ledger::TdmZQMainData& dm)
    : trFirmaAru(dm.GetFirmaBaas())
    , quFirmaAru(trFirmaAru, kListSelect + kOrder) {
    // The transaction must exist before the query that reads through it, and the chart parameter
    // must be set before the open that uses it.
    if (dm.GetKeskbaas().isAttached()) {
        trYldAru = std::make_unique<zq::db::Transaction>(dm.GetKeskbaas());
        quYldAru = std::make_unique<zq::db::QueryDataSet>(*trYldAru, kListSelect + kChartCondition + kOrder);
        quYldAru->setParam(QStringLiteral("KPLAAN_ID"), dm.KPLAAN_ID());
        quYldAru->open();
        showChooserColumns(*quYldAru);
        m_yldSource.setDataSet(quYldAru.get());
    }
    quFirmaAru.open();
    showChooserColumns(quFirmaAru);
    m_firmaSource.setDataSet(&quFirmaAru);
}

// Unhooks the sources first, so that nothing bound to them follows the queries as they close.
TKujuAruLists::~TKujuAruLists() {
    m_yldSource.setDataSet(nullptr);
    m_firmaSource.setDataSet(nullptr);
    quFirmaAru.close();
    if (quYldAru)
        quYldAru->close();
}

std::optional<TKujuAruChoice> TKujuAruLists::find(int omaYld, int aruId) {
    zq::db::QueryDataSet* list = omaYld != 0 ? &quFirmaAru : quYldAru.get();
    if (!list)
        return std::nullopt;
    list->fetchAll();
    const int row = list->findRow(kAruId, aruId);
    if (row < 0)
        return std::nullopt;
    // findRow counts from 0 and record numbers from 1, so row 0 becomes record 1; the fields below
    // are read from that record.
    list->setRecNo(row + 1);
    TKujuAruChoice c;
    c.omaYld = omaYld != 0 ? 1 : 0;
    c.aruId = aruId;
    c.aruNimi = list->fieldByName(QStringLiteral("ARU_NIMI")).asString();
    c.kehtivAlates = list->fieldByName(QStringLiteral("KEHTIV_ALATES")).asDate();
    c.kehtivKuni = list->fieldByName(QStringLiteral("KEHTIV_KUNI")).asDate();
    return c;
}

} // namespace zq::statements
