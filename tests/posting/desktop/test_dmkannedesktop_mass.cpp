// Mass posting through the journal desktop: one entry per source record by
// its own transaction type, regenerated entries, records passed over, the
// errors collected and asked about, and entries handed to an entry window.

#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "ledger/autopost/continpvar.h"
#include "tests/posting/desktop/desktop_fixture.h"
#include "tests/support/konteeri_vars.h"

#include <optional>

namespace zq::test {
namespace {

using zq::db::FieldType;
using zq::util::DialogAnswer;

// The desktop as a source kind of its own would extend it: the posted entry
// goes back to the record, and the type loads are counted.
class RecordDesktop : public zq::posting::TdmKanneDesktop {
public:
    using TdmKanneDesktop::TdmKanneDesktop;
    bool LoadTehLiik(const QString& code) override {
        ++loads;
        return TdmKanneDesktop::LoadTehLiik(code);
    }
    void SetSourceKanne(int headId, int kandeNr) override {
        zq::db::DataSet& src = *Mass.source;
        src.edit();
        src.setValue(QStringLiteral("KANDE_NR"), kandeNr);
        src.setValue(QStringLiteral("KANDE_HEAD_ID"), headId);
        src.post();
    }
    void LogMessage(const QString& text) override { log << text; }
    int loads = 0;
    QStringList log;
};

struct Doc {
    const char* tehLiik;
    const char* dokNr;
    double neto;
    const char* partner = "Ostja OÜ";
};

class MassPosting : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        src.addField(QStringLiteral("TEH_LIIK_KOOD"), FieldType::VarChar, 10);
        src.addField(QStringLiteral("DOK_NR"), FieldType::VarChar, 20);
        src.addField(QStringLiteral("PARTNER"), FieldType::VarChar, 40);
        src.addField(QStringLiteral("NETO"), FieldType::Double);
        src.addField(QStringLiteral("KANDE_NR"), FieldType::Integer);
        src.addField(QStringLiteral("KANDE_HEAD_ID"), FieldType::Integer);
        src.open();
        makeDesktop();
    }
    void TearDown() override {
        vars.reset();
        lent.reset();
        mass.reset();
        DesktopTest::TearDown();
    }
    // windows: the program's entry windows the run may open; none: every
    // entry is saved directly.
    void makeDesktop(zq::posting::TKanneDesktopAknad* windows = nullptr) {
        vars.reset();
        lent.reset();
        mass = std::make_unique<RecordDesktop>(zq(), *otsija, nullptr, nullptr, windows);
        lent = std::make_unique<zq::posting::TKanneDesktopKuulajaScope>(*mass, kuulaja);
        vars = std::make_unique<KonteeriVars>(*mass);
        mass->Mass.showEntries = false;
        mass->ParitoluKood = 23;
        // The record's fields are the description's variables; a partner
        // that is not in the register fails the entry.
        vars->get = [this](zq::autopost::ContInpVar& v) {
            const QString name = v.name();
            if (name == QLatin1String("KUUP"))
                v.SetAsDateTime(QDateTime(QDate(2026, 1, 20), QTime()));
            else if (name == QLatin1String("KM_PROTSENT"))
                v.SetAsDouble(24);
            else if (name == QLatin1String("NETO"))
                v.SetAsDouble(src.value(name).toDouble());
            else if (name == QLatin1String("DOK_NR"))
                v.SetAsString(src.value(name).toString());
            else if (name == QLatin1String("PARTNER")) {
                if (src.value(name).toString() == QLatin1String("Tundmatu"))
                    throw zq::util::EZQError(QStringLiteral("Partnerit ei leitud"));
                v.SetAsString(src.value(name).toString());
            }
        };
        vars->first = [](zq::autopost::ContVarGroup&) { return false; };
        vars->next = [](zq::autopost::ContVarGroup&) { return false; };
    }
    void records(std::initializer_list<Doc> docs) {
        for (const Doc& d : docs) {
            src.append();
            src.setValue(QStringLiteral("TEH_LIIK_KOOD"), QString::fromUtf8(d.tehLiik));
            src.setValue(QStringLiteral("DOK_NR"), QString::fromUtf8(d.dokNr));
            src.setValue(QStringLiteral("PARTNER"), QString::fromUtf8(d.partner));
            src.setValue(QStringLiteral("NETO"), d.neto);
            src.post();
        }
    }
    // The valid entries of the run's origin, as "document number:gross".
    QStringList posted() {
        zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        tr.ensureStarted();
        zq::db::Query q(tr,
                        QStringLiteral("SELECT H.DOK_TEG_NR, SUM(R.D_SUM) FROM KANDE_HEAD H JOIN KANDE_READ "
                                       "R ON R.HEAD_ID = H.HEAD_ID WHERE H.STATE = 0 AND H.PARITOLU = 23 "
                                       "GROUP BY H.DOK_TEG_NR ORDER BY H.DOK_TEG_NR"));
        q.open();
        QStringList out;
        while (q.next())
            out << q.value(0).toString().trimmed() + u':' +
                       zq::Decimal::fromVariant(q.value(1))->rescaled(2).toString();
        return out;
    }
    int kandeNrOf(int recNo) {
        src.first();
        src.moveBy(recNo - 1);
        return src.value(QStringLiteral("KANDE_NR")).toInt();
    }
    int unfinished() {
        return value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE STATE <> 0 AND STATE <> 1"))
            .toInt();
    }

    zq::db::MemDataSet src;
    std::unique_ptr<RecordDesktop> mass;
    // The records the desktop posts, made with it.
    std::unique_ptr<KonteeriVars> vars;
    // Who hears the runs: the ends counted.
    TestKanneKuulaja kuulaja;
    std::unique_ptr<zq::posting::TKanneDesktopKuulajaScope> lent;
    const int& ended = kuulaja.ended;
};

TEST_F(MassPosting, EachRecordGetsItsEntryAndRepostingMakesNewVersions) {
    records({{"MYYK24", "MA-1", 100}, {"MYYK24", "MA-2", 50}});
    const int unfinishedBefore = unfinished();
    ASSERT_TRUE(mass->MassKonteeri(&src, true, false)) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(posted(), (QStringList{QStringLiteral("MA-1:124.00"), QStringLiteral("MA-2:62.00")}));
    // Two records of one type load it once; each record got its entry.
    EXPECT_EQ(mass->loads, 1);
    EXPECT_GT(kandeNrOf(1), 0);
    EXPECT_GT(kandeNrOf(2), kandeNrOf(1));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(dialogs.progressActive());
    EXPECT_EQ(dialogs.Recorded().front().caption, QStringLiteral("Masskonteerimine"));

    // Without reposting, records that have an entry are left alone.
    const int heads = value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD")).toInt();
    ASSERT_TRUE(mass->MassKonteeri(&src, true, false));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD")).toInt(), heads);

    // Reposting regenerates the entry under its number as a new version.
    const int nr = kandeNrOf(1);
    const int oldHead = src.value(QStringLiteral("KANDE_HEAD_ID")).toInt();
    src.edit();
    src.setValue(QStringLiteral("NETO"), 200.0);
    src.post();
    mass->Mass.repost = true;
    ASSERT_TRUE(mass->MassKonteeri(&src, true, false)) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(posted(), (QStringList{QStringLiteral("MA-1:248.00"), QStringLiteral("MA-2:62.00")}));
    EXPECT_EQ(kandeNrOf(1), nr);
    EXPECT_NE(src.value(QStringLiteral("KANDE_HEAD_ID")).toInt(), oldHead);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE KANDE_NR = :N AND STATE = 0"),
                    {{QStringLiteral("N"), nr}})
                  .toInt(),
              1);
    EXPECT_EQ(unfinished(), unfinishedBefore);
}

TEST_F(MassPosting, ARecordWithoutATypeEndsTheRun) {
    records({{"MYYK24", "MA-1", 10}, {"", "MA-2", 20}, {"MYYK24", "MA-3", 30}});
    EXPECT_TRUE(mass->MassKonteeri(&src, true, false));
    EXPECT_EQ(posted(), QStringList{QStringLiteral("MA-1:12.40")});
    EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Masskonteerimine: tehinguliik puudu !")));
    EXPECT_EQ(ended, 1);
}

TEST_F(MassPosting, AnEmptySourceDoesNothing) {
    EXPECT_TRUE(mass->MassKonteeri(&src, true, false));
    EXPECT_EQ(posted(), QStringList());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(mass->loads, 0);
}

// Failing records: asked about once per error text with the caller's list,
// else the run stops after the first one. No failed entry stays half made.
TEST_F(MassPosting, FailedEntriesAreCollectedOrStopTheRun) {
    const QString failure = QStringLiteral("Ei saa dokumenti konteerida: Partnerit ei leitud");
    const struct {
        const char* name;
        bool withList;
        std::optional<DialogAnswer> answer;
        bool result;
        QStringList posted;
        QStringList list;
    } cases[] = {
        {"skip them",
         true,
         DialogAnswer::Yes,
         true,
         {QStringLiteral("MA-1:12.40"), QStringLiteral("MA-4:49.60")},
         {QStringLiteral("HOIATUS: Osasid dokumente ei konteeritud: Partnerit ei leitud"),
          QStringLiteral("HOIATUS: Osasid dokumente ei konteeritud: Partnerit ei leitud")}},
        {"stop at the question",
         true,
         DialogAnswer::No,
         false,
         {QStringLiteral("MA-1:12.40")},
         {QStringLiteral("HOIATUS: Osasid dokumente ei konteeritud: Partnerit ei leitud"),
          QStringLiteral("Protsess katkestatud.")}},
        {"no list", false, std::nullopt, true, {QStringLiteral("MA-1:12.40")}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        execAsOwner(sysFirma, {QStringLiteral("UPDATE KANDE_HEAD SET PARITOLU = NULL WHERE PARITOLU = 23")});
        src.emptyTable();
        records({{"MYYK24", "MA-1", 10},
                 {"MYYK24", "MA-2", 20, "Tundmatu"},
                 {"MYYK24", "MA-3", 30, "Tundmatu"},
                 {"MYYK24", "MA-4", 40}});
        makeDesktop();
        const int unfinishedBefore = unfinished();
        QStringList list;
        if (c.withList)
            mass->Mass.errors = &list;
        if (c.answer)
            dialogs.Answer(*c.answer, QStringLiteral("Jätame sellised dokumendid vahele?"));
        const qsizetype questionsBefore = dialogs.Questions().size();
        const qsizetype messagesBefore = dialogs.Messages().size();
        EXPECT_EQ(mass->MassKonteeri(&src, true, false), c.result);
        EXPECT_EQ(posted(), c.posted);
        EXPECT_EQ(list, c.list);
        if (c.withList)
            EXPECT_EQ(dialogs.Questions().mid(questionsBefore),
                      QStringList{failure + QStringLiteral("\n\nJätame sellised dokumendid vahele?")});
        else
            EXPECT_TRUE(dialogs.Messages()
                            .mid(messagesBefore)
                            .contains(failure + QStringLiteral("\n\nProtsess katkestatud.")));
        EXPECT_EQ(dialogs.Problems(), QStringList());
        EXPECT_EQ(unfinished(), unfinishedBefore);
    }
}

// With entry windows each entry waits for its window: saved there it goes
// back to the record, dropped it leaves none; closing goes on with the run.
TEST_F(MassPosting, EntriesWaitInTheirWindows) {
    records({{"MYYK24", "MA-1", 10}, {"MYYK24", "MA-2", 20}});
    makeDesktop(&aknad);
    std::vector<std::function<void()>>& windows = aknad.windows;
    mass->Mass.showEntries = true;
    ASSERT_TRUE(mass->MassKonteeri(&src, true, false));
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(ended, 0);
    // The entry is built but waits for the user.
    EXPECT_EQ(posted(), QStringList());
    EXPECT_GT(mass->quKandeRead().recordCount(), 0);
    ASSERT_EQ(mass->PostKanne(true), 0);
    EXPECT_GT(kandeNrOf(1), 0);
    src.first();
    windows.back()();
    ASSERT_EQ(windows.size(), 2u);
    mass->CancelKanne(true);
    windows.back()();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(posted(), QStringList{QStringLiteral("MA-1:12.40")});
    EXPECT_EQ(kandeNrOf(2), 0);

    // One record alone: its window's closing ends the run.
    src.first();
    src.next();
    windows.clear();
    ASSERT_TRUE(mass->MassKonteeri(&src, false, true));
    ASSERT_EQ(windows.size(), 1u);
    ASSERT_EQ(mass->PostKanne(true), 0);
    windows.back()();
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(posted(), (QStringList{QStringLiteral("MA-1:12.40"), QStringLiteral("MA-2:24.80")}));
}

// A save that fails with open-on-failure on goes to a window; with it off
// the entry is cancelled and the failure goes to the log hook.
TEST_F(MassPosting, AFailedSaveGoesToTheWindowOrTheLog) {
    records({{"MYYK24", "MA-1", 0}});
    makeDesktop(&aknad);
    std::vector<std::function<void()>>& windows = aknad.windows;
    // A zero invoice gives rows without amounts: the entry does not save.
    const int unfinishedBefore = unfinished();
    mass->Mass.openOnFailure = false;
    EXPECT_TRUE(mass->MassKonteeri(&src, true, false));
    EXPECT_TRUE(windows.empty());
    EXPECT_EQ(mass->log.size(), 1);
    EXPECT_EQ(posted(), QStringList());
    EXPECT_EQ(unfinished(), unfinishedBefore);

    mass->Mass.openOnFailure = true;
    EXPECT_TRUE(mass->MassKonteeri(&src, true, false));
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(mass->log.size(), 1);
    mass->CancelKanne(true);
    windows.back()();
    EXPECT_EQ(ended, 2);
}

} // namespace
} // namespace zq::test
