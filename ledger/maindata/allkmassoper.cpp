/*
 * Fits the sub-accounts of one account into the numbering of an account group. MoveToGroup looks
 * at what the account and the group's other accounts hold; if both have sub-accounts, Plan pairs
 * them by name, asking the user where the match is unclear, and stores a target number and an
 * action for each in an in-memory dataset. ApplyPlan then reads that dataset and renumbers, merges
 * or renames in the database until no action is left. An error on the way is turned into a text
 * and a false result, and the transaction scope is rolled back.
 */
#include "ledger/maindata/allkmassoper.h"

#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

#include <vector>

using namespace zq::util;

namespace zq::ledger {

namespace {

// Temporary numbers lie this far above the account's highest number, out of
// the way of every number the plan can target.
constexpr int kTempOffset = 500000;

const QString kVanaNr = QStringLiteral("VANA_ALLKONTO_NR");
const QString kVanaNimi = QStringLiteral("VANA_ALLKONTO_NIMI");
const QString kUusNr = QStringLiteral("UUS_ALLKONTO_NR");
const QString kUusNimi = QStringLiteral("UUS_ALLKONTO_NIMI");
const QString kAction = QStringLiteral("ACTION");

// One sub-account's step in the plan. vanaNr is the number it has now: ApplyPlan updates it after
// each renumbering, and Holder() relies on that. A uusNr of 0 means that no target was chosen.
struct PlanRow {
    int vanaNr = 0;
    QString vanaNimi;
    int uusNr = 0;
    QString uusNimi;
    TAllkAction action = TAllkAction::None;
};

// Sets each entry of the map, so the callers build it with just the parameters their statement
// names.
void Bind(zq::db::Query& q, const QVariantMap& params) {
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
}

void Exec(zq::db::Transaction& tr, const QString& sql, const QVariantMap& params) {
    zq::db::Query q(tr, sql);
    Bind(q, params);
    q.execute();
}

// Number and name pairs used by the group's accounts other than :K, so params must hold G and K
// besides what the condition needs. A number with the same name in three accounts comes back once;
// a number with two different names comes back twice.
QList<TAllkontoValik> Pairs(zq::db::Transaction& tr, const QString& where, const QVariantMap& params) {
    zq::db::Query q(
        tr, QStringLiteral("SELECT DISTINCT ALLKONTO_NR, ALLKONTO_NIMI FROM ALLKONTOD WHERE KONTO_NR IN "
                           "(SELECT KONTO_NR FROM KONTOPLAAN WHERE AKG_ID = :G) AND KONTO_NR <> :K "
                           "AND (%1) ORDER BY ALLKONTO_NR")
                .arg(where));
    Bind(q, params);
    q.open();
    QList<TAllkontoValik> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.isNull(1) ? QString() : q.value(1).toString()});
    return rows;
}

std::vector<PlanRow> readPlan(zq::db::MemDataSet& ds) {
    std::vector<PlanRow> rows;
    for (ds.first(); !ds.eof(); ds.next())
        rows.push_back({ds.fieldByName(kVanaNr).asInteger(), ds.fieldByName(kVanaNimi).asString(),
                        ds.fieldByName(kUusNr).asInteger(), ds.fieldByName(kUusNimi).asString(),
                        TAllkAction(ds.fieldByName(kAction).asInteger())});
    return rows;
}

// Rows are matched by position, so the dataset must still have the rows and the order readPlan()
// saw. The names are not written back because applying the plan leaves them unchanged.
void writePlan(zq::db::MemDataSet& ds, const std::vector<PlanRow>& rows) {
    int i = 0;
    for (ds.first(); !ds.eof() && i < int(rows.size()); ds.next(), ++i) {
        ds.edit();
        ds.setValue(kVanaNr, rows[size_t(i)].vanaNr);
        ds.setValue(kUusNr, rows[size_t(i)].uusNr);
        ds.setValue(kAction, int(rows[size_t(i)].action));
        ds.post();
    }
}

// The row other than self whose sub-account now has the number.
PlanRow* Holder(std::vector<PlanRow>& rows, const PlanRow* self, int nr) {
    // Self is recognised by its address, so it must point into this same vector and not at a copy.
    for (PlanRow& r : rows)
        if (&r != self && r.vanaNr == nr)
            return &r;
    return nullptr;
}

// These actions will still change the row's number. None and MuudaNimi keep it, so a row aiming at
// such a number may go ahead and merge into it.
bool stillToLeave(const PlanRow& r) {
    return r.action == TAllkAction::Yleminek || r.action == TAllkAction::Konflikt ||
           r.action == TAllkAction::UusNr;
}

} // namespace

TdmAllkMassOper::TdmAllkMassOper(TAllkontoPickList pickList)
    : m_pickList(std::move(pickList))
    , m_tamAllkAKGVahe(std::make_unique<zq::db::MemDataSet>()) {
    auto& ds = *m_tamAllkAKGVahe;
    ds.addField(kVanaNr, zq::db::FieldType::Integer).setDisplayLabel(QStringLiteral("VANA_ALLK_NR"));
    ds.addField(kVanaNimi, zq::db::FieldType::VarChar, 100).setDisplayWidth(30);
    ds.addField(kUusNr, zq::db::FieldType::Integer).setDisplayLabel(QStringLiteral("UUS_ALLK_NR"));
    ds.addField(kUusNimi, zq::db::FieldType::VarChar, 100).setDisplayWidth(30);
    // The handler captures this, so the dataset must not outlive the object that owns it.
    ds.addField(kAction, zq::db::FieldType::SmallInt).onGetText =
        [this](zq::db::Field& f, QString& text, bool display) { actionGetText(f, text, display); };
}

TdmAllkMassOper::~TdmAllkMassOper() = default;

// The codes are the TAllkAction values as the plan stores them, so a change to the enum has to be
// matched here.
QString TdmAllkMassOper::ActionText(int action) {
    switch (action) {
    case 0:
        return QStringLiteral("NONE");
    case 1:
        return QStringLiteral("MUUDA_NIMI");
    case 2:
        return QStringLiteral("YLEMINEK");
    case 3:
        return QStringLiteral("UUS_NR");
    case 4:
        return QStringLiteral("KONFLIKT");
    default:
        return QStringLiteral("?");
    }
}

void TdmAllkMassOper::actionGetText(zq::db::Field& field, QString& text, bool /*displayText*/) {
    text = field.isNull() ? QString() : ActionText(field.asInteger());
}

// Stores the highest number given out: per group when group is not 0, otherwise per account under
// AKG_ID 0. The number is stored as given, even if it is lower than the present one; ApplyPlan
// therefore compares before it calls.
void TdmAllkMassOper::SetLastNumber(int number, const QString& konto, zq::db::Transaction& tr, int group) {
    zq::db::inTransaction(tr, [&] {
        const bool inGroup = group != 0;
        const QVariantMap key = inGroup ? QVariantMap{{QStringLiteral("G"), group}}
                                        : QVariantMap{{QStringLiteral("G"), 0}, {QStringLiteral("K"), konto}};
        const QString where =
            inGroup ? QStringLiteral("AKG_ID = :G") : QStringLiteral("AKG_ID = :G AND KONTO_NUMBER = :K");
        const QString table =
            inGroup ? QStringLiteral("ALLKONTO_GR_NUMBRID") : QStringLiteral("ALLKONTO_NUMBRID");
        const QVariant last =
            zq::db::selectValue(tr, QStringLiteral("SELECT LAST_ID FROM %1 WHERE %2").arg(table, where), key);
        QVariantMap params = key;
        params.insert(QStringLiteral("N"), number);
        if (last.isNull())
            Exec(
                tr,
                inGroup
                    ? QStringLiteral("INSERT INTO ALLKONTO_GR_NUMBRID (AKG_ID, LAST_ID) VALUES (:G, :N)")
                    : QStringLiteral(
                          "INSERT INTO ALLKONTO_NUMBRID (AKG_ID, KONTO_NUMBER, LAST_ID) VALUES (:G, :K, :N)"),
                params);
        else if (last.toInt() != number)
            Exec(tr, QStringLiteral("UPDATE %1 SET LAST_ID = :N WHERE %2").arg(table, where), params);
    });
}

// Returns 0 when the database routine yields no number.
int GetNextAllkontoNr(const QString& konto, zq::db::Transaction& tr) {
    return zq::db::inTransaction(tr, [&] {
        const QVariant nr = zq::db::selectValue(tr, QStringLiteral("SELECT ALLKONTO_NR FROM GET_NEXT_AK(:K)"),
                                                {{QStringLiteral("K"), konto}});
        return nr.isNull() ? 0 : nr.toInt();
    });
}

// Gives a sub-account another number. If checkTarget is set and the target exists, the two are
// merged: the target keeps its own name, and name and setName have no effect. Without checkTarget
// the caller must know that the number is free, as with a newly drawn or a temporary one.
void RenumberAllkonto(const QString& konto, int oldNr, const QString& name, bool setName, bool checkTarget,
                      zq::db::Transaction& tr, int newNr) {
    zq::db::inTransaction(tr, [&] {
        const QVariantMap key{
            {QStringLiteral("K"), konto}, {QStringLiteral("O"), oldNr}, {QStringLiteral("N"), newNr}};
        // With checkTarget set, newNr must differ from oldNr. Otherwise the query would find the
        // sub-account itself, and the merge would delete it.
        const bool merge =
            checkTarget &&
            !zq::db::selectValue(
                 tr,
                 QStringLiteral("SELECT ALLKONTO_NR FROM ALLKONTOD WHERE KONTO_NR = :K AND ALLKONTO_NR = :N"),
                 {{QStringLiteral("K"), konto}, {QStringLiteral("N"), newNr}})
                 .isNull();
        if (merge) {
            // The entry lines are moved to the target before the old sub-account is deleted, so
            // none is left pointing at it.
            Exec(tr,
                 QStringLiteral(
                     "UPDATE KANDE_READ SET ALLKONTO_NR = :N WHERE KONTO_NR = :K AND ALLKONTO_NR = :O"),
                 key);
            Exec(tr, QStringLiteral("DELETE FROM ALLKONTOD WHERE KONTO_NR = :K AND ALLKONTO_NR = :O"),
                 {{QStringLiteral("K"), konto}, {QStringLiteral("O"), oldNr}});
        } else if (setName) {
            QVariantMap params = key;
            params.insert(QStringLiteral("A"), name);
            Exec(tr,
                 QStringLiteral(
                     "UPDATE ALLKONTOD SET ALLKONTO_NR = :N, ALLKONTO_NIMI = :A WHERE KONTO_NR = :K "
                     "AND ALLKONTO_NR = :O"),
                 params);
        } else {
            Exec(tr,
                 QStringLiteral(
                     "UPDATE ALLKONTOD SET ALLKONTO_NR = :N WHERE KONTO_NR = :K AND ALLKONTO_NR = :O"),
                 key);
        }
        // Runs after all three branches: the old number's rows in this table go whether the
        // sub-account was merged or renumbered.
        Exec(tr, QStringLiteral("DELETE FROM IMP_AK_VAST WHERE KONTO_NR = :K AND ALLKONTO_NR = :O"),
             {{QStringLiteral("K"), konto}, {QStringLiteral("O"), oldNr}});
    });
}

void RenameAllkontoTo(const QString& konto, int nr, zq::db::Transaction& tr, const QString& name) {
    zq::db::inTransaction(tr, [&] {
        Exec(tr,
             QStringLiteral(
                 "UPDATE ALLKONTOD SET ALLKONTO_NIMI = :A WHERE KONTO_NR = :K AND ALLKONTO_NR = :N"),
             {{QStringLiteral("A"), name}, {QStringLiteral("K"), konto}, {QStringLiteral("N"), nr}});
    });
}

void TdmAllkMassOper::AddPlanRow(int oldNr, const QString& oldName, bool clash, const QString& newName,
                                 int newNr) {
    // A clash counts only while there is no target. Given old number 5, target 8 yields Yleminek;
    // target 5 yields MuudaNimi if the names differ and None if they are equal; target 0 yields
    // UusNr on a clash and None otherwise.
    TAllkAction action = clash ? TAllkAction::UusNr : TAllkAction::None;
    if (newNr != 0)
        action = newNr != oldNr ? TAllkAction::Yleminek
                                : (newName == oldName ? TAllkAction::None : TAllkAction::MuudaNimi);
    auto& ds = *m_tamAllkAKGVahe;
    if (!ds.isActive())
        ds.open();
    ds.append();
    ds.setValue(kVanaNr, oldNr);
    ds.setValue(kVanaNimi, oldName);
    // No target is stored as null, not as the number 0.
    ds.setValue(kUusNr, newNr != 0 ? QVariant(newNr) : QVariant());
    ds.setValue(kUusNimi, newName);
    ds.setValue(kAction, int(action));
    ds.post();
}

// Leaves out the account itself, so its own use of the number is not taken for a clash.
bool TdmAllkMassOper::numberUsedInGroup(const QString& konto, int group, zq::db::Transaction& tr, int nr) {
    return zq::db::selectValue(
               tr,
               QStringLiteral("SELECT COUNT(DISTINCT ALLKONTO_NR) FROM ALLKONTOD WHERE KONTO_NR IN "
                              "(SELECT KONTO_NR FROM KONTOPLAAN WHERE AKG_ID = :G) AND KONTO_NR <> :K "
                              "AND ALLKONTO_NR = :N"),
               {{QStringLiteral("G"), group}, {QStringLiteral("K"), konto}, {QStringLiteral("N"), nr}})
               .toInt() > 0;
}

void TdmAllkMassOper::Plan(const QString& konto, int group, zq::db::Transaction& tr) {
    m_tamAllkAKGVahe->close();
    m_tamAllkAKGVahe->open();
    // The list is read in full and the query ended before planning starts, since planOne() runs
    // queries of its own and may wait for the user. The order by number is also the order of the
    // questions and of the plan's rows.
    QList<TAllkontoValik> own;
    {
        zq::db::Query q(tr,
                        QStringLiteral("SELECT ALLKONTO_NR, ALLKONTO_NIMI FROM ALLKONTOD WHERE KONTO_NR = :K "
                                       "ORDER BY ALLKONTO_NR"));
        q.setParam(QStringLiteral("K"), konto);
        q.open();
        while (q.next())
            own.append({q.value(0).toInt(), q.isNull(1) ? QString() : q.value(1).toString().trimmed()});
    }
    for (const TAllkontoValik& a : own)
        planOne(konto, group, tr, a.Nr, a.Nimi);
}

void TdmAllkMassOper::planOne(const QString& konto, int group, zq::db::Transaction& tr, int nr,
                              const QString& name) {
    const QVariantMap params{
        {QStringLiteral("G"), group}, {QStringLiteral("K"), konto}, {QStringLiteral("A"), name}};
    const QList<TAllkontoValik> exact =
        Pairs(tr, QStringLiteral("FIRNIMICOMPARE(ALLKONTO_NIMI, :A) = 1"), params);
    // Only a single exact match is accepted without asking. With two or more, the user has to
    // choose below.
    if (exact.size() == 1) {
        AddPlanRow(nr, name, false, exact.front().Nimi, exact.front().Nr);
        return;
    }
    // The comparison is made with the arguments both ways round, so the longer name may be the
    // account's or the group's.
    QList<TAllkontoValik> loose =
        Pairs(tr,
              QStringLiteral("FIRNIMICONTAINS(ALLKONTO_NIMI, :A) = 1 OR (ALLKONTO_NIMI <> '' AND "
                             "FIRNIMICONTAINS(:A, ALLKONTO_NIMI) = 1)"),
              params);
    if (exact.isEmpty() && loose.isEmpty()) {
        AddPlanRow(nr, name, numberUsedInGroup(konto, group, tr, nr), QString(), 0);
        return;
    }
    // Several exact matches but no loose ones: the exact ones are offered instead.
    if (loose.isEmpty())
        loose = exact;
    const QString prefix = QString::number(nr) + QStringLiteral(": ") + name;
    // Ends only with a plan row added or with the exception. Choosing nothing, declining to keep
    // the sub-account apart and declining to stop brings the pick list up again. Without a pick
    // list, the questions come straight away.
    for (;;) {
        const std::optional<int> chosen =
            m_pickList ? m_pickList(prefix + QStringLiteral(" : valige allkonto vaste"), loose)
                       : std::nullopt;
        if (chosen) {
            // A number that is not in the list falls through to the questions. If the list has the
            // number under two names, the first name is taken.
            for (const TAllkontoValik& v : loose)
                if (v.Nr == *chosen) {
                    AddPlanRow(nr, name, false, v.Nimi, v.Nr);
                    return;
                }
        }
        if (getUserDialogs().askYesNo(prefix + QStringLiteral("\r\n") + _("Säilitame eraldi allkontona?"),
                                      _("Kinnita"), DialogAnswer::No)) {
            // Kept as a sub-account of its own: it retains its number if the group's other
            // accounts do not use it, and gets a new one if they do.
            AddPlanRow(nr, name, numberUsedInGroup(konto, group, tr, nr), QString(), 0);
            return;
        }
        if (getUserDialogs().askYesNo(_("Katkestame protsessi?"), _("Kinnita"), DialogAnswer::No))
            throw EZQError(_("Protsess katkestati"));
    }
}

// Rows run in their order; a row whose target is still held by a
// sub-account that is to leave it waits for a later pass, and a ring of
// such rows (two sub-accounts swapping numbers) is opened by parking one
// sub-account on a temporary number. Each pass moves at least one row, so
// the passes end.
void TdmAllkMassOper::ApplyPlan(int m, int mg, const QString& konto, zq::db::Transaction& tr, int group) {
    // Work is done on a copy of the plan. The vector must not grow or shrink from here on, as
    // Holder() hands out pointers into it.
    std::vector<PlanRow> rows = readPlan(*m_tamAllkAKGVahe);
    // Marks rows whose target is held by a row due to go elsewhere. The marks take effect within
    // the loop, so a swap 5 to 8 and 8 to 5 marks only the first: when the second is examined, its
    // holder is already Konflikt and no longer Yleminek.
    for (PlanRow& r : rows) {
        if (r.action != TAllkAction::Yleminek)
            continue;
        const PlanRow* h = Holder(rows, &r, r.uusNr);
        if (h && ((h->action == TAllkAction::Yleminek && h->uusNr != 0 && h->uusNr != r.uusNr) ||
                  h->action == TAllkAction::UusNr))
            r.action = TAllkAction::Konflikt;
    }
    // The counter is raised before any number is drawn. With m 12 and mg 9 it becomes 12; with m 5
    // and mg 9 it stays as it is.
    if (m > mg)
        SetLastNumber(m, konto, tr, group);
    int temp = m + kTempOffset;
    for (;;) {
        bool progress = false;
        for (PlanRow& r : rows) {
            if (r.action == TAllkAction::UusNr) {
                // The number is new, so no merge is checked for, and the name stays. This happens
                // in the first pass, which frees the old number for a row waiting for it.
                const int n = GetNextAllkontoNr(konto, tr);
                RenumberAllkonto(konto, r.vanaNr, QString(), false, false, tr, n);
                r.vanaNr = r.uusNr = n;
            } else if (r.action == TAllkAction::Yleminek) {
                // Moving onto a number whose holder has yet to leave would merge two sub-accounts
                // that belong apart, so the row waits. If the holder stays, the merge is intended,
                // for instance when two rows share one target.
                const PlanRow* h = Holder(rows, &r, r.uusNr);
                if (h && stillToLeave(*h))
                    continue;
                RenumberAllkonto(konto, r.vanaNr, r.uusNimi, r.uusNimi != r.vanaNimi, true, tr, r.uusNr);
                r.vanaNr = r.uusNr;
            } else if (r.action == TAllkAction::MuudaNimi) {
                RenameAllkontoTo(konto, r.vanaNr, tr, r.uusNimi);
            } else {
                continue;
            }
            r.action = TAllkAction::None;
            progress = true;
        }
        bool conflictChanged = false;
        // Runs after the moves, when holders that could leave have left. In a chain 3 to 5 and 5
        // to 8, number 5 is free by now and nothing is parked. In the swap of 5 and 8 with m 8,
        // sub-account 8 is parked on 500008; the next pass moves 5 to 8 and then 500008 to 5.
        for (PlanRow& r : rows) {
            if (r.action != TAllkAction::Konflikt)
                continue;
            if (PlanRow* h = Holder(rows, &r, r.uusNr); h && stillToLeave(*h)) {
                RenumberAllkonto(konto, h->vanaNr, QString(), false, false, tr, temp);
                h->vanaNr = temp++;
                // The parked row keeps its target in uusNr and goes there in a later pass like any
                // other move.
                h->action = TAllkAction::Yleminek;
            }
            r.action = TAllkAction::Yleminek;
            conflictChanged = true;
        }
        writePlan(*m_tamAllkAKGVahe, rows);
        const bool pending = std::any_of(rows.begin(), rows.end(),
                                         [](const PlanRow& r) { return r.action != TAllkAction::None; });
        if (!pending)
            return;
        // Nothing moved and no conflict was released, so another pass would find the same state.
        // Raising here prevents an endless loop and makes MoveToGroup roll back.
        if (!progress && !conflictChanged)
            throw EZQError(_("Allkontode ümbernummerdamine ei lahendu"));
    }
}

// Reports failure through the result and errorText instead of throwing from the work itself. It
// changes sub-accounts and counters but does not write the account's own AKG_ID, and the group
// queries leave the account out by number, so they work the same whether or not it is already
// listed in the new group.
bool TdmAllkMassOper::MoveToGroup(const QString& konto, int oldGroup, QString* errorText, bool showMessages,
                                  zq::db::Transaction& tr, int newGroup) {
    if (newGroup == oldGroup)
        return true;
    zq::db::TransactionScope scope(tr);
    bool ok = true;
    try {
        zq::db::Query q(
            tr, QStringLiteral("SELECT COUNT(*), MAX(ALLKONTO_NR) FROM ALLKONTOD WHERE KONTO_NR = :K"));
        q.setParam(QStringLiteral("K"), konto);
        q.open();
        q.next();
        const int count = q.value(0).toInt();
        const int m = q.isNull(1) ? 0 : q.value(1).toInt();
        q.close();
        // Leaving for no group keeps the numbers and sets the account's own counter to its highest
        // one. An account without sub-accounts needs no step in either direction.
        if (count > 0 && newGroup == 0) {
            SetLastNumber(m, konto, tr, 0);
        } else if (count > 0) {
            zq::db::Query g(
                tr, QStringLiteral("SELECT COUNT(DISTINCT ALLKONTO_NR), MAX(ALLKONTO_NR) FROM ALLKONTOD "
                                   "WHERE KONTO_NR IN (SELECT KONTO_NR FROM KONTOPLAAN WHERE AKG_ID = :G) "
                                   "AND KONTO_NR <> :K"));
            g.setParam(QStringLiteral("G"), newGroup);
            g.setParam(QStringLiteral("K"), konto);
            g.open();
            g.next();
            const int others = g.value(0).toInt();
            const int mg = g.isNull(1) ? 0 : g.value(1).toInt();
            g.close();
            // There is nothing to match against, so the numbers stay and the group's counter
            // starts from this account's highest.
            if (others == 0) {
                SetLastNumber(m, konto, tr, newGroup);
            } else {
                // ApplyPlan takes its rows from the dataset Plan fills, so the order of these two
                // calls is fixed.
                Plan(konto, newGroup, tr);
                ApplyPlan(m, mg, konto, tr, newGroup);
            }
        }
    } catch (...) {
        QString text;
        try {
            // Rethrown inside the handler to tell the program's own errors, whose message is
            // passed on, from others, which get a general text.
            throw;
        } catch (const EZQError& e) {
            text = QStringLiteral("VIGA: ") + e.message();
        } catch (...) {
            text = QStringLiteral("TUNDMATU VIGA");
        }
        if (showMessages)
            getUserDialogs().Error(text);
        if (errorText)
            *errorText = text;
        ok = false;
    }
    // Closed after success and failure alike; Plan opens it again when next needed.
    m_tamAllkAKGVahe->close();
    if (ok)
        scope.commit();
    else
        scope.rollback();
    return ok;
}

bool MoveAllkontodToGroup(const QString& konto, int oldGroup, int newGroup, QString* errorText,
                          bool showMessages, zq::db::Transaction& tr, const TAllkontoPickList& pickList) {
    // The module lives for this one call, and its plan goes with it.
    TdmAllkMassOper module(pickList);
    return module.MoveToGroup(konto, oldGroup, errorText, showMessages, tr, newGroup);
}

} // namespace zq::ledger
