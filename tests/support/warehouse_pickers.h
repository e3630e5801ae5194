#pragma once

// The pickers the warehouse program's start-up installs in its lookup
// broker: the register lists, classifiers, finance registers, the chart
// kinds, partner lists, the item and term lists, and the program's simple
// pick list. A test that uses it links registers_ui and shell_common_ui.

#include "registers/register_list.h"
#include "registers/register_menu.h"
#include "registers/register_pickers_chart.h"
#include "registers/register_pickers_classifiers.h"
#include "registers/register_pickers_finance.h"
#include "registers/register_pickers_items.h"
#include "registers/register_pickers_partner.h"
#include "shell/common/program_modules.h"
#include "warehouse/maindata/otsijaladu.h"

namespace zq::test {

inline void installWarehouseProgramPickers(zq::warehouse::TdmOtsijaLadu& broker,
                                           zq::ui::TWindowServices& services) {
    zq::registers::installRegisterPickers(broker, services);
    zq::registers::installClassifierPickers(broker, services);
    zq::registers::installFinanceRegisterPickers(broker, services);
    zq::registers::installChartKindPicker(broker, services);
    zq::registers::installPartnerPickers(broker, services);
    zq::registers::installWarehousePickers(broker, broker.ArtikkelPicker, services,
                                           [] { return zq::registers::kModeReadOnly; });
    broker.SimplePickList = zq::shell::simplePickList(services);
}

} // namespace zq::test
