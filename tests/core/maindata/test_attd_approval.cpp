// The approval rules as the database holds them: whatever a client sends,
// only a member decides, only for himself and in the round's order, and a
// round that has begun keeps its members.

#include "core/db/dberror.h"
#include "core/maindata/attd_dok.h"
#include "tests/support/maindata_fixture.h"

using namespace zq::test;

using namespace zq::maindata;
using namespace zq::util;

namespace {

class AttdApprovalTest : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        addUser(QStringLiteral("JAAN"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"));
        addUser(QStringLiteral("MARI"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"));
        addUser(QStringLiteral("LIIS"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"),
                1); // a reader
        // A round: JAAN coordinates first, then DEMO approves.
        execAsOwner(sysFirma,
                    {QStringLiteral("INSERT INTO MENETLUS_RING VALUES (2, 'Kaks astet')"),
                     QStringLiteral("INSERT INTO MENETLEJAD VALUES (2, 'JAAN', 1, 1, 2)"),
                     QStringLiteral("INSERT INTO MENETLEJAD VALUES (3, 'DEMO', 2, 2, 2)"),
                     QStringLiteral(
                         "INSERT INTO ATTD_DOCUMENT (ATTD_DOCUMENT_ID, DOCUMENT_NAME) VALUES (10, 'Leping')"),
                     QStringLiteral("EXECUTE PROCEDURE ATTD_ALUSTA_MENETLUS(10, 2)")});
    }

    // The company opened by the user as the program opens it (the user's
    // own login name and role).
    std::unique_ptr<TdmMainData> openAs(const QString& user) {
        auto m = std::make_unique<TdmMainData>();
        EXPECT_EQ(m->Login(user, QString(), QString()), LoginResult::Ok);
        m->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        return m;
    }

    // Runs a statement as the user and gives the database's refusal, empty
    // when it went through.
    QString refusalOf(TdmMainData& m, const QString& sql) {
        zq::db::Transaction tr(m.dbFirma);
        try {
            zq::db::Query(tr, sql).execute();
            tr.commit();
            return {};
        } catch (const EZQError& e) {
            return e.message();
        }
    }

    int seis() {
        return selectAsOwner(
                   sysFirma,
                   QStringLiteral("SELECT KINNITATUD FROM ATTD_DOCUMENT WHERE ATTD_DOCUMENT_ID = 10"))
            .toInt();
    }
};

TEST_F(AttdApprovalTest, ADecisionOutOfTurnOrForSomeoneElseIsRefused) {
    login();
    dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
    auto mari = openAs(QStringLiteral("mari"));
    auto jaan = openAs(QStringLiteral("jaan"));

    struct Case {
        TdmMainData* who;
        const char* sql;
        const char* refusal;
    };
    const Case refused[] = {
        // MARI is no member: not for JAAN, not for herself, not by the procedure.
        {mari.get(),
         "UPDATE ATTD_DOKUMENT_TUTVU SET KINNITATUD = 1 WHERE ATTD_DOCUMENT_ID = 10 AND KASUTAJA = 'JAAN'",
         "ainult menetleja ise"},
        {mari.get(), "EXECUTE PROCEDURE ATTD_OTSUSTA(10, 1, NULL)", "ei ole selle manuse menetleja"},
        {mari.get(),
         "INSERT INTO ATTD_DOKUMENT_TUTVU (ATTD_DOCUMENT_ID, KASUTAJA, KINNITUSE_LIIK, KINNITUS_JARJEKORD, "
         "KINNITATUD) VALUES (10, 'MARI', 2, 0, 1)",
         "Otsuse teeb menetleja ise"},
        {mari.get(),
         "UPDATE ATTD_DOKUMENT_TUTVU SET KASUTAJA = 'MARI' WHERE ATTD_DOCUMENT_ID = 10 AND KASUTAJA = 'JAAN'",
         "kasutajat ei saa muuta"},
        {mari.get(),
         "UPDATE ATTD_DOKUMENT_TUTVU SET VAJAB_TUTVUMIST = 0 WHERE ATTD_DOCUMENT_ID = 10 AND KASUTAJA = "
         "'JAAN'",
         "Teise kasutaja eest"},
        // DEMO's turn comes after JAAN's.
        {dm.get(), "EXECUTE PROCEDURE ATTD_OTSUSTA(10, 1, 'liiga vara')", "järjekorras eelmised"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.sql);
        EXPECT_TRUE(refusalOf(*c.who, QString::fromUtf8(c.sql)).contains(QString::fromUtf8(c.refusal)))
            << refusalOf(*c.who, QString::fromUtf8(c.sql)).toStdString();
    }
    // A client cannot set the document's state itself.
    EXPECT_EQ(refusalOf(*mari, QStringLiteral(
                                   "UPDATE ATTD_DOCUMENT SET KINNITATUD = 1 WHERE ATTD_DOCUMENT_ID = 10")),
              QString());
    EXPECT_EQ(seis(), 0);

    // In order it goes through, and the round keeps its members from then on.
    TdmAttdDok jaanStore(*jaan, nullptr, true, false, 10);
    EXPECT_TRUE(jaanStore.canOtsustada(10));
    jaanStore.otsusta(10, TAttdOtsus::Kinnita, QStringLiteral("Kooskõlastatud"));
    EXPECT_EQ(seis(), 0);
    EXPECT_TRUE(
        refusalOf(*mari, QStringLiteral("DELETE FROM ATTD_DOKUMENT_TUTVU WHERE ATTD_DOCUMENT_ID = 10 AND "
                                        "KASUTAJA = 'DEMO'"))
            .contains(QStringLiteral("Menetlus on alanud")));
    EXPECT_TRUE(refusalOf(*mari, QStringLiteral("EXECUTE PROCEDURE ATTD_ALUSTA_MENETLUS(10, 1)"))
                    .contains(QStringLiteral("Menetlus on alanud")));
    EXPECT_TRUE(refusalOf(*mari, QStringLiteral("UPDATE ATTD_DOKUMENT_TUTVU SET KOMMENT = 'võltsitud' WHERE "
                                                "ATTD_DOCUMENT_ID = 10 AND KASUTAJA = 'JAAN'"))
                    .contains(QStringLiteral("ainult menetleja ise")));

    TdmAttdDok demoStore(*dm, nullptr, true, false, 10);
    ASSERT_TRUE(demoStore.canOtsustada(10));
    demoStore.otsusta(10, TAttdOtsus::Kinnita);
    EXPECT_EQ(seis(), 1);
    // Taking a decision back, or a rejection, shows at once.
    jaanStore.otsusta(10, TAttdOtsus::LykkaTagasi, QStringLiteral("Summa vale"));
    EXPECT_EQ(seis(), -1);
    jaanStore.otsusta(10, TAttdOtsus::Kinnita);
    EXPECT_EQ(seis(), 1);
}

TEST_F(AttdApprovalTest, AReaderKeepsOnlyHisOwnMark) {
    auto liis = openAs(QStringLiteral("liis"));
    EXPECT_EQ(liis->RoleName(), QStringLiteral("LUGEJA"));
    TdmAttdDok store(*liis, nullptr, true, false, 10);
    store.MarkManusTutvunud(10);
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT VAJAB_TUTVUMIST FROM ATTD_DOKUMENT_TUTVU WHERE "
                                                     "ATTD_DOCUMENT_ID = 10 AND KASUTAJA = 'LIIS'"))
                  .toInt(),
              0);
    EXPECT_TRUE(refusalOf(*liis, QStringLiteral("UPDATE ATTD_DOKUMENT_TUTVU SET VAJAB_TUTVUMIST = 1 WHERE "
                                                "ATTD_DOCUMENT_ID = 10 AND KASUTAJA = 'JAAN'"))
                    .contains(QStringLiteral("Lugeja saab muuta ainult oma")));
    // The reader writes no documents or rounds at all.
    EXPECT_FALSE(
        refusalOf(*liis,
                  QStringLiteral("UPDATE ATTD_DOCUMENT SET DESCRIPTION = 'x' WHERE ATTD_DOCUMENT_ID = 10"))
            .isEmpty());
    EXPECT_FALSE(refusalOf(*liis, QStringLiteral("EXECUTE PROCEDURE ATTD_ALUSTA_MENETLUS(10, 1)")).isEmpty());
}

} // namespace
