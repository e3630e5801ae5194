/*
 * Gives the payroll register lists their filter bar, their editable grid and an optional panel of
 * detail rows. The bar's edits are turned into named atoms by applyFilter and filled again from
 * the same atoms by restoreFilter, so both must agree on the names and on what the value and the
 * hint hold. Grid cells work through a delegate that asks the window for the look-up editor and
 * for extra styling. A look-up goes to the broker first and to the calendar after it. A derived
 * list adds its id filters and columns before setupEditableGrid, which restores and applies the
 * filter.
 */
#include "payroll/registers_ui/fmpalgaregistrilist.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/db/ui/hdbnavigator.h"
#include "core/maindata/maindata.h"
#include "core/util/filter_sql.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "payroll/calc/palgalistifilter.h"
#include "payroll/calc/toopalkfirma.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/fquicksearch.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QTableView>

using zq::util::_;

namespace zq::payroll {

namespace {

// Atom names under which the filter is stored in the dataset; changing one would keep
// restoreFilter from finding a filter applied under the old name.
const QString kIsik = QStringLiteral("I_K_ID");
const QString kKlass = QStringLiteral("I_K_KLASS_ID");
const QString kPeriood = QStringLiteral("PERIOOD");
// Values of the "tag" property of the person/class edit, one for a person and one for a class.
// addIdFilter puts its lookupKind in the same property.
constexpr int kIsikuLiik = 48;
constexpr int kKlassiLiik = 57;

} // namespace

TfmPalgaRegistriList::TfmPalgaRegistriList(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk,
                                           QWidget* owner)
    : TfmMDIListBaas(services, owner)
    , m_palk(palk) {
    cbIsikKlassTyypFilt = new QComboBox(panFilter);
    cbIsikKlassTyypFilt->setObjectName(QStringLiteral("cbIsikKlassTyypFilt"));
    cbIsikKlassTyypFilt->addItems({_("Isik:"), _("Isikuklassif:")});
    edIsikKlassifFilt = new zq::db::TEditBtn(panFilter);
    edIsikKlassifFilt->setObjectName(QStringLiteral("edIsikKlassifFilt"));
    edIsikKlassifFilt->setProperty("tag", kIsikuLiik);
    lblKuup = new QLabel(_("Kuupäevad:"), panFilter);
    edKuupA = new zq::db::TEditBtn(panFilter);
    edKuupA->setObjectName(QStringLiteral("edKuupA"));
    edKuupL = new zq::db::TEditBtn(panFilter);
    edKuupL->setObjectName(QStringLiteral("edKuupL"));
    // Inserting from index 0 upwards puts the widgets ahead of whatever the panel already holds,
    // in the order of the list.
    if (auto* row = qobject_cast<QBoxLayout*>(panFilter->layout())) {
        int at = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{cbIsikKlassTyypFilt, edIsikKlassifFilt, lblKuup,
                                                          edKuupA, edKuupL})
            row->insertWidget(at++, w);
    }
    for (zq::db::TEditBtn* edit : {edIsikKlassifFilt, edKuupA, edKuupL}) {
        zq::ui::onKeyPress(edit, [this](QKeyEvent* key) { return UpdateFilterOnKeyDown(key); });
        // textEdited comes from typing and not from setText, so a hint set by code survives until
        // the user changes the text it belongs to.
        connect(edit, &QLineEdit::textEdited, this, [edit] { edit->setToolTip(QString()); });
    }
    zq::ui::connectGuarded(edIsikKlassifFilt, &zq::db::TEditBtn::btnClick, this,
                           [this] { DoFilterSelection(edIsikKlassifFilt); });
    zq::ui::connectGuarded(edKuupA, &zq::db::TEditBtn::btnClick, this, [this] { pickDate(edKuupA); });
    zq::ui::connectGuarded(edKuupL, &zq::db::TEditBtn::btnClick, this, [this] { pickDate(edKuupL); });
    // activated fires on the user's choice and not on setCurrentIndex, so restoreFilter can switch
    // the box without the handler emptying the edit.
    zq::ui::connectGuarded(cbIsikKlassTyypFilt, &QComboBox::activated, this,
                           &TfmPalgaRegistriList::cbIsikKlassTyypFiltChange);
}

bool TfmPalgaRegistriList::KlassiFilter() const {
    return cbIsikKlassTyypFilt->currentIndex() == 1;
}

// Edits whose atom is absent keep their present text. Edits made by addIdFilter take part only if
// they were added before this runs.
void TfmPalgaRegistriList::restoreFilter(zq::db::QueryDataSet& ds) {
    zq::ui::TMySQLDataSetFilter& filter = dataSetFilters().GetDataSetFilter(ds);
    QString text;
    QString hint;
    const bool isik = filter.GetFilterAtom(kIsik, text, hint);
    // The person atom wins: the class atom is looked for only when there is none. The tag is set
    // here by hand because the combo box handler does not run.
    if (isik || filter.GetFilterAtom(kKlass, text, hint)) {
        cbIsikKlassTyypFilt->setCurrentIndex(isik ? 0 : 1);
        edIsikKlassifFilt->setProperty("tag", isik ? kIsikuLiik : kKlassiLiik);
        edIsikKlassifFilt->setText(text);
        edIsikKlassifFilt->setToolTip(hint);
    }
    // The period atom keeps the first day as its value and the last day as its hint. A span with
    // only a first day therefore restores edKuupA and leaves edKuupL empty.
    if (filter.GetFilterAtom(kPeriood, text, hint)) {
        edKuupA->setText(text);
        edKuupL->setText(hint);
    }
    for (const TIdFilter& f : m_idFilters)
        if (filter.GetFilterAtom(f.atom, text, hint)) {
            f.edit->setText(text);
            f.edit->setToolTip(hint);
        }
}

zq::db::TEditBtn* TfmPalgaRegistriList::addIdFilter(const QString& objectName, const QString& caption,
                                                    int lookupKind, const QString& atom,
                                                    const QString& column, int valueKind) {
    auto* label = new QLabel(caption, panFilter);
    auto* edit = new zq::db::TEditBtn(panFilter);
    edit->setObjectName(objectName);
    edit->setProperty("tag", lookupKind);
    // Both go in at the same index, edit first, so the label ends up in front. With lblKuup at 2,
    // the edit goes to 2, the label then takes 2 and moves the edit to 3 and lblKuup to 4. A later
    // filter lands after the earlier ones.
    if (auto* row = qobject_cast<QBoxLayout*>(panFilter->layout())) {
        const int at = row->indexOf(lblKuup);
        row->insertWidget(at, edit);
        row->insertWidget(at, label);
    }
    zq::ui::onKeyPress(edit, [this](QKeyEvent* key) { return UpdateFilterOnKeyDown(key); });
    connect(edit, &QLineEdit::textEdited, this, [edit] { edit->setToolTip(QString()); });
    zq::ui::connectGuarded(edit, &zq::db::TEditBtn::btnClick, this,
                           [this, edit] { DoFilterSelection(edit); });
    // From here on restoreFilter and applyFilter handle the edit in their loops, with no further
    // code in the derived list.
    m_idFilters.push_back({edit, atom, column, valueKind});
    return edit;
}

// Returns what ApplyFilter reported, also when the dataset had to be opened afterwards. Blank
// edits add no atom.
bool TfmPalgaRegistriList::applyFilter(zq::db::QueryDataSet& ds, const TIsikuTingimus& isik,
                                       const TPerioodiTingimus& periood) {
    // Every condition is made before the atom set is touched: a typed text
    // the converters refuse leaves the applied filter as it was.
    struct Atom {
        QString name;
        QString value;
        QString hint;
        TListiTingimus condition;
    };
    std::vector<Atom> atoms;
    // The collation is asked for only when there is a main data module and the dataset has a
    // transaction; otherwise the condition is made with an empty clause.
    const QString collate =
        Services().dmMainData && ds.transaction() ? Services().dmMainData->GetDbCollate(ds) : QString();
    if (const QString text = edIsikKlassifFilt->text().trimmed(); !text.isEmpty())
        atoms.push_back({KlassiFilter() ? kKlass : kIsik, text, edIsikKlassifFilt->toolTip(),
                         isik(text, KlassiFilter(), collate)});
    const QDate from = m_palk.LoeKuupaev(edKuupA->text());
    const QDate to = m_palk.LoeKuupaev(edKuupL->text());
    // One valid day is enough, and the other is handed to periood as a null date. The atom keeps
    // the days as parsed and formatted again, not as typed, so restored text is in the short date
    // format.
    if (from.isValid() || to.isValid()) {
        const zq::util::FormatSettings& fs = zq::util::getFormatSettings();
        atoms.push_back({kPeriood,
                         from.isValid() ? from.toString(fs.shortDateFormat) : QString(),
                         to.isValid() ? to.toString(fs.shortDateFormat) : QString(),
                         {periood(from, to), {}}});
    }
    for (const TIdFilter& f : m_idFilters)
        if (const QString text = f.edit->text().trimmed(); !text.isEmpty())
            atoms.push_back({f.atom,
                             text,
                             f.edit->toolTip(),
                             {u'(' + zq::util::FilterExprToSql(text, f.column, f.valueKind) + u')', {}}});
    // The callback is optional. Its result is a temporary that lives through the loop, so the
    // conditions can be moved out of it.
    if (lisaAatomid)
        for (TLisaAatom& a : lisaAatomid())
            atoms.push_back({a.name, a.value, QString(), std::move(a.tingimus)});
    zq::ui::TMySQLDataSetFilter& filter = dataSetFilters().GetDataSetFilter(ds);
    // The previous atoms are replaced from this point, so anything that can refuse the input
    // belongs above it.
    filter.BeginFilter();
    for (const Atom& a : atoms)
        filter.AddFilterAtom(a.name, a.value, a.hint, a.condition.condition, 0, 0, a.condition.params);
    const bool applied = filter.ApplyFilter();
    if (!ds.isActive())
        ds.open();
    return applied;
}

// Unlike pickForField, this opens the calendar only for a column named in useGridColumns as a
// look-up column. Without a current cell or a grid model nothing happens.
void TfmPalgaRegistriList::DBGrid1EditButtonClick() {
    const QModelIndex current = DBGrid1->currentIndex();
    zq::db::Field* field =
        current.isValid() && GridModel() ? GridModel()->fieldAt(current.column()) : nullptr;
    auto* broker = dynamic_cast<zq::lookup::TdmOtsija*>(Services().dmOtsija);
    if (!field)
        return;
    if (broker && broker->LookupForField(field, QString(), false, nullptr))
        return;
    if (m_lookupColumns.contains(field->fieldName(), Qt::CaseInsensitive))
        pickFieldDate(*field);
}

bool TfmPalgaRegistriList::pickForField(zq::db::Field& field) {
    auto* broker = dynamic_cast<zq::lookup::TdmOtsija*>(Services().dmOtsija);
    if (broker && broker->LookupForField(&field, QString(), false, nullptr))
        return true;
    return pickFieldDate(field);
}

// Returns false without a dialog for a field that is neither a date nor a timestamp, and also when
// the calendar is cancelled.
bool TfmPalgaRegistriList::pickFieldDate(zq::db::Field& field) {
    if (field.dataType() != zq::db::FieldType::Date && field.dataType() != zq::db::FieldType::Timestamp)
        return false;
    const std::optional<QDate> chosen =
        zq::ui::TdlgCalendar::pickDate(this, QDateTime(field.value().toDate(), QTime()));
    if (!chosen)
        return false;
    // The dataset goes into edit state only after a day was chosen, and it has to be there before
    // the value is set.
    zq::db::DataSet* ds = field.dataSet();
    if (ds && ds->state() == zq::db::DataSetState::Browse)
        ds->edit();
    // A date field gets the bare day, a timestamp field gets midnight of that day.
    field.setValue(field.dataType() == zq::db::FieldType::Date ? QVariant(*chosen)
                                                               : QVariant(QDateTime(*chosen, QTime())));
    return true;
}

namespace {

// The member's look-up cells get the ellipsis editor, its read-only cells
// none and the button face.
class RegistriDelegate : public zq::db::FieldItemDelegate {
public:
    RegistriDelegate(TfmPalgaRegistriList& window, QTableView* grid, QStringList lookup, QStringList readOnly)
        : zq::db::FieldItemDelegate(grid)
        , m_window(window)
        , m_lookup(std::move(lookup))
        , m_readOnly(std::move(readOnly)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const zq::db::Field* f = field(index);
        // Checked before the look-up list, so a column named in both lists stays without an
        // editor.
        if (f && m_readOnly.contains(f->fieldName(), Qt::CaseInsensitive))
            return nullptr;
        // Columns in neither list get Qt's standard editor.
        if (!f || !m_lookup.contains(f->fieldName(), Qt::CaseInsensitive))
            return QStyledItemDelegate::createEditor(parent, option, index);
        return m_window.createLookupEditor(parent, QStringLiteral("edCell") + f->fieldName());
    }

protected:
    // The window styles the cell last, so a derived list can override the read-only background.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (const zq::db::Field* f = field(index);
            f && m_readOnly.contains(f->fieldName(), Qt::CaseInsensitive))
            option->backgroundBrush = QApplication::palette().button();
        m_window.styleGridCell(*option, index);
    }

private:
    // Maps a grid column to its dataset field; null when the window has no grid model, which the
    // callers take as an ordinary cell.
    const zq::db::Field* field(const QModelIndex& index) const {
        return m_window.GridModel() ? m_window.GridModel()->fieldAt(index.column()) : nullptr;
    }
    TfmPalgaRegistriList& m_window;
    QStringList m_lookup;
    QStringList m_readOnly;
};

} // namespace

// The names are kept twice: the delegate has its own copies for drawing and editing, the window's
// serve DBGrid1EditButtonClick and markReadOnlyFields.
void TfmPalgaRegistriList::useGridColumns(const QStringList& lookupColumns,
                                          const QStringList& readOnlyColumns) {
    m_lookupColumns = lookupColumns;
    m_readOnlyColumns = readOnlyColumns;
    DBGrid1->setItemDelegate(new RegistriDelegate(*this, DBGrid1, lookupColumns, readOnlyColumns));
}

void TfmPalgaRegistriList::hideDateFilter() {
    for (QWidget* w : std::initializer_list<QWidget*>{lblKuup, edKuupA, edKuupL}) {
        w->hide();
        // Hidden edits are still read by applyFilter, so they are emptied to keep an invisible
        // period out of the conditions. The label is no line edit and is just hidden.
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->clear();
    }
}

// Reads the edit as it stands now, which may differ from the period applied last.
QDate TfmPalgaRegistriList::filtriAlgus() const {
    return m_palk.LoeKuupaev(edKuupA->text());
}

QDate TfmPalgaRegistriList::filtriLopp() const {
    return m_palk.LoeKuupaev(edKuupL->text());
}

// Needs an existing grid model and is meant to run once per window, since each call connects
// another reset handler.
void TfmPalgaRegistriList::setupEditableGrid(zq::db::QueryDataSet& ds,
                                             const std::function<void()>& setupColumns,
                                             QAbstractItemView::EditTriggers triggers) {
    GridModel()->setReadOnly(false);
    connect(GridModel(), &QAbstractItemModel::modelReset, this, [this, setupColumns] {
        if (GridModel()->columnCount() > 0)
            setupColumns();
    });
    DBGrid1->setEditTriggers(triggers);
    btSalvesta->setVisible(true);
    btCancel->setVisible(true);
    // Called directly as well, because the connection above covers only resets that are still to
    // come.
    setupColumns();
    // Must come before the apply: applyFilter builds its atoms from the bar, and an unfilled bar
    // would replace the stored filter with an empty one.
    restoreFilter(ds);
    ApplyFilter();
}

// Works from the list given to useGridColumns, so that has to be called first. Names the dataset
// does not have are skipped.
void TfmPalgaRegistriList::markReadOnlyFields(zq::db::DataSet& ds) {
    for (const QString& name : m_readOnlyColumns)
        if (zq::db::Field* f = ds.findField(name))
            f->setReadOnly(true);
    DBGrid1->viewport()->update();
}

QWidget* TfmPalgaRegistriList::createLookupEditor(QWidget* parent, const QString& name) {
    auto* edit = new zq::db::TEditBtn(parent);
    edit->setObjectName(name);
    connect(edit, &zq::db::TEditBtn::btnClick, this, [this, edit] {
        zq::ui::runGuarded([&] {
            // The typed text is committed and the editor closed before the look-up starts, so no
            // open editor is left to write its old text over the picked value. The cell stays
            // current, and that is how DBGrid1EditButtonClick finds the field. Qt deletes a closed
            // editor later, so this handler can still finish.
            DBGrid1->itemDelegate()->commitData(edit);
            DBGrid1->itemDelegate()->closeEditor(edit);
            DBGrid1EditButtonClick();
        });
    });
    return edit;
}

// A text typed for a person does not fit a class, so it is dropped with its hint; clear() does not
// emit textEdited and the hint has to go separately. The applied filter is not changed here.
void TfmPalgaRegistriList::cbIsikKlassTyypFiltChange() {
    edIsikKlassifFilt->clear();
    edIsikKlassifFilt->setToolTip(QString());
    edIsikKlassifFilt->setProperty("tag", KlassiFilter() ? kKlassiLiik : kIsikuLiik);
}

// Fills the edit without applying the filter; a cancelled calendar leaves the text as it was.
void TfmPalgaRegistriList::pickDate(zq::db::TEditBtn* edit) {
    const zq::util::FormatSettings& fs = zq::util::getFormatSettings();
    const QDate current = QDate::fromString(edit->text().trimmed(), fs.shortDateFormat);
    if (const std::optional<QDate> chosen = zq::ui::TdlgCalendar::pickDate(this, QDateTime(current, QTime())))
        edit->setText(chosen->toString(fs.shortDateFormat));
}

// The returned pointers are owned by Qt parents: the source by the window, the model by the grid,
// the other widgets by the panel. The caller must not delete them.
TfmPalgaRegistriList::TRidadePaneel TfmPalgaRegistriList::addRowsPanel(const QString& caption,
                                                                       zq::db::QueryDataSet& rows) {
    TRidadePaneel p{};
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panRead"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    p.silt = new QLabel(caption, panel);
    p.allikas = new zq::db::DataSource(&rows, this);
    p.navigaator = new zq::db::THDBNavigator(panel);
    p.navigaator->setObjectName(QStringLiteral("dbnavRead"));
    p.navigaator->setDataSource(p.allikas);
    head->addWidget(p.silt);
    head->addWidget(p.navigaator);
    head->addStretch(1);
    column->addLayout(head);
    p.ruudustik = new QTableView(panel);
    p.ruudustik->setObjectName(QStringLiteral("dbgRead"));
    p.mudel = new zq::db::DataSetModel(&rows, p.ruudustik);
    // In-place editing needs both this and the edit triggers set below.
    p.mudel->setReadOnly(false);
    p.ruudustik->setModel(p.mudel);
    // The plain field delegate is used here, so the columns given to useGridColumns have no effect
    // on the detail rows.
    p.ruudustik->setItemDelegate(new zq::db::FieldItemDelegate(p.ruudustik));
    p.ruudustik->setEditTriggers(kGridEditTriggers);
    column->addWidget(p.ruudustik);
    // The panel is appended to the window's layout and so comes below what is already there.
    if (QLayout* own = layout())
        own->addWidget(panel);
    return p;
}

} // namespace zq::payroll
