#pragma once

#include "finance/subledger/omreskmitukontot.h"
#include "finance/subledger_ui/omreskontra_command.h"

#include <QStringList>

class QCheckBox;

#include <memory>

namespace zq::subledger {

class TfmOMReskMintuKontot;

// Makes the credit-control module of the company. The program decides which
// kind the company's set-up needs; without a maker the base module serves.
class ReskMooduliTegija {
public:
    virtual ~ReskMooduliTegija() = default;
    virtual std::shared_ptr<TdmOMReskMitukontot> makeModule(TReskontraContext& context) = 0;
};

// What the two launchers need besides the ledger context: the module's
// maker and the maker of the credit-control window (its probleemiVorm; none:
// the module's own). The modules made keep the window maker.
struct TReskMitukontotContext {
    TReskontraContext& base;
    std::shared_ptr<ReskMooduliTegija> makeModule;
    std::shared_ptr<ReskVormiTegijad> probleemiVorm;
    // The preferences' penalty rate and break days of the problem debtors
    // ("edProbViiviseMaar", "edMurdepunktid"); null: the window's defaults.
    const zq::ledger::TZQPreferences* preferences = nullptr;
    // Boxes that take the place of the two preference boxes of the filter's
    // memory (not owned), when set.
    QCheckBox* saveBox = nullptr;
    QCheckBox* apartBox = nullptr;
};

// The module of the company (or the one given) with the program's window
// makers: the sub-ledger window deletes itself on close and, with place, is
// put into the context's MDI area and shown (the report launch places the
// window it gets itself).
std::shared_ptr<TdmOMReskMitukontot>
MakeReskMitukontotModule(TReskMitukontotContext& context, bool place,
                         std::shared_ptr<TdmOMReskMitukontot> module = {});

// "Ostureskontro mitme võlakontoga" (suund 0) and "Müügireskontro mitme
// võlakontoga" (1) through the shared report launch: the filter, loaded from
// params when given; after OK the module's selection, its head and the
// sub-ledger window. The window, or null when cancelled; an error is passed
// on with the module and window gone.
TfmOMReskMintuKontot* ShowReskMitukontot(TReskMitukontotContext& context, int suund,
                                         const QStringList* params = nullptr);

// The filter's values into the module's selection ("Kõik" history up to the
// end date; an empty end date is today).
void FillReskMitukontotSelection(const class TfmOMResMituKontotFil& filter, TdmOMReskMitukontot& module,
                                 int suund, const QString& dateSeparators);

// The penalty rate of the problem debtors: the preference read as a number
// (comma or point), 0.5 when it is blank.
double ProbleemseViiviseMaar(const QString& preference);

// "Probleemsed võlglased": the sales side sorted by name with debts and
// prepayments, the preferences' rate and break days, and the credit-control
// window with its problems read. The module, or an error with nothing left
// open.
std::shared_ptr<TdmOMReskMitukontot> ShowProbleemsedVolglased(TReskMitukontotContext& context);

} // namespace zq::subledger
