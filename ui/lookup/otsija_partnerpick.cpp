#include "ui/lookup/otsija.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"

using namespace zq::util;
using zq::ui::LookupRequest;

namespace zq::lookup {

// The partner pickers reach their list windows through the pickers the
// registers install. What a picker needs beyond the request travels in it:
// the account for new sub-accounts is the argument; the flags are letters of
// the detail ("A" ask for the sub-account, "R" search by registry number,
// "S" replacement, "L" read-only, "K" contact persons); the person type comes
// back in extra1, the sub-account number in extra2 and the chosen partner of
// a sub-account pick in the context id.

namespace {

QString pickFlags(const TdmOtsija::TPartnerPickArgs& a) {
    QString flags;
    if (a.askAllkonto)
        flags += QLatin1Char('A');
    if (a.byRegNr)
        flags += QLatin1Char('R');
    if (a.replacement)
        flags += QLatin1Char('S');
    if (a.readOnly)
        flags += QLatin1Char('L');
    if (a.contacts)
        flags += QLatin1Char('K');
    return flags;
}

LookupRequest pickRequest(const TdmOtsija::TPartnerPickArgs& a) {
    LookupRequest request;
    request.kind = 14;
    request.searchText = a.text;
    request.transaction = a.transaction;
    request.detail = pickFlags(a);
    return request;
}

} // namespace

TdmOtsija::TPartnerPickResult TdmOtsija::PickPartner(const TPartnerPickArgs& args) {
    LookupRequest request = pickRequest(args);
    TPartnerPickResult result;
    result.partId = Pick(QStringLiteral("PickPartner"), request, args.kontoNr).trimmed();
    if (!result.partId.isEmpty()) {
        result.nimi = request.name;
        result.isikuTyyp = request.extra1.toInt();
    }
    return result;
}

TdmOtsija::TPartnerPickResult TdmOtsija::PickPartnerFin(const TPartnerPickArgs& args) {
    LookupRequest request = pickRequest(args);
    TPartnerPickResult result;
    result.partId = Pick(QStringLiteral("PickPartnerFin"), request, args.kontoNr).trimmed();
    if (!result.partId.isEmpty()) {
        result.nimi = request.name;
        result.allkontoNr = request.extra2.toInt();
    }
    return result;
}

QString TdmOtsija::PickPartnerFinAllkonto(const TPartnerPickArgs& args, TPartnerPickResult& result) {
    LookupRequest request = pickRequest(args);
    const QString nr = Pick(QStringLiteral("PickPartnerFinAllkonto"), request, args.kontoNr).trimmed();
    result = {};
    if (nr.isEmpty())
        return {};
    result.partId = QString::number(request.contextId);
    result.nimi = request.name;
    result.allkontoNr = nr.toInt();
    return nr;
}

// The link is committed only when this call started the transaction: a
// caller's own transaction (a posting, a sub-account search) stays the
// caller's to end.
int TdmOtsija::PickPartnerForAllkonto(int allkontoNr, const QString& nimi, zq::db::Transaction& tr) {
    zq::db::TransactionScope scope(tr);
    TPartnerPickArgs args;
    args.text = nimi;
    args.transaction = &tr;
    const TPartnerPickResult picked = PickPartner(args);
    const int partId = picked.partId.toInt();
    if (partId <= 0)
        return 0;
    const int linked = FindPartnerAllkonto(partId, tr, true);
    if (linked != -1 && linked != allkontoNr) {
        QString konto;
        m_mainData.GetKontoAllkontoGrupiJargi(1, tr, konto);
        const QString linkedName = m_mainData.GetAllkontoNimi(konto, linked, tr);
        const QString question =
            _("HOIATUS:") + QLatin1Char(' ') + _("Kui Sa ei ole endas päris kindel, siis ära edasi tee!") +
            QStringLiteral("\r\n\r\n") +
            _("Valitud partner '%s' on seotud allkontoga %d : %s\r\n\r\nKas seostame hoopis allkontoga %d : "
              "%s ?")
                .replace(QStringLiteral("'%s'"), QLatin1Char('\'') + picked.nimi + QLatin1Char('\''))
                .replace(QStringLiteral("allkontoga %d : %s\r"),
                         QStringLiteral("allkontoga %1 : %2\r").arg(linked).arg(linkedName))
                .replace(QStringLiteral("allkontoga %d : %s ?"),
                         QStringLiteral("allkontoga %1 : %2 ?").arg(allkontoNr).arg(nimi));
        if (!getUserDialogs().askYesNo(question, _("Kinnita")))
            return 0;
    }
    SetPartnerAllkonto(partId, 1, allkontoNr, tr);
    scope.commit();
    return partId;
}

bool TdmOtsija::GetIsikuNimi(int isikId, QString& nimi, zq::db::Transaction& tr) {
    tr.ensureStarted();
    zq::db::Query q(tr, QStringLiteral("SELECT KOGUNIMI FROM ISIKUD_VIEW WHERE ISIK_ID = :ISIK_ID"));
    q.setParam(QStringLiteral("ISIK_ID"), isikId);
    q.open();
    if (!q.next())
        return false;
    nimi = q.value(0).toString().trimmed();
    return true;
}

} // namespace zq::lookup
