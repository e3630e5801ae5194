/*
 * Creates the module's datasets and ties them to transactions by slot number. NewDataSet registers
 * each dataset with its slot, and the bind and unbind methods walk that register, treating slots
 * below kTrBuild as central and the rest as belonging to the open company. Datasets must therefore
 * be created before a bind, and unbound before their transactions are destroyed.
 */
#include "core/maindata/maindata.h"

#include "core/maindata/classifiers.h"
#include "core/maindata/descriptions.h"
#include "core/maindata/firmad.h"
#include "core/maindata/ldok_saldo_arvutus.h"
#include "core/maindata/tax_lists.h"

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

// The caller's member owns the dataset, while the register keeps only a bare pointer to it. The
// member must therefore stay alive, and not be filled a second time, as long as the register is
// walked. No transaction is set here; the dataset gets one at the next bind.
zq::db::QueryDataSet* TdmMainData::NewDataSet(std::unique_ptr<zq::db::QueryDataSet>& member, int transaction,
                                              const QString& sql) {
    member = std::make_unique<zq::db::QueryDataSet>();
    member->setSql(sql);
    m_dataSets.append({member.get(), transaction});
    return member.get();
}

void TdmMainData::CreateDatasets() {
    m_firmad = std::make_unique<TFirmad>([this](std::unique_ptr<zq::db::QueryDataSet>& member, int slot,
                                                const QString& sql) { return NewDataSet(member, slot, sql); },
                                         [this](int slot) { return slotTransaction(slot); });
    m_classifiers = std::make_unique<TClassifiers>(
        *this, [this](std::unique_ptr<zq::db::QueryDataSet>& member, int slot, const QString& sql) {
            return NewDataSet(member, slot, sql);
        });
    m_taxLists = std::make_unique<TTaxLists>(
        *this, [this](std::unique_ptr<zq::db::QueryDataSet>& member, int slot, const QString& sql) {
            return NewDataSet(member, slot, sql);
        });
    m_descriptions =
        std::make_unique<TDescriptions>([this](std::unique_ptr<zq::db::QueryDataSet>& member, int slot,
                                               const QString& sql) { return NewDataSet(member, slot, sql); });
    m_saldoArvutus = std::make_unique<TLDokSaldoArvutus>(
        [this](std::unique_ptr<zq::db::QueryDataSet>& member, int slot, const QString& sql) {
            return NewDataSet(member, slot, sql);
        },
        [this](int slot) { return slotTransaction(slot); });
    createFirmaDatasets();
}

// Null comes back for an unknown slot and also for a known one whose transaction does not exist at
// the moment, such as kTrBuild while no company is open.
zq::db::Transaction* TdmMainData::slotTransaction(int slot) const {
    switch (slot) {
    case kTrDefault:
        return m_trDefault.get();
    case kTrMaksustamine:
        return m_trMaksustamine.get();
    case kTrFirmad:
        return m_trFirmad.get();
    case kTrIsikuKlassif:
        return m_trIsikuKlassif.get();
    case kTrTsd:
        return m_trTsd.get();
    case kTrIsikuDok:
        return m_trIsikuDok.get();
    case kTrBuild:
        return m_trBuild.get();
    case kTrBaasAndmed:
        return m_trBaasAndmed.get();
    case kTrFirmaDok:
        return m_trFirmaDok.get();
    case kTrSetupParams:
        return m_trSetupParams.get();
    default:
        return nullptr;
    }
}

// Two of the central transactions are made here; the other four must exist already, since their
// pointers are copied as they are.
void TdmMainData::bindCentralDatasets() {
    m_trTsd = std::make_unique<zq::db::Transaction>(dbMainData);
    m_trIsikuDok = std::make_unique<zq::db::Transaction>(dbMainData);
    // The slot number is the index into this array, so its order must follow the slot constants. A
    // swapped pair would put datasets on the wrong transaction without any error.
    zq::db::Transaction* slots[] = {m_trDefault.get(),      m_trMaksustamine.get(), m_trFirmad.get(),
                                    m_trIsikuKlassif.get(), m_trTsd.get(),          m_trIsikuDok.get()};
    for (auto& [ds, slot] : m_dataSets)
        if (slot < kTrBuild)
            ds->setTransaction(slots[slot]);
}

void TdmMainData::unbindCentralDatasets() {
    for (auto& [ds, slot] : m_dataSets)
        if (slot < kTrBuild) {
            // Each dataset is closed while its transaction still exists, and lets go of it before
            // the resets below destroy two of them.
            ds->close();
            ds->setTransaction(nullptr);
        }
    m_trTsd.reset();
    m_trIsikuDok.reset();
    m_firmad->forgetPosted();
}

void TdmMainData::bindFirmaDatasets() {
    // The index is the slot less kTrBuild, so m_trBuild stands at 0. A new company slot needs its
    // entry here and in slotTransaction.
    zq::db::Transaction* slots[] = {m_trBuild.get(), m_trBaasAndmed.get(), m_trFirmaDok.get(),
                                    m_trSetupParams.get()};
    for (auto& [ds, slot] : m_dataSets)
        if (slot >= kTrBuild)
            ds->setTransaction(slots[slot - kTrBuild]);
}

void TdmMainData::OpenKeskbaasAndmed() {
    m_firmad->open();
}

// Must run before the company's transactions are reset, as CloseFirma does, or the datasets would
// hold pointers to destroyed ones.
void TdmMainData::unbindFirmaDatasets() {
    for (auto& [ds, slot] : m_dataSets)
        if (slot >= kTrBuild) {
            ds->close();
            ds->setTransaction(nullptr);
        }
}

} // namespace zq::maindata
