#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace zq::db {
class Transaction;
}

namespace zq::registers {

// What the item chooser is asked: the typed text, the transaction of the
// caller, and how the item list is to search and what it may offer.
struct TArtikkelPickArgs {
    QString text;
    zq::db::Transaction* transaction = nullptr;
    // The text is searched as a code first (no barcode search for digits).
    bool codeSearch = false;
    // 0 every item, 2 only variants, any other value above 0 only items that
    // are no variant.
    int baseItemMode = 0;
    // A read-only list of its own ("Artikli valik") instead of the register.
    bool lookupList = false;
    QString caption;
    // When given, several rows may be chosen: one line "code=unit" a row.
    QStringList* selection = nullptr;
    // The warehouse whose stock the list shows; 0 or less every warehouse.
    int warehouseId = 0;
};

// The chosen item: its code (empty when nothing was chosen), name, unit and
// bulk-package code.
struct TArtikkelPickResult {
    QString artId, nimi, yhik, hulgiPakKood;
};

// The item chooser a program's lookup broker calls; the item register
// provides it (installWarehousePickers).
using TArtikkelPicker = std::function<QString(const TArtikkelPickArgs& args, TArtikkelPickResult& result)>;

} // namespace zq::registers
