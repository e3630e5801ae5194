// Every message of the terminal, and every missing answer, ends here: the
// initialisation completed, payments and their cancellations stored,
// receipts printed, the terminal's questions asked, the waiting dialog
// closed with the result its flow acts on.

#include "warehouse/cardterminal/kaarditerminal.h"

#include "core/util/user_dialogs.h"

namespace zq::cardterminal {

namespace {

// These two name a group element; the field inside it goes in GetValue's second argument, so the
// terminal's nested values are read by parent and child.
const QString kData = QStringLiteral("TransactionData");
const QString kCardData = QStringLiteral("CardData");
// Starts with a blank line because it is appended to a card kind or a reason text.
const QString kLastFourPrompt = QStringLiteral("\r\n\r\nSisestage kaardi neli viimast numbrit:");

// Starts from an empty value, so nothing a caller left in it reaches the dialog. Callers use the
// text only when the result is true.
bool askText(const QString& caption, const QString& prompt, QString& value) {
    value.clear();
    return util::MyInputQuery(caption, prompt, value);
}

} // namespace

// The terminal's own reason wins; the two built-in texts fill in only when Reason is empty. Code
// 32782 without a reason gives "Viga 32782: Katkestatud", while another code without one ends
// after the colon.
QString TKaardiTerminal::errorLine(const TPosXMLResponse& r) const {
    const int code = r.GetReturnCode();
    QString reason = r.GetReason();
    if (reason.isEmpty() && code == 32776)
        reason = QStringLiteral("Timeout");
    else if (reason.isEmpty() && code == 32782)
        reason = QStringLiteral("Katkestatud");
    return QStringLiteral("Viga ") + QString::number(code) + QStringLiteral(": ") + reason;
}

// Owns the response for the length of the call and lends it to one handler chosen by message name.
// A name not listed here is ignored.
void TKaardiTerminal::HandleResponse(TPosXML* connection, std::unique_ptr<TPosXMLResponse> response) {
    try {
        // ReceiveStream passes null for a missing, empty or unreadable body alike. The dialog
        // stays open with both buttons enabled, so the user decides what happens next.
        if (!response) {
            if (m_dialog) {
                m_dialog->setCancelEnabled(true);
                m_dialog->setRetryEnabled(true);
                m_dialog->addLine(QStringLiteral("Kaarditerminal ei vasta või on hõivatud"));
            }
            // With the flags down, a late GetParametersResponse is shown as plain text instead of
            // completing the initialisation, and a late SetParametersResponse no longer sets
            // InitializedAt.
            GetParametersPending = false;
            SetParametersPending = false;
            return;
        }
        const QString name = response->GetName();
        if (name == QLatin1String("PingResponse") || name == QLatin1String("GetTerminalStatusResponse")) {
            if (connection)
                connection->Disconnect();
            util::getUserDialogs().ShowMessage(util::MessageKind::Information, response->GetXmlText(),
                                               QString());
        } else if (name == QLatin1String("GetParametersResponse")) {
            handleParameters(*response);
        } else if (name == QLatin1String("SetParametersResponse")) {
            handleSetParameters(*response);
        } else if (name == QLatin1String("TransactionResponse") ||
                   name == QLatin1String("TransactionMagStripeResponse") ||
                   name == QLatin1String("ReverseTransactionResponse") ||
                   name == QLatin1String("RefundTransactionResponse")) {
            handleTransaction(*response, name);
        } else if (name == QLatin1String("ReadCardResponse") || name == QLatin1String("IDCardResponse")) {
            handleCardRead(*response, name);
        } else if (name == QLatin1String("VoiceTransactionRequest")) {
            handleVoice(*response, name);
        } else if (name == QLatin1String("FallbackTransactionRequest")) {
            handleFallback(*response, name);
        }
    } catch (const util::EZQError& e) {
        // The error is only noted here and then rethrown, so the caller still sees it.
        if (connection)
            connection->Trace(QStringLiteral("Viga: ") + e.message());
        throw;
    }
}

// While GetParametersPending is set, the answer belongs to the initialisation; otherwise somebody
// asked for the parameters and the whole XML is shown.
void TKaardiTerminal::handleParameters(const TPosXMLResponse& r) {
    const int code = r.GetReturnCode();
    // GetReturnCode gives -1 when the answer has no ReturnCode, and here that counts as success.
    if (code != 0 && code != -1) {
        if (m_dialog)
            m_dialog->addLine(errorLine(r));
    } else if (GetParametersPending) {
        // The terminal counts as initialised only if it already carries our name. If not,
        // InitializedAt becomes a null time and SetEcrName is called with the dialog still open; a
        // successful SetParametersResponse then closes it.
        const bool same = r.GetValue(QStringLiteral("XMLECRName")) == QLatin1String(EcrName);
        InitializedAt = same ? QDateTime::currentDateTime() : QDateTime();
        OnlinePinEnabled = r.GetValue(QStringLiteral("OnlinePINEnabled")) == QLatin1String("1");
        GetParametersPending = false;
        if (same)
            closeDialog(TKaardiMakseTulemus::Ok);
        else
            SetEcrName(QString());
        return;
    }
    // Reached after an error, or when no initialisation was waiting. In the first case the pending
    // flag just ends; in the second the text goes to the user.
    if (GetParametersPending)
        GetParametersPending = false;
    else
        util::getUserDialogs().ShowMessage(util::MessageKind::Information, r.GetXmlText(), QString());
}

// Unlike in handleParameters, a missing ReturnCode (-1) is a failure here: it adds an error line
// and leaves the dialog open.
void TKaardiTerminal::handleSetParameters(const TPosXMLResponse& r) {
    if (r.GetReturnCode() == 0) {
        if (SetParametersPending)
            InitializedAt = QDateTime::currentDateTime();
        SetParametersPending = false;
        closeDialog(TKaardiMakseTulemus::Ok);
        return;
    }
    if (m_dialog)
        m_dialog->addLine(errorLine(r));
    SetParametersPending = false;
}

// Success is handled before the dialog is looked at, so a completed payment is stored even when no
// dialog is open. A failure needs the dialog and ends quietly without one.
void TKaardiTerminal::handleTransaction(const TPosXMLResponse& r, const QString& name) {
    const bool cancellation = name == QLatin1String("ReverseTransactionResponse") ||
                              name == QLatin1String("RefundTransactionResponse");
    const bool refund = name == QLatin1String("RefundTransactionResponse");
    const int code = r.GetReturnCode();
    if (code == 0) {
        handleTransactionSuccess(r, cancellation);
        return;
    }
    if (!m_dialog)
        return;
    // This code on a reversal, but not on a refund, hands the decision back to the flow as Retry,
    // with no error line and no receipt.
    if (cancellation && !refund && code == 32781) {
        closeDialog(TKaardiMakseTulemus::Retry);
        return;
    }
    m_dialog->setCancelEnabled(true);
    m_dialog->setRetryEnabled(true);
    // Lets handleFallback keep the digits typed for a later question in this dialog.
    m_dialog->WaitingForCard = true;
    m_dialog->addLine(errorLine(r));
    if (printingOn())
        PrintReceipts(r.GetValue(QStringLiteral("CustReceipt")), QString(), false);
}

// The order matters: dates and amount are parsed first and may throw, then the payment is stored,
// and only then come receipts, the signature question and closing. A printing problem therefore
// cannot keep a payment from being stored.
void TKaardiTerminal::handleTransactionSuccess(const TPosXMLResponse& r, bool cancellation) {
    const QString paymentText = r.GetValue(kData, QStringLiteral("DateTime"));
    const QDateTime paymentTime = readPosXmlDateTime(paymentText);
    QDateTime cancelTime;
    int stan = r.intValue(kData, QStringLiteral("Stan"), 0);
    int cancelStan = 0;
    if (cancellation) {
        QString cancelText = r.GetValue(kData, QStringLiteral("DateTimeRev"));
        // Without a reversal time of its own, the cancellation takes the payment's time, and the
        // value already parsed is reused.
        if (cancelText.isEmpty())
            cancelText = paymentText;
        cancelTime = cancelText == paymentText ? paymentTime : readPosXmlDateTime(cancelText);
        // An empty StanRev falls back to the payment's number; one that is filled but no integer
        // becomes 0.
        cancelStan = r.GetValue(kData, QStringLiteral("StanRev")).isEmpty()
                         ? stan
                         : r.intValue(kData, QStringLiteral("StanRev"), 0);
    }
    const QString amountText = r.GetValue(kData, QStringLiteral("Amount"));
    bool ok = false;
    // The amount must be whole cents: "1250" is stored as 12.50, while "12.50" fails the
    // conversion and throws before anything is stored.
    const qint64 cents = amountText.trimmed().toLongLong(&ok);
    if (!ok)
        throw util::EZQError(QStringLiteral("Kaardimakse summa \"%1\" ei ole täisarv").arg(amountText));
    StoreCardPayment(r.GetValue(kData, QStringLiteral("CurrencyName")), paymentTime, cancelStan, cancelTime,
                     cancellation, r.GetXmlText(), stan, zq::Decimal(cents, 2));

    const int signature = r.intValue(kData, QStringLiteral("SignatureRequired"), 0);
    const int physicalType = r.intValue(kCardData, QStringLiteral("PhysicalType"), 0);
    const QString customer = r.GetValue(QStringLiteral("CustReceipt"));
    const QString merchant = r.GetValue(QStringLiteral("MerchReceipt"));
    // In this case the signature is checked before the payment is final for the dialog. The
    // merchant's receipt is printed first, and the customer's only after a Yes.
    if (!cancellation && signature == 1 && physicalType == 42) {
        if (printingOn())
            PrintReceipts(QString(), merchant, false);
        if (!util::getUserDialogs().askYesNo(
                QStringLiteral("Küsige kliendilt allkirja.\r\n\r\nKas allkiri on õige?"),
                QStringLiteral("Kaardimakse"))) {
            // The payment is already stored, so a refused signature is undone by a reversal with
            // the same amount, currency and Stan. The last argument adds the SignatureReversal
            // element.
            m_connection->SendReverseTransaction(cents, r.GetValue(kData, QStringLiteral("CurrencyName")),
                                                 QString(), r.GetValue(kData, QStringLiteral("Stan")),
                                                 receiptMode(), kReturnReceipts, QString(), true);
            // The answer to that reversal is stored as a cancellation; it no
            // longer concerns the payment's dialog.
            closeDialog(TKaardiMakseTulemus::Cancel);
            m_detached = std::move(m_dialog);
            return;
        }
        if (printingOn())
            PrintReceipts(customer, QString(), true);
    } else {
        if (printingOn()) {
            // Only this combination leaves out the merchant's receipt. A missing HostAnswer reads
            // as 0 and so prints both.
            if (cancellation && physicalType == 42 &&
                r.intValue(kData, QStringLiteral("HostAnswer"), 0) == 935)
                PrintReceipts(customer, QString(), false);
            else
                PrintReceipts(customer, merchant, !cancellation);
        }
        // Here no question is asked; the reminder is put in the dialog before closing, so the flow
        // finds it there.
        if (!cancellation && signature == 1 && m_dialog)
            m_dialog->ClosingNotice = QStringLiteral("Küsige kliendilt allkirja");
    }
    closeDialog(TKaardiMakseTulemus::Ok);
}

void TKaardiTerminal::handleCardRead(const TPosXMLResponse& r, const QString& name) {
    const int code = r.GetReturnCode();
    // Code 1 is also a successful read, but only for ReadCardResponse.
    const bool read = code == 0 || (code == 1 && name == QLatin1String("ReadCardResponse"));
    const QString idData = QStringLiteral("IDCard");
    // A filled IDCode decides that this is an ID card, not the name of the message.
    const bool idCard = read && !r.GetValue(idData, QStringLiteral("IDCode")).isEmpty();
    if (read && !idCard && m_dialog) {
        const QString card = QStringLiteral("Card");
        const int serviceCode = r.intValue(card, QStringLiteral("ServiceCode"), 0);
        // The fallback is -1 because 0 is a real source; a missing CardSource must not pass for a
        // magnetic stripe.
        const int source = r.intValue(card, QStringLiteral("CardSource"), -1);
        bool lastFourNeeded = r.intValue(card, QStringLiteral("Last4Needed"), 0) > 0;
        QString kind;
        // Tested before the source, so it wins over it. Without online PIN, as learned in
        // handleParameters, the digits are asked for even if Last4Needed is 0.
        if (serviceCode == 545) {
            kind = QStringLiteral("Magnetkaart");
            if (!OnlinePinEnabled)
                lastFourNeeded = true;
        } else if (source == 0) {
            kind = QStringLiteral("Magnetriba kaart");
        } else if (source == 1) {
            kind = QStringLiteral("Kiipkaart");
        } else if (source == 2) {
            kind = QStringLiteral("Kontaktivaba kaart");
        }
        m_dialog->CardKindText = kind;
        QString typed;
        // If the user cancels the input, EnteredLastFour keeps its old value and the dialog still
        // closes with Yes.
        if (lastFourNeeded && askText(QStringLiteral("Kaardimakse"), kind + kLastFourPrompt, typed))
            m_dialog->EnteredLastFour = typed;
        closeDialog(TKaardiMakseTulemus::Yes);
    } else if (m_dialog && m_dialog->IdCardMode && idCard) {
        m_dialog->IdCode = r.GetValue(idData, QStringLiteral("IDCode"));
        const QString middle = r.GetValue(idData, QStringLiteral("MiddleName"));
        // The middle name brings its own space, so a person without one gets a single space
        // between first name and surname.
        m_dialog->PersonName = r.GetValue(idData, QStringLiteral("FirstName")) + u' ' +
                               (middle.isEmpty() ? QString() : middle + u' ') +
                               r.GetValue(idData, QStringLiteral("Surname"));
        closeDialog(TKaardiMakseTulemus::Yes);
    } else if (m_dialog) {
        // Comes here for a failed read, and for an ID card shown while IdCardMode is off. The
        // dialog stays open for another try.
        m_dialog->setCancelEnabled(true);
        m_dialog->setRetryEnabled(true);
        m_dialog->addLine(idCard ? QStringLiteral("ID kaart") : errorLine(r));
    }
}

void TKaardiTerminal::handleVoice(const TPosXMLResponse& r, const QString& name) {
    if (printingOn())
        PrintReceipts(r.GetValue(QStringLiteral("CustReceipt")), r.GetValue(QStringLiteral("MerchReceipt")),
                      false);
    const QString reason = r.GetReason();
    const QString prompt = QString::number(r.GetReturnCode()) +
                           (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason) +
                           QStringLiteral("\r\nEnter AuthorizationNo:");
    QString typed;
    // Cancelling sends no answer at all. An empty text that was confirmed is sent, but without an
    // AuthorizationNo element.
    if (askText(name, prompt, typed))
        m_connection->SendVoiceTransactionResponse(0, typed);
}

void TKaardiTerminal::handleFallback(const TPosXMLResponse& r, const QString& name) {
    QString text = r.GetValue(QStringLiteral("ReasonCode"));
    const QString reason = r.GetReason();
    // ReasonCode "7" with reason "X" gives "7: X"; either one alone stands without the colon.
    if (!reason.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral(": ")) + reason;
    QString typed;
    if (!askText(name, text + kLastFourPrompt, typed))
        return;
    // The digits go to the terminal in any case; the copy in the dialog is kept only while it
    // waits for a card.
    if (m_dialog && m_dialog->WaitingForCard)
        m_dialog->EnteredLastFour = typed;
    m_connection->SendFallbackTransactionResponse(0, typed);
}

// Repeats until printing succeeds or the user gives up. Each retry passes both texts again, and an
// EZQError from printing does not reach the callers, so they go on to close their dialog.
void TKaardiTerminal::PrintReceipts(const QString& customer, const QString& merchant, bool payment) {
    if (!User)
        return;
    for (;;) {
        try {
            User->PrintKaardiTshekk(customer, merchant, payment);
            return;
        } catch (const util::EZQError& e) {
            util::DialogQuestion q;
            q.text = QStringLiteral("Kaardimaksekviitungi trükkimisel tekkis viga: \r\n\r\n") + e.message() +
                     QStringLiteral("\r\n\r\nProovime uuesti?");
            q.caption = QStringLiteral("Trükkimine");
            q.icon = util::MessageKind::Warning;
            if (util::getUserDialogs().Ask(q) != util::DialogAnswer::Yes)
                return;
        }
    }
}

} // namespace zq::cardterminal
