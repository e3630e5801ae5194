#include "payroll/calc/toograafikupaevad.h"

#include <set>

namespace zq::payroll {

namespace {

QStringList osad(const QString& text) {
    QStringList items;
    QString current;
    for (const QChar ch : text) {
        if (ch == u';' || ch.isSpace()) {
            items << current;
            current.clear();
        } else {
            current += ch;
        }
    }
    items << current;
    return items;
}

} // namespace

QList<int> korduvadPaevadeNumbrid(const QStringList& readPaevad) {
    // Every row's text ends with a separator and the item after it is the
    // empty one, which the description thus always holds: an empty item
    // inside a row (a leading or doubled separator) is a repeat of it.
    std::set<QString> seen{QString()};
    QList<int> refused;
    for (int row = 0; row < readPaevad.size(); ++row) {
        QString text = readPaevad[row].trimmed();
        if (!text.endsWith(u';'))
            text += u';';
        QStringList items = osad(text);
        items.removeLast();
        std::set<QString> added;
        bool repeated = false;
        for (const QString& item : items)
            if (seen.count(item) || !added.insert(item).second) {
                repeated = true;
                break;
            }
        if (repeated)
            refused << row;
        else
            seen.insert(added.begin(), added.end());
    }
    return refused;
}

} // namespace zq::payroll
