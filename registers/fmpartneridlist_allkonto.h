#pragma once

#include <QString>

namespace zq::db {
class Transaction;
}
namespace zq::lookup {
class TdmOtsija;
}

namespace zq::registers {

// Keeps a partner and its sub-account of the customers' group (group 1) in
// step after the partner register saved it: the linked sub-account is
// renamed after the partner, a partner without one gets a new one (or, when
// asked, the one the user picks), and a new reference number is registered
// for the sub-account. Every step commits-retaining the register's
// transaction. No window of its own: the pickers and questions go through
// the lookup broker and the user dialogs.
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
