#pragma once

#include "finance/statements_ui/fmbaasfil.h"

#include <QString>

class QCheckBox;

namespace zq::ledger {
class TZQPreferences;
}

namespace zq::statements {

// A report's memory of its conditions from the report preferences: the
// report's two switches (read once, when the run starts) or, where the
// caller has them, its own boxes (read when the filter asks), and the
// preference "cbAruFirmaEraldi". Without preferences the switches are the
// preferences window's defaults and the values are kept per company.
class TPreferenceParamMemory : public TReportParamMemory {
public:
    TPreferenceParamMemory(const zq::ledger::TZQPreferences* prefs, const QString& saveName,
                           const QString& apartName, const QCheckBox* saveBox = nullptr,
                           const QCheckBox* apartBox = nullptr);

    bool rememberParams() const override;
    bool keepParamsApart() const override;
    bool paramsPerCompany() const override;

private:
    const zq::ledger::TZQPreferences* m_prefs;
    const QCheckBox* m_saveBox;
    const QCheckBox* m_apartBox;
    bool m_save;
    bool m_apart;
};

} // namespace zq::statements
