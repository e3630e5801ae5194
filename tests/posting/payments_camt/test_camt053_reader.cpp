// The camt.053.001.02 reader of the statement import plug-in: what it takes
// from a bank's statement and which files it refuses, with their messages.

#include "posting/payments_camt/camt053_reader.h"

#include <QFile>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::posting::camt::CamtReadResult;
using zq::posting::camt::readCamt053;

// Puts ready-made statement markup into a minimal document with the namespace the reader requires.
// The fragment goes in unescaped, so callers must pass well-formed XML. The bytes are UTF-8 to
// agree with the declaration.
QByteArray document(const QString& statements) {
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                           "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\">"
                           "<BkToCstmrStmt><GrpHdr><MsgId>M</MsgId></GrpHdr>") +
            statements + QStringLiteral("</BkToCstmrStmt></Document>"))
        .toUtf8();
}

// One statement with a fixed creation time and bank code; only the account number and the entries
// vary. Both values go into a single arg() call, which replaces the markers in one pass, so a
// percent marker inside the entries would stay as it is.
QString statement(const QString& iban, const QString& entries) {
    return QStringLiteral(
               "<Stmt><Id>S</Id><CreDtTm>2027-01-31T18:05:09</CreDtTm><Acct><Id><IBAN>%1</IBAN></Id>"
               "<Svcr><FinInstnId><BIC>HABAEE2X</BIC></FinInstnId></Svcr></Acct>%2</Stmt>")
        .arg(iban, entries);
}

// One booked EUR entry. The day serves as both booking and value date, and the details follow the
// transaction code. Amount, mark and day are inserted unchecked, which lets the refusal cases pass
// in bad values. Entries made without a reference all share "B-1".
QString entry(const QString& amount, const QString& mark, const QString& day, const QString& details = {},
              const QString& ref = QStringLiteral("B-1")) {
    return QStringLiteral(
               "<Ntry><Amt Ccy=\"EUR\">%1</Amt><CdtDbtInd>%2</CdtDbtInd><Sts>BOOK</Sts>"
               "<BookgDt><Dt>%3</Dt></BookgDt><ValDt><Dt>%3</Dt></ValDt><AcctSvcrRef>%4</AcctSvcrRef>"
               "<BkTxCd><Domn><Cd>PMNT</Cd><Fmly><Cd>RCDT</Cd><SubFmlyCd>DMCT</SubFmlyCd></Fmly>"
               "</Domn><Prtry><Cd>MK</Cd></Prtry></BkTxCd>%5</Ntry>")
        .arg(amount, mark, day, ref, details);
}

// The demo's January statement, read as the plug-in reads it: every entry
// with its own values, the statement's values in each.
TEST(Camt053Reader, TheDemoStatementGivesEveryEntryWithItsValues) {
    QFile file(QStringLiteral(ZQ_DEMO_CAMT_SAMPLE));
    // Stops here if the sample can't be opened; reading on would hand the reader no bytes and fail
    // with a misleading message about an empty file.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const CamtReadResult read = readCamt053(file.readAll());
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    // The count must be an ASSERT, since the checks below index entries 0 to 3 directly.
    ASSERT_EQ(read.transactions.size(), 4u);
    const auto& first = read.transactions[0];
    // The complete set of fields for the first entry, all as text: dates in ISO form, the amount
    // with the file's own digits. The account, bank code, date and time of the statement are
    // repeated in the entry, so each one can be staged by itself.
    const QHash<QString, QString> expected{
        {QStringLiteral("OMA_PANGAKONTO"), QStringLiteral("EE382200221020145685")},
        {QStringLiteral("OMA_PANGA_BIC"), QStringLiteral("HABAEE2X")},
        {QStringLiteral("PVV_KUUP"), QStringLiteral("2027-01-31")},
        {QStringLiteral("PVV_KELL"), QStringLiteral("18:00:00")},
        {QStringLiteral("TEHINGU_KUUP"), QStringLiteral("2027-01-12")},
        {QStringLiteral("MAKSE_KUUP"), QStringLiteral("2027-01-12")},
        {QStringLiteral("SUMMA"), QStringLiteral("310.00")},
        {QStringLiteral("VALUUTA"), QStringLiteral("EUR")},
        {QStringLiteral("DEB_KRE"), QStringLiteral("C")},
        {QStringLiteral("PANGA_VIIDE"), QStringLiteral("DEMO2027011200001")},
        {QStringLiteral("BTC_DOMAIN"), QStringLiteral("PMNT")},
        {QStringLiteral("BTC_FAMILY"), QStringLiteral("RCDT")},
        {QStringLiteral("BTC_SUBFAMILY"), QStringLiteral("DMCT")},
        {QStringLiteral("TEHINGU_TYYP"), QStringLiteral("MK")},
        {QStringLiteral("OPERATSIOON"), QStringLiteral("MK")},
        {QStringLiteral("END_TO_END_ID"), QStringLiteral("SK-2027-0112")},
        {QStringLiteral("INSTR_SUMMA"), QStringLiteral("310.00")},
        {QStringLiteral("INSTR_VALUUTA"), QStringLiteral("EUR")},
        {QStringLiteral("PARTNER"), QStringLiteral("SAARE KALA OU")},
        {QStringLiteral("PARTNER_RIIGI_KOOD"), QStringLiteral("EE")},
        {QStringLiteral("PARTNER_PANK"), QStringLiteral("EE471000001020145686")},
        {QStringLiteral("PARTNER_PANK_BIC"), QStringLiteral("EEUHEE2X")},
        {QStringLiteral("SELGITUS"), QStringLiteral("Arve 2-MA-2027-001")},
        {QStringLiteral("KLIENDI_VIIDE"), QStringLiteral("5340011")},
    };
    // Comparing the whole hash also fails on a field that is not expected, so a new field from the
    // reader must be added to the list above.
    EXPECT_EQ(first, expected);
    // "NOTPROVIDED" is no end-to-end id; the debtor's registry code.
    EXPECT_FALSE(read.transactions[1].contains(QStringLiteral("END_TO_END_ID")));
    // value() gives an empty string for a missing key, so comparing with a non-empty text also
    // proves that the field is there.
    EXPECT_EQ(read.transactions[1].value(QStringLiteral("PARTNER_REGNR_IKOOD")), QStringLiteral("10000001"));
    // A pay-out's counterparty is the creditor.
    EXPECT_EQ(read.transactions[2].value(QStringLiteral("DEB_KRE")), QStringLiteral("D"));
    EXPECT_EQ(read.transactions[2].value(QStringLiteral("PARTNER")), QStringLiteral("Kontoriabi OÜ"));
    EXPECT_EQ(read.transactions[2].value(QStringLiteral("BTC_FAMILY")), QStringLiteral("ICDT"));
    EXPECT_EQ(read.transactions[3].value(QStringLiteral("SUMMA")), QStringLiteral("1.20"));
}

// Several statements, a batch split into its lines with their own amounts
// and bank references, a pending entry left out, the amounts' digits kept
// as the file gives them.
TEST(Camt053Reader, StatementsBatchesAndPendingEntries) {
    // The two lines add up to the entry's 1001.00 (1000.12345 + 0.87655). Five decimals are used
    // so that rounding to cents would show. The first line has two remittance texts, which the
    // reader joins with a space.
    const QString batch = QStringLiteral(
        "<NtryDtls><TxDtls><Refs><AcctSvcrRef>B-2a</AcctSvcrRef></Refs><AmtDtls><TxAmt><Amt Ccy=\"EUR\">"
        "1000.12345</Amt></TxAmt></AmtDtls><RmtInf><Ustrd>palk</Ustrd><Ustrd>jaanuar</Ustrd></RmtInf></"
        "TxDtls>"
        "<TxDtls><Refs><AcctSvcrRef>B-2b</AcctSvcrRef></Refs><AmtDtls><TxAmt><Amt Ccy=\"EUR\">0.87655</Amt>"
        "</TxAmt></AmtDtls></TxDtls></NtryDtls>");
    QString pending = entry(QStringLiteral("5"), QStringLiteral("CRDT"), QStringLiteral("2027-01-03"));
    // This depends on the exact status markup written by entry(). If that text changes, the
    // replacement finds nothing, the entry stays booked and the count below becomes four.
    pending.replace(QStringLiteral("<Sts>BOOK</Sts>"), QStringLiteral("<Sts>PDNG</Sts>"));
    // The first statement holds one plain entry; the second holds the batch and the pending entry.
    // The expected count is therefore 1 + 2 + 0 = 3, with the batch entry itself giving no
    // transaction besides its lines.
    const CamtReadResult read = readCamt053(document(
        statement(QStringLiteral("EE1"),
                  entry(QStringLiteral("7"), QStringLiteral("CRDT"), QStringLiteral("2027-01-02"))) +
        statement(QStringLiteral("EE2"), entry(QStringLiteral("1001.00"), QStringLiteral("DBIT"),
                                               QStringLiteral("2027-01-04"), batch, QStringLiteral("B-2")) +
                                             pending)));
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    ASSERT_EQ(read.transactions.size(), 3u);
    // Reads one field of transaction i. The index is not checked, so it relies on the size
    // assertion just before.
    const auto field = [&](size_t i, const char* name) {
        return read.transactions[i].value(QLatin1String(name));
    };
    EXPECT_EQ(field(0, "OMA_PANGAKONTO"), QStringLiteral("EE1"));
    // "7" must not be padded to "7.00".
    EXPECT_EQ(field(0, "SUMMA"), QStringLiteral("7"));
    EXPECT_EQ(field(1, "OMA_PANGAKONTO"), QStringLiteral("EE2"));
    EXPECT_EQ(field(1, "SUMMA"), QStringLiteral("1000.12345"));
    // The line's own reference wins over the entry's "B-2". Otherwise both lines would carry the
    // same bank reference and could not be told apart by it.
    EXPECT_EQ(field(1, "PANGA_VIIDE"), QStringLiteral("B-2a"));
    EXPECT_EQ(field(1, "SELGITUS"), QStringLiteral("palk jaanuar"));
    EXPECT_EQ(field(2, "SUMMA"), QStringLiteral("0.87655"));
    EXPECT_EQ(field(2, "PANGA_VIIDE"), QStringLiteral("B-2b"));
    // The batch lines have no mark or date of their own, so they take both from the entry: DBIT
    // becomes "D", and the booking day becomes the transaction date.
    EXPECT_EQ(field(2, "DEB_KRE"), QStringLiteral("D"));
    EXPECT_EQ(field(2, "TEHINGU_KUUP"), QStringLiteral("2027-01-04"));
}

// One file to be refused. The name becomes part of the test's name, so it must be unique in the
// list and use only letters, digits and underscores.
struct Refusal {
    const char* name;
    QByteArray bytes;
    const char* message; // the start of the message
};

class Camt053Refusals : public ::testing::TestWithParam<Refusal> {};

// A refusal gives a message and no transactions at all, even when a good entry comes before the
// bad one, as in "commaAmount". A caller therefore never gets part of a file.
TEST_P(Camt053Refusals, TheFileIsRefusedWholeWithAMessage) {
    const CamtReadResult read = readCamt053(GetParam().bytes);
    EXPECT_FALSE(read.ok());
    EXPECT_TRUE(read.transactions.empty());
    // Only the start is compared, so a message may go on with details, such as those of an XML
    // error. The expected text holds Estonian letters and is decoded as UTF-8.
    EXPECT_TRUE(read.error.startsWith(QString::fromUtf8(GetParam().message))) << read.error.toStdString();
}

// A valid entry. In "noOwnAccount" it leaves the missing account number as the reason for the
// refusal; in "commaAmount" it stands first, so the bad entry must be reported as number 2.
const QString kOk = entry(QStringLiteral("1.00"), QStringLiteral("CRDT"), QStringLiteral("2027-01-02"));

// The entry cases change one value of an otherwise valid document, so the message points to that
// value. A minus sign is refused because direction comes from the mark alone, and "2027-02-30" has
// the right form but is no calendar day. "otherMessage" and "noNamespace" have the right root
// name, which shows that the namespace is checked too. The lambda at the end names each test after
// its case.
INSTANTIATE_TEST_SUITE_P(
    Files, Camt053Refusals,
    ::testing::Values(
        Refusal{"empty", QByteArray("  \n"), "Pangaväljavõtte fail on tühi."},
        Refusal{"notXml", QByteArray("<Document><BkToCstmrStmt>"),
                "Pangaväljavõtte fail ei ole korrektne XML"},
        Refusal{
            "dtd",
            QByteArray("<?xml version=\"1.0\"?><!DOCTYPE Document [<!ENTITY e \"x\">]>"
                       "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\">&e;</Document>"),
            "Pangaväljavõtte failis on dokumenditüübi kirjeldus"},
        Refusal{
            "otherMessage",
            QByteArray(
                "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.054.001.02\"><BkToCstmrDbtCdtNtfctn/>"
                "</Document>"),
            "Fail ei ole pangaväljavõte vormingus camt.053.001.02."},
        Refusal{"noNamespace", QByteArray("<Document><BkToCstmrStmt/></Document>"),
                "Fail ei ole pangaväljavõte vormingus camt.053.001.02."},
        Refusal{"noOwnAccount",
                document(QStringLiteral("<Stmt><Id>S-9</Id><Acct><Ccy>EUR</Ccy></Acct>") + kOk +
                         QStringLiteral("</Stmt>")),
                "Väljavõttel 'S-9' puudub oma pangakonto number."},
        Refusal{"commaAmount",
                document(statement(QStringLiteral("EE1"),
                                   kOk + entry(QStringLiteral("1,50"), QStringLiteral("DBIT"),
                                               QStringLiteral("2027-01-02")))),
                "Kande 2 summa '1,50' ei ole korrektne."},
        Refusal{
            "negativeAmount",
            document(statement(QStringLiteral("EE1"), entry(QStringLiteral("-3.00"), QStringLiteral("DBIT"),
                                                            QStringLiteral("2027-01-02")))),
            "Kande 1 summa '-3.00' ei ole korrektne."},
        Refusal{"unknownMark",
                document(statement(QStringLiteral("EE1"), entry(QStringLiteral("3.00"), QStringLiteral("X"),
                                                                QStringLiteral("2027-01-02")))),
                "Kande 1 deebeti/kreediti tunnus 'X' on tundmatu."},
        Refusal{
            "badDate",
            document(statement(QStringLiteral("EE1"), entry(QStringLiteral("3.00"), QStringLiteral("CRDT"),
                                                            QStringLiteral("2027-02-30")))),
            "Kande 1 kirjendamise kuupäev puudub või on vigane."}),
    [](const ::testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

} // namespace
} // namespace zq::test
