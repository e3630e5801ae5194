#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zq::ui {

// The preferences the parameter input reads when it is made.
struct TContInputPreferences {
    QString dateSeparators; // the date separators the user allows
    int warningDays = 0;    // 0 when empty or negative
};

// The base of the run-time parameter inputs: a descendant builds one row
// per parameter (required mark, label, edit, look-up button) from a
// description; the base wires the look-up (button, Alt+O, on leaving an edit
// that holds no look-up result) and the value check on leaving. An edit's
// tool tip holds the hint of its look-up result: a changed text clears it,
// so the next exit looks the text up again.
class TfmContInputBase : public QDialog {
    Q_OBJECT
public:
    TfmContInputBase(QWidget* owner, const TContInputPreferences& preferences);
    ~TfmContInputBase() override;

    QString DateSeparator;
    int WarningDays = 0;
    bool SearchTextMode = false;

    // One parameter row n: copies of the template's controls named with n.
    struct Row {
        QWidget* panel = nullptr;
        QLabel* required = nullptr;
        QLabel* label = nullptr;
        QLineEdit* edit = nullptr;
        QPushButton* lookup = nullptr;
    };
    Row AddRow(int n, const QString& caption, bool required);

    // --- what a descendant supplies --------------------------------------
    virtual void DoLookup(int kind, const QString& text, int param, QString& hint, bool chooserAllowed,
                          QString& value);
    // 0: the row has no look-up.
    virtual int GetLookupKind(int /*row*/) { return 0; }
    virtual int GetLookupParam(int /*row*/) { return 0; }
    // Whether leaving the edit may open a chooser.
    virtual bool GetChooserOnExit(int /*row*/) { return false; }
    virtual int GetValueKind(int /*row*/) { return 0; }
    virtual void SetLookupResult(QLineEdit* edit, const QString& value, const QString& hint) = 0;
    virtual QString CheckValue(QLineEdit* edit, int kind, const QString& text);

    // --- the base's handlers ------------------------------------------------
    void btLookup0Click(QObject* sender);
    void DoLookupOnEditExit(QLineEdit* edit);
    void DoCheckOnEditExit(QLineEdit* edit);
    // "" for an empty text, else the date in the short date format; raises
    // EZQError "'<text>' ei ole sobiv väärtus kuupäevale" for a text that is no date.
    QString CheckDate(const QString& text) const;

    static void CopyBounds(QWidget* control, const QWidget* templ);

protected:
    QWidget* pnYlemine = nullptr;
    QWidget* pnAlumine = nullptr;
    QWidget* pnData0 = nullptr;
    QLabel* _lbRequired0 = nullptr;
    QLabel* _lbLabel0 = nullptr;
    QLineEdit* edEdit0 = nullptr;
    QPushButton* btLookup0 = nullptr;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The row number a control carries.
    static int rowOf(const QObject* control);

private:
    void wireRow(QLineEdit* edit, QPushButton* lookup);

    // The edits' exit checks call the descendant's operations: they end
    // before the window's widgets go (leaving an edit as it is destroyed
    // would otherwise reach a descendant that no longer exists).
    QList<QMetaObject::Connection> m_exitChecks;
};

} // namespace zq::ui
