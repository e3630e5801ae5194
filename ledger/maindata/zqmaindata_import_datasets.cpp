#include "ledger/maindata/zqmaindata.h"

#include "core/db/dataset_hooks.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/translation.h"

using namespace zq::util;
using zq::db::chainAfterOpen;
using zq::db::chainBeforeOpen;
using namespace zq::maindata;

namespace zq::ledger {

// The read datasets of an entry's history, the import definitions with their
// transaction mappings, the typical entries and the deletion of what an
// import session posted.

namespace {

constexpr int kTrBaasAndmedSlot = 11; // the base's company register transaction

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

    // Open debts by reference of the account the entry row stands on; the
    // reference-picking window shows them with these labels.
    NewDataSet(
        m_quAutoRef, kTrBaasAndmedSlot,
        QStringLiteral("SELECT * FROM D_VOLG_REF(:KONTO_NR, :ALLKONTO_NR, :VAL_KOOD, :HEAD_ID, :REA_ID, 1)"));
    m_quAutoRef->setReadOnly(true);
    chainAfterOpen(*m_quAutoRef, [](zq::db::DataSet& ds) {
        const struct {
            const char* field;
            const char* label;
        } labels[] = {{"ARVE_NIMI", "Viite nimi"}, {"SELGITUS", "Selgitus"},    {"DOK_SUMMA", "Dok.summa"},
                      {"DOK_VOLG", "Dok.saldo"},   {"VAL_KOOD", "Val"},         {"DOK_TEG_NR", "Dok.teg.nr"},
                      {"RES_KUUP", "Res.kuup"},    {"KM_KOOD", "Km.kood"},      {"KONTO_NR_OUT", "Konto nr"},
                      {"LEPING_ID", "Leping"},     {"PROJEKT_ID", "Projekt"},   {"RIIGI_KOOD", "Riik"},
                      {"OBJKL_KOOD", "Obkl"},      {"OBJKL_KOOD_2", "Obkl_2"},  {"OBJKL_KOOD_3", "Obkl_3"},
                      {"DIM_FUNCTION_CODE", "F"},  {"TEGEVUSALA_KOOD", "Takl"}, {"EMTAK_KOOD", "EMTAK"}};
        for (const auto& l : labels)
            if (zq::db::Field* f = ds.findField(QString::fromLatin1(l.field)))
                f->setDisplayLabel(_(l.label));
        for (const char* name : {"DOK_SUMMA", "DOK_VOLG"})
            ds.fieldByName(QString::fromLatin1(name)).setDisplayFormat(QStringLiteral("#,##0.00"));
        for (const char* name : {"ARVE_ID", "HEAD_ID", "TEGEVUSALA_KOOD", "EMTAK_KOOD"})
            ds.fieldByName(QString::fromLatin1(name)).setVisible(false);
    });
}

// The session list, its errors, the session deletion and the open entries
// each run in a transaction of their own, so that committing a session's
// deletion or leaving an open entry never ends the registers' transaction.
void TdmZQMainData::bindEntryTransactions() {
    const auto make = [this](std::unique_ptr<zq::db::Transaction>& slot, zq::db::Isolation isolation,
                             bool wait) {
        zq::db::TransactionOptions options;
        options.isolation = isolation;
        options.wait = wait;
        slot = std::make_unique<zq::db::Transaction>(dbFirma, options);
    };
    make(m_trImpSess, zq::db::Isolation::ReadCommitted, false);
    make(m_trSessiooniKustutamine, zq::db::Isolation::Snapshot, true);
    make(m_trAvaKanne, zq::db::Isolation::ReadCommitted, true);
    m_quImpSess->setTransaction(m_trImpSess.get());
    m_quImpSessErr->setTransaction(m_trImpSess.get());
    m_spKustutaSessiooniKanded->setTransaction(m_trSessiooniKustutamine.get());
    m_quAvaKanne->setTransaction(m_trAvaKanne.get());
}

void TdmZQMainData::resetEntryTransactions() {
    // The unlinked names may have been moved onto the name-link transaction,
    // which goes with the company too.
    for (zq::db::QueryDataSet* ds :
         {m_quImpSessErr.get(), m_quImpSess.get(), m_spKustutaSessiooniKanded.get(), m_quAvaKanne.get(),
          m_quSeostamataNimed.get()}) {
        try {
            ds->close();
        } catch (...) {
        }
        ds->setTransaction(nullptr);
    }
    m_trImpSess.reset();
    m_trSessiooniKustutamine.reset();
    m_trAvaKanne.reset();
}

zq::db::Transaction& TdmZQMainData::trImpSess() {
    return Tr(m_trImpSess);
}

zq::db::Transaction& TdmZQMainData::trSessiooniKustutamine() {
    return Tr(m_trSessiooniKustutamine);
}

zq::db::Transaction& TdmZQMainData::trAvaKanne() {
    return Tr(m_trAvaKanne);
}

} // namespace zq::ledger
