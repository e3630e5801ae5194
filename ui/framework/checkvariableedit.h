#pragma once

#include <QString>
#include <QStringList>

class QLineEdit;

namespace zq::ui {

// What a typed variable must read as; the values are the stored kind numbers.
enum class TVariableKind { Integer = 0, Number = 1, Date = 2, Time = 3, DateTime = 4, Text = 5 };

// Checks a typed value by its kind: an empty required value appends
// "Muutuja '%s' väärtustamine on kohustuslik!", a value that does not read as
// its kind appends "Muutuja '%s' ei ole sobiv %s!" with the kind's word. Both
// formats are translated before the caption is put in. True when the value is
// acceptable. The text is trimmed first.
bool CheckVariableText(const QString& text, TVariableKind kind, bool required, const QString& caption,
                       QStringList& errors);
bool CheckVariableEdit(const QLineEdit* edit, TVariableKind kind, bool required, const QString& caption,
                       QStringList& errors);

} // namespace zq::ui
