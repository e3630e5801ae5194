/*
 * Shows the corrections of earned vacation days in a grid where they are typed directly, limited
 * by a person and a date range. The filter is stored with the module's dataset: the constructor
 * first copies it back into the controls, and ApplyFilter then builds it anew from them. The
 * tooltip of the person field is part of the data, since it holds the ids of a picked person and
 * takes precedence over the visible text. Each reset of the grid's model leads to SeadistaVeerud,
 * which sets labels, visibility and read-only state again. The delegate gives some cells a button
 * that leads back to DBGrid1EditButtonClick.
 */
#include "payroll/registers_ui/fmvtpkorr.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/maindata/maindata.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "payroll/calc/palgalistifilter.h"
#include "payroll/calc/toopalkfirma.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/fquicksearch.h"
#include "ui/framework/frmkuupalglopp.h"
#include "ui/framework/grid_pick_editor.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using zq::util::_;

namespace zq::payroll {

namespace {

// The filter atoms are stored and found again under these two names, so ApplyFilter and
// restoreFilter must use the same ones.
const QString kIsik = QStringLiteral("I_K_ID");
const QString kKuup = QStringLiteral("VTP_KORR_KUUP");
constexpr int kIsikuLiik = 48;

bool onVeerg(const zq::db::Field* f, const char* name) {
    // A null field matches no name, so callers need not test for null themselves, and a true
    // result also means that f is not null.
    return f && f->fieldName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The name and date cells get an ellipsis button; the id is not typed and
// shown grey like the card number.
class VtpKorrDelegate : public zq::db::FieldItemDelegate {
public:
    VtpKorrDelegate(TfmVtpKorr& window, QTableView* grid)
        : zq::db::FieldItemDelegate(grid)
        , m_window(window)
        , m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const zq::db::Field* f = field(index);
        // A null editor keeps the cell from being opened for typing.
        if (onVeerg(f, "VTP_KORR_ID"))
            return nullptr;
        // Other columns, and an index without a field, get Qt's standard editor; the call goes
        // past FieldItemDelegate to QStyledItemDelegate.
        if (!onVeerg(f, "ISIK_KOGUNIMI") && !onVeerg(f, "VTP_KORR_KUUP"))
            return QStyledItemDelegate::createEditor(parent, option, index);
        TfmVtpKorr* window = &m_window;
        return zq::ui::makeGridPickEditor(parent, f->fieldName(), m_grid, window,
                                          [window] { window->DBGrid1EditButtonClick(); });
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        // The base call must come first: it fills the option from the model, background included,
        // and would overwrite the brush set below.
        QStyledItemDelegate::initStyleOption(option, index);
        const zq::db::Field* f = field(index);
        if (onVeerg(f, "VTP_KORR_ID") || onVeerg(f, "PALGA_AK_NR"))
            option->backgroundBrush = QApplication::palette().button();
    }

private:
    const zq::db::Field* field(const QModelIndex& index) const {
        // The model is asked for at each call and may be null; the result is then null, which
        // onVeerg accepts.
        return m_window.GridModel() ? m_window.GridModel()->fieldAt(index.column()) : nullptr;
    }
    TfmVtpKorr& m_window;
    QTableView* m_grid;
};

} // namespace

TfmVtpKorr::TfmVtpKorr(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner)
    : TfmMDIListBaas(services, owner)
    , m_palk(palk) {
    setObjectName(QStringLiteral("fmVtpKorr"));
    setWindowTitle(_("Väljateenitud puhkuste korrektsioonid"));
    auto* lblIsik = new QLabel(_("Isik:"), panFilter);
    edIsikFilt = new zq::db::TEditBtn(panFilter);
    edIsikFilt->setObjectName(QStringLiteral("edIsikFilt"));
    edIsikFilt->setProperty("tag", kIsikuLiik);
    frmKuupAlgLopp1 = new zq::ui::TfrmKuupAlgLopp(panFilter);
    frmKuupAlgLopp1->setObjectName(QStringLiteral("frmKuupAlgLopp1"));
    if (auto* row = qobject_cast<QBoxLayout*>(panFilter->layout())) {
        int at = 0;
        // Inserted at positions 0, 1 and 2, so the label, the person field and the dates stand in
        // this order before whatever the row already holds.
        for (QWidget* w : std::initializer_list<QWidget*>{lblIsik, edIsikFilt, frmKuupAlgLopp1})
            row->insertWidget(at++, w);
    }
    zq::ui::onKeyPress(edIsikFilt, [this](QKeyEvent* key) { return UpdateFilterOnKeyDown(key); });
    frmKuupAlgLopp1->onEditKeyPress([this](QKeyEvent* key) { return UpdateFilterOnKeyDown(key); });
    // textEdited is raised by typing but not by setText. A name set from code therefore keeps its
    // tooltip, while typing over it drops the ids that no longer belong to the text.
    connect(edIsikFilt, &QLineEdit::textEdited, this, [this] { edIsikFiltChange(); });
    zq::ui::connectGuarded(edIsikFilt, &zq::db::TEditBtn::btnClick, this,
                           [this] { DoFilterSelection(edIsikFilt); });
    frmKuupAlgLopp1->AdjustFrameSize();
    MasterDataSource->setDataSet(&m_palk.quVtpKorr());
    DBGrid1->setItemDelegate(new VtpKorrDelegate(*this, DBGrid1));
    GridModel()->setReadOnly(false);
    // Connected before the filter is applied, so that resets caused by opening or filtering the
    // dataset also set up the columns.
    connect(GridModel(), &QAbstractItemModel::modelReset, this, [this] { SeadistaVeerud(); });
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    btSalvesta->setVisible(true);
    btCancel->setVisible(true);
    // The order matters: ApplyFilter builds the filter from the controls, so running it before
    // they are restored would replace the stored filter with an empty one.
    restoreFilter();
    ApplyFilter();
}

TfmVtpKorr::~TfmVtpKorr() {
    // Detached while the window's parts still exist. A model reset arriving after this finds no
    // dataset in SeadistaVeerud and changes nothing.
    MasterDataSource->setDataSet(nullptr);
}

void TfmVtpKorr::edIsikFiltChange() {
    edIsikFilt->setToolTip(QString());
}

void TfmVtpKorr::restoreFilter() {
    zq::ui::TMySQLDataSetFilter& filter = dataSetFilters().GetDataSetFilter(m_palk.quVtpKorr());
    QString text;
    QString hint;
    // The atom gives back the visible text and the ids in the hint, as ApplyFilter stored them.
    // Both are needed: with the text alone, the next filtering would search by name instead of by
    // the picked person.
    if (filter.GetFilterAtom(kIsik, text, hint)) {
        edIsikFilt->setText(text);
        edIsikFilt->setToolTip(hint);
    }
    // For the dates the same two places hold the start and the end of the range, as texts.
    if (filter.GetFilterAtom(kKuup, text, hint)) {
        frmKuupAlgLopp1->setTexts(text, hint);
    }
}

bool TfmVtpKorr::ApplyFilter() {
    zq::db::QueryDataSet& ds = m_palk.quVtpKorr();
    zq::ui::TMySQLDataSetFilter& filter = dataSetFilters().GetDataSetFilter(ds);
    filter.BeginFilter();
    // The collation is asked for only when the main data module and the dataset's transaction are
    // both there; otherwise it stays empty.
    const QString collate =
        Services().dmMainData && ds.transaction() ? Services().dmMainData->GetDbCollate(ds) : QString();
    // A person picked with the button is filtered by the id in the hint.
    const QString hint = edIsikFilt->toolTip().trimmed();
    // With the hint "17" the condition is built from 17, whatever name is shown; with an empty
    // hint it is built from the trimmed text. If both are empty, no person condition is added.
    const QString text = hint.isEmpty() ? edIsikFilt->text().trimmed() : hint;
    if (!text.isEmpty()) {
        const TListiTingimus t = isikKlassFilter(QStringLiteral("VTP_KORR"), text, false, collate);
        // The visible text and the hint are stored beside the condition so that restoreFilter can
        // show them when the list is opened again.
        filter.AddFilterAtom(kIsik, edIsikFilt->text(), hint, t.condition, 0, 0, t.params);
    }
    const QString algus = frmKuupAlgLopp1->algusText();
    const QString lopp = frmKuupAlgLopp1->loppText();
    const QDate from = m_palk.LoeKuupaev(algus);
    const QDate to = m_palk.LoeKuupaev(lopp);
    // One valid date is enough for a condition, and the other is then passed on as an invalid
    // QDate. If neither text gives a date, the range is left out.
    if (from.isValid() || to.isValid())
        filter.AddFilterAtom(kKuup, algus, lopp,
                             zq::util::DateRangeToSql(QStringLiteral("VTP_KORR.VTP_KORR_KUUP"), from, to), 0,
                             0);
    // The result is kept for the caller, because the dataset may still have to be opened and the
    // columns set up before returning.
    const bool applied = filter.ApplyFilter();
    if (!ds.isActive())
        ds.open();
    SeadistaVeerud();
    return applied;
}

bool TfmVtpKorr::OpenDocument(bool /*isNew*/) {
    return false; // corrections are typed in the grid itself
}

void TfmVtpKorr::Refresh() {
    TfmMDIListBaas::Refresh();
    SeadistaVeerud();
}

void TfmVtpKorr::SeadistaVeerud() {
    // The grid's model resets also when the company's modules go while the
    // window is still open: the dataset is then gone.
    if (!MasterDataSource->dataSet())
        return;
    zq::db::DataSet& ds = m_palk.quVtpKorr();
    const std::pair<const char*, QString> labels[] = {
        {"VTP_KORR_ID", _("ID")},           {"VTP_KORR_KUUP", _("Kuupäev")},     {"I_K_ID", _("Isik_ID")},
        {"ISIK_KOGUNIMI", _("Isik")},       {"VTP_KORR_PAEVI", _("PäevadeArv")}, {"VTP_KORR_ALUS", _("Alus")},
        {"VTP_KORR_KOMMENT", _("Komment")}, {"PALGA_AK_NR", _("PalgaAkNr")},
    };
    // The changes reset the grid's model, which brings this here again: all
    // of them are one change, and what is already set makes none.
    {
        // The scope ends with this block, before the read-only flags are set, so it covers only
        // the labels and the visibility.
        const zq::db::FieldLayoutScope layout(ds);
        for (const auto& [name, label] : labels)
            if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)))
                f->setDisplayLabel(label);
        for (const char* name : {"I_K_ID", "I_K_VERSIOON"})
            if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)))
                f->setVisible(false);
    }
    // I_K_ID is hidden above but is not made read-only here, unlike I_K_VERSIOON. A field that is
    // already read-only is skipped.
    for (const char* name : {"VTP_KORR_ID", "I_K_VERSIOON"})
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)); f && !f->isReadOnly())
            f->setReadOnly(true);
    DBGrid1->viewport()->update();
}

// The broker's picker of the column (the person for the name column);
// a date column without one gets the calendar.
void TfmVtpKorr::DBGrid1EditButtonClick() {
    const QModelIndex current = DBGrid1->currentIndex();
    zq::db::Field* field =
        current.isValid() && GridModel() ? GridModel()->fieldAt(current.column()) : nullptr;
    if (!field)
        return;
    // If the service is absent or of another type, the cast gives null and the code goes on to the
    // calendar.
    auto* broker = dynamic_cast<zq::lookup::TdmOtsija*>(Services().dmOtsija);
    // A true result ends the work here, so a date column reaches the calendar only when the lookup
    // did not take it.
    if (broker && broker->LookupForField(field, QString(), false, nullptr))
        return;
    if (field->dataType() == zq::db::FieldType::Date) {
        // The calendar opens on the date in the cell, or on today when the cell is null.
        const QDate start = field->isNull() ? QDate::currentDate() : field->asDate();
        // No chosen date means an empty optional, and the row is then neither changed nor put into
        // editing.
        if (const std::optional<QDate> chosen =
                zq::ui::TdlgCalendar::pickDate(this, QDateTime(start, QTime()))) {
            zq::db::DataSet& ds = m_palk.quVtpKorr();
            // The dataset has to be in an editing state before the value is set. A row already
            // being edited stays as it is, with its other typed values.
            if (!ds.isEditing())
                ds.edit();
            field->setValue(*chosen);
        }
    }
}

} // namespace zq::payroll
