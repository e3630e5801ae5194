#include "payroll/calc_ui/fmpalgaarvestkaart.h"

#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "payroll/calc/palgaarvestkaart.h"
#include "ui/framework/slot_guard.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <map>

namespace zq::payroll {

using zq::util::_;

namespace {

QString kuupaev(const QDate& d) {
    return d.isValid() ? d.toString(zq::util::getFormatSettings().shortDateFormat) : QString();
}

QString olekuTekst(const TPalgaAkHead& h) {
    if (h.kinnitatud.isValid())
        return _("KINNITATUD");
    switch (h.state) {
    case 0:
        return _("Salvestatud");
    case 3:
        return _("Muutmisel");
    case 5:
        return _("Uus");
    default:
        return QString::number(h.state);
    }
}

QTableWidgetItem* lahter(const QString& text, bool number = false) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

TfmPalgaArvestKaart::TfmPalgaArvestKaart(std::unique_ptr<TdmPalgaArvestKaart> kaart, QWidget* owner)
    : QWidget(owner)
    , m_kaart(std::move(kaart)) {
    setObjectName(QStringLiteral("fmPalgaArvestKaart"));
    auto* layout = new QVBoxLayout(this);
    auto* head = new QFormLayout;
    lblIsik = new QLabel(this);
    lblIsik->setObjectName(QStringLiteral("lblIsik"));
    lblPeriood = new QLabel(this);
    lblPeriood->setObjectName(QStringLiteral("lblPeriood"));
    lblMakstaKuup = new QLabel(this);
    lblMakstaKuup->setObjectName(QStringLiteral("lblMakstaKuup"));
    lblOlek = new QLabel(this);
    lblOlek->setObjectName(QStringLiteral("lblOlek"));
    head->addRow(_("Isik:"), lblIsik);
    head->addRow(_("Periood:"), lblPeriood);
    head->addRow(_("Eeldatav maksekuupäev:"), lblMakstaKuup);
    head->addRow(_("Olek:"), lblOlek);
    layout->addLayout(head);
    grRead = new QTableWidget(this);
    grRead->setObjectName(QStringLiteral("grRead"));
    grRead->setColumnCount(5);
    grRead->setHorizontalHeaderLabels({_("Tasuliik"), _("Selgitus"), _("Kogus"), _("Summa"), _("Valuuta")});
    grRead->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grRead->verticalHeader()->hide();
    grRead->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(grRead);
    lblKokku = new QLabel(this);
    lblKokku->setObjectName(QStringLiteral("lblKokku"));
    layout->addWidget(lblKokku);
    naita();
}

TfmPalgaArvestKaart::~TfmPalgaArvestKaart() = default;

int TfmPalgaArvestKaart::PalgaAkHeadId() const {
    return m_kaart->PalgaAkHeadId;
}

void TfmPalgaArvestKaart::Uuenda() {
    zq::ui::runGuarded([this] {
        m_kaart->Open(false);
        naita();
    });
}

void TfmPalgaArvestKaart::naita() {
    const TPalgaAkHead& h = m_kaart->Head();
    setWindowTitle(_("Palgaarvestuskaart") + QStringLiteral(" %1: %2").arg(h.palgaAkNr).arg(h.isikuNimi));
    lblIsik->setText(QStringLiteral("%1: %2").arg(h.iKId).arg(h.isikuNimi));
    lblPeriood->setText(kuupaev(h.algusUse()) + QStringLiteral(" - ") + kuupaev(h.loppUse()));
    lblMakstaKuup->setText(kuupaev(h.makstaKuup));
    lblOlek->setText(olekuTekst(h));
    const auto& read = m_kaart->Read();
    grRead->setRowCount(int(read.size()));
    // Accrued pay counts as gross, withholdings (negative rows) as withheld.
    std::map<QString, std::pair<zq::Decimal, zq::Decimal>> kokku;
    const QChar sep = zq::util::getFormatSettings().decimalSeparator;
    for (int i = 0; i < int(read.size()); ++i) {
        const TPalgaAkRida& r = read[size_t(i)];
        grRead->setItem(i, 0, lahter(r.tasuLiik));
        grRead->setItem(i, 1, lahter(r.selgitus));
        grRead->setItem(i, 2, lahter(r.kogus ? r.kogus->toString(sep) : QString(), true));
        grRead->setItem(i, 3, lahter(r.summa.rescaled(2).toString(sep), true));
        grRead->setItem(i, 4, lahter(r.valKood));
        auto& [bruto, kinni] = kokku[r.valKood];
        if (r.summa.isNegative())
            kinni -= r.summa;
        else
            bruto += r.summa;
    }
    QStringList tekst;
    for (const auto& [val, summad] : kokku)
        tekst << _("Arvestatud %1, kinni peetud %2, välja maksta %3 %4")
                     .arg(summad.first.rescaled(2).toString(sep), summad.second.rescaled(2).toString(sep),
                          (summad.first - summad.second).rescaled(2).toString(sep), val);
    lblKokku->setText(tekst.join(u'\n'));
}

} // namespace zq::payroll
