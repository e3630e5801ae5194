#include "registers/partner_picklist.h"

#include "ui/framework/fmlihtvalikulist.h"
#include "warehouse/maindata/ladumaindata.h"

#include <QApplication>
#include <QPushButton>

namespace zq::registers {

using TLadu = zq::warehouse::TdmLaduMainData;

void installPartnerPickList(TLadu& ladu, zq::ui::TWindowServices& services) {
    zq::ui::TWindowServices* s = &services;
    ladu.PickListHook = [s](const TLadu::TPickListRequest& r, QString& key) {
        QWidget* owner = QApplication::activeWindow();
        if (r.allCaption.isEmpty()) {
            zq::ui::TfmLihtValikuList list(*s, owner, r.dataSet, r.caption, r.keyField, r.nameField,
                                           QString(), false, QString());
            if (!r.okCaption.isEmpty())
                list.btOk->setText(r.okCaption);
            if (list.exec() != QDialog::Accepted)
                return TLadu::TPickListAnswer::Cancel;
            key = list.ResultKey;
            return TLadu::TPickListAnswer::One;
        }
        zq::ui::TfmValikuListYksKoik list(*s, owner, r.dataSet, r.caption, r.keyField, r.nameField, QString(),
                                          false, QString());
        if (!r.okCaption.isEmpty())
            list.btOk->setText(r.okCaption);
        list.btAll->setText(r.allCaption);
        const int closed = list.exec();
        if (closed == zq::ui::TfmValikuListYksKoik::ResultAll)
            return TLadu::TPickListAnswer::All;
        if (closed != QDialog::Accepted)
            return TLadu::TPickListAnswer::Cancel;
        key = list.ResultKey;
        return TLadu::TPickListAnswer::One;
    };
}

} // namespace zq::registers
