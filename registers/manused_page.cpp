/*
 * Shows a data set of document links in a read-only table and changes it through two buttons.
 * Adding goes from the chooser dialog to linkDocument, which posts a new row; removing deletes the
 * current row. The data set and the services are held by reference, so they have to outlive the
 * page.
 */
#include "registers/manused_page.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/translation.h"
#include "ui/attachments/fmmanusdoklist.h"
#include "ui/framework/slot_guard.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::registers {

TManusedPage::TManusedPage(zq::ui::TWindowServices& services, zq::db::QueryDataSet& links, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_links(links) {
    setObjectName(QStringLiteral("tsManused"));
    auto* outer = new QVBoxLayout(this);
    dbgManused = new QTableView(this);
    dbgManused->setObjectName(QStringLiteral("dbgManused"));
    m_model = new zq::db::DataSetModel(this);
    m_model->setDataSet(&m_links);
    // Rows change through the methods below, not by typing in the grid.
    m_model->setReadOnly(true);
    dbgManused->setModel(m_model);
    outer->addWidget(dbgManused, 1);
    auto* buttons = new QHBoxLayout;
    btLisaManus = new QPushButton(_("Lisa"), this);
    btLisaManus->setObjectName(QStringLiteral("btLisaManus"));
    btEemaldaManus = new QPushButton(_("Eemalda"), this);
    btEemaldaManus->setObjectName(QStringLiteral("btEemaldaManus"));
    buttons->addWidget(btLisaManus);
    buttons->addWidget(btEemaldaManus);
    buttons->addStretch(1);
    outer->addLayout(buttons);
    zq::ui::connectGuarded(btLisaManus, &QPushButton::clicked, this, &TManusedPage::btLisaClick);
    zq::ui::connectGuarded(btEemaldaManus, &QPushButton::clicked, this, &TManusedPage::btEemaldaClick);
    // Walks the fields and leaves just the name showing; the ids stay in the rows, hidden.
    const auto showNameOnly = [this] {
        for (int i = 0; i < m_links.fieldCount(); ++i)
            m_links.field(i)->setVisible(m_links.field(i)->fieldName() == QLatin1String("DOCUMENT_NAME"));
    };
    if (m_links.isActive())
        showNameOnly();
}

void TManusedPage::linkDocument(int documentId, const QString& documentName) {
    // The page can be built on a closed data set, and append needs an open one.
    if (!m_links.isActive())
        m_links.open();
    m_links.append();
    m_links.setValue(QStringLiteral("ATTD_DOCUMENT_ID"), documentId);
    // The name is the column shown, so it is filled in along with the id that makes the link.
    m_links.setValue(QStringLiteral("DOCUMENT_NAME"), documentName);
    m_links.post();
}

void TManusedPage::btLisaClick() {
    // The chooser is handed the links' own transaction.
    zq::ui::TfmManusDokList chooser(m_services, window(), false, 0, m_links.transaction());
    chooser.AfterConstruction();
    // An accepted dialog with a blank key counts as a cancel.
    if (chooser.exec() != QDialog::Accepted || chooser.ResultKey.trimmed().isEmpty())
        return;
    linkDocument(chooser.ResultKey.trimmed().toInt(), chooser.ResultName);
}

void TManusedPage::btEemaldaClick() {
    // Deleting needs a current row, so on a closed or empty data set the click does nothing.
    if (m_links.isActive() && !m_links.isEmpty())
        m_links.deleteRecord();
}

} // namespace zq::registers
