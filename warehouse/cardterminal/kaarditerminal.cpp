// The card flows: connecting, the terminal test and daily initialisation,
// a payment in its two steps, cancelling a payment, reading an ID card.

#include "warehouse/cardterminal/kaarditerminal.h"

#include "core/db/dataset.h"
#include "core/util/user_dialogs.h"

#include <QCoreApplication>

namespace zq::cardterminal {

namespace {

const QString kNewTry = QStringLiteral("Uus proov...");

qint64 centsOf(const zq::Decimal& amount) {
    return amount.rescaled(2).mantissa();
}

} // namespace

TKaardiTerminal::TKaardiTerminal() = default;
TKaardiTerminal::~TKaardiTerminal() = default;

// Creates the dialog on first use and then hands out the same one, so the lines and fields of one
// step are still there in the next. The reference is good only until showDialog or
// showClosingNotice frees the dialog.
IKaardiMakseDialog& TKaardiTerminal::ensureDialog() {
    if (!m_dialog) {
        if (!m_dialogFactory)
            throw util::EZQError(QStringLiteral("Kaardimakse akent ei saa avada"));
        m_dialog = m_dialogFactory();
    }
    return *m_dialog;
}

// Shows the dialog modally. A dialog closed with OK (without a notice to
// show) or Cancel is freed; one closed with Retry or Yes is only hidden and
// keeps its lines and fields for the next step.
TKaardiMakseTulemus TKaardiTerminal::showDialog() {
    // The pointer is kept for the comparison below. While showModal runs, m_dialog can come to
    // hold another dialog or none, so shown must not be dereferenced after that call.
    IKaardiMakseDialog* shown = &ensureDialog();
    const TKaardiMakseTulemus result = shown->showModal();
    m_detached.reset();
    if (m_dialog.get() != shown)
        return result;
    // An Ok with a notice keeps the dialog alive with the notice as its memo. The caller then
    // reports to User and calls showClosingNotice, which shows and frees it.
    if (result == TKaardiMakseTulemus::Ok && !m_dialog->ClosingNotice.isEmpty())
        m_dialog->setMemoText(m_dialog->ClosingNotice);
    else if (result != TKaardiMakseTulemus::Retry && result != TKaardiMakseTulemus::Yes)
        m_dialog.reset();
    return result;
}

// Ends the modal wait: the result given here is what showModal returns inside showDialog. Without
// a dialog nothing happens.
void TKaardiTerminal::closeDialog(TKaardiMakseTulemus result) {
    if (m_dialog)
        m_dialog->closeWith(result);
}

void TKaardiTerminal::showClosingNotice() {
    if (!m_dialog || m_dialog->ClosingNotice.isEmpty())
        return;
    // The text is already in the memo, put there by showDialog, so the field can be emptied before
    // the three-second display.
    m_dialog->ClosingNotice.clear();
    m_dialog->showNotice(3000);
    m_dialog.reset();
}

// Prepares the connection object and its trace; it sends no request itself. A given address wins
// over the one in Settings, and with neither the result is false. force skips only the check that
// a terminal is configured, which lets TestTerminal try an address beforehand.
bool TKaardiTerminal::Connect(const QString& address, bool force) {
    if (!hasTerminal() && !force)
        return false;
    const QString used = !address.isEmpty() ? address : (Settings ? Settings->GetPosXMLURL() : QString());
    if (used.isEmpty())
        return false;
    if (!m_connection) {
        m_connection = std::make_unique<TPosXMLIdTCP>(used);
        m_connection->OnResponse = [this](TPosXML* c, std::unique_ptr<TPosXMLResponse> r) {
            HandleResponse(c, std::move(r));
        };
    } else if (m_connection->Address != used) {
        // Initialisation belongs to one terminal. Clearing the time makes Initialize run its
        // exchange again for the new address, even if the old terminal was done today.
        InitializedAt = QDateTime();
        m_connection->Disconnect();
        m_connection->Address = used;
    }
    if (Settings && Settings->IsPosXMLTrace()) {
        // The handler is installed once and holds a copy of the path. A path set later takes
        // effect only after a Connect with tracing off has reset m_traceSet.
        if (!m_traceSet) {
            const QString path = m_traceLogPath;
            m_connection->OnTrace = [path](const QString& text) { writePosXmlTrace(text, path); };
            m_traceSet = true;
        }
        m_connection->TraceEnabled = true;
    } else {
        m_connection->OnTrace = nullptr;
        m_connection->TraceEnabled = false;
        m_traceSet = false;
    }
    return true;
}

void TKaardiTerminal::TestTerminal(const QString& address) {
    if (!Connect(address, true))
        return;
    util::TMyHourGlass wait;
    m_connection->SendGetTerminalStatus();
}

bool TKaardiTerminal::RequestParameters(const QString& address) {
    if (!Connect(address, false))
        return false;
    // Raised before sending, so a response handled during the send already finds it set.
    GetParametersPending = true;
    util::TMyHourGlass wait;
    m_connection->SendGetParameters();
    return true;
}

void TKaardiTerminal::SetEcrName(const QString& address) {
    if (!Connect(address, false))
        return;
    SetParametersPending = true;
    util::TMyHourGlass wait;
    m_connection->SendParameterRequest(QStringLiteral("SetParameters"),
                                       {QStringLiteral("XMLECRName=") + QString::fromLatin1(EcrName)});
}

// Asks for the terminal's parameters at most once per calendar day, as long as InitializedAt holds
// today's date. After an initialisation at 23:50, a payment at 00:10 goes through the exchange
// again. Retry repeats the request in the same dialog; a result other than Ok or Retry gives
// false, and the calling flow stops.
bool TKaardiTerminal::Initialize() {
    if (!Connect(QString(), false))
        return false;
    if (InitializedAt.isValid() && InitializedAt.date() == QDate::currentDate())
        return true;
    for (;;) {
        if (!RequestParameters(QString()))
            return false;
        IKaardiMakseDialog& d = ensureDialog();
        d.setCancelEnabled(true);
        d.setCaption(QStringLiteral("Kaarditerminali initsialiseerimine"));
        const TKaardiMakseTulemus result = showDialog();
        if (result == TKaardiMakseTulemus::Retry) {
            m_dialog->setRetryEnabled(false);
            m_dialog->addLine(kNewTry);
            continue;
        }
        if (result == TKaardiMakseTulemus::Ok) {
            // Lets pending events run before the caller sends its next request and opens a dialog
            // of its own.
            QCoreApplication::processEvents();
            return true;
        }
        return false;
    }
}

// Runs one step of a payment and is called again by PaymentStep for the next step or a retry. A
// null user keeps the current one. True means that the step was started, not that money was taken:
// the outcome reaches the document through OnMakseTehtud or OnMakseKatkestatud.
bool TKaardiTerminal::PayByCard(IKaardiTerminaliKasutaja* user) {
    if (!hasTerminal())
        return false;
    if (user)
        User = user;
    QString currency;
    const zq::Decimal amount = GetPayableAmount(currency);
    // Covers a document already paid in full or overpaid, for which GetPayableAmount gives 0.00,
    // and a missing User, which also gives 0. PaymentStep can therefore use User without a check.
    if (amount < zq::Decimal(1, 2))
        return false;
    if (!Initialize())
        return false;
    if (!Connect(QString(), false))
        return false;
    PaymentStep(currency, MakeTransactionId(), amount);
    return true;
}

void TKaardiTerminal::PaymentStep(const QString& currency, const QString& transactionId,
                                  const zq::Decimal& amount) {
    if (!Connect(QString(), false))
        return;
    // The dialog's state selects the step. No dialog, or one still waiting for a card, means
    // reading the card; a dialog kept after Yes with WaitingForCard cleared means sending the
    // transaction.
    const bool readCard = !m_dialog || m_dialog->WaitingForCard;
    const qint64 cents = centsOf(amount);
    if (readCard) {
        m_connection->SendReadCard(cents, currency);
    } else {
        const QString lastFour = m_dialog->EnteredLastFour;
        // Taken and cleared, so the digits go with this one transaction and are not sent again by
        // a retry.
        m_dialog->EnteredLastFour.clear();
        m_connection->SendTransaction(cents, currency, transactionId, receiptMode(), kReturnReceipts,
                                      lastFour, -1);
    }
    IKaardiMakseDialog& d = ensureDialog();
    // Remembers the step that was sent, so after Retry the next PaymentStep makes the same choice
    // and repeats it.
    d.WaitingForCard = readCard;
    d.setCaption(readCard ? QStringLiteral("Kaardimakse: ootan kaarti") : QStringLiteral("Kaardimakse"));
    d.setCancelEnabled(readCard);
    switch (showDialog()) {
    case TKaardiMakseTulemus::Ok:
        // The document learns of the payment first; the notice, which stays up for three seconds,
        // comes after.
        User->OnMakseTehtud();
        showClosingNotice();
        break;
    case TKaardiMakseTulemus::Yes: {
        // The card is read, and this switches the following PaymentStep to the transaction. Going
        // back through PayByCard works out the amount and the transaction id afresh from the
        // stored rows.
        m_dialog->WaitingForCard = false;
        m_dialog->setCancelEnabled(false);
        m_dialog->setRetryEnabled(false);
        const QString kind = m_dialog->CardKindText;
        m_dialog->CardKindText.clear();
        m_dialog->addLine(kind.isEmpty() ? QStringLiteral("Kaart sisestati") : kind);
        PayByCard(nullptr);
        break;
    }
    case TKaardiMakseTulemus::Retry:
        m_dialog->setCancelEnabled(false);
        m_dialog->setRetryEnabled(false);
        m_dialog->addLine(kNewTry);
        PayByCard(nullptr);
        break;
    default:
        // After a card-reading request the terminal may still be waiting for the card, so it is
        // told to stop. In the transaction step no such request is sent, and Cancel is disabled
        // there.
        if (readCard)
            m_connection->SendCancelAllOperations();
        User->OnMakseKatkestatud();
        break;
    }
}

// Offers to cancel the first active card payment of the document. False means no terminal, nothing
// paid by card, or No when withCancel is set. True does not tell that the payment was reversed:
// the result of ReverseOrRefund is not passed on, and No without withCancel also ends here. A
// completed cancellation is reported by OnMakseTyhistatud.
bool TKaardiTerminal::CancelCardPayment(IKaardiTerminaliKasutaja* user, bool withCancel) {
    if (!hasTerminal())
        return false;
    if (user)
        User = user;
    bool hasActive = false;
    QString responseText;
    const zq::Decimal sum = SumCardPayments(hasActive, responseText);
    if (sum <= zq::Decimal())
        return false;
    util::DialogQuestion q;
    q.text = QStringLiteral("Tehing on juba kaardiga tasutud. Kas soovite tasumise tühistada?");
    q.icon = util::MessageKind::Question;
    q.buttons = withCancel ? util::DialogButtons::YesNoCancel : util::DialogButtons::YesNo;
    q.defaultAnswer = withCancel ? util::DialogAnswer::Cancel : util::DialogAnswer::No;
    const util::DialogAnswer answer = util::getUserDialogs().Ask(q);
    if (withCancel && answer == util::DialogAnswer::Cancel)
        db::abortAction();
    if (withCancel && answer == util::DialogAnswer::No)
        return false;
    if (answer == util::DialogAnswer::Yes && hasActive && Initialize())
        ReverseOrRefund(responseText);
    return true;
}

// Takes the details of the payment from the terminal response stored with it. Only a transaction
// response with return code 0 is accepted. User must be set; CancelCardPayment has ensured that
// through SumCardPayments.
bool TKaardiTerminal::ReverseOrRefund(const QString& responseText) {
    if (!Connect(QString(), false))
        return false;
    const std::unique_ptr<TPosXMLResponse> payment = TPosXML::ParseResponseText(responseText);
    if (!payment)
        return false;
    const QString name = payment->GetName();
    if ((name != QLatin1String("TransactionResponse") &&
         name != QLatin1String("TransactionMagStripeResponse")) ||
        payment->GetReturnCode() != 0)
        return false;
    const QString data = QStringLiteral("TransactionData");
    QString lastFour;
    const int cardAction = payment->intValue(data, QStringLiteral("CardAction"), 0);
    // For these card actions the user must confirm the last four digits of the stored card number,
    // and they go along with the request. For other values lastFour stays empty and nothing is
    // asked.
    if (cardAction == 1 || cardAction == 3 || cardAction == 5) {
        lastFour = payment->GetValue(QStringLiteral("CardData"), QStringLiteral("Pan")).right(4);
        if (!util::getUserDialogs().askYesNo(QStringLiteral("Kas ") + lastFour +
                                                 QStringLiteral(" on kaardi neli viimast numbrit?"),
                                             QStringLiteral("Kaardimakse tühistamine")))
            return false;
    }
    bool ok = false;
    const QString amountText = payment->GetValue(data, QStringLiteral("Amount"));
    // The stored amount must be a whole number: "1250" is accepted, while "12.50" or an empty text
    // raises the error before anything is sent.
    const qint64 amount = amountText.trimmed().toLongLong(&ok);
    if (!ok)
        throw util::EZQError(QStringLiteral("Kaardimakse summa \"%1\" ei ole täisarv").arg(amountText));
    const QString currency = payment->GetValue(data, QStringLiteral("CurrencyName"));
    const QString stan = payment->GetValue(data, QStringLiteral("Stan"));
    TKaardiMakseTulemus result = TKaardiMakseTulemus::None;
    // The first attempt is a reversal. If it ends with Retry, the second and later attempts are
    // refunds, which also carry the original card action and time.
    for (int attempt = 0;; ++attempt) {
        if (attempt == 0)
            m_connection->SendReverseTransaction(amount, currency, QString(), stan, receiptMode(),
                                                 kReturnReceipts, lastFour, false);
        else
            m_connection->SendRefundTransaction(amount, currency, QString(), stan, amount,
                                                payment->GetValue(data, QStringLiteral("CardAction")),
                                                payment->GetValue(data, QStringLiteral("DateTime")),
                                                receiptMode(), kReturnReceipts, lastFour);
        ensureDialog().setCaption(QStringLiteral("Kaardimakse tühistamine"));
        result = showDialog();
        if (result != TKaardiMakseTulemus::Retry)
            break;
        if (attempt > 0) {
            m_dialog->setCancelEnabled(false);
            m_dialog->setRetryEnabled(false);
            m_dialog->addLine(kNewTry);
        }
    }
    if (result != TKaardiMakseTulemus::Ok)
        return false;
    User->OnMakseTyhistatud();
    showClosingNotice();
    return true;
}

// Needs no Initialize. The outputs are written only on success, and either pointer may be null.
bool TKaardiTerminal::ReadIdCard(QString* idCode, QString* name) {
    if (!Connect(QString(), false))
        return false;
    TKaardiMakseTulemus result = TKaardiMakseTulemus::None;
    for (;;) {
        m_connection->SendReadIDCard();
        IKaardiMakseDialog& d = ensureDialog();
        d.IdCardMode = true;
        d.setCancelEnabled(true);
        d.setCaption(QStringLiteral("ID-kaardi lugemine"));
        result = showDialog();
        if (result != TKaardiMakseTulemus::Retry)
            break;
        m_dialog->setRetryEnabled(false);
        m_dialog->addLine(kNewTry);
    }
    // Ok and Cancel have freed the dialog by now, hence the check.
    if (m_dialog)
        m_dialog->IdCardMode = false;
    if (result != TKaardiMakseTulemus::Yes) {
        if (result == TKaardiMakseTulemus::Cancel)
            m_connection->SendCancelAllOperations();
        return false;
    }
    // Yes leaves the dialog hidden but alive, so the fields filled during the wait can still be
    // read.
    if (idCode)
        *idCode = m_dialog->IdCode;
    if (name)
        *name = m_dialog->PersonName;
    return true;
}

} // namespace zq::cardterminal
