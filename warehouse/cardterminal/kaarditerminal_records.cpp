// The card-payment rows of a document (L_MYYK_KAART): what is paid, what is
// still to pay, the reference of a new payment, storing a payment or the
// cancellation of one.

#include "warehouse/cardterminal/kaarditerminal.h"

#include "core/db/datasetmodel.h"

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/update_sql.h"
#include "core/util/user_dialogs.h"

#include <QLocale>

namespace zq::cardterminal {

namespace {

// Mantissa 1 with scale 2, that is 0.01: the smallest amount that counts as payable or as an
// active payment.
const zq::Decimal kCent(1, 2);

zq::Decimal decimalOf(const db::DataSet& ds, const char* name) {
    const db::Field& f = ds.fieldByName(QString::fromLatin1(name));
    return f.isNull() ? zq::Decimal() : f.asDecimal();
}

// What remains of a payment after its cancellation. A row of 20.00 with no cancelled sum gives
// 20.00, because null counts as 0; once 20.00 is cancelled it gives 0.00.
zq::Decimal netOf(const db::DataSet& ds) {
    return decimalOf(ds, "SUMMA") - decimalOf(ds, "TYHIST_SUMMA");
}

// A stored payment is durable at once, whatever then happens to the document.
void commitKeepingContext(db::QueryDataSet& ds) {
    // The retaining commit makes the work durable but keeps the transaction context, so the
    // document's data set can go on being used. It covers everything done so far in that
    // transaction, not only the payment row.
    db::Transaction* t = ds.transaction();
    if (t && t->isActive())
        t->commitRetaining();
}

} // namespace

QString formatMoney(const zq::Decimal& amount) {
    const QLocale locale;
    const zq::Decimal cents = amount.rescaled(2);
    const qint64 m = cents.mantissa();
    // The sign is written apart from the digits, since the whole part alone would lose it: -0.05
    // has mantissa -5, whole part 0 and fraction 5, and is written as minus, 0, separator, 05. The
    // fraction is padded to two digits for the same reason of exactness.
    const qint64 whole = (m < 0 ? -m : m) / 100;
    const int fraction = int((m < 0 ? -m : m) % 100);
    return (m < 0 ? QString(locale.negativeSign()) : QString()) + locale.toString(whole) +
           locale.decimalPoint() + QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
}

// Gives the document's payment rows, opened on first use. An already open set is returned as it
// stands, without rereading. Both a missing User and a missing data set raise an error, so callers
// may use User after this call.
db::QueryDataSet& TKaardiTerminal::payments() {
    if (!User)
        throw util::EZQError(QStringLiteral("Kaardimaksel puudub dokument"));
    db::QueryDataSet* ds = User->GetKaardiMaksed();
    if (!ds)
        throw util::EZQError(QStringLiteral("Dokumendil puuduvad kaardimaksete andmed"));
    if (!ds->isActive())
        ds->open();
    return *ds;
}

// Adds up the net amounts and finds the first active row, one with at least 0.01 left. With rows
// of 30.00 fully cancelled, 20.00 and 5.00, the sum is 25.00, count is 2 and the second row is
// chosen. count tells the active rows, not all rows.
zq::Decimal TKaardiTerminal::SumCardPayments(bool& hasActive, QString& responseText, int* count) {
    db::QueryDataSet& ds = payments();
    int active = 0;
    int firstActive = -1;
    zq::Decimal sum(0, 2);
    for (ds.first(); !ds.eof(); ds.next()) {
        const zq::Decimal net = netOf(ds);
        sum += net;
        if (net >= kCent) {
            ++active;
            if (firstActive < 0)
                firstActive = ds.recNo();
        }
    }
    if (count)
        *count = active;
    hasActive = sum > zq::Decimal() && firstActive >= 0;
    if (hasActive) {
        // Leaving the cursor on this row is part of the result: StoreCardPayment looks at the
        // current row first when it records a cancellation. Without an active payment the cursor
        // stays at the end and responseText is not touched.
        ds.setRecNo(firstActive);
        responseText = ds.fieldByName(QStringLiteral("TEHINGU_INFO_XML")).asString();
    }
    return sum;
}

// The document's amount less what its cards have already paid: of 50.00 with 20.00 paid, 30.00 is
// left, and with 50.00 paid, 0.00. If 60.00 was paid, the user is warned and the result is 0.00,
// never negative. An amount below 0.01 is returned as it came, without looking at the rows.
zq::Decimal TKaardiTerminal::GetPayableAmount(QString& currency) {
    const zq::Decimal amount = User ? User->GetMakseSumma(currency) : zq::Decimal();
    if (amount < kCent)
        return amount;
    bool hasActive = false;
    QString text;
    const zq::Decimal paid = SumCardPayments(hasActive, text);
    if (paid <= zq::Decimal())
        return amount;
    if (paid == amount)
        return zq::Decimal(0, 2);
    if (paid < amount)
        return amount - paid;
    util::getUserDialogs().ShowMessage(util::MessageKind::Warning,
                                       QStringLiteral("Kaardiga juba tasutud summa (") + formatMoney(paid) +
                                           QStringLiteral(") on arvesummast suurem!"),
                                       QStringLiteral("Hoiatus"));
    return zq::Decimal(0, 2);
}

// The document's reference followed by a running number. Cancelled payments keep their SUMMA and
// are counted too, so their numbers are not given out again: with two stored payments the next one
// ends in 3. A retry that stored no row gets the same id.
QString TKaardiTerminal::MakeTransactionId() {
    db::QueryDataSet& ds = payments();
    int made = 0;
    for (ds.first(); !ds.eof(); ds.next())
        if (decimalOf(ds, "SUMMA") > zq::Decimal())
            ++made;
    return User->GetTehinguViide() + QString::number(made + 1);
}

void TKaardiTerminal::StoreCardPayment(const QString& currency, const QDateTime& paymentTime,
                                       int reversalStan, const QDateTime& reversalTime, bool cancellation,
                                       const QString& responseText, int stan, const zq::Decimal& amount) {
    db::QueryDataSet& ds = payments();
    if (!cancellation) {
        // The new row gets its document number and type from the onNewRecord handler set in
        // makeCardPaymentsDataSet.
        ds.append();
        ds.setValue(QStringLiteral("SUMMA"), amount.toVariant());
        ds.setValue(QStringLiteral("VAL_KOOD"), currency);
        ds.setValue(QStringLiteral("TEHINGU_INFO_XML"), responseText);
        ds.setValue(QStringLiteral("TEHINGU_AEG"), paymentTime);
        ds.setValue(QStringLiteral("TRANSACTION_STAN"), stan);
        ds.post();
        commitKeepingContext(ds);
        return;
    }
    auto stanHere = [&] {
        const db::Field& f = ds.fieldByName(QStringLiteral("TRANSACTION_STAN"));
        // A null STAN becomes an empty optional, which equals no number, so such a row cannot be
        // taken for a match.
        return f.isNull() ? std::optional<int>() : std::optional<int>(f.asInteger());
    };
    // After SumCardPayments the current row is the first active payment,
    // the one the client cancels.
    bool found = false;
    if (ds.recordCount() > 0 && !ds.eof()) {
        const std::optional<int> here = stanHere();
        found = here == stan || here == reversalStan;
    }
    // If the cursor has moved elsewhere, all rows are searched, first by the one number and then
    // by the other. When neither is found, the user is warned and nothing is stored.
    if (!found)
        found = ds.locate(QStringLiteral("TRANSACTION_STAN"), stan) ||
                ds.locate(QStringLiteral("TRANSACTION_STAN"), reversalStan);
    if (!found) {
        util::getUserDialogs().ShowMessage(util::MessageKind::Warning,
                                           QStringLiteral("Ei leidnud algse kaardimakse infot!"),
                                           QStringLiteral("Hoiatus"));
        return;
    }
    ds.edit();
    // From here on netOf subtracts this sum, so a fully cancelled row is no longer active and the
    // amount becomes payable again.
    ds.setValue(QStringLiteral("TYHIST_SUMMA"), amount.toVariant());
    ds.setValue(QStringLiteral("TYHIST_INFO_XML"), responseText);
    // The later of the two times is kept: 12:05 for a reversal against a payment time of 12:00.
    // Without a valid reversal time, paymentTime is used.
    ds.setValue(QStringLiteral("TYHIST_AEG"),
                reversalTime.isValid() && reversalTime > paymentTime ? reversalTime : paymentTime);
    ds.post();
    commitKeepingContext(ds);
}

// True as soon as the document has a row, even if all its payments were cancelled; the net amount
// has to be asked for through sum. count is filled only together with sum. A null user keeps the
// current one.
bool TKaardiTerminal::HasCardPayments(IKaardiTerminaliKasutaja* user, zq::Decimal* sum, int* count) {
    if (user)
        User = user;
    if (!User)
        return false;
    db::QueryDataSet& ds = payments();
    const bool any = ds.recordCount() > 0;
    if (sum) {
        bool hasActive = false;
        QString text;
        *sum = SumCardPayments(hasActive, text, count);
    }
    return any;
}

} // namespace zq::cardterminal

namespace zq::cardterminal {

// The caller binds the two document parameters before opening. The ordering by key decides which
// row SumCardPayments meets first and so which payment is cancelled first.
std::unique_ptr<db::QueryDataSet> makeCardPaymentsDataSet(db::Transaction& transaction) {
    auto ds = std::make_unique<db::QueryDataSet>(
        transaction, QStringLiteral("SELECT * FROM L_MYYK_KAART WHERE DOK_NR = :DOK_NR AND DOK_TYYP_KOOD = "
                                    ":DOK_TYYP_KOOD ORDER BY L_MYYK_KAART_ID"));
    ds->setUpdateSql(
        db::tableUpdateSql(QStringLiteral("L_MYYK_KAART"),
                           QStringLiteral("L_MYYK_KAART_ID;DOK_NR;DOK_TYYP_KOOD;SUMMA;VAL_KOOD;"
                                          "TEHINGU_INFO_XML;TEHINGU_AEG;TRANSACTION_STAN;TYHIST_SUMMA;"
                                          "TYHIST_INFO_XML;TYHIST_AEG"),
                           QStringLiteral("L_MYYK_KAART_ID")));
    ds->setGeneratorField({QStringLiteral("L_MYYK_KAART_ID"), QStringLiteral("GEN_L_MYYK_KAART_ID")});
    // The payments as the document window's card-payment info lists them.
    db::setDisplayLabelsOnOpen(*ds, {{"DOK_NR", "Dok. nr"},
                                     {"DOK_TYYP_KOOD", "Dok. tüüp"},
                                     {"SUMMA", "Summa"},
                                     {"VAL_KOOD", "Valuuta"},
                                     {"TEHINGU_INFO_XML", "Tehingu info"},
                                     {"TEHINGU_AEG", "Tehingu aeg"},
                                     {"TRANSACTION_STAN", "Tehingu STAN"},
                                     {"TYHIST_SUMMA", "Tühistatud summa"},
                                     {"TYHIST_INFO_XML", "Tühistamise info"},
                                     {"TYHIST_AEG", "Tühistamise aeg"}});
    // The handler needs a pointer that stays good when ownership moves to the caller. It belongs
    // to the data set itself, and it reads the parameters at each new row, so it follows the
    // document currently bound.
    db::QueryDataSet* raw = ds.get();
    ds->onNewRecord = [raw](db::DataSet& row) {
        row.setValue(QStringLiteral("DOK_NR"), raw->param(QStringLiteral("DOK_NR")));
        row.setValue(QStringLiteral("DOK_TYYP_KOOD"), raw->param(QStringLiteral("DOK_TYYP_KOOD")));
    };
    return ds;
}

} // namespace zq::cardterminal
