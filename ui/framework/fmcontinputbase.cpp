/*
 * Builds the frame of a parameter dialog and runs the look-up and value check of its rows. AddRow
 * makes a row's controls and stores the row number on the edit and the button; the handlers read
 * it back with rowOf and ask the descendant's virtual methods what that row needs. A button click
 * or Alt+O goes through btLookup0Click to DoLookup and, when a value comes back, on to
 * SetLookupResult. Finishing an edit goes through DoCheckOnEditExit to CheckValue.
 */
#include "ui/framework/fmcontinputbase.h"

#include "core/util/error.h"
#include "core/util/format_settings.h"
#include "ledger/maindata/dates.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_placement.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using zq::ledger::CleanDateFilterText;
using zq::util::EZQError;
using zq::util::getFormatSettings;

namespace zq::ui {
namespace {

constexpr const char* rowProperty = "zqRow";

} // namespace

// Without an owner the dialog attaches to the active window, and negative warning days become 0.
// The row handlers wired here call virtual methods, one of them pure, so none may run before the
// descendant is constructed.
TfmContInputBase::TfmContInputBase(QWidget* owner, const TContInputPreferences& preferences)
    : QDialog(owner ? owner : QApplication::activeWindow())
    , DateSeparator(preferences.dateSeparators)
    , WarningDays(qMax(0, preferences.warningDays)) {
    setObjectName(QStringLiteral("fmContInputBase"));
    resize(578, 360);
    auto* layout = new QVBoxLayout(this);
    pnYlemine = new QWidget(this);
    pnYlemine->setObjectName(QStringLiteral("pnYlemine"));
    pnYlemine->setFixedHeight(41);
    layout->addWidget(pnYlemine);
    const Row templ = AddRow(0, QString(), true);
    pnData0 = templ.panel;
    _lbRequired0 = templ.required;
    _lbLabel0 = templ.label;
    edEdit0 = templ.edit;
    btLookup0 = templ.lookup;
    layout->addStretch(1);
    pnAlumine = new QWidget(this);
    pnAlumine->setObjectName(QStringLiteral("pnAlumine"));
    pnAlumine->setFixedHeight(41);
    layout->addWidget(pnAlumine);
}

TfmContInputBase::~TfmContInputBase() {
    // QWidget's destructor deletes the child edits after this body, so the connections can still
    // be cut in time.
    for (const QMetaObject::Connection& c : std::as_const(m_exitChecks))
        disconnect(c);
}

TfmContInputBase::Row TfmContInputBase::AddRow(int n, const QString& caption, bool required) {
    Row r;
    r.panel = new QWidget(this);
    r.panel->setObjectName(QStringLiteral("pnData%1").arg(n));
    r.panel->setFixedHeight(24);
    auto* row = new QHBoxLayout(r.panel);
    row->setContentsMargins(0, 0, 0, 0);
    r.required = new QLabel(QStringLiteral("!"), r.panel);
    r.required->setObjectName(QStringLiteral("_lbRequired%1").arg(n));
    r.required->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    r.required->setVisible(required);
    r.label = new QLabel(caption, r.panel);
    r.label->setObjectName(QStringLiteral("_lbLabel%1").arg(n));
    r.label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    r.edit = new QLineEdit(r.panel);
    r.edit->setObjectName(QStringLiteral("edEdit%1").arg(n));
    r.lookup = new QPushButton(QStringLiteral("..."), r.panel);
    r.lookup->setObjectName(QStringLiteral("btLookup%1").arg(n));
    // Push buttons in a QDialog are auto-default, so without this Enter in an edit could press a
    // look-up button.
    r.lookup->setAutoDefault(false);
    for (QObject* o : {static_cast<QObject*>(r.edit), static_cast<QObject*>(r.lookup)})
        o->setProperty(rowProperty, n);
    row->addWidget(r.required);
    row->addWidget(r.label, 1);
    row->addWidget(r.edit, 2);
    row->addWidget(r.lookup);
    // Row 0 is the template and stays out of the layout. The constructor leaves three items (top
    // panel, stretch, bottom panel), so the first row goes in at 3 - 2 = 1 and the next at 4 - 2 =
    // 2: rows keep their call order and stand above the stretch. Another item added at the end
    // would need a new offset.
    if (auto* layout = qobject_cast<QVBoxLayout*>(this->layout()); layout && n > 0)
        layout->insertWidget(layout->count() - 2, r.panel);
    wireRow(r.edit, r.lookup);
    return r;
}

void TfmContInputBase::wireRow(QLineEdit* edit, QPushButton* lookup) {
    connectGuarded(lookup, &QPushButton::clicked, this, [this, lookup] { btLookup0Click(lookup); });
    // A changed text counts as not looked up.
    connect(edit, &QLineEdit::textEdited, this, [edit] {
        // textEdited fires for typing but not for setText, so text written by code keeps its hint.
        if (!edit->toolTip().isEmpty())
            edit->setToolTip(QString());
    });
    m_exitChecks << connectGuarded(edit, &QLineEdit::editingFinished, this,
                                   [this, edit] { DoCheckOnEditExit(edit); });
    edit->installEventFilter(this);
}

// Null, or a control without the property, gives 0, the same number as the template row.
int TfmContInputBase::rowOf(const QObject* control) {
    return control ? control->property(rowProperty).toInt() : 0;
}

void TfmContInputBase::CopyBounds(QWidget* control, const QWidget* templ) {
    control->setGeometry(templ->geometry());
}

void TfmContInputBase::DoLookup(int, const QString&, int, QString& hint, bool, QString& value) {
    hint.clear();
    value.clear();
}

QString TfmContInputBase::CheckValue(QLineEdit*, int, const QString& text) {
    return text;
}

// The sender is the row's button or its edit; both carry the row number. With SearchTextMode the
// text " K12 Bolt" is searched as "K12".
void TfmContInputBase::btLookup0Click(QObject* sender) {
    const int n = rowOf(sender);
    auto* edit = findChild<QLineEdit*>(QStringLiteral("edEdit%1").arg(n));
    if (!edit)
        return;
    const int kind = GetLookupKind(n);
    if (kind == 0)
        return;
    // The search text of a look-up is the edit's text up to its first
    // blank when SearchTextMode asks for it.
    const QString start = SearchTextMode ? edit->text().trimmed().section(u' ', 0, 0) : edit->text();
    // A button press may open a chooser; when the edit itself is the sender, the descendant
    // decides per row.
    const bool allowed = qobject_cast<QPushButton*>(sender) ? true : GetChooserOnExit(n);
    QString hint;
    QString value;
    DoLookup(kind, start, GetLookupParam(n), hint, allowed, value);
    // An empty value means nothing was found or chosen, and the edit keeps its text.
    if (!value.isEmpty())
        SetLookupResult(edit, value, hint);
}

void TfmContInputBase::DoLookupOnEditExit(QLineEdit* edit) {
    if (GetLookupKind(rowOf(edit)) != 0 && !edit->text().trimmed().isEmpty() && edit->toolTip().isEmpty())
        btLookup0Click(edit);
}

void TfmContInputBase::DoCheckOnEditExit(QLineEdit* edit) {
    try {
        edit->setText(CheckValue(edit, GetValueKind(rowOf(edit)), edit->text().trimmed()));
    } catch (...) {
        // Focus returns to the rejected text, which is still unchanged because CheckValue threw
        // before setText ran.
        edit->setFocus();
        throw;
    }
}

QString TfmContInputBase::CheckDate(const QString& text) const {
    if (text.isEmpty())
        return {};
    const QString cleaned = CleanDateFilterText(text, DateSeparator);
    const QString format = getFormatSettings().shortDateFormat;
    QDate d = QDate::fromString(cleaned, format);
    if (!d.isValid()) {
        // The second try accepts days and months without a leading zero: "dd.MM.yyyy" becomes
        // "d.M.yyyy", so "5.3.2024" is read and returned as "05.03.2024".
        QString loose = format;
        loose.replace(QStringLiteral("dd"), QStringLiteral("d"))
            .replace(QStringLiteral("MM"), QStringLiteral("M"));
        d = QDate::fromString(cleaned, loose);
    }
    if (!d.isValid())
        throw EZQError(QStringLiteral("'%1' ei ole sobiv väärtus kuupäevale").arg(text));
    return d.toString(format);
}

void TfmContInputBase::showEvent(QShowEvent* event) {
    PlaceNewWindow(this);
    QDialog::showEvent(event);
}

bool TfmContInputBase::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_O && key->modifiers() == Qt::AltModifier) {
            const int n = rowOf(edit);
            if (GetLookupKind(n) != 0) {
                // Passing the button as sender makes Alt+O act like a click, chooser included.
                QObject* sender = findChild<QPushButton*>(QStringLiteral("btLookup%1").arg(n));
                runGuarded([&] { btLookup0Click(sender ? sender : edit); });
            }
            // The key is consumed even when the row has no look-up.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zq::ui
