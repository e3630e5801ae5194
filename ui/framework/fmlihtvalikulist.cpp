/*
 * Lets the user pick a row of the caller's dataset and returns its key and name, with an optional
 * second grid for details. The constructor builds the detail pane, attaches and opens the datasets
 * and goes to the start value. Accepting runs SetResult first and closes the window only if the
 * row gives a key or no key field was named. Under a save section, the window's values are loaded
 * at the first show and saved in done. A derived list adds a button that answers for all, and
 * pickSetupParam wraps the list in a single call.
 */
#include "ui/framework/fmlihtvalikulist.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "ui/framework/fquicksearch.h"
#include "ui/framework/gridsort.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

using namespace zq::util;

using zq::db::DataSet;
using zq::db::DataSetModel;
using zq::db::DataSource;

namespace zq::ui {

TfmLihtValikuList::TfmLihtValikuList(TWindowServices& services, QWidget* owner, DataSet* dataSet,
                                     const QString& caption, const QString& keyField,
                                     const QString& nameField, const QString& locateValue, bool doLocate,
                                     const QString& saveSection, DataSet* detailDataSet,
                                     const QString& detailCaption)
    : TfmListBaas(services, owner) {
    setObjectName(QStringLiteral("fmLihtValikuList"));
    resize(440, 206);
    Panel1->hide();
    Panel1->setFixedHeight(0);
    Panel2->setFixedHeight(30);
    btPrint->show();
    btEkspordi->show();
    GridModel()->setReadOnly(true);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Must run before the rest: the detail source, caption and pane used below, and the splitter
    // named in RegisterSaveControls, are made there.
    buildDetail();

    SortEnabled = true;
    setWindowTitle(caption);
    KeyField = keyField;
    NameField = nameField;
    SaveSection = saveSection;
    DataSource1->setDataSet(dataSet);
    if (detailDataSet) {
        dsDetailid->setDataSet(detailDataSet);
        if (!detailCaption.isEmpty())
            panDetailCaption->setText(QStringLiteral("  ") + detailCaption + u':');
        panDetailid->show();
    }
    // The saved size and splitter position, then the rows.
    AfterConstruction();
    if (dataSet && !dataSet->isActive())
        dataSet->open();
    if (detailDataSet && !detailDataSet->isActive())
        detailDataSet->open();
    // The result is not looked at: a start value that is not found does not keep the list from
    // opening.
    if (doLocate)
        LocateValue(locateValue);
    ResultsCurrent = true;
}

void TfmLihtValikuList::buildDetail() {
    auto* outer = static_cast<QVBoxLayout*>(layout());
    splDetailid = new QSplitter(Qt::Vertical, this);
    splDetailid->setObjectName(QStringLiteral("splDetailid"));
    splDetailid->setChildrenCollapsible(false);
    splDetailid->setHandleWidth(4);
    delete outer->replaceWidget(DBGrid1, splDetailid); // the grid's old layout item is ours
    // replaceWidget took the grid out of the layout but did not change its parent; adding it here
    // makes the splitter its parent.
    splDetailid->addWidget(DBGrid1);
    outer->setStretchFactor(splDetailid, 1);

    panDetailid = new QFrame(splDetailid);
    panDetailid->setObjectName(QStringLiteral("panDetailid"));
    panDetailid->setMinimumHeight(50);
    auto* detailLayout = new QVBoxLayout(panDetailid);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    detailLayout->setSpacing(0);
    panDetailCaption = new QLabel(QStringLiteral(" Detailid:"), panDetailid);
    panDetailCaption->setObjectName(QStringLiteral("panDetailCaption"));
    panDetailCaption->setFixedHeight(18);
    panDetailCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    dgrDetailid = new QTableView(panDetailid);
    dgrDetailid->setObjectName(QStringLiteral("dgrDetailid"));
    dgrDetailid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    detailLayout->addWidget(panDetailCaption);
    detailLayout->addWidget(dgrDetailid, 1);
    splDetailid->addWidget(panDetailid);
    splDetailid->setSizes({132, 74});
    // The pane stays hidden unless the constructor is given a detail dataset, so a plain list
    // shows only the main grid.
    panDetailid->hide();

    dsDetailid = new DataSource(this);
    dsDetailid->setObjectName(QStringLiteral("dsDetailid"));
    m_detailModel = new DataSetModel(dgrDetailid);
    m_detailModel->setReadOnly(true);
    dgrDetailid->setModel(m_detailModel);
    // Connected before the constructor sets the detail dataset, so the model follows that first
    // assignment too.
    connect(dsDetailid, &DataSource::dataSetReplaced, this,
            [this] { m_detailModel->setDataSet(dsDetailid->dataSet()); });

    zq::ui::onKeyPress(DBGrid1,
                       [this](QKeyEvent* key) { return DBGrid1KeyDown(key) || DBGrid1KeyPress(key); });
}

bool TfmLihtValikuList::LocateValue(const QString& value) {
    // Nothing to look for counts as found, and the dataset stays where it is.
    if (value.isEmpty())
        return true;
    DataSet* ds = GetDataSet();
    if (!ds)
        return false;
    if (!ds->isActive())
        ds->open();
    const QString wanted = value.trimmed().toUpper();
    // If the current row already has the key, it is kept. With two rows "A1" and the second one
    // current, the value "a1" stays on the second, where a new search could move to the first.
    if (zq::db::Field* key = ds->findField(KeyField);
        key && !ds->isEmpty() && key->asString().trimmed().toUpper() == wanted)
        return true;
    return ds->locate(KeyField, value, zq::db::LocateOption::CaseInsensitive);
}

// A missing key field leaves ResultKey as it was. The name is read only when there is a key, so an
// empty key leaves ResultName unchanged as well.
void TfmLihtValikuList::SetResult() {
    if (KeyField.isEmpty())
        return;
    DataSet* ds = GetDataSet();
    if (!ds)
        return;
    if (zq::db::Field* key = ds->findField(KeyField))
        ResultKey = key->asString().trimmed();
    if (ResultKey.isEmpty())
        return;
    if (!NameField.isEmpty()) {
        if (zq::db::Field* name = ds->findField(NameField))
            ResultName = name->asString().trimmed();
    }
}

void TfmLihtValikuList::AcceptChoice() {
    // The results must be read before the test below. A list built without a KeyField passes that
    // test and is accepted with whatever ResultKey holds.
    SetResult();
    // A row without a key is no choice: the list stays open, silently.
    if (!KeyField.isEmpty() && ResultKey.isEmpty())
        return;
    done(QDialog::Accepted);
}

void TfmLihtValikuList::RegisterSaveControls() {
    AddSaveControl(this, QString(), QString());
    AddSaveControl(splDetailid, QString(), QString());
}

QString TfmLihtValikuList::GetSaveSection() {
    return SaveSection;
}

// The one switch for sorting: both the title click and Ctrl+A ask it first.
bool TfmLihtValikuList::SortReRuns() {
    return SortEnabled;
}

void TfmLihtValikuList::SortByField(const QString& /*fieldName*/) {
    if (!SortReRuns())
        return;
    // The title click made the clicked column the grid's selected one.
    SortGridByColumn(dataSetFilters(), DBGrid1, -1, false, (GetDataSet() && IsUnionSelect(*GetDataSet())),
                     true);
}

bool TfmLihtValikuList::DBGrid1KeyDown(QKeyEvent* key) {
    if (key->key() != Qt::Key_A || !(key->modifiers() & Qt::ControlModifier))
        return false;
    if (SortReRuns())
        SortGridByColumn(dataSetFilters(), DBGrid1, -1, false, (GetDataSet() && IsUnionSelect(*GetDataSet())),
                         true);
    // Ctrl+A is used up even when sorting is off, so it does not reach the quick search.
    return true;
}

bool TfmLihtValikuList::DBGrid1KeyPress(QKeyEvent* key) {
    const QString text = key->text();
    if (text.size() != 1)
        return false;
    return zq::ui::openQuickSearch(this, DBGrid1, text.at(0));
}

void TfmLihtValikuList::showEvent(QShowEvent* event) {
    TfmListBaas::showEvent(event);
    // Only the first show loads the saved values; showing the window again keeps the sizes the
    // user has set since.
    if (m_placed)
        return;
    m_placed = true;
    // A splitter placed before the window had its size was scaled with it.
    if (!SaveSection.isEmpty())
        zq::ui::runGuarded([this] { LoadSearchValues(); });
}

// Accepting, cancelling and the button for all end here, so the values are saved whichever way the
// list closes, and before the base class finishes the dialog.
void TfmLihtValikuList::done(int result) {
    if (!SaveSection.isEmpty())
        zq::ui::runGuarded([this] { SaveSearchValues(); });
    TfmListBaas::done(result);
}

// --- one or all ----------------------------------------------------------------

TfmValikuListYksKoik::TfmValikuListYksKoik(TWindowServices& services, QWidget* owner, DataSet* dataSet,
                                           const QString& caption, const QString& keyField,
                                           const QString& nameField, const QString& locateValue,
                                           bool doLocate, const QString& saveSection)
    : TfmLihtValikuList(services, owner, dataSet, caption, keyField, nameField, locateValue, doLocate,
                        saveSection, nullptr, QString()) {
    setObjectName(QStringLiteral("fmValikuListYksKoik"));
    btOk->setText(QString::fromUtf8("Ü&hele"));
    btOk->setFixedWidth(90);
    // Enter is to mean the button for all. Both settings are cleared, since an auto-default button
    // becomes the default again when it gets the focus.
    btOk->setDefault(false);
    btOk->setAutoDefault(false);
    btAll = new QPushButton(QString::fromUtf8("&Kõigile"), Panel2);
    btAll->setObjectName(QStringLiteral("btAll"));
    btAll->setFixedWidth(90);
    auto* row = static_cast<QHBoxLayout*>(Panel2->layout());
    // Inserting at the index of btOk pushes btOk one place on: if it was at 2, btAll takes 2 and
    // btOk moves to 3.
    row->insertWidget(row->indexOf(btOk), btAll);
    btAll->setDefault(true);
    zq::ui::connectGuarded(btAll, &QPushButton::clicked, this, &TfmValikuListYksKoik::btAllClick);
}

void TfmValikuListYksKoik::setAllCaption(const QString& caption) {
    btAll->setText(caption);
}

// Goes straight to done, past the key test in AcceptChoice, so it works without a chosen row. The
// results are cleared, and the caller must tell this answer by the code ResultAll.
void TfmValikuListYksKoik::btAllClick() {
    ResultKey.clear();
    ResultName.clear();
    done(ResultAll);
}

// Returns an empty string both when the user cancels and when there is no main data module. The
// list lives only for this call, while the dataset belongs to the settings and is not closed here.
QString pickSetupParam(TWindowServices& services, QWidget* owner, const QString& start) {
    if (!services.dmMainData)
        return {};
    TfmLihtValikuList list(services, owner, &services.dmMainData->settings().quSetupParams(),
                           QStringLiteral("Seadistusparameetrid"), QStringLiteral("PARAM_NAME"), QString(),
                           start, true, QString());
    if (list.exec() != QDialog::Accepted)
        return {};
    return list.ResultKey;
}

// Prefers the store in the services, so sort states are shared with the rest of the program;
// otherwise the list makes its own once and keeps it until it is destroyed.
TMySQLDataSetFilters& TfmLihtValikuList::dataSetFilters() {
    if (TMySQLDataSetFilters* shared = Services().DataSetFilters)
        return *shared;
    if (!m_ownFilters)
        m_ownFilters = std::make_unique<TMySQLDataSetFilters>();
    return *m_ownFilters;
}

} // namespace zq::ui
