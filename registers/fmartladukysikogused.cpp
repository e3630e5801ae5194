/*
 * Asks for a minimum and an order quantity and parses both texts with artLaduKogusedFromText, once
 * on OK and again in Kogused(). OK writes the parsed numbers back into the edits before closing,
 * so the edits themselves hold the result and no separate copy is kept.
 */
#include "registers/fmartladukysikogused.h"

#include "core/maindata/maindata.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "ui/framework/slot_guard.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zq::util;

namespace zq::registers {

namespace {

QString normalize(const QString& text) {
    return zq::maindata::TdmMainData::NormalizeNumberText(text);
}

// The number as the user's settings write it, without zeros after the
// last decimal that counts.
QString numberText(const zq::Decimal& value) {
    QString text = value.toString(getFormatSettings().decimalSeparator);
    // Only a value with decimals is trimmed: 12.50 becomes 12.5, and 12.00 loses its zeros and
    // then the separator to give 12. A value of scale 0 is left alone, or 100 would shrink to 1.
    if (value.scale() > 0) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(getFormatSettings().decimalSeparator))
            text.chop(1);
    }
    return text;
}

} // namespace

TfmArtLaduKysiKogused::TfmArtLaduKysiKogused(QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("fmArtLaduKysiKogused"));
    setWindowTitle(_("Artikkel-Ladu kogused"));
    auto* outer = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edMinKogus = new QLineEdit(this);
    edMinKogus->setObjectName(QStringLiteral("edMinKogus"));
    edOstuKogus = new QLineEdit(this);
    edOstuKogus->setObjectName(QStringLiteral("edOstuKogus"));
    form->addRow(_("Min.kogus"), edMinKogus);
    form->addRow(_("Ostukogus"), edOstuKogus);
    outer->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btOk = new QPushButton(_("&OK"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setDefault(true);
    btCancel = new QPushButton(_("&Cancel"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    outer->addLayout(buttons);
    // Guarded because a text that is no number can leave btOkClick only by an exception: accept()
    // at its end has no condition.
    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TfmArtLaduKysiKogused::btOkClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmArtLaduKysiKogused::btOkClick() {
    // Both are checked before either is written back.
    const zq::ledger::TArtLaduKogused k =
        zq::ledger::artLaduKogusedFromText(edMinKogus->text(), edOstuKogus->text(), normalize);
    // An empty edit has no quantity and stays empty instead of turning into 0.
    if (k.minKogus)
        edMinKogus->setText(numberText(*k.minKogus));
    if (k.ostuKogus)
        edOstuKogus->setText(numberText(*k.ostuKogus));
    accept();
}

// Meant for after OK, when both texts are known to parse; before that a text that is no number
// fails here as well.
zq::ledger::TArtLaduKogused TfmArtLaduKysiKogused::Kogused() const {
    return zq::ledger::artLaduKogusedFromText(edMinKogus->text(), edOstuKogus->text(), normalize);
}

} // namespace zq::registers
