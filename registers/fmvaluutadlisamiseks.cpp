/*
 * Borrows the data module's central currency query for the time of the chooser: the constructor
 * keeps its statement and shows it in the grid, and the destructor closes it and puts the
 * statement back.
 */
#include "registers/fmvaluutadlisamiseks.h"

#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"

#include <QPushButton>

using zq::util::_;

namespace zq::registers {

TfmValuutadLisamiseksList::TfmValuutadLisamiseksList(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmValuutadList(services, owner) {
    setObjectName(QStringLiteral("fmValuutadLisamiseksList"));
    setWindowTitle(_("Vali valuuta"));
    btEkspordi->hide();
    btPrint->hide();
    zq::db::QueryDataSet& central = m_dm.quLeiaValuuta();
    m_ownSql = central.sql();
    DataSource1->setDataSet(&central);
    SetTransaction(&m_dm.trDefault());
    // The base constructor's call cannot reach this override, because the derived part does not
    // exist yet then.
    SetupEditButtons();
}

TfmValuutadLisamiseksList::~TfmValuutadLisamiseksList() {
    zq::db::QueryDataSet& central = m_dm.quLeiaValuuta();
    central.close();
    central.setSql(m_ownSql);
}

void TfmValuutadLisamiseksList::SetupEditButtons() {
    for (QPushButton* b : {btLias, btKustuta, btMuuda}) {
        if (b) {
            b->setVisible(false);
            b->setEnabled(false);
        }
    }
}

} // namespace zq::registers
