// The first size and place of the framework's windows and dialogs opened in
// a shown main window without a saved placement: at least what their layout
// asks for (their grids' columns and rows counted), never below its minimum,
// inside the client area or centred over the main window; and a saved
// placement that keeps priority over it.

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/memdataset.h"
#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/db_fixture.h"
#include "tests/support/window_keys.h"
#include "tests/support/window_services.h"
#include "ui/framework/fmbaaskoodnimi.h"
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/fmlistbaas.h"
#include "ui/framework/fmmaaraaru.h"
#include "ui/framework/fmmdibaas.h"
#include "ui/framework/fmprintconfirm.h"
#include "ui/framework/window_placement.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace zq::ui;
using namespace zq::util;

namespace {

// Columns named C1, C2 ... of texts "rida r veerg c".
void fill(zq::db::MemDataSet& ds, int columns, int rows) {
    for (int c = 1; c <= columns; ++c)
        ds.addField(QStringLiteral("C%1").arg(c), zq::db::FieldType::VarChar, 40);
    ds.open();
    for (int r = 1; r <= rows; ++r) {
        ds.append();
        for (int c = 1; c <= columns; ++c)
            ds.setValue(QStringLiteral("C%1").arg(c), QStringLiteral("rida %1 veerg %2").arg(r).arg(c));
        ds.post();
    }
    ds.first();
}

void fillReports(zq::db::MemDataSet& ds) {
    ds.addField(QStringLiteral("ARU_ID"), zq::db::FieldType::Integer);
    ds.addField(QStringLiteral("ARU_NIMI"), zq::db::FieldType::VarChar, 100);
    ds.open();
    for (int id = 1; id <= 6; ++id) {
        ds.append();
        ds.setValue(QStringLiteral("ARU_ID"), id);
        ds.setValue(QStringLiteral("ARU_NIMI"), QStringLiteral("Aruanne %1").arg(id));
        ds.post();
    }
    ds.first();
}

// A report window: one grid over a dataset.
class GridWindow : public TfmMDIBaas {
public:
    GridWindow(TWindowServices& services, zq::db::DataSource& source)
        : TfmMDIBaas(services) {
        auto* grid = new QTableView(this);
        grid->setModel(new zq::db::DataSetModel(source.dataSet(), grid));
        layout()->addWidget(grid);
    }
    QString GetSaveSection() override { return QStringLiteral("GridWindow"); }
};

// A document window of a few captioned edits.
class FormWindow : public TfmMDIBaas {
public:
    explicit FormWindow(TWindowServices& services)
        : TfmMDIBaas(services) {
        for (const char* caption : {"Partner:", "Kuupäev:", "Selgitus:"}) {
            layout()->addWidget(new QLabel(QString::fromLatin1(caption), this));
            layout()->addWidget(new QLineEdit(this));
        }
    }
};

class RegisterList : public TfmListBaas {
public:
    RegisterList(TWindowServices& services, zq::db::DataSource& source)
        : TfmListBaas(services) {
        DataSource1->setDataSet(source.dataSet());
    }
};

class RecordEdit : public TfmDataEditForm {
public:
    explicit RecordEdit(QWidget* owner)
        : TfmDataEditForm(owner) {
        auto* fields = new QVBoxLayout(Panel1);
        for (const char* caption : {"Kood:", "Nimi:", "Aadress:", "Telefon:"}) {
            fields->addWidget(new QLabel(QString::fromLatin1(caption), Panel1));
            fields->addWidget(new QLineEdit(Panel1));
        }
    }
};

// A card of more fields than any screen shows at once.
class TallRecordEdit : public TfmDataEditForm {
public:
    explicit TallRecordEdit(QWidget* owner)
        : TfmDataEditForm(owner) {
        auto* fields = new QVBoxLayout(Panel1);
        for (int i = 1; i <= 40; ++i) {
            auto* edit = new QLineEdit(Panel1);
            edit->setMinimumSize(900, 24);
            fields->addWidget(new QLabel(QStringLiteral("Väli %1:").arg(i), Panel1));
            fields->addWidget(edit);
        }
        resize(1052, 1284); // the size it was left at on a larger screen
    }
};

// A child window of its own layout only, as large.
class TallDocument : public QWidget {
public:
    TallDocument() {
        auto* rows = new QVBoxLayout(this);
        for (int i = 1; i <= 40; ++i) {
            auto* edit = new QLineEdit(this);
            edit->setMinimumSize(900, 24);
            rows->addWidget(edit);
        }
        button = new QPushButton(QStringLiteral("Sobib"), this);
        rows->addWidget(button);
    }
    QPushButton* button;
};

class WindowPlacementTest : public ::testing::Test {
protected:
    WindowPlacementTest() {
        qputenv("ZQ_INI", ini.toUtf8());
        fill(wide, 14, 60);
        fillReports(reports);
        main.setCentralWidget(area);
        main.setGeometry(20, 20, 760, 540);
        main.show();
        (void)QTest::qWaitForWindowExposed(&main);
    }
    ~WindowPlacementTest() override { qputenv("ZQ_INI", savedIni); }

    // Shows the window in the client area and lets its opening end.
    QMdiSubWindow* openInArea(QWidget* w) {
        w->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow* frame = area->addSubWindow(w);
        frame->show();
        QTest::qWait(30);
        return frame;
    }
    QWidget* openDialog(QWidget* w) {
        w->show();
        QTest::qWait(30);
        return w;
    }
    // The chooser's preference: on.
    struct RememberChoice final : TSavedChoicePreference {
        bool savedChoicePreference() const override { return true; }
    } rememberChoice;
    TMaaraAruLists maaraAruLists() { return {&reportsSource, &reportsSource, ini, &rememberChoice}; }

    zq::test::TempFolder folder;
    QString ini = folder.file(QStringLiteral("zqini.ini"));
    QByteArray savedIni = qgetenv("ZQ_INI");
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope{dialogs};
    zq::test::WindowServicesSet set;
    zq::db::MemDataSet wide, reports;
    zq::db::DataSource wideSource{&wide}, reportsSource{&reports};
    QMainWindow main;
    QMdiArea* area = new QMdiArea(&main);
};

void expectAtLeastItsLayout(QWidget* w, const QSize& room, const char* name) {
    EXPECT_GE(w->width(), w->minimumSizeHint().width()) << name;
    EXPECT_GE(w->height(), w->minimumSizeHint().height()) << name;
    const QSize wanted = w->sizeHint().boundedTo(room);
    EXPECT_GE(w->width(), wanted.width()) << name;
    EXPECT_GE(w->height(), wanted.height()) << name;
}

TEST_F(WindowPlacementTest, DocumentWindowsOpenAtTheirContentsSizeInsideTheClientArea) {
    struct Case {
        const char* name;
        std::function<QWidget*()> make;
        bool fillsTheWidth; // its grid's columns are wider than the area
    } cases[] = {
        {"report window", [&] { return new GridWindow(set.services, wideSource); }, true},
        {"document window", [&] { return new FormWindow(set.services); }, false},
        {"register list in the area", [&] { return new RegisterList(set.services, wideSource); }, true},
    };
    for (const Case& c : cases) {
        QWidget* w = c.make();
        QMdiSubWindow* frame = openInArea(w);
        const QRect client = area->viewport()->rect();
        const QSize decoration = frame->size() - w->size();
        expectAtLeastItsLayout(w, client.size() - decoration, c.name);
        EXPECT_TRUE(client.contains(frame->geometry())) << c.name;
        if (c.fillsTheWidth) {
            EXPECT_EQ(frame->width(), client.width()) << c.name;
        }
        frame->close();
        QTest::qWait(10);
    }
}

TEST_F(WindowPlacementTest, DialogsOpenAtTheirContentsSizeCentredOverTheMainWindow) {
    struct Case {
        const char* name;
        std::function<QWidget*()> make;
    } cases[] = {
        {"Määra aruanne", [&] { return new TfmMaaraAru(&main, maaraAruLists()); }},
        {"register list", [&] { return new RegisterList(set.services, reportsSource); }},
        {"record edit", [&] { return new RecordEdit(&main); }},
        {"code and name", [&] { return new TfmBaasKoodNimi(&main); }},
        {"copy count",
         [&] {
             return new TfmPrintConfirm(set.services, &main, QStringLiteral("ARVE"), QString(),
                                        QStringLiteral("Trüki"), QStringLiteral("Arve 12"));
         }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QWidget> w(openDialog(c.make()));
        const QRect over = main.frameGeometry();
        expectAtLeastItsLayout(w.get(), over.size(), c.name);
        EXPECT_TRUE(over.contains(w->frameGeometry())) << c.name;
        const QPoint offCentre = w->frameGeometry().center() - over.center();
        EXPECT_LE(offCentre.manhattanLength(), 2) << c.name;
    }
}

TEST_F(WindowPlacementTest, ASavedPlacementKeepsPriority) {
    {
        TUTF8IniFile file(ini);
        for (const auto& [key, value] : {std::pair{"fmMaaraAruLEFT", 40},
                                         {"fmMaaraAruTOP", 50},
                                         {"fmMaaraAruWIDTH", 420},
                                         {"fmMaaraAruHEIGHT", 330}})
            file.WriteInteger(QStringLiteral("KUJUARU"), QLatin1String(key), value);
        for (const auto& [key, value] : {std::pair{"FORMPOSLEFT", 30},
                                         {"FORMPOSTOP", 20},
                                         {"FORMPOSWIDTH", 300},
                                         {"FORMPOSHEIGHT", 200}})
            file.WriteInteger(QStringLiteral("GridWindow"), QLatin1String(key), value);
    }
    const double f = main.logicalDpiX() / 96.0;
    TfmMaaraAru chooser(&main, maaraAruLists());
    chooser.LoadChoice(nullptr);
    openDialog(&chooser);
    EXPECT_EQ(chooser.geometry(), QRect(int(40 * f), int(50 * f), int(420 * f), int(330 * f)));

    auto* w = new GridWindow(set.services, wideSource);
    QMdiSubWindow* frame = openInArea(w);
    EXPECT_EQ(frame->geometry(), QRect(int(30 * f), int(20 * f), int(300 * f), int(200 * f)));
    frame->close();
}

// A place saved in a larger client area keeps its size where it fits but
// comes wholly into this one.
TEST_F(WindowPlacementTest, ASavedPlacementOutsideTheClientAreaComesInside) {
    {
        TUTF8IniFile file(ini);
        for (const auto& [key, value] : {std::pair{"FORMPOSLEFT", 600},
                                         {"FORMPOSTOP", 420},
                                         {"FORMPOSWIDTH", 400},
                                         {"FORMPOSHEIGHT", 300}})
            file.WriteInteger(QStringLiteral("GridWindow"), QLatin1String(key), value);
    }
    WatchMdiChildren(*area);
    const double f = main.logicalDpiX() / 96.0;
    auto* w = new GridWindow(set.services, wideSource);
    QMdiSubWindow* frame = openInArea(w);
    EXPECT_TRUE(area->viewport()->rect().contains(frame->geometry()))
        << frame->x() << "," << frame->y() << " " << frame->width() << "x" << frame->height();
    EXPECT_EQ(frame->size(), QSize(int(400 * f), int(300 * f)));
    frame->close();
}

QRect onScreen(const QWidget* w) {
    return {w->mapToGlobal(QPoint(0, 0)), w->size()};
}

// A window whose layout needs more than the work area opens within it and
// scrolls; what sits outside the scrolled part (the card's buttons) stays in
// reach. The bound is the main window's client area, for dialogs and for
// child windows that whoever opens them adds to the area, whose whole
// content then scrolls.
TEST_F(WindowPlacementTest, AWindowLargerThanTheWorkAreaOpensWithinItAndScrolls) {
    WatchMdiChildren(*area);
    const QRect work = onScreen(area->viewport());

    auto* card = new TallRecordEdit(&main);
    card->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<QWidget> cardOwner(openDialog(card));
    EXPECT_TRUE(work.contains(card->frameGeometry()))
        << card->frameGeometry().width() << "x" << card->frameGeometry().height();
    auto* fields = card->findChild<QScrollArea*>();
    ASSERT_NE(fields, nullptr);
    EXPECT_EQ(fields->widget(), card->findChild<QFrame*>(QStringLiteral("Panel1")));
    auto* save = card->findChild<QPushButton*>(QStringLiteral("btOk"));
    EXPECT_TRUE(save->isVisible());
    EXPECT_TRUE(onScreen(card).contains(onScreen(save)));
    EXPECT_TRUE(fields->verticalScrollBar()->isVisible());

    // Added straight to the area, not through any base window.
    auto* child = new TallDocument;
    QMdiSubWindow* frame = area->addSubWindow(child);
    frame->show();
    QTest::qWait(30);
    EXPECT_TRUE(area->viewport()->rect().contains(frame->geometry()))
        << frame->geometry().x() << "," << frame->geometry().y() << " " << frame->width() << "x"
        << frame->height();
    ASSERT_NE(child->findChild<QScrollArea*>(), nullptr);
    EXPECT_TRUE(child->findChild<QScrollArea*>()->isAncestorOf(child->button));
    frame->close();
}

// A small window added after others is sized and moved wholly into the
// client area, wherever the area would have put it.
TEST_F(WindowPlacementTest, AChildAddedStraightToTheAreaIsPlacedInsideIt) {
    WatchMdiChildren(*area);
    for (int i = 0; i < 3; ++i) {
        auto* w = new FormWindow(set.services);
        w->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow* frame = area->addSubWindow(w);
        frame->move(area->viewport()->width() - 40, area->viewport()->height() - 30);
        frame->show();
        QTest::qWait(30);
        EXPECT_TRUE(area->viewport()->rect().contains(frame->geometry())) << i;
        expectAtLeastItsLayout(w, area->viewport()->size(), "form");
    }
}

// The check of shared keys finds two buttons of one mnemonic and an action
// whose shortcut is a page's mnemonic; a hidden or disabled one counts not.
TEST_F(WindowPlacementTest, TheSharedKeyCheckFindsTwoCommandsOfOneKey) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    for (const char* caption : {"&Salvesta", "&Sulge", "&Muuda", "&Kustuta"})
        layout->addWidget(new QPushButton(QString::fromUtf8(caption), &window));
    auto* tabs = new QTabWidget(&window);
    tabs->addTab(new QWidget, QStringLiteral("&Read"));
    tabs->addTab(new QWidget, QStringLiteral("&Lisakulud"));
    layout->addWidget(tabs);
    auto* print = new QAction(QStringLiteral("Trüki"), &window);
    print->setShortcut(QKeySequence(Qt::ALT | Qt::Key_L));
    window.addAction(print);
    window.show();
    EXPECT_EQ(zq::test::sharedKeys(window), (QStringList{QStringLiteral("Alt+L: Trüki | &Lisakulud"),
                                                         QStringLiteral("Alt+S: &Salvesta | &Sulge")}));
    window.findChildren<QPushButton*>().at(1)->hide();
    print->setEnabled(false);
    EXPECT_EQ(zq::test::sharedKeys(window), QStringList());
}

// A control's own key, taken by its filter before the control sees it (a
// field's look-up on Alt+O, a grid's sort on Ctrl+A).
struct KeyTaker : QObject {
    KeyTaker(Qt::Key key, Qt::KeyboardModifier held)
        : m_key(key)
        , m_held(held) {}
    int taken = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != m_key || !(key->modifiers() & m_held))
            return false;
        ++taken;
        return true;
    }

private:
    Qt::Key m_key;
    Qt::KeyboardModifier m_held;
};

// A key that a control of a child window takes (Alt+O of a field's look-up)
// goes to that control, not to the main menu whose mnemonic it is as well;
// where no control takes it, the menu opens.
TEST_F(WindowPlacementTest, AChildWindowsOwnKeyWinsOverTheMenuMnemonic) {
    QMenu* menu = main.menuBar()->addMenu(QStringLiteral("&Otsekorraldused"));
    menu->addAction(QStringLiteral("Lepingud"));
    WatchMdiChildren(*area);
    main.menuBar()->show();

    KeyTaker lookup(Qt::Key_O, Qt::AltModifier);
    auto* child = new QWidget;
    auto* layout = new QVBoxLayout(child);
    auto* coded = new QLineEdit(child);
    auto* plain = new QLineEdit(child);
    layout->addWidget(coded);
    layout->addWidget(plain);
    coded->installEventFilter(&lookup);
    QMdiSubWindow* frame = area->addSubWindow(child);
    frame->show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    coded->setFocus();
    QTest::keyClick(coded, Qt::Key_O, Qt::AltModifier);
    QTest::qWait(20);
    EXPECT_EQ(lookup.taken, 1);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(coded->text(), QString());

    plain->setFocus();
    QTest::keyClick(plain, Qt::Key_O, Qt::AltModifier);
    QTest::qWait(20);
    EXPECT_EQ(lookup.taken, 1);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(plain->text(), QString());
    menu->hide();
    frame->close();
}

// The main window's shortcuts fire only where the focused child window does
// not use the key: a line edit and a grid cell's open editor keep their
// editing keys, a grid its own Ctrl+A; a key the window does not use still
// reaches the menu.
TEST_F(WindowPlacementTest, AChildWindowsOwnKeysWinOverTheMainWindowsShortcuts) {
    QMenu* menu = main.menuBar()->addMenu(QStringLiteral("&Aruanded"));
    const QKeySequence keys[] = {QKeySequence(Qt::CTRL | Qt::Key_A), QKeySequence(Qt::CTRL | Qt::Key_C),
                                 QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::CTRL | Qt::Key_X),
                                 QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_O)};
    QStringList fired;
    for (const QKeySequence& key : keys) {
        QAction* a = menu->addAction(key.toString());
        a->setShortcut(key);
        QObject::connect(a, &QAction::triggered, [&fired, key] { fired << key.toString(); });
    }
    WatchMdiChildren(*area);
    main.menuBar()->show();

    // The grid sorts by its column on Ctrl+A, as the program's grids do.
    KeyTaker sortKey(Qt::Key_A, Qt::ControlModifier);
    auto* child = new QWidget;
    auto* layout = new QVBoxLayout(child);
    auto* edit = new QLineEdit(child);
    auto* grid = new QTableView(child);
    QStandardItemModel model(2, 2);
    grid->setModel(&model);
    grid->installEventFilter(&sortKey);
    layout->addWidget(edit);
    layout->addWidget(grid);
    QMdiSubWindow* frame = area->addSubWindow(child);
    frame->show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    // The editing keys in a line edit and in the grid's open cell editor.
    auto editingKeys = [&](QLineEdit* target, const char* where) {
        SCOPED_TRACE(where);
        target->setFocus();
        target->setText(QStringLiteral("abc"));
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(target->selectedText(), QStringLiteral("abc"));
        QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(target->text(), QString());
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(target->text(), QStringLiteral("abcabc"));
        QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(target->text(), QStringLiteral("abc"));
        EXPECT_EQ(fired, QStringList()) << "the menu took an editing key";
    };
    editingKeys(edit, "line edit");
    grid->setFocus();
    grid->setCurrentIndex(model.index(0, 0));
    QTest::keyClick(grid, Qt::Key_Q);
    auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(cell, nullptr) << "the cell's editor is open";
    ASSERT_TRUE(grid->isAncestorOf(cell));
    editingKeys(cell, "cell editor");
    QTest::keyClick(cell, Qt::Key_Escape);

    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(sortKey.taken, 1) << "the grid's own Ctrl+A";
    EXPECT_EQ(fired, QStringList());

    // Ctrl+O is no key of the grid nor of the line edit: the menu's.
    QTest::keyClick(grid, Qt::Key_O, Qt::ControlModifier);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_O, Qt::ControlModifier);
    const QString open = QKeySequence(Qt::CTRL | Qt::Key_O).toString();
    EXPECT_EQ(fired, (QStringList{open, open}));
    frame->close();
}

// A plain dialog, built on no framework base, whose fields need more height
// than the screen has, with its buttons below them.
class TallPlainDialog : public QDialog {
public:
    explicit TallPlainDialog(QWidget* owner)
        : QDialog(owner) {
        auto* layout = new QVBoxLayout(this);
        const int screenHeight = QGuiApplication::primaryScreen()->availableGeometry().height();
        for (int i = 0; layout->minimumSize().height() <= 2 * screenHeight; ++i) {
            auto* edit = new QLineEdit(this);
            edit->setMinimumHeight(30);
            edit->setObjectName(QStringLiteral("edit%1").arg(i));
            layout->addWidget(edit);
        }
        button = new QPushButton(QStringLiteral("Sobib"), this);
        layout->addWidget(button);
    }
    QPushButton* button;
};

// Under the application's dialog placement a plain dialog taller than the
// screen opens within the main window's work area, its content scrolling;
// without it Qt would give the dialog the height its layout needs.
TEST_F(WindowPlacementTest, APlainDialogTallerThanTheScreenOpensWithinTheWorkArea) {
    const TDialogPlacementScope placement;
    WatchMdiChildren(*area);
    const QRect work = onScreen(area->viewport());
    const QRect screen = main.screen()->availableGeometry();

    TallPlainDialog shown(&main);
    ASSERT_GT(shown.minimumSizeHint().height(), screen.height());
    openDialog(&shown);
    EXPECT_TRUE(work.contains(shown.frameGeometry()))
        << shown.frameGeometry().width() << "x" << shown.frameGeometry().height();
    auto* scroll = shown.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->isAncestorOf(shown.button));
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    shown.close();

    // A dialog run modally the same way.
    TallPlainDialog modal(&main);
    QRect modalPlace;
    QTimer::singleShot(30, &modal, [&] {
        modalPlace = modal.frameGeometry();
        modal.reject();
    });
    modal.exec();
    EXPECT_TRUE(work.contains(modalPlace)) << modalPlace.width() << "x" << modalPlace.height();

    // A framework dialog still fills itself before it is placed: its
    // content's size, centred over the main window.
    std::unique_ptr<QWidget> chooser(openDialog(new TfmMaaraAru(&main, maaraAruLists())));
    expectAtLeastItsLayout(chooser.get(), main.frameGeometry().size(), "Määra aruanne");
    EXPECT_LE((chooser->frameGeometry().center() - main.frameGeometry().center()).manhattanLength(), 2);
}

} // namespace
