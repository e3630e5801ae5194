/*
 * Adapts the common list window to show a dataset handed in by the caller, with searching and
 * editing taken away.
 */
#include "ui/framework/fmimpsesserrlist.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/util/translation.h"

#include <QPushButton>

using namespace zq::util;

namespace zq::ui {

TfmImpSessErrList::TfmImpSessErrList(TWindowServices& services, zq::db::DataSet& errors, QWidget* owner)
    : TfmListTransBaas(services, owner) {
    setObjectName(QStringLiteral("fmImpSessErrList"));
    setWindowTitle(_("Impordisessiooni vealogi"));
    // The dataset is not owned here and must outlive its use by this window.
    DataSource1->setDataSet(&errors);
    btOtsi->setVisible(false);
    btPuhasta->setVisible(false);
    SetupEditButtons();
}

void TfmImpSessErrList::SetupEditButtons() {
    for (QPushButton* button : {btLias, btKustuta, btMuuda}) {
        button->setEnabled(false);
        button->setVisible(false);
    }
}

// The initial statement is passed on line by line, with no search conditions added.
void TfmImpSessErrList::BuildSelectSQL(QStringList& statementLines) {
    statementLines = InitialSQL.split(u'\n');
}

void TfmImpSessErrList::SetResult() {
    // Cleared first, so a closed or empty list leaves no earlier key behind.
    ResultKey.clear();
    if (zq::db::DataSet* ds = GetDataSet(); ds && ds->isActive() && !ds->isEmpty())
        ResultKey = ds->value(QStringLiteral("IMP_ERR_ID")).toString().trimmed();
}

} // namespace zq::ui
