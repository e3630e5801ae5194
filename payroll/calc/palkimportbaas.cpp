/*
 * Runs a work-unit import as a template: Impordi asks for a period and then a file, calls the
 * scheme's ImpordiAndmed, and finishes in LopetaImport by committing or rolling back. Lookups,
 * deletes and inserts share trImport, so a scheme's reads see its own uncommitted writes.
 * m_sessioon is 0 between runs and 1 during one; it blocks a nested run and also marks the
 * inserted rows, so the writing methods must be called only between AlustaImport and LopetaImport.
 * m_muudetud records whether the work-unit list needs reloading after the commit.
 */
#include "payroll/calc/palkimportbaas.h"

#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/toopalkfirma.h"

using zq::util::_;

namespace zq::payroll {

// Keeps references to the module, the choices and the caller's period id, so all three must
// outlive the import. With the no-wait option a row locked by another transaction gives an error
// at once instead of holding up the run.
TdmPalkImportBaas::TdmPalkImportBaas(TdmTooPalkFirma& palk, TPalkImportValikud& valikud, int& perId)
    : m_palk(palk)
    , m_valikud(valikud)
    , m_mainPerId(perId)
    , trImport(std::make_unique<zq::db::Transaction>(palk.MainData().GetFirmaBaas(),
                                                     zq::db::TransactionOptions::readCommittedNoWait())) {}

TdmPalkImportBaas::~TdmPalkImportBaas() {
    sqlLisaTehtudTooYhik.reset(); // before its transaction
}

bool TdmPalkImportBaas::Impordi() {
    if (!AlustaImport())
        return false;
    // The hourglass lives only inside the try block, so it is gone before the run is committed or
    // rolled back.
    bool tulemus = false;
    try {
        zq::util::TMyHourGlassSQL hourGlass;
        tulemus = ImpordiAndmed();
    } catch (...) {
        LopetaImport(false);
        throw;
    }
    LopetaImport(tulemus);
    return tulemus;
}

// m_sessioon is set only after both choices are made, so a declined choice leaves it at 0 and the
// next run can start.
bool TdmPalkImportBaas::AlustaImport() {
    if (m_sessioon != 0)
        return false;
    m_periood = {};
    m_sessioon = 0;
    m_paevaKaupa = m_palk.MainData().settings().GetSetupParamInt(
                       QStringLiteral("PALK_TOOYHIKUTE_IMP_PAEVAKAUPA"), 0) > 0;
    m_muudetud = false;
    if (!ValiSisend())
        return false;
    // The session's first write begins its transaction; LopetaImport ends it.
    m_sessioon = 1;
    return true;
}

// The prepared insert is dropped before its transaction ends. The list is reloaded only after the
// commit, since a reader outside this transaction cannot see the rows earlier.
void TdmPalkImportBaas::LopetaImport(bool onnestus) {
    sqlLisaTehtudTooYhik.reset();
    if (trImport->isActive()) {
        if (onnestus) {
            trImport->commit();
            if (m_muudetud)
                UuendaTooYhikud();
        } else {
            trImport->rollback();
        }
    }
    m_sessioon = 0;
    // Cards may change between runs, so cached ids are not carried over.
    m_isikud.clear();
}

bool TdmPalkImportBaas::ValiSisend() {
    // The file is not asked for when the period was declined.
    return ValiPeriood() && ValiFail();
}

bool TdmPalkImportBaas::ValiPeriood() {
    const std::optional<TImpordiPeriood> valitud = m_valikud.ValiPeriood(m_mainPerId);
    if (!valitud || valitud->id <= 0)
        return false;
    m_periood = *valitud;
    // The main window's choice is updated here, so it stays even when the file is declined
    // afterwards.
    m_mainPerId = valitud->id;
    return true;
}

bool TdmPalkImportBaas::ValiFail() {
    QString kaust;
    // The documents folder is offered only when it is there: it is neither
    // asked for nor made.
    if (!m_palk.MainData().GetFirmaDokPath(QStringLiteral("Palk"), 0, kaust, QString(), false, false))
        kaust.clear();
    const QString fail =
        m_valikud.ValiFail(DialogTitle, QStringLiteral("*.txt;*.csv|*.txt;*.csv|*.*|*.*"), kaust);
    if (fail.isEmpty())
        return false;
    m_failiNimi = fail;
    return true;
}

void TdmPalkImportBaas::UuendaTooYhikud() {
    // A closed dataset is left closed; it reads the new rows when it is next opened.
    zq::db::QueryDataSet& ds = m_palk.dataSet("quTehtudTooYhikuid");
    if (ds.isActive())
        ds.requery();
}

// Only found cards are cached. An unknown code is queried again on each call, because 0 in the
// cache lookup means "not there".
int TdmPalkImportBaas::LeiaIsikExtId(const QString& extId) {
    if (const int cached = m_isikud.value(extId, 0); cached > 0)
        return cached;
    zq::db::Query q(*trImport, QStringLiteral("SELECT I_K_ID FROM ISIKU_KAARDID WHERE STATE = 0 AND "
                                              "EXT_I_K_ID = :EXT_I_K_ID"));
    q.setParam(QStringLiteral("EXT_I_K_ID"), extId);
    q.open();
    const int iKId = q.next() && !q.isNull(0) ? q.value(0).toInt() : 0;
    q.close();
    if (iKId != 0)
        m_isikud.insert(extId, iKId);
    return iKId;
}

// When the code is unknown both outputs keep their former values, so read them only after true.
bool TdmPalkImportBaas::LeiaTooYhikExtKood(const QString& extKood, QString& kood, QString& koodRp) {
    zq::db::Query q(*trImport, QStringLiteral("SELECT TOO_YHIK_KOOD, TOO_YHIK_KOOD_RP FROM TOO_YHIKUD WHERE "
                                              "EXT_TOO_YHIK_KOOD = :EXT_TOO_YHIK_KOOD"));
    q.setParam(QStringLiteral("EXT_TOO_YHIK_KOOD"), extKood);
    q.open();
    if (!q.next())
        return false;
    kood = q.value(0).toString().trimmed();
    // Emptied explicitly when the unit has no holiday replacement, so that a value from an earlier
    // call does not remain.
    koodRp = q.isNull(1) ? QString() : q.value(1).toString().trimmed();
    return true;
}

// Rows typed by hand carry no import mark and stay.
bool TdmPalkImportBaas::KustutaEelmineImport() {
    // The mark is the same in every run, so this removes the period's rows from all earlier
    // imports, not just the latest.
    zq::db::Query q(*trImport, QStringLiteral("DELETE FROM TEHTUD_TOOYHIKUID WHERE P_PER_ID = :P_PER_ID AND "
                                              "IMP_SESS_ID = :IMP_SESS_ID"));
    q.setParam(QStringLiteral("P_PER_ID"), m_periood.id);
    q.setParam(QStringLiteral("IMP_SESS_ID"), m_sessioon);
    q.execute();
    const bool kustutatud = q.rowsAffected() > 0;
    // Set even if no row is inserted later, since the deletion alone makes the shown list
    // outdated.
    if (kustutatud)
        m_muudetud = true;
    return kustutatud;
}

void TdmPalkImportBaas::LisaTehtudTooYhik(const QString& kood, int iKId, double kogus,
                                          const QString& selgitus, const QDate& eriAlgus,
                                          const QDate& eriLopp, const QString& objklKood, int projektId,
                                          int lepingId) {
    // Prepared on the first row and reused until LopetaImport drops it.
    if (!sqlLisaTehtudTooYhik)
        sqlLisaTehtudTooYhik = std::make_unique<zq::db::Query>(
            *trImport,
            QStringLiteral(
                "INSERT INTO TEHTUD_TOOYHIKUID (TTY_ID, TOO_YHIK_KOOD, I_K_ID, TTY_KOGUS, TTY_SELGITUS, "
                "P_PER_ID, OBJKL_KOOD, PROJEKT_ID, LEPING_ID, IMP_SESS_ID, P_PER_ALGUS_ERI, "
                "P_PER_LOPP_ERI) VALUES (GEN_ID(TEHTUD_TOOYHIKUID_ID_GEN, 1), :TOO_YHIK_KOOD, :I_K_ID, "
                ":TTY_KOGUS, :TTY_SELGITUS, :P_PER_ID, :OBJKL_KOOD, :PROJEKT_ID, :LEPING_ID, "
                ":IMP_SESS_ID, :P_PER_ALGUS_ERI, :P_PER_LOPP_ERI)"));
    zq::db::Query& q = *sqlLisaTehtudTooYhik;
    // Empty texts, zero ids and invalid dates are passed as an empty variant. Every parameter is
    // set on every call, because the reused query could otherwise carry the previous row's
    // optional values into this one.
    const QVariant tyhi;
    q.setParam(QStringLiteral("P_PER_ID"), m_periood.id);
    q.setParam(QStringLiteral("IMP_SESS_ID"), m_sessioon);
    q.setParam(QStringLiteral("TOO_YHIK_KOOD"), kood);
    q.setParam(QStringLiteral("I_K_ID"), iKId);
    q.setParam(QStringLiteral("TTY_KOGUS"), kogus);
    q.setParam(QStringLiteral("TTY_SELGITUS"), selgitus.isEmpty() ? tyhi : QVariant(selgitus));
    q.setParam(QStringLiteral("OBJKL_KOOD"), objklKood.isEmpty() ? tyhi : QVariant(objklKood));
    q.setParam(QStringLiteral("PROJEKT_ID"), projektId != 0 ? QVariant(projektId) : tyhi);
    q.setParam(QStringLiteral("LEPING_ID"), lepingId != 0 ? QVariant(lepingId) : tyhi);
    q.setParam(QStringLiteral("P_PER_ALGUS_ERI"), eriAlgus.isValid() ? QVariant(eriAlgus) : tyhi);
    q.setParam(QStringLiteral("P_PER_LOPP_ERI"), eriLopp.isValid() ? QVariant(eriLopp) : tyhi);
    q.execute();
    m_muudetud = true;
}

} // namespace zq::payroll
