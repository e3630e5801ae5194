/*
 * Checks one typed variable: the text is trimmed, an empty value is settled by whether it is
 * required, and what remains is tested against its kind. Errors are added to the caller's list
 * without clearing it, so several fields can be checked into one list.
 */
#include "ui/framework/checkvariableedit.h"

#include "core/util/text_parse.h"
#include "core/util/translation.h"

#include <QLineEdit>

using namespace zq::util;

namespace zq::ui {

namespace {

QString kindWord(TVariableKind kind) {
    switch (kind) {
    case TVariableKind::Integer:
        return _("täisarv");
    case TVariableKind::Number:
        return _("arv");
    case TVariableKind::Date:
        return _("kuupäev");
    case TVariableKind::Time:
        return _("kellaaeg");
    case TVariableKind::DateTime:
        return _("kuupäev ja aeg");
    case TVariableKind::Text:
        // Not reached from the check below, since readsAs accepts any text for this kind.
        break;
    }
    return {};
}

bool readsAs(const QString& text, TVariableKind kind) {
    switch (kind) {
    case TVariableKind::Integer:
        return IsIntegerText(text);
    case TVariableKind::Number:
        return IsFloatText(text);
    case TVariableKind::Date:
        return IsDateText(text);
    case TVariableKind::Time:
        return IsTimeText(text);
    case TVariableKind::DateTime:
        return IsDateTimeText(text);
    case TVariableKind::Text:
        break;
    }
    return true;
}

} // namespace

bool CheckVariableText(const QString& text, TVariableKind kind, bool required, const QString& caption,
                       QStringList& errors) {
    const QString value = text.trimmed();
    if (value.isEmpty()) {
        if (!required)
            return true;
        errors << _("Muutuja '%s' väärtustamine on kohustuslik!").replace(QStringLiteral("%s"), caption);
        return false;
    }
    if (readsAs(value, kind))
        return true;
    QString message = _("Muutuja '%s' ei ole sobiv %s!");
    // The search for the second "%s" starts behind the inserted caption, so a caption that itself
    // holds "%s" stays as typed. In the untranslated text first is 9; a caption of 5 characters
    // makes the search start at 14.
    const qsizetype first = message.indexOf(QStringLiteral("%s"));
    if (first >= 0) {
        message.replace(first, 2, caption);
        const qsizetype second = message.indexOf(QStringLiteral("%s"), first + caption.size());
        if (second >= 0)
            message.replace(second, 2, kindWord(kind));
    }
    errors << message;
    return false;
}

bool CheckVariableEdit(const QLineEdit* edit, TVariableKind kind, bool required, const QString& caption,
                       QStringList& errors) {
    // A null edit counts as empty text: an error when required, otherwise acceptable.
    return CheckVariableText(edit ? edit->text() : QString(), kind, required, caption, errors);
}

} // namespace zq::ui
