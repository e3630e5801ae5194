// The three average day pays of a person: the bases of the six months before
// a date divided by the days that count for each.
#include "payroll/calc/toopalkfirma.h"

#include "core/db/displayformat.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/rounding.h"
#include "core/util/translation.h"

#include <algorithm>
#include <vector>

namespace zq::payroll {

using zq::util::_;

namespace {

QString kuupText(const QDate& d) {
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

struct TPeatumine {
    QDate algus;
    QDate lopp;              // null: open
    bool puhkusest = false;  // excluded from the vacation calculation
    bool keskmisest = false; // excluded from the average calculation
    // Both end days belong to the suspension, and one without an end covers each day from its
    // start.
    bool katab(const QDate& d) const { return algus <= d && (!lopp.isValid() || lopp >= d); }
};

// Reads each suspension of the person whose kind is left out of at least one of the two
// calculations. There is no date limit here; katab() decides day by day.
std::vector<TPeatumine> loeValjaarvatudPeatumised(TdmTooPalkFirma& dm, zq::db::Transaction& tr, int iKId) {
    const TPalgaLause lq =
        dm.lause(tr, QStringLiteral("SELECT P.TL_PEAT_ALGUS, P.TL_PEAT_LOPP, L.LAHEB_PUHKUSEARVESTUSSE, "
                                    "L.LAHEB_KESKMISE_ARVESTUSSE FROM TL_PEATUMISED P "
                                    "JOIN TL_PEATUMISE_LIIGID L ON L.TL_PEAT_LIIK_KOOD = P.TL_PEAT_LIIK_KOOD "
                                    "WHERE P.I_K_ID = :I_K_ID AND (L.LAHEB_PUHKUSEARVESTUSSE = 0 OR "
                                    "L.LAHEB_KESKMISE_ARVESTUSSE = 0)"));
    zq::db::Query& q = *lq;
    q.setParam(QStringLiteral("I_K_ID"), iKId);
    q.open();
    std::vector<TPeatumine> out;
    // The flags in the table say that a kind is included, while the struct says it is excluded,
    // hence the test for 0.
    while (q.next())
        out.push_back(
            {q.value(0).toDate(), q.value(1).toDate(), q.value(2).toInt() == 0, q.value(3).toInt() == 0});
    return out;
}

// Day counters of a window or of one month.
struct TLoendur {
    // For each counter set, j + puhkPeatum + pyhad equals kalp, l + tooPeatum equals kaltp, and k
    // + keskmPeatum equals kalp. Public holidays are thus left out of j and l but stay in k. An
    // ordinary Saturday raises j and k, and a holiday raises only pyhad and one of the k pair.
    int j = 0, puhkPeatum = 0, l = 0, tooPeatum = 0, k = 0, keskmPeatum = 0, pyhad = 0;
    int kalp = 0, kaltp = 0;
    void lisa(bool pyha, bool nadalavahetus, bool puhkusest, bool keskmisest) {
        ++kalp;
        if (pyha)
            ++pyhad;
        else {
            (puhkusest ? puhkPeatum : j)++;
            if (!nadalavahetus) {
                ++kaltp;
                (puhkusest ? tooPeatum : l)++;
            }
        }
        (keskmisest ? keskmPeatum : k)++;
    }
};

// Writes to the row the set stands on, so the caller must have positioned it. TLPTP takes working
// days lost to the vacation exclusion, but TLPKAL takes calendar days lost to the average
// exclusion.
void kirjutaKuuPaevad(zq::db::MemDataSet& ds, const TLoendur& kuu) {
    ds.edit();
    ds.setValue(QStringLiteral("KALP"), kuu.kalp);
    ds.setValue(QStringLiteral("RP"), kuu.pyhad);
    ds.setValue(QStringLiteral("KALTP"), kuu.kaltp);
    ds.setValue(QStringLiteral("TP"), kuu.l);
    ds.setValue(QStringLiteral("TLPTP"), kuu.tooPeatum);
    ds.setValue(QStringLiteral("TLPKAL"), kuu.keskmPeatum);
    ds.post();
}

// No counted days gives 0.00 instead of a division by zero, for instance when suspensions cover
// the whole window.
zq::Decimal roundedQuotient(const zq::Decimal& summa, int paevi) {
    if (paevi == 0)
        return zq::Decimal(0, 2);
    return zq::Decimal::fromDouble(zq::util::RoundBank(summa.toDouble() / paevi), 2);
}

} // namespace

TKeskmineTasu TdmTooPalkFirma::ArvutaKeskmineTasu(TPuhkuseSeis& seis, zq::db::Transaction& tr, bool perTasud,
                                                  bool kaasaKuu, bool alusTasuLiigid) {
    TKeskmineTasu t;
    const QDate& E = seis.E;
    // With kaasaKuu and E the last day of its month, the next day's month
    // starts after E, so E's month is the window's last.
    const QDate Eb = E.addDays(kaasaKuu ? 1 : 0);
    // The window ends with the month before Eb and spans six months. For E on 15 July without
    // kaasaKuu it runs from 1 January to 30 June; for E on 31 July with kaasaKuu, from 1 February
    // to 31 July.
    const QDate G = QDate(Eb.year(), Eb.month(), 1).addDays(-1);
    QDate H = QDate(G.year(), G.month(), 1).addMonths(-5);
    int nOb = 0;
    if (seis.S.isValid() && H < seis.S) {
        // Months cut off by a later start S are taken from the opening balance instead. With H on
        // 1 January and S on 15 March, nOb is 3. The clamp keeps it within the six months even
        // when S lies after the window; then H passes G and no cards or days are counted.
        nOb = std::clamp(KuudeVahe(seis.S, H), 0, 6);
        H = seis.S;
    }
    t.aknaAlgus = H;
    t.aknaLopp = G;
    // Must run before the day loop, since it creates the month rows that the loop completes with
    // day counts.
    ArvutaKeskmiseAlustasud(seis.iKId, tr, perTasud, seis.valuuta, &seis.detailid, alusTasuLiigid,
                            &t.keskmiseAlus, &t.puhkuseAlus, G, H, &seis.vead);
    // Kept before the opening balance is added. TPP divides it by the working days, which the
    // opening balance does not extend.
    t.kaartideAlus = t.keskmiseAlus;
    TLoendur aken;
    if (G >= H) {
        TPyhad pyhad;
        loePyhad(pyhad, H, G, tr);
        const std::vector<TPeatumine> peatumised = loeValjaarvatudPeatumised(*this, tr, seis.iKId);
        zq::db::MemDataSet* kuud = perTasud ? &tamPerTasud() : nullptr;
        if (kuud)
            kuud->first();
        TLoendur kuu;
        for (QDate d = H; d <= G; d = d.addDays(1)) {
            bool puhkusest = false, keskmisest = false;
            // Suspensions may overlap, so their exclusions are combined, and a day is still
            // counted once.
            for (const TPeatumine& p : peatumised) {
                if (!p.katab(d))
                    continue;
                puhkusest = puhkusest || p.puhkusest;
                keskmisest = keskmisest || p.keskmisest;
                if (puhkusest && keskmisest)
                    break;
            }
            const bool pyha = pyhad.on(d.toJulianDay());
            const bool nv = d.dayOfWeek() >= 6;
            aken.lisa(pyha, nv, puhkusest, keskmisest);
            kuu.lisa(pyha, nv, puhkusest, keskmisest);
            // When the walk reaches the last day of the current month row, the days gathered so
            // far are written to it and the counter starts afresh for the next row.
            if (kuud && !kuud->eof() && !kuud->isEmpty() &&
                kuud->value(QStringLiteral("PER_LOPP")).toDate() == d) {
                kirjutaKuuPaevad(*kuud, kuu);
                kuu = {};
                kuud->next();
            }
        }
    }
    t.j = aken.j;
    t.k = aken.k;
    t.tooPaevi = aken.l;
    t.tooPaevadePeatum = aken.tooPeatum;
    t.puhkusePeatum = aken.puhkPeatum;
    t.keskmisePeatum = aken.keskmPeatum;
    t.pyhad = aken.pyhad;
    t.alusperioodiTekst = QStringLiteral("\r\n") +
                          _("Puhkusetasu arvut.alusperiood %s")
                              .replace(QStringLiteral("%s"), kuupText(H) + u'-' + kuupText(G)) +
                          QStringLiteral(" (") + _("päevi kokku") + u'=' + QString::number(PaevadeArv(G, H)) +
                          QStringLiteral("): ") + _("pühad") + u'=' + QString::number(aken.pyhad) +
                          QStringLiteral(", ") + _("töölep.peatum") + u'=' + QString::number(aken.puhkPeatum);
    // Has to come after the counters are copied to t, because it adds to t.j and t.k, and before
    // the quotients, which need the completed bases and days.
    lisaAlgsaldoKuud(seis, t, nOb, alusTasuLiigid);
    t.TPP = roundedQuotient(t.kaartideAlus, t.tooPaevi);
    t.KPP = roundedQuotient(t.keskmiseAlus, t.k);
    t.PT = roundedQuotient(t.puhkuseAlus, t.j);
    return t;
}

// The months before the accrual start come from the opening balance.
void TdmTooPalkFirma::lisaAlgsaldoKuud(TPuhkuseSeis& seis, TKeskmineTasu& t, int nOb, bool alusTasuLiigid) {
    zq::Decimal algTasud(0, 2);
    int algPaevi = 0;
    // Entry q - 1 holds month q, so seis.algsaldoKuud must have at least nOb entries.
    for (int q = 1; q <= nOb; ++q) {
        const TAlgsaldoKuu& m = seis.algsaldoKuud[q - 1];
        t.puhkuseAlus += m.tasud;
        algTasud += m.tasud;
        t.j += m.paevi;
        algPaevi += m.paevi;
        t.keskmiseAlus += m.tasudK;
        t.k += m.paevadK;
        // A month without amounts needs no pay kind, though its days were added above. A missing
        // kind marks the result as not ok, but the loop goes on, so each such month is reported at
        // once.
        if (alusTasuLiigid && (!m.tasud.isZero() || !m.tasudK.isZero())) {
            if (m.tasuLiik.isEmpty()) {
                seis.ok = false;
                seis.vead += QStringLiteral("\r\n ") + _("Isiku algsaldos %d. kuu tasuliik määramata!")
                                                           .replace(QStringLiteral("%d"), QString::number(q));
            } else {
                // The related kinds are passed empty with otsi set, so a new row gets them and
                // both flags from the pay kind tables; the zeros here are only starting values.
                LisaAlustasuLiik(m.tasuLiik, {}, true, 0, 0, {}, {}, {}, 0, 0, {}, {}, {}, {},
                                 m.tasudK.toDouble(), m.tasud.toDouble());
            }
        }
    }
    if (!algTasud.isZero())
        seis.detailid += QStringLiteral("\r\n* ") + _("Algsaldost tasud:") + u' ' +
                         zq::db::plainNumberText(algTasud) + u' ' + seis.valuuta;
    if (algPaevi != 0)
        t.alusperioodiTekst += u' ' + _("Algsaldost päevi") + u'=' + QString::number(algPaevi);
}

} // namespace zq::payroll
