#pragma once

#include <QString>

namespace zq::db {
class Transaction;
}
namespace zq::lookup {
class TdmOtsija;
}
namespace zq::partners {
class TdmPartnerData;
}

namespace zq::registers {

// A sub-account row of the finance partner list deleted with its partner,
// each optionally replaced: the row's sub-account (allkontoNr) of kontoNr
// and partner (partId, 0 none), and the ones chosen to take their places
// (asendavAllkontoNr -1 and asendavPartId 0 when none was chosen).
struct TAllkontoReplacement {
    QString kontoNr;
    int allkontoNr = 0;
    int partId = 0;
    int asendavAllkontoNr = -1;
    int asendavPartId = 0;
    QString asendavAllkontoNimi;
    // The contract the replaced sub-account's movements without one are
    // linked to; 0 none.
    int asendavLepingId = 0;

    // Something takes the place of what goes.
    bool replacing() const { return asendavAllkontoNr != -1 || (partId != 0 && asendavPartId != 0); }
};

// Keeps a partner and its sub-account of the customers' group (group 1) in
// step after a partner list saved it: the linked sub-account is renamed
// after the partner, a partner without one gets a new one (or, when asked,
// the one the user picks), and a new reference number is registered for the
// sub-account. No window of its own: the pickers and questions go through
// the lookup broker and the user dialogs.
//
// Every step runs on the list's transaction inside a TransactionScope and is
// kept at once: a list keeps its transaction open for its cursor, so the
// step's work is kept with the list's commit that keeps the transaction open
// (and a failed step is undone the same way); a transaction nobody had open
// is the scope's own, committed (or rolled back) when the step ends.
class TPartnerAllkontoSync {
public:
    TPartnerAllkontoSync(zq::lookup::TdmOtsija& broker, zq::db::Transaction& tr);

    QString kontoNr;          // the caller's account of new sub-accounts; empty: the customers' account
    bool alwaysAsk = false;   // the caller wants the sub-account picked, not made
    bool interactive = false; // the user's preference to pick the sub-account of a new partner

    // The customers' account: the group-1 account with the most
    // sub-accounts; empty (after the message) when no account has group 1.
    QString customersKonto();
    // After the partner was saved: its sub-account number, -1 when it has
    // none. lookForLink: an existing partner, whose linked sub-account is
    // renamed; a new one never has a link yet.
    int afterSave(int partId, const QString& fullName, bool lookForLink);
    // Registers the reference number as the partner's invoice reference on
    // the sub-account, when there is a number, a sub-account and the number
    // is not the one the partner had before (previous: null for a new
    // partner, which registers any number).
    void registerViide(const QString& viide, const QString* previous, int allkontoNr, int partId);
    // The "Allkonto" button: after a warning when the partner already has a
    // sub-account, links the one the user picks in the customers' account.
    // True when a link was made.
    bool relink(int partId, const QString& fullName);

    // --- the finance partner list, whose rows are sub-accounts of one
    // account (konto) with their partners ---

    // A new sub-account of konto named nimi, linked to the partner; -1
    // after the database's refusal (shown). Not kept by itself: the step
    // that calls it keeps it.
    int create(int partId, const QString& konto, const QString& nimi);
    // Whether the partner is linked to a sub-account of groups 1 to 3.
    bool hasLink(int partId);
    // A new sub-account as create() makes it, kept at once (a partner
    // chosen without one leaves with it).
    int createKept(int partId, const QString& konto, const QString& nimi);
    // A partner added in the list: its new sub-account of konto, kept, and
    // its reference number registered; any failure undoes the addition's
    // sub-account and passes on.
    int afterAdd(int partId, const QString& konto, const QString& nimi, const QString& viide);
    // A partner changed in the list: its linked sub-account renamed (a new
    // one when it has none), kept, and a changed reference number
    // registered.
    int afterEdit(int partId, const QString& konto, const QString& nimi, const QString& viide,
                  const QString& previousViide);
    // Removes the partner and the sub-account with their replacements by
    // the database procedures. False, with the message shown, when a bare
    // sub-account would take a partner's place, a procedure refuses, or the
    // partner is still used in the warehouse; then nothing of it is kept.
    bool replaceRow(zq::partners::TdmPartnerData& partners, const TAllkontoReplacement& row);

private:
    // The partner's linked sub-account of the customers' group, -1 none.
    int customersLink(int partId);
    // The picker over the customers' account until a sub-account is linked;
    // -1 when nothing can be chosen in it.
    int pickAndLink(int partId, const QString& fullName, const QString& customers);
    QString pick(const QString& fullName, const QString& customers);

    zq::lookup::TdmOtsija& m_broker;
    zq::db::Transaction& m_tr;
};

} // namespace zq::registers
