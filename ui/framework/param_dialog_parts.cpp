/*
 * Builds the widgets that parameter dialogs share and reads dates back from their edits. Each
 * widget gets a parent, which owns it, while the placing is left to the caller. The calendar
 * button and readParamDate use the same date parser but treat bad text differently: the button
 * starts from today, readParamDate raises an error.
 */
#include "ui/framework/param_dialog_parts.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/ui/editbtn.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/format_settings.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/slot_guard.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <optional>

namespace zq::ui {

using zq::util::_;

QDialogButtonBox* makeOkCancelButtons(QDialog& dialog, std::function<void()> onOk) {
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(_("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btOk"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(_("&Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btCancel"));
    // OK is wired to onOk alone, so the dialog stays open unless onOk closes it; that lets onOk
    // refuse bad input.
    connectGuarded(ok, &QPushButton::clicked, &dialog, std::move(onOk));
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return buttons;
}

// Items are added to what the combo already holds. When the list is not open, only base is
// offered.
void fillPresentationCurrencies(QComboBox& combo, zq::maindata::TdmMainData* dm, const QString& base) {
    if (dm) {
        zq::db::MemDataSet& list = dm->currency().tamEsitusValuutaLU();
        if (list.isActive())
            for (int row = 0; row < list.fetchedCount(); ++row) {
                // Trimmed because the code is also the item's data: padding would make the
                // findData call below miss base and add it twice.
                const QString code =
                    list.rowText(row, list.fieldByName(QStringLiteral("VAL_KOOD"))).trimmed();
                // The name field is optional. Code "EUR" with the name "Euro" shows as "EUR
                // Euro"; without the field the item is just "EUR".
                zq::db::Field* nimi = list.findField(QStringLiteral("NIMI"));
                combo.addItem(nimi ? code + QStringLiteral("  ") + list.rowText(row, *nimi) : code, code);
            }
    }
    if (!base.isEmpty() && combo.findData(base) < 0)
        combo.addItem(base, base);
}

QLineEdit* makeNamedEdit(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

zq::db::TEditBtn* makeNamedButtonEdit(QWidget* parent, const QString& name) {
    auto* e = new zq::db::TEditBtn(parent);
    e->setObjectName(name);
    return e;
}

QTableView* makeFollowingGrid(QWidget* parent, const QString& name, zq::db::DataSet* data) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    auto* model = new zq::db::DataSetModel(data, grid);
    model->setReadOnly(true);
    // Has to come before the connect below, since setModel gives the view the selection model
    // whose signal is used.
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // This connection goes one way, from grid to dataset. The model is a child of the grid, so the
    // captured pointer lives as long as the grid.
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [model](const QModelIndex& current) {
                         if (current.isValid())
                             model->setCurrentRow(current.row());
                     });
    return grid;
}

zq::db::TEditBtn* makeCalendarDateEdit(QWidget& parent, const QString& name) {
    auto* e = new zq::db::TEditBtn(&parent);
    e->setObjectName(name);
    connectGuarded(e, &zq::db::TEditBtn::btnClick, &parent, [&parent, e] {
        // Text that cannot be read as a date also opens the calendar at today, without an error.
        const QDate start = zq::util::TryParseDateText(e->text()).value_or(QDate::currentDate());
        // No date picked leaves the edit's text alone.
        if (const std::optional<QDate> d = TdlgCalendar::pickDate(&parent, start.startOfDay()))
            e->setText(d->toString(zq::util::getFormatSettings().shortDateFormat));
    });
    return e;
}

QDate readParamDate(QLineEdit& edit, const std::function<QString(const QString&)>& normalize,
                    TDateEcho echo) {
    const QString text = edit.text().trimmed();
    if (text.isEmpty())
        return {};
    const QString normal = normalize ? normalize(text) : text;
    const std::optional<QDate> d = zq::util::TryParseDateText(normal);
    // The message quotes what was typed, not the normalized form, and the edit keeps its text for
    // correction.
    if (!d || !d->isValid())
        throw zq::util::EZQError(QStringLiteral("'%1' ").arg(text) + _("ei ole korrektne kuupäev"));
    if (echo == TDateEcho::Rewrite)
        edit.setText(d->toString(zq::util::getFormatSettings().shortDateFormat));
    return *d;
}

} // namespace zq::ui
