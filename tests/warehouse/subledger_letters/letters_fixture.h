/*
 * Runs the reminder letter generator on debts and receipts that a test writes itself, in a demo
 * company emptied of its own. SetUp builds the generator with the fixture passed in twice, so a
 * run calls back into MakeLDokEngine for document engines and into ShowPreview for the user's
 * choice. A test writes its rows with debt, pay and kind, may set preview to choose another
 * answer, and then calls generate. What the preview was shown is left in previewKinds and listed,
 * and letters counts the letter rows in the database.
 */
#pragma once

#include "core/db/querydataset.h"
#include "tests/warehouse/stockdocs/ldok_fixture.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/subledger_letters/dmlresmeeldetuletused.h"
#include "warehouse/subledger_letters/dmlresproblmemo.h"
#include "warehouse/subledger_letters/mkldokengines.h"

namespace zq::test {

// The demo company with a clean sub-ledger: debts and receipts of the test
// are written straight into the tables, splits between them; the letters
// are generated through the module as the program does it, the preview
// answered by the test. The fixture is the letters' engine maker and the
// generation's preview.
class LettersTest : public LDokTest,
                    public zq::warehouse::TMkLDokEngines,
                    public zq::warehouse::TMkGenPreview {
protected:
    void SetUp() override {
        LDokTest::SetUp();
        // The order matters: splits name a receipt and a debt by id, so they go before both.
        // Clearing VOLA_SEIS_KOOD keeps a debt status from the demo data from reaching a test.
        execAsOwner(sysFirma,
                    {QStringLiteral("DELETE FROM RES_MK_HEAD"), QStringLiteral("DELETE FROM RES_JAGUNEMINE"),
                     QStringLiteral("DELETE FROM RES_LAEK"), QStringLiteral("DELETE FROM RES_VOLAD"),
                     QStringLiteral("DELETE FROM RES_MK_LIIGID"),
                     QStringLiteral("UPDATE PARTNER SET VOLA_SEIS_KOOD = NULL")});
        const QVariant a = value(QStringLiteral("SELECT MIN(PART_ID) FROM PARTNER"));
        // The next higher id after partA, so the two partners differ. If the table had no second
        // partner, MIN would give null and partB would be 0.
        const QVariant b =
            value(QStringLiteral("SELECT MIN(PART_ID) FROM PARTNER WHERE PART_ID > :A"), {{"A", a}});
        partA = a.toInt();
        partB = b.toInt();
        sets->LoadDokTypes(false);
        // Built before the generator, which is given a reference to it.
        otsijaLadu = std::make_unique<zq::warehouse::TdmOtsijaLadu>(zq(), *engineLadu);
        gen = std::make_unique<zq::warehouse::TdmLResMeeldetuletused>(zq(), *otsijaLadu, this, this);
    }
    // The caller owns the engine, but the engine is handed plain pointers to the fixture's
    // engineLadu and sets, so it must not be used after TearDown.
    std::unique_ptr<zq::stockdocs::TdmLDokDesktop> MakeLDokEngine() override {
        auto e = std::make_unique<zq::stockdocs::TdmLDokDesktop>(zq(), *otsija);
        e->SetLaduMainData(engineLadu.get());
        e->SetDokDescSets(sets.get());
        return e;
    }
    // Stands in for the preview window. It notes the partner of each listed row, in list order and
    // with repeats, and then lets the test's preview function answer; without one, the answer is
    // KoostaKoik. Each call overwrites what the last one noted.
    zq::warehouse::TMkGenValik ShowPreview(zq::warehouse::TdmLResMeeldetuletused& g,
                                           const QStringList& kinds) override {
        previewKinds = kinds;
        listed.clear();
        zq::db::QueryDataSet& ds = g.quOtsiLResProbl();
        for (ds.first(); !ds.eof(); ds.next())
            listed << ds.value(QStringLiteral("PART_ID")).toInt();
        // The loop ends past the last row, so the list is put back on its first row before the
        // test's function or the generator uses it.
        ds.first();
        return preview ? preview(g) : zq::warehouse::TMkGenValik::KoostaKoik;
    }
    void TearDown() override {
        // Released in the reverse order of SetUp, and before the base class takes down what both
        // were built on.
        gen.reset();
        otsijaLadu.reset();
        LDokTest::TearDown();
    }
    // A sales debt of the partner, due on the date, with its amount.
    int debt(int partId, const QDate& due, const char* summa, const char* val = "EUR",
             const QDate& dok = {}) {
        // The id is drawn first because it is also written as the document number and returned to
        // the test. Without a valid dok the document is dated 14 days before the due date: due on
        // 30 June, dated 16 June.
        const int id = value(QStringLiteral("SELECT NEXT VALUE FOR RES_V_ID_GEN FROM RDB$DATABASE")).toInt();
        execAsOwner(sysFirma,
                    {QStringLiteral(
                        "INSERT INTO RES_VOLAD (RES_V_ID, PART_ID, RES_OPT, DOK_KUUP, RES_KUUP, VAL_KOOD, "
                        "DOK_SUMMA, KAETUD, ALUSDOK_LIIK, ALUSDOK_ID, DOK_TEG_NR, DOK_TEG_NIMI) VALUES "
                        "(:ID, :P, 2, :DOK, :DUE, :VAL, :S, 0, 0, 0, :NR, 'Arve')")},
                    {{"ID", id},
                     {"P", partId},
                     {"DOK", dok.isValid() ? dok : due.addDays(-14)},
                     {"DUE", due},
                     {"VAL", QString::fromLatin1(val)},
                     {"S", zq::Decimal::fromString(QString::fromLatin1(summa)).toVariant()},
                     {"NR", QString::number(id)}});
        return id;
    }
    // A receipt of the partner on the date, split onto the debt.
    void pay(int partId, int debtId, const QDate& on, const char* summa) {
        // The receipt is in EUR and the split puts the same number on both sides, so this suits
        // debts in EUR. The receipt is inserted before the split that names it.
        const int id =
            value(QStringLiteral("SELECT NEXT VALUE FOR RES_LAEK_ID_GEN FROM RDB$DATABASE")).toInt();
        const QVariant s = zq::Decimal::fromString(QString::fromLatin1(summa)).toVariant();
        execAsOwner(sysFirma,
                    {QStringLiteral(
                         "INSERT INTO RES_LAEK (RES_LAEK_ID, PART_ID, RES_OPT, DOK_KUUP, RES_KUUP, VAL_KOOD, "
                         "DOK_SUMMA, ALUSDOK_LIIK, ALUSDOK_ID) VALUES (:ID, :P, 4, :D, :D, 'EUR', :S, 0, 0)"),
                     QStringLiteral(
                         "INSERT INTO RES_JAGUNEMINE (RES_V_ID, RES_LAEK_ID, KATTEKS_SUMMA, KASUTATUD_SUMMA) "
                         "VALUES (:V, :ID, :S, :S)")},
                    {{"ID", id}, {"P", partId}, {"D", on}, {"S", s}, {"V", debtId}});
    }
    // The code serves as both id and name. A null tehLiik or art is stored as NULL, not as an
    // empty text.
    void kind(const char* code, const char* tehLiik = nullptr, const char* art = nullptr) {
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO RES_MK_LIIGID (RES_MK_LIIGID_ID, RES_MK_LIIGID_NIMI, TEH_LIIK_KOOD, "
                            "ART_ID, TEKST_ARVEL) VALUES (:K, :K, :T, :A, 'Meeldetuletuse tasu')")},
            {{"K", QString::fromLatin1(code)},
             {"T", tehLiik ? QVariant(QString::fromLatin1(tehLiik)) : QVariant()},
             {"A", art ? QVariant(QString::fromLatin1(art)) : QVariant()}});
    }
    // Returns the generator's own result. The value it passes back through its pointer goes to r
    // when given; that starts at -99, so a test can tell when the generator never set it.
    int generate(const QDate& kuup, int paevi = 0, int partId = 0, int* r = nullptr) {
        int out = -99;
        const int n =
            gen->GenerateMeeldetuletused(paevi, 0, &out, partId, zq::Decimal(), zq::Decimal(), kuup);
        if (r)
            *r = out;
        return n;
    }
    int letters() { return value(QStringLiteral("SELECT COUNT(*) FROM RES_MK_HEAD")).toInt(); }

    int partA = 0, partB = 0;
    std::unique_ptr<zq::warehouse::TdmOtsijaLadu> otsijaLadu;
    std::unique_ptr<zq::warehouse::TdmLResMeeldetuletused> gen;
    // Empty by default. It is given the generator itself, so a test can look into the listed rows
    // before it answers.
    std::function<zq::warehouse::TMkGenValik(zq::warehouse::TdmLResMeeldetuletused&)> preview;
    QStringList previewKinds;
    QList<int> listed;
};

} // namespace zq::test
