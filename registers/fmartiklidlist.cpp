#include "registers/fmartiklidlist.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "registers/artiklid_search.h"
#include "registers/register_list.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <set>

using namespace zq::util;

namespace zq::registers {

namespace {

void setLabel(zq::db::DataSet& ds, const char* field, const QString& label) {
    if (zq::db::Field* f = ds.findField(QString::fromLatin1(field)))
        f->setDisplayLabel(label);
}

void hideField(zq::db::DataSet& ds, const char* field) {
    if (zq::db::Field* f = ds.findField(QString::fromLatin1(field)))
        f->setVisible(false);
}

} // namespace

TfmArtiklidList::TfmArtiklidList(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmListTransBaas(services, owner) {
    buildWindow();
}

TfmArtiklidList::TfmArtiklidList(zq::ui::TWindowServices& services, QWidget* owner,
                                 zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode) {
    buildWindow();
}

TfmArtiklidList::~TfmArtiklidList() {
    DataSource1->setDataSet(nullptr);
}

void TfmArtiklidList::buildWindow() {
    setObjectName(QStringLiteral("fmArtiklidList"));
    setWindowTitle(_("Artiklid"));
    edKood = addSearchEdit(*this, QStringLiteral("edKood"), _("Kood:"));
    edKood->setToolTip(_("Artiklikood või selle algus. Täpsemaks otsimiseks kasutada % sümbolit"));
    edNimi = addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"));
    edJoonKood = addSearchEdit(*this, QStringLiteral("edJoonKood"), _("Joonkood:"));
    edJoonKood->setToolTip(_("Artikli joonkood. Osalise vaste otsimiseks kasutada % sümbolit"));
    cbAinultAktiivsed = new QCheckBox(_("Ainult &aktiivsed"), Panel1);
    cbAinultAktiivsed->setObjectName(QStringLiteral("cbAinultAktiivsed"));
    cbAinultAktiivsed->setToolTip(_("Näita ainult aktiivseid artikleid"));
    cbAinultAktiivsed->setChecked(true);
    if (auto* layout = qobject_cast<QBoxLayout*>(Panel1->layout()))
        layout->insertWidget(std::max(0, layout->indexOf(static_cast<QWidget*>(btOtsi)) - 1),
                             cbAinultAktiivsed);
    cbNaitaLaojaaki = new QCheckBox(_("Näita laojääki ja ostuhinda"), Panel1);
    cbNaitaLaojaaki->setObjectName(QStringLiteral("cbNaitaLaojaaki"));
    if (auto* layout = qobject_cast<QBoxLayout*>(Panel1->layout()))
        layout->insertWidget(std::max(0, layout->indexOf(static_cast<QWidget*>(btOtsi)) - 1),
                             cbNaitaLaojaaki);
    zq::ui::connectGuarded(cbNaitaLaojaaki, &QCheckBox::toggled, this,
                           [this] { MarkSearchChanged(cbNaitaLaojaaki); });
    m_quArtiklid = std::make_unique<zq::db::QueryDataSet>();
    m_quArtiklid->setSql(artiklidSelect({}).sql());
    // Items no longer in use stay read; the box only hides them.
    m_quArtiklid->onFilterRecord = [](zq::db::DataSet& ds, bool& accept) {
        const QVariant active = ds.value(QStringLiteral("ON_AKTIIVNE"));
        accept = active.isNull() || active.toInt() != 0;
    };
    m_quArtiklid->setFiltered(true);
    DataSource1->setDataSet(m_quArtiklid.get());
    zq::ui::connectGuarded(cbAinultAktiivsed, &QCheckBox::toggled, this,
                           [this](bool on) { SetActiveOnly(on); });
    resize(760, 460);
}

void TfmArtiklidList::SetActiveOnly(bool on) {
    if (cbAinultAktiivsed->isChecked() != on)
        cbAinultAktiivsed->setChecked(on); // comes back here through the box
    if (m_quArtiklid->isFiltered() == on)
        return;
    m_quArtiklid->setFiltered(on);
    // A view that was empty has no current row yet: the first one becomes it.
    if (m_quArtiklid->isActive() && (m_quArtiklid->currentRow() < 0 || m_quArtiklid->eof()) &&
        !m_quArtiklid->isEmpty())
        m_quArtiklid->first();
    LocateTypedCode();
}

bool TfmArtiklidList::IsActiveOnly() const {
    return m_quArtiklid->isFiltered();
}

void TfmArtiklidList::BuildSelectSQL(QStringList& lines) {
    TArtiklidSearch search;
    search.kood = edKood->text();
    search.nimi = edNimi->text();
    search.joonKood = edJoonKood->text();
    search.baseItemFilter = BaseItemFilter;
    search.showStock = cbNaitaLaojaaki->isChecked();
    search.warehouseId = WarehouseId;
    search.presentationCurrency = zq::maindata::TdmMainData::GetBaasValuuta(QDate::currentDate());
    if (Services().dmMainData && m_quArtiklid->transaction())
        search.collate = Services().dmMainData->GetDbCollate(*m_quArtiklid);
    lines << boundSearchLines(*this, artiklidSelect(search));
    m_quArtiklid->setFiltered(cbAinultAktiivsed->isChecked());
    applyMultiSelect();
}

void TfmArtiklidList::applyMultiSelect() {
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(SelectedItems ? QAbstractItemView::ExtendedSelection
                                            : QAbstractItemView::SingleSelection);
    if (SelectedItems)
        DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void TfmArtiklidList::AfterQueryOpen() {
    zq::db::DataSet& ds = *m_quArtiklid;
    setLabel(ds, "ART_ID", _("Kood"));
    setLabel(ds, "NIMI", _("Nimi"));
    setLabel(ds, "YHIK", _("Ühik"));
    setLabel(ds, "JOON_KOOD", _("Joonkood"));
    setLabel(ds, "MYYGI_HIND", _("Müügihind"));
    setLabel(ds, "LADUSTATUD", _("Ladustatud"));
    setLabel(ds, "ON_AKTIIVNE", _("Aktiivne"));
    setLabel(ds, "LAOJAAK", _("LaoJääk"));
    setLabel(ds, "MYYGI_HIND_PVAL",
             _("Müügihind") + u' ' +
                 zq::maindata::TdmMainData::GetBaasValuuta(QDate::currentDate()).trimmed());
    for (const char* f : {"JOON_KOOD_2", "HULGI_PAK_KOOD", "BAASARTIKKEL"})
        hideField(ds, f);
    LocateTypedCode();
}

void TfmArtiklidList::LocateTypedCode() {
    zq::db::DataSet& ds = *m_quArtiklid;
    const QString code = edKood->text().trimmed();
    if (!ds.isActive() || code.isEmpty() || ds.fetchedCount() < 2)
        return;
    positionOnExactCode(ds, QStringLiteral("ART_ID"), code);
}

void TfmArtiklidList::SetResult() {
    zq::db::DataSet& ds = *m_quArtiklid;
    if (!ds.isActive() || ds.isEmpty())
        return;
    const auto text = [&ds](const char* field) -> QString {
        return ds.value(QString::fromLatin1(field)).toString().trimmed();
    };
    ResultKey = text("ART_ID");
    ResultName = text("NIMI");
    ResultUnit = text("YHIK");
    ResultBulkPackCode = text("HULGI_PAK_KOOD");
    ResultIsBaseItem = ds.value(QStringLiteral("BAASARTIKKEL")).toInt();
    if (!SelectedItems)
        return;
    // The current row is always among the chosen; the rows go back in the
    // list's order.
    std::set<int> rows{ds.recNo() - 1};
    for (const QModelIndex& index : DBGrid1->selectionModel()->selectedRows())
        rows.insert(index.row());
    const int at = ds.recNo();
    for (int row : rows) {
        ds.setRecNo(row + 1);
        *SelectedItems << text("ART_ID") + u'=' + text("YHIK");
    }
    ds.setRecNo(at);
}

void TfmArtiklidList::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
    AddSaveControl(edJoonKood, QStringLiteral("JOONKOOD"), QString());
    AddSaveControl(cbNaitaLaojaaki, QStringLiteral("NAITA_LAOJAAKI"), QString());
}

} // namespace zq::registers
