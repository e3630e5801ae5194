/*
 * A list window showing the versions of one personal card, from which the user opens one. The
 * constructor ties the window to a history dataset owned by the card data module; the two
 * overrides supply the statement and the card id, and SetResult hands back the chosen key and
 * version. The data module is used by reference and has to outlive the window.
 */
#include "registers/persons_ui/fmisikukaardiajalugu.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "registers/persons/isikukaardid.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QPushButton>

namespace zq::persons {

using zq::util::_;

// Without a transaction from the caller, the data module's own one is used.
TfmIsikuKaardiAjalugu::TfmIsikuKaardiAjalugu(zq::ui::TWindowServices& services, QWidget* owner,
                                             TdmIsikuKaardid& kaardid, int iKId, bool browse, int mode,
                                             zq::db::Transaction* trans)
    : TfmListTransBaas(services, owner, trans ? trans : &kaardid.trIsikuKaardid(), browse, mode)
    , m_iKId(iKId) {
    setObjectName(QStringLiteral("fmIsikuKaardiAjalugu"));
    setWindowTitle(_("Isikukaardi ajalugu"));
    cbOigedVersioonid = new QCheckBox(_("Näita ainult õiged versioonid"), this);
    cbOigedVersioonid->setObjectName(QStringLiteral("cbOigedVersioonid"));
    // Setting the box in code does not emit clicked, so no query starts from here; a click by the
    // user does start one.
    cbOigedVersioonid->setChecked(true);
    addSearchControls({cbOigedVersioonid});
    zq::ui::connectGuarded(cbOigedVersioonid, &QCheckBox::clicked, this,
                           &TfmIsikuKaardiAjalugu::cbOigedVersioonidClick);
    // The versions of one card are all there is to find.
    btOtsi->hide();
    btPuhasta->hide();
    btOk->setText(_("&Ava"));
    DataSource1->setDataSet(&kaardid.quIsikuKaardiAjalugu());
    resize(760, 360);
}

TfmIsikuKaardiAjalugu::~TfmIsikuKaardiAjalugu() {
    // The dataset belongs to the data module and lives on, so the window's data source lets go of
    // it first.
    DataSource1->setDataSet(nullptr);
}

void TfmIsikuKaardiAjalugu::cbOigedVersioonidClick() {
    RunQuery(false);
}

void TfmIsikuKaardiAjalugu::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    // With no open dataset or no row, ResultKey and ResultVersioon keep their earlier values.
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    // Trimming keeps padding blanks from the database out of the key.
    ResultKey = ds->value(QStringLiteral("I_K_ID")).toString().trimmed();
    ResultVersioon = ds->value(QStringLiteral("VERSIOON")).toInt();
}

void TfmIsikuKaardiAjalugu::BuildSelectSQL(QStringList& lines) {
    // The box is read each time the statement is built, so a rerun after a click picks up the new
    // choice.
    lines = QStringList{TdmIsikuKaardid::KaardiAjaluguSQL(cbOigedVersioonid->isChecked())};
}

void TfmIsikuKaardiAjalugu::BindSearchParams(zq::db::QueryDataSet& query) {
    // The name must match the parameter in the text from KaardiAjaluguSQL.
    query.setParam(QStringLiteral("I_K_ID"), m_iKId);
}

} // namespace zq::persons
