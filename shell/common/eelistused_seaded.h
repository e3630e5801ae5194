#pragma once

#include "ledger/maindata/zqmaindata_preferences.h"

#include <QHash>
#include <QList>
#include <QString>

#include <map>
#include <memory>

namespace zq::maindata {
class TdmMainData;
}

namespace zq::util {
class TCustomUtf8IniFile;
}

namespace zq::shell {

// Where a preference is kept.
enum class TSeadeKoht {
    Program,     // zqini.ini, section "PREFERENCES"
    Firma,       // the open company's ini file, section "PREFERENCES"
    ProgramMain, // zqini.ini, section "Main" (card terminal)
    FirmaPosXml, // the company ini, "PREFERENCES", the ini's boolean form ("PosXML")
    Scale,       // zqini.ini, section "AutoScales"
    SetupParam   // SETUP_PARAMS of the company database, shared by its users
};

// How a preference's value reads: a check box ("true"/"false"), a text, or
// the index of a radio group or combo box.
enum class TSeadeLiik { Check, Text, Index };

struct TSeadeKirjeldus {
    QString key; // the ini key or PARAM_NAME; also the control's name unless control is set
    TSeadeLiik liik = TSeadeLiik::Check;
    TSeadeKoht koht = TSeadeKoht::Program;
    QString def;       // the default as stored ("true", "", "365" ...)
    QString caption;   // what the window shows
    QString tab;       // the window's tab
    QString control;   // the control's name when it differs from the key
    QStringList items; // the choices of an Index setting
};

// The program's preferences: one object for the whole run, made after the
// login; the preferences window edits it and every other part reads it.
// Keys, defaults and files are those of the preferences window: the
// program-wide ini file, the open company's ini file, and the company-wide
// setup parameters. Missing files or keys give the defaults.
class TEelistusedSeaded : public zq::ledger::TZQPreferences {
public:
    // programName: the running program file's name without folder and
    // extension (the background keys carry it).
    TEelistusedSeaded(zq::maindata::TdmMainData& mainData, QString programName, bool warehouse);

    // Every setting with its key, place, default and caption.
    static QList<TSeadeKirjeldus> kirjeldused(const QString& programName);
    const QList<TSeadeKirjeldus>& Kirjeldused() const { return m_kirjeldused; }
    const TSeadeKirjeldus* Kirjeldus(const QString& keyOrControl) const;

    // The program-wide ini file, and the open company's one (empty while no
    // company is open).
    QString GetMainIniFileName() const;
    QString GetUserIniFileName() const;

    // Reads every setting of the places from its file (or the database).
    void LoadProgram();
    void LoadFirma();
    // The card-terminal settings alone, from both ini files.
    void LoadKaardiTerminal();
    void SaveProgram() const;
    // With no company open the company settings go to the program-wide file.
    void SaveFirma() const;
    // The company-wide settings, written only when changed; only for the
    // administrator role (the database refuses others as well).
    void SaveSetupParams();
    // The user's role in the open company is the installation's
    // administrator role (zq::shell::readRoleSettings).
    bool IsAdminRole() const;

    QString Value(const QString& keyOrControl) const;
    void SetValue(const QString& keyOrControl, const QString& value);
    bool Checked(const QString& keyOrControl) const;
    int Index(const QString& keyOrControl) const;

    // The getters the other parts call.
    int GetHoiatusePaevi() const;
    int GetPvvPartnNimiKordus() const;
    bool IsKaalKasutusel() const;
    bool IsKaardiTerminalOlemas() const { return Checked(QStringLiteral("PosXML")); }
    QString GetPosXMLURL() const { return Value(QStringLiteral("PosXML_URL")); }
    bool IsPosXMLTrace() const { return Checked(QStringLiteral("PosXML_Trace")); }
    bool IsKviitungRullPrinteriga() const { return Checked(QStringLiteral("PosXML_KviitungRullPrinteriga")); }

    // --- zq::ledger::TZQPreferences ---
    QString DateSeparators() const override { return Value(QStringLiteral("edDateSep")); }
    bool AadrJupitamineKohustuslik() const override {
        return Checked(QStringLiteral("cbAadrJupitamineKohustuslik"));
    }
    bool AadrAnalyysiJupitaKohe() const override {
        return Checked(QStringLiteral("cbAadrAnalyysiJupitaKohe"));
    }
    bool AadrAnalyysiJupitaKoheEE() const override {
        return Checked(QStringLiteral("cbAadrAnalyysiJupitaKoheEE"));
    }
    bool AutoSelgitus() const override { return Checked(QStringLiteral("cbAutoSelgitus")); }
    bool SelgitusLopust() const override { return Checked(QStringLiteral("cbSelgitusLopust")); }
    bool TasakaalValesti() const override { return Checked(QStringLiteral("cbTasakaalValesti")); }
    int HoiatusePaevi() const override { return GetHoiatusePaevi(); }
    int PvvPartnNimiKordus() const override { return GetPvvPartnNimiKordus(); }
    bool CommitAfterEachRow(int kind) const override;
    bool ReportPreference(const QString& control) const override { return Checked(control); }
    bool CheckedPreference(const QString& key, bool def) const override {
        return Kirjeldus(key) ? Checked(key) : def;
    }

    bool Warehouse() const { return m_warehouse; }

private:
    // The ini files a run of places reads, each read once for all of them.
    using IniReads = std::map<QString, std::unique_ptr<const zq::util::TCustomUtf8IniFile>>;
    void load(TSeadeKoht koht, IniReads& reads);
    QHash<QString, QString> m_values; // by key
    zq::maindata::TdmMainData& m_mainData;
    QString m_programName;
    bool m_warehouse;
    QList<TSeadeKirjeldus> m_kirjeldused;
};

// A check box's stored text as its state: "true" (any case) or a non-zero
// number is checked; empty, "0" and anything else unchecked.
bool storedChecked(const QString& text);

} // namespace zq::shell
