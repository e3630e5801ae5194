/*
 * Turns typed text into field values and field values into shown text, for yes/no, date and number
 * fields. The bind methods attach these handlers to a field, and the handlers first normalize the
 * text to the current format settings and then parse it. Blank text clears the field to null in
 * each of the setters. The calendar methods reuse the same date parsing to choose the starting
 * day, and the dataset helpers prepare records around a post.
 */
#include "core/maindata/maindata.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/util/evaluator.h"
#include "core/util/format_settings.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"

using namespace zq::util;

namespace zq::maindata {

// Shared field handlers: yes/no flags, typed dates and numbers.

void TdmMainData::OnBoolJahEiGetText(zq::db::Field& field, QString& text, bool displayText) {
    // Null shows as empty, so an unanswered field can be told from a No.
    if (field.isNull()) {
        text.clear();
        return;
    }
    // The editing text is the stored number, not the translated word.
    if (!displayText) {
        text = QString::number(field.asInteger());
        return;
    }
    text = field.asInteger() > 0 ? JahText : EiText;
}

// Only the first character decides, in either case: "jah", "Yes", "true", "1" and "+" store 1,
// while "ei" or "0" stores 0.
void TdmMainData::MyBoolFieldSetText(zq::db::Field& field, const QString& text) {
    const QString t = text.trimmed().toUpper();
    if (t.isEmpty()) {
        field.clear();
        return;
    }
    static const QString yes = QStringLiteral("YTJ1+");
    field.setValue(yes.contains(t[0]) ? 1 : 0);
}

void TdmMainData::OnDateFieldSetText(zq::db::Field& field, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        field.clear();
        return;
    }
    const QString normalized = NormalizeDateText(t);
    // A timestamp first tries the text as date with time. If that fails, the text is read as a
    // date alone and stored at midnight.
    if (field.dataType() == zq::db::FieldType::Timestamp) {
        if (const auto dt = tryParseDateTimeText(normalized)) {
            field.setValue(*dt);
            return;
        }
    }
    const QDate d = ParseDateText(normalized);
    if (field.dataType() == zq::db::FieldType::Timestamp)
        field.setValue(QDateTime(d, QTime(0, 0)));
    else
        field.setValue(d);
}

void TdmMainData::OnNumericFieldSetText(zq::db::Field& field, const QString& text) {
    if (text.trimmed().isEmpty()) {
        field.clear();
        return;
    }
    double value = 0;
    try {
        value = EvalNumberText(text);
    } catch (const EZQError&) {
        // Neither a number nor a sum of numbers: the dataset reads the text
        // as it reads any field's, and refuses what it cannot read naming
        // the field as the user sees it.
        field.setAsString(text);
        return;
    }
    field.setValue(value);
}

void TdmMainData::OnSetInputTextCheck(zq::db::Field& field, const QString& text) {
    if (text.trimmed().isEmpty()) {
        field.clear();
        return;
    }
    // Blank text has been dealt with above, so SetFieldInputText gets only text with content from
    // here.
    SetFieldInputText(field, text);
}

// Without a lookup broker the text is stored as typed.
void TdmMainData::SetFieldInputText(zq::db::Field& field, const QString& text) {
    field.setAsString(text);
}

// Our decimals are exact already; storing the value again rescales it to
// the field's scale, which is what the post relies on.
void TdmMainData::FixFMTBCDBeforePost(zq::db::DataSet& ds) {
    for (zq::db::Field* f : ds.fieldList())
        if (f->isData() && f->dataType() == zq::db::FieldType::Numeric && !f->isNull() && !f->isReadOnly())
            f->setValue(f->value());
}

void TdmMainData::PostMasterBeforeDetailChange(zq::db::DataSet& detail) {
    zq::db::DataSet* master = detail.masterDataSet();
    if (!master || !master->isEditing())
        return;
    // Posting the master can move the detail to another row, so the row number is taken first and
    // restored afterwards. A recNo of 0 or less means there is no row to return to.
    const int recNo = detail.recNo();
    master->post();
    if (recNo > 0 && detail.isActive() && detail.recNo() != recNo)
        detail.setRecNo(recNo);
}

// Drops spaces and thousand separators and writes one decimal sign. With a comma as decimal sign,
// "1 234.5" becomes "1234,5", ".5" becomes "0,5" and "-.5" becomes "-0,5".
QString TdmMainData::NormalizeNumberText(const QString& text) {
    const FormatSettings& fs = getFormatSettings();
    QString out;
    for (QChar c : text) {
        if (c.isSpace() || c == QChar(0x00A0) || c == QChar(0x202F))
            continue;
        // A point or comma is kept even when it is the thousand separator, because the next step
        // reads both as the decimal sign: "1.234" then becomes "1,234".
        if (c == fs.thousandSeparator && c != u'.' && c != u',')
            continue;
        if (c == u'.' || c == u',')
            c = fs.decimalSeparator;
        out += c;
    }
    if (out.startsWith(fs.decimalSeparator))
        out.prepend(u'0');
    else if ((out.startsWith(u'-') || out.startsWith(u'+')) && out.size() > 1 &&
             out[1] == fs.decimalSeparator)
        out.insert(1, u'0');
    return out;
}

// Typed numbers may be arithmetic ("12,5*3", "(100+20)/2").
double TdmMainData::EvalNumberText(const QString& text) {
    const QString cleaned = NormalizeNumberText(text);
    const QChar dec = getFormatSettings().decimalSeparator;
    // Only digits, the decimal sign, brackets and operators go to the evaluator; a single letter
    // sends the whole text straight to TextToFloat. "(100+20)/2" qualifies and gives 60.
    bool arithmetic = !cleaned.isEmpty();
    for (QChar c : cleaned)
        if (!c.isDigit() && c != dec && !QStringLiteral("()*+,-./").contains(c))
            arithmetic = false;
    if (arithmetic) {
        try {
            EvalSyntax syntax;
            // The evaluator must read the same decimal sign that NormalizeNumberText has just
            // written.
            syntax.decimalSeparator = dec;
            syntax.conditionalChar = QChar();
            syntax.alternativeChar = QChar();
            syntax.dollarChar = QChar();
            return EvalExpression(cleaned, {}, syntax);
        } catch (const EZQError&) {
        }
    }
    // Also reached when the evaluator refused the text, since its error is swallowed above and
    // TextToFloat has the last word.
    return TextToFloat(cleaned);
}

// Completes a typed date: any of ".:/,-" as separator, the year may be left
// out, and digits alone are read as ddmm, ddmmyy or ddmmyyyy.
QString TdmMainData::NormalizeDateText(const QString& text) {
    const FormatSettings& fs = getFormatSettings();
    QString t = text.trimmed();
    if (t.isEmpty())
        return t;
    for (QChar& c : t)
        if (QStringLiteral(".:/,-").contains(c))
            c = fs.dateSeparator;
    bool digitsOnly = true;
    for (QChar c : t)
        digitsOnly = digitsOnly && c.isDigit();
    // With a point as separator, "0503" becomes "05.03", "050324" becomes "05.03.24" and
    // "05032024" becomes "05.03.2024". Digits of any other length are left as typed.
    if (digitsOnly && (t.size() == 4 || t.size() == 6 || t.size() == 8))
        t = t.left(2) + fs.dateSeparator + t.mid(2, 2) +
            (t.size() > 4 ? fs.dateSeparator + t.mid(4) : QString());
    if (const auto d = TryParseDateText(t))
        return d->toString(fs.shortDateFormat).replace(u'.', fs.dateSeparator);
    // Text that is still no date goes back with its separators unified, and the caller's own
    // parsing decides what to do with it.
    return t;
}

// The handlers capture a bare pointer to this module, so it must outlive the fields they are set
// on.
void TdmMainData::bindBoolJahEi(zq::db::Field& field) {
    field.onGetText = [this](zq::db::Field& f, QString& t, bool d) { OnBoolJahEiGetText(f, t, d); };
    field.onSetText = [this](zq::db::Field& f, const QString& t) { MyBoolFieldSetText(f, t); };
}

void TdmMainData::bindDateField(zq::db::Field& field) {
    field.onSetText = [this](zq::db::Field& f, const QString& t) { OnDateFieldSetText(f, t); };
}

void TdmMainData::bindNumericField(zq::db::Field& field) {
    field.onSetText = [this](zq::db::Field& f, const QString& t) { OnNumericFieldSetText(f, t); };
}

bool TdmMainData::ShowCalendar(QDate& date) {
    // Without a host the answer is false, which the callers below treat as a cancelled choice.
    return m_host && m_host->ShowCalendar(date);
}

bool TdmMainData::selectDateForText(QString& text) {
    const auto parsed = TryParseDateText(NormalizeDateText(text));
    // Unreadable or empty text opens the calendar at today instead of failing.
    QDate d = parsed ? *parsed : QDate::currentDate();
    if (!ShowCalendar(d))
        return false;
    text = d.toString(getFormatSettings().shortDateFormat);
    return true;
}

bool TdmMainData::SelectDateForField(zq::db::Field& field) {
    const auto type = field.dataType();
    if (type != zq::db::FieldType::Date && type != zq::db::FieldType::Timestamp)
        return false;
    QDate d = field.isNull() ? QDate::currentDate()
                             : (type == zq::db::FieldType::Date ? field.asDate() : field.asDateTime().date());
    if (!ShowCalendar(d))
        return false;
    zq::db::DataSet* ds = field.dataSet();
    // Only a browsing dataset is switched to editing; an edit or insert already under way simply
    // continues.
    if (ds && ds->state() == zq::db::DataSetState::Browse)
        ds->edit();
    // A timestamp keeps its time of day: 5 March 14:30 moved to 6 March stays at 14:30. A null
    // field gets midnight.
    if (type == zq::db::FieldType::Date)
        field.setValue(d);
    else
        field.setValue(QDateTime(d, field.isNull() ? QTime(0, 0) : field.asDateTime().time()));
    return true;
}

} // namespace zq::maindata
