#include "registers/autopost_ui/fmfirmatehingud.h"

#include "core/db/datasetmodel.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "registers/autopost_ui/fmfirtehtrykivormid.h"
#include "ui/framework/fmbaasomayld.h"
#include "ui/framework/slot_guard.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace zq::ledger;

namespace zq::registers {

using zq::db::DataSet;
using zq::ui::connectGuarded;
using zq::util::_;

namespace {

constexpr TrykivormKeel kKeeled[] = {TrykivormKeel::Esimene, TrykivormKeel::Teine, TrykivormKeel::Kolmas};

// The classes whose first- and second-language print forms may be chosen.
bool printClass(int klass) {
    switch (klass) {
    case 1:
    case 2:
    case 3:
    case 6:
    case 7:
    case 9:
    case 10:
    case 11:
        return true;
    default:
        return false;
    }
}

// The grid's current row is the dataset's, and the other way round.
void followDataSet(QTableView* grid, DataSet& ds) {
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [&ds](const QModelIndex& current) {
                         if (current.isValid() && ds.isActive() && current.row() + 1 != ds.recNo())
                             zq::ui::runGuarded([&] { ds.setRecNo(current.row() + 1); });
                     });
    QObject::connect(&ds, &DataSet::scrolled, grid, [grid, &ds] {
        const int row = ds.recNo() - 1;
        if (row >= 0 && grid->currentIndex().row() != row)
            grid->setCurrentIndex(grid->model()->index(row, std::max(0, grid->currentIndex().column())));
    });
}

} // namespace

TfmFirmaTehingud::TfmFirmaTehingud(TFirmaTehingudData& data, QWidget* owner)
    : QWidget(owner)
    , m_data(data) {
    setObjectName(QStringLiteral("fmFirmaTehingud"));
    setWindowTitle(_("Tehinguliigid"));
    m_data.open();
    buildLayout();
    connect(&m_data.quFirTeh, &DataSet::scrolled, this,
            [this] { zq::ui::runGuarded([this] { showTypeValues(); }); });
    connect(&m_data.quFirTeh, &DataSet::recordChanged, this,
            [this] { zq::ui::runGuarded([this] { showTypeValues(); }); });
    connect(&m_data.quFirTeh, &DataSet::dataSetChanged, this,
            [this] { zq::ui::runGuarded([this] { showTypeValues(); }); });
    showTypeValues();
}

TfmFirmaTehingud::TfmFirmaTehingud(std::unique_ptr<TFirmaTehingudData> data, QWidget* owner)
    : TfmFirmaTehingud(*data, owner) {
    m_owned = std::move(data);
}

TfmFirmaTehingud::~TfmFirmaTehingud() {
    // The grids' models read the datasets: they go first.
    delete DBGrid1;
    delete DBGrid2;
}

void TfmFirmaTehingud::buildLayout() {
    auto* top = new QHBoxLayout(this);
    auto* grids = new QVBoxLayout;
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_dokModel = new zq::db::DataSetModel(&m_data.quFirDok, DBGrid1);
    DBGrid1->setModel(m_dokModel);
    DBGrid2 = new QTableView(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    m_tehModel = new zq::db::DataSetModel(&m_data.quFirTeh, DBGrid2);
    DBGrid2->setModel(m_tehModel);
    for (QTableView* g : {DBGrid1, DBGrid2}) {
        g->setItemDelegate(new zq::db::FieldItemDelegate(g));
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    followDataSet(DBGrid1, m_data.quFirDok);
    followDataSet(DBGrid2, m_data.quFirTeh);
    grids->addWidget(DBGrid1, 1);
    grids->addWidget(DBGrid2, 2);
    top->addLayout(grids, 2);

    auto* panel = new QGridLayout;
    const QString captions[] = {_("Trükivorm:"), _("Trükivorm keeles 2:"), _("Trükivorm keeles 3:")};
    for (int i = 0; i < 3; ++i) {
        const TrykivormKeel keel = kKeeled[i];
        const QString n = QString::number(i + 1);
        panel->addWidget(new QLabel(captions[i], this), i, 0);
        edTrykivorm[size_t(i)] = new QLineEdit(this);
        edTrykivorm[size_t(i)]->setObjectName(QStringLiteral("edTrykivorm") + n);
        edTrykivorm[size_t(i)]->setReadOnly(true);
        panel->addWidget(edTrykivorm[size_t(i)], i, 1);
        const auto button = [&](const QString& text, const QString& name, int column) {
            auto* b = new QPushButton(text, this);
            b->setObjectName(name + n);
            panel->addWidget(b, i, column);
            return b;
        };
        btValiTrykivorm[size_t(i)] = button(QStringLiteral("..."), QStringLiteral("btValiTrykivorm"), 2);
        btKorvaldaTrykivorm[size_t(i)] =
            button(QStringLiteral("X"), QStringLiteral("btKorvaldaTrykivorm"), 3);
        btEditTrVorm[size_t(i)] = button(_("Redigeeri"), QStringLiteral("btEditTrVorm"), 4);
        connectGuarded(btValiTrykivorm[size_t(i)], &QPushButton::clicked, this,
                       [this, keel] { btValiTrykivormClick(m_data.quFirTeh, keel); });
        connectGuarded(btKorvaldaTrykivorm[size_t(i)], &QPushButton::clicked, this,
                       [this, keel] { btKorvaldaTrykivormClick(keel); });
        connectGuarded(btEditTrVorm[size_t(i)], &QPushButton::clicked, this,
                       [this, keel] { btEditTrVorm1Click(m_data.quFirTeh, keel); });
    }
    btFirTehTrykiVormid = new QPushButton(_("Täiendavad trükivormid"), this);
    btFirTehTrykiVormid->setObjectName(QStringLiteral("btFirTehTrykiVormid"));
    connectGuarded(btFirTehTrykiVormid, &QPushButton::clicked, this,
                   &TfmFirmaTehingud::btFirTehTrykiVormidClick);
    panel->addWidget(btFirTehTrykiVormid, 3, 1);
    panel->setRowStretch(4, 1);
    top->addLayout(panel, 3);
}

void TfmFirmaTehingud::showTypeValues() {
    const bool any = m_data.quFirTeh.isActive() && !m_data.quFirTeh.isEmpty();
    for (int i = 0; i < 3; ++i)
        edTrykivorm[size_t(i)]->setText(any ? m_data.quFirTeh.value(trykivormNimiField(kKeeled[i])).toString()
                                            : QString());
    UpdateControlStates();
}

void TfmFirmaTehingud::UpdateControlStates() {
    const int klass = m_data.dokKlass();
    const bool any = m_data.quFirTeh.isActive() && !m_data.quFirTeh.isEmpty();
    for (int i = 0; i < 3; ++i) {
        const bool linked = any && !m_data.quFirTeh.value(trykivormIdField(kKeeled[i])).isNull();
        btValiTrykivorm[size_t(i)]->setEnabled(i == 2 || printClass(klass));
        btKorvaldaTrykivorm[size_t(i)]->setEnabled(linked);
        btEditTrVorm[size_t(i)]->setEnabled(linked);
    }
    btFirTehTrykiVormid->setEnabled(klass == 1 || klass == 2);
}

std::optional<TfmFirmaTehingud::TrykivormChoice>
TfmFirmaTehingud::runChooser(int dokKlass, const QVariant& currentId, const QVariant& currentOma) {
    zq::ui::TfmTrykkOmaYld chooser(this, m_data.trFirDok(), m_data.trYldDok(), dokKlass);
    if (!currentId.isNull())
        chooser.LocateCurrent(currentId.toInt(), zq::ui::TChosenKind(currentOma.toInt()));
    if (chooser.exec() != QDialog::Accepted || chooser.ChosenKind == zq::ui::TChosenKind::None)
        return std::nullopt;
    return TrykivormChoice{chooser.ChosenId,
                           chooser.ChosenKind == zq::ui::TChosenKind::Central ? DescStore::Central
                                                                              : DescStore::Company,
                           chooser.CopyToOwn};
}

void TfmFirmaTehingud::btValiTrykivormClick(DataSet& row, TrykivormKeel keel) {
    const int klass = m_data.dokKlass();
    if (klass == 0) {
        zq::util::getUserDialogs().Error(
            _("Ei saa määrata trükivormi, kuna pole defineeritud dokumendiklass"), _("Viga"));
        return;
    }
    if (!row.isActive() || (row.isEmpty() && !row.isEditing()))
        return;
    const auto choice =
        runChooser(klass, row.value(trykivormIdField(keel)), row.value(trykivormOmaField(keel)));
    if (!choice)
        return;
    m_data.setTrykivorm(row, keel, choice->id, choice->store, choice->copyToOwn);
    showTypeValues();
}

void TfmFirmaTehingud::btKorvaldaTrykivormClick(TrykivormKeel keel) {
    DataSet& row = m_data.quFirTeh;
    if (!row.isActive() || row.value(trykivormIdField(keel)).isNull())
        return;
    if (!zq::util::getUserDialogs().askOkCancel(_("Eemaldame seose trükivormiga?"), _("Kinnita")))
        return;
    m_data.korvaldaTrykivorm(row, keel);
    showTypeValues();
}

void TfmFirmaTehingud::btEditTrVorm1Click(DataSet& row, TrykivormKeel keel) {
    EditSelectedTrykivorm(row, keel);
}

void TfmFirmaTehingud::EditSelectedTrykivorm(DataSet&, TrykivormKeel) {}

void TfmFirmaTehingud::btFirTehTrykiVormidClick() {
    TfmFirTehTrykiVormid dialog(this, *this);
    dialog.exec();
}

std::optional<TrykivormKeel> TfmFirmaTehingud::keelForExtraField(const QString& field) {
    const QString f = field.toUpper();
    if (f == QLatin1String("TRYKIVORM_ID") || f == QLatin1String("TRYKIVORM_NIMI") ||
        f == QLatin1String("TEH_LIIK_TRYKIVORM_NIMI"))
        return TrykivormKeel::Esimene;
    if (f == QLatin1String("TRYKIVORM_ID_2") || f == QLatin1String("TRYKIVORM_NIMI_2"))
        return TrykivormKeel::Teine;
    if (f == QLatin1String("TRYKIVORM_ID_3") || f == QLatin1String("TRYKIVORM_NIMI_3"))
        return TrykivormKeel::Kolmas;
    return std::nullopt;
}

// --- the MDI variant ---------------------------------------------------------

TfmFirmaTehingudMDI::TfmFirmaTehingudMDI(TFirmaTehingudData& data, TTrykivormEditor* editor, QWidget* owner)
    : TfmFirmaTehingud(data, owner)
    , m_editor(editor) {
    setObjectName(QStringLiteral("fmFirmaTehingudMDI"));
    setWindowTitle(_("Tehinguliigid"));
    setAttribute(Qt::WA_DeleteOnClose);
}

TfmFirmaTehingudMDI::TfmFirmaTehingudMDI(std::unique_ptr<TFirmaTehingudData> data, TTrykivormEditor* editor,
                                         QWidget* owner)
    : TfmFirmaTehingud(std::move(data), owner)
    , m_editor(editor) {
    setObjectName(QStringLiteral("fmFirmaTehingudMDI"));
    setWindowTitle(_("Tehinguliigid"));
    setAttribute(Qt::WA_DeleteOnClose);
}

void TfmFirmaTehingudMDI::EditSelectedTrykivorm(DataSet& row, TrykivormKeel keel) {
    if (!row.isActive() || row.isEmpty() || !m_editor)
        return;
    const QVariant id = row.value(trykivormIdField(keel));
    if (id.isNull())
        return;
    m_editor->EditTrykivorm(row.value(trykivormOmaField(keel)).toInt(), id.toInt(), data().dokKlass());
}

void TfmFirmaTehingudMDI::closeEvent(QCloseEvent* e) {
    if (!zq::ui::runGuarded([this] { data().commit(); })) {
        e->ignore();
        return;
    }
    e->accept();
}

} // namespace zq::registers
