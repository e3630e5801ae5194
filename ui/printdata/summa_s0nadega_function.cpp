/*
 * Turns loosely typed report arguments into an amount, a currency and a language, then picks the
 * Estonian or English wording; registration makes it callable from report expressions.
 */
#include "ui/printdata/summa_s0nadega_function.h"

#include "core/db/decimal.h"
#include "core/util/error.h"
#include "core/util/summa_sonadega.h"
#include "core/util/vardata.h"
#include "ui/report/expression.h"

namespace zq::printdata {

namespace {

bool isWholeNumber(const QVariant& v) {
    return zq::util::IsWholeNumberType(v.metaType());
}

double amountOf(const QVariant& v) {
    // The type decides, not the content: the text "12" gives 0, though QVariant could convert it.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float || isWholeNumber(v))
        return v.toDouble();
    if (v.typeId() == qMetaTypeId<zq::Decimal>())
        return v.value<zq::Decimal>().toDouble();
    return 0;
}

} // namespace

QVariant summaSonadega(const QVariantList& args) {
    if (args.isEmpty())
        throw zq::util::EZQError(
            QStringLiteral("SUMMA_S0NADEGA(<summa>,<valuuta>,<keel>): argumendid puuduvad"));
    const double amount = amountOf(args.at(0));
    QString currency;
    if (args.size() >= 2 && args.at(1).typeId() == QMetaType::QString)
        currency = args.at(1).toString();
    int language = 0;
    // The whole-number test means (5, "EUR", 1) is worded in English, but (5, "EUR", 1.0) keeps
    // language 0 and is worded in Estonian.
    if (args.size() == 3 && isWholeNumber(args.at(2)))
        language = args.at(2).toInt();
    return language == 0 ? zq::util::SummaSonadegaEe(amount, currency)
                         : zq::util::SummaSonadegaEn(amount, currency);
}

void registerSummaSonadegaFunction() {
    zq::report::registerReportFunction(
        QStringLiteral("SUMMA_S0NADEGA"), &summaSonadega,
        QStringLiteral("SUMMA_S0NADEGA(<summa>,<valuuta>,<keel>)|Summa sõnadega"));
}

} // namespace zq::printdata
