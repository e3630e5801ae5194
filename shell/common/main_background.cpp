/*
 * Reads one program's background settings from the ini file and turns the stored colour number
 * into a QColor; the program's file name ends each key, which keeps the settings of several
 * programs apart.
 */
#include "shell/common/main_background.h"

#include "core/maindata/maindata_ini.h"
#include "core/util/inifile.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace zq::util;
using namespace zq::maindata;

namespace zq::shell {

std::optional<QColor> colorFromStoredValue(const QString& text) {
    bool ok = false;
    // Base 0 lets the prefix choose the number base, so "0x10" gives 16 and "16" gives 16 too.
    const qlonglong v = text.trimmed().toLongLong(&ok, 0);
    if (!ok || v == 0)
        return std::nullopt;
    // The lowest byte is red: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QString programFileBaseName() {
    if (!QCoreApplication::instance())
        return {};
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

TMainBackgroundPrefs readMainBackground(const QString& iniFileName, const QString& programName,
                                        int currentPosition) {
    // The three keys from one reading of the file.
    const auto ini = zq::util::readIniFileOnce(iniFileName);
    const QString section = QString::fromLatin1(kPreferencesSection);
    TMainBackgroundPrefs prefs;
    prefs.color =
        colorFromStoredValue(ini->ReadString(section, QStringLiteral("BkColor_") + programName, {}));
    prefs.imageFile = ini->ReadString(section, QStringLiteral("BkImageFile_") + programName, {});
    prefs.position =
        ini->ReadInteger(section, QStringLiteral("BkImagePosition_") + programName, currentPosition);
    return prefs;
}

} // namespace zq::shell
