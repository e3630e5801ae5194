#pragma once

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "payroll/calc/palgadokseaded.h"
#include "payroll/calc/palgaepost.h"
#include "payroll/calc/toopalkfirma.h"
#include "tests/ledger/maindata/test_zqmaindata_finance_fixture.h"
#include "tests/support/schema_metadata.h"

namespace zq::test {

// The demo company opened by the main data module with the company payroll
// module, the documents' settings and their mail made after it, as the
// payroll program makes them.
class TooPalkFirmaTest : public ZQFinanceTest {
protected:
    void TearDown() override {
        palgaEpost.reset();
        palgaDokSeaded.reset();
        palk.reset();
        ZQFinanceTest::TearDown();
    }
    zq::payroll::TdmTooPalkFirma& openPalk() {
        open();
        palk = std::make_unique<zq::payroll::TdmTooPalkFirma>(zq());
        palgaDokSeaded = std::make_unique<zq::payroll::dokseaded::TPalgaDokSeaded>(zq());
        palgaEpost = std::make_unique<zq::payroll::epost::TPalgaEpost>(zq());
        return *palk;
    }
    zq::db::QueryDataSet& opened(const char* name) {
        zq::db::QueryDataSet& ds = palk->dataSet(name);
        if (!ds.isActive())
            ds.open();
        return ds;
    }
    zq::db::Field& field(zq::db::DataSet& ds, const char* name) {
        return ds.fieldByName(QString::fromLatin1(name));
    }
    // The demo person's id by personal code.
    int isikId(const char* isikukood) {
        return value(QStringLiteral("SELECT ISIK_ID FROM ISIK WHERE ISIKUKOOD = :K"),
                     {{QStringLiteral("K"), QString::fromLatin1(isikukood)}})
            .toInt();
    }
    void kinnita(int perId, bool on) {
        exec({QStringLiteral("EXECUTE PROCEDURE PALGA_PER_KINNITA :P, :K")},
             {{QStringLiteral("P"), perId}, {QStringLiteral("K"), on ? 1 : 0}});
    }

    // Takes out the December parts the demo's piece workers typed in, of
    // the persons given, for a test whose December piecework is its own.
    void ilmaDemoDetsembriDetailideta(std::initializer_list<int> iKIds) {
        QStringList ids;
        for (int id : iKIds)
            ids << QString::number(id);
        exec({QStringLiteral("DELETE FROM TEHTUD_TOOYHIKUID WHERE P_PER_ID = 2 AND TOO_YHIK_KOOD = 'DETAIL' "
                             "AND COALESCE(TOOTEST, 0) = 0 AND I_K_ID IN (%1)")
                  .arg(ids.join(u','))});
    }

    // The rows of a statement, each as its columns (trimmed) joined by sep.
    QStringList rows(const QString& sql, QChar sep = u'|') { return selectRows(sysFirma, sql, sep); }

    std::unique_ptr<zq::payroll::TdmTooPalkFirma> palk;
    std::unique_ptr<zq::payroll::dokseaded::TPalgaDokSeaded> palgaDokSeaded;
    std::unique_ptr<zq::payroll::epost::TPalgaEpost> palgaEpost;
};

} // namespace zq::test
