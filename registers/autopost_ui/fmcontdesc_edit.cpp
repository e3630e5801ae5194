// The posting-description editor: the description as a whole, its groups,
// variables and header, files and databases, the close query and the
// window that scrolls along ("<->").

#include "registers/autopost_ui/fmcontdesc.h"

#include "core/util/date_text.h"
#include "core/util/error.h"
#include "core/util/file_writer.h"
#include "core/util/text_parse.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/dlgtextedit.h"
#include "ui/framework/slot_guard.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace zq::registers {

using zq::autopost::ContVarGroup;
using zq::autopost::ContVariableDesc;
using zq::util::EZQError;
using zq::util::getUserDialogs;

namespace {

// Shared by SaveToStream, SaveToFile and SaveToDb, which each refuse a blank name before anything
// is written.
const QString kNameMissing = QStringLiteral("Konteeringukirjeldusel peab olema nimi");

// The look-up kind of each "Otsimiseallikas" item, by item position.
constexpr int kLookupKinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 48, 38, 12, 63, 58, 82, 81, 83, 84};

// The list's signals are blocked while it is refilled, because clear() and setCurrentRow() would
// otherwise reach the selection handlers as if the user had clicked. A selected position outside
// the new lines selects nothing.
void fillList(QListWidget* list, const QStringList& lines, int selected) {
    const QSignalBlocker block(list);
    list->clear();
    list->addItems(lines);
    list->setCurrentRow(selected >= 0 && selected < list->count() ? selected : -1);
}

// -1 checks no button.
void checkItem(QButtonGroup* group, int position) {
    // An id with no button, such as -1 or an unlisted value, gives null here and falls through to
    // the unchecking below.
    QAbstractButton* button = group->button(position);
    if (button) {
        button->setChecked(true);
        return;
    }
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for the loop and restored afterwards.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

QString dateTimeText(const QDateTime& value) {
    return zq::util::DateTimeText(value);
}

// The next position of a deleted element's neighbourhood: one up, the first
// staying first, none when the list is empty now.
int positionAfterDelete(int position, int countAfter) {
    // Deleting position 2 of 4 gives 1, deleting position 0 of 4 gives 0, and deleting the only
    // element gives -1.
    if (countAfter == 0)
        return -1;
    return position > 0 ? position - 1 : 0;
}

} // namespace

void TfmContDesc::selectLine(QListWidget* list, int row) {
    const QSignalBlocker block(list);
    list->setCurrentRow(row >= 0 && row < list->count() ? row : -1);
}

void TfmContDesc::markChanged() {
    // UpdateLock is a depth, not a flag: ShowDescription, ShowGroup and ShowVariable each hold a
    // lock inside the other's, and marking resumes only when the outermost one is released.
    if (UpdateLock == 0)
        DescModified = true;
}

// Null stands for "no group shown", and callers use it as their guard. CurGroup must therefore be
// set before the controls of a group are filled through this method.
ContVarGroup* TfmContDesc::shownGroup() const {
    if (CurGroup < 0 || CurGroup >= Desc->Groups.Count())
        return nullptr;
    return Desc->Groups.Get(CurGroup);
}

void TfmContDesc::SetKplaanId(const QString& kind) {
    m_kplaanId = kind;
    // Filling the edit from code must not count as a change by the user.
    LockUpdates lock(UpdateLock);
    edKPLAAN_ID->setText(kind);
}

// --- the description as a whole ----------------------------------------------

void TfmContDesc::LoadFromStream(QIODevice& stream) {
    // The old content goes first. If the read then throws, ShowDescription is not reached and the
    // controls still show what they showed before.
    Desc->Clear();
    Desc->LoadFromStream(stream);
    ShowDescription();
}

void TfmContDesc::ShowDescription() {
    DescModified = false;
    {
        LockUpdates lock(UpdateLock);
        edContName->setText(Desc->Name);
        edLoodud->setText(dateTimeText(Desc->Created));
        edViimatiSalvestatud->setText(dateTimeText(Desc->Modified));
        mDescription->setPlainText(Desc->Comment);
        edKPLAAN_ID->setText(m_kplaanId);
        // The header has to be shown before any group. ShowGroup calls RefreshVariables, which
        // copies the header combos back into Desc->Header, so combos still holding the previous
        // description's texts would overwrite the values just loaded.
        ShowHeader();
        // With no current group, the StoreGroup call inside ShowGroup(0, true) returns at once, so
        // texts left in the controls from the earlier description are not written into the new
        // first group.
        CurGroup = -1;
        RefreshGroups();
        if (Desc->Groups.Count() > 0)
            ShowGroup(0, true);
        else
            ShowGroup(-1, false);
    }
    DescModified = false;
    UpdateCopyButtons();
    UpdateCaption();
}

// Gathers the name, chart kind, header and shown group from the controls. StoreGroup can throw
// when the shown variable is refused; by then the name, chart kind and header are already stored.
// The comment is taken over only in SaveToStream.
void TfmContDesc::StoreAll() {
    Desc->Name = edContName->text();
    m_kplaanId = edKPLAAN_ID->text();
    StoreHeader();
    StoreGroup();
}

bool TfmContDesc::SaveToStream(QIODevice& stream) {
    StoreAll();
    if (edContName->text().trimmed().isEmpty()) {
        getUserDialogs().Error(kNameMissing, QStringLiteral("Viga"));
        return false;
    }
    // StoreAll stored the name as typed; what is written to the stream is the trimmed form.
    Desc->Name = edContName->text().trimmed();
    Desc->Comment = mDescription->toPlainText();
    Desc->SaveToStream(stream);
    // The mark is cleared as soon as the stream is written, before a file is committed or a
    // database row is known to be stored. SaveToFile and SaveToDb therefore remember the earlier
    // value and put it back on failure.
    DescModified = false;
    {
        LockUpdates lock(UpdateLock);
        edViimatiSalvestatud->setText(dateTimeText(Desc->Modified));
    }
    UpdateCaption();
    return true;
}

void TfmContDesc::UpdateCaption() {
    // Built from the parts that apply: company "AB", row 12 and name "Ost" give "AB : 12 : Ost -
    // Konteeringu kirjeldus". With DbId -1 and a file name, the file name follows the name
    // instead.
    QString text;
    if (!Keeper.FirKood.isEmpty())
        text += Keeper.FirKood + QStringLiteral(" : ");
    if (Keeper.DbId > 0)
        text += QString::number(Keeper.DbId) + QStringLiteral(" : ");
    // The text in the edit wins over the stored name, so the caption can show a name that has not
    // been stored yet.
    const QString typed = edContName->text().trimmed();
    text += typed.isEmpty() ? Desc->Name : typed;
    if (Keeper.DbId == -1 && !Keeper.FileName.trimmed().isEmpty())
        text += QStringLiteral(" : ") + Keeper.FileName;
    if (!text.isEmpty())
        text += QStringLiteral(" - ");
    setWindowTitle(text + QStringLiteral("Konteeringu kirjeldus"));
    // The chart-of-accounts kind belongs to central descriptions and files;
    // a company's description follows the company's chart, and its button
    // goes with the edit.
    edKPLAAN_ID->setEnabled(Keeper.FirKood.isEmpty());
    btKPLAAN_ID->setEnabled(Keeper.FirKood.isEmpty() && bool(m_chartKindPicker));
}

// --- files -------------------------------------------------------------------

bool TfmContDesc::SaveToKnownFile() {
    // LoadFromDb and SaveToDb clear the file name, so a description that came from a database
    // returns false here and FormCloseQuery tells the user to choose a target.
    if (!Keeper.HasTarget() || Keeper.FileName.trimmed().isEmpty())
        return false;
    return SaveToFile();
}

bool TfmContDesc::SaveToFile() {
    // The pending edits and the name first: a refusal stops the save before
    // the file is touched.
    StoreAll();
    if (edContName->text().trimmed().isEmpty()) {
        getUserDialogs().Error(kNameMissing, QStringLiteral("Viga"));
        return false;
    }
    zq::util::AtomicFileWriter file(Keeper.FileName);
    // Taken before SaveToStream clears the mark, so that a failed commit can restore it.
    // SaveToStream runs StoreAll once more, which reads the same controls again.
    const bool modified = DescModified;
    if (!SaveToStream(file))
        return false;
    try {
        file.commit();
    } catch (...) {
        DescModified = modified;
        throw;
    }
    DescModified = false;
    return true;
}

bool TfmContDesc::SaveToFileAs() {
    if (!Keeper.AskSaveFileName(this))
        return false;
    // UpdateCaption adds the file name only when DbId is -1, so the row number has to go before
    // the caption is rebuilt.
    Keeper.DbId = -1;
    UpdateCaption();
    return SaveToFile();
}

// --- databases ---------------------------------------------------------------

void TfmContDesc::loadDescription(QIODevice& stream, const QString* chartKind) {
    // The kind must be in place before the load, because ShowDescription copies m_kplaanId into
    // the edit. A null pointer leaves the present kind as it is.
    if (chartKind)
        m_kplaanId = *chartKind;
    LoadFromStream(stream);
}

bool TfmContDesc::LoadFromDb(zq::db::QueryDataSet& query, int id, int historyId, const QString& firKood) {
    // The keeper is set before the row is read, because loading ends in ShowDescription, whose
    // UpdateCaption already builds the caption and enables the chart-kind controls from it.
    Keeper.FileName.clear();
    Keeper.DbId = id;
    Keeper.FirKood = firKood;
    const bool loaded = zq::autopost::loadContDescRow(query, id, historyId, firKood.isEmpty(), *this);
    UpdateCaption();
    return loaded;
}

bool TfmContDesc::SaveToDb(zq::db::QueryDataSet& query, int id, const QString& firKood) {
    // The name is checked before the keeper is pointed at the row, so a refusal leaves the window
    // tied to where its description came from.
    if (edContName->text().trimmed().isEmpty()) {
        getUserDialogs().Error(kNameMissing, QStringLiteral("Viga"));
        return false;
    }
    Keeper.FileName.clear();
    Keeper.DbId = id;
    Keeper.FirKood = firKood;
    // The row is written through saveDescription, and the SaveToStream behind it clears the mark
    // even if storing the row then fails.
    const bool modified = DescModified;
    const bool saved = zq::autopost::saveContDescRow(query, id, firKood.isEmpty(), *this);
    // A save that did not go through leaves the edits to be saved.
    DescModified = saved ? false : modified || DescModified;
    UpdateCaption();
    return saved;
}

// --- groups ------------------------------------------------------------------

void TfmContDesc::ShowGroup(int position, bool storeFirst) {
    if (storeFirst)
        StoreGroup();
    {
        LockUpdates lock(UpdateLock);
        // The old positions belong to the previous group. At -1, RefreshVariables and RefreshRows
        // fill the lists without picking a line by a stale index.
        CurVar = -1;
        CurRow = -1;
        if (position < 0 || position >= Desc->Groups.Count()) {
            CurGroup = -1;
            lbVarNames->clear();
            lbRowNames->clear();
            edGrupiNimi->clear();
            RefreshVariables();
            ShowVariable(-1);
            ShowRow(-1);
        } else {
            // Set first, because shownGroup() and the refreshes below all work on CurGroup.
            CurGroup = position;
            selectLine(lbGrupidVar, CurGroup);
            selectLine(lbGupidRead, CurGroup);
            edGrupiNimi->setText(shownGroup()->Name);
            RefreshVariables();
            RefreshRows();
            ShowVariable(shownGroup()->Variables.Count() > 0 ? 0 : -1);
            // The list was filled while CurVar was -1, so its line can be selected only now that
            // ShowVariable has set the position.
            selectLine(lbVarNames, CurVar);
            ShowRow(shownGroup()->Rows.Count() > 0 ? 0 : -1);
            selectLine(lbRowNames, CurRow);
        }
        selectLine(lbGrupidVar, CurGroup);
        selectLine(lbGupidRead, CurGroup);
    }
    UpdateCopyButtons();
    // Called for its effect only: a partner window is switched to the group of the same name, and
    // the returned pointer is not needed.
    partnerOnSameGroup();
}

void TfmContDesc::StoreGroup() {
    ContVarGroup* group = shownGroup();
    if (!group)
        return;
    // The variable goes first because it can be refused by an exception; the group name is then
    // not written and the lists are not refreshed.
    StoreVariable();
    StoreRow();
    group->Name = edGrupiNimi->text();
    RefreshGroups();
}

// The variables page and the rows page each have their own list of the same groups, so both are
// refilled and given the same selection.
void TfmContDesc::RefreshGroups() {
    QStringList names;
    Desc->ListGroupNames(names);
    fillList(lbGrupidVar, names, CurGroup);
    fillList(lbGupidRead, names, CurGroup);
}

void TfmContDesc::groupClicked(int position) {
    try {
        ShowGroup(position, true);
    } catch (const std::exception&) {
        // The shown group stays, and so does its selection in both lists.
        selectLine(lbGrupidVar, CurGroup);
        selectLine(lbGupidRead, CurGroup);
        throw;
    }
}

void TfmContDesc::btNewGroupClick() {
    StoreGroup();
    const int position = Desc->NewGroup();
    RefreshGroups();
    // The old variable and row were stored above. ShowGroup stores the old group once more, but
    // with CurVar at -1 StoreVariable returns at once.
    CurVar = -1;
    CurRow = -1;
    ShowGroup(position, true);
    markChanged();
}

void TfmContDesc::btDelGroupClick() {
    if (!shownGroup())
        return;
    if (!getUserDialogs().askYesNo(QStringLiteral("Kustutame grupi kirjelduse?"), QStringLiteral("Kinnita")))
        return;
    const int old = CurGroup;
    Desc->Groups.Delete(old);
    // The controls still hold the deleted group's texts, and its old position may now belong to a
    // neighbour. Clearing CurGroup and passing false below keeps those texts from being stored
    // into that neighbour.
    CurGroup = -1;
    RefreshGroups();
    ShowGroup(positionAfterDelete(old, Desc->Groups.Count()), false);
    markChanged();
}

void TfmContDesc::moveGroup(int step) {
    if (!shownGroup())
        return;
    // With three groups, position 2 and step 1 give 3, which is refused; position 0 and step -1
    // give -1, likewise refused.
    const int target = CurGroup + step;
    if (target < 0 || target >= Desc->Groups.Count())
        return;
    step < 0 ? Desc->Groups.MoveUp(CurGroup) : Desc->Groups.MoveDown(CurGroup);
    CurGroup = target;
    RefreshGroups();
    ShowGroup(target, false);
    markChanged();
}

// --- variables ---------------------------------------------------------------

void TfmContDesc::ShowVariable(int position) {
    ContVarGroup* group = shownGroup();
    {
        LockUpdates lock(UpdateLock);
        // Without a variable the controls take a neutral state: texts empty, no type or source
        // checked, required and forced on, hidden off. The return also skips the partner, which
        // keeps the variable it shows.
        if (position < 0 || !group) {
            for (QLineEdit* e : {edVarName, edVarLabel, edAkOtsinguKonto, edDefaultValue, edCheckExpression,
                                 edCheckFailedMess, edWarnExpression, edWarnMess})
                e->clear();
            lbBaseDate->setCurrentIndex(-1);
            lbBaseDate->setEditText(QString());
            checkItem(rgDataType, -1);
            checkItem(rgLookupSource, -1);
            cbRequired->setChecked(true);
            cbLookupForced->setChecked(true);
            cbHidden->setChecked(false);
            CurVar = -1;
            LastVarName.clear();
            return;
        }
        if (position >= group->Variables.Count() || !group->Variables.Get(position))
            throw EZQError(QStringLiteral("Ei suuda leida muutujakirjeldust"));
        const ContVariableDesc& v = *group->Variables.Get(position);
        edVarName->setText(v.VarName);
        edVarLabel->setText(v.VarLabel);
        checkItem(rgDataType, v.DataType);
        int lookup = -1;
        // Turns the stored kind into a button position: kind 48 stands at index 8 of kLookupKinds,
        // so button 8 is checked. A kind missing from the table leaves -1 and no button is
        // checked.
        for (int i = 0; i < int(std::size(kLookupKinds)); ++i)
            if (kLookupKinds[i] == v.LookupSource)
                lookup = i;
        checkItem(rgLookupSource, lookup);
        cbRequired->setChecked(v.Required);
        cbLookupForced->setChecked(v.LookupForced);
        cbHidden->setChecked(v.Hidden);
        SelectComboText(lbBaseDate, v.BaseDate);
        // -1 means no account and is shown as an empty edit; StoreVariable turns a blank edit back
        // into -1.
        edAkOtsinguKonto->setText(v.AkOtsinguKonto == -1 ? QString() : QString::number(v.AkOtsinguKonto));
        edDefaultValue->setText(v.DefaultValue);
        edCheckExpression->setText(v.CheckExpression);
        edCheckFailedMess->setText(v.CheckFailedMess);
        edWarnExpression->setText(v.WarnExpression);
        edWarnMess->setText(v.WarnMess);
        CurVar = position;
        LastVarName = v.VarName;
    }
    // Done after the lock is released and CurVar is set. The partner is first brought to the same
    // group, then to the variable of the same name.
    if (TfmContDesc* partner = partnerOnSameGroup())
        partner->followVariable(group->Variables.Get(position)->VarName);
}

// Every check, and the reading of the account number, comes before the first write to the
// variable, so a refused store leaves it exactly as it was. Does nothing when no variable is
// shown.
void TfmContDesc::StoreVariable() {
    ContVarGroup* group = shownGroup();
    if (!group || CurVar < 0)
        return;
    if (edVarName->text().trimmed().isEmpty())
        throw EZQError(QStringLiteral("Muutuja süsteemne nimi peab olema määratud"));
    if (cbHidden->isChecked() && edDefaultValue->text().trimmed().isEmpty())
        throw EZQError(QStringLiteral("Varjatud muutuja vaikeväärtus peab olema määratud"));
    const QString account = edAkOtsinguKonto->text();
    const int akOtsinguKonto = account.trimmed().isEmpty() ? -1 : zq::util::TextToInt(account.trimmed());
    if (CurVar >= group->Variables.Count() || !group->Variables.Get(CurVar))
        throw EZQError(QStringLiteral("Ei suuda leida muutujakirjeldust"));
    ContVariableDesc& v = *group->Variables.Get(CurVar);
    v.VarName = edVarName->text();
    v.VarLabel = edVarLabel->text();
    v.DataType = rgDataType->checkedId() < 0 ? 0 : rgDataType->checkedId();
    const int lookup = rgLookupSource->checkedId();
    // The reverse of the search in ShowVariable: button 8 stores kind 48. The button ids must stay
    // in step with the order of kLookupKinds.
    v.LookupSource = lookup < 0 ? 0 : kLookupKinds[lookup];
    v.Required = cbRequired->isChecked();
    v.LookupForced = cbLookupForced->isChecked();
    v.Hidden = cbHidden->isChecked();
    v.BaseDate = lbBaseDate->currentText();
    v.AkOtsinguKonto = akOtsinguKonto;
    v.DefaultValue = edDefaultValue->text();
    v.CheckExpression = edCheckExpression->text();
    v.CheckFailedMess = edCheckFailedMess->text();
    v.WarnExpression = edWarnExpression->text();
    v.WarnMess = edWarnMess->text();
    // The name may have changed, so the variable list and the choices of the header combos are
    // rebuilt from the stored variables.
    RefreshVariables();
    UpdateCopyButtons();
}

// Rebuilds the variable list and every combo that offers variable names. It also writes: the
// header combos' current texts go into Desc->Header, so those combos must already hold this
// description's values when it is called.
void TfmContDesc::RefreshVariables() {
    LockUpdates lock(UpdateLock);
    ContVarGroup* group = shownGroup();
    zq::autopost::TransHeaderDesc& h = Desc->Header;
    // This order must match headerCombos(), since the loop below pairs the two by index. The first
    // three are the date fields.
    QString* values[] = {&h.KandeKuupVar, &h.DokKuupVar,  &h.MakseKuupVar, &h.DokTegNrVar, &h.DokTegNimiVar,
                         &h.TehingIdVar,  &h.PartNimiVar, &h.ProjektVar,   &h.ValVar};
    const QList<QComboBox*> combos = headerCombos();
    QStringList dates;
    QStringList all;
    if (group) {
        QStringList lines;
        // The tab after the name is relied on by followVariable, which finds a line by its name
        // plus tab.
        group->ListVariables(lines, QStringLiteral("\t"));
        fillList(lbVarNames, lines, CurVar);
        group->ListVariableNames(dates, 3);
        group->ListVariableNames(all, 0);
        const QString baseDate = CurVar >= 0 ? lbBaseDate->currentText() : QString();
        lbBaseDate->clear();
        lbBaseDate->addItems(dates);
        // For a valid CurVar the stored base date is shown, not the text in the combo, so an edit
        // there has to be stored before this runs.
        SelectComboText(lbBaseDate, CurVar >= 0 && CurVar < group->Variables.Count()
                                        ? group->Variables.Get(CurVar)->BaseDate
                                        : baseDate);
    }
    // The text is saved before clear() empties the combo, then selected again. A name that is not
    // among this group's variables survives as plain edit text. Without a group both lists are
    // empty and only the texts remain.
    for (int i = 0; i < combos.size(); ++i) {
        *values[i] = combos[i]->currentText();
        combos[i]->clear();
        combos[i]->addItems(i < 3 ? dates : all);
        SelectComboText(combos[i], *values[i]);
    }
}

void TfmContDesc::variableClicked(int position) {
    if (position == CurVar)
        return;
    try {
        // Storing refills the list with the old variable still selected, so the clicked line is
        // selected again after ShowVariable.
        StoreVariable();
        ShowVariable(position);
        selectLine(lbVarNames, position);
    } catch (const std::exception&) {
        // A refused store puts the selection back on the variable still being edited, and the
        // exception goes on to the caller.
        selectLine(lbVarNames, CurVar);
        throw;
    }
}

void TfmContDesc::btNewVarClick() {
    StoreVariable();
    ContVarGroup* group = shownGroup();
    if (!group)
        throw EZQError(QStringLiteral("Out of bounds"));
    const int position = group->NewVariable();
    // Set before the refresh so that the new line is selected and the base date is taken from the
    // new variable, not from the one shown before.
    CurVar = position;
    RefreshVariables();
    ShowVariable(position);
    markChanged();
    RefreshVariables();
    UpdateCopyButtons();
}

void TfmContDesc::btDelVarClick() {
    ContVarGroup* group = shownGroup();
    if (!group || CurVar < 0)
        return;
    if (!getUserDialogs().askYesNo(QStringLiteral("Kustutame muutuja kirjelduse?"),
                                   QStringLiteral("Kinnita")))
        return;
    const int old = CurVar;
    group->Variables.Delete(old);
    // CurVar moves to the neighbour before the refresh, which reads the base date of the variable
    // at CurVar. The deleted variable's pending edits are not stored. At -1, ShowVariable empties
    // the controls.
    CurVar = positionAfterDelete(old, group->Variables.Count());
    RefreshVariables();
    selectLine(lbVarNames, CurVar);
    ShowVariable(CurVar);
    markChanged();
}

void TfmContDesc::moveVariable(int step) {
    ContVarGroup* group = shownGroup();
    const int selected = lbVarNames->currentRow();
    if (!group || selected < 0)
        return;
    const int target = selected + step;
    if (target < 0 || target >= group->Variables.Count())
        return;
    step < 0 ? group->Variables.MoveUp(selected) : group->Variables.MoveDown(selected);
    CurVar = target;
    RefreshVariables();
    selectLine(lbVarNames, target);
    ShowVariable(target);
    markChanged();
}

void TfmContDesc::edVarNameChange() {
    markChanged();
    // The visible name follows the system name until it is given one of its own.
    if (edVarLabel->text() == LastVarName)
        edVarLabel->setText(edVarName->text());
    LastVarName = edVarName->text();
}

// --- header ------------------------------------------------------------------

void TfmContDesc::SelectComboText(QComboBox* combo, const QString& value) {
    // Starts from no selection, so a blank value or one that is not listed ends in setEditText()
    // and no earlier item stays selected.
    combo->setCurrentIndex(-1);
    const QString trimmed = value.trimmed();
    if (!trimmed.isEmpty())
        combo->setCurrentIndex(combo->findText(trimmed, Qt::MatchExactly));
    if (combo->currentIndex() < 0)
        combo->setEditText(value);
}

QString TfmContDesc::ReadComboText(const QComboBox* combo) {
    return combo->currentText().trimmed();
}

void TfmContDesc::ShowHeader() {
    {
        LockUpdates lock(UpdateLock);
        const zq::autopost::TransHeaderDesc& h = Desc->Header;
        const QString values[] = {h.KandeKuupVar, h.DokKuupVar,    h.MakseKuupVar,
                                  h.DokTegNrVar,  h.DokTegNimiVar, h.TehingIdVar,
                                  h.PartNimiVar,  h.ProjektVar,    h.ValVar};
        const QList<QComboBox*> combos = headerCombos();
        for (int i = 0; i < combos.size(); ++i)
            SelectComboText(combos[i], values[i]);
        edKandeSelgitus->setText(h.KandeSelgitus);
        edDefProjekt->setText(h.DefProjekt);
        edDefVal->setText(h.DefVal);
        checkItem(rgPartNimiKasutus, h.PartNimiKasutus);
        checkItem(rgProjektiKasutus, h.ProjektiKasutus);
        checkItem(rgValKasutus, h.ValKasutus);
    }
    DescModified = false;
}

void TfmContDesc::StoreHeader() {
    zq::autopost::TransHeaderDesc& h = Desc->Header;
    QString* values[] = {&h.KandeKuupVar, &h.DokKuupVar,  &h.MakseKuupVar, &h.DokTegNrVar, &h.DokTegNimiVar,
                         &h.TehingIdVar,  &h.PartNimiVar, &h.ProjektVar,   &h.ValVar};
    const QList<QComboBox*> combos = headerCombos();
    for (int i = 0; i < combos.size(); ++i)
        *values[i] = ReadComboText(combos[i]);
    h.KandeSelgitus = edKandeSelgitus->text();
    h.DefProjekt = edDefProjekt->text();
    h.DefVal = edDefVal->text();
    // checkedId() is -1 when no button is checked, which is stored as 0.
    h.PartNimiKasutus = qMax(0, rgPartNimiKasutus->checkedId());
    h.ProjektiKasutus = qMax(0, rgProjektiKasutus->checkedId());
    h.ValKasutus = qMax(0, rgValKasutus->checkedId());
}

// --- expressions and the chart kind --------------------------------------------

void TfmContDesc::editExpression(TContLinkLabel* label, QLineEdit* edit, bool marks) {
    QString caption = label->text();
    // The dialog opens in either case; marks decides only whether an accepted edit counts as a
    // change to the description.
    if (zq::ui::EditTextInDialog(edit, caption, false, false) && marks)
        markChanged();
}

void TfmContDesc::edKPLAAN_IDBtnClick() {
    if (!m_chartKindPicker)
        return;
    // An empty answer or the kind already shown changes nothing. Only the edit is set here;
    // m_kplaanId follows at the next StoreAll.
    const QString chosen = m_chartKindPicker(this, edKPLAAN_ID->text()).trimmed();
    if (!chosen.isEmpty() && chosen != edKPLAAN_ID->text().trimmed()) {
        edKPLAAN_ID->setText(chosen);
        markChanged();
    }
}

// --- closing -------------------------------------------------------------------

bool TfmContDesc::FormCloseQuery() {
    // Takes the focus from the control being edited, so that whatever it does on losing focus
    // happens before DescModified is read.
    setFocus();
    if (!DescModified)
        return true;
    const auto answer = getUserDialogs().askYesNoCancel(
        QStringLiteral("Kirjeldust on muudetud, kas salvestame"), windowTitle());
    if (answer == zq::util::DialogAnswer::Cancel)
        return false;
    if (answer == zq::util::DialogAnswer::No)
        return true;
    if (SaveToKnownFile())
        return true;
    getUserDialogs().Error(QStringLiteral("Ei tea kuhu salvestada.\nKasuta \"Salvesta nimega\" menüüvalikut"),
                           windowTitle());
    return false;
}

void TfmContDesc::closeEvent(QCloseEvent* event) {
    // Starts as false so that an exception during the save, such as a refused variable, leaves the
    // window open with its edits.
    bool close = false;
    zq::ui::runGuarded([&] { close = FormCloseQuery(); });
    if (close)
        event->accept();
    else
        event->ignore();
}

// --- the window that scrolls along ------------------------------------------

namespace {

QList<TfmContDesc*> openEditors(QWidget* editor) {
    QList<TfmContDesc*> editors;
    // An editor that does not sit directly in an MDI subwindow gets an empty list, and so can have
    // no partner.
    auto* sub = qobject_cast<QMdiSubWindow*>(editor->parentWidget());
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area)
        return editors;
    for (QMdiSubWindow* w : area->subWindowList(QMdiArea::CreationOrder))
        if (auto* other = qobject_cast<TfmContDesc*>(w->widget()))
            editors << other;
    return editors;
}

} // namespace

// Checks the partner at each use. If it was destroyed, has left the MDI area, or the program is
// shutting down, the link is dropped and the box unchecked. Callers must be ready for null.
TfmContDesc* TfmContDesc::ScrollPartner() {
    if (!m_scrollPartner && !cbScrollSlave->isChecked())
        return nullptr;
    if (!m_scrollPartner || QCoreApplication::closingDown() ||
        !openEditors(this).contains(m_scrollPartner.data())) {
        m_scrollPartner = nullptr;
        cbScrollSlave->setChecked(false);
        return nullptr;
    }
    return m_scrollPartner.data();
}

void TfmContDesc::cbScrollSlaveClick(bool on) {
    m_scrollPartner = nullptr;
    if (!on)
        return;
    const QList<TfmContDesc*> editors = openEditors(this);
    TfmContDesc* free = nullptr;
    // Goes from the newest window to the oldest. An editor already linked to this one is taken at
    // once, which makes the link mutual; otherwise the newest editor without a partner is used.
    // With A, B and C open, checking the box in A links it to C, and checking it in C then links C
    // back to A.
    for (auto it = editors.crbegin(); it != editors.crend(); ++it) {
        TfmContDesc* other = *it;
        if (other == this)
            continue;
        if (other->m_scrollPartner == this) {
            m_scrollPartner = other;
            return;
        }
        if (!free && !other->m_scrollPartner)
            free = other;
    }
    m_scrollPartner = free;
    if (!free)
        cbScrollSlave->setChecked(false);
}

TfmContDesc* TfmContDesc::partnerOnSameGroup() {
    // The first test stops two mutually linked windows from driving each other without end; the
    // second guarantees that shownGroup() below is not null.
    if (m_following > 0 || CurGroup < 0)
        return nullptr;
    TfmContDesc* partner = ScrollPartner();
    if (!partner)
        return nullptr;
    const QString name = shownGroup()->Name;
    const QList<QListWidgetItem*> found = partner->lbGrupidVar->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        return nullptr;
    QListWidgetItem* current = partner->lbGrupidVar->currentItem();
    // A partner already on a group of this name is left alone, so its edits are not stored
    // needlessly and, with duplicate names, it does not jump to the first match.
    if (!current || current->text() != name) {
        // Held across the click so that the partner's own ShowGroup does not call back here; the
        // guard also releases it if the click throws.
        const auto following = partner->followingScope();
        partner->groupClicked(partner->lbGrupidVar->row(found.first()));
    }
    return partner;
}

void TfmContDesc::followVariable(const QString& name) {
    // The tab ends the name, so "Sum" does not match the line of "Summa".
    const QString prefix = name + u'\t';
    QListWidgetItem* current = lbVarNames->currentItem();
    if (current && current->text().startsWith(prefix))
        return;
    for (int i = 0; i < lbVarNames->count(); ++i) {
        if (!lbVarNames->item(i)->text().startsWith(prefix))
            continue;
        const auto following = followingScope();
        // Goes through the same path as a user's click, so this window's pending edits are stored
        // first and can be refused.
        variableClicked(i);
        return;
    }
}

void TfmContDesc::followRow(const QString& name) {
    QListWidgetItem* current = lbRowNames->currentItem();
    if (current && current->text() == name)
        return;
    // Row lines are compared as whole texts, unlike the variable lines; with duplicate names the
    // first one is taken.
    const QList<QListWidgetItem*> found = lbRowNames->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        return;
    const auto following = followingScope();
    rowClicked(lbRowNames->row(found.first()));
}

} // namespace zq::registers
