/*
 * An editable grid of account mapping rules with a partner filter above it. What a cell offers
 * depends on its column's kind: setupColumns works the kinds out from the field names, and the
 * delegate asks the window for them whenever it paints a cell or opens an editor. Look-ups are
 * passed to the picker given by the caller. The filter text and its description are kept in the
 * data set's filter object, from which the constructor restores them.
 */
#include "registers/fmearveimpvasted.h"
#include "registers/combotextcelldelegate.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "ledger/maindata/earveimpvasted.h"
#include "ui/framework/fquicksearch.h"
#include "ui/framework/slot_guard.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>

using namespace zq::util;

namespace zq::registers {

namespace {

// ApplyFilter stores the filter under this key and the constructor reads it back, so both must use
// the same one.
const QString kPartIdKey = QStringLiteral("PART_ID");

bool hasLookupButton(const QString& field) {
    static const QStringList names{QStringLiteral("PART_ID"),     QStringLiteral("PART_NIMI"),
                                   QStringLiteral("KULUKONTO"),   QStringLiteral("KULUKONTO_NIMI"),
                                   QStringLiteral("ALLKONTO_NR"), QStringLiteral("PROJEKT_ID"),
                                   QStringLiteral("LEPING_ID"),   QStringLiteral("OBJKL_KOOD")};
    // The names in the list are upper case, so the field name is raised before the comparison.
    return names.contains(field.toUpper());
}

// The grid's cell editors: an edit with a look-up button, the pick list of
// the matching modes, none for the key.
class MappingDelegate : public TComboTextCellDelegate {
public:
    MappingDelegate(TfmEArveImpVasted& window, QTableView* grid)
        : TComboTextCellDelegate(grid)
        , m_window(window)
        , m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // The kind is asked for on each call and not kept in the delegate, so a new column order
        // takes effect as soon as setupColumns has run.
        const TfmEArveImpVasted::ColumnKind kind = m_window.columnKind(index.column());
        const QString name = fieldName(index);
        // The model as a whole is writable; returning no editor is what keeps the key column from
        // being edited in the grid.
        if (kind == TfmEArveImpVasted::ColumnKind::Key)
            return nullptr;
        if (kind == TfmEArveImpVasted::ColumnKind::PickList) {
            auto* combo = new QComboBox(parent);
            combo->setObjectName(QStringLiteral("cbReaSelgitusOpt"));
            combo->addItems(zq::ledger::reaSelgitusOptWords());
            return combo;
        }
        if (kind == TfmEArveImpVasted::ColumnKind::Lookup) {
            auto* edit = new zq::db::TEditBtn(parent);
            edit->setObjectName(QStringLiteral("edCell") + name);
            TfmEArveImpVasted* window = &m_window;
            QTableView* grid = m_grid;
            // The window and grid pointers are copied into the handler because it runs long after
            // createEditor has returned. The window is also the connection's context, so the
            // handler can't be called once the window is gone.
            connect(edit, &zq::db::TEditBtn::btnClick, window, [window, grid, edit] {
                zq::ui::runGuarded([&] {
                    // The typed text is committed and the editor closed before the look-up starts,
                    // so the picker finds the field as the user left it and no open editor can
                    // later write over the picked value.
                    grid->itemDelegate()->commitData(edit);
                    grid->itemDelegate()->closeEditor(edit);
                    window->DBGrid1EditButtonClick();
                });
            });
            return edit;
        }
        return zq::db::FieldItemDelegate::createEditor(parent, option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        zq::db::FieldItemDelegate::initStyleOption(option, index);
        // The key cells get the button colour to show that they can't be edited.
        if (m_window.columnKind(index.column()) == TfmEArveImpVasted::ColumnKind::Key)
            option->backgroundBrush = QApplication::palette().button();
    }

private:
    QString fieldName(const QModelIndex& index) const {
        const zq::db::Field* f =
            m_window.GridModel() ? m_window.GridModel()->fieldAt(index.column()) : nullptr;
        // Without a model or field the name is empty. For PART_ID the editor's object name becomes
        // edCellPART_ID.
        return f ? f->fieldName().toUpper() : QString();
    }
    TfmEArveImpVasted& m_window;
    QTableView* m_grid;
};

} // namespace

TfmEArveImpVasted::TfmEArveImpVasted(zq::ui::TWindowServices& services, zq::ledger::TdmEArveImpVasted& dm,
                                     TEArveImpVastedLookup* lookup, QWidget* owner)
    : TfmMDIListBaas(services, owner)
    , m_dm(dm)
    , m_lookup(lookup) {
    setObjectName(QStringLiteral("fmEArveImpVasted"));
    setWindowTitle(_("E-arvete konteerimise  kulukontode vasted"));
    lblFilter = new QLabel(_("&Filter:"), panFilter);
    lblFilter->setObjectName(QStringLiteral("Label1"));
    lblPartner = new QLabel(_("Partner:"), panFilter);
    lblPartner->setObjectName(QStringLiteral("Label2"));
    edPartnerFilt = new zq::db::TEditBtn(panFilter);
    edPartnerFilt->setObjectName(QStringLiteral("edPartnerFilt"));
    edPartnerFilt->setProperty("tag", 14);
    lblFilter->setBuddy(edPartnerFilt);
    if (auto* row = qobject_cast<QBoxLayout*>(panFilter->layout())) {
        row->insertWidget(0, lblFilter);
        row->insertWidget(1, lblPartner);
        row->insertWidget(2, edPartnerFilt);
    }
    zq::ui::onKeyPress(edPartnerFilt, [this](QKeyEvent* key) { return UpdateFilterOnKeyDown(key); });
    connect(edPartnerFilt, &zq::db::TEditBtn::btnClick, this,
            [this] { zq::ui::runGuarded([&] { DoFilterSelection(edPartnerFilt); }); });
    // Qt sends textEdited for the user's typing but not for setText, so restoring the saved filter
    // below doesn't wipe its tool tip.
    connect(edPartnerFilt, &QLineEdit::textEdited, this, [this] { edPartnerFiltChange(); });
    MasterDataSource->setDataSet(&m_dm.quEArveImpVasted());
    DBGrid1->setItemDelegate(new MappingDelegate(*this, DBGrid1));
    // Cells can be edited only after this; the delegate then decides column by column.
    GridModel()->setReadOnly(false);
    // Kinds are stored by column number, and a model reset may bring other columns, so they are
    // worked out again.
    connect(GridModel(), &QAbstractItemModel::modelReset, this, [this] { setupColumns(); });
    setupColumns();
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    btSalvesta->setVisible(true);
    btCancel->setVisible(true);

    zq::ui::TMySQLDataSetFilter& filter = dataSetFilters().GetDataSetFilter(m_dm.quEArveImpVasted());
    QString text;
    QString description;
    // This has to come after the edit and the grid are set up, since ApplyFilter reads the text
    // and tool tip from the edit and ends by working out the columns.
    if (filter.GetFilterAtom(kPartIdKey, text, description)) {
        edPartnerFilt->setText(text);
        edPartnerFilt->setToolTip(description);
        ApplyFilter();
    }
}

bool TfmEArveImpVasted::ApplyFilter() {
    zq::ui::TMySQLDataSetFilter& filter = dataSetFilters().GetDataSetFilter(m_dm.quEArveImpVasted());
    // The filter is started afresh each time. An empty edit then adds no partner condition, which
    // is how the user clears the filter.
    filter.BeginFilter();
    const QString text = edPartnerFilt->text().trimmed();
    if (!text.isEmpty()) {
        const QString condition =
            u'(' + FilterExprToSql(text, QStringLiteral("E_ARVE_IMP_VASTED.PART_ID"), false, fvkInteger) +
            u')';
        // The text as typed and its tool tip are stored beside the SQL, because those two are what
        // the edit shows at the next opening.
        filter.AddFilterAtom(kPartIdKey, text, edPartnerFilt->toolTip(), condition, 0, 0);
    }
    const bool applied = filter.ApplyFilter();
    setupColumns();
    return applied;
}

bool TfmEArveImpVasted::OpenDocument(bool /*isNew*/) {
    return false; // rows are added and changed in the grid itself
}

void TfmEArveImpVasted::Refresh() {
    TfmMDIListBaas::Refresh();
    setupColumns();
}

void TfmEArveImpVasted::setupColumns() {
    // Old entries must go first, or a number that now belongs to another column would keep its
    // former kind. Columns that match no rule get no entry, and columnKind reports them as Plain.
    // With E_ARVE_IMP_VASTED_ID, PART_ID and some other field in that order, 0 becomes Key, 1
    // becomes Lookup and 2 is left out.
    m_columnKinds.clear();
    zq::db::DataSetModel* model = GridModel();
    for (int c = 0; model && c < model->columnCount(); ++c) {
        const zq::db::Field* f = model->fieldAt(c);
        const QString name = f ? f->fieldName().toUpper() : QString();
        if (name == QStringLiteral("E_ARVE_IMP_VASTED_ID"))
            m_columnKinds.insert(c, ColumnKind::Key);
        else if (name == QStringLiteral("REA_SELGITUS_OPT"))
            m_columnKinds.insert(c, ColumnKind::PickList);
        else if (hasLookupButton(name))
            m_columnKinds.insert(c, ColumnKind::Lookup);
    }
    // The key column's background follows from the map, so the cells are repainted once it has
    // changed.
    DBGrid1->viewport()->update();
}

void TfmEArveImpVasted::DBGrid1EditButtonClick() {
    const QModelIndex current = DBGrid1->currentIndex();
    // The field comes from the grid's current cell, not from the editor, which is already closed
    // when the button handler calls this.
    zq::db::Field* field =
        current.isValid() && GridModel() ? GridModel()->fieldAt(current.column()) : nullptr;
    if (!field || !m_lookup)
        return;
    m_lookup->LookupField(*field);
}

void TfmEArveImpVasted::edPartnerFiltChange() {
    // The tool tip describes the earlier filter value. Once the user types something else it no
    // longer fits, and ApplyFilter would store it with the new text.
    edPartnerFilt->setToolTip(QString());
}

TfmEArveImpVasted* showEArveImpVasted(QPointer<TfmEArveImpVasted>& single,
                                      const std::function<TfmEArveImpVasted*()>& create) {
    // A QPointer turns null when its window is destroyed, so a closed and deleted window is
    // created anew, while one that still exists is reused.
    if (!single) {
        single = create();
        if (!single)
            return nullptr;
        single->show();
        return single;
    }
    QWidget* shown = single;
    // Inside an MDI area the frame around the window is the sub-window, so that is what must be
    // activated, restored and raised; otherwise the window itself is.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(single->parentWidget())) {
        if (QMdiArea* area = sub->mdiArea())
            area->setActiveSubWindow(sub);
        shown = sub;
    }
    // showNormal brings back a minimized window, but also takes a maximized one to its normal
    // size.
    shown->showNormal();
    shown->raise();
    shown->activateWindow();
    return single;
}

} // namespace zq::registers
