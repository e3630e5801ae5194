#include "registers/fmvaluutadlist.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/list_transaction.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/fmvaluutadlisamiseks.h"
#include "registers/register_context.h"
#include "registers/register_list.h"
#include "registers/register_list_search.h"
#include "ui/framework/slot_guard.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

using namespace zq::ui;
using zq::util::_;

namespace zq::registers {

TfmValuutadList::TfmValuutadList(TWindowServices& services, QWidget* owner)
    : TfmValuutadList(services, owner, nullptr, false, kModeReadOnly) {
    m_addAllowed = false;
    SetupEditButtons();
}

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
    for (QPushButton* b : {btMuuda, btKustuta})
        if (b)
            b->hide();
    if (btLias) {
        const bool add = m_addAllowed && Mode == kModeEditable;
        btLias->setVisible(add);
        btLias->setEnabled(add);
    }
}

void TfmValuutadList::BuildSelectSQL(QStringList& lines) {
    CodeNameSearch search;
    search.table = QStringLiteral("VALUUTAD");
    search.columns = QStringLiteral("VAL_KOOD, NIMI, FIX_KURSS, YMARDUSTAPSUS, YMARDUSTAPSUSSULA");
    search.codeField = QStringLiteral("VAL_KOOD");
    search.codeMatch = CodeMatch::UpperBoth;
    search.nameFields = QStringList{QStringLiteral("NIMI")};
    search.nameMatch = NameMatch::Pattern;
    search.kood = edID->text();
    search.nimi = edNimi->text();
    lines << boundSearchLines(*this, codeNameSelect(search));
}

void TfmValuutadList::AfterQueryOpen() {
    zq::db::showGridColumns(*GetDataSet(), {{"VAL_KOOD", "Kood"}, {"NIMI", "Valuuta nimi"}});
}

void TfmValuutadList::SetResult() {
    zq::db::DataSet* q = GetDataSet();
    ResultKey = q->value(QStringLiteral("VAL_KOOD")).toString().trimmed();
    ResultName = q->value(QStringLiteral("NIMI")).toString().trimmed();
}

void TfmValuutadList::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edID, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
}

void TfmValuutadList::setSearchCode(const QString& kood) {
    edNimi->clear();
    edID->setText(kood);
    edID->setFocus();
}

QString TfmValuutadList::GetSaveSection() {
    return preferenceChecked(QStringLiteral("cbSalvestaValuuta")) ? QStringLiteral("AVALUUTA_OTSING")
                                                                  : QString();
}

} // namespace zq::registers

namespace zq::registers {

// The chosen central currency is stored in the company through STORE_VAL,
// which adds a new code and updates a known one. The chooser and the store
// read the central rows in one scope, which ends (rolled back, it only
// reads) here unless a caller had the central transaction running; the
// currency look-up is closed first on every path.
void TfmValuutadList::AddRecord() {
    if (!m_dm.GetKeskbaas().isAttached())
        throw zq::util::EZQError(_("Keskandmebaas ei ole avatud: valuutat ei saa lisada"));
    zq::db::TransactionScope centralRead(m_dm.trDefault());
    const auto closeLookup =
        qScopeGuard([this] { zq::ui::runGuarded([this] { m_dm.quLeiaValuuta().close(); }); });

    // A window of its own, as the other choosers of the registers.
    TfmValuutadLisamiseksList chooser(Services(), nullptr);
    chooser.AfterConstruction();
    chooser.edID->setText(edID->text());
    chooser.edNimi->setText(edNimi->text());
    chooser.RunQuery(false);
    if (chooser.exec() != QDialog::Accepted || chooser.ResultKey.isEmpty())
        return;
    zq::db::DataSet& chosen = *chooser.GetDataSet();
    m_dm.SalvestaValuuta(*GetTransaction(), chosen);
    zq::db::listtransaction::keepChanges(GetTransaction());
    if (GetDataSet()) {
        edID->setText(chooser.ResultKey);
        edNimi->clear();
        RunQuery(false);
    }
}

} // namespace zq::registers
