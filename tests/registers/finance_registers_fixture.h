#pragma once

#include "core/db/datasetmodel.h"

#include "tests/ledger/maindata/test_zqmaindata_finance_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/mouse_events.h"
#include "tests/support/window_services.h"
#include "ui/framework/fmlisttransbaas.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <vector>

namespace zq::test {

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
            if (model->headerData(c, Qt::Horizontal).toString() == title ||
                model->headerData(c, Qt::Horizontal, zq::db::DataSetModel::FieldNameRole).toString() == title)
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
