/*
 * Drives the update splash and the about box through labels found by object name. The splash case
 * queues an event before each progress call and counts whether the call let it run. The about case
 * writes two small program files, one with a version mark and one without, opens a box on each and
 * compares its labels and the addresses its click handlers pass to a recording link handler.
 */
#include "shell/common/aboutbox.h"
#include "shell/common/fmsplash.h"

#include "tests/support/child_widget.h"
#include "tests/support/db_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

using namespace zq::shell;

namespace {

TEST(UpdateSplash, ANewPositionRepaintsAndTheSameOneDoesNothing) {
    TfmSplash splash(nullptr, QStringLiteral("Varuna"),
                     QStringLiteral("Teostan versiooniuuendust, palun oodake..."));
    EXPECT_EQ(zq::test::child<QLabel>(splash, QStringLiteral("lblProgramName"))->text(),
              QStringLiteral("Varuna"));
    EXPECT_TRUE(zq::test::child<QLabel>(splash, QStringLiteral("lblAction"))->font().italic());
    QObject receiver;
    struct Step {
        int position;
        bool processes;
    };
    // Each step posts one event first: only a moved bar lets it through.
    const Step steps[] = {{5, true}, {5, false}, {90, true}, {90, false}, {100, true}};
    // At 5 the first call moves the bar and lets the queued event run, so 1 is counted; the second
    // call at 5 leaves the event waiting, so 0.
    for (const Step& s : steps) {
        int processed = 0;
        QMetaObject::invokeMethod(
            &receiver, [&processed] { ++processed; }, Qt::QueuedConnection);
        splash.SetProgress(s.position);
        EXPECT_EQ(processed, s.processes ? 1 : 0) << s.position;
        EXPECT_EQ(splash.position(), s.position);
        // Runs the event that an unchanged position left waiting while the counter it refers to
        // still exists; otherwise a later step would run it on a variable that is gone.
        QCoreApplication::processEvents();
    }
}

TEST(AboutBox, ShowsTheVersionTheLinksAndTheHistoryAsConfigured) {
    zq::test::TempFolder folder;
    const QString withVersion = folder.file(QStringLiteral("prog"));
    const QString without = folder.file(QStringLiteral("bare"));
    // The explicit size carries the zero byte and a byte after it into the file; a plain literal
    // would end at the zero. The version shown must stop there, at 2.1.0.77.
    for (const auto& [file, bytes] :
         {std::pair{withVersion, QByteArray("xx ZQ$FILEVERSION$2.1.0.77\0yy", 28)},
          std::pair{without, QByteArray("nothing here")}}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    struct Case {
        QString programFile, manuals, version;
        bool manualsShown;
    };
    const Case cases[] = {
        {withVersion, QStringLiteral("https://juhend.example/"), QStringLiteral("Versioon 2.1.0.77"), true},
        {without, QString(), QStringLiteral("Versioon "), false}};
    for (const Case& c : cases) {
        QStringList opened, histories;
        TAboutInfo info;
        info.AboutTootenimi = QStringLiteral("Orvantis Ladu");
        info.AboutJuhendiAadress = c.manuals;
        info.homePage = QStringLiteral("https://tegija.example/");
        info.eMail = QStringLiteral("tugi@tegija.example");
        info.programFile = c.programFile;
        // The links go to the test's lists.
        class Links : public zq::shell::TAboutLinks {
        public:
            Links(QStringList& opened, QStringList& histories)
                : m_opened(opened)
                , m_histories(histories) {}
            void showVersionHistory(const QString& title) override { m_histories << title; }
            void openUrl(const QString& url) override { m_opened << url; }

        private:
            QStringList& m_opened;
            QStringList& m_histories;
        } links(opened, histories);
        // The handler and the lists it refers to are declared before the box, so they outlive it.
        TAboutBox box(nullptr, info, &links);
        // isVisible() is true only for a label whose window is shown, so the check of lblManuals
        // needs this.
        box.show();
        EXPECT_EQ(zq::test::child<QLabel>(box, QStringLiteral("ProductName"))->text(),
                  QStringLiteral("Orvantis Ladu"));
        EXPECT_EQ(zq::test::child<QLabel>(box, QStringLiteral("Version"))->property("plainText").toString(),
                  c.version);
        auto* manuals = zq::test::child<QLabel>(box, QStringLiteral("lblManuals"));
        EXPECT_EQ(manuals->isVisible(), c.manualsShown);
        EXPECT_EQ(manuals->toolTip(), c.manuals);
        box.VersionClick();
        box.lblHomePageClick();
        box.lblEMailClick();
        box.lblManualsClick();
        EXPECT_EQ(histories, QStringList{QStringLiteral("Orvantis Ladu")});
        QStringList expected{QStringLiteral("https://tegija.example/"),
                             QStringLiteral("mailto:tugi@tegija.example")};
        // The manuals handler is called even when its label is hidden; without an address it must
        // open nothing, which leaves two entries instead of three.
        if (!c.manuals.isEmpty())
            expected << c.manuals;
        EXPECT_EQ(opened, expected);
    }
}

} // namespace
