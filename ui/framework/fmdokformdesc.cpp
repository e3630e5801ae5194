/*
 * Runs a window that edits one form description held in memory, with its head, its fields and its
 * extra variables. A click in a list asks about a pending edit, shows the chosen item in its frame
 * and passes the choice on to a partner editor. Edits raise a modified flag; the Store methods
 * write the frame back into the description and mark the whole description as changed. Loading
 * replaces the description's content and redisplays it, while saving first commits pending edits
 * and then writes the stream. Init() must have run before loading, showing or storing, because the
 * description is null until then.
 */
#include "ui/framework/fmdokformdesc.h"

#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/file_writer.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/frvormivali.h"
#include "ui/framework/slot_guard.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>

#include <typeinfo>

namespace zq::ui {

using zq::util::EZQError;
using zq::util::getUserDialogs;

namespace {

// The parent widget owns the new button, so callers keep a plain pointer and do not delete it.
QPushButton* button(const QString& text, QWidget* parent, QHBoxLayout* row) {
    auto* b = new QPushButton(text, parent);
    row->addWidget(b);
    return b;
}

void setTabWidth(QListWidget* list) {
    // Field name, caption and system name stand in columns 80 pixels apart.
    list->setStyleSheet(QString());
    // Long lines keep their full text instead of being cut with an ellipsis.
    list->setTextElideMode(Qt::ElideNone);
    list->setProperty("tabStopDistance", 80);
}

// Being noreturn, it can end a range check without a return statement after it.
[[noreturn]] void outOfBounds() {
    throw EZQError(QStringLiteral("Out of bounds"));
}

} // namespace

// The description is not created here: CreateDescription() is pure virtual, and a virtual call
// from a base constructor does not reach the derived class. Init() does that step once the derived
// constructor is running.
TfmDokFormDesc::TfmDokFormDesc(TFormDescEditorServices& services, QWidget* owner)
    : QWidget(owner)
    , m_services(services)
    , m_keeper(QStringLiteral("eff"), QStringLiteral("Ekraanivormi failid (*.eff);;Kõik failid (*.*)")) {
    // An accepted close deletes the editor. Other editors refer to it through a QPointer, which
    // then turns null by itself.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(QApplication::font());
    buildControls();
}

TfmDokFormDesc::~TfmDokFormDesc() = default;

// A second call returns at once, so a description that has already been loaded is not replaced by
// an empty one.
void TfmDokFormDesc::Init() {
    if (m_description)
        return;
    m_description = CreateDescription();
    UpdateButtons();
}

// Creates the widgets first and connects them at the end, so the handlers find every control they
// use. Parents own the widgets; the two panes are kept as members so that derived editors can
// append to them.
void TfmDokFormDesc::buildControls() {
    auto* top = new QHBoxLayout(this);
    splitter = new QSplitter(Qt::Horizontal, this);
    top->addWidget(splitter);
    auto* left = new QWidget(splitter);
    left->setMinimumWidth(100);
    m_leftPane = new QVBoxLayout(left);
    lbFieldNames = new QListWidget(left);
    lbFieldNames->setObjectName(QStringLiteral("lbFieldNames"));
    setTabWidth(lbFieldNames);
    m_leftPane->addWidget(lbFieldNames);
    auto* right = new QWidget(splitter);
    m_rightPane = new QVBoxLayout(right);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Vormi tiitel:"), right));
    edCaption = new QLineEdit(right);
    edCaption->setObjectName(QStringLiteral("edCaption"));
    head->addWidget(edCaption);
    head->addWidget(new QLabel(QStringLiteral("Vormikirjelduse nimi:"), right));
    edName = new QLineEdit(right);
    edName->setObjectName(QStringLiteral("edName"));
    head->addWidget(edName);
    cbScrollSlave = new QCheckBox(QStringLiteral("<->"), right);
    cbScrollSlave->setObjectName(QStringLiteral("cbScrollSlave"));
    cbScrollSlave->setToolTip(QStringLiteral("Keri teist vormi sünkroonis"));
    head->addWidget(cbScrollSlave);
    m_rightPane->addLayout(head);
    mDescription = new QPlainTextEdit(right);
    mDescription->setObjectName(QStringLiteral("mDescription"));
    mDescription->setToolTip(QStringLiteral("Selgitus omale"));
    mDescription->setMaximumHeight(60);
    m_rightPane->addWidget(mDescription);

    auto* fieldBox = new QGroupBox(QStringLiteral("Väli"), right);
    auto* fieldLayout = new QVBoxLayout(fieldBox);
    // The frame gets the address of the modified flag and this editor as its owner, whose
    // frameChanged() refreshes the buttons. The flag is therefore shared between the frame and the
    // methods below.
    frVormiVali1 = new TfrVormiVali(fieldBox, &m_fieldModified, this);
    frVormiVali1->setObjectName(QStringLiteral("frVormiVali1"));
    fieldLayout->addWidget(frVormiVali1);
    auto* fieldButtons = new QHBoxLayout;
    btLisaVali = button(QStringLiteral("Lisa"), fieldBox, fieldButtons);
    btLisaVali->setObjectName(QStringLiteral("btLisaVali"));
    btKustutaVali = button(QStringLiteral("Kustuta"), fieldBox, fieldButtons);
    btKustutaVali->setObjectName(QStringLiteral("btKustutaVali"));
    btValiOK = button(QStringLiteral("OK"), fieldBox, fieldButtons);
    btValiOK->setObjectName(QStringLiteral("btValiOK"));
    btValiLoobu = button(QStringLiteral("Loobu"), fieldBox, fieldButtons);
    btValiLoobu->setObjectName(QStringLiteral("btValiLoobu"));
    fieldLayout->addLayout(fieldButtons);
    m_rightPane->addWidget(fieldBox);

    auto* varBox = new QGroupBox(QStringLiteral("Lisamuutujad"), right);
    auto* varLayout = new QHBoxLayout(varBox);
    lbLisaMuutujad = new QListWidget(varBox);
    lbLisaMuutujad->setObjectName(QStringLiteral("lbLisaMuutujad"));
    varLayout->addWidget(lbLisaMuutujad);
    auto* varRight = new QVBoxLayout;
    frLisaMuutujaKirjeldus1 = new TfrLisaMuutujaKirjeldus(varBox, &m_variableModified, this);
    frLisaMuutujaKirjeldus1->setObjectName(QStringLiteral("frLisaMuutujaKirjeldus1"));
    varRight->addWidget(frLisaMuutujaKirjeldus1);
    auto* varButtons = new QHBoxLayout;
    btAddLVar = button(QStringLiteral("Lisa"), varBox, varButtons);
    btAddLVar->setObjectName(QStringLiteral("btAddLVar"));
    btDelLVar = button(QStringLiteral("Kustuta"), varBox, varButtons);
    btDelLVar->setObjectName(QStringLiteral("btDelLVar"));
    btVarOK = button(QStringLiteral("OK"), varBox, varButtons);
    btVarOK->setObjectName(QStringLiteral("btVarOK"));
    btVarCancel = button(QStringLiteral("Loobu"), varBox, varButtons);
    btVarCancel->setObjectName(QStringLiteral("btVarCancel"));
    varRight->addLayout(varButtons);
    varLayout->addLayout(varRight);
    m_rightPane->addWidget(varBox);

    connectGuarded(btLisaVali, &QPushButton::clicked, this, [this] { addField(); });
    connectGuarded(btKustutaVali, &QPushButton::clicked, this, [this] { deleteField(); });
    // In the Show and Store methods an index of -1 stands for the item that is current now.
    connectGuarded(btValiOK, &QPushButton::clicked, this, [this] { StoreField(-1); });
    // The flag is cleared before the field is shown again. With the flag still set, ShowField()
    // would ask whether to save the very edits that are being dropped.
    connectGuarded(btValiLoobu, &QPushButton::clicked, this, [this] {
        m_fieldModified = false;
        ShowField(-1);
    });
    connectGuarded(btAddLVar, &QPushButton::clicked, this, [this] { addVariable(); });
    connectGuarded(btDelLVar, &QPushButton::clicked, this, [this] { deleteVariable(); });
    connectGuarded(btVarOK, &QPushButton::clicked, this, [this] { StoreVariable(-1); });
    // Same order as for the field: drop the flag, then refill the frame from the description.
    connectGuarded(btVarCancel, &QPushButton::clicked, this, [this] {
        m_variableModified = false;
        ShowVariable(-1);
    });
    // Clicks only: a selection made by the program is no user's choice.
    connectGuarded(lbFieldNames, &QListWidget::itemPressed, this,
                   [this](QListWidgetItem* item) { fieldLineClicked(lbFieldNames->row(item)); });
    connectGuarded(lbLisaMuutujad, &QListWidget::itemPressed, this,
                   [this](QListWidgetItem* item) { variableLineClicked(lbLisaMuutujad->row(item)); });
    // textEdited comes from typing and not from setText(), so ShowHead() can fill these two boxes
    // without marking the description as modified.
    connectGuarded(edCaption, &QLineEdit::textEdited, this, [this] { m_descriptionModified = true; });
    connectGuarded(edName, &QLineEdit::textEdited, this, [this] {
        m_descriptionModified = true;
        UpdateTitle();
    });
    // clicked is not emitted by setChecked(), so unticking the box from code does not run this
    // handler again.
    connectGuarded(cbScrollSlave, &QCheckBox::clicked, this, [this](bool on) { scrollSlaveToggled(on); });
}

// Moves the highlight without emitting signals. A row outside the list clears the selection: in a
// list of three lines, rows 0 to 2 are selected, while -1 and 3 both end as -1.
void TfmDokFormDesc::selectRow(QListWidget* list, int row) {
    // The blocker restores the former state, so a caller that has already blocked the list still
    // has it blocked afterwards.
    const QSignalBlocker block(list);
    if (row >= 0 && row < list->count())
        list->setCurrentRow(row);
    else
        list->setCurrentRow(-1);
}

// --- description as a whole ---

void TfmDokFormDesc::UpdateButtons() {
    // The buttons are derived from the two flags, so this has to be called after a flag changes.
    // It is virtual: derived editors add their own buttons to the same refresh.
    btValiOK->setEnabled(m_fieldModified);
    btValiLoobu->setEnabled(m_fieldModified);
    btVarOK->setEnabled(m_variableModified);
    btVarCancel->setEnabled(m_variableModified);
}

// Copies the texts as typed, without trimming, and leaves the modified flags alone.
void TfmDokFormDesc::ReadHead() {
    m_description->caption = edCaption->text();
    m_description->name = edName->text();
    m_description->comment = mDescription->toPlainText();
}

void TfmDokFormDesc::ShowHead() {
    edCaption->setText(m_description->caption);
    edName->setText(m_description->name);
    mDescription->setPlainText(m_description->comment);
}

// Brings the description up to date with what is on the screen. StoreField() throws on a blank
// field name; the head has then been read already, but the variable has not been stored. A second
// call in a row does little, since the Store methods return when their flags are clear.
void TfmDokFormDesc::CommitEdits() {
    ReadHead();
    StoreField(-1);
    StoreVariable(-1);
    UpdateButtons();
}

void TfmDokFormDesc::ShowDescription() {
    ShowHead();
    // Indexes and flags are reset before anything is shown. Otherwise ShowField(0) would ask about
    // an edit that belonged to the former content, and a Yes would store it into the new one.
    m_currentField = -1;
    m_currentVariable = -1;
    m_fieldModified = false;
    m_variableModified = false;
    RefreshFieldList();
    // With no fields the current index stays at -1. ShowField(0) would throw on an empty list.
    if (m_description->Controls().Count() > 0) {
        ShowField(0);
        selectRow(lbFieldNames, 0);
    }
    RefreshVariableList();
    if (m_description->Variables().Count() > 0) {
        ShowVariable(0);
        selectRow(lbLisaMuutujad, 0);
    }
    UpdateTitle();
    UpdateButtons();
}

void TfmDokFormDesc::UpdateTitle() {
    // Builds the title from the parts that are known. With FirKood "A1", DbId 12 and the name
    // "Arve" it reads "A1 : 12 : Arve - Dokumendi ekraanivorm". With no FirKood, DbId -1 and the
    // file "x.eff" it reads "Arve : x.eff - Dokumendi ekraanivorm".
    QString title;
    if (!m_keeper.FirKood.isEmpty())
        title += m_keeper.FirKood + QStringLiteral(" : ");
    if (m_keeper.DbId > 0)
        title += QString::number(m_keeper.DbId) + QStringLiteral(" : ");
    const QString typed = edName->text().trimmed();
    // The typed name wins, so the title follows the typing. A blank box falls back to the stored
    // name; before Init() there is no description to ask, and nothing is added.
    title += typed.isEmpty() && m_description ? m_description->name : typed;
    if (m_keeper.DbId == -1 && !m_keeper.FileName.trimmed().isEmpty())
        title += QStringLiteral(" : ") + m_keeper.FileName;
    if (!title.isEmpty())
        title += QStringLiteral(" - ");
    setWindowTitle(title + QStringLiteral("Dokumendi ekraanivorm"));
}

void TfmDokFormDesc::LoadFromStream(QIODevice& stream) {
    // The description takes the stream's content only when all of it was
    // read: a damaged stream leaves the editor as it was.
    m_description->LoadFromStream(stream);
    ShowDescription();
    // ShowDescription() resets the field and variable flags but not this one, so it is cleared
    // here once the new content is on the screen.
    m_descriptionModified = false;
}

// Pending edits go into the description first, so the stream gets what the user sees. The modified
// flag falls after the writing, so an exception from the commit or the write leaves the
// description marked as changed.
void TfmDokFormDesc::SaveToStream(QIODevice& stream) {
    CommitEdits();
    m_description->SaveToStream(stream);
    UpdateTitle();
    m_descriptionModified = false;
}

// Gathers what the row helpers need to find and name the row. The select statement and the column
// names come from the derived editor's virtual methods. One name field is listed, and
// descriptionField() answers with the description's name whatever field it is asked for.
TFormDescRow TfmDokFormDesc::rowFor(int id, int historyId) {
    TFormDescRow row;
    BuildSelectSql(row.selectSql, id, historyId);
    row.contentField = GetContentFieldName();
    row.nameFields = {{GetNameFieldName(), QStringLiteral("Nimi")}};
    row.caption = windowTitle();
    return row;
}

bool TfmDokFormDesc::LoadFromDB(zq::db::QueryDataSet& query, int id, int historyId, const QString& firKood) {
    // The keeper is pointed at the row before the load, because showing the loaded description
    // rebuilds the title from the keeper. The file name is cleared so that SaveToTarget() does not
    // write this description to a file opened earlier.
    m_keeper.FileName.clear();
    m_keeper.DbId = id;
    m_keeper.FirKood = firKood;
    return loadFormDescRow(query, rowFor(id, historyId), *this);
}

bool TfmDokFormDesc::SaveToDB(zq::db::QueryDataSet& query, int id, const QString& firKood) {
    m_keeper.FileName.clear();
    m_keeper.DbId = id;
    m_keeper.FirKood = firKood;
    // The editor passes itself as the client: readDescriptionHead() and saveDescription() lead
    // back to ReadHead() and SaveToStream(). The title is refreshed afterwards whatever the
    // result.
    const bool saved = saveFormDescRow(query, rowFor(id, 0), *this);
    UpdateTitle();
    return saved;
}

bool TfmDokFormDesc::SaveToFile() {
    // The pending edits first: a field that cannot be stored stops the save
    // before the file is touched.
    CommitEdits();
    // SaveToStream() commits the edits again, but the flags are clear by now and just the head is
    // reread. An exception while writing leaves the method before commit() is reached.
    zq::util::AtomicFileWriter file(m_keeper.FileName);
    SaveToStream(file);
    file.commit();
    return true;
}

bool TfmDokFormDesc::SaveAsFile() {
    // When no name is chosen the method returns false and nothing is written.
    if (!m_keeper.AskSaveFileName(this))
        return false;
    return SaveToFile();
}

bool TfmDokFormDesc::SaveToTarget() {
    // Saves to a file name the keeper already holds. LoadFromDB() and SaveToDB() clear that name,
    // so after them the answer is false and nothing is written; the caller has to offer another
    // way.
    if (!m_keeper.HasTarget() || m_keeper.FileName.trimmed().isEmpty())
        return false;
    return SaveToFile();
}

// --- head fields ---

TFormControlDesc& TfmDokFormDesc::controlAt(int index) {
    // With three fields, 0 to 2 pass and -1 or 3 throws. The meaning of -1 as "current" is not
    // known here, so callers must replace it first; when no field is current, it stays -1 and ends
    // in this error.
    if (index < 0 || index >= m_description->Controls().Count())
        outOfBounds();
    TFormControlDesc* control = m_description->Controls().Get(index);
    if (!control)
        throw EZQError(QStringLiteral("Ei suuda leida väljakirjeldust"));
    return *control;
}

void TfmDokFormDesc::ShowField(int index) {
    // The question comes before the index moves, because a Yes stores the frame through
    // StoreField(-1), that is, into the field at m_currentField. Were the index changed first, the
    // old field's edits would overwrite the new field.
    if (!AskSaveField())
        return;
    if (index == -1)
        index = m_currentField;
    frVormiVali1->ShowControl(controlAt(index));
    // Set after the frame has taken the field, so a bad index that throws leaves the current field
    // as it was.
    m_currentField = index;
    m_fieldModified = false;
    UpdateButtons();
}

void TfmDokFormDesc::StoreField(int index) {
    if (!m_fieldModified)
        return;
    // Checked before the description is touched. On this error the flag stays set, so the edit is
    // still pending and can be corrected.
    if (frVormiVali1->fieldName().trimmed().isEmpty())
        throw EZQError(QStringLiteral("Välja nimi peab olema määratud"));
    if (index == -1)
        index = m_currentField;
    frVormiVali1->StoreControl(controlAt(index));
    m_fieldModified = false;
    m_descriptionModified = true;
    // The list line is made from the stored values, so it is rebuilt to show a changed name.
    RefreshFieldList();
    UpdateButtons();
}

bool TfmDokFormDesc::AskSaveField() {
    // Returns true when the caller may go on to another field. Yes stores the edit and may throw
    // on a blank name, No forgets it, and Cancel returns false with the edit still pending.
    if (!m_fieldModified)
        return true;
    const auto answer = getUserDialogs().askYesNoCancel(
        QStringLiteral("Hetkel nähtava välja andmeid on muudetud.\n Kas salvestame?"),
        QStringLiteral("Hoiatus"));
    if (answer == zq::util::DialogAnswer::Cancel)
        return false;
    if (answer == zq::util::DialogAnswer::Yes)
        StoreField(-1);
    m_fieldModified = false;
    return true;
}

void TfmDokFormDesc::RefreshFieldList() {
    // Rebuilds the lines and restores the highlight from m_currentField, so that index must be
    // right before the call. The tab after the field name is what selectFieldLike() searches by.
    QStringList lines;
    m_description->ListControls(lines, QStringLiteral("\t"));
    const QSignalBlocker block(lbFieldNames);
    lbFieldNames->clear();
    lbFieldNames->addItems(lines);
    selectRow(lbFieldNames, m_currentField);
}

void TfmDokFormDesc::fieldLineClicked(int row) {
    if (row == m_currentField)
        return;
    // The list has already moved its highlight when the press is reported. On Cancel or an
    // exception it is put back to the old row, so the highlight agrees with the field in the
    // frame.
    const int old = m_currentField;
    try {
        if (!AskSaveField()) {
            selectRow(lbFieldNames, old);
            return;
        }
        ShowField(row);
        // Storing the old field rebuilds the list and puts the highlight back on the old row, so
        // the new row is selected again here.
        selectRow(lbFieldNames, row);
        if (TfmDokFormDesc* partner = ScrollPartner(); partner && lbFieldNames->currentItem())
            partner->selectFieldLike(controlAt(row).fieldName);
    } catch (...) {
        selectRow(lbFieldNames, old);
        throw;
    }
}

void TfmDokFormDesc::selectFieldLike(const QString& fieldName) {
    // The tab closes the name: "NR" finds the line that starts with "NR" and a tab, but not the
    // one for "NRA". With no match the editor stays where it is.
    const QString prefix = fieldName + u'\t';
    for (int i = 0; i < lbFieldNames->count(); ++i) {
        if (!lbFieldNames->item(i)->text().startsWith(prefix))
            continue;
        // This check stops two editors that follow each other from calling back and forth. A click
        // on "NR" in the first moves the second, which calls the first again; the first already
        // stands on "NR" and returns. It also keeps a highlighted duplicate instead of jumping to
        // the first one.
        QListWidgetItem* current = lbFieldNames->currentItem();
        if (current && current->text().startsWith(prefix))
            return;
        selectRow(lbFieldNames, i);
        fieldLineClicked(i);
        return;
    }
}

void TfmDokFormDesc::addField() {
    // A pending edit is stored without a question, before the new field exists. A blank name
    // throws here and no field is added; left to ShowField(), a Cancel would leave a new field
    // that is not shown.
    StoreField(-1);
    ShowField(m_description->NewControl());
    m_descriptionModified = true;
    RefreshFieldList();
}

void TfmDokFormDesc::deleteField() {
    if (m_currentField < 0)
        return;
    if (!getUserDialogs().askYesNo(QStringLiteral("Kustutame välja kirjelduse?"), QStringLiteral("Kinnita")))
        return;
    // After the deletion the index steps back by one, except at the top: deleting index 2 of three
    // shows index 1, deleting index 0 shows the field that moved up into 0. The flag is cleared so
    // that ShowField() does not ask about the deleted field.
    m_description->Controls().Delete(m_currentField);
    m_fieldModified = false;
    if (m_currentField > 0)
        --m_currentField;
    if (m_description->Controls().Count() > 0) {
        RefreshFieldList();
        ShowField(m_currentField);
    } else {
        m_currentField = -1;
        RefreshFieldList();
    }
    m_descriptionModified = true;
    UpdateButtons();
}

// --- extra variables ---

TVariableDesc& TfmDokFormDesc::variableAt(int index) {
    // Same contract as controlAt(): an index outside the list throws, and -1 must have been
    // replaced by the caller.
    if (index < 0 || index >= m_description->Variables().Count())
        outOfBounds();
    TVariableDesc* variable = m_description->Variables().Get(index);
    if (!variable)
        throw EZQError(QStringLiteral("Ei suuda leida muutujat"));
    return *variable;
}

void TfmDokFormDesc::ShowVariable(int index) {
    // As with fields, the pending edit is settled while m_currentVariable still points at its
    // owner.
    if (!AskSaveVariable())
        return;
    if (index == -1)
        index = m_currentVariable;
    frLisaMuutujaKirjeldus1->ShowVariable(variableAt(index));
    m_currentVariable = index;
    m_variableModified = false;
    UpdateButtons();
}

void TfmDokFormDesc::StoreVariable(int index) {
    // With a clear flag nothing happens, so callers may call this at any time. No name check is
    // made here.
    if (!m_variableModified)
        return;
    if (index == -1)
        index = m_currentVariable;
    frLisaMuutujaKirjeldus1->StoreVariable(variableAt(index));
    m_variableModified = false;
    m_descriptionModified = true;
    RefreshVariableList();
    UpdateButtons();
}

bool TfmDokFormDesc::AskSaveVariable() {
    if (!m_variableModified)
        return true;
    const auto answer = getUserDialogs().askYesNoCancel(
        QStringLiteral("Hetkel nähtava muutuja andmeid on muudetud.\n Kas salvestame?"), windowTitle());
    if (answer == zq::util::DialogAnswer::Cancel)
        return false;
    if (answer == zq::util::DialogAnswer::Yes)
        StoreVariable(-1);
    m_variableModified = false;
    return true;
}

void TfmDokFormDesc::RefreshVariableList() {
    QStringList lines;
    // No separator is passed: selectVariableLike() compares a whole line with the variable's name.
    m_description->ListVariables(lines);
    const QSignalBlocker block(lbLisaMuutujad);
    lbLisaMuutujad->clear();
    lbLisaMuutujad->addItems(lines);
    selectRow(lbLisaMuutujad, m_currentVariable);
}

void TfmDokFormDesc::variableLineClicked(int row) {
    if (row == m_currentVariable)
        return;
    // Works as fieldLineClicked() does, including the return to the old row on Cancel or an
    // exception.
    const int old = m_currentVariable;
    try {
        if (!AskSaveVariable()) {
            selectRow(lbLisaMuutujad, old);
            return;
        }
        ShowVariable(row);
        selectRow(lbLisaMuutujad, row);
        if (TfmDokFormDesc* partner = ScrollPartner(); partner && lbLisaMuutujad->currentItem())
            partner->selectVariableLike(variableAt(row).name);
    } catch (...) {
        selectRow(lbLisaMuutujad, old);
        throw;
    }
}

void TfmDokFormDesc::selectVariableLike(const QString& name) {
    for (int i = 0; i < lbLisaMuutujad->count(); ++i) {
        if (lbLisaMuutujad->item(i)->text() != name)
            continue;
        // Ends the mutual calls of two editors that follow each other, as in selectFieldLike().
        if (lbLisaMuutujad->currentItem() && lbLisaMuutujad->currentItem()->text() == name)
            return;
        selectRow(lbLisaMuutujad, i);
        variableLineClicked(i);
        return;
    }
}

void TfmDokFormDesc::addVariable() {
    // Stored first, so that showing the new variable finds no pending edit to ask about.
    StoreVariable(-1);
    ShowVariable(m_description->NewVariable());
    m_descriptionModified = true;
    RefreshVariableList();
}

void TfmDokFormDesc::deleteVariable() {
    if (m_currentVariable < 0)
        return;
    if (!getUserDialogs().askYesNo(QStringLiteral("Kustutame muutuja kirjelduse?"),
                                   QStringLiteral("Kinnita")))
        return;
    // The index is corrected before the list is rebuilt, since the highlight is taken from it.
    // Deleting the last one left sets it to -1.
    m_description->Variables().Delete(m_currentVariable);
    m_variableModified = false;
    if (m_currentVariable > 0)
        --m_currentVariable;
    if (m_description->Variables().Count() > 0) {
        RefreshVariableList();
        ShowVariable(m_currentVariable);
    } else {
        m_currentVariable = -1;
        RefreshVariableList();
    }
    m_descriptionModified = true;
    UpdateButtons();
}

// --- selection in step with a second editor ---

namespace {

// Lists the widgets of the MDI area in creation order, oldest first. An editor that is not placed
// directly in an MDI subwindow gets an empty list and so finds no partner.
QList<QWidget*> mdiChildren(QWidget* editor) {
    QList<QWidget*> children;
    auto* sub = qobject_cast<QMdiSubWindow*>(editor->parentWidget());
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area)
        return children;
    for (QMdiSubWindow* w : area->subWindowList(QMdiArea::CreationOrder))
        if (w->widget())
            children << w->widget();
    return children;
}

} // namespace

// Gives the partner while it is still in the same MDI area. Otherwise the link is dropped and the
// box unticked, so asking can change the state. A partner that was closed has already turned the
// QPointer null; the ticked box then brings the code to the cleanup.
TfmDokFormDesc* TfmDokFormDesc::ScrollPartner() {
    if (!m_scrollPartner && !cbScrollSlave->isChecked())
        return nullptr;
    if (!m_scrollPartner || QCoreApplication::closingDown() ||
        !mdiChildren(this).contains(m_scrollPartner.data())) {
        m_scrollPartner = nullptr;
        cbScrollSlave->setChecked(false);
        return nullptr;
    }
    return m_scrollPartner.data();
}

// Picks a partner, newest editor first. An editor that already follows this one is taken at once,
// even if a newer free one was seen before; failing that, the newest one without a partner of its
// own. The link is one-way: the other editor follows back when its own box is ticked. If nobody
// fits, the box is unticked.
void TfmDokFormDesc::scrollSlaveToggled(bool on) {
    m_scrollPartner = nullptr;
    if (!on)
        return;
    const QList<QWidget*> children = mdiChildren(this);
    TfmDokFormDesc* fallback = nullptr;
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto* other = qobject_cast<TfmDokFormDesc*>(*it);
        // The classes must be exactly the same, not merely related; derived editors cast the
        // partner to their own type on the strength of this.
        if (!other || other == this || typeid(*other) != typeid(*this))
            continue;
        if (other->m_scrollPartner == this) {
            m_scrollPartner = other;
            return;
        }
        if (!fallback && !other->ScrollPartner())
            fallback = other;
    }
    m_scrollPartner = fallback;
    if (!fallback)
        cbScrollSlave->setChecked(false);
}

// --- closing ---

bool TfmDokFormDesc::askClose() {
    // Settled first, because a Yes stores the field and marks the description as modified, which
    // the next check then sees.
    if (!AskSaveField())
        return false;
    if (!m_descriptionModified)
        return true;
    const auto answer = getUserDialogs().askYesNoCancel(
        QStringLiteral("Hetkel nähtavat kirjeldust on muudetud.\n Kas salvestame?"), windowTitle());
    if (answer == zq::util::DialogAnswer::No)
        return true;
    if (answer == zq::util::DialogAnswer::Cancel)
        return false;
    // Yes closes the window just when the keeper names a file to save to. Otherwise the user is
    // told to save under a name and the window stays open.
    if (SaveToTarget())
        return true;
    getUserDialogs().Info(
        QStringLiteral("Ei tea kuhu salvestada,\n kasuta \"Salvesta nimega\" menüüvalikut?"), windowTitle());
    return false;
}

void TfmDokFormDesc::closeEvent(QCloseEvent* event) {
    // Starts as false, so an exception that cuts askClose() short inside the guard keeps the
    // window and its edits.
    bool close = false;
    runGuarded([&] { close = askClose(); });
    if (close)
        event->accept();
    else
        event->ignore();
}

} // namespace zq::ui
