#include "payroll/registers_ui/fmtooajad.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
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

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

using zq::util::_;

namespace zq::payroll {

namespace {

const QString kIsik = QStringLiteral("I_K_ID");
const QString kKlass = QStringLiteral("I_K_KLASS_ID");
const QString kPeriood = QStringLiteral("PERIOOD");
constexpr int kIsikuLiik = 48;
constexpr int kKlassiLiik = 57;

bool onOtsinguVeerg(const zq::db::Field* f) {
    return f && f->fieldName().compare(QLatin1String("ISIK_KOGUNIMI"), Qt::CaseInsensitive) == 0;
}

bool onIdVeerg(const zq::db::Field* f) {
    return f && f->fieldName().compare(QLatin1String("TOOAEG_ID"), Qt::CaseInsensitive) == 0;
}

// The person's name is typed or picked with the ellipsis; the id is shown
// in the button face and not typed.
class TooAjadDelegate : public QStyledItemDelegate {
public:
    explicit TooAjadDelegate(TfmTooAjad& window)
        : QStyledItemDelegate(window.DBGrid1)
        , m_window(window) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const zq::db::Field* f = field(index);
        if (onIdVeerg(f))
            return nullptr;
        if (!onOtsinguVeerg(f))
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* edit = new zq::db::TEditBtn(parent);
        edit->setObjectName(QStringLiteral("edCellISIK_KOGUNIMI"));
        TfmTooAjad* window = &m_window;
        connect(edit, &zq::db::TEditBtn::btnClick, window, [window, edit] {
            zq::ui::runGuarded([&] {
                window->DBGrid1->itemDelegate()->commitData(edit);
                window->DBGrid1->itemDelegate()->closeEditor(edit);
                window->DBGrid1EditButtonClick();
            });
        });
        return edit;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (onIdVeerg(field(index)))
            option->backgroundBrush = QApplication::palette().button();
    }

private:
    const zq::db::Field* field(const QModelIndex& index) const {
        return m_window.GridModel() ? m_window.GridModel()->fieldAt(index.column()) : nullptr;
    }
    TfmTooAjad& m_window;
};

} // namespace

TfmTooAjad::TfmTooAjad(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner)
    : TfmMDIListBaas(services, owner)
    , m_palk(palk) {
    setObjectName(QStringLiteral("fmTooAjad"));
    setWindowTitle(_("Tööajad"));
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
                           &TfmTooAjad::cbIsikKlassTyypFiltChange);
    MasterDataSource->setDataSet(&m_palk.quTooAeg());
    DBGrid1->setItemDelegate(new TooAjadDelegate(*this));
    GridModel()->setReadOnly(false);
    connect(GridModel(), &QAbstractItemModel::modelReset, this, [this] { SetupGridColumns(); });
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    btSalvesta->setVisible(true);
    btCancel->setVisible(true);
    SetupGridColumns();
    restoreFilter();
    ApplyFilter();
}

TfmTooAjad::~TfmTooAjad() {
    MasterDataSource->setDataSet(nullptr);
}

bool TfmTooAjad::KlassiFilter() const {
    return cbIsikKlassTyypFilt->currentIndex() == 1;
}

void TfmTooAjad::restoreFilter() {
    zq::ui::TMySQLDataSetFilter& filter = dataSetFilters().GetDataSetFilter(m_palk.quTooAeg());
    QString text;
    QString hint;
    if (filter.GetFilterAtom(kIsik, text, hint) || filter.GetFilterAtom(kKlass, text, hint)) {
        const bool klass =
            !filter.GetFilterAtom(kIsik, text, hint) && filter.GetFilterAtom(kKlass, text, hint);
        cbIsikKlassTyypFilt->setCurrentIndex(klass ? 1 : 0);
        edIsikKlassifFilt->setProperty("tag", klass ? kKlassiLiik : kIsikuLiik);
        edIsikKlassifFilt->setText(text);
        edIsikKlassifFilt->setToolTip(hint);
    }
    if (filter.GetFilterAtom(kPeriood, text, hint)) {
        edKuupA->setText(text);
        edKuupL->setText(hint);
    }
}

bool TfmTooAjad::ApplyFilter() {
    zq::db::QueryDataSet& ds = m_palk.quTooAeg();
    zq::ui::TMySQLDataSetFilter& filter = dataSetFilters().GetDataSetFilter(ds);
    filter.BeginFilter();
    const QString collate =
        Services().dmMainData && ds.transaction() ? Services().dmMainData->GetDbCollate(ds) : QString();
    if (const QString text = edIsikKlassifFilt->text().trimmed(); !text.isEmpty()) {
        const TListiTingimus t = isikKlassFilter(QStringLiteral("TOOAEG"), text, KlassiFilter(), collate);
        filter.AddFilterAtom(KlassiFilter() ? kKlass : kIsik, text, edIsikKlassifFilt->toolTip(), t.condition,
                             0, 0, t.params);
    }
    const QDate from = m_palk.LoeKuupaev(edKuupA->text());
    const QDate to = m_palk.LoeKuupaev(edKuupL->text());
    if (from.isValid() || to.isValid()) {
        const zq::util::FormatSettings& fs = zq::util::getFormatSettings();
        filter.AddFilterAtom(kPeriood, from.isValid() ? from.toString(fs.shortDateFormat) : QString(),
                             to.isValid() ? to.toString(fs.shortDateFormat) : QString(),
                             perioodiFilter(QStringLiteral("CAST(TOOAEG.TA_ALGUS AS DATE)"),
                                            QStringLiteral("CAST(TOOAEG.TA_LOPP AS DATE)"), false, from, to),
                             0, 0);
    }
    const bool applied = filter.ApplyFilter();
    if (!ds.isActive())
        ds.open();
    SetupGridColumns();
    return applied;
}

bool TfmTooAjad::OpenDocument(bool /*isNew*/) {
    return false; // rows are added and changed in the grid itself
}

void TfmTooAjad::Refresh() {
    TfmMDIListBaas::Refresh();
    SetupGridColumns();
}

void TfmTooAjad::SetupGridColumns() {
    zq::db::DataSet& ds = m_palk.quTooAeg();
    for (const char* name : {"TOOAEG_ID", "ISIK_ID", "I_K_VERSIOON"})
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)))
            f->setReadOnly(true);
    DBGrid1->viewport()->update();
}

void TfmTooAjad::DBGrid1EditButtonClick() {
    const QModelIndex current = DBGrid1->currentIndex();
    zq::db::Field* field =
        current.isValid() && GridModel() ? GridModel()->fieldAt(current.column()) : nullptr;
    auto* broker = dynamic_cast<zq::lookup::TdmOtsija*>(Services().dmOtsija);
    if (!field || !broker)
        return;
    broker->LookupForField(field, QString(), false, nullptr);
}

void TfmTooAjad::cbIsikKlassTyypFiltChange() {
    edIsikKlassifFilt->clear();
    edIsikKlassifFilt->setToolTip(QString());
    edIsikKlassifFilt->setProperty("tag", KlassiFilter() ? kKlassiLiik : kIsikuLiik);
}

void TfmTooAjad::pickDate(zq::db::TEditBtn* edit) {
    const zq::util::FormatSettings& fs = zq::util::getFormatSettings();
    const QDate current = QDate::fromString(edit->text().trimmed(), fs.shortDateFormat);
    if (const std::optional<QDate> chosen = zq::ui::TdlgCalendar::pickDate(this, QDateTime(current, QTime())))
        edit->setText(chosen->toString(fs.shortDateFormat));
}

} // namespace zq::payroll
