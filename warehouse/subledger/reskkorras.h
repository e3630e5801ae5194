#pragma once

#include <QString>

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::util {
class UserDialogs;
}

namespace zq::subledger {

// Saves the typed in-order dates of the purchase and the sales sub-ledger
// (an empty text: none for that one). A text that is no date, or a date
// earlier than the current one that the user does not confirm, saves
// nothing for either; the sales date is saved before the purchase date.
// true when the dates were saved.
bool SalvestaReskKorras(zq::ledger::TdmZQMainData& dm, zq::util::UserDialogs& dialogs,
                        const QString& ostuText, const QString& myygiText);

} // namespace zq::subledger
