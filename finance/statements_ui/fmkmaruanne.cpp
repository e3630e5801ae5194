/*
 * Shows one breakdown report in a window: caption lines on top, a table of totals under them and
 * four stacked grids over the datasets of a data module. The constructor only builds widgets;
 * SetData then binds a module and attaches the grid models, and BuildCaption and ShowTotals fill
 * the labels from it. RefreshData reruns the module and redraws the totals, while printing and
 * export work from the same bound module. Once bound, m_data belongs to the window, and closing
 * and destruction both detach the grid models before deleting it.
 */
#include "finance/statements_ui/fmkmaruanne.h"

#include "core/db/datasetmodel.h"
#include "core/db/decimal.h"
#include "core/db/displayformat.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "finance/statements/dmkmaruanne.h"
#include "finance/statements_ui/fmpaevarprint.h"
#include "finance/statements_ui/kanne_opener.h"
#include "finance/statements_ui/kmaru_captions.h"
#include "finance/statements_ui/qrkmaruanne.h"
#include "finance/statements_ui/report_grid.h"
#include "ui/framework/txtexport.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

using zq::util::_;

namespace zq::statements {

namespace {

QLabel* namedLabel(QWidget* parent, const char* name, const QString& text = {}) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Gives an amount thousands separators and exactly two decimals, so zero still shows as a figure
// and not as an empty label.
QString money(const zq::Decimal& v) {
    return zq::db::formatNumber(QStringLiteral("#,##0.00"), v);
}

} // namespace

// Leaves m_data null: until SetData runs, the methods that need the module return early and the
// labels stay empty.
TfmKMAruanne::TfmKMAruanne(zq::ui::TWindowServices& services, QWidget* owner, TKanneOpener* kanne)
    : TfmMDIBaas(services, owner)
    , m_kanne(kanne) {
    buildLayout();
}

TfmKMAruanne::~TfmKMAruanne() {
    // The models point at datasets that belong to the module, so they let go of them before it is
    // deleted. After FormClose m_data is already null and the delete does nothing.
    for (zq::db::DataSetModel* m : {m_read, m_valuutad, m_kontod, m_pais})
        m->setDataSet(nullptr);
    delete m_data;
}

void TfmKMAruanne::buildLayout() {
    setObjectName(QStringLiteral("fmKMAruanne"));
    // The cast is unchecked: it relies on the base class having installed a QVBoxLayout before
    // this runs.
    auto* outer = static_cast<QVBoxLayout*>(layout());

    auto* panel1 = new QFrame(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setFrameShape(QFrame::StyledPanel);
    panel1->setFrameShadow(QFrame::Sunken);
    auto* captions = new QGridLayout(panel1);
    captions->setContentsMargins(4, 2, 4, 2);
    // Holds the addresses of the label members, so the loop below can both create each label and
    // store it in its member. The names table must keep the same shape: cell [1][3] is lbKMKood in
    // both. A null cell stays empty in the grid.
    QLabel** lines[3][5] = {{&lbKuupaev, &lbAllkontod, &lbValuuta, &lbRiik, &lblRRmtpFilt},
                            {&lbKontod, &lbProjekt, &lbLeping, &lbKMKood, &lbPVKlass},
                            {&lbEsitusVal, &lbRahavood, &lbOkklObklTaklEMTAKFilt, nullptr, nullptr}};
    const char* names[3][5] = {{"lbKuupaev", "lbAllkontod", "lbValuuta", "lbRiik", "lblRRmtpFilt"},
                               {"lbKontod", "lbProjekt", "lbLeping", "lbKMKood", "lbPVKlass"},
                               {"lbEsitusVal", "lbRahavood", "lbOkklObklTaklEMTAKFilt", nullptr, nullptr}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            if (lines[r][c]) {
                *lines[r][c] = namedLabel(panel1, names[r][c]);
                // The label at row 2, column 2 spans three columns, taking up the two null cells
                // to its right; the other labels take one column.
                captions->addWidget(*lines[r][c], r, c, 1, r == 2 && c == 2 ? 3 : 1);
            }
    outer->addWidget(panel1);

    auto* panel2 = new QFrame(this);
    panel2->setObjectName(QStringLiteral("Panel2"));
    auto* totals = new QGridLayout(panel2);
    totals->setContentsMargins(4, 2, 4, 2);
    const char* titles[] = {"Kõik kokku:", "Kokku pluss - saldod:", "Kokku miinus - saldod:"};
    for (int r = 0; r < 3; ++r) {
        QLabel* t = new QLabel(_(QString::fromUtf8(titles[r])), panel2);
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totals->addWidget(t, r, 0);
    }
    // Rows follow the titles above: total, plus side, minus side. Debit and credit turnover have
    // no split by sign, so their cells in the lower two rows are null.
    QLabel** values[3][5] = {{&lbASKokku, &lbDSum, &lbKSum, &lbPSKokku, &lbLSKokku},
                             {&lbASPluss, nullptr, nullptr, &lbPSPluss, &lbLSPluss},
                             {&lbASMiinus, nullptr, nullptr, &lbPSMiinus, &lbLSMiinus}};
    const char* valueNames[3][5] = {{"lbASKokku", "lbDSum", "lbKSum", "lbPSKokku", "lbLSKokku"},
                                    {"lbASPluss", nullptr, nullptr, "lbPSPluss", "lbLSPluss"},
                                    {"lbASMiinus", nullptr, nullptr, "lbPSMiinus", "lbLSMiinus"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            if (values[r][c]) {
                *values[r][c] = namedLabel(panel2, valueNames[r][c]);
                (*values[r][c])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // Column 0 holds the row titles, hence the shift by one: lbDSum at index 1 lands
                // in grid column 2.
                totals->addWidget(*values[r][c], r, c + 1);
            }
    outer->addWidget(panel2);

    gridSplitter = new QSplitter(Qt::Vertical, this);
    gridSplitter->setObjectName(QStringLiteral("Splitter1"));
    grAruPais = makeReportGrid(gridSplitter, QStringLiteral("grAruPais"), m_pais);
    grKontod = makeReportGrid(gridSplitter, QStringLiteral("grKontod"), m_kontod);
    grValuutad = makeReportGrid(gridSplitter, QStringLiteral("grValuutad"), m_valuutad);
    grRead = makeReportGrid(gridSplitter, QStringLiteral("grRead"), m_read);
    for (QTableView* g : {grAruPais, grKontod, grValuutad, grRead})
        gridSplitter->addWidget(g);
    // The sizes go by the order in which the grids were added, so the fourth and largest share is
    // that of the entry rows. Reordering the loop above means reordering these too.
    gridSplitter->setSizes({120, 120, 120, 300});
    outer->addWidget(gridSplitter, 1);

    // Needs grRead to exist already. The lambda goes through the virtual AvaKanne, so a
    // descendant's override also serves the menu action.
    mnuAvaKanne =
        addOpenEntryAction(*this, *Dokument1, *grRead, QStringLiteral("mnuAvaKanne"), [this] { AvaKanne(); });
}

// Sets the title, the grids and their columns, but not the caption lines or totals; those change
// only through BuildCaption and ShowTotals.
void TfmKMAruanne::SetData(TdmKMAruanne* module) {
    if (!module || module == m_data)
        return;
    delete m_data;
    m_data = module;
    // The window deletes the module itself. With a QObject parent left in place, that parent's
    // destruction would delete the module while the window still uses it.
    module->setParent(nullptr);
    setWindowTitle(module->Title);
    m_pais->setDataSet(module->quAruPais);
    // A level the report does not split by is both hidden and left without a dataset, so its model
    // never reads a query that has no part in this report. Currencies work the same way.
    grKontod->setVisible(module->ShowAccounts);
    m_kontod->setDataSet(module->ShowAccounts ? module->quKontod : nullptr);
    grValuutad->setVisible(module->ShowCurrencies);
    m_valuutad->setDataSet(module->ShowCurrencies ? module->quValuutad : nullptr);
    m_read->setDataSet(module->quKandeRead);
    using zq::db::FieldCaptions;
    const FieldCaptions accounts = {
        {"KONTO_NR", "Nr"},     {"KONTO_NIMI", "Konto nimi"}, {"A_SALDO", "Algsaldo"}, {"D_SUM", "D. käibed"},
        {"K_SUM", "K. käibed"}, {"P_SALDO", "Per. saldo"},    {"L_SALDO", "Lõppsaldo"}};
    const FieldCaptions currencies = {{"VAL_KOOD", "Kood"},
                                      {"NIMI", "Nimi"},
                                      {"A_SALDO", "Algsaldo"},
                                      {"D_SUM", "D. käibed"},
                                      {"K_SUM", "K. käibed"},
                                      {"P_SALDO", "Per. saldo"},
                                      {"L_SALDO", "Lõppsaldo"},
                                      {"A_SALDO_VAL", "Algsaldo val"},
                                      {"D_SUM_VAL", "D. käibed val"},
                                      {"K_SUM_VAL", "K. käibed val"},
                                      {"P_SALDO_VAL", "Per. saldo val"},
                                      {"L_SALDO_VAL", "Lõppsaldo val"}};
    // Without the currency level the rows have no SALDO_VAL column at all.
    const FieldCaptions rows = {
        {"KANDE_KUUP", "Kuup"},   {"KANDE_NR", "Nr"},         {"REA_SELGITUS", "Selgitus"},
        {"KONTO_NR", "Konto"},    {"ALLKONTO_NR", "Allk."},   {"D_SUM", "Deebet"},
        {"K_SUM", "Kreedit"},     {"SALDO", "Saldo"},         {"D_SUM_VAL", "D. Val"},
        {"K_SUM_VAL", "K. Val."}, {"SALDO_VAL", "Saldo val"}, {"VAL_KOOD", "Val."}};
    const std::pair<zq::db::QueryDataSet*, const FieldCaptions*> grids[] = {
        {module->quKontod, &accounts}, {module->quValuutad, &currencies}, {module->quKandeRead, &rows}};
    // Columns are set up at each opening of a dataset; one that is already open has passed that
    // point, so it is handled at once as well.
    for (const auto& [ds, captions] : grids) {
        zq::db::showGridColumnsOnOpen(*ds, *captions);
        if (ds->isActive())
            zq::db::showGridColumns(*ds, *captions);
    }
}

void TfmKMAruanne::BuildCaption() {
    if (!m_data)
        return;
    const TKMAruanneCaptions c = kmAruanneCaptions(*m_data);
    // The module keeps these two texts as well as the labels, so BuildCaption must have run before
    // anything reads them from there.
    m_data->KlassCaption = c.klass;
    m_data->RRmtpCaption = c.rrmtp;
    // The pairs point into the local c, so they are valid only within this method; setText takes
    // its own copy.
    const std::pair<QLabel*, const QString*> lines[] = {
        {lbEsitusVal, &c.esitusVal}, {lbKuupaev, &c.kuupaev}, {lbKontod, &c.kontod},
        {lbAllkontod, &c.allkontod}, {lbProjekt, &c.projekt}, {lbLeping, &c.leping},
        {lbRahavood, &c.rahavood},   {lbValuuta, &c.valuuta}, {lbKMKood, &c.kmKood},
        {lbRiik, &c.riik},           {lbPVKlass, &c.pvKlass}, {lbOkklObklTaklEMTAKFilt, &c.klass},
        {lblRRmtpFilt, &c.rrmtp}};
    for (const auto& [label, text] : lines)
        label->setText(*text);
}

// Copies figures the module already holds and computes only the net ones, as plus side less minus
// side: OpeningPlus 500 and OpeningMinus 120 show as 380.00, 500.00 and 120.00. The minus side is
// thus shown without a sign of its own.
void TfmKMAruanne::ShowTotals() {
    if (!m_data)
        return;
    const TdmKMAruanne& d = *m_data;
    lbASKokku->setText(money(d.OpeningPlus - d.OpeningMinus));
    lbASPluss->setText(money(d.OpeningPlus));
    lbASMiinus->setText(money(d.OpeningMinus));
    lbDSum->setText(money(d.DebitTotal));
    lbKSum->setText(money(d.CreditTotal));
    lbPSKokku->setText(money(d.PeriodPlus - d.PeriodMinus));
    lbPSPluss->setText(money(d.PeriodPlus));
    lbPSMiinus->setText(money(d.PeriodMinus));
    lbLSKokku->setText(money(d.ClosingPlus - d.ClosingMinus));
    lbLSPluss->setText(money(d.ClosingPlus));
    lbLSMiinus->setText(money(d.ClosingMinus));
}

void TfmKMAruanne::AvaKanne() {
    showEntryOfRow(m_read->dataSet(), m_kanne);
}

void TfmKMAruanne::RefreshData() {
    if (!m_data)
        return;
    // The labels are plain text and do not follow the module, so the totals are redrawn after the
    // refresh, not before it. The caption lines are not rebuilt here.
    m_data->Refresh();
    ShowTotals();
}

// Returns null when no module is bound or the user cancels the dialog. The dialog holds a bare
// pointer to the report and is declared after it, so it is destroyed first; on cancel the
// unique_ptr then frees the report. On success release() hands ownership to the caller.
zq::ui::TfmBaasQReport* TfmKMAruanne::CreateReport() {
    if (!m_data)
        return nullptr;
    auto report = std::make_unique<TqrKMAruanne>(Services());
    TfmPaevarPrint dialog(this, &Services());
    dialog.Report = report.get();
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    report->SetData(m_data);
    const bool archive = dialog.arhiiviTrykk();
    report->SetArchivePrint(archive);
    // "Valitud": the current head line with its rows only.
    if (dialog.trykiIndex() == 1)
        report->PrintCurrentLineOnly();
    // An archive print always gets multi-line explanations, even when the dialog's own choice for
    // them is off.
    report->SetMultiLineExplanation(archive || dialog.selgitusMitmelReal());
    return report.release();
}

// Adds the grids from the bottom of the window up: entry rows, currencies, accounts, head lines.
// The two optional levels follow the same flags as in SetData, so a hidden grid is not exported.
// False means nothing was added.
bool TfmKMAruanne::AddExportData(zq::ui::TdmBaasTxtExport& module) {
    if (!m_data)
        return false;
    module.AddGrid(grRead, _("Kanderead"), false, true, false, true);
    if (m_data->ShowCurrencies)
        module.AddGrid(grValuutad, _("Valuutad"), false, true, false, true);
    if (m_data->ShowAccounts)
        module.AddGrid(grKontod, _("Kontod"), false, true, false, true);
    module.AddGrid(grAruPais, m_data->DimLabel, false, true, false, true);
    return true;
}

void TfmKMAruanne::FormClose() {
    TfmMDIBaas::FormClose();
    for (zq::db::DataSetModel* m : {m_read, m_valuutad, m_kontod, m_pais})
        m->setDataSet(nullptr);
    delete m_data;
    // Clearing the pointer keeps the destructor from deleting the module twice and turns later
    // calls such as RefreshData into no-ops.
    m_data = nullptr;
}

} // namespace zq::statements
