#pragma once

#include <QString>

namespace zq::db {
class Field;
class Transaction;
} // namespace zq::db

namespace zq::ledger {

// A country of the central RIIGID, as the country cache keeps it.
struct TRiikInfo {
    QString RIIGI_KOOD, RIIGI_NIMI, RIIGI_NIMI_ENG, RIIGI_ISO_KOOD_3, RIIGI_ISO_NUMBER_3, RIIGI_NIMI_ALIAS,
        RIIGI_NIMI_ENG_ALIAS;
    bool ON_EU = false, ON_SEPA = false, ON_IBAN = false;
};

// Reads one country in tr (started when inactive). By code: the row whose
// RIIGI_KOOD equals riik.RIIGI_KOOD exactly. By name: the first row whose
// upper-cased RIIGI_NIMI, RIIGI_NIMI_ENG, RIIGI_NIMI_ALIAS or
// RIIGI_NIMI_ENG_ALIAS equals the upper-cased input of the same place (an
// empty input adds no condition; all empty finds nothing). On a row every
// field of riik is filled (the code too, by name) and the answer is true;
// without one riik is left as it was. The alias columns are optional in the
// table: where they do not exist they read as empty and are not compared.
bool FindRiik(TRiikInfo& riik, bool byName, zq::db::Transaction& tr);

// The PART_AK_VAST sub-account of the partner in the lowest of groups 1 to
// 3 that links it, read in tr (started when inactive); -1 without a link.
int FindPartnerAllkonto(int partId, zq::db::Transaction& tr);

// What the finance main data module asks of the program's lookup broker.
// The broker installs itself with TdmZQMainData::setLookupBroker.
class TZQLookupBroker {
public:
    virtual ~TZQLookupBroker() = default;
    // Resolves text typed into a lookup column into the column and its
    // companion columns (an empty text clears them).
    virtual void CheckFieldText(zq::db::Field& field, const QString& text, zq::db::Transaction* tr) = 0;
    virtual bool FindRiik(TRiikInfo& riik, bool byName, zq::db::Transaction& tr) {
        return zq::ledger::FindRiik(riik, byName, tr);
    }
    // The partner's linked sub-account in groups 1 to 3 (links only, no
    // search by name); -1 when the partner has none.
    virtual int FindPartnerAllkonto(int partId, zq::db::Transaction& tr) {
        return zq::ledger::FindPartnerAllkonto(partId, tr);
    }
    // Whether a reference number is already in use somewhere the program
    // keeps reference numbers. The finance program keeps them only in the
    // references themselves, which the generator never repeats.
    virtual bool FindByViitenumber(const QString& /*viitenumber*/) { return false; }
};

} // namespace zq::ledger
