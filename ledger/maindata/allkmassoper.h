#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace zq::db {
class Field;
class MemDataSet;
class Transaction;
} // namespace zq::db

namespace zq::ledger {

// A sub-account offered in a pick list: its number and name.
struct TAllkontoValik {
    int Nr = 0;
    QString Nimi;
};

// Shows a simple pick list (caption, the rows) and gives the chosen number;
// nothing when the user cancels. The program installs its list window.
using TAllkontoPickList =
    std::function<std::optional<int>(const QString& caption, const QList<TAllkontoValik>& rows)>;

// What a row of the move plan does with one sub-account of the account.
enum class TAllkAction : int {
    None = 0,      // done, or keeps its number and name
    MuudaNimi = 1, // same number, takes the new name
    Yleminek = 2,  // moves to the target number (and takes the new name)
    UusNr = 3,     // takes the next free number of the account
    Konflikt = 4,  // the target is held here by a sub-account still to leave it
};

// Fits the sub-accounts of an account that moved into another sub-account
// group into the group's number series: a sub-account whose name is that of
// a group sub-account takes its number (merging into the account's own
// sub-account of that number when that one keeps it), one whose number is
// taken by another party of the group gets the account's next free number,
// the others keep their numbers. Every sub-account ends at its target with
// its own journal rows; the group's counter covers the account's numbers.
class TdmAllkMassOper {
public:
    explicit TdmAllkMassOper(TAllkontoPickList pickList = {});
    ~TdmAllkMassOper();
    TdmAllkMassOper(const TdmAllkMassOper&) = delete;
    TdmAllkMassOper& operator=(const TdmAllkMassOper&) = delete;

    // All in tr (started here when inactive, then committed on success and
    // rolled back on failure). Errors and the user's abort answer false with
    // "VIGA: " and the cause in errorText (and in a box with showMessages).
    bool MoveToGroup(const QString& konto, int oldGroup, QString* errorText, bool showMessages,
                     zq::db::Transaction& tr, int newGroup);

    static void SetLastNumber(int number, const QString& konto, zq::db::Transaction& tr, int group);
    void AddPlanRow(int oldNr, const QString& oldName, bool clash, const QString& newName, int newNr);

    // The working table (one row per sub-account); open only during a move.
    zq::db::MemDataSet& tamAllkAKGVahe() { return *m_tamAllkAKGVahe; }
    static QString ActionText(int action);

private:
    void Plan(const QString& konto, int group, zq::db::Transaction& tr);
    void planOne(const QString& konto, int group, zq::db::Transaction& tr, int nr, const QString& name);
    bool numberUsedInGroup(const QString& konto, int group, zq::db::Transaction& tr, int nr);
    void ApplyPlan(int m, int mg, const QString& konto, zq::db::Transaction& tr, int group);
    void actionGetText(zq::db::Field& field, QString& text, bool displayText);

    TAllkontoPickList m_pickList;
    std::unique_ptr<zq::db::MemDataSet> m_tamAllkAKGVahe;
};

// The next free sub-account number of the account (GET_NEXT_AK); 0 when
// the procedure gives none.
int GetNextAllkontoNr(const QString& konto, zq::db::Transaction& tr);
// Gives the account's sub-account a new number. With checkTarget and a
// sub-account of that number already on the account, the two merge (the
// journal rows go over, the old sub-account is deleted). The old number's
// import codes are removed.
void RenumberAllkonto(const QString& konto, int oldNr, const QString& name, bool setName, bool checkTarget,
                      zq::db::Transaction& tr, int newNr);
void RenameAllkontoTo(const QString& konto, int nr, zq::db::Transaction& tr, const QString& name);

// Runs one move with a module of its own.
bool MoveAllkontodToGroup(const QString& konto, int oldGroup, int newGroup, QString* errorText,
                          bool showMessages, zq::db::Transaction& tr, const TAllkontoPickList& pickList = {});

} // namespace zq::ledger
