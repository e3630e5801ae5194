// The stock-document window shaped by its type's screen form: which head
// fields show and take input, the captions, the tab order of the head
// panels, the totals lines, the grids' columns and the tabs below them.
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/formdesc_gridplan.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/ldokbottomarea.h"

#include <QAbstractProxyModel>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>

namespace zq::stockdocs {

namespace {

// Fields the layout only ever shows: a missing or hidden entry keeps their
// designed state.
bool onlyShown(const QString& entry) {
    // A hidden or missing entry makes layoutHeadFields disable DOK_KUUP but leave it in sight,
    // while the others in this list are hidden.
    static const QStringList names = {QStringLiteral("DOK_KUUP"),     QStringLiteral("MAKSUSTAMIS_KUUP"),
                                      QStringLiteral("MAKSETAHTAEG"), QStringLiteral("DOK_KUUP_2"),
                                      QStringLiteral("DOK_KUUP_3"),   QStringLiteral("TARNETAHTAEG"),
                                      QStringLiteral("KEHTIV_KUNI"),  QStringLiteral("SOODUSTUS")};
    return names.contains(entry);
}

// Fields whose controls stay as designed (visible) without an entry.
bool keptWithoutEntry(const QString& entry) {
    // This holds only when the entry is missing. An entry that exists but is not visible hides the
    // field like any other.
    return entry == QStringLiteral("DOK_NR") || entry == QStringLiteral("PART_ID") ||
           entry == QStringLiteral("VAL_KOOD");
}

// The columns of a grid from its description, over the grid's dataset
// model; a field left out of the plan is not shown.
void fillGrid(QTableView* grid, zq::db::DataSetModel* source, const zq::ui::TGridDesc& desc,
              const QStringList& leaveOut) {
    zq::ui::TGridPlan plan = zq::ui::planGridColumns(desc);
    for (const QString& field : leaveOut)
        for (int i = 0; i < plan.columns.size(); ++i)
            if (plan.columns[i].fieldName == field) {
                // The removal shifts the later indexes, so the search for this field stops at
                // once.
                plan.columns.removeAt(i);
                break;
            }
    // The first call puts a column model between the grid and its source. Later calls find it in
    // place and only replace the plan; their source argument is then not used.
    auto* columns = qobject_cast<zq::ui::TGridColumnsModel*>(grid->model());
    if (!columns) {
        columns = new zq::ui::TGridColumnsModel(grid);
        columns->setSourceModel(source);
        grid->setModel(columns);
        const auto apply = [grid, columns] {
            QHeaderView* header = grid->horizontalHeader();
            const QList<int>& shown = columns->ShownColumns();
            for (int c = 0; c < header->count(); ++c)
                header->setSectionHidden(c, !shown.contains(c));
            for (int i = 0; i < shown.size(); ++i) {
                // The visual index is asked for anew at each step because every move shifts other
                // columns. With shown columns 4, 1, 2 out of five, the order goes from 0 1 2 3 4
                // to 4 0 1 2 3, then 4 1 0 2 3, then 4 1 2 0 3.
                header->moveSection(header->visualIndex(shown[i]), i);
                header->resizeSection(shown[i], columns->plannedWidth(shown[i]));
            }
        };
        // Header sections have to be set again whenever the model resets or changes its layout.
        // Later plans reach the header through these two connections alone, while the first one is
        // applied directly below.
        QObject::connect(columns, &QAbstractItemModel::modelReset, grid, apply);
        QObject::connect(columns, &QAbstractItemModel::layoutChanged, grid, apply);
        columns->setPlan(plan);
        apply();
        return;
    }
    columns->setPlan(plan);
}

} // namespace

// Null means that the screen form has no such entry, which callers treat differently from an entry
// that is hidden.
const zq::ui::TFormControlDesc* TfmLDokMDI::entry(const QString& name) const {
    return m_formDesc.screenForm().findControl(name);
}

// Takes either the entry name or the control's object name; the first match wins. The pointer
// leads into m_headFields and holds only while that list is unchanged.
TfmLDokMDI::THeadField* TfmLDokMDI::headField(const QString& entryOrName) {
    for (THeadField& f : m_headFields)
        if (f.entry == entryOrName || (f.control && f.control->objectName() == entryOrName))
            return &f;
    return nullptr;
}

// A field may lack some of its parts, so each is tested. Enabling touches the control and the
// button only; the label and the companion just follow the visibility.
void TfmLDokMDI::setFieldShown(THeadField& f, bool shown, bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{f.label, f.control, f.button, f.companion})
        if (w)
            w->setVisible(shown);
    if (f.control)
        f.control->setEnabled(enabled);
    if (f.button)
        f.button->setEnabled(enabled);
}

// The order of the steps matters. The tab order asks which head fields are visible, the grids need
// the height found by the totals, and the grids must have their models before the selection
// signals are connected, because setting a model gives the view a new selection model.
void TfmLDokMDI::applyLayout() {
    QFont bold = font();
    bold.setBold(true);
    if (THeadField* nr = headField(QStringLiteral("DOK_NR"))) {
        nr->label->setFont(bold);
        nr->control->setFont(bold);
    }
    dblbTehVal->setFont(bold);
    dblbPohiVal->setFont(bold);
    layoutHeadFields();
    layoutTabOrder();
    layoutControlPanel();
    layoutTotals();
    layoutGrids();
    // The datasets follow their grid's row (a row left is posted, as in a
    // data-aware grid).
    for (QTableView* grid : {grRead, grKaibemaksud, grLisaKulud}) {
        QAbstractItemModel* m = grid->model();
        // The grid shows a column model, so the proxies are peeled off until the dataset's own
        // model is reached.
        while (auto* proxy = qobject_cast<QAbstractProxyModel*>(m))
            m = proxy->sourceModel();
        auto* rows = qobject_cast<zq::db::DataSetModel*>(m);
        connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, grid, rows](const QModelIndex& current, const QModelIndex& previous) {
                    zq::ui::runGuarded([&] {
                        // Moving between columns of one row leaves the dataset alone. The view's
                        // row number is passed on unmapped, so the proxies in between have to keep
                        // the row order.
                        if (rows && current.isValid() && current.row() != previous.row())
                            rows->setCurrentRow(current.row());
                        if (grid->hasFocus())
                            UpdateGridHints(grid);
                    });
                });
    }
}

// A message about a head field names it by the caption the user sees beside
// it ("Kuupäev"), without its accelerator and colon.
void TfmLDokMDI::labelHeadField(const QString& fieldName, const QString& caption) {
    zq::db::Field* field = m_desktop->quLDokHead().findField(fieldName);
    QString text = caption;
    // An ampersand goes unless another follows it: "&Kuupäev:" becomes "Kuupäev:", and "A && B"
    // becomes "A & B".
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    text = text.trimmed();
    while (text.endsWith(u':'))
        text.chop(1);
    text = text.trimmed();
    // An empty caption keeps the label that the field already has.
    if (field && !text.isEmpty())
        field->setDisplayLabel(text);
}

// The head fields shown, captioned and enabled by their entries.
void TfmLDokMDI::layoutHeadFields() {
    const bool deals = m_services.dmZQMainData.MakseTEttemTehing();
    // Fields on these four panels have rules of their own below; those on other panels simply
    // follow their entry, and a missing entry hides them.
    const QList<QWidget*> fixed = {pnPohiandmed, pnPartner, pnPartneriTegevuskoht, pnProjektLeping};
    // Set when TEHING_ID is passed and read at TEL_SEIS_NIMI, so TEHING_ID has to come first in
    // m_headFields.
    bool tehingShown = false;
    for (THeadField& f : m_headFields) {
        const zq::ui::TFormControlDesc* e = entry(f.entry);
        const bool visible = e && e->visible;
        const bool enabled = e && e->enabled;
        if (f.label && e) {
            // The label gets the caption as shown, while messages use the entry's plain caption.
            f.label->setText(e->shownCaption());
            labelHeadField(f.entry, e->caption);
        }
        if (!fixed.contains(f.panel)) {
            setFieldShown(f, visible, enabled);
            continue;
        }
        if (!visible) {
            if (keptWithoutEntry(f.entry) && !e)
                continue;
            if (onlyShown(f.entry)) {
                if (f.entry == QStringLiteral("DOK_KUUP"))
                    f.control->setEnabled(false);
                else
                    setFieldShown(f, false, false);
                continue;
            }
            // TEL_SEIS_NIMI goes on even when hidden, because a shown TEHING_ID can still bring it
            // up.
            if (f.entry != QStringLiteral("TEL_SEIS_NIMI")) {
                setFieldShown(f, false, false);
                continue;
            }
        }
        if (f.entry == QStringLiteral("TEHING_ID")) {
            tehingShown = deals;
            setFieldShown(f, deals, enabled);
        } else if (f.entry == QStringLiteral("TEL_SEIS_NIMI")) {
            // With its own entry hidden, the field still shows if TEHING_ID is shown and deals are
            // in use. Without deals it is hidden whatever the entries say.
            const bool shown = (visible || tehingShown) && deals;
            setFieldShown(f, shown, enabled);
            if (auto* edit = qobject_cast<QLineEdit*>(f.control)) {
                edit->setReadOnly(!enabled);
                edit->setBackgroundRole(enabled ? QPalette::Base : QPalette::Button);
            }
        } else if (f.entry == QStringLiteral("PART_ID")) {
            setFieldShown(f, true, enabled);
            // The partner's button stays usable even when the field itself is locked.
            f.button->setEnabled(true);
        } else if (f.entry == QStringLiteral("VAL_KOOD") || f.entry == QStringLiteral("MAKSJA_PART_ID")) {
            setFieldShown(f, true, enabled);
            // For these two a locked field loses its button altogether instead of showing it
            // disabled.
            f.button->setVisible(enabled);
        } else {
            setFieldShown(f, true, enabled);
        }
    }
    // The card-payment button shows only what the document's card payments are.
    UpdateKaardiMakseInfo();
    // The description memos: their button follows the memo, the memo text is
    // underlined and opens the dialog as the button does.
    for (int n = 1; n <= 3; ++n) {
        THeadField* memo = headField(QStringLiteral("L_DOK_KIRJELDUS%1").arg(n));
        // Visibility is asked relative to this window, so the answer is right even before the
        // window itself is on screen.
        if (memo && memo->control->isVisibleTo(this)) {
            memo->button->setEnabled(memo->control->isEnabled());
            QFont underlined = memo->control->font();
            underlined.setUnderline(true);
            memo->control->setFont(underlined);
        }
    }
}

void TfmLDokMDI::layoutTabOrder() {
    // Panels with nothing to show go, and the rest get the tab order.
    m_tabPanels.clear();
    // This list sets the order between panels; inside a panel the order of m_headFields counts.
    const QList<QWidget*> tabOrder = {
        pnPohiandmed,          pnPartner,        pnPartneriTegevuskoht, pnProjektLeping, pnSelgitus,
        pnKirjeldused,         pnDokTegelikInfo, pnTarneMakse,          pnSihtLahteLadu, pnEttemaks,
        pnKlientMaksis_Tagasi, panIntraStat,     panTranspordiViisInfo, panLogistikaRing};
    for (QWidget* panel : tabOrder) {
        bool any = false;
        // One visible control keeps the panel; a label or a button alone does not.
        for (const THeadField& f : m_headFields)
            any = any || (f.panel == panel && f.control && f.control->isVisibleTo(this));
        panel->setVisible(any);
        if (any)
            m_tabPanels << panel;
    }
    // Each widget is chained to the one before it, the control ahead of its button. Hidden widgets
    // and those that take no focus are left out, so the chain has no gaps.
    QWidget* previous = nullptr;
    for (QWidget* panel : std::as_const(m_tabPanels))
        for (const THeadField& f : m_headFields) {
            if (f.panel != panel)
                continue;
            for (QWidget* w : std::initializer_list<QWidget*>{f.control, f.button}) {
                if (!w || !w->isVisibleTo(this) || w->focusPolicy() == Qt::NoFocus)
                    continue;
                if (previous)
                    setTabOrder(previous, w);
                previous = w;
            }
        }
    // The rows grid follows the last head widget, and its panel closes the list of tab panels.
    if (m_formDesc.screenForm().findGrid(QStringLiteral("L_DOK_READ"))) {
        if (previous)
            setTabOrder(previous, grRead);
        m_tabPanels << Panel1;
    }
}

void TfmLDokMDI::layoutControlPanel() {
    const std::pair<const char*, std::pair<QLabel*, QLabel*>> entries[] = {
        {"VERSIOON", {lbVersioon, dblbVersioon}},    {"STATE", {lbSeisund, dblbSeisund}},
        {"MADE", {lbKoostatud, dblbKoostatud}},      {"MADE_BY", {lbKoostaja, dblbKoostaja}},
        {"DELETED", {lbKustutatud, dblbKustutatud}}, {"DELETED_BY", {lbKustutaja, dblbKustutaja}}};
    for (const auto& [name, labels] : entries)
        if (const zq::ui::TFormControlDesc* e = entry(QLatin1String(name))) {
            labels.first->setVisible(e->visible);
            labels.second->setVisible(e->visible);
        }
}

void TfmLDokMDI::layoutTotals() {
    m_anyValTotalVisible = false;
    int widest = 0;
    int lines = 0, editLines = 0;
    for (TTotalLine& t : m_totals) {
        t.label->clear();
        t.shown = t.valVisible = t.editUsed = t.baseVisible = false;
        // A line whose two fields are the same has no separate currency amount, and is left to the
        // base part below.
        if (const zq::ui::TFormControlDesc* e = entry(t.valField); e && t.valField != t.baseField) {
            // The edit box and the plain text exclude each other. A visible entry that is not
            // enabled, or a line without an edit box, shows the text.
            t.editUsed = t.edit && e->visible && e->enabled;
            t.valVisible = e->visible && !t.editUsed;
            t.label->setText(e->shownCaption());
            t.shown = e->visible;
        }
        t.valText->setVisible(t.valVisible);
        if (t.edit)
            t.edit->setVisible(t.editUsed);
        if (const zq::ui::TFormControlDesc* e = entry(t.baseField)) {
            t.baseVisible = e->visible;
            // The base caption is used only when the currency entry gave none.
            if (t.label->text().isEmpty())
                t.label->setText(e->shownCaption());
            t.shown = t.shown || e->visible;
        }
        t.baseText->setVisible(t.baseVisible);
        t.label->setVisible(t.shown);
        if (t.shown) {
            ++lines;
            if (t.editUsed)
                ++editLines;
            widest = std::max(widest, t.label->sizeHint().width());
        }
        m_anyValTotalVisible = m_anyValTotalVisible || t.valVisible || t.editUsed;
    }
    // The last line's currency text is hidden whatever its entry says. Both this and the height
    // below need m_totals to hold at least one line.
    m_totals.back().valText->setVisible(false);
    // Zero stands for not yet measured; the heights are taken once and then kept.
    if (m_labelHeight == 0)
        m_labelHeight = m_totals.front().label->sizeHint().height();
    if (m_editHeight == 0 && dbedYmardusVal)
        m_editHeight = dbedYmardusVal->sizeHint().height();
    // One label gets the width of the widest caption shown, so that the longest one fits.
    if (widest > 0)
        lbKaubadKokku->setMinimumWidth(widest + 2);
    // With six lines, two of them edit boxes, and heights of 24 and 16, the need is 2 * 24 + 4 *
    // 16 + 4 = 116.
    const int totalsNeed = editLines * m_editHeight + (lines - editLines) * m_labelHeight + 4;
    m_totalsNeed = totalsNeed;
}

void TfmLDokMDI::layoutGrids() {
    const zq::ui::LDokForm& form = m_formDesc.screenForm();
    if (const zq::ui::TGridDesc* rows = form.findGrid(QStringLiteral("L_DOK_READ"))) {
        QStringList leaveOut;
        const int opt = m_formDesc.tellOpt;
        if (opt == 0 || opt == 1 || opt == 3)
            leaveOut << QStringLiteral("TELL_REA_NUM");
        fillGrid(grRead, m_readModel, *rows, leaveOut);
    }
    // A grid without an entry keeps its tab; only an entry that says hidden takes it away.
    bool kmShown = true, lkShown = true;
    int gridNeed = 0;
    if (const zq::ui::TGridDesc* km = form.findGrid(QStringLiteral("L_DOK_KM"))) {
        kmShown = km->visible;
        if (km->visible) {
            pgVaheLehed->setTabText(pgVaheLehed->indexOf(tabKaibemaks), km->caption);
            // The button panel is folded to zero height when rows are not entered by hand, and the
            // height sum below reads that zero as no buttons.
            if (!km->manual)
                pnKaibemaksuNupud->setMaximumHeight(0);
            // With manual entry Tab moves from cell to cell; otherwise it leaves the grid.
            grKaibemaksud->setTabKeyNavigation(km->manual);
            fillGrid(grKaibemaksud, m_kmModel, *km, {});
            // A button panel 30 high makes the need 120, and a folded one leaves 90. The larger
            // need of the two grids is kept.
            gridNeed = std::max(gridNeed, pnKaibemaksuNupud->maximumHeight() > 0
                                              ? pnKaibemaksuNupud->sizeHint().height() + 90
                                              : 90);
        }
    }
    pgVaheLehed->setTabVisible(pgVaheLehed->indexOf(tabKaibemaks), kmShown);
    if (const zq::ui::TGridDesc* lk = form.findGrid(QStringLiteral("L_LISA_KULUD"))) {
        lkShown = lk->visible;
        if (lk->visible) {
            pgVaheLehed->setTabText(pgVaheLehed->indexOf(tabLisakulu), lk->caption);
            if (!lk->manual)
                pnLisakuluNupud->setMaximumHeight(0);
            fillGrid(grLisaKulud, m_lisaKuludModel, *lk, {});
            gridNeed = std::max(gridNeed, pnLisakuluNupud->maximumHeight() > 0
                                              ? pnLisakuluNupud->sizeHint().height() + 90
                                              : 90);
        }
    }
    pgVaheLehed->setTabVisible(pgVaheLehed->indexOf(tabLisakulu), lkShown);
    const zq::ui::TGridDesc* attd = form.findGrid(QStringLiteral("ATTD_L_DOK"));
    // A missing entry counts as shown here too, and files can be dropped on the window only while
    // the attachments tab is there.
    const bool attdShown = !attd || attd->visible;
    pgVaheLehed->setTabVisible(pgVaheLehed->indexOf(tabManusDok), attdShown);
    setAcceptDrops(attdShown);
    // The tab area goes only when all three of its tabs are hidden.
    pgVaheLehed->setVisible(kmShown || lkShown || attdShown);
    // The taller side decides: totals needing 116 beside a grid needing 120 give 120. m_totalsNeed
    // has to be set by layoutTotals before this.
    m_bottomArea->SetPagesNeed(std::max(m_totalsNeed, gridNeed));
}

} // namespace zq::stockdocs
