/*
 * Builds the search statements of several payroll classifier lists as lines of SQL and binds the
 * typed values to them in a separate step. Most statements start from RegistriOtsing, which
 * supplies the code and name search; further conditions are then slipped in before the order line.
 * The caller first takes the lines, then calls the matching bind function with the same texts,
 * since both decide from those texts which parameters exist. Nothing is kept between the calls.
 */
#include "payroll/calc/palgaklassifikaatorid.h"

#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/util/error.h"
#include "payroll/calc/registriotsing.h"

#include <QRegularExpression>

namespace zq::payroll {

namespace {

// The left join keeps pay types without a general kind; their TTLPS columns are then null. The
// alias TTLPS is also part of the flag condition that onLipuTingimus accepts, so renaming it here
// means changing that pattern too.
const QString kTtlsSelect = QStringLiteral(
    "select TOOTASU_LIIGID_KOOD, TOOTASU_LIIGID_NIMI, TTLS.TOOTASU_LIIGID_PSEAD_KOOD, "
    "TOOTASU_LIIGID_TSD_KOOD, "
    "TTLS_YLD_COPY, PUHKUSE_TASULIIK, PUHKUSEKOMP_TASULIIK, HAIGUSHYV_TASULIIK, POTENTSIAALNE, "
    "TTLPS.SISALDUB_PUHKUSES, TTLPS.SISALDUB_KESKMISES, TTLS.RIIGI_KOOD, TTLS.TTLS_VOLAKONTO, "
    "TTLS.TTLS_VOLAKONTO_TM_V, TTLS.TTLS_VOLAKONTO_SMD_V, TTLS.TTLS_KULUKONTO, TTLS.PALGA_ARU_GR_ID, "
    "HAIGUSHYV_TASULIIK_V1_APM, HAIGUSHYV_TASULIIK_V2_YPM from TOOTASU_LIIGID_SISE TTLS left join "
    "TOOTASU_LIIGID_PSEAD TTLPS on TTLPS.TOOTASU_LIIGID_PSEAD_KOOD=TTLS.TOOTASU_LIIGID_PSEAD_KOOD");

// Only the flag conditions a caller sets pass as they are; anything else
// is taken as a pay-type code.
bool onLipuTingimus(const QString& t) {
    // The whole text must match, not a part of it: "TTLPS.SISALDUB_PUHKUSES=1" passes, while
    // "TTLPS.SISALDUB_PUHKUSES=1 OR 1=1" does not and ends up as a bound code. This is what keeps
    // free text out of the statement, so widen the pattern with care.
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("TTLPS\\.SISALDUB_PUHKUSES=-?\\d{1,3}")));
    return re.match(t.trimmed()).hasMatch();
}

// A further condition before the order line, after WHERE or AND as the
// lines before it need.
void lisaTingimus(QStringList& lines, const QString& condition) {
    // An earlier condition is recognised by a line that begins with "WHERE " in capitals; one
    // written in lower case or within another line would be missed and a second WHERE added.
    bool where = false;
    for (const QString& l : lines)
        where = where || l.startsWith(QLatin1String("WHERE "));
    // The last line must be the order line, as the condition goes right before it. From {select,
    // order by}, a first call gives {select, WHERE a, order by} and a second {select, WHERE a, AND
    // b, order by}.
    lines.insert(lines.size() - 1, (where ? QStringLiteral("AND ") : QStringLiteral("WHERE ")) + condition);
}

} // namespace

QStringList tooTasuLiigidSelectLines(const QString& kood, const QString& nimi, const QString& collate,
                                     const QString& lisa) {
    QStringList lines = RegistriOtsing{kTtlsSelect, QStringLiteral("TOOTASU_LIIGID_KOOD"),
                                       QStringLiteral("TOOTASU_LIIGID_NIMI"), collate}
                            .lines(kood, nimi);
    if (lisa.trimmed().isEmpty())
        return lines;
    if (onLipuTingimus(lisa)) {
        lisaTingimus(lines, lisa.trimmed());
    } else {
        // One parameter stands in all three comparisons and is bound once. The brackets are needed
        // because AND binds tighter than OR: without them a typed code or name would limit only
        // the first comparison.
        const QString p = otsinguParam(QStringLiteral("LISA_KOOD"));
        lisaTingimus(lines, QStringLiteral("(PUHKUSE_TASULIIK=") + p +
                                QStringLiteral(" OR PUHKUSEKOMP_TASULIIK=") + p +
                                QStringLiteral(" OR HAIGUSHYV_TASULIIK=") + p + u')');
    }
    return lines;
}

void bindTooTasuLiigid(zq::db::QueryDataSet& query, const QString& kood, const QString& nimi,
                       const QString& lisa) {
    bindRegistriOtsing(query, kood, nimi);
    // The same test as in tooTasuLiigidSelectLines: LISA_KOOD exists in the statement only when
    // the extra text is neither blank nor a flag condition.
    if (!lisa.trimmed().isEmpty() && !onLipuTingimus(lisa))
        query.setParam(QStringLiteral("LISA_KOOD"), lisa.trimmed());
}

QStringList tlPeatumLiigidSelectLines(const QString& kood, const QString& nimi, const QString& collate) {
    return RegistriOtsing{QStringLiteral("select * from TL_PEATUMISE_LIIGID"),
                          QStringLiteral("TL_PEAT_LIIK_KOOD"), QStringLiteral("TL_PEAT_LIIK_NIMI"), collate}
        .lines(kood, nimi);
}

QStringList tooGraafikuKirjeldusedSelectLines(const QString& id, const QString& nimi,
                                              const QString& collate) {
    QStringList lines{QStringLiteral("select TG_KIRJELDUS_ID, TG_KIRJELDUS_NIMI, TG_RIIGIPYHAD_VABAD, "
                                     "TG_KIRJELDUSE_LIIK from TOOGRAAFIKU_KIRJELDUS"),
                      QStringLiteral("order by TG_KIRJELDUS_ID")};
    // The id is compared as a whole number, not by its beginning, so 1 does not find 12. Both
    // conditions go through lisaTingimus, which makes the second one an AND when both fields are
    // filled.
    if (!id.trimmed().isEmpty())
        lisaTingimus(lines, QStringLiteral("TG_KIRJELDUS_ID = :TG_KIRJELDUS_ID"));
    if (!nimi.trimmed().isEmpty())
        lisaTingimus(lines, zq::db::withCollate(QStringLiteral("TG_KIRJELDUS_NIMI"), collate) +
                                QStringLiteral(" CONTAINING ") + otsinguParam(QStringLiteral("NIMI")));
    return lines;
}

void bindTooGraafikuKirjeldused(zq::db::QueryDataSet& query, const QString& id, const QString& nimi) {
    // Values of an earlier search are dropped first, since a field that is now blank sets no
    // parameter of its own.
    query.clearParams();
    if (const QString i = id.trimmed(); !i.isEmpty()) {
        bool ok = false;
        const int value = i.toInt(&ok);
        // Refuses "12a" as well as a number too large for int, such as 3000000000; the query is
        // then left with its parameters cleared.
        if (!ok)
            throw zq::util::EZQError(QStringLiteral("VIGA: '") + i +
                                     QStringLiteral("' ei ole sobiv täisarvu formaat"));
        query.setParam(QStringLiteral("TG_KIRJELDUS_ID"), value);
    }
    if (const QString n = nimi.trimmed(); !n.isEmpty())
        query.setParam(QStringLiteral("NIMI"), n);
}

QStringList puhkuseLiigidSelectLines(const QString& kood, const QString& nimi, const QString& collate) {
    return RegistriOtsing{QStringLiteral("select * from PUHKUSE_LIIGID"), QStringLiteral("PUHKUSE_LIIK_KOOD"),
                          QStringLiteral("PUHKUSE_LIIK_NIMI"), collate}
        .lines(kood, nimi);
}

QStringList tlLopetamLiigidSelectLines(const QString& kood, const QString& nimi, const QString& collate) {
    QStringList lines =
        RegistriOtsing{QStringLiteral("select * from TL_LOPETAM_LIIGID"),
                       QStringLiteral("TL_LOPET_LIIK_KOOD"), QStringLiteral("TL_LOPET_LIIK_NIMI"), collate}
            .lines(kood, nimi);
    // Added whatever was typed, so bindTLLopetamLiigid must set RIIGI_KOOD each time, even when
    // code and name are both blank.
    lisaTingimus(lines, QStringLiteral("RIIGI_KOOD=") + otsinguParam(QStringLiteral("RIIGI_KOOD")));
    return lines;
}

void bindTLLopetamLiigid(zq::db::QueryDataSet& query, const QString& kood, const QString& nimi,
                         const QString& riigiKood) {
    bindRegistriOtsing(query, kood, nimi);
    query.setParam(QStringLiteral("RIIGI_KOOD"), riigiKood.trimmed());
}

} // namespace zq::payroll
