/*
 * Takes card payments for the document open in a stock-document window: two buttons ask the
 * terminal to pay or to reverse, and the terminal asks a payer for the sum, the reference, the
 * payment rows and the receipts. One helper object per window makes that payer at the first use
 * and keeps it. The payer reads the engine's head row at each call, so it follows the document.
 * Its events go through the listener back to the helper, which has the window refresh its
 * card-payment info.
 */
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

// NULL reads as 0, so an unset id or flag fails the "<= 0" tests of GetMakseSumma just as a stored
// 0 does.
int intOf(const db::DataSet& head, const char* name) {
    const db::Field& f = head.fieldByName(QLatin1String(name));
    return f.isNull() ? 0 : f.asInteger();
}

// A stock-document window's card payments through the terminal: its payer,
// made at the first use (the window's engine is set by then), the window's
// card-payment info answered and refreshed after each payment. A child of
// the window, so it lives as long.
class LDokWindowKaardiMaksed : public QObject,
                               public stockdocs::TLDokKaardiMakseInfo,
                               public IKaardiMakseKuulaja {
public:
    LDokWindowKaardiMaksed(stockdocs::TfmLDokMDI& window, TKaardiTerminal& terminal,
                           std::function<int(int)> makseViis, TdmTshekiPrinterLadu* printer)
        : QObject(&window)
        , m_window(window)
        , m_terminal(terminal)
        , m_makseViis(std::move(makseViis))
        , m_printer(printer) {}

    // Null until the window has an engine; the callers then answer "no info" or do nothing. The
    // payer gets a copy of m_makseViis and this object as its listener, so its events end in
    // UpdateKaardiMakseInfo.
    TLDokKaardiMaksja* payer() {
        stockdocs::TdmLDokDesktop* engine = m_window.Desktop();
        if (!engine)
            return nullptr;
        if (!m_payer) {
            m_payer = std::make_unique<TLDokKaardiMaksja>(*engine, m_makseViis, this);
            m_payer->Printer = m_printer;
        }
        return m_payer.get();
    }

    // The "?" beside the payment term asks the terminal about the document's payments.
    bool KaardiMakseInfo(zq::Decimal& sum, int& count) override {
        TLDokKaardiMaksja* p = payer();
        if (!p)
            return false;
        // A look at this window's payments leaves the terminal's current
        // document (a payment under way in another window) as it was.
        struct KeepUser {
            // The members are initialized in this order: before reads t.User, so t must stay
            // declared ahead of it. The destructor puts the user back after the result is
            // computed, and also when HasCardPayments throws.
            TKaardiTerminal& t;
            IKaardiTerminaliKasutaja* before = t.User;
            ~KeepUser() { t.User = before; }
        } keep{m_terminal};
        return m_terminal.HasCardPayments(p, &sum, &count);
    }

    db::DataSet* KaardiMaksed() override {
        TLDokKaardiMaksja* p = payer();
        return p ? p->GetKaardiMaksed() : nullptr;
    }

    void OnKaardiMakse(int) override { m_window.UpdateKaardiMakseInfo(); }

private:
    stockdocs::TfmLDokMDI& m_window;
    TKaardiTerminal& m_terminal;
    std::function<int(int)> m_makseViis;
    TdmTshekiPrinterLadu* m_printer;
    std::unique_ptr<TLDokKaardiMaksja> m_payer;
};

} // namespace

TLDokKaardiMaksja::TLDokKaardiMaksja(stockdocs::TdmLDokDesktop& engine, std::function<int(int)> makseViis,
                                     IKaardiMakseKuulaja* kuulaja)
    : m_engine(engine)
    , m_makseViis(std::move(makseViis))
    , m_kuulaja(kuulaja) {}

TLDokKaardiMaksja::~TLDokKaardiMaksja() = default;

// Card pays the document's total when it wants a receipt, has a partner and a
// source warehouse and its payment term is paid by card.
zq::Decimal TLDokKaardiMaksja::GetMakseSumma(QString& currency) {
    db::DataSet& head = m_engine.quLDokHead();
    if (!head.isActive() || head.isEmpty())
        return {};
    // Any failed condition gives a zero sum and leaves currency untouched. The payment term is
    // looked up last, once the cheaper tests have passed; an empty makseViis means nothing is
    // payable by card.
    if (intOf(head, "TAHAB_LAEKUMIST") <= 0 || intOf(head, "PART_ID") <= 0 ||
        intOf(head, "LAHTE_LADU") <= 0 || !m_makseViis || m_makseViis(intOf(head, "MAKSE_T_ID")) != 2)
        return {};
    const db::Field& total = head.fieldByName(QStringLiteral("KOIK_KOKKU_VAL"));
    const zq::Decimal amount = total.isNull() ? zq::Decimal() : total.asDecimal().rescaled(2);
    // The currency is filled in just for an amount that reaches this threshold; a smaller or
    // negative total is returned with the caller's string unchanged.
    if (amount >= zq::Decimal(1, 2))
        currency = head.fieldByName(QStringLiteral("VAL_KOOD")).asString().trimmed();
    return amount;
}

void TLDokKaardiMaksja::OnMakseTehtud() {
    if (m_kuulaja)
        m_kuulaja->OnKaardiMakse(kKaardiMakseTehtud);
}

void TLDokKaardiMaksja::OnMakseTyhistatud() {
    if (m_kuulaja)
        m_kuulaja->OnKaardiMakse(kKaardiMakseTyhistatud);
}

// Type code and number run together, closed by an underscore: type "ARV" with number 105 gives
// "ARV105_".
QString TLDokKaardiMaksja::GetTehinguViide() {
    const db::DataSet& head = m_engine.quLDokHead();
    return head.fieldByName(QStringLiteral("DOK_TYYP_KOOD")).asString().trimmed() +
           QString::number(intOf(head, "DOK_NR")) + u'_';
}

// One dataset is made at the first call, in the head's transaction, and reused. When the window
// moves from document 12 to 13 the parameters differ, so it is closed and given the new key; it is
// not opened here, so the caller must be ready for a closed dataset. For the same document it
// comes back in the state it was left in.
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
    // In a box layout "Sobib" at index 2 puts the buttons at 3 and 4. Without one they are placed
    // by hand, 6 pixels apart: "Sobib" at x 100 and 80 wide gives 186 and 272.
    if (auto* box = qobject_cast<QBoxLayout*>(sobib->parentWidget()->layout())) {
        box->insertWidget(box->indexOf(sobib) + 1, button);
        box->insertWidget(box->indexOf(button) + 1, reverse);
    } else {
        button->setGeometry(sobib->geometry().translated(sobib->width() + 6, 0));
        reverse->setGeometry(button->geometry().translated(button->width() + 6, 0));
    }
    // The window owns this object as its parent, so the raw pointer in the two click handlers
    // needs no delete. It must be set as the info source before the update that asks for the first
    // refresh.
    auto* maksed = new LDokWindowKaardiMaksed(window, terminal, std::move(makseViis), printer);
    window.SetKaardiMakseInfo(maksed);
    window.UpdateKaardiMakseInfo();
    ui::connectGuarded(button, &QPushButton::clicked, button, [&terminal, maksed] {
        // The payer is fetched at each click, not captured, since the engine may not exist yet
        // when the buttons are installed.
        TLDokKaardiMaksja* p = maksed->payer();
        if (p && !terminal.PayByCard(p))
            util::getUserDialogs().Info(QStringLiteral("Dokumendil pole kaardiga tasuda midagi"), QString());
    });
    ui::connectGuarded(reverse, &QPushButton::clicked, reverse, [&terminal, maksed] {
        TLDokKaardiMaksja* p = maksed->payer();
        if (p && !terminal.CancelCardPayment(p, false))
            util::getUserDialogs().Info(QStringLiteral("Dokumendil pole kaardimakseid"), QString());
    });
    return button;
}

} // namespace zq::cardterminal
