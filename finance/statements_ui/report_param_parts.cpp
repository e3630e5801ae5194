/*
 * Shared pieces of the parameter dialogs: two preference lookups that fall back to defaults
 * without preferences, and two builders for dialog parts. The widgets are created under the given
 * parent, which owns them.
 */
#include "finance/statements_ui/report_param_parts.h"

#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "ui/framework/fraruparamsmem.h"
#include "ui/framework/window_services.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QStringList>

namespace zq::statements {

using zq::util::_;

bool kujuParamsRemembered(const zq::ledger::TZQPreferences* preferences) {
    const QString name = QStringLiteral("cbSalvKujAru");
    return preferences ? preferences->ReportPreference(name)
                       : zq::ledger::TZQPreferences::ReportPreferenceDefault(name);
}

QString preferenceDateSeparators(const zq::ledger::TZQPreferences* preferences) {
    return preferences ? preferences->DateSeparators() : QStringLiteral(".:/-,");
}

// The buttons share one parent, so Qt lets only one be checked at a time.
QGroupBox* makeRoundingGroup(QWidget* parent) {
    auto* group = new QGroupBox(_("Ümardamis&täpsus"), parent);
    group->setObjectName(QStringLiteral("rgYmardTapsus"));
    auto* radios = new QHBoxLayout(group);
    const QStringList items{QStringLiteral("0,01"), QStringLiteral("1,00"), QStringLiteral("1 000")};
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], group);
        // The index is part of the object name, from rgYmardTapsus0 for 0,01 to rgYmardTapsus2 for
        // 1 000, so changing the order of items changes which name means which precision.
        b->setObjectName(QStringLiteral("rgYmardTapsus") + QString::number(i));
        b->setChecked(i == 0);
        radios->addWidget(b);
    }
    return group;
}

// Callers must expect null, both without a main data module and when its central database is not
// attached.
zq::ui::TfrAruParamsMem* makeParamSetFrame(QWidget* parent, zq::ui::TWindowServices& services) {
    zq::maindata::TdmMainData* dm = services.dmMainData;
    if (!dm || !dm->GetKeskbaas().isAttached())
        return nullptr;
    auto* frame =
        new zq::ui::TfrAruParamsMem(dm->GetKeskbaas(), {dm->GetFirKood(), QString(), dm->IsAdmin()}, parent);
    frame->setObjectName(QStringLiteral("frAruParamsMem1"));
    frame->useCompanySettings(services);
    return frame;
}

} // namespace zq::statements
