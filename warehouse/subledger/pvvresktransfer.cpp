#include "warehouse/subledger/pvvresktransfer.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "posting/payments/dmpvvimport.h"
#include "warehouse/subledger/dmreskontrakanne.h"

namespace zq::subledger {

using zq::ledger::TReskDataStruct;
using zq::util::_;
using zq::util::DialogAnswer;
using zq::util::DialogButtons;
using zq::util::DialogQuestion;
using zq::util::EZQError;

namespace {

// The statement line's document class in the sub-ledger.
constexpr int kPvvAlusdokLiik = 7;
// A kind the bank's debit-credit style would need; this program has none.
constexpr int kResOptPvvStiilDC = 7;

bool askYesNo(zq::util::UserDialogs& dialogs, const QString& text) {
    DialogQuestion q;
    q.caption = _("Kinnita");
    q.buttons = DialogButtons::YesNo;
    q.text = text;
    return dialogs.Ask(q) == DialogAnswer::Yes;
}

} // namespace

TPvvReskTransfer::TPvvReskTransfer(zq::posting::TdmPvvImport& pvv, TdmReskontraKanne& resk,
                                   zq::util::UserDialogs& dialogs, TPvvReskTransferHost* host)
    : m_pvv(pvv)
    , m_resk(resk)
    , m_dialogs(dialogs)
    , m_host(host) {}

zq::db::DataSet& TPvvReskTransfer::lines() const {
    return m_pvv.quPvvKogu();
}

int TPvvReskTransfer::intValue(const char* field) const {
    return lines().fieldByName(QLatin1String(field)).asInteger();
}

QString TPvvReskTransfer::textValue(const char* field) const {
    return lines().fieldByName(QLatin1String(field)).asString();
}

int TPvvReskTransfer::GetResOpt() const {
    return intValue("RES_OPT");
}

bool TPvvReskTransfer::written() const {
    return intValue("RES_LAEK_ID") > 0 || intValue("RES_V_ID") > 0;
}

bool TPvvReskTransfer::FillReskData(TReskDataStruct& d) {
    int partId = 0;
    // A partner chosen with id 0 (a placeholder row) asks again.
    while (partId == 0) {
        const QString maksja = textValue("PARTNER");
        if (maksja.trimmed().isEmpty())
            return false;
        partId = m_pvv.FindPayerPartner(maksja, textValue("KLIENDI_VIIDE"));
        if (partId == 0) {
            if (!m_host)
                return false;
            m_pvv.trPvvImport().ensureStarted();
            const int chosen = m_host->PickPartner(maksja.trimmed(), m_pvv.trPvvImport());
            if (chosen < 0)
                return false;
            partId = chosen;
        }
    }
    const int reaId = intValue("PVV_REA_ID");
    const QDate kuup = lines().fieldByName(QStringLiteral("TEHINGU_KUUP")).value().toDate();
    const zq::Decimal summa = zq::Decimal::fromVariant(lines().fieldByName(QStringLiteral("SUMMA")).value())
                                  .value_or(zq::Decimal());
    d = TReskDataStruct();
    d.dokKuup = kuup;
    d.resKuup = kuup;
    d.summa = summa;
    d.dokKokkuSumma = summa;
    d.alusdokLiik = kPvvAlusdokLiik;
    d.alusdokId = reaId;
    // The line's earlier row is always looked for: a second transfer
    // replaces it, and so does a first one whose row was committed before
    // a failure kept the line from learning its row id (no second row).
    d.filedUnderId = reaId;
    d.valKood = textValue("VALUUTA").trimmed();
    d.resOpt = GetResOpt();
    d.alusdokReaId = reaId;
    d.dokTegNr = textValue("DOK_NR").trimmed();
    d.dokTegNimi = _("Pangaväljavõte");
    d.selgitus = textValue("SELGITUS");
    d.kliendiViide = textValue("KLIENDI_VIIDE").trimmed();
    d.partId = partId;
    d.maksjaPartId = partId;
    d.resVId = intValue("RES_V_ID");
    d.resLaekId = intValue("RES_LAEK_ID");
    d.kandeHeadId = intValue("KANDE_HEAD_ID");
    d.tehLiikKood = m_host ? m_host->TehLiikKood() : QString();
    d.omaPangakonto = textValue("OMA_PANGAKONTO").trimmed();
    return true;
}

bool TPvvReskTransfer::KannaRidaReskontrasse() {
    const int resOpt = GetResOpt();
    if (resOpt == kResOptPvvStiilDC)
        throw EZQError(_("RES_OPT_PVV_STIIL_D_C: ei oska käsitleda !"));
    if (resOpt == 0)
        return true;
    zq::db::Transaction& trList = m_pvv.trPvvImport();
    zq::db::Transaction& trResk = m_resk.trReskontraKanne();
    try {
        TReskDataStruct d;
        if (!FillReskData(d))
            return false;
        // What the list holds unsaved is the user's and is kept as before;
        // committed now, it holds no lock on the line that the write below
        // would wait for.
        if (trList.isActive())
            trList.commitRetaining();
        if (!m_resk.KannaReskontrasseHeld(d) || (d.resVId <= 0 && d.resLaekId <= 0)) {
            if (trResk.isActive())
                trResk.rollbackRetaining();
            return false;
        }
        // The line learns its row ids in the sub-ledger's own transaction:
        // one commit holds the row and the line, so no failure between two
        // commits leaves a row that its line does not know.
        const int reaId = intValue("PVV_REA_ID");
        {
            zq::db::Query mark(trResk,
                               QStringLiteral("UPDATE PVV_READ SET RES_V_ID = COALESCE(:RES_V_ID, RES_V_ID), "
                                              "RES_LAEK_ID = COALESCE(:RES_LAEK_ID, RES_LAEK_ID), "
                                              "KANTUD_RESKONTRASSE = 1 WHERE PVV_REA_ID = :PVV_REA_ID"));
            mark.setParam(QStringLiteral("RES_V_ID"), d.resVId > 0 ? QVariant(d.resVId) : QVariant());
            mark.setParam(QStringLiteral("RES_LAEK_ID"),
                          d.resLaekId > 0 ? QVariant(d.resLaekId) : QVariant());
            mark.setParam(QStringLiteral("PVV_REA_ID"), reaId);
            mark.execute();
        }
        trResk.commitRetaining();
        // The list shows what was stored, without a write of its own.
        zq::db::Query back(trResk,
                           QStringLiteral("SELECT PVV_REA_ID, RES_V_ID, RES_LAEK_ID, KANTUD_RESKONTRASSE "
                                          "FROM PVV_READ WHERE PVV_REA_ID = :PVV_REA_ID"));
        back.setParam(QStringLiteral("PVV_REA_ID"), reaId);
        back.open();
        lines().applyFetched(QStringLiteral("PVV_REA_ID"), back,
                             {QStringLiteral("RES_V_ID"), QStringLiteral("RES_LAEK_ID"),
                              QStringLiteral("KANTUD_RESKONTRASSE")});
        back.close();
        trResk.commitRetaining();
        return true;
    } catch (...) {
        if (lines().isEditing())
            lines().cancel();
        if (trList.isActive())
            trList.rollbackRetaining();
        if (trResk.isActive())
            trResk.rollbackRetaining();
        throw;
    }
}

bool TPvvReskTransfer::KannaAktiivne() {
    if (GetResOpt() == 0) {
        m_dialogs.Info(_("Reskontrasse kandmise viis määramata! Kontrollige tehinguliike."));
        return false;
    }
    if (intValue("VAJA_RESKONTRASSE_KANDA") == 0) {
        m_dialogs.Info(_("Rida on märgitud 'Ei ole vaja reskontrasse kanda'."));
        return false;
    }
    if (written() &&
        !m_dialogs.askOkCancel(_("Rida on juba reskontrasse kantud! Kas kirjutame üle?"), _("Kinnita")))
        return false;
    zq::util::TMyHourGlass wait;
    return KannaRidaReskontrasse();
}

bool TPvvReskTransfer::KannaKoik() {
    zq::util::TMyHourGlass wait;
    zq::db::DataSet& ds = lines();
    bool any = false;
    for (ds.first(); !ds.eof(); ds.next()) {
        if (GetResOpt() == 0 || written())
            continue;
        if (intValue("VAJA_RESKONTRASSE_KANDA") == 0) {
            if (!askYesNo(m_dialogs,
                          _("Rida on märgitud 'Ei ole vaja reskontrasse kanda'. Proovime järgmist?")))
                break;
            continue;
        }
        if (KannaRidaReskontrasse())
            any = true;
        else if (!askYesNo(m_dialogs, _("Rida ei saanud reskontrasse kantud! Proovime järgmist?")))
            break;
    }
    return any;
}

} // namespace zq::subledger
