#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace zq::ui {

// Chooses the finance program's language file at start-up. The files lie in
// the folder "lang" beside the program. "-savelang" as the first parameter
// collects every text the program shows into "zt5_baselanguage.lng" there
// (written when collecting ends, at the latest when this module goes);
// otherwise the key CurrentLanguage of section [Language] of the program's
// own ini file (the program's path with ".ini") names the file to load;
// when it names none, the Estonian captions file DefaultLanguage() that the
// build puts beside every program. A file that is not there leaves the
// built-in texts.
class TLangModuleZt5 : public QObject {
    Q_OBJECT
public:
    // programFile: the program's path; arguments as the program got them
    // (the program's name first).
    TLangModuleZt5(QObject* owner, const QString& programFile, const QStringList& arguments);
    ~TLangModuleZt5() override;

    // The file loaded when the ini names none.
    static QString DefaultLanguage() { return QStringLiteral("zt5_eesti.lng"); }
    // The name carries its own extension ("english.lng").
    void SetLanguage(const QString& fileName);

    const QString& LanguageDir() const { return m_languageDir; }
    const QString& LanguageExt() const { return m_languageExt; }
    const QString& CurrentLanguage() const { return m_currentLanguage; }
    const QString& IniFileName() const { return m_iniFileName; }
    bool SavingBaseFile() const { return m_savingBaseFile; }

private:
    QString m_languageDir;
    QString m_languageExt = QStringLiteral(".lng");
    QString m_currentLanguage;
    QString m_iniFileName;
    bool m_savingBaseFile = false;
};

} // namespace zq::ui
