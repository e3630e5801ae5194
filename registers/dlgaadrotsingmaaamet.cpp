#include "registers/dlgaadrotsingmaaamet.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/memdataset.h"
#include "core/db/ui/lookupcombobinding.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "registers/address_services.h"
#include "ui/framework/slot_guard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using zq::db::DataSetModel;
using zq::db::DataSource;

namespace zq::registers {

namespace {

const char* const kFeatureKinds[] = {"EHAK", "TANAV", "EHITISHOONE", "KATASTRIYKSUS", "VAIKEKOHT"};

} // namespace

TdlgAadrOtsingMaaAmet::TdlgAadrOtsingMaaAmet(QWidget* owner, TAddressServices& services,
                                             bool showPostalCodeOption, bool showFilters, bool autoSearch,
                                             const QString& searchText)
    : QDialog(owner)
    , m_services(services) {
    setObjectName(QStringLiteral("dlgAadrOtsingMaaAmet"));
    setWindowTitle(QStringLiteral("Maa-ameti aadressiotsing"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);
    resize(640, 360);
    buildWindow(showFilters);
    if (!searchText.isEmpty()) {
        edOtsitav->setText(searchText);
        m_autoSearch = autoSearch;
    }
    cbOtsiPostiIndeks->setChecked(true);
    cbOtsiPostiIndeks->setVisible(showPostalCodeOption);
    m_resultsCurrent = false;
}

TdlgAadrOtsingMaaAmet::~TdlgAadrOtsingMaaAmet() {
    // The grid and the chooser let go of the module's datasets first.
    m_model->setDataSet(nullptr);
    dsKorterid->setDataSet(nullptr);
}

void TdlgAadrOtsingMaaAmet::buildWindow(bool showFilters) {
    auto* outer = new QVBoxLayout(this);

    auto* filters = new QHBoxLayout;
    auto* lbAadress = new QLabel(QStringLiteral("&Aadress"), this);
    edOtsitav = new QLineEdit(this);
    edOtsitav->setObjectName(QStringLiteral("edOtsitav"));
    lbAadress->setBuddy(edOtsitav);
    cbAinultUnikaalsed = new QCheckBox(QStringLiteral("Ainult unikaalsed hooned"), this);
    cbAinultUnikaalsed->setObjectName(QStringLiteral("cbAinultUnikaalsed"));
    cblbFeatures = new QListWidget(this);
    cblbFeatures->setObjectName(QStringLiteral("cblbFeatures"));
    cblbFeatures->setFlow(QListView::TopToBottom);
    cblbFeatures->setWrapping(true); // two columns in its height
    cblbFeatures->setFixedSize(230, 64);
    for (const char* kind : kFeatureKinds) {
        auto* item = new QListWidgetItem(QString::fromLatin1(kind), cblbFeatures);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    cbOtsiAjaloolisedAadressid = new QCheckBox(QStringLiteral("Otsi ajaloolisi aadresse"), this);
    cbOtsiAjaloolisedAadressid->setObjectName(QStringLiteral("cbOtsiAjaloolisedAadressid"));
    cbOtsiAjaloolisedAadressid->setChecked(true);
    btOtsi = new QPushButton(QStringLiteral("O&tsi"), this);
    btOtsi->setObjectName(QStringLiteral("btOtsi"));
    auto* textColumn = new QVBoxLayout;
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(lbAadress);
    textRow->addWidget(edOtsitav, 1);
    textColumn->addLayout(textRow);
    textColumn->addWidget(cbAinultUnikaalsed);
    textColumn->addWidget(cbOtsiAjaloolisedAadressid);
    textColumn->addStretch();
    filters->addLayout(textColumn, 1);
    filters->addWidget(cblbFeatures);
    filters->addWidget(btOtsi, 0, Qt::AlignTop);
    outer->addLayout(filters);
    if (!showFilters) {
        // Without the filters the row is the search edit alone, widened by
        // the kind list's width.
        cbAinultUnikaalsed->hide();
        cblbFeatures->hide();
        cbOtsiAjaloolisedAadressid->hide();
        textColumn->setSpacing(2);
    }

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    m_model = new DataSetModel(DBGrid1);
    m_model->setReadOnly(true);
    DBGrid1->setModel(m_model);
    outer->addWidget(DBGrid1, 1);

    auto* buttons = new QHBoxLayout;
    btOk = new QPushButton(QStringLiteral("&OK"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btCancel = new QPushButton(zq::util::_("&Cancel"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    lbKorter = new QLabel(QStringLiteral("&Korter:"), this);
    lbKorter->setObjectName(QStringLiteral("lbKorter"));
    dblcbKorteriValik = new QComboBox(this);
    dblcbKorteriValik->setObjectName(QStringLiteral("dblcbKorteriValik"));
    dblcbKorteriValik->setMinimumWidth(90);
    lbKorter->setBuddy(dblcbKorteriValik);
    cbOtsiPostiIndeks = new QCheckBox(QStringLiteral("Otsi postiindeks"), this);
    cbOtsiPostiIndeks->setObjectName(QStringLiteral("cbOtsiPostiIndeks"));
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    buttons->addSpacing(12);
    buttons->addWidget(lbKorter);
    buttons->addWidget(dblcbKorteriValik);
    buttons->addWidget(cbOtsiPostiIndeks);
    buttons->addStretch();
    outer->addLayout(buttons);
    lbKorter->hide();
    dblcbKorteriValik->hide();

    dsKorterid = new DataSource(this);
    m_apartmentBinding =
        new zq::db::LookupComboBinding(dblcbKorteriValik, nullptr, QString(), dsKorterid,
                                       QStringLiteral("KorteriNr"), QStringLiteral("KorteriNr"), this);

    zq::ui::connectGuarded(btOtsi, &QPushButton::clicked, this, &TdlgAadrOtsingMaaAmet::btOtsiClick);
    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TdlgAadrOtsingMaaAmet::btOkClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    zq::ui::connectGuarded(DBGrid1, &QTableView::doubleClicked, this, &TdlgAadrOtsingMaaAmet::btOkClick);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!m_syncing && current.isValid())
                    m_model->setCurrentRow(current.row());
            });
    connect(m_model, &DataSetModel::currentRowChanged, this, [this] { syncGridToList(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { syncGridToList(); });

    auto stale = [this] { m_resultsCurrent = false; };
    connect(edOtsitav, &QLineEdit::textChanged, this, stale);
    connect(cbAinultUnikaalsed, &QCheckBox::toggled, this, stale);
    connect(cbOtsiAjaloolisedAadressid, &QCheckBox::toggled, this, stale);
    connect(cblbFeatures, &QListWidget::itemChanged, this, stale);

    // The window sees its keys before the focused control does.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void TdlgAadrOtsingMaaAmet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_autoSearch && !m_autoSearchDone) {
        m_autoSearchDone = true;
        // A failure shows its text; the window opens without a list.
        zq::ui::runGuarded([this] { btOtsiClick(); });
    }
}

void TdlgAadrOtsingMaaAmet::btOtsiClick() {
    QStringList kinds;
    for (int i = 0; i < cblbFeatures->count(); ++i)
        if (cblbFeatures->item(i)->checkState() == Qt::Checked)
            kinds << cblbFeatures->item(i)->text();
    const int history = cbOtsiAjaloolisedAadressid->isChecked() ? -1 : 0;
    {
        zq::util::TMyHourGlass wait;
        RunSearch(kinds.join(u','), history);
    }
    m_resultsCurrent = true;
}

void TdlgAadrOtsingMaaAmet::RunSearch(const QString& features, int history) {
    TdmAadrOtsingMaaAmet& dm = m_services.dmAadrOtsingMaaAmet();
    // The old list is gone once the module searches again.
    m_list = nullptr;
    m_model->setDataSet(nullptr);
    dsKorterid->setDataSet(nullptr);
    refreshApartmentChooser();
    m_list = dm.OtsiAadressid(edOtsitav->text(), cbAinultUnikaalsed->isChecked(), nullptr, history, features);
    if (!m_list)
        return;
    m_model->setDataSet(m_list);
    dsKorterid->setDataSet(dm.cdsResultKorterid());
    connect(m_list, &zq::db::DataSet::scrolled, this, &TdlgAadrOtsingMaaAmet::refreshApartmentChooser,
            Qt::UniqueConnection);
    refreshApartmentChooser();
    DBGrid1->setFocus();
}

void TdlgAadrOtsingMaaAmet::syncGridToList() {
    const int row = m_list ? m_list->currentRow() : -1;
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_syncing = true;
    DBGrid1->setCurrentIndex(m_model->index(row, std::max(0, DBGrid1->currentIndex().column())));
    m_syncing = false;
}

void TdlgAadrOtsingMaaAmet::refreshApartmentChooser() {
    zq::db::DataSet* apartments = dsKorterid->dataSet();
    const bool has = m_list && apartments && apartments->isActive() && !apartments->isEmpty();
    m_apartmentBinding->setKeyValue(QVariant());
    dblcbKorteriValik->setVisible(has);
    lbKorter->setVisible(has);
}

bool TdlgAadrOtsingMaaAmet::listOpen() const {
    return m_list && m_list->isActive();
}

void TdlgAadrOtsingMaaAmet::btOkClick() {
    if (!listOpen() || m_list->isEmpty())
        return;
    const QVariant chosen = m_apartmentBinding->keyValue();
    const QString apartment =
        dblcbKorteriValik->isVisible() && !chosen.isNull() ? chosen.toString() : QString();
    zq::util::TMyHourGlass wait;
    Result = m_services.dmAadrOtsingMaaAmet().GetValitudAadress(cbOtsiPostiIndeks->isChecked(), apartment);
    accept();
}

bool TdlgAadrOtsingMaaAmet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        bool handled = false;
        zq::ui::runGuarded([&] { handled = handleKey(static_cast<QKeyEvent*>(event)); });
        if (handled)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool TdlgAadrOtsingMaaAmet::handleKey(QKeyEvent* key) {
    if (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return false;
    QWidget* focused = focusWidget();
    if (auto* combo = qobject_cast<QComboBox*>(focused); combo && combo->view()->isVisible())
        return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (qobject_cast<QAbstractButton*>(focused) && !qobject_cast<QCheckBox*>(focused))
            return false; // the button's own action
        if (m_resultsCurrent && listOpen())
            btOkClick();
        else
            btOtsiClick();
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (!listOpen() || !DBGrid1->isVisible())
            return false;
        const int step = key->key() == Qt::Key_PageUp     ? -6
                         : key->key() == Qt::Key_PageDown ? 6
                         : key->key() == Qt::Key_Up       ? -1
                                                          : 1;
        m_list->moveBy(step);
        return true;
    }
    default:
        return false;
    }
}

} // namespace zq::registers
