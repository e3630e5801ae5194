// The entry window's attached documents: the panel of the entry's links,
// linking a document chosen in the entry-side attachments list, removing a
// link, opening a linked document's window, and files dropped on the window.
// The module keeps the links and their rules; the window asks and shows.
#include "finance/desktop_ui/fmkanne.h"
#include "finance/desktop_ui/kanne_window_host.h"
#include "posting/desktop/dmkannedesktop.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "ui/attachments/attd_desktop.h"
#include "ui/attachments/attd_widgets.h"
#include "ui/attachments/fmmanusdokkanne.h"
#include "ui/attachments/fmmanusdoklist.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zq::finance {

namespace {

const QString kDocumentName = QStringLiteral("DOCUMENT_NAME");

// The links grid shows one column, the document's name.
void showNameColumnOnly(zq::db::DataSet& links) {
    if (!links.isActive())
        return;
    bool right = true;
    for (int i = 0; i < links.fieldCount() && right; ++i) {
        const zq::db::Field* f = links.field(i);
        const bool name = f->fieldName().compare(kDocumentName, Qt::CaseInsensitive) == 0;
        right = f->isVisible() == name && (!name || f->displayLabel() == QStringLiteral("Manus nimi"));
    }
    if (!right)
        zq::db::showGridColumns(links, {{"DOCUMENT_NAME", "Manus nimi"}});
}

} // namespace

void TfmKanne::buildAttachments(QWidget* parent, QGridLayout& layout) {
    panManusDok = new QWidget(parent);
    panManusDok->setObjectName(QStringLiteral("panManusDok"));
    auto* v = new QVBoxLayout(panManusDok);
    v->setContentsMargins(0, 0, 0, 0);
    DBGrid2 = zq::ui::attdGrid(panManusDok, "DBGrid2");
    m_attdModel = new zq::db::DataSetModel(DBGrid2);
    m_attdModel->setObjectName(QStringLiteral("attdModel"));
    m_attdModel->setReadOnly(true);
    DBGrid2->setModel(m_attdModel);
    DBGrid2->horizontalHeader()->setStretchLastSection(true);
    DBGrid2->setMaximumHeight(60);
    v->addWidget(DBGrid2);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = zq::ui::attdButton(panManusDok, "BitBtn1", QStringLiteral("Lisa"));
    btKustutaAttdDok = zq::ui::attdButton(panManusDok, "btKustutaAttdDok", QStringLiteral("Eemalda"));
    btKustutaAttdDok->setToolTip(
        QStringLiteral("Eemalda kande-manusdokumendi seose (manusdokument ise jääb alles)"));
    btAvaAttd = zq::ui::attdButton(panManusDok, "btAvaAttd", QStringLiteral("Ava"));
    for (QPushButton* b : {BitBtn1, btKustutaAttdDok, btAvaAttd}) {
        b->setMinimumWidth(0);
        b->setMaximumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 24);
        buttons->addWidget(b);
    }
    v->addLayout(buttons);
    // Beside the explanation, under the header's right-hand fields: the
    // header stays within the window's first width.
    layout.addWidget(panManusDok, 3, 5, 1, 3);
    panManusDok->setVisible(false);

    zq::ui::connectGuarded(BitBtn1, &QPushButton::clicked, this, &TfmKanne::LisaAttdClick);
    zq::ui::connectGuarded(btKustutaAttdDok, &QPushButton::clicked, this, &TfmKanne::KustutaAttdDokClick);
    zq::ui::connectGuarded(btAvaAttd, &QPushButton::clicked, this, &TfmKanne::AvaAttdClick);
    connect(DBGrid2, &QTableView::doubleClicked, this,
            [this] { zq::ui::runGuarded([this] { AvaAttdClick(); }); });
    connect(m_attdModel, &zq::db::DataSetModel::currentRowChanged, this,
            [this] { zq::ui::runGuarded([this] { updateAttdButtons(); }); });
    // The whole window takes dropped files (the handler runs guarded); they
    // count only while the module is a journal desktop.
    tdtDropManus =
        new zq::ui::TAttdDropTarget(this, [this](const QStringList& files) { DropManusFiles(files); });
    tdtDropManus->setObjectName(QStringLiteral("tdtDropManus"));
    tdtDropManus->Watch(this);
}

posting::TdmKanneDesktop* TfmKanne::desktop() const {
    return dynamic_cast<posting::TdmKanneDesktop*>(m_kanne);
}

void TfmKanne::bindAttachments() {
    if (m_attdLinksChanged)
        disconnect(m_attdLinksChanged);
    m_attdLinksChanged = {};
    posting::TdmKanneDesktop* d = desktop();
    if (!m_attdModel)
        return;
    if (!d) {
        m_attdModel->setDataSet(nullptr);
        panManusDok->setVisible(false);
        return;
    }
    zq::db::QueryDataSet& links = d->quAttdKanne();
    // Links opened by someone else (a new entry started from a document)
    // show the one column too.
    m_attdLinksChanged = connect(&links, &zq::db::DataSet::dataSetChanged, this,
                                 [this, &links] { zq::ui::runGuarded([&] { showNameColumnOnly(links); }); });
    // Another entry (a version, the previous or next one) shows its links.
    m_moduleConnections << connect(&m_kanne->dsKandeHead(), &zq::db::DataSource::dataChanged, this, [this] {
        zq::ui::runGuarded([this] {
            // Only a shown entry: the module's own steps (posting, closing)
            // start no transaction here.
            posting::TdmKanneDesktop* dd = desktop();
            if (dd && !dd->isBatch() && dd->trKanne().isActive())
                dd->OpenAttdLinks();
            updateAttdButtons();
        });
    });
    if (d->trKanne().isActive())
        d->OpenAttdLinks();
    showNameColumnOnly(links);
    m_attdModel->setDataSet(&links);
    panManusDok->setVisible(true);
}

int TfmKanne::currentAttdDocId() const {
    posting::TdmKanneDesktop* d = desktop();
    if (!d)
        return 0;
    zq::db::QueryDataSet& links = d->quAttdKanne();
    if (!links.isActive() || links.isEmpty())
        return 0;
    return links.value(QStringLiteral("ATTD_DOCUMENT_ID")).toInt();
}

void TfmKanne::updateAttdButtons() {
    if (!panManusDok)
        return;
    posting::TdmKanneDesktop* d = desktop();
    const bool entry = d && d->HeadId() > 0;
    const bool mayChange = entry && !m_host.IsReader();
    BitBtn1->setEnabled(mayChange);
    btKustutaAttdDok->setEnabled(mayChange && currentAttdDocId() > 0);
    btAvaAttd->setEnabled(currentAttdDocId() > 0);
}

void TfmKanne::LisaAttdClick() {
    posting::TdmKanneDesktop* d = desktop();
    if (!d || d->HeadId() <= 0 || m_host.IsReader())
        return;
    d->trKanne().ensureStarted();
    zq::ui::TfmManusDokListKanne list(Services(), this, 0, &d->trKanne(), m_host.AttdProgramActions());
    list.AfterConstruction();
    if (list.exec() != QDialog::Accepted)
        return;
    const int docId = list.ResultKey.toInt();
    if (d != desktop() || docId <= 0)
        return;
    d->LinkAttdDokument(docId, list.ResultName);
    updateAttdButtons();
}

void TfmKanne::KustutaAttdDokClick() {
    posting::TdmKanneDesktop* d = desktop();
    if (!d || m_host.IsReader())
        return;
    d->UnlinkCurrentAttd();
    updateAttdButtons();
}

void TfmKanne::AvaAttdClick() {
    posting::TdmKanneDesktop* d = desktop();
    const int docId = currentAttdDocId();
    if (!d || docId < 1 || !Services().dmMainData)
        return;
    d->MarkAttdRead(docId);
    auto* window = new zq::ui::TfmManusDokKanne(*Services().dmMainData, nullptr, m_host.IsReader() ? 1 : 0,
                                                false, docId, m_host.AttdProgramActions());
    window->setAttribute(Qt::WA_DeleteOnClose);
    ManusDokWindow = window;
    window->AfterConstruction();
    // An entry window of the main window opens the document beside it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->mdiArea()) {
        QMdiSubWindow* frame = sub->mdiArea()->addSubWindow(window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
        return;
    }
    window->show();
}

void TfmKanne::DropManusFiles(const QStringList& files) {
    posting::TdmKanneDesktop* d = desktop();
    if (!d || d->HeadId() <= 0 || m_host.IsReader())
        return;
    d->AttachFiles(files);
    updateAttdButtons();
}

} // namespace zq::finance
