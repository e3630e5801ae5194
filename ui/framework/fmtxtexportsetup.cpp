#include "ui/framework/fmtxtexportsetup.h"

#include "core/util/language.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/txtexport.h"

#include <QCheckBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

using namespace zq::util;

namespace zq::ui {

namespace {

constexpr int kTagRole = Qt::UserRole + 1;

} // namespace

// --- the column list -------------------------------------------------------------

TExportColumnListBox::TExportColumnListBox(TExportColumnDropHandler& handler, QWidget* parent)
    : QListWidget(parent)
    , m_handler(handler) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

void TExportColumnListBox::startDrag(Qt::DropActions supportedActions) {
    draggedRow = currentRow();
    QListWidget::startDrag(supportedActions);
    draggedRow = -1;
}

void TExportColumnListBox::dragEnterEvent(QDragEnterEvent* event) {
    if (event->source() == this)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TExportColumnListBox::dragMoveEvent(QDragMoveEvent* event) {
    const int target = indexAt(event->position().toPoint()).row();
    if (event->source() == this && m_handler.canDropColumn(target))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TExportColumnListBox::dropEvent(QDropEvent* event) {
    const int target = indexAt(event->position().toPoint()).row();
    if (event->source() != this || !m_handler.canDropColumn(target)) {
        event->ignore();
        return;
    }
    m_handler.dropColumn(target);
    // The dialog has moved the line; a "move" answer would make the view
    // remove the dragged line a second time.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

// --- the base dialog -------------------------------------------------------------

TfmBaasTxtExportSetup::TfmBaasTxtExportSetup(QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("fmBaasTxtExportSetup"));
    setWindowTitle(QStringLiteral("Ekspordi seadistused"));
    auto* layout = new QVBoxLayout(this);
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    layout->addWidget(Panel2);
    buildLists();
    layout->addWidget(Splitter1, 1);
    cbGroupLineBreaks = new QCheckBox(QStringLiteral("tabelid hierarhiliselt, eraldi ridadel"), this);
    cbGroupLineBreaks->setObjectName(QStringLiteral("cbGroupLineBreaks"));
    cbGroupLineBreaks->hide();
    layout->addWidget(cbGroupLineBreaks);
    buildPopup();
    buildButtons();
    layout->addWidget(panButtons);

    connect(lbColumns, &QListWidget::itemChanged, this, &TfmBaasTxtExportSetup::onColumnChanged);
    zq::ui::connectGuarded(lbGroups, &QListWidget::itemChanged, this, &TfmBaasTxtExportSetup::onGroupChanged);
    connect(lbColumns, &QWidget::customContextMenuRequested, this,
            &TfmBaasTxtExportSetup::onColumnsContextMenu);

    tlkLanguage1 = new TtlkLanguage(this);
    tlkLanguage1->setObjectName(QStringLiteral("tlkLanguage1"));
    resize(560, 420);
}

void TfmBaasTxtExportSetup::buildLists() {
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    panColumns = new QWidget(Splitter1);
    panColumns->setObjectName(QStringLiteral("panColumns"));
    auto* columnsLayout = new QVBoxLayout(panColumns);
    columnsLayout->setContentsMargins(0, 0, 0, 0);
    Panel4 = new QLabel(QStringLiteral(" Tabelid ja tabeliveerud:"), panColumns);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    lbColumns = new TExportColumnListBox(*this, panColumns);
    lbColumns->setObjectName(QStringLiteral("lbColumns"));
    lbColumns->setContextMenuPolicy(Qt::CustomContextMenu);
    columnsLayout->addWidget(Panel4);
    columnsLayout->addWidget(lbColumns);
    lbGroups = new QListWidget(Splitter1);
    lbGroups->setObjectName(QStringLiteral("lbGroups"));
}

void TfmBaasTxtExportSetup::buildPopup() {
    popColumns = new QMenu(this);
    popColumns->setObjectName(QStringLiteral("popColumns"));
    const std::pair<const char*, const char*> items[] = {
        {"Gruppvalikik1", "Grupp: vali kõik"},
        {"Gruppeemaldakik1", "Grupp: eemalda kõik"},
        {"Gruppvalikvastupidiseks1", "Grupp: valik vastupidiseks"},
    };
    int tag = 1;
    for (const auto& [name, text] : items) {
        QAction* action = popColumns->addAction(QString::fromUtf8(text));
        action->setObjectName(QString::fromLatin1(name));
        action->setData(tag);
        zq::ui::connectGuarded(action, &QAction::triggered, this, [this, tag] { Gruppvalikik1Click(tag); });
        ++tag;
    }
}

void TfmBaasTxtExportSetup::buildButtons() {
    panButtons = new QWidget(this);
    panButtons->setObjectName(QStringLiteral("panButtons"));
    auto* buttons = new QHBoxLayout(panButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    btOk = new QPushButton(QStringLiteral("&OK"), panButtons);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setDefault(true);
    btCancel = new QPushButton(zq::util::_("&Cancel"), panButtons);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TfmBaasTxtExportSetup::btOkClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmBaasTxtExportSetup::~TfmBaasTxtExportSetup() = default;

void TfmBaasTxtExportSetup::Loaded() {
    if (m_loaded)
        return;
    m_loaded = true;
    tlkLanguage1->Loaded();
}

void TfmBaasTxtExportSetup::showEvent(QShowEvent* event) {
    Loaded();
    QDialog::showEvent(event);
}

bool TfmBaasTxtExportSetup::GroupLineBreaks() const {
    return cbGroupLineBreaks->isChecked();
}

void TfmBaasTxtExportSetup::setLists(const TxtExportSetupLists& lists) {
    m_lists = lists;
    refreshGroups();
    refreshColumns();
}

void TfmBaasTxtExportSetup::ClearColumns() {
    m_lists.ClearColumns();
    refreshGroups();
    refreshColumns();
}

void TfmBaasTxtExportSetup::AddGroupItem(const QString& caption, int level, bool enabled, bool checked) {
    m_lists.AddGroupItem(caption, level, enabled, checked);
    refreshGroups();
    refreshColumns();
}

void TfmBaasTxtExportSetup::AddColumnItem(const QString& caption, const QString& fieldName, bool checked,
                                          int level, const QString& displayName) {
    m_lists.AddColumnItem(caption, fieldName, checked, level, displayName);
    refreshColumns();
}

void TfmBaasTxtExportSetup::lbGroupsClickCheck() {
    m_lists.applyGroupRule();
    refreshEnabled();
}

bool TfmBaasTxtExportSetup::CheckSettings() {
    if (panColumns->isHidden())
        return true;
    if (m_lists.hasChosenColumn())
        return true;
    getUserDialogs().ShowMessage(MessageKind::Warning, _("Ühtegi veergu pole valitud"), QString());
    return false;
}

void TfmBaasTxtExportSetup::btOkClick() {
    if (CheckSettings())
        accept();
}

void TfmBaasTxtExportSetup::refreshGroups() {
    m_refreshing = true;
    lbGroups->clear();
    for (const TxtExportGroupItem& g : m_lists.groups) {
        auto* item = new QListWidgetItem(g.caption, lbGroups);
        item->setData(Qt::UserRole, g.level);
        Qt::ItemFlags flags = Qt::ItemIsUserCheckable | Qt::ItemIsSelectable;
        if (g.enabled)
            flags |= Qt::ItemIsEnabled;
        item->setFlags(flags);
        item->setCheckState(g.checked ? Qt::Checked : Qt::Unchecked);
    }
    m_refreshing = false;
}

void TfmBaasTxtExportSetup::refreshColumns() {
    m_refreshing = true;
    const int current = lbColumns->currentRow();
    lbColumns->clear();
    for (const TxtExportColumnLine& line : m_lists.lines) {
        auto* item = new QListWidgetItem(line.caption, lbColumns);
        if (line.isHeading()) {
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
            item->setFlags(Qt::ItemIsEnabled);
            continue;
        }
        item->setData(kTagRole, line.info->Level);
        item->setCheckState(line.checked ? Qt::Checked : Qt::Unchecked);
    }
    m_refreshing = false;
    refreshEnabled();
    if (current >= 0 && current < lbColumns->count())
        lbColumns->setCurrentRow(current);
}

void TfmBaasTxtExportSetup::refreshEnabled() {
    m_refreshing = true;
    for (int i = 0; i < m_lists.lines.size() && i < lbColumns->count(); ++i) {
        const TxtExportColumnLine& line = m_lists.lines[i];
        if (line.isHeading())
            continue;
        Qt::ItemFlags flags = Qt::ItemIsUserCheckable | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
        if (line.enabled)
            flags |= Qt::ItemIsEnabled;
        lbColumns->item(i)->setFlags(flags);
    }
    m_refreshing = false;
}

void TfmBaasTxtExportSetup::onColumnChanged(QListWidgetItem* item) {
    if (m_refreshing)
        return;
    const int row = lbColumns->row(item);
    if (row >= 0 && row < m_lists.lines.size() && !m_lists.lines[row].isHeading())
        m_lists.lines[row].checked = item->checkState() == Qt::Checked;
}

void TfmBaasTxtExportSetup::onGroupChanged(QListWidgetItem* item) {
    if (m_refreshing)
        return;
    const int row = lbGroups->row(item);
    if (row < 0 || row >= m_lists.groups.size())
        return;
    const bool checked = item->checkState() == Qt::Checked;
    if (m_lists.groups[row].checked == checked)
        return;
    m_lists.groups[row].checked = checked;
    lbGroupsClickCheck();
}

void TfmBaasTxtExportSetup::onColumnsContextMenu(const QPoint& pos) {
    m_popupLine = lbColumns->indexAt(pos).row();
    popColumns->popup(lbColumns->viewport()->mapToGlobal(pos));
}

void TfmBaasTxtExportSetup::Gruppvalikik1Click(int tag) {
    m_lists.groupCommand(m_popupLine, tag);
    refreshColumns();
}

void TfmBaasTxtExportSetup::lbColumnsStartDrag(int row) {
    lbColumns->draggedRow =
        row >= 0 && row < m_lists.lines.size() && !m_lists.lines[row].isHeading() ? row : -1;
}

bool TfmBaasTxtExportSetup::lbColumnsDragOver(int target) const {
    return m_lists.canMoveColumn(lbColumns->draggedRow, target);
}

void TfmBaasTxtExportSetup::lbColumnsDragDrop(int target) {
    if (m_lists.MoveColumn(lbColumns->draggedRow, target)) {
        refreshColumns();
        lbColumns->setCurrentRow(target);
    }
}

// --- the file export's dialog ----------------------------------------------------

TfmTxtExportSetup::TfmTxtExportSetup(QWidget* owner, TdmTxtExport* module)
    : TfmBaasTxtExportSetup(owner)
    , m_module(module) {
    setObjectName(QStringLiteral("fmTxtExportSetup"));
    buildDestination();
    buildSaveDialog();
    btFormatSettings = new QPushButton(QStringLiteral("Eraldajad"), panButtons);
    btFormatSettings->setObjectName(QStringLiteral("btFormatSettings"));
    btFormatSettings->setEnabled(m_module != nullptr);
    static_cast<QHBoxLayout*>(panButtons->layout())->insertWidget(0, btFormatSettings);
    cbGroupLineBreaks->show();

    zq::ui::connectGuarded(btnSelectFileName, &QPushButton::clicked, this,
                           &TfmTxtExportSetup::btnSelectFileNameClick);
    connect(cbCopyToClipBoard, &QCheckBox::toggled, this, &TfmTxtExportSetup::cbCopyToClipBoardClick);
    zq::ui::connectGuarded(btFormatSettings, &QPushButton::clicked, this,
                           &TfmTxtExportSetup::btFormatSettingsClick);
    Loaded();
}

void TfmTxtExportSetup::buildDestination() {
    auto* grid = new QGridLayout(Panel2);
    grid->setContentsMargins(0, 0, 0, 0);
    Label1 = new QLabel(QStringLiteral("Failinimi"), Panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    edDestFileName = new QLineEdit(Panel2);
    edDestFileName->setObjectName(QStringLiteral("edDestFileName"));
    btnSelectFileName = new QPushButton(QStringLiteral("..."), Panel2);
    btnSelectFileName->setObjectName(QStringLiteral("btnSelectFileName"));
    cbAddToFileEnd = new QCheckBox(QStringLiteral("Lisa faili lõppu"), Panel2);
    cbAddToFileEnd->setObjectName(QStringLiteral("cbAddToFileEnd"));
    cbCopyToClipBoard = new QCheckBox(QStringLiteral("Kopeeri tulemus lõikelauale"), Panel2);
    cbCopyToClipBoard->setObjectName(QStringLiteral("cbCopyToClipBoard"));
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(edDestFileName, 0, 1);
    grid->addWidget(btnSelectFileName, 0, 2);
    grid->addWidget(cbAddToFileEnd, 1, 1);
    grid->addWidget(cbCopyToClipBoard, 2, 1);
}

void TfmTxtExportSetup::buildSaveDialog() {
    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setFileMode(QFileDialog::AnyFile);
    SaveDialog1->setDefaultSuffix(QStringLiteral("csv"));
    SaveDialog1->setNameFilters({QStringLiteral("Text CSV (*.csv *.txt)"), QStringLiteral("All files (*)")});
    SaveDialog1->setOption(QFileDialog::DontUseNativeDialog, true);
    SaveDialog1->setSizeGripEnabled(true);
}

TfmTxtExportSetup::~TfmTxtExportSetup() = default;

void TfmTxtExportSetup::btnSelectFileNameClick() {
    const QString name = edDestFileName->text().trimmed();
    if (name.isEmpty()) {
        if (!initialFolder().isEmpty())
            SaveDialog1->setDirectory(initialFolder());
        SaveDialog1->selectFile(initialFileName());
    } else {
        const QFileInfo info(name);
        if (info.isAbsolute())
            SaveDialog1->setDirectory(info.absolutePath());
        SaveDialog1->selectFile(name);
    }
    if (SaveDialog1->exec() != QDialog::Accepted)
        return;
    const QStringList chosen = SaveDialog1->selectedFiles();
    if (!chosen.isEmpty())
        edDestFileName->setText(QDir::toNativeSeparators(chosen.front()));
}

void TfmTxtExportSetup::setInitialFileName(const QString& name) {
    TfmBaasTxtExportSetup::setInitialFileName(name);
    const QString current = edDestFileName->text().trimmed();
    if (!current.isEmpty() && current != m_proposed)
        return;
    QString proposal;
    if (!name.trimmed().isEmpty()) {
        proposal = name.trimmed();
        if (!proposal.contains(u'.'))
            proposal += u'.' + SaveDialog1->defaultSuffix();
        if (!initialFolder().isEmpty())
            proposal = QDir(initialFolder()).filePath(proposal);
        proposal = QDir::toNativeSeparators(proposal);
    }
    edDestFileName->setText(proposal);
    m_proposed = proposal;
}

void TfmTxtExportSetup::cbCopyToClipBoardClick() {
    const bool enabled = !cbCopyToClipBoard->isChecked();
    edDestFileName->setEnabled(enabled);
    btnSelectFileName->setEnabled(enabled);
    cbAddToFileEnd->setEnabled(enabled);
    Label1->setEnabled(enabled);
}

void TfmTxtExportSetup::btFormatSettingsClick() {
    if (m_module)
        m_module->EditSeparators();
}

bool TfmTxtExportSetup::CheckSettings() {
    if (!TfmBaasTxtExportSetup::CheckSettings())
        return false;
    if (cbCopyToClipBoard->isChecked())
        return true;
    const QString name = edDestFileName->text().trimmed();
    if (name.isEmpty()) {
        getUserDialogs().ShowMessage(MessageKind::Warning, QStringLiteral("Failinimi määramata"), QString());
        return false;
    }
    if (!QFileInfo(name).fileName().contains(u'.'))
        edDestFileName->setText(name + u'.' + SaveDialog1->defaultSuffix());
    return true;
}

void TfmTxtExportSetup::HideLowerPanel() {
    const int height = Splitter1->sizeHint().height() + cbGroupLineBreaks->sizeHint().height();
    panColumns->hide();
    Splitter1->hide();
    cbGroupLineBreaks->hide();
    resize(width(), std::max(minimumSizeHint().height(), this->height() - height));
}

TxtExportDestination TfmTxtExportSetup::Destination() const {
    TxtExportDestination d;
    d.fileName = edDestFileName->text().trimmed();
    d.addToFileEnd = cbAddToFileEnd->isChecked();
    d.copyToClipBoard = cbCopyToClipBoard->isChecked();
    d.groupLineBreaks = cbGroupLineBreaks->isChecked();
    return d;
}

} // namespace zq::ui
