#pragma once

#include <QString>

#include <optional>

namespace zq::db {
class Transaction;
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
    // The role whose users maintain only the pictures and documents of the
    // items, and whose view ("ARTIKLID_" + role + "_VIEW") the list reads.
    QString pictureRoleName;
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
