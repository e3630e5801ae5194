// The outside registers' answers read end to end (registers/): the business
// register's name search in both its forms, the land board's gazetteer with
// its postal codes, and the geocoding services of the address parser, each
// asked through the shared HTTP client of a loopback server that answers
// what the fuzzer gives.
//
// Input: one option byte choosing the service (the low two bits), then the
// bodies of the answers, in the order of the requests, split at NUL bytes; a
// request beyond them is answered 404.
// Checks: only EZQError comes out (transport, status, JSON and XML errors);
// the business register gives each company once, with a name and a code,
// and nothing after an error; the gazetteer's tree has every address with
// its apartments right after it under the address's id, ids counting from
// 1, and a postal code is digits or nothing; the address parser gives
// only name=value lines.

#include "core/db/memdataset.h"
#include "core/util/error.h"
#include "core/util/http.h"
#include "fuzz/fuzz_support.h"
#include "registers/dmaadrotsingmaaamet.h"
#include "registers/dmaddressparser.h"
#include "registers/dmariregautocompleter.h"
#include "tests/support/local_http_server.h"

#include <QSet>

#include <mutex>

using namespace zq::registers;
using zq::db::MemDataSet;
using zq::util::EZQError;

namespace {

// The answers of the input being run, taken one per request.
struct Answers {
    std::mutex mutex;
    QList<QByteArray> bodies;
    qsizetype next = 0;
};

Answers* answers = nullptr;
zq::test::LocalHttpServer* server = nullptr;

zq::test::CannedReply answer(const zq::test::SeenRequest&) {
    std::lock_guard lock(answers->mutex);
    if (answers->next >= answers->bodies.size())
        return {404, "Not Found", {}, false};
    return {200, answers->bodies[answers->next++], {}, false};
}

TOutsideServiceHosts loopbackHosts() {
    const QString base = server->BaseUrl();
    return {base, base, base, base, base};
}

void checkBusinessRegister(bool jsonApi) {
    const QDate day = jsonApi ? ariregJsonApiFrom() : ariregJsonApiFrom().addDays(-1);
    TdmAriregAutoCompleter completer(loopbackHosts(), [day] { return day; });
    MemDataSet* found = nullptr;
    try {
        found = completer.Search(QStringLiteral("Tamm"));
    } catch (const EZQError&) {
        zqfuzz::check(completer.cdsResult() == nullptr || completer.cdsResult()->isEmpty(),
                      "a failed search leaves companies");
        return;
    }
    QSet<QString> codes;
    for (found->first(); !found->eof(); found->next()) {
        const QString code = found->value(completer.KeyFieldName).toString();
        zqfuzz::check(!found->value(completer.NameFieldName).toString().isEmpty(), "a company without a name",
                      code);
        zqfuzz::check(!codes.contains(code), "a company is listed twice", code);
        codes.insert(code);
    }
}

bool isDigits(const QString& code) {
    for (const QChar c : code)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

void checkTree(MemDataSet& tree) {
    int expectedId = 1;
    int address = 0;
    for (tree.first(); !tree.eof(); tree.next(), ++expectedId) {
        const int id = tree.value(QStringLiteral("id")).toInt();
        const int level = tree.value(QStringLiteral("level")).toInt();
        const int parent = tree.value(QStringLiteral("parent_id")).toInt();
        zqfuzz::check(id == expectedId, "the tree's ids do not count from 1");
        zqfuzz::check((level == 0 && parent == 0) || (level == 1 && parent == address && address > 0),
                      "an apartment is not under its address");
        if (level == 0)
            address = id;
    }
}

void checkGazetteer() {
    TdmAadrOtsingMaaAmet gazetteer(loopbackHosts());
    try {
        MemDataSet* found =
            gazetteer.OtsiAadressid(QStringLiteral("Tartu mnt 1, 10115 Tallinn"), false, nullptr, -1, {});
        if (!found)
            return;
        zqfuzz::check(!found->isEmpty(), "a search that found nothing gives a list");
        checkTree(*gazetteer.cdsResultTree());
        found->first();
        const TMaaAmetAadress chosen = gazetteer.GetValitudAadress(true, {});
        zqfuzz::check(isDigits(chosen.PostalCode), "a postal code that is no number", chosen.PostalCode);
        gazetteer.cdsResultTree()->first();
        (void)gazetteer.GetValitudAadress(true, false, {});
    } catch (const EZQError&) {
    }
}

void checkAddressParser() {
    TdmAddressParser parser(loopbackHosts());
    try {
        QStringList lines;
        parser.Geocode(QStringLiteral("Tartu mnt 1-5, Tallinn"), lines);
        for (const QString& line : lines)
            zqfuzz::check(line.indexOf(u'=') > 0, "an address element is no name=value line", line);
        (void)parser.ParseAddress(QStringLiteral("Tartu mnt 1-5, Tallinn"));
    } catch (const EZQError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    zqfuzz::startCoreApplication(argc, argv);
    static Answers given;
    answers = &given;
    // A proxy of the environment must not stand between the client and the loopback server.
    static const zq::test::NoProxyForLoopback noProxy;
    static zq::test::LocalHttpServer loopback(answer);
    server = &loopback;
    zq::util::setHttpTimeouts({2000, 5000});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input input(data, size);
    const uint8_t service = input.takeByte() & 3;
    {
        std::lock_guard lock(answers->mutex);
        answers->bodies = input.takePieces('\0');
        answers->next = 0;
    }
    switch (service) {
    case 0:
    case 1:
        checkBusinessRegister(service == 0);
        break;
    case 2:
        checkGazetteer();
        break;
    default:
        checkAddressParser();
        break;
    }
    return 0;
}
