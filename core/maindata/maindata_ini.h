#pragma once

#include <QString>

namespace zq::util {
class TCustomUtf8IniFile;
}

// The program-wide settings file zqini.ini and the per-company ini files.

namespace zq::maindata {

inline constexpr const char* kMainIniName = "zqini.ini";
inline constexpr const char* kMainSection = "Main";
inline constexpr const char* kPreferencesSection = "PREFERENCES";
inline constexpr const char* kImportDllSection = "IMPORT_DLL";

// The folder of the running program (the current folder without an
// application object).
QString GetProgramDir();
// ZQ_INI when set, else zqini.ini next to the executable.
QString GetMainIniFileName();
inline QString GetIniFileName() {
    return GetMainIniFileName();
}

// A company code is part of file names (ini files, plug-in libraries): only
// letters A-Z/a-z, digits, "_" and "-", 1 to 5 characters after trimming.
bool isValidFirKood(const QString& firKood);
// The company's own ini in the program folder: the code (3 or 4 characters
// padded with blanks to 5) followed by "ini.ini". Empty for an empty or
// invalid code.
QString GetFirmaIniFileName(const QString& firKood);

// Section "Main" of zqini.ini as the connections use it.
struct TMainIniSettings {
    QString mainServer;   // host[/port]; empty: embedded databases in dataDir
    QString mainDatabase; // the central database
    QString mainCS;       // lc_ctype of the connections
    QString dataDir;      // the folder of the company databases
    int encodedDbNames = 1;
    int checkUpdates = 1;
    // The user code of the installation's administrator user (AdminUserCode):
    // the one user who keeps the registers reserved for the administrator.
    QString adminUserCode;
    // The role that maintains only the items' pictures and documents
    // ("PictureRoleName"); empty: none.
    QString pictureRoleName;
};
TMainIniSettings readMainIniSettings(const zq::util::TCustomUtf8IniFile& ini);
TMainIniSettings readMainIniSettings(const QString& iniFileName);

// Why the ini cannot be used, naming the cause (unreadable, binary, UTF-16
// without a byte-order mark, a line that is no ini line); empty when it can,
// or when it does not exist (the first start writes it).
QString mainIniFileProblem(const QString& iniFileName);

// Joins a folder and a file name with exactly one separator between them.
QString joinDbPath(const QString& folder, const QString& name);

} // namespace zq::maindata
