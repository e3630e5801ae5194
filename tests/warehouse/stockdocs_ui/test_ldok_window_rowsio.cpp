// The stock-document window's rows import and export items and its payment
// start: which states offer them, the base's general export moved into the
// "E&kspordi" submenu, and "Algata tasumine" on the demo's purchase invoice:
// added once, then refused as already in payment; hidden on a sales invoice
// and disabled for a role that is not the administrator's.

#include "tests/warehouse/stockdocs_ui/ldok_window_fixture.h"

#include "core/db/ui/editbtn.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::util::DialogAnswer;

// Checks menu items by their visible and enabled state, then triggers them and reads what they
// leave in the database, the dialogs or the window's rows. Saved documents are looked up by type
// and number and opened in a window, while new ones come from the inherited newWindow. Scripted
// answers and functions for modal windows have to be in place before the trigger, because the
// dialogs come up while it runs.
class LDokWindowRowsIo : public LDokWindowTest {
protected:
    zq::stockdocs::TfmLDokMDI* open(const char* teg, const char* type) {
        const int id =
            value(QStringLiteral("SELECT L_DOK_HEAD_ID FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD = :T AND "
                                 "DOK_TEG_NR = :N"),
                  {{QStringLiteral("T"), QLatin1String(type)}, {QStringLiteral("N"), QLatin1String(teg)}})
                .toInt();
        // A missing document turns into id 0 and is reported here by its number. ASSERT_GT cannot
        // stand in a function that returns a value, so the callers check the window for null
        // instead.
        EXPECT_GT(id, 0) << teg;
        return show(zq::stockdocs::TfmLDokMDI::OpenDocument(*services, id));
    }
    static QAction* item(QWidget* w, const char* name) { return child<QAction>(w, QLatin1String(name)); }
};

TEST_F(LDokWindowRowsIo, ImportForEditableRowsExportForAValidDocument) {
    zq::stockdocs::TfmLDokMDI* draft = newWindow("MYA");
    ASSERT_NE(draft, nullptr);
    EXPECT_TRUE(item(draft, "mnuImpordiReadTxt")->isEnabled());
    EXPECT_FALSE(item(draft, "mnuEkspordiRead")->isEnabled());
    // A new document has nothing to pay yet: the payment start is not offered.
    EXPECT_FALSE(item(draft, "mnuAlgataTasumine")->isVisible());

    zq::stockdocs::TfmLDokMDI* valid = open("KA-4050", "OSA");
    ASSERT_NE(valid, nullptr);
    // The reverse of the draft: a valid document's rows may go out, but none may come in.
    EXPECT_FALSE(item(valid, "mnuImpordiReadTxt")->isEnabled());
    EXPECT_TRUE(item(valid, "mnuEkspordiRead")->isEnabled());
    auto* submenu = child<QMenu>(valid, QStringLiteral("mnuEkspordiValikud"));
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(submenu->title(), QStringLiteral("E&kspordi"));
    QStringList captions;
    for (QAction* a : submenu->actions())
        captions << a->text();
    // The whole list is compared, so an entry added, lost or moved fails as well.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Dokumendi read"), QStringLiteral("Dokument")}));
}

TEST_F(LDokWindowRowsIo, TheDemoPurchaseInvoiceGoesIntoThePaymentOrdersOnce) {
    zq::stockdocs::TfmLDokMDI* w = open("KA-4050", "OSA");
    ASSERT_NE(w, nullptr);
    QAction* start = item(w, "mnuAlgataTasumine");
    ASSERT_TRUE(start->isVisible());
    ASSERT_TRUE(start->isEnabled());
    // Given before the trigger, as the question is asked during it; the text holds the expected
    // amount.
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Algatame tasumise summas 124,00 EUR ?"));
    start->trigger();
    EXPECT_EQ(dialogs.Messages().last().toStdString(),
              "Makse maksekorralduste nimekirja lisatud ja ootab panka edastamist.");
    // Counted between the two starts, so the one row is the work of the first.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM MAKSED_EXP WHERE PART_ID = 4 AND MAKSE_SEISUND = 0"))
                  .toInt(),
              1);
    // No further answer is scripted: the second start should end in a message without asking.
    start->trigger();
    EXPECT_EQ(dialogs.Messages().last().toStdString(), "Arve on juba maksmisel.");
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(LDokWindowRowsIo, HiddenOnASalesInvoiceDisabledForAnotherRole) {
    zq::stockdocs::TfmLDokMDI* sale = open("A-1001", "MYA");
    ASSERT_NE(sale, nullptr);
    EXPECT_FALSE(item(sale, "mnuAlgataTasumine")->isVisible());

    // Renaming the administrator role makes the current user an ordinary one without another
    // login. It is set before the window opens, so that a state worked out on opening already
    // follows it.
    services->adminRoleName = QStringLiteral("PEAKASUTAJA");
    zq::stockdocs::TfmLDokMDI* purchase = open("KA-4050", "OSA");
    ASSERT_NE(purchase, nullptr);
    EXPECT_TRUE(item(purchase, "mnuAlgataTasumine")->isVisible());
    EXPECT_FALSE(item(purchase, "mnuAlgataTasumine")->isEnabled());
}

TEST_F(LDokWindowRowsIo, ImpordiReadFillsTheRowsThroughTheWizard) {
    zq::stockdocs::TfmLDokMDI* w = newWindow("MYA");
    ASSERT_NE(w, nullptr);
    // The file's columns are named as the grid's titles, so that the
    // wizard's "map all" pairs them.
    auto* grid = child<QTableView>(w, QStringLiteral("grRead"));
    QString itemTitle, kogusTitle;
    // The titles are found through the field names, so a reworded or moved column does not break
    // the test.
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        const QString field =
            grid->model()->headerData(c, Qt::Horizontal, zq::db::DataSetModel::FieldNameRole).toString();
        const QString title = grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        if (field == QLatin1String("ART_ID"))
            itemTitle = title;
        else if (field == QLatin1String("KOGUS"))
            kogusTitle = title;
    }
    // An empty title means the grid has no such column, and the file's header could then not be
    // matched.
    ASSERT_FALSE(itemTitle.isEmpty());
    ASSERT_FALSE(kogusTitle.isEmpty());
    // Removes the file at the end of the test, so it must outlive the import.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("read.csv"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A header and two rows, parted by semicolons; UTF-8 keeps any title letters outside ASCII.
    f.write((itemTitle + QLatin1Char(';') + kogusTitle + QStringLiteral("\r\nPLIIATS;3\r\nVIHIK;2\r\n"))
                .toUtf8());
    // Writes the buffered text to disk before the wizard reads it.
    f.close();

    // Registered ahead of the trigger, which does not return until the modal wizard is closed. The
    // steps run in page order: name the file, go on, map all columns, finish.
    whenModal([&](QWidget* wizard) {
        auto* edit = child<zq::db::TEditBtn>(wizard, QStringLiteral("edSrcFileName"));
        edit->setFocus();
        QTest::keyClicks(edit, path);
        QTest::mouseClick(child<QPushButton>(wizard, QStringLiteral("btNextPage")), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(wizard, QStringLiteral("btSeostaKoik")), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(wizard, QStringLiteral("bFinish")), Qt::LeftButton);
    });
    item(w, "mnuImpordiReadTxt")->trigger();
    zq::db::QueryDataSet& rows = w->Desktop()->quLDokRead();
    QStringList lines;
    // Walks the window's own rows in their order. Going through a double drops trailing zeros, so
    // a quantity of 3 with decimal places still reads "PLIIATS 3".
    for (rows.first(); !rows.eof(); rows.next())
        lines << rows.value(QStringLiteral("ART_ID")).toString() + QLatin1Char(' ') +
                     QString::number(rows.fieldByName(QStringLiteral("KOGUS")).asDecimal().toDouble());
    EXPECT_EQ(lines, (QStringList{QStringLiteral("PLIIATS 3"), QStringLiteral("VIHIK 2")}));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
} // namespace zq::test
