/*
 * Moves values between Qt variants and the message buffers of Firebird's API. readSlots turns a
 * message's metadata into Slot records, and encodeParam, decodeField and packField use their
 * offsets, types and scales to find a value and its null flag. encodeParam throws DoesNotFit when
 * a text or whole number exceeds the described slot. packField fills a RowBuilder directly for the
 * plain types and falls back on decodeField for the rest. A blob's bytes are not in the message,
 * only its id is, so blobs also need the attachment and the transaction.
 */
#include "core/db/dberror.h"
#include "core/db/decimal.h"
#include "core/db/fbref.h"
#include "core/db/query_impl.h"

#include <ibase.h>

#include <QDate>
#include <QDateTime>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTime>

#include <cstring>
#include <limits>

using namespace zq::util;

namespace zq::db::detail {
namespace {

constexpr unsigned kUtf8 = 4;
// Columns of this character set hold raw bytes: they are read as QByteArray, without UTF-8
// decoding or trimming of blanks.
constexpr unsigned kOctets = 1;
// Largest piece of a blob moved in one call: 70000 bytes are written as 32768, 32768 and 4464.
// readBlob also keeps a buffer of this size on the stack.
constexpr unsigned kBlobSegment = 32 * 1024;

QString typeName(const QVariant& v) {
    return QString::fromLatin1(v.metaType().name());
}

// Never returns, so the converters below may end with it and need no fallback value.
[[noreturn]] void badValue(const QVariant& v, const char* target) {
    throw EZQError(QStringLiteral("Väärtust ei saa teisendada: ") + v.toString(),
                   QStringLiteral("cannot convert %1 to %2").arg(typeName(v), QString::fromLatin1(target)));
}

bool isValidUtf8(const QByteArray& bytes) {
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)dec.decode(bytes);
    return !dec.hasError();
}

[[noreturn]] void badUtf8() {
    throw EZQError(QStringLiteral("Tekst ei ole korrektne UTF-8"));
}

// Gives the UTF-8 bytes for text slots and text blobs. Decimals, dates and timestamps get a fixed
// form here; other types take QVariant's own string conversion, or end in badValue when there is
// none.
QByteArray textBytes(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QByteArray) {
        QByteArray b = v.toByteArray();
        if (!isValidUtf8(b))
            badUtf8();
        return b;
    }
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toString().toUtf8();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate).toUtf8();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
    if (!v.canConvert<QString>())
        badValue(v, "text");
    return v.toString().toUtf8();
}

// Accepts a date, a timestamp (its time is dropped) or text. Text is tried as day.month.year first
// and then as ISO; the separators differ, so one form cannot be taken for the other.
QDate toDate(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return v.toDate();
    case QMetaType::QDateTime:
        return v.toDateTime().date();
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        QDate d = QDate::fromString(s, QStringLiteral("dd.MM.yyyy"));
        if (!d.isValid())
            d = QDate::fromString(s, Qt::ISODate);
        if (d.isValid())
            return d;
        break;
    }
    default:
        break;
    }
    badValue(v, "date");
}

QTime toTime(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::QTime:
        return v.toTime();
    case QMetaType::QDateTime:
        return v.toDateTime().time();
    case QMetaType::QString: {
        QTime t = QTime::fromString(v.toString().trimmed(), Qt::ISODateWithMs);
        if (t.isValid())
            return t;
        break;
    }
    default:
        break;
    }
    badValue(v, "time");
}

// Text is tried as ISO, then as day.month.year with a time, then as a bare date, which means
// midnight. If the last reading fails too, the invalid date makes the QDateTime invalid and
// badValue is reached.
QDateTime toDateTime(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
        if (!dt.isValid())
            dt = QDateTime::fromString(s, QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        if (!dt.isValid())
            dt = QDateTime(QDate::fromString(s, QStringLiteral("dd.MM.yyyy")), QTime(0, 0));
        if (dt.isValid())
            return dt;
        break;
    }
    default:
        break;
    }
    badValue(v, "timestamp");
}

// Firebird counts days from 17 November 1858 (the modified Julian day), Qt
// from the Julian day number: the two differ by a constant. Times are in
// units of 100 microseconds since midnight.
constexpr qint64 kJulianDayOfFirebirdZero = 2400001;

ISC_DATE encodeDate(const QDate& d) {
    // An invalid QDate holds only a marker in place of a Julian day, so it must not reach the
    // subtraction below.
    if (!d.isValid()) // as Firebird's own encoder reads it
        return fb::util()->encodeDate(0, 0, 0);
    // Days before Firebird's day zero come out negative, which the signed ISC_DATE allows.
    return ISC_DATE(d.toJulianDay() - kJulianDayOfFirebirdZero);
}

ISC_TIME encodeTime(const QTime& t) {
    // One second after midnight is 1000 ms, so 10000 units. An invalid QTime counts as 0 ms and is
    // stored as midnight.
    return ISC_TIME(t.msecsSinceStartOfDay()) * 10;
}

QDate decodeDate(ISC_DATE v) {
    return QDate::fromJulianDay(qint64(v) + kJulianDayOfFirebirdZero);
}

QTime decodeTime(ISC_TIME v) {
    // QTime stops at milliseconds, so the last digit is dropped: 12345 units become 1234 ms.
    return QTime::fromMSecsSinceStartOfDay(int(v / 10));
}

// Creates a blob inside the transaction, writes the data in segments and returns the id to put
// into the message. Empty data writes no segment and gives an empty blob, which is not the same as
// NULL.
ISC_QUAD writeBlob(const QByteArray& data, Firebird::IAttachment* att, Firebird::ITransaction* tra) {
    fb::Status st;
    ISC_QUAD id{};
    FbRef<Firebird::IBlob> blob(att->createBlob(&st, tra, &id, 0, nullptr));
    st.check("create blob");
    for (qsizetype pos = 0; pos < data.size(); pos += kBlobSegment) {
        const unsigned n = unsigned(std::min<qsizetype>(kBlobSegment, data.size() - pos));
        blob->putSegment(&st, n, data.constData() + pos);
        if (st.failed()) {
            // The cancel gets a status of its own, so that st still holds the write error for the
            // check below.
            fb::Status st2;
            blob->cancel(&st2);
            if (!st2.failed())
                blob.forget(); // cancel released it
            st.check("write blob");
        }
    }
    blob->close(&st);
    // The check must stand between close and forget: a failed close has not released the
    // interface, and the throw leaves it with blob.
    st.check("close blob");
    blob.forget(); // close released it
    return id;
}

QByteArray readBlob(const ISC_QUAD& id, Firebird::IAttachment* att, Firebird::ITransaction* tra) {
    fb::Status st;
    // openBlob takes a pointer to a non-const id, hence the copy.
    ISC_QUAD copy = id;
    FbRef<Firebird::IBlob> blob(att->openBlob(&st, tra, &copy, 0, nullptr));
    st.check("open blob");
    QByteArray out;
    char buf[kBlobSegment];
    for (;;) {
        unsigned got = 0;
        const int rc = blob->getSegment(&st, sizeof buf, buf, &got);
        // RESULT_SEGMENT means the stored segment is longer than the buffer. The part read is kept
        // and the next call goes on in the same segment, so both results append.
        if (rc == Firebird::IStatus::RESULT_OK || rc == Firebird::IStatus::RESULT_SEGMENT) {
            out.append(buf, got);
            continue;
        }
        if (rc == Firebird::IStatus::RESULT_NO_DATA)
            break;
        // What is left is a read error. The blob is closed with a second status, and st.check then
        // throws the first error, which also leaves the loop.
        fb::Status st2;
        blob->close(&st2);
        if (!st2.failed())
            blob.forget(); // close released it
        st.check("read blob");
    }
    blob->close(&st);
    st.check("close blob");
    blob.forget(); // close released it
    return out;
}

// Copies bytes instead of casting the pointer, so the slot's alignment does not matter. The caller
// names T, as its size decides how many bytes are written.
template <typename T> void put(unsigned char* p, T v) {
    std::memcpy(p, &v, sizeof v);
}
template <typename T> T get(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// A Decimal comes back at its own scale whatever places says, so a caller that needs a certain
// scale must rescale the result.
Decimal toDecimal(const QVariant& v, int places) {
    if (v.metaType() == QMetaType::fromType<Decimal>()) // the common case, read in place
        return *static_cast<const Decimal*>(v.constData());
    auto d = Decimal::fromVariant(v, places);
    if (!d)
        badValue(v, "number");
    return *d;
}

// !isValid() || isNull(), without the call for the types parameters have:
// since Qt 6 only an invalid variant or a null pointer is null.
bool isNullParam(const QVariant& v, int typeId) {
    switch (typeId) {
    case QMetaType::UnknownType:
        return true;
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        // An empty string is therefore sent as an empty text, and an invalid date goes on to
        // encodeDate; neither becomes NULL.
        return false;
    default:
        return v.isNull();
    }
}

// The mantissa at the slot's scale; an integer of scale 0 is read in place.
qint64 mantissaOf(const QVariant& v, int typeId, int places) {
    if (places == 0) {
        if (typeId == QMetaType::Int)
            return *static_cast<const int*>(v.constData());
        if (typeId == QMetaType::LongLong)
            return *static_cast<const qlonglong*>(v.constData());
    }
    const Decimal d = toDecimal(v, places);
    // For a slot with two places, 12.5 held as mantissa 125 at scale 1 is rescaled to 1250.
    return d.scale() == places ? d.mantissa() : d.rescaled(places).mantissa();
}

// UTF-8 of a text into out, which has room for three bytes per UTF-16 unit;
// nullptr for a text holding a surrogate, which is left to Qt's encoder
// (a pair is one character of four bytes, and a lone one is Qt's to replace).
char* utf8WithoutSurrogates(const QString& text, char* out) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Units below 0x80 take one byte, those below 0x800 two, the rest three: U+00F5 becomes C3
        // B5 and U+20AC becomes E2 82 AC.
        if (u < 0x80) {
            *out++ = char(u);
        } else if (u < 0x800) {
            *out++ = char(0xC0 | (u >> 6));
            *out++ = char(0x80 | (u & 0x3F));
        } else if (u >= 0xD800 && u < 0xE000) {
            // Bytes already written to out stay there, so the caller has to encode again from the
            // start.
            return nullptr;
        } else {
            *out++ = char(0xE0 | (u >> 12));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        }
    }
    // Points just past the last byte. No terminator is written; the caller gets the length by
    // subtraction.
    return out;
}

} // namespace

std::vector<Slot> readSlots(Firebird::IMessageMetadata* meta) {
    fb::Status st;
    const char* what = "metadata";
    const unsigned n = st.checked(meta->getCount(&st), what);
    std::vector<Slot> slots(n);
    for (unsigned i = 0; i < n; ++i) {
        Slot& s = slots[i];
        // The lowest bit of a Firebird type code only says that the value may be NULL: SQL_VARYING
        // is 448, or 449 when nullable. It is cleared so that the switches below match.
        s.type = st.checked(meta->getType(&st, i), what) & ~1u;
        s.subType = st.checked(meta->getSubType(&st, i), what);
        s.length = st.checked(meta->getLength(&st, i), what);
        s.scale = st.checked(meta->getScale(&st, i), what);
        s.charSet = st.checked(meta->getCharSet(&st, i), what);
        s.offset = st.checked(meta->getOffset(&st, i), what);
        s.nullOffset = st.checked(meta->getNullOffset(&st, i), what);
    }
    return slots;
}

// A negative scale counts the digits after the point, so a NUMERIC stored as SQL_LONG with scale
// -2 is Numeric, while the same type with scale 0 is Integer.
FieldType fieldTypeOf(const Slot& s) {
    switch (s.type) {
    case SQL_SHORT:
        return s.scale < 0 ? FieldType::Numeric : FieldType::SmallInt;
    case SQL_LONG:
        return s.scale < 0 ? FieldType::Numeric : FieldType::Integer;
    case SQL_INT64:
        return s.scale < 0 ? FieldType::Numeric : FieldType::BigInt;
    case SQL_FLOAT:
        return FieldType::Float;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return FieldType::Double;
    case SQL_TEXT:
        return FieldType::Char;
    case SQL_VARYING:
        return FieldType::VarChar;
    case SQL_TYPE_DATE:
        return FieldType::Date;
    case SQL_TYPE_TIME:
        return FieldType::Time;
    case SQL_TIMESTAMP:
        return FieldType::Timestamp;
    case SQL_BOOLEAN:
        return FieldType::Boolean;
    case SQL_BLOB:
        return s.subType == 1 ? FieldType::TextBlob : FieldType::BinaryBlob;
    case SQL_NULL:
        return FieldType::Null;
    default:
        return FieldType::Unknown;
    }
}

// Writes one parameter into the message: the flag at nullOffset, the value at offset. For a NULL
// the value bytes are left as they were. A blob is created on the server during this call, before
// the statement runs.
void encodeParam(const Slot& s, const QVariant& v, unsigned char* buffer, Firebird::IAttachment* att,
                 Firebird::ITransaction* tra) {
    auto* nullFlag = reinterpret_cast<short*>(buffer + s.nullOffset);
    const QMetaType type = v.metaType();
    const int id = type.id();
    if (isNullParam(v, id)) {
        *nullFlag = -1;
        return;
    }
    *nullFlag = 0;
    unsigned char* p = buffer + s.offset;
    switch (s.type) {
    case SQL_VARYING: {
        // A slot of the described length holds as many characters as the
        // column (four bytes each in UTF-8); a text with more UTF-16 units
        // than that may not fit and asks for the wide slot.
        const bool narrow = s.length < kWideText;
        const auto tooLong = [&](qsizetype bytes) {
            return DoesNotFit(QStringLiteral("Tekst on väljale liiga pikk"),
                              QStringLiteral("%1 bytes for %2").arg(bytes).arg(s.length));
        };
        if (id == QMetaType::QString) {
            // The common case, encoded straight into the message buffer: no
            // allocation per row. UTF-8 needs at most three bytes per UTF-16 unit.
            const QString& text = *static_cast<const QString*>(v.constData());
            if (narrow && unsigned(text.size()) > s.length / 4)
                throw tooLong(text.size());
            // A narrow slot that passed the test above always fits here: length 40 allows 10
            // units, at most 30 bytes. A longer text in a wide slot may fail this estimate and is
            // then measured exactly below.
            if (unsigned(text.size()) * 3 <= s.length) {
                // A VARYING value starts with its byte length in two bytes; the text follows.
                char* start = reinterpret_cast<char*>(p + 2);
                char* end = utf8WithoutSurrogates(text, start);
                if (!end) {
                    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
                    // Writes from start again, over whatever the first attempt left. A surrogate
                    // pair is two units and four bytes, within the three bytes per unit reserved.
                    end = utf8.appendToBuffer(start, text);
                }
                put<unsigned short>(p, static_cast<unsigned short>(end - start));
                break;
            }
        }
        const QByteArray b = textBytes(v);
        // For a narrow slot the byte count stands in for the character count, which it can only
        // exceed. With length 40 the bound is 10, so six two-byte letters, 12 bytes, already ask
        // for the wide slot.
        if (unsigned(b.size()) > (narrow ? s.length / 4 : s.length))
            throw tooLong(b.size());
        put<unsigned short>(p, static_cast<unsigned short>(b.size()));
        std::memcpy(p + 2, b.constData(), size_t(b.size()));
        break;
    }
    case SQL_INT64:
        // The mantissa is itself 64 bits wide, so there is no range to test here.
        put<ISC_INT64>(p, mantissaOf(v, id, -s.scale));
        break;
    case SQL_LONG:
    case SQL_SHORT: {
        // Described as the statement's own: a value out of its range goes
        // widened, for Firebird to refuse.
        const qint64 m = mantissaOf(v, id, -s.scale);
        const qint64 low =
            s.type == SQL_LONG ? std::numeric_limits<ISC_LONG>::min() : std::numeric_limits<short>::min();
        const qint64 high =
            s.type == SQL_LONG ? std::numeric_limits<ISC_LONG>::max() : std::numeric_limits<short>::max();
        // The test is on the scaled mantissa: 400.00 for a SMALLINT slot with scale -2 is 40000,
        // above 32767. Without it the cast below would store -25536.
        if (m < low || m > high)
            throw DoesNotFit(QStringLiteral("Arv on väljale liiga suur"),
                             QStringLiteral("%1 for SQL type %2").arg(m).arg(s.type));
        if (s.type == SQL_LONG)
            put<ISC_LONG>(p, ISC_LONG(m));
        else
            put<short>(p, short(m));
        break;
    }
    case SQL_DOUBLE: {
        bool ok = false;
        double d = type == QMetaType::fromType<Decimal>() ? v.value<Decimal>().toDouble() : v.toDouble(&ok);
        // The Decimal branch never sets ok, so the type has to be tested again before ok is
        // believed.
        if (type != QMetaType::fromType<Decimal>() && !ok)
            badValue(v, "double");
        put<double>(p, d);
        break;
    }
    case SQL_TYPE_DATE:
        put<ISC_DATE>(
            p, encodeDate(id == QMetaType::QDate ? *static_cast<const QDate*>(v.constData()) : toDate(v)));
        break;
    case SQL_TYPE_TIME:
        put<ISC_TIME>(
            p, encodeTime(id == QMetaType::QTime ? *static_cast<const QTime*>(v.constData()) : toTime(v)));
        break;
    case SQL_TIMESTAMP: {
        const QDateTime dt = toDateTime(v);
        // Date and time are taken as the QDateTime itself gives them, with no conversion between
        // time zones.
        ISC_TIMESTAMP ts{encodeDate(dt.date()), encodeTime(dt.time())};
        put<ISC_TIMESTAMP>(p, ts);
        break;
    }
    case SQL_BOOLEAN:
        // For text Qt takes the empty string, "0" and "false" as false and any other text as true.
        put<FB_BOOLEAN>(p, v.toBool() ? FB_TRUE : FB_FALSE);
        break;
    case SQL_BLOB: {
        QByteArray data;
        // Text blobs take the same forms as text columns, so a date or Decimal is written out as
        // text. For a binary blob a string gives its UTF-8 bytes and other types QVariant's byte
        // array.
        if (s.subType == 1)
            data = textBytes(v);
        else
            data = id == QMetaType::QString ? v.toString().toUtf8() : v.toByteArray();
        // The id of a new blob belongs to this transaction, so the statement that stores it must
        // run in the same one.
        put<ISC_QUAD>(p, writeBlob(data, att, tra));
        break;
    }
    // Firebird describes a parameter used as "? IS NULL" with this type. It carries no value; the
    // flag set above is all that counts.
    case SQL_NULL:
        break;
    // SQL_TEXT and SQL_FLOAT have no case above and end here too, so a parameter slot must not be
    // described with them.
    default:
        throw EZQError(QStringLiteral("Toetamata parameetri tüüp"), QString::number(s.type));
    }
}

QVariant decodeField(const Slot& s, const unsigned char* buffer, Firebird::IAttachment* att,
                     Firebird::ITransaction* tra) {
    // Any nonzero flag means NULL and gives an invalid QVariant; the value bytes are then not
    // looked at.
    if (get<short>(buffer + s.nullOffset) != 0)
        return {};
    const unsigned char* p = buffer + s.offset;
    switch (s.type) {
    case SQL_SHORT:
        // Slot scales are negative while Decimal counts places upwards, so 1250 at scale -2 reads
        // as 12.50. Unscaled SMALLINT and INTEGER both come out as int.
        return s.scale < 0 ? Decimal(get<short>(p), -s.scale).toVariant() : QVariant(int(get<short>(p)));
    case SQL_LONG:
        return s.scale < 0 ? Decimal(get<ISC_LONG>(p), -s.scale).toVariant()
                           : QVariant(int(get<ISC_LONG>(p)));
    case SQL_INT64:
        return s.scale < 0 ? Decimal(get<ISC_INT64>(p), -s.scale).toVariant()
                           : QVariant(qlonglong(get<ISC_INT64>(p)));
    case SQL_FLOAT:
        return double(get<float>(p));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return get<double>(p);
    case SQL_TEXT: {
        const char* c = reinterpret_cast<const char*>(p);
        if (s.charSet == kOctets)
            return QByteArray(c, int(s.length));
        // CHAR is padded with blanks to its full byte length.
        int n = int(s.length);
        // A five-character column in UTF-8 fills 20 bytes, so "AB" is cut from 20 back to 2.
        // Blanks stored on purpose at the end go as well, and a value of blanks alone becomes
        // empty.
        while (n > 0 && c[n - 1] == ' ')
            --n;
        return QString::fromUtf8(c, n);
    }
    case SQL_VARYING: {
        const unsigned short n = get<unsigned short>(p);
        const char* c = reinterpret_cast<const char*>(p + 2);
        if (s.charSet == kOctets)
            return QByteArray(c, n);
        return QString::fromUtf8(c, n);
    }
    case SQL_TYPE_DATE:
        return decodeDate(get<ISC_DATE>(p));
    case SQL_TYPE_TIME:
        return decodeTime(get<ISC_TIME>(p));
    case SQL_TIMESTAMP: {
        const auto ts = get<ISC_TIMESTAMP>(p);
        return QDateTime(decodeDate(ts.timestamp_date), decodeTime(ts.timestamp_time));
    }
    case SQL_BOOLEAN:
        return get<FB_BOOLEAN>(p) != FB_FALSE;
    case SQL_BLOB: {
        const QByteArray data = readBlob(get<ISC_QUAD>(p), att, tra);
        // Only a text blob in a real character set becomes a QString; binary ones and those in
        // OCTETS stay bytes.
        if (s.subType == 1 && s.charSet != kOctets)
            return QString::fromUtf8(data);
        return data;
    }
    case SQL_NULL:
        return {};
    default:
        throw EZQError(QStringLiteral("Toetamata välja tüüp"), QString::number(s.type));
    }
}

// The counterpart of decodeField for filling rows, without a QVariant for the plain types. Both
// must read a slot alike (trimming, scale, date offset), so a change to one belongs in the other.
void packField(const Slot& s, const unsigned char* buffer, RowBuilder& row, int slot,
               Firebird::IAttachment* att, Firebird::ITransaction* tra) {
    if (get<short>(buffer + s.nullOffset) != 0) {
        row.setNull(slot);
        return;
    }
    const unsigned char* p = buffer + s.offset;
    const char* c = reinterpret_cast<const char*>(p);
    switch (s.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        // All three widths are widened to 64 bits to share the code below. The later cast to int
        // loses nothing, since only SQL_SHORT and SQL_LONG reach it.
        const qint64 v = s.type == SQL_SHORT  ? qint64(get<short>(p))
                         : s.type == SQL_LONG ? qint64(get<ISC_LONG>(p))
                                              : qint64(get<ISC_INT64>(p));
        if (s.scale < 0)
            row.setDecimal(slot, v, -s.scale);
        else if (s.type == SQL_INT64)
            row.setLongLong(slot, v);
        else
            row.setInt(slot, int(v));
        return;
    }
    case SQL_FLOAT:
        row.setDouble(slot, double(get<float>(p)));
        return;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        row.setDouble(slot, get<double>(p));
        return;
    case SQL_TEXT: {
        if (s.charSet == kOctets) {
            row.setBytes(slot, c, qsizetype(s.length));
            return;
        }
        qsizetype n = qsizetype(s.length);
        while (n > 0 && c[n - 1] == ' ')
            --n;
        // The bytes are handed over with their length as they lie in the message; no QString is
        // made here.
        row.setText(slot, c, n);
        return;
    }
    case SQL_VARYING: {
        const unsigned short n = get<unsigned short>(p);
        if (s.charSet == kOctets)
            row.setBytes(slot, c + 2, n);
        else
            row.setText(slot, c + 2, n);
        return;
    }
    case SQL_TYPE_DATE:
        // The row takes the Julian day number, so the offset is added here as decodeDate does, but
        // no QDate is built.
        row.setDate(slot, qint64(get<ISC_DATE>(p)) + kJulianDayOfFirebirdZero);
        return;
    case SQL_TYPE_TIME:
        // Milliseconds since midnight, with the last digit of Firebird's unit dropped as in
        // decodeTime.
        row.setTime(slot, int(get<ISC_TIME>(p) / 10));
        return;
    case SQL_TIMESTAMP: {
        const auto ts = get<ISC_TIMESTAMP>(p);
        row.setDateTime(slot, qint64(ts.timestamp_date) + kJulianDayOfFirebirdZero,
                        int(ts.timestamp_time / 10));
        return;
    }
    case SQL_BOOLEAN:
        row.setBool(slot, get<FB_BOOLEAN>(p) != FB_FALSE);
        return;
    default:
        // Blobs come this way and are read whole at once. A type that decodeField does not know
        // throws from here.
        row.setValue(slot, decodeField(s, buffer, att, tra));
        return;
    }
}

} // namespace zq::db::detail
