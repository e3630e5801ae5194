#pragma once

#include <QString>
#include <QStringList>

namespace zq::finance {

class TfmMain;

// "Tütarettevõtjate aktsiad ja osad (lisa 8)" ("XBRL_LISA_8") and
// "Sidusettevõtjate aktsiad ja osad (lisa 9)" ("XBRL_LISA_9"): without a
// comparison period both comparison dates are the day before the period.
void ShowTytarSidusAru(TfmMain& main, const QString& code, QStringList* params = nullptr);

// "Seotud osapooled (lisa 43)" ("XBRL_LISA_43"); also run without a dialog
// by the statements' value cache for a formula that refers to its totals.
void ShowSeotudOsapooled(TfmMain& main, QStringList* params = nullptr);

} // namespace zq::finance
