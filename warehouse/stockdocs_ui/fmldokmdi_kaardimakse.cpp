// The card-payment info of a stock-document window: the "?" beside the
// payment term tells whether and how much of the document was paid by card,
// and shows the payments themselves on request. The card terminal answers;
// a window without one shows nothing.
#include "core/db/dataset.h"
#include "core/db/decimal.h"
#include "core/db/displayformat.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QPalette>
#include <QPushButton>

using zq::util::_;

namespace zq::stockdocs {

// Searches the head fields' buttons by object name. A form without the button gives null, which
// UpdateKaardiMakseInfo takes as nothing to update.
QPushButton* TfmLDokMDI::btKaardiMakseInfo() const {
    for (const THeadField& f : m_headFields)
        if (f.button && f.button->objectName() == QStringLiteral("btKaardiMakseInfo"))
            return f.button;
    return nullptr;
}

// An empty text means there is nothing to show, and both callers test for it. The cancelled flag
// is written only once the terminal has answered, so the caller has to set it beforehand.
QString TfmLDokMDI::kaardiMakseText(bool* cancelled) const {
    if (!m_kaardiMakseInfo || !headOpen() || headValue(QStringLiteral("TAHAB_LAEKUMIST")).toInt() < 1 ||
        headValue(QStringLiteral("PART_ID")).toInt() <= 0 ||
        headValue(QStringLiteral("LAHTE_LADU")).toInt() <= 0)
        return {};
    zq::Decimal sum;
    int count = 0;
    if (!m_kaardiMakseInfo->KaardiMakseInfo(sum, count))
        return {};
    if (cancelled)
        *cancelled = sum.isZero();
    // An answer with a zero sum means that the payment was cancelled, which differs from no answer
    // at all: that returned empty above.
    if (sum.isZero())
        return _("Kaardimakse on tühistatud");
    const QString amount = zq::db::formatNumber(QStringLiteral("#,##0.00"), sum);
    // Two payments totalling 50 give the plural caption, the amount and "(2 makset)"; a single one
    // gives the singular caption and the amount.
    if (count > 1)
        return _("Kaardimaksete summa ") + amount + QStringLiteral(" (") + QString::number(count) +
               _(" makset)");
    return _("Kaardimakse summa ") + amount;
}

void TfmLDokMDI::UpdateKaardiMakseInfo() {
    QPushButton* button = btKaardiMakseInfo();
    if (!button)
        return;
    bool cancelled = false;
    const QString text = kaardiMakseText(&cancelled);
    button->setText(QStringLiteral("?"));
    button->setVisible(!text.isEmpty());
    button->setToolTip(text);
    // A payment standing shows in bold in the highlight colour; a cancelled
    // one in the panel's own look.
    QFont f = button->parentWidget()->font();
    // Font and palette start from the parent's on each call, so the bold highlight of an earlier
    // payment does not stay on after a cancelled or missing one.
    QPalette p = button->parentWidget()->palette();
    if (!text.isEmpty() && !cancelled) {
        f.setBold(true);
        p.setColor(QPalette::ButtonText, p.color(QPalette::Highlight));
    }
    button->setFont(f);
    button->setPalette(p);
}

void TfmLDokMDI::btKaardiMakseInfoClick() {
    // The text is asked for anew instead of being read from the tooltip, so the answer is current
    // at the click.
    const QString text = kaardiMakseText();
    if (text.isEmpty()) {
        zq::util::getUserDialogs().Info(_("Pole midagi näidata"), windowTitle());
        return;
    }
    zq::util::DialogQuestion q;
    q.buttons = zq::util::DialogButtons::OkCancel;
    q.icon = zq::util::MessageKind::Information;
    q.caption = windowTitle();
    q.text = text + _("\r\n\r\nKas soovite vaatada detailset infot?");
    q.defaultAnswer = zq::util::DialogAnswer::Ok;
    // The info source is tested again after the question, since it is used from here on.
    if (zq::util::getUserDialogs().Ask(q) != zq::util::DialogAnswer::Ok || !m_kaardiMakseInfo)
        return;
    zq::db::DataSet* payments = m_kaardiMakseInfo->KaardiMaksed();
    if (!payments)
        return;
    // The dataset may still be open from an earlier look, and is then shown as it stands.
    if (!payments->isActive())
        payments->open();
    zq::ui::TfmLihtValikuList list(m_services.window, this, payments, _("Kaardimakse info: ") + windowTitle(),
                                   QStringLiteral("L_MYYK_KAART_ID"), QString(), QString(), false,
                                   QStringLiteral("LDokKaardiMaksed"));
    list.exec();
}

} // namespace zq::stockdocs
