#include "registers/register_pickers_partner.h"

#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/fmpartnlistfin.h"
#include "registers/register_list.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

#include <QApplication>
#include <QLineEdit>

using namespace zq::util;

namespace zq::registers {

namespace {

bool allDigits(const QString& s) {
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!c.isDigit())
            return false;
    return true;
}

// One finance partner list at a time: a second one would share its dataset.
bool finListOpen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TfmPartnListFin*>(w) && w->isVisible())
            return true;
    return false;
}

struct FinPick {
    bool subAccounts = false; // the sub-account picker
};

QString pickFin(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                zq::ui::LookupRequest& request, const QString& konto, const FinPick& how) {
    const QString& flags = request.detail;
    const bool replacement = flags.contains(QLatin1Char('S'));
    const bool readOnly = flags.contains(QLatin1Char('L'));
    const bool contacts = !how.subAccounts && flags.contains(QLatin1Char('K'));
    if (!replacement && finListOpen()) {
        getUserDialogs().Warning(_("Partnerite nimekiri on juba avatud!"));
        return {};
    }
    zq::db::Transaction* tr = request.transaction ? request.transaction : &dm.trBaasAndmed();
    const int mode = replacement || readOnly ? kModeReadOnly : readOnlyRightMode(dm);
    TfmPartnListFin list(services, nullptr, tr, false, mode);
    list.AfterConstruction();
    if (replacement) {
        list.UseLookupDataSet();
        list.setWindowTitle(contacts ? _("Vali asendav kontaktisik") : _("Vali asendav partner"));
    }
    if (!how.subAccounts)
        list.SetPartnerMode(true);
    if (contacts) {
        list.SetContactMode(true);
        if (replacement)
            list.setWindowTitle(_("Vali asendav kontaktisik"));
    }
    if (!konto.trimmed().isEmpty())
        list.KontoNr = konto.trimmed();
    const QString text = request.searchText.trimmed();
    if (how.subAccounts) {
        const bool number = allDigits(text) && text.toLongLong() != 0;
        if (!text.isEmpty()) {
            QLineEdit* edit = number ? list.edKood : list.edNimi;
            edit->setText(text);
            edit->setFocus();
        }
        list.RunQuery(false);
    } else if (!text.isEmpty()) {
        QLineEdit* edit = allDigits(text) ? list.edKood : list.edNimi;
        edit->setText(text);
        edit->setFocus();
        list.RunQuery(false);
    }
    if (list.exec() != QDialog::Accepted)
        return {};
    request.name = list.ResultName;
    if (how.subAccounts) {
        bool ok = false;
        const int partId = list.ResultKey.toInt(&ok);
        request.contextId = ok ? partId : 0;
        return list.ResAllkontoNr == 0 ? QString() : QString::number(list.ResAllkontoNr);
    }
    request.extra2 = QString::number(list.ResAllkontoNr);
    return list.ResultKey;
}

} // namespace

void installPartnerPickers(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services) {
    zq::ledger::TdmZQMainData* dm = &broker.MainData();
    broker.setPicker(QStringLiteral("PickPartnerFin"),
                     [dm, &services](zq::ui::LookupRequest& request, const QString& konto) {
                         return pickFin(services, *dm, request, konto, FinPick{false});
                     });
    broker.setPicker(QStringLiteral("PickPartnerFinAllkonto"),
                     [dm, &services](zq::ui::LookupRequest& request, const QString& konto) {
                         return pickFin(services, *dm, request, konto, FinPick{true});
                     });
    // The finance program's partner list is the finance one.
    if (!broker.hasPicker(QStringLiteral("PickPartner")))
        broker.setPicker(QStringLiteral("PickPartner"),
                         [dm, &services](zq::ui::LookupRequest& request, const QString& konto) {
                             request.detail.remove(QLatin1Char('A')).remove(QLatin1Char('R'));
                             return pickFin(services, *dm, request, konto, FinPick{false});
                         });
    dm->PickPartnerForAllkontoHook = [&broker](int allkontoNr, const QString& nimi, zq::db::Transaction& tr) {
        return broker.PickPartnerForAllkonto(allkontoNr, nimi, tr);
    };
}

} // namespace zq::registers
