/*
 * Extends the form description editor with the form's tables and the columns of the table that is
 * current. Columns hang below tables, so showing a table resets the column state and storing a
 * table stores the pending column first. Both levels follow the base editor's pattern of a current
 * index, a modified flag and Show, Store and AskSave methods. Loading and saving pass through the
 * overridden ShowDescription() and CommitEdits(), and clicks are passed on to a partner editor of
 * the same class.
 */
#include "ui/framework/fmdokformdesc1.h"

#include "core/util/error.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/frvormivali.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace zq::ui {

using zq::util::DialogAnswer;
using zq::util::EZQError;
using zq::util::getUserDialogs;

namespace {

// The parent must not be null, since the icon is taken from its style. The button has no caption,
// so the hint is what tells the user its purpose.
QToolButton* glyphButton(QStyle::StandardPixmap glyph, const QString& hint, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setIcon(parent->style()->standardIcon(glyph));
    b->setToolTip(hint);
    return b;
}

} // namespace

// The base constructor has already built the lists, panes and field frame that are used here. The
// description does not exist yet, so nothing here may touch it.
TfmDokFormDesc1::TfmDokFormDesc1(TFormDescEditorServices& services, QWidget* owner)
    : TfmDokFormDesc(services, owner) {
    buildGridControls();
    // Here "On kohustuslik" of a head field marks nothing.
    frVormiVali1->setRequiredMarks(false);
}

void TfmDokFormDesc1::buildGridControls() {
    // The parents are taken from base controls, so the new widgets land in the same left and right
    // panes.
    QWidget* left = lbFieldNames->parentWidget();
    lbTabelid = new QLabel(QStringLiteral("  Tabelid"), left);
    lbTabelid->setObjectName(QStringLiteral("lbTabelid"));
    // Without this the label would not paint the background colour set below, which makes it look
    // like a highlighted line.
    lbTabelid->setAutoFillBackground(true);
    QPalette palette = lbTabelid->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Highlight));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::HighlightedText));
    lbTabelid->setPalette(palette);
    lbGrids = new QListWidget(left);
    lbGrids->setObjectName(QStringLiteral("lbGrids"));
    lbGridCols = new QListWidget(left);
    lbGridCols->setObjectName(QStringLiteral("lbGridCols"));
    auto* glyphs = new QHBoxLayout;
    btNewVar = glyphButton(QStyle::SP_FileDialogNewFolder, QStringLiteral("Uus veerg"), left);
    btNewVar->setObjectName(QStringLiteral("btNewVar"));
    btDelVar = glyphButton(QStyle::SP_TrashIcon, QStringLiteral("Kustuta veerg"), left);
    btDelVar->setObjectName(QStringLiteral("btDelVar"));
    btVarUp = glyphButton(QStyle::SP_ArrowUp, QStringLiteral("Veerg üles"), left);
    btVarUp->setObjectName(QStringLiteral("btVarUp"));
    btVarDown = glyphButton(QStyle::SP_ArrowDown, QStringLiteral("Veerg alla"), left);
    btVarDown->setObjectName(QStringLiteral("btVarDown"));
    for (QToolButton* b : {btNewVar, btDelVar, btVarUp, btVarDown})
        glyphs->addWidget(b);
    leftPane()->addWidget(lbTabelid);
    leftPane()->addWidget(lbGrids);
    leftPane()->addWidget(lbGridCols);
    leftPane()->addLayout(glyphs);

    QWidget* right = edCaption->parentWidget();
    auto* gridHead = new QFormLayout;
    edGridName = new QLineEdit(right);
    edGridName->setObjectName(QStringLiteral("edGridName"));
    edTableCaption = new QLineEdit(right);
    edTableCaption->setObjectName(QStringLiteral("edTableCaption"));
    edDepName = new QLineEdit(right);
    edDepName->setObjectName(QStringLiteral("edDepName"));
    gridHead->addRow(QStringLiteral("Tabeli nimi:"), edGridName);
    gridHead->addRow(QStringLiteral("Tabeli pealkiri:"), edTableCaption);
    gridHead->addRow(QStringLiteral("Süsteeminimi:"), edDepName);
    cbGridEnabled = new QCheckBox(QStringLiteral("On käsitsi täidetav"), right);
    cbGridEnabled->setObjectName(QStringLiteral("cbGridEnabled"));
    cbGridIsVisible = new QCheckBox(QStringLiteral("On nähtav"), right);
    cbGridIsVisible->setObjectName(QStringLiteral("cbGridIsVisible"));
    gridHead->addRow(cbGridEnabled, cbGridIsVisible);
    rightPane()->addLayout(gridHead);
    auto* sqlBox = new QGroupBox(QStringLiteral("Tabeli SQL"), right);
    auto* sqlLayout = new QVBoxLayout(sqlBox);
    memSQL = new QPlainTextEdit(sqlBox);
    memSQL->setObjectName(QStringLiteral("memSQL"));
    memSQL->setLineWrapMode(QPlainTextEdit::NoWrap);
    memSQL->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memSQL->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sqlLayout->addWidget(memSQL);
    auto* gridButtons = new QHBoxLayout;
    btGridOK = new QPushButton(QStringLiteral("OK"), sqlBox);
    btGridOK->setObjectName(QStringLiteral("btGridOK"));
    btGridLoobu = new QPushButton(QStringLiteral("Loobu"), sqlBox);
    btGridLoobu->setObjectName(QStringLiteral("btGridLoobu"));
    gridButtons->addWidget(btGridOK);
    gridButtons->addWidget(btGridLoobu);
    sqlLayout->addLayout(gridButtons);
    rightPane()->addWidget(sqlBox);
    auto* colBox = new QGroupBox(QStringLiteral("Tabeli veerg"), right);
    auto* colLayout = new QVBoxLayout(colBox);
    // Shares the column's modified flag with the frame, as the base editor does with its own two
    // frames.
    frGridiColumn1 = new TfrGridiColumn(colBox, &m_columnModified, this);
    frGridiColumn1->setObjectName(QStringLiteral("frGridiColumn1"));
    colLayout->addWidget(frGridiColumn1);
    auto* colButtons = new QHBoxLayout;
    btVeergOK = new QPushButton(QStringLiteral("OK"), colBox);
    btVeergOK->setObjectName(QStringLiteral("btVeergOK"));
    btVeerLoobu = new QPushButton(QStringLiteral("Loobu"), colBox);
    btVeerLoobu->setObjectName(QStringLiteral("btVeerLoobu"));
    colButtons->addWidget(btVeergOK);
    colButtons->addWidget(btVeerLoobu);
    colLayout->addLayout(colButtons);
    rightPane()->addWidget(colBox);

    for (QLineEdit* e : {edGridName, edTableCaption, edDepName})
        connectGuarded(e, &QLineEdit::textEdited, this, [this] { markGrid(); });
    // The program fills the memo with its signals blocked: a change is the user's.
    connectGuarded(memSQL, &QPlainTextEdit::textChanged, this, [this] { markGrid(); });
    // clicked is not raised by setChecked(), so ShowGrid() can set the boxes without marking the
    // table as modified.
    for (QCheckBox* b : {cbGridEnabled, cbGridIsVisible})
        connectGuarded(b, &QCheckBox::clicked, this, [this] { markGrid(); });
    connectGuarded(btGridOK, &QPushButton::clicked, this, [this] { StoreGrid(-1); });
    // With the table's flag cleared, ShowGrid() asks nothing. It also resets the column flag, so
    // this button drops a pending column edit together with the table's edits.
    connectGuarded(btGridLoobu, &QPushButton::clicked, this, [this] {
        m_gridModified = false;
        ShowGrid(-1);
    });
    connectGuarded(btVeergOK, &QPushButton::clicked, this, [this] { StoreColumn(-1); });
    // The flag goes first, or ShowColumn() would ask about the edits being dropped.
    connectGuarded(btVeerLoobu, &QPushButton::clicked, this, [this] {
        m_columnModified = false;
        ShowColumn(-1);
    });
    connectGuarded(btNewVar, &QToolButton::clicked, this, [this] { newColumn(); });
    connectGuarded(btDelVar, &QToolButton::clicked, this, [this] { deleteColumn(); });
    connectGuarded(btVarUp, &QToolButton::clicked, this, [this] { moveColumn(true); });
    connectGuarded(btVarDown, &QToolButton::clicked, this, [this] { moveColumn(false); });
    connectGuarded(lbGrids, &QListWidget::itemPressed, this,
                   [this](QListWidgetItem* item) { gridLineClicked(lbGrids->row(item)); });
    connectGuarded(lbGridCols, &QListWidget::itemPressed, this,
                   [this](QListWidgetItem* item) { columnLineClicked(lbGridCols->row(item)); });
}

// Casting a reference throws std::bad_cast on a mismatch, so the description made by the derived
// editor must be a TDocFormDescGrids. Init() must have run before.
TDocFormDescGrids& TfmDokFormDesc1::Grids() {
    return dynamic_cast<TDocFormDescGrids&>(Description());
}

void TfmDokFormDesc1::markGrid() {
    m_gridModified = true;
    UpdateButtons();
}

void TfmDokFormDesc1::UpdateButtons() {
    TfmDokFormDesc::UpdateButtons();
    // This override can be reached while the controls are still being built; the buttons below do
    // not exist then.
    if (!btVeergOK)
        return;
    btVeergOK->setEnabled(m_columnModified);
    // Cancel shows the current column again, which needs a column in the list.
    btVeerLoobu->setEnabled(m_columnModified && lbGridCols->count() > 0);
    // A column edit enables the table's buttons too, because storing or dropping the table also
    // stores or drops the column. If just a column is changed, both OK buttons are enabled.
    btGridOK->setEnabled(m_columnModified || m_gridModified);
    btGridLoobu->setEnabled(m_columnModified || (m_gridModified && lbGrids->count() > 0));
    // The SQL can be edited just while the table is not ticked as filled in by hand.
    memSQL->setEnabled(!cbGridEnabled->isChecked());
}

void TfmDokFormDesc1::CommitEdits() {
    TfmDokFormDesc::CommitEdits();
    // With no tables there is no current one, and a set flag would make StoreGrid() throw on index
    // -1.
    if (Grids().Grids().Count() > 0)
        StoreGrid(-1);
    UpdateButtons();
}

void TfmDokFormDesc1::ShowDescription() {
    // Reset before the base call, which refreshes the buttons through the override above and so
    // reads these flags. It also keeps ShowGrid(0) from asking about edits of the former content.
    m_currentGrid = -1;
    m_currentColumn = -1;
    m_gridModified = false;
    m_columnModified = false;
    TfmDokFormDesc::ShowDescription();
    RefreshGridList();
    if (Grids().Grids().Count() > 0) {
        ShowGrid(0);
        selectRow(lbGrids, 0);
    }
    UpdateButtons();
}

// --- tables ---

TGridDesc& TfmDokFormDesc1::gridAt(int index) {
    // Throws on -1 as well, so callers must turn -1 into the current index first. With no tables,
    // even the current index is -1 and ends here.
    if (index < 0 || index >= Grids().Grids().Count())
        throw EZQError(QStringLiteral("Out of bounds"));
    TGridDesc* grid = Grids().Grids().Get(index);
    if (!grid)
        throw EZQError(QStringLiteral("Ei suuda leida tabelikirjeldust"));
    return *grid;
}

void TfmDokFormDesc1::ShowGrid(int index) {
    // Asks about the table's own edits alone. If the table is unmodified, a pending column edit is
    // dropped further down without a question, so callers that care must settle the column first,
    // as gridLineClicked() does.
    if (!AskSaveGrid())
        return;
    if (index == -1)
        index = m_currentGrid;
    TGridDesc& grid = gridAt(index);
    edGridName->setText(grid.name);
    edDepName->setText(grid.sysName);
    edTableCaption->setText(grid.caption);
    cbGridEnabled->setChecked(grid.manual);
    cbGridIsVisible->setChecked(grid.visible);
    {
        const QSignalBlocker block(memSQL);
        memSQL->setPlainText(grid.sqlText.join(u'\n'));
    }
    // Set before the column list is rebuilt, because that reads the columns of the current table.
    // The old column index belonged to the former table and means nothing here.
    m_currentGrid = index;
    m_currentColumn = -1;
    m_columnModified = false;
    RefreshColumnList();
    if (grid.Columns().Count() > 0) {
        selectRow(lbGridCols, 0);
        ShowColumn(0);
    }
    m_gridModified = false;
    UpdateButtons();
}

void TfmDokFormDesc1::StoreGrid(int index) {
    // Comes before the flag check, so a column edit is stored even if the table itself is
    // unchanged. If the table name then turns out blank, the column has been stored already and
    // the table's edit stays pending.
    StoreColumn(-1);
    if (!m_gridModified)
        return;
    if (edGridName->text().trimmed().isEmpty())
        throw EZQError(QStringLiteral("Tabeli nimi peab olema määratud"));
    if (index == -1)
        index = m_currentGrid;
    TGridDesc& grid = gridAt(index);
    grid.name = edGridName->text().trimmed();
    grid.caption = edTableCaption->text().trimmed();
    grid.sysName = edDepName->text().trimmed();
    grid.manual = cbGridEnabled->isChecked();
    grid.visible = cbGridIsVisible->isChecked();
    const QString sql = memSQL->toPlainText();
    // Splitting an empty text would give a list with one empty line, so that case is stored as an
    // empty list. A text of two lines becomes two entries, which ShowGrid() joins again with a
    // line feed.
    grid.sqlText = sql.isEmpty() ? QStringList() : sql.split(u'\n');
    m_gridModified = false;
    setDescriptionModified();
    RefreshGridList();
    UpdateButtons();
}

bool TfmDokFormDesc1::AskSaveGrid() {
    // True means the caller may go on. Yes stores the column as well, through StoreGrid(); No
    // forgets the table's edits; Cancel keeps them pending and returns false.
    if (!m_gridModified)
        return true;
    const DialogAnswer answer = getUserDialogs().askYesNoCancel(
        QStringLiteral("Hetkel nähtava tabeli andmeid on muudetud.\n Kas salvestame?"),
        QStringLiteral("Hoiatus"));
    if (answer == DialogAnswer::Cancel)
        return false;
    if (answer == DialogAnswer::Yes)
        StoreGrid(-1);
    m_gridModified = false;
    return true;
}

void TfmDokFormDesc1::RefreshGridList() {
    QStringList lines;
    Grids().ListGrids(lines);
    const QSignalBlocker block(lbGrids);
    lbGrids->clear();
    lbGrids->addItems(lines);
    // Rebuilding loses the highlight, so it is taken again from m_currentGrid.
    selectRow(lbGrids, m_currentGrid);
}

// The static cast holds because scrollSlaveToggled() accepts just editors of exactly the same
// class. A null partner stays null.
TfmDokFormDesc1* TfmDokFormDesc1::gridPartner() {
    return static_cast<TfmDokFormDesc1*>(ScrollPartner());
}

void TfmDokFormDesc1::gridLineClicked(int row) {
    if (row == m_currentGrid)
        return;
    const int old = m_currentGrid;
    try {
        // The column is asked about first, while its table is still current; ShowGrid() then asks
        // about the table itself.
        if (!AskSaveColumn()) {
            selectRow(lbGrids, old);
            return;
        }
        ShowGrid(row);
        // Uses the current index and not the clicked row: if the user cancels inside ShowGrid(),
        // the table has not changed and the highlight goes back to it.
        selectRow(lbGrids, m_currentGrid);
        if (TfmDokFormDesc1* partner = gridPartner(); partner && lbGrids->currentItem())
            partner->selectGridNamed(gridAt(m_currentGrid).name);
    } catch (...) {
        selectRow(lbGrids, old);
        throw;
    }
}

void TfmDokFormDesc1::selectGridNamed(const QString& name) {
    for (int i = 0; i < lbGrids->count(); ++i) {
        if (lbGrids->item(i)->text() != name)
            continue;
        // When the table of that name is already highlighted there is nothing to do. This also
        // ends the calls between two editors that follow each other.
        if (lbGrids->currentItem() && lbGrids->currentItem()->text() == name)
            return;
        selectRow(lbGrids, i);
        gridLineClicked(i);
        return;
    }
}

// --- columns ---

TGridColDesc& TfmDokFormDesc1::columnAt(int index) {
    // The index counts within the current table, so without one this throws before the column
    // index is looked at.
    TGridDesc& grid = gridAt(m_currentGrid);
    if (index < 0 || index >= grid.Columns().Count())
        throw EZQError(QStringLiteral("Out of bounds"));
    TGridColDesc* column = grid.Columns().Get(index);
    if (!column)
        throw EZQError(QStringLiteral("Ei suuda leida veerukirjeldust"));
    return *column;
}

void TfmDokFormDesc1::ShowColumn(int index) {
    // A Yes stores into the column at m_currentColumn, so the question must come before that index
    // changes.
    if (!AskSaveColumn())
        return;
    if (index == -1)
        index = m_currentColumn;
    frGridiColumn1->ShowColumn(columnAt(index));
    m_currentColumn = index;
    m_columnModified = false;
    UpdateButtons();
}

void TfmDokFormDesc1::StoreColumn(int index) {
    if (!m_columnModified)
        return;
    // A blank field name throws before the column is changed, and the edit stays pending.
    if (frGridiColumn1->fieldName().trimmed().isEmpty())
        throw EZQError(QStringLiteral("Veeru väljanimi peab olema määratud"));
    if (index == -1)
        index = m_currentColumn;
    TGridColDesc& column = columnAt(index);
    // The frame clears the flag it stores; a failure keeps it set.
    frGridiColumn1->StoreColumn(column);
    m_columnModified = false;
    setDescriptionModified();
    RefreshColumnList();
    UpdateButtons();
}

bool TfmDokFormDesc1::AskSaveColumn() {
    if (!m_columnModified)
        return true;
    // Cancel returns false and keeps the edit; Yes stores it into the current column, and No just
    // clears the flag.
    const DialogAnswer answer = getUserDialogs().askYesNoCancel(
        QStringLiteral("Hetkel nähtava veeru andmeid on muudetud.\n Kas salvestame?"),
        QStringLiteral("Hoiatus"));
    if (answer == DialogAnswer::Cancel)
        return false;
    if (answer == DialogAnswer::Yes)
        StoreColumn(-1);
    m_columnModified = false;
    return true;
}

void TfmDokFormDesc1::RefreshColumnList() {
    QStringList lines;
    // Needs a current table, or gridAt() throws. The tab after the field name is what
    // selectColumnLike() looks for.
    gridAt(m_currentGrid).ListColumns(lines, QStringLiteral("\t"));
    const QSignalBlocker block(lbGridCols);
    lbGridCols->clear();
    lbGridCols->addItems(lines);
    if (lbGridCols->count() > 0)
        selectRow(lbGridCols, m_currentColumn);
}

void TfmDokFormDesc1::columnLineClicked(int row) {
    if (row == m_currentColumn)
        return;
    // The press has moved the highlight already, so Cancel and exceptions put it back to this row.
    const int old = m_currentColumn;
    try {
        if (!AskSaveColumn()) {
            selectRow(lbGridCols, old);
            return;
        }
        ShowColumn(row);
        // If the old column was stored on the way, the list was rebuilt with the old row
        // highlighted; this selects the new one.
        selectRow(lbGridCols, row);
        if (TfmDokFormDesc1* partner = gridPartner(); partner && lbGridCols->currentItem()) {
            // The partner is brought to the table of the same name first, because its column list
            // holds the columns of its current table.
            partner->selectGridNamed(gridAt(m_currentGrid).name);
            partner->selectColumnLike(columnAt(row).fieldName);
        }
    } catch (...) {
        selectRow(lbGridCols, old);
        throw;
    }
}

void TfmDokFormDesc1::selectColumnLike(const QString& fieldName) {
    // With the tab included, "KOGUS" does not match a column named "KOGUS2".
    const QString prefix = fieldName + u'\t';
    for (int i = 0; i < lbGridCols->count(); ++i) {
        if (!lbGridCols->item(i)->text().startsWith(prefix))
            continue;
        if (lbGridCols->currentItem() && lbGridCols->currentItem()->text().startsWith(prefix))
            return;
        selectRow(lbGridCols, i);
        columnLineClicked(i);
        return;
    }
}

void TfmDokFormDesc1::newColumn() {
    // Asked before the column is created, so a Cancel leaves the table without a new column.
    if (!AskSaveColumn())
        return;
    const int index = gridAt(m_currentGrid).NewColumn();
    // A negative index means there is no new column to show.
    if (index < 0)
        return;
    ShowColumn(index);
    setDescriptionModified();
    RefreshColumnList();
}

void TfmDokFormDesc1::deleteColumn() {
    if (m_currentColumn < 0)
        return;
    if (!getUserDialogs().askYesNo(QStringLiteral("Kustutame veeru kirjelduse?"), QStringLiteral("Kinnita")))
        return;
    TGridDesc& grid = gridAt(m_currentGrid);
    // Deleting index 3 of four makes index 2 current; deleting index 0 keeps 0, now the next
    // column. The flag is cleared because the edit belonged to the deleted column, and the index
    // is corrected before the list takes its highlight from it.
    grid.Columns().Delete(m_currentColumn);
    m_columnModified = false;
    if (m_currentColumn > 0)
        --m_currentColumn;
    if (grid.Columns().Count() > 0) {
        RefreshColumnList();
        ShowColumn(-1);
    } else {
        // The table has no columns left, and ShowColumn() would throw.
        m_currentColumn = -1;
        RefreshColumnList();
    }
    setDescriptionModified();
    UpdateButtons();
}

void TfmDokFormDesc1::moveColumn(bool up) {
    if (m_currentColumn < 0)
        return;
    const int row = lbGridCols->currentRow();
    // The first line cannot go up nor the last one down: with four columns, up stops at row 0 and
    // down at row 3.
    if (up ? row <= 0 : row >= lbGridCols->count() - 1)
        return;
    TGridColumns& columns = gridAt(m_currentGrid).Columns();
    // The index follows the moved column. If an edit is pending, ShowColumn(-1) asks about it
    // afterwards, and a Yes still stores it into that same column at its new place.
    m_currentColumn = up ? columns.MoveUp(m_currentColumn) : columns.MoveDown(m_currentColumn);
    RefreshColumnList();
    ShowColumn(-1);
    setDescriptionModified();
}

} // namespace zq::ui
