#include "registers/fmvaluutadlist.h"

#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/grid_columns.h"
#include "registers/register_context.h"
#include "registers/register_list.h"
#include "registers/register_search.h"

#include <QLineEdit>
#include <QPushButton>

using namespace zq::ui;
using zq::util::_;

namespace zq::registers {

TfmValuutadList::TfmValuutadList(TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                                 bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_dm(zqMainData(services)) {
    setObjectName(QStringLiteral("fmValuutadList"));
    setWindowTitle(_("Valuutad"));
    edID = addSearchEdit(*this, "edID", _("Kood:"), 50);
    edNimi = addSearchEdit(*this, "edNimi", _("Nimi:"), 140);
    DataSource1->setDataSet(&m_dm.quValuuta());
}

void TfmValuutadList::SetupEditButtons() {
    TfmListTransBaas::SetupEditButtons();
    // Currencies are taken from the central table, never typed in here.
    for (QPushButton* b : {btLias, btMuuda, btKustuta})
        if (b)
            b->hide();
}

void TfmValuutadList::BuildSelectSQL(QStringList& lines) {
    lines << QStringLiteral(
        " SELECT VAL_KOOD, NIMI, FIX_KURSS, YMARDUSTAPSUS, YMARDUSTAPSUSSULA FROM VALUUTAD");
    bool hasWhere = false;
    appendCondition(lines, hasWhere,
                    codeExactCondition(QStringLiteral("VAL_KOOD"), edID->text(), CodeCase::UpperBoth));
    appendCondition(lines, hasWhere, namePatternCondition(QStringLiteral("NIMI"), edNimi->text().trimmed()));
    lines << QStringLiteral("order by VAL_KOOD");
}

void TfmValuutadList::AfterQueryOpen() {
    showGridColumns(m_dm.quValuuta(), {{"VAL_KOOD", "Kood"}, {"NIMI", "Valuuta nimi"}});
}

void TfmValuutadList::SetResult() {
    zq::db::QueryDataSet& q = m_dm.quValuuta();
    ResultKey = q.value(QStringLiteral("VAL_KOOD")).toString().trimmed();
    ResultName = q.value(QStringLiteral("NIMI")).toString().trimmed();
}

void TfmValuutadList::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edID, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
}

QString TfmValuutadList::GetSaveSection() {
    return preferenceChecked(QStringLiteral("cbSalvestaValuuta")) ? QStringLiteral("AVALUUTA_OTSING")
                                                                  : QString();
}

} // namespace zq::registers
