#include "finance/statements_ui/balance_totals.h"

#include "core/db/dataset.h"
#include "core/db/displayformat.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "finance/statements_ui/filter_captions.h"
#include "finance/statements_ui/ledger_print_columns.h"
#include "ui/report/band.h"
#include "ui/report/elements.h"

#include <QGridLayout>
#include <QLabel>
#include <QWidget>

using zq::util::_;

namespace zq::statements {

namespace {

const QString WindowFormat = QStringLiteral("#,##0.00");
const QString PrintFormat = QStringLiteral("### ### ### ##0.00");

// In the prints' order: the totals row, then the plus and the minus sides.
const std::array<TBalanceAmount, 11> Amounts = {{
    {"lbASKokku", [](const TBalanceTotals& t) { return t.ASKokku(); }, 0, 0},
    {"lbDSum", [](const TBalanceTotals& t) { return t.DSum; }, 1, 0},
    {"lbKSum", [](const TBalanceTotals& t) { return t.KSum; }, 2, 0},
    {"lbPSKokku", [](const TBalanceTotals& t) { return t.PSKokku(); }, 3, 0},
    {"lbLSKokku", [](const TBalanceTotals& t) { return t.LSKokku(); }, 4, 0},
    {"lbASPluss", [](const TBalanceTotals& t) { return t.ASPluss; }, 0, 1},
    {"lbPSPluss", [](const TBalanceTotals& t) { return t.PSPluss; }, 3, 1},
    {"lbLSPluss", [](const TBalanceTotals& t) { return t.LSPluss; }, 4, 1},
    {"lbASMiinus", [](const TBalanceTotals& t) { return t.ASMiinus; }, 0, 2},
    {"lbPSMiinus", [](const TBalanceTotals& t) { return t.PSMiinus; }, 3, 2},
    {"lbLSMiinus", [](const TBalanceTotals& t) { return t.LSMiinus; }, 4, 2},
}};
constexpr size_t PeriodTotal = 3;

QLabel* namedLabel(QWidget& parent, const char* name) {
    auto* l = new QLabel(&parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

TBalanceTotals TBalanceTotals::OfLines(zq::db::DataSet& lines) {
    TBalanceTotals t;
    const zq::db::Field& alg = lines.fieldByName(QStringLiteral("ALGSALDO"));
    const zq::db::Field& per = lines.fieldByName(QStringLiteral("PER_SALDO"));
    const zq::db::Field& lopp = lines.fieldByName(QStringLiteral("LOPPSALDO"));
    const zq::db::Field& d = lines.fieldByName(QStringLiteral("D_SUM"));
    const zq::db::Field& k = lines.fieldByName(QStringLiteral("K_SUM"));
    const zq::Decimal zero;
    const auto side = [&zero](const zq::Decimal& value, zq::Decimal& plus, zq::Decimal& minus) {
        if (value > zero)
            plus += value;
        else
            minus -= value;
    };
    for (lines.first(); !lines.eof(); lines.next()) {
        side(alg.asDecimal(), t.ASPluss, t.ASMiinus);
        side(per.asDecimal(), t.PSPluss, t.PSMiinus);
        side(lopp.asDecimal(), t.LSPluss, t.LSMiinus);
        t.DSum += d.asDecimal();
        t.KSum += k.asDecimal();
    }
    return t;
}

const std::array<TBalanceAmount, 11>& balanceAmounts() {
    return Amounts;
}

void TSelectionLabels::build(QWidget& parent, QGridLayout& grid) {
    const std::pair<QLabel**, const char*> labels[] = {{&lbKuupaev, "lbKuupaev"},
                                                       {&lbKonto, "lbKonto"},
                                                       {&lbAllkonto, "lbAllkonto"},
                                                       {&lbProjekt, "lbProjekt"},
                                                       {&lbValuuta, "lbValuuta"},
                                                       {&lbLeping, "lbLeping"},
                                                       {&lbRiik, "lbRiik"},
                                                       {&lbKMKood, "lbKMKood"},
                                                       {&lblRRmtpFilt, "lblRRmtpFilt"},
                                                       {&lbPVKlass, "lbPVKlass"},
                                                       {&lbOBJKL, "lbOBJKL"},
                                                       {&lbOMAKAPIT, "lbOMAKAPIT"},
                                                       {&lbTEGEVUSALA, "lbTEGEVUSALA"},
                                                       {&lbEMTAK, "lbEMTAK"},
                                                       {&lbEsitusVal, "lbEsitusVal"}};
    int i = 0;
    for (const auto& [target, name] : labels) {
        *target = namedLabel(parent, name);
        grid.addWidget(*target, i / 3, i % 3);
        ++i;
    }
}

QString TSelectionLabels::show(zq::maindata::TdmMainData* dm, zq::db::QueryDataSet& query) {
    showDimensionCaptions(DimensionLabels<QLabel>{.esitusVal = lbEsitusVal,
                                                  .kuupaev = lbKuupaev,
                                                  .konto = lbKonto,
                                                  .allkonto = lbAllkonto,
                                                  .valuuta = lbValuuta,
                                                  .projekt = lbProjekt,
                                                  .leping = lbLeping,
                                                  .kmKood = lbKMKood,
                                                  .riik = lbRiik,
                                                  .pvKlass = lbPVKlass,
                                                  .objkl = lbOBJKL,
                                                  .omakapit = lbOMAKAPIT,
                                                  .tegevusala = lbTEGEVUSALA,
                                                  .emtak = lbEMTAK},
                          query, [](QLabel& l, const QString& text) { l.setText(text); });
    const QString filter = stateAccountingFilterCaption(dm, query);
    lblRRmtpFilt->setText(filter);
    return filter;
}

void TBalanceTotalsLabels::build(QWidget& parent, QGridLayout& grid, const QString& debitHeading,
                                 const QString& creditHeading) {
    grid.addWidget(new QLabel(_("Kõik kokku:"), &parent), 1, 0);
    grid.addWidget(new QLabel(_("Kokku pluss - saldod:"), &parent), 2, 0);
    grid.addWidget(new QLabel(_("Kokku miinus - saldod:"), &parent), 3, 0);
    const QString heads[] = {_("Algsaldo"), debitHeading, creditHeading, _("Per. saldo"), _("Lõppsaldo")};
    for (int c = 0; c < 5; ++c)
        grid.addWidget(new QLabel(heads[c], &parent), 0, c + 1, Qt::AlignRight);
    for (size_t i = 0; i < Amounts.size(); ++i) {
        m_labels[i] = namedLabel(parent, Amounts[i].name);
        m_labels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid.addWidget(m_labels[i], Amounts[i].row + 1, Amounts[i].column + 1);
    }
}

void TBalanceTotalsLabels::show(const TBalanceTotals& totals) {
    for (size_t i = 0; i < Amounts.size(); ++i)
        m_labels[i]->setText(zq::db::formatNumber(WindowFormat, Amounts[i].value(totals)));
}

QLabel* TBalanceTotalsLabels::periodTotal() const {
    return m_labels[PeriodTotal];
}

void addBalanceTotals(zq::report::ReportBand& band, const zq::report::ColumnLayout& layout, size_t nameColumn,
                      size_t firstColumn, const TBalanceTotals& totals) {
    std::vector<std::pair<size_t, int>> places;
    for (const TBalanceAmount& a : Amounts)
        places.emplace_back(firstColumn + size_t(a.column), a.row);
    const std::vector<zq::report::ReportLabel*> labels =
        addTurnoverTotals(band, layout, nameColumn, zq::ui::TfmBaasQReport::px(4), places);
    for (size_t i = 0; i < labels.size(); ++i) {
        labels[i]->setName(QString::fromLatin1(Amounts[i].name));
        const auto value = Amounts[i].value;
        labels[i]->onPrint = [&totals, value](zq::report::ReportElement&, QString& text) {
            text = zq::db::formatNumber(PrintFormat, value(totals));
        };
    }
}

} // namespace zq::statements
