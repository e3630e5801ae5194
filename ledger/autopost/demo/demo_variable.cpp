#include "ledger/autopost/demo/demo_variable.h"

#include "ledger/autopost/contvargroup.h"
#include "ledger/autopost/contvariabledesc.h"

namespace zq::autopost::demo {

ContVariableDesc& addDemoVariable(ContVarGroup& group, const QString& name, const QString& label, int type) {
    auto* var = new ContVariableDesc;
    var->VarName = name;
    var->VarLabel = label;
    var->DataType = type;
    group.Variables.Add(var);
    return *var;
}

} // namespace zq::autopost::demo
