/*
 * Extends the shared sub-account and currency filter with a check box for separate invoices and a
 * choice of balance side, and narrows it to one account. InitParamList registers the added
 * controls with the save list beside the inherited ones, and fill copies the dialog's values into
 * the report's settings.
 */
#include "finance/statements_ui/fmettemaksufilter.h"

#include "core/util/translation.h"
#include "finance/statements/dmettemaksud.h"
#include "ui/framework/savecomplist.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using zq::util::_;

namespace zq::statements {

TfmEttemaksuFilter::TfmEttemaksuFilter(zq::ui::TWindowServices& services, QWidget* owner,
                                       const TReportParamMemory* memory)
    : TfmBaasFilAkVal(services, owner, QStringLiteral("ETTEMAKSUD"), _("Ettemaksude otsimise filter"),
                      memory) {
    setObjectName(QStringLiteral("fmEttemaksuFilter"));
    // One account: the range's end is not asked.
    edP_KONTO_LOPP->hide();
    btOtsiKontoLopp->hide();
    // textEdited comes from the user's typing and not from setText, so the handler does not call
    // itself. setText puts the cursor at the end, hence the saved position: after a "u" typed in
    // the middle of "ER" the cursor stays behind the new "U".
    connect(ed_P_VAL_KOOD, &QLineEdit::textEdited, ed_P_VAL_KOOD, [e = ed_P_VAL_KOOD](const QString& text) {
        if (text != text.toUpper()) {
            const int pos = e->cursorPosition();
            e->setText(text.toUpper());
            e->setCursorPosition(pos);
        }
    });
    const int row = nextRow();
    cbArvedEraldi = new QCheckBox(_("Arved eraldi"), this);
    cbArvedEraldi->setObjectName(QStringLiteral("cbArvedEraldi"));
    rgSaldo = new QGroupBox(_("Saldo"), this);
    rgSaldo->setObjectName(QStringLiteral("rgSaldo"));
    auto* radios = new QHBoxLayout(rgSaldo);
    rbDeebetis = new QRadioButton(_("Deebetis"), rgSaldo);
    rbDeebetis->setObjectName(QStringLiteral("rbDeebetis"));
    rbKreeditis = new QRadioButton(_("Kreeditis"), rgSaldo);
    rbKreeditis->setObjectName(QStringLiteral("rbKreeditis"));
    radios->addWidget(rbDeebetis);
    radios->addWidget(rbKreeditis);
    // The check box takes grid columns 1 and 2, the group box columns 3 to 5 of the same row.
    rows()->addWidget(cbArvedEraldi, row, 1, 1, 2);
    rows()->addWidget(rgSaldo, row, 3, 1, 3);
}

bool TfmEttemaksuFilter::HasEsitusValuuta() {
    return false;
}

// Uses controls made in the constructor, so it must not run before they exist.
void TfmEttemaksuFilter::InitParamList() {
    TfmBaasFilAkVal::InitParamList();
    SaveList()->AddComponent(cbArvedEraldi, QStringLiteral("ARVED_ERALDI"), QString());
    SaveList()->AddComponent(rgSaldo, QStringLiteral("KUS_SALDO"), QString());
}

// Neither button is checked by the constructor, so -1 is the result until a side is chosen or
// restored.
int TfmEttemaksuFilter::kusSaldo() const {
    if (rbDeebetis->isChecked())
        return 0;
    if (rbKreeditis->isChecked())
        return 1;
    return -1;
}

bool TfmEttemaksuFilter::arvedEraldi() const {
    return cbArvedEraldi->isChecked();
}

void TfmEttemaksuFilter::fill(EttemaksuSeaded& s) const {
    s.ALGUSKUUPAEV = kuupAlg();
    s.LOPUKUUPAEV = kuupLopp();
    s.KONTO_ALG = kontoAlg();
    s.ALLKONTO_ALG = akAlg();
    s.ALLKONTO_LOPP = akLopp();
    // Upper case again, since text set by the program does not pass through the textEdited
    // handler.
    s.VALUUTA = valKood().toUpper();
    s.KUS_SALDO = kusSaldo();
    s.ARVED_ERALDI = arvedEraldi();
}

} // namespace zq::statements
