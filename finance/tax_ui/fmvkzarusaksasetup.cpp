/*
 * Edits the account mapping in a grid and the export parameters in bound fields, both directly on
 * datasets of the TdmVKZAruSaksa module. The constructor opens the datasets and binds the controls
 * to them; closing by any route goes through done, which lets FormClose write the pending edits
 * and close the datasets. If that fails, the window stays open. m_closed records that the datasets
 * have been let go, so neither done nor the destructor closes them twice.
 */
#include "finance/tax_ui/fmvkzarusaksasetup.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/ui/datacontrols.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/util/translation.h"
#include "finance/tax/dmvkzarusaksa.h"
#include "ui/framework/slot_guard.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::tax {

// The module is kept by reference and used again in the destructor, so it must outlive the window.
TfmVKZAruSaksaSetup::TfmVKZAruSaksaSetup(TdmVKZAruSaksa& module, QWidget* owner)
    : QDialog(owner)
    , m_dm(module) {
    setObjectName(QStringLiteral("fmVKZAruSaksaSetup"));
    setWindowTitle(_("Ekspordi seadistused"));
    resize(640, 480);
    // Opened before the data sources, the grid model and the bound controls are attached, and
    // matched by the CloseSetup call in FormClose or the destructor.
    m_dm.OpenSetup();
    m_dsKontoMap = new zq::db::DataSource(&m_dm.quKontoMap(), this);
    m_dsParams = new zq::db::DataSource(&m_dm.quParams(), this);
    m_controls = new zq::db::DataControls(this);

    auto* layout = new QVBoxLayout(this);
    pcPages = new QTabWidget(this);
    pcPages->setObjectName(QStringLiteral("pcPages"));
    layout->addWidget(pcPages);

    // --- the accounts' codes ---
    grKontoMap = new QTableView(pcPages);
    grKontoMap->setObjectName(QStringLiteral("grKontoMap"));
    m_model = new zq::db::DataSetModel(&m_dm.quKontoMap(), grKontoMap);
    grKontoMap->setModel(m_model);
    grKontoMap->setItemDelegate(new zq::db::FieldItemDelegate(grKontoMap));
    grKontoMap->setSelectionBehavior(QAbstractItemView::SelectRows);
    grKontoMap->setSelectionMode(QAbstractItemView::SingleSelection);
    grKontoMap->horizontalHeader()->setStretchLastSection(true);
    // Moves the dataset to the row selected in the grid. deleteMapping deletes the dataset's
    // current record, so without this link it could remove a different row from the highlighted
    // one. The connection has to follow setModel, because that call gives the view a new selection
    // model.
    connect(grKontoMap->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    m_model->setCurrentRow(current.row());
            });
    auto* deleteAction = new QAction(_("Kustuta"), grKontoMap);
    deleteAction->setObjectName(QStringLiteral("actKustuta"));
    deleteAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // Ctrl+Delete works only while the grid or one of its children has the focus, so pressing it
    // in a field on another page deletes no mapping.
    deleteAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    grKontoMap->addAction(deleteAction);
    zq::ui::connectGuarded(deleteAction, &QAction::triggered, this, &TfmVKZAruSaksaSetup::deleteMapping);
    pcPages->addTab(grKontoMap, _("Kontoplaani mapping"));

    // --- the account lists of the facts ---
    auto* calc = new QWidget(pcPages);
    calc->setObjectName(QStringLiteral("tsArvutus"));
    // Constructing the layout with the page as parent installs it there, and addEdit finds it
    // again through page->layout().
    new QFormLayout(calc);
    addEdit(calc, "edReKontod", _("ReceivablesFacts kontod:"), "RE_KONTOD");
    addEdit(calc, "edReKontodNeg", _("ReceivablesFacts lubatud negatiivse saldoga kontod:"), "RE_KONTOD_NEG");
    addEdit(calc, "edPaKontod", _("PayablesFacts kontod:"), "PA_KONTOD");
    addEdit(calc, "edHrKontod", _("Human_ResoucesFacts kontod:"), "HR_KONTOD");
    addEdit(calc, "edOmaArtGrupid", _("VKZ omatoodangu artikligrupid:"), "PRO_OMA_ART_GRUPID");
    pcPages->addTab(calc, _("Arvutusparameetrid"));

    // --- the client, the target and the group's server ---
    auto* general = new QWidget(pcPages);
    general->setObjectName(QStringLiteral("tsYld"));
    auto* form = new QFormLayout(general);
    addEdit(general, "edClientId", _("Kliendi ID:"), "CLIENT_ID");
    addEdit(general, "edDefaultObjkl", _("Vaikimisi objektiklassifikaator:"), "DEFAULT_OBJKL_KOOD");
    auto* target = new QGroupBox(_("Failid salvestada"), general);
    target->setObjectName(QStringLiteral("rgTargetType"));
    auto* targetLayout = new QHBoxLayout(target);
    for (const QString& caption : {_("Lokaalkataloog"), _("FTP"), _("FTP + Lokaalkataloog")})
        targetLayout->addWidget(new QRadioButton(caption, target));
    form->addRow(target);
    // The values pair with the radio buttons in the order they were created, so the captions above
    // and this list must be changed together: choosing the second button, "FTP", stores "1" in
    // TARGET_TYPE.
    m_controls->bindRadioGroup(target, m_dsParams, QStringLiteral("TARGET_TYPE"),
                               {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    addEdit(general, "edFtpHost", _("Aadress:"), "FTP_HOST");
    addEdit(general, "edFtpUser", _("Kasutajatunnus:"), "FTP_USERNAME");
    pcPages->addTab(general, _("Üldparameetrid"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btSulge = new QPushButton(_("Sulge"), this);
    btSulge->setObjectName(QStringLiteral("btSulge"));
    buttons->addWidget(btSulge);
    layout->addLayout(buttons);
    connect(btSulge, &QPushButton::clicked, this, &QDialog::accept);
}

// Unlike FormClose, this does not push the text of the bound edits into the record first. The
// guard keeps an exception from CloseSetup from escaping the destructor.
TfmVKZAruSaksaSetup::~TfmVKZAruSaksaSetup() {
    // A window that failed before it closed still lets its datasets go.
    if (!m_closed)
        zq::ui::runGuarded([this] { m_dm.CloseSetup(); });
}

// The page must already have a QFormLayout, since the cast is unchecked. The edit is bound to a
// field of the parameter dataset, so its value needs no separate loading or saving code here.
QLineEdit* TfmVKZAruSaksaSetup::addEdit(QWidget* page, const char* name, const QString& caption,
                                        const char* field) {
    auto* edit = new QLineEdit(page);
    edit->setObjectName(QLatin1String(name));
    static_cast<QFormLayout*>(page->layout())->addRow(caption, edit);
    m_controls->bind(edit, m_dsParams, QLatin1String(field));
    return edit;
}

void TfmVKZAruSaksaSetup::deleteMapping() {
    m_dm.quKontoMap().deleteRecord();
}

// updateRecord comes first because text still in an edit has to reach the record before the
// dataset closes. m_closed is set last: if either call throws, it stays false and the next attempt
// to close runs both again.
void TfmVKZAruSaksaSetup::FormClose() {
    m_controls->updateRecord();
    m_dm.CloseSetup();
    m_closed = true;
}

// QDialog routes accept, reject, Escape and the title bar's close button through here, so leaving
// with Escape saves just as "Sulge" does. There is no way out that discards the pending edits on
// purpose.
void TfmVKZAruSaksaSetup::done(int result) {
    // A refused save keeps the window open with the user's values.
    if (!m_closed && !zq::ui::runGuarded([this] { FormClose(); }))
        return;
    QDialog::done(result);
}

} // namespace zq::tax
