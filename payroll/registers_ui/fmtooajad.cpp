/*
 * Lets the user type persons' worked intervals straight into a grid, with a filter by person or
 * class and by days. The window ties the module's data set to the grid, and a private delegate
 * decides per column whether a cell gets a look-up editor, an ordinary one or none. Read-only
 * marks are put on the fields again after filtering and refreshing.
 */
#include "payroll/registers_ui/fmtooajad.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/util/translation.h"
#include "payroll/calc/palgalistifilter.h"
#include "payroll/calc/toopalkfirma.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QApplication>
#include <QBoxLayout>
#include <QPushButton>
#include <QTableView>

using zq::util::_;

namespace zq::payroll {

namespace {

// A null field gives false, so a cell with no known field is handled like an ordinary one. Letter
// case in the column name does not matter.
bool onOtsinguVeerg(const zq::db::Field* f) {
    return f && f->fieldName().compare(QLatin1String("ISIK_KOGUNIMI"), Qt::CaseInsensitive) == 0;
}

bool onIdVeerg(const zq::db::Field* f) {
    return f && f->fieldName().compare(QLatin1String("TOOAEG_ID"), Qt::CaseInsensitive) == 0;
}

// The person's name is typed or picked with the ellipsis; the id is shown
// in the button face and not typed.
class TooAjadDelegate : public zq::db::FieldItemDelegate {
public:
    TooAjadDelegate(TfmTooAjad& window, QTableView* grid)
        : zq::db::FieldItemDelegate(grid)
        , m_window(window) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const zq::db::Field* f = field(index);
        // With no editor returned the view does not start editing the cell, whichever trigger was
        // used.
        if (onIdVeerg(f))
            return nullptr;
        // This goes to Qt's own class directly, past anything FieldItemDelegate does when it
        // creates an editor.
        if (!onOtsinguVeerg(f))
            return QStyledItemDelegate::createEditor(parent, option, index);
        return m_window.createLookupEditor(parent, QStringLiteral("edCellISIK_KOGUNIMI"));
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // The base call comes first because it fills the option from the model, background
        // included, and would overwrite a brush set earlier.
        if (onIdVeerg(field(index)))
            option->backgroundBrush = QApplication::palette().button();
    }

private:
    const zq::db::Field* field(const QModelIndex& index) const {
        // Fields go by column, so the row plays no part. Before the grid has a model the answer is
        // null and both column tests fail.
        return m_window.GridModel() ? m_window.GridModel()->fieldAt(index.column()) : nullptr;
    }
    TfmTooAjad& m_window;
};

} // namespace

TfmTooAjad::TfmTooAjad(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner)
    : TfmPalgaRegistriList(services, palk, owner)
    , m_palk(palk) {
    setObjectName(QStringLiteral("fmTooAjad"));
    setWindowTitle(_("Tööajad"));
    MasterDataSource->setDataSet(&m_palk.quTooAeg());
    // A view does not take ownership of its delegate, so the grid is made its parent and frees it.
    DBGrid1->setItemDelegate(new TooAjadDelegate(*this, DBGrid1));
    setupEditableGrid(m_palk.quTooAeg(), [this] { SetupGridColumns(); });
}

TfmTooAjad::~TfmTooAjad() {
    MasterDataSource->setDataSet(nullptr);
}

bool TfmTooAjad::ApplyFilter() {
    const bool applied = applyFilter(
        m_palk.quTooAeg(),
        [](const QString& text, bool klass, const QString& collate) {
            return isikKlassFilter(QStringLiteral("TOOAEG"), text, klass, collate);
        },
        [](const QDate& from, const QDate& to) {
            // The casts drop the time of day. An interval from the 3rd at 22:00 to the 4th at
            // 06:00 is compared as the days 3 and 4.
            return perioodiFilter(QStringLiteral("CAST(TOOAEG.TA_ALGUS AS DATE)"),
                                  QStringLiteral("CAST(TOOAEG.TA_LOPP AS DATE)"), false, from, to);
        });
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
    // The keys stay closed while ISIK_KOGUNIMI is left open, since the person is chosen through
    // the name. A column missing from the query is passed over.
    for (const char* name : {"TOOAEG_ID", "ISIK_ID", "I_K_VERSIOON"})
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)))
            f->setReadOnly(true);
    // The cells are repainted so that they show the fields as they are now.
    DBGrid1->viewport()->update();
}

} // namespace zq::payroll
