/*
 * Keeps partners and their sub-accounts in step through the broker, which finds and stores the
 * links, and its main data, which makes, renames and replaces sub-accounts. Steps such as
 * afterSave and afterEdit open a TransactionScope on the shared m_tr, do their changes and finish
 * with keepAllkontoStep. The methods create and pickAndLink open no scope, so their caller has to
 * keep the work. A sub-account number of -1 means none, and registerViide ignores it, so results
 * can be passed on unchecked.
 */
#include "registers/partner_allkonto.h"

#include "core/db/dberror.h"
#include "core/db/list_transaction.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "registers/register_queries.h"
#include "ui/framework/lookup_request.h"
#include "ui/lookup/otsija.h"

using namespace zq::util;

namespace zq::registers {

namespace {

// Firebird's foreign-key violation: the partner is still referred to.
constexpr std::intptr_t kPartnerInUse = 335544466;

// The step's work is kept: a scope's own transaction is committed; the
// list's open one is kept with its commit that keeps the cursor open.
void keepAllkontoStep(zq::db::TransactionScope& scope) {
    scope.commit();
    zq::db::listtransaction::keepChanges(&scope.transaction());
}

// The step's work is undone: a scope's own transaction is rolled back; on
// the list's open one the work since the last kept change is, and the
// transaction stays open for the list's cursor.
void undoAllkontoStep(zq::db::TransactionScope& scope) {
    // A list transaction that is no longer active is left alone, as there is nothing to roll back.
    if (scope.ownsTransaction())
        scope.rollback();
    else if (scope.transaction().isActive())
        scope.transaction().rollbackRetaining();
}

// Expects a refusal code from LisaAllkonto; 0 means success there and would get the general error
// text here.
QString allkontoRefusal(int tulemus) {
    return tulemus == -1  ? _("Tundmatu konto")
           : tulemus == 2 ? _("Korduv allkonto väärtus")
                          : _("Tundmatu viga allkonto lisamisel");
}

} // namespace

TPartnerAllkontoSync::TPartnerAllkontoSync(zq::lookup::TdmOtsija& broker, zq::db::Transaction& tr)
    : m_broker(broker)
    , m_tr(tr) {}

QString TPartnerAllkontoSync::customersKonto() {
    QString konto;
    m_broker.MainData().GetAkgKonto(1, m_tr, konto);
    // Trimmed so that a blank account passes the callers' isEmpty tests as none.
    return konto.trimmed();
}

int TPartnerAllkontoSync::afterSave(int partId, const QString& fullName, bool lookForLink) {
    zq::ledger::TdmZQMainData& dm = m_broker.MainData();
    const QString customers = customersKonto();
    // The caller's account wins over the customers' one. With neither there is nowhere to put a
    // sub-account, and the method leaves before opening a scope.
    const QString konto = kontoNr.trimmed().isEmpty() ? customers : kontoNr.trimmed();
    if (konto.isEmpty())
        return -1;
    zq::db::TransactionScope scope(m_tr);
    const QString nimi = fullName.trimmed();
    // An existing link comes before the asking flags: a partner linked to 1205 has 1205 renamed
    // and returned, and no picker opens. A new partner starts at -1 and goes on to picking or
    // creating.
    int nr = lookForLink ? customersLink(partId) : -1;
    if (nr != -1) {
        dm.MuudaAllkonto(konto, nr, m_tr, nimi);
    } else if (interactive || alwaysAsk) {
        // The picker works on the customers' account, so without one nr stays -1 even when kontoNr
        // is set.
        if (!customers.isEmpty())
            nr = pickAndLink(partId, nimi, customers);
    } else {
        nr = create(partId, konto, nimi);
    }
    keepAllkontoStep(scope);
    return nr;
}

void TPartnerAllkontoSync::registerViide(const QString& viide, const QString* previous, int allkontoNr,
                                         int partId) {
    const QString number = viide.trimmed();
    // Both numbers are compared trimmed, so " 1232 " after "1232" registers nothing. The test on
    // allkontoNr also stops the -1 of a refused or cancelled sub-account.
    if (number.isEmpty() || allkontoNr <= 0 || (previous && number == previous->trimmed()))
        return;
    zq::db::TransactionScope scope(m_tr);
    // A result of 0 skips the keep.
    if (m_broker.MainData().FindAddViide(number, allkontoNr, true, QString(), m_tr, QString(), partId) != 0)
        keepAllkontoStep(scope);
}

// Only the customers' link is renamed after the partner: a supplier
// sub-account has the same number as some other partner's customer
// sub-account, which must keep its name.
int TPartnerAllkontoSync::customersLink(int partId) {
    // The first lookup tells whether there is a link at all, the second narrows it to the
    // customers' group. A partner linked only as a supplier therefore gives -1.
    if (m_broker.FindPartnerAllkonto(partId, m_tr, true) == -1)
        return -1;
    return partnerCustomerAllkonto(m_tr, partId).value_or(-1);
}

// Returns the picker's answer as trimmed text; callers take just a positive whole number as a
// choice.
QString TPartnerAllkontoSync::pick(const QString& fullName, const QString& customers) {
    zq::ui::LookupRequest request;
    request.kind = 2;
    request.searchText = fullName;
    request.transaction = &m_tr;
    request.forceList = true;
    return m_broker.Pick(QStringLiteral("PickAllkonto"), request, customers).trimmed();
}

int TPartnerAllkontoSync::pickAndLink(int partId, const QString& fullName, const QString& customers) {
    // Tested before the loop, which would otherwise ask for a picker that is not there.
    if (!m_broker.hasPicker(QStringLiteral("PickAllkonto")))
        return -1;
    // Returns once a link is stored, or after a cancel when the account has no sub-accounts.
    for (;;) {
        const QString chosen = pick(fullName, customers);
        // An empty or non-numeric answer leaves ok false and counts as a cancel, as do zero and
        // negative numbers.
        bool ok = false;
        const int nr = chosen.toInt(&ok);
        if (ok && nr > 0) {
            try {
                m_broker.SetPartnerAllkonto(partId, 1, nr, m_tr);
                return nr;
            } catch (const std::exception&) {
                // The link was refused: the picker comes back.
            }
            // A number was chosen, so the cancel test below is passed by.
            continue;
        }
        // A cancel brings the picker back, unless the account has nothing
        // to choose.
        if (!kontoHasAllkonto(m_tr, customers))
            return -1;
    }
}

bool TPartnerAllkontoSync::relink(int partId, const QString& fullName) {
    const QString customers = customersKonto();
    if (customers.isEmpty())
        return false;
    zq::ledger::TdmZQMainData& dm = m_broker.MainData();
    const int current = m_broker.FindPartnerAllkonto(partId, m_tr, true);
    // The warning appears just for a partner that has a link; it shows number and name, as in "12
    // : name".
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
    // Opened after the question and the picker, so a cancel returns without a step to keep or
    // undo. A failing SetPartnerAllkonto passes on to the caller here, unlike in pickAndLink.
    zq::db::TransactionScope scope(m_tr);
    m_broker.SetPartnerAllkonto(partId, 1, nr, m_tr);
    keepAllkontoStep(scope);
    return true;
}

int TPartnerAllkontoSync::create(int partId, const QString& konto, const QString& nimi) {
    int nr = 0;
    // LisaAllkonto hands the new number back in nr, which is used only when the result is 0.
    const int tulemus = m_broker.MainData().LisaAllkonto(nr, konto, m_tr, nimi);
    if (tulemus == 0) {
        // The link is written in the same step as the sub-account, before the caller keeps either.
        m_broker.AddPartnerAllkonto(nr, partId, m_tr, konto);
        return nr;
    }
    // The refusal is shown here, so callers just pass the -1 on.
    getUserDialogs().Error(allkontoRefusal(tulemus), _("Viga"));
    return -1;
}

bool TPartnerAllkontoSync::hasLink(int partId) {
    return m_broker.FindPartnerAllkonto(partId, m_tr, true) != -1;
}

int TPartnerAllkontoSync::createKept(int partId, const QString& konto, const QString& nimi) {
    zq::db::TransactionScope scope(m_tr);
    // An exception leaves before the keep; a refusal that returns -1 does not.
    const int nr = create(partId, konto, nimi);
    keepAllkontoStep(scope);
    return nr;
}

int TPartnerAllkontoSync::afterAdd(int partId, const QString& konto, const QString& nimi,
                                   const QString& viide) {
    zq::db::TransactionScope scope(m_tr);
    try {
        const int nr = create(partId, konto, nimi);
        keepAllkontoStep(scope);
        // The null previous number lets any non-empty viide be registered; after a refusal nr is
        // -1 and nothing is.
        registerViide(viide, nullptr, nr, partId);
        return nr;
    } catch (...) {
        undoAllkontoStep(scope);
        throw;
    }
}

int TPartnerAllkontoSync::afterEdit(int partId, const QString& konto, const QString& nimi,
                                    const QString& viide, const QString& previousViide) {
    zq::db::TransactionScope scope(m_tr);
    // The link is taken as FindPartnerAllkonto gives it, without the narrowing to the customers'
    // group that afterSave gets from customersLink.
    int nr = m_broker.FindPartnerAllkonto(partId, m_tr, true);
    if (nr == -1)
        nr = create(partId, konto, nimi);
    else
        m_broker.MainData().MuudaAllkonto(konto, nr, m_tr, nimi);
    keepAllkontoStep(scope);
    registerViide(viide, &previousViide, nr, partId);
    return nr;
}

// Handles the partner first and the sub-account second, as one step: a refusal of either undoes
// both.
bool TPartnerAllkontoSync::replaceRow(zq::partners::TdmPartnerData& partners,
                                      const TAllkontoReplacement& row) {
    UserDialogs& ui = getUserDialogs();
    zq::db::TransactionScope scope(m_tr);
    // What the list did before is kept apart from the deletion.
    if (!scope.ownsTransaction())
        zq::db::listtransaction::keepChanges(&m_tr);
    try {
        // A row with partId 0 is a bare sub-account and goes straight to the second part.
        if (row.partId != 0) {
            // With partId 5, asendavAllkontoNr 17 and asendavPartId 0 the row is refused. Nothing
            // has been changed by then, so no undo is needed.
            if (row.replacing() && row.asendavPartId == 0) {
                // A bare sub-account cannot take a partner's place.
                ui.Error(_("Proovige asendada teistpidi!"), _("Viga"));
                return false;
            }
            // An asendavPartId of 0 gets here only when no replacement was chosen at all.
            if (!partners.ReplacePartner(row.partId, row.asendavPartId, m_tr)) {
                undoAllkontoStep(scope);
                return false;
            }
        }
        // When both rows share sub-account 17 it has to stay, so ReplaceAllkonto is skipped. With
        // no replacement chosen the other number is -1, which differs, and the call is made.
        if (row.allkontoNr != row.asendavAllkontoNr &&
            !m_broker.MainData().ReplaceAllkonto(row.kontoNr, row.allkontoNr, &m_tr, row.asendavLepingId,
                                                 row.asendavAllkontoNr, row.asendavAllkontoNimi)) {
            undoAllkontoStep(scope);
            return false;
        }
        // Inside the try, so a database error raised while keeping is handled like one from the
        // procedures.
        keepAllkontoStep(scope);
    } catch (const zq::db::DbError& e) {
        // Undone before the message opens, so the half-done work is not held while the user reads
        // it.
        undoAllkontoStep(scope);
        // Only the foreign-key code becomes a message and false; other database errors go on to
        // the caller after the undo.
        if (!e.hasCode(kPartnerInUse))
            throw;
        ui.Error(_("Partner on laos kasutusel, ei saa kustutada!") + QStringLiteral("\r\n\r\n") +
                     _("Veateade:") + QLatin1Char(' ') + e.message(),
                 _("Viga"));
        return false;
    } catch (...) {
        undoAllkontoStep(scope);
        throw;
    }
    return true;
}

} // namespace zq::registers
