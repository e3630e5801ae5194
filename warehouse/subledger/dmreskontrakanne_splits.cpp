// Splits, row deletion and the posting variables of the sub-ledger module.
#include "core/db/retaining_scope.h"
#include "warehouse/subledger/dmreskontrakanne.h"
#include "warehouse/subledger/reskvalues.h"

#include "core/db/field.h"
#include "core/db/query.h"
#include "core/util/error.h"
#include "core/util/text_parse.h"
#include "core/util/user_dialogs.h"
#include "core/util/vardata.h"
#include "ledger/autopost/continpvar.h"

#include <algorithm>
#include <cmath>

namespace zq::subledger {

namespace {

// A value that yields no decimal counts as zero, so a row with an empty amount column has nothing
// open and nothing free, and the arithmetic in the callers goes on.
zq::Decimal amountOf(const zq::db::DataSet& ds, const char* field) {
    const QVariant v = ds.value(QString::fromLatin1(field));
    return zq::Decimal::fromVariant(v).value_or(zq::Decimal());
}

// Cents, halves away from zero.
zq::Decimal toCents(const zq::Decimal& d) {
    return d.rescaled(2);
}

// Less than a cent, so it absorbs finer fractions in stored amounts without letting a cent
// through: with 100.00 open, a cover of 100.01 exceeds 100.001 and is refused.
const zq::Decimal kTolerance = zq::Decimal(1, 3); // 0.001

} // namespace

// Pairs the current debt row with the current payment row. The cover is in the debt's currency and
// the taken amount in the payment's; the two rates bring them to a common one for comparison. All
// checks throw before the write starts, so refused input leaves the database as it was.
void TdmReskontraKanne::SaveJagunemine(const QString& explanation, bool editCurrent, zq::Decimal cover,
                                       zq::Decimal taken, double coverRate, double takenRate) {
    if (!m_laek->isActive() || m_laek->isEmpty())
        throw zq::util::EZQError(QStringLiteral("Pole millegi arvelt katta"));
    if (!m_volad->isActive() || m_volad->isEmpty())
        throw zq::util::EZQError(QStringLiteral("Pole midagi katta"));
    // Rounding comes before the sign tests: 0.004 turns into 0.00 and is refused here instead of
    // being stored as an empty split.
    cover = toCents(cover);
    taken = toCents(taken);
    if (cover <= zq::Decimal())
        throw zq::util::EZQError(QStringLiteral("Sobimatu katteks summa"));
    if (taken <= zq::Decimal())
        throw zq::util::EZQError(QStringLiteral("Sobimatu laekumisest maha summa summa"));

    const int debtId = m_volad->value(QStringLiteral("RES_V_ID")).toInt();
    const int paymentId = m_laek->value(QStringLiteral("RES_LAEK_ID")).toInt();
    // The debt row's kind decides for both sides which amounts are used: the expected-prepayment
    // columns or the plain ones.
    const bool ootus = isEttemOotus(m_volad->value(QStringLiteral("RES_OPT")).toInt());
    zq::Decimal open = toCents(amountOf(*m_volad, ootus ? "ETTEM_OOTUS_KATMATA" : "KATMATA"));
    zq::Decimal free = toCents(amountOf(*m_laek, ootus ? "ETTEM_OOTUS_VABA" : "VABA"));
    // The split being changed gives its own amounts back first.
    const bool editing = editCurrent && m_jag->isActive() && !m_jag->isEmpty();
    // A split is found by its debt and payment ids, and an edit may change both. The old pair goes
    // into the WHERE clause as OV and OL, the newly selected pair into the SET list as V and L.
    int editDebt = debtId;
    int editPayment = paymentId;
    if (editing) {
        editDebt = m_jag->value(QStringLiteral("RES_V_ID")).toInt();
        editPayment = m_jag->value(QStringLiteral("RES_LAEK_ID")).toInt();
        // If KATMATA reads 40.00 and this split already covers 60.00 of the same debt, open
        // becomes 100.00, so the split can be raised up to the full debt.
        open += amountOf(*m_jag, ootus ? "ETTEM_OOTUS_KATTEKS" : "KATTEKS_SUMMA");
        free += amountOf(*m_jag, ootus ? "ETTEM_OOTUS_KASUTATUD" : "KASUTATUD_SUMMA");
    }
    if (cover > open + kTolerance)
        throw zq::util::EZQError(ootus ? QStringLiteral("Katteks summa suurem ootuse jäägist")
                                       : QStringLiteral("Katteks summa suurem võla jäägist"));
    if (taken > free + kTolerance)
        throw zq::util::EZQError(QStringLiteral("Tasust maha summa suurem tasu jäägist"));
    // Converted amounts may lie 0.1 apart, since cents in two currencies seldom match exactly;
    // 1e-9 absorbs floating-point noise at the limit. A cover of 100.00 at rate 1 against 108.70
    // at 0.92 gives 100.00 and 100.004, which passes.
    if (std::fabs(cover.toDouble() * coverRate - taken.toDouble() * takenRate) > 0.1 + 1e-9)
        throw zq::util::EZQError(QStringLiteral("Summad üksteisest liiga erinevad"));

    // Days the payment came after the debt's RES_KUUP: 1 March paid on 11 March gives 10. Early or
    // same-day payment, a missing date and the prepayment kind leave 0.
    int ylePaevi = 0;
    if (!ootus) {
        const QDate debtDate = m_volad->value(QStringLiteral("RES_KUUP")).toDate();
        const QDate paid = m_laek->value(QStringLiteral("RES_KUUP")).toDate();
        if (debtDate.isValid() && paid.isValid() && paid > debtDate)
            ylePaevi = int(debtDate.daysTo(paid));
    }
    zq::db::writeRetaining(m_tr, [&] {
        zq::db::Query q(m_tr);
        if (editing) {
            // Editing a prepayment split drops YLE_PAEVI from the statement, so the stored day
            // count stays as it is.
            q.setSql(QStringLiteral(
                         "UPDATE RES_JAGUNEMINE SET RES_V_ID = :V, RES_LAEK_ID = :L, KATTEKS_SUMMA = :KS, "
                         "KASUTATUD_SUMMA = :KA, ETTEM_OOTUS_KATTEKS = :OK, ETTEM_OOTUS_KASUTATUD = :OA, "
                         "SELGITUS = :S"
                         "%1 WHERE RES_V_ID = :OV AND RES_LAEK_ID = :OL")
                         .arg(ootus ? QString() : QStringLiteral(", YLE_PAEVI = :Y")));
            q.setParam(QStringLiteral("OV"), editDebt);
            q.setParam(QStringLiteral("OL"), editPayment);
        } else {
            q.setSql(QStringLiteral("INSERT INTO RES_JAGUNEMINE (RES_V_ID, RES_LAEK_ID, KATTEKS_SUMMA, "
                                    "KASUTATUD_SUMMA, ETTEM_OOTUS_KATTEKS, ETTEM_OOTUS_KASUTATUD, SELGITUS, "
                                    "YLE_PAEVI) VALUES (:V, :L, :KS, :KA, :OK, :OA, :S, :Y)"));
        }
        const zq::Decimal zero = zq::Decimal::fromInt(0);
        q.setParam(QStringLiteral("V"), debtId);
        q.setParam(QStringLiteral("L"), paymentId);
        // One pair of columns takes the amounts and the other is set to zero, so an edited split
        // that changes kind keeps nothing of its former pair.
        q.setParam(QStringLiteral("KS"), (ootus ? zero : cover).toVariant());
        q.setParam(QStringLiteral("KA"), (ootus ? zero : taken).toVariant());
        q.setParam(QStringLiteral("OK"), (ootus ? cover : zero).toVariant());
        q.setParam(QStringLiteral("OA"), (ootus ? taken : zero).toVariant());
        q.setParam(QStringLiteral("S"), explanation.left(50));
        // This condition must mirror the SQL above: the Y parameter is missing from just one
        // statement, the UPDATE of a prepayment split.
        if (!ootus || !editing)
            q.setParam(QStringLiteral("Y"), ootus ? 0 : ylePaevi);
        q.execute();
    });
    refreshKeepingRows(debtId, paymentId);
}

// Suggests the largest split that both current rows allow. Where a rate source, a row or a rate is
// missing, it returns before ok is set, with both amounts at 0.00.
ResSplitProposal TdmReskontraKanne::ProposeJagunemine() {
    ResSplitProposal p;
    p.cover = p.taken = zq::Decimal(0, 2);
    if (!m_rates || !m_volad->isActive() || m_volad->isEmpty() || !m_laek->isActive() || m_laek->isEmpty())
        return p;
    const QDate date = m_laek->value(QStringLiteral("RES_KUUP")).toDate();
    // Both rates are taken for the payment's date, even when the debt is older.
    p.debtRate = m_rates(m_volad->value(QStringLiteral("VAL_KOOD")).toString().trimmed(), date);
    p.paymentRate = m_rates(m_laek->value(QStringLiteral("VAL_KOOD")).toString().trimmed(), date);
    // The common amount is divided by both rates below, so a zero rate has to stop here.
    if (p.debtRate == 0 || p.paymentRate == 0)
        return p;
    const bool ootus = isEttemOotus(m_volad->value(QStringLiteral("RES_OPT")).toInt());
    const double open = amountOf(*m_volad, ootus ? "ETTEM_OOTUS_KATMATA" : "KATMATA").toDouble();
    const double free = amountOf(*m_laek, ootus ? "ETTEM_OOTUS_VABA" : "VABA").toDouble();
    // The smaller side sets the limit in the common currency. With 100.00 open at rate 1 and 50.00
    // free at 0.9, it is min(100, 45) = 45, which gives a cover of 45.00 and a taken amount of
    // 50.00.
    const double common = std::min(p.debtRate * open, p.paymentRate * free);
    p.cover = zq::Decimal::fromDouble(common / p.debtRate, 2);
    p.taken = zq::Decimal::fromDouble(common / p.paymentRate, 2);
    p.ok = true;
    return p;
}

// Re-reading the lists can move their cursors, so both are put back by id. SelectKumb comes last,
// when the two lists stand on their rows and m_locating is down again.
void TdmReskontraKanne::refreshKeepingRows(int debtId, int paymentId) {
    RefreshLists(ResDebts | ResPayments);
    m_locating = true;
    m_volad->locate(QStringLiteral("RES_V_ID"), debtId);
    m_laek->locate(QStringLiteral("RES_LAEK_ID"), paymentId);
    m_locating = false;
    SelectKumb(m_kumb);
}

void TdmReskontraKanne::DeleteJagunemine() {
    if (!m_jag->isActive() || m_jag->isEmpty())
        return;
    zq::util::DialogQuestion q;
    q.text = QStringLiteral("Kustutame jagunemise ?");
    q.caption = QStringLiteral("Kinnita");
    if (m_dialogs.Ask(q) != zq::util::DialogAnswer::Yes)
        return;
    const int debtId = m_jag->value(QStringLiteral("RES_V_ID")).toInt();
    const int paymentId = m_jag->value(QStringLiteral("RES_LAEK_ID")).toInt();
    // These are the rows selected in the two lists, which need not be the pair of the deleted
    // split; the refresh returns to them.
    const int keepDebt = currentId(*m_volad, "RES_V_ID");
    const int keepPayment = currentId(*m_laek, "RES_LAEK_ID");
    zq::db::writeRetaining(m_tr, [&] {
        zq::db::Query d(
            m_tr, QStringLiteral("DELETE FROM RES_JAGUNEMINE WHERE RES_V_ID = :V AND RES_LAEK_ID = :L"));
        d.setParam(QStringLiteral("V"), debtId);
        d.setParam(QStringLiteral("L"), paymentId);
        d.execute();
    });
    refreshKeepingRows(keepDebt, keepPayment);
}

// The database takes the row's splits with it and gives their amounts back
// to the counterpart rows; the other list is re-read to show them.
void TdmReskontraKanne::DeleteVolg() {
    if (!m_volad->isActive() || m_volad->isEmpty())
        return;
    const int id = m_volad->value(QStringLiteral("RES_V_ID")).toInt();
    zq::db::writeRetaining(m_tr, [&] {
        zq::db::Query d(m_tr, QStringLiteral("DELETE FROM RES_VOLAD WHERE RES_V_ID = :ID"));
        d.setParam(QStringLiteral("ID"), id);
        d.execute();
    });
    RefreshLists(ResDebts | ResPayments | ResSplits);
}

// Deletes without a question, unlike DeleteJagunemine, so a caller that wants one asks first.
void TdmReskontraKanne::DeleteLaekumine() {
    if (!m_laek->isActive() || m_laek->isEmpty())
        return;
    const int id = m_laek->value(QStringLiteral("RES_LAEK_ID")).toInt();
    zq::db::writeRetaining(m_tr, [&] {
        zq::db::Query d(m_tr, QStringLiteral("DELETE FROM RES_LAEK WHERE RES_LAEK_ID = :ID"));
        d.setParam(QStringLiteral("ID"), id);
        d.execute();
    });
    RefreshLists(ResDebts | ResPayments | ResSplits);
}

// --- posting variables ------------------------------------------------------------------

zq::db::DataSet* TdmReskontraKanne::GetGroupDataSet(const QString& name, QString* fieldName) {
    // Whole table names are matched first and leave fieldName untouched; FindContVar relies on
    // that to tell a group from a field.
    if (name.isEmpty() || name == QLatin1String("HEADER_GROUP") || name == QLatin1String("RES_LAEK"))
        return m_laek.get();
    if (name == QLatin1String("RES_JAGUNEMINE"))
        return m_jag.get();
    if (name == QLatin1String("RES_VOLAD"))
        return m_volad.get();
    // A prefixed name is split for callers that pass fieldName: RES_VOLAD_DOK_SUMMA gives the
    // debts and DOK_SUMMA. Without the pointer such a name finds no group.
    if (fieldName) {
        const std::pair<const char*, zq::db::DataSet*> tables[] = {
            {"RES_LAEK_", m_laek.get()}, {"RES_JAGUNEMINE_", m_jag.get()}, {"RES_VOLAD_", m_volad.get()}};
        for (const auto& [prefix, ds] : tables) {
            const QString p = QString::fromLatin1(prefix);
            if (name.startsWith(p)) {
                *fieldName = name.mid(p.size());
                return ds;
            }
        }
    }
    return nullptr;
}

// Opens a closed list, which NextInGroup does not do, so a loop has to begin here. Both move the
// cursor of the module's own lists.
bool TdmReskontraKanne::FirstInGroup(const QString& groupName) {
    zq::db::DataSet* ds = GetGroupDataSet(groupName);
    if (!ds)
        return false;
    if (!ds->isActive())
        ds->open();
    ds->first();
    return !ds->isEmpty();
}

bool TdmReskontraKanne::NextInGroup(const QString& groupName) {
    zq::db::DataSet* ds = GetGroupDataSet(groupName);
    if (!ds || !ds->isActive())
        return false;
    ds->next();
    return !ds->eof();
}

bool TdmReskontraKanne::FindContVar(zq::autopost::ContInpVar& var) {
    // A bare name is tried on the current payment row first; the prefixed form is the fallback.
    zq::db::Field* f = m_laek->isActive() ? m_laek->findField(var.name()) : nullptr;
    if (!f) {
        QString fieldName;
        zq::db::DataSet* ds = GetGroupDataSet(var.name(), &fieldName);
        if (!ds || fieldName.isEmpty() || !ds->isActive())
            return false;
        f = ds->findField(fieldName);
    }
    if (!f)
        return false;
    // An empty field still counts as found, so the caller can tell it from an unknown name.
    if (f->isNull()) {
        var.Clear();
        return true;
    }
    // A variable that already has a type keeps it. An undefined one takes the field's type before
    // the text is assigned.
    if (var.Value.GetType() == zq::util::VarData::Undefined)
        var.Value = zq::util::VarData(zq::util::FieldTypeToVarType(f->value().metaType()));
    var.SetAsString(f->asString());
    return true;
}

bool TdmReskontraKanne::GetContVar(zq::autopost::ContInpVar& var) {
    return FindContVar(var);
}

// The result 0 is ambiguous by itself; found separates an unknown name from a real zero.
double TdmReskontraKanne::GetVarFloat(const QString& name, bool& found) {
    zq::autopost::ContInpVar var(name);
    found = FindContVar(var);
    if (!found)
        return 0;
    return zq::util::TextToFloat(var.AsString());
}

} // namespace zq::subledger
