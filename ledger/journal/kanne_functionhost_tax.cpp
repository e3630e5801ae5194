// The posting-language functions' questions about VAT rates, the company's
// and partners' VAT facts, sales taxes and delivery terms, answered by the
// journal-entry module. A stock document's engine has the warehouse main
// data and its caches; an engine without it reads the same rows with the
// same statements in its own transaction.

#include "ledger/journal/kanne.h"
#include "ledger/journal/kanne_caches.h"
#include "ledger/journal/kanne_konteeri.h"
#include "ledger/journal/kanne_lookups.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"

using zq::ledger::TdmLaduMainData;

namespace zq::journal {

namespace {

using Host = zq::autopost::PostingFunctionHost;

// Cached entries and rows read directly both pass through here, so a caller gets the same fields
// whichever path answered. The rate leaves as a plain double.
Host::KMRate rateOf(const TdmLaduMainData::TKMInfo& info) {
    return Host::KMRate{info.MAAR.toDouble(), info.KOOD, info.RIIGI_KOOD, info.KM_LIIK};
}

// The fields are filled by position, so their order must follow the declaration of TarneTFacts.
Host::TarneTFacts termOf(const TdmLaduMainData::TTarneTInfo& t) {
    return Host::TarneTFacts{t.INCOTERM_KOOD, t.INCOTERM_KOHT, t.TRANSP_LIIK_ID, t.MTAMVV,
                             t.KSEOM,         t.KPKKMS,        t.KAUGMYYK};
}

} // namespace

QDate TKanneFunctionHost::GetMaksustamisKuup(const QDate& date) {
    return m_kanne.GetMaksustamisKuup(date);
}

// With a warehouse module the cache answers with a pointer, null for an unknown id. Without one
// the row is read in the entry's own transaction. Both kinds of miss become nullopt, so the caller
// never sees which path was taken.
std::optional<Host::KMRate> TKanneFunctionHost::GetKMRate(int kmId) {
    if (TdmLaduMainData* ladu = m_kanne.Lookups().LaduMainData()) {
        const TdmLaduMainData::TKMInfo* info = ladu->FindKMInfo(kmId);
        return info ? std::optional(rateOf(*info)) : std::nullopt;
    }
    const auto info = TdmLaduMainData::ReadKMInfo(m_kanne.trKanne(), kmId);
    return info ? std::optional(rateOf(*info)) : std::nullopt;
}

int TKanneFunctionHost::GetKMIdOfKind(const QString& riik, KMKind kind) {
    // The kind is carried over by its number, so KMKind and TKMLiik must keep the same numeric
    // values; reordering one alone would silently pick another kind of rate.
    const auto liik = TdmLaduMainData::TKMLiik(int(kind));
    if (TdmLaduMainData* ladu = m_kanne.Lookups().LaduMainData())
        return ladu->FindKMId(riik, liik);
    // The direct read gets a normalized country: " ee " becomes "EE", and a blank one stands for
    // the company's own country.
    const QString country = riik.trimmed().isEmpty()
                                ? m_kanne.dmZQMainData().GetFirRiigiKood().trimmed().toUpper()
                                : riik.trimmed().toUpper();
    const int id = TdmLaduMainData::ReadKMId(m_kanne.trKanne(), country, liik, zq::Decimal());
    // Nothing found is reported with the country and kind that were searched, and 0 still goes
    // back, so a caller must treat 0 as no rate.
    if (id == 0)
        TdmLaduMainData::ShowKMIdMissing(country, liik, zq::Decimal());
    return id;
}

int TKanneFunctionHost::GetArtKMIdFor(const QString& artId, const QString& riik, int partKohtId, int partId,
                                      const QDate& date) {
    return m_kanne.Lookups().GetArtKMId(artId, riik, partKohtId, partId, date);
}

std::optional<Host::ArtTaxFacts> TKanneFunctionHost::GetArtTaxFacts(const QString& artId, const QDate& date) {
    const ArtData* art = m_kanne.Caches().GetArtData(artId);
    // An article the cache doesn't know ends here, before its VAT exception is looked up for the
    // date.
    if (!art)
        return std::nullopt;
    // The excise flag is stored as a number, and a value other than 0 counts as true.
    return ArtTaxFacts{m_kanne.Lookups().GetArtKmsEri(artId, date), art->ON_AKTSIISIKAUP != 0,
                       art->LADUSTATUD};
}

bool TKanneFunctionHost::IsArtMMVabastusFor(const QString& artId, const QString& mmKood) {
    return m_kanne.Lookups().IsArtMMVabastus(artId, mmKood);
}

double TKanneFunctionHost::GetMyygimaksuMaar(const QString& mmKood) {
    return m_kanne.Lookups().GetMyygimaksuMaar(mmKood).toDouble();
}

std::optional<double> TKanneFunctionHost::GetMaksuKonstant(const QString& kood, const QDate& date) {
    bool found = false;
    const double value = m_kanne.dmZQMainData().GetMaksuKonst(kood, &found, QString(), date);
    // The flag decides, not the value: a constant that is really 0 comes back as 0.0, a missing
    // one as nullopt.
    return found ? std::optional(value) : std::nullopt;
}

// By the date alone: a local midnight made of it would cost a time-zone
// look-up for every row that asks.
bool TKanneFunctionHost::IsRiikEL(const QString& riik, const QDate& date) {
    return m_kanne.dmZQMainData().IsEuRiik(riik, date);
}

QString TKanneFunctionHost::GetRiigiNimi(const QString& riik) {
    return m_kanne.dmZQMainData().GetRiigiNimi(riik, 0);
}

QString TKanneFunctionHost::GetPartnerRiigiKood(int partId, int partKohtId) {
    return m_kanne.Lookups().GetPartnerRiigiKood(partId, partKohtId);
}

QString TKanneFunctionHost::GetOmaKmkr(int omaLaduId, const QDate& date) {
    return m_kanne.Lookups().GetOmaKmkr(omaLaduId, date);
}

QString TKanneFunctionHost::GetPartnerKmkr(int partId, int partKohtId, const QDate& date) {
    return m_kanne.Lookups().GetPartnerKmkr(partId, partKohtId, date);
}

int TKanneFunctionHost::IsOmaOss(const QDate& date) {
    return m_kanne.Lookups().IsOmaOss(date);
}

int TKanneFunctionHost::IsOmaIoss(const QDate& date) {
    return m_kanne.Lookups().IsOmaIoss(date);
}

QString TKanneFunctionHost::GetKaugMyykKmRegNr(const QString& riik, const QDate& date) {
    if (TdmLaduMainData* ladu = m_kanne.Lookups().LaduMainData())
        return ladu->GetKaugMyykKmRegNr(riik, date);
    return TdmLaduMainData::ReadKaugMyykKmRegNr(m_kanne.trKanne(), riik, date);
}

std::optional<Host::OmaLaduTaxFacts> TKanneFunctionHost::GetOmaLaduTaxFacts(int omaLaduId) {
    // An id of 0 or below means that no warehouse is given, and it is answered without asking the
    // cache. The partner, partner place and delivery term questions below keep the same rule.
    if (omaLaduId <= 0)
        return std::nullopt;
    const OmaLaduData* l = m_kanne.Caches().GetOmaLaduData(omaLaduId);
    if (!l)
        return std::nullopt;
    // Filled by position: the three MM_ISIKUTYYP flags stand side by side, so a changed order in
    // the struct could mix them up without a compile error. The code is trimmed so that padding
    // can't spoil a comparison.
    return OmaLaduTaxFacts{l->TOLLITSOONIS,      l->ON_AKTSIISILADU,  l->ON_NOUDMISENI_LADU,
                           l->MM_KOOD.trimmed(), l->MM_ALATES_KUUP,   l->MM_KUNI_KUUP,
                           l->MM_ISIKUTYYP_JUR,  l->MM_ISIKUTYYP_FIE, l->MM_ISIKUTYYP_TARBIJA};
}

std::optional<Host::PartKohtTaxFacts> TKanneFunctionHost::GetPartKohtTaxFacts(int partKohtId) {
    if (partKohtId <= 0)
        return std::nullopt;
    const PartKohtData* k = m_kanne.Caches().GetPartKohtData(partKohtId, 0);
    if (!k)
        return std::nullopt;
    return PartKohtTaxFacts{k->TOLLITSOONIS, k->ON_AKTSIISILADU};
}

std::optional<Host::PartnerTaxFacts> TKanneFunctionHost::GetPartnerTaxFacts(int partId) {
    if (partId <= 0)
        return std::nullopt;
    const PartnerData* p = m_kanne.Caches().GetPartnerData(partId);
    if (!p)
        return std::nullopt;
    return PartnerTaxFacts{p->KM_VABASTUS_TOEND, p->ISIKU_TYYP, p->JAEKLIENT};
}

std::optional<Host::TarneTFacts> TKanneFunctionHost::GetTarneTFacts(int tarneTId) {
    if (tarneTId <= 0)
        return std::nullopt;
    // Same two paths as for VAT rates: a cached pointer or a row read in the entry's transaction,
    // with null or empty turned into nullopt.
    if (TdmLaduMainData* ladu = m_kanne.Lookups().LaduMainData()) {
        const TdmLaduMainData::TTarneTInfo* t = ladu->FindTarneTInfo(tarneTId);
        return t ? std::optional(termOf(*t)) : std::nullopt;
    }
    const auto t = TdmLaduMainData::ReadTarneTInfo(m_kanne.trKanne(), tarneTId);
    return t ? std::optional(termOf(*t)) : std::nullopt;
}

} // namespace zq::journal
