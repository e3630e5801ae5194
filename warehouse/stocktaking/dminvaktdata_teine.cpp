// The row rules of a second-kind act: confirming a counted row, cancelling
// a confirmation, recomputing a row from the stock, and the bulk runs over
// the rows the act shows (confirmations, zero counts, unit costs).

#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "warehouse/stocktaking/dminvaktdata.h"
#include "warehouse/stocktaking/invreatoimingud.h"

#include <QDateTime>

#include <algorithm>
#include <vector>

using zq::util::_;
using zq::util::getUserDialogs;

namespace zq::stocktaking {

namespace {

const QString kLoet = QStringLiteral("LOET_KOGUS");
const QString kKinnitatud = QStringLiteral("KOGUS_KINNITATUD");
const QString kTyhistatud = QStringLiteral("KOGUS_TYHISTATUD");
const QString kMaaratud = QStringLiteral("MAARATUD_YHIKU_SOETUS");

bool hasRow(zq::db::QueryDataSet& rows) {
    return rows.isActive() && !rows.isEmpty();
}

// Single-row calls pass kysi true and get a dialog; invKoigilRidadel passes false, so a refused
// row in a bulk run shows up only in the returned count.
void warn(bool kysi, const QString& text) {
    if (kysi)
        getUserDialogs().Warning(text);
}

// Keeps a null column apart from a stored zero, which the callers below treat differently or test
// separately.
std::optional<zq::Decimal> decimalOf(const zq::db::Field& f) {
    if (f.isNull())
        return std::nullopt;
    return f.asDecimal();
}

// LubaMuutmine on for the scope: a confirmed row takes the cancel.
struct AllowChange {
    TdmInvAktData& akt;
    // The earlier value is kept rather than assumed false, so a flag that was already on stays on
    // after the scope.
    bool was;
    explicit AllowChange(TdmInvAktData& a)
        : akt(a)
        , was(a.LubaMuutmine) {
        akt.LubaMuutmine = true;
    }
    // Runs on an exception as well, so a failing post in invTyhistaRida cannot leave the act open
    // to changes.
    ~AllowChange() { akt.LubaMuutmine = was; }
};

} // namespace

InvReaOlek invReaOlek(const zq::db::DataSet& rows) {
    InvReaOlek o;
    o.elav = rows.fieldByName(QStringLiteral("DELETED")).isNull();
    o.loetud = !rows.fieldByName(kLoet).isNull();
    // A confirmation stands only while KOGUS_TYHISTATUD is null. A row with both times filled was
    // confirmed and later cancelled, and reads as not confirmed.
    o.kinnitatud = !rows.fieldByName(kKinnitatud).isNull() && rows.fieldByName(kTyhistatud).isNull();
    // Either document id is enough: a row is written up or written off, and both outcomes block
    // the cancel.
    o.akteeritud = !rows.fieldByName(QStringLiteral("PEALEKANDMISE_DOK_ID")).isNull() ||
                   !rows.fieldByName(QStringLiteral("MAHAKANDMISE_DOK_ID")).isNull();
    o.korduses = rows.value(QStringLiteral("DO_REPEAT")).toInt() > 0;
    return o;
}

// Works on the current row of quInvRead and moves no cursor, which lets invKoigilRidadel use it as
// its toiming. A removed or already confirmed row is refused without a message even when kysi is
// true; only a missing count or cost is reported.
bool invKinnitaRida(TdmInvAktData& akt, bool kysi) {
    zq::db::QueryDataSet& rows = akt.quInvRead();
    if (!hasRow(rows))
        return false;
    const InvReaOlek o = invReaOlek(rows);
    if (!o.elav || o.kinnitatud)
        return false;
    if (!o.loetud) {
        warn(kysi, _("Loetud kogus väärtustamata!"));
        return false;
    }
    // A count of 0 needs no unit cost, since there is nothing to value. A count of 5 with a null
    // MAARATUD_YHIKU_SOETUS is refused; the test is for null only, so an entered cost of 0 is
    // accepted.
    if (!rows.fieldByName(kLoet).asDecimal().isZero() && rows.fieldByName(kMaaratud).isNull()) {
        warn(kysi, _("Loetud koguse ühikusoetus väärtustamata (veerg 'Hinnatud ühe soetus') !"));
        return false;
    }
    rows.edit();
    rows.setValue(kKinnitatud, QDateTime::currentDateTime());
    // The old cancel time has to go in the same post, otherwise invReaOlek would go on reading the
    // freshly confirmed row as cancelled.
    if (!rows.fieldByName(kTyhistatud).isNull())
        rows.setValue(kTyhistatud, QVariant());
    rows.post();
    return true;
}

bool invTyhistaRida(TdmInvAktData& akt, bool kysi) {
    zq::db::QueryDataSet& rows = akt.quInvRead();
    if (!hasRow(rows))
        return false;
    const InvReaOlek o = invReaOlek(rows);
    if (!o.elav || !o.kinnitatud)
        return false;
    // Once a stock document refers to the row, its confirmation can no longer be withdrawn here.
    if (o.akteeritud) {
        warn(kysi, _("Rida on juba akteeritud!"));
        return false;
    }
    // Switched on only after the checks have passed and held to the end of the function, so it
    // covers both the edit and the post.
    AllowChange allow(akt);
    rows.edit();
    // The confirmation time is left in place; the cancel time beside it is what makes the row
    // unconfirmed.
    rows.setValue(kTyhistatud, QDateTime::currentDateTime());
    rows.post();
    return true;
}

// Computes no quantity itself: it posts the row with ARV_KOGUS set to null. A confirmed row is
// refused, so the computed quantity behind a confirmation stays as it was.
bool invArvutaRidaYle(TdmInvAktData& akt, bool kysi) {
    zq::db::QueryDataSet& rows = akt.quInvRead();
    if (!hasRow(rows))
        return false;
    const InvReaOlek o = invReaOlek(rows);
    if (!o.elav)
        return false;
    if (o.kinnitatud) {
        warn(kysi, _("Rida on juba kinnitatud!"));
        return false;
    }
    rows.edit();
    rows.setValue(QStringLiteral("ARV_KOGUS"), QVariant());
    rows.post();
    return true;
}

// The toiming receives no row argument; it finds its row through the cursor of the same quInvRead,
// so it must leave that cursor where it is. Rows are posted one by one, and an exception from the
// toiming ends the run with the earlier rows already posted. The cursor stands past the last row
// afterwards.
InvReadTulemus invKoigilRidadel(TdmInvAktData& akt, bool (*toiming)(TdmInvAktData&, bool)) {
    InvReadTulemus t;
    zq::db::QueryDataSet& rows = akt.quInvRead();
    if (!rows.isActive())
        return t;
    for (rows.first(); !rows.eof(); rows.next()) {
        if (toiming(akt, false))
            ++t.muudetud;
        else
            ++t.keeldutud;
    }
    return t;
}

// Fills in a count of 0 for the rows nobody counted and for which no stock is expected. Removed,
// confirmed and already counted rows are passed over, so an entered count is not overwritten.
int invNullArvutKogusToNullLoetKogus(TdmInvAktData& akt) {
    zq::db::QueryDataSet& rows = akt.quInvRead();
    if (!rows.isActive())
        return 0;
    int changed = 0;
    for (rows.first(); !rows.eof(); rows.next()) {
        const InvReaOlek o = invReaOlek(rows);
        if (!o.elav || o.kinnitatud || o.loetud)
            continue;
        const auto arv = decimalOf(rows.fieldByName(QStringLiteral("ARV_KOGUS")));
        // A null computed quantity is treated like 0: null and 0 get the zero count, while 3 or -2
        // leaves the row uncounted.
        if (arv && !arv->isZero())
            continue;
        rows.edit();
        rows.setValue(kLoet, zq::Decimal::fromInt(0).toVariant());
        rows.post();
        ++changed;
    }
    return changed;
}

// Gives the coefficient of the first range, by ascending lower bound, that holds the value;
// nothing when the dataset is closed or no range fits.
std::optional<zq::Decimal> invSailivusKoef(zq::db::MemDataSet& koef, const zq::Decimal& suhtelineSailivus) {
    if (!koef.isActive())
        return std::nullopt;
    struct Range {
        QVariant from, to, koef;
    };
    std::vector<Range> ranges;
    const zq::db::Field& alates = koef.fieldByName(QStringLiteral("SuhtSailivusAlates"));
    const zq::db::Field& kuni = koef.fieldByName(QStringLiteral("SuhtSailivusKuni"));
    const zq::db::Field& k = koef.fieldByName(QStringLiteral("Koef"));
    for (int row = 0; row < koef.fetchedCount(); ++row)
        ranges.push_back({koef.rowValue(row, alates), koef.rowValue(row, kuni), koef.rowValue(row, k)});
    // The stable sort lets ranges with the same lower bound keep the dataset's order, so the
    // earlier row wins when both match.
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](const Range& a, const Range& b) { return a.from.toDouble() < b.from.toDouble(); });
    const double value = suhtelineSailivus.toDouble();
    for (const Range& r : ranges) {
        // The upper bound is exclusive and the lower one inclusive. With ranges 0 to 0.5 and 0.5
        // upwards, a value of 0.5 fails the first (0.5 > 0.5 is false) and takes the second. A
        // null upper bound means no limit.
        const bool belowTop = r.to.isNull() || r.to.toDouble() > value;
        // A lower bound equal to kKoefMin marks a range open downwards, so it also takes values
        // below that number.
        const bool aboveBottom = r.from.toDouble() == TdmInvAktData::kKoefMin || r.from.toDouble() <= value;
        if (belowTop && aboveBottom)
            return zq::Decimal::fromDouble(r.koef.toDouble(), 6);
    }
    return std::nullopt;
}

// Sets the unit cost of the rows from the computed cost or from the last purchase cost times the
// shelf-life coefficient, and returns how many rows were really written. A row that lacks any of
// the figures needed keeps the cost it has.
int invMaaraRidadeleSoetus(TdmInvAktData& akt, InvSoetusAlus alus) {
    zq::db::QueryDataSet& rows = akt.quInvRead();
    if (!rows.isActive())
        return 0;
    const QString baseField = alus == InvSoetusAlus::Arvutatud ? QStringLiteral("ARVUTATUD_YHIKU_SOETUS")
                                                               : QStringLiteral("VIIMANE_OSTU_SOETUS");
    int written = 0;
    for (rows.first(); !rows.eof(); rows.next()) {
        if (!invReaOlek(rows).elav)
            continue;
        const auto base = decimalOf(rows.fieldByName(baseField));
        // A null, zero or negative base is no usable cost.
        if (!base || *base <= zq::Decimal::fromInt(0))
            continue;
        zq::Decimal value = *base;
        if (alus == InvSoetusAlus::ViimaneOstKoef) {
            const auto suht = decimalOf(rows.fieldByName(QStringLiteral("SUHTELINE_SAILIVUS")));
            if (!suht)
                continue;
            const auto koef = invSailivusKoef(akt.tamSuhtSailivusKoef(), *suht);
            if (!koef)
                continue;
            // Rounded to four places before the comparison below: 10 with a coefficient of
            // 0.333333 gives 3.33333 and is stored as 3.3333.
            value = (*base * *koef).rescaled(4);
        }
        const auto current = decimalOf(rows.fieldByName(kMaaratud));
        // An unchanged cost is neither posted nor counted, which spares needless row updates.
        if (current && *current == value)
            continue;
        rows.edit();
        rows.setValue(kMaaratud, value.toVariant());
        rows.post();
        ++written;
    }
    return written;
}

} // namespace zq::stocktaking
