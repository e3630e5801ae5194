// The declaration file: its name, where it goes, an empty list, the file
// written whole or not at all, and the same bytes under a decimal-comma
// locale.
#include "core/util/error.h"
#include "tests/finance/tax/noted_file_chooser.h"
#include "tests/finance/tax/vd_fixture.h"

#include <QDir>
#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>

namespace zq::test {
namespace {

using zq::tax::TdmVDAru;

// One partner and two sales, both in March 2025, so April and May start without a row. The amounts
// are a seven-digit one and one between -1 and 0, where a group separator, a decimal comma or a
// dropped leading zero would show in the bytes.
class VdFail : public VdTest {
protected:
    void SetUp() override {
        VdTest::SetUp();
        addPartner(901, QStringLiteral("Baltic Trade"), QStringLiteral("SIA"), QStringLiteral("LV"),
                   QStringLiteral("LV40003123456"));
        addSale(9001, QDate(2025, 3, 10), QStringLiteral("Baltic Trade SIA"), QStringLiteral("4010"),
                QStringLiteral("1234567.89"));
        addSale(9002, QDate(2025, 3, 11), QStringLiteral("Baltic Trade SIA"), QStringLiteral("4020"),
                QStringLiteral("-0.50"));
    }
    QStringList entriesOf(const QString& dir) {
        // Hidden entries are listed too, so a temporary file with a leading dot would count as
        // left behind.
        return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

// The code is trimmed on both sides and the month padded: 3 becomes "03", while 11 stays as it is.
TEST(VdFailiNimi, CompanyCodeYearAndTwoDigitMonth) {
    EXPECT_EQ(TdmVDAru::FailiNimi(QStringLiteral("FIRMA1"), 2021, 3),
              QStringLiteral("VD-FIRMA1-2021-03.xml"));
    EXPECT_EQ(TdmVDAru::FailiNimi(QStringLiteral(" FIRMA1  "), 2021, 11),
              QStringLiteral("VD-FIRMA1-2021-11.xml"));
}

TEST_F(VdFail, AnEmptyListWritesNothing) {
    calculate(2025, 4);
    const QString path = folder.file(QStringLiteral("vd.xml"));
    EXPECT_FALSE(vd->SalvestaFaili(path));
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Tühi aruanne")});
    EXPECT_FALSE(QFile::exists(path));

    // A month of problem rows only is no empty list: its file has no rows.
    addSale(9003, QDate(2025, 5, 2), QStringLiteral("Tundmatu Klient"), QStringLiteral("4010"),
            QStringLiteral("10"));
    // The same object is calculated again, and the message list is then compared whole: still the
    // one text from April, so the save for May added none.
    calculate(2025, 5);
    EXPECT_TRUE(vd->SalvestaFaili(path));
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Tühi aruanne")});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("<aruandeRead/>"));
}

TEST_F(VdFail, TheFileIsTheDeclarationInUtf8WithoutAByteOrderMark) {
    calculate(2025, 3);
    const QString path = folder.file(QStringLiteral("VD-DEMO-2025-03.xml"));
    ASSERT_TRUE(vd->SalvestaFaili(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // A byte order mark would stand before "<?xml", so this start rules it out.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"))
        << bytes.left(60).toStdString();
    expectGoldenBytes(QStringLiteral("vd_suur_summa.xml"), bytes);
}

TEST_F(VdFail, AmountsAreWrittenTheSameUnderADecimalCommaLocale) {
    const QLocale saved;
    // Copied into a string, because the buffer setlocale returns may be overwritten by the next
    // call.
    const std::string savedC = std::setlocale(LC_ALL, nullptr);
    QLocale::setDefault(QLocale(QLocale::Estonian, QLocale::Estonia));
    // Without that locale on the system the call returns null and changes nothing; the Qt default
    // set above still applies.
    std::setlocale(LC_ALL, "et_EE.UTF-8"); // where the system has it
    calculate(2025, 3);
    const QByteArray bytes = vd->BuildXml();
    // Both locales go back before the checks, so a failed comparison does not carry the comma into
    // later tests.
    QLocale::setDefault(saved);
    std::setlocale(LC_ALL, savedC.c_str());
    // Shows that Qt's Estonian locale does use a comma; with a point there the comparison below
    // would prove nothing.
    EXPECT_EQ(QLocale(QLocale::Estonian, QLocale::Estonia).decimalPoint(), QStringLiteral(","));
    expectGoldenBytes(QStringLiteral("vd_suur_summa.xml"), bytes);
}

TEST_F(VdFail, AFailedWriteLeavesNoFile) {
    calculate(2025, 3);
    // A folder that does not exist.
    const QString missing = folder.file(QStringLiteral("puudub/VD.xml"));
    EXPECT_THROW(vd->SalvestaFaili(missing), zq::util::EZQError);
    EXPECT_FALSE(QFile::exists(missing));
    // The name is taken by a folder: nothing is left beside it either.
    const QString dir = folder.file(QStringLiteral("valjund"));
    // mkpath makes "VD.xml" itself a folder, so its parent is there and writable and only the name
    // is in the way.
    ASSERT_TRUE(QDir().mkpath(dir + QStringLiteral("/VD.xml")));
    try {
        vd->SalvestaFaili(dir + QStringLiteral("/VD.xml"));
        FAIL() << "no error";
    } catch (const zq::util::EZQError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Faili '") + dir)) << e.message().toStdString();
    }
    // The folder still holds its one entry, so an attempt through a temporary file would have to
    // clean up after itself.
    EXPECT_EQ(entriesOf(dir), QStringList{QStringLiteral("VD.xml")});
    EXPECT_TRUE(QFileInfo(dir + QStringLiteral("/VD.xml")).isDir());
}

TEST_F(VdFail, WithoutANameTheCallerChoosesTheFile) {
    calculate(2025, 3);
    // Nobody to ask: nothing is written.
    EXPECT_FALSE(vd->SalvestaFaili(QString()));
    TNotedFileChooser cancelling;
    {
        // The chooser is lent only while this object lives, hence the inner block. It is declared
        // after the chooser and so is destroyed before it.
        zq::tax::TAruandeFailiValikScope lend(*vd, cancelling);
        EXPECT_FALSE(vd->SalvestaFaili(QString()));
    }
    EXPECT_EQ(cancelling.name, QStringLiteral("VD-DEMO-2025-03.xml"));
    // The scope gone, nobody is asked again.
    EXPECT_FALSE(vd->SalvestaFaili(QString()));
    // Three calls without a name, yet one question: those before and after the scope never reached
    // the chooser.
    EXPECT_EQ(cancelling.asked, 1);

    const QString path = folder.file(QStringLiteral("valitud.xml"));
    TNotedFileChooser chooser;
    chooser.answer = path;
    zq::tax::TAruandeFailiValikScope lend(*vd, chooser);
    EXPECT_TRUE(vd->SalvestaFaili(QString()));
    EXPECT_TRUE(QFile::exists(path));
    // Filtered by the stem, since the folder may hold other things; a leftover with "valitud" in
    // its name would make the list longer.
    EXPECT_EQ(entriesOf(folder.path()).filter(QStringLiteral("valitud")),
              QStringList{QStringLiteral("valitud.xml")});
}

} // namespace
} // namespace zq::test
