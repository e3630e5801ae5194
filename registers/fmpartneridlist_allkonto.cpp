/*
 * Joins a saved partner to a numbered sub-account, working through the lookup broker and the main
 * data module on the one transaction handed to the constructor. The settings in the public fields
 * must be in place before afterSave runs, since it reads them to choose between renaming, picking
 * and making. The number it returns is the one registerViide expects, so the reference number
 * comes second. relink stands apart and replaces a link at the user's wish.
 */
#include "registers/fmpartneridlist_allkonto.h"

#include "core/db/transaction.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/register_queries.h"
#include "ui/framework/lookup_request.h"
#include "ui/lookup/otsija.h"

using namespace zq::util;

namespace zq::registers {

// Broker and transaction are held by reference, so both must outlive this object.
TPartnerAllkontoSync::TPartnerAllkontoSync(zq::lookup::TdmOtsija& broker, zq::db::Transaction& tr)
    : m_broker(broker)
    , m_tr(tr) {}

QString TPartnerAllkontoSync::customersKonto() {
    QString konto;
    m_broker.MainData().GetAkgKonto(1, m_tr, konto);
    return konto.trimmed();
}

int TPartnerAllkontoSync::afterSave(int partId, const QString& fullName, bool lookForLink) {
    zq::ledger::TdmZQMainData& dm = m_broker.MainData();
    const QString customers = customersKonto();
    // A kontoNr of blanks counts as empty. It decides where a sub-account is renamed or made; the
    // picker below works in the customers' account whatever kontoNr says.
    const QString konto = kontoNr.trimmed().isEmpty() ? customers : kontoNr.trimmed();
    if (konto.isEmpty())
        return -1;
    const QString nimi = fullName.trimmed();
    int nr = lookForLink ? customersLink(partId) : -1;
    if (nr != -1) {
        dm.MuudaAllkonto(konto, nr, m_tr, nimi);
    } else if (interactive || alwaysAsk) {
        if (!customers.isEmpty())
            nr = pickAndLink(partId, nimi, customers);
    } else {
        int made = 0;
        // The new number comes back through made and counts only when the result is 0. After any
        // other result nr stays -1 and the user sees a message.
        const int tulemus = dm.LisaAllkonto(made, konto, m_tr, nimi);
        if (tulemus == 0) {
            m_broker.AddPartnerAllkonto(made, partId, m_tr, konto);
            nr = made;
        } else {
            getUserDialogs().Error(tulemus == -1  ? _("Tundmatu konto")
                                   : tulemus == 2 ? _("Korduv allkonto väärtus")
                                                  : _("Tundmatu viga allkonto lisamisel"),
                                   _("Viga"));
        }
    }
    // Reached after a failed or skipped link too, so the work pending on the transaction is
    // committed even when -1 is returned. Retaining keeps the transaction usable for the register.
    m_tr.commitRetaining();
    return nr;
}

void TPartnerAllkontoSync::registerViide(const QString& viide, const QString* previous, int allkontoNr,
                                         int partId) {
    const QString number = viide.trimmed();
    // Both sides are compared trimmed: "123 " before and "123" now is no change. A result of -1
    // from afterSave stops here as well.
    if (number.isEmpty() || allkontoNr <= 0 || (previous && number == previous->trimmed()))
        return;
    if (m_broker.MainData().FindAddViide(number, allkontoNr, true, QString(), m_tr, QString(), partId) != 0)
        m_tr.commitRetaining();
}

// Only the customers' link is renamed after the partner: a supplier
// sub-account has the same number as some other partner's customer
// sub-account, which must keep its name.
int TPartnerAllkontoSync::customersLink(int partId) {
    if (m_broker.FindPartnerAllkonto(partId, m_tr, true) == -1)
        return -1;
    return partnerCustomerAllkonto(m_tr, partId).value_or(-1);
}

QString TPartnerAllkontoSync::pick(const QString& fullName, const QString& customers) {
    zq::ui::LookupRequest request;
    request.kind = 2;
    request.searchText = fullName;
    request.transaction = &m_tr;
    request.forceList = true;
    return m_broker.Pick(QStringLiteral("PickAllkonto"), request, customers).trimmed();
}

// Gives up at once when no picker is registered, before the loop starts.
int TPartnerAllkontoSync::pickAndLink(int partId, const QString& fullName, const QString& customers) {
    if (!m_broker.hasPicker(QStringLiteral("PickAllkonto")))
        return -1;
    for (;;) {
        const QString chosen = pick(fullName, customers);
        bool ok = false;
        // An empty answer fails the conversion, so a cancel, a text that is no number and 0 all
        // take the same way on.
        const int nr = chosen.toInt(&ok);
        if (ok && nr > 0) {
            try {
                m_broker.SetPartnerAllkonto(partId, 1, nr, m_tr);
                return nr;
            } catch (const std::exception&) {
                // The link was refused: the picker comes back.
            }
            continue;
        }
        // A cancel brings the picker back, unless the account has nothing
        // to choose.
        if (!kontoHasAllkonto(m_tr, customers))
            return -1;
    }
}

// Asks once, where pickAndLink repeats, and lets an exception from a refused link through to the
// caller. A false return leaves the link as it was.
bool TPartnerAllkontoSync::relink(int partId, const QString& fullName) {
    const QString customers = customersKonto();
    if (customers.isEmpty())
        return false;
    zq::ledger::TdmZQMainData& dm = m_broker.MainData();
    const int current = m_broker.FindPartnerAllkonto(partId, m_tr, true);
    if (current != -1) {
        const QString linked =
            QString::number(current) + QStringLiteral(" : ") + dm.GetAllkontoNimi(customers, current, m_tr);
        const QString question =
            _("HOIATUS:") + QLatin1Char(' ') + _("kui Sa ei ole endas päris kindel, siis ära edasi tee!") +
            QStringLiteral("\r\n\r\n") +
            _("Valitud partner on seotud allkontoga %s").replace(QStringLiteral("%s"), linked) +
            QStringLiteral("\r\n\r\n") + _("Kas soovid seda muuta?");
        if (!getUserDialogs().askYesNo(question, _("Kinnita")))
            return false;
    }
    const QString chosen = pick(fullName.trimmed(), customers);
    bool ok = false;
    const int nr = chosen.toInt(&ok);
    if (!ok || nr <= 0)
        return false;
    m_broker.SetPartnerAllkonto(partId, 1, nr, m_tr);
    m_tr.commitRetaining();
    return true;
}

} // namespace zq::registers
