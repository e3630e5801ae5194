#include "payroll/registers_ui/fmhaiguslehed.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/db/ui/hdbnavigator.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "payroll/calc/palgalistifilter.h"
#include "payroll/calc/toopalkfirma.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <optional>

using zq::util::_;

namespace zq::payroll {

namespace {

const QString kAlias = QStringLiteral("HAIGUSLEHED");

bool onVeerg(const zq::db::Field* f, const char* name) {
    return f && f->fieldName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The key, the days the database derives from the release periods, the
// person's card and the benefit's card are shown, never typed.
bool onKirjutamatu(const zq::db::Field* f) {
    for (const char* name : {"HL_ID", "HL_ALGUS", "HL_LOPP", "HL_PAEVADE_ARV", "I_K_ID", "I_K_VERSIOON",
                             "PALGA_AK_HEAD_ID", "HL_PALGA_AK_NR", "HL_LIIK_NIMI", "ISIK_ID"})
        if (onVeerg(f, name))
            return true;
    return false;
}

// The person's name is typed or picked with the ellipsis, the place in a
// chain picked from its two names; the derived columns keep the button face.
class HaigusLehedDelegate : public zq::db::FieldItemDelegate {
public:
    HaigusLehedDelegate(TfmHaigusLehed& window, QTableView* grid)
        : zq::db::FieldItemDelegate(grid)
        , m_window(window) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const zq::db::Field* f = field(index);
        if (onKirjutamatu(f))
            return nullptr;
        if (onVeerg(f, "ESMANE_JARG")) {
            auto* combo = new QComboBox(parent);
            combo->setObjectName(QStringLiteral("cbCellESMANE_JARG"));
            combo->addItems({_("Esmane"), _("Järg")});
            return combo;
        }
        if (!onVeerg(f, "ISIK_KOGUNIMI"))
            return QStyledItemDelegate::createEditor(parent, option, index);
        return m_window.createLookupEditor(parent, QStringLiteral("edCellISIK_KOGUNIMI"));
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const zq::db::Field* f = field(index);
            combo->setCurrentIndex(f && !f->isNull() && f->asInteger() == 1 ? 1 : 0);
            return;
        }
        zq::db::FieldItemDelegate::setEditorData(editor, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (onKirjutamatu(field(index)))
            option->backgroundBrush = QApplication::palette().button();
    }

private:
    const zq::db::Field* field(const QModelIndex& index) const {
        auto* model = qobject_cast<const zq::db::DataSetModel*>(index.model());
        return model ? model->fieldAt(index.column()) : nullptr;
    }
    TfmHaigusLehed& m_window;
};

} // namespace

TfmHaigusLehed::TfmHaigusLehed(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner,
                               THaigusHyvitiseMaksmine* maksmine)
    : TfmPalgaRegistriList(services, palk, owner)
    , m_palk(palk)
    , m_maksmine(maksmine) {
    setObjectName(QStringLiteral("fmHaigusLehed"));
    setWindowTitle(_("Töövõimetuslehed"));
    btArvutaHaigusHyvit = new QPushButton(_("Arvuta hüvitis"), panButtons);
    btArvutaHaigusHyvit->setObjectName(QStringLiteral("btArvutaHaigusHyvit"));
    if (auto* row = qobject_cast<QBoxLayout*>(panButtons->layout()))
        row->addWidget(btArvutaHaigusHyvit);
    zq::ui::connectGuarded(btArvutaHaigusHyvit, &QPushButton::clicked, this,
                           &TfmHaigusLehed::btArvutaHaigusHyvitClick);

    MasterDataSource->setDataSet(&m_palk.quHaigusLehed());
    DBGrid1->setItemDelegate(new HaigusLehedDelegate(*this, DBGrid1));
    // Every move to another certificate decides again whether its benefit
    // can be computed.
    for (auto signal : {&zq::db::DataSource::dataChanged, &zq::db::DataSource::scrolled})
        zq::ui::connectGuarded(MasterDataSource, signal, this, &TfmHaigusLehed::MasterDataSourceStateChange);
    buildReleasePanel();
    // The module may be freed (the company closed) before the window: its
    // certificates go first, and the window lets go of the rest with them.
    connect(MasterDataSource, &zq::db::DataSource::dataSetReplaced, this, [this] {
        if (MasterDataSet())
            return;
        dsHLRead->setDataSet(nullptr);
        m_readModel->setDataSet(nullptr);
    });
    setupEditableGrid(m_palk.quHaigusLehed(), [this] { SetupGridColumns(); });
}

TfmHaigusLehed::~TfmHaigusLehed() {
    dsHLRead->setDataSet(nullptr);
    MasterDataSource->setDataSet(nullptr);
}

void TfmHaigusLehed::buildReleasePanel() {
    const TRidadePaneel p = addRowsPanel(_(" Töölt vabastuse perioodid:"), m_palk.quHLRead());
    lblRead = p.silt;
    dsHLRead = p.allikas;
    dbnavRead = p.navigaator;
    dbgRead = p.ruudustik;
    m_readModel = p.mudel;
    // The save and cancel buttons follow the release periods' edits too.
    zq::ui::connectGuarded(dsHLRead, &zq::db::DataSource::stateChanged, this,
                           &TfmHaigusLehed::MasterDataSourceStateChange);
}

bool TfmHaigusLehed::ApplyFilter() {
    if (!MasterDataSet())
        return false;
    const bool applied = applyFilter(
        m_palk.quHaigusLehed(),
        [](const QString& text, bool klass, const QString& collate) {
            return haigusLehedIsikKlassFilter(kAlias, text, klass, collate);
        },
        [](const QDate& from, const QDate& to) { return haigusLehedPerioodiFilter(kAlias, from, to); });
    SetupGridColumns();
    return applied;
}

// Through the data sources, which forget a dataset that goes away: the
// module may be freed (the company closed) before the window.
zq::db::DataSetState TfmHaigusLehed::GetMasterState() {
    const zq::db::DataSetState master = TfmMDIListBaas::GetMasterState();
    zq::db::DataSet* read = dsHLRead ? dsHLRead->dataSet() : nullptr;
    if (master == zq::db::DataSetState::Browse && read && read->isActive())
        return read->state();
    return master;
}

void TfmHaigusLehed::UpdateButtons(zq::db::DataSetState state) {
    TfmMDIListBaas::UpdateButtons(state);
    if (btArvutaHaigusHyvit)
        btArvutaHaigusHyvit->setEnabled(state == zq::db::DataSetState::Browse && MasterDataSet() &&
                                        m_palk.OnHyvitiseArvutusLubatud(false));
}

bool TfmHaigusLehed::OpenDocument(bool /*isNew*/) {
    if (!MasterDataSet())
        return false;
    const QModelIndex current = DBGrid1->currentIndex();
    const zq::db::Field* field =
        current.isValid() && GridModel() ? GridModel()->fieldAt(current.column()) : nullptr;
    if (!onVeerg(field, "HL_PALGA_AK_NR"))
        return false; // certificates are added and changed in the grid itself
    const int kaart = m_palk.quHaigusLehed().value(QStringLiteral("PALGA_AK_HEAD_ID")).toInt();
    if (kaart <= 0 || !m_palk.kaardiAknad())
        return false;
    m_palk.kaardiAknad()->avaKaart(kaart);
    return true;
}

void TfmHaigusLehed::Refresh() {
    TfmMDIListBaas::Refresh();
    SetupGridColumns();
}

void TfmHaigusLehed::SetupGridColumns() {
    zq::db::DataSet* ds = MasterDataSet();
    if (!ds)
        return;
    for (zq::db::Field* f : ds->fieldList()) {
        // The columns the database derives; the others the module or the
        // look-up write, so the grid alone keeps them from being typed.
        for (const char* name : {"HL_ID", "HL_ALGUS", "HL_LOPP", "HL_PAEVADE_ARV"})
            if (onVeerg(f, name))
                f->setReadOnly(true);
        if (onVeerg(f, "PALGA_AK_HEAD_ID") || onVeerg(f, "ISIK_ID") || onVeerg(f, "HL_VALJAST_KUUP"))
            f->setVisible(false);
    }
    DBGrid1->viewport()->update();
}

void TfmHaigusLehed::btArvutaHaigusHyvitClick() {
    if (!MasterDataSet())
        return;
    zq::util::TMyHourGlassSQL hourGlass;
    // The window's dialog for this command only; the one lent to the module
    // before (or none) is back afterwards.
    std::optional<TTooPalkFirmaLaen<THaigusHyvitiseMaksmine>> laen;
    if (m_maksmine)
        laen.emplace(m_palk, *m_maksmine);
    m_palk.ArvutaHaiguslehelHyvitis();
    UpdateButtons(GetMasterState());
}

} // namespace zq::payroll
