#pragma once

#include "ui/framework/lbaasdata.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace zq::db {
class DataSet;
class DataSource;
class Field;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::lookup {
class TdmOtsija;
}

namespace zq::persons {

class TdmIsikuKaardid;

// The files a card keeps: the contract file of the current contract row,
// the person's picture and the scanned identity document.
enum class TKaardiFail { Leping, Pilt, Dokument };

// Why a card is changed: the choice of the change-reason question.
enum class TMuudatusePohjus {
    Taiendused = 1, // data changed or supplemented
    Vigane = 2,     // an error corrected; the history can hide such versions
};

// The change-reason question of the card's window: false when not
// confirmed.
class TMuutmisePohjuseKysija {
public:
    virtual ~TMuutmisePohjuseKysija() = default;
    virtual bool KysiMuutmisePohjus(TMuudatusePohjus& reason) = 0;
};

// One person card while its window shows it: the card's row of
// ISIKU_KAARDID at one version with the detail rows of that version (jobs,
// education, dependants, suspensions, pay paid earlier, contracts, assets)
// and the rows of the person that every version shares (sub-account link,
// tax-free income, incapacity pension, basic vacation, income-tax rates,
// bank accounts, pay packages, opening balances, classifiers). The versions
// change state only through the company's card procedures; the rules a card
// must meet before it is saved and the checks of its rows live here. All of
// it runs on the card's own no-wait transaction.
//
// The finance program makes it without the payroll parts (no pay packages,
// opening balances or classifiers, no opening-balance date check).
class TdmIsikuKaart : public zq::ui::TdmLBaasData {
    Q_OBJECT
public:
    // kysija asks the reason of an edit; without it no new version is made.
    TdmIsikuKaart(TdmIsikuKaardid& dmIsikuKaardid, QObject* owner = nullptr, bool palgaProgramm = true,
                  TMuutmisePohjuseKysija* kysija = nullptr);
    ~TdmIsikuKaart() override;

    // The card and version the next Open shows (both -1 for a new card);
    // after every post of the card row they are the posted row's.
    int IKId = -1;
    int Versioon = -1;
    // The reason of the next edit and save.
    TMuudatusePohjus MuudatPohjus = TMuudatusePohjus::Taiendused;

    // The funded-pension rates (% of the gross) a person may choose.
    static bool KogPensMaarLubatud(double maar);

    zq::db::DataSet* MasterDataSet() override;
    bool Open(bool isNew) override;
    bool StartEdit() override;
    bool Save() override;
    bool Cancel() override;
    bool DeleteRestore(bool restore) override;

    // Links the card to a sub-account of the persons' account that the user
    // picks. A sub-account another card in force holds is not taken over:
    // the user may open that card instead (avaKaart with its id and version).
    void SeostaAllkontoga(zq::lookup::TdmOtsija& otsija,
                          const std::function<void(int iKId, int versioon)>& avaKaart);

    // --- the card's files ---------------------------------------------------
    // Whether the shown version may change (new or being edited).
    bool Muudetav() { return isEditable(); }
    // The company uses per-person income-tax rates (a foreign jurisdiction).
    bool KasutabTmMaarasid() const { return useTmMaarad(); }
    // The stored name of the file (empty when none) and whether its bytes
    // are there too.
    QString FailiNimi(TKaardiFail fail);
    bool OnFail(TKaardiFail fail);
    // Stores the file's bytes with its bare name; false (nothing changed)
    // when the version may not change.
    bool LisaFail(TKaardiFail fail, const QString& path);
    // Clears the file; false when the version may not change or holds none.
    bool EemaldaFail(TKaardiFail fail);
    // Writes the stored bytes to the path; false when there is no file.
    bool SalvestaFail(TKaardiFail fail, const QString& path);

    zq::db::Transaction& trIsikuKaart() { return *m_tr; }
    zq::db::QueryDataSet& quIsikuKaart() { return *m_quIsikuKaart; }
    zq::db::QueryDataSet& quAmetid() { return ds(kAmetid); }
    zq::db::QueryDataSet& quHaridusTee() { return ds(kHaridusTee); }
    zq::db::QueryDataSet& quYlalPeetavad() { return ds(kYlalPeetavad); }
    zq::db::QueryDataSet& quTLPeatamised() { return ds(kTLPeatamised); }
    zq::db::QueryDataSet& quMakstudTasud() { return ds(kMakstudTasud); }
    zq::db::QueryDataSet& quLepingud() { return ds(kLepingud); }
    zq::db::QueryDataSet& quVarad() { return ds(kVarad); }
    zq::db::QueryDataSet& quIsikuAllkVast() { return ds(kAllkVast); }
    zq::db::QueryDataSet& quMvTuluArvest() { return ds(kMvTulu); }
    zq::db::QueryDataSet& quTooVoimetPens() { return ds(kTooVoimetPens); }
    zq::db::QueryDataSet& quIsikuPohiPuhkus() { return ds(kPohiPuhkus); }
    zq::db::QueryDataSet& quIsikuTmMaarad() { return ds(kTmMaarad); }
    zq::db::QueryDataSet& quIsikuPangaKonto() { return ds(kPangaKonto); }
    zq::db::QueryDataSet& quIPalgaPaketid() { return ds(kPalgaPaketid); }
    zq::db::QueryDataSet& quIsikuAlgSaldod() { return ds(kAlgSaldod); }
    zq::db::QueryDataSet& quIsikuKlass() { return ds(kKlass); }

    // --- dataset and field events (wired by the module) -------------------------
    void quIsikuKaartNewRecord(zq::db::DataSet& ds);
    void quIsikuKaartBeforeEdit(zq::db::DataSet& ds);
    void PostMasterBeforeDetailChange(zq::db::DataSet& detail);
    void quIsikuKaartBeforePost(zq::db::DataSet& ds);
    void quIsikuKaartAfterPost(zq::db::DataSet& ds);
    void quAmetidCalcFields(zq::db::DataSet& ds);
    void quAmetidAMET_IDGetText(zq::db::Field& field, QString& text, bool displayText);
    void quAmetidAMET_IDSetText(zq::db::Field& field, const QString& text);
    void quMvTuluArvestBeforePost(zq::db::DataSet& ds);
    void quMvTuluArvestMAX_MV_TULUGetText(zq::db::Field& field, QString& text, bool displayText);
    void quIsikuTmMaaradTM_PIIR_PER_LIIKGetText(zq::db::Field& field, QString& text, bool displayText);
    void quIsikuPohiPuhkusNewRecord(zq::db::DataSet& ds);
    void quIsikuPangaKontoI_PK_PKONTO_NRSetText(zq::db::Field& field, const QString& text);
    void quIsikuPangaKontoI_PK_IBANSetText(zq::db::Field& field, const QString& text);
    void quIsikuPangaKontoBeforePost(zq::db::DataSet& ds);
    void quIsikuAlgSaldodNewRecord(zq::db::DataSet& ds);
    void quIsikuAlgSaldodALGSALDO_KUUPChange(zq::db::Field& field);
    void quIsikuAlgSaldodBeforePost(zq::db::DataSet& ds);

private:
    enum Detail {
        kAmetid,
        kHaridusTee,
        kYlalPeetavad,
        kTLPeatamised,
        kMakstudTasud,
        kLepingud,
        kVarad,
        kAllkVast,
        kMvTulu,
        kTooVoimetPens,
        kPohiPuhkus,
        kTmMaarad,
        kPangaKonto,
        kPalgaPaketid,
        kAlgSaldod,
        kKlass,
        kDetailCount
    };
    zq::db::QueryDataSet& ds(Detail d) { return *m_details.at(size_t(d)); }
    void createDataSets();
    void wireEvents();
    void wireFieldTexts(zq::db::DataSet& ds);
    zq::db::QueryDataSet& addDetail(Detail d, const char* name, const QString& sql, const QString& table,
                                    const QString& keys, const QString& generator, bool versioned);
    int runProc(const QString& sql, const QVariantMap& params);
    zq::db::DataSet* failiRida(TKaardiFail fail, QString& sisu, QString& nimi);
    bool saveChecks();
    void showError(const QString& message);
    bool isEditable();
    bool useTmMaarad() const;
    QString bankCountry(const QVariant& pankId);

    TdmIsikuKaardid& m_kaardid;
    zq::ledger::TdmZQMainData& m_dm;
    bool m_palk;
    TMuutmisePohjuseKysija* m_kysija;
    std::unique_ptr<zq::db::Transaction> m_tr;
    std::unique_ptr<zq::db::QueryDataSet> m_quIsikuKaart;
    std::unique_ptr<zq::db::DataSource> m_dsIsikuKaart;
    std::vector<std::unique_ptr<zq::db::QueryDataSet>> m_details;
};

} // namespace zq::persons
