/*
 * Runs the life of a record-editing window: set-up, saving or cancelling, and closing.
 * Construction builds the widgets and the main data source; AfterConstruction then runs the
 * virtual set-up steps once. Buttons, Esc and the close box lead to closeWithResult, done or
 * closeEvent, which share m_closeQueried so that the question about unsaved changes is not
 * repeated, and m_formClosed so that control values are written once. Whether something is unsaved
 * is judged by the edit state of the datasets behind the window's data sources.
 */
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/window_placement.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/ui/lookupcombobinding.h"
#include "core/maindata/maindata_ini.h"
#include "core/util/error.h"
#include "core/util/language.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/slot_guard.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

using namespace zq::util;
using namespace zq::maindata;

namespace zq::ui {

using zq::db::DataSet;
using zq::db::DataSetState;
using zq::db::DataSource;
using zq::db::Field;
using zq::db::FieldBinding;
using zq::db::LookupComboBinding;

namespace {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Keeps Enter in a field from pressing a button of the dialog by auto-default.
    b->setAutoDefault(false);
    return b;
}

bool isEditing(const DataSet* ds) {
    return ds && ds->isEditing();
}

} // namespace

TfmDataEditForm::TfmDataEditForm(QWidget* owner)
    : TfmDataEditForm(owner, nullptr, false) {}

TfmDataEditForm::TfmDataEditForm(QWidget* owner, DataSet* dataSet, bool insert)
    : QDialog(owner)
    , m_initDataSet(dataSet)
    , m_initInsert(insert) {
    setObjectName(QStringLiteral("fmDataEditForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildLayout();
    MainDataSource = new DataSource(this);
    MainDataSource->setObjectName(QStringLiteral("MainDataSource"));
    // Subclasses bind their controls in their constructors: the dataset is there already.
    if (dataSet)
        MainDataSource->setDataSet(dataSet);
    tlkLanguage1 = new TtlkLanguage(this);
    tlkLanguage1->setObjectName(QStringLiteral("tlkLanguage1"));
    // The file name is asked for through a callback, so the virtual GetIniFileName runs when it is
    // needed and reaches the subclass's override, which a call from this constructor could not.
    SaveList = std::make_unique<TSaveCompList>([this] { return GetIniFileName(); });
}

TfmDataEditForm::~TfmDataEditForm() = default;

void TfmDataEditForm::buildLayout() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    panButtons = new QFrame(this);
    panButtons->setObjectName(QStringLiteral("panButtons"));
    panButtons->setMinimumHeight(28);
    outer->addWidget(Panel1, 1);
    outer->addWidget(panButtons);
    // On a screen too small for the fields they scroll above the buttons.
    SetScrollPart(this, Panel1);

    auto* row = new QHBoxLayout(panButtons);
    row->setContentsMargins(4, 2, 4, 2);
    btSulge = makeButton(panButtons, "btSulge", QString::fromUtf8("Sulge"));
    // These three buttons start hidden and disabled, so a subclass that wants one must both show
    // and enable it.
    btSulge->setEnabled(false);
    btSulge->hide();
    btMuuda = makeButton(panButtons, "btMuuda", QString::fromUtf8("&Muuda"));
    btMuuda->setEnabled(false);
    btMuuda->hide();
    btKustuta = makeButton(panButtons, "btKustuta", QString::fromUtf8("&Kustuta"));
    btKustuta->setEnabled(false);
    btKustuta->hide();
    btOk = makeButton(panButtons, "btOk", QString::fromUtf8("&Salvesta"));
    btCancel = makeButton(panButtons, "btCancel", QString::fromUtf8("Jä&ta"));
    row->addWidget(btSulge);
    row->addWidget(btMuuda);
    row->addWidget(btKustuta);
    row->addStretch(1);
    row->addWidget(btOk);
    row->addWidget(btCancel);

    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TfmDataEditForm::btOkClick);
    zq::ui::connectGuarded(btCancel, &QPushButton::clicked, this, &TfmDataEditForm::btCancelClick);
    zq::ui::connectGuarded(btMuuda, &QPushButton::clicked, this, &TfmDataEditForm::btMuudaClick);
    zq::ui::connectGuarded(btKustuta, &QPushButton::clicked, this, &TfmDataEditForm::btKustutaClick);
    // This button takes the closeEvent path, so pending edits are asked about, whereas btOk saves
    // and btCancel discards without a question.
    connect(btSulge, &QPushButton::clicked, this, &QWidget::close);
}

void TfmDataEditForm::AfterConstruction() {
    if (m_constructed)
        return;
    // Set before the steps run, so a step that throws is not repeated by a later show, and a show
    // during set-up does not start them again.
    m_constructed = true;
    // InitEditForm registers the controls, so it must come before LoadFromIni, which fills them.
    // m_initDataSet is a QPointer and reads as null if the dataset was destroyed in the meantime.
    InitEditForm(m_initDataSet, m_initInsert);
    // An empty file name lets the list ask GetIniFileName.
    SaveList->LoadFromIni(GetSaveSection(), QString());
    FormCreate();
    tlkLanguage1->Loaded();
}

void TfmDataEditForm::showEvent(QShowEvent* event) {
    // Set-up comes before placement, so the window is placed with its controls in their final
    // state. An error in set-up is handled here and does not stop the show.
    zq::ui::runGuarded([this] { AfterConstruction(); });
    PlaceNewWindow(this);
    QDialog::showEvent(event);
}

// --- virtual operations -----------------------------------------------------

void TfmDataEditForm::InitEditForm(DataSet* dataSet, bool insert) {
    RegisterSaveControls();
    if (dataSet)
        MainDataSource->setDataSet(dataSet);
    if (insert && MainDataSource->dataSet())
        MainDataSource->dataSet()->insert();
}

QString TfmDataEditForm::GetIniFileName() {
    return GetMainIniFileName();
}

QString TfmDataEditForm::GetSaveSection() {
    // The class's own name also for a subclass without Q_OBJECT.
    int status = 0;
    // typeid gives the dynamic type, so each subclass gets its own section. The demangled name is
    // allocated with malloc and must be released with free, which also accepts null.
    char* name = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    QString className = QString::fromLatin1(status == 0 && name ? name : metaObject()->className());
    std::free(name);
    // For "zq::ui::TfmItem" the last "::" is at 6, mid(7) gives ":TfmItem" and remove drops the
    // colon. Without "::" the index is -1 and the whole name stays. Load and save both use this
    // name, so renaming a class loses its stored values.
    return className.mid(className.lastIndexOf(QStringLiteral("::")) + 1).remove(u':');
}

// Posts the main record first, then the other sources. If a post throws, the later ones are not
// tried and IsNewRecord keeps its value, so the window still knows the record is new.
void TfmDataEditForm::SaveData() {
    if (DataSet* main = MainDataSource->dataSet(); isEditing(main))
        main->post();
    for (DataSource* source : otherSources()) {
        if (isEditing(source->dataSet()))
            source->dataSet()->post();
    }
    IsNewRecord = false;
}

// Works in the reverse order of SaveData: the other sources are cancelled before the main record.
void TfmDataEditForm::CancelData() {
    for (DataSource* source : otherSources()) {
        if (isEditing(source->dataSet()))
            source->dataSet()->cancel();
    }
    if (DataSet* main = MainDataSource->dataSet(); isEditing(main))
        main->cancel();
}

bool TfmDataEditForm::ConfirmDelete() {
    return getUserDialogs().askYesNo(_("Kustutame kirje ?"), windowTitle());
}

// --- non-virtual operations -------------------------------------------------

QList<DataSource*> TfmDataEditForm::otherSources() const {
    // The search covers DataSource objects at any depth below the window. A source parented
    // elsewhere is neither saved, cancelled nor checked for changes.
    QList<DataSource*> sources = findChildren<DataSource*>();
    sources.removeAll(MainDataSource);
    return sources;
}

bool TfmDataEditForm::enteringNewRecord() const {
    const DataSet* main = MainDataSource->dataSet();
    // The flag lets a record count as new even when its dataset is no longer in the Insert state.
    return (main && main->state() == DataSetState::Insert) || IsNewRecord;
}

// Looks at edit states, not values: a dataset put into edit counts as changed even if nothing was
// typed.
bool TfmDataEditForm::IsUnchanged() const {
    if (isEditing(MainDataSource->dataSet()))
        return false;
    for (DataSource* source : otherSources()) {
        if (isEditing(source->dataSet()))
            return false;
    }
    return true;
}

// Saves or discards as part of asking, so the caller has no data work left. An error from SaveData
// passes through to the caller.
TSaveChangesAnswer TfmDataEditForm::AskSaveChanges() {
    if (IsUnchanged())
        return TSaveChangesAnswer::No;
    const DialogAnswer answer =
        getUserDialogs().askYesNoCancel(_("Andmeid on muudetud!\r\nKas salvestada ?"), windowTitle());
    if (answer == DialogAnswer::Yes) {
        SaveData();
        return TSaveChangesAnswer::Yes;
    }
    if (answer == DialogAnswer::No) {
        // Must be read before CancelData, which ends the Insert state it depends on.
        const bool discardsNew = enteringNewRecord();
        CancelData();
        return discardsNew ? TSaveChangesAnswer::Abort : TSaveChangesAnswer::No;
    }
    return TSaveChangesAnswer::Cancel;
}

void TfmDataEditForm::ClearLookupField(Field* field) {
    if (!field || field->isReadOnly())
        return;
    Field* target = field;
    // A look-up field shows a value found through a key field, so the key field is what gets
    // cleared. If no field has that name, nothing happens.
    if (field->isLookup())
        target = field->dataSet()->findField(field->keyFields());
    if (!target)
        return;
    target->dataSet()->edit();
    target->clear();
}

// --- handlers ---------------------------------------------------------------

bool TfmDataEditForm::isMDIChild() const {
    return qobject_cast<QMdiSubWindow*>(parentWidget()) != nullptr;
}

// An MDI child closes through its sub-window, which in turn closes this widget and reaches
// closeEvent; the result is not passed on that way.
void TfmDataEditForm::closeWithResult(int result) {
    if (isMDIChild())
        parentWidget()->close();
    else
        done(result);
}

void TfmDataEditForm::btOkClick() {
    // If saving throws, the close below is not reached and the window stays open. After a full
    // save no dataset is editing, so done finds nothing to ask.
    SaveData();
    if (CloseOnSave)
        closeWithResult(QDialog::Accepted);
}

void TfmDataEditForm::btCancelClick() {
    // Read before CancelData for the same reason as in AskSaveChanges. A discarded new record
    // leaves nothing to show, so the window closes even when CloseOnCancel is false.
    const bool wasNew = enteringNewRecord();
    CancelData();
    if (!CloseOnCancel && !wasNew)
        return;
    closeWithResult(QDialog::Rejected);
}

void TfmDataEditForm::btMuudaClick() {
    if (DataSet* main = MainDataSource->dataSet())
        main->edit();
}

void TfmDataEditForm::btKustutaClick() {
    // A record still being entered is discarded as by btCancel, without the delete question.
    if (enteringNewRecord()) {
        btCancelClick();
        return;
    }
    if (!ConfirmDelete())
        return;
    if (DataSet* main = MainDataSource->dataSet())
        main->deleteRecord();
    closeWithResult(QDialog::Accepted);
}

void TfmDataEditForm::reject() {
    zq::ui::runGuarded([this] {
        const TSaveChangesAnswer answer = AskSaveChanges();
        if (answer == TSaveChangesAnswer::Cancel)
            return;
        // The question has been answered here, so done and closeEvent skip it. After a failed save
        // this line is not reached, and the next attempt asks again.
        m_closeQueried = true;
        closeWithResult(answer == TSaveChangesAnswer::Yes ? QDialog::Accepted : QDialog::Rejected);
    });
}

void TfmDataEditForm::ClearDBLookupOnKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) {
    if (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return;
    if (key != Qt::Key_Backspace && key != Qt::Key_Delete)
        return;
    auto* combo = qobject_cast<QComboBox*>(sender);
    auto* binding = combo ? qobject_cast<LookupComboBinding*>(FieldBinding::of(combo)) : nullptr;
    if (!binding || binding->isReadOnly())
        return;
    // A bound combo changes its record's field; an unbound one has no field and takes EmptyKey
    // instead.
    if (binding->isBound()) {
        ClearLookupField(binding->field());
    } else {
        binding->setKeyValue(EmptyKey);
    }
    key = 0;
}

void TfmDataEditForm::attachClearDBLookup(QComboBox* combo) {
    combo->installEventFilter(this);
}

bool TfmDataEditForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && qobject_cast<QComboBox*>(watched)) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        int key = keyEvent->key();
        zq::ui::runGuarded([&] { ClearDBLookupOnKeyDown(watched, key, keyEvent->modifiers()); });
        // Zero means the key was used, so the combo must not see it. If clearing threw, key keeps
        // its value and the event goes on.
        if (key == 0)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// --- closing ----------------------------------------------------------------

bool TfmDataEditForm::FormCloseQuery() {
    TSaveChangesAnswer answer = TSaveChangesAnswer::Cancel;
    if (!zq::ui::runGuarded([&] { answer = AskSaveChanges(); }))
        return false; // a failed save keeps the window open with the record in edit
    // No and Abort both let the window close; Abort matters to callers that must know a new record
    // was dropped.
    return answer != TSaveChangesAnswer::Cancel;
}

void TfmDataEditForm::FormClose() {
    if (m_formClosed)
        return;
    // Set before writing, so done and closeEvent cannot both save, and a failed write is not tried
    // again.
    m_formClosed = true;
    SaveList->SaveToIni(GetSaveSection(), QString());
}

void TfmDataEditForm::done(int result) {
    // Returning without calling QDialog::done leaves the dialog open, and a modal run goes on.
    if (!m_closeQueried && !FormCloseQuery())
        return;
    m_closeQueried = true;
    FormClose();
    QDialog::done(result);
}

void TfmDataEditForm::closeEvent(QCloseEvent* event) {
    if (!m_closeQueried && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    m_closeQueried = true;
    // The window closes also when its saved values cannot be written.
    zq::ui::runGuarded([this] { FormClose(); });
    setResult(QDialog::Rejected);
    event->accept();
}

} // namespace zq::ui
