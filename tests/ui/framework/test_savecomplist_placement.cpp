/*
 * Saves and restores window bounds through an ini file and pushes MDI document windows back into
 * their client area, checking each result on real Qt widgets. The fixture points ZQ_INI at a file
 * in a temporary folder, so the code under test and the fixture's own read and write helpers meet
 * in that one file and section. The main window tests save from one widget and restore into
 * another, or write keys by hand and restore. The fitting tests build an MdiWindow, move its
 * sub-window and compare the position afterwards.
 */
#include "core/util/inifile.h"
#include "tests/support/db_fixture.h"
#include "ui/framework/savecomplist.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::util;
using namespace zq::ui;

namespace {

// Every test works on its own program ini (ZQ_INI) in a temporary folder.
class WindowPlacement : public ::testing::Test {
protected:
    // Members are initialised in declaration order: the folder has to exist before the path is
    // taken from it.
    zq::test::TempFolder tmp;
    QString ini = tmp.file(QStringLiteral("zqini.ini"));
    // Taken in the member initialiser, which runs before the constructor body replaces the
    // variable; the destructor puts it back.
    QByteArray savedIni = qgetenv("ZQ_INI");
    QString section = MainWindowPosSection();

    WindowPlacement() { qputenv("ZQ_INI", ini.toUtf8()); }
    ~WindowPlacement() override { qputenv("ZQ_INI", savedIni); }

    QString read(const QString& key) const {
        return TUTF8IniFile(ini).ReadString(section, key, QStringLiteral("<none>"));
    }
    void write(const QString& key, int value) { TUTF8IniFile(ini).WriteInteger(section, key, value); }
};

TEST_F(WindowPlacement, TheMainWindowSectionIsNamedAfterTheProgramFile) {
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    ASSERT_FALSE(program.isEmpty());
    // completeBaseName drops just the last suffix, so a program file a.b.exe gives MainWindow_a.b.
    EXPECT_EQ(section, QStringLiteral("MainWindow_") + program);
}

TEST_F(WindowPlacement, SavesMaximizedThenBoundsInMixedCaseAndRestoresThem) {
    QWidget form;
    form.move(30, 40);
    form.resize(320, 210);
    SaveMainWindowPos(&form);
    // QStringList comparison is sensitive to order and case, so this pins both the sequence of the
    // keys and their spelling.
    EXPECT_EQ(TUTF8IniFile(ini).ReadSection(section),
              (QStringList{QStringLiteral("Maximized"), QStringLiteral("Left"), QStringLiteral("Top"),
                           QStringLiteral("Width"), QStringLiteral("Height")}));
    EXPECT_EQ(read(QStringLiteral("Maximized")), QStringLiteral("0"));
    EXPECT_EQ(read(QStringLiteral("Width")), QStringLiteral("320"));

    // Starts with a different place and size, so a match below can come only from the saved
    // values.
    QWidget other;
    other.move(5, 5);
    other.resize(100, 100);
    RestoreMainWindowPos(&other);
    EXPECT_EQ(other.pos(), QPoint(30, 40));
    EXPECT_EQ(other.size(), QSize(320, 210));
    EXPECT_FALSE(other.isMaximized());
}

TEST_F(WindowPlacement, ASectionWithoutMaximizedRestoresNothing) {
    // The four bounds are valid in themselves; what stops the restore is the absent Maximized key.
    write(QStringLiteral("Left"), 10);
    write(QStringLiteral("Top"), 10);
    write(QStringLiteral("Width"), 300);
    write(QStringLiteral("Height"), 200);
    QWidget form;
    form.move(50, 60);
    form.resize(150, 120);
    RestoreMainWindowPos(&form);
    EXPECT_EQ(form.pos(), QPoint(50, 60));
    EXPECT_EQ(form.size(), QSize(150, 120));
}

TEST_F(WindowPlacement, AMaximizedWindowKeepsItsNormalBoundsAndReopensMaximized) {
    QWidget form;
    form.setGeometry(25, 35, 260, 180);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Set again once the window is on screen, since a window manager may place or size it
    // differently while showing it. The reference rectangle is then read before maximizing.
    form.setGeometry(25, 35, 260, 180);
    const QRect normal = form.normalGeometry();
    form.showMaximized();
    // Runs the event loop briefly so that the state change can be delivered before the save.
    QTest::qWait(20);
    SaveMainWindowPos(&form);
    EXPECT_EQ(read(QStringLiteral("Maximized")), QStringLiteral("1"));
    EXPECT_EQ(read(QStringLiteral("Width")), QString::number(normal.width()));
    EXPECT_EQ(read(QStringLiteral("Left")), QString::number(normal.left()));

    QWidget other;
    other.resize(100, 100);
    RestoreMainWindowPos(&other);
    EXPECT_TRUE(other.windowState() & Qt::WindowMaximized);
    // The normal size is applied along with the maximized flag, so that un-maximizing has proper
    // bounds to return to.
    EXPECT_EQ(other.size(), normal.size());
}

TEST_F(WindowPlacement, AMinimizedWindowKeepsItsNormalBoundsAndIsNotMaximized) {
    QWidget form;
    form.setGeometry(15, 25, 240, 160);
    const QRect normal = form.normalGeometry();
    form.setWindowState(Qt::WindowMinimized);
    SaveMainWindowPos(&form);
    EXPECT_EQ(read(QStringLiteral("Maximized")), QStringLiteral("0"));
    EXPECT_EQ(read(QStringLiteral("Width")), QString::number(normal.width()));
    EXPECT_EQ(read(QStringLiteral("Height")), QString::number(normal.height()));

    QWidget other;
    // The target starts out minimized: a stored Maximized of 0 has to clear that flag, not merely
    // leave the maximized one unset.
    other.setWindowState(Qt::WindowMinimized);
    RestoreMainWindowPos(&other);
    EXPECT_FALSE(other.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
    EXPECT_EQ(other.size(), normal.size());
}

// Bounds are applied only when the whole rectangle lies on the desktop; the
// position keys may be negative (other than -1, which means "keep").
TEST_F(WindowPlacement, BoundsOffTheDesktopAreNotApplied) {
    // On a 1920 x 1080 desktop starting at 0,0 the third case has its left edge at 1820 and its
    // right at 2020, and the fourth runs from 1030 to 1130. The last is exactly as wide as the
    // desktop, so starting at 10 pushes it 10 over.
    const QRect desk = QGuiApplication::primaryScreen()->virtualGeometry();
    struct Case {
        int left, top, width, height;
        bool applied;
    } cases[] = {
        {10, 10, 200, 100, true},
        {-1, -1, 200, 100, true}, // -1 keeps the current corner
        {desk.width() - 100, 10, 200, 100, false},
        {10, desk.height() - 50, 200, 100, false},
        {-20, 10, 200, 100, false},
        {10, 10, desk.width(), 100, false},
    };
    for (const Case& c : cases) {
        // The section is shared by all rounds, so all five keys are rewritten each time and
        // nothing carries over from the previous case.
        write(QStringLiteral("Maximized"), 0);
        write(QStringLiteral("Left"), c.left);
        write(QStringLiteral("Top"), c.top);
        write(QStringLiteral("Width"), c.width);
        write(QStringLiteral("Height"), c.height);
        QWidget form;
        form.move(40, 30);
        form.resize(90, 80);
        RestoreMainWindowPos(&form);
        // A refused rectangle leaves the size alone too; it is not clipped to fit.
        const QSize expected = c.applied ? QSize(c.width, c.height) : QSize(90, 80);
        EXPECT_EQ(form.size(), expected) << c.left << "," << c.top << " " << c.width << "x" << c.height;
        if (c.applied) {
            EXPECT_EQ(form.pos(), c.left == -1 ? QPoint(40, 30) : QPoint(c.left, c.top));
        }
    }
}

TEST_F(WindowPlacement, AnUnwritableIniIsIgnored) {
    // Names folders the test does not create. The fixture's destructor still restores the
    // variable, so this second override stays within the test.
    qputenv("ZQ_INI", tmp.file(QStringLiteral("missing/dir/zqini.ini")).toUtf8());
    QWidget form;
    EXPECT_NO_THROW(SaveMainWindowPos(&form));
    EXPECT_NO_THROW(RestoreMainWindowPos(&form));
}

// A main window with a client area of a known size and one document window.
struct MdiWindow {
    QMainWindow main;
    // Plain pointers without a delete: setCentralWidget hands the area to the main window, and
    // addSubWindow makes the label a child of the new sub-window, so all go with main.
    QMdiArea* area = new QMdiArea;
    QLabel* child = new QLabel(QStringLiteral("dokument"));
    QMdiSubWindow* sub = nullptr;

    MdiWindow() {
        main.setCentralWidget(area);
        sub = area->addSubWindow(child);
        main.resize(800, 600);
        main.show();
        (void)QTest::qWaitForWindowExposed(&main);
        // Sized after showing, so that the area's own initial sizing does not replace the 300 x
        // 200 the expected positions are built on.
        sub->resize(300, 200);
    }
    // Sub-windows are children of the viewport, so this rectangle, starting at 0,0, uses the same
    // coordinates as sub->pos().
    QRect client() const { return area->viewport()->rect(); }
};

TEST_F(WindowPlacement, AForcedFitPullsTheWholeWindowIntoTheClientArea) {
    MdiWindow w;
    const QRect client = w.client();
    // With a client 780 wide, a window at x 680 would end at 980 and is moved to 780 - 300 = 480.
    // Each axis is corrected on its own.
    struct Case {
        QPoint at;
        QPoint expected;
    } cases[] = {
        {{client.width() - 100, 20}, {client.width() - 300, 20}},
        {{30, client.height() - 50}, {30, client.height() - 200}},
        {{-40, -30}, {0, 0}},
        {{10, 10}, {10, 10}},
    };
    for (const Case& c : cases) {
        w.sub->move(c.at);
        // Gets the inner label, yet the enclosing sub-window is what moves; other calls pass the
        // sub-window itself.
        FitMDIChildIntoClient(w.child, true);
        EXPECT_EQ(w.sub->pos(), c.expected) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(w.sub->size(), QSize(300, 200));
    }
}

TEST_F(WindowPlacement, AForcedFitOfAWindowLargerThanTheClientKeepsTheTopLeftCorner) {
    MdiWindow w;
    // Aligning the right edge would put x at -200 and y at -100; the top left corner takes
    // precedence, keeping the title bar reachable.
    w.sub->resize(w.client().width() + 200, w.client().height() + 100);
    w.sub->move(50, 40);
    FitMDIChildIntoClient(w.sub, true);
    EXPECT_EQ(w.sub->pos(), QPoint(0, 0));
}

TEST_F(WindowPlacement, AnUnforcedFitLeavesAWindowAloneWhileACornerIsVisible) {
    MdiWindow w;
    const QRect client = w.client();
    // The visible margin is 60 pixels at 96 DPI and scales with the screen: 120 DPI gives 75. With
    // m = 60 and a client 780 wide, x = 660 leaves 120 pixels visible and stays, while 661 leaves
    // 119 and is pulled to 480.
    const int m = int(QGuiApplication::primaryScreen()->logicalDotsPerInch() / 96.0 * 60);
    struct Case {
        QPoint at;
        QPoint expected;
    } cases[] = {
        // 2m x m still visible: stays half outside
        {{client.width() - 2 * m, client.height() - m}, {client.width() - 2 * m, client.height() - m}},
        // less than 2m to the right: pulled fully in
        {{client.width() - 2 * m + 1, 20}, {client.width() - 300, 20}},
        // less than m below: pulled fully in
        {{20, client.height() - m + 1}, {20, client.height() - 200}},
        // off to the left: only the left edge comes back
        {{-50, 20}, {0, 20}},
    };
    for (const Case& c : cases) {
        w.sub->move(c.at);
        FitMDIChildIntoClient(w.child, false);
        EXPECT_EQ(w.sub->pos(), c.expected) << c.at.x() << "," << c.at.y();
    }
}

TEST_F(WindowPlacement, AMaximizedOrFreeWindowIsNotFitted) {
    MdiWindow w;
    w.sub->showMaximized();
    QTest::qWait(20);
    const QRect before = w.sub->geometry();
    FitMDIChildIntoClient(w.child, true);
    EXPECT_EQ(w.sub->geometry(), before);

    // A widget outside an MDI area has no client to be fitted into, so even a forced call leaves
    // it at its off-screen place.
    QWidget alone;
    alone.move(-500, -500);
    FitMDIChildIntoClient(&alone, true);
    EXPECT_EQ(alone.pos(), QPoint(-500, -500));
}

// A document window read back from a list is cut to the work area and then
// fitted into the client area instead of being refused.
TEST_F(WindowPlacement, ADocumentWindowReadFromAListIsFittedIntoTheClient) {
    MdiWindow w;
    TSaveCompList list;
    // The name given here is the prefix of the keys in the lines below.
    list.AddComponent(w.child, QStringLiteral("FORMPOS"), QString());
    // With a client 780 wide the window would start at 730 and end at 980, so fitting moves it to
    // 530. Its top of 10 already fits and stays.
    QStringList lines{QStringLiteral("FORMPOSLEFT=%1").arg(w.client().width() - 50),
                      QStringLiteral("FORMPOSTOP=10"), QStringLiteral("FORMPOSWIDTH=250"),
                      QStringLiteral("FORMPOSHEIGHT=150")};
    list.LoadFromStrings(&lines);
    EXPECT_EQ(w.sub->size(), QSize(250, 150));
    EXPECT_EQ(w.sub->pos(), QPoint(w.client().width() - 250, 10));
}

} // namespace
