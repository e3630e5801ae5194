/*
 * Passes reads, writes and the list of choices of one text setting to its owner's callbacks, each
 * of which may be absent: without a setter a write is ignored.
 */
#include "core/txprinter/txstringwrap.h"

namespace zq::txprinter {

TEStringWrap::TEStringWrap(QString displayName, TEGetString get, TESetString set, TEGetList list)
    : m_displayName(std::move(displayName))
    , m_get(std::move(get))
    , m_set(std::move(set))
    , m_list(std::move(list)) {
    GetString();
}

QString TEStringWrap::GetString() {
    if (m_get)
        m_text = m_get();
    return m_text;
}

void TEStringWrap::SetString(const QString& Value) {
    if (m_set)
        m_set(Value);
}

void TEStringWrap::GetList(QStringList& Value) const {
    Value.clear();
    if (m_list)
        m_list(Value);
}

} // namespace zq::txprinter
