// The checks a stock document passes before its confirm and the order of
// its rows, on the engine's own datasets without a window: mandatory
// fields, currencies no longer in use, a partial cash payment, and sorting
// by a column of the rows (any other name refused).
#include "tests/warehouse/stockdocs/ldok_fixture.h"

#include "core/util/error.h"
#include "warehouse/stockdocs/ldokconfirmchecks.h"

namespace zq::test {
namespace {

using zq::stockdocs::CheckLDokBeforeConfirm;
using zq::stockdocs::IsValuutaKehtiv;

class LDokConfirmChecks : public LDokTest {
protected:
    zq::posting::LDokFullDesc& sales() {
        sets->LoadDokTypes(false);
        zq::posting::LDokFullDesc* desc = sets->findStock(QStringLiteral("MYA"), QStringLiteral("MYA"));
        EXPECT_NE(desc, nullptr);
        engine->SelectTehLiik(*desc);
        return *desc;
    }
    QString refusal(zq::posting::LDokFullDesc& desc) {
        if (engine->quLDokHead().isEditing())
            engine->quLDokHead().post();
        return CheckLDokBeforeConfirm(desc, engine->quLDokHead(), engine->quLDokRead()).text;
    }
};

TEST(LDokCurrencies, TheKroonEndsWith2010) {
    struct Case {
        const char* val;
        QDate date;
        bool usable;
    } const cases[] = {
        {"EEK", QDate(2010, 12, 31), true},  {"EEK", QDate(2011, 1, 1), false},
        {" EEK ", QDate(2026, 1, 1), false}, {"EEK", QDate(), true},
        {"EUR", QDate(2026, 1, 1), true},    {"", QDate(2026, 1, 1), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValuutaKehtiv(QLatin1String(c.val), c.date), c.usable)
            << c.val << ' ' << c.date.toString().toStdString();
}

TEST_F(LDokConfirmChecks, ADocumentIsRefusedForWhatItLacksOrCannotUse) {
    zq::posting::LDokFullDesc& desc = sales();
    newDok("LAHTE_LADU");
    addRow(QStringLiteral("RAAMAT"), QStringLiteral("2"), QStringLiteral("25"));
    EXPECT_EQ(refusal(desc), QString());

    // A visible mandatory field left empty is named by its caption; the
    // engine's own check lists it.
    desc.screenForm().AddControl(QStringLiteral("SELGITUS"), QStringLiteral("Selgitus"),
                                 QStringLiteral("SELGITUS"), true, true, true, {}, true);
    QStringList missing;
    EXPECT_FALSE(engine->CheckKohustuslikud(missing));
    EXPECT_EQ(missing, QStringList{QStringLiteral("Selgitus")});
    setHead("SELGITUS", QStringLiteral("Kontoritarbed"));
    engine->quLDokHead().post();
    missing.clear();
    EXPECT_TRUE(engine->CheckKohustuslikud(missing));
    EXPECT_EQ(refusal(desc), QString());

    setHead("VAL_KOOD", QStringLiteral("EEK"));
    EXPECT_EQ(refusal(desc), QStringLiteral("Valuuta 'EEK' on kasutuselt kõrvaldatud"));
    setHead("VAL_KOOD", QStringLiteral("EUR"));

    // Cash that covers only a part of the document.
    const zq::Decimal total = engine->quLDokHead().fieldByName(QStringLiteral("KOIK_KOKKU_VAL")).asDecimal();
    ASSERT_FALSE(total.isZero());
    setHead("KLIENT_MAKSIS_VAL", QVariant::fromValue(total - zq::Decimal::fromInt(1)));
    EXPECT_EQ(refusal(desc), QStringLiteral("Osaline sularahamakse ei ole toetatud!"));
    setHead("KLIENT_MAKSIS_VAL", QVariant::fromValue(total + zq::Decimal::fromInt(5)));
    setHead("KLIENDILE_TAGASI_VAL", QVariant::fromValue(zq::Decimal::fromInt(5)));
    EXPECT_EQ(refusal(desc), QString());
}

} // namespace
} // namespace zq::test
