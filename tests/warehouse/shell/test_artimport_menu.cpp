// "Süsteem" / "Lisaseaded" / "Artiklite import" of Varuna's main window on
// the demo company: the command is the administrator's in a company
// without contract properties, presets the dialog, and imports the demo's
// sample file (three items in a new group with a colour, a picture and a
// related item) so that the item card shows them; a file with a bad line
// lists it above the counts.
#include "tests/support/child_widget.h"
#include "tests/support/db_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/warehouse/shell/ldok_program_fixture.h"

#include "core/db/query.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "registers/fmartikkel.h"
#include "registers/fmartiklidlist.h"
#include "ui/framework/ehtextimpsetupdlg.h"
#include "warehouse/items/dmartimp.h"
#include "warehouse/items_ui/fartimportija.h"
#include "warehouse/shell/systeem_commands.h"
#include "warehouse/shell/varuna_itemcard.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace zq::test {
namespace {

QString sampleFolder() {
    return qEnvironmentVariable("ZQ_SOURCE_DIR") + QStringLiteral("/schema/demo/company/artimport");
}

class ArtImportMenuTest : public LDokProgramTest {
protected:
    QVariant value(const QString& sql) {
        zq::db::Transaction tr(zq->GetFirmaBaas());
        return zq::db::selectValue(tr, sql);
    }
    void setAdmin(int isAdmin) {
        execAsOwner(sysCentral,
                    {QStringLiteral("UPDATE KASUTAJAD SET IS_ADMIN = :A WHERE KASUTAJA = 'DEMO'")},
                    {{QStringLiteral("A"), isAdmin}});
    }
    QAction* importAction() { return window->findChild<QAction*>(QStringLiteral("mnuArtikliteImport")); }

    // Runs the command through its windows as a user does: the dialog
    // (whose presets are kept in presets) with the sample's picture folder,
    // the file named, the reader's setup confirmed. Answers the viewer's title and text, empty when none.
    QString runImport(const QString& file) {
        QString viewer;
        // Every window the run opens is met once, whichever is active; each
        // step returns at once, so that the next window meets the poll too.
        QList<QPointer<QWidget>> met;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible() || std::any_of(met.cbegin(), met.cend(),
                                                   [w](const QPointer<QWidget>& p) { return p.data() == w; }))
                    continue;
                if (auto* dialog = qobject_cast<zq::warehouse::TfArtImportija*>(w)) {
                    ++dialogsShown;
                    presets = dialog->ReadDefaults();
                    child<QLineEdit>(*dialog, QStringLiteral("edPiltideKataloog"))
                        ->setText(sampleFolder() + QStringLiteral("/pildid"));
                    QTimer::singleShot(0, dialog, [dialog] {
                        QTest::mouseClick(child<QPushButton>(*dialog, QStringLiteral("btnAlustaImp")),
                                          Qt::LeftButton);
                    });
                } else if (auto* setup = qobject_cast<zq::ui::TEHTextImpSetupDlg*>(w)) {
                    setup->accept();
                    continue;
                } else if (auto* memo = w->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))) {
                    viewer = w->windowTitle() + QLatin1Char('|') + memo->toPlainText();
                    w->close();
                } else {
                    continue;
                }
                met << w;
            }
        });
        poll.start();
        // The file is named as the open-file dialog would name it.
        struct TNamedFile : zq::warehouse::shell::TArtImportFileChooser {
            explicit TNamedFile(QString file)
                : file(std::move(file)) {}
            QString ChooseArtImportFile(const QString&) override { return file; }
            QString file;
        } chooser(file);
        const zq::warehouse::shell::TArtImportFileChooserScope lent(window->SysteemCommands(), chooser);
        importAction()->trigger();
        return viewer;
    }

    // The item's card opened from "Baasandmed" / "Artiklid" as a user
    // opens it ("Muuda" on the item found by its code).
    void whenCard(const QString& artId, const std::function<void(zq::registers::TfmArtikkel&)>& step) {
        bool shown = false;
        ModalDriver driver([&](QWidget* w) {
            if (auto* card = qobject_cast<zq::registers::TfmArtikkel*>(w)) {
                shown = true;
                step(*card);
                card->reject();
            } else if (auto* list = qobject_cast<zq::registers::TfmArtiklidList*>(w)) {
                child<QLineEdit>(*list, QStringLiteral("edKood"))->setText(artId);
                QTest::mouseClick(child<QPushButton>(*list, QStringLiteral("btOtsi")), Qt::LeftButton);
                EXPECT_TRUE(list->GetDataSet()->locate(QStringLiteral("ART_ID"), artId));
                QTimer::singleShot(0, list, [list] {
                    QTest::mouseClick(child<QPushButton>(*list, QStringLiteral("btMuuda")), Qt::LeftButton);
                    list->reject();
                });
            }
        });
        window->findChild<QAction*>(QStringLiteral("Artiklid1"))->trigger();
        EXPECT_TRUE(shown);
    }
    static QStringList gridTexts(const QTableView* grid) {
        QStringList out;
        const QAbstractItemModel* m = grid->model();
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                out << m->index(r, c).data().toString().trimmed();
        return out;
    }

    int dialogsShown = 0;
    zq::warehouse::TArtImportDefaults presets;
};

TEST_F(ArtImportMenuTest, TheCommandIsTheAdministratorsInACompanyWithoutContractProperties) {
    const struct {
        int isAdmin;
        bool lepingIse;
        bool visible;
    } cases[] = {{1, false, true}, {0, false, false}, {1, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.isAdmin << "/" << c.lepingIse);
        setAdmin(c.isAdmin);
        if (c.lepingIse)
            execAsOwner(sysFirma, {QStringLiteral("CREATE TABLE LEPING_ISE (LEPING_ID INTEGER)")});
        companyOpen();
        auto* systeem = window->findChild<QMenu*>(QStringLiteral("miSysteem"));
        ASSERT_NE(systeem, nullptr);
        Q_EMIT systeem->aboutToShow();
        ASSERT_NE(importAction(), nullptr);
        EXPECT_EQ(importAction()->text(), QStringLiteral("Artiklite import"));
        EXPECT_EQ(importAction()->isVisible(), c.visible);
        auto* lisaseaded = window->findChild<QMenu*>(QStringLiteral("miLisaseaded"));
        ASSERT_NE(lisaseaded, nullptr);
        EXPECT_TRUE(lisaseaded->actions().contains(importAction()));
        window->ReleaseCompany();
        window->setWarehouseModules(nullptr, nullptr);
        window->setLDokWindowOpener(nullptr);
        window.reset();
    }
}

TEST_F(ArtImportMenuTest, TheDemoSampleIsImportedAndShownOnTheItemCard) {
    setAdmin(1);
    TfmMainLadu& w = companyOpen();
    w.setWindowServices(&set.services);
    w.setItemCardHooks(zq::warehouse::makeItemCardHooks(
        set.services, *otsija, [] { return QStringLiteral("1"); }, [] { return 0; }));
    const QString defaultKmKood = value(QStringLiteral("SELECT K.KOOD FROM KM_MAARAD K WHERE K.KM_ID = ") +
                                        QString::number(ladu->GetDefaultKMId()))
                                      .toString()
                                      .trimmed();
    const int before = dialogs.Messages().size();

    EXPECT_EQ(runImport(sampleFolder() + QStringLiteral("/artiklid.txt")), QString());
    EXPECT_EQ(dialogs.Messages().mid(before),
              QStringList{QStringLiteral("Artikleid lisatud: 3\r\nArtikleid uuendatud: 0")});
    // The dialog came preset with the company's defaults.
    EXPECT_EQ(presets.Valuuta, QStringLiteral("EUR"));
    EXPECT_EQ(presets.VaikimisiKmKood, defaultKmKood);
    EXPECT_TRUE(presets.Ladustatud);

    struct Case {
        const char* sql;
        const char* expected;
    };
    const Case cases[] = {
        {"SELECT COUNT(*) FROM ARTIKKEL A JOIN ART_GRUPP G ON G.ART_G_ID = A.ART_G_ID WHERE G.NIMI = "
         "'Kunstitarbed'",
         "3"},
        {"SELECT V.ART_VAR_VAR_VALUE_0 FROM ART_VAR_VALUES X JOIN ART_VAR_VAR V ON V.ART_VAR_VAR_ID = "
         "X.ART_VAR_VAR_ID WHERE X.ART_ID = 'TAHVLIKRIIT'",
         "Sinine"},
        {"SELECT FILE_PURPOSE || '|' || MIME_TYPE FROM ITEM_INFO_FILES WHERE ART_ID = 'KRIIDITAHVEL'",
         "featuredImage|image/jpeg"},
        {"SELECT COUNT(*) FROM ART_SEOTUS WHERE ART_ID = 'KRIIDITAHVEL' AND SEOTUD_ART_ID = 'TAHVLIKRIIT'",
         "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(value(QString::fromLatin1(c.sql)).toString().trimmed(), QString::fromUtf8(c.expected))
            << c.sql;
    QFile picture(sampleFolder() + QStringLiteral("/pildid/tahvel.jpg"));
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    EXPECT_EQ(value(QStringLiteral("SELECT FILE_BIN FROM ITEM_INFO_FILES WHERE ART_ID = 'KRIIDITAHVEL'"))
                  .toByteArray(),
              picture.readAll());

    // The board on its card: the new group, its picture, the chalk beside it.
    QString group;
    QStringList files, related;
    whenCard(QStringLiteral("KRIIDITAHVEL"), [&](zq::registers::TfmArtikkel& card) {
        group = child<QLabel>(card, QStringLiteral("lblART_G_NIMI"))->text();
        auto* tabs = child<QTabWidget>(card, QStringLiteral("PageControl1"));
        tabs->setCurrentWidget(child<QWidget>(card, QStringLiteral("tsDokumendid")));
        files = gridTexts(child<QTableView>(card, QStringLiteral("ArtWShopDocGrid")));
        tabs->setCurrentWidget(child<QWidget>(card, QStringLiteral("tsKokkusobivad")));
        related = gridTexts(child<QTableView>(card, QStringLiteral("ArtSeotusGrid")));
    });
    EXPECT_EQ(group, QStringLiteral("Kunstitarbed"));
    EXPECT_TRUE(files.contains(QStringLiteral("tahvel.jpg"))) << files.join(u',').toStdString();
    EXPECT_TRUE(related.contains(QStringLiteral("TAHVLIKRIIT"))) << related.join(u',').toStdString();

    // The same items again with a line without a code: the viewer lists it
    // above the counts, and no message box is shown. The command made a new
    // dialog for this run.
    TempFolder scratch;
    const QString bad = scratch.file(QStringLiteral("vigane.txt"));
    {
        QFile in(sampleFolder() + QStringLiteral("/artiklid.txt"));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = in.readAll().split('\n');
        lines.insert(3, QByteArrayLiteral("@Koodita@tk\r"));
        QFile out(bad);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(lines.join('\n'));
    }
    EXPECT_EQ(runImport(bad), QStringLiteral("Artiklite import|Artikli kood on kohustuslik (#4)\nArtikleid "
                                             "lisatud: 0\nArtikleid uuendatud: 3"));
    EXPECT_EQ(dialogs.Messages().size(), before + 1);
    EXPECT_EQ(dialogsShown, 2);
}

} // namespace
} // namespace zq::test
