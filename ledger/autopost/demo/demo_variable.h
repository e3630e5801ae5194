#pragma once

#include <QString>

namespace zq::autopost {
class ContVarGroup;
class ContVariableDesc;
class TRowDesc;
} // namespace zq::autopost

namespace zq::autopost::demo {

// A new variable at the end of the group of a demo posting description: its
// name, label and VarData type; every other setting stays at the defaults of
// a new variable for the caller to set on the one returned.
ContVariableDesc& addDemoVariable(ContVarGroup& group, const QString& name, const QString& label, int type);
// A new row description at the end of the group: its name and account.
TRowDesc& addDemoRow(ContVarGroup& group, const QString& name, const QString& konto);

} // namespace zq::autopost::demo
