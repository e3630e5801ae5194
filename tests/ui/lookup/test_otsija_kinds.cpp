#include "core/db/query.h"
#include "core/db/transaction.h"
#include "tests/ledger/maindata/test_zqmaindata_fixture.h"
#include "ui/lookup/otsija.h"

#include <gtest/gtest.h>

#include <vector>

namespace zq::test {
namespace {

using zq::lookup::TdmOtsija;
using zq::ui::LookupRequest;

// The demo company's own bank accounts: 1 at Swedbank (221020145685,
// EE382200221020145685), 2 at LHV (770000123453, EE887700770000123453),
// both booked on account 1020.
class OwnAccountFinders : public ZQMainDataTest {
protected:
    void SetUp() override {
        ZQMainDataTest::SetUp();
        zqOpenDemo();
        broker = std::make_unique<TdmOtsija>(zq());
        tr = std::make_unique<zq::db::Transaction>(zq().dbFirma);
    }
    void TearDown() override {
        if (tr && tr->isActive())
            tr->rollback();
        tr.reset();
        broker.reset();
        ZQMainDataTest::TearDown();
    }
    // A picker that answers the given keys in turn (then cancels), running
    // the step before each answer.
    void answer(const QString& operation, std::vector<QString> keys,
                std::function<void(LookupRequest&, const QString&)> step = {}) {
        auto queue = std::make_shared<std::vector<QString>>(std::move(keys));
        broker->setPicker(operation, [this, operation, queue, step](LookupRequest& r, const QString& arg) {
            calls.push_back(operation + QLatin1Char('|') + arg + QLatin1Char('|') + r.searchText);
            if (step)
                step(r, arg);
            if (queue->empty())
                return QString();
            const QString queued = queue->front();
            queue->erase(queue->begin());
            return queued;
        });
    }
    int links(int pkontoId) {
        return zq::db::selectValue(*tr,
                                   QStringLiteral("SELECT COUNT(*) FROM PANK_AK_VAST WHERE PKONTO_ID = :ID"),
                                   {{QStringLiteral("ID"), pkontoId}})
            .toInt();
    }
    std::unique_ptr<TdmOtsija> broker;
    std::unique_ptr<zq::db::Transaction> tr;
    std::vector<QString> calls;
};

TEST_F(OwnAccountFinders, ABankFilesNumberFindsTheAccountThatCarriesItWithoutAWindow) {
    answer(QStringLiteral("PickFirPangaKontoImp"), {});
    struct Case {
        const char* text;
        bool interactive;
        int id;
        const char* bank;
    };
    const Case cases[] = {
        {"221020145685", false, 1, "Swedbank"},              // the domestic number
        {"EE38 2200 2210 2014 5685", true, 1, "Swedbank"},   // the IBAN in groups
        {" EE887700770000123453\r\n", false, 2, "LHV Pank"}, // whitespace of a file line
        {"770000123453", true, 2, "LHV Pank"},
        {"EE120000000000000000", false, 0, ""}, // no account carries it: no window
        {"", true, 0, ""},
    };
    for (const Case& c : cases) {
        QString bank = QStringLiteral("unchanged");
        EXPECT_EQ(broker->FindFirPangaKontoImp(QString::fromUtf8(c.text), *tr, c.interactive, &bank), c.id)
            << c.text;
        EXPECT_EQ(bank, c.id ? QString::fromUtf8(c.bank) : QStringLiteral("unchanged")) << c.text;
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(broker->FindFirPangaKontoImp(QStringLiteral("221020145685"), *tr, false), 1); // no bank asked
}

TEST_F(OwnAccountFinders, AnUnknownNumberAsksUntilAnAccountCarriesItOrTheUserCancels) {
    const QString number = QStringLiteral("EE12 1000 0010 0000 0001");
    // The first choice does not carry the number: the list opens again, and
    // there the user records it on account 2.
    answer(QStringLiteral("PickFirPangaKontoImp"), {QStringLiteral("1"), QStringLiteral("1")},
           [this](LookupRequest& r, const QString&) {
               EXPECT_EQ(r.transaction, tr.get());
               if (calls.size() == 2)
                   zq::db::Query(*tr,
                                 QStringLiteral("UPDATE PANGAKONTOD SET IBAN_IMP = 'EE121000001000000001' "
                                                "WHERE PKONTO_ID = 2"))
                       .execute();
           });
    QString bank;
    EXPECT_EQ(broker->FindFirPangaKontoImp(number, *tr, true, &bank), 2);
    EXPECT_EQ(bank, QStringLiteral("LHV Pank"));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], QStringLiteral("PickFirPangaKontoImp||") + number); // shown as typed

    calls.clear();
    bank = QStringLiteral("unchanged");
    EXPECT_EQ(broker->FindFirPangaKontoImp(QStringLiteral("EE990000000000000000"), *tr, true, &bank), 0);
    EXPECT_EQ(calls.size(), 1u); // cancelled
    EXPECT_EQ(bank, QStringLiteral("unchanged"));

    // A chosen account that carries the number is taken as it is.
    answer(QStringLiteral("PickFirPangaKontoImp"), {QStringLiteral("1")},
           [this](LookupRequest&, const QString&) {
               zq::db::Query(
                   *tr, QStringLiteral("UPDATE PANGAKONTOD SET PKONTO_NR_IMP = '4455' WHERE PKONTO_ID = 1"))
                   .execute();
           });
    EXPECT_EQ(broker->FindFirPangaKontoImp(QStringLiteral("44 55"), *tr, true), 1);
}

TEST_F(OwnAccountFinders, TheSubAccountOfABankAccountIsAskedOnceAndKept) {
    zq::db::Query(*tr, QStringLiteral("INSERT INTO PANK_AK_VAST (PKONTO_ID, KONTO_NR, ALLKONTO_NR) "
                                      "VALUES (1, '1020', 7)"))
        .execute();
    answer(QStringLiteral("PickAllkonto"), {QStringLiteral(" 3 ")});
    answer(QStringLiteral("PickFirPangaKontoImp"), {});
    // One stored link: no window.
    EXPECT_EQ(broker->FindPankAllkonto(QStringLiteral("221020145685"), *tr, QStringLiteral("1020")),
              QStringLiteral("7"));
    EXPECT_TRUE(calls.empty());
    // None: the account's sub-accounts are asked and the choice kept.
    EXPECT_EQ(broker->FindPankAllkonto(QStringLiteral("EE887700770000123453"), *tr, QStringLiteral("1020")),
              QStringLiteral("3"));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], QStringLiteral("PickAllkonto|1020|EE887700770000123453"));
    EXPECT_EQ(links(2), 1);
    EXPECT_EQ(broker->FindPankAllkonto(QStringLiteral("770000123453"), *tr, QStringLiteral("1020")),
              QStringLiteral("3"));
    EXPECT_EQ(calls.size(), 1u);
    // Another account of the same bank account: asked again, cancelled, nothing kept.
    EXPECT_EQ(broker->FindPankAllkonto(QStringLiteral("770000123453"), *tr, QStringLiteral("1030")),
              QString());
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(links(2), 1);
    // Two links: asked again.
    zq::db::Query(*tr, QStringLiteral("INSERT INTO PANK_AK_VAST (PKONTO_ID, KONTO_NR, ALLKONTO_NR) "
                                      "VALUES (1, '1020', 8)"))
        .execute();
    EXPECT_EQ(broker->FindPankAllkonto(QStringLiteral("221020145685"), *tr, QStringLiteral("1020")),
              QString());
    EXPECT_EQ(calls.size(), 3u);
    // An account text of no own account: the own accounts are offered, cancelled.
    EXPECT_EQ(broker->FindPankAllkonto(QStringLiteral("EE990000000000000000"), *tr, QStringLiteral("1020")),
              QString());
    EXPECT_EQ(calls.back(), QStringLiteral("PickFirPangaKontoImp||EE990000000000000000"));

    // The finders left the caller's transaction open: its link goes with it.
    ASSERT_TRUE(tr->isActive());
    tr->rollback();
    EXPECT_EQ(links(2), 0);
}

// The classifier lists search a typed text as a code first; the bank list
// only when it is all digits.
TEST_F(OwnAccountFinders, TheKindsTellTheirPickersWhetherTheTextIsACode) {
    std::vector<std::pair<QString, bool>> seen;
    for (const char* op : {"PickPank", "PickRiik", "PickObjKl", "PickTegevusala", "PickEmtak",
                           "PickPohivaraGrupp", "PickPohivara"})
        broker->setPicker(QString::fromLatin1(op), [&seen, op](LookupRequest& r, const QString&) {
            seen.emplace_back(QString::fromLatin1(op), r.keyIsCode);
            return QString();
        });
    TdmOtsija warehouse(zq(), TdmOtsija::Program::Warehouse);
    struct Case {
        TdmOtsija* broker;
        int kind;
        bool keyIsCodeIn;
        const char* operation;
        bool keyIsCodeSeen;
    };
    const Case cases[] = {
        {broker.get(), 53, true, "PickPank", false},
        {broker.get(), 58, false, "PickRiik", true}, // a text that names no country
        {broker.get(), 82, false, "PickObjKl", true},
        {broker.get(), 83, false, "PickTegevusala", true},
        {broker.get(), 84, false, "PickEmtak", true},
        {&warehouse, 65, false, "PickPohivaraGrupp", true},
        {&warehouse, 67, true, "PickPohivara", true}, // its own flag
        {&warehouse, 67, false, "PickPohivara", false},
    };
    for (const char* op : {"PickPohivaraGrupp", "PickPohivara"})
        warehouse.setPicker(QString::fromLatin1(op), [&seen, op](LookupRequest& r, const QString&) {
            seen.emplace_back(QString::fromLatin1(op), r.keyIsCode);
            return QString();
        });
    for (const Case& c : cases) {
        seen.clear();
        LookupRequest r;
        r.kind = c.kind;
        r.searchText = QStringLiteral("Xanadu");
        r.keyIsCode = c.keyIsCodeIn;
        EXPECT_EQ(c.broker->LookupByKind(r), QString()) << c.kind;
        ASSERT_EQ(seen.size(), 1u) << c.kind;
        EXPECT_EQ(seen[0].first, QString::fromLatin1(c.operation)) << c.kind;
        EXPECT_EQ(seen[0].second, c.keyIsCodeSeen) << c.kind;
    }
}

} // namespace
} // namespace zq::test
