/*
 * Tests the look-up of company names against local HTTP servers, which hand back canned replies
 * and record the requests made. A search picks one of two endpoints by the current date, reads the
 * JSON by position, and fills a dataset that the completer keeps for the next identical text.
 * Reply and date are members of the fixture that server and completer read at the time of each
 * search, so a test can change them between searches.
 */
#include "core/db/memdataset.h"
#include "core/util/error.h"
#include "core/util/http.h"
#include "registers/dmariregautocompleter.h"
#include "tests/support/local_http_server.h"
#include "tests/support/scripted_http_server.h"

#include <gtest/gtest.h>

using namespace zq::registers;
using namespace zq::test;
using zq::util::EZQError;

namespace {

class Arireg : public ::testing::Test {
protected:
    NoProxyForLoopback noProxy;
    CannedReply reply{200, {}};
    // The handler reads reply at each request, so reply is declared before the server and outlives
    // it.
    LocalHttpServer server{[this](const SeenRequest&) { return reply; }};
    QDate today{2024, 3, 1};

    // The clock captures the fixture, so a later change of today reaches a completer already made.
    TdmAriregAutoCompleter make() {
        TOutsideServiceHosts h;
        h.ariregister = server.BaseUrl();
        return TdmAriregAutoCompleter(h, [this] { return today; });
    }
    // Moves the dataset's own cursor and leaves it at the end; a test that reads the current
    // record afterwards has to call first() again.
    static QList<std::pair<QString, QString>> rows(zq::db::MemDataSet* ds) {
        QList<std::pair<QString, QString>> out;
        for (ds->first(); !ds->eof(); ds->next())
            out.append({ds->value(QStringLiteral("ariregistri_kood")).toString(),
                        ds->value(QStringLiteral("nimi")).toString()});
        return out;
    }
};

// The members are read by position: the status first, the code at 1 and the
// name at 2, whatever their alphabetical order.
TEST_F(Arireg, JsonApiMatchesInReplyOrder) {
    // The code may come as a number or as text. The repeated 10000001 keeps its first place but
    // takes the later name, Alfa Uus OÜ. The entries without a name, with an empty name, and the
    // bare 7 are skipped without an error, so six entries give two rows.
    reply.body = R"({"status": "OK", "data": [
        {"company_id": 1, "reg_code": 10000001, "name": "Alfa OÜ", "zz": 1},
        {"company_id": 2, "reg_code": "10000002", "name": "Beeta \"B\" AS"},
        {"company_id": 3, "reg_code": 10000001, "name": "Alfa Uus OÜ"},
        {"company_id": 4, "reg_code": "10000004"},
        {"company_id": 5, "reg_code": "10000005", "name": ""},
        7
    ]})";
    TdmAriregAutoCompleter dm = make();
    zq::db::MemDataSet* ds = dm.Search(QStringLiteral("Alfa"));
    EXPECT_EQ(dm.KeyFieldName, QStringLiteral("ariregistri_kood"));
    EXPECT_EQ(dm.NameFieldName, QStringLiteral("nimi"));
    EXPECT_EQ(rows(ds), (QList<std::pair<QString, QString>>{
                            {QStringLiteral("10000001"), QStringLiteral("Alfa Uus OÜ")},
                            {QStringLiteral("10000002"), QStringLiteral("Beeta \"B\" AS")}}));
    ds->first();
    EXPECT_EQ(ds->recNo(), 1);
    EXPECT_EQ(ds->fieldList()[0]->fieldName(), QStringLiteral("nimi"));

    // The same text again: no request.
    EXPECT_EQ(dm.Search(QStringLiteral("Alfa")), ds);
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].target, "/est/api/autocomplete?q=Alfa");
}

TEST_F(Arireg, TheTextReachesTheServicePercentEncoded) {
    reply.body = R"({"status": "OK", "data": []})";
    TdmAriregAutoCompleter dm = make();
    EXPECT_EQ(dm.Search(QStringLiteral("Jõe & \"Pärn\" OÜ"))->recordCount(), 0);
    // The text is encoded as UTF-8 bytes, so õ becomes %C3%B5. A raw & would end the q parameter
    // early, and a space goes out as %20.
    EXPECT_EQ(server.Requests()[0].target,
              "/est/api/autocomplete?q=J%C3%B5e%20%26%20%22P%C3%A4rn%22%20O%C3%9C");
}

// A status other than OK is an empty answer, not an error, and is not kept.
TEST_F(Arireg, RefusedSearchIsEmptyAndAskedAgain) {
    // The data member is text here and not an array. It causes no error, because the status is
    // looked at first.
    reply.body = R"({"status": "ERROR", "data": "x"})";
    TdmAriregAutoCompleter dm = make();
    EXPECT_EQ(dm.Search(QStringLiteral("A"))->recordCount(), 0);
    EXPECT_EQ(dm.Search(QStringLiteral("A"))->recordCount(), 0);
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(Arireg, OlderEndpointBeforeTheSwitchDay) {
    // The older endpoint answers with a bare array. The object with three members and the inner
    // array are skipped, which leaves one row.
    reply.body = R"([{"nimi": "Gamma OÜ", "kood": 12345678}, {"a": 1, "b": 2, "c": 3}, ["x", "y"]])";
    today = QDate(2021, 8, 29);
    TdmAriregAutoCompleter dm = make();
    EXPECT_EQ(rows(dm.Search(QStringLiteral("Gamma"))),
              (QList<std::pair<QString, QString>>{{QStringLiteral("12345678"), QStringLiteral("Gamma OÜ")}}));
    EXPECT_EQ(server.Requests()[0].target, "/autocomplete.py?nimi=Gamma");
    // One day later the same completer uses the newer endpoint. The search text differs too,
    // because a repeated text could be answered from the kept result without a request.
    today = QDate(2021, 8, 30);
    reply.body = R"({"status": "OK", "data": []})";
    (void)dm.Search(QStringLiteral("Gamma2"));
    EXPECT_EQ(server.Requests()[1].target, "/est/api/autocomplete?q=Gamma2");
}

struct BadCase {
    const char* name;
    bool older;
    int status;
    QByteArray body;
    const char* message; // nullptr: the transport's own text
};

class AriregFailure : public Arireg, public ::testing::WithParamInterface<BadCase> {};

// A broken reply fails with its message and leaves the dataset empty and the
// text forgotten.
TEST_P(AriregFailure, EmptiesTheDataset) {
    const BadCase& c = GetParam();
    // A good search fills one row first, so the empty dataset at the end is the work of the
    // failure and not the initial state.
    reply.body = R"({"status": "OK", "data": [{"id": 1, "reg_code": "1", "name": "Vana OÜ"}]})";
    TdmAriregAutoCompleter dm = make();
    ASSERT_EQ(dm.Search(QStringLiteral("V"))->recordCount(), 1);
    if (c.older)
        today = QDate(2020, 1, 1);
    reply = CannedReply{c.status, c.body};
    // The expected message tells the two handlers apart: nullptr demands the HTTP status error
    // with its code, and the other cases demand an EZQError with exactly that text.
    try {
        (void)dm.Search(QStringLiteral("W"));
        FAIL() << "no error";
    } catch (const zq::util::EHttpStatusError& e) {
        EXPECT_EQ(c.message, nullptr);
        EXPECT_EQ(e.status(), c.status);
    } catch (const EZQError& e) {
        ASSERT_NE(c.message, nullptr);
        EXPECT_EQ(e.message(), QString::fromLatin1(c.message));
    }
    EXPECT_EQ(dm.cdsResult()->recordCount(), 0);
    // One request for "V" and one for "W": a failed search is not repeated by itself.
    EXPECT_EQ(server.Requests().size(), 2u);
}

// The messages differ by where reading stops: "Bad/unexpected JSON" for the outer object, which
// must hold exactly status and data, "Unexpected JSON" for an entry whose members are swapped, and
// "Bad JSON" for the older endpoint.
INSTANTIATE_TEST_SUITE_P(
    Cases, AriregFailure,
    ::testing::Values(
        BadCase{"notJson", false, 200, "{status: OK", "Bad/unexpected JSON"},
        BadCase{"emptyBody", false, 200, "", "Bad/unexpected JSON"},
        BadCase{"threeMembers", false, 200, R"({"status": "OK", "data": [], "x": 1})", "Bad/unexpected JSON"},
        BadCase{"array", false, 200, "[]", "Bad/unexpected JSON"},
        BadCase{"secondNotData", false, 200, R"({"status": "OK", "andmed": []})", "Bad/unexpected JSON"},
        BadCase{"swappedMembers", false, 200,
                R"({"status": "OK", "data": [{"id": 1, "name": "X", "reg_code": "1"}]})", "Unexpected JSON"},
        BadCase{"olderNotJson", true, 200, "<html/>", "Bad JSON"},
        BadCase{"olderObject", true, 200, R"({"nimi": "x"})", "Bad JSON"},
        BadCase{"httpError", false, 503, "Hooldus", nullptr}),
    [](const auto& p) { return std::string(p.param.name); });

// The register's answer has a bound of its own: a server that pours out
// names without end is cut off with the message, and the list stays empty.
TEST_F(Arireg, AnEndlessAnswerIsRefusedAtTheRegistersLimit) {
    ScriptedHttpServer endless(scripts::endless());
    TOutsideServiceHosts h;
    h.ariregister = endless.Url("");
    TdmAriregAutoCompleter dm(h, [this] { return today; });
    try {
        dm.Search(QStringLiteral("Alfa"));
        FAIL() << "an endless answer was taken";
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Serveri vastus on liiga suur (lubatud kuni 1 MB)"));
    }
    // The bound is looser than the 1 MB limit, since the server can write ahead into socket
    // buffers before the connection is cut.
    EXPECT_LT(endless.Sent(), 16 * 1024 * 1024);
}

} // namespace
