// The posting-description editor's entry rows: showing and storing the
// shown row, adding, deleting and moving rows, and the row clipboard that
// every description window of the program shares.

#include "registers/autopost_ui/fmcontdesc.h"

#include "core/util/error.h"
#include "core/util/user_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace zq::registers {

using zq::autopost::ContVarGroup;
using zq::autopost::TRowDesc;
using zq::util::EZQError;

namespace {

// A function-local static gives every window the same slot and hands out a reference, so a caller
// can both test it for null and fill it.
std::unique_ptr<TRowDesc>& clipboard() {
    // Made on the first copy; lives until the program ends.
    static std::unique_ptr<TRowDesc> row;
    return row;
}

[[noreturn]] void outOfBounds() {
    throw EZQError(QStringLiteral("Out of bounds"));
}

} // namespace

// Null until the first copy. The clipboard keeps ownership, so callers must not delete the row.
TRowDesc* TfmContDesc::clipboardRow() {
    return clipboard().get();
}

// Loads one stored row into the edits and makes it current; a negative position or no shown group
// empties them instead. Edits not yet stored are overwritten, so callers that want to keep them
// run StoreRow first.
void TfmContDesc::ShowRow(int position) {
    ContVarGroup* group = shownGroup();
    {
        LockUpdates lock(UpdateLock);
        if (position < 0 || !group) {
            for (const RowEdit& r : m_rowEdits)
                r.edit->clear();
            // An exclusive button group refuses to uncheck its last checked button, so exclusivity
            // is lifted while all are cleared.
            rgViiteOtsing->setExclusive(false);
            for (QAbstractButton* b : rgViiteOtsing->buttons())
                b->setChecked(false);
            rgViiteOtsing->setExclusive(true);
            // With -1 here StoreRow returns at once, so the emptied edits are never written into a
            // row.
            CurRow = -1;
            return;
        }
        if (position >= group->Rows.Count() || !group->Rows.Get(position))
            throw EZQError(QStringLiteral("Ei suuda leida reakirjeldust"));
        const TRowDesc& row = *group->Rows.Get(position);
        for (const RowEdit& r : m_rowEdits)
            r.edit->setText(row.*r.field);
        // A stored value that matches no button id gives null here, and then no button stays
        // checked.
        if (QAbstractButton* b = rgViiteOtsing->button(row.ViiteOtsing)) {
            b->setChecked(true);
        } else {
            rgViiteOtsing->setExclusive(false);
            for (QAbstractButton* other : rgViiteOtsing->buttons())
                other->setChecked(false);
            rgViiteOtsing->setExclusive(true);
        }
        CurRow = position;
    }
    // The partner is called after the lock's scope has ended and CurRow is set, so it finds this
    // window already settled on the new row. It is given the row's name, not its position.
    if (TfmContDesc* partner = partnerOnSameGroup())
        partner->followRow(group->Rows.Get(position)->ReaNimi);
}

// Writes the edits back into row CurRow. Both checks come before the first assignment, so a blank
// name or a missing row throws and leaves the stored row as it was.
void TfmContDesc::StoreRow() {
    ContVarGroup* group = shownGroup();
    if (!group || CurRow < 0)
        return;
    // The name edit must stay first in m_rowEdits, as it is found by position.
    QLineEdit* name = m_rowEdits.first().edit; // edReaNimi
    if (name->text().trimmed().isEmpty())
        throw EZQError(QStringLiteral("Rea süsteemne nimi peab olema määratud"));
    if (CurRow >= group->Rows.Count() || !group->Rows.Get(CurRow))
        throw EZQError(QStringLiteral("Ei suuda leida reakirjeldust"));
    TRowDesc& row = *group->Rows.Get(CurRow);
    for (const RowEdit& r : m_rowEdits)
        row.*r.field = r.edit->text();
    // checkedId() is -1 when no button is checked; that is stored as 0.
    row.ViiteOtsing = qMax(0, rgViiteOtsing->checkedId());
    RefreshRows();
}

void TfmContDesc::RefreshRows() {
    QStringList names;
    if (ContVarGroup* group = shownGroup())
        group->ListRowNames(names);
    {
        // Clearing and refilling would move the current line and signal each move; the list stays
        // silent until it stands on CurRow again.
        const QSignalBlocker block(lbRowNames);
        lbRowNames->clear();
        lbRowNames->addItems(names);
        selectLine(lbRowNames, CurRow);
    }
    UpdateCopyButtons();
}

// Stores the row being left before showing the clicked one. A blank name makes StoreRow throw
// while CurRow is still the old row, so the handler can put the list's selection back on it.
void TfmContDesc::rowClicked(int position) {
    if (position == CurRow)
        return;
    try {
        StoreRow();
        ShowRow(position);
        selectLine(lbRowNames, position);
    } catch (const std::exception&) {
        selectLine(lbRowNames, CurRow);
        throw;
    }
}

void TfmContDesc::AddRow(int position) {
    ContVarGroup* group = shownGroup();
    if (!group)
        return;
    // Must precede NewRow: an insertion can shift positions, and CurRow would then name another
    // row. If it throws, no row is added.
    StoreRow();
    const int added = group->NewRow(position);
    CurRow = added;
    ShowRow(added);
    markChanged();
    RefreshRows();
}

void TfmContDesc::btDelRowClick() {
    ContVarGroup* group = shownGroup();
    if (!group || CurRow < 0)
        return;
    if (!zq::util::getUserDialogs().askYesNo(QStringLiteral("Kustutame rea kirjelduse?"),
                                             QStringLiteral("Kinnita")))
        return;
    const int old = CurRow;
    group->Rows.Delete(old);
    // Steps to the row above: deleting row 3 shows row 2, deleting row 0 shows the new row 0, and
    // deleting the only row gives -1, which makes ShowRow empty the edits.
    CurRow = group->Rows.Count() == 0 ? -1 : (old > 0 ? old - 1 : 0);
    RefreshRows();
    selectLine(lbRowNames, CurRow);
    ShowRow(CurRow);
    markChanged();
}

void TfmContDesc::moveRow(int step) {
    ContVarGroup* group = shownGroup();
    const int selected = lbRowNames->currentRow();
    if (!group || CurRow < 0 || selected < 0)
        return;
    // The step is -1 or 1, since the row moves by one place whatever its size. On row 0 a step of
    // -1 gives target -1, and nothing happens.
    const int target = selected + step;
    if (target < 0 || target >= group->Rows.Count())
        return;
    step < 0 ? group->Rows.MoveUp(selected) : group->Rows.MoveDown(selected);
    CurRow = target;
    RefreshRows();
    selectLine(lbRowNames, target);
    ShowRow(target);
    markChanged();
}

void TfmContDesc::UpdateCopyButtons() {
    const bool rows = lbRowNames->count() > 0;
    const bool held = clipboard() != nullptr;
    btKopeeri->setEnabled(rows);
    // Pasting overwrites a listed row, so it needs one; the two buttons below make their own row
    // and need only a held copy.
    btAseta->setEnabled(held && rows);
    btLisaKoopia->setEnabled(held);
    btKoopiaLoppu->setEnabled(held);
}

void TfmContDesc::btKopeeriClick() {
    ContVarGroup* group = shownGroup();
    const int selected = lbRowNames->currentRow();
    if (!group || selected < 0 || selected >= group->Rows.Count())
        outOfBounds();
    // Later copies reuse the same object, so a pointer from clipboardRow() stays valid.
    if (!clipboard())
        clipboard() = std::make_unique<TRowDesc>();
    clipboard()->Assign(*group->Rows.Get(selected));
    // Every description window may paste it now.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* editor = qobject_cast<TfmContDesc*>(w))
            editor->UpdateCopyButtons();
}

void TfmContDesc::PasteRow() {
    ContVarGroup* group = shownGroup();
    const int selected = lbRowNames->currentRow();
    if (!clipboard())
        return;
    if (!group || selected < 0 || selected >= group->Rows.Count())
        outOfBounds();
    TRowDesc& row = *group->Rows.Get(selected);
    row.Assign(*clipboard());
    // The list still shows the names from before the paste: the pasted row
    // takes the first of "KM", "KM2", "KM3", ... that it does not list.
    const QString base = clipboard()->ReaNimi;
    QString name = base;
    // With "KM" and "KM2" listed, n = 2 gives "KM2", which is taken, and n = 3 gives "KM3", which
    // is kept.
    for (int n = 2; !lbRowNames->findItems(name, Qt::MatchExactly).isEmpty(); ++n)
        name = base + QString::number(n);
    row.ReaNimi = name;
    // Set before RefreshRows, which selects the line of CurRow after rebuilding the list.
    CurRow = selected;
    RefreshRows();
    ShowRow(selected);
    markChanged();
}

void TfmContDesc::btLisaKoopiaClick() {
    const int selected = lbRowNames->currentRow();
    // AddRow leaves the list standing on the new row, and PasteRow fills whatever row the list
    // stands on, so the order matters. With no line selected, -1 is passed as in
    // btKoopiaLoppuClick.
    AddRow(lbRowNames->count() == 0 || selected < 0 ? -1 : selected);
    PasteRow();
}

void TfmContDesc::btKoopiaLoppuClick() {
    AddRow(-1);
    PasteRow();
}

} // namespace zq::registers
