// The VAT, sales-tax and delivery-term functions of the posting language:
// VAT rates and the fixed kinds of a country, the rate of a sale, the local
// sales tax, tax constants, the company's and the partner's VAT facts and
// the customs and VAT flags of a delivery term.

#include "core/maindata/maindata.h"
#include "core/util/date_text.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/autopost/postingfunctions_impl.h"

using zq::util::EZQError;

namespace zq::autopost {

// taxDateOf hands over a null date when its argument is missing or invalid, so this is where such
// a call gets its day.
QDate PostingFunctionHost::GetMaksustamisKuup(const QDate& date) {
    return GetDateOrToday(date);
}

// No rate is found here for any id: kmMaar then gives 0.0, kmKood an empty text and kmLiik 0.
std::optional<PostingFunctionHost::KMRate> PostingFunctionHost::GetKMRate(int) {
    return std::nullopt;
}

// 0 means that the country has no rate of this kind. setKmIdText turns it into NULL, and SaleKMId
// goes on to the item's own rate when a rule asked for the kind.
int PostingFunctionHost::GetKMIdOfKind(const QString&, KMKind) {
    return 0;
}

int PostingFunctionHost::GetArtKMIdFor(const QString&, const QString&, int, int, const QDate&) {
    return 0;
}

std::optional<PostingFunctionHost::ArtTaxFacts> PostingFunctionHost::GetArtTaxFacts(const QString&,
                                                                                    const QDate&) {
    return std::nullopt;
}

bool PostingFunctionHost::IsArtMMVabastusFor(const QString&, const QString&) {
    return false;
}

double PostingFunctionHost::GetMyygimaksuMaar(const QString&) {
    return 0;
}

// An empty optional differs from a rate of 0: maksuMaar raises an error for the first and returns
// the second.
std::optional<double> PostingFunctionHost::GetMaksuKonstant(const QString&, const QDate&) {
    return std::nullopt;
}

bool PostingFunctionHost::IsRiikEL(const QString&, const QDate&) {
    return false;
}

QString PostingFunctionHost::GetRiigiNimi(const QString&) {
    return QString();
}

QString PostingFunctionHost::GetPartnerRiigiKood(int, int) {
    return QString();
}

// An empty number makes partnerSaleRate stop at the own country's rate before it looks at the
// item's kmsEri or the partner's country.
QString PostingFunctionHost::GetOmaKmkr(int, const QDate&) {
    return QString();
}

QString PostingFunctionHost::GetPartnerKmkr(int, int, const QDate&) {
    return QString();
}

int PostingFunctionHost::IsOmaOss(const QDate&) {
    return 0;
}

int PostingFunctionHost::IsOmaIoss(const QDate&) {
    return 0;
}

QString PostingFunctionHost::GetKaugMyykKmRegNr(const QString&, const QDate&) {
    return QString();
}

std::optional<PostingFunctionHost::OmaLaduTaxFacts> PostingFunctionHost::GetOmaLaduTaxFacts(int) {
    return std::nullopt;
}

std::optional<PostingFunctionHost::PartKohtTaxFacts> PostingFunctionHost::GetPartKohtTaxFacts(int) {
    return std::nullopt;
}

std::optional<PostingFunctionHost::PartnerTaxFacts> PostingFunctionHost::GetPartnerTaxFacts(int) {
    return std::nullopt;
}

std::optional<PostingFunctionHost::TarneTFacts> PostingFunctionHost::GetTarneTFacts(int) {
    return std::nullopt;
}

} // namespace zq::autopost

namespace zq::autopost::functions_detail {

namespace {

using KMKind = PostingFunctionHost::KMKind;

// A rate id as its decimal text; 0 is NULL.
void setKmIdText(Call& c, int kmId) {
    if (kmId == 0)
        c.result.SetNull();
    else
        c.result.SetAsString(QString::number(kmId));
}

void setIntFlag(Call& c, bool on) {
    c.result.SetAsInt(on ? 1 : 0);
}

// GetMaksustamisKuup of the whole-day part of the argument.
QDate taxDateOf(Call& c, int n) {
    QDate day;
    if (c.present(n)) {
        const QDateTime value = c.args[size_t(n - 1)]->GetAsDateTime();
        if (value.isValid())
            day = value.date();
    }
    return c.host.GetMaksustamisKuup(day);
}

// --- VAT rates -----------------------------------------------------------------

void kmMaar(Call& c) {
    // Id 0 is answered without asking the host and as an integer; an id the host doesn't know
    // gives the double 0.0 instead.
    const int kmId = int(c.integer(1));
    if (kmId == 0) {
        c.result.SetAsInt(0);
        return;
    }
    const auto rate = c.host.GetKMRate(kmId);
    c.result.SetAsDouble(rate ? rate->maar : 0.0);
}

void kmKood(Call& c) {
    const auto rate = c.host.GetKMRate(int(c.integer(1)));
    c.result.SetAsString(rate ? rate->kood : QString());
}

void kmLiik(Call& c) {
    const auto rate = c.host.GetKMRate(int(c.integer(1)));
    c.result.SetAsInt(rate ? rate->liik : 0);
}

void kmRiigiKood(Call& c) {
    const auto rate = c.host.GetKMRate(int(c.integer(1)));
    // Only the country code is trimmed; kmKood hands out its text as the host gave it.
    c.result.SetAsString(rate ? rate->riigiKood.trimmed() : QString());
}

void kmIdOfKind(Call& c, KMKind kind) {
    setKmIdText(c, c.host.GetKMIdOfKind(c.trimmed(1), kind));
}

// --- the VAT rate of a sale ----------------------------------------------------

// What the rules of a sale decide: a fixed kind of the own country, or the
// item's rate in a country (empty: the company's), perhaps to be converted
// to a fixed kind afterwards.
struct SaleRate {
    std::optional<KMKind> kind;
    QString riik;
    bool converted = false;
};

// Everything the rules read about one sale, gathered once by SaleKMId. Where the host has no
// facts, art, ladu and tarne keep their default values, so the rules need no test for missing
// records.
struct SaleFacts {
    QString artId;
    int partId = 0, partKohtId = 0, tarneTId = 0, omaLaduId = 0, teineLaduId = 0;
    QDate kuup;
    QString omaRiik, omaKmkr;
    PostingFunctionHost::ArtTaxFacts art;
    PostingFunctionHost::OmaLaduTaxFacts ladu;
    PostingFunctionHost::TarneTFacts tarne;
};

// The tests run from the strongest to the weakest and the first match decides, so moving one
// changes the result for sales that meet several conditions. The function picks only a kind or a
// country; SaleKMId looks up the id.
SaleRate partnerSaleRate(PostingFunctionHost& h, const SaleFacts& f) {
    const QString partRiik = h.GetPartnerRiigiKood(f.partId, f.partKohtId);
    const bool partEL = h.IsRiikEL(partRiik, f.kuup);
    const bool partKmkr = !h.GetPartnerKmkr(f.partId, f.partKohtId, f.kuup).isEmpty();
    PostingFunctionHost::PartKohtTaxFacts koht;
    if (f.partKohtId > 0)
        koht = h.GetPartKohtTaxFacts(f.partKohtId).value_or(koht);
    const auto partner = h.GetPartnerTaxFacts(f.partId);

    // Comes before all else: with kmVabastusToend above 0 the kind is Null even when the own ladu
    // is in tollitsoonis, which alone would give Eiole.
    if (partner && partner->kmVabastusToend > 0)
        return {KMKind::Null, {}, false};
    // The own ladu is tested before the partner's koht, and the kinds differ: when both have
    // tollitsoonis set, the result is Eiole, not Null.
    if (f.ladu.tollitsoonis)
        return {KMKind::Eiole, {}, false};
    if (koht.tollitsoonis)
        return {KMKind::Null, {}, false};
    // A company without a number of its own never reaches the tests below, so its sales are
    // neither converted nor rated in the partner's country.
    if (f.omaKmkr.isEmpty())
        return {std::nullopt, f.omaRiik, false};
    if (f.art.kmsEri == 2)
        return {KMKind::Eiole, {}, false};
    // Both branches return, so every test below can count on the partner's country differing from
    // the own one.
    if (partRiik == f.omaRiik) {
        // All four conditions are needed; if one fails, the item's ordinary rate in the own
        // country applies.
        if (f.art.aktsiisikaup && f.ladu.aktsiisiladu && koht.aktsiisiladu && partKmkr)
            // Step 4 falls back to the own country here.
            return {KMKind::Null, f.omaRiik, false};
        return {std::nullopt, f.omaRiik, false};
    }
    // The item's rate is looked up first and converted afterwards, because the resulting kind
    // depends on that rate's liik. Without mtamvv the same partner falls through to the
    // unconverted rate two tests below.
    if (partKmkr && partEL && f.tarne.mtamvv > 0)
        return {std::nullopt, f.omaRiik, true};
    if (!partEL && f.tarne.kseom > 0)
        return {std::nullopt, f.omaRiik, true};
    if (partKmkr && partEL)
        return {std::nullopt, f.omaRiik, false};
    // A partner in the EU without a number. kpkkms alone is enough for the partner's country;
    // kaugmyyk also needs a registration, and is asked only after kmsEri 1 has had its say.
    if (!partKmkr && partEL) {
        if (f.tarne.kpkkms > 0)
            return {std::nullopt, partRiik, false};
        if (f.art.kmsEri == 1)
            return {KMKind::Null, {}, false};
        // Either a registration number for the partner's country or a nonzero IsOmaOss will do;
        // the second is asked only when the first is missing. Any nonzero kaugmyyk counts here,
        // whereas kpkkms, mtamvv and kseom must be above 0.
        if (f.tarne.kaugmyyk != 0 &&
            (!h.GetKaugMyykKmRegNr(partRiik, f.kuup).isEmpty() || h.IsOmaOss(f.kuup) != 0))
            return {std::nullopt, partRiik, false};
        return {std::nullopt, f.omaRiik, false};
    }
    if (!partKmkr && !partEL)
        return {std::nullopt, f.omaRiik, false};
    // Left over is a partner who has a number but whose country is outside the EU, on a term
    // without kseom. The country is passed on empty rather than as omaRiik.
    return {std::nullopt, QString(), false};
}

// Without a partner only a second ladu can matter: the kind is Null when the item has aktsiisikaup
// and both ladu records have aktsiisiladu. If the second record is not found, the item's rate is
// used.
SaleRate noPartnerSaleRate(PostingFunctionHost& h, const SaleFacts& f) {
    if (f.art.aktsiisikaup && f.ladu.aktsiisiladu && f.teineLaduId > 0) {
        const auto teine = h.GetOmaLaduTaxFacts(f.teineLaduId);
        if (teine && teine->aktsiisiladu)
            return {KMKind::Null, {}, false};
    }
    return {std::nullopt, QString(), false};
}

} // namespace
} // namespace zq::autopost::functions_detail

namespace zq::autopost {

// Works in three steps: gather the facts, let one of the two rule functions choose a kind or a
// country, then turn that choice into an id. The result is 0 for a blank item or when no rate is
// found. The date is used as given; artKmIdTehing has already run it through taxDateOf.
int SaleKMId(PostingFunctionHost& h, const SaleKMIdArgs& a) {
    using namespace functions_detail;
    using KMKind = PostingFunctionHost::KMKind;
    SaleFacts f;
    f.artId = a.artId.trimmed();
    if (f.artId.isEmpty())
        return 0;
    f.partId = a.partId;
    // A koht has meaning only together with its partner, so it is dropped when there is none;
    // otherwise itemRate would pass on a place without an owner.
    f.partKohtId = f.partId > 0 ? a.partKohtId : 0;
    f.tarneTId = a.tarneTId;
    f.omaLaduId = a.omaLaduId;
    f.kuup = a.maksustamisKuup;
    f.teineLaduId = a.teineLaduId;
    f.omaRiik = h.GetOmaRiigiKood(f.omaLaduId);
    f.omaKmkr = h.GetOmaKmkr(f.omaLaduId, f.kuup);
    // value_or with the field itself keeps the default facts when the host has none.
    f.art = h.GetArtTaxFacts(f.artId, f.kuup).value_or(f.art);
    if (f.omaLaduId > 0)
        f.ladu = h.GetOmaLaduTaxFacts(f.omaLaduId).value_or(f.ladu);
    if (f.tarneTId > 0)
        f.tarne = h.GetTarneTFacts(f.tarneTId).value_or(f.tarne);

    const SaleRate rule = f.partId > 0 ? partnerSaleRate(h, f) : noPartnerSaleRate(h, f);
    const auto itemRate = [&](const QString& riik) {
        return h.GetArtKMIdFor(f.artId, riik, f.partKohtId, f.partId, f.kuup);
    };
    int kmId = 0;
    // Example: the rule gives Eiole, GetKMIdOfKind finds 0, and the item is looked up with the
    // rule's country, which is empty for that kind.
    if (rule.kind) {
        kmId = h.GetKMIdOfKind(f.omaRiik, *rule.kind);
        // A country without a rate of that kind: the item's own rate after all.
        if (kmId == 0)
            kmId = itemRate(rule.riik);
    } else {
        kmId = itemRate(rule.riik);
    }
    // A rate with liik 1 becomes Vaba; any other, or one the host doesn't know, becomes Null. An
    // id of 0 is left alone, as there is no rate to convert. The fallback above isn't repeated, so
    // a country without the target kind gives 0.
    if (rule.converted && kmId > 0) {
        const auto rate = h.GetKMRate(kmId);
        kmId = h.GetKMIdOfKind(f.omaRiik, rate && rate->liik == 1 ? KMKind::Vaba : KMKind::Null);
    }
    return kmId;
}

} // namespace zq::autopost

namespace zq::autopost::functions_detail {
namespace {

void artKmIdTehing(Call& c) {
    SaleKMIdArgs a;
    a.artId = c.trimmed(1);
    // A blank item gives NULL before the other arguments are read.
    if (a.artId.isEmpty()) {
        c.result.SetNull();
        return;
    }
    a.partId = int(c.integer(2));
    a.partKohtId = int(c.integer(3));
    a.tarneTId = int(c.integer(4));
    a.omaLaduId = int(c.integer(5));
    a.maksustamisKuup = taxDateOf(c, 6);
    a.teineLaduId = int(c.integer(7));
    setKmIdText(c, SaleKMId(c.host, a));
}

// --- the local sales tax -------------------------------------------------------

bool appliesToPerson(const PostingFunctionHost::OmaLaduTaxFacts& ladu, int isikuTyyp) {
    switch (isikuTyyp) {
    case 0:
        return ladu.mmJur;
    case 2:
        return ladu.mmFie;
    case 1:
        return ladu.mmTarbija;
    default:
        return false;
    }
}

// Returns the code of the tax, not its rate; an empty text means that no tax applies. Each test
// can only rule the tax out, so the code comes back only when all of them pass.
QString myygimaksKood(Call& c) {
    PostingFunctionHost& h = c.host;
    const QString artId = c.trimmed(1);
    const int partId = int(c.integer(2)), omaLaduId = int(c.integer(3));
    const QDate kuup = c.dateOf(4);
    if (artId.isEmpty() || partId <= 0 || omaLaduId <= 0)
        return {};
    const auto ladu = h.GetOmaLaduTaxFacts(omaLaduId);
    if (!ladu || ladu->mmKood.trimmed().isEmpty())
        return {};
    // Both end days belong to the period and an invalid end leaves that side open. With mmAlates
    // 2024-01-01 and no valid mmKuni, 2023-12-31 is out and every later day is in.
    if (ladu->mmAlates.isValid() && kuup < ladu->mmAlates)
        return {};
    if (ladu->mmKuni.isValid() && kuup > ladu->mmKuni)
        return {};
    if (h.IsArtMMVabastusFor(artId, ladu->mmKood))
        return {};
    const auto partner = h.GetPartnerTaxFacts(partId);
    if (!partner || !appliesToPerson(*ladu, partner->isikuTyyp))
        return {};
    // An item with ladustatud set is taxed only for a partner with jaeklient; one without it is
    // taxed for either. An unknown item gives no tax.
    const auto art = h.GetArtTaxFacts(artId, kuup);
    if (!art || (art->ladustatud && !partner->jaeklient))
        return {};
    return ladu->mmKood;
}

// Unlike the other lookups here, a missing constant stops with an error naming the day and the
// code, so a posting can't go on with a silent 0.
void maksuMaar(Call& c) {
    const QString kood = c.trimmed(1);
    const QDate kuup = c.dateOf(2);
    const std::optional<double> value = c.host.GetMaksuKonstant(kood, kuup);
    if (!value)
        throw EZQError(
            zq::util::_("Ei leia '%s' maksumäära '%s'")
                .replace(QStringLiteral("'%s' maksumäära '%s'"),
                         u'\'' + zq::util::DateText(kuup) + QStringLiteral("' maksumäära '") + kood + u'\''));
    c.result.SetAsDouble(*value);
}

// --- countries and the company's and partner's VAT facts ------------------------

void riikOnEU(Call& c) {
    const QString riik = c.trimmed(1);
    // A blank country is 0 straight away; neither the date nor the host is consulted.
    setIntFlag(c, !riik.isEmpty() && c.host.IsRiikEL(riik, taxDateOf(c, 2)));
}

// The member pointer selects the field, so one function serves several names. The stored number is
// returned unchanged, while tarneTFlag reduces its field to 0 or 1.
void omaLaduFlag(Call& c, int PostingFunctionHost::OmaLaduTaxFacts::*flag) {
    const auto ladu = c.host.GetOmaLaduTaxFacts(int(c.integer(1)));
    c.result.SetAsInt(ladu ? (*ladu).*flag : 0);
}

void partKohtFlag(Call& c, int PostingFunctionHost::PartKohtTaxFacts::*flag) {
    const auto koht = c.host.GetPartKohtTaxFacts(int(c.integer(1)));
    c.result.SetAsInt(koht ? (*koht).*flag : 0);
}

// --- delivery terms ------------------------------------------------------------

std::optional<PostingFunctionHost::TarneTFacts> tarneT(Call& c) {
    const int id = int(c.integer(1));
    return id == 0 ? std::nullopt : c.host.GetTarneTFacts(id);
}

void setTextOrNull(Call& c, const QString& text) {
    if (text.isEmpty())
        c.result.SetNull();
    else
        c.result.SetAsString(text);
}

// Uses the same above-0 test as partnerSaleRate, so a formula and the sale rules agree on these
// flags.
void tarneTFlag(Call& c, int PostingFunctionHost::TarneTFacts::*flag) {
    const auto t = tarneT(c);
    setIntFlag(c, t && (*t).*flag > 0);
}

} // namespace

// Ties each name of the posting language to its handler. The lambdas supply what a handler needs
// besides the call, such as the kind or the field to read.
void addTaxFunctions(FunctionTable& table) {
    using Ladu = PostingFunctionHost::OmaLaduTaxFacts;
    using Koht = PostingFunctionHost::PartKohtTaxFacts;
    using Tarne = PostingFunctionHost::TarneTFacts;
    table.insert(QStringLiteral("$KM_MAAR"), kmMaar);
    table.insert(QStringLiteral("$KM_KOOD"), kmKood);
    table.insert(QStringLiteral("$KM_LIIK"), kmLiik);
    table.insert(QStringLiteral("$KM_RIIGI_KOOD"), kmRiigiKood);
    table.insert(QStringLiteral("$KM_ID_NULL"), [](Call& c) { kmIdOfKind(c, KMKind::Null); });
    table.insert(QStringLiteral("$KM_ID_VABA"), [](Call& c) { kmIdOfKind(c, KMKind::Vaba); });
    table.insert(QStringLiteral("$KM_ID_EIOLE"), [](Call& c) { kmIdOfKind(c, KMKind::Eiole); });
    table.insert(QStringLiteral("$ART_KM_ID_TEHING"), artKmIdTehing);
    // No tax gives an empty text here, not NULL.
    table.insert(QStringLiteral("$MYYGIMAKS"), [](Call& c) { c.result.SetAsString(myygimaksKood(c)); });
    table.insert(QStringLiteral("$MM_MAAR"),
                 [](Call& c) { c.result.SetAsDouble(c.host.GetMyygimaksuMaar(c.trimmed(1))); });
    table.insert(QStringLiteral("$MAKSU_MAAR"), maksuMaar);
    table.insert(QStringLiteral("$RIIK_ON_EU"), riikOnEU);
    table.insert(QStringLiteral("$RIIGI_NIMI"), [](Call& c) {
        const QString riik = c.trimmed(1);
        c.result.SetAsString(riik.isEmpty() ? QString() : c.host.GetRiigiNimi(riik));
    });
    table.insert(QStringLiteral("$OMA_KMREGNR"),
                 [](Call& c) { c.result.SetAsString(c.host.GetOmaKmkr(int(c.integer(1)), c.dateOf(2))); });
    // Tells only whether $OMA_KMREGNR would have a number for the same arguments.
    table.insert(QStringLiteral("$OMA_KMKR"), [](Call& c) {
        setIntFlag(c, !c.host.GetOmaKmkr(int(c.integer(1)), c.dateOf(2)).isEmpty());
    });
    table.insert(QStringLiteral("$OMA_OSS"),
                 [](Call& c) { c.result.SetAsInt(c.host.IsOmaOss(c.dateOf(1))); });
    table.insert(QStringLiteral("$OMA_IOSS"),
                 [](Call& c) { c.result.SetAsInt(c.host.IsOmaIoss(c.dateOf(1))); });
    table.insert(QStringLiteral("$OMA_TOLLITSOONIS"), [](Call& c) { omaLaduFlag(c, &Ladu::tollitsoonis); });
    table.insert(QStringLiteral("$OMA_ON_AKTSIISILADU"),
                 [](Call& c) { omaLaduFlag(c, &Ladu::aktsiisiladu); });
    table.insert(QStringLiteral("$OMA_ON_NOUDMISENI_LADU"),
                 [](Call& c) { omaLaduFlag(c, &Ladu::noudmiseniLadu); });
    table.insert(QStringLiteral("$PART_KOHT_RIIK"), [](Call& c) {
        c.result.SetAsString(c.host.GetPartnerRiigiKood(int(c.integer(1)), int(c.integer(2))));
    });
    table.insert(QStringLiteral("$PART_KOHT_KMREGNR"), [](Call& c) {
        c.result.SetAsString(c.host.GetPartnerKmkr(int(c.integer(1)), int(c.integer(2)), c.dateOf(3)));
    });
    table.insert(QStringLiteral("$PART_KOHT_KMKR"), [](Call& c) {
        setIntFlag(c, !c.host.GetPartnerKmkr(int(c.integer(1)), int(c.integer(2)), c.dateOf(3)).isEmpty());
    });
    table.insert(QStringLiteral("$PART_KOHT_TOLLITSOONIS"),
                 [](Call& c) { partKohtFlag(c, &Koht::tollitsoonis); });
    table.insert(QStringLiteral("$PART_KOHT_ON_AKTSIISILADU"),
                 [](Call& c) { partKohtFlag(c, &Koht::aktsiisiladu); });
    table.insert(QStringLiteral("$KAUGMYYK_KMREGNR"),
                 [](Call& c) { c.result.SetAsString(c.host.GetKaugMyykKmRegNr(c.trimmed(1), c.dateOf(2))); });
    // This name and the next ask TdmMainData directly instead of the host, so replacing the host
    // doesn't change their answers.
    table.insert(QStringLiteral("$KARVL2020AP_BY_DOKTYYP"), [](Call& c) {
        c.result.SetAsString(zq::maindata::TdmMainData::GetKarvl2020apByDokTyyp(c.trimmed(1)));
    });
    table.insert(QStringLiteral("$KARVL2020AP_BY_ARGS"), [](Call& c) {
        c.result.SetAsString(zq::maindata::TdmMainData::GetKarvl2020apByArgs(
            c.text(1), c.integer(2) != 0, c.integer(3) != 0, c.integer(4) != 0));
    });
    table.insert(QStringLiteral("$DEF_INCOTERM"), [](Call& c) {
        const auto t = tarneT(c);
        setTextOrNull(c, t ? t->incoterm : QString());
    });
    // The trimming makes a place of blanks only come out as NULL.
    table.insert(QStringLiteral("$DEF_INCOTERM_KOHT"), [](Call& c) {
        const auto t = tarneT(c);
        setTextOrNull(c, t ? t->incotermKoht.trimmed() : QString());
    });
    // 0 counts as not set and gives NULL; 3 gives the text "3".
    table.insert(QStringLiteral("$DEF_TRANSP_LIIK"), [](Call& c) {
        const auto t = tarneT(c);
        setTextOrNull(c, t && t->transpLiik != 0 ? QString::number(t->transpLiik) : QString());
    });
    table.insert(QStringLiteral("$TARNE_T_MTAMVV"), [](Call& c) { tarneTFlag(c, &Tarne::mtamvv); });
    table.insert(QStringLiteral("$TARNE_T_KSEOM"), [](Call& c) { tarneTFlag(c, &Tarne::kseom); });
    table.insert(QStringLiteral("$TARNE_T_KPKKMS"), [](Call& c) { tarneTFlag(c, &Tarne::kpkkms); });
    // Returns the number itself, because partnerSaleRate counts any nonzero value, not only those
    // above 0.
    table.insert(QStringLiteral("$TARNE_T_KAUGMYYK"), [](Call& c) {
        const auto t = tarneT(c);
        c.result.SetAsInt(t ? t->kaugmyyk : 0);
    });
}

} // namespace zq::autopost::functions_detail
