#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace zq::txprinter {

// A text setting offered together with its list of choices (a printer name
// with the printers, a field name with the dataset's fields), through three
// callbacks of its owner.
class TEStringWrap {
public:
    using TEGetString = std::function<QString()>;
    using TESetString = std::function<void(const QString& Value)>;
    using TEGetList = std::function<void(QStringList& Value)>;

    // Reads the current text through the getter.
    TEStringWrap(QString displayName, TEGetString get, TESetString set, TEGetList list);

    // The getter's text when there is one, else the text last seen.
    QString GetString();
    void SetString(const QString& Value);
    // The owner's choices; an empty list when it offers none.
    void GetList(QStringList& Value) const;
    const QString& GetDisplayName() const { return m_displayName; }

private:
    QString m_displayName;
    QString m_text;
    TEGetString m_get;
    TESetString m_set;
    TEGetList m_list;
};

} // namespace zq::txprinter
