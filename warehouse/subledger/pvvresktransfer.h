#pragma once

#include "ledger/maindata/reskwriter.h"

#include <QString>

#include <functional>

namespace zq::db {
class DataSet;
class Transaction;
} // namespace zq::db
namespace zq::posting {
class TdmPvvImport;
}
namespace zq::util {
class UserDialogs;
}

namespace zq::subledger {

class TdmReskontraKanne;

// What a transfer asks of the window over it.
class TPvvReskTransferHost {
public:
    virtual ~TPvvReskTransferHost() = default;
    // The partner list opened on the payer's name, in the list's
    // transaction: the chosen partner's id, -1 when none was chosen (a
    // chosen row with id 0 makes the search start again).
    virtual int PickPartner(const QString& text, zq::db::Transaction& tr) = 0;
    // The company parameter "LAO_RESK_TEH_LIIK" (read at every transfer).
    virtual QString TehLiikKood() = 0;
};

// Files staged bank statement lines into the warehouse sub-ledger: a line
// becomes a receipt, a payment or a debt row of its sub-ledger kind
// (RES_OPT), of the partner its payer's name or reference number leads to.
// Each written line is committed on its own, the sub-ledger row and the
// line's row ids in one commit of the sub-ledger's transaction; a failure
// rolls both transactions back to their last commit and is passed on.
class TPvvReskTransfer {
public:
    // Both modules and the host outlive the transfer; the lines are the
    // staging module's list (quPvvKogu), the current row the line. Without
    // a host no partner is picked and the rows take no transaction type.
    TPvvReskTransfer(zq::posting::TdmPvvImport& pvv, TdmReskontraKanne& resk, zq::util::UserDialogs& dialogs,
                     TPvvReskTransferHost* host = nullptr);

    int GetResOpt() const;
    // Finds the partner and fills the record; false when none was found or
    // chosen.
    bool FillReskData(zq::ledger::TReskDataStruct& data);
    // Writes the current line; true when a row was written and the line
    // updated. Kind 0 is true without writing; kind 7 raises.
    bool KannaRidaReskontrasse();

    // "Reskontrasse": the current line after its checks and questions;
    // true when it was written.
    bool KannaAktiivne();
    // "Kõik reskontrasse": every shown line from the first; lines not to be
    // written are passed over or asked about, No stops the run. True when
    // at least one line was written.
    bool KannaKoik();

private:
    zq::db::DataSet& lines() const;
    int intValue(const char* field) const;
    QString textValue(const char* field) const;
    bool written() const;

    zq::posting::TdmPvvImport& m_pvv;
    TdmReskontraKanne& m_resk;
    zq::util::UserDialogs& m_dialogs;
    TPvvReskTransferHost* m_host;
};

} // namespace zq::subledger
