/*
 * Shows the sales rows with cost calculation errors and leads from a row to its stock document or
 * to the item's movement history. Params.AruLiik selects which of the two reports the window is:
 * it decides the title and whether the computed cost column is visible. Params must therefore be
 * set before the report runs. The menu commands, F3 and the double click read the query's current
 * record, and opening a document also needs the host from the hooks.
 */
#include "warehouse/itemhistory_ui/fmsoetarvutveadaru.h"

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/itemhistory/reportterms.h"
#include "warehouse/itemhistory_ui/fmartikliajaluguaru.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QTableView>

namespace zq::warehouse {

using zq::util::_;

// hooks.services is dereferenced for the base, so it must not be null, while a null host is
// allowed and only keeps documents from opening.
TfmSoetArvutVeadAru::TfmSoetArvutVeadAru(const TItemReportHooks& hooks, QWidget* owner)
    : TfmLihtAruBaas(*hooks.services, owner)
    , m_hooks(hooks) {
    setObjectName(QStringLiteral("fmSoetArvutVeadAru"));
    popAruReadActions = new QMenu(this);
    popAruReadActions->setObjectName(QStringLiteral("popAruReadActions"));
    QAction* open = popAruReadActions->addAction(_("Ava laodokument"));
    open->setObjectName(QStringLiteral("mnuAvaAlusDok"));
    open->setShortcut(QKeySequence(Qt::Key_F3));
    zq::ui::connectGuarded(open, &QAction::triggered, this, &TfmSoetArvutVeadAru::mnuAvaAlusDokClick);
    QAction* history = popAruReadActions->addAction(_("Artikli liikumiste ajalugu"));
    history->setObjectName(QStringLiteral("Artikliliikumisteajalugu1"));
    zq::ui::connectGuarded(history, &QAction::triggered, this,
                           &TfmSoetArvutVeadAru::Artikliliikumisteajalugu1Click);
    // F3 works in the window without the menu open.
    addAction(open);
    // The popup makes the clicked cell current before the menu shows, so both commands act on the
    // row under the mouse.
    attachRowPopup(DBGrid1, popAruReadActions);
    zq::ui::connectGuarded(DBGrid1, &QTableView::doubleClicked, this,
                           &TfmSoetArvutVeadAru::mnuAvaAlusDokClick);
}

TfmSoetArvutVeadAru::~TfmSoetArvutVeadAru() = default;

void TfmSoetArvutVeadAru::BuildReportSQL(QStringList& statementLines) {
    statementLines = soetArvutVeadSql(Params).split(QLatin1Char('\n'));
}

// The title is set here and not in the constructor because it depends on AruLiik, which the caller
// fills in after the window is made. Clearing the parameters first keeps values of an earlier run
// from staying bound.
void TfmSoetArvutVeadAru::SetReportParams() {
    const QVariantMap values = soetArvutVeadSqlParams(Params);
    quAruanne->clearParams();
    for (auto it = values.begin(); it != values.end(); ++it)
        quAruanne->setParam(it.key(), it.value());
    ReportTitle = soetArvutVeadCaption(Params.AruLiik);
    setWindowTitle(ReportTitle);
    lbAruParams->clear();
    lbAruParams->addItems(soetArvutVeadParamLines(Params));
}

void TfmSoetArvutVeadAru::RunReport() {
    TfmLihtAruBaas::RunReport();
    // The three batch columns are shown only when batches are reported separately. An empty label
    // below leaves the field's caption alone, and hidden fields such as the document ids are still
    // read by the click slots.
    const bool batches = Params.PartiidEraldi;
    applyFieldLabels(*quAruanne, {{"DOK_TYYP", "DokT"},
                                  {"TEH_LIIK_KOOD", "DokTehLiik"},
                                  {"DOK_NR", "DokNr", nullptr, false},
                                  {"DOK_TEG_NR", "DokTegNr"},
                                  {"DOK_KUUP", "DokKuup"},
                                  {"LAHTE_LADU", "LähteLadu"},
                                  {"ART_ID", "ArtID"},
                                  {"LISASTR", "ArtikliNimi"},
                                  {"KOGUS", "Kogus", "#,##0.000"},
                                  {"SOETUS_VALJA", "SoetusSumma", "#,##0.00"},
                                  {"PVAL_KOOD", "PVal"},
                                  {"PART_ID", "", nullptr, false},
                                  {"PART_NIMI", "Partner"},
                                  {"SELGITUS", "Selgitus"},
                                  {"L_DOK_HEAD_ID", "", nullptr, false},
                                  {"L_DOK_READ_ID", "", nullptr, false},
                                  {"SN_NUM", "Partii", nullptr, batches},
                                  {"PARTII_TOOTM_AEG", "-toodetud", nullptr, batches},
                                  {"KOLBLIK_KUNI", "-kõlblik kuni", nullptr, batches},
                                  {"SOETUS_VALJA_KONTROLL", "ArvutSoetusSumma", "#,##0.00",
                                   Params.AruLiik == SoetVeadLiik::SoetusErineb}});
    // The shown document number is made from this field together with DOK_NR, which is hidden as a
    // column but still has to be delivered by the statement. The hook is set after the run, when
    // the field can be found.
    if (zq::db::Field* teg = quAruanne->findField(QStringLiteral("DOK_TEG_NR")))
        teg->onGetText = [this](zq::db::Field& f, QString& text, bool) {
            text = dokTegNrShown(f.value(), quAruanne->value(QStringLiteral("DOK_NR")), true);
        };
}

void TfmSoetArvutVeadAru::mnuAvaAlusDokClick() {
    if (!quAruanne->isActive() || quAruanne->isEmpty() || !m_hooks.host)
        return;
    // A null id converts to 0, so a row without a document stops at the check below. A null
    // L_DOK_READ_ID does not stop it: the document is then opened with row id 0.
    const int head = quAruanne->value(QStringLiteral("L_DOK_HEAD_ID")).toInt();
    if (head <= 0)
        return;
    zq::util::TMyHourGlass cursor;
    m_hooks.host->OpenLDokAtRow(head, quAruanne->value(QStringLiteral("L_DOK_READ_ID")).toInt());
}

// Warehouse and currency come from the row and not from Params, so the history follows the row's
// own source warehouse even when the report covers all of them.
void TfmSoetArvutVeadAru::Artikliliikumisteajalugu1Click() {
    if (!quAruanne->isActive() || quAruanne->isEmpty())
        return;
    const QVariant art = quAruanne->value(QStringLiteral("ART_ID"));
    if (art.isNull())
        return;
    int valik = 0;
    QString partii;
    // The same choice as in the price deviation window: 0 without separate batches, 2 with the
    // row's batch, 3 when the row has none.
    if (Params.PartiidEraldi) {
        partii = quAruanne->value(QStringLiteral("SN_NUM")).toString().trimmed();
        valik = partii.isEmpty() ? 3 : 2;
    }
    const QVariant ladu = quAruanne->value(QStringLiteral("LAHTE_LADU"));
    // A null warehouse is passed as an empty string, the value that "Kõik laod" gives in the
    // dialogs. The period end goes before the period start; both are QDate, so the compiler would
    // not notice a swap.
    ShowArtikliAjalugu(m_hooks, art.toString().trimmed(), ladu.isNull() ? QString() : ladu.toString(), valik,
                       quAruanne->value(QStringLiteral("PVAL_KOOD")).toString().trimmed(), QDate(), partii,
                       Params.PerLopp, Params.PerAlgus);
}

} // namespace zq::warehouse
