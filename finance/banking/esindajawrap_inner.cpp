// The dataset wrapper's own answers to the hub's walk over an attached
// dataset (the result codes of DsResult).
#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/util/stream_values.h"
#include "finance/banking/esindajawrap.h"

using namespace zq::util;
using zq::db::Field;
using zq::db::FieldType;

namespace zq::banking {

namespace {

enum class Want { String, Integer, Double, Date, IsNull };

// Time counts as a date type here, so a caller that treats times separately has to test for
// FieldType::Time first, as asDays does.
bool isDateType(FieldType t) {
    return t == FieldType::Date || t == FieldType::Time || t == FieldType::Timestamp;
}

// Boolean is grouped with the numbers, so asInt and asDouble read it through the field's numeric
// accessors instead of going through text.
bool isNumberType(FieldType t) {
    switch (t) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt:
    case FieldType::Numeric:
    case FieldType::Float:
    case FieldType::Double:
    case FieldType::Boolean:
        return true;
    default:
        return false;
    }
}

// The value does not convert to the requested type (result code 2).
struct NotConvertible {};

// Gives the value as a count of days. A time alone becomes the fraction of its day: 06:00 is
// 21600000 ms, and 21600000 / 86400000 = 0.25. A number is taken to be a day count already and
// passes through unchanged; other types have to yield a valid date and time, or NotConvertible is
// thrown.
double asDays(const Field& f) {
    if (f.dataType() == FieldType::Time)
        return double(f.asTime().msecsSinceStartOfDay()) / 86400000.0;
    if (isDateType(f.dataType()))
        return dateTimeToDays(f.asDateTime());
    if (isNumberType(f.dataType()))
        return f.asFloat();
    const QDateTime dt = f.asDateTime();
    if (!dt.isValid())
        throw NotConvertible{};
    return dateTimeToDays(dt);
}

// A date is refused rather than turned into its day number, unlike in asDouble. Text is trimmed
// and has to be a whole int: " 42 " gives 42, while "12.5", empty text and a number beyond the int
// range raise NotConvertible.
int asInt(const Field& f) {
    if (isDateType(f.dataType()))
        throw NotConvertible{};
    if (isNumberType(f.dataType()))
        return f.asInteger();
    bool ok = false;
    const int v = f.asString().trimmed().toInt(&ok);
    if (!ok)
        throw NotConvertible{};
    return v;
}

double asDouble(const Field& f) {
    if (isDateType(f.dataType()))
        return asDays(f);
    if (isNumberType(f.dataType()))
        return f.asFloat();
    try {
        return f.asFloat();
    } catch (const EZQError&) {
        // Rethrown as NotConvertible so that unreadable text is answered with Conversion; left as
        // EZQError it would reach answerField's other handler and be answered with Failed.
        throw NotConvertible{};
    }
}

// Answers a field request from the current row of ds.
void answerField(TDSEsindajaWrap& w, zq::db::DataSet& ds, Want want, const QString& name) {
    auto emptyValue = [&] {
        switch (want) {
        case Want::String:
            w.SetResultAsString(QString());
            break;
        case Want::Integer:
            w.SetResultAsInt(0);
            break;
        case Want::Double:
            w.SetResultAsDouble(0.0);
            break;
        case Want::Date:
            w.SetResultAsDate(0.0);
            break;
        case Want::IsNull:
            break;
        }
    };
    if (!ds.isActive())
        return w.SetResultCode(int(DsResult::NotOpen));
    // Emptiness is tested before the name, so an unknown field in an empty dataset is answered
    // with Empty, not NotFound.
    if (ds.isEmpty())
        return w.SetResultCode(int(DsResult::Empty));
    const Field* f = ds.findField(name);
    // With an unknown name, date and double requests also get a zero; string, integer and null
    // requests get the result code alone.
    if (!f) {
        if (want == Want::Double || want == Want::Date)
            emptyValue();
        return w.SetResultCode(int(DsResult::NotFound));
    }
    DsResult code = DsResult::Done;
    try {
        // Has to come before the null branch below: for this request a null field is a regular
        // answer, 1 with Done, not the Null code.
        if (want == Want::IsNull) {
            w.SetResultAsInt(f->isNull() ? 1 : 0);
        } else if (f->isNull()) {
            emptyValue();
            code = DsResult::Null;
        } else {
            switch (want) {
            case Want::String:
                w.SetResultAsString(f->asString().trimmed());
                break;
            case Want::Integer:
                w.SetResultAsInt(asInt(*f));
                break;
            case Want::Double:
                w.SetResultAsDouble(asDouble(*f));
                break;
            case Want::Date:
                w.SetResultAsDate(asDays(*f));
                break;
            case Want::IsNull:
                break;
            }
        }
    } catch (const NotConvertible&) {
        // asInt, asDouble and asDays throw while the setter's argument is being evaluated, so the
        // setter has not run yet. Setting the empty value here keeps a value from an earlier
        // request from being read as this one's.
        emptyValue();
        code = DsResult::Conversion;
    } catch (const EZQError&) {
        emptyValue();
        code = DsResult::Failed;
    }
    w.SetResultCode(int(code));
}

// Moves and answers: NotFound when the move hit the end it was heading for.
template <typename Move> void answerMove(TDSEsindajaWrap& w, zq::db::DataSet& ds, Move move) {
    // move runs only on an open dataset with rows. It returns whether the step ran off the end;
    // the first and last moves return false, so they are answered with Done.
    if (!ds.isActive())
        return w.SetResultCode(int(DsResult::NotOpen));
    if (ds.isEmpty())
        return w.SetResultCode(int(DsResult::Empty));
    const bool atEnd = move();
    w.SetResultCode(int(atEnd ? DsResult::NotFound : DsResult::Done));
}

} // namespace

// Each Inner answer: from the dataset when one is attached, else the owner's
// source, else result code 4.
#define ZQ_DS_SOURCE(question, ...)                                                                          \
    zq::db::DataSet* ds = m_dataSet.data();                                                                  \
    if (!ds) {                                                                                               \
        if (m_source)                                                                                        \
            return m_source->question(__VA_ARGS__);                                                          \
        return SetResultCode(int(DsResult::NoSource));                                                       \
    }

// ZQ_DS_SOURCE declares ds and returns when no dataset is attached, so the code after it uses ds
// without a null test.
void TDSEsindajaWrap::InnerFirst() {
    ZQ_DS_SOURCE(First)
    answerMove(*this, *ds, [&] {
        ds->first();
        return false;
    });
}

void TDSEsindajaWrap::InnerLast() {
    ZQ_DS_SOURCE(Last)
    answerMove(*this, *ds, [&] {
        ds->last();
        return false;
    });
}

void TDSEsindajaWrap::InnerNext() {
    ZQ_DS_SOURCE(Next)
    answerMove(*this, *ds, [&] {
        ds->next();
        return ds->eof();
    });
}

void TDSEsindajaWrap::InnerPrev() {
    ZQ_DS_SOURCE(Prev)
    answerMove(*this, *ds, [&] {
        ds->prior();
        return ds->bof();
    });
}

void TDSEsindajaWrap::InnerGetFieldAsString(const QString& fieldName) {
    ZQ_DS_SOURCE(GetFieldAsString, fieldName)
    answerField(*this, *ds, Want::String, fieldName);
}

void TDSEsindajaWrap::InnerGetFieldAsInteger(const QString& fieldName) {
    ZQ_DS_SOURCE(GetFieldAsInteger, fieldName)
    answerField(*this, *ds, Want::Integer, fieldName);
}

void TDSEsindajaWrap::InnerGetFieldAsDouble(const QString& fieldName) {
    ZQ_DS_SOURCE(GetFieldAsDouble, fieldName)
    answerField(*this, *ds, Want::Double, fieldName);
}

void TDSEsindajaWrap::InnerGetFieldAsDate(const QString& fieldName) {
    ZQ_DS_SOURCE(GetFieldAsDate, fieldName)
    answerField(*this, *ds, Want::Date, fieldName);
}

void TDSEsindajaWrap::InnerGetFieldIsNull(const QString& fieldName) {
    ZQ_DS_SOURCE(GetFieldIsNull, fieldName)
    answerField(*this, *ds, Want::IsNull, fieldName);
}

// An empty dataset is a regular answer here, 1 with Done; the Empty code belongs to the field,
// move and locate requests.
void TDSEsindajaWrap::InnerGetIsEmpty() {
    ZQ_DS_SOURCE(GetIsEmpty)
    if (!ds->isActive())
        return SetResultCode(int(DsResult::NotOpen));
    SetResultAsInt(ds->isEmpty() ? 1 : 0);
    SetResultCode(int(DsResult::Done));
}

void TDSEsindajaWrap::InnerGetRecordCount() {
    ZQ_DS_SOURCE(GetRecordCount)
    if (!ds->isActive())
        return SetResultCode(int(DsResult::NotOpen));
    // recordCount reads a query's cursor to its end first.
    SetResultAsInt(ds->recordCount());
    SetResultCode(int(DsResult::Done));
}

// Starts the name walk that InnerGetNextFieldName continues through m_fieldIndex. With fields A
// and B the calls answer A, B, then empty text with Null, the code that ends the walk.
void TDSEsindajaWrap::InnerGetFirstFieldName() {
    ZQ_DS_SOURCE(GetFirstFieldName)
    if (!ds->isActive()) {
        SetResultAsString(QString());
        return SetResultCode(int(DsResult::NotOpen));
    }
    m_fieldIndex = 0;
    if (ds->fieldCount() == 0) {
        SetResultAsString(QString());
        return SetResultCode(int(DsResult::Null));
    }
    SetResultAsString(ds->field(0)->fieldName());
    SetResultCode(int(DsResult::Done));
}

// Steps first and reads after, so the walk has to begin with InnerGetFirstFieldName, which answers
// field 0 itself and resets the index.
void TDSEsindajaWrap::InnerGetNextFieldName() {
    ZQ_DS_SOURCE(GetNextFieldName)
    if (!ds->isActive()) {
        SetResultAsString(QString());
        return SetResultCode(int(DsResult::NotOpen));
    }
    // Past the last field the index stays there: every further call answers
    // "no more names".
    if (m_fieldIndex < ds->fieldCount())
        ++m_fieldIndex;
    if (m_fieldIndex >= ds->fieldCount()) {
        SetResultAsString(QString());
        return SetResultCode(int(DsResult::Null));
    }
    SetResultAsString(ds->field(m_fieldIndex)->fieldName());
    SetResultCode(int(DsResult::Done));
}

// Answers with a result code alone and sets no value. NotFound stands for two cases: no field of
// that name, and no row with that value.
void TDSEsindajaWrap::InnerLocate(const QString& fieldName, const QString& value) {
    ZQ_DS_SOURCE(Locate, fieldName, value)
    if (!ds->isActive())
        return SetResultCode(int(DsResult::NotOpen));
    if (ds->isEmpty())
        return SetResultCode(int(DsResult::Empty));
    const Field* f = ds->findField(fieldName);
    if (!f)
        return SetResultCode(int(DsResult::NotFound));
    bool found = false;
    try {
        // Exact and case-sensitive; a text that is no value of the field's
        // type can match no row.
        const QVariant key = f->isText() ? QVariant(value) : f->convert(value);
        found = ds->locate(f->fieldName(), key);
    } catch (const EZQError&) {
        // Conversion and search share this handler, so an EZQError from either is answered with
        // NotFound.
        found = false;
    }
    SetResultCode(int(found ? DsResult::Done : DsResult::NotFound));
}

#undef ZQ_DS_SOURCE

} // namespace zq::banking
