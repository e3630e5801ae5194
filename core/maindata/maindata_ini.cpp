/*
 * Finds the settings files, reads the main one and tells why it cannot be used. The main file's
 * path comes first: the company files are placed in its folder, so moving it moves them too.
 * Reading takes one fixed section into a plain struct, with a default for each missing key. The
 * check works on the raw bytes, in an order that matters: file kind, null bytes, decoding, then
 * line by line. It changes nothing and answers with the first problem found.
 */
#include "core/maindata/maindata_ini.h"

#include "core/util/cp1257.h"
#include "core/util/inifile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

using namespace zq::util;

namespace zq::maindata {

QString GetProgramDir() {
    // applicationDirPath needs the application object; without one Qt has no executable path to
    // give.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString GetMainIniFileName() {
    const QString env = qEnvironmentVariable("ZQ_INI");
    // A variable that is set but empty counts as not set. Its value is used as it stands, with no
    // check that the file exists.
    if (!env.isEmpty())
        return env;
    return GetProgramDir() + u'/' + QString::fromLatin1(kMainIniName);
}

bool isValidFirKood(const QString& firKood) {
    // The whole trimmed code must match, so " AB " passes while "A B", "A/B" and a code of six
    // characters fail. This keeps separators and dots out of the file names built from it.
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]{1,5}")));
    return re.match(firKood.trimmed()).hasMatch();
}

QString GetFirmaIniFileName(const QString& firKood) {
    if (!isValidFirKood(firKood))
        return {};
    QString code = firKood.trimmed();
    // "ABC" gives "ABC  ini.ini" with two blanks and "AB12" gives "AB12 ini.ini" with one; codes
    // of 1, 2 or 5 characters are not padded. Changing this would make existing company files
    // unfindable.
    if (code.size() == 3 || code.size() == 4)
        code = code.leftJustified(5, u' ');
    // Beside the program's ini: an installed program's own folder is not the
    // user's to write, and ZQ_INI moves both files together.
    return QFileInfo(GetMainIniFileName()).absolutePath() + u'/' + code + QStringLiteral("ini.ini");
}

TMainIniSettings readMainIniSettings(const TCustomUtf8IniFile& ini) {
    const QString s = QString::fromLatin1(kMainSection);
    TMainIniSettings m;
    m.mainServer = ini.ReadString(s, QStringLiteral("MainServer"), {}).trimmed();
    m.mainDatabase = ini.ReadString(s, QStringLiteral("MainDatabase"), {}).trimmed();
    m.mainCS = ini.ReadString(s, QStringLiteral("MainCS"), {}).trimmed();
    m.dataDir = ini.ReadString(s, QStringLiteral("DataDir"), {}).trimmed();
    // A missing key means 1 here, the same as the struct's own default; keep the two in step.
    m.encodedDbNames = ini.ReadInteger(s, QStringLiteral("EncodedDbNames"), 1);
    m.checkUpdates = ini.ReadInteger(s, QStringLiteral("CheckUpdates"), 1);
    m.adminUserCode = ini.ReadString(s, QStringLiteral("AdminUserCode"), {}).trimmed();
    m.pictureRoleName = ini.ReadString(s, QStringLiteral("PictureRoleName"), {}).trimmed();
    return m;
}

TMainIniSettings readMainIniSettings(const QString& iniFileName) {
    return readMainIniSettings(*zq::util::readIniFileOnce(iniFileName));
}

QString joinDbPath(const QString& folder, const QString& name) {
    if (folder.isEmpty())
        return name;
    if (name.isEmpty())
        return folder;
    const bool folderEnds = folder.endsWith(u'/') || folder.endsWith(u'\\');
    const bool nameStarts = name.startsWith(u'/') || name.startsWith(u'\\');
    // Both sides bring a separator, so one is dropped: "data/" and "/a.fdb" give "data/a.fdb".
    if (folderEnds && nameStarts)
        return folder + name.mid(1);
    if (folderEnds || nameStarts)
        return folder + name;
    return folder + u'/' + name;
}

namespace {

// UTF-16 text without its mark has a zero in every other byte of its ASCII
// letters.
bool looksLikeUtf16(const QByteArray& bytes) {
    // A sample of at most 400 bytes, cut to an even count so that bytes[i + 1] stays inside the
    // array.
    const qsizetype n = std::min<qsizetype>(bytes.size(), 400) & ~qsizetype(1);
    if (n < 4)
        return false;
    int evenZeros = 0, oddZeros = 0;
    for (qsizetype i = 0; i < n; i += 2) {
        evenZeros += bytes[i] == '\0';
        oddZeros += bytes[i + 1] == '\0';
    }
    const int pairs = int(n / 2);
    // Zeros in the even places mean big-endian, in the odd places little-endian. Four fifths are
    // enough, since letters such as "š" (U+0161) have no zero byte: of 200 pairs, 160 must have
    // their zero on the same side.
    return evenZeros * 10 >= pairs * 8 || oddZeros * 10 >= pairs * 8;
}

QString decodeIniText(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder dec(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                        : QStringConverter::Utf16BE);
        return dec.decode(bytes.mid(2));
    }
    // Plain ASCII also takes the cp1257 way, which gives the same text.
    return isUtf8WithNonAscii(bytes) ? QString::fromUtf8(bytes) : decodeCp1257(bytes);
}

bool isIniLine(const QString& line) {
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#'))
        return true;
    if (t.startsWith(u'['))
        return t.indexOf(u']') > 0;
    // The key needs at least one character: "a=" is accepted, "=a" is not.
    return t.indexOf(u'=') > 0;
}

bool hasControlCharacter(const QString& line) {
    return std::any_of(line.begin(), line.end(),
                       [](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\r'; });
}

} // namespace

QString mainIniFileProblem(const QString& iniFileName) {
    const QFileInfo fi(iniFileName);
    const QString shown = QDir::toNativeSeparators(iniFileName);
    if (!fi.exists())
        return {};
    if (!fi.isFile())
        return QStringLiteral("Seadistusfail '%1' ei ole fail (see on kaust)").arg(shown);
    QFile f(iniFileName);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("Seadistusfaili '%1' ei saa lugeda: %2").arg(shown, f.errorString());
    const QByteArray bytes = f.readAll();
    const bool utf16Mark = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    // Must come before decoding: UTF-16 text with its mark is full of null bytes by nature, but in
    // other encodings a null byte means the file is no usable text.
    if (!utf16Mark && bytes.contains('\0')) {
        if (looksLikeUtf16(bytes))
            return QStringLiteral("Seadistusfail '%1' on UTF-16 kodeeringus ilma baidijärjestuse märgita; "
                                  "salvesta see UTF-8 kodeeringus")
                .arg(shown);
        return QStringLiteral("Seadistusfail '%1' ei ole tekstifail: selles on nullbaite (binaarandmed)")
            .arg(shown);
    }
    const QStringList lines = decodeIniText(bytes).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // Tested before the line's form, so that binary data that happens to contain "=" is still
        // reported as binary.
        if (hasControlCharacter(line))
            return QStringLiteral("Seadistusfail '%1' on rikutud: real %2 on juhtmärke (binaarandmed)")
                .arg(shown)
                .arg(i + 1);
        if (!isIniLine(line))
            return QStringLiteral("Seadistusfail '%1' on rikutud: rida %2 ei ole jaotise päis ega "
                                  "võti=väärtus")
                .arg(shown)
                .arg(i + 1);
    }
    return {};
}

} // namespace zq::maindata
