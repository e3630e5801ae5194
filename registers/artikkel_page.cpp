/*
 * Builds the shared parts of an item card page: grids, navigators, lookups and cell access on top
 * of a dataset that the derived page names. makeGrid puts a model between dataset and view and
 * hands the delegate the page's callbacks, so a pressed cell button or a row's font leads back to
 * the page. The grid passes its row changes on to its model, and with that to the dataset that a
 * navigator made for it also uses. Building a grid does not open the dataset; openOnce does that
 * later, and until then focusCell does nothing and rowValue gives an empty value.
 */
#include "registers/artikkel_page.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/ui/editbtn.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/db/ui/hdbnavigator.h"
#include "ui/framework/grid_pick_editor.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace zq::registers {

namespace {

// The cells of the listed fields get the ellipsis button; rows get the
// page's font (struck out, italics).
class TCardPageDelegate : public zq::db::FieldItemDelegate {
public:
    TCardPageDelegate(QTableView* grid, zq::db::DataSetModel* model, QStringList buttonFields,
                      std::function<void(const QString&)> onButton, std::function<void(int, QFont&)> rowFont)
        : zq::db::FieldItemDelegate(grid)
        , m_grid(grid)
        , m_model(model)
        , m_buttonFields(std::move(buttonFields))
        , m_onButton(std::move(onButton))
        , m_rowFont(std::move(rowFont)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const zq::db::Field* f = m_model->fieldAt(index.column());
        // A listed field without a callback still gets the plain editor.
        if (!f || !m_onButton || !m_buttonFields.contains(f->fieldName(), Qt::CaseInsensitive))
            return QStyledItemDelegate::createEditor(parent, option, index);
        const QString name = f->fieldName();
        // Copies go into the lambda, so the button's handler needs neither this delegate nor a
        // local that ends with the call.
        auto onButton = m_onButton;
        return zq::ui::makeGridPickEditor(parent, name, m_grid, m_grid, [onButton, name] { onButton(name); });
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        zq::db::FieldItemDelegate::initStyleOption(option, index);
        // Runs after the base class has filled the option; done earlier, the page's change to the
        // font could be overwritten.
        if (m_rowFont)
            m_rowFont(index.row(), option->font);
    }

private:
    QTableView* m_grid;
    zq::db::DataSetModel* m_model;
    QStringList m_buttonFields;
    std::function<void(const QString&)> m_onButton;
    std::function<void(int, QFont&)> m_rowFont;
};

} // namespace

// The values meet the struct's members by position, so this order must follow the declaration. A
// null service is passed on as null.
TArtikkelPageModules artikkelPageModulesOf(const zq::ui::TWindowServices& services) {
    return {services.dmOtsija, services.dmMainData, services.dmArtDetails, services.dmPakendiMaterjalid,
            services.dmArtVar};
}

TArtikkelCardPage::TArtikkelCardPage(const TArtikkelPageModules& modules, zq::ledger::TdmLaduMainData& md,
                                     QWidget* parent)
    : QWidget(parent)
    , m_modules(modules)
    , m_md(md) {
    m_layout = new QVBoxLayout(this);
}

TArtikkelCardPage::~TArtikkelCardPage() = default;

// An open dataset is left alone, so coming back to the page does not open it a second time.
void TArtikkelCardPage::openOnce(zq::db::DataSet& ds) {
    if (!ds.isActive())
        ds.open();
}

QTableView* TArtikkelCardPage::makeGrid(zq::db::DataSet& ds, const QString& name, const QStringList& fields,
                                        bool readOnly, TGridButtons buttons, TRowFont rowFont) {
    auto* model = new zq::db::DataSetModel(&ds, this);
    model->setReadOnly(readOnly);
    model->setRequestedFields(fields);
    auto* view = new QTableView(this);
    view->setObjectName(name);
    // Comes before the connection to the selection model below, because setModel gives the view a
    // new one.
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                                   : QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked |
                                         QAbstractItemView::AnyKeyPressed);
    view->setItemDelegate(
        new TCardPageDelegate(view, model, buttons.fields, std::move(buttons.onButton), std::move(rowFont)));
    view->horizontalHeader()->setSectionsMovable(false);
    // Only the page's columns: the keys and the item code stay hidden.
    const auto hideOthers = [view, model, fields] {
        for (int c = 0; c < model->columnCount(); ++c) {
            const zq::db::Field* f = model->fieldAt(c);
            view->setColumnHidden(c, !f || !fields.contains(f->fieldName(), Qt::CaseInsensitive));
        }
    };
    // A reset can bring other columns, as when the dataset opens after the grid was built. The
    // connection is made after setModel, so the view handles the reset first and the hiding is
    // done on its new columns.
    connect(model, &QAbstractItemModel::modelReset, view, hideOthers);
    hideOthers();
    // The grid's current row is the dataset's.
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, model,
            [model](const QModelIndex& current) {
                // The index is invalid when the view has no current cell, as after a reset; the
                // dataset then keeps its row.
                if (current.isValid())
                    model->setCurrentRow(current.row());
            });
    m_layout->addWidget(view);
    return view;
}

zq::db::THDBNavigator*
TArtikkelCardPage::makeNavigator(zq::db::DataSet& ds, const QString& name,
                                 const std::vector<std::pair<zq::db::TNavigateBtn, QString>>& buttons) {
    auto* source = new zq::db::DataSource(&ds, this);
    auto* nav = new zq::db::THDBNavigator(this);
    nav->setObjectName(name);
    nav->setDataSource(source);
    // Captions are placed by the button's enum value, not by its order in the list, so the values
    // must run from 0 to NavigateBtnCount - 1. Places of unlisted buttons stay empty.
    QStringList captions;
    for (int i = 0; i < zq::db::NavigateBtnCount; ++i)
        captions << QString();
    for (int i = 0; i < zq::db::NavigateBtnCount; ++i) {
        const auto b = static_cast<zq::db::TNavigateBtn>(i);
        bool shown = false;
        for (const auto& [button, caption] : buttons)
            if (button == b) {
                shown = true;
                captions[i] = caption;
            }
        nav->setButtonVisible(b, shown);
    }
    nav->setButtonCaptions(captions);
    m_layout->addWidget(nav);
    return nav;
}

// The request carries data both ways: kind and text go in, the chosen name is read back after the
// call. Without a broker, name is left untouched, so callers must judge the outcome by the key.
QString TArtikkelCardPage::lookupKind(int kind, const QString& text, QString* name) {
    if (!m_modules.dmOtsija)
        return {};
    zq::ui::LookupRequest request;
    request.kind = kind;
    request.searchText = text;
    // The card's buttons always show the list.
    request.forceList = true;
    const QString key = m_modules.dmOtsija->LookupByKind(request);
    if (name)
        *name = request.name;
    return key;
}

void TArtikkelCardPage::focusCell(QTableView* grid, const QString& field) {
    // The cast is unchecked, so the grid must come from makeGrid.
    auto* model = static_cast<zq::db::DataSetModel*>(grid->model());
    zq::db::DataSet* ds = model->dataSet();
    if (!ds || !ds->isActive())
        return;
    const int column = model->columnOf(&ds->fieldByName(field));
    if (column < 0)
        return;
    grid->setFocus();
    // The row is the dataset's, whatever row the grid was on, so after an append the cursor goes
    // to the new row.
    grid->setCurrentIndex(model->index(ds->currentRow(), column));
}

QVariant TArtikkelCardPage::rowValue(zq::db::DataSet& ds, int row, const QString& field) {
    // With fetchedCount() at 10, rows 0 to 9 are read and row 10 gives an empty value.
    if (!ds.isActive() || row < 0 || row >= ds.fetchedCount())
        return {};
    return ds.rowValue(row, ds.fieldByName(field));
}

} // namespace zq::registers
