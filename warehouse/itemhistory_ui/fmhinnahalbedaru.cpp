/*
 * Shows the price deviation rows for one set of parameters in the base report window and opens the
 * movement history of the item on the current row. Params has to be filled before the report runs,
 * since the statement, the bound values, the parameter lines and the history call are all read
 * from it. The grid's right-click menu, the window menu and F3 end in the same slot, which works
 * on the query's current record.
 */
#include "warehouse/itemhistory_ui/fmhinnahalbedaru.h"

#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/itemhistory_ui/fmartikliajaluguaru.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QTableView>

namespace zq::warehouse {

using zq::util::_;

// The base constructor takes the services by reference, so hooks.services must not be null here.
// The hooks are copied, but only as pointers: what they point to has to outlive the window.
TfmHinnaHalbedAru::TfmHinnaHalbedAru(const TItemReportHooks& hooks, QWidget* owner)
    : TfmLihtAruBaas(*hooks.services, owner)
    , m_hooks(hooks) {
    setObjectName(QStringLiteral("fmHinnaHalbedAru"));
    setWindowTitle(_("Hinnahälbed"));
    popAruReadActions = new QMenu(this);
    popAruReadActions->setObjectName(QStringLiteral("popAruReadActions"));
    QAction* history = popAruReadActions->addAction(_("Artikli liikumiste ajalugu"));
    history->setObjectName(QStringLiteral("Artikliliikumisteajalugu1"));
    zq::ui::connectGuarded(history, &QAction::triggered, this,
                           &TfmHinnaHalbedAru::Artikliliikumisteajalugu1Click);
    attachRowPopup(DBGrid1, popAruReadActions);

    // The same command in the window's menu; the rows are items, not
    // documents, so "Ava laodokument" stays hidden there and its F3 opens
    // the row's history from anywhere in the window.
    Dokument1->addSeparator();
    QAction* open = Dokument1->addAction(_("Ava laodokument"));
    open->setObjectName(QStringLiteral("mnuAvaAlusDok"));
    open->setVisible(false);
    zq::ui::connectGuarded(open, &QAction::triggered, this,
                           &TfmHinnaHalbedAru::Artikliliikumisteajalugu1Click);
    QAction* menuHistory = Dokument1->addAction(_("Artikli liikumiste ajalugu"));
    menuHistory->setObjectName(QStringLiteral("mnuArtikliliikumisteajalugu"));
    zq::ui::connectGuarded(menuHistory, &QAction::triggered, this,
                           &TfmHinnaHalbedAru::Artikliliikumisteajalugu1Click);
    // F3 needs an action of its own, because Qt does not fire the shortcut of an invisible action
    // and "Ava laodokument" is hidden above. The shortcut works only once the action is added to
    // the window, and then with the focus in any of its child widgets.
    auto* f3 = new QAction(this);
    f3->setObjectName(QStringLiteral("actAvaAlusDokF3"));
    f3->setShortcut(QKeySequence(Qt::Key_F3));
    f3->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    zq::ui::connectGuarded(f3, &QAction::triggered, this, &TfmHinnaHalbedAru::Artikliliikumisteajalugu1Click);
    addAction(f3);
}

TfmHinnaHalbedAru::~TfmHinnaHalbedAru() = default;

void TfmHinnaHalbedAru::BuildReportSQL(QStringList& statementLines) {
    statementLines = hinnaHalbedSql(Params).split(QLatin1Char('\n'));
}

// The old parameters are cleared first, so a value bound for an earlier choice cannot stay behind
// when the new choice has no such name.
void TfmHinnaHalbedAru::SetReportParams() {
    const QVariantMap values = hinnaHalbedSqlParams(Params);
    quAruanne->clearParams();
    for (auto it = values.begin(); it != values.end(); ++it)
        quAruanne->setParam(it.key(), it.value());
    lbAruParams->clear();
    lbAruParams->addItems(hinnaHalbedParamLines(Params));
}

// The base runs first and the labels are then put on the fields found in quAruanne.
void TfmHinnaHalbedAru::RunReport() {
    TfmLihtAruBaas::RunReport();
    applyFieldLabels(*quAruanne, {{"ART_ID", "ArtID"},
                                  {"NIMI", "ArtikliNimi"},
                                  {"SN_NUM", "Partii / Seeria"},
                                  {"PARTII_TOOTM_AEG", "Toodetud"},
                                  {"KOLBLIK_KUNI", "KõlblikKuni"},
                                  {"YHIK", "Ühik"},
                                  {"LAOJAAK", "ArvutKogus", "#,##0.000#"},
                                  {"LAOJAAK_SOETUSES", "ArvutSoetus", "#,##0.00##"},
                                  {"LAOJAAK_YHIKU_SOETUS", "ArvutÜhikuSoetus", "#,##0.00##"},
                                  {"VIIMANE_OSTU_SOETUS", "ViimaneOstuHind", "#,##0.00##"},
                                  {"HINNAHALVE", "HinnaHälve", "#,##0.00##"},
                                  {"BAASHIND", "Baashind", "#,##0.00##"},
                                  {"BAASHINNAHALVE", "BaashinnaHälve", "#,##0.00##"}});
}

bool TfmHinnaHalbedAru::CanSortBy(QTableView*, zq::db::Field*) {
    return true;
}

// F3 can arrive at any time, so an inactive or empty query and a row without an item id end here
// quietly.
void TfmHinnaHalbedAru::Artikliliikumisteajalugu1Click() {
    if (!quAruanne->isActive() || quAruanne->isEmpty())
        return;
    const QVariant art = quAruanne->value(QStringLiteral("ART_ID"));
    if (art.isNull() || art.toString().trimmed().isEmpty())
        return;
    int valik = 0;
    QString partii;
    // Without separate batches valik stays 0 and no batch is passed. With them an SN_NUM of " A7 "
    // gives "A7" and valik 2, while a null or blank one gives an empty batch and valik 3.
    if (Params.PartiidEraldi) {
        partii = quAruanne->value(QStringLiteral("SN_NUM")).toString().trimmed();
        valik = partii.isEmpty() ? 3 : 2;
    }
    // The last two dates are the end and then the start, the order the cost error window uses too:
    // the history ends on the report date and gets a null start.
    ShowArtikliAjalugu(m_hooks, art.toString().trimmed(), Params.OmaLadu, valik, Params.EsitusValuuta,
                       QDate(), partii, Params.Kuupaev, QDate());
}

} // namespace zq::warehouse
