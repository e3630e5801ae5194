#pragma once

#include "core/maindata/dataset_slots.h"

#include <QString>

#include <memory>

namespace zq::db {
class DataSource;
class Field;
class QueryDataSet;
} // namespace zq::db

namespace zq::maindata {

class TdmMainData;

// The central database's tax lists: the tax return definitions (kinds of
// return, their rows, row details and the appendix codes) and the tax kinds,
// their groups, notices, calculations and constants. The main data module
// owns it (TdmMainData::taxLists); its datasets run on the module's central
// transactions.
class TTaxLists {
public:
    TTaxLists(TdmMainData& dm, const TNewDataSet& newDataSet);
    ~TTaxLists();
    TTaxLists(const TTaxLists&) = delete;
    TTaxLists& operator=(const TTaxLists&) = delete;

    // --- tax return definitions (one transaction for the four) ----------
    zq::db::QueryDataSet& quTsdAruTyyp() { return *m_quTsdAruTyyp; }
    zq::db::QueryDataSet& quTsdMain() { return *m_quTsdMain; }
    zq::db::QueryDataSet& quTsdMainDet() { return *m_quTsdMainDet; }
    zq::db::QueryDataSet& quTsdLisa1() { return *m_quTsdLisa1; }
    zq::db::DataSource& dsTsdAruTyyp() { return *m_dsTsdAruTyyp; }
    zq::db::DataSource& dsTsdMain() { return *m_dsTsdMain; }
    // The appendix's kind of additional minimum: its name and back.
    void TaiendavTmvMinLiikGetText(zq::db::Field& field, QString& text, bool displayText);
    void TaiendavTmvMinLiikSetText(zq::db::Field& field, const QString& text);

    // --- tax kinds and notices (the taxation transaction) ---------------
    zq::db::QueryDataSet& quMaksuTeateGr() { return *m_quMaksuTeateGr; }
    zq::db::QueryDataSet& quMaksuLiigiGr() { return *m_quMaksuLiigiGr; }
    zq::db::QueryDataSet& quMaksuLiigid() { return *m_quMaksuLiigid; }
    zq::db::QueryDataSet& quMaksuLiigiArvut() { return *m_quMaksuLiigiArvut; }
    zq::db::QueryDataSet& quMaksuEttemArvut() { return *m_quMaksuEttemArvut; }
    zq::db::QueryDataSet& quMaksuKonst() { return *m_quMaksuKonst; }
    zq::db::DataSource& dsMaksuTeateGr() { return *m_dsMaksuTeateGr; }
    zq::db::DataSource& dsMaksuLiigid() { return *m_dsMaksuLiigid; }
    // Shows only rows of the country in the three tax lists ("" shows all).
    void SetMaksuRiigiFilter(const QString& riigiKood);
    void SetMaksuRiik(const QString& riigiKood) { SetMaksuRiigiFilter(riigiKood); }

private:
    void createTsdDatasets(const TNewDataSet& newDataSet);
    void createTaxDatasets(const TNewDataSet& newDataSet);

    TdmMainData& m_dm;
    QString m_maksuRiik;
    std::unique_ptr<zq::db::QueryDataSet> m_quTsdAruTyyp;
    std::unique_ptr<zq::db::QueryDataSet> m_quTsdMain;
    std::unique_ptr<zq::db::QueryDataSet> m_quTsdMainDet;
    std::unique_ptr<zq::db::QueryDataSet> m_quTsdLisa1;
    std::unique_ptr<zq::db::QueryDataSet> m_quMaksuTeateGr;
    std::unique_ptr<zq::db::QueryDataSet> m_quMaksuLiigiGr;
    std::unique_ptr<zq::db::QueryDataSet> m_quMaksuLiigid;
    std::unique_ptr<zq::db::QueryDataSet> m_quMaksuLiigiArvut;
    std::unique_ptr<zq::db::QueryDataSet> m_quMaksuEttemArvut;
    std::unique_ptr<zq::db::QueryDataSet> m_quMaksuKonst;
    // The sources after their datasets, so that they go first.
    std::unique_ptr<zq::db::DataSource> m_dsTsdAruTyyp;
    std::unique_ptr<zq::db::DataSource> m_dsTsdMain;
    std::unique_ptr<zq::db::DataSource> m_dsMaksuTeateGr;
    std::unique_ptr<zq::db::DataSource> m_dsMaksuLiigid;
};

} // namespace zq::maindata
