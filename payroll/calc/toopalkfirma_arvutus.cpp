// The period calculation run: the package and working-time questions, the
// pay date, and one card per person computed and saved on its own, a card
// that fails given up while the run goes on.

#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/retaining_scope.h"
#include "core/db/transaction.h"
#include "core/maindata/run_lock.h"
#include "core/util/error.h"
#include "core/util/exception_report.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/palgaarvestkaart.h"
#include "payroll/calc/palgaarvutusekontekst.h"
#include "payroll/calc/palgaisikufilter.h"
#include "payroll/calc/toopalkfirma.h"

namespace zq::payroll {

using zq::util::_;
using zq::util::getUserDialogs;

namespace {

// Name of the firm-wide setting that holds the pay day. It is read when a person's card has no pay
// day of its own, and it is also the name shown to the user when the setting has no value.
const QString kMakseaegPaevi = QStringLiteral("PALGA_MAKSEAEG_PAEVI");

// Binds each map entry by its key, so the keys have to match the parameter names written in the
// statement. Callers put everything into one map first, which keeps the filter's own parameters
// and the period's together.
void bindAll(zq::db::Query& q, const QVariantMap& params) {
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
}

// Starts from the parameters of the person filter and adds the two period dates that kToosuhe and
// kPakett refer to. The insert replaces an equal key, so the names PER_ALGUS and PER_LOPP belong
// to the period and a filter must not use them for anything else.
QVariantMap perioodiParams(const TPalgaPerArvutParams& p, const TSqlTingimus& filter) {
    QVariantMap m = filter.params;
    m.insert(QStringLiteral("PER_ALGUS"), p.PerAlgus);
    m.insert(QStringLiteral("PER_LOPP"), p.PerLopp);
    return m;
}

// Employment that overlaps the period, on the person-card table.
const QString kToosuhe =
    QStringLiteral("ISIKU_KAARDID.TOOSUHE_ALATES <= :PER_LOPP AND "
                   "(ISIKU_KAARDID.TOOSUHTE_LOPP IS NULL OR ISIKU_KAARDID.TOOSUHTE_LOPP >= "
                   ":PER_ALGUS)");
// True for a person whose pay package overlaps the period by at least one day; an empty
// KEHTIB_KUNI means the package is open-ended. For a period of 1 to 31 March, a package from 15
// March with no end counts, and one that ended on 28 February does not. The text refers to
// ISIKU_KAARDID, so the statement around it must have that table under its own name.
const QString kPakett = QStringLiteral("EXISTS (SELECT 1 FROM ISIKU_PALGAPAKETT PP WHERE PP.I_K_ID = "
                                       "ISIKU_KAARDID.I_K_ID AND PP.KEHTIB_ALATES <= :PER_LOPP AND "
                                       "(PP.KEHTIB_KUNI IS NULL OR PP.KEHTIB_KUNI >= :PER_ALGUS))");

// Both the choice and the person must be set. With the single-person choice but an id of 0 the run
// is handled as one for many persons, with its wording, batching and closing list.
bool yksIsik(const TPalgaPerArvutParams& p) {
    return p.IsikuValik == int(TIsikuValik::Isik) && p.IsikId != 0;
}

// Asks Firebird's system tables, where unquoted names are stored in upper case, so table and
// column must be given in upper case. An absent column gives no row and therefore an invalid
// value.
bool hasColumn(zq::db::Transaction& tr, const char* table, const char* column) {
    return zq::db::selectValue(
               tr,
               QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T AND "
                              "RDB$FIELD_NAME = :C"),
               {{QStringLiteral("T"), QString::fromLatin1(table)},
                {QStringLiteral("C"), QString::fromLatin1(column)}})
        .isValid();
}

} // namespace

// The counter goes up before the separator is chosen, so entries 4, 8, 12 and so on start a new
// line. The first line thus holds three persons and the later ones up to four. The first entry
// also gets leading blanks, which the single-person message in KontrolliPalgapaketid trims off.
void TdmTooPalkFirma::LisaIsikNimekirja(QString& nimekiri, int& arv, int iKId, const QString& nimi) {
    ++arv;
    nimekiri += (arv % 4 == 0 ? QStringLiteral("\r\n") : QStringLiteral("  ")) + QString::number(iKId) +
                QStringLiteral(": ") + nimi;
}

// Gives the first pay day after the reference date, cut to the length of its month. Day 25 with
// reference 15 March gives 25 March; day 10 with 31 March gives 10 April; day 31 with 31 January
// gives the last day of February. A day below 1 or an invalid reference gives an invalid date,
// which callers must test.
QDate TdmTooPalkFirma::MakstaKuupaev(int maksePaev, const QDate& r) {
    if (maksePaev < 1 || !r.isValid())
        return {};
    // The last day of a month moves on to the next month even when the pay day is a larger number.
    // With day 30 and reference 28 February 2023, the plain comparison 28 < 30 would stay in
    // February and cut the result back to the reference date itself; this test makes it 30 March.
    if (r.day() < maksePaev && r.day() != r.daysInMonth())
        return QDate(r.year(), r.month(), std::min(maksePaev, r.daysInMonth()));
    const QDate jargmine = QDate(r.year(), r.month(), 1).addMonths(1);
    return QDate(jargmine.year(), jargmine.month(), std::min(maksePaev, jargmine.daysInMonth()));
}

// Looks for the pay day first on the newest version of the person's card, then in the firm's
// setting, and turns it into a date with MakstaKuupaev. With iKId 0 only the setting counts. When
// neither has a day the result is an invalid date, and the user is told only if naitaViga is set.
QDate TdmTooPalkFirma::GetMakstaKuupaev(int iKId, bool naitaViga, const QDate& viiteKuup) {
    int paev = 0;
    if (iKId != 0) {
        zq::db::Transaction& tr = GetTransaction();
        paev = zq::db::selectValue(
                   tr,
                   QStringLiteral("SELECT FIRST 1 MAKSE_PAEV_ERI FROM ISIKU_KAARDID WHERE I_K_ID = "
                                  ":I ORDER BY VERSIOON DESC"),
                   {{QStringLiteral("I"), iKId}})
                   .toInt();
    }
    // Zero stands for "no day here": a missing card, a NULL column and a stored 0 all become 0
    // through toInt and lead on to the firm's setting.
    if (paev == 0) {
        int seade = 0;
        if (MainData().settings().GetSetupParamInt(kMakseaegPaevi, seade, 0))
            paev = seade;
    }
    if (paev == 0) {
        if (naitaViga)
            getUserDialogs().Error(_("VIGA:") + u' ' +
                                   _("Parameeter '%1' väärtustamata!").arg(kMakseaegPaevi));
        return {};
    }
    return MakstaKuupaev(paev, viiteKuup);
}

// Finds the persons employed in the period who have no package in it. The result tells whether the
// run may go on: true when there are none or when the user agrees to leave them out, false
// otherwise. Nobody is removed from the parameters here; ArvutaPerioodiKaardid leaves the same
// persons out because its own query asks for kPakett.
bool TdmTooPalkFirma::KontrolliPalgapaketid(const TPalgaPerArvutParams& params) {
    zq::db::Transaction& tr = GetTransaction();
    const TSqlTingimus filter = isikufilter::TPalgaIsikuFilter::GetIsikuFilterSQL(
        params, QStringLiteral("ISIKUTE_POHI"), QStringLiteral(" AND "));
    zq::db::Query q(
        tr, QStringLiteral("SELECT DISTINCT ISIKUTE_POHI.I_K_ID, ISIKU_KAARDID.ISIK_KOGUNIMI FROM "
                           "ISIKUTE_POHI JOIN ISIKU_KAARDID ON ISIKU_KAARDID.I_K_ID = "
                           "ISIKUTE_POHI.I_K_ID AND ISIKU_KAARDID.VERSIOON = ISIKUTE_POHI.I_K_VERSIOON "
                           "WHERE ") +
                kToosuhe + QStringLiteral(" AND NOT ") + kPakett + filter.sql +
                QStringLiteral(" ORDER BY 1"));
    bindAll(q, perioodiParams(params, filter));
    q.open();
    QString nimekiri;
    int arv = 0;
    while (q.next())
        LisaIsikNimekirja(nimekiri, arv, q.value(0).toInt(), q.value(1).toString());
    if (arv == 0)
        return true;
    // With a single person there is nobody left to compute once that one is skipped, so this is a
    // plain error and not a question.
    if (yksIsik(params)) {
        getUserDialogs().Error(nimekiri.trimmed() + QStringLiteral(": ") +
                               _("isikul palgapakett määramata, ei saa arvutada!"));
        return false;
    }
    zq::util::DialogQuestion k;
    k.buttons = zq::util::DialogButtons::OkCancel;
    k.icon = zq::util::MessageKind::Warning;
    k.caption = _("Hoiatus");
    k.defaultAnswer = zq::util::DialogAnswer::Cancel;
    k.text = _("Isikutel palgapaketid määramata:") + QStringLiteral("\r\n") + nimekiri +
             QStringLiteral("\r\n\r\n") + _("Jätame need isikud vahele?");
    return getUserDialogs().Ask(k) == zq::util::DialogAnswer::Ok;
}

// Appends to isikud the persons whose working time has a gap and returns true when there was at
// least one, so true means trouble. The flags puuduvad and kinnitamata choose which gaps count.
// Unless ainultKontroll is set, each person's totals are also computed and saved on the way.
bool TdmTooPalkFirma::KontrolliTooajad(const TPalgaPerArvutParams& params, QString& isikud, bool puuduvad,
                                       bool kinnitamata, bool ainultKontroll) {
    zq::db::Transaction& tr = GetTransaction();
    // The persons' totals are saved together: a failure keeps none of them.
    zq::db::RetainingScope kokkuvotted(tr);
    // The totals name the person by its card or by its register row, and
    // carry the verified mark of hand-entered time when the database has it.
    const bool ikId = hasColumn(tr, "TOOAEG_KOKKU", "I_K_ID");
    // Without the column the query selects a literal 0 in its place, which keeps the column
    // positions read below unchanged. Hand-entered time then counts as unverified for everyone.
    const bool kasitsiOk = hasColumn(tr, "TOOAEG_KOKKU", "TA_KASITSI_OK");
    const TSqlTingimus filter = isikufilter::TPalgaIsikuFilter::GetIsikuFilterSQL(
        params, QStringLiteral("ISIKU_KAARDID"), QStringLiteral(" AND "));
    // The person's own index finds its totals: with the period's index
    // beside it, every person would walk all the totals of the period.
    const QString join =
        ikId ? QStringLiteral("TAK.P_PER_ID + 0 = :PER_ID AND TAK.I_K_ID = ISIKU_KAARDID.I_K_ID")
             : QStringLiteral("TAK.P_PER_ID = :PER_ID AND TAK.ISIK_ID = (SELECT IP.ISIK_ID FROM "
                              "ISIKUTE_POHI IP WHERE IP.I_K_ID = ISIKU_KAARDID.I_K_ID)");
    zq::db::Query q(tr, QStringLiteral("SELECT DISTINCT ISIKU_KAARDID.I_K_ID, ISIKU_KAARDID.ISIK_KOGUNIMI, "
                                       "ISIKU_KAARDID.TOOAEG_KASITSI, TAK.TOOAEG_KOKKU_ID, ") +
                            (kasitsiOk ? QStringLiteral("TAK.TA_KASITSI_OK") : QStringLiteral("0")) +
                            QStringLiteral(" FROM ISIKU_KAARDID LEFT JOIN TOOAEG_KOKKU TAK ON ") + join +
                            QStringLiteral(" WHERE ISIKU_KAARDID.STATE IN (0, 4) AND ") + kToosuhe +
                            filter.sql + QStringLiteral(" ORDER BY 1"));
    QVariantMap p = perioodiParams(params, filter);
    p.insert(QStringLiteral("PER_ID"), params.PPerId);
    bindAll(q, p);
    q.open();
    int arv = 0;
    while (q.next()) {
        const int iKId = q.value(0).toInt();
        if (!ainultKontroll)
            SalvestaIsikuTooajaKokkuvote(iKId, params);
        const bool kasitsi = q.value(2).toInt() == 1;
        const bool kontrollitud = q.value(4).toInt() == 1;
        const bool puudub = q.isNull(3);
        // The two gaps are tested separately but joined in one condition, so a person with both is
        // listed once. Verification matters only for hand-entered time: TOOAEG_KASITSI 1 with mark
        // 0 is listed when kinnitamata is set, while TOOAEG_KASITSI 0 is not, whatever the mark.
        if ((kinnitamata && kasitsi && !kontrollitud) || (puuduvad && puudub))
            LisaIsikNimekirja(isikud, arv, iKId, q.value(1).toString());
    }
    q.close();
    kokkuvotted.commit();
    // An open list keeps the rows it has read, so it is reopened to show the new totals. A closed
    // one is left closed.
    if (quTooAegKokku().isActive()) {
        quTooAegKokku().close();
        quTooAegKokku().open();
    }
    return arv > 0;
}

// Runs the database procedure in a scope of its own and commits it at once. In
// ArvutaPerioodiKaardid this comes before the question about working time, so its result stays
// even when the user then stops the run.
bool TdmTooPalkFirma::ArvutaPerioodiTooYhikud(const TPalgaPerArvutParams& params) {
    zq::db::Transaction& tr = GetTransaction();
    zq::db::RetainingScope arvutus(tr);
    zq::db::Query q(tr, QStringLiteral("EXECUTE PROCEDURE ARVUTA_P_PER_TOO_YHIKUD :P"));
    q.setParam(QStringLiteral("P"), params.PPerId);
    q.execute();
    arvutus.commit();
    return true;
}

// Returns the id of the person's ordinary card in the period, the lowest id if there are several,
// or 0 if there is none. Supplementary cards, those with a non-zero LISAKAART, do not count, and
// neither does the card numbered valjaArvatudNr.
int TdmTooPalkFirma::LeiaPerioodiKaart(int iKId, int perId, int valjaArvatudNr, bool* kinnitatud) {
    if (iKId == 0 || perId == 0)
        return 0;
    zq::db::Transaction& tr = GetTransaction();
    // By the person's index alone: the period's beside it walks all its cards.
    zq::db::Query q(tr, QStringLiteral("SELECT FIRST 1 PALGA_AK_HEAD_ID, KINNITATUD FROM PALGA_AK_HEAD WHERE "
                                       "I_K_ID = :I AND P_PER_ID + 0 = :P AND STATE IN (0, 3, 5) AND "
                                       "COALESCE(LISAKAART, 0) = 0 AND PALGA_AK_NR <> :NR ORDER BY "
                                       "PALGA_AK_HEAD_ID"));
    q.setParam(QStringLiteral("I"), iKId);
    q.setParam(QStringLiteral("P"), perId);
    q.setParam(QStringLiteral("NR"), valjaArvatudNr);
    q.open();
    if (!q.next())
        return 0;
    // Written only when a card was found, so the caller must give the flag a value beforehand.
    if (kinnitatud)
        *kinnitatud = !q.isNull(1);
    return q.value(0).toInt();
}

std::unique_ptr<TdmPalgaArvestKaart>
TdmTooPalkFirma::LooPalgaArvestKaart(int iKId, int perId, const QDate& perAlgus, const QDate& perLopp,
                                     const QDate& algusEri, const QDate& loppEri, const QDate& makstaKuup,
                                     int olemasolevId, int lisakaart, TPalgaArvutuseKontekst* kontekst,
                                     TUusPais pais) {
    auto kaart = kontekst ? std::make_unique<TdmPalgaArvestKaart>(MainData(), *kontekst)
                          : std::make_unique<TdmPalgaArvestKaart>(MainData());
    kaart->PalgaAkHeadId = olemasolevId;
    kaart->Open(olemasolevId == 0);
    // An existing card is handed back just as it was opened: the period, pay date and special
    // dates passed in are used only for a new card.
    if (olemasolevId != 0)
        return kaart;
    // From here a failure gives the new card up, reports it and returns nullptr, so that the
    // caller can go on with the next person. Only EZQError is handled this way; other exceptions,
    // and those from opening the card above, go on to the caller.
    try {
        kaart->New(pais);
        TPalgaAkHead& h = kaart->Head();
        h.iKId = iKId;
        if (perId != 0) {
            h.pPerId = perId;
            h.perAlgus = perAlgus;
            h.perLopp = perLopp;
        }
        h.makstaKuup = makstaKuup;
        h.algusEri = algusEri;
        h.loppEri = loppEri;
        h.lisakaart = lisakaart;
        kaart->PostHead();
    } catch (const zq::util::EZQError&) {
        kaart->Cancel();
        zq::util::reportCurrentException();
        return nullptr;
    }
    return kaart;
}

int TdmTooPalkFirma::ArvutaIsikuKaart(int iKId, int perId, const QDate& perAlgus, const QDate& perLopp,
                                      const QDate& algusEri, const QDate& loppEri, const QDate& makstaKuup,
                                      int olemasolevId, TPalgaArvutuseKontekst* kontekst) {
    // The card is computed and saved here in one step, with no commit
    // between (the rows' computation on this path never commits), and a
    // failure takes it back: a new one goes to the database valid at once.
    std::unique_ptr<TdmPalgaArvestKaart> kaart =
        LooPalgaArvestKaart(iKId, perId, perAlgus, perLopp, algusEri, loppEri, makstaKuup, olemasolevId, 0,
                            kontekst, TUusPais::Kehtiv);
    // The failure has already been reported, so the earlier id goes back. For a new card that is
    // 0, which the caller reads as "no card to open".
    if (!kaart)
        return olemasolevId;
    try {
        // The save computes the totals of the card it makes valid.
        kaart->ArvutaKaart(TKaardiKokku::Salvestamisel);
        kaart->Save();
        const int id = kaart->PalgaAkHeadId;
        if (m_kaardiAknad)
            m_kaardiAknad->uuendaKaart(id);
        return id;
    } catch (const zq::util::EZQError&) {
        // The card is taken back before the error is reported, and the run goes on. The result is
        // again the earlier id, so after a failed recomputation the caller can still open the
        // existing card.
        kaart->Cancel();
        zq::util::reportCurrentException();
        return olemasolevId;
    }
}

// Returns false only when the user stops at the question about working time. A missing pay day or
// a cancelled progress window ends the loop early but still gives true, because the cards made so
// far are kept and the closing steps run.
bool TdmTooPalkFirma::ArvutaPerioodiKaardid(const TPalgaPerArvutParams& params) {
    zq::util::UserDialogs& dialogs = getUserDialogs();
    // The run holds its period until it returns: a second run of the period
    // would read the same cards as missing and make every one again.
    const zq::maindata::RunLock perioodiLukk(MainData().GetFirmaBaas(),
                                             zq::maindata::RunLock::payrollKey(params.PPerId),
                                             _("Palgaperioodi %1 - %2")
                                                 .arg(params.PerAlgus.toString(QStringLiteral("dd.MM.yyyy")),
                                                      params.PerLopp.toString(QStringLiteral("dd.MM.yyyy"))));
    ArvutaPerioodiTooYhikud(params);
    QString puuduvad;
    // Asks for both kinds of gap in check-only mode, so no totals are saved here. Mind the sense
    // of the question below: Yes stops the run, any other answer goes on despite the gaps.
    if (KontrolliTooajad(params, puuduvad, true, true, true)) {
        zq::util::DialogQuestion k;
        k.icon = zq::util::MessageKind::Warning;
        k.caption = _("Kinnita");
        k.text = _("Osadel isikutel on tööajad sisestamata / kontrollimata-kinnitamata / kokku arvutamata:") +
                 QStringLiteral("\r\n") + puuduvad + QStringLiteral("\r\n\r\n") + _("Katkestame arvutuse ?");
        if (dialogs.Ask(k) == zq::util::DialogAnswer::Yes)
            return false;
    }
    struct Isik {
        // A person with no card in the period comes from the outer join with NULL, which toInt
        // makes 0; ArvutaIsikuKaart takes that as an order to make a new card.
        int iKId, kaartId;
        bool kinnitatud;
        QDate alates, lopp;
        QString nimi;
    };
    // The whole list is read before the first card is computed, so the cursor is gone by the time
    // cards are written and the progress window knows its total.
    std::vector<Isik> isikud;
    {
        zq::db::Transaction& tr = GetTransaction();
        const TSqlTingimus filter = isikufilter::TPalgaIsikuFilter::GetIsikuFilterSQL(
            params, QStringLiteral("ISIKU_KAARDID"), QStringLiteral(" AND "));
        // The person's cards are found by the person's index alone: with the
        // period's index beside it, every person would walk all the period's cards.
        zq::db::Query q(
            tr, QStringLiteral("SELECT DISTINCT ISIKU_KAARDID.I_K_ID, H.PALGA_AK_HEAD_ID, H.KINNITATUD, "
                               "ISIKU_KAARDID.TOOSUHE_ALATES, ISIKU_KAARDID.TOOSUHTE_LOPP, "
                               "ISIKU_KAARDID.ISIK_KOGUNIMI FROM ISIKU_KAARDID LEFT JOIN PALGA_AK_HEAD H "
                               "ON H.I_K_ID = ISIKU_KAARDID.I_K_ID AND H.P_PER_ID + 0 = :PER_ID AND "
                               "H.STATE IN (0, 3, 5) AND COALESCE(H.LISAKAART, 0) = 0 WHERE "
                               "ISIKU_KAARDID.STATE IN (0, 4) AND ") +
                    kToosuhe + QStringLiteral(" AND ") + kPakett + filter.sql +
                    QStringLiteral(" ORDER BY 1"));
        QVariantMap p = perioodiParams(params, filter);
        p.insert(QStringLiteral("PER_ID"), params.PPerId);
        bindAll(q, p);
        q.open();
        while (q.next())
            isikud.push_back({q.value(0).toInt(), q.value(1).toInt(), !q.isNull(2), q.value(3).toDate(),
                              q.value(4).toDate(), q.value(5).toString()});
    }
    // The cards share one transaction, committed per person, with the
    // statements prepared once and the inputs read once for the run.
    zq::db::Transaction kaartideTr(MainData().GetFirmaBaas(),
                                   zq::db::TransactionOptions::readCommittedNoWait());
    const bool yks = yksIsik(params);
    // One person's run reads only that person's inputs.
    TPalgaArvutuseKontekst kontekst(MainData(), kaartideTr, params.PPerId, yks ? params.IsikId : 0);
    // Many persons' cards are committed a hundred at a time; a failing one
    // is undone alone.
    if (!yks)
        kontekst.setKaarteKorraga(100);
    // -1 means the firm's setting has not been read yet, 0 that it was read and holds no day. It
    // is read at most once, and only if some person lacks a day of their own.
    int ettevotteMaksePaev = -1;
    QString vahele;
    int arvutatud = 0;
    // A failure no card's guard caught leaves the run once, as the
    // exception: the card it hit goes back to its savepoint, and the cards
    // saved before it stay saved, as the run saves every card before the next.
    try {
        dialogs.ProgressStart(_("Arvestuskaartide arvutamine"), int(isikud.size()));
        for (const Isik& isik : isikud) {
            dialogs.ProgressText(isik.nimi);
            // A confirmed card is not recomputed. A single person's run offers to open it; a
            // longer run collects the names for one warning at the end instead of stopping at
            // each. The step is counted before the loop goes on, or the progress would fall short
            // of its total.
            if (isik.kinnitatud) {
                if (yks) {
                    zq::util::DialogQuestion k;
                    k.icon = zq::util::MessageKind::Warning;
                    k.caption = _("Hoiatus");
                    k.text = _("Isiku perioodi palgaarvestuskaart on juba kinnitatud, ei saa üle arvutada!") +
                             QStringLiteral("\r\n") + _("Avame kaardi?");
                    if (dialogs.Ask(k) == zq::util::DialogAnswer::Yes && m_kaardiAknad)
                        m_kaardiAknad->avaKaart(isik.kaartId);
                } else {
                    vahele += QStringLiteral("\r\n* ") + isik.nimi;
                }
                dialogs.progressStep(1);
                continue;
            }
            // The pay day as GetMakstaKuupaev finds it, from the inputs read once.
            int maksePaev = kontekst.maksePaevEri(isik.iKId);
            if (maksePaev == 0) {
                if (ettevotteMaksePaev < 0) {
                    int seade = 0;
                    ettevotteMaksePaev =
                        MainData().settings().GetSetupParamInt(kMakseaegPaevi, seade, 0) ? seade : 0;
                }
                maksePaev = ettevotteMaksePaev;
            }
            const QDate makstaKuup = maksePaev == 0 ? QDate() : MakstaKuupaev(maksePaev, params.PerLopp);
            // Leaves the loop and not the method: the cards already computed still have to be
            // committed and the lists refreshed below.
            if (!makstaKuup.isValid()) {
                dialogs.Error(_("Maksepäev väärtustamata, arvutus katkestatakse!"), _("Viga"));
                break;
            }
            // The special dates are filled only where employment covers part of the period. For 1
            // to 31 March, a start on 12 March gives algusEri 12 March and a start in January
            // leaves it empty; an end on 20 March gives loppEri 20 March, and an end on 31 March
            // or later leaves it empty.
            const QDate algusEri = params.PerAlgus < isik.alates ? isik.alates : QDate();
            const QDate loppEri = isik.lopp.isValid() && isik.lopp < params.PerLopp ? isik.lopp : QDate();
            const int id = ArvutaIsikuKaart(isik.iKId, params.PPerId, params.PerAlgus, params.PerLopp,
                                            algusEri, loppEri, makstaKuup, isik.kaartId, &kontekst);
            ++arvutatud;
            if (yks && id != 0 && m_kaardiAknad)
                m_kaardiAknad->avaKaart(id);
            dialogs.progressStep(1);
            // Tested after the card is finished, so cancelling does not leave one half computed.
            if (dialogs.progressCancelled())
                break;
        }
    } catch (...) {
        dialogs.ProgressFinish();
        // Must come before the commit: it takes back the unfinished card, and the commit then
        // keeps the finished ones still waiting in the batch. The other way round, the broken card
        // would be stored too.
        kontekst.kaartTagasi();
        if (kaartideTr.isActive())
            kaartideTr.commit();
        throw;
    }
    dialogs.ProgressFinish();
    // Stores the last, incomplete batch: of 250 cards, the 50 left after two full hundreds.
    if (kaartideTr.isActive())
        kaartideTr.commit();
    // The cards were written in a transaction of their own, so the list can show them only when it
    // is read again after the commit above.
    if (arvutatud > 0 && quPalgaArvestKaardid().isActive()) {
        quPalgaArvestKaardid().close();
        quPalgaArvestKaardid().open();
    }
    if (!vahele.isEmpty())
        dialogs.Warning(
            _("Järgmiste isikute palgaarvestuskaardid on juba kinnitatud, neid ei saanud üle arvutada!") +
                QStringLiteral("\r\n") + vahele,
            _("Hoiatus"));
    return true;
}

} // namespace zq::payroll
