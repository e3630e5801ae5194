/*
 * Searches the accounts of one chart kind and lets the user choose one. DoSearch turns the three
 * search fields and the chart kind into a statement and runs it on the data module's quValiKonto,
 * which the grid shows. SetResult reads the choice from that dataset's current row, so nothing may
 * close or move it in between.
 */
#include "registers/fmvalikonto.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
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

TfmValiKonto::TfmValiKonto(TWindowServices& services, QWidget* owner)
    : TfmListBaas(services, owner)
    , m_dm(zqMainData(services)) {
    setObjectName(QStringLiteral("fmValiKonto"));
    setWindowTitle(_("Vali lisamiseks konto põhiandmebaasist"));
    edNr = addSearchEdit(*this, "edNr", _("Nr:"), 70);
    edTyyp = addSearchEdit(*this, "edTyyp", _("Tüüp:"), 50);
    edNimi = addSearchEdit(*this, "edNimi", _("Nimi:"), 160);
    btPrint->hide();
    btEkspordi->hide();
    DataSource1->setDataSet(&m_dm.quValiKonto());
}

void TfmValiKonto::setSearch(const QString& nr, const QString& tyyp, const QString& nimi) {
    edNr->setText(nr);
    edTyyp->setText(tyyp);
    edNimi->setText(nimi);
}

void TfmValiKonto::DoSearch() {
    zq::db::QueryDataSet& q = m_dm.quValiKonto();
    // The dataset may still be open from the last search, so it is closed before its transaction
    // and statement change.
    q.close();
    // A KplaanId of blanks counts as empty and gives the company's kind; otherwise " 2 " is used
    // as "2".
    const QString kplaanId = KplaanId.trimmed().isEmpty() ? m_dm.KPLAAN_ID() : KplaanId.trimmed();
    q.setTransaction(&m_dm.trValiKonto());
    const zq::db::SearchSelect select =
        keskKontoplaanSelect(kplaanId, edNr->text(), edTyyp->text(), edNimi->text());
    q.setSql(select.sql());
    q.clearParams();
    zq::db::bindSearchParams(q, select);
    q.open();
    zq::db::showGridColumns(q, {{"KONTO_NR", "KontoNr"},
                                {"KT_KOOD", "Tüüp"},
                                {"KONTO_NIMI", "KontoNimi"},
                                {"KASUTUSEL_ALATES", "KasutuselAlates"},
                                {"KASUTUSEL_KUNI", "KasutuselKuni"}});
    SearchDone();
}

// Without an open dataset or a row this returns before the base accepts, so a double click on an
// empty grid chooses nothing.
void TfmValiKonto::AcceptChoice() {
    zq::db::QueryDataSet& q = m_dm.quValiKonto();
    if (!q.isActive() || q.isEmpty())
        return;
    TfmListBaas::AcceptChoice();
}

void TfmValiKonto::SetResult() {
    ResultKey = m_dm.quValiKonto().value(QStringLiteral("KONTO_NR")).toString();
    ResultName = m_dm.quValiKonto().value(QStringLiteral("KONTO_NIMI")).toString();
}

} // namespace zq::registers
