/*
 * Answers whether a report's conditions are remembered, kept apart and kept per company. The
 * constructor reads both switches as fallbacks, while a check box, where given, decides at each
 * call.
 */
#include "finance/statements_ui/report_param_memory.h"

#include "ledger/maindata/zqmaindata_preferences.h"

#include <QCheckBox>

namespace zq::statements {

namespace {

bool reportSwitch(const zq::ledger::TZQPreferences* prefs, const QString& name) {
    return prefs ? prefs->ReportPreference(name) : zq::ledger::TZQPreferences::ReportPreferenceDefault(name);
}

} // namespace

// The preferences and boxes are kept as bare pointers and must outlive this object.
TPreferenceParamMemory::TPreferenceParamMemory(const zq::ledger::TZQPreferences* prefs,
                                               const QString& saveName, const QString& apartName,
                                               const QCheckBox* saveBox, const QCheckBox* apartBox)
    : m_prefs(prefs)
    , m_saveBox(saveBox)
    , m_apartBox(apartBox)
    , m_save(reportSwitch(prefs, saveName))
    , m_apart(reportSwitch(prefs, apartName)) {}

// The box wins even when unticked: a stored true with an unticked box gives false.
bool TPreferenceParamMemory::rememberParams() const {
    return m_saveBox ? m_saveBox->isChecked() : m_save;
}

bool TPreferenceParamMemory::keepParamsApart() const {
    return m_apartBox ? m_apartBox->isChecked() : m_apart;
}

// Read afresh at each call, unlike the two switches.
bool TPreferenceParamMemory::paramsPerCompany() const {
    return m_prefs ? m_prefs->ReportPreference(QStringLiteral("cbAruFirmaEraldi")) : true;
}

} // namespace zq::statements
