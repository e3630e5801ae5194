#pragma once

#include "core/db/dataset.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/ledger/maindata/test_zqmaindata_finance_fixture.h"
#include "tests/ledger/maindata/test_zqmaindata_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/mouse_events.h"
#include "tests/support/window_services.h"
#include "ui/framework/fmlisttransbaas.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace zq::test {

// The demo installation with the finance main data module logged in and the
// demo company open, the scripted dialogs and a window services set over the
// module: what the register windows need.
class RegisterTest : public ZQMainDataTest {
protected:
    void SetUp() override {
        ZQMainDataTest::SetUp();
        zqOpenDemo();
        set.services.dmMainData = dm.get();
    }
    void TearDown() override {
        for (const QPointer<QTimer>& t : timers) // a step that never ran must not run in a later test
            delete t.data();
        timers.clear();
        ZQMainDataTest::TearDown();
    }

    // Runs the step on the next modal window other than except.
    void whenModal(std::function<void(QWidget*)> step, QWidget* except = nullptr) {
        timers.push_back(zq::test::whenModal(std::move(step), except));
    }

    // Shows the list as a window of its own (not modal) and waits for it.
    template <class List> void showWindow(List& list) {
        list.AfterConstruction();
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        list.activateWindow();
    }

    // Types into the edit as the user would (clearing it first) and presses Enter.
    static void typeAndEnter(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        typeText(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Key events for any text, letters beyond ASCII too.
    static void typeText(QWidget* widget, const QString& text) {
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }

    // The values of a column over every row the list's dataset holds.
    static QStringList column(zq::ui::TfmListBaas& list, const QString& field) {
        QStringList out;
        zq::db::DataSet* ds = list.GetDataSet();
        if (!ds || !ds->isActive())
            return out;
        const int at = ds->recNo();
        for (ds->first(); !ds->eof(); ds->next())
            out << ds->value(field).toString().trimmed();
        if (at > 0)
            ds->setRecNo(at);
        return out;
    }

    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope{dialogs};
    WindowServicesSet set;
    std::vector<QPointer<QTimer>> timers;
};

// The demo company opened by the finance module under a chosen user, the
// window services of a program and drivers for the modal windows the
// registers open.
class RegistersTest : public ZQFinanceTest {
protected:
    void TearDown() override {
        for (const QPointer<QTimer>& t : m_timers) // a step that never ran must not run in a later test
            delete t.data();
        m_timers.clear();
        ZQFinanceTest::TearDown();
    }

    // Logs in as the user (the demo user under the first role of the
    // program, an added user under its own) and opens the demo company.
    zq::ledger::TdmZQMainData& openAs(const QString& user = QStringLiteral("demo"),
                                      const QString& role = {}) {
        zq::ledger::TdmZQMainData& m = zqLogin(user);
        m.OpenFirma(QStringLiteral("DEMO"), {}, {}, role);
        windows.services.dmMainData = &m;
        return m;
    }

    void whenModal(std::function<void(QWidget*)> step, QWidget* except = nullptr) {
        m_timers.push_back(zq::test::whenModal(std::move(step), except));
    }

    // Replaces the edit's text by typing it, as a user does.
    static void typeInto(QLineEdit* edit, const QString& text) {
        activate(edit->window());
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // One key event per character, also for letters outside ASCII.
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    // A modal window opened from a test's event loop is not active yet.
    static void activate(QWidget* window) {
        if (window->isActiveWindow())
            return;
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window, 1000));
    }
    static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Shows a register list as a program opens it for maintenance.
    template <class T> std::unique_ptr<T> showList(zq::db::Transaction* tr, bool browse, int mode = 0) {
        auto list = std::make_unique<T>(windows.services, nullptr, tr, browse, mode);
        list->AfterConstruction();
        list->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        list->activateWindow();
        return list;
    }

    // The texts of one column of the list's grid.
    static QStringList column(const QTableView* grid, const QString& title) {
        QAbstractItemModel* model = grid->model();
        int col = -1;
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal).toString() == title)
                col = c;
        QStringList values;
        if (col < 0)
            return values;
        for (int r = 0; r < model->rowCount(); ++r)
            values << model->index(r, col).data().toString().trimmed();
        return values;
    }

    WindowServicesSet windows;

private:
    std::vector<QPointer<QTimer>> m_timers;
};

} // namespace zq::test
