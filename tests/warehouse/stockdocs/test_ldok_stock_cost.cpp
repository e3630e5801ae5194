// A sales invoice whose posting description takes the cost of its goods
// by "$LAO_SOETUS_S_RIDA": the stock-document engine answers the row, the
// warehouse and the date; the cost is posted with the confirm, and goods
// dated before they came into stock are warned about while the entry is
// still written.

#include "tests/warehouse/stockdocs/ldok_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

class LDokStockCost : public LDokTest {
protected:
    // The receivable against sales of the rows' total, and the cost of the
    // row's goods from the warehouse they leave.
    void storeCostDescription() {
        using zq::util::VarData;
        zq::autopost::ContDesc desc;
        desc.Name = QStringLiteral("Laomüük soetusega");
        auto* header = new zq::autopost::ContVarGroup(QStringLiteral("HEADER_GROUP"));
        desc.Groups.Add(header);
        auto* rows = new zq::autopost::ContVarGroup(QStringLiteral("ARVE_READ"));
        desc.Groups.Add(rows);
        const auto add = [](zq::autopost::ContVarGroup* group, const char* name, int type) {
            auto* var = new zq::autopost::ContVariableDesc;
            var->VarName = QLatin1String(name);
            var->VarLabel = var->VarName;
            var->DataType = type;
            group->Variables.Add(var);
        };
        add(header, "DOK_KUUP", int(VarData::Date));
        add(header, "DOK_NR", int(VarData::String));
        add(rows, "RIDA_KOKKU_VAL", int(VarData::Double));
        add(rows, "RIDA_ART_ID", int(VarData::String));
        add(rows, "RIDA_KOGUS", int(VarData::Double));
        add(rows, "RIDA_LAHTE_LADU", int(VarData::Int));
        // The cost once per row; a row without one (NULL: a warning was
        // shown) writes no cost lines.
        auto* soetus = new zq::autopost::ContVariableDesc;
        soetus->VarName = QStringLiteral("SOETUS");
        soetus->VarLabel = soetus->VarName;
        soetus->DataType = int(VarData::Double);
        soetus->Hidden = true;
        soetus->DefaultValue =
            QStringLiteral("$LAO_SOETUS_S_RIDA(RIDA_ART_ID; RIDA_LAHTE_LADU; DOK_KUUP; RIDA_KOGUS)");
        rows->Variables.Add(soetus);
        const QString cost = QStringLiteral("SOETUS");
        const struct {
            const char *name, *konto;
            bool debit;
            QString summa;
        } lines[] = {{"NOUE", "1200", true, QStringLiteral("RIDA_KOKKU_VAL")},
                     {"TULU", "4000", false, QStringLiteral("RIDA_KOKKU_VAL")},
                     {"KULU", "5000", true, cost},
                     {"KAUP", "1400", false, cost}};
        for (const auto& l : lines) {
            zq::autopost::TRowDesc& d = *rows->Rows.Get(rows->NewRow(-1));
            d.ReaNimi = QLatin1String(l.name);
            d.Konto = QLatin1String(l.konto);
            (l.debit ? d.DSumma : d.KSumma) = l.summa;
            if (l.summa == cost)
                d.UseCond = QStringLiteral("SOETUS <> 0");
        }
        desc.Header.KandeKuupVar = QStringLiteral("DOK_KUUP");
        desc.Header.DokKuupVar = QStringLiteral("DOK_KUUP");
        desc.Header.DefVal = QStringLiteral("EUR");
        desc.Header.KandeSelgitus = QStringLiteral("Laomüük <#DOK_NR#>");
        desc.Header.DokTegNrVar = QStringLiteral("DOK_NR");
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        desc.SaveToStream(buffer);
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI, KONT_SISU) VALUES (51, "
                            "'Laomüük soetusega', :SISU)"),
             QStringLiteral("UPDATE TEH_LIIK SET KONT_ID = 51, KONT_OMA = 2 WHERE TEH_LIIK_KOOD = 'MYA'")},
            {{QStringLiteral("SISU"), buffer.data()}});
    }
    QString entryOf(int id) {
        return value(QStringLiteral("SELECT LIST(X, ' ') FROM (SELECT R.KONTO_NR || ':' || "
                                    "CAST(COALESCE(R.D_SUM, 0) - COALESCE(R.K_SUM, 0) AS NUMERIC(18,2)) AS X "
                                    "FROM L_DOK_HEAD H JOIN KANDE_READ R ON R.HEAD_ID = H.KANDE_HEAD_ID "
                                    "WHERE H.L_DOK_HEAD_ID = :ID ORDER BY R.REA_ID)"),
                     {{QStringLiteral("ID"), id}})
            .toString();
    }
};

TEST_F(LDokStockCost, TheSaleCarriesItsCostAndGoodsNotYetInStockAreWarnedAbout) {
    // 4 received on 05.03 at 10 each, after the demo's stocktaking acts
    // counted it; the demo has no other stock of it.
    selectType("SL");
    newDok("SIHT_LADU");
    setHead("DOK_KUUP", QDate(2026, 3, 5));
    engine->quLDokHead().post();
    addRow(QStringLiteral("RAAMAT"), QStringLiteral("4"), QStringLiteral("10"));
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    engine->CloseDok();
    storeCostDescription();

    const struct {
        const char* name;
        QDate date;
        const char* kogus;
        const char* entry;
        const char* warning;
    } cases[] = {
        {"the whole stock sold: no shortage of itself", QDate(2026, 3, 10), "4",
         "1200:100.00 4000:-100.00 5000:40.00 1400:-40.00", ""},
        {"sold before it came: warned, the cost left out", QDate(2026, 3, 2), "1", "1200:25.00 4000:-25.00",
         "Müügikogus suurem laojäägist\nArtikkel RAAMAT: 'Raamatupidamise käsiraamat'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.date < QDate(2026, 3, 5)) {
            // Stock back for the confirm, dated later than the sale.
            selectType("SL");
            newDok("SIHT_LADU");
            setHead("DOK_KUUP", QDate(2026, 3, 20));
            engine->quLDokHead().post();
            addRow(QStringLiteral("RAAMAT"), QStringLiteral("1"), QStringLiteral("10"));
            ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
            engine->CloseDok();
        }
        selectType("MYA");
        const int before = int(dialogs.Messages().size());
        const int id = newDok("LAHTE_LADU");
        setHead("DOK_KUUP", c.date);
        engine->quLDokHead().post();
        addRow(QStringLiteral("RAAMAT"), QLatin1String(c.kogus), QStringLiteral("25"));
        ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString()
                                        << dialogs.Messages().join(QStringLiteral(" | ")).toStdString();
        engine->CloseDok();
        EXPECT_EQ(entryOf(id).toStdString(), c.entry);
        const QStringList shown = dialogs.Messages().mid(before);
        EXPECT_EQ(shown.join(QStringLiteral(" | ")).toStdString(), c.warning);
    }
}

} // namespace
} // namespace zq::test
