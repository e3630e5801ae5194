// The composition window's pickers: the filter edits' look-ups and
// calendars, and the payments grid's cells (the pick lists of the coded
// columns, the calendar of the date cells, the columns this window edits and
// the button-face colour of the cells that are neither looked up nor edited).
#include "finance/payments_ui/fmmaksefailikoostamineuus.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/util/code_names.h"
#include "core/util/date_text.h"
#include "core/util/text_parse.h"
#include "finance/payments_ui/picklistcelldelegate.h"
#include "ledger/maindata/viide_otsing.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/payments/dmmaksefail.h"
#include "posting/payments/makse_codes.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/grid_pick_editor.h"
#include "ui/framework/lookup_request.h"
#include "ui/lookup/otsija.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include <utility>

namespace zq::payments {

namespace {

// The payments grid's columns the user edits in this window.
bool muudetavVeerg(const QString& name) {
    static const QStringList kMuudetavad{
        QStringLiteral("OMA_PKONTO_LU"),  QStringLiteral("PART_PKONTO_NR"),
        QStringLiteral("VAARTUSPAEV"),    QStringLiteral("VIITENUMBER"),
        QStringLiteral("MAKSE_SELGITUS"), QStringLiteral("MAKSEBILANSI_KOOD"),
        QStringLiteral("MAKSETYYP"),      QStringLiteral("MAKSE_PANGAKULUD"),
        QStringLiteral("KATTE_VAL_KOOD")};
    return kMuudetavad.contains(name);
}

// The recipient type of the payments grid's row (0 when the column is not there).
int reaSaajaTyyp(const zq::db::DataSetModel& model, int row) {
    for (int c = 0; c < model.columnCount(); ++c)
        if (const zq::db::Field* t = model.fieldAt(c);
            t && t->fieldName() == QLatin1String("SAAJA_ISIKU_TYYP"))
            return model.data(model.index(row, c), zq::db::DataSetModel::ValueRole).toInt();
    return 0;
}

// What the pick delegates of the window's grids share: the module that
// says which columns are looked up, the grid and its model, and the cell
// button's editor that runs a pick for its cell.
struct TGridPicks {
    TdmMakseFail& dm;
    QTableView* grid;
    zq::db::DataSetModel* model;
    QObject* context;

    // Whose rule says a column is looked up: the column's alone, or the
    // column's for the recipient type of the cell's row.
    enum class Rule { Column, RowRecipient };
    // The cell's field (null for none) and whether it is looked up.
    std::pair<const zq::db::Field*, bool> lookedUp(const QModelIndex& index, Rule rule) const {
        const zq::db::Field* f = model->fieldAt(index.column());
        if (!f)
            return {nullptr, false};
        bool valik = false, muudetav = false;
        QString vali;
        if (rule == Rule::RowRecipient)
            dm.KasValiLubatud(*f, reaSaajaTyyp(*model, index.row()), valik, vali, muudetav);
        else
            dm.KasValiLubatud(*f, valik, false, vali, muudetav);
        return {f, valik};
    }

    QWidget* pickEditor(QWidget* parent, const zq::db::Field& f, const QModelIndex& index,
                        const std::function<void(int, int)>& pick) const {
        const int row = index.row(), column = index.column();
        return zq::ui::makeGridPickEditor(parent, f.fieldName(), grid, context,
                                          [pick, row, column] { pick(row, column); });
    }
};

// The cells of the groups and documents grids: a look-up column gets the
// cell button, the others edit as their fields allow.
class TPickCellDelegate : public zq::db::FieldItemDelegate {
public:
    TPickCellDelegate(const TGridPicks& picks, std::function<void(int, int)> pick)
        : zq::db::FieldItemDelegate(picks.grid)
        , m_picks(picks)
        , m_pick(std::move(pick)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const auto [f, valik] = m_picks.lookedUp(index, TGridPicks::Rule::Column);
        if (!f)
            return nullptr;
        if (valik)
            return m_picks.pickEditor(parent, *f, index, m_pick);
        return zq::db::FieldItemDelegate::createEditor(parent, option, index);
    }

private:
    TGridPicks m_picks;
    std::function<void(int, int)> m_pick;
};

class TMaksedDelegate : public TPickListCellDelegate {
public:
    TMaksedDelegate(const TGridPicks& picks, std::function<void(int, int)> pickDate,
                    std::function<void(int, int)> pick)
        : TPickListCellDelegate(picks.grid)
        , m_picks(picks)
        , m_pickDate(std::move(pickDate))
        , m_pick(std::move(pick)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // A column looked up for the row's recipient type gets the cell
        // button; its typed text still goes through the module's check.
        const auto [f, valik] = m_picks.lookedUp(index, TGridPicks::Rule::RowRecipient);
        if (!f)
            return nullptr;
        if (valik && f->dataType() != zq::db::FieldType::Date)
            return m_picks.pickEditor(parent, *f, index, m_pick);
        if (!muudetavVeerg(f->fieldName()))
            return nullptr;
        const QStringList items = TfmMakseFailiKoostamineUus::MaksedPickList(f->fieldName());
        if (!items.isEmpty()) {
            auto* combo = new QComboBox(parent);
            combo->setObjectName(QStringLiteral("cbCell") + f->fieldName());
            combo->addItems(items);
            return combo;
        }
        if (f->dataType() == zq::db::FieldType::Date)
            return m_picks.pickEditor(parent, *f, index, m_pickDate);
        return zq::db::FieldItemDelegate::createEditor(parent, option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        zq::db::FieldItemDelegate::initStyleOption(option, index);
        if (TfmMakseFailiKoostamineUus::MaksedLahterHall(m_picks.dm, *m_picks.model, index))
            option->backgroundBrush = QApplication::palette().button();
    }

private:
    TGridPicks m_picks;
    std::function<void(int, int)> m_pickDate;
    std::function<void(int, int)> m_pick;
};

} // namespace

QStringList TfmMakseFailiKoostamineUus::MaksedPickList(const QString& fieldName) {
    if (fieldName == QLatin1String("SAAJA_ISIKU_TYYP"))
        return {saajaTyybiNimi(int(TSaajaTyyp::Partner)), saajaTyybiNimi(int(TSaajaTyyp::Tootaja)),
                saajaTyybiNimi(int(TSaajaTyyp::Muu)), saajaTyybiNimi(int(TSaajaTyyp::Maaramata))};
    if (fieldName == QLatin1String("MAKSETYYP"))
        return {zq::util::GetMakseKiireolekNimi(1), zq::util::GetMakseKiireolekNimi(2),
                zq::util::GetMakseKiireolekNimi(3)};
    if (fieldName == QLatin1String("MAKSE_PANGAKULUD"))
        return {zq::util::GetKuludeKandjaNimi(3), zq::util::GetKuludeKandjaNimi(1),
                zq::util::GetKuludeKandjaNimi(2)};
    return {};
}

bool TfmMakseFailiKoostamineUus::MaksedLahterHall(const TdmMakseFail& dm, const zq::db::DataSetModel& model,
                                                  const QModelIndex& index) {
    const zq::db::Field* f = model.fieldAt(index.column());
    if (!f)
        return false;
    // The rule of the painted row's recipient type, not the current row's.
    const int tyyp = reaSaajaTyyp(model, index.row());
    bool valik = false, muudetav = false;
    QString vali;
    dm.KasValiLubatud(*f, tyyp, valik, vali, muudetav);
    return !valik && !(muudetav && muudetavVeerg(f->fieldName()));
}

void TfmMakseFailiKoostamineUus::seaMaksedGrid() {
    MaksedDBGrid->setItemDelegate(new TMaksedDelegate(
        TGridPicks{*m_dm, MaksedDBGrid, m_maksedModel, this},
        [this](int row, int column) { valiKuupaev(row, column); },
        [this](int row, int column) { MaksedPaisDBGridEditButtonClick(*m_maksedModel, row, column); }));
    const std::pair<QTableView*, zq::db::DataSetModel*> teised[] = {{MaksedPaisDBGrid, m_paisModel},
                                                                    {MakseDetailidDBGrid, m_detailModel}};
    for (const auto& [grid, model] : teised)
        grid->setItemDelegate(new TPickCellDelegate(TGridPicks{*m_dm, grid, model, this},
                                                    [this, model = model](int row, int column) {
                                                        MaksedPaisDBGridEditButtonClick(*model, row, column);
                                                    }));
}

void TfmMakseFailiKoostamineUus::MaksedPaisDBGridEditButtonClick(zq::db::DataSetModel& model, int row,
                                                                 int column) {
    const QModelIndex index = model.index(row, column);
    zq::db::Field* f = index.isValid() ? model.fieldAt(column) : nullptr;
    if (!f)
        return;
    model.setCurrentRow(row);
    if (f->dataType() == zq::db::FieldType::Date) {
        if (&model == m_maksedModel)
            valiKuupaev(row, column);
        return;
    }
    bool valik = false, muudetav = false;
    QString vali;
    // An unknown recipient type refuses here with the module's message.
    m_dm->KasValiLubatud(*f, valik, true, vali, muudetav);
    if (!valik)
        return;
    zq::db::DataSet& ds = *f->dataSet();
    if (vali == QLatin1String("ARVE_ID"))
        ValiArve();
    else if (m_broker)
        m_broker->LookupForField(&ds.fieldByName(vali), QString(), true, m_dm->quMaksed().transaction());
    // The cell's text went to the row before the pick: the row is stored as
    // a typed cell is, picked or not.
    if (ds.isEditing())
        ds.post();
}

void TfmMakseFailiKoostamineUus::ValiArve() {
    if (!m_broker)
        return;
    zq::db::QueryDataSet& maksed = m_dm->quMaksed();
    zq::db::QueryDataSet& detailid = m_dm->quMakseDetailid();
    if (!maksed.isActive() || maksed.isEmpty() || !detailid.isActive() || detailid.isEmpty())
        return;
    zq::db::Transaction& tr = *maksed.transaction();
    const int tyyp = maksed.value(QStringLiteral("SAAJA_ISIKU_TYYP")).toInt();
    int allkonto = -1;
    int grupp = 0;
    if (tyyp == int(TSaajaTyyp::Partner)) {
        allkonto = m_broker->FindPartnerAllkonto(maksed.value(QStringLiteral("PART_ID")).toInt(), tr, true);
        grupp = 1;
    } else if (tyyp == int(TSaajaTyyp::Tootaja)) {
        allkonto = m_broker->GetIsikuAllkonto(maksed.value(QStringLiteral("I_K_ID")).toInt(), tr);
        grupp = 7;
    } else {
        return;
    }
    if (allkonto < 1)
        return;
    zq::ledger::TViideOtsing request;
    request.transaction = &tr;
    request.startText = detailid.value(QStringLiteral("ARVE_ID")).toString().trimmed();
    request.reaVal = maksed.value(QStringLiteral("VAL_KOOD")).toString().trimmed();
    request.allkontoNr = allkonto;
    m_main.GetKontoAllkontoGrupiJargi(grupp, tr, request.kontoNr);
    const QString arveId = m_broker->PickViideForEntry(request);
    if (arveId.isEmpty())
        return;
    if (!detailid.isEditing())
        detailid.edit();
    detailid.setValue(QStringLiteral("ARVE_ID"), arveId);
}

void TfmMakseFailiKoostamineUus::valiKuupaev(int row, int column) {
    const QModelIndex index = m_maksedModel->index(row, column);
    if (!index.isValid())
        return;
    const QDate own = m_maksedModel->data(index, zq::db::DataSetModel::ValueRole).toDate();
    const QDate start = own.isValid() ? own : GetMakseKuupaev(false);
    if (const std::optional<QDate> date = zq::ui::TdlgCalendar::pickDate(
            this, (start.isValid() ? start : QDate::currentDate()).startOfDay())) {
        m_maksedModel->setData(index, QVariant(*date));
        m_maksedModel->commitCurrentRow();
    }
}

void TfmMakseFailiKoostamineUus::DoFilterSelection(QLineEdit* edit, int kind) {
    if (!m_otsija)
        return;
    zq::ui::LookupRequest request;
    request.kind = kind;
    request.searchText = edit->text().trimmed();
    request.forceList = true;
    request.transaction = m_dm->quMaksed().transaction();
    const QString key = m_otsija->LookupByKind(request).trimmed();
    if (key.isEmpty())
        return;
    edit->setText(key);
    edit->setToolTip(request.name);
}

void TfmMakseFailiKoostamineUus::edMakseKuupKuniFiltBtnClick(QLineEdit* edit) {
    const QString text = edit->text().trimmed();
    const QDate start =
        (text.isEmpty() ? std::nullopt : zq::util::TryParseDateText(m_main.NormalizeDateText(text)))
            .value_or(QDate::currentDate());
    if (const std::optional<QDate> date = zq::ui::TdlgCalendar::pickDate(this, start.startOfDay())) {
        edit->setText(zq::util::DateText(*date));
        Q_EMIT edit->editingFinished();
    }
}

} // namespace zq::payments
