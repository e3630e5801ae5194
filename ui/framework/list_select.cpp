/*
 * Builds the pieces of a list's SELECT text and turns a failed query into two texts, one for the
 * user and one for the log. The functions keep no state: the caller stores the ListSort it gets
 * back and passes the ListQueryFailure on to logListQueryFailure.
 */
#include "ui/framework/list_select.h"

#include "core/util/error.h"
#include "core/util/exception_report.h"
#include "core/util/translation.h"

#include <QLoggingCategory>

using namespace zq::util;

namespace {
Q_LOGGING_CATEGORY(lcLists, "zq.lists")
}

namespace zq::ui {

QString quotedSqlText(const QString& text) {
    QString quoted = text;
    // Doubling comes before the outer apostrophes are added, so those stay single: O'Neil becomes
    // 'O''Neil'.
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

ListSort sortedBy(const ListSort& current, const QString& fieldName) {
    const QString name = fieldName.trimmed();
    if (name == current.field)
        return {name, current.order == QLatin1String("ASC") ? QStringLiteral("DESC") : QStringLiteral("ASC")};
    return {name, QStringLiteral("ASC")};
}

QString orderByClause(const QString& prefix, const QString& column, const QString& order) {
    const QString p = prefix.trimmed();
    if (p.isEmpty())
        return QStringLiteral("ORDER BY ") + column + u' ' + order;
    return QStringLiteral("ORDER BY ") + p + u'.' + column + u' ' + order;
}

QString listStatement(const QStringList& lines) {
    return lines.join(u'\n');
}

ListQueryFailure describeListQueryFailure(const std::exception* failure, const QString& statement) {
    ListQueryFailure result;
    // The cast of a null pointer gives null, so a null failure takes the generic text here and
    // "unknown exception" below.
    const auto* ours = dynamic_cast<const EZQError*>(failure);
    const QString cause = ours ? ours->message() : zq::util::unexpectedErrorText();
    result.shown = _("Nimekirja andmeid ei saanud lugeda.") + u'\n' + _("Viga:") + u'\n' + cause;
    QString what = failure ? zq::util::exceptionTypeName(*failure) : QStringLiteral("unknown exception");
    // An EZQError without detail falls to the next branch and is logged by its what() text.
    if (ours && !ours->detail().isEmpty())
        what += QStringLiteral(": ") + ours->message() + QStringLiteral(" -- ") + ours->detail();
    else if (failure)
        what += QStringLiteral(": ") + QString::fromUtf8(failure->what());
    result.logged = QStringLiteral("list query failed (") + what + QStringLiteral(")\nQuery:\n") + statement;
    return result;
}

void logListQueryFailure(const ListQueryFailure& failure) {
    // Without noquote the text would be quoted and the statement's line breaks escaped.
    qCWarning(lcLists).noquote() << failure.logged;
}

} // namespace zq::ui
