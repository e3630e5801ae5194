#pragma once

#include "core/db/decimal.h"
#include "warehouse/cardterminal/posxmlidtcp.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

namespace zq::db {
class QueryDataSet;
}

namespace zq::cardterminal {

// The name under which the program introduces itself to the terminal.
inline constexpr const char* EcrName = "Orvantis";
// "ReturnReceipts" of every payment request.
inline constexpr int kReturnReceipts = 40;

// The card-terminal settings of the preferences.
class IKaardiTerminaliSeaded {
public:
    virtual ~IKaardiTerminaliSeaded() = default;
    virtual bool IsKaardiTerminalOlemas() const = 0;
    virtual QString GetPosXMLURL() const = 0;
    virtual bool IsPosXMLTrace() const = 0;
    virtual bool IsKviitungRullPrinteriga() const = 0;
};

// The document being paid, as the terminal client sees it.
class IKaardiTerminaliKasutaja {
public:
    virtual ~IKaardiTerminaliKasutaja() = default;
    // The amount to pay by card; the currency is set when it is at least 0.01.
    virtual zq::Decimal GetMakseSumma(QString& currency) = 0;
    virtual void OnMakseTehtud() = 0;
    virtual void OnMakseKatkestatud() = 0;
    virtual void OnMakseTyhistatud() = 0;
    virtual QString GetTehinguViide() = 0;
    // The document's rows of L_MYYK_KAART in key order, in a transaction of
    // the document.
    virtual db::QueryDataSet* GetKaardiMaksed() = 0;
    // May throw; the client offers to print again.
    virtual void PrintKaardiTshekk(const QString& customer, const QString& merchant, bool payment) = 0;
};

// Results with which the waiting dialog closes.
enum class TKaardiMakseTulemus { None, Ok, Yes, Retry, Cancel };

// The waiting dialog of the card flows as the client drives it; the widget
// (TfdlgKaardiMakse) implements it. Its fields are the flow's state.
class IKaardiMakseDialog {
public:
    virtual ~IKaardiMakseDialog() = default;
    virtual void addLine(const QString& line) = 0;
    virtual QString memoText() const = 0;
    virtual void setMemoText(const QString& text) = 0;
    virtual void setCaption(const QString& caption) = 0;
    virtual void setCancelEnabled(bool enabled) = 0;
    virtual void setRetryEnabled(bool enabled) = 0;
    // Shows the dialog modally until closeWith (or a button) ends it.
    virtual TKaardiMakseTulemus showModal() = 0;
    virtual void closeWith(TKaardiMakseTulemus result) = 0;
    // Shows the memo without waiting for `ms`, then closes.
    virtual void showNotice(int ms) = 0;

    bool WaitingForCard = false;
    QString CardKindText;
    QString EnteredLastFour;
    QString ClosingNotice;
    bool IdCardMode = false;
    QString IdCode;
    QString PersonName;
};

// The program's client of the card terminal: payments, their reversal or
// refund, ID-card reading, the terminal test and daily initialisation.
class TKaardiTerminal {
public:
    using DialogFactory = std::function<std::unique_ptr<IKaardiMakseDialog>()>;
    using ConnectionFactory = std::function<std::unique_ptr<TPosXML>(const QString& address)>;

    TKaardiTerminal();
    ~TKaardiTerminal();
    TKaardiTerminal(const TKaardiTerminal&) = delete;
    TKaardiTerminal& operator=(const TKaardiTerminal&) = delete;

    IKaardiTerminaliSeaded* Settings = nullptr;
    IKaardiTerminaliKasutaja* User = nullptr;
    bool SetParametersPending = false;
    QDateTime InitializedAt;
    bool GetParametersPending = false;
    bool OnlinePinEnabled = false;

    void setDialogFactory(DialogFactory factory) { m_dialogFactory = std::move(factory); }
    // Where the trace goes (the log next to the program unless set).
    void setTraceLogPath(const QString& path) { m_traceLogPath = path; }
    TPosXML* connection() const { return m_connection.get(); }
    IKaardiMakseDialog* dialog() const { return m_dialog.get(); }

    bool Connect(const QString& address, bool force);
    void TestTerminal(const QString& address);
    bool RequestParameters(const QString& address);
    void SetEcrName(const QString& address);
    bool Initialize();
    bool PayByCard(IKaardiTerminaliKasutaja* user);
    void PaymentStep(const QString& currency, const QString& transactionId, const zq::Decimal& amount);
    bool CancelCardPayment(IKaardiTerminaliKasutaja* user, bool withCancel);
    bool ReverseOrRefund(const QString& responseText);
    bool ReadIdCard(QString* idCode = nullptr, QString* name = nullptr);

    void HandleResponse(TPosXML* connection, std::unique_ptr<TPosXMLResponse> response);
    void PrintReceipts(const QString& customer, const QString& merchant, bool payment);

    // The card-payment rows of the current user's document.
    zq::Decimal SumCardPayments(bool& hasActive, QString& responseText, int* count = nullptr);
    zq::Decimal GetPayableAmount(QString& currency);
    QString MakeTransactionId();
    void StoreCardPayment(const QString& currency, const QDateTime& paymentTime, int reversalStan,
                          const QDateTime& reversalTime, bool cancellation, const QString& responseText,
                          int stan, const zq::Decimal& amount);
    bool HasCardPayments(IKaardiTerminaliKasutaja* user, zq::Decimal* sum = nullptr, int* count = nullptr);

private:
    bool hasTerminal() const { return Settings && Settings->IsKaardiTerminalOlemas(); }
    int receiptMode() const { return Settings && Settings->IsKviitungRullPrinteriga() ? 2 : 1; }
    bool printingOn() const { return Settings && Settings->IsKviitungRullPrinteriga(); }
    IKaardiMakseDialog& ensureDialog();
    TKaardiMakseTulemus showDialog();
    void closeDialog(TKaardiMakseTulemus result);
    void showClosingNotice();
    db::QueryDataSet& payments();
    void handleTransaction(const TPosXMLResponse& r, const QString& name);
    void handleTransactionSuccess(const TPosXMLResponse& r, bool cancellation);
    void handleCardRead(const TPosXMLResponse& r, const QString& name);
    void handleParameters(const TPosXMLResponse& r);
    void handleSetParameters(const TPosXMLResponse& r);
    void handleVoice(const TPosXMLResponse& r, const QString& name);
    void handleFallback(const TPosXMLResponse& r, const QString& name);
    QString errorLine(const TPosXMLResponse& r) const;

    std::unique_ptr<TPosXML> m_connection;
    std::unique_ptr<IKaardiMakseDialog> m_dialog;
    std::unique_ptr<IKaardiMakseDialog> m_detached; // closing, no longer the flow's
    DialogFactory m_dialogFactory;
    QString m_traceLogPath;
    bool m_traceSet = false;
};

// The text of an amount as the user's number format writes "#,##0.00".
QString formatMoney(const zq::Decimal& amount);

} // namespace zq::cardterminal

namespace zq::db {
class Transaction;
}

namespace zq::cardterminal {

// The card-payment rows of one document (parameters DOK_NR and
// DOK_TYYP_KOOD), in key order; a new row gets its key from the generator
// and the document from the parameters.
std::unique_ptr<db::QueryDataSet> makeCardPaymentsDataSet(db::Transaction& transaction);

} // namespace zq::cardterminal
