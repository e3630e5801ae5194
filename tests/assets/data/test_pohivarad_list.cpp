// The asset list's columns as a user reads them: the depreciation principle
// by its name, the amounts in money with their cents.

#include "assets/data/pvaktidlist.h"

#include "core/db/decimal.h"
#include "core/db/memdataset.h"

#include <gtest/gtest.h>

namespace {

TEST(PohiVaradList, ThePrincipleReadsByItsNameAndTheAmountsInMoney) {
    zq::db::MemDataSet ds;
    zq::db::Field& ap = ds.addField(QStringLiteral("AP_KOOD"), zq::db::FieldType::VarChar, 10);
    ds.addField(QStringLiteral("AP_NIMI"), zq::db::FieldType::VarChar, 100);
    zq::db::Field& amort = ds.addField(QStringLiteral("ARV_AMORT_RAHA_K"), zq::db::FieldType::Numeric);
    amort.setScale(4);
    ds.open();
    const struct {
        const char* code;
        const char* name;
        qint64 amount; // in 1/10000
        const char* shownCode;
        const char* shownAmount;
    } rows[] = {
        // 576.986 depreciated: 576,99 with its cents.
        {"LIN", "Lineaarne", 5769860, "Lineaarne", "576,99"},
        // A code the register does not name shows as it is.
        {"RES", "", 12000000, "RES", "1 200,00"},
    };
    zq::assets::pohiVaradListiVeerud(ds);
    EXPECT_FALSE(ds.fieldByName(QStringLiteral("AP_NIMI")).isVisible());
    for (const auto& r : rows) {
        SCOPED_TRACE(r.code);
        ds.append();
        ds.setValue(QStringLiteral("AP_KOOD"), QString::fromLatin1(r.code));
        ds.setValue(QStringLiteral("AP_NIMI"), QString::fromLatin1(r.name));
        ds.setValue(QStringLiteral("ARV_AMORT_RAHA_K"), zq::Decimal(r.amount, 4).toVariant());
        ds.post();
        EXPECT_EQ(ap.displayText(), QString::fromLatin1(r.shownCode));
        EXPECT_EQ(ap.text(), QString::fromLatin1(r.code));
        EXPECT_EQ(amort.displayText().replace(QChar(0x00a0), u' '), QString::fromLatin1(r.shownAmount));
    }
}

} // namespace
