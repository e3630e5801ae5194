#pragma once

#include "assets/data/pv_akti_liik.h"

#include <QDate>
#include <QString>

#include <memory>

namespace zq::db {
class Field;
class MemDataSet;
class QueryDataSet;
class Transaction;
} // namespace zq::db
namespace zq::maindata {
class TdmMainData;
}

namespace zq::assets {

// The fixed-assets program's main data module: made after the login, it
// works on the open company of the main data module. It holds the act-kind
// list the look-ups show and answers the small questions of the acts, the
// asset card and the depreciation run: the default transaction type of an
// act kind, a transaction type's asset code, a group's principle, an asset's
// depreciation transaction type and the module start date.
class TdmPohiVarad {
public:
    explicit TdmPohiVarad(zq::maindata::TdmMainData& mainData);
    ~TdmPohiVarad();
    TdmPohiVarad(const TdmPohiVarad&) = delete;
    TdmPohiVarad& operator=(const TdmPohiVarad&) = delete;

    zq::maindata::TdmMainData& mainData() const { return m_mainData; }
    // The lists and look-ups run here (read committed, no wait).
    zq::db::Transaction& trPohiVarad();
    // The depreciation computation runs here, apart from the lists.
    zq::db::Transaction& trPvKompArvut();

    // PV_AKTI_LIIK and NIMI: an empty first row (the empty choice), then
    // the kinds 1 to 4.
    zq::db::MemDataSet& dsPvAktiLiigid() { return *m_dsPvAktiLiigid; }
    // RESURSI_YHIK and RESURSI_YHIK_NIMI of PV_RESURSI_YHIKUD, both required,
    // on trPohiVarad; a change is written by the old code.
    zq::db::QueryDataSet& quPvResursiYhikud() { return *m_quPvResursiYhikud; }
    // The assets' meter readings on trPohiVarad (rules: pvresursikasutus.h).
    zq::db::QueryDataSet& quPvResursiKasutus() { return *m_quPvResursiKasutus; }
    // The asset list with its figures in the national currency of the day it
    // opens (P_ESITUS_VAL is set before each open); a row is re-read in the
    // currency it shows.
    zq::db::QueryDataSet& quOtsiPohiVara() { return *m_quOtsiPohiVara; }
    // The asset list without figures: the registers' asset search statement,
    // so that both lists show the same assets the same way.
    zq::db::QueryDataSet& quOtsiPohiVaraMod() { return *m_quOtsiPohiVaraMod; }
    // The act list with each act's asset, by date; the kind shows as its name.
    zq::db::QueryDataSet& quOtsiPvAkt() { return *m_quOtsiPvAkt; }
    // The act kinds the look-ups of the card, the acts and the act list show.
    zq::db::MemDataSet& tamPvAktiLiigid() { return *m_dsPvAktiLiigid; }

    // Kind 2 takes the company setting PV_YH_DEFAULT_TEH_LIIK; the other
    // kinds have none. An empty answer for kinds 1 to 4 is reported when
    // showError is set.
    QString GetAktiTehLiik(int liik, bool showError);
    // The trimmed PVK_KOOD of the transaction type, empty when none.
    QString GetTehLiikPvkKood(const QString& tehLiik);
    // The trimmed principle of the group; found is set only when the group
    // exists.
    QString GetGruppAmordiPohimote(const QString& grupp, bool* found = nullptr);
    // The asset's own depreciation transaction type, else its group's, else
    // that of the principle in force at the date.
    QString GetAmordiTehLiik(int pvId, const QDate& kuup);
    // With an invalid date reads PV_MOODUL_KASUTUSEL_ALATES (kept when the
    // setting is missing), else stores the date given.
    void LoeMooduliAlgus(const QDate& kuup = {});
    QDate MooduliAlgus() const { return m_mooduliAlgus; }
    // The company documents folder, made after asking when it is missing;
    // empty when there is none (not set, or the user declined).
    QString GetDokKaust();

    // The act kind's name, empty for a null kind.
    static QString quOtsiPvAktPV_AKTI_LIIKGetText(const zq::db::Field& field);
    // P_ESITUS_VAL := the national currency of today.
    void quOtsiPohiVaraBeforeOpen();

private:
    void fillAktiLiigid();
    void makeResursiYhikud();
    void makeLists();

    zq::maindata::TdmMainData& m_mainData;
    std::unique_ptr<zq::db::Transaction> m_trPohiVarad;
    std::unique_ptr<zq::db::Transaction> m_trPvKompArvut;
    std::unique_ptr<zq::db::MemDataSet> m_dsPvAktiLiigid;
    std::unique_ptr<zq::db::QueryDataSet> m_quPvResursiYhikud;
    std::unique_ptr<zq::db::QueryDataSet> m_quPvResursiKasutus;
    std::unique_ptr<zq::db::QueryDataSet> m_quOtsiPohiVara;
    std::unique_ptr<zq::db::QueryDataSet> m_quOtsiPohiVaraMod;
    std::unique_ptr<zq::db::QueryDataSet> m_quOtsiPvAkt;
    QDate m_mooduliAlgus;
};

} // namespace zq::assets
