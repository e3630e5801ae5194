#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLineEdit;
class QMenu;
class QWidget;

namespace zq::db {

// Keeps a text editor (QLineEdit, QPlainTextEdit, QTextEdit) within the
// character limit of the field it edits, so that a save never fails on a
// text longer than its column. Typing stops at the limit; a paste that does
// not fit is cut to the room left, and a note beside the editor tells the
// user that it was cut and how much the field takes.
//
// A one-line edit takes the limit as its maxLength; a memo has none, so its
// document is kept within it after every change (typing, paste, drop).
class TextLimit : public QObject {
    Q_OBJECT
public:
    // Applies limit to the editor (0: no limit); label names the field in
    // the note. Applying again replaces the earlier limit.
    static void apply(QWidget* editor, int limit, const QString& label);
    // The limit applied to an editor; 0 when none.
    static int of(const QWidget* editor);
    // The note shown when a paste into a field was cut.
    static QString cutNote(const QString& label, int limit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TextLimit(QWidget* editor);
    void set(int limit, const QString& label);
    void pasteIntoLineEdit(QLineEdit* edit);
    void routeMenuPaste(QMenu* menu, QLineEdit* edit);
    void onContentsChange(int position, int removed, int added);
    void showCutNote();

    QPointer<QWidget> m_editor;
    int m_limit = 0;
    QString m_label;
    bool m_trimming = false;
};

} // namespace zq::db
