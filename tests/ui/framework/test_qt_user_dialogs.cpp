/*
 * Drives the modal dialogs of QtUserDialogs with nobody at the screen. A test first hands
 * whenModal a callback and then makes the blocking call; the callback inspects the open dialog and
 * ends it with a click or a key, which lets the call return its answer. The order matters, since
 * nothing after the call runs while the dialog is open. The last test opens no dialog and checks
 * the wait cursor instead.
 */
#include "ui/framework/qt_user_dialogs.h"

#include "tests/ui/framework/test_export_modal.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zq::util;
using namespace zq::ui;

namespace {

using zq::exporttest::whenModal;

TEST(QtUserDialogs, QuestionsHaveEstonianButtonsAndGiveTheAnswer) {
    QtUserDialogs dialogs;
    QStringList seen;
    whenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        // The captions are copied while the box is open and compared after Ask has returned.
        for (QAbstractButton* b : box->buttons())
            seen << b->text();
        box->button(QMessageBox::No)->click();
    });
    DialogQuestion q;
    q.buttons = DialogButtons::YesNoCancel;
    q.text = QStringLiteral("Kas soovid kirjet kustutada?");
    EXPECT_EQ(dialogs.Ask(q), DialogAnswer::No);
    EXPECT_TRUE(seen.contains(QStringLiteral("&Jah")));
    EXPECT_TRUE(seen.contains(QStringLiteral("Loobu")));
}

TEST(QtUserDialogs, InputQueryWritesBackOnlyOnOk) {
    QtUserDialogs dialogs;
    whenModal([](QWidget* w) {
        auto* edit = w->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        // The old value is offered already selected, so new input replaces it.
        EXPECT_EQ(edit->selectedText(), QStringLiteral("vana"));
        // QTest types ASCII only; the selection is replaced as typing would.
        edit->insert(QStringLiteral("Põder"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QString value = QStringLiteral("vana");
    EXPECT_TRUE(dialogs.inputQuery({QStringLiteral("Sisesta"), QStringLiteral("Nimi:")}, value));
    EXPECT_EQ(value, QStringLiteral("Põder"));
    // Escape cancels: the call gives false and the value keeps what the first query wrote.
    whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_FALSE(dialogs.inputQuery({QStringLiteral("Sisesta"), QStringLiteral("Nimi:")}, value));
    EXPECT_EQ(value, QStringLiteral("Põder"));
}

TEST(QtUserDialogs, WaitCursorIsPutBack) {
    QtUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    {
        TMyHourGlassSQL guard;
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
    }
    // Qt gives null only when no override cursor is left, so the guard's end must undo what its
    // start set.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
