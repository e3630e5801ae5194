#include "ui/framework/dlgtxtexpseparators.h"

#include "core/util/language.h"
#include "core/util/translation.h"
#include "ui/framework/slot_guard.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zq::util;

namespace zq::ui {

namespace {

const QChar kTab = QLatin1Char('\t');

// A combo box in which a character can be typed or a listed item chosen.
QComboBox* makeCombo(QWidget* parent, const char* name, const QStringList& items) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    combo->lineEdit()->setMaxLength(20);
    return combo;
}

// The listed item the text stands for, -1 for a typed text.
int selectedItem(const QComboBox* combo) {
    return combo->findText(combo->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void showChar(QComboBox* combo, QChar c) {
    if (c.isNull())
        combo->setCurrentIndex(0);
    else
        combo->setEditText(QString(c));
}

QChar firstChar(const QString& text) {
    return text.isEmpty() ? QChar() : text.front();
}

} // namespace

TdlgTxtExpSeparators::TdlgTxtExpSeparators(QWidget* owner, TTxtExportSeparators* settings)
    : QDialog(owner)
    , m_settings(settings) {
    setObjectName(QStringLiteral("dlgTxtExpSeparators"));
    setWindowTitle(QStringLiteral("TXT-eksport: eraldajad"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    layout->addLayout(form);

    _cbThousandSep = makeCombo(this, "_cbThousandSep", {_("(vaikimisi)"), _("(ei kasuta)")});
    _cbDecimalSep =
        makeCombo(this, "_cbDecimalSep", {_("(vaikimisi)"), QStringLiteral(","), QStringLiteral(".")});
    _cbDateSep = makeCombo(this, "_cbDateSep", {_("(vaikimisi)"), QStringLiteral("."), QStringLiteral("/")});
    _cbTimeSep = makeCombo(this, "_cbTimeSep", {_("(vaikimisi)"), QStringLiteral(":")});
    _cbFieldSep =
        makeCombo(this, "_cbFieldSep", {QStringLiteral("TAB"), QStringLiteral(";"), QStringLiteral(",")});
    _cbStringSep =
        makeCombo(this, "_cbStringSep", {_("(ei kasuta)"), QStringLiteral("\""), QStringLiteral("'")});
    const std::pair<const char*, QComboBox*> rows[] = {
        {"Tuhandete eraldaja:", _cbThousandSep}, {"Murdosa eraldaja:", _cbDecimalSep},
        {"Kuupäevaeraldaja:", _cbDateSep},       {"Kellaaja eraldaja:", _cbTimeSep},
        {"Väljade eraldaja:", _cbFieldSep},      {"Teksti eraldaja:", _cbStringSep},
    };
    for (const auto& [text, combo] : rows) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        label->setObjectName(QStringLiteral("lbl") + combo->objectName());
        label->setBuddy(combo);
        form->addRow(label, combo);
    }

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    btOk = new QPushButton(QStringLiteral("&OK"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setDefault(true);
    btCancel = new QPushButton(zq::util::_("&Cancel"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    layout->addLayout(buttons);
    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TdlgTxtExpSeparators::btOkClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

    tlkLanguage1 = new TtlkLanguage(this);
    tlkLanguage1->setObjectName(QStringLiteral("tlkLanguage1"));
    tlkLanguage1->Loaded();
    fill();
}

TdlgTxtExpSeparators::~TdlgTxtExpSeparators() = default;

void TdlgTxtExpSeparators::fill() {
    if (!m_settings)
        return;
    const TTxtExportSeparators& s = *m_settings;
    if (!s.FieldSep.isNull() && s.FieldSep != kTab)
        _cbFieldSep->setEditText(QString(s.FieldSep));
    else
        _cbFieldSep->setCurrentIndex(0);
    showChar(_cbStringSep, s.StringSep);
    if (s.ThousandSepUsed.isNull())
        _cbThousandSep->setCurrentIndex(1);
    else
        showChar(_cbThousandSep, s.ThousandSep);
    showChar(_cbDecimalSep, s.DecimalSep);
    showChar(_cbDateSep, s.DateSep);
    showChar(_cbTimeSep, s.TimeSep);
}

void TdlgTxtExpSeparators::btOkClick() {
    if (m_settings) {
        TTxtExportSeparators& s = *m_settings;
        const QString field = _cbFieldSep->currentText();
        s.FieldSep = selectedItem(_cbFieldSep) == 0 || field.isEmpty() || field == _cbFieldSep->itemText(0)
                         ? kTab
                         : field.front();
        const QString quote = _cbStringSep->currentText().trimmed();
        s.StringSep = selectedItem(_cbStringSep) == 0 || quote.isEmpty() || quote == _cbStringSep->itemText(0)
                          ? QChar()
                          : quote.front();
        const int thousandItem = selectedItem(_cbThousandSep);
        s.ThousandSepUsed = thousandItem == 1 ? QChar() : QChar(1);
        const QString thousand = _cbThousandSep->currentText();
        s.ThousandSep = !s.ThousandSepUsed.isNull() && thousandItem < 0 ? firstChar(thousand) : QChar();
        s.DecimalSep =
            selectedItem(_cbDecimalSep) == 0 ? QChar() : firstChar(_cbDecimalSep->currentText().trimmed());
        s.DateSep = selectedItem(_cbDateSep) == 0 ? QChar() : firstChar(_cbDateSep->currentText());
        s.TimeSep = selectedItem(_cbTimeSep) == 0 ? QChar() : firstChar(_cbTimeSep->currentText());
    }
    accept();
}

} // namespace zq::ui
