#include "ledger/maindata/zqmaindata.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"

using namespace zq::util;
using namespace zq::maindata;

namespace zq::ledger {

// The read datasets of an entry's history, the import definitions with their
// transaction mappings, the typical entries and the deletion of what an
// import session posted.

namespace {

constexpr int kTrBaasAndmedSlot = 11; // the base's company register transaction

void chainAfterOpen(zq::db::DataSet& ds, std::function<void(zq::db::DataSet&)> setup) {
    auto previous = ds.afterOpen;
    ds.afterOpen = [previous, setup](zq::db::DataSet& d) {
        if (previous)
            previous(d);
        setup(d);
    };
}

} // namespace

void TdmZQMainData::createEntryImportDatasets() {
    // Every stored version of the entry number :KANDE_NR, its state by name.
    NewDataSet(
        m_quKandeAjalugu, kTrBaasAndmedSlot,
        QStringLiteral("SELECT HEAD_ID, VERSIOON, STATE, STATE_STR, MADE_BY, MADE, DELETED_BY, DELETED "
                       "FROM KANDE_AJALUGU(:KANDE_NR)"));
    m_quKandeAjalugu->setReadOnly(true);
    chainAfterOpen(*m_quKandeAjalugu, [this](zq::db::DataSet& ds) {
        ds.fieldByName(QStringLiteral("STATE")).onGetText = [this](zq::db::Field& f, QString& t, bool d) {
            OnDokStateFieldGetText(f, t, d);
        };
    });

    // Opening it marks the session's valid entries deleted in the dataset's
    // transaction; the caller commits or rolls back.
    NewDataSet(m_spKustutaSessiooniKanded, kTrBaasAndmedSlot,
               QStringLiteral("SELECT KUSTUTATUD FROM KUSTUTA_SESSIOONI_KANDED(:IMP_SESS_ID, "
                              ":KUSTUTA_PARANDATUD)"));
    m_spKustutaSessiooniKanded->setReadOnly(true);

    NewDataSet(m_quFirmaImpDefs, kTrBaasAndmedSlot,
               QStringLiteral("SELECT * FROM IMP_DEFS ORDER BY IMP_DEF_NIMI"));
    m_quFirmaImpDefs->setReadOnly(true);
    NewDataSet(m_quFirmaImpDef, kTrBaasAndmedSlot,
               QStringLiteral("SELECT * FROM IMP_DEFS WHERE IMP_DEF_ID = :IMP_DEF_ID"));
    m_quFirmaImpDef->setReadOnly(true);
    m_dsFirmaImpDef = std::make_unique<zq::db::DataSource>(m_quFirmaImpDef.get());
    // The mappings of the current definition with the sub-ledger option of
    // the transaction type each maps to.
    NewDataSet(m_quFirmaImpTehingud, kTrBaasAndmedSlot,
               QStringLiteral("SELECT T.IMP_DEF_ID, T.IMP_TEH_ID, T.SYS_NIMI, T.SELGITUS, T.TEH_LIIK_KOOD, "
                              "L.RES_OPT FROM IMP_TEHINGUD T LEFT JOIN TEH_LIIK L ON L.TEH_LIIK_KOOD = "
                              "T.TEH_LIIK_KOOD WHERE T.IMP_DEF_ID = :IMP_DEF_ID ORDER BY T.IMP_TEH_ID"));
    m_quFirmaImpTehingud->setReadOnly(true);
    m_quFirmaImpTehingud->setMasterSource(m_dsFirmaImpDef.get());

    NewDataSet(m_quTyypLausendidMan, kTrBaasAndmedSlot,
               QStringLiteral("SELECT L.DOK_TYYP_KOOD, L.TEH_LIIK_KOOD, L.TEH_LIIK_NIMI, L.KONT_ID, "
                              "D.DOK_TYYP_NIMI FROM TEH_LIIK L JOIN DOK_TYYP D ON D.DOK_TYYP_KOOD = "
                              "L.DOK_TYYP_KOOD WHERE L.MAN_TYYPLAUSEND = 1 ORDER BY D.DOK_TYYP_NIMI, "
                              "L.TEH_LIIK_NIMI"));
    m_quTyypLausendidMan->setReadOnly(true);
}

} // namespace zq::ledger
