/*
 * Brings the partner register up in two ways. As the broker's picker it is a local modal dialog:
 * the request's text is searched first, then the accepted row is copied back into the request and
 * its key returned. From the menu it goes through the general list-window call with a mode worked
 * out beforehand. Both need the partner data module and do nothing without it.
 */
#include "core/db/dataset.h"
#include "core/db/transaction.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "registers/fmpartneridlist.h"
#include "registers/fmpartneridlist_search.h"
#include "registers/register_list.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

#include <QApplication>
#include <QLineEdit>

namespace zq::registers {

namespace {

// A second partner register would search with the first one's dataset.
bool partneridListShown() {
    // A hidden register does not count, so one that was closed but not yet destroyed does not
    // block the picker.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TfmPartneridList*>(w) && w->isVisible())
            return true;
    return false;
}

QString pickPartner(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services,
                    zq::ui::LookupRequest& request, const QString& konto) {
    zq::ledger::TdmZQMainData& dm = broker.MainData();
    if (!services.dmPartnerData)
        return {};
    if (partneridListShown()) {
        zq::lookup::TdmOtsija::TPartnerPickArgs args;
        args.text = request.searchText;
        args.transaction = request.transaction;
        args.kontoNr = konto;
        const zq::lookup::TdmOtsija::TPartnerPickResult picked = broker.PickPartnerFin(args);
        request.name = picked.nimi;
        return picked.partId;
    }
    // The caller's transaction is preferred, so that the list works in the same transaction as the
    // window that asked; the base-data one is the fallback.
    zq::db::Transaction* tr = request.transaction ? request.transaction : &dm.trBaasAndmed();
    TfmPartneridList list(services, nullptr, tr, false, readOnlyRightMode(dm));
    list.AfterConstruction();
    list.AlwaysAskAllkonto = request.detail.contains(QLatin1Char('A'));
    if (!konto.trimmed().isEmpty())
        list.KontoNr = konto.trimmed();
    list.searchTyped(request.searchText.trimmed(), request.detail.contains(QLatin1Char('R')));
    if (list.exec() != QDialog::Accepted)
        return {};
    request.name = list.ResultName;
    request.extra1 = list.ResultIsikuTyyp;
    return list.ResultKey;
}

} // namespace

// Digits stay in the code edit even when nothing is found. A text of up to 20 characters such as
// "ABC" is tried as a code and moves to the name edit if no row comes back; a longer one that is
// not all digits goes straight to the name.
void TfmPartneridList::searchTyped(const QString& text, bool byRegNr) {
    if (text.isEmpty()) {
        RunQuery(false);
        return;
    }
    if (byRegNr) {
        edRegKmRegNr->setText(text);
        RunQuery(false);
        edRegKmRegNr->setFocus();
        return;
    }
    const bool digits = isAllDigits(text);
    if (digits || text.size() <= 20) {
        edKood->setText(text);
        RunQuery(false);
        if (digits || HasRows()) {
            edKood->setFocus();
            return;
        }
        // The failed code must go, or it would still narrow the search by name.
        edKood->clear();
    }
    edNimi->setText(text);
    edNimi->setFocus();
    RunQuery(false);
}

void installPartneridPicker(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services) {
    // The picker keeps references to both objects, so they must live as long as it can be called.
    broker.setPicker(QStringLiteral("PickPartner"),
                     [&broker, &services](zq::ui::LookupRequest& request, const QString& konto) {
                         return pickPartner(broker, services, request, konto);
                     });
}

void showPartnerid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, bool limitedAccess) {
    if (!services.dmPartnerData)
        return;
    const int mode = limitedAccess ? kModeEditable : readOnlyRightMode(dm);
    zq::ui::runGuarded([&services, &dm, mode] {
        zq::ui::ShowListTransForm(zq::ui::ListTransFormClassOf<TfmPartneridList>(services),
                                  &dm.trBaasAndmed(), true, nullptr, true, true, mode);
    });
}

} // namespace zq::registers
