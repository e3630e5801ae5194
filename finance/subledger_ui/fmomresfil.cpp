/*
 * Extends a base filter dialog with a second currency bound, an invoice range, check boxes and two
 * radio groups. The constructor places the controls in the base's grid and connects them;
 * InitParamList registers them in the save list with keys and defaults, and must run after
 * construction because the pointers are null until then. The opener reads the choices through
 * small getters, a radio group being read as the position of its checked button.
 */
#include "finance/subledger_ui/fmomresfil.h"

#include "core/util/translation.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using zq::util::_;

namespace zq::subledger {

TfmOMResFil::TfmOMResFil(zq::ui::TWindowServices& services, QWidget* owner, const QString& reportName,
                         const QString& caption, const zq::statements::TReportParamMemory* memory)
    : TfmBaasFilAkVal(services, owner, reportName, caption, memory) {
    setObjectName(QStringLiteral("fmOMResFil"));
    // The last currency sits beside the first one, with a picker of its own.
    int valRow = -1;
    // Looks for the base's first currency field in column 1; an empty cell gives a null item,
    // hence the test before widget(). Without a match the new controls get a row of their own.
    for (int r = 0; r < rows()->rowCount(); ++r)
        if (QLayoutItem* item = rows()->itemAtPosition(r, 1); item && item->widget() == ed_P_VAL_KOOD)
            valRow = r;
    if (valRow < 0)
        valRow = nextRow();
    ed_P_VAL_KUNI = new QLineEdit(this);
    ed_P_VAL_KUNI->setObjectName(QStringLiteral("ed_P_VAL_KUNI"));
    btOtsiValKuni = new QToolButton(this);
    btOtsiValKuni->setObjectName(QStringLiteral("btOtsiValKuni"));
    btOtsiValKuni->setText(QStringLiteral("..."));
    rows()->addWidget(new QLabel(_("kuni"), this), valRow, 3);
    rows()->addWidget(ed_P_VAL_KUNI, valRow, 4);
    rows()->addWidget(btOtsiValKuni, valRow, 5);

    // The base makes the fields and buttons of the row. Only the field names are passed in, so the
    // buttons are named afterwards; 5 is the same kind the invoice click handlers pass to
    // PickInto.
    RangeRow arve = addRangeRow(rows(), nextRow(), _("Arve:"), QStringLiteral("ed_P_ARVE_ALG"),
                                QStringLiteral("ed_P_ARVE_LOPP"), 5);
    ed_P_ARVE_ALG = arve.from;
    ed_P_ARVE_LOPP = arve.to;
    btOtsiArveAlg = arve.fromButton;
    btOtsiArveLopp = arve.toButton;
    btOtsiArveAlg->setObjectName(QStringLiteral("btOtsiArveAlg"));
    btOtsiArveLopp->setObjectName(QStringLiteral("btOtsiArveLopp"));

    auto* boxes = new QHBoxLayout;
    cbArvedEraldi = new QCheckBox(_("Arved eraldi"), this);
    cbArvedEraldi->setObjectName(QStringLiteral("cbArvedEraldi"));
    cbLepingudEraldi = new QCheckBox(_("Lepingud eraldi"), this);
    cbLepingudEraldi->setObjectName(QStringLiteral("cbLepingudEraldi"));
    // Agrees with cbArvedEraldi, which starts unchecked: toggled fires only on a change, so the
    // handler would not set this first state.
    cbLepingudEraldi->setEnabled(false);
    cbValEraldi = new QCheckBox(_("Valuutad eraldi"), this);
    cbValEraldi->setObjectName(QStringLiteral("cbValEraldi"));
    // Checked but hidden, so the user can't change it here, though InitParamList still registers
    // it.
    cbValEraldi->setChecked(true);
    cbValEraldi->setVisible(false);
    boxes->addWidget(cbArvedEraldi);
    boxes->addWidget(cbLepingudEraldi);
    boxes->addWidget(cbValEraldi);
    boxes->addStretch(1);
    rows()->addLayout(boxes, nextRow(), 0, 1, 7);

    // Valik() gives the position of the chosen caption, so reordering the items changes what an
    // index means to callers.
    rgValik = addChoice(QStringLiteral("rgValik"), _("Näita"),
                        {_("Kõik"), _("Maksmata"), _("Ületäht."), _("Ettemaksud"), _("Võlg v. ettemaks")});
    rgSorteeri = addChoice(QStringLiteral("rgSorteeri"), _("Sorteeri"),
                           {_("Allkonto nimi"), _("Allkonto number"), _("Saldo")});

    // toggled also fires when code changes the box, so setChecked keeps cbLepingudEraldi in step
    // just as a click does.
    zq::ui::connectGuarded(cbArvedEraldi, &QCheckBox::toggled, this, &TfmOMResFil::cbArvedEraldiClick);
    zq::ui::connectGuarded(btOtsiValKuni, &QToolButton::clicked, this, &TfmOMResFil::btOtsiValKuniClick);
    // The invoice buttons reach the reference picker through the base's
    // range row (kind 5).
}

QGroupBox* TfmOMResFil::addChoice(const QString& name, const QString& caption, const QStringList& items) {
    auto* group = new QGroupBox(caption, this);
    group->setObjectName(name);
    auto* layout = new QHBoxLayout(group);
    // Radio buttons with the same parent exclude each other by default, so each group holds a
    // choice of its own.
    for (const QString& text : items)
        layout->addWidget(new QRadioButton(text, group));
    setItemIndex(*group, 0);
    rows()->addWidget(group, nextRow(), 0, 1, 7);
    return group;
}

int TfmOMResFil::itemIndex(const QGroupBox& group) {
    // The buttons come back in the order addChoice created them, so the index matches its item
    // list.
    const auto buttons = group.findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return i;
    return 0;
}

void TfmOMResFil::setItemIndex(QGroupBox& group, int index) {
    const auto buttons = group.findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    // An index outside the group is ignored and the earlier choice stays.
    if (index >= 0 && index < buttons.size())
        buttons[index]->setChecked(true);
}

QString TfmOMResFil::valKuni() const {
    return ed_P_VAL_KUNI->text();
}

QString TfmOMResFil::arveAlg() const {
    return ed_P_ARVE_ALG->text();
}

QString TfmOMResFil::arveLopp() const {
    return ed_P_ARVE_LOPP->text();
}

bool TfmOMResFil::arvedEraldi() const {
    return cbArvedEraldi->isChecked();
}

bool TfmOMResFil::lepingudEraldi() const {
    return cbLepingudEraldi->isChecked();
}

// Unticks cbLepingudEraldi as well as disabling it, since a disabled box keeps its tick and
// lepingudEraldi() would still give true.
void TfmOMResFil::cbArvedEraldiClick() {
    // Contracts are told apart only under their invoices.
    if (!cbArvedEraldi->isChecked())
        cbLepingudEraldi->setChecked(false);
    cbLepingudEraldi->setEnabled(cbArvedEraldi->isChecked());
}

// The base's entries go in first; SaveList() is dereferenced next, so the list must exist by then.
void TfmOMResFil::InitParamList() {
    TfmBaasFilAkVal::InitParamList();
    zq::ui::TSaveCompList& l = *SaveList();
    l.AddComponent(ed_P_VAL_KUNI, QStringLiteral("VALUUTA_KUNI"), QString());
    l.AddComponent(ed_P_ARVE_ALG, QStringLiteral("ARVED_ALATES"), QString());
    l.AddComponent(ed_P_ARVE_LOPP, QStringLiteral("ARVED_KUNI"), QString());
    l.AddComponent(cbArvedEraldi, QStringLiteral("ARVED_ERALDI"), QStringLiteral("false"));
    l.AddComponent(cbLepingudEraldi, QStringLiteral("LEPINGUD_ERALDI"), QStringLiteral("false"));
    l.AddComponent(cbValEraldi, QStringLiteral("VALUUTAD_ERALDI"), QStringLiteral("true"));
    l.AddComponent(rgValik, QStringLiteral("VALIK"), QStringLiteral("0"));
    l.AddComponent(rgSorteeri, QStringLiteral("SORTEERI_ALLKONTO"), QStringLiteral("0"));
}

} // namespace zq::subledger
