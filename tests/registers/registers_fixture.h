#pragma once

#include "core/db/dataset.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/ledger/maindata/test_zqmaindata_fixture.h"
#include "tests/support/modal_dialogs.h"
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

} // namespace zq::test
