#include "warehouse/cardterminal_ui/ldokkaardimaksja.h"

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/cardterminal/tshekiprinterladu.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QBoxLayout>
#include <QPushButton>

namespace zq::cardterminal {

namespace {

int intOf(const db::DataSet& head, const char* name) {
    const db::Field& f = head.fieldByName(QLatin1String(name));
    return f.isNull() ? 0 : f.asInteger();
}

} // namespace

TLDokKaardiMaksja::TLDokKaardiMaksja(stockdocs::TdmLDokDesktop& engine, std::function<int(int)> makseViis)
    : m_engine(engine)
    , m_makseViis(std::move(makseViis)) {}

TLDokKaardiMaksja::~TLDokKaardiMaksja() = default;

// Card pays the document's total when it wants a receipt, has a partner and a
// source warehouse and its payment term is paid by card.
zq::Decimal TLDokKaardiMaksja::GetMakseSumma(QString& currency) {
    db::DataSet& head = m_engine.quLDokHead();
    if (!head.isActive() || head.isEmpty())
        return {};
    if (intOf(head, "TAHAB_LAEKUMIST") <= 0 || intOf(head, "PART_ID") <= 0 ||
        intOf(head, "LAHTE_LADU") <= 0 || !m_makseViis || m_makseViis(intOf(head, "MAKSE_T_ID")) != 2)
        return {};
    const db::Field& total = head.fieldByName(QStringLiteral("KOIK_KOKKU_VAL"));
    const zq::Decimal amount = total.isNull() ? zq::Decimal() : total.asDecimal().rescaled(2);
    if (amount >= zq::Decimal(1, 2))
        currency = head.fieldByName(QStringLiteral("VAL_KOOD")).asString().trimmed();
    return amount;
}

void TLDokKaardiMaksja::OnMakseTehtud() {
    if (OnKaardiMakse)
        OnKaardiMakse(kKaardiMakseTehtud);
}

void TLDokKaardiMaksja::OnMakseTyhistatud() {
    if (OnKaardiMakse)
        OnKaardiMakse(kKaardiMakseTyhistatud);
}

QString TLDokKaardiMaksja::GetTehinguViide() {
    const db::DataSet& head = m_engine.quLDokHead();
    return head.fieldByName(QStringLiteral("DOK_TYYP_KOOD")).asString().trimmed() +
           QString::number(intOf(head, "DOK_NR")) + u'_';
}

db::QueryDataSet* TLDokKaardiMaksja::GetKaardiMaksed() {
    db::QueryDataSet& head = m_engine.quLDokHead();
    if (!m_rows) {
        if (!head.transaction())
            throw util::EZQError(QStringLiteral("Dokument ei ole avatud"));
        m_rows = makeCardPaymentsDataSet(*head.transaction());
    }
    const QVariant nr = intOf(head, "DOK_NR");
    const QString tyyp = head.fieldByName(QStringLiteral("DOK_TYYP_KOOD")).asString();
    if (m_rows->param(QStringLiteral("DOK_NR")) != nr ||
        m_rows->param(QStringLiteral("DOK_TYYP_KOOD")).toString() != tyyp) {
        m_rows->close();
        m_rows->setParam(QStringLiteral("DOK_NR"), nr);
        m_rows->setParam(QStringLiteral("DOK_TYYP_KOOD"), tyyp);
    }
    return m_rows.get();
}

void TLDokKaardiMaksja::PrintKaardiTshekk(const QString& customer, const QString& merchant, bool payment) {
    if (Printer)
        Printer->PrintReceipts(customer, merchant, payment);
}

QPushButton* installKaardiMakseButton(stockdocs::TfmLDokMDI& window, TKaardiTerminal& terminal,
                                      std::function<int(int)> makseViis, TdmTshekiPrinterLadu* printer) {
    QPushButton* sobib = window.sobibButton();
    if (!sobib || !sobib->parentWidget())
        return nullptr;
    auto* button = new QPushButton(QStringLiteral("Kaardimakse"), sobib->parentWidget());
    button->setObjectName(QStringLiteral("btKaardimakse"));
    auto* reverse = new QPushButton(QStringLiteral("Tühista kaardimakse"), sobib->parentWidget());
    reverse->setObjectName(QStringLiteral("btTyhistaKaardimakse"));
    if (auto* box = qobject_cast<QBoxLayout*>(sobib->parentWidget()->layout())) {
        box->insertWidget(box->indexOf(sobib) + 1, button);
        box->insertWidget(box->indexOf(button) + 1, reverse);
    } else {
        button->setGeometry(sobib->geometry().translated(sobib->width() + 6, 0));
        reverse->setGeometry(button->geometry().translated(button->width() + 6, 0));
    }
    // One payer per window, made at the first use: the window's engine is
    // set by then.
    auto payer = std::make_shared<std::unique_ptr<TLDokKaardiMaksja>>();
    auto payerOf = [&window, payer, makseViis, printer]() -> TLDokKaardiMaksja* {
        stockdocs::TdmLDokDesktop* engine = window.Desktop();
        if (!engine)
            return nullptr;
        if (!*payer) {
            *payer = std::make_unique<TLDokKaardiMaksja>(*engine, makseViis);
            (*payer)->Printer = printer;
            (*payer)->OnKaardiMakse = [&window](int) { window.UpdateKaardiMakseInfo(); };
        }
        return payer->get();
    };
    // The "?" beside the payment term asks the terminal about the document's payments.
    window.GetKaardiMakseInfo = [&terminal, payerOf](zq::Decimal& sum, int& count) {
        TLDokKaardiMaksja* p = payerOf();
        if (!p)
            return false;
        // A look at this window's payments leaves the terminal's current
        // document (a payment under way in another window) as it was.
        struct KeepUser {
            TKaardiTerminal& t;
            IKaardiTerminaliKasutaja* before = t.User;
            ~KeepUser() { t.User = before; }
        } keep{terminal};
        return terminal.HasCardPayments(p, &sum, &count);
    };
    window.GetKaardiMaksed = [payerOf]() -> db::DataSet* {
        TLDokKaardiMaksja* p = payerOf();
        return p ? p->GetKaardiMaksed() : nullptr;
    };
    window.UpdateKaardiMakseInfo();
    ui::connectGuarded(button, &QPushButton::clicked, button, [&terminal, payerOf] {
        TLDokKaardiMaksja* p = payerOf();
        if (p && !terminal.PayByCard(p))
            util::getUserDialogs().Info(QStringLiteral("Dokumendil pole kaardiga tasuda midagi"), QString());
    });
    ui::connectGuarded(reverse, &QPushButton::clicked, reverse, [&terminal, payerOf] {
        TLDokKaardiMaksja* p = payerOf();
        if (p && !terminal.CancelCardPayment(p, false))
            util::getUserDialogs().Info(QStringLiteral("Dokumendil pole kaardimakseid"), QString());
    });
    return button;
}

} // namespace zq::cardterminal
