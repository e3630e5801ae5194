#pragma once

// Internal to core/db: the message buffers of a prepared statement and the
// conversions between them and QVariant.

#include "core/db/dataset_row.h"
#include "core/db/fbapi.h"
#include "core/db/query.h"
#include "core/util/error.h"

#include <vector>

namespace zq::db::detail {

struct Slot {
    unsigned type = 0; // SQL_* without the nullable bit
    int subType = 0;
    unsigned length = 0;
    int scale = 0; // Firebird's (negative) scale
    unsigned charSet = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

// The length of a text parameter's slot once it has been widened.
constexpr unsigned kWideText = 32764;

// A value that does not fit its parameter's slot as the statement describes
// it (a text longer than the slot, an integer out of the slot's range): the
// message is then described widened and the value goes to Firebird, which
// checks it against the column with its own codes.
class DoesNotFit : public zq::util::EZQError {
public:
    using zq::util::EZQError::EZQError;
};

std::vector<Slot> readSlots(Firebird::IMessageMetadata* meta);
FieldType fieldTypeOf(const Slot& s);

// Writes one parameter into the input buffer. Blobs are created on the
// attachment and transaction given.
void encodeParam(const Slot& s, const QVariant& v, unsigned char* buffer, Firebird::IAttachment* att,
                 Firebird::ITransaction* tra);
// Reads one column from the output buffer.
QVariant decodeField(const Slot& s, const unsigned char* buffer, Firebird::IAttachment* att,
                     Firebird::ITransaction* tra);
// Reads one column into a dataset row being built; it reads back as
// decodeField() returns it.
void packField(const Slot& s, const unsigned char* buffer, RowBuilder& row, int slot,
               Firebird::IAttachment* att, Firebird::ITransaction* tra);

} // namespace zq::db::detail
