/*
 * Asks for a report type, a month, a year and a currency, and closes with OK only when the type
 * passes the check for the end of that month. The constructor fills the lists once and starts from
 * the previous month. Each change of month or year goes through ValiKehtivAruTyyp, which keeps the
 * chosen type if it still applies and otherwise looks for another. Callers read the choice through
 * the getters, which take it straight from the widgets.
 */
#include "finance/tax_ui/fmtsdarupar.h"

#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/tax/tsdaru_tabelid.h"
#include "finance/tax_ui/report_period.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/dialog_buttons.h"
#include "ui/framework/slot_guard.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>

using zq::util::_;

namespace zq::tax {

TfmTsdAruPar::TfmTsdAruPar(zq::ledger::TdmZQMainData& mainData, QWidget* owner)
    : QDialog(owner)
    , m_dm(mainData) {
    setObjectName(QStringLiteral("fmTsdAruPar"));
    setWindowTitle(_("TSD (elektrooniline)"));
    auto* form = new QFormLayout(this);
    dblAruTyyp = new QComboBox(this);
    dblAruTyyp->setObjectName(QStringLiteral("dblAruTyyp"));
    cbKuu = makeMonthCombo(this);
    edAasta = makeYearSpin(this);
    cbEsitusValuuta = new QComboBox(this);
    cbEsitusValuuta->setObjectName(QStringLiteral("cbEsitusValuuta"));
    form->addRow(_("Aruande tüüp"), dblAruTyyp);
    form->addRow(_("Kuu"), cbKuu);
    form->addRow(_("Aasta"), edAasta);
    form->addRow(_("Esitusval:"), cbEsitusValuuta);
    const zq::ui::OkCancelRow buttons = zq::ui::makeOkCancelRow(this, _("&Loobu"), _("&Ok"));
    btOk = buttons.ok;
    btCancel = buttons.cancel;
    form->addRow(buttons.layout);

    zq::db::QueryDataSet& tyyp = m_dm.taxLists().quTsdAruTyyp();
    if (tyyp.isActive())
        tyyp.refresh();
    else
        tyyp.open();
    // The key is stored as an integer, and SetAruTyyp searches with an integer for that reason,
    // although the type travels as text elsewhere.
    for (tyyp.first(); !tyyp.eof(); tyyp.next())
        dblAruTyyp->addItem(tyyp.fieldByName(QStringLiteral("TSD_ARU_NIMI")).asString(),
                            tyyp.fieldByName(QStringLiteral("TSD_ARU_TYYP_ID")).asInteger());
    // Qt makes the first item added to an empty combo box current. Clearing that lets
    // ValiKehtivAruTyyp choose by period instead of finding a type already chosen.
    dblAruTyyp->setCurrentIndex(-1);
    zq::db::MemDataSet& val = m_dm.currency().tamEsitusValuutaLU();
    if (!val.isActive())
        val.open();
    for (val.first(); !val.eof(); val.next())
        cbEsitusValuuta->addItem(val.fieldByName(QStringLiteral("VAL_KOOD")).asString().trimmed());

    // Steps back to the first of this month and then one day more, to the last day of the previous
    // month. On 15 March 2024 that is 14 days back to 1 March, then 29 February; in January the
    // year goes back as well.
    const QDate eelmine = QDate::currentDate().addDays(1 - QDate::currentDate().day()).addDays(-1);
    SetKuu(eelmine.month());
    SetAasta(eelmine.year());
    // The change signals are connected only further down, so the type is chosen here by hand,
    // once, after both month and year are set.
    ValiKehtivAruTyyp();
    SetEsitusValuuta(zq::maindata::TCurrency::GetBaasValuuta(eelmine));

    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TfmTsdAruPar::btOkClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    zq::ui::connectGuarded(cbKuu, &QComboBox::currentIndexChanged, this, &TfmTsdAruPar::cbKuuChange);
    zq::ui::connectGuarded(edAasta, &QSpinBox::valueChanged, this, &TfmTsdAruPar::cbKuuChange);
}

int TfmTsdAruPar::GetKuu() const {
    return monthOf(*cbKuu);
}

void TfmTsdAruPar::SetKuu(int kuu) {
    selectMonth(*cbKuu, kuu);
}

int TfmTsdAruPar::GetAasta() const {
    return edAasta->value();
}

void TfmTsdAruPar::SetAasta(int aasta) {
    edAasta->setValue(aasta);
}

QString TfmTsdAruPar::GetAruTyyp() const {
    return dblAruTyyp->currentIndex() < 0 ? QString() : dblAruTyyp->currentData().toString();
}

void TfmTsdAruPar::SetAruTyyp(const QString& id) {
    // findData gives -1 for a key that is not in the list, so an unknown type clears the choice
    // just as an empty one does.
    dblAruTyyp->setCurrentIndex(id.isEmpty() ? -1 : dblAruTyyp->findData(id.toInt()));
}

QString TfmTsdAruPar::GetAruTyypNimi() const {
    return dblAruTyyp->currentText();
}

QString TfmTsdAruPar::GetEsitusValuuta() const {
    return cbEsitusValuuta->currentText();
}

void TfmTsdAruPar::SetEsitusValuuta(const QString& val) {
    const int i = cbEsitusValuuta->findText(val.trimmed());
    // A code missing from the list leaves the current choice as it was.
    if (i >= 0)
        cbEsitusValuuta->setCurrentIndex(i);
}

QDate TfmTsdAruPar::perioodiLopp() const {
    // February 2024 goes from 1 February to 1 March and back one day to 29 February. A month of 0
    // would give an invalid date, so both callers test the month first.
    return QDate(GetAasta(), GetKuu(), 1).addMonths(1).addDays(-1);
}

void TfmTsdAruPar::ValiKehtivAruTyyp() {
    if (GetAasta() <= 0 || GetKuu() <= 0)
        return;
    const QDate lopp = perioodiLopp();
    if (!GetAruTyyp().isEmpty() && CheckTsdReportType(m_dm, lopp, GetAruTyyp().toInt(), false))
        return;
    // With no type in use that month none stays chosen, so OK asks for one
    // instead of confirming the month with a type that does not apply.
    const std::optional<int> id = esimeneKehtivTsdTyyp(m_dm, lopp);
    SetAruTyyp(id ? QString::number(*id) : QString());
}

void TfmTsdAruPar::cbKuuChange() {
    ValiKehtivAruTyyp();
}

void TfmTsdAruPar::btOkClick() {
    if (GetAruTyyp().isEmpty()) {
        zq::util::getUserDialogs().Error(_("Aruande tüüp valimata"));
        return;
    }
    if (GetKuu() == 0 || GetAasta() == 0) {
        zq::util::getUserDialogs().Error(_("Periood väärtustamata"));
        return;
    }
    // The type was tested for being empty above, so toInt has a key to read. If this check fails,
    // the dialog stays open with its choices kept.
    if (CheckTsdReportType(m_dm, perioodiLopp(), GetAruTyyp().toInt(), true))
        accept();
}

} // namespace zq::tax
