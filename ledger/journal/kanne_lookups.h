#pragma once

#include "core/db/decimal.h"
#include "ledger/journal/kanne_broker.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace zq::db {
class Query;
class Transaction;
} // namespace zq::db

namespace zq::ledger {
class TdmZQMainData;
} // namespace zq::ledger

namespace zq::ledger {
class TdmLaduMainData;
} // namespace zq::ledger

namespace zq::journal {

class TKanneCaches;
class ArtData;

// The engine's look-ups of contracts, references, partners, warehouses and
// VAT registrations at a date. They read the company database in the
// engine's transaction, keep what they read in the engine's caches, and
// fall back from the most specific source (a partner location, a warehouse,
// a contract) to the general one (the partner, the company). A date of 0
// (invalid) is the engine's date.
class TKanneLookups {
public:
    using DateOrToday = std::function<QDate(const QDate&)>;

    // broker (not owned, may be null) answers the look-ups the engine's
    // caches cannot; none: nothing is found or chosen and nobody is asked.
    TKanneLookups(TKanneCaches& caches, zq::ledger::TdmZQMainData& dm, DateOrToday dateOrToday,
                  TKanneBroker* broker);
    ~TKanneLookups();
    TKanneLookups(const TKanneLookups&) = delete;
    TKanneLookups& operator=(const TKanneLookups&) = delete;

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

    // --- items and partners (kanne_lookups_items.cpp) ---
    // The item's VAT rate in the country (empty: the company's) for the
    // partner's location or the partner on the date: from the item's rate
    // list when an entry covers it, else from the database; with none the
    // user is asked to choose one ("Kas soovite määrata?"), which is then
    // stored for the item. 0 when the item is not found or none is chosen.
    int GetArtKMId(const QString& artId, const QString& riik, int partKohtId, int partId, const QDate& date);
    // The rates GetArtKMId(code, riik, 0, 0, date) would read from the
    // database for the cached items of the codes, read for a hundred items
    // a statement and kept on the items as it keeps them: the lines of a
    // document of thousands of items. Items without a rate there are left
    // to GetArtKMId (which may ask the user).
    void PreloadArtKMIds(const QStringList& codes, const QString& riik, const QDate& date);
    // The VAT sub-region of the location's address, else of the partner's;
    // 0 when neither has an address.
    int GetKMSubregion(int partId, int partKohtId);
    // The partner's sub-account in the account, made when missing; -1 when
    // the account is empty, the partner is not found or none can be had.
    int GetPartnerAllkonto(int partId, const QString& kontoNr);
    int GetPartnerKeel(int partId);
    QString GetArtNimiPartnerile(const QString& artId, int partId);
    double GetArtNetoKaal(const QString& artId);
    double GetArtBrutoKaal(const QString& artId);
    bool IsArtLadustatud(const QString& artId);
    // The item's own account class, else the default one for stocked or
    // other items; 0 when the item is not found or no class applies.
    int GetArtKontKlass(const QString& artId);
    int GetArtArvestusMeetod(const QString& artId);
    int IsArtAktsiisikaup(const QString& artId);
    int GetArtKmsEri(const QString& artId, const QDate& date);
    // Whether the item is exempt from the local sales tax of the code.
    bool IsArtMMVabastus(const QString& artId, const QString& mmKood);

    using TKMMaarValik = zq::journal::TKMMaarValik;
    // While one lives, an item without a rate is not asked about (no rate
    // is chosen and nothing is shown), as in an engine that asks nobody;
    // scopes nest.
    class TKMMaarQuiet {
    public:
        explicit TKMMaarQuiet(TKanneLookups& lookups)
            : m_lookups(lookups) {
            ++m_lookups.m_kmMaarQuiet;
        }
        ~TKMMaarQuiet() { --m_lookups.m_kmMaarQuiet; }
        TKMMaarQuiet(const TKMMaarQuiet&) = delete;
        TKMMaarQuiet& operator=(const TKMMaarQuiet&) = delete;

    private:
        TKanneLookups& m_lookups;
    };
    // Whether an item without a rate is asked about now: a broker is there
    // and no TKMMaarQuiet lives.
    bool AsksKMMaar() const { return m_broker && m_kmMaarQuiet == 0; }
    // The warehouse main data: it stores a chosen rate for the item and
    // knows the default account classes. Not owned; nullptr: a chosen rate
    // is stored in the engine's transaction and no default class applies.
    void SetLaduMainData(zq::ledger::TdmLaduMainData* ladu) { m_ladu = ladu; }
    // How many times the database was asked for an item's rate (the rate
    // lists answer the rest).
    int ArtKMMaarQueries() const { return m_artKmMaarQueries; }

    // --- names for display that the main data modules answer ---
    // (empty code: the current row's field as shown)
    QString GetRiikNimi(const QString& riigiKood, bool rowDefault = true);
    QString GetValuutaNimi();
    // The VAT rate of the code as "country: name"; empty when unknown.
    QString GetKMKoodNimi(const QString& kmKood = {});

    // --- partners of imported data ---
    // The broker that answers what the engine cannot; nullptr when none.
    TKanneBroker* Broker() const { return m_broker; }
    // The warehouse main data given by SetLaduMainData (it finds and makes
    // the partners of imported data); nullptr when none was given.
    zq::ledger::TdmLaduMainData* LaduMainData() const { return m_ladu; }

private:
    zq::db::Transaction& tr() const;
    QDate dateOf(const QDate& date) const { return m_dateOrToday(date); }
    bool hasTable(const QString& table);
    zq::Decimal partLepSoodustus(int partId, int lepingId, const QDate& date);

    TKanneCaches& m_caches;
    zq::ledger::TdmZQMainData& m_dm;
    DateOrToday m_dateOrToday;
    TKanneBroker* m_broker;
    int m_kmMaarQuiet = 0;
    int addArtKMKood(const QString& artId, const QString& kmKood);
    zq::ledger::TdmLaduMainData* m_ladu = nullptr;
    int m_artKmMaarQueries = 0;
    // The company database can tell the next start of an item's rate
    // (unknown until asked).
    std::optional<bool> m_kmNextDates;
    std::unique_ptr<zq::db::Query> m_quArtKmMaar, m_quArtMMVabast, m_quArtKmMaarMany;
    // What the database gave for an item's rate on a day (GET_ART_KM_MAAR).
    struct TArtKmMaarFound {
        int kmId = 0, rowId = 0, subregion = 0;
        QDate alates, nextAlates;
    };
    // A row of GET_ART_KM_MAAR's columns in its order (no next date: no end).
    static TArtKmMaarFound foundKmMaar(zq::db::Query& q);
    bool nextKmDatesWanted();
    // Keeps the found rate in the item's list as covering day (up to the day
    // before the next rate when the next dates are read); its KM_ID.
    int keepArtKMId(ArtData& art, const QString& riik, int subregion, const QDate& day,
                    const TArtKmMaarFound& found);
    // The last relation question asked.
    int m_seotusPartId = -1;
    QDate m_seotusKuup;
    int m_seotusVastus = 0;
};

} // namespace zq::journal
