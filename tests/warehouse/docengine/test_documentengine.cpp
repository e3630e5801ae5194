// Both document kinds through their shared base: where a posting problem is
// written decides whether it outlives the engine's transaction, and each
// kind names its own document class and open document.

#include "core/db/transaction.h"
#include "tests/warehouse/sales/rdok_fixture.h"
#include "warehouse/docengine/documentengine.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <functional>
#include <memory>

namespace zq::test {
namespace {

using zq::docengine::DocumentEngine;

// The cash fixture's company with its document types loaded; each kind
// makes its own engine.
class DocumentEngines : public RDokEngine {
protected:
    int problems(const QString& text) {
        return value(QStringLiteral("SELECT COUNT(*) FROM KONTER_PROB WHERE ERR_DESC = :T"),
                     {{QStringLiteral("T"), text}})
            .toInt();
    }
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
             auto made = std::make_unique<zq::sales::TdmRDokDesktop>(zq(), *otsija);
             sets->LoadDokTypes(false);
             zq::posting::RDokFullDesc* desc =
                 sets->cashSet().Find({QStringLiteral("KSO"), QStringLiteral("KSO"), 1});
             EXPECT_NE(desc, nullptr);
             if (desc)
                 made->SelectTehLiik(*desc);
             id = made->CreateDok(0);
             return std::unique_ptr<DocumentEngine>(std::move(made));
         },
         "R_DOK", "R_DOK_HEAD_ID", 1, true},
        {"ladu",
         [this](int& id) {
             auto made = std::make_unique<zq::stockdocs::TdmLDokDesktop>(zq(), *otsija);
             sets->LoadDokTypes(false);
             zq::posting::LDokFullDesc* desc = sets->findStock(QStringLiteral("MYA"), QStringLiteral("MYA"));
             EXPECT_NE(desc, nullptr);
             if (desc)
                 made->SelectTehLiik(*desc);
             id = made->CreateDok(0, QString());
             return std::unique_ptr<DocumentEngine>(std::move(made));
         },
         "L_DOK_HEAD", "L_DOK_HEAD_ID", 2, false},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        int id = 0;
        std::unique_ptr<DocumentEngine> kindEngine = kind.make(id);
        ASSERT_GT(id, 0);
        const QString rolledBack = QStringLiteral("Tagasi võetud ") + QLatin1String(kind.name);
        kindEngine->ReportProblem(rolledBack, 0);
        kindEngine->trKanne().rollback();
        EXPECT_EQ(problems(rolledBack), kind.outlivesRollback ? 1 : 0);

        ASSERT_EQ(kindEngine->OpenDok(id), 0);
        const QString kept = QStringLiteral("Alles ") + QLatin1String(kind.name);
        kindEngine->ReportProblem(kept, 1);
        ASSERT_EQ(kindEngine->CloseDok(), 0);
        const QString dokNr = value(QStringLiteral("SELECT DOK_NR FROM %1 WHERE %2 = :ID")
                                        .arg(QLatin1String(kind.head), QLatin1String(kind.idColumn)),
                                    {{QStringLiteral("ID"), id}})
                                  .toString();
        EXPECT_EQ(
            value(QStringLiteral("SELECT DOK_KLASS || '/' || DOK_ID || '/' || DOK_NR || '/' || IS_OK || "
                                 "'/' || TRIM(DOK_TYYP_KOOD) FROM KONTER_PROB WHERE ERR_DESC = :T"),
                  {{QStringLiteral("T"), kept}})
                .toString(),
            QStringLiteral("%1/%2/%3/1/%4").arg(kind.dokKlass).arg(id).arg(dokNr, kindEngine->DokTyypKood()));

        // With no document open the problem names the engine's type only.
        const QString closed = QStringLiteral("Suletud ") + QLatin1String(kind.name);
        kindEngine->ReportProblem(closed, 0);
        if (kindEngine->trKanne().isActive())
            kindEngine->trKanne().commit();
        EXPECT_EQ(value(QStringLiteral("SELECT COALESCE(DOK_ID, 0) || '/' || TRIM(DOK_TYYP_KOOD) FROM "
                                       "KONTER_PROB WHERE ERR_DESC = :T"),
                        {{QStringLiteral("T"), closed}})
                      .toString(),
                  QStringLiteral("0/") + kindEngine->DokTyypKood());
    }
}

} // namespace
} // namespace zq::test
