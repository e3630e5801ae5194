#include "core/maindata/maindata_ini.h"

#include "core/util/inifile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QString GetProgramDir() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString GetMainIniFileName() {
    const QString env = qEnvironmentVariable("ZQ_INI");
    if (!env.isEmpty())
        return env;
    return GetProgramDir() + u'/' + QString::fromLatin1(kMainIniName);
}

bool IsValidFirKood(const QString& firKood) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_-]{1,5}$"));
    return re.match(firKood.trimmed()).hasMatch();
}

QString GetFirmaIniFileName(const QString& firKood) {
    if (!IsValidFirKood(firKood))
        return {};
    QString code = firKood.trimmed();
    if (code.size() == 3 || code.size() == 4)
        code = code.leftJustified(5, u' ');
    // Beside the program's ini: an installed program's own folder is not the
    // user's to write, and ZQ_INI moves both files together.
    return QFileInfo(GetMainIniFileName()).absolutePath() + u'/' + code + QStringLiteral("ini.ini");
}

TMainIniSettings ReadMainIniSettings(const TCustomUtf8IniFile& ini) {
    const QString s = QString::fromLatin1(kMainSection);
    TMainIniSettings m;
    m.mainServer = ini.ReadString(s, QStringLiteral("MainServer"), {}).trimmed();
    m.mainDatabase = ini.ReadString(s, QStringLiteral("MainDatabase"), {}).trimmed();
    m.mainCS = ini.ReadString(s, QStringLiteral("MainCS"), {}).trimmed();
    m.dataDir = ini.ReadString(s, QStringLiteral("DataDir"), {}).trimmed();
    m.encodedDbNames = ini.ReadInteger(s, QStringLiteral("EncodedDbNames"), 1);
    m.checkUpdates = ini.ReadInteger(s, QStringLiteral("CheckUpdates"), 1);
    return m;
}

TMainIniSettings ReadMainIniSettings(const QString& iniFileName) {
    TUTF8IniFile ini(iniFileName);
    return ReadMainIniSettings(ini);
}

QString JoinDbPath(const QString& folder, const QString& name) {
    if (folder.isEmpty())
        return name;
    if (name.isEmpty())
        return folder;
    const bool folderEnds = folder.endsWith(u'/') || folder.endsWith(u'\\');
    const bool nameStarts = name.startsWith(u'/') || name.startsWith(u'\\');
    if (folderEnds && nameStarts)
        return folder + name.mid(1);
    if (folderEnds || nameStarts)
        return folder + name;
    return folder + u'/' + name;
}
