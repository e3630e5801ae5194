#pragma once

// Typing into an edit as a user does: focus, the old text selected and
// deleted, then the new text key by key.

#include <QLineEdit>
#include <QTest>

namespace zq::test {

inline void typeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

} // namespace zq::test
