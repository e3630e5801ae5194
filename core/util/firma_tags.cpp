/*
 * Stores name/value pairs and puts the values in place of "<#...#>" placeholders in a text.
 * SetValue admits only names from the two static lists, and expansion walks those same lists, so a
 * listed name with no value set before expansion is replaced by nothing.
 */
#include "core/util/firma_tags.h"

namespace zq::util {

const QStringList& TFirmaKasutajaTags::firmaTagNames() {
    static const QStringList names{
        QStringLiteral("FIR_KOGUNIMI"),    QStringLiteral("FIR_AADR"),       QStringLiteral("FIR_POSTAADR"),
        QStringLiteral("FIR_KONTORIAADR"), QStringLiteral("FIR_EPOST"),      QStringLiteral("FIR_JUHT_NIMI"),
        QStringLiteral("FIR_JUHT_PERE"),   QStringLiteral("FIR_ALLA_NIMI"),  QStringLiteral("FIR_ALLA_PERE"),
        QStringLiteral("FIR_RAAMV_NIMI"),  QStringLiteral("FIR_RAAMV_PERE"), QStringLiteral("FIR_TEL"),
        QStringLiteral("FIR_FAX"),         QStringLiteral("FIR_WWW_AADR")};
    return names;
}

const QStringList& TFirmaKasutajaTags::kasutajaTagNames() {
    static const QStringList names{QStringLiteral("KAS_NIMI"), QStringLiteral("KAS_PERE"),
                                   QStringLiteral("KAS_TEL"), QStringLiteral("KAS_FAX"),
                                   QStringLiteral("KAS_EPOST")};
    return names;
}

QString TFirmaKasutajaTags::Placeholder(const QString& name) {
    return QStringLiteral("<#") + name + QStringLiteral("#>");
}

void TFirmaKasutajaTags::SetValue(const QString& name, const QString& value) {
    if (!firmaTagNames().contains(name) && !kasutajaTagNames().contains(name))
        return;
    // A name set again overwrites its pair, so each name has at most one and the lookup can stop
    // at the first match.
    for (auto& pair : m_values)
        if (pair.first == name) {
            pair.second = value;
            return;
        }
    m_values.append({name, value});
}

QString TFirmaKasutajaTags::GetFirmaKasutajaTagValue(const QString& name) const {
    for (const auto& pair : m_values)
        if (pair.first == name)
            return pair.second;
    return {};
}

QString TFirmaKasutajaTags::ExpandFirmaKasutajaTags(const QString& text, const QString& fileName) const {
    QString out = text;
    if (!out.contains(QStringLiteral("<#")))
        return out;
    // Each replacement works on the result of the previous ones, so a value that itself contains
    // the placeholder of a later name has that expanded too.
    for (const QStringList* names : {&firmaTagNames(), &kasutajaTagNames()})
        for (const QString& name : *names)
            out.replace(Placeholder(name), GetFirmaKasutajaTagValue(name).trimmed());
    // The file name goes in last and untrimmed, so placeholder text inside it stays as written.
    const QString fileTag = Placeholder(dokFailiNimiTag());
    if (out.contains(fileTag))
        out.replace(fileTag, fileName);
    return out;
}

} // namespace zq::util
