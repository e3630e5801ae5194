#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace zq::shell {

// Background positions of the main window's picture.
enum class TTaustaPaigutus { Center = 0, Tile = 1, Stretch = 2 };

// The main window's background as the preferences window keeps it in section
// "PREFERENCES" of the program-wide ini file, per program file: the keys
// "BkColor_", "BkImageFile_" and "BkImagePosition_" followed by the program
// file's name without folder and extension.
struct TMainBackgroundPrefs {
    // Empty: keep the window's own colour (also for 0 and for text that is no number).
    std::optional<QColor> color;
    QString imageFile;
    int position = int(TTaustaPaigutus::Stretch);
};

// currentPosition is the default of the position key.
TMainBackgroundPrefs readMainBackground(const QString& iniFileName, const QString& programName,
                                        int currentPosition);

// The running program's file name without folder and extension.
QString programFileBaseName();

// A stored colour value (decimal or "0x" hexadecimal) in the Windows layout
// 0x00BBGGRR; nullopt for 0 or a text that is no number.
std::optional<QColor> colorFromStoredValue(const QString& text);

} // namespace zq::shell
