/*
 * Runs the window of one document on a store the window creates for itself, so that grids, edit
 * fields and buttons work from the same datasets. The constructor creates the store, lays the
 * widgets over its datasets and then opens the detail queries. User actions take an id from the
 * grid's current row and pass it to the store, and UpdateButtons recomputes what is permitted when
 * the document dataset changes. The links section is looser: bindLinks can swap its dataset, so
 * the link handlers look at which fields are present instead of assuming one layout.
 */
#include "ui/attachments/fmmanusdok.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/user_dialogs.h"
#include "ui/attachments/attd_desktop.h"
#include "ui/attachments/attd_widgets.h"
#include "ui/framework/slot_guard.h"

#include <QAction>
#include <QBoxLayout>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

using namespace zq::util;
using namespace zq::maindata;

namespace zq::ui {

// The steps depend on their order: the store must exist before buildLayout, which hands its
// datasets to the grids. Subclasses extend the finished window from their own constructors, since
// the sections are complete when this one returns.
TfmManusDok::TfmManusDok(zq::maindata::TdmMainData& mainData, QWidget* owner, int mode, bool newDok,
                         int docId, TAttdProgramActions* program)
    : TfmDataEditForm(owner)
    , Mode(mode)
    , m_program(program)
    , m_opener(&TAttdDesktopOpener::Instance()) {
    setObjectName(QStringLiteral("fmManusDok"));
    setWindowTitle(QStringLiteral("Manus"));
    resize(760, 560);
    m_store = std::make_unique<zq::maindata::TdmAttdDok>(mainData, nullptr, true, newDok, docId);
    buildLayout();
    InitEditForm(m_store->quAttdDok, false);
    // Set after InitEditForm, so the value taken from newDok is the one that stands. addFiles
    // clears it again.
    IsNewRecord = newDok;
    m_store->quAttDokFile->open();
    m_store->quAttdDokTutvu->open();
    m_store->quAttdDokDok->open();
    // Dropped files go through addFiles just like chosen ones, so the same check of permitted
    // files applies to both.
    m_drop = new TAttdDropTarget(this, [this](const QStringList& files) { addFiles(files); });
    m_drop->Watch(this);
    m_drop->Watch(Panel1);
    // An exception must not travel through Qt's signal delivery, hence the guarded wrapper. The
    // call is virtual, so once a subclass is under construction its override answers the signal.
    connect(m_store->quAttdDok, &zq::db::DataSet::dataSetChanged, this,
            [this] { zq::ui::runGuarded([this] { UpdateButtons(); }); });
    // A virtual call in a constructor reaches this class's version, so a subclass with buttons of
    // its own has to call UpdateButtons again at the end of its constructor.
    UpdateButtons();
}

// Child widgets are deleted by Qt after this body has run, so they outlive the store. Whatever
// still points at its datasets is therefore detached before m_store.reset(). The signal goes
// first, otherwise a change during the teardown would call UpdateButtons on a window that is half
// gone.
TfmManusDok::~TfmManusDok() {
    disconnect(m_store->quAttdDok, nullptr, this, nullptr);
    for (QTableView* g : {DBGridFailid, DBGridLingid, DBGridKinnitus})
        if (auto* m = qobject_cast<zq::db::DataSetModel*>(g->model()))
            m->setDataSet(nullptr);
    MainDataSource->setDataSet(nullptr);
    m_controls.unbind(edNimi);
    m_controls.unbind(edKirjeldus);
    m_store.reset();
    m_tempFolder.Clear();
}

// Needs m_store and Panel1. The sections are stacked in the order files, links, approval, and the
// signals are connected last, when the widgets they name exist.
void TfmManusDok::buildLayout() {
    auto* outer = new QVBoxLayout(Panel1);
    auto* form = new QFormLayout;
    edNimi = new QLineEdit(Panel1);
    edNimi->setObjectName(QStringLiteral("edNimi"));
    edKirjeldus = new QPlainTextEdit(Panel1);
    edKirjeldus->setObjectName(QStringLiteral("edKirjeldus"));
    // The capped height leaves the rest of the window to the three grids.
    edKirjeldus->setMaximumHeight(70);
    form->addRow(QStringLiteral("Nimi"), edNimi);
    form->addRow(QStringLiteral("Kirjeldus"), edKirjeldus);
    outer->addLayout(form);
    m_controls.bind(edNimi, MainDataSource, QStringLiteral("DOCUMENT_NAME"));
    m_controls.bind(edKirjeldus, MainDataSource, QStringLiteral("DESCRIPTION"));

    // Adds one titled block of label, grid and button row. The row is returned because the links
    // section keeps it in m_linkButtons for buttons that subclasses add later; the other two
    // callers ignore it.
    auto section = [&](const QString& title, QTableView* g, std::initializer_list<QPushButton*> buttons) {
        outer->addWidget(new QLabel(title, Panel1));
        // The three grids have the same stretch factor of 1 and so share the free height evenly.
        outer->addWidget(g, 1);
        auto* row = new QHBoxLayout;
        for (QPushButton* b : buttons)
            row->addWidget(b);
        // This stretch must remain the row's last item: addLinkButton finds its place by counting
        // back from the end.
        row->addStretch(1);
        outer->addLayout(row);
        return row;
    };
    DBGridFailid = attdGrid(Panel1, "DBGridFailid", m_store->quAttDokFile);
    btLisaFail = attdButton(Panel1, "btLisaFail", QStringLiteral("Lisa fail"));
    btAsendaFail = attdButton(Panel1, "btAsendaFail", QStringLiteral("Asenda fail"));
    btKustutaFail = attdButton(Panel1, "btKustutaFail", QStringLiteral("Kustuta fail"));
    btAvaFail = attdButton(Panel1, "btAvaFail", QStringLiteral("Ava"));
    section(QStringLiteral("Failid"), DBGridFailid, {btLisaFail, btAsendaFail, btKustutaFail, btAvaFail});
    // The links dataset is held twice, by this source for the handlers and by the grid's model for
    // display. Replacing it means changing both, which is what bindLinks does.
    dsAttdDokDok = new zq::db::DataSource(m_store->quAttdDokDok, this);
    DBGridLingid = attdGrid(Panel1, "DBGridLingid", m_store->quAttdDokDok);
    btAvaManusDokDok = attdButton(Panel1, "btAvaManusDokDok", QStringLiteral("Ava"));
    btKustutaLDok = attdButton(Panel1, "btKustutaLDok", QStringLiteral("Eemalda"));
    m_linkButtons =
        section(QStringLiteral("Seotud dokumendid"), DBGridLingid, {btAvaManusDokDok, btKustutaLDok});
    DBGridKinnitus = attdGrid(Panel1, "DBGridKinnitus", m_store->quAttdDokTutvu);
    btKinnita = attdButton(Panel1, "btKinnita", QStringLiteral("Kinnita"));
    btLykkaTagasi = attdButton(Panel1, "btLykkaTagasi", QStringLiteral("Lükka tagasi"));
    section(QStringLiteral("Menetlus"), DBGridKinnitus, {btKinnita, btLykkaTagasi});

    popDokument = new QMenu(this);
    popDokument->setObjectName(QStringLiteral("popDokument"));
    mnuDAva = popDokument->addAction(QStringLiteral("Ava"));
    mnuDAva->setObjectName(QStringLiteral("mnuDAva"));
    // Qt emits customContextMenuRequested under this policy, and the last connection below answers
    // it. The menu is thereby shared by the grid and btAvaManusDokDok.
    DBGridLingid->setContextMenuPolicy(Qt::CustomContextMenu);

    using zq::ui::connectGuarded;
    connectGuarded(btLisaFail, &QPushButton::clicked, this, &TfmManusDok::btLisaFailClick);
    connectGuarded(btAsendaFail, &QPushButton::clicked, this, &TfmManusDok::btAsendaFailClick);
    connectGuarded(btKustutaFail, &QPushButton::clicked, this, &TfmManusDok::btKustutaFailClick);
    connectGuarded(btAvaFail, &QPushButton::clicked, this, &TfmManusDok::btAvaFailClick);
    connectGuarded(btAvaManusDokDok, &QPushButton::clicked, this, &TfmManusDok::btAvaManusDokDokClick);
    connectGuarded(btKustutaLDok, &QPushButton::clicked, this, &TfmManusDok::btKustutaLDokClick);
    connectGuarded(mnuDAva, &QAction::triggered, this, &TfmManusDok::mnuDAvaClick);
    // The lambda drops the clicked index, as btAvaFailClick looks up the current row itself.
    connectGuarded(DBGridFailid, &QTableView::doubleClicked, this, [this] { btAvaFailClick(); });
    connectGuarded(btKinnita, &QPushButton::clicked, this, [this] {
        Store().otsusta(Store().currentDocId(), zq::maindata::TAttdOtsus::Kinnita);
        UpdateButtons();
    });
    // The reason is asked for before the store is called, so cancelling the dialog leaves the
    // approval round as it was.
    connectGuarded(btLykkaTagasi, &QPushButton::clicked, this, [this] {
        QString komment;
        if (!getUserDialogs().inputQuery(
                {windowTitle(), QStringLiteral("Tagasilükkamise põhjus"), false, 500}, komment))
            return;
        Store().otsusta(Store().currentDocId(), zq::maindata::TAttdOtsus::LykkaTagasi, komment);
        UpdateButtons();
    });
    // For a scroll area such as a table view the position comes in viewport coordinates, so it is
    // mapped from the viewport and not from the grid.
    connectGuarded(DBGridLingid, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        popDokument->popup(DBGridLingid->viewport()->mapToGlobal(pos));
    });
}

// Swaps the dataset in the source and in the grid's model together, so that the row the user sees
// is the row the handlers read. Null is accepted: the open step is skipped and the open and remove
// handlers return early. A dataset that is not a QueryDataSet is shown as it is, so the caller has
// to open it.
void TfmManusDok::bindLinks(zq::db::DataSet* links) {
    dsAttdDokDok->setDataSet(links);
    if (auto* m = qobject_cast<zq::db::DataSetModel*>(DBGridLingid->model()))
        m->setDataSet(links);
    // A caller may have opened the query already, and then it is not run a second time.
    if (auto* q = qobject_cast<zq::db::QueryDataSet*>(links); q && !q->isActive())
        q->open();
    UpdateButtons();
}

// An invalid variant converts to 0, so 0 stands for no row, a closed dataset or a missing field.
// Callers therefore test for a value above 0 before using it as an id.
int TfmManusDok::currentRowValue(QTableView* g, const QString& field) const {
    return currentRowVariant(g, field).toInt();
}

// Reads by row number through the grid's model. A closed or empty dataset, or an unknown field,
// gives an invalid variant and not an error.
QVariant TfmManusDok::currentRowVariant(QTableView* g, const QString& field) const {
    auto* model = qobject_cast<zq::db::DataSetModel*>(g->model());
    zq::db::DataSet* ds = model ? model->dataSet() : nullptr;
    if (!ds || !ds->isActive() || ds->isEmpty())
        return {};
    zq::db::Field* f = ds->findField(field);
    const QModelIndex index = g->currentIndex();
    // Without a current cell the first row counts as current: with three files and nothing
    // selected, row 0 is read.
    return f ? ds->rowValue(index.isValid() ? index.row() : 0, *f) : QVariant();
}

// A refused file does not stop the rest. If the second of three is refused, the first and third
// are stored and a single warning at the end names the second.
void TfmManusDok::addFiles(const QStringList& files) {
    QStringList refused;
    for (const QString& file : files) {
        if (!IsAllowedAttachmentFile(file))
            refused << QFileInfo(file).fileName();
        else
            Store().AddFileToAttdDocument(file);
    }
    IsNewRecord = false;
    Store().MarkManusTutvunud(Store().currentDocId());
    if (!refused.isEmpty())
        getUserDialogs().Warning(QStringLiteral("Neid faile ei saa manusena salvestada: ") +
                                     refused.join(QStringLiteral(", ")),
                                 windowTitle());
    UpdateButtons();
}

void TfmManusDok::btLisaFailClick() {
    addFiles(QFileDialog::getOpenFileNames(this, QStringLiteral("Lisa fail")));
}

// The id is read before the file dialog opens, so the replacement goes to the row that was current
// at the click. There is one file and nothing to carry on with, so a file that is not permitted
// raises an error here, where addFiles collects names for a warning.
void TfmManusDok::btAsendaFailClick() {
    const int fileId = currentRowValue(DBGridFailid, QStringLiteral("ATTD_DOCUMENT_FILE_ID"));
    if (fileId <= 0)
        return;
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Asenda fail"));
    if (file.isEmpty())
        return;
    if (!IsAllowedAttachmentFile(file))
        throw EZQError(
            QStringLiteral("Faili '%1' ei saa manusena salvestada").arg(QFileInfo(file).fileName()));
    Store().replaceFileContent(fileId, file);
}

void TfmManusDok::btKustutaFailClick() {
    const int fileId = currentRowValue(DBGridFailid, QStringLiteral("ATTD_DOCUMENT_FILE_ID"));
    // The order of the tests matters: without a file the id is 0, and neither FileName nor the
    // question is reached.
    if (fileId <= 0 ||
        !getUserDialogs().askYesNo(QStringLiteral("Kas kustutada fail '%1'?").arg(Store().FileName(fileId)),
                                   windowTitle(), DialogAnswer::No))
        return;
    Store().deleteFile(fileId);
    Store().MarkManusTutvunud(Store().currentDocId());
}

// The store gets the window's own temporary folder, which the destructor clears, and the opener,
// which setFileOpener can replace.
void TfmManusDok::btAvaFailClick() {
    const int fileId = currentRowValue(DBGridFailid, QStringLiteral("ATTD_DOCUMENT_FILE_ID"));
    if (fileId > 0)
        Store().OpenFile(fileId, m_tempFolder, *m_opener);
}

// The point (0, height) is the button's lower left corner, so the menu drops down below it.
// Opening the object is left to mnuDAvaClick.
void TfmManusDok::btAvaManusDokDokClick() {
    popDokument->popup(btAvaManusDokDok->mapToGlobal(QPoint(0, btAvaManusDokDok->height())));
}

// Handles two layouts. With a SEOSE_TYYP column the row names its own kind and its id is in
// HEAD_ID; without it the id is in L_DOK_HEAD_ID and the kind is fixed as "Laodokument".
void TfmManusDok::mnuDAvaClick() {
    zq::db::DataSet* links = dsAttdDokDok->dataSet();
    if (!m_program || !links || !links->isActive() || links->isEmpty())
        return;
    const QModelIndex index = DBGridLingid->currentIndex();
    zq::db::Field* type = links->findField(QStringLiteral("SEOSE_TYYP"));
    const int head =
        currentRowValue(DBGridLingid, type ? QStringLiteral("HEAD_ID") : QStringLiteral("L_DOK_HEAD_ID"));
    // Uses the same fallback to row 0 as currentRowVariant, so kind and id come from the same row.
    const QString kind = type ? links->rowValue(index.isValid() ? index.row() : 0, *type).toString()
                              : QStringLiteral("Laodokument");
    m_program->openLinkedObject(kind, head);
}

// Without a SEOSE_TYYP column the dataset itself decides: quAttdPalgaAk means PalgaAk, another one
// LDok. With the column the row's text decides, and a text that matches no comparison ends as
// Pohivara, so a new kind needs a branch of its own. The caller must have ruled out an empty
// dataset, because a row is read here without a check.
zq::maindata::TAttdLinkKind TfmManusDok::currentLinkKind() const {
    zq::db::DataSet* links = dsAttdDokDok->dataSet();
    zq::db::Field* type = links ? links->findField(QStringLiteral("SEOSE_TYYP")) : nullptr;
    if (!type)
        return links == m_store->quAttdPalgaAk ? zq::maindata::TAttdLinkKind::PalgaAk
                                               : zq::maindata::TAttdLinkKind::LDok;
    const QModelIndex index = DBGridLingid->currentIndex();
    const QString kind = links->rowValue(index.isValid() ? index.row() : 0, *type).toString();
    if (kind == QLatin1String("Kanne"))
        return zq::maindata::TAttdLinkKind::Kanne;
    if (kind == QLatin1String("Leping"))
        return zq::maindata::TAttdLinkKind::Leping;
    if (kind == QLatin1String("Projekt"))
        return zq::maindata::TAttdLinkKind::Projekt;
    // The text has a letter outside ASCII, so it is a UTF-16 literal; QLatin1String would read the
    // source's UTF-8 bytes as separate characters.
    if (kind == QStringLiteral("Põhivara akt"))
        return zq::maindata::TAttdLinkKind::PvAkt;
    return zq::maindata::TAttdLinkKind::Pohivara;
}

void TfmManusDok::btKustutaLDokClick() {
    zq::db::DataSet* links = dsAttdDokDok->dataSet();
    if (!links || !links->isActive() || links->isEmpty())
        return;
    const zq::maindata::TAttdLinkKind kind = currentLinkKind();
    // HEAD_ID wins whenever the dataset has it. Otherwise the kind picks the column: PalgaAk rows
    // are keyed by PALGA_AK_HEAD_ID and the rest by L_DOK_HEAD_ID.
    const QString ownerField = links->findField(QStringLiteral("HEAD_ID")) ? QStringLiteral("HEAD_ID")
                               : kind == zq::maindata::TAttdLinkKind::PalgaAk
                                   ? QStringLiteral("PALGA_AK_HEAD_ID")
                                   : QStringLiteral("L_DOK_HEAD_ID");
    const int owner = currentRowValue(DBGridLingid, ownerField);
    if (owner > 0 &&
        getUserDialogs().askYesNo(QStringLiteral("Kas eemaldada seos?"), windowTitle(), DialogAnswer::No))
        Store().deleteLink(kind, owner);
}

// Buttons appear in the order of the calls. With two buttons and the stretch the count is 3, so
// the first addition goes to index 2 and the next one to index 3.
void TfmManusDok::addLinkButton(QPushButton* button) {
    // Before the stretch that keeps the row's buttons at its left.
    m_linkButtons->insertWidget(m_linkButtons->count() - 1, button);
}

// Combines Mode, the current document and its e-invoice origin. For an imported e-invoice in Mode
// 0 the file changes are disabled, while links, name and description can still be changed.
void TfmManusDok::UpdateButtons() {
    const int doc = m_store->currentDocId();
    // The column is read after the id test, so nothing is read from the dataset when there is no
    // current document.
    const bool eArve = doc > 0 && !m_store->quAttdDok->value(QStringLiteral("E_ARVE_IMP_ID")).isNull();
    const bool editable = Mode == 0 && !eArve;
    // Enabled without a document too, because a new one may get its first file before it has an
    // id.
    btLisaFail->setEnabled(editable);
    btAsendaFail->setEnabled(editable && doc > 0);
    btKustutaFail->setEnabled(editable && doc > 0);
    btAvaFail->setEnabled(doc > 0);
    btKustutaLDok->setEnabled(Mode == 0 && doc > 0);
    mnuDAva->setVisible(m_program != nullptr);
    // Deciding depends on the store's answer for this document and not on Mode, so a window opened
    // for viewing can still approve or reject.
    const bool myTurn = doc > 0 && m_store->canOtsustada(doc);
    btKinnita->setEnabled(myTurn);
    btLykkaTagasi->setEnabled(myTurn);
    edNimi->setReadOnly(Mode != 0);
    edKirjeldus->setReadOnly(Mode != 0);
}

} // namespace zq::ui
