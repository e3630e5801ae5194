/*
 * Shows the benefit rows and the explaining text, lets the user change coefficients, and closes
 * with OK once the pending edit is stored. The grid sees the payroll module's dataset through two
 * layers: a DataSetModel, and a proxy that narrows editing and renames headers. Edits go down
 * through these into the dataset, whose signals bring NaitaSummaKokku to read the total back from
 * the payroll module. The dialog does not add up the rows itself.
 */
#include "payroll/calc_ui/dlghaigushyvitisemaksmine.h"

#include "core/db/datasetmodel.h"
#include "core/db/displayformat.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/util/translation.h"
#include "payroll/calc/toopalkfirma.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zq::payroll {

using zq::util::_;

namespace {

// The row panel of the dialog: five fields with their own captions, only
// the coefficient to pay editable.
class THHyvitReadModel : public QIdentityProxyModel {
public:
    // The source is also kept under its own type because fieldAt is not part of the general model
    // interface. It is held by reference and must outlive the proxy's use.
    THHyvitReadModel(zq::db::DataSetModel& source, QObject* parent)
        : QIdentityProxyModel(parent)
        , m_source(source) {
        setSourceModel(&source);
    }
    // Only takes the edit flag away and never adds it: the coefficient column is editable just
    // when the source model allows it. An identity proxy keeps column numbers, so the index column
    // can be used to ask the source for its field.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = QIdentityProxyModel::flags(index);
        const zq::db::Field* field = m_source.fieldAt(index.column());
        if (!field || field->fieldName() != QStringLiteral("PAEVATASU_KOEF_USE"))
            f &= ~Qt::ItemIsEditable;
        return f;
    }
    // The caption is translated on each request. Columns not in captions(), vertical headers and
    // other roles get the source's answer.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            if (const zq::db::Field* field = m_source.fieldAt(section)) {
                const QString& n = field->fieldName();
                for (const auto& [name, caption] : captions())
                    if (n == QLatin1String(name))
                        return _(QString::fromUtf8(caption));
            }
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
    // This list has two uses: the header texts here, and the choice of visible columns in the
    // dialog's constructor. A field added here therefore also appears in the grid. Captions are
    // read as UTF-8 because of letters such as the one in "Päevi".
    static const std::vector<std::pair<const char*, const char*>>& captions() {
        static const std::vector<std::pair<const char*, const char*>> c = {
            {"ALATES_PAEVAST", "Alates p"},
            {"KUNI_PAEVANI", "Kuni p"},
            {"PAEVI", "Päevi"},
            {"PAEVATASU_KOEF_USE", "Päevatasu koef"},
            {"SUMMA", "Summa"}};
        return c;
    }

private:
    zq::db::DataSetModel& m_source;
};

} // namespace

TdlgHaigusHyvitiseMaksmine::TdlgHaigusHyvitiseMaksmine(QWidget* owner, TdmTooPalkFirma& palk,
                                                       bool* salvestaKoefd)
    : QDialog(owner)
    , m_palk(palk)
    , m_salvestaKoefd(salvestaKoefd) {
    setObjectName(QStringLiteral("dlgHaigusHyvitiseMaksmine"));
    setWindowTitle(_("Isiku haigushüvitis"));
    resize(560, 420);
    memJutt = new QPlainTextEdit(this);
    memJutt->setObjectName(QStringLiteral("memJutt"));
    memJutt->setReadOnly(true);
    memJutt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* pais = new QHBoxLayout;
    pais->addWidget(new QLabel(_("Hüvitis ja selle täpsustamine:"), this));
    pais->addStretch();
    cbSalvestaHHyvitKoefd = new QCheckBox(_("Salvesta päevatasu koefitsiendid"), this);
    cbSalvestaHHyvitKoefd->setObjectName(QStringLiteral("cbSalvestaHHyvitKoefd"));
    cbSalvestaHHyvitKoefd->setVisible(salvestaKoefd != nullptr);
    // The pointer is tested before it is read, as a caller may pass none.
    cbSalvestaHHyvitKoefd->setChecked(salvestaKoefd && *salvestaKoefd);
    pais->addWidget(cbSalvestaHHyvitKoefd);

    zq::db::MemDataSet& read = palk.tamHHyvitRead();
    m_model = new zq::db::DataSetModel(&read, this);
    dbcgrHHyvitRead = new QTableView(this);
    dbcgrHHyvitRead->setObjectName(QStringLiteral("dbcgrHHyvitRead"));
    dbcgrHHyvitRead->setModel(new THHyvitReadModel(*m_model, this));
    dbcgrHHyvitRead->setItemDelegate(new zq::db::FieldItemDelegate(dbcgrHHyvitRead));
    dbcgrHHyvitRead->setSelectionBehavior(QAbstractItemView::SelectItems);
    dbcgrHHyvitRead->setSelectionMode(QAbstractItemView::SingleSelection);
    dbcgrHHyvitRead->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::DoubleClicked);
    // Unwanted columns are hidden, not left out of the model, so that a column has the same number
    // in view, proxy and source, on which the proxy's fieldAt calls rely. A column without a field
    // is hidden too.
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const zq::db::Field* f = m_model->fieldAt(c);
        bool shown = false;
        for (const auto& [name, caption] : THHyvitReadModel::captions())
            shown = shown || (f && f->fieldName() == QLatin1String(name));
        dbcgrHHyvitRead->setColumnHidden(c, !shown);
    }

    auto* kokku = new QHBoxLayout;
    kokku->addStretch();
    kokku->addWidget(new QLabel(_("Hüvitise summa kokku:"), this));
    // This text stays on show as long as the total equals the starting value of m_naidatudKokku,
    // since NaitaSummaKokku then returns before setting anything.
    edSummaKokku = new QLineEdit(QStringLiteral("0,00"), this);
    edSummaKokku->setObjectName(QStringLiteral("edSummaKokku"));
    edSummaKokku->setReadOnly(true);
    edSummaKokku->setAlignment(Qt::AlignRight);
    kokku->addWidget(edSummaKokku);

    btOk = new QPushButton(_("K&oosta palgaarvestuskaart"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btCancel = new QPushButton(_("&Cancel"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    // Enter ends a coefficient's typing in the grid; only the button itself
    // makes the card.
    btOk->setAutoDefault(false);
    btCancel->setAutoDefault(false);
    auto* nupud = new QHBoxLayout;
    nupud->addStretch();
    nupud->addWidget(btOk);
    nupud->addWidget(btCancel);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(memJutt, 2);
    outer->addLayout(pais);
    outer->addWidget(dbcgrHHyvitRead, 3);
    outer->addLayout(kokku);
    outer->addLayout(nupud);

    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TdlgHaigusHyvitiseMaksmine::btOkClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A change of a record names its field and can be sifted; changes of state or of the whole
    // dataset carry none, so those two go straight to the total.
    zq::ui::connectGuarded(&read, &zq::db::DataSet::recordChanged, this,
                           [this](zq::db::Field* f) { dsHHyvitReadDataChange(f); });
    zq::ui::connectGuarded(&read, &zq::db::DataSet::stateChanged, this,
                           &TdlgHaigusHyvitiseMaksmine::NaitaSummaKokku);
    zq::ui::connectGuarded(&read, &zq::db::DataSet::dataSetChanged, this,
                           &TdlgHaigusHyvitiseMaksmine::NaitaSummaKokku);
    // The rows may have been filled before the signals were connected, so the total is fetched
    // once by hand.
    NaitaSummaKokku();
}

void TdlgHaigusHyvitiseMaksmine::setJutt(const QString& tekst) {
    QString t = tekst;
    // Pairs of CR and LF become a single LF, so "a\r\nb" is shown as two lines; text that already
    // has bare LF passes unchanged.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    memJutt->setPlainText(t);
}

// No field means the change is not tied to one column, so the total is looked at again. A change
// in the coefficient alone is ignored; the total follows when SUMMA itself is reported.
void TdlgHaigusHyvitiseMaksmine::dsHHyvitReadDataChange(zq::db::Field* field) {
    if (!field || field->fieldName() == QStringLiteral("SUMMA"))
        NaitaSummaKokku();
}

void TdlgHaigusHyvitiseMaksmine::NaitaSummaKokku() {
    const zq::Decimal kokku = m_palk.HHyvitKokkuNaita;
    // Several signals can arrive for one edit; comparing with the total last shown keeps the field
    // from being rewritten each time.
    if (kokku == m_naidatudKokku)
        return;
    m_naidatudKokku = kokku;
    edSummaKokku->setText(zq::db::formatNumber(QStringLiteral("#,##0.00"), kokku));
}

void TdlgHaigusHyvitiseMaksmine::btOkClick() {
    // A coefficient still being typed goes into its row first.
    const QModelIndex index = dbcgrHHyvitRead->currentIndex();
    // indexWidget gives the editor open on the current cell, or null when nothing is being typed.
    // The index belongs to the view's model, so the value is written through that proxy and not
    // directly into m_model.
    if (QWidget* editor = index.isValid() ? dbcgrHHyvitRead->indexWidget(index) : nullptr)
        dbcgrHHyvitRead->itemDelegateForIndex(index)->setModelData(editor, dbcgrHHyvitRead->model(), index);
    zq::db::MemDataSet& read = m_palk.tamHHyvitRead();
    // Posting must come before the flag is written and the dialog accepted: if post throws,
    // neither of them happens.
    if (read.isEditing())
        read.post();
    // The caller's flag is written only on this path; after Cancel it keeps the value it came
    // with.
    if (m_salvestaKoefd)
        *m_salvestaKoefd = cbSalvestaHHyvitKoefd->isChecked();
    accept();
}

} // namespace zq::payroll
