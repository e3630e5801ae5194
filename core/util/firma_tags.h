#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace zq::util {

// The company and user placeholders of e-mail texts and document file
// names: a name written between "<#" and "#>", replaced by exact,
// case-sensitive comparison.
//
// The values are the open company's and the signed-in user's (the caller
// fills them from the main data module); names the set does not hold stay
// empty.
class TFirmaKasutajaTags {
public:
    // The company names, in list order (14), and the user names (5).
    static const QStringList& firmaTagNames();
    static const QStringList& kasutajaTagNames();
    // "<#" + name + "#>".
    static QString Placeholder(const QString& name);
    static QString dokFailiNimiTag() { return QStringLiteral("DOK_FAILI_NIMI"); }

    // Sets the value of one of the names above; other names are ignored.
    void SetValue(const QString& name, const QString& value);
    // The value of a company or user name; empty for any other name.
    QString GetFirmaKasutajaTagValue(const QString& name) const;
    // Every company and user placeholder (in list order) becomes its
    // trimmed value; then every DOK_FAILI_NIMI placeholder becomes the
    // file name. Placeholders with other names stay.
    QString ExpandFirmaKasutajaTags(const QString& text, const QString& fileName) const;

private:
    QList<QPair<QString, QString>> m_values;
};

} // namespace zq::util
