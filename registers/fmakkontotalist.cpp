/*
 * Searches sub-accounts by number and name over a dataset that belongs to the main data module,
 * not to the window. The two edits feed the statement in BuildSelectSQL, AfterQueryOpen picks the
 * columns to show, and SetResult copies the current row to the result members. Windows that get
 * the same main data module share this dataset and its statement.
 */
#include "registers/fmakkontotalist.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/chart_search.h"
#include "registers/register_context.h"
#include "registers/register_list.h"

#include <QLineEdit>
#include <QPushButton>

using namespace zq::ui;
using zq::util::_;

namespace zq::registers {

// Opens for choosing, without a transaction from the caller and in mode 1.
TfmAKKontotaList::TfmAKKontotaList(TWindowServices& services, QWidget* owner)
    : TfmAKKontotaList(services, owner, nullptr, false, 1) {}

TfmAKKontotaList::TfmAKKontotaList(TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                                   bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_dm(zqMainData(services)) {
    setObjectName(QStringLiteral("fmAKKontotaList"));
    setWindowTitle(_("Otsi allkonto"));
    edNr = addSearchEdit(*this, "edNr", _("Nr:"), 60);
    edNimi = addSearchEdit(*this, "edNimi", _("Nimi:"), 200);
    btPuhasta->hide();
    DataSource1->setDataSet(&m_dm.quAllkontoKontota());
}

void TfmAKKontotaList::BuildSelectSQL(QStringList& statementLines) {
    const std::optional<int> nr = typedWholeNumber(edNr->text(), _("Nr:"));
    statementLines << boundSearchLines(*this, allkontoKontotaSelect(nr, edNimi->text()));
}

void TfmAKKontotaList::AfterQueryOpen() {
    zq::db::showGridColumns(m_dm.quAllkontoKontota(),
                            {{"ALLKONTO_NR", "Allkonto nr."}, {"ALLKONTO_NIMI", "Allkonto nimi"}});
}

// The number is the key handed back, so the choice does not tell which account the sub-account
// belongs to.
void TfmAKKontotaList::SetResult() {
    ResultKey = m_dm.quAllkontoKontota().value(QStringLiteral("ALLKONTO_NR")).toString();
    ResultName = m_dm.quAllkontoKontota().value(QStringLiteral("ALLKONTO_NIMI")).toString();
}

} // namespace zq::registers
