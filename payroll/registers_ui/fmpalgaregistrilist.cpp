#include "payroll/registers_ui/fmpalgaregistrilist.h"

#include "core/db/datasetmodel.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/maindata/maindata.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "payroll/calc/palgalistifilter.h"
#include "payroll/calc/toopalkfirma.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/fquicksearch.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

#include <QAbstractItemDelegate>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QTableView>

using zq::util::_;

namespace zq::payroll {

namespace {

const QString kIsik = QStringLiteral("I_K_ID");
const QString kKlass = QStringLiteral("I_K_KLASS_ID");
const QString kPeriood = QStringLiteral("PERIOOD");
constexpr int kIsikuLiik = 48;
constexpr int kKlassiLiik = 57;

} // namespace

TfmPalgaRegistriList::TfmPalgaRegistriList(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk,
                                           QWidget* owner)
    : TfmMDIListBaas(services, owner)
    , m_palk(palk) {
    cbIsikKlassTyypFilt = new QComboBox(panFilter);
    cbIsikKlassTyypFilt->setObjectName(QStringLiteral("cbIsikKlassTyypFilt"));
    cbIsikKlassTyypFilt->addItems({_("Isik:"), _("Isikuklassif:")});
    edIsikKlassifFilt = new zq::db::TEditBtn(panFilter);
    edIsikKlassifFilt->setObjectName(QStringLiteral("edIsikKlassifFilt"));
    edIsikKlassifFilt->setProperty("tag", kIsikuLiik);
    auto* lblKuup = new QLabel(_("Kuupäevad:"), panFilter);
    edKuupA = new zq::db::TEditBtn(panFilter);
    edKuupA->setObjectName(QStringLiteral("edKuupA"));
    edKuupL = new zq::db::TEditBtn(panFilter);
    edKuupL->setObjectName(QStringLiteral("edKuupL"));
    if (auto* row = qobject_cast<QBoxLayout*>(panFilter->layout())) {
        int at = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{cbIsikKlassTyypFilt, edIsikKlassifFilt, lblKuup,
                                                          edKuupA, edKuupL})
            row->insertWidget(at++, w);
    }
    for (zq::db::TEditBtn* edit : {edIsikKlassifFilt, edKuupA, edKuupL}) {
        zq::ui::onKeyPress(edit, [this](QKeyEvent* key) { return UpdateFilterOnKeyDown(key); });
        connect(edit, &QLineEdit::textEdited, this, [edit] { edit->setToolTip(QString()); });
    }
    zq::ui::connectGuarded(edIsikKlassifFilt, &zq::db::TEditBtn::btnClick, this,
                           [this] { DoFilterSelection(edIsikKlassifFilt); });
    zq::ui::connectGuarded(edKuupA, &zq::db::TEditBtn::btnClick, this, [this] { pickDate(edKuupA); });
    zq::ui::connectGuarded(edKuupL, &zq::db::TEditBtn::btnClick, this, [this] { pickDate(edKuupL); });
    zq::ui::connectGuarded(cbIsikKlassTyypFilt, &QComboBox::activated, this,
                           &TfmPalgaRegistriList::cbIsikKlassTyypFiltChange);
}

bool TfmPalgaRegistriList::KlassiFilter() const {
    return cbIsikKlassTyypFilt->currentIndex() == 1;
}

void TfmPalgaRegistriList::restoreFilter(zq::db::QueryDataSet& ds) {
    zq::ui::TMySQLDataSetFilter& filter = dataSetFilters().GetDataSetFilter(ds);
    QString text;
    QString hint;
    const bool isik = filter.GetFilterAtom(kIsik, text, hint);
    if (isik || filter.GetFilterAtom(kKlass, text, hint)) {
        cbIsikKlassTyypFilt->setCurrentIndex(isik ? 0 : 1);
        edIsikKlassifFilt->setProperty("tag", isik ? kIsikuLiik : kKlassiLiik);
        edIsikKlassifFilt->setText(text);
        edIsikKlassifFilt->setToolTip(hint);
    }
    if (filter.GetFilterAtom(kPeriood, text, hint)) {
        edKuupA->setText(text);
        edKuupL->setText(hint);
    }
}

bool TfmPalgaRegistriList::applyFilter(zq::db::QueryDataSet& ds, const TIsikuTingimus& isik,
                                       const TPerioodiTingimus& periood) {
    zq::ui::TMySQLDataSetFilter& filter = dataSetFilters().GetDataSetFilter(ds);
    filter.BeginFilter();
    const QString collate =
        Services().dmMainData && ds.transaction() ? Services().dmMainData->GetDbCollate(ds) : QString();
    if (const QString text = edIsikKlassifFilt->text().trimmed(); !text.isEmpty()) {
        const TListiTingimus t = isik(text, KlassiFilter(), collate);
        filter.AddFilterAtom(KlassiFilter() ? kKlass : kIsik, text, edIsikKlassifFilt->toolTip(), t.condition,
                             0, 0, t.params);
    }
    const QDate from = m_palk.LoeKuupaev(edKuupA->text());
    const QDate to = m_palk.LoeKuupaev(edKuupL->text());
    if (from.isValid() || to.isValid()) {
        const zq::util::FormatSettings& fs = zq::util::getFormatSettings();
        filter.AddFilterAtom(kPeriood, from.isValid() ? from.toString(fs.shortDateFormat) : QString(),
                             to.isValid() ? to.toString(fs.shortDateFormat) : QString(), periood(from, to), 0,
                             0);
    }
    const bool applied = filter.ApplyFilter();
    if (!ds.isActive())
        ds.open();
    return applied;
}

void TfmPalgaRegistriList::DBGrid1EditButtonClick() {
    const QModelIndex current = DBGrid1->currentIndex();
    zq::db::Field* field =
        current.isValid() && GridModel() ? GridModel()->fieldAt(current.column()) : nullptr;
    auto* broker = dynamic_cast<zq::lookup::TdmOtsija*>(Services().dmOtsija);
    if (!field || !broker)
        return;
    broker->LookupForField(field, QString(), false, nullptr);
}

QWidget* TfmPalgaRegistriList::createLookupEditor(QWidget* parent, const QString& name) {
    auto* edit = new zq::db::TEditBtn(parent);
    edit->setObjectName(name);
    connect(edit, &zq::db::TEditBtn::btnClick, this, [this, edit] {
        zq::ui::runGuarded([&] {
            DBGrid1->itemDelegate()->commitData(edit);
            DBGrid1->itemDelegate()->closeEditor(edit);
            DBGrid1EditButtonClick();
        });
    });
    return edit;
}

void TfmPalgaRegistriList::cbIsikKlassTyypFiltChange() {
    edIsikKlassifFilt->clear();
    edIsikKlassifFilt->setToolTip(QString());
    edIsikKlassifFilt->setProperty("tag", KlassiFilter() ? kKlassiLiik : kIsikuLiik);
}

void TfmPalgaRegistriList::pickDate(zq::db::TEditBtn* edit) {
    const zq::util::FormatSettings& fs = zq::util::getFormatSettings();
    const QDate current = QDate::fromString(edit->text().trimmed(), fs.shortDateFormat);
    if (const std::optional<QDate> chosen = zq::ui::TdlgCalendar::pickDate(this, QDateTime(current, QTime())))
        edit->setText(chosen->toString(fs.shortDateFormat));
}

} // namespace zq::payroll
