// Bands over datasets of the data layer: the adapter walks the dataset's own
// cursor, so details follow their master as they do on screen.
#include "report_test_util.h"

#include "core/db/datasource.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/util/error.h"
#include "ui/report/datasetsource.h"

#include <gtest/gtest.h>

using namespace zq::util;

using namespace zq::report;
using zq::Decimal;
using zq::db::FieldType;
using zq::db::MemDataSet;

namespace {

// Two linked in-memory datasets, accounts as master and entries as detail. Account 1000 gets two
// entries, 1100 none and 2000 one, so the tests meet a master row without details between two that
// have some.
class DataSetReport : public ::testing::Test {
protected:
    void SetUp() override {
        accounts.setObjectName(QStringLiteral("quKontod"));
        accounts.addField(QStringLiteral("KONTO_NR"), FieldType::VarChar, 10);
        accounts.addField(QStringLiteral("KONTO_NIMI"), FieldType::VarChar, 40);
        accounts.open();
        // Only the first element spells out std::pair; the braced ones after it take their type
        // from it.
        for (const auto& [nr, name] : {std::pair{"1000", "Kassa"}, {"1100", "Pank"}, {"2000", "Võlad"}}) {
            accounts.append();
            accounts.setValue(QStringLiteral("KONTO_NR"), QString::fromLatin1(nr));
            accounts.setValue(QStringLiteral("KONTO_NIMI"), QString::fromUtf8(name));
            accounts.post();
        }
        // Appending left the cursor on the last account. Account 1000 has to be current before the
        // linked entries are opened and filled below.
        accounts.first();
        entries.setObjectName(QStringLiteral("quKanded"));
        entries.addField(QStringLiteral("KONTO_NR"), FieldType::VarChar, 10);
        entries.addField(QStringLiteral("D_SUM"), FieldType::Numeric).setScale(2);
        entries.fieldByName(QStringLiteral("D_SUM")).setDisplayFormat(QStringLiteral("#,##0.00"));
        entries.addField(QStringLiteral("SELGITUS"), FieldType::VarChar, 60);
        // Changes the text only when it is asked for display, so quotes around «sisse» in the
        // output prove that the band prints the display text and not the stored value.
        entries.fieldByName(QStringLiteral("SELGITUS")).onGetText = [](zq::db::Field& f, QString& text,
                                                                       bool display) {
            if (display)
                text = QStringLiteral("«") + f.asString() + QStringLiteral("»");
        };
        // The link by KONTO_NR is set up before the open, so the entries are bound to the current
        // account from the start.
        entries.setMasterSource(&masterLink);
        entries.setMasterFields(QStringLiteral("KONTO_NR"));
        entries.setDetailFields(QStringLiteral("KONTO_NR"));
        entries.open();
        addEntry("1000", 123456, "sisse");
        addEntry("1000", 50, "välja");
        // The master moves to account 2000 before that account's entry is added, which keeps the
        // new row within the linked range. Afterwards it goes back to the first row, where the
        // tests expect it.
        accounts.locate(QStringLiteral("KONTO_NR"), QStringLiteral("2000"));
        addEntry("2000", 999, "tasu");
        accounts.first();
    }
    void addEntry(const char* account, qint64 cents, const char* text) {
        entries.append();
        entries.setValue(QStringLiteral("KONTO_NR"), QString::fromLatin1(account));
        // The amount comes in cents: 123456 at scale 2 is stored as the exact decimal 1234.56.
        entries.setValue(QStringLiteral("D_SUM"), Decimal(cents, 2).toVariant());
        entries.setValue(QStringLiteral("SELGITUS"), QString::fromUtf8(text));
        entries.post();
    }

    MemDataSet accounts;
    // Member order matters: the link is given the address of accounts, and entries the address of
    // the link, so they are destroyed in the reverse order, entries first.
    zq::db::DataSource masterLink{&accounts};
    MemDataSet entries;
};

// The sub-detail has no filter of its own. As the report steps through the accounts, the linked
// dataset shows only the entries of the current one, and those are the rows the band prints.
TEST_F(DataSetReport, SubDetailFollowsTheMasterDatasetsRows) {
    DataSetSource accountSource(accounts);
    DataSetSource entrySource(entries);
    EXPECT_EQ(accountSource.name(), QStringLiteral("quKontod"));
    Report report;
    report.setDataSource(&accountSource);
    ReportBand* detail = report.addBand(BandType::Detail);
    detail->addExpression(QStringLiteral("KONTO_NR + ' ' + KONTO_NIMI"), QRectF(0, 0, 50, 5));
    ReportSubDetail* sub = report.addSubDetail(QStringLiteral("sbKanded"));
    sub->setDataSource(&entrySource);
    sub->addDBText(&entrySource, QStringLiteral("D_SUM"), QRectF(0, 0, 30, 5));
    sub->addDBText(&entrySource, QStringLiteral("SELGITUS"), QRectF(30, 0, 30, 5));
    ReportBand* footer = report.addBand(BandType::GroupFooter);
    // Resetting after each print makes this a sum per account: 1234.56 + 0.50 = 1235.06, then 9.99
    // alone. Its format has no thousands separator, which tells its text apart from the summary's.
    auto* sum = footer->addExpression(QStringLiteral("SUM(quKanded.D_SUM)"), QRectF(0, 0, 30, 5),
                                      QStringLiteral("0.00"));
    sum->setMaster(sub);
    sum->setResetAfterPrint(true);
    sub->setFooterBand(footer);
    // Bound to the sub-detail by name instead of by pointer, and never reset, so it runs over all
    // accounts: 1235.06 + 9.99 = 1245.05.
    report.addBand(BandType::Summary)
        ->addExpression(QStringLiteral("SUM(quKanded.D_SUM)"), QRectF(0, 0, 30, 5),
                        QStringLiteral("#,##0.00"))
        ->setMasterName(QStringLiteral("sbKanded"));

    // Account 1100 has no entries, so neither a sub-detail row nor a footer sum stands between its
    // name and the next account.
    EXPECT_EQ(
        allTexts(*report.prepare()),
        QStringList({QStringLiteral("1000 Kassa"), QStringLiteral("1 234,56"), QStringLiteral("«sisse»"),
                     QStringLiteral("0,50"), QStringLiteral("«välja»"), QStringLiteral("1235,06"),
                     QStringLiteral("1100 Pank"), QStringLiteral("2000 Võlad"), QStringLiteral("9,99"),
                     QStringLiteral("«tasu»"), QStringLiteral("9,99"), QStringLiteral("1 245,05")}));
}

TEST_F(DataSetReport, ClosedDatasetOpensAndAGoneOneFails) {
    DataSetSource accountSource(accounts);
    EXPECT_EQ(accountSource.recordCountHint(), 3);
    // Field names are found regardless of case, and a name the dataset lacks gives a null value
    // instead of an exception.
    EXPECT_EQ(accountSource.value(QStringLiteral("konto_nimi")).toString(), QStringLiteral("Kassa"));
    EXPECT_FALSE(accountSource.hasField(QStringLiteral("POLE")));
    EXPECT_TRUE(accountSource.value(QStringLiteral("POLE")).isNull());

    auto closed = std::make_unique<MemDataSet>();
    closed->setObjectName(QStringLiteral("quAjutine"));
    closed->addField(QStringLiteral("NR"), FieldType::Integer);
    DataSetSource closedSource(*closed);
    // A hint of -1 means the count is not known because the dataset is closed; once first() has
    // opened it, the empty dataset reports 0. Until then a closed source already counts as being
    // at its end.
    EXPECT_EQ(closedSource.recordCountHint(), -1);
    EXPECT_TRUE(closedSource.eof());
    closedSource.first();
    EXPECT_TRUE(closed->isActive());
    EXPECT_TRUE(closedSource.eof());
    EXPECT_EQ(closedSource.recordCountHint(), 0);
    EXPECT_TRUE(closedSource.value(QStringLiteral("NR")).isNull());
    // The source does not own its dataset. It has to notice that the dataset is gone and raise an
    // error, not reach into freed memory.
    closed.reset();
    EXPECT_THROW(closedSource.first(), EZQError);
}

} // namespace
