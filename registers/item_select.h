#pragma once

#include "core/db/search_select.h"

#include <QString>

#include <functional>

namespace zq::registers {

// What the items list's statement is built from besides the typed text:
// the source, which computed columns it carries and for which warehouse.
struct TItemSelectState {
    // "ARTIKKEL", or the view of the picture-maintenance role.
    QString SourceName = QStringLiteral("ARTIKKEL");
    // "Näita laojääki ja ostuhinda" was ticked.
    bool ShowStockAndCost = false;
    // ShowStockAndCost and the grid dataset has a LAOJAAK field.
    bool HasStockColumn = false;
    // The company keeps expiry dates of receipts (MAKSE_T_ETTEM_TEHING > 0).
    bool ShowExpiryColumns = false;
    // Own warehouse of the stock and cost columns; 0 or less every warehouse.
    int WarehouseId = 0;
    // 0 every item, 1 only items that are no base item, 2 only base items.
    int BaseItemFilter = 0;
    // The national currency today ("EUR"); our own value, quoted as a literal.
    QString presentationCurrency;
    // The database's collation clause, may be empty.
    QString collate;

    bool isItemTable() const {
        return SourceName.compare(QLatin1String("ARTIKKEL"), Qt::CaseInsensitive) == 0;
    }
};

// The property filter of the list's extra panel.
enum class TArtVarFilterKind {
    None = -1,
    Property = 0,
    RequiredMissing = 1,
    AnyMissing = 2,
    NotAllowedUsed = 3
};

// How the company reads typed texts: a number ("12,5") in its plain form
// ("12.5"), a barcode through the GS1 decoder (an empty answer: as typed).
class TItemSearchTexts {
public:
    virtual QString NormalizeNumber(const QString& text) = 0;
    virtual QString DecodeGtin(const QString& scanned) = 0;

protected:
    ~TItemSearchTexts() = default;
};

struct TArtVarFilter {
    TArtVarFilterKind kind = TArtVarFilterKind::None;
    // "Lisaomadus:": the property type, its kind (0 text, 1 number, 2 yes/no,
    // 3 choice, 4 long text) and value column.
    int tyypId = 0;
    int valueKind = 0;
    QString valueColumn;
    // "määramata", "määratud", "=", "<>", ">=", ">", "<=", "<"; empty: none.
    QString op;
    // The chosen list entry's id for a list kind (listChosen), else the
    // typed text.
    bool listChosen = false;
    int listId = 0;
    QString text;
};

// The typed search of the list. Every text is trimmed here; an empty text adds
// no condition.
struct TItemSearch {
    QString nimi;
    // "Kirjeldus:" (true) also searches the descriptions, "Nimi:" only names.
    bool withDescription = true;
    QString kood, joonKood, artGrupp, artAllGrupp, hankija;
    // dbcbPakendiMaterjal's key: nothing for none, 0 or -2; below 1 "no
    // current packaging"; else that material.
    int pakMatId = 0;
    bool ainultRetseptid = false;
    // The picture panel is shown and exactly one box ticked: 1 olemas, 2 puudub.
    int pictureFilter = 0;
    TArtVarFilter artVar;
    // The typed number of the property filter and the barcode as the company
    // reads them; none: as typed.
    TItemSearchTexts* texts = nullptr;
};

// The columns, source and joins (statement cleared first); the first
// connector is "WHERE". The VAT lookup takes the company country as the
// parameter :FIR_RIIK that the item dataset binds.
void BuildItemSelect(zq::db::SearchSelect& select, const TItemSelectState& state);
// The refresh statement of one row (:ART_ID) for the same columns.
QString BuildItemRefreshSql(const TItemSelectState& state);
// The conditions of the search, each its own line.
void AddItemConditions(zq::db::SearchSelect& select, const TItemSelectState& state,
                       const TItemSearch& search);
// One ordering line, or none, from the list's sort field and direction.
void BuildItemOrderBy(zq::db::SearchSelect& select, const TItemSelectState& state, const QString& sortField,
                      const QString& sortOrder);
// The statement wrapped for "Laos" / "Miinuses" when the stock column is in.
void WrapStockFilter(zq::db::SearchSelect& select, const TItemSelectState& state, bool onHand, bool negative);

// The computed columns the statement carries, in their order.
QStringList itemComputedColumns(const TItemSelectState& state);

} // namespace zq::registers
