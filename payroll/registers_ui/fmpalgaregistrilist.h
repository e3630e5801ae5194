#pragma once

#include "payroll/calc/palgalistifilter.h"
#include "ui/framework/fmmdilistbaas.h"

#include <QAbstractItemView>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QStyledItemDelegate;
class QStyleOptionViewItem;

class QTableView;

namespace zq::db {
class DataSetModel;
class DataSource;
class QueryDataSet;
class TEditBtn;
class THDBNavigator;
} // namespace zq::db

namespace zq::payroll {

class TdmTooPalkFirma;

// The payroll register lists with a filter bar for a person or a person
// class and a date span, over one dataset of the payroll module. The
// applied filter lives in the dataset's atoms ("I_K_ID" or "I_K_KLASS_ID",
// "PERIOOD"), so a list opened again shows it and is filtered by it. A
// member gives its dataset and the conditions its rows take.
class TfmPalgaRegistriList : public zq::ui::TfmMDIListBaas {
    Q_OBJECT
public:
    TfmPalgaRegistriList(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner = nullptr);

    // Whether the person/class edit holds a class.
    bool KlassiFilter() const;
    // The edit is emptied and looks for a class or a person.
    void cbIsikKlassTyypFiltChange();
    // The look-up of the grid's current field.
    void DBGrid1EditButtonClick();
    // The look-up of a field of the list's row with an empty search; a date
    // without a look-up gets the calendar. True when a value was chosen.
    bool pickForField(zq::db::Field& field);
    // The ellipsis editor of a look-up cell: its button runs the look-up of
    // the cell's field.
    QWidget* createLookupEditor(QWidget* parent, const QString& name);
    // A member's own look of a grid cell, after the read-only face.
    virtual void styleGridCell(QStyleOptionViewItem& /*option*/, const QModelIndex& /*index*/) const {}

protected:
    TdmTooPalkFirma& palk() const { return m_palk; }
    // The filter bar set from the dataset's applied atoms.
    void restoreFilter(zq::db::QueryDataSet& ds);
    // A new atom set on the dataset with the person or class condition of
    // the typed text and the date span's condition, applied (the dataset
    // opened when it was closed). isik gives the condition for (text, class,
    // collation clause), periood for the days (either may be null).
    using TIsikuTingimus =
        std::function<TListiTingimus(const QString& text, bool klass, const QString& collate)>;
    using TPerioodiTingimus = std::function<QString(const QDate& from, const QDate& to)>;
    bool applyFilter(zq::db::QueryDataSet& ds, const TIsikuTingimus& isik, const TPerioodiTingimus& periood);
    // A further filter edit before the dates for ids of another column (a
    // payroll period, a schedule description): the typed filter expression
    // over column, kept in the atom with the picked record's name as hint.
    // A text that is no id expression is refused, never put in the SQL.
    // With a text kind (zq::util::fvkText) the values are quoted texts.
    zq::db::TEditBtn* addIdFilter(const QString& objectName, const QString& caption, int lookupKind,
                                  const QString& atom, const QString& column, int valueKind = 1);
    // The grid's delegate for the member's columns: the look-up columns get
    // the ellipsis (dates without a look-up fall back to the calendar), the
    // read-only ones are painted in the button face and never edited.
    void useGridColumns(const QStringList& lookupColumns, const QStringList& readOnlyColumns);
    // A member's own atoms beside the bar's (a check box's condition),
    // asked at every apply.
    struct TLisaAatom {
        QString name;
        QString value;
        TListiTingimus tingimus;
    };
    std::function<std::vector<TLisaAatom>()> lisaAatomid;
    // A member without a date filter hides the date edits.
    void hideDateFilter();
    // The days of the date edits as the filter reads them (null: none).
    QDate filtriAlgus() const;
    QDate filtriLopp() const;
    // The member's rows are typed in the grid itself: the grid edits in
    // place with Salvesta and Jäta shown, setupColumns runs now and after
    // every reset of the grid (none when the dataset went away with its
    // module), and the filter applied last is restored and applied again.
    static constexpr QAbstractItemView::EditTriggers kGridEditTriggers = QAbstractItemView::DoubleClicked |
                                                                         QAbstractItemView::EditKeyPressed |
                                                                         QAbstractItemView::AnyKeyPressed;
    void setupEditableGrid(zq::db::QueryDataSet& ds, const std::function<void()>& setupColumns,
                           QAbstractItemView::EditTriggers triggers = kGridEditTriggers);
    // The panel of a member's detail rows below its grid (panRead): the
    // caption with the rows' navigator (dbnavRead) over a source made here,
    // then the rows' grid (dbgRead) that edits in place.
    struct TRidadePaneel {
        QLabel* silt;
        zq::db::DataSource* allikas;
        zq::db::THDBNavigator* navigaator;
        QTableView* ruudustik;
        zq::db::DataSetModel* mudel;
    };
    TRidadePaneel addRowsPanel(const QString& caption, zq::db::QueryDataSet& rows);
    // Marks the member's read-only fields of the dataset (run after every
    // reopen, which makes the fields again).
    void markReadOnlyFields(zq::db::DataSet& ds);

private:
    struct TIdFilter {
        zq::db::TEditBtn* edit;
        QString atom;
        QString column;
        int valueKind;
    };
    std::vector<TIdFilter> m_idFilters;
    QStringList m_lookupColumns;
    QStringList m_readOnlyColumns;
    QLabel* lblKuup = nullptr;
    // The calendar for a date field the look-up broker does not handle.
    bool pickFieldDate(zq::db::Field& field);

    QComboBox* cbIsikKlassTyypFilt = nullptr;
    zq::db::TEditBtn* edIsikKlassifFilt = nullptr;
    zq::db::TEditBtn* edKuupA = nullptr;
    zq::db::TEditBtn* edKuupL = nullptr;

    void pickDate(zq::db::TEditBtn* edit);
    TdmTooPalkFirma& m_palk;
};

} // namespace zq::payroll
