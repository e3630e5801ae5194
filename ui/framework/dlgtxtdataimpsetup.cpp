/*
 * Guides the user through choosing a text source, mapping its columns to target fields and setting
 * the existence checks. A change of file name or the clipboard box leads to OpenSource, which
 * activates the shared reader, and then to LoadPreview, which fills the sample grid and the list
 * of source columns. The mapping page stores the texts of that list beside the targets. On finish
 * these texts are turned back into columns and written, with the check options, to the caller's
 * variables. Handlers that can raise errors run through the slot guard.
 */
#include "ui/framework/dlgtxtdataimpsetup.h"

#include "core/db/ui/editbtn.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/ehtextfileimp.h"
#include "ui/framework/ehtextimpsetupdlg.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace zq::util;

namespace zq::ui {

namespace {

// The single column also serves as a mark: the mapping methods take a grid with fewer than two
// columns to mean that there are no targets. No item is created, so cellText reads the cell as
// empty.
void makeSingleEmptyCell(QTableWidget* grid) {
    grid->clear();
    grid->setColumnCount(1);
    grid->setRowCount(1);
    grid->horizontalHeader()->setVisible(false);
}

QString cellText(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

// The grid owns the new item and deletes the one it replaces, so a font or flags set on the old
// item are lost.
void setCell(QTableWidget* grid, int row, int column, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    grid->setItem(row, column, item);
}

} // namespace

// The reader and the result pointers are not owned and must outlive the dialog. The reader is used
// without a null test, while targets and the three option pointers may be null.
TdlgTxtDataImpSetup::TdlgTxtDataImpSetup(QWidget* owner, const QString& caption, TEHTextFileImp* reader,
                                         QStringList* targets, int* existenceCheck, bool* warnIfExists,
                                         bool* overwriteExisting, int mappingMode)
    : QDialog(owner)
    , m_reader(reader)
    , m_targets(targets)
    , m_mappingMode(mappingMode)
    , m_existenceCheck(existenceCheck)
    , m_warnIfExists(warnIfExists)
    , m_overwriteExisting(overwriteExisting) {
    build();
    // The same height is used in both grids. A font height of 16 and a line width of 1 give 16 + 1
    // + 1 + 4 = 22 pixels.
    const int rowHeight = SourceDataGrid->fontMetrics().height() + SourceDataGrid->lineWidth() + 1 + 4;
    SourceDataGrid->verticalHeader()->setDefaultSectionSize(rowHeight);
    ColMappingsGrid->verticalHeader()->setDefaultSectionSize(rowHeight);
    setWindowTitle(caption);

    const bool anyCheck = existenceCheck || warnIfExists || overwriteExisting;
    // The check page is hidden when the caller passes none of the three options. Hiding it keeps
    // its index, so the page numbers used elsewhere still hold.
    APageControl1->setTabVisible(2, anyCheck);
    // A null pointer or a negative value turns the choice off, and with it the warning box.
    const bool choice = existenceCheck && *existenceCheck >= 0;
    rgrExistenceCheck->setEnabled(choice);
    bWarningIfExists->setEnabled(choice);
    // 0 selects rbKood and any other non-negative value rbNimetus; with no choice neither radio
    // button is checked.
    if (choice)
        (*existenceCheck == 0 ? rbKood : rbNimetus)->setChecked(true);
    bWarningIfExists->setChecked(choice && warnIfExists && *warnIfExists);
    // This box is disabled in buildCheckPage, so it shows the caller's value and bFinishClick
    // writes the same value back.
    bOverWriteExisting->setChecked(overwriteExisting && *overwriteExisting);
    setupTargets();
    // The page signal was connected after the tabs were added, so the state of the previous and
    // next buttons has to be set once by hand.
    APageControl1Change();
}

void TdlgTxtDataImpSetup::build() {
    setObjectName(QStringLiteral("dlgTxtDataImpSetup"));
    auto* layout = new QVBoxLayout(this);
    APageControl1 = new QTabWidget(this);
    APageControl1->setObjectName(QStringLiteral("APageControl1"));
    TabSheet1 = buildSourcePage();
    TabSheet2 = buildMappingPage();
    TabSheet3 = buildCheckPage();
    APageControl1->addTab(TabSheet1, _("&Lähtefail"));
    APageControl1->addTab(TabSheet2, _("&Veergude vastavused"));
    APageControl1->addTab(TabSheet3, _("Kontroll"));
    layout->addWidget(APageControl1, 1);
    auto* buttons = new QHBoxLayout;
    btPrevPage = new QPushButton(_("<< &Previous"), this);
    btPrevPage->setObjectName(QStringLiteral("btPrevPage"));
    btNextPage = new QPushButton(_("&Next >>"), this);
    btNextPage->setObjectName(QStringLiteral("btNextPage"));
    bFinish = new QPushButton(_("&Go"), this);
    bFinish->setObjectName(QStringLiteral("bFinish"));
    // Stays disabled until LoadPreview finds the reader active.
    bFinish->setEnabled(false);
    CancelBtn = new QPushButton(_("&Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    // With auto-default off, Enter in the file name box does not press one of these buttons.
    for (QPushButton* b : {btPrevPage, btNextPage, bFinish, CancelBtn}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->insertStretch(0);
    layout->addLayout(buttons);
    connect(btPrevPage, &QPushButton::clicked, this,
            [this] { runGuarded([&] { OnPrevNextPageClick(false); }); });
    connect(btNextPage, &QPushButton::clicked, this,
            [this] { runGuarded([&] { OnPrevNextPageClick(true); }); });
    connectGuarded(bFinish, &QPushButton::clicked, this, &TdlgTxtDataImpSetup::bFinishClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(APageControl1, &QTabWidget::currentChanged, this, [this] { APageControl1Change(); });
}

// The page is created without a parent; adding it to the tab widget gives it one, and the same
// goes for the other two pages.
QWidget* TdlgTxtDataImpSetup::buildSourcePage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto* grid = new QGridLayout(page);
    edSrcFileName = new zq::db::TEditBtn(page);
    edSrcFileName->setObjectName(QStringLiteral("edSrcFileName"));
    auto* label = new QLabel(_("&Failinimi:"), page);
    label->setBuddy(edSrcFileName);
    bibSrcFileSetup = new QPushButton(_("Failifor&maat..."), page);
    bibSrcFileSetup->setObjectName(QStringLiteral("bibSrcFileSetup"));
    bibSrcFileSetup->setAutoDefault(false);
    cbFromClipboard = new QCheckBox(_("Loe andmed lõikelaualt"), page);
    cbFromClipboard->setObjectName(QStringLiteral("cbFromClipboard"));
    auto* info = new QLabel(_("Lähtefaili sisu (esimesed 50 kirjet):"), page);
    info->setObjectName(QStringLiteral("_lblSrcSampleInfo"));
    SourceDataGrid = new QTableWidget(page);
    SourceDataGrid->setObjectName(QStringLiteral("SourceDataGrid"));
    SourceDataGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    makeSingleEmptyCell(SourceDataGrid);
    grid->addWidget(label, 0, 0);
    grid->addWidget(edSrcFileName, 0, 1);
    grid->addWidget(bibSrcFileSetup, 0, 2);
    grid->addWidget(cbFromClipboard, 1, 1);
    grid->addWidget(info, 2, 0, 1, 3);
    grid->addWidget(SourceDataGrid, 3, 0, 1, 3);
    connect(edSrcFileName, &zq::db::TEditBtn::btnClick, this,
            [this] { runGuarded([&] { edSrcFileNameBtnClick(); }); });
    // textChanged also fires when the program sets the text, so a file chosen in the browse dialog
    // is loaded by this same path.
    connect(edSrcFileName, &QLineEdit::textChanged, this,
            [this] { runGuarded([&] { edSrcFileNameChange(); }); });
    connectGuarded(cbFromClipboard, &QCheckBox::clicked, this, &TdlgTxtDataImpSetup::cbFromClipboardClick);
    connectGuarded(bibSrcFileSetup, &QPushButton::clicked, this, &TdlgTxtDataImpSetup::bibSrcFileSetupClick);
    return page;
}

QWidget* TdlgTxtDataImpSetup::buildMappingPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));
    auto* grid = new QGridLayout(page);
    lbSourceColumns = new QListWidget(page);
    lbSourceColumns->setObjectName(QStringLiteral("lbSourceColumns"));
    ColMappingsGrid = new QTableWidget(page);
    ColMappingsGrid->setObjectName(QStringLiteral("ColMappingsGrid"));
    ColMappingsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ColMappingsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ColMappingsGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    ColMappingsGrid->horizontalHeader()->setVisible(false);
    auto* sourceLabel = new QLabel(_("Lähtefaili vee&rud:"), page);
    sourceLabel->setBuddy(lbSourceColumns);
    auto* mapLabel = new QLabel(_("Veergude vastavuse&d:"), page);
    mapLabel->setBuddy(ColMappingsGrid);
    bibMap = new QPushButton(_("&Seosta"), page);
    bibMap->setObjectName(QStringLiteral("bibMap"));
    bibUnMap = new QPushButton(_("&Tühista seos"), page);
    bibUnMap->setObjectName(QStringLiteral("bibUnMap"));
    btSeostaKoik = new QPushButton(QStringLiteral("=="), page);
    btSeostaKoik->setObjectName(QStringLiteral("btSeostaKoik"));
    // The tooltip carries the meaning, since the caption is just two signs.
    btSeostaKoik->setToolTip(_("Seosta kõik samanimelised veerud"));
    auto* middle = new QVBoxLayout;
    for (QPushButton* b : {bibMap, bibUnMap, btSeostaKoik}) {
        b->setAutoDefault(false);
        middle->addWidget(b);
    }
    middle->addStretch();
    grid->addWidget(sourceLabel, 0, 0);
    grid->addWidget(mapLabel, 0, 2);
    grid->addWidget(lbSourceColumns, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(ColMappingsGrid, 1, 2);
    connectGuarded(bibMap, &QPushButton::clicked, this, &TdlgTxtDataImpSetup::bibMapClick);
    connect(lbSourceColumns, &QListWidget::itemDoubleClicked, this,
            [this] { runGuarded([&] { bibMapClick(); }); });
    connectGuarded(bibUnMap, &QPushButton::clicked, this, &TdlgTxtDataImpSetup::bibUnMapClick);
    connectGuarded(btSeostaKoik, &QPushButton::clicked, this, &TdlgTxtDataImpSetup::btSeostaKoikClick);
    return page;
}

QWidget* TdlgTxtDataImpSetup::buildCheckPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet3"));
    auto* layout = new QVBoxLayout(page);
    rgrExistenceCheck = new QGroupBox(_("Olemasolu kontroll"), page);
    rgrExistenceCheck->setObjectName(QStringLiteral("rgrExistenceCheck"));
    auto* radios = new QVBoxLayout(rgrExistenceCheck);
    rbKood = new QRadioButton(_("Kood"), rgrExistenceCheck);
    rbKood->setObjectName(QStringLiteral("rbKood"));
    rbNimetus = new QRadioButton(_("Nimetus"), rgrExistenceCheck);
    rbNimetus->setObjectName(QStringLiteral("rbNimetus"));
    radios->addWidget(rbKood);
    radios->addWidget(rbNimetus);
    bWarningIfExists = new QCheckBox(_("Hoiatus kui juba olemas"), page);
    bWarningIfExists->setObjectName(QStringLiteral("bWarningIfExists"));
    bOverWriteExisting = new QCheckBox(_("Kirjuta olemasolevad üle"), page);
    bOverWriteExisting->setObjectName(QStringLiteral("bOverWriteExisting"));
    bOverWriteExisting->setEnabled(false);
    layout->addWidget(rgrExistenceCheck);
    layout->addWidget(bWarningIfExists);
    layout->addWidget(bOverWriteExisting);
    layout->addStretch();
    return page;
}

// Lays out one row per target below a header row, so target i stands in row i + 1: three targets
// give four rows. The source column starts empty, which means not mapped.
void TdlgTxtDataImpSetup::setupTargets() {
    if (!m_targets || m_targets->isEmpty()) {
        makeSingleEmptyCell(ColMappingsGrid);
        return;
    }
    ColMappingsGrid->clear();
    ColMappingsGrid->setColumnCount(2);
    ColMappingsGrid->setRowCount(int(m_targets->size()) + 1);
    // Row 0 stands for the fixed header row.
    setCell(ColMappingsGrid, 0, 0, _("LähteVeerg"));
    setCell(ColMappingsGrid, 0, 1, _("SihtVeerg"));
    for (int i = 0; i < int(m_targets->size()); ++i) {
        setCell(ColMappingsGrid, i + 1, 0, QString());
        setCell(ColMappingsGrid, i + 1, 1, m_targets->at(i));
    }
    for (int c = 0; c < 2; ++c)
        if (QTableWidgetItem* h = ColMappingsGrid->item(0, c)) {
            QFont bold = h->font();
            bold.setBold(true);
            h->setFont(bold);
            // The header cells can no longer be selected; the mapping methods also refuse row 0.
            h->setFlags(Qt::ItemIsEnabled);
        }
}

// --- source page ------------------------------------------------------------

void TdlgTxtDataImpSetup::edSrcFileNameBtnClick() {
    // A cancelled file dialog returns an empty string, and the present name is kept.
    const QString chosen = QFileDialog::getOpenFileName(
        this, QString(), edSrcFileName->text(), QStringLiteral("Text files (*.txt *.csv);;All files (*.*)"));
    if (!chosen.isEmpty())
        edSrcFileName->setText(chosen);
}

void TdlgTxtDataImpSetup::edSrcFileNameChange() {
    // Clearing first makes sure that a failed open does not leave the rows and columns of the
    // previous source on show.
    ClearPreview();
    try {
        OpenSource();
    } catch (const std::exception&) {
        // A name being typed is often no file yet: the empty preview says enough.
        bFinish->setEnabled(false);
        return;
    }
    LoadPreview(PreviewRows);
}

void TdlgTxtDataImpSetup::cbFromClipboardClick() {
    // The name stays in the disabled box, so unticking the clipboard opens that file again.
    edSrcFileName->setEnabled(!cbFromClipboard->isChecked());
    edSrcFileNameChange();
}

void TdlgTxtDataImpSetup::bibSrcFileSetupClick() {
    // A file source needs a name before its format can be set, so the user is asked for one;
    // giving up here ends the whole action.
    if (!cbFromClipboard->isChecked() && edSrcFileName->text().isEmpty()) {
        edSrcFileNameBtnClick();
        if (edSrcFileName->text().isEmpty())
            return;
    }
    try {
        OpenSource();
    } catch (const std::exception&) {
        // The setup dialog opens on the reader as it is.
    }
    // Confirmed settings can change how the columns are split, so the grid and the column list are
    // both rebuilt. A cancelled setup keeps the present preview.
    if (ExecuteSetupDialog(*m_reader, QString(), false, this)) {
        ClearPreview();
        LoadPreview(PreviewRows);
    }
}

// Brings the reader in line with the clipboard box and the file name. An active reader with the
// same source is left alone, so its settings and state are kept; errors from opening pass to the
// caller.
void TdlgTxtDataImpSetup::OpenSource() {
    const bool clipboard = cbFromClipboard->isChecked();
    // When both sides use the clipboard the file name is not compared, because it plays no part.
    const bool unchanged = clipboard == m_reader->FromClipboard() &&
                           (clipboard || edSrcFileName->text() == m_reader->FileName());
    if (!unchanged) {
        // The reader is closed before its source is changed and opened again below.
        m_reader->SetIsActive(false);
        m_reader->SetFromClipboard(clipboard);
        if (!clipboard)
            m_reader->SetFileName(edSrcFileName->text());
    }
    if (!m_reader->GetIsActive())
        m_reader->SetIsActive(true);
}

void TdlgTxtDataImpSetup::ClearPreview() {
    makeSingleEmptyCell(SourceDataGrid);
    // Mappings already made are not cleared here; bFinishClick later matches their texts against
    // the new list.
    lbSourceColumns->clear();
}

// Fills the sample grid with a header row and up to limit data rows, and lists the source columns.
// With an inactive reader it just disables the finish button.
void TdlgTxtDataImpSetup::LoadPreview(int limit) {
    if (m_reader->GetIsActive()) {
        const int columns = m_reader->ColCount();
        const QStringList& header = m_reader->headerNames();
        SourceDataGrid->clear();
        SourceDataGrid->setColumnCount(columns);
        // One row more than the limit, for the names in row 0: a limit of 50 gives 51 rows.
        SourceDataGrid->setRowCount(limit + 1);
        const int letter = SourceDataGrid->fontMetrics().horizontalAdvance(u'M');
        lbSourceColumns->clear();
        for (int c = 0; c < columns; ++c) {
            // The header can be shorter than the number of columns; the columns beyond it get an
            // empty name.
            const QString name = c < header.size() ? header.at(c) : QString();
            setCell(SourceDataGrid, 0, c, name);
            // The wider of the name and the reader's column width counts, in units of the letter
            // M. With an M of 10 pixels, a name of 4 letters and a width of 12, the column becomes
            // 120 pixels wide.
            SourceDataGrid->setColumnWidth(c, letter * std::max(int(name.size()), m_reader->GetColWitdh(c)));
            // The number in front keeps the texts distinct even when names repeat or are empty,
            // for example "1 - Kood" and "2 - Kood". bFinishClick relies on this to find the
            // column again.
            lbSourceColumns->addItem(QString::number(c + 1) + QStringLiteral(" - ") + name);
        }
        int row = 1;
        // The row limit is tested before NextRow, so the reader does not move on past the last row
        // shown. If there is no first row, row stays 1 and the loop below blanks the whole sample.
        if (m_reader->FirstRow(true)) {
            do {
                for (int c = 0; c < columns; ++c)
                    setCell(SourceDataGrid, row, c, m_reader->GetColText(c));
                ++row;
            } while (row <= limit && m_reader->NextRow());
        }
        // A short source leaves rows over; they get empty cells that cannot be edited, like the
        // filled ones.
        for (; row <= limit; ++row)
            for (int c = 0; c < columns; ++c)
                setCell(SourceDataGrid, row, c, QString());
    }
    bFinish->setEnabled(m_reader->GetIsActive());
}

// --- mapping page -----------------------------------------------------------

void TdlgTxtDataImpSetup::bibMapClick() {
    const int row = ColMappingsGrid->currentRow();
    QListWidgetItem* source = lbSourceColumns->currentItem();
    // Does nothing without a chosen source column, without a target row (-1), on the header row
    // (0) or on the grid that stands for no targets.
    if (!source || row < 1 || ColMappingsGrid->columnCount() < 2)
        return;
    // Replaces an earlier mapping of this target. The source column stays in the list, so it can
    // be mapped to several targets.
    setCell(ColMappingsGrid, row, 0, source->text());
}

void TdlgTxtDataImpSetup::bibUnMapClick() {
    const int row = ColMappingsGrid->currentRow();
    // The same limits as in bibMapClick, except that no source column is needed.
    if (row < 1 || ColMappingsGrid->columnCount() < 2)
        return;
    setCell(ColMappingsGrid, row, 0, QString());
}

void TdlgTxtDataImpSetup::btSeostaKoikClick() {
    if (ColMappingsGrid->columnCount() < 2)
        return;
    // Mappings made by hand are dropped as well, so the result depends on the names alone.
    for (int row = 1; row < ColMappingsGrid->rowCount(); ++row)
        setCell(ColMappingsGrid, row, 0, QString());
    const QStringList& header = m_reader->headerNames();
    // Header names and list entries are matched by position, so the loop stops at the shorter of
    // the two.
    for (int c = 0; c < header.size() && c < lbSourceColumns->count(); ++c) {
        for (int row = 1; row < ColMappingsGrid->rowCount(); ++row) {
            // Case is ignored, so "KOOD" matches "kood". A source column goes to the first target
            // row with its name; if two source columns share a name, the later one replaces the
            // earlier in that row.
            if (cellText(ColMappingsGrid, row, 1).compare(header.at(c), Qt::CaseInsensitive) == 0) {
                setCell(ColMappingsGrid, row, 0, lbSourceColumns->item(c)->text());
                break;
            }
        }
    }
}

// --- pages and the end ------------------------------------------------------

void TdlgTxtDataImpSetup::OnPrevNextPageClick(bool forward) {
    const int step = forward ? 1 : -1;
    // Hidden pages are skipped. From page 1 with page 2 hidden, a step forward finds nothing and
    // the page stays as it is.
    for (int i = APageControl1->currentIndex() + step; i >= 0 && i < APageControl1->count(); i += step) {
        if (APageControl1->isTabVisible(i)) {
            SetPage(i);
            return;
        }
    }
}

void TdlgTxtDataImpSetup::APageControl1Change() {
    const int current = APageControl1->currentIndex();
    btPrevPage->setEnabled(current > 0);
    bool next = false;
    // Looks for a visible page further on, so the next button is off on page 1 when the check page
    // is hidden.
    for (int i = current + 1; i < APageControl1->count(); ++i)
        next = next || APageControl1->isTabVisible(i);
    btNextPage->setEnabled(next);
}

void TdlgTxtDataImpSetup::SetPage(int index) {
    APageControl1->setCurrentIndex(index);
    // Qt signals a page change only when the index really changes; the direct call updates the
    // buttons in either case.
    APageControl1Change();
}

// The reverse of the constructor's reading: 0 for rbKood, 1 for rbNimetus and -1 when neither is
// checked, which is the value that disables the group.
int TdlgTxtDataImpSetup::existenceChoice() const {
    if (rbKood->isChecked())
        return 0;
    if (rbNimetus->isChecked())
        return 1;
    return -1;
}

// Writes the options and the mappings first, then closes the dialog only if the reader is active
// and at least one target is mapped. Otherwise it stays open on the page that needs attention.
void TdlgTxtDataImpSetup::bFinishClick() {
    if (m_existenceCheck)
        *m_existenceCheck = existenceChoice();
    if (m_warnIfExists)
        *m_warnIfExists = bWarningIfExists->isChecked();
    if (m_overwriteExisting)
        *m_overwriteExisting = bOverWriteExisting->isChecked();
    bool mapped = false;
    if (m_targets && !m_targets->isEmpty() && ColMappingsGrid->rowCount() > 1) {
        const QStringList& header = m_reader->headerNames();
        // Each target entry is rewritten as name=value. The name is read from the grid and not
        // from the list, so pressing the button again after an error does not add a second value
        // to an entry.
        for (int row = 1; row < ColMappingsGrid->rowCount() && row - 1 < m_targets->size(); ++row) {
            const QString source = cellText(ColMappingsGrid, row, 0);
            // Stays empty for a target without a mapping, or when its source text is no longer in
            // the column list; the entry then ends with the equals sign.
            QString value;
            if (!source.isEmpty()) {
                for (int c = 0; c < lbSourceColumns->count(); ++c) {
                    if (lbSourceColumns->item(c)->text() != source)
                        continue;
                    // Mode 0 stores the header name, any other mode the column index counted from
                    // 0. For the third column, listed as "3 - Hind", a target X becomes "X=Hind"
                    // in mode 0 and "X=2" otherwise.
                    value = m_mappingMode == 0 ? (c < header.size() ? header.at(c) : QString())
                                               : QString::number(c);
                    mapped = true;
                    break;
                }
            }
            (*m_targets)[row - 1] = cellText(ColMappingsGrid, row, 1) + u'=' + value;
        }
    }
    if (m_reader->GetIsActive() && mapped) {
        accept();
        return;
    }
    if (m_reader->GetIsActive()) {
        // The page is switched before the message appears, so the user sees the place to correct
        // behind it.
        SetPage(1);
        getUserDialogs().ShowMessage(MessageKind::Error, _("Veergude vastavused määramata"), windowTitle());
    } else {
        // Without an active reader the source comes first, whatever the mappings hold.
        SetPage(0);
        getUserDialogs().ShowMessage(MessageKind::Error, _("Lähtefail määramata"), windowTitle());
    }
}

} // namespace zq::ui
