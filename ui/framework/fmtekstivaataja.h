#pragma once

#include <QDialog>
#include <QStringList>

class QFileDialog;
class QMdiArea;
class QPlainTextEdit;
class QPushButton;

namespace zq::ui {

// A window that shows a text or a list of lines, read-only unless asked
// otherwise, and saves it to a file when allowed.
class TfmTekstiVaataja : public QDialog {
    Q_OBJECT
public:
    TfmTekstiVaataja(QWidget* owner, const QStringList* lines, const QString& caption);

    // When the save dialog is confirmed, the memo's lines go to the chosen
    // file (UTF-8); a file that cannot be written raises EZQError naming it.
    void SaveTextToFile();
    // The text shown in place of the lines; read-only unless editable; the
    // save button only with canSave.
    void setText(const QString& text);
    void setEditing(bool editable, bool canSave);
    void btSalvestaFailiClick() { SaveTextToFile(); }
    // Closes a child window; ends a modal one with Cancel.
    void btCloseClick();

private:
    QPlainTextEdit* textView = nullptr;
    QPushButton* btSalvestaFaili = nullptr;
    QPushButton* btClose = nullptr;
    QFileDialog* SaveDialog1 = nullptr;
};

// Opens a viewer with the lines (when given) or the text (when given, it
// replaces the lines), titled caption when that is not empty. Modal: shown
// and freed before the function returns (nullptr). Otherwise a child window
// of the main window's area (a window of its own without one) that frees
// itself when closed, and is given back.
TfmTekstiVaataja* ShowTextViewerEx(const QStringList* lines, const QString& caption, bool editable,
                                   bool canSave, const QString* text, bool modal,
                                   QMdiArea* mainArea = nullptr);
// The modal shorthands; ShowTextViewer is titled with the application's title.
void ShowListInViewer(const QStringList& lines, const QString& caption, bool editable, bool canSave);
void ShowTextInViewer(const QString& text, const QString& caption, bool editable, bool canSave);
void ShowTextViewer(const QString& text, bool editable, bool canSave);

} // namespace zq::ui
