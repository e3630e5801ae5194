// The partner, contract, reference, sub-account, bank and balance functions
// of the posting language: bank-statement and import descriptions find the
// partner, sub-account and reference of a payment with them, and may add
// references and sub-accounts on the way.

#include "core/util/error.h"
#include "core/util/rounding.h"
#include "core/util/text_tools.h"
#include "core/util/translation.h"
#include "ledger/autopost/postingfunctions_impl.h"

#include <cmath>

using zq::util::_;
using zq::util::EZQError;
using zq::util::VarData;

namespace zq::autopost {

// --- the base host's neutral answers ------------------------------------------------

int PostingFunctionHost::GetPartnerByKood(const QString&, bool) {
    // A zero id is the "not found" answer. With this default $PART_ID and $PART_EXT_ID throw for
    // any code that is not blank, because partId takes an id of 0 or below as an unknown partner.
    return 0;
}
// A zero discount becomes NULL in partSoodustus, so a host without discounts makes $PART_SOODUSTUS
// yield no value rather than the number 0.
double PostingFunctionHost::GetPartnerSoodustus(int, int, const QDate&) {
    return 0;
}
int PostingFunctionHost::GetPartnerSeotus(int, const QDate&) {
    return 0;
}
int PostingFunctionHost::FindOrCreatePartner(const PartnerImport&) {
    return 0;
}
QString PostingFunctionHost::GetIsikuKObjKl(int, int) {
    return {};
}
QString PostingFunctionHost::GetAgentObjKl(int, int) {
    return {};
}
int PostingFunctionHost::GetAgentAllkonto(int) {
    return 0;
}
// In this file the value, credit-kind and project answers for contracts are asked for after
// requireLeasing has passed, so a host that reports no leasing module need not override them.
QString PostingFunctionHost::GetLepGraafVal(int) {
    return {};
}
QString PostingFunctionHost::GetLepArveVal(int) {
    return {};
}
int PostingFunctionHost::GetLepOnTarbijakrediit(int) {
    return 0;
}
int PostingFunctionHost::GetLepOnKrediidiliin(int) {
    return 0;
}
int PostingFunctionHost::GetLepProjektId(int) {
    return 0;
}
// Zero stands for "no contract carries this reference". The functions that go on from the contract
// to its invoice value or project test for an id above 0 and otherwise leave their result as it
// was.
int PostingFunctionHost::FindLepingByViide(const QString&, const QDate&) {
    return 0;
}
// An empty number is an answer the callers handle: $VIITENUMBER_LEPING then leaves its result
// alone, and $VIITENUMBER_LEPING_PARTNER goes on to the partner's own number.
QString PostingFunctionHost::GetLepingViitenumber(int) {
    return {};
}
int PostingFunctionHost::GetPartnerByAllkonto(int) {
    return 0;
}
int PostingFunctionHost::FindAddViide(ViitePool, const QString&, int, const QString&, int, bool) {
    return 0;
}
int PostingFunctionHost::FindAddOmViide(const QString&, const QString&, int, const QString&, int, bool) {
    return 0;
}
int PostingFunctionHost::FindAddExtArve(const ExtArve&) {
    return 0;
}
QString PostingFunctionHost::NewViitenumber() {
    return {};
}
QString PostingFunctionHost::GetPartnerViitenumber(int) {
    return {};
}
int PostingFunctionHost::LeiaLisaAllkonto(const QString&, const QString&, int) {
    return 0;
}
// The optional is flattened to 0 by $PANGA_PARTNERITYYPI_ALLKONTO before setIdOrNull sees it, so
// "no setting" and an id of 0 end in the same result.
std::optional<int> PostingFunctionHost::GetPankPartnerityypiAk(int) {
    return std::nullopt;
}
int PostingFunctionHost::FindPankByBIC(const QString&) {
    return 0;
}
int PostingFunctionHost::FindViideInTrans(const QString&) {
    return 0;
}
int PostingFunctionHost::GetViiteAllkonto(const QString&) {
    return 0;
}
PostingFunctionHost::ViiteSummad PostingFunctionHost::ViiteKontoSummad(const QString&, int, int,
                                                                       const QString&) {
    return {};
}
// The base host drops the state. A host that wants the amount, account, sub-account and reference
// found by $KONTOLOETELU_VIITE_SALDO must override this and keep them.
void PostingFunctionHost::SetRefLookup(const RefLookup&) {}
// The empty account has two outcomes: rllKontoRv throws on it, while kontoRv answers with an empty
// text.
QString PostingFunctionHost::GetRowKontoNr() {
    return {};
}
QString PostingFunctionHost::GetKontoDefRvk(const QString&, bool) {
    return {};
}
QString PostingFunctionHost::GetProbleemiKontoField(const QString&, int, int, int) {
    return {};
}

namespace functions_detail {

namespace {

// "No value": the result is left as the call made it.
void intOrNothing(Call& c, qint64 value) {
    // Zero and negative ids both count as no value, so a host may use either for "not found"
    // without the formula seeing the number.
    if (value > 0)
        c.result.SetAsInt(value);
}

// A string of blanks is not empty and would be written as a result. The callers that fetch
// reference numbers therefore trim them before they call this.
void textOrNothing(Call& c, const QString& value) {
    if (!value.isEmpty())
        c.result.SetAsString(value);
}

// --- partners, person cards and agents ---

void partId(Call& c, bool byExtId) {
    // A blank code and an unknown code are treated differently. A blank one means that no partner
    // was given and yields 0; a code that names nobody stops the posting with an error that quotes
    // it.
    const QString kood = c.trimmed(1);
    if (kood.isEmpty()) {
        c.result.SetAsInt(0);
        return;
    }
    const int id = c.host.GetPartnerByKood(kood, byExtId);
    if (id <= 0)
        throw EZQError(_("Ei suuda leida partnerit koodiga:") + QStringLiteral(" '") + kood +
                       QLatin1Char('\''));
    c.result.SetAsInt(id);
}

// The contract is the argument, else the document's contract when its
// formula graph has one.
void partSoodustus(Call& c) {
    const qint64 part = c.integer(1);
    // Contract 0 is passed on when neither source has one. An argument that is present wins even
    // if it is 0, and the formula graph is then not consulted.
    qint64 leping = 0;
    if (c.present(2)) {
        leping = c.integer(2);
    } else {
        VarData node;
        if (c.host.FindFormulaNode(QStringLiteral("LEPING_ID"), node))
            leping = node.GetAsInt();
    }
    // Partner 0 skips the host call and falls through to the NULL below, just like a partner whose
    // discount is 0. A formula can't tell the two apart.
    const double soodustus =
        part == 0 ? 0.0 : c.host.GetPartnerSoodustus(int(part), int(leping), c.dateOf(3));
    if (isZero(soodustus))
        c.result.SetNull();
    else
        c.result.SetAsDouble(soodustus);
}

void leiaLisaPartner(Call& c) {
    PostingFunctionHost::PartnerImport p;
    // The name goes through the same whitespace clean-up as the one in $LEIA_LISA_ALLKONTO, while
    // the other texts are just trimmed at the ends. Keep the two name clean-ups alike, or the same
    // payer may be looked up under two spellings.
    p.nimi = zq::util::TrimWhitespaceEx(c.text(1), true, true, true);
    p.regNr = c.trimmed(2);
    p.riigiKood = c.trimmed(3);
    p.isikuTyyp = int(c.integer(4));
    p.kmRegNr = c.trimmed(5);
    p.extId = c.trimmed(6);
    p.aadress = c.trimmed(7);
    p.ePost = c.trimmed(8);
    // For the customer and supplier flags -1 means "not stated", which the host can tell from an
    // explicit 0. Without it an omitted argument would look like a deliberate "no".
    p.klient = c.present(9) ? int(c.integer(9)) : -1;
    p.hankija = c.present(10) ? int(c.integer(10)) : -1;
    c.result.SetAsInt(c.host.FindOrCreatePartner(p));
}

// --- leasing contracts ---

void requireLeasing(Call& c, const char* shownName) {
    // Each leasing function calls this before its first contract look-up, so without the module
    // the user gets this message instead of a neutral answer that looks like a real one.
    if (!c.host.HasLeasingModule())
        throw EZQError(QStringLiteral("Funktsiooni ") + QLatin1String(shownName) +
                       QStringLiteral(" tohib kasutada ainult liisingumooduli konteeringutes"));
}

int lepingByViide(Call& c) {
    // No argument of the call sets the day: the null date hands the choice to the host's
    // GetDateOrToday. A result can therefore depend on when the posting is run.
    return c.host.FindLepingByViide(c.trimmed(1), c.host.GetDateOrToday(QDate()));
}

void addLeasingFunctions(FunctionTable& t) {
    // The text and yes/no functions write the host's answer as it comes, even when it is empty or
    // 0. The project function goes through intOrNothing and leaves the result untouched when no
    // project id above 0 comes back.
    t.insert(QStringLiteral("$LEP_VAL"), [](Call& c) {
        requireLeasing(c, "$LEP_VAL");
        c.result.SetAsString(c.host.GetLepGraafVal(int(c.integer(1))));
    });
    t.insert(QStringLiteral("$LEP_ARVE_VAL"), [](Call& c) {
        requireLeasing(c, "$LEP_ARVE_VAL");
        c.result.SetAsString(c.host.GetLepArveVal(int(c.integer(1))));
    });
    t.insert(QStringLiteral("$LEP_ON_TARBIJAKREDIIT"), [](Call& c) {
        requireLeasing(c, "$LEP_ON_TARBIJAKREDIIT");
        c.result.SetAsInt(c.host.GetLepOnTarbijakrediit(int(c.integer(1))));
    });
    t.insert(QStringLiteral("$LEP_ON_KREDIIDILIIN"), [](Call& c) {
        requireLeasing(c, "$LEP_ON_KREDIIDILIIN");
        c.result.SetAsInt(c.host.GetLepOnKrediidiliin(int(c.integer(1))));
    });
    t.insert(QStringLiteral("$LEP_PROJEKT"), [](Call& c) {
        requireLeasing(c, "$LEP_PROJEKT");
        intOrNothing(c, c.host.GetLepProjektId(int(c.integer(1))));
    });
    t.insert(QStringLiteral("$LEIA_VIITE_LEPING"), [](Call& c) {
        requireLeasing(c, "$LEIA_VIITE_LEPING");
        intOrNothing(c, lepingByViide(c));
    });
    t.insert(QStringLiteral("$LEIA_VIITE_LEP_ARVE_VAL"), [](Call& c) {
        requireLeasing(c, "$LEP_ARVE_VAL");
        // The search has two stages. The second question is asked with a contract id above 0, so a
        // reference that matches no contract ends here with the result unchanged.
        if (const int leping = lepingByViide(c); leping > 0)
            textOrNothing(c, c.host.GetLepArveVal(leping));
    });
    t.insert(QStringLiteral("$LEIA_VIITE_LEP_PROJ"), [](Call& c) {
        requireLeasing(c, "$LEP_PROJEKT");
        if (const int leping = lepingByViide(c); leping > 0)
            intOrNothing(c, c.host.GetLepProjektId(leping));
    });
}

// --- references and reference numbers ---

void viideArve(Call& c, PostingFunctionHost::ViitePool pool, bool add) {
    // With add false the host is asked just to find the reference; with add true it may create
    // one. The caller fixes the pool and this flag, and the four arguments keep the same positions
    // in all four functions that share this body.
    setIdOrNull(
        c, c.host.FindAddViide(pool, c.trimmed(1), int(c.integer(2)), c.trimmed(3), int(c.integer(4)), add));
}

void omViideArve(Call& c, bool add) {
    // This takes one more text than viideArve, so the numbers stand at positions 3 and 5 instead
    // of 2 and 4. Formulas can't be switched between the two families without moving their
    // arguments.
    setIdOrNull(c, c.host.FindAddOmViide(c.trimmed(1), c.trimmed(2), int(c.integer(3)), c.trimmed(4),
                                         int(c.integer(5)), add));
}

void leiaLisaExtArve(Call& c) {
    PostingFunctionHost::ExtArve a;
    a.extId = c.trimmed(1);
    // NULL is set before the check so that the early return leaves a defined result. Without an
    // external id nothing is looked up or added, since a stored reference could not be recognised
    // by it later.
    c.result.SetNull();
    if (a.extId.isEmpty())
        return;
    a.partId = int(c.integer(2));
    a.dokNr = c.trimmed(3);
    a.viide = c.trimmed(4);
    a.nimi = c.trimmed(5);
    setIdOrNull(c, c.host.FindAddExtArve(a));
}

void addReferenceFunctions(FunctionTable& t) {
    using Pool = PostingFunctionHost::ViitePool;
    t.insert(QStringLiteral("$ALLK_PART_ID"),
             [](Call& c) { setIdOrNull(c, c.host.GetPartnerByAllkonto(int(c.integer(1)))); });
    // The customer and purchase variants differ in the pool, the find and find-or-add variants in
    // the last flag. A mix-up here would search or add references on the wrong side without any
    // error.
    t.insert(QStringLiteral("$LEIA_VIITE_ARVE"), [](Call& c) { viideArve(c, Pool::Kliendi, false); });
    t.insert(QStringLiteral("$LEIA_LISA_VIITE_ARVE"), [](Call& c) { viideArve(c, Pool::Kliendi, true); });
    t.insert(QStringLiteral("$LEIA_OSTU_VIITE_ARVE"), [](Call& c) { viideArve(c, Pool::Ostu, false); });
    t.insert(QStringLiteral("$LEIA_LISA_OSTU_VIITE_ARVE"), [](Call& c) { viideArve(c, Pool::Ostu, true); });
    t.insert(QStringLiteral("$LEIA_OM_VIITE_ARVE"), [](Call& c) { omViideArve(c, false); });
    t.insert(QStringLiteral("$LEIA_LISA_OM_VIITE_ARVE"), [](Call& c) { omViideArve(c, true); });
    t.insert(QStringLiteral("$LEIA_LISA_EXT_ARVE"), leiaLisaExtArve);
    t.insert(QStringLiteral("$VIITENUMBER_AUTO"),
             [](Call& c) { c.result.SetAsString(c.host.NewViitenumber()); });
    t.insert(QStringLiteral("$VIITENUMBER_PARTNER"),
             [](Call& c) { textOrNothing(c, c.host.GetPartnerViitenumber(int(c.integer(1))).trimmed()); });
    t.insert(QStringLiteral("$VIITENUMBER_LEPING"), [](Call& c) {
        const qint64 leping = c.integer(1);
        // Contract 0 means the document has none, so the host is not asked and the result stays as
        // the call made it.
        if (leping != 0)
            textOrNothing(c, c.host.GetLepingViitenumber(int(leping)).trimmed());
    });
    t.insert(QStringLiteral("$VIITENUMBER_LEPING_PARTNER"), [](Call& c) {
        // The contract is the second argument here and the partner the first. The contract's
        // number has priority; contract 0 or a blank number leads to the partner's. If both are
        // blank, the result is left alone.
        const qint64 leping = c.integer(2);
        QString nr = leping != 0 ? c.host.GetLepingViitenumber(int(leping)).trimmed() : QString();
        if (nr.isEmpty())
            nr = c.host.GetPartnerViitenumber(int(c.integer(1))).trimmed();
        textOrNothing(c, nr);
    });
    t.insert(QStringLiteral("$LEIA_LISA_ALLKONTO"), [](Call& c) {
        const QString nimi = zq::util::TrimWhitespaceEx(c.text(1), true, true, true);
        // The check follows the clean-up, so a name made of blanks is caught too. It keeps the
        // host from being asked to add a sub-account without a name.
        if (nimi.isEmpty()) {
            c.result.SetNull();
            return;
        }
        setIdOrNull(c, c.host.LeiaLisaAllkonto(nimi, c.trimmed(2), int(c.integer(3))));
    });
    t.insert(QStringLiteral("$PANGA_PARTNERITYYPI_ALLKONTO"),
             [](Call& c) { setIdOrNull(c, c.host.GetPankPartnerityypiAk(int(c.integer(1))).value_or(0)); });
    t.insert(QStringLiteral("$BIC_PANGA_ID"),
             [](Call& c) { setIdOrNull(c, c.host.FindPankByBIC(c.trimmed(1))); });
}

// --- accounts and balances ---

// The open balance of the reference on the first listed account that has
// one, limited by the maximum; it becomes the reference look-up state.
void kontoloeteluViiteSaldo(Call& c) {
    // The accounts are separated by plus signs and tried in the order written. "1210 + 1220+"
    // gives 1210, 1220 and an empty piece, which the loop skips.
    const QStringList kontod = c.text(1).split(u'+');
    const QString viide = c.trimmed(2);
    // The reference and its sub-account do not depend on the account, so they are looked up once
    // ahead of the loop. An id of 0 is not filtered out; it goes on to the sums as it is.
    const int arveId = c.host.FindViideInTrans(viide);
    const int allkonto = c.host.GetViiteAllkonto(viide);
    // The value 2 counts the balance as debit minus credit; every other value counts it as credit
    // minus debit.
    const bool deebetPool = c.integer(3) == 2;
    const QString valKood = c.trimmed(4);
    const double maksimum = c.real(5);
    for (const QString& raw : kontod) {
        const QString konto = raw.trimmed();
        if (konto.isEmpty())
            continue;
        const auto sums = c.host.ViiteKontoSummad(konto, allkonto, arveId, valKood);
        // Rounding comes before the test, so a leftover fraction of a cent from adding up doubles
        // is not taken for an open balance. With debit 100 and credit 30, pool 2 gives 70, while
        // any other pool gives -70 and the account is skipped.
        const double saldo =
            zq::util::RoundCent(deebetPool ? sums.deebet - sums.kreedit : sums.kreedit - sums.deebet);
        if (saldo <= 0 || isZero(saldo))
            continue;
        // A maximum of 0 or less means no limit. A balance of 70 with maximum 50 gives 50; with
        // maximum 90 or 0 it gives 70.
        const double tulemus = maksimum > 0 && maksimum < saldo ? maksimum : saldo;
        // The state holds the limited amount, not the full balance, with the account that supplied
        // it. It must be handed over before the return, so that the state and the result describe
        // the same account.
        c.host.SetRefLookup({tulemus, konto, QString::number(allkonto), QString::number(arveId)});
        c.result.SetAsDouble(tulemus);
        return;
    }
    // When no account has an open balance the state is overwritten as well. Otherwise values from
    // an earlier call could be taken as belonging to this reference.
    c.host.SetRefLookup({0.0, std::nullopt, std::nullopt, std::nullopt});
    c.result.SetAsInt(0);
}

// The state-accounting cash-flow code of the current row's account.
void rllKontoRv(Call& c) {
    const QString konto = c.host.GetRowKontoNr().trimmed();
    if (konto.isEmpty())
        throw EZQError(_("Konto  määramata"));
    // The match is on the whole account number, not on its beginning: 1843 and 18431 both have
    // their own entry, and an account such as 18439 would not inherit theirs. A new sub-number
    // therefore needs its own line.
    static const QHash<QString, QString> kCodes = {
        {QStringLiteral("171"), QStringLiteral("101")},   {QStringLiteral("221"), QStringLiteral("103")},
        {QStringLiteral("13413"), QStringLiteral("212")}, {QStringLiteral("13423"), QStringLiteral("212")},
        {QStringLiteral("13433"), QStringLiteral("212")}, {QStringLiteral("13503"), QStringLiteral("217")},
        {QStringLiteral("1843"), QStringLiteral("215")},  {QStringLiteral("18431"), QStringLiteral("215")},
        {QStringLiteral("18432"), QStringLiteral("215")}, {QStringLiteral("1853"), QStringLiteral("215")},
        {QStringLiteral("26533"), QStringLiteral("302")}, {QStringLiteral("2673"), QStringLiteral("303")},
        {QStringLiteral("2443"), QStringLiteral("107")},  {QStringLiteral("24403"), QStringLiteral("107")},
    };
    // Any account outside the table gets 109, so a missing entry shows up as a wrong code and not
    // as an error.
    c.result.SetAsString(kCodes.value(konto, QStringLiteral("109")));
}

void kontoRv(Call& c, bool deebet) {
    // An argument that is present wins even when it is blank; the row's account is not tried then,
    // and the result is an empty text. The flag selects the debit or the credit default of the
    // account.
    const QString konto = c.present(1) ? c.trimmed(1) : c.host.GetRowKontoNr().trimmed();
    c.result.SetAsString(konto.isEmpty() ? QString() : c.host.GetKontoDefRvk(konto, deebet).trimmed());
}

void probleemiKonto(Call& c) {
    // The first three arguments are mandatory, yet a gap is no error: the answer is an empty text
    // and the host is not asked. The fourth may be left out and then counts as 1.
    if (!c.present(1) || !c.present(2) || !c.present(3)) {
        c.result.SetAsString(QString());
        return;
    }
    const int suund = c.present(4) ? int(c.integer(4)) : 1;
    c.result.SetAsString(
        c.host.GetProbleemiKontoField(c.trimmed(1), int(c.integer(2)), int(c.integer(3)), suund));
}

} // namespace

void addPartnerFunctions(FunctionTable& table) {
    table.insert(QStringLiteral("$PART_ID"), [](Call& c) { partId(c, false); });
    table.insert(QStringLiteral("$PART_EXT_ID"), [](Call& c) { partId(c, true); });
    table.insert(QStringLiteral("$PART_SOODUSTUS"), partSoodustus);
    table.insert(QStringLiteral("$PART_SEOTUS"),
                 [](Call& c) { c.result.SetAsInt(c.host.GetPartnerSeotus(int(c.integer(1)), c.dateOf(2))); });
    table.insert(QStringLiteral("$LEIA_LISA_PARTNER"), leiaLisaPartner);
    for (int which = 1; which <= 3; ++which) {
        // The first of the three keeps the bare name, the others get "_2" and "_3". The number is
        // captured by value because the functions run long after the loop variable is gone.
        const QString suffix = which == 1 ? QString() : QStringLiteral("_%1").arg(which);
        table.insert(QStringLiteral("$ISIKU_K_OBJKL") + suffix, [which](Call& c) {
            c.result.SetAsString(c.host.GetIsikuKObjKl(int(c.integer(1)), which));
        });
        table.insert(QStringLiteral("$AGENDI_OBJKL") + suffix, [which](Call& c) {
            c.result.SetAsString(c.host.GetAgentObjKl(int(c.integer(1)), which));
        });
    }
    table.insert(QStringLiteral("$AGENDI_ALLKONTO"),
                 [](Call& c) { setIdOrNull(c, c.host.GetAgentAllkonto(int(c.integer(1)))); });
    addLeasingFunctions(table);
    addReferenceFunctions(table);
    table.insert(QStringLiteral("$KONTOLOETELU_VIITE_SALDO"), kontoloeteluViiteSaldo);
    table.insert(QStringLiteral("$RLL_KONTO_RV"), rllKontoRv);
    table.insert(QStringLiteral("$KONTO_RV_D"), [](Call& c) { kontoRv(c, true); });
    table.insert(QStringLiteral("$KONTO_RV_K"), [](Call& c) { kontoRv(c, false); });
    table.insert(QStringLiteral("$PROBLEEMI_KONTO"), probleemiKonto);
}

} // namespace functions_detail

} // namespace zq::autopost
