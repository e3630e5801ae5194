#include "registers/partner_picklist.h"

#include "ledger/partners/partnerdata.h"
#include "ui/framework/fmlihtvalikulist.h"

#include <QApplication>
#include <QPushButton>

namespace zq::registers {

using TPartners = zq::partners::TdmPartnerData;

void installPartnerPickList(TPartners& partners, zq::ui::TWindowServices& services) {
    zq::ui::TWindowServices* s = &services;
    partners.PickListHook = [s](const TPartners::TPickListRequest& r, QString& key) {
        QWidget* owner = QApplication::activeWindow();
        if (r.allCaption.isEmpty()) {
            zq::ui::TfmLihtValikuList list(*s, owner, r.dataSet, r.caption, r.keyField, r.nameField,
                                           QString(), false, QString());
            if (!r.okCaption.isEmpty())
                list.setOkCaption(r.okCaption);
            if (list.exec() != QDialog::Accepted)
                return TPartners::TPickListAnswer::Cancel;
            key = list.ResultKey;
            return TPartners::TPickListAnswer::One;
        }
        zq::ui::TfmValikuListYksKoik list(*s, owner, r.dataSet, r.caption, r.keyField, r.nameField, QString(),
                                          false, QString());
        if (!r.okCaption.isEmpty())
            list.setOkCaption(r.okCaption);
        list.setAllCaption(r.allCaption);
        const int closed = list.exec();
        if (closed == zq::ui::TfmValikuListYksKoik::ResultAll)
            return TPartners::TPickListAnswer::All;
        if (closed != QDialog::Accepted)
            return TPartners::TPickListAnswer::Cancel;
        key = list.ResultKey;
        return TPartners::TPickListAnswer::One;
    };
}

} // namespace zq::registers
