#include "ui/framework/export_job.h"

#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/hdatatxtexport.h"

#include <set>

using namespace zq::util;

using zq::db::DataSet;

namespace zq::ui {

void TxtExportJob::addMasterChain(const DataSet& detail) {
    std::set<const DataSet*> seen{&detail};
    for (DataSet* ds = detail.masterDataSet(); ds && !seen.count(ds); ds = ds->masterDataSet()) {
        seen.insert(ds);
        if (!m_entries.AddDataSet(ds, QString(), true, true, false))
            break;
    }
    m_listChanged = true;
}

bool TxtExportJob::check(bool& resetAfter) const {
    if (m_entries.isEmpty() || !m_entries.at(0).dataSet) {
        getUserDialogs().ShowMessage(MessageKind::Warning, _("Andmekogum valimata"), QString());
        return false;
    }
    if (m_entries.at(0).dataSet->isActive())
        return true;
    for (int i = 1; i < m_entries.count(); ++i) {
        const DataSet* ds = m_entries.at(i).dataSet;
        if (ds && ds->isActive()) {
            resetAfter = true;
            return true;
        }
    }
    getUserDialogs().ShowMessage(MessageKind::Warning, _("Andmekogum valimata või tühi"), QString());
    return false;
}

std::pair<int, int> TxtExportJob::checkedLevels(const TxtExportSetupLists* chosen) const {
    if (!chosen)
        return {std::max(m_entries.count() - 1, 0), 0};
    return chosen->CheckedLevelRange(m_entries.count());
}

void TxtExportJob::reset() {
    m_entries.Reset();
    m_listChanged = true;
    m_emptyDetail = false;
}

void setUpTxtFileExporter(THDataTxtExport& exporter) {
    exporter.DecimalSepar = QLatin1Char(',');
    exporter.DateSepar = QLatin1Char('.');
    exporter.TimeSepar = QLatin1Char(':');
    exporter.FieldSepar = QLatin1Char('\t');
    // A component made later (a window's private module) writes with the
    // separators the user has chosen in this run, not with the defaults.
    if (!initTxtExportSeparators(exporter.FieldSepar, exporter.StringSepar))
        applyChosenTxtSeparators(exporter);
}

void applyChosenTxtSeparators(THDataTxtExport& exporter) {
    const TTxtExportSeparators& s = txtExportSeparators();
    exporter.FieldSepar = s.FieldSep.isNull() ? QLatin1Char('\t') : s.FieldSep;
    exporter.StringSepar = s.StringSep;
    exporter.MemosToOneLineText = s.StringSep.isNull();
}

void resetTxtFileExporter(THDataTxtExport& exporter) {
    exporter.EndSession(false);
    exporter.SetDataSet(nullptr);
    exporter.RemoveAllLinkedDataSets();
    exporter.SetMappings({});
}

} // namespace zq::ui
