/*
 * Runs card payments against a scripted terminal, with a test document and settings in place of
 * the program's own. The fixture opens a company database, binds the payment rows to document MYA
 * 1042 and hands the client its settings and the real dialog. A request then travels from the
 * client over loopback to the peer, which asks the script for a reply by the request's name.
 * Replies must be queued, and key presses planned, before the client is called, since that call
 * does not return until its dialog is done. Afterwards a test reads the requests, the document's
 * counters, the receipts and the committed rows.
 */
#pragma once

// A sales document paid through a scripted terminal: the card-payment rows
// in a real company database, the real waiting dialog offscreen, the
// cashier's questions answered by a script.

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/db_fixture.h"
#include "tests/warehouse/cardterminal/scripted_terminal.h"
#include "warehouse/cardterminal/kaarditerminal.h"
#include "warehouse/cardterminal_ui/fdlgkaardimakse.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace zq::test {

struct TestSettings : cardterminal::IKaardiTerminaliSeaded {
    bool present = true;
    QString url;
    bool trace = false;
    bool rollPrinter = true;
    bool IsKaardiTerminalOlemas() const override { return present; }
    QString GetPosXMLURL() const override { return url; }
    bool IsPosXMLTrace() const override { return trace; }
    bool IsKviitungRullPrinteriga() const override { return rollPrinter; }
};

// The document: an amount to pay, its rows, what happened to it. Receipts
// go to a file, one line per printout.
struct TestDocument : cardterminal::IKaardiTerminaliKasutaja {
    zq::Decimal amount = zq::Decimal::fromString(u"12.34");
    QString currency = QStringLiteral("EUR");
    db::QueryDataSet* rows = nullptr;
    QString receiptFile;
    int failPrints = 0;
    int made = 0, aborted = 0, cancelled = 0;

    zq::Decimal GetMakseSumma(QString& cur) override {
        // The currency is filled in only when there is something to pay; otherwise the caller's
        // variable keeps its value and just the amount is returned.
        if (amount >= zq::Decimal(1, 2))
            cur = currency;
        return amount;
    }
    void OnMakseTehtud() override { ++made; }
    void OnMakseKatkestatud() override { ++aborted; }
    void OnMakseTyhistatud() override { ++cancelled; }
    QString GetTehinguViide() override { return QStringLiteral("MYA1042_"); }
    db::QueryDataSet* GetKaardiMaksed() override { return rows; }
    void PrintKaardiTshekk(const QString& customer, const QString& merchant, bool payment) override {
        // Counts the printouts that still have to fail. With 1 the first call throws and writes
        // nothing, and the next one prints.
        if (failPrints > 0) {
            --failPrints;
            throw util::EZQError(QStringLiteral("Printer ei vasta"));
        }
        QFile f(receiptFile);
        // Appending keeps the order of the printouts. The flag is written as a number, so a
        // payment reads "C[KLIENT] M[KAUPMEES] 1" and a cancellation ends with 0.
        if (f.open(QIODevice::Append))
            f.write(QStringLiteral("C[%1] M[%2] %3\n").arg(customer, merchant).arg(payment).toUtf8());
    }
    QString receipts() const {
        QFile f(receiptFile);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

// The message name of a request body.
inline QString requestName(const QByteArray& body) {
    // Takes the name of the first element inside PosXML, which must follow without a gap: "<PosXML
    // version="7.2.0"><ReadCardRequest>" gives ReadCardRequest. A body of another shape gives an
    // empty name.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<PosXML[^>]*><(\\w+)")).match(QString::fromUtf8(body));
    return m.hasMatch() ? m.captured(1) : QString();
}

// Answers by request name, each name taking its queued replies in order; a
// name without replies left gets no answer.
class TerminalScript {
public:
    void on(const QString& request, TerminalReply reply) { m_replies[request].append(std::move(reply)); }
    void answer(const QString& request, const QByteArray& message, const QByteArray& inner) {
        on(request, TerminalReply{{terminalFrame(posXmlBody(message, inner))}});
    }
    TerminalReply reply(const QByteArray& body) {
        // Looking up an unknown name adds an empty queue for it, which gives the reply without
        // chunks. Each queued reply is used once, so a request that is repeated needs as many
        // replies.
        QList<TerminalReply>& queue = m_replies[requestName(body)];
        return queue.isEmpty() ? TerminalReply{} : queue.takeFirst();
    }

private:
    std::map<QString, QList<TerminalReply>> m_replies;
};

inline QByteArray transactionAnswer(const char* message, int code, const QByteArray& data,
                                    const QByteArray& card = {}, const QByteArray& receipts = {}) {
    // TransactionData and CardData are written even when empty. The receipts stand beside them and
    // not inside, so they have to bring their own tags.
    return posXmlBody(message, "<ReturnCode>" + QByteArray::number(code) + "</ReturnCode><TransactionData>" +
                                   data + "</TransactionData><CardData>" + card + "</CardData>" + receipts);
}

class CardFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = databaseFromSchema(folder, {QStringLiteral("company")});
        // This transaction stays open for the whole test and the rows work in it. The document
        // gets only a plain pointer; the fixture keeps the ownership.
        tr = std::make_unique<db::Transaction>(db);
        tr->start();
        rows = cardterminal::makeCardPaymentsDataSet(*tr);
        rows->setParam(QStringLiteral("DOK_NR"), 1042);
        rows->setParam(QStringLiteral("DOK_TYYP_KOOD"), QStringLiteral("MYA"));
        doc.rows = rows.get();
        doc.receiptFile = folder.file(QStringLiteral("kviitungid.txt"));
        settings.url = peer.address();
        client.Settings = &settings;
        client.setDialogFactory(cardterminal::kaardiMakseDialogFactory(nullptr));
    }
    void TearDown() override {
        EXPECT_TRUE(dialogs.Problems().isEmpty())
            << dialogs.Problems().join(QStringLiteral("\n")).toStdString();
    }

    cardterminal::TfdlgKaardiMakse* dialog() const {
        // Null while no dialog is open, which the polling in pressWhen relies on.
        return dynamic_cast<cardterminal::TfdlgKaardiMakse*>(client.dialog());
    }
    // Once the dialog is shown and ready, presses the key on it.
    void pressWhen(std::function<bool(cardterminal::TfdlgKaardiMakse&)> ready, Qt::Key key) {
        // The client's call blocks in the dialog, so the key has to come from a timer that runs in
        // the dialog's own event loop. The condition and the key are copied, because this function
        // returns long before they are used.
        auto* timer = new QTimer(qApp);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, ready, key] {
            cardterminal::TfdlgKaardiMakse* d = dialog();
            if (!d || !d->isVisible() || !ready(*d))
                return;
            // Stopped before the key is sent: handling the key may process events, and another
            // tick would press it twice.
            timer->stop();
            timer->deleteLater();
            QTest::keyClick(d, key);
        });
        timer->start();
    }
    QStringList requestNames() const {
        QStringList names;
        for (const QByteArray& r : peer.requests())
            names.append(requestName(r));
        return names;
    }
    // The document's rows as another connection sees them: stored at once.
    QStringList committedRows() {
        // A second transaction sees only what has been committed, so a row that waits in the
        // fixture's own transaction does not appear here.
        db::Transaction other(db);
        other.start();
        db::QueryDataSet q(other,
                           QStringLiteral("SELECT SUMMA, TRANSACTION_STAN, TYHIST_SUMMA FROM L_MYYK_KAART "
                                          "WHERE DOK_NR = 1042 ORDER BY L_MYYK_KAART_ID"));
        q.open();
        QStringList out;
        auto text = [&](const char* name) {
            const db::Field& f = q.fieldByName(QLatin1String(name));
            // A null becomes an empty part and a decimal keeps its scale, so a payment that has
            // not been cancelled reads "12.34/111/".
            return f.isNull()                       ? QString()
                   : f.isNumeric() && f.scale() > 0 ? f.asDecimal().toString()
                                                    : f.asString();
        };
        for (q.first(); !q.eof(); q.next())
            out.append(text("SUMMA") + u'/' + text("TRANSACTION_STAN") + u'/' + text("TYHIST_SUMMA"));
        return out;
    }

    // The order matters, because members are destroyed from the last to the first: the client goes
    // before the peer, dialogs and settings it uses, the rows before their transaction, and that
    // before the database and its folder.
    TempFolder folder;
    db::Database db;
    std::unique_ptr<db::Transaction> tr;
    std::unique_ptr<db::QueryDataSet> rows;
    TestDocument doc;
    TestSettings settings;
    TerminalScript script;
    ScriptedTerminal peer{[this](const QByteArray& body) { return script.reply(body); }};
    util::ScriptedUserDialogs dialogs;
    util::UserDialogsScope dialogsScope{dialogs};
    cardterminal::TKaardiTerminal client;
};

inline const QByteArray kEcrOk = "<ReturnCode>0</ReturnCode><XMLECRName>Orvantis</XMLECRName>";

} // namespace zq::test
