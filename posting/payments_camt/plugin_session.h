#pragma once

// What every import plug-in library of ours does the same way behind the C
// interface of posting/desktop/impdll_plugin.h: texts across the boundary,
// the walk over the transactions it holds (all of them, or those a mapping
// code classifies, a confirmed one never handed over again under another
// code) and the values of the current one given to the program's variable
// list. Header only, Qt Core only, so that each plug-in library carries its
// own copy and needs nothing of the program.

#include "posting/desktop/impdll_plugin.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace zq::posting::plugin {

using Values = QHash<QString, QString>;

inline QString fromU16(const char16_t* s) {
    return s ? QString::fromUtf16(s) : QString();
}

// Copies text into the program's buffer of length characters, cut to fit,
// zero-terminated.
inline void copyOut(char16_t* buffer, std::int32_t length, const QString& text) {
    if (!buffer || length <= 0)
        return;
    const std::u16string s = text.left(length - 1).toStdU16String();
    std::copy(s.begin(), s.end(), buffer);
    buffer[s.size()] = u'\0';
}

// The classification of a statement transaction under a mapping code, as the
// program's own check does it: an empty code takes every transaction, a code
// with "_" after its first character is the bank's own transaction code
// (TEHINGU_TYYP), any other a pattern domain/family/sub-family/mark whose
// empty or "*" parts take anything (blanks ignored, parts after the fourth
// dropped).
inline bool classifies(const QString& code, const Values& e) {
    if (code.isEmpty())
        return true;
    if (code.indexOf(u'_', 1) > 0)
        return code == e.value(QStringLiteral("TEHINGU_TYYP"));
    QString squeezed = code;
    squeezed.remove(u' ');
    const QStringList parts = squeezed.split(u'/');
    static const char* const names[4] = {"BTC_DOMAIN", "BTC_FAMILY", "BTC_SUBFAMILY", "DEB_KRE"};
    for (qsizetype i = 0; i < 4 && i < parts.size(); ++i)
        if (!parts[i].isEmpty() && parts[i] != QLatin1String("*") &&
            parts[i] != e.value(QLatin1String(names[i])))
            return false;
    return true;
}

// The transactions of one import session and the walk over them.
class Session {
public:
    explicit Session(std::vector<Values> entries)
        : m_entries(std::move(entries))
        , m_confirmed(m_entries.size(), false) {}

    // LeiaTehing: code empty walks all (position n >= 1 the n-th, 0 the
    // next); a code walks the unconfirmed ones it classifies (position >= 1
    // from the first, 0 the next). True when one became current.
    template <class Classify> bool find(const QString& code, std::int32_t position, Classify classify) {
        const int n = int(m_entries.size());
        if (code.isEmpty()) {
            const int at = position >= 1 ? position - 1 : m_current + 1;
            if (at < 0 || at >= n)
                return false;
            m_current = at;
            return true;
        }
        int start = m_current + 1;
        if (position >= 1 || code != m_code) {
            start = 0;
            m_code = code;
        }
        for (int i = start; i < n; ++i)
            if (!m_confirmed[size_t(i)] && classify(code, m_entries[size_t(i)])) {
                m_current = i;
                return true;
            }
        m_current = n;
        return false;
    }
    bool find(const QString& code, std::int32_t position) { return find(code, position, classifies); }

    // The current transaction; null when there is none.
    const Values* current() const {
        return m_current >= 0 && m_current < int(m_entries.size()) ? &m_entries[size_t(m_current)] : nullptr;
    }
    void confirmCurrent() {
        if (current())
            m_confirmed[size_t(m_current)] = true;
    }
    std::size_t size() const { return m_entries.size(); }

private:
    std::vector<Values> m_entries;
    std::vector<bool> m_confirmed;
    int m_current = -1;
    QString m_code; // the code of the last code walk
};

// Gives the variables of the list that values names their values; the others
// stay undefined.
inline void giveValues(const Values& values, ZqImpVarList* list) {
    const std::int32_t count = list->api->count(list);
    for (std::int32_t i = 0; i < count; ++i) {
        const auto it = values.constFind(fromU16(list->api->name(list, i)));
        if (it == values.constEnd())
            continue;
        const std::u16string v = it.value().toStdU16String();
        list->api->setValue(list, i, v.c_str());
    }
}

} // namespace zq::posting::plugin
