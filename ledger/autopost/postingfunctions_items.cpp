// The item, price and document-default functions of the posting language
// that stock documents call: item names, VAT rates and extra-cost options,
// the sales price, the default warehouses, price list, terms and payer.

#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/autopost/postingfunctions_impl.h"

using zq::util::EZQError;
using zq::util::VarData;

namespace zq::autopost {

std::optional<PostingFunctionHost::ArtAttributes> PostingFunctionHost::GetArtAttributes(const QString&) {
    return std::nullopt;
}

int PostingFunctionHost::GetArtKontKlass(const QString&) {
    return 0;
}

int PostingFunctionHost::GetArtKmsEriOnDate(const QString&, const QDate&) {
    return 0;
}

QString PostingFunctionHost::GetArtKontKlassKonto(const QString&, const QString&) {
    return QString();
}

} // namespace zq::autopost

namespace zq::autopost::functions_detail {

namespace {

// A preference read as an integer: 0 when it is empty or no number.
qint64 preferenceInt(Call& c, const QString& key) {
    return c.host.WorkstationPreference(key).trimmed().toLongLong();
}

void artNimi(Call& c) {
    const QString artId = c.trimmed(1);
    c.result.SetAsString(artId.isEmpty() ? QString() : c.host.GetArtNimiPartnerile(artId, int(c.integer(2))));
}

// The item's VAT rate id as a decimal text; NULL for an empty code or 0.
void artKmId(Call& c) {
    const QString artId = c.trimmed(1);
    const int kmId = artId.isEmpty() ? 0 : c.host.GetArtKMId(artId, c.trimmed(2), c.dateOf(3));
    if (kmId == 0)
        c.result.SetNull();
    else
        c.result.SetAsString(QString::number(kmId));
}

void omaRiik(Call& c) {
    c.result.SetAsString(c.host.GetOmaRiigiKood(int(c.integer(1))));
}

// 1 when the item's extra-cost option (or side) has the value, else 0; an
// empty code or a missing item gives 0 as well.
void lisakuluFlag(Call& c, bool side, int wanted) {
    const QString artId = c.trimmed(1);
    std::optional<int> value;
    if (!artId.isEmpty())
        value = side ? c.host.GetArtLisakuluPool(artId) : c.host.GetArtLisakuluOpt(artId);
    c.result.SetAsInt(value && *value == wanted ? 1 : 0);
}

void artMyygiHind(Call& c) {
    const QString artId = c.trimmed(1);
    if (artId.isEmpty()) {
        c.result.SetAsInt(0);
        return;
    }
    PostingFunctionHost::MyygiHindArgs a;
    a.artId = artId;
    a.date = c.text(4).trimmed().isEmpty() ? c.host.GetDateOrToday(QDate()) : c.dateOf(4);
    bool number = false;
    a.partId = c.trimmed(2).toInt(&number);
    if (!number)
        a.partId = 0;
    a.valKood = c.trimmed(3);
    if (a.valKood.isEmpty())
        a.valKood = c.host.GetPohiVal(a.date);
    a.kogus = c.real(5);
    if (a.partId > 0)
        if (const std::optional<double> hooked =
                c.host.GetPartnerArtHind(artId, a.partId, a.valKood, a.date)) {
            c.result.SetAsDouble(*hooked);
            return;
        }
    a.makseTId = c.integer(6);
    a.tarneTId = c.integer(7);
    a.lepingId = c.integer(8);
    if (c.present(9)) {
        a.hkId = c.integer(9);
    } else {
        // The document's own price list when the caller names none.
        const QString docHk =
            c.host.EvalExpression(QStringLiteral("HK_ID"), VarData::String).GetAsString().trimmed();
        a.hkId = docHk.isEmpty() ? 0 : docHk.toLongLong();
    }
    c.result.SetAsDouble(c.host.ArtMyygiHind(a).value_or(0.0));
}

// (line total + extra costs x line total / goods total) / quantity for an
// item whose extra costs are not booked apart.
void jagatudSoetus(Call& c) {
    const QString artId = c.trimmed(1);
    const double kogus = c.real(2), rida = c.real(3), lisakulud = c.real(4), kaubad = c.real(5);
    if (artId.isEmpty() || isZero(kogus) || isZero(rida) || isZero(kaubad)) {
        c.result.SetAsInt(0);
        return;
    }
    const std::optional<int> opt = c.host.GetArtLisakuluOpt(artId);
    if (opt && *opt == 0)
        c.result.SetAsDouble((rida + lisakulud * rida / kaubad) / kogus);
    else
        c.result.SetAsInt(0);
}

void hkVal(Call& c) {
    const QString text = c.trimmed(1);
    const qint64 hkId = c.integer(1);
    if (text.isEmpty() || hkId == 0) {
        c.result.SetAsString(QString());
        return;
    }
    const std::optional<QString> valKood = c.host.GetHkValKood(hkId);
    if (!valKood)
        throw EZQError(zq::util::_("Hinnakirjal valuuta määramata"), QStringLiteral("HK_ID %1").arg(text));
    c.result.SetAsString(*valKood);
}

// The contract's price list, else the partner's, else the company's default
// list as its replacement rules say on the date.
void defHk(Call& c) {
    const QDate date = c.dateOf(3);
    int hkId = c.host.GetDefHkId(int(c.integer(1)), int(c.integer(2)), date);
    if (hkId <= 0)
        if (const auto list = c.host.FirstDefaultPriceList(date)) {
            if (list->asendusHkId > 0 && list->asendusAlates.isValid() && list->asendusAlates <= date)
                hkId = list->asendusHkId;
            else if (list->eelmHkId > 0 && list->eelmAsendusAlates.isValid() &&
                     list->eelmAsendusAlates > date)
                hkId = list->eelmHkId;
            else
                hkId = list->hkId;
        }
    setIdOrNull(c, hkId);
}

// The contract's term, else the partner's, else the company's default.
void defTerm(Call& c, bool delivery) {
    const auto pick = [delivery](const PostingFunctionHost::TermIds& t) {
        return delivery ? t.tarneTId : t.makseTId;
    };
    int id = 0;
    const qint64 lepingId = c.integer(2);
    if (lepingId > 0) {
        if (const auto terms = c.host.GetLepingTerms(int(lepingId)))
            id = pick(*terms);
    } else if (!c.text(1).isEmpty()) {
        if (const auto partner = c.host.GetPartnerTerms(int(c.integer(1))))
            id = pick(partner->sales);
    }
    if (id <= 0)
        id = delivery ? c.host.GetDefaultTarneTId() : c.host.GetDefaultMakseTId();
    setIdOrNull(c, id);
}

void defPurchaseTerm(Call& c, bool delivery) {
    const auto partner = c.host.GetPartnerTerms(int(c.integer(1)));
    setIdOrNull(c, partner ? (delivery ? partner->purchase.tarneTId : partner->purchase.makseTId) : 0);
}

void defMaksja(Call& c) {
    const qint64 partId = c.integer(1);
    const auto partner = c.host.GetPartnerTerms(int(partId));
    setIdOrNull(c, partner && partner->maksjaPartId > 0 ? partner->maksjaPartId : partId);
}

using Attributes = PostingFunctionHost::ArtAttributes;

// The attributes of the item a1 names; nothing for an empty code (the
// caller gives its own value then) and the neutral values for an item that
// is not found.
std::optional<Attributes> attributesOf(Call& c) {
    const QString artId = c.trimmed(1);
    if (artId.isEmpty())
        return std::nullopt;
    return c.host.GetArtAttributes(artId).value_or(Attributes{});
}

// A real attribute; int 0 for an empty code.
void artReal(Call& c, double Attributes::*member) {
    if (const auto a = attributesOf(c))
        c.result.SetAsDouble((*a).*member);
    else
        c.result.SetAsInt(0);
}

// An integer attribute; int 0 for an empty code.
template <typename T> void artInt(Call& c, T Attributes::*member) {
    const auto a = attributesOf(c);
    c.result.SetAsInt(a ? qint64((*a).*member) : 0);
}

// A text attribute; empty for an empty code.
void artText(Call& c, QString Attributes::*member) {
    const auto a = attributesOf(c);
    c.result.SetAsString(a ? (*a).*member : QString());
}

// An id the item names; NULL for an empty code, a missing item or 0.
void artId(Call& c, int Attributes::*member) {
    const auto a = attributesOf(c);
    setIdOrNull(c, a ? (*a).*member : 0);
}

// The item's activity (or EMTAK) code; with a second argument an item
// without one takes the company's default code.
void artCode(Call& c, QString Attributes::*member, bool emtak) {
    const auto a = attributesOf(c);
    if (!a) {
        c.result.SetAsString(QString());
        return;
    }
    QString code = (*a).*member;
    if (code.isEmpty() && c.present(2))
        code = emtak ? c.host.GetDefEmtakKood() : c.host.GetDefTegevusalaKood();
    c.result.SetAsString(code);
}

void artKonto(Call& c, const QString& column) {
    const QString artId = c.trimmed(1);
    c.result.SetAsString(artId.isEmpty() ? QString() : c.host.GetArtKontKlassKonto(artId, column));
}

void artKmsEri(Call& c) {
    const QString artId = c.trimmed(1);
    c.result.SetAsInt(artId.isEmpty() ? 0 : c.host.GetArtKmsEriOnDate(artId, c.dateOf(2)));
}

void artPartiiKohustuslik(Call& c) {
    const auto a = attributesOf(c);
    if (a)
        c.result.SetAsInt(a->partiiKohustuslik ? 1 : 0);
    else
        c.result.SetNull();
}

void addItemAttributeFunctions(FunctionTable& table) {
    table.insert(QStringLiteral("$ART_NETOKAAL"), [](Call& c) { artReal(c, &Attributes::netoKaal); });
    table.insert(QStringLiteral("$ART_BRUTOKAAL"), [](Call& c) { artReal(c, &Attributes::bruttoKaal); });
    table.insert(QStringLiteral("$ART_LADUSTATUD"), [](Call& c) { artInt(c, &Attributes::ladustatud); });
    table.insert(QStringLiteral("$ART_KLASS"), [](Call& c) {
        const QString artId = c.trimmed(1);
        c.result.SetAsInt(artId.isEmpty() ? 0 : c.host.GetArtKontKlass(artId));
    });
    const std::pair<const char*, const char*> accounts[] = {
        {"$ART_KULUKONTO", "KULU_KONTO"},       {"$ART_LAOKONTO", "LAO_KONTO"},
        {"$ART_TULUKONTO", "TULU_KONTO"},       {"$ART_TULUKONTO_EKSP", "TULU_KONTO_EKSP"},
        {"$ART_TULUKONTO_EL", "TULU_KONTO_EL"}, {"$ART_TULUKONTO_EIKMKR", "TULU_KONTO_EIKMKR"},
    };
    for (const auto& [name, column] : accounts) {
        const QString col = QString::fromLatin1(column);
        table.insert(QString::fromLatin1(name), [col](Call& c) { artKonto(c, col); });
    }
    table.insert(QStringLiteral("$ART_ARVESTUS_MEETOD"),
                 [](Call& c) { artInt(c, &Attributes::arvestusMeetod); });
    table.insert(QStringLiteral("$ART_ON_AKTSIISIKAUP"),
                 [](Call& c) { artInt(c, &Attributes::onAktsiisikaup); });
    table.insert(QStringLiteral("$ART_KMS_ERI"), artKmsEri);
    table.insert(QStringLiteral("$ART_PARITOLURIIK"), [](Call& c) { artText(c, &Attributes::paritoluRiik); });
    table.insert(QStringLiteral("$ART_PARITOLU_PIIRKOND"),
                 [](Call& c) { artText(c, &Attributes::paritoluPiirkond); });
    table.insert(QStringLiteral("$ART_OBJKL"), [](Call& c) { artText(c, &Attributes::objKl); });
    table.insert(QStringLiteral("$ART_OBJKL_2"), [](Call& c) { artText(c, &Attributes::objKl2); });
    table.insert(QStringLiteral("$ART_OBJKL_3"), [](Call& c) { artText(c, &Attributes::objKl3); });
    table.insert(QStringLiteral("$ART_TEGEVUSALA"),
                 [](Call& c) { artCode(c, &Attributes::tegevusala, false); });
    table.insert(QStringLiteral("$ART_EMTAK"), [](Call& c) { artCode(c, &Attributes::emtak, true); });
    table.insert(QStringLiteral("$ART_PROJEKT"), [](Call& c) { artId(c, &Attributes::projektId); });
    table.insert(QStringLiteral("$ART_LEPING"), [](Call& c) { artId(c, &Attributes::lepingId); });
    table.insert(QStringLiteral("$ART_PART_ID"), [](Call& c) { artId(c, &Attributes::partId); });
    table.insert(QStringLiteral("$ART_SAILIVUSAEG"), [](Call& c) { artInt(c, &Attributes::sailivusaeg); });
    table.insert(QStringLiteral("$ART_PARTII_KOHUSTUSLIK"), artPartiiKohustuslik);
}

} // namespace

void addItemFunctions(FunctionTable& table) {
    addItemAttributeFunctions(table);
    table.insert(QStringLiteral("$ART_NIMI"), artNimi);
    table.insert(QStringLiteral("$ART_KM_ID"), artKmId);
    table.insert(QStringLiteral("$OMA_RIIK"), omaRiik);
    table.insert(QStringLiteral("$ART_MYYGI_HIND"), artMyygiHind);
    table.insert(QStringLiteral("$JAGATUD_SOETUS"), jagatudSoetus);
    table.insert(QStringLiteral("$HK_VAL"), hkVal);
    table.insert(QStringLiteral("$DEF_HK"), defHk);
    table.insert(QStringLiteral("$DEF_TARNE_T"), [](Call& c) { defTerm(c, true); });
    table.insert(QStringLiteral("$DEF_MAKSE_T"), [](Call& c) { defTerm(c, false); });
    table.insert(QStringLiteral("$DEF_TARNE_T_OST"), [](Call& c) { defPurchaseTerm(c, true); });
    table.insert(QStringLiteral("$DEF_MAKSE_T_OST"), [](Call& c) { defPurchaseTerm(c, false); });
    table.insert(QStringLiteral("$DEF_MAKSJA"), defMaksja);
    table.insert(QStringLiteral("$DEF_LADU"),
                 [](Call& c) { c.result.SetAsInt(preferenceInt(c, QStringLiteral("edLadu"))); });
    table.insert(QStringLiteral("$DEF_HOIULADU"), [](Call& c) {
        const bool own = !c.host.WorkstationPreference(QStringLiteral("DEF_HOIULADU")).trimmed().isEmpty();
        c.result.SetAsInt(preferenceInt(c, own ? QStringLiteral("DEF_HOIULADU") : QStringLiteral("edLadu")));
    });
    table.insert(QStringLiteral("$B_POLE_LISAKULU"), [](Call& c) { lisakuluFlag(c, false, 0); });
    table.insert(QStringLiteral("$B_LISAKULU_SOETUSELE"), [](Call& c) { lisakuluFlag(c, false, 1); });
    table.insert(QStringLiteral("$B_LISAKULU_EI_LISANDU"), [](Call& c) { lisakuluFlag(c, false, 2); });
    table.insert(QStringLiteral("$B_LISAKULU_D"), [](Call& c) { lisakuluFlag(c, true, 0); });
    table.insert(QStringLiteral("$B_LISAKULU_K"), [](Call& c) { lisakuluFlag(c, true, 1); });
}

} // namespace zq::autopost::functions_detail
