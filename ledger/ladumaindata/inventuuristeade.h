#pragma once

#include <QString>

namespace zq::ledger {

// Shows the notice that the item is in an unfinished stocktaking of the
// warehouse (item code, its name, warehouse id), with the way to the acts.
// The warehouse program's stocktaking commands lend it to the warehouse
// main data module while a company's document types are loaded.
class TInventuurisTeade {
public:
    virtual void ShowInventuurisTeade(const QString& artKood, const QString& artNimi, int laduId) = 0;

protected:
    ~TInventuurisTeade() = default;
};

} // namespace zq::ledger
