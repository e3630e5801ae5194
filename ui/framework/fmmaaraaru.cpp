#include "ui/framework/fmmaaraaru.h"
#include "ui/framework/window_placement.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/fmlistbaas.h"
#include "ui/framework/fquicksearch.h"
#include "ui/framework/quicksearch_key.h"
#include "ui/framework/slot_guard.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using zq::util::getUserDialogs;
using zq::util::MessageKind;

namespace zq::ui {

TfmMaaraAru::TfmMaaraAru(QWidget* owner, const TMaaraAruLists& lists)
    : QDialog(owner ? owner : QApplication::activeWindow())
    , m_lists(lists) {
    setObjectName(QStringLiteral("fmMaaraAru"));
    setWindowTitle(QStringLiteral("Määra aruanne"));
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    DBGridYld = makeGrid(lists.yldAru, QStringLiteral("DBGridYld"));
    DBGridFirma = makeGrid(lists.firmaAru, QStringLiteral("DBGridFirma"));
    TabSheet1 = DBGridYld;
    TabSheet2 = DBGridFirma;
    PageControl1->addTab(TabSheet1, QStringLiteral("Üld&ised aruanded "));
    PageControl1->addTab(TabSheet2, QStringLiteral("&Firma aruanded"));
    layout->addWidget(PageControl1, 1);
    auto* panel = new QHBoxLayout;
    edARU_ID_Hidden = new QLineEdit(this);
    edARU_ID_Hidden->setObjectName(QStringLiteral("edARU_ID_Hidden"));
    edARU_ID_Hidden->hide();
    BitBtn1 = new QPushButton(QStringLiteral("&OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(zq::util::_("&Cancel"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    panel->addStretch(1);
    panel->addWidget(BitBtn1);
    panel->addWidget(BitBtn2);
    layout->addLayout(panel);
    connectGuarded(BitBtn1, &QPushButton::clicked, this, &TfmMaaraAru::AcceptChoice);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    const QString ini = lists.iniFileName;
    SaveList = std::make_unique<TSaveCompList>([ini] { return ini; });
    RegisterSaveControls();
    scaleGridLayoutColumns(DBGridYld, logicalDpiX());
    scaleGridLayoutColumns(DBGridFirma, logicalDpiX());
}

TfmMaaraAru::~TfmMaaraAru() = default;

QTableView* TfmMaaraAru::makeGrid(zq::db::DataSource* source, const QString& name) {
    auto* grid = new QTableView(this);
    grid->setObjectName(name);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    zq::db::DataSet* ds = source ? source->dataSet() : nullptr;
    grid->setModel(new zq::db::DataSetModel(ds, grid));
    grid->installEventFilter(this);
    connect(grid, &QTableView::doubleClicked, this, [this] { runGuarded([this] { AcceptChoice(); }); });
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [ds](const QModelIndex& i) {
                if (ds && i.isValid() && ds->isActive())
                    runGuarded([&] { ds->setRecNo(i.row() + 1); });
            });
    return grid;
}

zq::db::DataSet* TfmMaaraAru::listOfPage(int index) const {
    zq::db::DataSource* s = index == 0 ? m_lists.yldAru : m_lists.firmaAru;
    return s ? s->dataSet() : nullptr;
}

void TfmMaaraAru::RegisterSaveControls() {
    SaveList->AddComponent(this, objectName(), QString());
    SaveList->AddComponent(PageControl1, QStringLiteral("OMA_YLD"), QString());
    SaveList->AddComponent(edARU_ID_Hidden, QStringLiteral("ARU_ID"), QString());
}

bool TfmMaaraAru::UsesSavedChoice() const {
    return m_lists.savedChoice && m_lists.savedChoice->savedChoicePreference();
}

void TfmMaaraAru::LoadChoice(const QStringList* list) {
    if (list)
        SaveList->LoadFromStrings(list);
    else if (UsesSavedChoice())
        SaveList->LoadFromIni(SaveSection);
    bool ok = false;
    const int key = edARU_ID_Hidden->text().toInt(&ok);
    if (!ok || key < 1)
        return;
    zq::db::DataSet* ds = listOfPage(PageControl1->currentIndex());
    if (!ds || !ds->isActive())
        return;
    ds->fetchAll();
    const int row = ds->findRow(KeyField, key);
    if (row < 0)
        return;
    ds->setRecNo(row + 1);
    QTableView* grid = PageControl1->currentIndex() == 0 ? DBGridYld : DBGridFirma;
    grid->selectRow(row);
}

void TfmMaaraAru::SaveChoice(QStringList* list, bool withLayout) {
    if (list)
        SaveList->SaveToStrings(list, withLayout);
    else if (UsesSavedChoice())
        SaveList->SaveToIni(SaveSection);
}

void TfmMaaraAru::AcceptChoice() {
    ListIndex = PageControl1->currentIndex();
    CurrentDataSet = listOfPage(ListIndex);
    zq::db::DataSet* ds = CurrentDataSet;
    if (!ds || !ds->isActive() || ds->isEmpty()) {
        getUserDialogs().ShowMessage(MessageKind::Error, QStringLiteral("Puudub valitud aruanne"),
                                     QStringLiteral("Viga"));
        return;
    }
    ReportId = ds->fieldByName(KeyField).asInteger();
    ReportName = ds->fieldByName(NameField).asString();
    const zq::db::Field* from = ds->findField(QStringLiteral("KEHTIV_ALATES"));
    const zq::db::Field* to = ds->findField(QStringLiteral("KEHTIV_KUNI"));
    ValidFrom = from ? from->asDate() : QDate();
    ValidTo = to ? to->asDate() : QDate();
    edARU_ID_Hidden->setText(QString::number(ReportId));
    if (isVisible())
        SaveChoice(nullptr, true);
    accept();
}

void TfmMaaraAru::showEvent(QShowEvent* event) {
    PlaceNewWindow(this);
    QDialog::showEvent(event);
    (PageControl1->currentIndex() == 0 ? DBGridYld : DBGridFirma)->setFocus();
}

// A printable key in a grid starts its quick search and is consumed, so it
// never reaches a caption's accelerator.
bool TfmMaaraAru::eventFilter(QObject* watched, QEvent* event) {
    auto* grid = qobject_cast<QTableView*>(watched);
    if (grid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        zq::db::DataSet* ds = listOfPage(grid == DBGridYld ? 0 : 1);
        // The grid's columns are the shown fields, not the dataset's order.
        zq::db::Field* field = ds && ds->isActive() ? gridSelectedField(grid) : nullptr;
        if (key->text().size() == 1 && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            quickSearchAccepts(field, key->text().at(0))) {
            runGuarded([&] {
                if (m_lists.quickSearch)
                    m_lists.quickSearch->startQuickSearch(grid, ds, key->text());
                else
                    openQuickSearch(this, grid, key->text().at(0));
            });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zq::ui
