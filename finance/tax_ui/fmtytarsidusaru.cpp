/*
 * Shows one table of a report module in the inherited grid and lets the user type into it.
 * SetAruanne takes the module over, binds its table through dsAruanne and writes the parameter
 * lines; RunReport and RefreshData compute the module in place. The source refers to a dataset
 * inside the module, so it goes back to quAruanne before the module is replaced or freed.
 */
#include "finance/tax_ui/fmtytarsidusaru.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/util/date_text.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/kujuarusession.h"
#include "finance/tax/dmtytarsidusaru.h"

#include <QAbstractItemView>
#include <QListWidget>
#include <QTableView>

using zq::util::_;

namespace zq::tax {

TfmTytarSidusAru::TfmTytarSidusAru(zq::ui::TWindowServices& services, const QString& aruKind,
                                   const QString& caption, QWidget* owner)
    : TfmLihtAruBaas(services, owner) {
    setObjectName(QStringLiteral("fmTytarSidusAru"));
    setWindowTitle(caption);
    TSActionId = aruKind;
    // Typed movements stay in memory until the next computation.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    // Edit triggers alone are not enough: the model must accept edits too. The cast gives null for
    // a model of another class, which is then left as it is.
    if (auto* model = qobject_cast<zq::db::DataSetModel*>(DBGrid1->model()))
        model->setReadOnly(false);
}

TfmTytarSidusAru::~TfmTytarSidusAru() {
    // dsAruanne outlives m_aruanne, which is destroyed right after this body, so it must not go on
    // pointing at the module's table.
    dsAruanne->setDataSet(quAruanne);
}

zq::db::DataSet* TfmTytarSidusAru::GetReportQuery() {
    if (m_aruanne)
        return &m_aruanne->Aruanne();
    return TfmLihtAruBaas::GetReportQuery();
}

void TfmTytarSidusAru::SetAruanne(std::unique_ptr<TdmTytarSidusAru> aruanne) {
    // This comes first because the assignment below deletes the old module, together with anything
    // typed into its table.
    dsAruanne->setDataSet(quAruanne);
    m_aruanne = std::move(aruanne);
    if (!m_aruanne)
        return;
    dsAruanne->setDataSet(&m_aruanne->Aruanne());
    SetReportParams();
}

void TfmTytarSidusAru::SetReportParams() {
    lbAruParams->clear();
    if (!m_aruanne)
        return;
    const TdmTytarSidusAru& m = *m_aruanne;
    lbAruParams->addItem(_("Esitusvaluuta: ") + m.EsitusValuuta);
    if (const QString tapsus = m.GetYmardTapsusText(); !tapsus.isEmpty())
        lbAruParams->addItem(_("Ümardustäpsus: ") + tapsus);
    lbAruParams->addItem(_("Aruandeperiood: ") + zq::util::DateText(m.PerAlgus) + QStringLiteral(" ... ") +
                         zq::util::DateText(m.PerLopp));
    lbAruParams->addItem(_("Võrdlusperiood: ") + zq::util::DateText(m.VPAlgus) + QStringLiteral(" ... ") +
                         zq::util::DateText(m.VPLopp));
}

void TfmTytarSidusAru::RunReport() {
    if (!m_aruanne)
        return;
    zq::util::TMyHourGlassSQL wait;
    m_aruanne->Compute();
    SetReportParams();
}

void TfmTytarSidusAru::RefreshData() {
    if (!m_aruanne)
        return;
    zq::util::TMyHourGlassSQL wait;
    // The parameter lines are not rewritten here, as they are in RunReport.
    m_aruanne->Compute();
}

void TfmTytarSidusAru::FormClose() {
    TfmLihtAruBaas::FormClose();
    dsAruanne->setDataSet(quAruanne);
    m_aruanne.reset();
}

} // namespace zq::tax
