/*
 * Turns the filter values of a report's data module into ready heading texts. Simple values and
 * ranges are formatted directly; the dimension values first go into the parameters of a query that
 * is never opened, because showDimensionCaptions reads them from there. The class ranges and the
 * state-accounting codes are each joined into one line. The module itself is only read.
 */
#include "finance/statements_ui/kmaru_captions.h"

#include "core/db/querydataset.h"
#include "core/util/date_text.h"
#include "core/util/translation.h"
#include "finance/statements/dmkmaruanne.h"
#include "finance/statements_ui/filter_captions.h"
#include "ledger/maindata/dates.h"

#include <QStringList>

using zq::util::_;

namespace zq::statements {

namespace {

// An unset date becomes an empty text, so an open end of the range reaches the caption as no
// value.
QString dateText(const QDate& d) {
    return d.isValid() ? zq::util::DateText(d) : QString();
}

// Zero and negative numbers count as no limit: 0 gives an empty text, 25 gives "25".
QString numberText(int n) {
    return n > 0 ? QString::number(n) : QString();
}

// The filter puts the word NULL in place of a code when only rows without that class are wanted.
// It is an ordinary text, not a null QString.
bool isNull(const QString& text) {
    return text.trimmed() == QLatin1String("NULL");
}

// Empty parts leave no stray separator: adding A, an empty part and then B gives A and B with two
// spaces between them.
void append(QString& text, const QString& part) {
    if (part.isEmpty())
        return;
    if (!text.isEmpty())
        text += QStringLiteral("  ");
    text += part;
}

} // namespace

TKMAruanneCaptions kmAruanneCaptions(const TdmKMAruanne& d) {
    using namespace zq::ledger;
    TKMAruanneCaptions c;
    c.esitusVal = MakeValueCaptionAll(_("Esitusvaluuta"), d.PresentationCurrency.trimmed());
    c.kuupaev = MakeRangeCaptionAll(_("Kuupäev"), dateText(d.DateFrom), dateText(d.DateTo));
    c.kontod = MakeRangeCaptionAll(_("Kontod"), d.AccountFrom.trimmed(), d.AccountTo.trimmed());
    c.allkontod =
        MakeRangeCaptionAll(_("Allkontod"), numberText(d.SubAccountFrom), numberText(d.SubAccountTo));
    c.rahavood = MakeRangeCaptionAll(_("Rahavood"), d.CashFlowFrom.trimmed(), d.CashFlowTo.trimmed());
    c.valuuta = MakeValueCaptionAll(_("Valuuta"), d.CurrencyCode.trimmed());

    // The dimension lines as the journal reports' headings make them from
    // their parameters.
    // Never run: it only carries the values under the names the heading reads.
    zq::db::QueryDataSet params;
    params.setSql(QStringLiteral(
        "SELECT :P_PROJ_NULL, :P_PROJ_ALG, :P_PROJ_LOPP, :P_LEP_NULL, :P_LEP_ALG, :P_LEP_LOPP, :P_KM_KOOD, "
        ":P_RIIGI_KOOD, :P_PVK_ALG, :P_PVK_LOPP, :P_OMAKAPIT_ALG, :P_OMAKAPIT_LOPP, :P_OBJKL_ALG, "
        ":P_OBJKL_LOPP, "
        ":P_TEGEVUSALA_ALG, :P_TEGEVUSALA_LOPP, :P_EMTAK_ALG, :P_EMTAK_LOPP FROM RDB$DATABASE"));
    // An empty value is an empty text: the heading reads "no value" from it.
    const auto text = [](const QString& s) { return QVariant(s.trimmed()); };
    // Follows the rule of numberText and passes the number as text, so a limit of 0 reaches the
    // heading as an empty value and not as a number.
    const auto number = [](int n) { return QVariant(n > 0 ? QString::number(n) : QString()); };
    params.setParam(QStringLiteral("P_PROJ_NULL"), d.OnlyNoProject);
    params.setParam(QStringLiteral("P_PROJ_ALG"), number(d.ProjectFrom));
    params.setParam(QStringLiteral("P_PROJ_LOPP"), number(d.ProjectTo));
    params.setParam(QStringLiteral("P_LEP_NULL"), d.OnlyNoContract);
    params.setParam(QStringLiteral("P_LEP_ALG"), number(d.ContractFrom));
    params.setParam(QStringLiteral("P_LEP_LOPP"), number(d.ContractTo));
    params.setParam(QStringLiteral("P_KM_KOOD"), text(d.VatCode));
    params.setParam(QStringLiteral("P_RIIGI_KOOD"), text(d.CountryCode));
    params.setParam(QStringLiteral("P_PVK_ALG"), text(d.AssetClassFrom));
    params.setParam(QStringLiteral("P_PVK_LOPP"), text(d.AssetClassTo));
    params.setParam(QStringLiteral("P_OMAKAPIT_ALG"), text(d.EquityClassFrom));
    params.setParam(QStringLiteral("P_OMAKAPIT_LOPP"), text(d.EquityClassTo));
    params.setParam(QStringLiteral("P_OBJKL_ALG"), text(d.ObjectClassFrom));
    params.setParam(QStringLiteral("P_OBJKL_LOPP"), text(d.ObjectClassTo));
    params.setParam(QStringLiteral("P_TEGEVUSALA_ALG"), text(d.ActivityClassFrom));
    params.setParam(QStringLiteral("P_TEGEVUSALA_LOPP"), text(d.ActivityClassTo));
    params.setParam(QStringLiteral("P_EMTAK_ALG"), text(d.EmtakFrom));
    params.setParam(QStringLiteral("P_EMTAK_LOPP"), text(d.EmtakTo));
    // These four have no line of their own in the result, so they are collected here and joined
    // into klass below.
    QString omakapit, objkl, tegevusala, emtak;
    DimensionLabels<QString> labels{.projekt = &c.projekt,
                                    .leping = &c.leping,
                                    .kmKood = &c.kmKood,
                                    .riik = &c.riik,
                                    .pvKlass = &c.pvKlass,
                                    .objkl = &objkl,
                                    .omakapit = &omakapit,
                                    .tegevusala = &tegevusala,
                                    .emtak = &emtak};
    showDimensionCaptions(labels, params, [](QString& target, const QString& line) { target = line; });

    // The order of these calls is the order in which the classes appear on the line.
    append(c.klass, omakapit);
    append(c.klass, objkl);
    append(c.klass, tegevusala);
    append(c.klass, emtak);
    // FillKMAruanneParams sets both ends to NULL together, so testing the start is enough. Without
    // this test the word NULL would be shown as if it were a range of codes.
    append(c.klass, isNull(d.SalesTaxClassFrom) ? _("Mmkl määramata")
                                                : MakeRangeCaption(_("Mmkl"), d.SalesTaxClassFrom.trimmed(),
                                                                   d.SalesTaxClassTo.trimmed()));

    // Without state accounting FillKMAruanneParams does not fill these codes, and the line stays
    // empty.
    if (d.UsesRRmtp) {
        append(c.rrmtp, MakeValueCaption(QStringLiteral("TP"), d.RTehPartKood.trimmed()));
        append(c.rrmtp, MakeValueCaption(QStringLiteral("TT"), d.RTegevusalaKood.trimmed()));
        append(c.rrmtp, MakeValueCaption(QStringLiteral("A"), d.RAllikasKood.trimmed()));
        append(c.rrmtp, MakeValueCaption(QStringLiteral("R"), d.RRahavooKood.trimmed()));
    }
    return c;
}

} // namespace zq::statements
