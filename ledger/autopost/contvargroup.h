#pragma once

#include "core/util/dyn_mas.h"
#include "ledger/autopost/contvariabledesc.h"
#include "ledger/autopost/trowdesc.h"

#include <QIODevice>
#include <QSet>
#include <QString>
#include <QStringList>

namespace zq::autopost {

using ContVariableList = zq::util::TStoredIdDyn_mas<ContVariableDesc*, QString>;
using TRowDescList = zq::util::TStoredIdDyn_mas<TRowDesc*, QString>;

// A group of variables and of the entry rows that use them. The group names
// "HEADER_GROUP" and "SUMMARY_GROUP" mean something to the interpreter only;
// here every group is alike. Keys compare exactly, case included.
class ContVarGroup {
public:
    ContVarGroup() = default;
    explicit ContVarGroup(const QString& name)
        : Name(name) {}
    virtual ~ContVarGroup() = default;
    ContVarGroup(const ContVarGroup&) = delete;
    ContVarGroup& operator=(const ContVarGroup&) = delete;

    // The name, the variable list and the row list. Variables and rows are
    // written in the format of their WriteVersion (the newest by default).
    void SaveToStream(QIODevice& stream) const;
    // Empties both lists first; each count is checked against the bytes left.
    void LoadFromStream(QIODevice& stream);
    // Empty name, every variable and row freed.
    void Clear();
    QString GetKey() const { return Name; }

    // Per variable "VarName<separator>VarLabel".
    void ListVariables(QStringList& list, const QString& separator) const;
    // The VarName of each variable of that DataType; 0 lists all.
    void ListVariableNames(QStringList& list, qint32 dataType) const;
    void ListRowNames(QStringList& list) const;

    // Appends a variable named (and labelled) "UUS_MUUTUJA<n>" with the
    // smallest free n; returns its position.
    int NewVariable();
    // Inserts a row named "UUS_RIDA<n>" at position (appended when negative
    // or past the end); returns the position it took.
    int NewRow(int position);

    ContVariableDesc* FindContVariable(const QString& name) const { return Variables.FindObject(name); }
    TRowDesc* FindRowDesc(const QString& name) const { return Rows.FindObject(name); }

    // Same name, and the same variables and rows in the same order.
    bool sameContent(const ContVarGroup& other) const;

    QString Name;
    ContVariableList Variables;
    TRowDescList Rows;
};

// The first "<prefix><n>" for n = 1 ... 9999 that is no key of list;
// "<prefix>9999" when all are taken.
template <typename List> QString freshItemName(const List& list, const QString& prefix) {
    constexpr int kLastNumber = 9999;
    QSet<QString> taken;
    for (int i = 0; i < list.Count(); ++i)
        taken.insert(list.KeyOf(list.Get(i)));
    for (int n = 1; n < kLastNumber; ++n) {
        const QString candidate = prefix + QString::number(n);
        if (!taken.contains(candidate))
            return candidate;
    }
    return prefix + QString::number(kLastNumber);
}

} // namespace zq::autopost
