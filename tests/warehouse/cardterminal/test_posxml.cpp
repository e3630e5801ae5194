// PosXML documents as the terminal gets them (golden files) and read back
// as the program reads the terminal's answers.

#include "warehouse/cardterminal/posxml.h"

#include "tests/support/golden.h"

#include <gtest/gtest.h>

using namespace zq::cardterminal;

namespace {

// The case name doubles as the file name, so renaming a case means renaming its golden file.
QString golden(const char* name) {
    return QStringLiteral(ZQ_CARDTERMINAL_GOLDEN_DIR "/") + QString::fromLatin1(name) +
           QStringLiteral(".xml");
}

// The document is built through a function so that building happens inside the loop, under the
// trace that names the case.
struct BuiltCase {
    const char* name;
    std::function<TPosXMLDocument()> build;
};

} // namespace

TEST(PosXmlBuild, RequestsMatchTheirGoldenFiles) {
    const QList<BuiltCase> cases = {
        {"transaction", [] { return TPosXML::BuildTransaction(1234, "EUR", "MYA1042_1", 2, 40, "", -1); }},
        {"transaction_empty_currency_last_four",
         [] { return TPosXML::BuildTransaction(500, "", "", 1, 40, "4321", -1); }},
        {"transaction_negative", [] { return TPosXML::BuildTransaction(-250, "EUR", "", -1, -1, "", 0); }},
        {"reverse",
         [] { return TPosXML::BuildReverseTransaction(1000, "EUR", "", "123456", 2, 40, "", false); }},
        {"reverse_signature",
         [] { return TPosXML::BuildReverseTransaction(0, "EUR", "", "77", 1, 40, "9876", true); }},
        {"refund",
         [] {
             return TPosXML::BuildRefundTransaction(1000, "EUR", "", "123456", 1000, "3",
                                                    "05.03.2026 14:07:09", 2, 40, "9876");
         }},
        {"read_card", [] { return TPosXML::BuildReadCard(1234, "EUR"); }},
        {"read_card_empty", [] { return TPosXML::BuildReadCard(0, ""); }},
        {"read_id_card", [] { return TPosXML::BuildReadIDCard(); }},
        {"get_terminal_status", [] { return TPosXML::BuildGetTerminalStatus(); }},
        {"get_parameters", [] { return TPosXML::BuildGetParameters(); }},
        {"cancel_all", [] { return TPosXML::BuildCancelAllOperations(); }},
        {"set_parameters",
         [] { return TPosXML::BuildParameterRequest("SetParameters", {"XMLECRName=Orvantis"}); }},
        {"set_parameters_empty", [] { return TPosXML::BuildParameterRequest("SetParameters", {}); }},
        {"voice_response", [] { return TPosXML::BuildVoiceTransactionResponse(0, "A1B2"); }},
        {"fallback_response", [] { return TPosXML::BuildFallbackTransactionResponse(0, ""); }},
    };
    for (const BuiltCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The document goes through its UTF-8 bytes and back before the comparison, so the encoded
        // form is checked and not just the text in memory.
        zq::test::expectGolden(golden(c.name), QString::fromUtf8(c.build().toUtf8()));
    }
}

TEST(PosXmlBuild, TextsAreWrittenUnchangedAsUtf8) {
    // The parameter is split at its first equals sign, so the value keeps the one it contains. The
    // ampersand and angle brackets must be escaped on writing, or the document could not be read
    // back.
    const QByteArray bytes =
        TPosXML::BuildParameterRequest("SetParameters", {"XMLECRName=Õun & <kala>=1"}).toUtf8();
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // The reader takes the name of whatever message element it finds, which lets it read a request
    // here as well. The command SetParameters turns up as SetParametersRequest.
    const auto response = TPosXML::ParseResponseText(QString::fromUtf8(bytes));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->GetName(), "SetParametersRequest");
    EXPECT_EQ(response->GetValue("XMLECRName"), QStringLiteral("Õun & <kala>=1"));
}

namespace {

// Holds both shapes a value can have: directly under the message, as CustReceipt, and one level
// down in a group, as Stan. Two tests read this text, so a change here affects both.
const char* kTransactionAnswer =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<PosXML version=\"7.2.0\"><TransactionResponse><ReturnCode>0</ReturnCode><Reason>OK</Reason>"
    "<TransactionData><DateTime>05.03.2026 14:07:09</DateTime><Stan>123456</Stan><Amount>1234</Amount>"
    "<CurrencyName>EUR</CurrencyName><SignatureRequired>1</SignatureRequired><CardAction>3</CardAction>"
    "</TransactionData><CardData><PhysicalType>42</PhysicalType><Pan>************9876</Pan></CardData>"
    "<CustReceipt>Klient</CustReceipt><MerchReceipt>Kaupmees</MerchReceipt></TransactionResponse></PosXML>";

} // namespace

// Asking for an element or a whole group that is not there gives an empty text, not an error, so
// callers cannot tell a missing value from an empty one.
TEST(PosXmlRead, ValuesOfAnAnswerAndItsGroups) {
    const auto r = TPosXML::ParseResponseText(QString::fromUtf8(kTransactionAnswer));
    ASSERT_TRUE(r);
    // The message name decides which class is created; a transaction answer gets its own, while
    // the SetParametersResponse of the next test does not.
    EXPECT_NE(dynamic_cast<TPosXMLTransactionResponse*>(r.get()), nullptr);
    EXPECT_EQ(r->GetName(), "TransactionResponse");
    EXPECT_EQ(r->GetReturnCode(), 0);
    EXPECT_EQ(r->GetReason(), "OK");
    EXPECT_EQ(r->GetValue("TransactionData", "Stan"), "123456");
    EXPECT_EQ(r->GetValue("CardData", "Pan"), "************9876");
    EXPECT_EQ(r->GetValue("TransactionData", "StanRev"), "");
    EXPECT_EQ(r->GetValue("NoSuchGroup", "Stan"), "");
    EXPECT_EQ(r->GetValue("CustReceipt"), "Klient");
    // The answer has no HostAnswer, so the number falls back to the 0 passed in.
    EXPECT_EQ(r->intValue("TransactionData", "HostAnswer", 0), 0);
    // The stored text reads back to the same values.
    const auto again = TPosXML::ParseResponseText(r->GetXmlText());
    ASSERT_TRUE(again);
    // GetXmlText must give a complete document with its groups, since it is parsed here like a
    // fresh answer.
    EXPECT_EQ(again->GetValue("TransactionData", "Amount"), "1234");
    EXPECT_EQ(again->GetName(), "TransactionResponse");
}

// A missing and an empty return code both read as -1. Other negative codes are passed on as they
// are, so -5 stays -5.
TEST(PosXmlRead, ReturnCodes) {
    struct Case {
        const char* inner;
        int code;
    };
    const Case cases[] = {{"", -1},
                          {"<ReturnCode></ReturnCode>", -1},
                          {"<ReturnCode>32781</ReturnCode>", 32781},
                          {"<ReturnCode>-5</ReturnCode>", -5}};
    for (const Case& c : cases) {
        const auto r = TPosXML::ParseResponseText(
            QStringLiteral("<PosXML><SetParametersResponse>%1</SetParametersResponse></PosXML>")
                .arg(c.inner));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->GetReturnCode(), c.code) << c.inner;
        EXPECT_EQ(dynamic_cast<TPosXMLTransactionResponse*>(r.get()), nullptr);
    }
    const auto bad = TPosXML::ParseResponseText(
        "<PosXML><TransactionResponse><ReturnCode>x1</ReturnCode></TransactionResponse></PosXML>");
    // Parsing does not look at the code's value: the answer with x1 is created normally, and the
    // error comes when the code is asked for.
    ASSERT_TRUE(bad);
    EXPECT_THROW(bad->GetReturnCode(), zq::util::EZQError);
}

namespace {

// Replaces the sending step with a list, so requests can be examined without a terminal.
class RecordingPosXml : public TPosXML {
public:
    void Send(const QByteArray& document) override { sent.append(document); }
    QList<QByteArray> sent;
};

} // namespace

// Six bodies go in and the handler is called for each, so a caller waiting for an answer also
// hears of a failed one. Two calls carry a response and four carry null, but only two of those
// four leave a trace.
TEST(PosXmlRead, ReceivedBodiesReachTheHandler) {
    RecordingPosXml posxml;
    QStringList traces;
    posxml.OnTrace = [&](const QString& t) { traces.append(t); };
    QList<QString> names;
    int none = 0;
    // The handler becomes the owner of the response and has to test it for null before use. It
    // runs within ReceiveStream, which is why the counts can be checked right after the calls.
    posxml.OnResponse = [&](TPosXML* sender, std::unique_ptr<TPosXMLResponse> r) {
        EXPECT_EQ(sender, &posxml);
        if (r)
            names.append(r->GetName());
        else
            ++none;
    };
    posxml.ReceiveStream(QByteArray(kTransactionAnswer));
    // A well-formed document without a message element still counts as a response, with an empty
    // name; it is the second entry in the expected names.
    posxml.ReceiveStream(QByteArray("<PosXML version=\"7.2.0\"/>"));
    posxml.ReceiveStream(QByteArray("<PosXML><broken>"));
    posxml.ReceiveStream(QByteArray());
    // No body at all is a separate case from an empty one, and both reach the handler as null.
    posxml.ReceiveStream(std::nullopt);
    // A document type declaration is refused, entities never expanded.
    posxml.ReceiveStream(QByteArray("<?xml version=\"1.0\"?><!DOCTYPE PosXML [<!ENTITY e \"x\">]>"
                                    "<PosXML><GetParametersResponse>&e;</GetParametersResponse></PosXML>"));
    EXPECT_EQ(names, (QList<QString>{"TransactionResponse", ""}));
    EXPECT_EQ(none, 4);
    EXPECT_EQ(traces.size(), 2); // the two parse errors

    posxml.SendGetParameters();
    ASSERT_EQ(posxml.sent.size(), 1);
    // Both spellings of an empty element mean the same in XML, so the test does not depend on
    // which one the writer picks.
    EXPECT_TRUE(posxml.sent[0].contains("<GetParametersRequest></GetParametersRequest>") ||
                posxml.sent[0].contains("<GetParametersRequest/>"));
}

// The day comes first, so 05.03 is 5 March. Text in another layout is refused, and so is one that
// fits the layout but names no real day, such as 31 February; neither yields an invalid date for
// the caller to check.
TEST(PosXmlRead, TerminalDateTimes) {
    EXPECT_EQ(readPosXmlDateTime("05.03.2026 14:07:09"), QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
    EXPECT_THROW(readPosXmlDateTime("2026-03-05 14:07"), zq::util::EZQError);
    EXPECT_THROW(readPosXmlDateTime("31.02.2026 10:00:00"), zq::util::EZQError);
}
