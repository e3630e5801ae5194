#pragma once

#include "ledger/maindata/viide_otsing.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace zq::db {
class Transaction;
}

namespace zq::lookup {

// The close results of the two lists of the reference pick.
enum ViideListResult {
    kViideListOk = 1,       // a row was accepted (QDialog::Accepted)
    kViideListKrVolg = 3,   // references list: "Otsi K&r. võlg"
    kViideListLoetelu = 4,  // open-items list: "&Loetelu"
    kViideListTeineVool = 5 // references list: "Otsi &D.võlg"; open-items list: the other side
};

// What the references list ("Viited") is shown with.
struct TViitedListArgs {
    QString typed; // goes to the id search when all digits, else to the name search
    QString proposedName, proposedViitenumber;
    int allkontoNr = 0;
    bool debtButtons = false; // "Otsi K&r. võlg" and "Otsi &D.võlg" offered
};

// What the open-items list is shown with, and what it answers.
struct TAutoRefListArgs {
    QString typed; // the list's cursor goes to the reference of that id or name
    QString kontoNr, reaVal, kandeVal;
    int allkontoNr = 0;
    zq::Decimal summa; // shown negated for the credit debts
    int mode = 1;      // 1 credit debts, 2 debit debts
    int headId = 0, reaId = 0;
    std::vector<zq::ledger::TViideValikuRida>* valitud = nullptr;
    bool showKoguVolaSaldo = false;
    bool koguVolaSaldo = false;
    QDate kuupaev;
    QString makseSelgitus; // with it the filter panel is shown
};
struct TAutoRefChoice {
    QString arveId, kontoNr, valKood;
    zq::Decimal volg;
    zq::ledger::TViideDimensions dims;
    QString tegevusalaKood, emtakKood;
    bool koguVolaSaldo = false;
};

// The two list windows as the pick runs them; each is made at its first use
// in a pick and kept until the pick ends, so it keeps what the user did in
// it while the user switches between the lists.
class TViitedListWindow {
public:
    virtual ~TViitedListWindow() = default;
    // The close result; key is the chosen ARVE_ID on kViideListOk.
    virtual int Show(const TViitedListArgs& args, QString& key) = 0;
};
class TAutoRefListWindow {
public:
    virtual ~TAutoRefListWindow() = default;
    virtual int Show(const TAutoRefListArgs& args, TAutoRefChoice& choice) = 0;
};
using TViitedListFactory = std::function<std::unique_ptr<TViitedListWindow>(zq::db::Transaction& tr)>;
using TAutoRefListFactory = std::function<std::unique_ptr<TAutoRefListWindow>(zq::db::Transaction& tr)>;

} // namespace zq::lookup
