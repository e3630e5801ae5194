/*
 * Puts two of the partner's contact datasets on card pages, a grid with a navigator below it for
 * each. Building the pages only ties the widgets to the datasets. Opening is a separate step,
 * which records in m_openedContacts the datasets it had to open itself, and closing walks that
 * record, so a dataset already open beforehand stays open.
 */
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/ui/hdbnavigator.h"
#include "ledger/partners/partnerdata.h"
#include "registers/fmpartnervana.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QTabWidget>
#include <QTableView>

namespace zq::registers {

// A page with a grid over the dataset and its navigator below it.
QTableView* TfmPartnerVana::addGridPage(const QString& caption, zq::db::QueryDataSet& rows, bool readOnly,
                                        const QString& name) {
    QGridLayout* grid = nullptr;
    QWidget* page = newPage(caption, grid);
    auto* source = new zq::db::DataSource(&rows, page);
    auto* model = new zq::db::DataSetModel(&rows, page);
    model->setReadOnly(readOnly);
    auto* view = new QTableView(page);
    view->setObjectName(name);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                                   : QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    auto* navigator = new zq::db::THDBNavigator(page);
    navigator->setObjectName(name + QStringLiteral("Nav"));
    navigator->setDataSource(source);
    // The navigator is a way to the dataset apart from the grid, so making the model and view
    // read-only would leave its editing buttons usable.
    if (readOnly)
        for (zq::db::TNavigateBtn b :
             {zq::db::TNavigateBtn::nbInsert, zq::db::TNavigateBtn::nbDelete, zq::db::TNavigateBtn::nbEdit,
              zq::db::TNavigateBtn::nbPost, zq::db::TNavigateBtn::nbCancel})
            navigator->setButtonVisible(b, false);
    grid->addWidget(view, 0, 0);
    grid->addWidget(navigator, 1, 0);
    return view;
}

void TfmPartnerVana::buildContactPages() {
    DBGPartKont =
        addGridPage(QStringLiteral("Kontaktd"), partners().quPartKont(), true, QStringLiteral("DBGPartKont"));
    DBGLisakontaktid = addGridPage(QStringLiteral("Täiendavad kontaktid"), partners().quPartLisakontaktid(),
                                   false, QStringLiteral("DBGLisakontaktid"));
}

// The contact lists follow the partner; those the card opened it closes.
void TfmPartnerVana::openContactLists() {
    // When the partner's dataset is not a QueryDataSet, or has no transaction, the lists are
    // opened without a loan.
    auto* ds = qobject_cast<zq::db::QueryDataSet*>(partner());
    for (zq::db::QueryDataSet* rows : {&partners().quPartKont(), &partners().quPartLisakontaktid()})
        if (!rows->isActive()) {
            // New contacts are saved with the card's own changes.
            if (ds && ds->transaction())
                m_lentLists.emplace_back(*rows, ds->transaction());
            // The loan above comes first, so that the query already runs in the card's
            // transaction.
            rows->open();
            m_openedContacts << rows;
        }
}

void TfmPartnerVana::closeContactLists() {
    for (zq::db::QueryDataSet* rows : m_openedContacts)
        if (rows->isActive()) {
            // A row still being edited is dropped here, so it has to be posted before this call to
            // be kept.
            if (rows->isEditing())
                rows->cancel();
            rows->close();
        }
    // With the record emptied, a second call does nothing. The loans in m_lentLists are not
    // returned here.
    m_openedContacts.clear();
}

} // namespace zq::registers
