/*
 * Shows a searchable list of documents with the files, links and approval steps of the current one
 * below it. The widgets are built in the constructor, but the store comes later, in InitList,
 * which binds the grids and connects the signals; code that can run before that has to test
 * m_store. RunQuery fills the list and then the details, and dsAttcDokDataChange derives the
 * button states whenever the current document moves or changes. Files dropped here become new
 * documents, and editing opens a separate document window that works on its own store.
 */
#include "ui/attachments/fmmanusdoklist.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/user_dialogs.h"
#include "ui/attachments/attd_desktop.h"
#include "ui/attachments/attd_widgets.h"
#include "ui/attachments/fmmanusdok.h"
#include "ui/attachments/fmmenetlusringid.h"
#include "ui/framework/slot_guard.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>

using namespace zq::util;
using namespace zq::maindata;

namespace zq::ui {

// Delegates with the edit menus off, mode 0 and no transaction from outside.
TfmManusDokList::TfmManusDokList(TWindowServices& services, QWidget* owner)
    : TfmManusDokList(services, owner, false, 0, nullptr) {}

// No dataset is touched here. The store needs an open company and is left to InitList, so the
// window can be constructed without one.
TfmManusDokList::TfmManusDokList(TWindowServices& services, QWidget* owner, bool editMenus, int mode,
                                 zq::db::Transaction* transaction, TAttdProgramActions* program)
    : TfmListTransBaas(services, owner)
    , m_editMenus(editMenus)
    , m_transaction(transaction)
    , m_program(program)
    , m_opener(&TAttdDesktopOpener::Instance()) {
    setObjectName(QStringLiteral("fmManusDokList"));
    setWindowTitle(QStringLiteral("Manused"));
    resize(900, 600);
    buildDetail();
    SetMode(mode);
}

TfmManusDokList::~TfmManusDokList() {
    // InitList may not have run, in which case there is no store to disconnect from. Where there
    // is one, the signals go first, so that clearing the datasets below does not call back into
    // the window.
    if (m_store)
        disconnect(m_store->quAttdDok, nullptr, this, nullptr);
    // The grids' models let go of the store's datasets before it goes.
    DataSource1->setDataSet(nullptr);
    for (QTableView* g : {DBGrid2, DBGrid3, DBGridKinnitus})
        if (auto* m = qobject_cast<zq::db::DataSetModel*>(g->model()))
            m->setDataSet(nullptr);
    m_store.reset();
    m_tempFolder.Clear();
}

// Creates the search fields, the three detail columns and the list's menu. The grids get no
// dataset yet, since the store does not exist at this point.
void TfmManusDokList::buildDetail() {
    // The cast relies on the base form giving Panel1 a horizontal layout, and the one further down
    // on the window having a vertical one. Neither is checked at run time, so a change of layout
    // type in the base must be followed here.
    auto* search = static_cast<QHBoxLayout*>(Panel1->layout());
    edOtsiNimi = new QLineEdit(Panel1);
    edOtsiNimi->setObjectName(QStringLiteral("edOtsiNimi"));
    edOtsiNimi->setPlaceholderText(QStringLiteral("Nimi või kirjeldus"));
    CbKannePuudub = new QCheckBox(QStringLiteral("Laodokument puudub"), Panel1);
    CbKannePuudub->setObjectName(QStringLiteral("CbKannePuudub"));
    cbAinultMulle = new QCheckBox(QStringLiteral("Ainult tutvumiseks või kinnitamiseks"), Panel1);
    cbAinultMulle->setObjectName(QStringLiteral("cbAinultMulle"));
    // Indexes 0 to 2 place the search fields ahead of what the base has already put in the row.
    search->insertWidget(0, edOtsiNimi, 1);
    search->insertWidget(1, CbKannePuudub);
    search->insertWidget(2, cbAinultMulle);
    AddSaveControl(edOtsiNimi, QStringLiteral("edOtsiNimi"), QString());

    panDetail = new QWidget(this);
    panDetail->setObjectName(QStringLiteral("panDetail"));
    auto* detail = new QHBoxLayout(panDetail);
    QHBoxLayout* lastRow = nullptr;
    // Returns the title label and leaves the button row in lastRow. The next call overwrites
    // lastRow, so a row that is needed later must be saved straight after its own call.
    auto column = [&](const QString& title, QTableView* g, std::initializer_list<QPushButton*> buttons) {
        auto* box = new QVBoxLayout;
        auto* label = new QLabel(title, panDetail);
        box->addWidget(label);
        box->addWidget(g, 1);
        auto* row = new QHBoxLayout;
        for (QPushButton* b : buttons)
            row->addWidget(b);
        row->addStretch(1);
        box->addLayout(row);
        detail->addLayout(box, 1);
        lastRow = row;
        return label;
    };
    DBGrid2 = attdGrid(panDetail, "DBGrid2");
    btLisaFail = attdButton(panDetail, "btLisaFail", QStringLiteral("Lisa fail"));
    btKustutaFail = attdButton(panDetail, "btKustutaFail", QStringLiteral("Kustuta fail"));
    btAvaFail = attdButton(panDetail, "btAvaFail", QStringLiteral("Ava"));
    column(QStringLiteral("Failid"), DBGrid2, {btLisaFail, btKustutaFail, btAvaFail});
    DBGrid3 = attdGrid(panDetail, "DBGrid3");
    btManusDokDetDokAva = attdButton(panDetail, "btManusDokDetDokAva", QStringLiteral("Ava"));
    btUus = attdButton(panDetail, "btUus", QStringLiteral("Algata"));
    btAlgataDokAvaFiled = attdButton(panDetail, "btAlgataDokAvaFiled", QStringLiteral("Algata + ava failid"));
    lbLingid = column(QStringLiteral("Seotud dokumendid"), DBGrid3,
                      {btManusDokDetDokAva, btUus, btAlgataDokAvaFiled});
    // Must stay between the second and third column calls; after the third, lastRow would be the
    // approval row and link buttons would land there.
    m_linkButtons = lastRow;
    DBGridKinnitus = attdGrid(panDetail, "DBGridKinnitus");
    btKinnita = attdButton(panDetail, "btKinnita", QStringLiteral("Kinnita"));
    btLykkaTagasi = attdButton(panDetail, "btLykkaTagasi", QStringLiteral("Lükka tagasi"));
    btMenetlusse = attdButton(panDetail, "btMenetlusse", QStringLiteral("Saada menetlusse"));
    column(QStringLiteral("Menetlus"), DBGridKinnitus, {btKinnita, btLykkaTagasi, btMenetlusse});
    static_cast<QVBoxLayout*>(layout())->insertWidget(2, panDetail, 1);

    mnuLisa = new QAction(QStringLiteral("Lisa"), this);
    mnuLisa->setObjectName(QStringLiteral("mnuLisa"));
    mnuMuuda = new QAction(QStringLiteral("Muuda"), this);
    mnuMuuda->setObjectName(QStringLiteral("mnuMuuda"));
    // With this policy Qt builds the context menu from the actions added to the grid, so no popup
    // code is needed.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGrid1->addAction(mnuLisa);
    DBGrid1->addAction(mnuMuuda);
    dsAttdDokDok = new zq::db::DataSource(this);
    dsAttdDokDok->setObjectName(QStringLiteral("dsAttdDokDok"));

    using zq::ui::connectGuarded;
    connectGuarded(btLisaFail, &QPushButton::clicked, this, &TfmManusDokList::btLisaFailClick);
    connectGuarded(btKustutaFail, &QPushButton::clicked, this, &TfmManusDokList::btKustutaFailClick);
    connectGuarded(btAvaFail, &QPushButton::clicked, this, &TfmManusDokList::btAvaFailClick);
    connectGuarded(btManusDokDetDokAva, &QPushButton::clicked, this,
                   &TfmManusDokList::btManusDokDetDokAvaClick);
    connectGuarded(btUus, &QPushButton::clicked, this, &TfmManusDokList::btUusClick);
    connectGuarded(btAlgataDokAvaFiled, &QPushButton::clicked, this,
                   &TfmManusDokList::btAlgataDokAvaFiledClick);
    connectGuarded(btKinnita, &QPushButton::clicked, this, &TfmManusDokList::btKinnitaClick);
    connectGuarded(btLykkaTagasi, &QPushButton::clicked, this, &TfmManusDokList::btLykkaTagasiClick);
    connectGuarded(btMenetlusse, &QPushButton::clicked, this, &TfmManusDokList::btMenetlusseClick);
    connectGuarded(mnuLisa, &QAction::triggered, this, [this] { AddRecord(); });
    connectGuarded(mnuMuuda, &QAction::triggered, this, [this] { EditRecord(); });
    connectGuarded(DBGrid2, &QTableView::doubleClicked, this, [this] { btAvaFailClick(); });
}

// Can be called repeatedly for the same grid: the first call creates a read-only model owned by
// the grid, and later calls just exchange its dataset.
void TfmManusDokList::bindGrid(QTableView* g, zq::db::DataSet* ds) {
    auto* model = qobject_cast<zq::db::DataSetModel*>(g->model());
    if (!model) {
        model = new zq::db::DataSetModel(g);
        model->setReadOnly(true);
        g->setModel(model);
    }
    model->setDataSet(ds);
}

void TfmManusDokList::applyConstructorArgs() {
    // Runs before the base's step, so that the store and its bindings exist by then.
    InitList();
    TfmListTransBaas::applyConstructorArgs();
}

// Asks the services afresh on each call and raises an error while no company is open, so callers
// need no null test.
zq::maindata::TdmMainData& TfmManusDokList::MainData() const {
    if (!Services().dmMainData)
        throw EZQError(QStringLiteral("Firma on avamata"));
    return *Services().dmMainData;
}

// Gives an error with a message where a plain dereference would crash. Code that may legitimately
// run before InitList tests m_store itself, as SetResult and dsAttcDokDataChange do.
zq::maindata::TdmAttdDok& TfmManusDokList::Store() const {
    if (!m_store)
        throw EZQError(QStringLiteral("Manuste nimekiri on loomata"));
    return *m_store;
}

// Works once; a repeated call returns at the top, which keeps the signals from being connected
// twice.
void TfmManusDokList::InitList() {
    if (m_store)
        return;
    m_store = std::make_unique<zq::maindata::TdmAttdDok>(MainData(), nullptr, false, false, 0, m_transaction);
    DataSource1->setDataSet(m_store->quAttdDok);
    bindGrid(DBGrid2, m_store->quAttDokFile);
    dsAttdDokDok->setDataSet(m_store->quAttdDokDok);
    bindGrid(DBGrid3, m_store->quAttdDokDok);
    bindGrid(DBGridKinnitus, m_store->quAttdDokTutvu);
    // Lets the links dataset be exchanged through dsAttdDokDok alone, with the grid following. The
    // connection is made after the first dataset was set, which is why DBGrid3 is bound explicitly
    // above.
    connect(dsAttdDokDok, &zq::db::DataSource::dataSetReplaced, this,
            [this] { bindGrid(DBGrid3, dsAttdDokDok->dataSet()); });
    // Moving to another document and changing the current one both alter what is permitted, so
    // this signal and dataSetChanged lead to the same handler.
    connect(m_store->quAttdDok, &zq::db::DataSet::scrolled, this,
            [this] { zq::ui::runGuarded([this] { dsAttcDokDataChange(); }); });
    connect(m_store->quAttdDok, &zq::db::DataSet::dataSetChanged, this,
            [this] { zq::ui::runGuarded([this] { dsAttcDokDataChange(); }); });
    // Just shows the restriction in the checkbox. RunQuery applies it whenever KliendiHaldur is
    // above 0, even if the user clears the box.
    if (KliendiHaldur > 0)
        cbAinultMulle->setChecked(true);
    EnableEditMenus();
    dsAttcDokDataChange();
}

// Adding needs Mode 0, but the edit entry stays available in other modes because the document
// window receives the same Mode and makes its fields read-only.
void TfmManusDokList::EnableEditMenus() {
    mnuLisa->setEnabled(m_editMenus && Mode == 0);
    mnuMuuda->setEnabled(m_editMenus);
}

// A second call does nothing, so drops are not handled twice. The list's viewport is watched
// separately because in a Qt scroll area it is the viewport that receives drag events.
void TfmManusDokList::SetupDropTargets() {
    if (m_drop)
        return;
    m_drop = new TAttdDropTarget(this, [this](const QStringList& files) { addDroppedFiles(files); });
    m_drop->Watch(this);
    m_drop->Watch(panDetail);
    m_drop->Watch(DBGrid1->viewport());
}

// Opens the list, then the details. On failure the exception either goes on to the caller or is
// reported here, and in both cases the steps that follow a successful search are skipped.
void TfmManusDokList::RunQuery(bool reraise) {
    // Read before the query runs, because reopening replaces the rows. A value of 0 means there is
    // no document to keep.
    const int keep = m_store ? m_store->currentDocId() : 0;
    zq::maindata::TAttdListFilter filter;
    filter.nameText = edOtsiNimi->text();
    filter.unlinked = CbKannePuudub->isChecked();
    filter.unlinkedKind = UnlinkedKind();
    filter.onlyToReadOrConfirm = cbAinultMulle->isChecked() || KliendiHaldur > 0;
    try {
        Store().openList(filter, keep);
        Store().quAttDokFile->open();
        Store().quAttdDokTutvu->open();
        // Takes the dataset from the source and not from the store, since another one may have
        // been put in place of quAttdDokDok.
        if (auto* links = qobject_cast<zq::db::QueryDataSet*>(dsAttdDokDok->dataSet()))
            links->open();
    } catch (...) {
        if (reraise)
            throw;
        zq::util::reportCurrentException();
        return;
    }
    SearchDone();
    AfterQueryOpen();
    dsAttcDokDataChange();
}

// Clears both values first, so a call without a current document leaves them empty and not with an
// earlier choice. For a document with id 42 the key becomes the text "42".
void TfmManusDokList::SetResult() {
    ResultKey.clear();
    ResultName.clear();
    const int id = m_store ? m_store->currentDocId() : 0;
    if (id <= 0)
        return;
    ResultKey = QString::number(id);
    ResultName = m_store->quAttdDok->value(QStringLiteral("DOCUMENT_NAME")).toString();
}

int TfmManusDokList::AddNewDocumentFromFile(const QString& fileName) {
    return Store().AddNewAttdDocumentWithFile(fileName);
}

// Makes a separate document of each permitted file, whereas the document window adds files to its
// one document. If the second of three files is refused and the others get ids 11 and 12, the list
// is queried again, document 12 is located and both ids are returned.
QList<int> TfmManusDokList::addDroppedFiles(const QStringList& files) {
    QList<int> made;
    QStringList refused;
    for (const QString& file : files) {
        if (!IsAllowedAttachmentFile(file)) {
            refused << QFileInfo(file).fileName();
            continue;
        }
        // An id of 0 or less means no document was made, so it is neither marked nor returned.
        if (const int id = AddNewDocumentFromFile(file); id > 0) {
            Store().MarkManusTutvunud(id);
            made << id;
        }
    }
    if (!refused.isEmpty())
        getUserDialogs().Warning(QStringLiteral("Neid faile ei saa manusena salvestada: ") +
                                     refused.join(QStringLiteral(", ")),
                                 windowTitle());
    // When no document was made the list is left as it is, without a new query.
    if (!made.isEmpty()) {
        RunQuery(false);
        Store().quAttdDok->locate(QStringLiteral("ATTD_DOCUMENT_ID"), made.back());
    }
    return made;
}

// Returns 0 when there is no file to act on, which the callers test for. With files present but no
// cell selected, the first row is used.
int TfmManusDokList::currentFileId() const {
    const QModelIndex index = DBGrid2->currentIndex();
    zq::db::QueryDataSet* files = Store().quAttDokFile;
    if (!files->isActive() || files->isEmpty())
        return 0;
    const int row = index.isValid() ? index.row() : 0;
    zq::db::Field* f = files->findField(QStringLiteral("ATTD_DOCUMENT_FILE_ID"));
    return f ? files->rowValue(row, *f).toInt() : 0;
}

void TfmManusDokList::btLisaFailClick() {
    const QStringList chosen = QFileDialog::getOpenFileNames(this, QStringLiteral("Lisa fail"));
    for (const QString& file : chosen)
        Store().AddFileToAttdDocument(file);
    Store().MarkManusTutvunud(Store().currentDocId());
    dsAttcDokDataChange();
}

void TfmManusDokList::btKustutaFailClick() {
    // The id is read once, so the file named in the question is the one deleted, even if the
    // grid's current row moves meanwhile.
    const int fileId = currentFileId();
    if (fileId <= 0)
        return;
    if (!getUserDialogs().askYesNo(QStringLiteral("Kas kustutada fail '%1'?").arg(Store().FileName(fileId)),
                                   windowTitle(), DialogAnswer::No))
        return;
    Store().deleteFile(fileId);
    Store().MarkManusTutvunud(Store().currentDocId());
}

void TfmManusDokList::btAvaFailClick() {
    const int fileId = currentFileId();
    if (fileId > 0)
        Store().OpenFile(fileId, m_tempFolder, Opener());
}

void TfmManusDokList::addLinkButton(QPushButton* button) {
    // Before the stretch that keeps the row's buttons at its left.
    m_linkButtons->insertWidget(m_linkButtons->count() - 1, button);
}

// The result is 0 for an empty grid as well, so a caller has to check that the dataset has rows
// before reading with it.
int TfmManusDokList::currentLinkRow() const {
    const QModelIndex index = DBGrid3->currentIndex();
    return index.isValid() ? index.row() : 0;
}

void TfmManusDokList::btManusDokDetDokAvaClick() {
    zq::db::DataSet* links = dsAttdDokDok->dataSet();
    if (!m_program || !links || !links->isActive() || links->isEmpty())
        return;
    const QModelIndex index = DBGrid3->currentIndex();
    const int row = index.isValid() ? index.row() : 0;
    zq::db::Field* type = links->findField(QStringLiteral("SEOSE_TYYP"));
    // The warehouse's links are stock documents only and name no kind.
    zq::db::Field* head =
        links->findField(type ? QStringLiteral("HEAD_ID") : QStringLiteral("L_DOK_HEAD_ID"));
    if (!head)
        return;
    // Comes after the checks and before the program is called, so a click that opens nothing
    // leaves no mark, and an error while opening does not prevent it.
    Store().MarkManusTutvunud(Store().currentDocId());
    m_program->openLinkedObject(type ? links->rowValue(row, *type).toString() : QStringLiteral("Laodokument"),
                                links->rowValue(row, *head).toInt());
}

// The document is marked before the program test, so the mark is made even when there is nothing
// to start it with. A non-null E_ARVE_IMP_ID then selects the e-invoice path, and otherwise the
// document's own id is passed.
void TfmManusDokList::StartDocument(bool openFiles) {
    const int doc = Store().currentDocId();
    if (doc <= 0)
        return;
    Store().MarkManusTutvunud(doc);
    const QVariant eArve = Store().quAttdDok->value(QStringLiteral("E_ARVE_IMP_ID"));
    if (!m_program)
        return;
    if (!eArve.isNull())
        m_program->processEArve(eArve.toInt(), openFiles);
    else
        m_program->startDocument(doc, openFiles);
}

void TfmManusDokList::btKinnitaClick() {
    Store().otsusta(Store().currentDocId(), zq::maindata::TAttdOtsus::Kinnita);
    dsAttcDokDataChange();
}

void TfmManusDokList::btLykkaTagasiClick() {
    QString komment;
    // Cancelling returns before the store is called, so no decision is recorded without the dialog
    // being accepted.
    if (!getUserDialogs().inputQuery({windowTitle(), QStringLiteral("Tagasilükkamise põhjus"), false, 500},
                                     komment))
        return;
    Store().otsusta(Store().currentDocId(), zq::maindata::TAttdOtsus::LykkaTagasi, komment);
    dsAttcDokDataChange();
}

void TfmManusDokList::btMenetlusseClick() {
    const int doc = Store().currentDocId();
    if (doc <= 0)
        return;
    // The dialog is given the store's transaction, so the round is picked within the same
    // transaction that alustaMenetlus is called on afterwards. An accepted dialog without a key
    // counts as no choice.
    TfmMenetlusRingid rounds(MainData(), this, 0, true, &Store().Transaction());
    if (rounds.exec() != QDialog::Accepted || rounds.ResultKey.isEmpty())
        return;
    Store().alustaMenetlus(doc, rounds.ResultKey.toInt());
    dsAttcDokDataChange();
}

// Derives button states and captions from the current document. It may be called before InitList
// or with an empty list: the first returns at once, and the second gives id 0, which disables the
// buttons that act on a document.
void TfmManusDokList::dsAttcDokDataChange() {
    if (!m_store)
        return;
    const int doc = m_store->currentDocId();
    const bool eArve = doc > 0 && !m_store->quAttdDok->value(QStringLiteral("E_ARVE_IMP_ID")).isNull();
    // Files of an imported e-invoice are the invoice's own.
    btLisaFail->setEnabled(Mode == 0 && doc > 0 && !eArve);
    btKustutaFail->setEnabled(Mode == 0 && doc > 0 && !eArve);
    btAvaFail->setEnabled(doc > 0);
    const bool offered = m_program != nullptr;
    btUus->setVisible(offered && OffersStart());
    btAlgataDokAvaFiled->setVisible(offered && OffersStart());
    btManusDokDetDokAva->setVisible(offered);
    // The approval actions by the document's state and the user's turn.
    const int kinnitada = doc > 0 ? m_store->quAttdDok->value(QStringLiteral("KINNITADA")).toInt() : 0;
    const int kinnitatud = doc > 0 ? m_store->quAttdDok->value(QStringLiteral("KINNITATUD")).toInt() : 0;
    // The store is asked when KINNITADA is 1 and not otherwise. Without a document that value is
    // 0, so canOtsustada is not called with an invalid id.
    const bool myTurn = kinnitada == 1 && m_store->canOtsustada(doc);
    // The captions show the outcome independently of whether the buttons are enabled: 1 turns the
    // first into "Kinnitatud", -1 turns the second into "Tagasi lükatud", and with 0 both keep
    // their action names.
    btKinnita->setText(kinnitatud == 1 ? QStringLiteral("Kinnitatud") : QStringLiteral("Kinnita"));
    btLykkaTagasi->setText(kinnitatud == -1 ? QStringLiteral("Tagasi lükatud")
                                            : QStringLiteral("Lükka tagasi"));
    btKinnita->setEnabled(myTurn);
    btLykkaTagasi->setEnabled(myTurn);
    btMenetlusse->setEnabled(Mode == 0 && doc > 0);
}

// A result of 1 means the window was opened, not that something was changed: it is shown without
// waiting for it to close.
int TfmManusDokList::EditRecord() {
    if (Store().currentDocId() <= 0)
        return 0;
    showDocumentWindow(false);
    return 1;
}

void TfmManusDokList::AddRecord() {
    showDocumentWindow(true);
}

int TfmManusDokList::DeleteRecord() {
    const int doc = Store().currentDocId();
    // The id is tested first, so an empty list raises no question. The document deleted is the one
    // that was current before the question.
    if (doc <= 0 || ConfirmDelete() == 0)
        return 0;
    Store().deleteDocument(doc);
    return 1;
}

void TfmManusDokList::DBGrid1DblClick() {
    EditRecord();
}

// The window is created without an owner, because showDocumentWindow decides whether it becomes an
// MDI child or a top-level window.
TfmManusDok* TfmManusDokList::makeDocumentWindow(bool newDok, int docId) {
    return new TfmManusDok(MainData(), nullptr, Mode, newDok, docId, m_program);
}

void TfmManusDokList::showDocumentWindow(bool newDok) {
    const int doc = newDok ? 0 : Store().currentDocId();
    // A new document has no id yet, so there is nothing to mark as read.
    if (!newDok)
        Store().MarkManusTutvunud(doc);
    TfmManusDok* window = makeDocumentWindow(newDok, doc);
    window->setFileOpener(*m_opener);
    // Without an owner nothing else would delete the window, so it deletes itself on closing.
    window->setAttribute(Qt::WA_DeleteOnClose);
    DocumentWindow = window;
    window->AfterConstruction();
    // A child list opens its documents as children of the same main window.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->mdiArea()) {
        QMdiSubWindow* child = sub->mdiArea()->addSubWindow(window);
        // The frame is a widget of its own and does not share the inner window's attribute.
        // Without this a closed frame would stay behind in the MDI area.
        child->setAttribute(Qt::WA_DeleteOnClose);
        child->show();
        return;
    }
    window->show();
}

} // namespace zq::ui
