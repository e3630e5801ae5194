// While a program runs, what Qt formats by itself reads Estonian: the
// default locale is Estonian and a date edit shows the programs' one date
// format; afterwards the locale is what it was.

#include "ui/framework/program_locale.h"

#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Both ends set the C locale, so each test starts from a known default and leaves nothing behind
// for the others.
class ProgramLocale : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(ProgramLocale, DateEditsShowTheOneDateFormat) {
    // Day and month differ, so a text with the two swapped would be noticed.
    const QDate date(2027, 1, 2);
    {
        // Lasts until the closing brace. The edits are declared after it and so are gone before
        // the old locale returns.
        const zq::ui::TProgramLocaleScope scope;
        EXPECT_EQ(QLocale().language(), QLocale::Estonian);
        QDateEdit plain(date);
        plain.show();
        EXPECT_EQ(plain.displayFormat(), QStringLiteral("dd.MM.yyyy"));
        EXPECT_EQ(plain.text(), QStringLiteral("02.01.2027"));
        // A window's own choice stays.
        QDateEdit own(date);
        // Set before the edit is shown, because showing must not replace a format the window
        // chose.
        own.setDisplayFormat(QStringLiteral("MM.yyyy"));
        own.show();
        EXPECT_EQ(own.text(), QStringLiteral("01.2027"));
        // Qt's own texts of a month read Estonian too.
        EXPECT_EQ(QLocale().toString(date, QStringLiteral("d MMM yyyy")),
                  QLocale(QLocale::Estonian).toString(date, QStringLiteral("d MMM yyyy")));
        // "Jan" is the English short name, which the C locale would give.
        EXPECT_FALSE(QLocale().toString(date, QStringLiteral("MMM")).contains(QStringLiteral("Jan")));
    }
    EXPECT_EQ(QLocale(), QLocale::c()) << "the locale the scope found is back";
    QDateEdit after(date);
    after.show();
    EXPECT_NE(after.text(), QString()) << "a date edit after the scope is left to Qt";
}

TEST_F(ProgramLocale, AFileDialogsModifiedColumnReadsTheOneDateFormat) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The only file in the folder, so row 0 of the view must be this one.
    QFile file(dir.filePath(QStringLiteral("arve.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1");
    file.close();
    // Taken after the file is closed, since writing changes its time.
    const QString expected = QFileInfo(file).lastModified().toString(QStringLiteral("dd.MM.yyyy")) + u' ' +
                             QFileInfo(file).lastModified().toString(QStringLiteral("hh:mm:ss"));
    const zq::ui::TProgramLocaleScope scope;
    QFileDialog dialog(nullptr, QString(), dir.path());
    // A native dialog has no Qt tree view whose cells could be read.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    auto* view = dialog.findChild<QTreeView*>();
    ASSERT_NE(view, nullptr);
    const QModelIndex root = view->rootIndex();
    // The directory is read in the background, so the rows arrive some time after the dialog is
    // shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(root) > 0; }, 5000));
    const QModelIndex first = view->model()->index(0, 0, root);
    EXPECT_EQ(first.data().toString(), QStringLiteral("arve.txt"));
    // Column 3 of Qt's file model is the time of the last change.
    EXPECT_EQ(view->model()->index(0, 3, root).data().toString(), expected);
    dialog.close();
}

} // namespace
