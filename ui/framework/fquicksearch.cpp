/*
 * Finds rows in a grid while the user types: a small modal dialog at the grid's corner locates the
 * text in the grid's current column. A key press passes through eventFilter, where filterKey may
 * replace it by the locale's separator or decimal sign. The changed text then reaches edit1Change,
 * which turns it into a search value and moves the dataset. The field and dataset are looked up
 * from the grid on each use, not kept. onKeyPress is a separate helper that hooks a key handler to
 * a widget.
 */
#include "ui/framework/fquicksearch.h"

#include "core/db/column_captions.h"
#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/slot_guard.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>

using namespace zq::util;

using zq::db::DataSet;
using zq::db::Field;
using zq::db::FieldType;

namespace zq::ui {

namespace {

bool isDateType(FieldType t) {
    return t == FieldType::Date || t == FieldType::Timestamp;
}

bool isFloatType(FieldType t) {
    return t == FieldType::Numeric || t == FieldType::Float || t == FieldType::Double;
}

// The field kinds and types the search serves.
bool searchable(const Field* field) {
    // Null is answered with false, and filterKey relies on that before it reads the field's type.
    if (!field || field->isLookup())
        return false;
    return field->dataType() != FieldType::Boolean && field->dataType() != FieldType::TextBlob;
}

// The separator between day, month and year in the locale's short date.
QChar dateSeparator(const QLocale& locale) {
    // Takes the first character of the format that is not a letter: "dd.MM.yyyy" gives a point,
    // "M/d/yy" a slash.
    for (const QChar c : locale.dateFormat(QLocale::ShortFormat)) {
        if (!c.isLetter())
            return c;
    }
    return u'.';
}

// The locale's short date, then the same order with four- and two-digit
// years and single-digit day and month.
QDateTime parseDateText(const QString& text, bool withTime) {
    const QLocale locale;
    const QString sep = dateSeparator(locale);
    const QString order = locale.dateFormat(QLocale::ShortFormat);
    // For "dd.MM.yyyy" the day is found at 0 and the month at 3, so the looser formats become
    // "d.M.yyyy" and "d.M.yy". For "M/d/yy" they become "M/d/yyyy" and "M/d/yy".
    const bool dayFirst = order.indexOf(u'd', 0, Qt::CaseInsensitive) < order.indexOf(u'M');
    const QString dm = dayFirst ? QStringLiteral("d%1M").arg(sep) : QStringLiteral("M%1d").arg(sep);
    QStringList formats{locale.dateFormat(QLocale::ShortFormat), dm + sep + QStringLiteral("yyyy"),
                        dm + sep + QStringLiteral("yy")};
    if (withTime) {
        // Loops over a copy because the loop appends to formats. The three plain dates stay in the
        // list, so a timestamp can be found by a date alone, read as midnight; with the six timed
        // forms and the locale's own there are ten formats.
        const QStringList dates = formats;
        for (const QString& d : dates) {
            formats << d + QStringLiteral(" H:mm:ss") << d + QStringLiteral(" H:mm");
        }
        formats.prepend(locale.dateTimeFormat(QLocale::ShortFormat));
    }
    // The first format that fits the whole text wins, so the order of the list matters.
    for (const QString& format : formats) {
        if (withTime) {
            const QDateTime dt = locale.toDateTime(text, format);
            if (dt.isValid())
                return dt;
        } else if (const QDate d = locale.toDate(text, format); d.isValid()) {
            return QDateTime(d, QTime(0, 0));
        }
    }
    return {};
}

} // namespace

Field* gridSelectedField(const QTableView* grid) {
    auto* model = grid ? qobject_cast<zq::db::DataSetModel*>(grid->model()) : nullptr;
    if (!model)
        return nullptr;
    // Without a current cell the first column is taken. The grid must use a DataSetModel directly;
    // with any other model the result is null.
    const int column = grid->currentIndex().isValid() ? grid->currentIndex().column() : 0;
    return model->fieldAt(column);
}

DataSet* gridDataSet(const QTableView* grid) {
    auto* model = grid ? qobject_cast<zq::db::DataSetModel*>(grid->model()) : nullptr;
    return model ? model->dataSet() : nullptr;
}

bool openQuickSearch(QWidget* owner, QTableView* grid, QChar ch) {
    // False means that no dialog was shown, so the caller can treat the character as an ordinary
    // key.
    if (!quickSearchAccepts(gridSelectedField(grid), ch))
        return false;
    auto* search = new TfQuickSearch(owner, ch, grid);
    // The dialog deletes itself on closing, so the pointer must not be used after exec.
    search->setAttribute(Qt::WA_DeleteOnClose);
    search->exec();
    return true;
}

namespace {

class KeyPressFilter : public QObject {
public:
    KeyPressFilter(QWidget* widget, std::function<bool(QKeyEvent*)> handler)
        : QObject(widget)
        , m_handler(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        bool used = false;
        // A failing handler was reported; its key is used up.
        if (!zq::ui::runGuarded([&] { used = m_handler(static_cast<QKeyEvent*>(event)); }))
            return true;
        // True stops the key here; false lets the widget handle it as usual.
        return used;
    }

private:
    std::function<bool(QKeyEvent*)> m_handler;
};

} // namespace

void onKeyPress(QWidget* widget, std::function<bool(QKeyEvent*)> handler) {
    // The widget owns the filter, so it lives as long as the widget does. A second call adds
    // another filter, which then sees the keys first.
    widget->installEventFilter(new KeyPressFilter(widget, std::move(handler)));
}

TfQuickSearch::TfQuickSearch(QWidget* owner, QChar firstChar, QTableView* grid)
    : QDialog(owner, Qt::Tool | Qt::WindowCloseButtonHint)
    , m_grid(grid) {
    setObjectName(QStringLiteral("fQuickSearch"));
    setToolTip(QStringLiteral("ESC - Tagasi"));
    searchEdit = new QLineEdit(this);
    searchEdit->setObjectName(QStringLiteral("Edit1"));
    searchEdit->setGeometry(1, 1, 139, 21);
    setFixedSize(141, searchEdit->y() + searchEdit->height() + 1);
    if (grid)
        move(grid->viewport()->mapToGlobal(QPoint(0, 0)));
    if (const Field* field = selectedField())
        setWindowTitle(zq::db::fieldCaption(*field));
    searchEdit->installEventFilter(this);
    connect(searchEdit, &QLineEdit::textChanged, this, [this] { edit1Change(); });
    // The signal is already connected, so setting the first character runs the first search at
    // once. It does not pass through filterKey.
    if (!firstChar.isNull()) {
        searchEdit->setText(QString(firstChar));
        searchEdit->setCursorPosition(1);
    }
}

Field* TfQuickSearch::selectedField() const {
    return zq::ui::gridSelectedField(m_grid);
}

QChar TfQuickSearch::filterKey(QChar key) const {
    if (key.unicode() == 13 || key.unicode() == 27)
        return QChar();
    const Field* field = selectedField();
    // Control characters such as backspace (8) pass unchanged.
    if (key.unicode() < 32 || !searchable(field))
        return key;
    const FieldType t = field->dataType();
    const QLocale locale;
    // Once there is text, any key that is not a digit becomes the separator: with "dd.MM.yyyy",
    // "5" followed by a comma gives "5.".
    if (isDateType(t)) {
        if (!key.isDigit() && !searchEdit->text().isEmpty())
            return dateSeparator(locale);
        return key;
    }
    // Comma and point both become the locale's decimal sign, so "3.5" is entered as "3,5" where a
    // comma is used.
    if (isFloatType(t) && (key == u',' || key == u'.'))
        return locale.decimalPoint().at(0);
    return key;
}

bool TfQuickSearch::eventFilter(QObject* watched, QEvent* event) {
    if (watched != searchEdit || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    const QString typed = key->text();
    // Cursor keys and the like carry no text and are left to the edit.
    if (typed.size() != 1)
        return false;
    const QChar filtered = filterKey(typed.at(0));
    if (filtered == typed.at(0))
        return false;
    // The replacement goes in through insert, which also triggers the search; returning true keeps
    // the original character out.
    searchEdit->insert(QString(filtered));
    return true;
}

void TfQuickSearch::edit1Change() {
    const QString text = searchEdit->text();
    Field* field = selectedField();
    DataSet* ds = zq::ui::gridDataSet(m_grid);
    if (text.isEmpty() || !field || !ds)
        return;
    const QString upper = QLocale().toUpper(text);
    TMyHourGlass cursor;
    const zq::db::LocateOptions options =
        zq::db::LocateOption::CaseInsensitive | zq::db::LocateOption::PartialKey;
    try {
        if (isDateType(field->dataType())) {
            const QDateTime value = parseDateText(upper, field->dataType() == FieldType::Timestamp);
            // A date is searched as a whole value, so the row stays put while it is incomplete:
            // "5.3" fits none of the formats above, "5.3.2024" does in a day-first locale with
            // points.
            if (!value.isValid())
                return;
            const QVariant key =
                field->dataType() == FieldType::Date ? QVariant(value.date()) : QVariant(value);
            ds->locate(field->fieldName(), key, options);
        } else {
            // Other types, numbers included, are searched with the typed text itself, and an
            // exception from that ends in the handler below.
            ds->locate(field->fieldName(), upper, options);
        }
    } catch (...) {
        // A text the field cannot compare with leaves the row where it is.
    }
}

} // namespace zq::ui
