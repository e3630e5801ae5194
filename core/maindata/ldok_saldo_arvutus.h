#pragma once

#include "core/maindata/dataset_slots.h"

#include <QString>

#include <memory>

namespace zq::db {
class DataSource;
class Field;
class MemDataSet;
class QueryDataSet;
} // namespace zq::db

namespace zq::maindata {

// The stock documents' balance-calculation definitions: the general ones of
// the central database (a change is remembered, so that the companies that
// copy them can be told) and the company's own, kept read-only in memory
// from the company's open on. The main data module owns it
// (TdmMainData::saldoArvutus).
class TLDokSaldoArvutus {
public:
    TLDokSaldoArvutus(const TNewDataSet& newDataSet, const TSlotTransaction& slotTransaction);
    ~TLDokSaldoArvutus();
    TLDokSaldoArvutus(const TLDokSaldoArvutus&) = delete;
    TLDokSaldoArvutus& operator=(const TLDokSaldoArvutus&) = delete;

    // The general definitions (LDOK_SALDO_ARVUTUS of the central database).
    zq::db::QueryDataSet& quLDokSaldoArvutYld() { return *m_quLDokSaldoArvutYld; }
    bool lDokSaldoArvutYldMuutunud() const { return m_lDokSaldoArvutYldMuutunud; }
    void SetLDokSaldoArvutYldMuutunud(bool changed = true) { m_lDokSaldoArvutYldMuutunud = changed; }

    // The company's definitions: the editable list, its look-up and the
    // read-only copy read at open.
    zq::db::QueryDataSet& quLDokSaldoArvut() { return *m_quLDokSaldoArvut; }
    zq::db::QueryDataSet& quLDokSaldoArvutLU() { return *m_quLDokSaldoArvutLU; }
    zq::db::DataSource& dsLDokSaldoArvut() { return *m_dsLDokSaldoArvut; }
    zq::db::MemDataSet& tamLDokSaldoArvutus() { return *m_tamLDokSaldoArvutus; }
    // "D-K", "D", "K" or "K-D" for the way a definition computes.
    void quLDokSaldoArvutLDSA_D_KGetText(zq::db::Field& field, QString& text, bool displayText);
    // Reads the company's definitions into the read-only copy (the company
    // opened).
    void loadFirmaDefinitions();

private:
    void createGeneralDatasets(const TNewDataSet& newDataSet);
    void createFirmaDatasets(const TNewDataSet& newDataSet);

    TSlotTransaction m_slotTransaction;
    bool m_lDokSaldoArvutYldMuutunud = false;
    std::unique_ptr<zq::db::QueryDataSet> m_quLDokSaldoArvutYld;
    std::unique_ptr<zq::db::QueryDataSet> m_quLDokSaldoArvut;
    std::unique_ptr<zq::db::QueryDataSet> m_quLDokSaldoArvutLU;
    std::unique_ptr<zq::db::MemDataSet> m_tamLDokSaldoArvutus;
    // The source after its dataset, so that it goes first.
    std::unique_ptr<zq::db::DataSource> m_dsLDokSaldoArvut;
};

} // namespace zq::maindata
