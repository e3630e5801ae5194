/*
 * Builds a small modal dialog that takes a currency rate as two numbers, K and J, one locked at 1
 * and the other typed. The caller sets the date, base currency and currency code, runs Execute and
 * then reads the two numbers. SetPohiVal decides which side is locked, and Execute picks its focus
 * from that enabled state. Only the OK handler stores the numbers, so a cancelled run leaves them
 * as they were.
 */
#include "finance/desktop_ui/fmpaevakurss.h"

#include "core/util/format_settings.h"
#include "core/util/language.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "ui/framework/slot_guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::finance {

namespace {

QLabel* makeLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setPointSize(10);
    label->setFont(font);
    return label;
}

QLineEdit* makeEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// The edit's number; a text that is none raises the conversion error.
zq::Decimal editNumber(const QLineEdit* edit) {
    return zq::Decimal::fromDouble(zq::util::TextToFloat(edit->text().trimmed()), 8);
}

} // namespace

TfmPaevaKurss::TfmPaevaKurss(QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("fmPaevaKurss"));
    setWindowTitle(_("Sisesta valuutakurss"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    _lbDate = makeLabel(this, "_lbDate");
    _lbValKood = makeLabel(this, "_lbValKood");
    auto* top = new QHBoxLayout();
    top->addWidget(_lbDate);
    top->addStretch(1);
    top->addWidget(_lbValKood);
    layout->addLayout(top);

    _lbKursiTabeliValInfo = makeLabel(this, "_lbKursiTabeliValInfo");
    edKurssK = makeEdit(this, "edKurssK");
    lbKaldkriips = makeLabel(this, "lbKaldkriips");
    lbKaldkriips->setText(QStringLiteral("/"));
    edKurssJ = makeEdit(this, "edKurssJ");
    auto* rate = new QHBoxLayout();
    rate->addWidget(_lbKursiTabeliValInfo);
    rate->addWidget(edKurssK);
    rate->addWidget(lbKaldkriips);
    rate->addWidget(edKurssJ);
    layout->addLayout(rate);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    btLoobu = new QPushButton(_("Loobu"), this);
    btLoobu->setObjectName(QStringLiteral("btLoobu"));
    buttons->addWidget(BitBtn1);
    buttons->addWidget(btLoobu);
    layout->addLayout(buttons);
    // OK converts text and can throw, and an exception must not travel through Qt's signal
    // dispatch, hence the guarded connection. Cancel only rejects and needs none.
    zq::ui::connectGuarded(BitBtn1, &QPushButton::clicked, this, &TfmPaevaKurss::BitBtn1Click);
    connect(btLoobu, &QPushButton::clicked, this, &QDialog::reject);

    tlkLanguage1 = new zq::util::TtlkLanguage(this);
    tlkLanguage1->setObjectName(QStringLiteral("tlkLanguage1"));
    tlkLanguage1->Loaded();
    // Even before the caller names a currency one edit is open and the other locked, which is what
    // Execute relies on when it chooses the focus.
    SetPohiVal(QString(), false);
}

TfmPaevaKurss::~TfmPaevaKurss() = default;

void TfmPaevaKurss::SetKuupaev(const QDate& date) {
    _lbDate->setText(date.toString(zq::util::getFormatSettings().shortDateFormat));
}

// With enne2011 true a typed 15.6466 becomes K and the rate reads 15.6466 / 1; with false a typed
// 1.25 becomes J and it reads 1 / 1.25. Only the locked edit gets a new text; the open one keeps
// whatever it held.
void TfmPaevaKurss::SetPohiVal(const QString& pohiVal, bool enne2011) {
    _lbKursiTabeliValInfo->setText(_("Kurss:") + QStringLiteral(" (VAL/") + pohiVal + QStringLiteral("):"));
    QLineEdit* fixed = enne2011 ? edKurssJ : edKurssK;
    QLineEdit* asked = enne2011 ? edKurssK : edKurssJ;
    fixed->setText(QStringLiteral("1"));
    fixed->setEnabled(false);
    asked->setEnabled(true);
    asked->setFocus();
}

void TfmPaevaKurss::SetValKood(const QString& valKood) {
    _lbValKood->setText(valKood);
}

bool TfmPaevaKurss::Execute() {
    (edKurssK->isEnabled() ? edKurssK : edKurssJ)->setFocus();
    return exec() == QDialog::Accepted;
}

void TfmPaevaKurss::BitBtn1Click() {
    // Both texts are converted into locals before either member changes. With K "1" and J "abc"
    // the second conversion throws, so the stored pair stays whole and accept is not reached.
    const zq::Decimal k = editNumber(edKurssK);
    const zq::Decimal j = editNumber(edKurssJ);
    m_kurssK = k;
    m_kurssJ = j;
    accept();
}

posting::TPaevaKurssDialogFactory paevaKurssDialogFactory(QWidget* owner) {
    // The factory keeps the bare owner pointer, so the owner must outlive it. Each call makes a
    // new dialog that is both a child of the owner and held by the unique_ptr; the holder has to
    // release it before the owner is destroyed.
    return [owner]() -> std::unique_ptr<posting::TPaevaKurssDialog> {
        return std::make_unique<TfmPaevaKurss>(owner);
    };
}

} // namespace zq::finance
