/*
 * Sets up editable datasets over tables of screen forms, print forms, reports and posting entries,
 * once for the central database and once for the open company, plus a central one for IMP_DLL. The
 * caller's factory makes each dataset in its member and binds it to a transaction slot. The
 * dataset then gets its write statements and, except for IMP_DLL, a generator for its key and a
 * data source. Nothing is opened here, so rows are read only when other code opens a dataset.
 */
#include "core/maindata/descriptions.h"

#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/update_sql.h"

namespace zq::maindata {

using zq::db::tableUpdateSql;

// The factory is used only during these two calls. It binds a dataset to its slot's transaction
// whenever that exists, so construction does not depend on an open company.
TDescriptions::TDescriptions(const TNewDataSet& newDataSet) {
    createCentralDatasets(newDataSet);
    createCompanyDatasets(newDataSet);
}

// Defaulted here, where the includes make the dataset and data source types complete: a unique_ptr
// needs the complete type to delete what it owns.
TDescriptions::~TDescriptions() = default;

// Each block keeps the same order: the factory must fill the member first, because the lines after
// it dereference that member.
void TDescriptions::createCentralDatasets(const TNewDataSet& newDataSet) {
    using zq::db::GeneratorApply;
    // Descriptions.
    newDataSet(m_quYldEkrVorm, kTrDefault,
               QStringLiteral("select DOK_KLASS, VORM_ID, VORM_NIMI, VORM_SISU from EKRAANIVORMID"));
    m_quYldEkrVorm->setUpdateSql(tableUpdateSql(QStringLiteral("EKRAANIVORMID"),
                                                QStringLiteral("VORM_ID;VORM_NIMI;VORM_SISU;DOK_KLASS"),
                                                QStringLiteral("VORM_ID")));
    // The key comes from the generator in steps of 1 and is applied on post, so code that adds a
    // row should not count on VORM_ID before then.
    m_quYldEkrVorm->setGeneratorField(
        {QStringLiteral("VORM_ID"), QStringLiteral("VORM_ID_GEN"), 1, GeneratorApply::OnPost});
    // The data source gets a plain pointer; the dataset stays owned by its own member and has to
    // outlive the use of the source.
    m_dsYldEkrVorm = std::make_unique<zq::db::DataSource>(m_quYldEkrVorm.get());
    newDataSet(m_quYldTrykiVorm, kTrDefault,
               QStringLiteral("select DOK_KLASS, VORM_ID, VORM_NIMI, VORM_SISU, LAST_MOD from TRYKIVORMID"));
    // LAST_MOD is in the select but not in this column list, so a value set in the dataset is not
    // written to the table.
    m_quYldTrykiVorm->setUpdateSql(tableUpdateSql(QStringLiteral("TRYKIVORMID"),
                                                  QStringLiteral("VORM_ID;VORM_NIMI;VORM_SISU;DOK_KLASS"),
                                                  QStringLiteral("VORM_ID")));
    m_quYldTrykiVorm->setGeneratorField(
        {QStringLiteral("VORM_ID"), QStringLiteral("GEN_TRYKIVORMID_ID"), 1, GeneratorApply::OnPost});
    m_dsYldTrykiVorm = std::make_unique<zq::db::DataSource>(m_quYldTrykiVorm.get());
    newDataSet(m_quYldLAru, kTrDefault,
               QStringLiteral("select ARU_BIN, ARU_NIMI, ARU_TIITEL, ARU_TYYP, L_ARU_ID from L_ARU"));
    m_quYldLAru->setUpdateSql(tableUpdateSql(QStringLiteral("L_ARU"),
                                             QStringLiteral("ARU_BIN;ARU_NIMI;ARU_TIITEL;ARU_TYYP;L_ARU_ID"),
                                             QStringLiteral("L_ARU_ID")));
    m_quYldLAru->setGeneratorField(
        {QStringLiteral("L_ARU_ID"), QStringLiteral("GEN_L_ARU_ID"), 1, GeneratorApply::OnPost});
    m_dsYldLAru = std::make_unique<zq::db::DataSource>(m_quYldLAru.get());
    newDataSet(m_quYldKonteering, kTrDefault,
               QStringLiteral("select KONT_ID, KONT_SISU, KONTO_NIMI, KPLAAN_ID from KONTEERINGUD"));
    m_quYldKonteering->setUpdateSql(tableUpdateSql(QStringLiteral("KONTEERINGUD"),
                                                   QStringLiteral("KONT_ID;KONT_SISU;KONTO_NIMI;KPLAAN_ID"),
                                                   QStringLiteral("KONT_ID")));
    m_quYldKonteering->setGeneratorField(
        {QStringLiteral("KONT_ID"), QStringLiteral("KONT_ID_GEN"), 1, GeneratorApply::OnPost});
    m_dsYldKonteering = std::make_unique<zq::db::DataSource>(m_quYldKonteering.get());
    newDataSet(m_quImpDll, kTrDefault,
               QStringLiteral("SELECT DLL_ID, DLL_NAME, DLL_BIN, DLL_VERSION, DLL_SIGNATURE FROM IMP_DLL"));
    // No generator is set for DLL_ID, unlike the other tables here, so whoever adds a row has to
    // supply the key. There is no data source for it either.
    m_quImpDll->setUpdateSql(tableUpdateSql(
        QStringLiteral("IMP_DLL"), QStringLiteral("DLL_ID;DLL_NAME;DLL_BIN;DLL_VERSION;DLL_SIGNATURE"),
        QStringLiteral("DLL_ID")));
}

// The same tables as in the central database, but on company slots: kTrBuild is 10, and
// kTrFirmaDok, two entries later, is 12. Generator names and columns differ in places, so a change
// to a central block cannot simply be copied here.
void TDescriptions::createCompanyDatasets(const TNewDataSet& newDataSet) {
    using zq::db::GeneratorApply;
    newDataSet(m_quFirEkrVorm, kTrBuild,
               QStringLiteral("select DOK_KLASS, VORM_ID, VORM_NIMI, VORM_SISU from EKRAANIVORMID"));
    m_quFirEkrVorm->setUpdateSql(
        updateWithoutRefresh(QStringLiteral("EKRAANIVORMID"),
                             {QStringLiteral("VORM_ID"), QStringLiteral("VORM_NIMI"),
                              QStringLiteral("VORM_SISU"), QStringLiteral("DOK_KLASS")},
                             {QStringLiteral("VORM_ID")}));
    m_quFirEkrVorm->setGeneratorField(
        {QStringLiteral("VORM_ID"), QStringLiteral("VORM_ID_GEN"), 1, GeneratorApply::OnPost});
    m_dsFirEkrVorm = std::make_unique<zq::db::DataSource>(m_quFirEkrVorm.get());
    newDataSet(m_quFirTrykiVorm, kTrBuild,
               QStringLiteral("select DOK_KLASS, VORM_ID, VORM_NIMI, VORM_SISU, LAST_MOD from TRYKIVORMID"));
    // Without a refresh select, a LAST_MOD changed by the database during the write would not show
    // in the dataset until the row is read again.
    m_quFirTrykiVorm->setUpdateSql(
        updateWithoutRefresh(QStringLiteral("TRYKIVORMID"),
                             {QStringLiteral("VORM_ID"), QStringLiteral("VORM_NIMI"),
                              QStringLiteral("VORM_SISU"), QStringLiteral("DOK_KLASS")},
                             {QStringLiteral("VORM_ID")}));
    // Print forms draw from the same generator name as the company's screen forms, so the numbers
    // in either table can have gaps. The central print forms use GEN_TRYKIVORMID_ID instead.
    m_quFirTrykiVorm->setGeneratorField(
        {QStringLiteral("VORM_ID"), QStringLiteral("VORM_ID_GEN"), 1, GeneratorApply::OnPost});
    m_dsFirTrykiVorm = std::make_unique<zq::db::DataSource>(m_quFirTrykiVorm.get());
    newDataSet(m_quFirLAru, kTrBuild,
               QStringLiteral("select ARU_BIN, ARU_NIMI, ARU_TIITEL, ARU_TYYP, L_ARU_ID from L_ARU"));
    m_quFirLAru->setUpdateSql(updateWithoutRefresh(QStringLiteral("L_ARU"),
                                                   {QStringLiteral("ARU_BIN"), QStringLiteral("ARU_NIMI"),
                                                    QStringLiteral("ARU_TIITEL"), QStringLiteral("ARU_TYYP"),
                                                    QStringLiteral("L_ARU_ID")},
                                                   {QStringLiteral("L_ARU_ID")}));
    // The name is L_ARU_ID_GEN here but GEN_L_ARU_ID in the central database.
    m_quFirLAru->setGeneratorField(
        {QStringLiteral("L_ARU_ID"), QStringLiteral("L_ARU_ID_GEN"), 1, GeneratorApply::OnPost});
    m_dsFirLAru = std::make_unique<zq::db::DataSource>(m_quFirLAru.get());
    // Runs on kTrFirmaDok, not on kTrBuild like the three datasets above, so a commit on one
    // slot's transaction does not cover the other's changes. KPLAAN_ID, which the central select
    // reads, is not selected here.
    newDataSet(m_quFirmaKonteering, kTrFirmaDok,
               QStringLiteral("select KONT_ID, KONT_SISU, KONTO_NIMI from KONTEERINGUD"));
    m_quFirmaKonteering->setUpdateSql(updateWithoutRefresh(
        QStringLiteral("KONTEERINGUD"),
        {QStringLiteral("KONT_ID"), QStringLiteral("KONT_SISU"), QStringLiteral("KONTO_NIMI")},
        {QStringLiteral("KONT_ID")}));
    m_quFirmaKonteering->setGeneratorField(
        {QStringLiteral("KONT_ID"), QStringLiteral("KONT_ID_GEN"), 1, GeneratorApply::OnPost});
    m_dsFirmaKonteering = std::make_unique<zq::db::DataSource>(m_quFirmaKonteering.get());
}

} // namespace zq::maindata
