#pragma once

#include <QChar>

namespace zq::db {
class Field;
}

namespace zq::ui {

// Whether a character typed in a grid starts the quick search on the grid's
// selected field: a printable character (code 32 or above) on a data or
// calculated field that is neither Boolean nor a memo or blob, and that the
// field accepts (digits, signs and separators for numbers, anything for
// texts and dates).
bool quickSearchAccepts(const zq::db::Field* field, QChar ch);

} // namespace zq::ui
