/*
 * Shows the movements found by a serial number, batch or additional code directly from the open
 * report query. AskOtsinguTekst gets the search text from the user; with Params filled,
 * BuildReportSQL and SetReportParams supply the statement, values and captions, and RunReport
 * dresses the result's fields after the base run. A double click opens the document of the query's
 * current row, so the query has to stay open while the window is in use.
 */
#include "warehouse/itemhistory_ui/fmartseerialisakoodajalugu.h"

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/itemhistory/reportterms.h"

#include <QListWidget>
#include <QTableView>

namespace zq::warehouse {

using zq::util::_;

// hooks.services must not be null, as the base class is built from it; a null hooks.host just
// leaves the double click without effect.
TfmArtSeeriaLisaKoodAjalugu::TfmArtSeeriaLisaKoodAjalugu(const TItemReportHooks& hooks, QWidget* owner)
    : TfmLihtAruBaas(*hooks.services, owner)
    , m_hooks(hooks) {
    setObjectName(QStringLiteral("fmArtSeeriaLisaKoodAjalugu"));
    m_designedCaption = _("Artikli liikumised");
    setWindowTitle(m_designedCaption);
    zq::ui::connectGuarded(DBGrid1, &QTableView::doubleClicked, this,
                           &TfmArtSeeriaLisaKoodAjalugu::DBGrid1DblClick);
}

TfmArtSeeriaLisaKoodAjalugu::~TfmArtSeeriaLisaKoodAjalugu() = default;

// Cancelling and entering nothing but spaces both give no value. Other text is returned untrimmed,
// because the caption shows it as typed.
std::optional<QString> TfmArtSeeriaLisaKoodAjalugu::AskOtsinguTekst() {
    QString text;
    if (!zq::util::MyInputQuery(
            _("Artikli liikumised partii/seeria/lisakood"),
            _("Sisestage artikli partii, seerianumber või lisakood (osalise vaste otsimisel "
              "kasutage sümbolit %):"),
            text))
        return std::nullopt;
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return text;
}

void TfmArtSeeriaLisaKoodAjalugu::BuildReportSQL(QStringList& statementLines) {
    statementLines = seeriaAjaluguSql(Params).split(QLatin1Char('\n'));
}

// The values are computed before anything is cleared, so an exception there leaves the previous
// parameters, lines and title in place.
void TfmArtSeeriaLisaKoodAjalugu::SetReportParams() {
    const QVariantMap values = seeriaAjaluguSqlParams(Params);
    quAruanne->clearParams();
    for (auto it = values.begin(); it != values.end(); ++it)
        quAruanne->setParam(it.key(), it.value());
    lbAruParams->clear();
    lbAruParams->addItems(seeriaAjaluguParamLines(Params));
    ReportTitle = seeriaAjaluguCaption(m_designedCaption, Params);
    setWindowTitle(ReportTitle);
}

void TfmArtSeeriaLisaKoodAjalugu::RunReport() {
    TfmLihtAruBaas::RunReport();
    // Entries ending in false are hidden but still needed in the result: DBGrid1DblClick reads
    // L_DOK_HEAD_ID and L_DOK_READ_ID, and the display text of DOK_TEG_NR uses DOK_NR. Dropping
    // one of them from the statement would break those uses.
    applyFieldLabels(*quAruanne, {{"ART_ID", "ArtID"},
                                  {"ART_NIMI", "ArtikliNimi"},
                                  {"SV_TYYP", "", nullptr, false},
                                  {"TEH_LIIK_KOOD", "DokTehLiik"},
                                  {"DOK_NR", "DokNr", nullptr, false},
                                  {"DOK_TEG_NR", "DokTegNr"},
                                  {"DOK_KUUP", "DokKuup"},
                                  {"LADU_ID", "Ladu"},
                                  {"SN_NUM", "Partii"},
                                  {"PARTII_TOOTM_AEG", "Toodetud"},
                                  {"KOLBLIK_KUNI", "KõlblikKuni"},
                                  {"SERIAL_NUMBER", "SeeriaNumber"},
                                  {"ADDITIONAL_CODE", "ArtLisaKood"},
                                  {"KOGUS", "Kogus", "#0.####"},
                                  {"SOETUS_SUMMA", "SoetusSumma", "#0.00"},
                                  {"PART_ID", "", nullptr, false},
                                  {"PART_NIMI", "Partner"},
                                  {"SELGITUS", "Selgitus"},
                                  {"L_DOK_HEAD_ID", "", nullptr, false},
                                  {"L_DOK_READ_ID", "", nullptr, false},
                                  {"REA_NUM", "", nullptr, false},
                                  {"DOK_TYYP", "DokT"}});
    // Null: the document number; an empty own number stays empty.
    if (zq::db::Field* teg = quAruanne->findField(QStringLiteral("DOK_TEG_NR")))
        teg->onGetText = [this](zq::db::Field& f, QString& text, bool) {
            // Changes the displayed text alone, not the field's value. DOK_NR comes from the
            // query's current record, the same one f belongs to.
            text = dokTegNrShown(f.value(), quAruanne->value(QStringLiteral("DOK_NR")), false);
        };
}

// Needs an open, non-empty query and a host. A NULL document id reads as 0 and is turned away with
// other ids below 1.
void TfmArtSeeriaLisaKoodAjalugu::DBGrid1DblClick() {
    if (!quAruanne->isActive() || quAruanne->isEmpty() || !m_hooks.host)
        return;
    const int head = quAruanne->value(QStringLiteral("L_DOK_HEAD_ID")).toInt();
    if (head <= 0)
        return;
    zq::util::TMyHourGlass cursor;
    // The row id goes along so that the document opens at the movement that was clicked.
    m_hooks.host->OpenLDokAtRow(head, quAruanne->value(QStringLiteral("L_DOK_READ_ID")).toInt());
}

} // namespace zq::warehouse
