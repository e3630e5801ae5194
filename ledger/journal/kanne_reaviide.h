#pragma once

// The references of the journal module's entry rows: the look-up broker's
// dialogs choose a reference or open items for the current row, which takes
// the reference, the open item's account, dimensions and the amount that
// settles the entry; a reference named by a posting run is found or added
// in a transaction of its own.

#include "core/db/decimal.h"
#include "ledger/journal/kanne_viide.h"

#include <QString>

#include <memory>
#include <vector>

class QVariant;

namespace zq::db {
class Query;
class Transaction;
} // namespace zq::db

namespace zq::journal {
class TdmKanne;
}

namespace zq::journal::viide {

class TKanneViide {
public:
    explicit TKanneViide(TdmKanne& kanne);
    ~TKanneViide();
    TKanneViide(const TKanneViide&) = delete;
    TKanneViide& operator=(const TKanneViide&) = delete;

    // The reference dialogs of the current row: the chosen reference and the
    // data of its open item go into the row (only in an entry that is new or
    // being edited), one more row per further open item taken. sideFlag: the
    // document kind is the side whose open items are offered; postFlag: the
    // row is saved after its amount was set.
    void PickViideForRow(const QString& startText, const QString& searchText, bool sideFlag, bool postFlag);
    // The text typed into the row's ARVE_ID: an empty text, or one a program
    // sets under RowTextGuard, is stored as it is; other text is searched.
    void PickRowViide(const QString& text);
    // KANDE_SELGITUS without the document text (document name, number and
    // partner, as the explanations are made of them), ignoring case.
    QString GetSelgitusWithoutDocText();
    // The fields of an open item the current row takes: each one that is
    // given (and, with onlyDiffering, differs from the row's); the country
    // only while the row has none.
    void SetRowDimensions(const TViideDimensions& dims, bool onlyDiffering);

    // The invoice reference of the name, added when missing (LEIA_LISA_VIIDE,
    // in the references' own transaction).
    int LeiaLisaViide(const QString& nimi);
    // The transaction the references are found and added in, apart from the
    // entry's, so that a reference stays when the entry is cancelled.
    zq::db::Transaction& trUusViide() const { return *m_trUusViide; }

private:
    // Debit minus credit over the saved rows of the entry, in base amounts
    // and in row-currency amounts (the latter only meaningful in one
    // currency).
    struct EntryDifference {
        zq::Decimal base, val;
        bool severalCurrencies = false;
    };
    EntryDifference savedRowsDifference();
    zq::Decimal currentRowSaved(bool base) const;
    bool setRowAmount(int pool, const zq::Decimal& summa, const QString& val, const zq::Decimal& open,
                      bool whole, bool& limit);
    void addFurtherItems(const std::vector<TViideValikuRida>& items, bool limit);
    void takePickedReference(const TViideOtsing& r, const QString& arveId, const QVariant& allkontoBefore);

    TdmKanne& m_kanne;
    // Declared after its transaction, so that the statement goes first.
    std::unique_ptr<zq::db::Transaction> m_trUusViide;
    std::unique_ptr<zq::db::Query> m_quUusViide;
};

} // namespace zq::journal::viide
