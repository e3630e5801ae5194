#pragma once

#include "core/db/decimal.h"
#include "core/db/query.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <functional>

namespace zq::db {

class DataSet;

// Where a field's value comes from.
enum class FieldKind {
    Data,       // a column of the dataset's rows
    Calculated, // set by the dataset's OnCalcFields handler for every row
    Lookup,     // read from another dataset by key (see Field::setLookup)
};

// One column of a dataset. A field belongs to exactly one dataset and reads
// and writes the dataset's active row: the current row, or, while the dataset
// calculates fields or a view paints another row, that row.
//
// Values are canonical per type: SmallInt/Integer as int, BigInt as
// qlonglong, Numeric as zq::Decimal rescaled to the field's scale, Float and
// Double as double, texts as QString, Date/Time/Timestamp as QDate/QTime/
// QDateTime, Boolean as bool, binary blobs as QByteArray; NULL is a null
// QVariant. Setting a value converts it to the field's type or throws.
class Field {
public:
    using GetTextHandler = std::function<void(Field& field, QString& text, bool displayText)>;
    using SetTextHandler = std::function<void(Field& field, const QString& text)>;
    using FieldHandler = std::function<void(Field& field)>;

    Field(DataSet* dataSet, QString name, FieldType type, int size = 0, FieldKind kind = FieldKind::Data);
    ~Field();
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    DataSet* dataSet() const { return m_dataSet; }
    const QString& fieldName() const { return m_name; }
    FieldType dataType() const { return m_type; }
    FieldKind kind() const { return m_kind; }
    bool isCalculated() const { return m_kind == FieldKind::Calculated; }
    bool isLookup() const { return m_kind == FieldKind::Lookup; }
    bool isData() const { return m_kind == FieldKind::Data; }
    // The position in the dataset's field list.
    int index() const;

    // Characters for texts, 0 when unlimited or not a text.
    int size() const { return m_size; }
    void setSize(int size) { m_size = size; }
    // The most characters an edit of this field takes: the size of a
    // CHAR/VARCHAR field, 0 (no limit) for text blobs and other types.
    int textLimit() const;
    // Refuses a text longer than the table column the field is written to,
    // naming the field's label, so that the save never reaches Firebird
    // with a text it would refuse as an overflow.
    void checkTextLength(const QVariant& value) const;
    // Decimal places of a Numeric field.
    int scale() const { return m_scale; }
    void setScale(int scale) { m_scale = scale; }
    bool isNumeric() const;
    bool isText() const;

    // The column title of grids and reports; the field name when not set.
    QString displayLabel() const { return m_displayLabel.isEmpty() ? m_name : m_displayLabel; }
    // Whether a label was given (displayLabel is not the bare name).
    bool hasDisplayLabel() const { return !m_displayLabel.isEmpty(); }
    void setDisplayLabel(const QString& label);
    // Width in characters for grids and text exports; 0 means "from the size".
    int displayWidth() const;
    void setDisplayWidth(int width);
    // Delphi-style patterns: "#,##0.00" for numbers, "dd.mm.yyyy" for dates.
    const QString& displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& format);
    const QString& editFormat() const { return m_editFormat; }
    void setEditFormat(const QString& format) { m_editFormat = format; }
    // For Boolean fields: "true text;false text"; empty gives "True;False".
    const QString& displayValues() const { return m_displayValues; }
    void setDisplayValues(const QString& values);
    // Left for texts and dates, right for numbers unless set.
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment);

    bool isVisible() const { return m_visible; }
    // Also marks the visibility as chosen: grids then show the field even
    // when it is an internal column (see isGridColumn of the grid model).
    void setVisible(bool visible);
    bool isVisibilityChosen() const { return m_visibilityChosen; }
    // Post refuses a row where this field is null.
    bool isRequired() const { return m_required; }
    void setRequired(bool required) { m_required = required; }
    // Refuses every change by the user and by code (calculated values excepted).
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // False for columns that the update statements must not write (for
    // example joined names): the value stays in the row only.
    bool isUpdatable() const { return m_updatable; }
    void setUpdatable(bool updatable) { m_updatable = updatable; }
    // The table column a query column reads: "TABLE"."COLUMN" as the server
    // reports it; empty for expressions, procedures and in-memory fields.
    const QString& origin() const { return m_origin; }
    void setOrigin(QString origin) { m_origin = std::move(origin); }
    // Data fields made by the dataset for a column nobody defined beforehand.
    bool isDynamic() const { return m_dynamic; }

    // Lookup fields: keyFields ("A;B") of this dataset are matched against
    // lookupKeyFields of lookupDataSet, whose lookupResultField is the value.
    void setLookup(DataSet* lookupDataSet, const QString& keyFields, const QString& lookupKeyFields,
                   const QString& lookupResultField);
    // nullptr once the list dataset is destroyed.
    DataSet* lookupDataSet() const;
    const QString& keyFields() const { return m_keyFields; }
    const QString& lookupKeyFields() const { return m_lookupKeyFields; }
    const QString& lookupResultField() const { return m_lookupResultField; }

    // Value access on the active row.
    QVariant value() const;
    void setValue(const QVariant& value);
    bool isNull() const;
    void clear() { setValue(QVariant()); }
    // The value the row had when editing began (for inserts: null).
    QVariant oldValue() const;

    QString asString() const;
    int asInteger() const;
    qint64 asLargeInt() const;
    double asFloat() const;
    Decimal asDecimal() const;
    QDate asDate() const;
    QTime asTime() const;
    QDateTime asDateTime() const;
    bool asBool() const;
    QByteArray asBytes() const;
    void setAsString(const QString& text);
    void setAsInteger(int v) { setValue(v); }
    void setAsLargeInt(qint64 v) { setValue(qlonglong(v)); }
    void setAsFloat(double v) { setValue(v); }
    void setAsDecimal(const Decimal& v) { setValue(v.toVariant()); }
    void setAsDate(const QDate& v) { setValue(v); }
    void setAsDateTime(const QDateTime& v) { setValue(v); }
    void setAsBool(bool v) { setValue(v); }

    // The text shown in grids and reports: OnGetText(display = true), else
    // the value with the display format, else the plain text of the value.
    QString displayText() const;
    // The text offered for editing: OnGetText(display = false), else the
    // value with the edit format, else the plain text.
    QString text() const;
    // What a user typed: OnSetText when set; else NULL for an empty text of a
    // text field, else setAsString.
    void setText(const QString& text);

    // Handlers, named like the events the data modules attach to.
    GetTextHandler onGetText;
    SetTextHandler onSetText;
    // After a new value was stored.
    FieldHandler onChange;
    // Before a new value is stored; value() already answers the new value.
    // Throwing keeps the old value.
    FieldHandler onValidate;

    // Converts a value to this field's canonical type; throws EZQError with
    // the field's name when it cannot.
    QVariant convert(const QVariant& value) const;
    // The same, or the value as given when it does not convert: a value the
    // database sent is kept as read rather than lost.
    QVariant convertOrAsRead(const QVariant& value) const;
    // The plain text of a value of this field (no format, no handler).
    QString plainText(const QVariant& value) const;
    // The formatted text of a value with a pattern (display or edit format).
    QString formattedText(const QVariant& value, const QString& pattern) const;

    // For DataSet and its subclasses.
    void setDynamic(bool dynamic) { m_dynamic = dynamic; }
    void setDataType(FieldType type) { m_type = type; }
    // The row slot the value lives in; -1 before the dataset lays out its rows.
    int slot() const { return m_slot; }
    void setSlot(int slot) { m_slot = slot; }
    // Copies the presentation (label, formats, flags, handlers) from another field.
    void assignProperties(const Field& other);

private:
    friend class DataSet;
    // Views repaint when what they show of a field changes.
    void notifyLayout();
    DataSet* m_dataSet;
    QString m_name;
    FieldType m_type;
    int m_size;
    FieldKind m_kind;
    int m_scale = 0;
    int m_slot = -1;
    QString m_displayLabel;
    int m_displayWidth = 0;
    QString m_displayFormat;
    QString m_editFormat;
    QString m_displayValues;
    Qt::Alignment m_alignment;
    bool m_alignmentSet = false;
    bool m_visible = true;
    bool m_visibilityChosen = false;
    bool m_required = false;
    bool m_readOnly = false;
    bool m_updatable = true;
    QString m_origin;
    bool m_dynamic = false;
    QPointer<DataSet> m_lookupDataSet;
    QString m_keyFields;
    QString m_lookupKeyFields;
    QString m_lookupResultField;
    // Set while onValidate runs: the value about to be stored.
    const QVariant* m_validating = nullptr;
};

// Splits "A;B; C" into trimmed names.
QStringList splitFieldNames(const QString& names);

} // namespace zq::db
