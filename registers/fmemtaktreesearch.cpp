/*
 * Shows the rows of a caller's dataset as a tree with a search field and a details page, and hands
 * the chosen code and name back through two pointers. The dataset is the shared state: a handler
 * installed on it decides which rows pass, and the tree is built from those rows. Search turns the
 * typed text into the filter, works out the codes to show, refilters and rebuilds, in that order.
 * Between rebuilds the tree's current node and the dataset's cursor follow each other, with
 * m_following stopping the echo. Closing the window takes the handler off again.
 */
#include "registers/fmemtaktreesearch.h"

#include "core/db/dataset.h"
#include "core/util/translation.h"
#include "ui/framework/slot_guard.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace zq::util;

namespace zq::registers {

namespace {
const QString kKood = QStringLiteral("EMTAK_KOOD");
const QString kNimi = QStringLiteral("EMTAK_NIMI");
const QString kVanem = QStringLiteral("PARENTCODE");

// A field the dataset lacks reads as empty text. The trimming matters because codes serve as
// lookup keys: "01 " and "01" have to meet in m_items, parentOf and m_shownCodes.
QString text(zq::db::DataSet& ds, const QString& field) {
    const zq::db::Field* f = ds.findField(field);
    return f ? ds.value(field).toString().trimmed() : QString();
}

// Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one
// of them. Here eventFilter decides what Enter does.
QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}
} // namespace

// Both pointers may be null; otherwise they must stay valid until the window closes, because
// btOkClick writes through them. The start text is copied, as showEvent needs it only later.
TfmEmtakTreeSearch::TfmEmtakTreeSearch(QWidget* owner, zq::db::DataSet& dataSet, QString* code, QString* name)
    : QDialog(owner)
    , m_ds(dataSet)
    , m_code(code)
    , m_name(name) {
    setObjectName(QStringLiteral("fmEmtakTreeSearch"));
    setWindowTitle(_("EMTAK klassifikaatorid"));
    buildLayout();
    m_startText = code ? code->trimmed() : QString();
    if (m_ds.isActive() && !m_ds.isEmpty())
        m_ds.first();
    // m_filter is still empty, so the handler lets every row through at first. It captures this
    // and therefore must be removed before the window is gone.
    m_ds.onFilterRecord = [this](zq::db::DataSet& ds, bool& accept) { accept = acceptsRow(ds); };
    m_filterInstalled = true;
    m_ds.setFiltered(true);
    if (!m_ds.isActive())
        m_ds.open();
    // Connected after the opening, so that no scroll reported by it reaches datasetMoved while
    // there are no nodes. rebuildTree ends with that call itself.
    connect(&m_ds, &zq::db::DataSet::scrolled, this,
            [this] { zq::ui::runGuarded([this] { datasetMoved(); }); });
    rebuildTree();
}

// Covers a window destroyed without passing through done, which does the same work and lowers the
// flag.
TfmEmtakTreeSearch::~TfmEmtakTreeSearch() {
    if (m_filterInstalled) {
        m_ds.onFilterRecord = nullptr;
        m_ds.refilter();
    }
}

void TfmEmtakTreeSearch::buildLayout() {
    auto* top = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    auto* label = new QLabel(_("Otsitav:"), this);
    edOtsi = new QLineEdit(this);
    edOtsi->setObjectName(QStringLiteral("edOtsi"));
    label->setBuddy(edOtsi);
    btOtsi = button(this, "btOtsi", _("O&tsi"));
    btPuhasta = button(this, "btPuhasta", _("&Puhasta"));
    search->addWidget(label);
    search->addWidget(edOtsi, 1);
    search->addWidget(btOtsi);
    search->addWidget(btPuhasta);
    top->addLayout(search);

    pcPages = new QTabWidget(this);
    pcPages->setObjectName(QStringLiteral("pcPages"));
    tvEmtak = new QTreeWidget(pcPages);
    tvEmtak->setObjectName(QStringLiteral("tvEmtak"));
    tvEmtak->setHeaderLabels({_("Kood"), _("Nimetus")});
    tvEmtak->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvEmtak->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    pcPages->addTab(tvEmtak, _("Nimekiri"));
    auto* details = new QWidget(pcPages);
    auto* form = new QFormLayout(details);
    edKood = new QLineEdit(details);
    edKood->setObjectName(QStringLiteral("edKood"));
    edKood->setReadOnly(true);
    edNimi = new QLineEdit(details);
    edNimi->setObjectName(QStringLiteral("edNimi"));
    edNimi->setReadOnly(true);
    mmSelgitus = new QPlainTextEdit(details);
    mmSelgitus->setObjectName(QStringLiteral("mmSelgitus"));
    mmValistused = new QPlainTextEdit(details);
    mmValistused->setObjectName(QStringLiteral("mmValistused"));
    mmSisaldab = new QPlainTextEdit(details);
    mmSisaldab->setObjectName(QStringLiteral("mmSisaldab"));
    for (QPlainTextEdit* m : {mmSelgitus, mmValistused, mmSisaldab})
        m->setReadOnly(true);
    form->addRow(_("Kood:"), edKood);
    form->addRow(_("Nimi:"), edNimi);
    form->addRow(_("Selgitus:"), mmSelgitus);
    form->addRow(_("Välistused:"), mmValistused);
    form->addRow(_("Sisaldab:"), mmSisaldab);
    pcPages->addTab(details, _("Detailinfo"));
    top->addWidget(pcPages, 1);

    auto* bottom = new QHBoxLayout;
    btFirst = button(this, "btFirst", QStringLiteral("|<"));
    btPrior = button(this, "btPrior", QStringLiteral("<"));
    btNext = button(this, "btNext", QStringLiteral(">"));
    btLast = button(this, "btLast", QStringLiteral(">|"));
    for (QPushButton* b : {btFirst, btPrior, btNext, btLast})
        bottom->addWidget(b);
    bottom->addStretch(1);
    btOk = button(this, "btOk", _("&OK"));
    btCancel = button(this, "btCancel", _("&Cancel"));
    bottom->addWidget(btOk);
    bottom->addWidget(btCancel);
    top->addLayout(bottom);
    resize(640, 480);

    zq::ui::connectGuarded(btOtsi, &QPushButton::clicked, this, &TfmEmtakTreeSearch::Search);
    zq::ui::connectGuarded(btPuhasta, &QPushButton::clicked, this, [this] { edOtsi->clear(); });
    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TfmEmtakTreeSearch::btOkClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    zq::ui::connectGuarded(btFirst, &QPushButton::clicked, this, [this] { m_ds.first(); });
    zq::ui::connectGuarded(btPrior, &QPushButton::clicked, this, [this] { m_ds.prior(); });
    zq::ui::connectGuarded(btNext, &QPushButton::clicked, this, [this] { m_ds.next(); });
    zq::ui::connectGuarded(btLast, &QPushButton::clicked, this, [this] { m_ds.last(); });
    // textEdited comes from the user's typing, not from setText or clear. Nothing has been chosen
    // for the new text yet, so the next Enter searches instead of accepting.
    connect(edOtsi, &QLineEdit::textEdited, this, [this] { m_choiceMade = false; });
    connect(tvEmtak, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        zq::ui::runGuarded([this, item] { treeCurrentChanged(item); });
    });
    connect(tvEmtak, &QTreeWidget::itemDoubleClicked, this,
            [this] { zq::ui::runGuarded([this] { btOkClick(); }); });
    // Enter and the keys passed on to the tree are seen before any control.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// With a filter set, the answer comes from the codes collectShownCodes gathered and not from the
// filter text, so that set must be ready before the dataset is refiltered.
bool TfmEmtakTreeSearch::acceptsRow(zq::db::DataSet& ds) const {
    return m_filter.isEmpty() || m_shownCodes.contains(text(ds, kKood));
}

// A class is shown when its code begins with the filter or its path of
// names contains it; its ancestors are shown too, so that it hangs in the
// tree where it belongs.
void TfmEmtakTreeSearch::collectShownCodes() {
    m_shownCodes.clear();
    QHash<QString, QString> parentOf;
    QStringList matching;
    const QString filter = m_filter;
    // An empty m_filter makes acceptsRow pass every row, so the walk sees the whole classification
    // and not just the previous search's result. The filter is put back at the end, but the caller
    // must refilter before it takes effect.
    m_filter.clear();
    m_ds.refilter();
    m_ds.disableControls();
    for (m_ds.first(); !m_ds.eof(); m_ds.next()) {
        const QString code = text(m_ds, kKood);
        parentOf.insert(code, text(m_ds, kVanem));
        if (code.toUpper().startsWith(filter) ||
            text(m_ds, QStringLiteral("PATH_NAME")).toUpper().contains(filter))
            matching << code;
    }
    m_ds.enableControls();
    for (QString code : matching) {
        // Climbs from each match towards the root. With rows A, 01 under A and 011 under 01, the
        // filter "011" matches 011, and the climb adds 01 and A. A code already in the set ends
        // the climb, since the way up from it has been taken before; this also stops a circle of
        // parents.
        for (int depth = 0; depth < 20 && !code.isEmpty() && !m_shownCodes.contains(code); ++depth) {
            m_shownCodes.insert(code);
            code = parentOf.value(code);
        }
    }
    m_filter = filter;
}

// Every shown row is a node; a node whose parent is shown hangs below it.
void TfmEmtakTreeSearch::rebuildTree() {
    // Clearing the tree and walking the dataset would otherwise set off treeCurrentChanged and
    // datasetMoved in the middle of the rebuild.
    m_following = true;
    tvEmtak->clear();
    // The nodes these pointers refer to were deleted by the clear above.
    m_items.clear();
    // Nodes are made in one pass and linked in a second, because a child may come before its
    // parent in the dataset.
    QList<QPair<QTreeWidgetItem*, QString>> parents;
    if (m_ds.isActive()) {
        m_ds.disableControls();
        const int at = m_ds.recNo();
        for (m_ds.first(); !m_ds.eof(); m_ds.next()) {
            const QString code = text(m_ds, kKood);
            auto* item = new QTreeWidgetItem(QStringList{code, text(m_ds, kNimi)});
            m_items.insert(code, item);
            parents.append({item, text(m_ds, kVanem)});
        }
        // The walk left the cursor at the end. It goes back to the remembered position, or to the
        // first row when that position does not exist.
        if (at >= 0 && at < m_ds.fetchedCount())
            m_ds.setRecNo(at);
        else if (!m_ds.isEmpty())
            m_ds.first();
        m_ds.enableControls();
    }
    for (const auto& [item, parent] : parents) {
        // A row with no parent, with itself as parent or with a parent that is not shown becomes a
        // top-level node.
        QTreeWidgetItem* up = parent.isEmpty() || parent == item->text(0) ? nullptr : m_items.value(parent);
        if (up)
            up->addChild(item);
        else
            tvEmtak->addTopLevelItem(item);
    }
    tvEmtak->sortItems(0, Qt::AscendingOrder);
    if (!m_filter.isEmpty())
        tvEmtak->expandAll();
    m_following = false;
    // Must come after the flag is lowered, or it would return at once. It selects the current
    // row's node and fills the details.
    datasetMoved();
}

void TfmEmtakTreeSearch::treeCurrentChanged(QTreeWidgetItem* item) {
    if (m_following || !item)
        return;
    // A scroll reported by locate must not come back through datasetMoved and set the node again.
    // With that handler muted, the details are refreshed here directly.
    m_following = true;
    const QString code = item->text(0);
    if (text(m_ds, kKood) != code)
        m_ds.locate(kKood, code);
    m_following = false;
    showDetails();
}

void TfmEmtakTreeSearch::datasetMoved() {
    if (m_following)
        return;
    if (m_ds.isActive() && !m_ds.isEmpty()) {
        // A row without a node leaves the selection as it was; the details still change to that
        // row.
        if (QTreeWidgetItem* item = m_items.value(text(m_ds, kKood))) {
            m_following = true;
            tvEmtak->setCurrentItem(item);
            tvEmtak->scrollToItem(item);
            m_following = false;
        }
    }
    showDetails();
}

void TfmEmtakTreeSearch::showDetails() {
    const bool row = m_ds.isActive() && !m_ds.isEmpty();
    edKood->setText(row ? text(m_ds, kKood) : QString());
    edNimi->setText(row ? text(m_ds, kNimi) : QString());
    mmSelgitus->setPlainText(row ? text(m_ds, QStringLiteral("EXSPLANATION_ET")) : QString());
    mmValistused->setPlainText(row ? text(m_ds, QStringLiteral("EXCLUDED_ET")) : QString());
    mmSisaldab->setPlainText(row ? text(m_ds, QStringLiteral("INCLUDED_ET")) : QString());
}

// Setting the current node runs treeCurrentChanged, which moves the dataset to the code.
// scrollToItem then reopens the ancestors that collapseAll closed. An unknown code leaves no node
// current.
void TfmEmtakTreeSearch::focusCode(const QString& code) {
    QTreeWidgetItem* item = m_items.value(code);
    tvEmtak->collapseAll();
    tvEmtak->setCurrentItem(item);
    if (item)
        tvEmtak->scrollToItem(item);
}

void TfmEmtakTreeSearch::Search() {
    // collectShownCodes converts only the row's side to upper case and relies on the filter having
    // been converted here.
    const QString wanted = edOtsi->text().toUpper();
    if (wanted == m_filter)
        return;
    m_filter = wanted;
    // Kept as text, because rebuildTree deletes the node.
    const QString remembered = tvEmtak->currentItem() ? tvEmtak->currentItem()->text(0) : QString();
    if (!m_filter.isEmpty())
        collectShownCodes();
    m_ds.refilter();
    rebuildTree();
    if (!remembered.isEmpty() && m_items.contains(remembered))
        m_ds.locate(kKood, remembered);
    m_choiceMade = true;
    if (m_ds.isActive() && !m_ds.isEmpty()) {
        if (!tvEmtak->currentItem() && tvEmtak->topLevelItemCount() > 0)
            tvEmtak->setCurrentItem(tvEmtak->topLevelItem(0));
        pcPages->setCurrentWidget(tvEmtak);
        tvEmtak->setFocus();
    }
}

void TfmEmtakTreeSearch::btOkClick() {
    QTreeWidgetItem* item = tvEmtak->currentItem();
    if (!item)
        return;
    const QString code = item->text(0);
    // The name is read from the dataset and not from the node, so the cursor must stand on the
    // chosen row. It is read before accept, which leads to done, where the rows are refiltered.
    if (text(m_ds, kKood) != code)
        m_ds.locate(kKood, code);
    const QString name = m_ds.value(kNimi).toString();
    if (m_code)
        *m_code = code;
    if (m_name)
        *m_name = name;
    accept();
}

void TfmEmtakTreeSearch::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window can be shown more than once; the start text applies only the first time.
    if (m_shown)
        return;
    m_shown = true;
    if (m_startText.isEmpty())
        return;
    zq::ui::runGuarded([this] {
        // A start text that is a known code is focused in the unfiltered tree, and Enter accepts
        // it at once. Other text, such as part of a name, goes into the search field and is
        // searched.
        if (m_items.contains(m_startText)) {
            focusCode(m_startText);
            m_choiceMade = true;
            tvEmtak->setFocus();
        } else {
            edOtsi->setText(m_startText);
            Search();
        }
    });
}

bool TfmEmtakTreeSearch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // The keypad modifier is not tested, so Enter on the numeric keypad counts as plain too.
    const bool plain = !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (enter && plain && !qobject_cast<QPushButton*>(watched)) {
        zq::ui::runGuarded([this] {
            if (m_choiceMade)
                btOkClick();
            else
                Search();
        });
        return true;
    }
    const bool onTree = watched == tvEmtak || watched == tvEmtak->viewport();
    // A key the control ignores travels on to its parents, which are watched as well; the focus
    // test forwards it only once. The copy passes this filter again with the tree as its target,
    // and onTree keeps it from being forwarded a second time.
    if (!enter && !onTree && watched == QApplication::focusWidget()) {
        // The tree sees the key too (its incremental search and moves); the
        // focused control still gets it.
        QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
        QApplication::sendEvent(tvEmtak, &copy);
        // Set before the focused control gets the key. A letter typed in edOtsi then fires
        // textEdited, which lowers the flag, so Enter searches; an arrow key edits nothing, so
        // Enter takes the node.
        m_choiceMade = true;
    }
    return QDialog::eventFilter(watched, event);
}

// OK, Cancel and the window's close button all end here. Lowering the flag keeps the destructor
// from repeating the work.
void TfmEmtakTreeSearch::done(int result) {
    if (m_filterInstalled) {
        m_ds.onFilterRecord = nullptr;
        m_ds.refilter();
        m_filterInstalled = false;
    }
    QDialog::done(result);
}

} // namespace zq::registers
