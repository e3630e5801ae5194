// The average-pay bases of a person's confirmed cards and the three average
// day pays built on them.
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

// Comparing with > means that equal dates give b, which makes no difference. QDate orders a null
// date before each valid one, so later() prefers the valid date while earlier() would return the
// null one.
QDate later(const QDate& a, const QDate& b) {
    return a > b ? a : b;
}
QDate earlier(const QDate& a, const QDate& b) {
    return a < b ? a : b;
}

// The bases are summed as doubles and pass through here once, at the end. Rounding each card's
// share instead would let cent differences pile up over the cards.
zq::Decimal centsOf(double value) {
    return zq::Decimal::fromDouble(zq::util::RoundBank(value), 2);
}

// A value that cannot be read as a Decimal counts as 0.0, so such a row adds nothing to the sums.
double variantDouble(const QVariant& v) {
    const auto d = zq::Decimal::fromVariant(v);
    return d ? d->toDouble() : 0.0;
}

// A negative code other than -1 and -2 falls through to Date, so a mistyped code gives a date
// field and no error. A size of zero or more makes a text field of that length.
void addFields(zq::db::MemDataSet& ds, std::initializer_list<std::pair<const char*, int>> fields) {
    for (const auto& [name, size] : fields) {
        const QString n = QString::fromLatin1(name);
        if (size < 0)
            ds.addField(n, size == -1 ? zq::db::FieldType::Integer
                                      : (size == -2 ? zq::db::FieldType::Double : zq::db::FieldType::Date));
        else
            ds.addField(n, zq::db::FieldType::VarChar, size);
    }
}

} // namespace

// Counts both end days, and takes the end date first. 1 March to 31 March gives 31, and a single
// day gives 1. An invalid date or an end before the start gives 0, which callers test before they
// divide.
int PaevadeArv(const QDate& lopp, const QDate& algus) {
    if (!lopp.isValid() || !algus.isValid() || lopp < algus)
        return 0;
    return static_cast<int>(algus.daysTo(lopp)) + 1;
}

// Whole months from b to a, with the leftover days rounded to the nearest month at about half.
// From 1 January to 14 March, d is 14 and the result stays 2; to 15 March, d is 15 and it becomes
// 3. The other way, from 17 January to 1 March, d is -15 and 2 drops to 1. When b is the first of
// a month, d is at least 1 and only rounding up can occur.
int KuudeVahe(const QDate& a, const QDate& b) {
    int kuud = 12 * (a.year() - b.year()) + (a.month() - b.month());
    const int d = a.day() - b.day() + 1;
    if (d < -14)
        --kuud;
    else if (d > 14)
        ++kuud;
    return kuud;
}

// Integer fields are -1, double -2, date -3; a text its length. The prorated
// amounts stay in double: each card's share is a ratio of days, and the split
// of the vacation pay over these rows must add up to the unrounded base.
zq::db::MemDataSet& TdmTooPalkFirma::tamPerTasud() {
    // Built on the first call and then reused, so rows survive between calls.
    // ArvutaKeskmiseAlustasud empties the set before it fills it again.
    if (!m_tamPerTasud) {
        m_tamPerTasud = std::make_unique<zq::db::MemDataSet>();
        // LisaKuuTasud fills the dates, the amounts and the currency. The day counters from KALP
        // to TLPKAL stay unset until ArvutaKeskmineTasu walks the days of the window.
        addFields(*m_tamPerTasud, {{"I_K_ID", -1},
                                   {"PER_ALGUS", -3},
                                   {"PER_LOPP", -3},
                                   {"P_SUMMA_PVAL", -2},
                                   {"K_SUMMA_PVAL", -2},
                                   {"KOKKU_PVAL", -2},
                                   {"VAL_KOOD", 3},
                                   {"KALP", -1},
                                   {"RP", -1},
                                   {"KALTP", -1},
                                   {"TP", -1},
                                   {"TLPTP", -1},
                                   {"TLPKAL", -1}});
        m_tamPerTasud->fieldByName(QStringLiteral("I_K_ID")).setVisible(false);
        m_tamPerTasud->fieldByName(QStringLiteral("P_SUMMA_PVAL")).setVisible(false);
        m_tamPerTasud->fieldByName(QStringLiteral("K_SUMMA_PVAL")).setVisible(false);
        m_tamPerTasud->fieldByName(QStringLiteral("KOKKU_PVAL")).setDisplayLabel(QStringLiteral("TT"));
        // The format affects only what is shown; the stored double keeps its full precision.
        m_tamPerTasud->fieldByName(QStringLiteral("KOKKU_PVAL")).setDisplayFormat(QStringLiteral("#,##0.00"));
        m_tamPerTasud->fieldByName(QStringLiteral("VAL_KOOD")).setDisplayLabel(QStringLiteral("Val"));
        m_tamPerTasud->open();
    }
    return *m_tamPerTasud;
}

zq::db::MemDataSet& TdmTooPalkFirma::tamPTAlusTasud() {
    if (!m_tamPTAlusTasud) {
        m_tamPTAlusTasud = std::make_unique<zq::db::MemDataSet>();
        // The first six fields are the key by which LisaAlustasuLiik finds a row. Their names are
        // repeated there in keyFields, so a renamed field has to change in both places.
        addFields(*m_tamPTAlusTasud, {{"TOOTASU_LIIGID_KOOD", 10},
                                      {"OBJKL_KOOD", 25},
                                      {"OBJKL_KOOD_2", 25},
                                      {"OBJKL_KOOD_3", 25},
                                      {"PROJEKT_ID", -1},
                                      {"LEPING_ID", -1},
                                      {"P_SUMMA_PVAL", -2},
                                      {"K_SUMMA_PVAL", -2},
                                      {"PUHKUSE_TASULIIK", 10},
                                      {"PUHKUSEKOMP_TASULIIK", 10},
                                      {"HAIGUSHYV_TASULIIK", 10},
                                      {"HAIGUSHYV_TASULIIK_V1_APM", 10},
                                      {"HAIGUSHYV_TASULIIK_V2_YPM", 10},
                                      {"SISALDUB_PUHKUSES", -1},
                                      {"SISALDUB_KESKMISES", -1},
                                      {"POTENTSIAALNE", -1}});
        m_tamPTAlusTasud->open();
    }
    return *m_tamPTAlusTasud;
}

zq::db::MemDataSet& TdmTooPalkFirma::tamKeskmTasud() {
    if (!m_tamKeskmTasud) {
        m_tamKeskmTasud = std::make_unique<zq::db::MemDataSet>();
        addFields(*m_tamKeskmTasud, {{"I_K_ID", -1},
                                     {"TASUNIMI", 100},
                                     {"TULEM_SUMMA", -2},
                                     {"VAL_KOOD", 3},
                                     {"ALUS_SUMMA", -2},
                                     {"ALUS_PAEVI", -1},
                                     {"TULEM_PAEVI", -1}});
        m_tamKeskmTasud->fieldByName(QStringLiteral("I_K_ID")).setVisible(false);
        m_tamKeskmTasud->fieldByName(QStringLiteral("TULEM_SUMMA"))
            .setDisplayFormat(QStringLiteral("#,##0.00"));
        m_tamKeskmTasud->fieldByName(QStringLiteral("ALUS_SUMMA"))
            .setDisplayFormat(QStringLiteral("#,##0.00"));
        m_tamKeskmTasud->fieldByName(QStringLiteral("VAL_KOOD")).setDisplayLabel(QStringLiteral("Val"));
        m_tamKeskmTasud->open();
    }
    return *m_tamKeskmTasud;
}

namespace {

// One summed row of the base query.
struct TAlusRida {
    QString valKood;
    int puhkuses = 0;
    int keskmises = 0;
    int potentsiaalne = 0;
    QDate algus;
    QDate lopp;
    double summa = 0;
    // The fields from here on are filled only when the query is run with liigid; otherwise they
    // stay empty or 0.
    QString tasuLiik, objkl, objkl2, objkl3;
    int projektId = 0, lepingId = 0;
    QString puhkTl, kompTl, haigTl, haigV1, haigV2;
};

// Reads the summed pay of one person's confirmed cards that overlap the days from algus to lopp.
// The amounts are still whole card amounts in the card's own currency; the caller prorates and
// converts them.
std::vector<TAlusRida> loeAlusRead(TdmTooPalkFirma& dm, zq::db::Transaction& tr, int iKId, bool liigid,
                                   const QDate& lopp, const QDate& algus) {
    // These eleven columns stand between the six fixed ones and the sum. Adding or moving one
    // means changing the GROUP BY numbers and the indexes in the read loop as well.
    const QString liigiVeerud =
        liigid
            ? QStringLiteral(", K.TOOTASU_LIIGID_KOOD, K.OBJKL_KOOD, K.OBJKL_KOOD_2, K.OBJKL_KOOD_3, "
                             "K.PROJEKT_ID, K.LEPING_ID, S.PUHKUSE_TASULIIK, S.PUHKUSEKOMP_TASULIIK, "
                             "S.HAIGUSHYV_TASULIIK, S.HAIGUSHYV_TASULIIK_V1_APM, S.HAIGUSHYV_TASULIIK_V2_YPM")
            : QString();
    // A card's own dates take precedence over those of its pay period. The dates are part of the
    // grouping because the share of days differs by card period, so only cards with the same dates
    // may be summed together. The joins to S and PS are outer joins, yet the last condition still
    // drops pay kinds with no PS row, since a comparison with null is not true.
    const QString sql =
        QStringLiteral("SELECT K.VAL_KOOD, PS.SISALDUB_PUHKUSES, PS.SISALDUB_KESKMISES, S.POTENTSIAALNE, "
                       "COALESCE(H.P_PER_ALGUS_ERI, P.P_PER_ALGUS) AS P_PER_ALGUS_USE, "
                       "COALESCE(H.P_PER_LOPP_ERI, P.P_PER_LOPP) AS P_PER_LOPP_USE") +
        liigiVeerud +
        QStringLiteral(", SUM(K.ARVESTATUD_VAL) FROM PALGA_AK_KOOND K "
                       "JOIN PALGA_AK_HEAD H ON H.PALGA_AK_HEAD_ID = K.PALGA_AK_HEAD_ID "
                       "LEFT JOIN PALGA_PERIOODID P ON P.P_PER_ID = H.P_PER_ID "
                       "LEFT JOIN TOOTASU_LIIGID_SISE S ON S.TOOTASU_LIIGID_KOOD = K.TOOTASU_LIIGID_KOOD "
                       "LEFT JOIN TOOTASU_LIIGID_PSEAD PS ON "
                       "PS.TOOTASU_LIIGID_PSEAD_KOOD = S.TOOTASU_LIIGID_PSEAD_KOOD "
                       "WHERE H.STATE = 0 AND H.KINNITATUD IS NOT NULL AND H.I_K_ID = :I_K_ID "
                       "AND COALESCE(H.P_PER_ALGUS_ERI, P.P_PER_ALGUS) <= :LOPP "
                       "AND COALESCE(H.P_PER_LOPP_ERI, P.P_PER_LOPP) >= :ALGUS "
                       "AND (PS.SISALDUB_PUHKUSES > 0 OR PS.SISALDUB_KESKMISES > 0) "
                       "GROUP BY 1, 2, 3, 4, 5, 6") +
        (liigid ? QStringLiteral(", 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17") : QString());
    const TPalgaLause lq = dm.lause(tr, sql);
    zq::db::Query& q = *lq;
    q.setParam(QStringLiteral("I_K_ID"), iKId);
    q.setParam(QStringLiteral("LOPP"), lopp);
    q.setParam(QStringLiteral("ALGUS"), algus);
    q.open();
    std::vector<TAlusRida> read;
    const auto text = [&q](int i) { return q.value(i).toString().trimmed(); };
    while (q.next()) {
        TAlusRida r;
        r.valKood = text(0);
        r.puhkuses = q.value(1).toInt();
        r.keskmises = q.value(2).toInt();
        r.potentsiaalne = q.value(3).toInt();
        // Neither date can be null here: the WHERE clause compares both of them, and a null would
        // have failed the comparison.
        r.algus = q.value(4).toDate();
        r.lopp = q.value(5).toDate();
        // The sum is always the last column, at index 6 without the pay kind columns and 17 with
        // them, so its place is taken from the field count.
        const int last = q.fieldCount() - 1;
        r.summa = variantDouble(q.value(last));
        if (liigid) {
            r.tasuLiik = text(6);
            r.objkl = text(7);
            r.objkl2 = text(8);
            r.objkl3 = text(9);
            r.projektId = q.value(10).toInt();
            r.lepingId = q.value(11).toInt();
            r.puhkTl = text(12);
            r.kompTl = text(13);
            r.haigTl = text(14);
            r.haigV1 = text(15);
            r.haigV2 = text(16);
        }
        read.push_back(r);
    }
    return read;
}

} // namespace

bool TdmTooPalkFirma::ArvutaKeskmiseAlustasud(int iKId, zq::db::Transaction& tr, bool perTasud,
                                              QString valKood, QString* detailid, bool alusTasuLiigid,
                                              zq::Decimal* keskmiseAlus, zq::Decimal* puhkuseAlus,
                                              const QDate& lopp, const QDate& algus, QString* vead) {
    // Shares are cut at the first day of the month of algus, not at algus itself. With algus on 10
    // March, a card for 1 to 31 March that the query finds counts with all its 31 days.
    const QDate m0(algus.year(), algus.month(), 1);
    double keskmine = 0;
    double puhkus = 0;
    // Each set is emptied only when it is asked for, and before the period test, so an empty
    // period leaves no rows from an earlier run.
    if (perTasud)
        tamPerTasud().emptyTable();
    if (alusTasuLiigid)
        tamPTAlusTasud().emptyTable();
    // When the period ends before the month of algus begins, nothing is read and both bases come
    // out as 0.00.
    if (lopp >= m0) {
        // The currency has to be settled before the loop, because it is both the target of the
        // conversion and the text shown beside the amounts.
        if (valKood.trimmed().isEmpty())
            valKood = GetBaasValuuta(lopp);
        for (const TAlusRida& r : loeAlusRead(*this, tr, iKId, alusTasuLiigid, lopp, algus)) {
            // The rate is taken at lopp for each card, whatever the card's own dates, so the whole
            // base is converted as of one day.
            const double kurss = Maarad().GetValuutaSuhe(r.valKood, valKood, false, lopp);
            const QDate from = later(r.algus, m0);
            const QDate to = earlier(r.lopp, lopp);
            // The divisor is the full length of the card, while the numerator below is the part
            // inside the period. A card for 1 to 31 March with lopp on 15 March gives 15/31 of its
            // pay.
            const int kaardiPaevi = PaevadeArv(r.lopp, r.algus);
            double osa = 0;
            if (kaardiPaevi > 0)
                osa = double(PaevadeArv(to, from)) / kaardiPaevi;
            else if (vead)
                *vead += QStringLiteral("\r\n ") + _("Palgaarvestuskaardi periood %1-%2 on ilma päevadeta, "
                                                     "selle tasud jäävad keskmisest välja!")
                                                       .arg(kuupText(r.algus), kuupText(r.lopp));
            const double summa = r.summa * kurss * osa;
            // A pay kind with POTENTSIAALNE set adds to neither base, and gets no detail line and
            // no month row. It still reaches LisaAlustasuLiik, with zero amounts, so its pay kind
            // is listed.
            const bool loeb = r.potentsiaalne == 0;
            const double puhkOsa = (r.puhkuses >= 1 && loeb) ? summa : 0.0;
            const double keskmOsa = (r.keskmises >= 1 && loeb) ? summa : 0.0;
            puhkus += puhkOsa;
            keskmine += keskmOsa;
            // The detail line and the month rows start at algus when the card began earlier,
            // although the share above is cut at the start of the month. The date shown can
            // therefore be later than the first day counted.
            const QDate labelAlgus = later(r.algus, algus);
            if (detailid && r.puhkuses >= 1 && loeb)
                *detailid += QStringLiteral("\r\n* ") + kuupText(labelAlgus) + u'-' + kuupText(to) +
                             QStringLiteral(": ") + zq::db::formatNumber(QStringLiteral("#,##0.00"), summa) +
                             u' ' + valKood;
            // The parameters run nearly backwards, with objkl3 before objkl2 and objkl, and many
            // neighbours share a type. A swapped pair would still compile, so check the order
            // against the signature.
            if (alusTasuLiigid)
                LisaAlustasuLiik(r.tasuLiik, r.puhkTl, false, r.lepingId, r.projektId, r.objkl3, r.objkl2,
                                 r.objkl, r.keskmises, r.puhkuses, r.haigV2, r.haigV1, r.haigTl, r.kompTl,
                                 keskmOsa, puhkOsa);
            // The full summa goes along as the total, because a pay that counts in both bases must
            // appear in it once, not twice.
            if (perTasud && loeb)
                LisaKuuTasud(iKId, valKood, keskmOsa, puhkOsa, summa, to, labelAlgus);
        }
    }
    if (keskmiseAlus)
        *keskmiseAlus = centsOf(keskmine);
    if (puhkuseAlus)
        *puhkuseAlus = centsOf(puhkus);
    return true;
}

// Splits one card's amounts over the calendar months between algus and lopp by days, and adds them
// to the month rows. For 20 January to 10 February there are 22 days, so January gets 12/22 and
// February 10/22.
void TdmTooPalkFirma::LisaKuuTasud(int iKId, const QString& valKood, double keskmine, double puhkus,
                                   double kokku, const QDate& lopp, const QDate& algus) {
    zq::db::MemDataSet& ds = tamPerTasud();
    const int koguPaevi = PaevadeArv(lopp, algus);
    // Without days there is nothing to divide by, and the loop below relies on algus not being
    // after lopp.
    if (koguPaevi <= 0)
        return;
    QDate f = algus;
    while (true) {
        // The piece ends at the month's last day, or at lopp in the final month. The next piece
        // starts the day after, so the pieces neither overlap nor leave gaps and their shares add
        // up to 1.
        const QDate m = (f.year() == lopp.year() && f.month() == lopp.month())
                            ? lopp
                            : QDate(f.year(), f.month(), f.daysInMonth());
        const double osa = std::min(1.0, double(PaevadeArv(m, f)) / koguPaevi);
        // Tries the row the set already stands on before searching. Rows are matched on person and
        // exact dates, so a card covering part of a month gets a row of its own.
        const bool current = !ds.isEmpty() && ds.value(QStringLiteral("I_K_ID")).toInt() == iKId &&
                             ds.value(QStringLiteral("PER_ALGUS")).toDate() == f &&
                             ds.value(QStringLiteral("PER_LOPP")).toDate() == m;
        if (current || ds.locate(QStringLiteral("I_K_ID;PER_ALGUS;PER_LOPP"), QVariantList{iKId, f, m})) {
            ds.edit();
        } else {
            ds.append();
            ds.setValue(QStringLiteral("I_K_ID"), iKId);
            ds.setValue(QStringLiteral("PER_ALGUS"), f);
            ds.setValue(QStringLiteral("PER_LOPP"), m);
            ds.setValue(QStringLiteral("VAL_KOOD"), valKood);
        }
        const auto add = [&ds](const char* name, double v) {
            const QString n = QString::fromLatin1(name);
            // A new row has no amounts yet; its empty value reads as 0, so the same addition
            // serves new and existing rows.
            ds.setValue(n, ds.value(n).toDouble() + v);
        };
        add("P_SUMMA_PVAL", puhkus * osa);
        add("K_SUMMA_PVAL", keskmine * osa);
        add("KOKKU_PVAL", kokku * osa);
        ds.post();
        if (m >= lopp)
            break;
        f = m.addDays(1);
    }
    // ArvutaKeskmineTasu steps through these rows once while its days run forward, so they have to
    // be in date order.
    ds.sort({{QStringLiteral("PER_ALGUS"), false}});
}

void TdmTooPalkFirma::LisaAlustasuLiik(const QString& tasuLiik, const QString& puhkuseTasuLiik, bool otsi,
                                       int lepingId, int projektId, const QString& objkl3,
                                       const QString& objkl2, const QString& objkl, int sisaldubKeskmises,
                                       int sisaldubPuhkuses, const QString& haigusV2, const QString& haigusV1,
                                       const QString& haigusTasuLiik, const QString& kompTasuLiik,
                                       double keskmine, double puhkus) {
    zq::db::MemDataSet& ds = tamPTAlusTasud();
    // Missing ids and empty codes become null in the key, so that all rows without a project,
    // contract or object share one form of key.
    const auto idOrNull = [](int id) { return id > 0 ? QVariant(id) : QVariant(); };
    const QVariantList key{tasuLiik,
                           objkl.isEmpty() ? QVariant() : QVariant(objkl),
                           objkl2.isEmpty() ? QVariant() : QVariant(objkl2),
                           objkl3.isEmpty() ? QVariant() : QVariant(objkl3),
                           idOrNull(projektId),
                           idOrNull(lepingId)};
    const QString keyFields =
        QStringLiteral("TOOTASU_LIIGID_KOOD;OBJKL_KOOD;OBJKL_KOOD_2;OBJKL_KOOD_3;PROJEKT_ID;LEPING_ID");
    // Compares as text, where a null and an empty string are equal. That lets the current row
    // match without a search.
    const auto same = [&]() {
        if (ds.isEmpty())
            return false;
        const QVariantList row = ds.values(keyFields).toList();
        for (int i = 0; i < key.size(); ++i)
            if (row.value(i).toString() != key[i].toString())
                return false;
        return true;
    };
    // An existing row keeps the pay kinds and flags it was first given; only its amounts grow.
    // Both branches leave the set in edit mode for the additions and the post at the end.
    if (same() || ds.locate(keyFields, key)) {
        ds.edit();
    } else {
        QString puhk = puhkuseTasuLiik, komp = kompTasuLiik, haig = haigusTasuLiik, v1 = haigusV1,
                v2 = haigusV2;
        int sisPuhk = sisaldubPuhkuses, sisKeskm = sisaldubKeskmises;
        // The lookup is for callers that know only the pay kind code, such as the opening balance
        // months. It runs only for a new row and only if all five related kinds are empty. If the
        // code is not found, the values passed in are stored.
        if (otsi && puhk.isEmpty() && komp.isEmpty() && haig.isEmpty() && v1.isEmpty() && v2.isEmpty()) {
            zq::db::Query q(
                GetTransaction(),
                QStringLiteral("SELECT S.PUHKUSE_TASULIIK, S.PUHKUSEKOMP_TASULIIK, S.HAIGUSHYV_TASULIIK, "
                               "S.HAIGUSHYV_TASULIIK_V1_APM, S.HAIGUSHYV_TASULIIK_V2_YPM, "
                               "PS.SISALDUB_PUHKUSES, PS.SISALDUB_KESKMISES FROM TOOTASU_LIIGID_SISE S "
                               "LEFT JOIN TOOTASU_LIIGID_PSEAD PS ON "
                               "PS.TOOTASU_LIIGID_PSEAD_KOOD = S.TOOTASU_LIIGID_PSEAD_KOOD "
                               "WHERE S.TOOTASU_LIIGID_KOOD = :K"));
            q.setParam(QStringLiteral("K"), tasuLiik);
            q.open();
            if (q.next()) {
                puhk = q.value(0).toString().trimmed();
                komp = q.value(1).toString().trimmed();
                haig = q.value(2).toString().trimmed();
                v1 = q.value(3).toString().trimmed();
                v2 = q.value(4).toString().trimmed();
                sisPuhk = q.value(5).toInt();
                sisKeskm = q.value(6).toInt();
            }
        }
        ds.append();
        const QStringList names = keyFields.split(u';');
        for (int i = 0; i < names.size(); ++i)
            ds.setValue(names[i], key[i]);
        ds.setValue(QStringLiteral("PUHKUSE_TASULIIK"), puhk);
        ds.setValue(QStringLiteral("PUHKUSEKOMP_TASULIIK"), komp);
        ds.setValue(QStringLiteral("HAIGUSHYV_TASULIIK"), haig);
        ds.setValue(QStringLiteral("HAIGUSHYV_TASULIIK_V1_APM"), v1);
        ds.setValue(QStringLiteral("HAIGUSHYV_TASULIIK_V2_YPM"), v2);
        ds.setValue(QStringLiteral("SISALDUB_PUHKUSES"), sisPuhk);
        ds.setValue(QStringLiteral("SISALDUB_KESKMISES"), sisKeskm);
    }
    // Adds the unrounded shares, so many small parts of one pay kind do not gather rounding
    // differences.
    ds.setValue(QStringLiteral("P_SUMMA_PVAL"), ds.value(QStringLiteral("P_SUMMA_PVAL")).toDouble() + puhkus);
    ds.setValue(QStringLiteral("K_SUMMA_PVAL"),
                ds.value(QStringLiteral("K_SUMMA_PVAL")).toDouble() + keskmine);
    ds.post();
}

} // namespace zq::payroll
