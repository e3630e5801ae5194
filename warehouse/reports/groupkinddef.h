#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace zq::reports {

// One grouping basis of a group-kind table: where the group key sits in the
// detail rows, how it is named and which tables bring it into a statement.
struct GroupKindDef {
    QString Caption;
    QString DetailKey; // one column, or "source;target" store columns
    QString KeyField;
    QString NameField;
    int NameWidth = 0;
    QString GroupTable;
    QString GroupAlias;
    int KeyType = 0; // 0 number, 1 text, other: date
    int KeyWidth = 0;
    QString ViaTable;
    QString ViaAlias;
    QString ViaKey;
    QString ViaField;
    int NeedsKind = 0;
};

using GroupKindTable = std::vector<GroupKindDef>;

// The fixed tables of the two group classes, in row order (row = kind).
const GroupKindTable& laoGroupKinds();
const GroupKindTable& kassaGroupKinds();

// Warehouse kinds whose meaning the code itself uses.
inline constexpr int kLaoKindTehingud = 1;
inline constexpr int kLaoKindArtikkel = 2;
inline constexpr int kLaoKindArtTarnija = 5;
inline constexpr int kLaoKindLadu = 6;
inline constexpr int kLaoKindPartii = 17;
inline constexpr int kLaoKindRiik = 21;
inline constexpr int kLaoKindRealisLadu = 26;
inline constexpr int kLaoKindKnYhik = 27;
inline constexpr int kLaoKindArtKlass = 30;
inline constexpr int kLaoKindTolliTsoon = 31;
inline constexpr int kKassaKindTehingud = 1;
inline constexpr int kKassaKindKassa = 2;

// The key expression of the item-class kind (30) for the company's default
// item account classes of stocked and non-stocked items.
QString itemClassKeyExpr(int stockedDefault, int nonStockedDefault);

} // namespace zq::reports
