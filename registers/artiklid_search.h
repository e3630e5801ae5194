#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace zq {
class Decimal;
}
namespace zq::db {
class Transaction;
}
namespace zq::maindata {
class TAttdFileOpener;
}

namespace zq::registers {

// The warehouse lookups as the items list uses them for "Laojääk" and
// "Hinnad": the program's lookup broker implements it; the list finds it
// behind the broker it was given (no viewer: the buttons do nothing).
class TArtStockViewer {
public:
    virtual ~TArtStockViewer() = default;
    // The item's stock per warehouse, positioned on laduId (-1: none).
    virtual void ShowArtLaojaagid(const QString& artId, zq::db::Transaction* tr, int laduId) = 0;
    // Every price of the item.
    virtual void ShowArtHinnad(const QString& artId, zq::db::Transaction* tr) = 0;
    // The workstation's default warehouse ("Töökoha vaikimisi ladu:"), -1
    // when it is no number.
    virtual int DefaultLaduId() const { return -1; }
};

// What the items lists remember for the rest of the program run: one value
// for every list (the program's start-up gives its one instance to them).
struct TArtiklidListMemory {
    bool naitaLaojaaki = false;
    int kirjeldusNimiValik = 0;
    int width = 0, height = 0;
    bool propertyPanelOpen = false;
};

// What the item card asks of the warehouse program (windows of a higher
// layer); the program's start-up implements it and the items list hands it
// to every card it opens, the card to its pages. None, the card offers
// nothing of it.
class TArtikkelCardHooks {
public:
    virtual ~TArtikkelCardHooks() = default;
    // The item's stock per warehouse (Ctrl+J), with the workstation's
    // default warehouse (-1 when none).
    virtual void ShowArtLaojaagid(const QString& artId, zq::db::Transaction* tr, int laduId) = 0;
    virtual int DefaultLaduId() = 0;
    // The item-warehouse quantities window: whether one is open already,
    // and the window for the item (code, name, unit) shown modally; true
    // when it closed with OK, its total minimum in totalMin.
    virtual bool ArtLaduKogusedOpen() = 0;
    virtual bool EditArtLaduKogused(const QString& artId, const QString& nimi, const QString& yhik,
                                    zq::Decimal& totalMin) = 0;
    // The workstation's default warehouse as the preferences hold it, the
    // search text of "Lisa" on the locations page.
    virtual QString DefaultLadu() = 0;
    // The document page's window for the current row or a new one; false
    // (the default) when the program has none: the page opens its own.
    virtual bool EditDocument(bool /*insert*/) { return false; }
    // Opens the documents and pictures; none (the default): the desktop's
    // handler.
    virtual zq::maindata::TAttdFileOpener* FileOpener() { return nullptr; }
};

// What the items list hands to the item card it opens and keeps back from
// it: "Hoia avatud" (the card stays open after "Salvesta"; the next card
// starts as the last one left it) and whether the list runs in a
// transaction of its own, which a card closed without OK rolls back.
struct TArtikkelCardMemory {
    bool keepOpen = false;
    bool listOwnsTransaction = false;
    zq::db::Transaction* transaction = nullptr;
    bool insert = false;
};

// The two properties in which a deleted item and its replacement are
// compared before the replacement: stocked and the extra-cost option.
struct TArtReplaceFacts {
    int ladustatud = 0;
    int lisakuluOpt = 0;
};

// The facts of the item, none for an unknown code.
std::optional<TArtReplaceFacts> readArtReplaceFacts(zq::db::Transaction& tr, const QString& artId);

// The properties of self in which it differs from other ("ladustatud: JAH
// (kaup)", "lisakulu artikkel: EI" ...), joined by ", "; empty when none.
QString artDifferenceText(const TArtReplaceFacts& self, const TArtReplaceFacts& other);

// The last question before an item is replaced everywhere and deleted.
QString replaceQuestionText(const QString& code, const QString& name, const TArtReplaceFacts& facts,
                            const QString& newCode, const QString& newName, const TArtReplaceFacts& newFacts);

} // namespace zq::registers
