// A person's vacation status at a date: the vacation days and the average
// day pays together, as a report, as the two average-pay lists or silently
// for the vacation pay and the other computations that need them.
#include "payroll/calc/toopalkfirma.h"

#include "core/db/displayformat.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

namespace zq::payroll {

using zq::util::_;
using zq::util::getUserDialogs;

namespace {

QString kuupText(const QDate& d) {
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}
QString num(int n) {
    return QString::number(n);
}
QString dec(const zq::Decimal& d) {
    return zq::db::plainNumberText(d);
}

} // namespace

// The newest person card with its opening balance; the opening months are
// converted at the opening-balance date (a failing rate leaves the month
// without pay, the error shown).
void TdmTooPalkFirma::loeIsikuSeisuAndmed(TPuhkuseSeis& seis, zq::db::Transaction& tr) {
    // The column order is fixed by the reads below: six columns on the person and the opening
    // balance, then six for each of the six opening months.
    QString sql = QStringLiteral("SELECT FIRST 1 ISIKU_KAARDID.TOOSUHE_ALATES, ISIKU_KAARDID.TOOSUHTE_LOPP, "
                                 "ISIKU_ALGSALDOD.ALGSALDO_KUUP, ISIKU_ALGSALDOD.SAADA_PUHKUSE_PAEVI, "
                                 "ISIKU_ALGSALDOD.VAL_KOOD, ISIKU_KAARDID.ISIK_KOGUNIMI");
    for (int n = 1; n <= 6; ++n)
        sql += QStringLiteral(
                   ", EELM_PER_TASUD_%1, EELM_PER_PAEVAD_%1, EELM_PER_TASUD_K_%1, EELM_PER_PAEVAD_K_%1, "
                   "EELM_PER_TASULIIK_%1, EP_TASUD_VAL_KOOD_%1")
                   .arg(n);
    sql +=
        QStringLiteral(" FROM ISIKU_KAARDID LEFT OUTER JOIN ISIKU_ALGSALDOD ON "
                       "ISIKU_ALGSALDOD.I_K_ID = ISIKU_KAARDID.I_K_ID WHERE ISIKU_KAARDID.I_K_ID = :I_K_ID "
                       "ORDER BY ISIKU_KAARDID.VERSIOON DESC");
    const TPalgaLause lq = lause(tr, sql);
    zq::db::Query& q = *lq;
    q.setParam(QStringLiteral("I_K_ID"), seis.iKId);
    q.open();
    // Without a card the dates stay null, and LeiaPuhkuseSeis reports the missing employment
    // start.
    if (!q.next())
        return;
    seis.tooleAsumine = q.value(0).toDate();
    seis.toosuhteLopp = q.value(1).toDate();
    seis.algsaldoKuup = q.value(2).toDate();
    seis.saadaPuhkusePaevi = zq::Decimal::fromVariant(q.value(3)).value_or(zq::Decimal(0, 2));
    seis.nimi = q.value(5).toString().trimmed();
    // The opening months have meaning only with an opening-balance date, which is also the date of
    // their rates.
    if (!seis.algsaldoKuup.isValid())
        return;
    // The target currency is that of the calculation date, so arvutusKuup must be set before this
    // call, while the rate itself is taken at the opening-balance date.
    const QString baas = GetBaasValuuta(seis.arvutusKuup);
    for (int n = 0; n < 6; ++n) {
        // The month groups start after the six leading columns. For n = 2 the group starts at
        // column 18, with the pay of month 3, and its currency is column 23.
        const int c = 6 + n * 6;
        TAlgsaldoKuu& m = seis.algsaldoKuud[n];
        const QString val = q.value(c + 5).toString().trimmed();
        // The rate stays 0 when the currency is empty or the lookup throws, so the pay becomes
        // 0.00 while the days are still read. Such a failure doesn't change seis.ok.
        double kurss = 0;
        if (!val.isEmpty()) {
            try {
                kurss = Maarad().GetValuutaSuhe(val, baas, true, seis.algsaldoKuup);
            } catch (const zq::util::EZQError& e) {
                getUserDialogs().Error(e.message(), {});
            }
        }
        const auto summa = [&](int i) {
            const auto d = zq::Decimal::fromVariant(q.value(i));
            return zq::Decimal::fromDouble(d ? d->toDouble() * kurss : 0.0, 2);
        };
        m.tasud = summa(c);
        m.paevi = q.value(c + 1).toInt();
        // Only a null in the second pair of columns falls back to the first pair; a stored zero is
        // kept as a value of its own.
        m.tasudK = q.isNull(c + 2) ? m.tasud : summa(c + 2);
        m.paevadK = q.isNull(c + 3) ? m.paevi : q.value(c + 3).toInt();
        m.tasuLiik = q.value(c + 4).toString().trimmed();
    }
}

// Gathers the whole status in a fixed order: card and opening balance, period, vacation days,
// averages. An error in the dates is noted in vead and ok but doesn't stop the work, so the result
// is filled in either way and ok has to be checked before its numbers are used.
TPuhkuseSeis TdmTooPalkFirma::LeiaPuhkuseSeis(int iKId, zq::db::Transaction& tr, bool perTasud, bool kaasaKuu,
                                              bool alusTasuLiigid, bool pohipuhkusVajalik,
                                              const QDate& kuupaev) {
    TPuhkuseSeis seis;
    seis.iKId = iKId;
    seis.arvutusKuup = kuupaev;
    loeIsikuSeisuAndmed(seis, tr);
    if (!seis.tooleAsumine.isValid()) {
        seis.vead = _("VIGA:") + u' ' + _("Isiku töösuhte alguskuupäev määramata!");
        seis.ok = false;
    } else if (kuupaev < seis.tooleAsumine) {
        seis.vead = _("Arvutuskuupäev on isiku töösuhte alguskuupäevast varasem, ei ole midagi arvutada!");
        seis.ok = false;
    } else if (seis.algsaldoKuup.isValid() && kuupaev < seis.algsaldoKuup) {
        seis.vead = _("Arvutuskuupäev on isiku algsaldo kuupäevast varasem, ei oska arvutada!");
        seis.ok = false;
    }
    // Counting starts at the opening balance where there is one, because the days from before it
    // come in as saadaPuhkusePaevi. It ends with the employment if that ended before the asked
    // date.
    seis.S = seis.algsaldoKuup.isValid() ? seis.algsaldoKuup : seis.tooleAsumine;
    seis.E = (seis.toosuhteLopp.isValid() && seis.toosuhteLopp < kuupaev) ? seis.toosuhteLopp : kuupaev;
    seis.valuuta = GetBaasValuuta(kuupaev);
    seis.paevad = ArvutaPuhkusePaevad(iKId, tr, seis.S, seis.E, seis.saadaPuhkusePaevi);
    // A missing basic vacation length is an error only for callers that need the days. It is added
    // to an earlier message instead of replacing it.
    if (seis.paevad.pohipuhkusMaaramata && pohipuhkusVajalik) {
        if (!seis.vead.isEmpty())
            seis.vead += u' ';
        seis.vead += _("Isiku põhipuhkuse pikkus määramata!");
        seis.ok = false;
    }
    // The months of employment go back to the real start, even if the counting starts later. With
    // employment from 01.03.2015 and an opening balance at 01.01.2020, S is 01.01.2020, but
    // tookuud is measured from 01.03.2015.
    const QDate algusVarasem =
        (seis.tooleAsumine.isValid() && (!seis.S.isValid() || seis.tooleAsumine < seis.S)) ? seis.tooleAsumine
                                                                                           : seis.S;
    seis.tookuud = algusVarasem.isValid() ? KuudeVahe(seis.E, algusVarasem) : 0;
    // The averages come last because they are computed from seis, whose period, currency and
    // opening months have to be in place by then.
    seis.keskmine = ArvutaKeskmineTasu(seis, tr, perTasud, kaasaKuu, alusTasuLiigid);
    return seis;
}

// Selects the pay of the confirmed cards whose period touches the range ALGUS to LOPP, summed by
// card number, period, pay kind and currency. The caller sets I_K_ID, ALGUS and LOPP. A card's own
// period dates take precedence over those of its pay period. The condition on SISALDUB_PUHKUSES
// also drops the rows for which the left joins found no pay kind. Grouping and sorting go by
// column position, so a change in the select list has to be carried over to both. Amounts in
// different currencies stay in separate rows.
QString TdmTooPalkFirma::PuhkuseAluseKaardidSql() {
    return QStringLiteral(
        "SELECT H.PALGA_AK_NR, COALESCE(H.P_PER_ALGUS_ERI, P.P_PER_ALGUS) AS P_PER_ALGUS_USE, "
        "COALESCE(H.P_PER_LOPP_ERI, P.P_PER_LOPP) AS P_PER_LOPP_USE, K.TOOTASU_LIIGID_KOOD, "
        "S.TOOTASU_LIIGID_NIMI, "
        "K.VAL_KOOD, SUM(K.ARVESTATUD_VAL) AS ARVESTATUD_VAL FROM PALGA_AK_KOOND K\n"
        "JOIN PALGA_AK_HEAD H ON H.PALGA_AK_HEAD_ID = K.PALGA_AK_HEAD_ID\n"
        "LEFT JOIN PALGA_PERIOODID P ON P.P_PER_ID = H.P_PER_ID\n"
        "LEFT JOIN TOOTASU_LIIGID_SISE S ON S.TOOTASU_LIIGID_KOOD = K.TOOTASU_LIIGID_KOOD\n"
        "LEFT JOIN TOOTASU_LIIGID_PSEAD PS ON PS.TOOTASU_LIIGID_PSEAD_KOOD = S.TOOTASU_LIIGID_PSEAD_KOOD\n"
        "WHERE H.STATE = 0 AND H.KINNITATUD IS NOT NULL AND H.I_K_ID = :I_K_ID\n"
        "AND COALESCE(H.P_PER_ALGUS_ERI, P.P_PER_ALGUS) <= :LOPP AND COALESCE(H.P_PER_LOPP_ERI, "
        "P.P_PER_LOPP) >= "
        ":ALGUS\n"
        "AND PS.SISALDUB_PUHKUSES > 0 AND COALESCE(S.POTENTSIAALNE, 0) = 0\n"
        "GROUP BY 1, 2, 3, 4, 5, 6\n"
        "ORDER BY 2, 1, 4");
}

// Builds the report from a finished status without computing anything beyond a few day totals. The
// date in the heading is s.E, which is the end of employment if that came before the asked date.
QString TdmTooPalkFirma::PuhkuseSeisuTekst(const TPuhkuseSeis& s) {
    const QString rn = QStringLiteral("\r\n");
    const TPuhkusePaevad& p = s.paevad;
    const TKeskmineTasu& k = s.keskmine;
    QString t = _("Isik") + QStringLiteral(" ID=") + num(s.iKId) + u' ' + s.nimi + QStringLiteral(", ") +
                _("kuupäeval") + QStringLiteral(" '") + kuupText(s.E) + QStringLiteral("':");
    t += rn + _("Töösuhe alates") + QStringLiteral(" '") + kuupText(s.tooleAsumine) + u'\'';
    if (s.toosuhteLopp.isValid())
        t += QStringLiteral(", ") + _("kuni") + QStringLiteral(" '") + kuupText(s.toosuhteLopp) + u'\'';
    t += QStringLiteral(" (") + _("töökuude arv") + QStringLiteral(" = ") + num(s.tookuud) + u')';
    if (s.algsaldoKuup.isValid())
        t += rn + _("Algsaldo") + QStringLiteral(" '") + kuupText(s.algsaldoKuup) + QStringLiteral("': ") +
             _("saada puhkust päevi") + u'=' + dec(s.saadaPuhkusePaevi);
    // With several lengths the text already starts with a line break and has one line for each
    // stretch, so the stretches appear below this heading.
    t += rn + _("Põhipuhkuse pikkus:") + u' ' + p.pohipuhkuseTekst + rn;
    t += rn + _("Tegelikult toimunud puhkused kokku:") + QStringLiteral(" TTP=") + num(p.TTP);
    t += rn + _("Tegelikult toimunud korralised puhkused:") + QStringLiteral(" TTKP=") + num(p.TTKP);
    t += rn + _("Kinnimakstud puhkused kokku:") + QStringLiteral(" KMP=") + num(p.KMP);
    t += rn + _("Kinnimakstud korralised puhkused:") + QStringLiteral(" KMKP=") + num(p.KMKP);
    if (!p.VTP_Korr.isZero())
        t += rn + _("Väljateenitud puhkuse korrektsioonid:") + QStringLiteral(" VTP_Korr=") + dec(p.VTP_Korr);
    t += rn + _("Väljateenitud puhkused:") + QStringLiteral(" VTP=") + num(p.VTP) + QStringLiteral(" (") +
         _("päeva täpsusega arvutatud") + QStringLiteral(" VTP=") + num(p.vtpPaevaTapsusega) + u')';
    t += rn + _("VTP aluskuude arv:") + u' ' + num(p.aluskuud);
    t += rn + _("Planeeritud puhkused kokku:") + QStringLiteral(" PPP=") + num(p.PPP);
    t += rn + _("Planeeritud korralised puhkused:") + QStringLiteral(" PPK=") + num(p.PPK);
    t += rn + _("Veel vaja planeerida korralised puhkused:") + QStringLiteral(" VVP=") + num(p.VVP);
    t += rn + _("Vaja maksta korralise puhkuse kompensatsiooni päevad:") + QStringLiteral(" VMK=") +
         num(p.VMK) + rn;
    // Writes one average with the base and the days it came from, so that the reader can follow
    // the division. The code such as TPP stays the same in every language; only the name is
    // translated.
    const auto keskmine = [&](const QString& nimi, const char* kood, const zq::Decimal& tasu,
                              const zq::Decimal& alus, int paevi) -> QString {
        return rn + nimi + u' ' + QString::fromLatin1(kood) + u'=' + dec(tasu) + u' ' + s.valuuta +
               QStringLiteral(" (") + _("tasud kokku") + u'=' + dec(alus) + u' ' + s.valuuta +
               QStringLiteral(", ") + _("päevi") + u'=' + num(paevi) + u')';
    };
    t += keskmine(_("Keskmine tööpäevatasu:"), "TPP", k.TPP, k.kaartideAlus, k.tooPaevi);
    // The days shown with the average exclude the suspended ones, so the total is put together
    // again here: 60 counted and 5 suspended days are shown as 65.
    t += rn + u'(' + _("tööpäevi kokku") + u'=' + num(k.tooPaevi + k.tooPaevadePeatum) +
         QStringLiteral(", ") + _("töölep.peatum") + u'=' + num(k.tooPaevadePeatum) + u')' + rn;
    t += keskmine(_("Keskmine kalendripäevatasu:"), "KPP", k.KPP, k.keskmiseAlus, k.k);
    t += rn + u'(' + _("päevi kokku") + u'=' + num(k.k + k.keskmisePeatum) + QStringLiteral(", ") +
         _("töölep.peatum") + u'=' + num(k.keskmisePeatum) + u')' + rn;
    t += keskmine(_("Puhkuse keskmine kalendripäevatasu:"), "PT", k.PT, k.puhkuseAlus, k.j) + rn;
    t += rn + _("Puhkusearvutusse tasud detailselt:") + s.detailid + k.alusperioodiTekst;
    return t;
}

// Front for the different uses of the status. With KPP, VMK or PT given it hands back numbers
// without the report, with perTasud it shows the two lists, and with neither it shows the report.
// The pointers may be null. Values are written even when the result is false, so the caller has to
// look at the return value first.
bool TdmTooPalkFirma::ArvutaPuhkuseSeis(int iKId, zq::db::Transaction& tr, bool perTasud, bool kaasaKuu,
                                        bool alusTasuLiigid, int* keskmisePaevi, zq::Decimal* KPP,
                                        int* puhkusePaevi, QString* vead, int* VMK, zq::Decimal* PT,
                                        const QDate& kuupaev) {
    // The day-count pointers keskmisePaevi and puhkusePaevi don't count here, so a call with only
    // those still shows the report.
    const bool kohad = KPP || VMK || PT;
    const TPuhkuseSeis seis =
        LeiaPuhkuseSeis(iKId, tr, perTasud, kaasaKuu, alusTasuLiigid, !kohad || VMK != nullptr, kuupaev);
    if (keskmisePaevi)
        *keskmisePaevi = seis.keskmine.k;
    if (puhkusePaevi)
        *puhkusePaevi = seis.keskmine.j;
    if (kohad) {
        if (KPP)
            *KPP = seis.keskmine.KPP;
        if (PT)
            *PT = seis.keskmine.PT;
        if (VMK)
            *VMK = seis.paevad.VMK;
    }
    // The text goes to the caller if there is a place for it, otherwise to a dialog. *vead is not
    // touched when there is no error, so it should be empty before the call.
    if (!seis.vead.isEmpty()) {
        if (vead)
            *vead = seis.vead;
        else
            getUserDialogs().Error(seis.vead, {});
    }
    // An error doesn't suppress the report; it appears after the message with whatever could be
    // computed.
    if (!perTasud && !kohad) {
        if (m_puhkuseSeisuNaitaja)
            m_puhkuseSeisuNaitaja->naitaPuhkuseSeis(seis);
        else
            getUserDialogs().Info(PuhkuseSeisuTekst(seis), _("Isiku puhkuse seis"));
    }
    if (perTasud)
        naitaKeskmisedTasud(seis);
    return seis.ok;
}

// The base month by month, then the four averages, each in the program's
// simple pick list.
void TdmTooPalkFirma::naitaKeskmisedTasud(const TPuhkuseSeis& seis) {
    // The month list is only shown here, not filled, and is skipped when no pick list is set. The
    // averages are written to their table even then.
    const TKeskmineTasu& k = seis.keskmine;
    if (m_lihtValik) {
        QString caption = _("Keskmise tasu alustasud: %s, kuupäeval %s");
        // The first place is replaced by its position, because a plain replace would put the name
        // into both; the second call then fills in the date.
        caption.replace(caption.indexOf(QStringLiteral("%s")), 2, seis.nimi);
        caption.replace(QStringLiteral("%s"), kuupText(seis.E));
        tamPerTasud().first();
        m_lihtValik->vali(tamPerTasud(), caption, QStringLiteral("PER_ALGUS"), QStringLiteral("tamPerTasud"));
    }
    zq::db::MemDataSet& ds = tamKeskmTasud();
    // Emptying the table first keeps rows of an earlier person or date out of the list.
    ds.emptyTable();
    // Adds one row and leaves unset what doesn't apply to it. Whoever passes tasu must pass alus
    // too, since both are read under the one test.
    const auto rida = [&](const QString& nimi, const zq::Decimal* tasu, const zq::Decimal* alus, int paevi,
                          const int* tulemPaevi) {
        ds.append();
        ds.setValue(QStringLiteral("I_K_ID"), seis.iKId);
        ds.setValue(QStringLiteral("TASUNIMI"), nimi);
        if (tasu) {
            ds.setValue(QStringLiteral("TULEM_SUMMA"), tasu->toDouble());
            ds.setValue(QStringLiteral("ALUS_SUMMA"), alus->toDouble());
            ds.setValue(QStringLiteral("ALUS_PAEVI"), paevi);
            ds.setValue(QStringLiteral("VAL_KOOD"), seis.valuuta);
        }
        if (tulemPaevi)
            ds.setValue(QStringLiteral("TULEM_PAEVI"), *tulemPaevi);
        ds.post();
    };
    rida(_("Keskmine tööpäevatasu"), &k.TPP, &k.kaartideAlus, k.tooPaevi, nullptr);
    rida(_("Keskmine kalendripäevatasu"), &k.KPP, &k.keskmiseAlus, k.k, nullptr);
    rida(_("Puhkuse keskmine kalendripäevatasu"), &k.PT, &k.puhkuseAlus, k.j, nullptr);
    // The last row is a number of days and not a money value, so it fills TULEM_PAEVI and has
    // neither base nor currency.
    rida(_("Kasutamata puhkusepäevade arv"), nullptr, nullptr, 0, &seis.paevad.VMK);
    ds.first();
    if (m_lihtValik) {
        QString caption = _("Keskmised tasud: %s, kuupäeval %s");
        caption.replace(caption.indexOf(QStringLiteral("%s")), 2, seis.nimi);
        caption.replace(QStringLiteral("%s"), kuupText(seis.E));
        m_lihtValik->vali(ds, caption, QStringLiteral("TASUNIMI"), QStringLiteral("tamKeskmTasud"));
    }
}

} // namespace zq::payroll
