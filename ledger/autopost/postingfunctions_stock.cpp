// The price, stock-value and batch functions of the posting language: the
// base price, the acquisition cost of goods taken out of stock or returned,
// the last purchase price, the stock quantity, and the dates and codes of
// item batches. Every value reaches the database as a bound parameter
// through the host.

#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/autopost/postingfunctions_impl.h"

using zq::util::_;
using zq::util::EZQError;
using zq::util::VarData;

namespace zq::autopost {

// --- the base answers: no stock, no batches, nothing shown ---

std::optional<double> PostingFunctionHost::ArtSoetusSumma(const SoetusArgs&) {
    // No value here means the cost could not be calculated, and laoSoetus turns that into an
    // error. A host without stock thus stops a formula that gets past the argument checks instead
    // of posting 0.
    return std::nullopt;
}

std::optional<PostingFunctionHost::TagastusSumma>
PostingFunctionHost::TagastatudSoetusSumma(const TagastusArgs&) {
    return std::nullopt;
}

// Unlike the missing acquisition cost, a missing purchase price is no error: viimaneOstuHind
// replaces it with 0.
std::optional<double> PostingFunctionHost::ViimaneOstuHind(const QString&, qint64, int, const QDate&,
                                                           const QString&) {
    return std::nullopt;
}

double PostingFunctionHost::ArtLaoJaak(const QString&, qint64, const QDate&) {
    return 0;
}

std::optional<QDate> PostingFunctionHost::ViimaneSissetulekKolblikKuni(const QString&, qint64, const QDate&) {
    return std::nullopt;
}

// Without item data the base price and the stock quantity both come out as 0, and the expiry date
// worked out from the shelf life comes out as NULL.
std::optional<PostingFunctionHost::ArtLaoAndmed> PostingFunctionHost::GetArtLaoAndmed(const QString&) {
    return std::nullopt;
}

std::optional<PostingFunctionHost::PartiiAndmed> PostingFunctionHost::GetArtPartiiData(const QString&,
                                                                                       const QString&) {
    return std::nullopt;
}

QString PostingFunctionHost::PickBatch(const QString&, qint64, double, const QDate&) {
    // The answer is two blanks and artPartii passes it on untrimmed, so it differs from the empty
    // text that artPartii gives when an argument is missing.
    return QStringLiteral("  ");
}

int PostingFunctionHost::InvPaisId() {
    return 0;
}

// False sends showInStocktaking to ShowInventuurisTeade instead of the warning. In both cases the
// cost is NULL and the posting goes on.
bool PostingFunctionHost::InventuurisArtikkelAnnabVea() {
    return false;
}

void PostingFunctionHost::ShowWarning(const QString&) {}

void PostingFunctionHost::ShowInventuurisTeade(const QString&, qint64) {}

namespace functions_detail {

namespace {

// The whole-day date the argument holds; a null date when it is absent or
// holds none (the "date 0" of the checks below).
QDate givenDate(const Call& c, int n) {
    // Arguments are numbered from 1 and the vector from 0. Presence is tested before the argument
    // is dereferenced, so keep this order.
    if (!c.present(n))
        return QDate();
    const VarData& v = *c.args[size_t(n - 1)];
    // A number is refused before the conversion below, so a formula that passes 0 for "no date" is
    // not turned into some calendar day. Blank text is refused for the same reason.
    if (v.IsNull() || v.GetType() == VarData::Int || v.GetType() == VarData::Double)
        return QDate();
    if (v.GetType() == VarData::String && v.GetAsString().trimmed().isEmpty())
        return QDate();
    const QDateTime value = v.GetAsDateTime();
    return value.isValid() ? value.date() : QDate();
}

bool hasNode(Call& c, const QString& name) {
    // The question is just whether the graph has the name; the value is thrown away. It lets
    // callers test for an optional field before they evaluate it or read its tag.
    VarData ignored;
    return c.host.FindFormulaNode(name, ignored);
}

QString textExpression(Call& c, const QString& text) {
    return c.host.EvalExpression(text, VarData::String).GetAsString().trimmed();
}

// The document's tag "<#name#>", trimmed; empty where the engine has no
// such tag (an engine without a stock document).
QString tagValue(Call& c, const QString& name) {
    QString value;
    return c.host.FindSpecialVar(name, value) ? value.trimmed() : QString();
}

// A date result in the cell's type: a text cell gets the date alone.
void setDate(Call& c, const QDate& date) {
    VarData value(VarData::Date);
    value.SetAsDateTime(QDateTime(date, QTime(0, 0)));
    // Assign leaves the type of the result cell in force. partiiDate relies on this by making the
    // cell a text first, and viimaneKolblikKuni by making it a date.
    c.result.Assign(value);
}

// The argument's text, else the document's currency, else the base
// currency on the date.
QString currencyOf(Call& c, int n, const QDate& pohiDate) {
    QString valKood = c.trimmed(n);
    // An argument of blanks counts as missing, since it was trimmed. The field is tested before it
    // is evaluated because not every document has a currency of its own.
    if (valKood.isEmpty() && hasNode(c, QStringLiteral("PVAL_KOOD")))
        valKood = textExpression(c, QStringLiteral("PVAL_KOOD"));
    if (valKood.isEmpty())
        valKood = c.host.GetPohiVal(pohiDate);
    return valKood;
}

void artBaasHind(Call& c) {
    const QString artId = c.trimmed(1);
    // A blank item code is not looked up. It ends like an unknown item, with price 0 and no error.
    const auto art = artId.isEmpty() ? std::nullopt : c.host.GetArtLaoAndmed(artId);
    if (!art) {
        c.result.SetAsDouble(0);
        return;
    }
    const QDate date = c.dateOf(3);
    QString valKood = c.trimmed(2);
    if (valKood.isEmpty())
        valKood = c.host.GetPohiVal(date);
    // An item without a currency is priced in the base currency of the same date as the default
    // target. If both are left blank they are therefore equal and no rate is needed.
    QString artVal = art->valKood.trimmed();
    if (artVal.isEmpty())
        artVal = c.host.GetPohiVal(date);
    // Equal currencies skip the rate look-up and leave the price exact. Otherwise a base price of
    // 10 at a rate of 1.1 gives 11.
    const double rate = artVal == valKood ? 1.0 : c.host.GetKurss(artVal, valKood, date);
    c.result.SetAsDouble(art->baasHind * rate);
}

// The stock shortage and stocktaking answers are no failures: the user is
// told and the result is NULL, so the posting goes on.
void showShortage(Call& c, const QString& artId, const QString& batch, bool tagastus) {
    // The flag picks the wording: a return exceeds what the partner was sold, a sale exceeds what
    // is in stock. The batch is added to the text just when one is known.
    QString text =
        tagastus ? _("Tagastatud kogus suurem partnerile müüdust") : _("Müügikogus suurem laojäägist");
    text += QLatin1Char('\n') + _("Artikkel") + QLatin1Char(' ') + artId + QStringLiteral(": '") +
            c.host.GetArtNimiPartnerile(artId, 0) + QLatin1Char('\'');
    if (!batch.isEmpty())
        text += QLatin1Char(' ') + _("Partii:") + QLatin1Char(' ') + batch;
    c.host.ShowWarning(text);
}

void showInStocktaking(Call& c, const QString& artId, qint64 laduId) {
    // The host decides how loudly this is told, as a warning with the item's name or as its own
    // stocktaking notice. Setting the result to NULL is left to the caller.
    if (c.host.InventuurisArtikkelAnnabVea())
        c.host.ShowWarning(_("Artikkel %1 on inventuuris").arg(artId) + QStringLiteral(": '") +
                           c.host.GetArtNimiPartnerile(artId, 0) + QLatin1Char('\''));
    else
        c.host.ShowInventuurisTeade(artId, laduId);
}

// "$LAO_SOETUS_SUMMA" (no stock row argument) and "$LAO_SOETUS_S_RIDA"
// (a5 the stock row; batch and currency one place further on).
void laoSoetus(Call& c, bool withRow) {
    const QString artId = c.trimmed(1);
    const double kogus = c.real(4);
    // Incomplete input is no error here: the result is 0 and the host is not asked. The date is
    // checked with givenDate, so an absent or numeric date ends here as well.
    if (artId.isEmpty() || c.integer(2) == 0 || !givenDate(c, 3).isValid() || isZero(kogus)) {
        c.result.SetAsInt(0);
        return;
    }
    PostingFunctionHost::SoetusArgs a;
    a.artId = artId;
    a.laduId = c.integer(2);
    a.date = c.dateOf(3);
    a.kogus = kogus;
    if (withRow) {
        // A blank row argument falls back to the row of the current document. Text that is no
        // number becomes row 0 in the conversion.
        QString row = c.trimmed(5);
        if (row.isEmpty())
            row = textExpression(c, QStringLiteral("L_DOK_READ_ID"));
        a.lDokReadId = row.toLongLong();
    }
    // The row argument shifts the rest: batch and currency stand at 6 and 7 with it, at 5 and 6
    // without it.
    const int batchArg = withRow ? 6 : 5;
    // A batch argument that is present but blank stays blank and does not fall back to the
    // document's SN_NUM. A formula can thus ask for the cost without the document's batch.
    if (c.present(batchArg))
        a.snNum = c.trimmed(batchArg);
    else if (hasNode(c, QStringLiteral("SN_NUM")))
        a.snNum = textExpression(c, QStringLiteral("SN_NUM"));
    a.valKood = currencyOf(c, batchArg + 1, a.date);
    // A negative quantity alone does not make a return; the document must also name a partner.
    // Quantity -2 with partner 15 is a return from partner 15, while -2 without a partner is sent
    // as an ordinary request.
    if (kogus < 0 && hasNode(c, QStringLiteral("PART_ID"))) {
        const QString partner = tagValue(c, QStringLiteral("PART_ID"));
        if (!partner.isEmpty()) {
            a.tagastus = true;
            a.partId = partner.toLongLong();
        }
    }
    const std::optional<double> summa = c.host.ArtSoetusSumma(a);
    // A missing answer is a failed calculation and must be caught before the value is read below.
    if (!summa)
        throw EZQError(_("Ei suuda arvutada soetussummat"), QStringLiteral("%1/%2").arg(artId).arg(a.laduId));
    // The host reports special cases as whole negative numbers in place of the sum. Comparing
    // doubles exactly works because small whole numbers are held without rounding.
    const auto code = [&](int n) { return *summa == double(n); };
    if (code(-1))
        throw EZQError(_("Tundmatu artikkel '%1'").arg(artId));
    if (code(-3))
        throw EZQError(_("Tundmatu ladu '%1'").arg(a.laduId));
    // This code gives 0, the same result as missing arguments, with no message to the user.
    if (code(-2)) {
        c.result.SetAsInt(0);
    } else if (code(-4)) {
        showShortage(c, artId, a.snNum, a.tagastus);
        c.result.SetNull();
    } else if (code(-5)) {
        showInStocktaking(c, artId, a.laduId);
        c.result.SetNull();
    } else {
        // The sign is turned after the codes have been tested, as they are defined on the host's
        // raw answer. A returned cost of 25.5 is posted as -25.5, and a cost for goods taken out
        // stays as it is.
        c.result.SetAsDouble(a.tagastus ? -*summa : *summa);
    }
}

void laoTagastus(Call& c, bool unitPrice) {
    const QString artId = c.trimmed(1);
    const QDate given = givenDate(c, 2);
    const double kogus = c.real(3);
    const qint64 partId = c.integer(4);
    // A return needs a partner, so partner 0 ends with 0 just as a missing item, date or quantity
    // does.
    if (artId.isEmpty() || !given.isValid() || isZero(kogus) || partId == 0) {
        c.result.SetAsInt(0);
        return;
    }
    PostingFunctionHost::TagastusArgs a;
    a.artId = artId;
    a.date = c.dateOf(2);
    a.kogus = kogus;
    a.partId = partId;
    // Three cases are kept apart: an absent argument sets an empty text, a blank one leaves the
    // field as the structure made it, and any other text is taken trimmed. Merging the first two
    // would change what the host is given.
    if (!c.present(5))
        a.snNum = QStringLiteral("");
    else if (!c.trimmed(5).isEmpty())
        a.snNum = c.trimmed(5);
    a.valKood = currencyOf(c, 6, given);
    const auto summa = c.host.TagastatudSoetusSumma(a);
    if (!summa)
        throw EZQError(_("Ei suuda arvutada soetussummat"), QStringLiteral("%1/%2").arg(artId).arg(partId));
    // The codes are read from the field that was asked for. The host must put a code into both the
    // unit price and the total, or one of the two functions would post it as an amount.
    const double value = unitPrice ? summa->yheHind : summa->kokkuSumma;
    if (value == -1.0)
        throw EZQError(_("Tundmatu artikkel"), artId);
    if (value == -3.0)
        throw EZQError(_("Tundmatu partner"), QString::number(partId));
    // Returning more than was sold stops the posting here, whereas laoSoetus shows a warning for
    // its shortage and goes on with NULL.
    if (value == -4.0)
        throw EZQError(_("Kogus suurem partnerile müüdust"), QStringLiteral("%1/%2").arg(artId).arg(kogus));
    if (value == -2.0)
        c.result.SetAsInt(0);
    else
        c.result.SetAsDouble(value);
}

// The kind is checked before anything is asked of the database: only the
// four kinds of row selection exist.
void viimaneOstuHind(Call& c) {
    const qint64 kind = c.integer(3);
    if (kind < 0 || kind > 3)
        throw EZQError(_("Viimase ostuhinna liik peab olema 0 kuni 3"), QString::number(kind));
    const QString artId = c.trimmed(1);
    if (artId.isEmpty()) {
        c.result.SetAsInt(0);
        return;
    }
    const QDate date = c.dateOf(4);
    QString valKood = c.trimmed(5);
    // The document's currency comes from the tag VAL_KOOD here, not from the field PVAL_KOOD that
    // currencyOf uses, so the two chains can't simply be merged.
    if (valKood.isEmpty())
        valKood = tagValue(c, QStringLiteral("VAL_KOOD"));
    if (valKood.isEmpty())
        valKood = c.host.GetPohiVal(date);
    c.result.SetAsDouble(c.host.ViimaneOstuHind(artId, c.integer(2), int(kind), date, valKood).value_or(0.0));
}

void artLaoJaak(Call& c) {
    const QString artId = c.trimmed(1);
    const auto art = artId.isEmpty() ? std::nullopt : c.host.GetArtLaoAndmed(artId);
    // The item card is read first because goods that are not kept in stock have no quantity to ask
    // for. They give 0, as an unknown item does.
    if (!art || !art->ladustatud) {
        c.result.SetAsInt(0);
        return;
    }
    c.result.SetAsDouble(c.host.ArtLaoJaak(artId, c.integer(2), c.dateOf(3)));
}

std::optional<PostingFunctionHost::PartiiAndmed> partiiOf(Call& c) {
    const QString artId = c.trimmed(1), snNum = c.trimmed(2);
    // A batch is identified by item and batch number together; if either is blank the host is not
    // asked and the callers see no batch.
    if (artId.isEmpty() || snNum.isEmpty())
        return std::nullopt;
    return c.host.GetArtPartiiData(artId, snNum);
}

// A batch date or text into a text result; NULL without the batch or the
// value.
void partiiDate(Call& c, QDate PostingFunctionHost::PartiiAndmed::*field) {
    // The cell is made a text before anything is written, as setDate follows the type it finds.
    // Done after setDate, this would wipe the result.
    c.result = VarData(VarData::String);
    const auto partii = partiiOf(c);
    if (!partii || !((*partii).*field).isValid()) {
        c.result.SetNull();
        return;
    }
    setDate(c, (*partii).*field);
}

void partiiText(Call& c, QString PostingFunctionHost::PartiiAndmed::*field) {
    c.result = VarData(VarData::String);
    const auto partii = partiiOf(c);
    // NULL marks a missing batch. A batch whose field is empty gives that empty text, so the two
    // can be told apart.
    if (!partii)
        c.result.SetNull();
    else
        c.result.SetAsString((*partii).*field);
}

void partiiEan(Call& c, bool itemFallback) {
    const auto partii = partiiOf(c);
    QString ean = partii ? partii->ean.trimmed() : QString();
    // The fallback needs just the item code, so it also works when the batch is unknown or its
    // number is blank. The batch's own code has priority whenever it has one.
    if (ean.isEmpty() && itemFallback && !c.trimmed(1).isEmpty())
        if (const auto art = c.host.GetArtLaoAndmed(c.trimmed(1)))
            ean = art->joonKood.trimmed();
    if (ean.isEmpty())
        c.result.SetNull();
    else
        c.result.SetAsString(ean);
}

void partiiKolblikKuniOstul(Call& c) {
    const QString artId = c.trimmed(1);
    // Without a purchase date there is nothing to count from, so the item is not even looked up
    // and the result is NULL.
    const auto art =
        artId.isEmpty() || c.text(2).trimmed().isEmpty() ? std::nullopt : c.host.GetArtLaoAndmed(artId);
    // A shelf life of 0 or less means that none is set. Without this check such goods would seem
    // to expire on the day of purchase or earlier.
    if (!art || art->sailivusaeg <= 0) {
        c.result.SetNull();
        return;
    }
    // The shelf life is counted in calendar days from the purchase date: with 30 the result is the
    // date 30 days later.
    setDate(c, c.dateOf(2).addDays(art->sailivusaeg));
}

void artPartii(Call& c) {
    const QString artId = c.trimmed(1);
    const qint64 laduId = c.integer(2);
    const double kogus = c.real(3);
    const QDate date = givenDate(c, 4);
    // A missing argument gives an empty text, so the host's picker is not opened for a request it
    // could not answer. A negative quantity passes this check.
    if (artId.isEmpty() || laduId == 0 || isZero(kogus) || !date.isValid()) {
        c.result.SetAsString(QString());
        return;
    }
    c.result.SetAsString(c.host.PickBatch(artId, laduId, kogus, date));
}

void viimaneKolblikKuni(Call& c) {
    // The cell becomes an empty date at the start, so each way out that finds nothing leaves a
    // NULL of the date type.
    c.result = VarData(VarData::Date);
    c.result.SetNull();
    const QString artId = c.trimmed(1);
    if (artId.isEmpty())
        return;
    const QDate date = c.dateOf(3);
    qint64 laduId = c.integer(2);
    // A warehouse of 0 or less means "not given". The document's source warehouse is used if it
    // has that field, and -1 is passed if it has not.
    if (laduId <= 0)
        laduId = hasNode(c, QStringLiteral("LAHTE_LADU"))
                     ? tagValue(c, QStringLiteral("LAHTE_LADU")).toLongLong()
                     : -1;
    const std::optional<QDate> kolblik = c.host.ViimaneSissetulekKolblikKuni(artId, laduId, date);
    // Goods that expire on the day itself still count, while an earlier expiry leaves the NULL set
    // above. The validity test comes first so that an empty date is not compared.
    if (kolblik && kolblik->isValid() && *kolblik >= date)
        setDate(c, *kolblik);
}

} // namespace

// Functions in pairs share one body and differ in a flag: with or without the stock row, total or
// unit price, batch code alone or with the item's code as fallback. A change in a shared body
// affects both names.
void addStockFunctions(FunctionTable& table) {
    table.insert(QStringLiteral("$ART_BAAS_HIND"), artBaasHind);
    table.insert(QStringLiteral("$LAO_SOETUS_SUMMA"), [](Call& c) { laoSoetus(c, false); });
    table.insert(QStringLiteral("$LAO_SOETUS_S_RIDA"), [](Call& c) { laoSoetus(c, true); });
    table.insert(QStringLiteral("$LAO_TAGASTUS_SUMMA"), [](Call& c) { laoTagastus(c, false); });
    table.insert(QStringLiteral("$LAO_TAGASTUS_HIND"), [](Call& c) { laoTagastus(c, true); });
    table.insert(QStringLiteral("$VIIMANE_OSTU_HIND"), viimaneOstuHind);
    table.insert(QStringLiteral("$ART_LAO_JAAK"), artLaoJaak);
    table.insert(QStringLiteral("$PARTII_KOLBLIK_KUNI"),
                 [](Call& c) { partiiDate(c, &PostingFunctionHost::PartiiAndmed::kolblikKuni); });
    table.insert(QStringLiteral("$PARTII_TOOTM_AEG"),
                 [](Call& c) { partiiDate(c, &PostingFunctionHost::PartiiAndmed::tootmAeg); });
    table.insert(QStringLiteral("$PARTII_LISAINFO"),
                 [](Call& c) { partiiText(c, &PostingFunctionHost::PartiiAndmed::lisainfo); });
    table.insert(QStringLiteral("$PARTII_ADDITIONAL_CODE"),
                 [](Call& c) { partiiText(c, &PostingFunctionHost::PartiiAndmed::additionalCode); });
    table.insert(QStringLiteral("$PARTII_EAN"), [](Call& c) { partiiEan(c, false); });
    table.insert(QStringLiteral("$PARTII_ART_EAN"), [](Call& c) { partiiEan(c, true); });
    table.insert(QStringLiteral("$PARTII_KOLBLIK_KUNI_OSTUL"), partiiKolblikKuniOstul);
    table.insert(QStringLiteral("$ART_PARTII"), artPartii);
    table.insert(QStringLiteral("$VIIMANE_KOLBLIK_KUNI"), viimaneKolblikKuni);
}

} // namespace functions_detail

} // namespace zq::autopost
