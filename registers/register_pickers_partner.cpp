/*
 * Connects the lookup broker to the partner lists: finance partners, their sub-accounts, contacts,
 * bank accounts and locations. A picker takes its input from the request, opens a list in the
 * caller's transaction or else the base-data one, places it by the typed text and runs it modally.
 * The answer is the returned key plus the request's name, context id and extra fields, whose
 * meaning differs between pickers. Contacts, bank accounts and locations also need the partner
 * data module and return empty without it.
 */
#include "registers/register_pickers_partner.h"

#include "core/db/querydataset.h"
#include "core/util/text_tools.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "registers/fmpartneridlist.h"
#include "registers/fmpartnerikohadlist.h"
#include "registers/fmpartnerikontaktidlist.h"
#include "registers/fmpartneripangakontod.h"
#include "registers/fmpartnlistfin.h"
#include "registers/register_list.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

#include <QApplication>
#include <QLabel>

using namespace zq::util;

namespace zq::registers {

namespace {

// One finance partner list at a time: a second one would share its dataset.
bool finListOpen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TfmPartnListFin*>(w) && w->isVisible())
            return true;
    return false;
}

// Chosen at installation, unlike the letter flags in the request's detail, which may differ from
// pick to pick.
struct FinPick {
    bool subAccounts = false; // the sub-account picker
};

// Serves both finance pickers. The partner picker returns the partner key and puts the sub-account
// number in extra2; the sub-account picker returns the sub-account number and puts the partner id
// in contextId.
QString pickFin(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                zq::ui::LookupRequest& request, const QString& konto, const FinPick& how) {
    // Letters combine freely: S picks a replacement, L forces read-only, K lists contacts. "SK"
    // therefore picks a replacement contact, while the sub-account picker ignores K.
    const QString& flags = request.detail;
    const bool replacement = flags.contains(QLatin1Char('S'));
    const bool readOnly = flags.contains(QLatin1Char('L'));
    const bool contacts = !how.subAccounts && flags.contains(QLatin1Char('K'));
    // A replacement pick may open beside a visible list because it works on a dataset of its own.
    if (!replacement && finListOpen()) {
        getUserDialogs().Warning(_("Partnerite nimekiri on juba avatud!"));
        return {};
    }
    zq::db::Transaction* tr = request.transaction ? request.transaction : &dm.trBaasAndmed();
    const int mode = replacement || readOnly ? kModeReadOnly : readOnlyRightMode(dm);
    // A replacement picker leaves the partner dataset alone (its row is the
    // one being deleted): its own dataset gets the transaction.
    TfmPartnListFin list(services, nullptr, replacement ? nullptr : tr, false, mode);
    list.AfterConstruction();
    if (replacement) {
        // Must come before the searches below, since the constructor was given no transaction for
        // a replacement.
        list.UseLookupDataSet(tr);
        list.setWindowTitle(contacts ? _("Vali asendav kontaktisik") : _("Vali asendav partner"));
    }
    if (!how.subAccounts)
        list.SetPartnerMode(true);
    if (contacts) {
        list.SetContactMode(true);
        // Set again after SetContactMode, so the replacement title stands whatever that call does
        // to the caption.
        if (replacement)
            list.setWindowTitle(_("Vali asendav kontaktisik"));
    }
    // A blank account leaves the list's own KontoNr alone.
    if (!konto.trimmed().isEmpty())
        list.KontoNr = konto.trimmed();
    const QString text = request.searchText.trimmed();
    if (how.subAccounts) {
        // Zero does not count as a number: "15" is searched as a number, "0" or "000" as text.
        // Digits too long for a 64-bit value convert to 0 and so are searched as text too.
        const bool number = zq::util::isDigitsOnly(text) && text.toLongLong() != 0;
        if (!text.isEmpty())
            list.enterSearch(text, number);
        // Runs without a typed text as well, whereas the partner picker starts a search only when
        // something was typed.
        list.RunQuery(false);
    } else if (!text.isEmpty()) {
        list.enterSearch(text, zq::util::isDigitsOnly(text));
        list.RunQuery(false);
    }
    if (list.exec() != QDialog::Accepted)
        return {};
    request.name = list.ResultName;
    if (how.subAccounts) {
        bool ok = false;
        const int partId = list.ResultKey.toInt(&ok);
        // A key that is not a number gives partner 0.
        request.contextId = ok ? partId : 0;
        // A sub-account number of 0 means there is none, so the key is empty although the dialog
        // was accepted; name and contextId have been written by then.
        return list.ResAllkontoNr == 0 ? QString() : QString::number(list.ResAllkontoNr);
    }
    request.extra2 = QString::number(list.ResAllkontoNr);
    return list.ResultKey;
}

// The contacts of one partner, positioned on the typed contact (at the
// current location when one is given) or on the location's first contact.
QString pickPartneriKontakt(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                            zq::ui::LookupRequest& request, int kohtId) {
    // contextId must name the partner; with 0 the list is not opened.
    const int partId = request.contextId;
    if (partId == 0 || !services.dmPartnerData)
        return {};
    zq::db::Transaction* tr = request.transaction ? request.transaction : &dm.trBaasAndmed();
    TfmPartneriKontaktidList list(services, nullptr, partId, readOnlyRightMode(dm), false, tr);
    list.AfterConstruction();
    const QString text = request.searchText.trimmed();
    // Only a text that is not a number narrows the list. A number is taken as a person id and used
    // after the query to place the cursor, so the partner's other contacts stay visible.
    if (!text.isEmpty() && !zq::util::isDigitsOnly(text))
        list.searchName(text);
    list.RunQuery(false);
    zq::db::DataSet* ds = list.GetDataSet();
    if (ds && ds->isActive()) {
        // A location below 1 becomes a null value, so the lookups below then ask for contacts tied
        // to no location.
        const QVariant koht = kohtId >= 1 ? QVariant(kohtId) : QVariant();
        const int isikId = zq::util::isDigitsOnly(text) ? text.toInt() : 0;
        const QString both = QStringLiteral("ISIK_ID;PART_KOHT_ID");
        // From the closest match to the loosest: person 12 at location 3 is sought as (12, 3),
        // then (12, null), then as 12 at whatever location. Without a location the first try is
        // already (12, null).
        if (isikId >= 1) {
            if (!ds->locate(both, QVariantList{isikId, koht}) &&
                !(kohtId >= 1 && ds->locate(both, QVariantList{isikId, QVariant()})))
                ds->locate(QStringLiteral("ISIK_ID"), isikId);
        } else if (!(kohtId >= 1 && ds->locate(QStringLiteral("PART_KOHT_ID"), kohtId))) {
            // No person was given and the location is missing or has no contact, so a contact
            // without a location is sought.
            ds->locate(QStringLiteral("PART_KOHT_ID"), QVariant());
        }
    }
    if (list.exec() != QDialog::Accepted)
        return {};
    request.name = list.ResultName.trimmed();
    return list.ResultKey;
}

// One partner's bank accounts; the name is the account number, extra 1 the
// bank's name, extra 2 the bank's id.
QString pickPartneriPangaKonto(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                               zq::ui::LookupRequest& request) {
    const int partId = request.contextId;
    if (partId == 0 || !services.dmPartnerData)
        return {};
    // The partner module's dataset is closed and loses its master link before the list is built,
    // so this pick goes by partId and not by a master row. Neither is restored here, so code that
    // uses the dataset afterwards must not count on the link.
    services.dmPartnerData->quPartnPangaKontod().close();
    services.dmPartnerData->quPartnPangaKontod().setMasterSource(nullptr);
    zq::db::Transaction* tr = request.transaction ? request.transaction : &dm.trBaasAndmed();
    TfmPartneriPangaKontod list(services, nullptr, partId, readOnlyRightMode(dm), false, tr);
    list.AfterConstruction();
    list.RunQuery(false);
    const QString text = request.searchText.trimmed();
    // The typed id only places the cursor; an id that is not found still leaves the partner's
    // accounts on offer.
    if (zq::db::DataSet* ds = list.GetDataSet(); ds && ds->isActive() && !text.isEmpty())
        ds->locate(QStringLiteral("PKONTO_ID"), text);
    if (list.exec() != QDialog::Accepted)
        return {};
    request.name = list.ResultKontoNr;
    request.extra1 = list.ResultPankNimi;
    request.extra2 = list.ResultPankId;
    return list.ResultKey;
}

// The finance program always lists one partner's locations (none for a
// partner id of 0 or less, read-only); a cancel forgets the partner.
QString pickPartneriKoht(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                         zq::ui::LookupRequest& request) {
    if (!services.dmPartnerData)
        return {};
    // Read before the list opens, because contextId is overwritten with the outcome on both OK and
    // cancel.
    const int partId = request.contextId;
    zq::db::Transaction* tr = request.transaction ? request.transaction : &dm.trBaasAndmed();
    const QString partnerNimi = request.extra1;
    TfmPartneriKohadListID list(services, nullptr, partnerNimi, partId,
                                partId > 0 ? readOnlyRightMode(dm) : kModeReadOnly, false, tr);
    list.AfterConstruction();
    // The id stands in for a missing name: partner 42 without a name shows "Partner: 42".
    list.setPartnerCaption(QStringLiteral("Partner: ") +
                           (partnerNimi.isEmpty() ? QString::number(partId) : partnerNimi));
    const QString text = request.searchText.trimmed();
    // Words filter by name before the query; digits are treated as a location id and located after
    // it, when there are rows to search.
    if (!text.isEmpty() && !zq::util::isDigitsOnly(text))
        list.searchName(text);
    list.RunQuery(false);
    if (zq::db::DataSet* ds = list.GetDataSet(); ds && ds->isActive() && zq::util::isDigitsOnly(text))
        ds->locate(QStringLiteral("PART_KOHT_ID"), text.toInt());
    if (list.exec() != QDialog::Accepted) {
        // Callers must read a contextId of 0 as no partner. The early return for missing partner
        // data leaves contextId unchanged instead.
        request.contextId = 0;
        return {};
    }
    request.name = list.ResultName;
    // Taken from the chosen row, so it replaces the id the caller passed in.
    request.contextId = list.ResultPartId.toInt();
    return list.ResultKey;
}

} // namespace

// The pickers hold a pointer to the main data and a reference to the services, so both must
// outlive them. The main data is fetched once, here, and must already exist at installation.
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
    broker.setPicker(QStringLiteral("PickPartneriKontakt"),
                     [dm, &services](zq::ui::LookupRequest& request, const QString& koht) {
                         // An empty or non-numeric location converts to 0, which
                         // pickPartneriKontakt treats as no location.
                         return pickPartneriKontakt(services, *dm, request, koht.toInt());
                     });
    broker.setPicker(QStringLiteral("PickPartneriPangaKonto"),
                     [dm, &services](zq::ui::LookupRequest& request, const QString&) {
                         return pickPartneriPangaKonto(services, *dm, request);
                     });
    broker.setPicker(QStringLiteral("PickPartneriKoht"),
                     [dm, &services](zq::ui::LookupRequest& request, const QString&) {
                         return pickPartneriKoht(services, *dm, request);
                     });
    // The partner register answers the general partner picker.
    installPartneridPicker(broker, services);
}

} // namespace zq::registers
