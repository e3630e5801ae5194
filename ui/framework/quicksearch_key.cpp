#include "ui/framework/quicksearch_key.h"

#include "core/db/field.h"

namespace zq::ui {

bool quickSearchAccepts(const zq::db::Field* field, QChar ch) {
    using zq::db::FieldType;
    if (!field || ch.unicode() < 32 || field->isLookup())
        return false;
    switch (field->dataType()) {
    case FieldType::Boolean:
    case FieldType::TextBlob:
    case FieldType::BinaryBlob:
    case FieldType::Unknown:
    case FieldType::Null:
        return false;
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt:
        return ch.isDigit() || ch == u'+' || ch == u'-';
    case FieldType::Numeric:
    case FieldType::Float:
    case FieldType::Double:
        return ch.isDigit() || ch == u'+' || ch == u'-' || ch == u'.' || ch == u',' || ch == u'e' ||
               ch == u'E';
    // A date takes the typed character as the search's start; the search
    // window turns a later non-digit into the locale's date separator.
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::Timestamp:
    case FieldType::Char:
    case FieldType::VarChar:
        return true;
    }
    return false;
}

} // namespace zq::ui
