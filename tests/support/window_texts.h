#pragma once

// What a user reads in a window, checked the way a new user would look at
// it: no header or label that is a column name, no key or internal column
// shown, numbers in the display format with the Estonian separators, no
// "(null)", and none of Qt's own English texts. Used by the walk through
// every window of every program.

#include "core/db/column_captions.h"
#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/util/language.h"
#include "core/util/translation.h"
#include "tests/support/grid_headers.h"
#include "ui/framework/fmlisttransbaas.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTabBar>
#include <QTableView>
#include <QWidget>

#include <functional>

namespace zq::test {

// A column name as the database writes it: capitals, digits and at least one
// underscore ("KANDE_NR"); a single capital word ("SUMMA") is a column name
// only where it is the name of the field shown.
inline bool isUnderscoredColumnName(const QString& text) {
    static const QRegularExpression name(QStringLiteral("^[A-Z][A-Z0-9]*(_[A-Z0-9]+)+$"));
    return name.match(text.trimmed()).hasMatch();
}

inline bool isCapitalsName(const QString& text) {
    static const QRegularExpression name(QStringLiteral("^[A-Z][A-Z0-9_]+$"));
    return name.match(text.trimmed()).hasMatch();
}

// Numbers with the English separators: "1,850.00", "-283.80".
inline bool isEnglishNumber(const QString& text) {
    static const QRegularExpression english(
        QStringLiteral("^-?\\d{1,3}(,\\d{3})+(\\.\\d+)?$|^-?\\d+\\.\\d{2,}$"));
    return english.match(text.trimmed()).hasMatch();
}

// The decimals a plain number pattern ("#,##0.0000") asks for; -1 for a
// pattern with other parts (sections, quoted text, optional decimals only).
inline int requiredDecimals(const QString& pattern) {
    static const QRegularExpression plain(QStringLiteral("^[#0,]*(\\.0*#*)?$"));
    if (!plain.match(pattern).hasMatch())
        return -1;
    const int dot = int(pattern.indexOf(u'.'));
    return dot < 0 ? 0 : int(pattern.mid(dot + 1).count(u'0'));
}

// Whether the text is a number in Estonian form with exactly that many decimals.
inline bool isEstonianNumber(const QString& text, int decimals) {
    const QString fraction = decimals > 0 ? QStringLiteral(",\\d{%1}").arg(decimals) : QString();
    const QRegularExpression form(
        QStringLiteral("^-?\\d{1,3}([ \\x{00a0}]\\d{3})*%1$|^-?\\d+%1$").arg(fraction));
    return form.match(text.trimmed()).hasMatch();
}

// Qt's own texts in English, as its dialogs and standard buttons show them.
inline const QSet<QString>& qtEnglishTexts() {
    static const QSet<QString> texts = {
        QStringLiteral("Cancel"),
        QStringLiteral("Save"),
        QStringLiteral("Open"),
        QStringLiteral("Yes"),
        QStringLiteral("No"),
        QStringLiteral("Close"),
        QStringLiteral("Apply"),
        QStringLiteral("Help"),
        QStringLiteral("Reset"),
        QStringLiteral("Discard"),
        QStringLiteral("Abort"),
        QStringLiteral("Retry"),
        QStringLiteral("Ignore"),
        QStringLiteral("Save All"),
        QStringLiteral("Restore Defaults"),
        QStringLiteral("Don't Save"),
        QStringLiteral("Show Details..."),
        QStringLiteral("Look in:"),
        QStringLiteral("File name:"),
        QStringLiteral("Files of type:"),
        QStringLiteral("Save As"),
        QStringLiteral("Printer"),
        QStringLiteral("Print"),
        QStringLiteral("Properties"),
        QStringLiteral("Options >>"),
        QStringLiteral("Print range"),
        QStringLiteral("Copies"),
        QStringLiteral("Page size:"),
        QStringLiteral("Orientation"),
        QStringLiteral("Portrait"),
        QStringLiteral("Landscape"),
        QStringLiteral("Margins"),
        QStringLiteral("Paper"),
        QStringLiteral("Name"),
        QStringLiteral("Size"),
        QStringLiteral("Type"),
        QStringLiteral("Date Modified"),
        QStringLiteral("Directory:"),
        QStringLiteral("Back"),
        QStringLiteral("Forward"),
        QStringLiteral("Enter a value:"),
        QStringLiteral("Location:"),
    };
    return texts;
}

inline bool isQtOwn(const QObject* o) {
    const QString name = QString::fromLatin1(o->metaObject()->className());
    return name.startsWith(u'Q') && !name.contains(QLatin1String("::"));
}

// Whether the widget is part of Qt's own dialog (a file or print dialog, a
// message box) or one of a dialog's standard buttons: there English is Qt's.
inline bool inQtOwnDialog(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (qobject_cast<const QDialogButtonBox*>(p))
            return true;
        if (p->isWindow())
            return isQtOwn(p) &&
                   QString::fromLatin1(p->metaObject()->className()) != QLatin1String("QDialog") &&
                   QString::fromLatin1(p->metaObject()->className()) != QLatin1String("QWidget") &&
                   QString::fromLatin1(p->metaObject()->className()) != QLatin1String("QMainWindow");
    }
    return false;
}

inline QString plainCaption(QString text) {
    text.remove(u'&');
    return text.trimmed();
}

// The walk through every window reads as a user stumbles: on top of the
// checks above, a shown text that is a key of the language file or a label
// in key form with no caption there, money out of its format whatever the
// column's type, and a date with an English month name. Other tests that
// look at windows keep the checks above only.
inline bool& strictReading() {
    static bool on = false;
    return on;
}
class StrictReadingScope {
public:
    StrictReadingScope() { strictReading() = true; }
    ~StrictReadingScope() { strictReading() = false; }
    StrictReadingScope(const StrictReadingScope&) = delete;
    StrictReadingScope& operator=(const StrictReadingScope&) = delete;
};

// A label written as a translation key: one word with a capital after a
// small letter ("TegMakseKuup") or an underscore beside a letter
// ("Kuupäev_2"); words in capitals, plain words and texts with blanks are not.
inline bool isKeyForm(const QString& text) {
    const QString t = text.trimmed();
    static const QRegularExpression blankOrMark(
        QStringLiteral("\\s|%\\d|[/\\\\:=$@<>(){}\\[\\];,#|*+?!\"']|\\.\\p{L}|^-|^_|_$"));
    static const QRegularExpression lower(QStringLiteral("\\p{Ll}"));
    static const QRegularExpression camel(QStringLiteral("\\p{Ll}\\p{Lu}"));
    static const QRegularExpression underscore(QStringLiteral("[\\p{L}\\d]_|_[\\p{L}\\d]"));
    if (t.isEmpty() || blankOrMark.match(t).hasMatch() || !lower.match(t).hasMatch())
        return false;
    return camel.match(t).hasMatch() || underscore.match(t).hasMatch();
}

// The keys of the loaded language file's [Messages] as they are written
// (the dispatcher matches them without regard to case; a plain word that
// happens to match a key in other letters is no key shown).
inline const QSet<QString>& languageFileKeys() {
    static QString loaded;
    static QSet<QString> keys;
    const QString file = zq::util::TtlkLanguageDispatcher::Instance().languageFile();
    if (file == loaded)
        return keys;
    loaded = file;
    keys.clear();
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool messages = false;
    for (const QString& line : QString::fromUtf8(in.readAll()).split(u'\n')) {
        const QString t = line.trimmed();
        if (t.startsWith(u'['))
            messages = t.compare(QLatin1String("[Messages]"), Qt::CaseInsensitive) == 0;
        else if (messages && !t.startsWith(u';') && t.contains(u'='))
            keys.insert(t.section(u'=', 0, 0).trimmed());
    }
    return keys;
}

// What a user stumbles on in a caption (a header, label, button, title):
// the language file's key shown in place of its caption, or a key-form
// label the file does not caption. Empty when it reads well.
inline QString captionStumble(const QString& shown) {
    QString t = plainCaption(shown);
    if (t.endsWith(u':'))
        t.chop(1);
    t = t.trimmed();
    // The program's own file name (the About box shows it).
    if (t.isEmpty() || t == QFileInfo(QCoreApplication::applicationFilePath()).fileName())
        return {};
    const QString caption = zq::util::_(t);
    if (caption != t && languageFileKeys().contains(t))
        return QStringLiteral("shows the key ") + t + QStringLiteral(" of \"") + caption + u'"';
    if (isKeyForm(t))
        return QStringLiteral("shows ") + t + QStringLiteral(" in key form, with no caption");
    return {};
}

// A date written with an English month name: "2 Jan 2027", "Nov 1, 2026".
inline bool hasEnglishMonth(const QString& text) {
    static const QRegularExpression month(
        QStringLiteral("(?<![A-Za-z])(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Sept|Oct|Nov|Dec|January|February|"
                       "March|April|June|July|August|September|October|November|December)(?![a-z])"));
    static const QRegularExpression digit(QStringLiteral("\\d"));
    return digit.match(text).hasMatch() && month.match(text).hasMatch();
}

// Money with thousands left ungrouped: "1850,00" where "1 850,00" belongs.
inline bool isUngroupedMoney(const QString& text) {
    static const QRegularExpression ungrouped(QStringLiteral("^-?\\d{4,}(,\\d+)?$"));
    return ungrouped.match(text.trimmed()).hasMatch();
}

// The DataSetModel under a view's model (through proxies), or none.
inline const zq::db::DataSetModel* dataSetModelOf(const QAbstractItemModel* model) {
    while (model) {
        if (auto* m = qobject_cast<const zq::db::DataSetModel*>(model))
            return m;
        auto* proxy = qobject_cast<const QAbstractProxyModel*>(model);
        model = proxy ? proxy->sourceModel() : nullptr;
    }
    return nullptr;
}

inline QString viewName(const QAbstractItemView* view) {
    return view->objectName().isEmpty() ? QString::fromLatin1(view->metaObject()->className())
                                        : view->objectName();
}

// The problems of one view's headers and its first rows' cells.
inline void itemViewProblems(const QAbstractItemView* view, QStringList& problems) {
    const QAbstractItemModel* model = view->model();
    if (!model)
        return;
    const auto* table = qobject_cast<const QTableView*>(view);
    const zq::db::DataSetModel* dsModel = dataSetModelOf(model);
    const QString where = viewName(view);
    const int rows = std::min(model->rowCount(), 3);
    for (int c = 0; c < model->columnCount(); ++c) {
        if (table && table->isColumnHidden(c))
            continue;
        const QString header = model->headerData(c, Qt::Horizontal).toString().trimmed();
        // Proxies over a dataset model (identity, sort, filter) keep its columns.
        const zq::db::Field* f =
            dsModel && dsModel->columnCount() == model->columnCount() ? dsModel->fieldAt(c) : nullptr;
        if (f) {
            if ((header == f->fieldName() && isCapitalsName(header)) || isUnderscoredColumnName(header))
                problems << where + QStringLiteral(": header ") + header +
                                QStringLiteral(" is a column name");
            // A key a window shows under a caption of its own ("PvID") is the
            // window's choice; one under its column name is not.
            const bool partLabel = f->hasDisplayLabel() && f->displayLabel() != f->fieldName() &&
                                   !isUnderscoredColumnName(f->displayLabel());
            if (zq::db::isInternalColumn(*f) && !partLabel)
                problems << where + QStringLiteral(": internal column ") + f->fieldName() +
                                QStringLiteral(" shown");
        } else if (isUnderscoredColumnName(header)) {
            problems << where + QStringLiteral(": header ") + header + QStringLiteral(" is a column name");
        }
        if (strictReading())
            if (const QString stumble = captionStumble(header); !stumble.isEmpty())
                problems << where + QStringLiteral(": header ") + stumble;
        for (int r = 0; r < rows; ++r) {
            const QString text = model->index(r, c).data(Qt::DisplayRole).toString().trimmed();
            if (text.isEmpty())
                continue;
            const QString cell = where + QStringLiteral(": row %1 ").arg(r + 1) +
                                 (header.isEmpty() ? QStringLiteral("column %1").arg(c + 1) : header);
            if (text == QLatin1String("(null)"))
                problems << cell + QStringLiteral(" reads \"(null)\"");
            if (strictReading() && hasEnglishMonth(text))
                problems << cell + QStringLiteral(": \"") + text + QStringLiteral("\" has an English month");
            // A document's state reads by its name, not by its number.
            static const QRegularExpression digits(QStringLiteral("^\\d+$"));
            if (strictReading() && f && f->fieldName() == QLatin1String("STATE") &&
                digits.match(text).hasMatch())
                problems << cell + QStringLiteral(": the state shows its number ") + text;
            const bool number = f && (f->dataType() == zq::db::FieldType::Numeric ||
                                      f->dataType() == zq::db::FieldType::Double ||
                                      f->dataType() == zq::db::FieldType::Float);
            // "0,000" of a quantity with three decimals is Estonian, not a
            // thousand written in English.
            int ownDecimals = -1;
            if (number)
                ownDecimals = !f->displayFormat().isEmpty() ? requiredDecimals(f->displayFormat())
                              : f->dataType() == zq::db::FieldType::Numeric ? f->scale()
                                                                            : -1;
            const bool estonianOfItsScale = ownDecimals > 0 && isEstonianNumber(text, ownDecimals);
            if (isEnglishNumber(text) && !estonianOfItsScale)
                problems << cell + QStringLiteral(": \"") + text +
                                QStringLiteral("\" has English separators");
            if (!f || f->onGetText)
                continue;
            int decimals = -1;
            if (!f->displayFormat().isEmpty())
                decimals = requiredDecimals(f->displayFormat());
            else if (f->dataType() == zq::db::FieldType::Numeric && f->scale() >= 2 &&
                     zq::db::isMoneyColumn(f->fieldName()))
                decimals = 2;
            // Money is money by its name whatever the column's type (a REAL
            // sum too), and its thousands are grouped.
            const bool money = number && (f->displayFormat() == QLatin1String(zq::db::kMoneyFormat) ||
                                          zq::db::isMoneyColumn(f->fieldName()));
            // Money shows at least its cents (a price may show more).
            if (strictReading() && money && decimals < 2)
                decimals = 2;
            if (number && decimals >= 0 && !isEstonianNumber(text, decimals))
                problems << cell + QStringLiteral(": \"") + text +
                                QStringLiteral("\" is not in its format with %1 decimals").arg(decimals);
            else if (strictReading() && money && isUngroupedMoney(text))
                problems << cell + QStringLiteral(": \"") + text +
                                QStringLiteral("\" has its thousands ungrouped");
        }
    }
}

// Everything a window shows: its views, labels, buttons, group and tab titles.
inline QStringList windowTextProblems(QWidget* window) {
    QStringList problems;
    const auto english = [&problems](const QWidget* w, const QString& text) {
        if (inQtOwnDialog(w) && qtEnglishTexts().contains(plainCaption(text)))
            problems << QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(": English \"") +
                            plainCaption(text) + u'"';
    };
    for (const QAbstractItemView* view : window->findChildren<QAbstractItemView*>())
        if (view->isVisibleTo(window) && !qobject_cast<const QHeaderView*>(view))
            itemViewProblems(view, problems);
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window))
            continue;
        const QString text = plainCaption(label->text()).remove(u':').trimmed();
        if (isUnderscoredColumnName(text))
            problems << QStringLiteral("label ") + text + QStringLiteral(" is a column name");
        if (text == QLatin1String("(null)"))
            problems << QStringLiteral("label reads \"(null)\"");
        if (isEnglishNumber(text))
            problems << QStringLiteral("label \"") + text + QStringLiteral("\" has English separators");
        english(label, label->text());
        if (strictReading() && !inQtOwnDialog(label)) {
            if (const QString stumble = captionStumble(label->text()); !stumble.isEmpty())
                problems << QStringLiteral("label ") + stumble;
            if (hasEnglishMonth(label->text()))
                problems << QStringLiteral("label \"") + text + QStringLiteral("\" has an English month");
        }
    }
    if (strictReading()) {
        // What an edit shows: a date edit's date, a read-only field's text.
        for (const QDateTimeEdit* edit : window->findChildren<QDateTimeEdit*>())
            if (edit->isVisibleTo(window) && hasEnglishMonth(edit->text()))
                problems << QStringLiteral("date edit ") + edit->objectName() + QStringLiteral(": \"") +
                                edit->text() + QStringLiteral("\" has an English month");
        for (const QLineEdit* edit : window->findChildren<QLineEdit*>())
            if (edit->isVisibleTo(window) && hasEnglishMonth(edit->text()))
                problems << QStringLiteral("edit ") + edit->objectName() + QStringLiteral(": \"") +
                                edit->text() + QStringLiteral("\" has an English month");
    }
    // The standard buttons' English words, wherever a button shows them.
    static const QSet<QString> buttonWords = {
        QStringLiteral("Cancel"), QStringLiteral("Yes"),    QStringLiteral("No"),    QStringLiteral("Close"),
        QStringLiteral("Apply"),  QStringLiteral("Help"),   QStringLiteral("Abort"), QStringLiteral("Retry"),
        QStringLiteral("Ignore"), QStringLiteral("Save As")};
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisibleTo(window)) {
            if (buttonWords.contains(plainCaption(button->text())))
                problems << QString::fromLatin1(button->metaObject()->className()) + u' ' +
                                button->objectName() + QStringLiteral(": English \"") +
                                plainCaption(button->text()) + u'"';
            else
                english(button, button->text());
            if (isUnderscoredColumnName(plainCaption(button->text())))
                problems << QStringLiteral("button ") + plainCaption(button->text()) +
                                QStringLiteral(" is a column name");
            if (strictReading() && !inQtOwnDialog(button))
                if (const QString stumble = captionStumble(button->text()); !stumble.isEmpty())
                    problems << QStringLiteral("button ") + stumble;
        }
    for (const QGroupBox* box : window->findChildren<QGroupBox*>())
        if (box->isVisibleTo(window)) {
            english(box, box->title());
            if (isUnderscoredColumnName(plainCaption(box->title())))
                problems << QStringLiteral("group ") + box->title() + QStringLiteral(" is a column name");
            if (strictReading())
                if (const QString stumble = captionStumble(box->title()); !stumble.isEmpty())
                    problems << QStringLiteral("group ") + stumble;
        }
    for (const QTabBar* tabs : window->findChildren<QTabBar*>())
        for (int i = 0; i < tabs->count(); ++i) {
            if (isUnderscoredColumnName(plainCaption(tabs->tabText(i))))
                problems << QStringLiteral("tab ") + tabs->tabText(i) + QStringLiteral(" is a column name");
            if (strictReading() && tabs->isVisibleTo(window))
                if (const QString stumble = captionStumble(tabs->tabText(i)); !stumble.isEmpty())
                    problems << QStringLiteral("tab ") + stumble;
        }
    if (isQtOwn(window))
        english(window, window->windowTitle());
    if (isUnderscoredColumnName(window->windowTitle()))
        problems << QStringLiteral("title ") + window->windowTitle() + QStringLiteral(" is a column name");
    if (strictReading() && !isQtOwn(window))
        if (const QString stumble = captionStumble(window->windowTitle()); !stumble.isEmpty())
            problems << QStringLiteral("title ") + stumble;
    problems.removeDuplicates();
    return problems;
}

// The problems of the windows that opened while a step ran, each checked
// and closed.
inline QStringList problemsOfWindowsOpenedBy(const std::function<void()>& step,
                                             const std::function<QStringList(QWidget*)>& inspect) {
    QStringList problems;
    forEachWindowOpenedBy(step, [&](QWidget* w) {
        const QString name = QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" \"") +
                             w->windowTitle() + u'"';
        for (const QString& p : inspect(w))
            problems << name + QStringLiteral(": ") + p;
    });
    return problems;
}

// Whether pressing the button opens a further window of the program and
// leaves the data as it was: a chooser ("..."), the card or document of the
// current row ("Muuda", "Paranda", "Ava", "Näita kannet", "Detailid"), a
// history, and the results of a tax return's parameters ("Ok"). Files are
// not opened (that starts another program), and neither the buttons of Qt's
// own dialogs nor a dialog's standard buttons are pressed.
inline bool opensFurtherWindow(const QWidget* window, const QAbstractButton* button) {
    if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button) ||
        inQtOwnDialog(button))
        return false;
    const QString name = button->objectName();
    if (name.contains(QLatin1String("Fail")) || name.contains(QLatin1String("File")))
        return false;
    const QString text = plainCaption(button->text());
    if (text == QLatin1String("..."))
        return true;
    // By the first word: "Ava kanne" opens, "Avalikusta" would not be asked.
    const QString first = text.section(u' ', 0, 0);
    for (const char* opens : {"Muuda", "Paranda", "Ava", "Detailid", "Ajalugu"})
        if (first == QString::fromUtf8(opens))
            return true;
    if (text.startsWith(QString::fromUtf8("Näita kannet")))
        return true;
    const QString cls = QString::fromLatin1(window->metaObject()->className());
    return cls.endsWith(QLatin1String("AruPar")) && name == QLatin1String("btOk");
}

// The problems of the windows the window's opening buttons open, each
// pressed in turn (a window they open is checked and closed again); the
// window itself may close on a press (a chooser's "Ava"): the presses stop.
inline QStringList pressedButtonsProblems(QWidget* w) {
    QStringList problems;
    QList<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(w) && b->isEnabled() && opensFurtherWindow(w, b))
            buttons << b;
    const QPointer<QWidget> window = w;
    for (const QPointer<QAbstractButton>& b : buttons) {
        if (!window || !window->isVisible())
            break;
        if (!b || !b->isVisible() || !b->isEnabled())
            continue;
        const QString pressed = plainCaption(b->text()) + u' ' + b->objectName();
        for (const QString& p : problemsOfWindowsOpenedBy([&b] { b->click(); }, windowTextProblems))
            problems << QStringLiteral("its button ") + pressed + QStringLiteral(": ") + p;
    }
    return problems;
}

// The window checked and its opening buttons pressed.
inline QStringList windowAndButtonsProblems(QWidget* w) {
    return windowTextProblems(w) + pressedButtonsProblems(w);
}

// A list window searched first (so that its columns and rows are there),
// then checked; the first row of a list in the client area is opened as a
// double click opens it (its card or document), and what opens is checked
// too; then the buttons of the window that open further windows are pressed,
// and so are those of the card or document its first row opened.
inline QStringList searchedWindowProblems(QWidget* w) {
    if (auto* list = qobject_cast<zq::ui::TfmListTransBaas*>(w))
        list->RunQuery(false);
    QStringList problems = windowTextProblems(w);
    if (w->parentWidget() && qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        for (QAbstractItemView* view : w->findChildren<QAbstractItemView*>()) {
            if (qobject_cast<QHeaderView*>(view) || !view->isVisibleTo(w) || !view->model() ||
                view->model()->rowCount() == 0)
                continue;
            const QModelIndex first = view->model()->index(0, 0);
            view->setCurrentIndex(first);
            for (const QString& p : problemsOfWindowsOpenedBy([&] { Q_EMIT view->doubleClicked(first); },
                                                              windowAndButtonsProblems))
                problems << QStringLiteral("its first row: ") + p;
            break;
        }
    }
    problems << pressedButtonsProblems(w);
    return problems;
}

} // namespace zq::test
