#include "assets/registers_ui/fmpvresursikasutused.h"

#include "assets/data/dmpohivarad.h"
#include "assets/data/pvresursikasutus.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "ui/framework/fquicksearch.h"
#include "ui/framework/grid_pick_editor.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using zq::util::_;

namespace zq::assets {

namespace {

const QString kDokKuup = QStringLiteral("DOK_KUUP");
const QString kSisestamata = QStringLiteral("SISESTAMATA");
const QString kPvId = QStringLiteral("PV_ID");
const QString kResursiYhik = QStringLiteral("RESURSI_YHIK");
constexpr int kPohivaraLiik = 67;
constexpr int kResursiYhikuLiik = 66;

bool hasPickButton(const zq::db::Field* f) {
    if (!f)
        return false;
    const QString name = f->fieldName().toUpper();
    return name == QLatin1String("PV_NIMI") || name == QLatin1String("LEPING_ID") ||
           name == QLatin1String("PROJEKT_ID");
}

// The asset name, contract and project are typed or picked with the
// ellipsis.
class TResursiKasutusDelegate : public zq::db::FieldItemDelegate {
public:
    TResursiKasutusDelegate(TfmPvResursiKasutused& window, QTableView* grid)
        : zq::db::FieldItemDelegate(grid)
        , m_window(window)
        , m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const zq::db::Field* f =
            m_window.GridModel() ? m_window.GridModel()->fieldAt(index.column()) : nullptr;
        if (!hasPickButton(f))
            return QStyledItemDelegate::createEditor(parent, option, index);
        TfmPvResursiKasutused* window = &m_window;
        return zq::ui::makeGridPickEditor(parent, f->fieldName(), m_grid, window,
                                          [window] { window->DBGrid1EditButtonClick(); });
    }

private:
    TfmPvResursiKasutused& m_window;
    QTableView* m_grid;
};

} // namespace

TfmPvResursiKasutused::TfmPvResursiKasutused(zq::ui::TWindowServices& services, TdmPohiVarad& pohiVarad,
                                             std::function<bool(QLineEdit&)> pickDate, QWidget* owner,
                                             TPvKaardiAvaja* kaardiAvaja)
    : TfmMDIListBaas(services, owner)
    , m_pohiVarad(pohiVarad)
    , m_pickDate(std::move(pickDate))
    , m_kaardiAvaja(kaardiAvaja) {
    setObjectName(QStringLiteral("fmPvResursiKasutused"));
    setWindowTitle(_("Põhivara ressursi kulu"));
    const auto editBtn = [this](const char* name) {
        auto* e = new zq::db::TEditBtn(panFilter);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    edAlgus = editBtn("edAlgus");
    edLopp = editBtn("edLopp");
    edPohivara = editBtn("edPohivara");
    edPohivara->setProperty("tag", kPohivaraLiik);
    edPohivara->setPlaceholderText(_("Põhivara ID või nimeosa"));
    edResursiYhik = editBtn("edResursiYhik");
    edResursiYhik->setProperty("tag", kResursiYhikuLiik);
    cbSisestamata = new QCheckBox(_("Perioodil sisestamist vajavad"), panFilter);
    cbSisestamata->setObjectName(QStringLiteral("cbSisestamata"));
    if (auto* row = qobject_cast<QBoxLayout*>(panFilter->layout())) {
        int at = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{
                 new QLabel(_("Periood:"), panFilter), edAlgus, edLopp, new QLabel(_("Põhivara:"), panFilter),
                 edPohivara, new QLabel(_("Ressursiühik:"), panFilter), edResursiYhik, cbSisestamata})
            row->insertWidget(at++, w);
    }
    for (zq::db::TEditBtn* edit : {edAlgus, edLopp, edPohivara, edResursiYhik})
        zq::ui::onKeyPress(edit, [this](QKeyEvent* key) { return UpdateFilterOnKeyDown(key); });
    // A typed text no longer names the record picked before.
    for (zq::db::TEditBtn* edit : {edPohivara, edResursiYhik})
        connect(edit, &QLineEdit::textEdited, this, [edit] { edit->setToolTip(QString()); });
    for (zq::db::TEditBtn* edit : {edAlgus, edLopp}) {
        zq::ui::connectGuarded(edit, &QLineEdit::textChanged, this, [this] { UpdateSisestamataEnabled(); });
        zq::ui::connectGuarded(edit, &zq::db::TEditBtn::btnClick, this, [this, edit] {
            if (m_pickDate)
                m_pickDate(*edit);
        });
    }
    zq::ui::connectGuarded(edPohivara, &zq::db::TEditBtn::btnClick, this,
                           [this] { DoFilterSelection(edPohivara); });
    zq::ui::connectGuarded(edResursiYhik, &zq::db::TEditBtn::btnClick, this,
                           [this] { DoFilterSelection(edResursiYhik); });
    mnuAvaDokument->setText(_("Ava põhivara kaart"));
    if (m_kaardiAvaja)
        mnuAvaDokument->setVisible(true);
    MasterDataSource->setDataSet(&m_pohiVarad.quPvResursiKasutus());
    DBGrid1->setItemDelegate(new TResursiKasutusDelegate(*this, DBGrid1));
    GridModel()->setReadOnly(false);
    connect(GridModel(), &QAbstractItemModel::modelReset, this, [this] { SetupGridColumns(); });
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    btSalvesta->setVisible(true);
    btCancel->setVisible(true);
    SetupGridColumns();
    restoreFilter();
    UpdateSisestamataEnabled();
    ApplyFilter();
}

TfmPvResursiKasutused::~TfmPvResursiKasutused() {
    MasterDataSource->setDataSet(nullptr);
}

void TfmPvResursiKasutused::UpdateSisestamataEnabled() {
    const bool both = !edAlgus->text().trimmed().isEmpty() && !edLopp->text().trimmed().isEmpty();
    cbSisestamata->setEnabled(both);
    if (!both)
        cbSisestamata->setChecked(false);
}

void TfmPvResursiKasutused::restoreFilter() {
    zq::ui::TMySQLDataSetFilter& filter = dataSetFilters().GetDataSetFilter(m_pohiVarad.quPvResursiKasutus());
    QString text;
    QString hint;
    if (filter.GetFilterAtom(kDokKuup, text, hint)) {
        edAlgus->setText(text);
        edLopp->setText(hint);
    }
    if (filter.GetFilterAtom(kPvId, text, hint)) {
        edPohivara->setText(text);
        edPohivara->setToolTip(hint);
    }
    if (filter.GetFilterAtom(kResursiYhik, text, hint)) {
        edResursiYhik->setText(text);
        edResursiYhik->setToolTip(hint);
    }
    UpdateSisestamataEnabled();
    cbSisestamata->setChecked(cbSisestamata->isEnabled() && filter.GetFilterAtom(kSisestamata, text, hint) &&
                              text == QLatin1String("1"));
}

bool TfmPvResursiKasutused::ApplyFilter() {
    zq::db::QueryDataSet& ds = m_pohiVarad.quPvResursiKasutus();
    zq::maindata::TdmMainData& dm = m_pohiVarad.mainData();
    TPvResursiFilter f;
    f.algus = pvLoeKuupaev(dm, edAlgus->text());
    f.lopp = pvLoeKuupaev(dm, edLopp->text());
    f.sisestamata = cbSisestamata->isChecked();
    f.pohivara = edPohivara->text();
    f.resursiYhik = edResursiYhik->text();
    const TPvResursiSql built = pvResursiKasutusSql(f, dm.Firma().PV_AMORDI_PER == 1, dm.GetDbCollate(ds));
    // The values come back with the next window; they make no condition of
    // their own (the statement is rebuilt whole).
    zq::ui::TMySQLDataSetFilter& filter = dataSetFilters().GetDataSetFilter(ds);
    filter.BeginFilter();
    if (f.needsEntryMode())
        filter.AddFilterAtom(kSisestamata, QStringLiteral("1"), QString(), QString(), 1, 0);
    filter.AddFilterAtom(kPvId, edPohivara->text(), edPohivara->toolTip(), QString(), 1, 0);
    filter.AddFilterAtom(kDokKuup, edAlgus->text(), edLopp->text(), QString(), 1, 0);
    filter.AddFilterAtom(kResursiYhik, edResursiYhik->text(), edResursiYhik->toolTip(), QString(), 1, 0);
    ds.close();
    filter.ApplyFilter();
    ds.close();
    ds.setSql(built.sql);
    ds.clearParams();
    for (auto it = built.params.cbegin(); it != built.params.cend(); ++it)
        ds.setParam(it.key(), it.value());
    ds.open();
    SetupGridColumns();
    return true;
}

bool TfmPvResursiKasutused::OpenDocument(bool isNew) {
    if (isNew || !m_kaardiAvaja)
        return false;
    zq::db::DataSet& ds = m_pohiVarad.quPvResursiKasutus();
    if (!ds.isActive() || ds.isEmpty())
        return false;
    m_kaardiAvaja->AvaPohivaraKaart(ds.value(QStringLiteral("PV_ID")).toInt());
    return true;
}

void TfmPvResursiKasutused::Refresh() {
    ApplyFilter();
}

bool TfmPvResursiKasutused::CanSortBy(QTableView*, zq::db::Field*) {
    // The statement is rebuilt whole by the filter; a title click would sort
    // a statement that is not this list's.
    return false;
}

void TfmPvResursiKasutused::SetupGridColumns() {
    DBGrid1->viewport()->update();
}

void TfmPvResursiKasutused::DBGrid1EditButtonClick() {
    const QModelIndex current = DBGrid1->currentIndex();
    zq::db::Field* field =
        current.isValid() && GridModel() ? GridModel()->fieldAt(current.column()) : nullptr;
    auto* broker = dynamic_cast<zq::lookup::TdmOtsija*>(Services().dmOtsija);
    if (!field || !broker)
        return;
    broker->LookupForField(field, QString(), false, &m_pohiVarad.trPohiVarad());
}

} // namespace zq::assets
