/*
 * Three report windows that turn their parameters into SQL and name the columns of the result.
 * Each follows the same path: BuildReportSQL has a builder function make the statement and keeps
 * the whole result in m_built, then SetReportParams shows the parameter lines and binds the values
 * from that same m_built. SetReportParams therefore has to run after BuildReportSQL, or it would
 * work with the values of an earlier build or none.
 */
#include "warehouse/reports_ui/fmlaofixaru.h"
#include "warehouse/reports_ui/laofixaru_columns.h"

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "ui/framework/window_services.h"

#include <QListWidget>

namespace zq::warehouse {

using laofixaru::describeColumns;
using zq::util::_;

namespace {

// Binds by name, so the map's keys must match the parameter names in the SQL; an empty map binds
// nothing.
void bindAll(zq::db::QueryDataSet& q, const QVariantMap& params) {
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
}

} // namespace

// --- packaging -----------------------------------------------------------------

TfmPakKogusAru::TfmPakKogusAru(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmLihtAruBaas(services, owner) {
    setObjectName(QStringLiteral("fmPakKogusAru"));
    setWindowTitle(_("Pakendiliikide kogused"));
    ReportTitle = windowTitle();
    // Set up once here and run whenever the dataset has opened, so a repeated run describes its
    // columns again. The lambda captures nothing and works on the dataset it is given.
    quAruanne->afterOpen = [](zq::db::DataSet& ds) {
        describeColumns(ds, {{"AASTA", "Aasta", 6, nullptr},
                             {"KUU", "Kuu", 4, nullptr},
                             {"ART_ID", "ArtID", 12, nullptr},
                             {"ART_NIMI", "ArtikliNimi", 30, nullptr},
                             {"ART_YHIK", "Ühik", 8, nullptr},
                             {"ART_KOGUS_SISSE", "ArtKogusSisse", 14, "#,##0.0000"},
                             {"ART_KOGUS_VALJA", "ArtKogusVälja", 14, "#,##0.0000"},
                             {"PAK_MAT_NIMI", "PakendiMaterjal", 40, nullptr},
                             {"MY_P_KOGUS", "PakendiKaal", 16, "#,##0.000000"},
                             {"DOK_TYYP_KOOD", "Dok.tüüp", 8, nullptr},
                             {"TEH_LIIK_KOOD", "Dok.teh.liik", 0, nullptr},
                             {"LAHTE_LADU", "LähteLadu", 8, nullptr},
                             {"SIHT_LADU", "SihtLadu", 8, nullptr},
                             {"PART_KOHT_RIIK", "PartneriRiik", 0, nullptr},
                             {"PAK_KOGUS_SISSE", "KogusSisse", 14, "#,##0.0000"},
                             {"PAK_KOGUS_VALJA", "KogusVälja", 14, "#,##0.0000"}});
    };
}

void TfmPakKogusAru::BuildReportSQL(QStringList& statementLines) {
    // The country is looked up in three steps: the window's own field, then the main data module
    // if there is one, then "EE". The local copy leaves FirRiigiKood as the caller set it.
    QString country = FirRiigiKood;
    if (country.isEmpty() && Services().dmMainData)
        country = Services().dmMainData->GetFirRiigiKood();
    m_built = pakKogusSql(Params, country.isEmpty() ? QStringLiteral("EE") : country);
    // The builder gives one text, while the base class wants a list of lines.
    statementLines = m_built.sql.split(u'\n');
}

void TfmPakKogusAru::SetReportParams() {
    // Cleared first, so that a second run does not add its lines below those of the previous one.
    lbAruParams->clear();
    lbAruParams->addItems(m_built.paramLines);
    bindAll(*quAruanne, m_built.params);
}

// --- sales summary by agent ----------------------------------------------------

TfmYldKuludAru::TfmYldKuludAru(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmLihtAruBaas(services, owner) {
    setObjectName(QStringLiteral("fmYldKuludAru"));
    setWindowTitle(_("Müügiarvete koond (üldkulud)"));
    ReportTitle = windowTitle();
    quAruanne->afterOpen = [](zq::db::DataSet& ds) {
        describeColumns(ds, {{"AGENT_ID", "AgentID", 7, nullptr},
                             {"AGENT_NIMI", "Nimi", 30, nullptr},
                             {"KOKKU_KM_TA", "KokkuKMta", 14, "#,##0.00"},
                             {"KOIK_KOKKU", "KokkuKMga", 14, "#,##0.00"},
                             {"YLD_KULUD", "ÜldKulud", 14, "#,##0.00"}});
    };
}

void TfmYldKuludAru::BuildReportSQL(QStringList& statementLines) {
    // Everything this report depends on is in Params, which must be set before the SQL is built.
    m_built = yldKuludSql(Params);
    statementLines = m_built.sql.split(u'\n');
}

void TfmYldKuludAru::SetReportParams() {
    lbAruParams->clear();
    lbAruParams->addItems(m_built.paramLines);
    // The values come from the same build as the SQL text, so a change to Params in between cannot
    // make the two disagree.
    bindAll(*quAruanne, m_built.params);
}

// --- tills --------------------------------------------------------------------

TfmArtKassastPuuduAru::TfmArtKassastPuuduAru(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmLihtAruBaas(services, owner) {
    setObjectName(QStringLiteral("fmArtKassastPuuduAru"));
    setWindowTitle(_("Kassadega seotud hinnakirjadest puuduvad artiklid"));
    ReportTitle = windowTitle();
    quAruanne->afterOpen = [](zq::db::DataSet& ds) {
        describeColumns(ds, {{"KAUPLUSE_NIMI", "Kauplus", 24, nullptr},
                             {"HK_NIMI", "Hinnakiri", 15, nullptr},
                             {"ART_ID", "Art. ID", 11, nullptr},
                             {"NIMI", "Artikli nimi", 35, nullptr}});
    };
}

void TfmArtKassastPuuduAru::BuildReportSQL(QStringList& statementLines) {
    // The till code is the sole input; the parameter dialog hands over an empty code when no till
    // is chosen.
    m_built = artKassastPuuduSql(KassaApKood);
    statementLines = m_built.sql.split(u'\n');
}

// RefreshData is empty in this window, so a refresh does not change the rows these values
// selected.
void TfmArtKassastPuuduAru::SetReportParams() {
    lbAruParams->clear();
    lbAruParams->addItems(m_built.paramLines);
    bindAll(*quAruanne, m_built.params);
}

} // namespace zq::warehouse
