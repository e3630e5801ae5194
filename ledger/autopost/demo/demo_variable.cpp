/*
 * Appends variables and rows to the groups of demo descriptions and returns a reference to each,
 * so the caller sets the remaining fields in place.
 */
#include "ledger/autopost/demo/demo_variable.h"

#include "ledger/autopost/contvargroup.h"
#include "ledger/autopost/contvariabledesc.h"
#include "ledger/autopost/trowdesc.h"

namespace zq::autopost::demo {

ContVariableDesc& addDemoVariable(ContVarGroup& group, const QString& name, const QString& label, int type) {
    auto* var = new ContVariableDesc;
    var->VarName = name;
    var->VarLabel = label;
    var->DataType = type;
    group.Variables.Add(var);
    return *var;
}

TRowDesc& addDemoRow(ContVarGroup& group, const QString& name, const QString& konto) {
    // NewRow returns an index, so Get is needed to reach the row.
    TRowDesc& row = *group.Rows.Get(group.NewRow(-1));
    row.ReaNimi = name;
    row.Konto = konto;
    return row;
}

} // namespace zq::autopost::demo
