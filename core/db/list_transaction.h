#pragma once

namespace zq::db {

class Transaction;

// How a list window's rows use the transaction the list is given. A list
// given an inactive transaction starts it and owns it; one given an active
// transaction works inside its caller's. Every finished change of a row is
// kept at once with a commit that keeps the transaction open (the list's
// cursor and the caller's work stay), so leaving the list ends only what the
// list started: OK commits an own transaction and keeps the changes of a
// caller's, Cancel rolls back only an own one. A null transaction (a list
// without a query dataset) makes each of these a no-op.
namespace listtransaction {

// Takes tr for the list; true when the list started it and so owns it.
bool take(Transaction* tr);
// Keeps the changes made so far (commit retaining) when tr is active.
void keepChanges(Transaction* tr);
// Runs one change of a row, then keeps the changes: also when the change
// fails, so that the work before the failure stays as after a success, and
// the failure passes on.
template <typename Fn> void change(Transaction* tr, Fn&& fn) {
    try {
        fn();
    } catch (...) {
        keepChanges(tr);
        throw;
    }
    keepChanges(tr);
}
// The list is left with OK.
void accept(Transaction* tr, bool owns);
// The list is left with Cancel.
void cancel(Transaction* tr, bool owns);

} // namespace listtransaction

} // namespace zq::db
