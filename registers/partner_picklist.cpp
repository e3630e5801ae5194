/*
 * Shows one of two modal pick lists, chosen by whether the request has a caption for an all-rows
 * button, and turns the dialog's result code into an answer. The key is written only when a single
 * row was accepted; on Cancel and All the caller's string stays as it was.
 */
#include "registers/partner_picklist.h"

#include "ui/framework/fmlihtvalikulist.h"

#include <QApplication>
#include <QPushButton>

namespace zq::registers {

using zq::partners::TPickListAnswer;

TPickListAnswer showPartnerPickList(zq::ui::TWindowServices& services,
                                    const zq::partners::TPickListRequest& r, QString& key) {
    QWidget* owner = QApplication::activeWindow();
    if (r.allCaption.isEmpty()) {
        zq::ui::TfmLihtValikuList list(services, owner, r.dataSet, r.caption, r.keyField, r.nameField,
                                       QString(), false, QString());
        if (!r.okCaption.isEmpty())
            list.setOkCaption(r.okCaption);
        if (list.exec() != QDialog::Accepted)
            return TPickListAnswer::Cancel;
        key = list.ResultKey;
        return TPickListAnswer::One;
    }
    zq::ui::TfmValikuListYksKoik list(services, owner, r.dataSet, r.caption, r.keyField, r.nameField,
                                      QString(), false, QString());
    if (!r.okCaption.isEmpty())
        list.setOkCaption(r.okCaption);
    list.setAllCaption(r.allCaption);
    const int closed = list.exec();
    // The all-rows button closes the list with a code of its own, so it is tested before the
    // Accepted check, which would report it as Cancel.
    if (closed == zq::ui::TfmValikuListYksKoik::ResultAll)
        return TPickListAnswer::All;
    if (closed != QDialog::Accepted)
        return TPickListAnswer::Cancel;
    key = list.ResultKey;
    return TPickListAnswer::One;
}

} // namespace zq::registers
