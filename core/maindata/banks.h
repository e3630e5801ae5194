#pragma once

#include "core/maindata/dataset_slots.h"
#include "core/maindata/maindata_host.h"
#include "core/util/listeners.h"

#include <QString>

#include <memory>

namespace zq::db {
class DataSet;
class DataSource;
class Field;
class QueryDataSet;
} // namespace zq::db

namespace zq::maindata {

class TdmMainData;

// The open company's banks and own bank accounts (with the accounts'
// sub-account links): their datasets, the checks and completions of their
// rows, and who hears of a change of the accounts. The main data module
// owns it (TdmMainData::banks); its datasets run on the module's company
// transactions.
class TBanks {
public:
    TBanks(TdmMainData& dm, const TNewDataSet& newDataSet, const TSlotTransaction& slotTransaction);
    ~TBanks();
    TBanks(const TBanks&) = delete;
    TBanks& operator=(const TBanks&) = delete;

    zq::db::QueryDataSet& quPangad() { return *m_quPangad; }
    zq::db::QueryDataSet& quFirPangaKontod() { return *m_quFirPangaKontod; }
    zq::db::QueryDataSet& quFirPkAllkontod() { return *m_quFirPkAllkontod; }
    zq::db::DataSource& dsFirPangaKontod() { return *m_dsFirPangaKontod; }
    zq::db::DataSource& dsPangad() { return *m_dsPangad; }

    // A kind of bank account that exists only centrally is copied into the
    // company first.
    void CheckPKontoLiikBeforePost(zq::db::DataSet& ds);
    // An account row needs its BBAN or IBAN; their forms without blanks,
    // which the look-ups match, are kept beside them.
    static void CheckAccountNumbersBeforePost(zq::db::DataSet& ds);
    void quFirPangaKontodPKONTO_NRSetText(zq::db::Field& field, const QString& text);
    void quFirPangaKontodIBANSetText(zq::db::Field& field, const QString& text);
    void quFirPangaKontodBeforePost(zq::db::DataSet& ds);
    void quPangadBeforePost(zq::db::DataSet& ds);

    // After the company's bank accounts change (open, post, delete) every
    // module registered here (one that keeps a list of the accounts of its
    // own) is told while its registration lives.
    using TFirPangaKontoKuulajaReg = zq::util::TListeners<TFirPangaKontoKuulaja>::Registration;
    [[nodiscard]] TFirPangaKontoKuulajaReg addFirPangaKontoKuulaja(TFirPangaKontoKuulaja* kuulaja) {
        return m_pangaKontoKuulajad.add(kuulaja);
    }

private:
    void createBankDatasets(const TNewDataSet& newDataSet);
    void createOwnAccountDatasets(const TNewDataSet& newDataSet);

    TdmMainData& m_dm;
    TSlotTransaction m_slotTransaction;
    zq::util::TListeners<TFirPangaKontoKuulaja> m_pangaKontoKuulajad;
    std::unique_ptr<zq::db::QueryDataSet> m_quPangad;
    std::unique_ptr<zq::db::QueryDataSet> m_quFirPangaKontod;
    std::unique_ptr<zq::db::QueryDataSet> m_quFirPkAllkontod;
    // The sources after their datasets, so that they go first.
    std::unique_ptr<zq::db::DataSource> m_dsFirPangaKontod;
    std::unique_ptr<zq::db::DataSource> m_dsPangad;
};

} // namespace zq::maindata
