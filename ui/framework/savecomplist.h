#pragma once

#include "ledger/maindata/dates.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QWidget;

namespace zq::util {
class TCustomUtf8IniFile;
}

namespace zq::ui {

// Kinds of registered controls (the first tag of an entry).
enum class TParamEditKind { Plain = 0, Date = 1, SetupParam = 2 };
// Roles in a date pair (the second tag); the third tag is the pair's group.
enum class TParamEditRole { None = 0, Start = 1, End = 2 };

// One registered control. The tags and TagText belong to the owner (the
// report parameter-set frame pairs range edits through them); the list only
// keeps them.
struct TSaveCompInfo {
    QPointer<QObject> Component; // not owned
    QString Key;
    int Tag1 = 0;
    int Tag2 = 0;
    int Tag3 = 0;
    QString TagText;
    QString DefaultValue;
    // A date edit's relative date (keyword 0: its text is a fixed date).
    zq::ledger::TRelativeDate Relative;
};

// One registered text variable that is not held by a control.
struct TSalvestatudParameeter {
    QString* Value = nullptr; // not owned
    QString DefaultValue;
    QString Key;
};

// Where a list's date keywords take today from.
class TSaveCompToday {
public:
    virtual ~TSaveCompToday() = default;
    virtual QDate Today() const = 0;
};

// Remembers what the user last typed or chose in a window: the registered
// controls and text variables are written to a section of a UTF-8 ini file
// (or to key=value lines) and read back the next time the window opens.
//
// Widget kinds and their values:
//   QLineEdit, QPlainTextEdit, QTextEdit    the text
//   QCheckBox (not data-bound)              "true" / "false"
//   QGroupBox holding QRadioButtons         index of the checked button
//   QSpinBox                                its value
//   QComboBox (not data-bound)              index of the current item
//   QTabWidget                              index of the current page
//   QAction                                 "true" / "false" (checked)
//   a window (top level or MDI child)       Key+"TOP", "LEFT", "HEIGHT", "WIDTH"
//   QSplitter                               size of its first pane under
//                                           Key+"LEFT" (horizontal) or Key+"TOP"
//   QComboBox with a look-up binding        the key value as text
// Sizes and positions are kept in 96-dpi units. Other objects are ignored.
//
// A value equal to its non-empty default is only written when its key is in
// the section already, so a file gets a key once the user has changed it.
//
// Date edits (a QLineEdit registered with TParamEditKind::Date) take the
// relative date keywords ("TANA", "KUU_ALGUS", "EELM_AASTA_LOPP+3" ...): a
// keyword typed or chosen is what the list remembers, also while the edit
// shows the date it stands for, and a remembered keyword comes back showing
// today's date for it. So a filter saved with "TANA" still means today when
// it is used again next week; a fixed date stays that date.
class TSaveCompList {
public:
    using TGetIniFileName = std::function<QString()>;
    static constexpr int MaxEntries = 149;

    explicit TSaveCompList(TGetIniFileName onGetIniFileName = {});
    ~TSaveCompList();
    TSaveCompList(const TSaveCompList&) = delete;
    TSaveCompList& operator=(const TSaveCompList&) = delete;

    TGetIniFileName OnGetIniFileName;
    // Today for the date keywords: the source while it lives (the current
    // date when unset or gone); the list does not own it.
    void SetToday(std::weak_ptr<const TSaveCompToday> today) { m_today = std::move(today); }

    // An empty key stands for the component's objectName. Raises EZQError
    // "Component list overrun" beyond MaxEntries.
    void AddComponent(QObject* component, const QString& key, const QString& defaultValue, int tag1 = 0,
                      int tag2 = 0, int tag3 = 0);
    // Raises EZQError "Parameter list overrun" beyond MaxEntries.
    void AddParameter(QString* value, const QString& key, const QString& defaultValue);
    TSaveCompInfo* FindCompInfo(const QObject* component);

    // The keyword a date edit holds (keyword 0: none, or not a date edit).
    zq::ledger::TRelativeDate RelativeDate(const QObject* edit) const;
    // Records what a date edit's text stands for after the caller has set
    // the text: the keyword, or keyword 0 for a fixed date (a calendar pick).
    void SetRelativeDate(const QObject* edit, const zq::ledger::TRelativeDate& value);
    // The exit check of a date edit: when it holds a keyword, the edit shows
    // the date the keyword stands for today and the answer is true, so the
    // caller's own completion of a typed date is not wanted.
    bool ShowKeywordDate(QLineEdit* edit);
    // The same for every date edit, for an OK pressed before the edit's exit.
    void ShowKeywordDates();

    int ComponentCount() const { return int(m_components.size()); }
    int ParameterCount() const { return int(m_parameters.size()); }
    const TSaveCompInfo& Component(int index) const { return m_components.at(size_t(index)); }
    const TSalvestatudParameeter& Parameter(int index) const { return m_parameters.at(size_t(index)); }

    // Every registered control back to its default (not parameters, actions,
    // windows or splitters).
    void SetDefaults();

    // Nothing happens for an empty section. The file: fileName, else the
    // callback's answer, else the program-wide ini file. A write failure is
    // shown as "HOIATUS: " + message and not passed on.
    void SaveToIni(const QString& section, const QString& fileName = {});
    void LoadFromIni(const QString& section, const QString& fileName = {});

    // key=value lines; merge keeps the list's lines as existing keys.
    void SaveToStrings(QStringList* list, bool withLayout = true, bool merge = false);
    void LoadFromStrings(const QStringList* list);

    void WriteValues(const QString& section, zq::util::TCustomUtf8IniFile* ini, bool withLayout);
    void ReadValues(const QString& section, zq::util::TCustomUtf8IniFile* ini);

private:
    std::weak_ptr<const TSaveCompToday> m_today;
    QString chooseFile(const QString& fileName) const;
    QDate today() const;
    void followDateText(QLineEdit* edit, const QString& text);
    void readDateEdit(TSaveCompInfo& info, const QString& stored);

    std::vector<TSaveCompInfo> m_components;
    std::vector<TSalvestatudParameeter> m_parameters;
    // The receiver of the date edits' text changes: they stop with the list.
    std::unique_ptr<QObject> m_dateWatch;
};

// Placement of a window in a section of the program's ini file: "Maximized"
// ("1"/"0"), then "Left", "Top", "Width", "Height" in 96-dpi units. Errors
// are swallowed: a window that cannot keep its place still opens and closes.
void SaveWindowPlacement(QWidget* form, const QString& section);
// Nothing is restored when "Maximized" is absent or empty; the stored bounds
// apply only when they lie on the desktop of all screens.
void RestoreWindowPlacement(QWidget* form, const QString& section);

// "MainWindow_" + the running program's file name without extension.
QString MainWindowPosSection();
void SaveMainWindowPos(QWidget* form);
void RestoreMainWindowPos(QWidget* form);

// Moves a document window (an MDI child, or its sub-window frame) back into
// its main window's client area. Forced, the whole window is pulled into view
// as far as its size allows (the top-left corner wins); unforced, it is left
// alone while a corner of 120 x 60 (96-dpi units) is still visible.
void FitMDIChildIntoClient(QWidget* form, bool forced);

} // namespace zq::ui
