// Posting a payroll document into its journal entry by its transaction
// type's posting description, through the posting-variables journal module.

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/autopost/continpvar.h"
#include "ledger/autopost/contvargroup.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/palgadokbaas.h"
#include "posting/desktop/dmkanneextvar.h"
#include "ui/lookup/otsija.h"

namespace zq::payroll {

using zq::util::_;

namespace {

// The posting module whose errors the document reports itself: the card is
// confirmed only with its entry, so the reason travels back to the caller
// instead of into a box of its own.
class TPalgaKanneExtVar : public zq::posting::TdmKanneExtVar {
public:
    // postitudNr: where the number of each entry posted goes.
    TPalgaKanneExtVar(zq::ledger::TdmZQMainData& dm, zq::lookup::TdmOtsija& otsija, int& postitudNr)
        : TdmKanneExtVar(dm, otsija)
        , m_postitudNr(postitudNr) {}
    void ShowError(const QString& text) override {
        // Keeps only the first text reported. Later errors leave it as it is, so the caller of
        // viga() gets the earliest reason rather than the last.
        if (m_viga.isEmpty())
            m_viga = text;
    }
    // The entry posted last: its head id (0 before any) and number.
    void AfterPost(int headId, int kandeNr) override {
        m_postitudId = headId;
        // This reference is bound to the document's m_uusKandeNr, so the number outlives this
        // module, which Konteeri creates and drops within one call.
        m_postitudNr = kandeNr;
        TdmKanneExtVar::AfterPost(headId, kandeNr);
    }
    const QString& viga() const { return m_viga; }
    int postitudId() const { return m_postitudId; }

private:
    QString m_viga;
    int m_postitudId = 0;
    int& m_postitudNr;
};

// The document's rows and variables as the posting description reads them.
class TPalgaDokVars final : public zq::journal::TKonteeriVarSource {
public:
    explicit TPalgaDokVars(TdmPalgaDokBaas& dok)
        : m_dok(dok) {}
    // The group's name is passed on as a table name. A document that does not override
    // FirstInTable answers false, so the group has no rows.
    bool FirstInGroup(zq::autopost::ContVarGroup& g) override { return m_dok.FirstInTable(g.Name); }
    bool NextInGroup(zq::autopost::ContVarGroup& g) override { return m_dok.NextInTable(g.Name); }
    void GetContVar(zq::autopost::ContInpVar& var) override { m_dok.GetExtVar(var); }

private:
    TdmPalgaDokBaas& m_dok;
};

} // namespace

QString TdmPalgaDokBaas::GetTehLiik() {
    // Kind 10 reads the card setting and 11 the order setting. With another kind, say 12, param
    // stays null and the empty answer makes Konteeri refuse to post.
    const char* param = DokLiik == 10 ? "PALGA_AK_TEH_LIIK" : DokLiik == 11 ? "PALGAORD_TEH_LIIK" : nullptr;
    if (!param)
        return {};
    // Trimming makes a setting of blanks count as not set, because Konteeri tests only for an
    // empty string.
    return m_dm.settings().GetSetupParamStr(QLatin1String(param)).trimmed();
}

bool TdmPalgaDokBaas::GetKandeInfo(int kandeHeadId, TKontKandeInfo& info) {
    // Cleared before the id is checked, so a false answer leaves id 0 and state -1 and nothing of
    // an entry read earlier into the same struct.
    info = {};
    if (kandeHeadId <= 0)
        return false;
    // An entry with a state above 10 counts as none. States from 1 to 10 are still found, but
    // Konteeri edits only state 0 and makes a new entry for the others.
    zq::db::Query& q = lause(QStringLiteral("SELECT KANDE_NR, DOK_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, "
                                            "DOK_TYYP FROM KANDE_HEAD WHERE HEAD_ID = :H AND STATE <= 10"));
    q.setParam(QStringLiteral("H"), kandeHeadId);
    q.open();
    if (q.next()) {
        info.id = kandeHeadId;
        info.number = q.value(0).toInt();
        info.dokNr = q.value(1).toInt();
        info.versioon = q.value(2).toInt();
        info.state = q.value(3).toInt();
        info.kandeKuup = q.value(4).toDate();
        info.dokKuup = q.value(5).toDate();
        info.dokTyyp = q.value(6).toString().trimmed();
    }
    // The statement is kept by lause and used again, so its cursor is closed before the next
    // caller binds new parameters.
    q.close();
    return info.id > 0;
}

int TdmPalgaDokBaas::Konteeri(const TKontKandeInfo& info) {
    const QString tehLiik = GetTehLiik();
    if (tehLiik.isEmpty())
        throw zq::util::EZQError(_("Tehinguliik määramata, ei saa konteerida!"));
    zq::lookup::TdmOtsija otsija(m_dm, zq::lookup::TdmOtsija::Program::Payroll);
    TPalgaKanneExtVar kanne(m_dm, otsija, m_uusKandeNr);
    bool laetud = false;
    try {
        laetud = kanne.LoadTehLiik(tehLiik);
    } catch (const zq::util::EZQError& e) {
        // Gives a loading error the same prefix as a failed posting. Exceptions of other types
        // pass through unchanged.
        throw zq::util::EZQError(_("Kannet ei saa teha:") + u' ' + e.message());
    }
    if (!laetud)
        throw zq::util::EZQError(_("Tehinguliigil '%1' puudub konteering, ei saa konteerida!").arg(tehLiik));
    kanne.ParitoluKood = KandeParitolu;
    TPalgaDokVars vars(*this);
    // Declared after kanne and vars, so it is destroyed before them and the link between the two
    // ends while both still exist.
    const zq::journal::TKonteeriVarScope reading(kanne, vars);
    // Zeroed just before posting, so an attempt that fails from here on does not leave the
    // previous entry's number in UusKandeNr.
    m_uusKandeNr = 0;
    // A live entry is regenerated under its number; one replaced or deleted
    // since gives way to a new entry.
    const bool tehtud = info.id > 0 && info.state == 0
                            ? kanne.EditKanne(info.id, info.dokTyyp, info.dokNr, info.number)
                            : kanne.NewKanne();
    const int uusId = kanne.postitudId();
    // Both signs of success are required: a true answer without AfterPost leaves the id at 0 and
    // is treated as a failure.
    if (!tehtud || uusId <= 0) {
        QString pohjus = kanne.viga();
        if (pohjus.isEmpty())
            pohjus = _("Kande uut versiooni ei saa teha!");
        throw zq::util::EZQError(_("Kannet ei saa teha:") + u' ' + pohjus);
    }
    return uusId;
}

int TdmPalgaDokBaas::isikuAllkonto() {
    const int iKId = GetIsikId();
    if (iKId <= 0)
        return 0;
    // Rows without a sub-account are skipped before the lowest group is taken. With group 2 null
    // and group 5 holding 1200, the answer is 1200.
    zq::db::Query& q = lause(QStringLiteral("SELECT FIRST 1 ALLKONTO_NR FROM ISIKU_AK_SEOS WHERE I_K_ID = :I "
                                            "AND ALLKONTO_NR IS NOT NULL ORDER BY AKG_ID"));
    q.setParam(QStringLiteral("I"), iKId);
    q.open();
    const int nr = q.next() ? q.value(0).toInt() : 0;
    q.close();
    return nr;
}

QString TdmPalgaDokBaas::tasuLiigiVolakonto(const QString& tasuLiik) {
    zq::db::Query& q = lause(
        QStringLiteral("SELECT TTLS_VOLAKONTO FROM TOOTASU_LIIGID_SISE WHERE TOOTASU_LIIGID_KOOD = :K"));
    q.setParam(QStringLiteral("K"), tasuLiik.trimmed());
    q.open();
    // Empty both when the pay type has no row and when its account is null or blank.
    const QString konto = q.next() ? q.value(0).toString().trimmed() : QString();
    q.close();
    return konto;
}

bool TdmPalgaDokBaas::GetExtVar(zq::autopost::ContInpVar&) {
    return false;
}

bool TdmPalgaDokBaas::FirstInTable(const QString&) {
    return false;
}

bool TdmPalgaDokBaas::NextInTable(const QString&) {
    return false;
}

int TdmPalgaDokBaas::dokProtseduur(const QString& sql, const QVariantMap& params, bool commit) {
    zq::db::Transaction& tr = trTrans();
    zq::db::Query& q = lause(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    // Null is tested separately because toInt would turn it into 0, which callers could not tell
    // from a real answer of 0.
    const int id = q.next() && !q.isNull(0) ? q.value(0).toInt() : -1;
    q.close();
    // Without commit the procedure's changes stay pending in the document's transaction, and the
    // caller has to commit them or roll them back.
    if (commit)
        tr.commitRetaining();
    return id;
}

TKontKandeInfo TdmPalgaDokBaas::kinnitatavKanne(int kandeHeadId) {
    TKontKandeInfo kanne;
    // The period is checked only for state 0, the same condition under which Konteeri rewrites the
    // entry. Otherwise the old entry is left alone and its dates do not matter.
    if (GetKandeInfo(kandeHeadId, kanne) && kanne.state == 0)
        MainData().periodLocks().CheckFinPeriodOpen(kanne.kandeKuup, kanne.dokKuup);
    return kanne;
}

void TdmPalgaDokBaas::kirjutaKinnitus(const QString& sql, int headId, bool kinnita) {
    zq::db::Query& q = lause(sql);
    q.setParam(QStringLiteral("K"), kinnita ? 1 : 0);
    q.setParam(QStringLiteral("H"), headId);
    // Not committed here, so the stamp can still be rolled back if the posting that follows fails.
    q.execute();
}

void TdmPalgaDokBaas::kinnitaKandega(const TKontKandeInfo& kanne, const QString& seoSql, int headId,
                                     TTagasivott tagasi) {
    zq::db::Transaction& tr = trTrans();
    const bool uuesti = tagasi == TTagasivott::Uuesti;
    int uusId = 0;
    try {
        uusId = Konteeri(kanne);
    } catch (...) {
        // The posting's rows are let go first on this path too, before the rollback and the
        // rereading of the head.
        konteerimineLopetatud();
        // The next statement begins the document's next transaction.
        if (uuesti)
            tr.rollback();
        else if (tr.isActive())
            tr.rollbackRetaining();
        // Read after the rollback, so the head shows the stored state again and not the
        // confirmation just taken back.
        loePaisUuesti();
        throw;
    }
    konteerimineLopetatud();
    try {
        zq::db::Query& q = lause(seoSql);
        q.setParam(QStringLiteral("K"), uusId);
        q.setParam(QStringLiteral("H"), headId);
        q.execute();
        // Runs inside the try and before the commit: what it writes joins the same commit, and an
        // exception from it undoes the confirmation too.
        kanneSeotud(uusId);
        tr.commitRetaining();
    } catch (...) {
        // The commit itself may be what failed, so the transaction is rolled back only if it is
        // still active.
        if (tr.isActive()) {
            if (uuesti)
                tr.rollback();
            else
                tr.rollbackRetaining();
        }
        // The rollback does not remove the posted entry, so it is deleted by its id. This must
        // follow the rollback: ExecSelectInt commits, and run earlier it would make the
        // confirmation permanent. If entry 812 was posted and the link failed, the stamp is rolled
        // back first and 812 deleted next.
        ExecSelectInt(QStringLiteral("SELECT DELETE_RESULT FROM KUSTUTA_KANNE(:H)"),
                      {{QStringLiteral("H"), uusId}});
        loePaisUuesti();
        throw;
    }
    loePaisUuesti();
}

} // namespace zq::payroll
