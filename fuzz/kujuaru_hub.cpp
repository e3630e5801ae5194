// The automation hub's requests to a published statement
// (finance/statements/kujuaru_hub.cpp): the field names, locate values and
// drill-down names the hub sends, in any order.
//
// Input: a list of requests separated by 0x0A; each request's first byte
// picks the event (of the module, "Aruanne" or "DrillDown"), the rest is
// its field name, and for locate the part after 0x09 is the value.
// Checks: every request is answered with result code 0, 1 or 8 (or only an
// integer answer where the protocol has no code), at most once; the field
// names, dates and detail locates the statement does not answer are left to
// the wrapper; no failure but
// the statement's own (such as "Tundmatu summa") leaves a handler.

#include "core/util/automation.h"
#include "core/util/error.h"
#include "finance/banking/esindajawrap.h"
#include "finance/banking/zt5com.h"
#include "finance/statements/calcarurida.h"
#include "finance/statements/kujuaru.h"
#include "fuzz/fuzz_support.h"
#include "tests/finance/banking/fake_hub.h"

#include "core/db/database.h"
#include "core/db/transaction.h"

#include <QTemporaryDir>

using namespace zq::statements;
using zq::banking::DmEvent;
using zq::banking::DsEvent;

namespace {

// A statement of four lines: a title, two valued lines and one grouped by
// country (whose captions need no database) with three detail rows.
void fill(TCalcAruanne& calc) {
    const char* texts[] = {"VARAD", "Raha", "Nõuded", "Riigiti"};
    const int numbers[] = {1, 10, 12, 20};
    for (int i = 0; i < 4; ++i) {
        auto* line = static_cast<TCalcAruMasterRida*>(calc.NewRida());
        line->ReaNr = numbers[i];
        line->ReaString = QString::fromUtf8(texts[i]);
        line->Bold = i == 0;
        for (int c = 1; c <= 15; ++c)
            line->values.setSum(c, i * 100.0 + c);
        if (i == 3) {
            line->GrAlus = Grouping::Riik;
            for (const char* country : {"EE", "LV", "FI"}) {
                auto* row = static_cast<TCalcAruRida*>(line->NewDetailRow());
                row->values.textKey = QLatin1String(country);
                row->values.setToken(3, 42.0);
                line->Insert(row);
            }
        }
        calc.Insert(line);
    }
}

bool answeredOnce(const QStringList& calls, bool codeExpected) {
    int codes = 0;
    for (const QString& c : calls)
        if (c.startsWith(QLatin1String("SetResultCode("))) {
            ++codes;
            const QString code = c.mid(14, c.size() - 15);
            if (code != QLatin1String("0") && code != QLatin1String("1") && code != QLatin1String("8"))
                return false;
        }
    return codeExpected ? codes <= 1 : codes == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input input(data, size);
    zq::test::FakeHub fake;
    fake.dmProperties.insert(QStringLiteral("DM_ID"), 1);
    fake.dsProperties.insert(QStringLiteral("DM_ID"), 1);
    zq::banking::TdmZT5Com hub;
    KujuAruCacheHost host;
    // The statement reads nothing from its database here (its grouped line
    // needs none for its captions): an empty one stands in for the company.
    static QTemporaryDir folder;
    static zq::db::Database db =
        zq::db::Database::create(zq::db::embeddedOwnerParams(folder.filePath(QStringLiteral("hub.fdb"))));
    zq::db::Transaction tr(db);
    TdmKujuAru dm(host, tr, nullptr);
    fill(dm.calc());
    dm.Publish(&hub);
    if (fake.dms.size() != 1 || fake.dss.size() != 2)
        std::abort();
    for (const QByteArray& request : input.takePieces('\n')) {
        if (request.isEmpty())
            continue;
        const int pick = static_cast<uint8_t>(request.at(0));
        const QByteArray body = request.mid(1);
        const qsizetype tab = body.indexOf('\t');
        const QString field = QString::fromUtf8(tab < 0 ? body : body.left(tab));
        const QString value = tab < 0 ? QString() : QString::fromUtf8(body.mid(tab + 1));
        QStringList calls;
        bool codeExpected = true;
        if (pick % 3 == 0) {
            calls = fake.Dm().Raise(int(DmEvent::GetFieldAsString) + (pick / 3) % 3, {field});
        } else {
            const bool drillDown = pick % 3 == 2;
            zq::test::FakeHubObject& ds = fake.Ds(drillDown ? 1 : 0);
            const int event = int(DsEvent::First) + (pick / 3) % int(DsEvent::Locate);
            codeExpected = event != int(DsEvent::GetFieldIsNull) && event != int(DsEvent::Drilldown);
            calls = ds.Raise(event, {field, value});
            // The statement walks no field names and keeps no dates, and its
            // detail rows are not located: the wrapper says so itself.
            if (event == int(DsEvent::GetFirstFieldName) || event == int(DsEvent::GetNextFieldName) ||
                event == int(DsEvent::GetFieldAsDate) || (drillDown && event == int(DsEvent::Locate))) {
                if (calls != QStringList{QStringLiteral("SetResultCode(4)")})
                    std::abort();
                continue;
            }
        }
        if (!answeredOnce(calls, codeExpected)) {
            std::fprintf(stderr, "pick %d field %s: %s\n", pick, field.toUtf8().constData(),
                         calls.join(u'|').toUtf8().constData());
            std::abort();
        }
    }
    return 0;
}
