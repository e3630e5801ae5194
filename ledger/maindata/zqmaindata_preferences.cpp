/*
 * Answers each question by opening the ini file anew, so the object holds nothing but the file
 * name and a saved change counts from the next call. The getters pass their key and default to
 * Read, the check boxes by way of Checked, which turns the text into yes or no.
 */
#include "ledger/maindata/zqmaindata_preferences.h"

#include "core/maindata/maindata_ini.h"
#include "core/util/inifile.h"

using namespace zq::util;
using namespace zq::maindata;

namespace zq::ledger {

bool TZQPreferences::ReportPreferenceDefault(const QString& control) {
    return control != QLatin1String("cbLaoAruandedEraldi") &&
           control != QLatin1String("cbSaldoTeatisteOtsing");
}

TZQIniPreferences::TZQIniPreferences(QString iniFileName)
    : m_iniFileName(std::move(iniFileName)) {}

// The main file's name is asked for at each read rather than stored by the constructor.
QString TZQIniPreferences::FileName() const {
    return m_iniFileName.isEmpty() ? GetMainIniFileName() : m_iniFileName;
}

QString TZQIniPreferences::Read(const QString& key, const QString& def) const {
    return TUTF8IniFile(FileName()).ReadString(QString::fromLatin1(kPreferencesSection), key, def);
}

// The default travels as text, so a missing key goes through the same parsing as a stored value. "
// TRUE ", "1" and "-1" are checked; "0" and "yes" are not, even when def is true.
bool TZQIniPreferences::Checked(const QString& key, bool def) const {
    const QString text = Read(key, def ? QStringLiteral("true") : QStringLiteral("false")).trimmed();
    if (text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool number = false;
    const int value = text.toInt(&number);
    return number && value != 0;
}

QString TZQIniPreferences::DateSeparators() const {
    return Read(QStringLiteral("edDateSep"), QStringLiteral(".:/-,"));
}

bool TZQIniPreferences::AadrJupitamineKohustuslik() const {
    return Checked(QStringLiteral("cbAadrJupitamineKohustuslik"));
}

bool TZQIniPreferences::AadrAnalyysiJupitaKohe() const {
    return Checked(QStringLiteral("cbAadrAnalyysiJupitaKohe"));
}

bool TZQIniPreferences::AadrAnalyysiJupitaKoheEE() const {
    return Checked(QStringLiteral("cbAadrAnalyysiJupitaKoheEE"));
}

bool TZQIniPreferences::InteraktPartAK() const {
    return Checked(QStringLiteral("cbInteraktPartAK"));
}

bool TZQIniPreferences::AutoSelgitus() const {
    return Checked(QStringLiteral("cbAutoSelgitus"), true);
}

bool TZQIniPreferences::SelgitusLopust() const {
    return Checked(QStringLiteral("cbSelgitusLopust"), true);
}

bool TZQIniPreferences::TasakaalValesti() const {
    return Checked(QStringLiteral("cbTasakaalValesti"));
}

// The default "365" covers a missing key; text that can't be used gives 0 instead, so "30" gives
// 30 and "abc" or "-5" gives 0.
int TZQIniPreferences::HoiatusePaevi() const {
    bool number = false;
    const int days = Read(QStringLiteral("edPaevi"), QStringLiteral("365")).trimmed().toInt(&number);
    return number && days > 0 ? days : 0;
}

int TZQIniPreferences::PvvPartnNimiKordus() const {
    bool number = false;
    const int n = Read(QStringLiteral("edPvvPartnNimiKordus"), QStringLiteral("3")).trimmed().toInt(&number);
    return number && n > 0 ? n : 3;
}

QString CommitAfterEachRowKey(int kind) {
    switch (kind) {
    case 1:
        return QStringLiteral("cbKPAP");
    case 2:
        return QStringLiteral("cbLdPAP");
    case 3:
        return QStringLiteral("cbRdPAP");
    default:
        return {};
    }
}

// A kind without a key is answered before the ini file is read.
bool TZQIniPreferences::CommitAfterEachRow(int kind) const {
    const QString key = CommitAfterEachRowKey(kind);
    return !key.isEmpty() && Checked(key);
}

bool TZQIniPreferences::ReportPreference(const QString& control) const {
    return Checked(control, ReportPreferenceDefault(control));
}

} // namespace zq::ledger
