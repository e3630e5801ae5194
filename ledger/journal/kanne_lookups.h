#pragma once

#include "core/db/decimal.h"

#include <QDate>
#include <QString>

#include <functional>

namespace zq::db {
class Transaction;
} // namespace zq::db

namespace zq::ledger {
class TdmZQMainData;
} // namespace zq::ledger

namespace zq::journal {

class TKanneCaches;

// The engine's look-ups of contracts, references, partners, warehouses and
// VAT registrations at a date. They read the company database in the
// engine's transaction, keep what they read in the engine's caches, and
// fall back from the most specific source (a partner location, a warehouse,
// a contract) to the general one (the partner, the company). A date of 0
// (invalid) is the engine's date.
class TKanneLookups {
public:
    using DateOrToday = std::function<QDate(const QDate&)>;

    TKanneLookups(TKanneCaches& caches, zq::ledger::TdmZQMainData& dm, DateOrToday dateOrToday);

    // --- countries and VAT registrations ---
    QString GetOmaRiigiKood(int omaLaduId);
    QString GetPartnerRiigiKood(int partId, int partKohtId);
    QString GetOmaKmkr(int omaLaduId, const QDate& date);
    QString GetPartnerKmkr(int partId, int partKohtId, const QDate& date);
    int IsOmaOss(const QDate& date);
    int IsOmaIoss(const QDate& date);

    // --- partners ---
    int GetPartnerSeotus(int partId, const QDate& date);
    zq::Decimal GetPartnerSoodustus(int partId, int lepingId, const QDate& date);
    int GetDefHkId(int partId, int lepingId, const QDate& date);
    int GetPartnerByAllkonto(int allkontoNr);
    int GetPartnerIsikuTyyp(int partId);
    zq::Decimal GetMyygimaksuMaar(const QString& mmKood);

    // --- contracts and references ---
    int FindLepingByViide(const QString& viide, const QDate& date);
    int GetLepProjektId(int lepingId);
    QString GetLepGraafVal(int lepingId);
    QString GetLepArveVal(int lepingId);
    QString GetLepViiteNr(int lepingId);
    int GetLepOnTarbijakrediit(int lepingId);
    int GetLepOnKrediidiliin(int lepingId);
    QString GetPartnerViitenumber(int partId);
    int FindAddViideInTrans(const QString& viide);
    int GetViiteAllkonto(const QString& viide);

    // --- names for display that the main data modules answer ---
    // (empty code: the current row's field as shown)
    QString GetRiikNimi(const QString& riigiKood, bool rowDefault = true);
    QString GetValuutaNimi();
    // The VAT rate of the code as "country: name"; empty when unknown.
    QString GetKMKoodNimi(const QString& kmKood = {});

private:
    zq::db::Transaction& tr() const;
    QDate dateOf(const QDate& date) const { return m_dateOrToday(date); }
    bool hasTable(const QString& table);
    zq::Decimal partLepSoodustus(int partId, int lepingId, const QDate& date);

    TKanneCaches& m_caches;
    zq::ledger::TdmZQMainData& m_dm;
    DateOrToday m_dateOrToday;
    // The last relation question asked.
    int m_seotusPartId = -1;
    QDate m_seotusKuup;
    int m_seotusVastus = 0;
};

} // namespace zq::journal
