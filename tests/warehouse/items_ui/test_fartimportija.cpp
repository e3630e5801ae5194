// The item import's defaults dialog over real files and the demo company:
// what one press of "Alusta importi" runs and shows, and what ends a press
// with nothing written.
#include "core/util/error.h"
#include "tests/ledger/ladumaindata/ladumaindata_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/db_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "ui/framework/fmtekstivaataja.h"
#include "warehouse/items/dmartimp.h"
#include "warehouse/items_ui/fartimportija.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace zq::test;
using zq::warehouse::TArtImportDefaults;
using zq::warehouse::TdmArtImp;
using zq::warehouse::TfArtImportija;

namespace {

class ArtImportDialogTest : public LaduMainDataTest {
protected:
    void SetUp() override {
        LaduMainDataTest::SetUp();
        openLadu();
        module = std::make_unique<TdmArtImp>(*ladu);
        dialog = std::make_unique<TfArtImportija>(*module);
        TArtImportDefaults d;
        d.Valuuta = QStringLiteral("EUR");
        d.VaikimisiKmKood = QStringLiteral("24");
        dialog->ShowDefaults(d);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    void TearDown() override {
        dialog.reset();
        module.reset();
        LaduMainDataTest::TearDown();
    }
    // Writes the lines (CR LF, UTF-8) and makes the module's chooser give
    // that file; choices counts the times it was asked.
    void fileOf(const QStringList& lines) {
        const QString path = folder.file(QStringLiteral("import.txt"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lines.join(QStringLiteral("\r\n")).toUtf8());
        f.close();
        module->setFileChooser([this, path](const QString&) {
            ++choices;
            return path;
        });
    }
    QLineEdit* edit(const char* name) { return child<QLineEdit>(*dialog, QString::fromLatin1(name)); }
    // Presses the button; the viewer, when one opens, is read and closed.
    QString press() {
        QString viewer;
        ModalDriver driver([&](QWidget* w) {
            if (auto* memo = w->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))) {
                viewer = w->windowTitle() + QStringLiteral("|") + memo->toPlainText();
                w->close();
            }
        });
        QTest::mouseClick(child<QPushButton>(*dialog, QStringLiteral("btnAlustaImp")), Qt::LeftButton);
        return viewer;
    }
    // The messages since the last call.
    QStringList newMessages() {
        const QStringList all = dialogs.Messages();
        const QStringList fresh = all.mid(m_seen);
        m_seen = all.size();
        return fresh;
    }
    int items(const char* like) {
        return count(QStringLiteral("SELECT COUNT(*) FROM ARTIKKEL WHERE ART_ID LIKE :P"),
                     {{QStringLiteral("P"), QString::fromLatin1(like)}});
    }

    TempFolder folder;
    std::unique_ptr<TdmArtImp> module;
    std::unique_ptr<TfArtImportija> dialog;
    int choices = 0;

private:
    qsizetype m_seen = 0;
};

TEST_F(ArtImportDialogTest, TheDialogStartsWithItsElevenDefaults) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Artiklite import: vaikeväärtused"));
    EXPECT_EQ(child<QPushButton>(*dialog, QStringLiteral("btnAlustaImp"))->text(),
              QStringLiteral("Alusta importi"));
    for (const char* name : {"cbLadustatud", "cbKirjutaArtNimiYle", "cbSetArtAvalik", "cbSetArtAktiivne"})
        EXPECT_TRUE(child<QCheckBox>(*dialog, QString::fromLatin1(name))->isChecked()) << name;
    EXPECT_TRUE(edit("edArtKmsEri")->text().isEmpty());
    edit("edPiltideKataloog")->setText(QStringLiteral(" /pildid "));
    edit("edArtKmsEri")->setText(QStringLiteral("31"));
    child<QCheckBox>(*dialog, QStringLiteral("cbSetArtAvalik"))->setChecked(false);
    const TArtImportDefaults d = dialog->ReadDefaults();
    EXPECT_EQ(d.PiltideKataloog, QStringLiteral("/pildid"));
    EXPECT_EQ(d.ArtKmsEri, 31);
    EXPECT_FALSE(d.SetArtAvalik);
    EXPECT_EQ(d.Valuuta, QStringLiteral("EUR"));
    EXPECT_EQ(d.VaikimisiKmKood, QStringLiteral("24"));
}

// What a completed run shows: the counts in a message box when nothing
// failed, the error list with the counts (or an empty line) last in the
// viewer otherwise, nothing when nothing changed. The dialog then closes.
TEST_F(ArtImportDialogTest, ARunShowsItsCountsOrItsErrorsAndCloses) {
    const struct {
        const char* name;
        QStringList lines;
        QString message; // the message box, empty: none
        QString viewer;  // the viewer's title and text, empty: none
    } cases[] = {
        {"three new and one rejected",
         {QStringLiteral("ART_ID@NIMI"), QStringLiteral("DLG1@Üks"), QStringLiteral("DLG2@Kaks"),
          QStringLiteral("@Koodita"), QStringLiteral("DLG3@Kolm")},
         QString(),
         QStringLiteral("Artiklite import|Artikli kood on kohustuslik (#4)\nArtikleid lisatud: 3\nArtikleid "
                        "uuendatud: 0")},
        {"two updated",
         {QStringLiteral("ART_ID@NIMI"), QStringLiteral("DLG1@Üks uus"), QStringLiteral("DLG2@Kaks uus")},
         QStringLiteral("Artikleid lisatud: 0\r\nArtikleid uuendatud: 2"),
         QString()},
        {"all lines failing",
         {QStringLiteral("ART_ID@NIMI"), QStringLiteral("@Esimene"), QStringLiteral("@Teine")},
         QString(),
         QStringLiteral(
             "Artiklite import|Artikli kood on kohustuslik (#2)\nArtikli kood on kohustuslik (#3)\n")},
        {"a header only", {QStringLiteral("ART_ID@NIMI")}, QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!dialog->isVisible()) {
            dialog->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        }
        fileOf(c.lines);
        EXPECT_EQ(press(), c.viewer);
        EXPECT_EQ(newMessages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(dialog->isRunning());
    }
    EXPECT_EQ(items("DLG_"), 3);
}

// A second press while a run is under way (here from inside the file
// choice) starts nothing: one file is asked for and one item written.
TEST_F(ArtImportDialogTest, ADoublePressStartsOneRun) {
    fileOf({QStringLiteral("ART_ID@NIMI"), QStringLiteral("DBL1@Üks")});
    module->setFileChooser([this](const QString&) {
        ++choices;
        EXPECT_TRUE(dialog->isRunning());
        dialog->btnAlustaImpClick();
        return folder.file(QStringLiteral("import.txt"));
    });
    press();
    EXPECT_EQ(choices, 1);
    EXPECT_EQ(items("DBL1"), 1);
    EXPECT_EQ(newMessages(), QStringList{QStringLiteral("Artikleid lisatud: 1\r\nArtikleid uuendatud: 0")});
}

// "31" in the special arrangement goes to the new items that have no cell
// of their own; a value that is no integer ends the press before anything
// is asked or written, and the dialog stays open for another try.
TEST_F(ArtImportDialogTest, TheVatSpecialDefaultIsAnIntegerOrNothingIsWritten) {
    fileOf({QStringLiteral("ART_ID@NIMI@ART_KMS_ERI"), QStringLiteral("KMS1@Vaikimisi@"),
            QStringLiteral("KMS2@Oma@5")});
    edit("edArtKmsEri")->setText(QStringLiteral("3,1"));
    press();
    EXPECT_EQ(choices, 0);
    EXPECT_EQ(items("KMS_"), 0);
    const QStringList refused = newMessages();
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused.constFirst().contains(QStringLiteral("3,1")));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isRunning());

    edit("edArtKmsEri")->setText(QStringLiteral("31"));
    press();
    EXPECT_EQ(choices, 1);
    EXPECT_EQ(count(QStringLiteral("SELECT ART_KMS_ERI FROM ARTIKKEL WHERE ART_ID = 'KMS1'")), 31);
    EXPECT_EQ(count(QStringLiteral("SELECT ART_KMS_ERI FROM ARTIKKEL WHERE ART_ID = 'KMS2'")), 5);
}

// A run-ending failure of the file (no ART_ID column) is shown, writes
// nothing and leaves the dialog open; a cancelled choice closes it silently.
TEST_F(ArtImportDialogTest, ARunEndingFailureKeepsTheDialogAndACancelClosesIt) {
    fileOf({QStringLiteral("NIMI@YHIK"), QStringLiteral("Koodita@tk")});
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM ARTIKKEL"));
    press();
    const QStringList failure = newMessages();
    ASSERT_EQ(failure.size(), 1);
    EXPECT_TRUE(failure.constFirst().contains(QStringLiteral("ART_ID")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ARTIKKEL")), before);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isRunning());

    module->setFileChooser([](const QString&) { return QString(); });
    press();
    EXPECT_TRUE(newMessages().isEmpty());
    EXPECT_FALSE(dialog->isVisible());
}

} // namespace
