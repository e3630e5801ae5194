#pragma once

#include <QString>

#include <exception>

namespace zq::util {

// The one answer to "an action failed: what does the user see and what goes
// to the log". Every place that ends an action on an exception (the slot
// guard of the windows, the item model of the grids) calls it, so that the
// rule lives here only:
// - an EZQError (a database error included) shows its message through the
//   installed UserDialogs; its detail (Firebird's own status text for a
//   database error) goes to the log only. One without a message (a silent
//   abort) shows nothing.
// - any other std::exception is a defect: its class and what() go to the log
//   and the user sees unexpectedErrorText().
// - anything else likewise, logged as an unknown exception.
// Call it only while an exception is handled (inside a catch block). It never
// throws, also when showing the message fails, and gives the text shown
// (empty when nothing was shown).
QString reportCurrentException() noexcept;

// What the user sees for a failure that is not one of ours.
QString unexpectedErrorText();

// The exception's class name as the source spells it, for log lines.
QString exceptionTypeName(const std::exception& e);

} // namespace zq::util
