#pragma once

#include "core/maindata/dataset_slots.h"

#include <QHash>
#include <QString>

#include <memory>

namespace zq::db {
class DataSource;
class QueryDataSet;
} // namespace zq::db

namespace zq::maindata {

class TdmMainData;

// The central database's classifiers: the lists of the chart of accounts,
// countries and activity codes, the small lists of trade statistics,
// delivery terms and relations, the person classifiers and the
// authorities, and their names by code (each read once and kept while
// logged in). The main data module owns it (TdmMainData::classifiers);
// its datasets run on the module's central transactions.
class TClassifiers {
public:
    TClassifiers(TdmMainData& dm, const TNewDataSet& newDataSet);
    ~TClassifiers();
    TClassifiers(const TClassifiers&) = delete;
    TClassifiers& operator=(const TClassifiers&) = delete;

    // --- the lists of the chart of accounts (parameter KPLAAN_ID) -------
    zq::db::QueryDataSet& quProbleemiKontod() { return *m_quProbleemiKontod; }
    zq::db::QueryDataSet& quSeotudKontod() { return *m_quSeotudKontod; }
    zq::db::QueryDataSet& quArtKontKlassid() { return *m_quArtKontKlassid; }
    zq::db::QueryDataSet& dsYldOmaKapitKl() { return *m_dsYldOmaKapitKl; }
    zq::db::QueryDataSet& dsPVKlassYld() { return *m_dsPVKlassYld; }

    // --- general classifiers --------------------------------------------
    zq::db::QueryDataSet& quEmtakid() { return *m_quEmtakid; }
    zq::db::QueryDataSet& quYldRiigid() { return *m_quYldRiigid; }
    zq::db::QueryDataSet& quTorTootamLiigid() { return *m_quTorTootamLiigid; }
    zq::db::QueryDataSet& quIntraStatTehLiik() { return *m_quIntraStatTehLiik; }
    zq::db::QueryDataSet& quIncoterms() { return *m_quIncoterms; }
    zq::db::QueryDataSet& quTranspordiLiigid() { return *m_quTranspordiLiigid; }
    zq::db::QueryDataSet& quArtKnYhikud() { return *m_quArtKnYhikud; }
    zq::db::QueryDataSet& quSeotuseLiigid() { return *m_quSeotuseLiigid; }
    zq::db::QueryDataSet& quYhinguVormYld() { return *m_quYhinguVormYld; }
    zq::db::QueryDataSet& quKmdAruTyyp() { return *m_quKmdAruTyyp; }
    zq::db::QueryDataSet& quSelDefKMMaar() { return *m_quSelDefKMMaar; }
    zq::db::QueryDataSet& quPKontoLiigidYld() { return *m_quPKontoLiigidYld; }
    zq::db::DataSource& dsPKontoLiigidYld() { return *m_dsPKontoLiigidYld; }

    // --- person classifiers, trade codes and authorities -----------------
    zq::db::QueryDataSet& quIsikuDokLiigid() { return *m_quIsikuDokLiigid; }
    zq::db::QueryDataSet& quHaridusTasemed() { return *m_quHaridusTasemed; }
    zq::db::QueryDataSet& quTLLopetamLiigid() { return *m_quTLLopetamLiigid; }
    zq::db::QueryDataSet& quCN8Yld() { return *m_quCN8Yld; }
    // Business register, tax office and health insurance fund, under the
    // names the company card's look-ups show.
    zq::db::QueryDataSet& quAmetiAsut1() { return *m_quAmetiAsut1; }
    zq::db::QueryDataSet& quAmetiAsut2() { return *m_quAmetiAsut2; }
    zq::db::QueryDataSet& quAmetiAsut3() { return *m_quAmetiAsut3; }
    zq::db::DataSource& dsAmetiAsut1LU() { return *m_dsAmetiAsut1LU; }
    zq::db::DataSource& dsAmetiAsut2LU() { return *m_dsAmetiAsut2LU; }
    zq::db::DataSource& dsAmetiAsut3LU() { return *m_dsAmetiAsut3LU; }

    // --- names by code ("" for an unknown or empty code) ----------------
    QString GetIncotermNimi(const QString& kood, bool secondLanguage);
    QString GetIncotermKoht(const QString& kood);
    QString GetTranspLiikNimi(int id);
    QString GetIstatTehLiikNimi(const QString& kood);
    QString GetCnMootyhik(const QString& knYhikKood);
    QString GetSeotuseLiikNimi(int id);
    QString GetSeotuseLiigiNimi(int id) { return GetSeotuseLiikNimi(id); }
    // The second column of the select's row whose first column is key.
    QString lookupName(const QString& sql, const QString& key);
    // Forgets the names read (the central database was disconnected).
    void clearNames() { m_nameCaches.clear(); }

private:
    void createChartDatasets(const TNewDataSet& newDataSet);
    void createGeneralDatasets(const TNewDataSet& newDataSet);
    void createPersonDatasets(const TNewDataSet& newDataSet);
    void labelLists();
    QHash<QString, QString> loadNameMap(const QString& sql);

    TdmMainData& m_dm;
    QHash<QString, QHash<QString, QString>> m_nameCaches;
    std::unique_ptr<zq::db::QueryDataSet> m_quProbleemiKontod;
    std::unique_ptr<zq::db::QueryDataSet> m_quSeotudKontod;
    std::unique_ptr<zq::db::QueryDataSet> m_quArtKontKlassid;
    std::unique_ptr<zq::db::QueryDataSet> m_dsYldOmaKapitKl;
    std::unique_ptr<zq::db::QueryDataSet> m_dsPVKlassYld;
    std::unique_ptr<zq::db::QueryDataSet> m_quEmtakid;
    std::unique_ptr<zq::db::QueryDataSet> m_quYldRiigid;
    std::unique_ptr<zq::db::QueryDataSet> m_quTorTootamLiigid;
    std::unique_ptr<zq::db::QueryDataSet> m_quIntraStatTehLiik;
    std::unique_ptr<zq::db::QueryDataSet> m_quIncoterms;
    std::unique_ptr<zq::db::QueryDataSet> m_quTranspordiLiigid;
    std::unique_ptr<zq::db::QueryDataSet> m_quArtKnYhikud;
    std::unique_ptr<zq::db::QueryDataSet> m_quSeotuseLiigid;
    std::unique_ptr<zq::db::QueryDataSet> m_quYhinguVormYld;
    std::unique_ptr<zq::db::QueryDataSet> m_quKmdAruTyyp;
    std::unique_ptr<zq::db::QueryDataSet> m_quSelDefKMMaar;
    std::unique_ptr<zq::db::QueryDataSet> m_quPKontoLiigidYld;
    std::unique_ptr<zq::db::QueryDataSet> m_quIsikuDokLiigid;
    std::unique_ptr<zq::db::QueryDataSet> m_quHaridusTasemed;
    std::unique_ptr<zq::db::QueryDataSet> m_quTLLopetamLiigid;
    std::unique_ptr<zq::db::QueryDataSet> m_quCN8Yld;
    std::unique_ptr<zq::db::QueryDataSet> m_quAmetiAsut1;
    std::unique_ptr<zq::db::QueryDataSet> m_quAmetiAsut2;
    std::unique_ptr<zq::db::QueryDataSet> m_quAmetiAsut3;
    // The sources after their datasets, so that they go first.
    std::unique_ptr<zq::db::DataSource> m_dsPKontoLiigidYld;
    std::unique_ptr<zq::db::DataSource> m_dsAmetiAsut1LU;
    std::unique_ptr<zq::db::DataSource> m_dsAmetiAsut2LU;
    std::unique_ptr<zq::db::DataSource> m_dsAmetiAsut3LU;
};

} // namespace zq::maindata
