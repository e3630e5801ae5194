// Both document kinds through their shared base: where a posting problem is
// written decides whether it outlives the engine's transaction, and each
// kind names its own document class and open document.

#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "tests/support/maindata_fixture.h"
#include "ui/lookup/otsija.h"
#include "warehouse/docengine/documentengine.h"
#include "warehouse/sales/dmrdokdesktop.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs/dokdescsets.h"

#include <functional>
#include <memory>

namespace zq::test {
namespace {

using zq::docengine::DocumentEngine;

// The demo company opened by the finance main data module with its
// document types loaded; dialogs are scripted.
class DocumentEngines : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        m_dialogsScope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Finance);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        otsija = std::make_unique<zq::lookup::TdmOtsija>(zq());
        sets = std::make_unique<zq::stockdocs::TDokDescSets>(sysCentral, sysFirma);
        sets->LoadDokTypes(false);
    }
    void TearDown() override {
        sets.reset();
        otsija.reset();
        dm.reset();
        m_dialogsScope.reset();
        MainDataTest::TearDown();
    }
    zq::ledger::TdmZQMainData& zq() { return static_cast<zq::ledger::TdmZQMainData&>(*dm); }
    QVariant value(const QString& sql, const QVariantMap& params = {}) {
        return selectAsOwner(sysFirma, sql, params);
    }
    int problems(const QString& text) {
        return value(QStringLiteral("SELECT COUNT(*) FROM KONTER_PROB WHERE ERR_DESC = :T"),
                     {{QStringLiteral("T"), text}})
            .toInt();
    }

    zq::util::ScriptedUserDialogs dialogs;
    std::unique_ptr<zq::lookup::TdmOtsija> otsija;
    std::unique_ptr<zq::stockdocs::TDokDescSets> sets;

private:
    std::unique_ptr<zq::util::UserDialogsScope> m_dialogsScope;
};

TEST_F(DocumentEngines, AProblemIsRecordedWithTheOpenDocumentOfItsKind) {
    struct Kind {
        const char* name;
        // A new engine on a type of its kind, a new document open.
        std::function<std::unique_ptr<DocumentEngine>(int& id)> make;
        const char* head;
        const char* idColumn;
        int dokKlass;
        // A cash problem is written in a transaction of its own; a stock
        // problem goes with the document's transaction.
        bool outlivesRollback;
    };
    const Kind kinds[] = {
        {"kassa",
         [this](int& id) {
             auto engine = std::make_unique<zq::sales::TdmRDokDesktop>(zq(), *otsija);
             zq::stockdocs::RDokFullDesc* desc =
                 sets->cashSet().Find({QStringLiteral("KSO"), QStringLiteral("KSO"), 1});
             EXPECT_NE(desc, nullptr);
             if (desc)
                 engine->SelectTehLiik(*desc);
             id = engine->CreateDok(0);
             return std::unique_ptr<DocumentEngine>(std::move(engine));
         },
         "R_DOK", "R_DOK_HEAD_ID", 1, true},
        {"ladu",
         [this](int& id) {
             auto engine = std::make_unique<zq::stockdocs::TdmLDokDesktop>(zq(), *otsija);
             zq::stockdocs::LDokFullDesc* desc =
                 sets->findStock(QStringLiteral("MYA"), QStringLiteral("MYA"));
             EXPECT_NE(desc, nullptr);
             if (desc)
                 engine->SelectTehLiik(*desc);
             id = engine->CreateDok(0, QString());
             return std::unique_ptr<DocumentEngine>(std::move(engine));
         },
         "L_DOK_HEAD", "L_DOK_HEAD_ID", 2, false},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        int id = 0;
        std::unique_ptr<DocumentEngine> engine = kind.make(id);
        ASSERT_GT(id, 0);
        const QString rolledBack = QStringLiteral("Tagasi võetud ") + QLatin1String(kind.name);
        engine->ReportProblem(rolledBack, 0);
        engine->trKanne().rollback();
        EXPECT_EQ(problems(rolledBack), kind.outlivesRollback ? 1 : 0);

        ASSERT_EQ(engine->OpenDok(id), 0);
        const QString kept = QStringLiteral("Alles ") + QLatin1String(kind.name);
        engine->ReportProblem(kept, 1);
        ASSERT_EQ(engine->CloseDok(), 0);
        const QString dokNr = value(QStringLiteral("SELECT DOK_NR FROM %1 WHERE %2 = :ID")
                                        .arg(QLatin1String(kind.head), QLatin1String(kind.idColumn)),
                                    {{QStringLiteral("ID"), id}})
                                  .toString();
        EXPECT_EQ(
            value(QStringLiteral("SELECT DOK_KLASS || '/' || DOK_ID || '/' || DOK_NR || '/' || IS_OK || "
                                 "'/' || TRIM(DOK_TYYP_KOOD) FROM KONTER_PROB WHERE ERR_DESC = :T"),
                  {{QStringLiteral("T"), kept}})
                .toString(),
            QStringLiteral("%1/%2/%3/1/%4").arg(kind.dokKlass).arg(id).arg(dokNr, engine->DokTyypKood()));

        // With no document open the problem names the engine's type only.
        const QString closed = QStringLiteral("Suletud ") + QLatin1String(kind.name);
        engine->ReportProblem(closed, 0);
        if (engine->trKanne().isActive())
            engine->trKanne().commit();
        EXPECT_EQ(value(QStringLiteral("SELECT COALESCE(DOK_ID, 0) || '/' || TRIM(DOK_TYYP_KOOD) FROM "
                                       "KONTER_PROB WHERE ERR_DESC = :T"),
                        {{QStringLiteral("T"), closed}})
                      .toString(),
                  QStringLiteral("0/") + engine->DokTyypKood());
    }
}

} // namespace
} // namespace zq::test
