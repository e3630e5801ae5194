#pragma once

#include "core/util/dyn_mas.h"
#include "warehouse/reports/arusumdef.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

namespace zq::reports {

using AruSumList = zq::util::TStoredIdDyn_mas<AruSumDef*, QString>;

// The description record: the report head, and the base part of every group.
// It owns its sum columns.
class AruBaas {
public:
    // Defaults and no sums: the state before a record is read.
    AruBaas();
    // Defaults and sumCount sums numbered 0 to sumCount - 1.
    explicit AruBaas(int sumCount);
    virtual ~AruBaas() = default;
    AruBaas(const AruBaas&) = delete;
    AruBaas& operator=(const AruBaas&) = delete;

    virtual void Write(QIODevice& stream) const;
    virtual void Read(QIODevice& stream);
    virtual void Clear();

    void SaveToStream(QIODevice& stream) const { Write(stream); }
    void LoadFromStream(QIODevice& stream) { Read(stream); }

    // Empties the list when asked, then appends the name of every sum.
    void ListSumNames(QStringList& names, bool emptyFirst) const;
    // The largest Index among the sums, -1 without sums.
    int GetMaxSumIndex() const;
    // Fills UsedNames with the distinct upper-cased names the sums' formulas
    // use (the colon joins a group name and a field name into one name).
    void CollectFormulaNames();

    qint32 ReadVersion = -1;
    qint32 Version = 3;
    QString Title;
    QString Name;
    QString DokTypes;
    QString TehLiigid;
    QString Reserved1;
    QString Reserved2;
    QByteArray ReservedBlock;
    AruSumList Sums;
    // Run time only.
    QStringList UsedNames;
    QStringList Values;

protected:
    void clearBase();
};

} // namespace zq::reports
