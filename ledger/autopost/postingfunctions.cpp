/*
 * Evaluates one posting-language call text such as "$NAME(a; b)" by splitting it, finding a value
 * for each argument and running the function registered under the name. Argument evaluation and
 * call evaluation are mutually recursive: an argument starting with a dollar sign goes back
 * through the evaluator, and a thread-local counter bounds that recursion. Values from the
 * document, the input variables and expressions come through the host object, whose default
 * answers here amount to "none". Two sources of names work together: a table of callable
 * functions, filled once on first use, and a full list of the language's names, which tells a
 * known but uncomputed function from a foreign name.
 */
#include "ledger/autopost/postingfunctions.h"

#include "core/util/error.h"
#include "core/util/tags.h"
#include "core/util/translation.h"
#include "ledger/autopost/postingfunctions_impl.h"

#include <cmath>

using namespace zq::util;

namespace zq::autopost {

using namespace functions_detail;

// Defined out of line although it is defaulted: being the first virtual function that is neither
// pure nor inline, it ties the class's virtual table to this translation unit on platforms with
// the Itanium C++ ABI.
PostingFunctionHost::~PostingFunctionHost() = default;

// False sends evalArgument on to its next source; value is left untouched, so a host without a
// formula graph needs no override.
bool PostingFunctionHost::FindFormulaNode(const QString&, VarData&) {
    return false;
}

bool PostingFunctionHost::HasLeasingModule() {
    return false;
}

// An empty currency is no usable answer: a host that reports the leasing module but keeps this
// default makes evalArgument raise the unknown-variable error for the contract currency.
QString PostingFunctionHost::LeasingScheduleCurrency() {
    return QString();
}

QString PostingFunctionHost::GetArtNimiPartnerile(const QString&, int) {
    return QString();
}

// The empty optional stands for "item not found" and stays distinct from an option whose stored
// value is 0.
std::optional<int> PostingFunctionHost::GetArtLisakuluOpt(const QString&) {
    return std::nullopt;
}

std::optional<int> PostingFunctionHost::GetArtLisakuluPool(const QString&) {
    return std::nullopt;
}

int PostingFunctionHost::GetArtKMId(const QString&, const QString&, const QDate&) {
    return 0;
}

QString PostingFunctionHost::GetOmaRiigiKood(int) {
    return QString();
}

std::optional<double> PostingFunctionHost::GetPartnerArtHind(const QString&, int, const QString&,
                                                             const QDate&) {
    return std::nullopt;
}

// No value means that there was no price row, which a caller can tell from a real price of 0.
std::optional<double> PostingFunctionHost::ArtMyygiHind(const MyygiHindArgs&) {
    return std::nullopt;
}

int PostingFunctionHost::GetDefHkId(int, int, const QDate&) {
    return 0;
}

std::optional<PostingFunctionHost::DefaultPriceList>
PostingFunctionHost::FirstDefaultPriceList(const QDate&) {
    return std::nullopt;
}

std::optional<QString> PostingFunctionHost::GetHkValKood(qint64) {
    return std::nullopt;
}

QString PostingFunctionHost::WorkstationPreference(const QString&) {
    return QString();
}

// No value means that the contract was not found; a contract that names no terms can still be
// answered with a TermIds holding zeros.
std::optional<PostingFunctionHost::TermIds> PostingFunctionHost::GetLepingTerms(int) {
    return std::nullopt;
}

std::optional<PostingFunctionHost::PartnerTerms> PostingFunctionHost::GetPartnerTerms(int) {
    return std::nullopt;
}

int PostingFunctionHost::GetDefaultTarneTId() {
    return 0;
}

int PostingFunctionHost::GetDefaultMakseTId() {
    return 0;
}

namespace functions_detail {

// Absolute tolerance for rounding noise in reals: 0.1 + 0.2 - 0.3 leaves about 5.6e-17 and counts
// as zero, while 0.001 does not. The sign is ignored. NaN compares false, so it counts as non-zero
// and makes "$IF" take its first branch.
bool isZero(double value) {
    return std::fabs(value) < 1e-12;
}

// n counts from 1, as the arguments do in the posting language, while args counts from 0. An
// absent argument and one that gives no valid date end alike: day stays null and the host picks
// the entry date or today. A time part is dropped.
QDate Call::dateOf(int n) const {
    QDate day;
    if (present(n)) {
        const QDateTime value = args[size_t(n - 1)]->GetAsDateTime();
        if (value.isValid())
            day = value.date();
    }
    return host.GetDateOrToday(day);
}

} // namespace functions_detail

namespace {

// Names are matched exactly, in upper case and with the dollar sign. Listing a name here does not
// make it callable; it only turns the silent "no value" result for a foreign name into an error
// while the function table lacks it. A newly registered function needs its entry here too, or
// postingFunctionNames does not report it.
const QStringList kNames = {
    QStringLiteral("$NOW"),
    QStringLiteral("$NOW_DATE"),
    QStringLiteral("$NOW_TIME"),
    QStringLiteral("$OSTURESK_KORRAS_KUNI"),
    QStringLiteral("$MYYGIRESK_KORRAS_KUNI"),
    QStringLiteral("$POHI_VAL"),
    QStringLiteral("$ASENDUS_VAL"),
    QStringLiteral("$VAL_KURSS"),
    QStringLiteral("$VAL_PREC"),
    QStringLiteral("$ART_MYYGI_HIND"),
    QStringLiteral("$ART_NIMI"),
    QStringLiteral("$ART_NETOKAAL"),
    QStringLiteral("$ART_BRUTOKAAL"),
    QStringLiteral("$ART_LADUSTATUD"),
    QStringLiteral("$ART_KLASS"),
    QStringLiteral("$ART_KULUKONTO"),
    QStringLiteral("$ART_LAOKONTO"),
    QStringLiteral("$ART_TULUKONTO"),
    QStringLiteral("$ART_TULUKONTO_EKSP"),
    QStringLiteral("$ART_TULUKONTO_EL"),
    QStringLiteral("$ART_TULUKONTO_EIKMKR"),
    QStringLiteral("$ART_ARVESTUS_MEETOD"),
    QStringLiteral("$ART_KM_ID"),
    QStringLiteral("$ART_KMS_ERI"),
    QStringLiteral("$ART_ON_AKTSIISIKAUP"),
    QStringLiteral("$ART_KM_ID_TEHING"),
    QStringLiteral("$MYYGIMAKS"),
    QStringLiteral("$MM_MAAR"),
    QStringLiteral("$ART_PARITOLURIIK"),
    QStringLiteral("$ART_PARITOLU_PIIRKOND"),
    QStringLiteral("$ART_TEGEVUSALA"),
    QStringLiteral("$ART_EMTAK"),
    QStringLiteral("$ART_OBJKL"),
    QStringLiteral("$ART_OBJKL_2"),
    QStringLiteral("$ART_OBJKL_3"),
    QStringLiteral("$ART_PROJEKT"),
    QStringLiteral("$ART_LEPING"),
    QStringLiteral("$ART_SAILIVUSAEG"),
    QStringLiteral("$ART_PART_ID"),
    QStringLiteral("$DEF_TEGEVUSALA"),
    QStringLiteral("$DEF_EMTAK"),
    QStringLiteral("$DEF_KASSA"),
    QStringLiteral("$DEF_LADU"),
    QStringLiteral("$DEF_HOIULADU"),
    QStringLiteral("$DEF_HK"),
    QStringLiteral("$DEF_TARNE_T"),
    QStringLiteral("$DEF_MAKSE_T"),
    QStringLiteral("$DEF_TARNE_T_OST"),
    QStringLiteral("$DEF_MAKSE_T_OST"),
    QStringLiteral("$DEF_MAKSJA"),
    QStringLiteral("$REALIS_LADU"),
    QStringLiteral("$REALIS_PART_ID"),
    QStringLiteral("$REALIS_PART_KOHT_ID"),
    QStringLiteral("$HK_VAL"),
    QStringLiteral("$PART_ID"),
    QStringLiteral("$PART_EXT_ID"),
    QStringLiteral("$JAGATUD_SOETUS"),
    QStringLiteral("$ART_PARTII_KOHUSTUSLIK"),
    QStringLiteral("$VIIMANE_KOLBLIK_KUNI"),
    QStringLiteral("$PARTII_KOLBLIK_KUNI"),
    QStringLiteral("$PARTII_TOOTM_AEG"),
    QStringLiteral("$PARTII_LISAINFO"),
    QStringLiteral("$PARTII_ADDITIONAL_CODE"),
    QStringLiteral("$PARTII_KOLBLIK_KUNI_OSTUL"),
    QStringLiteral("$PARTII_EAN"),
    QStringLiteral("$PARTII_ART_EAN"),
    QStringLiteral("$ART_PARTII"),
    QStringLiteral("$LAO_SOETUS_SUMMA"),
    QStringLiteral("$LAO_SOETUS_S_RIDA"),
    QStringLiteral("$LAO_TAGASTUS_SUMMA"),
    QStringLiteral("$LAO_TAGASTUS_HIND"),
    QStringLiteral("$VIIMANE_OSTU_HIND"),
    QStringLiteral("$ART_LAO_JAAK"),
    QStringLiteral("$B_POLE_LISAKULU"),
    QStringLiteral("$B_LISAKULU_SOETUSELE"),
    QStringLiteral("$B_LISAKULU_EI_LISANDU"),
    QStringLiteral("$B_LISAKULU_D"),
    QStringLiteral("$B_LISAKULU_K"),
    QStringLiteral("$STRCMP"),
    QStringLiteral("$STRICMP"),
    QStringLiteral("$STR_BETWEEN"),
    QStringLiteral("$TEXT_BETWEEN"),
    QStringLiteral("$SAMESTR"),
    QStringLiteral("$SAMETEXT"),
    QStringLiteral("$STRSTR"),
    QStringLiteral("$STRISTR"),
    QStringLiteral("$STRLEN"),
    QStringLiteral("$STRPOS"),
    QStringLiteral("$STRIPOS"),
    QStringLiteral("$SUBSTRING"),
    QStringLiteral("$SUBSTRINGP"),
    QStringLiteral("$SUBSTR_SEPAR"),
    QStringLiteral("$REMOVE_SYMBOLS"),
    QStringLiteral("$REPLACE_SYMBOLS"),
    QStringLiteral("$STRTODATE"),
    QStringLiteral("$LEP_VAL"),
    QStringLiteral("$LEP_ARVE_VAL"),
    QStringLiteral("$LEP_ON_TARBIJAKREDIIT"),
    QStringLiteral("$LEP_ON_KREDIIDILIIN"),
    QStringLiteral("$LEP_PROJEKT"),
    QStringLiteral("$LEIA_VIITE_LEPING"),
    QStringLiteral("$LEIA_VIITE_LEP_ARVE_VAL"),
    QStringLiteral("$LEIA_VIITE_LEP_PROJ"),
    QStringLiteral("$PANGA_PARTNERITYYPI_ALLKONTO"),
    QStringLiteral("$BIC_PANGA_ID"),
    QStringLiteral("$ALLK_PVV"),
    QStringLiteral("$ARVE_PVV"),
    QStringLiteral("$ALLK_PART_ID"),
    QStringLiteral("$LEIA_VIITE_ARVE"),
    QStringLiteral("$LEIA_LISA_VIITE_ARVE"),
    QStringLiteral("$LEIA_OSTU_VIITE_ARVE"),
    QStringLiteral("$LEIA_LISA_OSTU_VIITE_ARVE"),
    QStringLiteral("$LEIA_OM_VIITE_ARVE"),
    QStringLiteral("$LEIA_LISA_OM_VIITE_ARVE"),
    QStringLiteral("$LEIA_LISA_EXT_ARVE"),
    QStringLiteral("$VIITENUMBER_AUTO"),
    QStringLiteral("$VIITENUMBER_PARTNER"),
    QStringLiteral("$VIITENUMBER_LEPING"),
    QStringLiteral("$VIITENUMBER_LEPING_PARTNER"),
    QStringLiteral("$KONTOLOETELU_VIITE_SALDO"),
    QStringLiteral("$RLL_KONTO_RV"),
    QStringLiteral("$KONTO_RV_D"),
    QStringLiteral("$KONTO_RV_K"),
    QStringLiteral("$AGENT_DEF"),
    QStringLiteral("$AGENT_PART"),
    QStringLiteral("$AGENT_TEGEVUSKOHT"),
    QStringLiteral("$AGENT_TK_PART_DEF"),
    QStringLiteral("$DEF_LOGISTIKA_RING"),
    QStringLiteral("$MAKSU_MAAR"),
    QStringLiteral("$RIIK_ON_EU"),
    QStringLiteral("$RIIGI_NIMI"),
    QStringLiteral("$OMA_RIIK"),
    QStringLiteral("$OMA_KMREGNR"),
    QStringLiteral("$OMA_KMKR"),
    QStringLiteral("$OMA_OSS"),
    QStringLiteral("$OMA_IOSS"),
    QStringLiteral("$OMA_TOLLITSOONIS"),
    QStringLiteral("$OMA_ON_AKTSIISILADU"),
    QStringLiteral("$OMA_ON_NOUDMISENI_LADU"),
    QStringLiteral("$PART_KOHT_RIIK"),
    QStringLiteral("$PART_KOHT_KMREGNR"),
    QStringLiteral("$PART_KOHT_KMKR"),
    QStringLiteral("$PART_KOHT_TOLLITSOONIS"),
    QStringLiteral("$PART_KOHT_ON_AKTSIISILADU"),
    QStringLiteral("$PART_SOODUSTUS"),
    QStringLiteral("$PART_SEOTUS"),
    QStringLiteral("$PROBLEEMI_KONTO"),
    QStringLiteral("$ART_BAAS_HIND"),
    QStringLiteral("$MAKSE_T_ETTEM_PROTS"),
    QStringLiteral("$MAKSE_VIIS"),
    QStringLiteral("$MAKSE_T_PANK_ID"),
    QStringLiteral("$MAKSE_T_PAEVI"),
    QStringLiteral("$KM_MAAR"),
    QStringLiteral("$KM_KOOD"),
    QStringLiteral("$KM_LIIK"),
    QStringLiteral("$KM_RIIGI_KOOD"),
    QStringLiteral("$KM_ID_NULL"),
    QStringLiteral("$KM_ID_VABA"),
    QStringLiteral("$KM_ID_EIOLE"),
    QStringLiteral("$LEIA_LISA_ALLKONTO"),
    QStringLiteral("$LEIA_LISA_PARTNER"),
    QStringLiteral("$DEF_INCOTERM"),
    QStringLiteral("$DEF_INCOTERM_KOHT"),
    QStringLiteral("$DEF_TRANSP_LIIK"),
    QStringLiteral("$TARNE_T_MTAMVV"),
    QStringLiteral("$TARNE_T_KSEOM"),
    QStringLiteral("$TARNE_T_KPKKMS"),
    QStringLiteral("$TARNE_T_KAUGMYYK"),
    QStringLiteral("$KAUGMYYK_KMREGNR"),
    QStringLiteral("$ISIKU_K_OBJKL"),
    QStringLiteral("$ISIKU_K_OBJKL_2"),
    QStringLiteral("$ISIKU_K_OBJKL_3"),
    QStringLiteral("$AGENDI_OBJKL"),
    QStringLiteral("$AGENDI_OBJKL_2"),
    QStringLiteral("$AGENDI_OBJKL_3"),
    QStringLiteral("$AGENDI_ALLKONTO"),
    QStringLiteral("$ENCODEDATE"),
    QStringLiteral("$CONCATENATE"),
    QStringLiteral("$UPPERCASE"),
    QStringLiteral("$LOWERCASE"),
    QStringLiteral("$AND"),
    QStringLiteral("$OR"),
    QStringLiteral("$IF"),
    QStringLiteral("$COALESCE"),
    QStringLiteral("$FIRSTDETAIL"),
    QStringLiteral("$NEXTDETAIL"),
    QStringLiteral("$DETAILVALUE"),
    QStringLiteral("$KARVL2020AP_BY_DOKTYYP"),
    QStringLiteral("$KARVL2020AP_BY_ARGS"),
};

// The table is filled on the first call, and the language guarantees that this happens once even
// when threads race. After that it is only read, so iterators into it stay valid for the life of
// the program.
const FunctionTable& builtFunctions() {
    static const FunctionTable table = [] {
        FunctionTable t;
        addGeneralFunctions(t);
        addTextFunctions(t);
        addLogicFunctions(t);
        addItemFunctions(t);
        addTaxFunctions(t);
        addDefaultFunctions(t);
        addPartnerFunctions(t);
        addStockFunctions(t);
        addPvvFunctions(t);
        return t;
    }();
    return table;
}

// The noreturn mark lets evalArgument end in this call without a return statement of its own.
[[noreturn]] void unknownVariable(const QString& text) {
    throw EZQError(_("Tundmatu muutuja:") + QLatin1Char(' ') + text);
}

// The content of a quoted literal up to its closing apostrophe, doubled
// apostrophes made single; without a closing one the rest of the text.
QString quotedContent(const QString& text) {
    QString content;
    // Starts at 1 because the caller has already seen the opening apostrophe. For 'a''b' the pair
    // gives one apostrophe and the result is a'b; for '' the first apostrophe met is the closing
    // one and the result is empty.
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] == u'\'') {
            if (i + 1 < text.size() && text[i + 1] == u'\'') {
                content += u'\'';
                // Steps over the second apostrophe of the pair; otherwise the next pass would take
                // it for the closing one and cut the text short.
                ++i;
                continue;
            }
            break;
        }
        content += text[i];
    }
    return content;
}

// A rough test on single characters, not a parse: one operator or parenthesis anywhere is enough,
// so A+B goes to the expression evaluator and AB does not. It is meant for texts that the other
// sources have already declined, since a nested call contains parentheses as well.
bool looksLikeExpression(const QString& text) {
    static const QString kOperators = QStringLiteral("()+-*/<>=!&|");
    for (QChar c : text)
        if (kOperators.contains(c))
            return true;
    return false;
}

VarData textValue(const QString& text) {
    VarData value(VarData::String);
    value.SetAsString(text);
    return value;
}

// One argument text: absent, a literal, a graph node, a variable, a nested
// call or an expression; anything else is an unknown name.
std::optional<VarData> evalArgument(PostingFunctionHost& host, const QString& raw) {
    const QString text = raw.trimmed();
    // A blank argument is absent, which differs from the quoted literal '' below: that one is
    // present and holds an empty text.
    if (text.isEmpty())
        return std::nullopt;
    if (text.startsWith(u'\''))
        return textValue(quotedContent(text));
    QString name = text;
    // Strips the tag marks, so <#ABC#> with its 7 characters becomes the 3 characters ABC. The
    // length check keeps <#> out, where the opening and closing marks would share a character and
    // the computed length would be -1.
    if (name.size() >= 4 && name.startsWith(QLatin1String("<#")) && name.endsWith(QLatin1String("#>")))
        name = name.mid(2, name.size() - 4);
    VarData value;
    // Graph nodes are asked first and also outside a posting run, so a node hides an input
    // variable, special variable or function of the same name.
    if (host.FindFormulaNode(name, value))
        return value;
    if (host.IsPosting()) {
        if (host.FindInputVariable(name, value))
            return value;
        QString special;
        if (host.FindSpecialVar(name, special))
            return textValue(special.trimmed());
        // Has to come before the general dollar-sign branch, which would treat this name as a
        // function call. Here a missing currency raises an error instead of passing an empty text
        // on. Outside a posting run the name does fall through to that branch.
        if (host.HasLeasingModule() && name.toUpper() == QLatin1String("$Y$_LEP_VAL")) {
            const QString currency = host.LeasingScheduleCurrency().trimmed();
            if (currency.isEmpty())
                unknownVariable(name);
            return textValue(currency);
        }
    }
    // A nested result is always requested as text and trimmed, whatever type the outer function
    // wants; the outer function converts it when it reads the argument.
    if (name.startsWith(u'$'))
        return textValue(EvalFunction(host, name, VarData::String).GetAsString().trimmed());
    if (looksLikeExpression(name)) {
        // The result is assigned into a value created as a real, so the argument is handed on
        // through a real-typed holder.
        VarData real(VarData::Double);
        real.Assign(host.EvalExpression(name, VarData::Double));
        return real;
    }
    unknownVariable(name);
}

} // namespace

const QStringList& postingFunctionNames() {
    return kNames;
}

// Answers from the function table, not from the list of names, so a name can be listed and still
// give false here.
bool isPostingFunctionBuilt(const QString& name) {
    return builtFunctions().contains(name);
}

VarData EvalFunction(PostingFunctionHost& host, const QString& callText, int type) {
    // A stored description can nest calls in their arguments as deep as its
    // text allows; the limit ends such a text before the stack does.
    static thread_local int depth = 0;
    // The outermost call enters with depth 0 and the 64th nested level with 63; the 65th finds 64
    // and raises. The check precedes the guard object, so a refused call does not change the
    // count.
    constexpr int kMaxNesting = 64;
    if (depth >= kMaxNesting)
        throw EZQError(_("Konteerimisfunktsioonid on liiga sügavalt üksteise sees"), callText.left(200));
    // The destructor also runs when an argument or a function throws. Without that, each error
    // would leave the thread's count too high, and later shallow calls would in the end be
    // refused.
    struct Nesting {
        Nesting() { ++depth; }
        ~Nesting() { --depth; }
    } nesting;
    const QString text = callText.trimmed();
    QString name;
    QStringList argTexts;
    if (!SplitFunctionCall(text, name, argTexts, QStringLiteral(";")))
        throw EZQError(QStringLiteral("Cannot calculate function '") + text + QLatin1Char('\''));

    Call call{host, name, {}, VarData(type)};
    // Caps the loop at the number of argument slots; further argument texts are dropped without
    // being evaluated, so errors in them do not surface.
    const int count = std::min<int>(int(argTexts.size()), kMaxArgs);
    const bool lazyIf = name == QLatin1String("$IF");
    for (int i = 0; i < count; ++i) {
        // "$IF" evaluates only the branch its condition chooses.
        if (lazyIf && i > 0) {
            // Slot 0 was filled in the first pass, so the condition can be read from the second
            // pass on. With condition 1, index 1 is evaluated and index 2 skipped; with condition
            // 0 it is the other way round. The skipped branch stays absent, and neither its errors
            // nor its host calls happen.
            const bool chooseThen = !isZero(call.real(1));
            if ((i == 1 && !chooseThen) || (i == 2 && chooseThen))
                continue;
        }
        call.args[size_t(i)] = evalArgument(host, argTexts[i]);
    }

    // The name is looked up only after the arguments are evaluated, so a faulty argument raises
    // its own error first, even when the function itself is unknown or not computed.
    const FunctionTable& table = builtFunctions();
    const auto fn = table.constFind(name);
    if (fn != table.constEnd()) {
        (*fn)(call);
        return call.result;
    }
    if (kNames.contains(name))
        throw EZQError(_("Konteerimisfunktsiooni %1 ei saa veel kasutada").arg(name),
                       QStringLiteral("call %1").arg(text));
    // A name in neither the table nor the list is no error: the caller gets the result as it was
    // created, with the requested type and nothing assigned.
    return call.result;
}

} // namespace zq::autopost
