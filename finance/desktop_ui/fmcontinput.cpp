/*
 * Turns a list of entry variables into a form and, on saving, turns the typed texts back into
 * variable values. The constructor builds a row for each variable not marked hidden and names its
 * widgets after the variable's list position, which is how EditOf finds them again. An edit's
 * tooltip is working state too: it holds the name a look-up gave, and an empty one marks text not
 * yet resolved. SaveValues resolves such texts, runs CheckValue on the filled rows and writes the
 * results; the save buttons close the dialog only when no row failed.
 */
#include "finance/desktop_ui/fmcontinput.h"

#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/evaluator.h"
#include "core/util/format_settings.h"
#include "core/util/rounding.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/autopost/continpvar.h"
#include "ledger/maindata/dates.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

using zq::autopost::ContInpVar;
using zq::journal::TContInputResult;
using zq::util::_;
using zq::util::EZQError;

namespace zq::finance {

namespace {

constexpr const char* kRowProperty = "zqRow";
constexpr int kTypeInteger = 1;
constexpr int kTypeReal = 2;
constexpr int kTypeDate = 3;

// A search text that is a condition (a list, a range, a comparison) is not
// searched for: the pick then goes in as the whole value.
bool isCondition(const QString& text) {
    // The range operator needs two dots because a single one may be a decimal point or part of a
    // date: 100..200 is a condition, 12.5 is searched for as typed.
    for (const char* op : {";", "<", ">", "^", ".."})
        if (text.contains(QLatin1String(op)))
            return true;
    return false;
}

QString decimalText(double value) {
    // Fifteen significant digits hide binary noise, so 0.1+0.2 comes out as 0.3 and not
    // 0.30000000000000004. QString::number writes a point whatever the locale, hence the
    // replacement.
    QString text = QString::number(value, 'g', 15);
    text.replace(u'.', zq::util::getFormatSettings().decimalSeparator);
    return text;
}

} // namespace

TfmContInput::TfmContInput(QWidget* owner, zq::db::Transaction& transaction,
                           zq::journal::ContInpVarList& vars,
                           const zq::ui::TContInputPreferences& preferences, zq::ui::KindLookup* lookup)
    : zq::ui::TfmContInputBase(owner, preferences)
    , m_transaction(transaction)
    , m_vars(vars)
    , m_lookup(lookup) {
    setObjectName(QStringLiteral("fmContInput"));
    SearchTextMode = false;
    buildTop();
    buildBottom();
    BuildRows();
}

TfmContInput::~TfmContInput() = default;

void TfmContInput::buildTop() {
    auto* top = new QHBoxLayout(pnYlemine);
    top->setContentsMargins(8, 2, 8, 2);
    _lbKandeNr = new QLabel(pnYlemine);
    _lbKandeNr->setObjectName(QStringLiteral("_lbKandeNr"));
    top->addWidget(_lbKandeNr);
    top->addStretch(1);
}

void TfmContInput::buildBottom() {
    auto* bottom = new QHBoxLayout(pnAlumine);
    bottom->setContentsMargins(8, 2, 8, 2);
    auto button = [this, bottom](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, pnAlumine);
        b->setObjectName(QLatin1String(name));
        // QDialog presses an auto-default button on Enter; without this, Enter in an edit could
        // save or close the form.
        b->setAutoDefault(false);
        bottom->addWidget(b);
        return b;
    };
    btSalvJaUus = button("btSalvJaUus", _("&Salvesta ja uus"));
    btSalvestaJaLopeta = button("btSalvestaJaLopeta", _("Salvesta ja &lõpeta"));
    btLopeta = button("btLopeta", _("Lõ&peta"));
    BitBtn1 = button("BitBtn1", _("&Näita"));
    bottom->addStretch(1);
    zq::ui::connectGuarded(btSalvJaUus, &QPushButton::clicked, this,
                           [this] { saveAndEnd(TContInputResult::SaveAndNew); });
    zq::ui::connectGuarded(btSalvestaJaLopeta, &QPushButton::clicked, this,
                           [this] { saveAndEnd(TContInputResult::SaveAndFinish); });
    zq::ui::connectGuarded(BitBtn1, &QPushButton::clicked, this,
                           [this] { saveAndEnd(TContInputResult::Show); });
    // Ends without SaveValues, so the variables keep the values they had on opening, or those an
    // earlier failed save wrote.
    connect(btLopeta, &QPushButton::clicked, this, [this] { done(int(TContInputResult::Finish)); });
}

void TfmContInput::BuildRows() {
    int rows = 0;
    bool templateUsed = false;
    // Positions count hidden variables too: with variable 0 hidden and 1 visible, the first row is
    // edEdit1 and still matches m_vars.Get(1).
    for (int i = 0; i < m_vars.Count(); ++i) {
        const ContInpVar* v = m_vars.Get(i);
        if (v->Hidden)
            continue;
        Row r;
        if (!templateUsed) {
            // The first asked variable takes the template row, named after
            // its list position like the others.
            r = Row{pnData0, _lbRequired0, _lbLabel0, edEdit0, btLookup0};
            for (QWidget* w : {static_cast<QWidget*>(edEdit0), static_cast<QWidget*>(btLookup0)})
                w->setProperty(kRowProperty, i);
            edEdit0->setObjectName(QStringLiteral("edEdit%1").arg(i));
            btLookup0->setObjectName(QStringLiteral("btLookup%1").arg(i));
            pnData0->setObjectName(QStringLiteral("pnData%1").arg(i));
            templateUsed = true;
        } else {
            r = AddRow(i, QString(), false);
        }
        r.required->setVisible(v->Required);
        r.label->setText(v->VarLabel);
        const bool defined = v->IsDefined() && !v->IsNull();
        r.edit->setText(defined ? v->AsString() : QString());
        // A stored value comes back with the name it was looked up under, so SaveValues does not
        // repeat the look-up for a row the user leaves alone.
        r.edit->setToolTip(defined && v->LookupValue.IsDefined() && !v->LookupValue.IsNull()
                               ? v->LookupValue.GetAsString()
                               : QString());
        r.lookup->setVisible(v->LookupSource != 0);
        ++rows;
    }
    if (!templateUsed)
        pnData0->hide();
    const QMargins m = layout()->contentsMargins();
    resize(575, rows * (pnData0->height() + layout()->spacing()) + pnYlemine->height() + pnAlumine->height() +
                    m.top() + m.bottom() + 2 * layout()->spacing());
}

void TfmContInput::SetCaption(const QString& caption) {
    setWindowTitle(caption);
}

QList<int> TfmContInput::EditPositions() const {
    QList<int> out;
    for (int i = 0; i < m_vars.Count(); ++i)
        if (EditOf(i))
            out << i;
    return out;
}

QLineEdit* TfmContInput::EditOf(int position) const {
    return findChild<QLineEdit*>(QStringLiteral("edEdit%1").arg(position));
}

void TfmContInput::SetEditText(int position, const QString& text) {
    if (QLineEdit* edit = EditOf(position)) {
        edit->setText(text);
        // The old tooltip named the previous value. Cleared, it makes SaveValues look the new text
        // up if the variable has a look-up.
        edit->setToolTip(QString());
    }
}

ContInpVar* TfmContInput::varAt(int position) const {
    return position >= 0 && position < m_vars.Count() ? m_vars.Get(position) : nullptr;
}

int TfmContInput::positionOf(const QString& name) const {
    for (int i = 0; i < m_vars.Count(); ++i)
        if (m_vars.Get(i)->name().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TfmContInput::GetLookupKind(int row) {
    const ContInpVar* v = varAt(row);
    return v ? v->LookupSource : 0;
}

// Has a side effect: DoLookup is given no row, so it reads the edit of the row last asked about
// here. Calling this for another row in between would search with the wrong text.
int TfmContInput::GetLookupParam(int row) {
    // Asked right before DoLookup: the row whose look-up runs.
    m_lookupRow = row;
    const ContInpVar* v = varAt(row);
    return v ? v->AkOtsinguKonto : -1;
}

bool TfmContInput::GetChooserOnExit(int row) {
    const ContInpVar* v = varAt(row);
    return v && v->LookupForced;
}

int TfmContInput::GetValueKind(int row) {
    const ContInpVar* v = varAt(row);
    return v ? v->DataType : 0;
}

// The passed text is ignored in favour of the edit's own, where a selection takes precedence: with
// 100;200 typed and 200 selected the search is for 200, with nothing selected the semicolon makes
// it a condition and the search starts empty. Without a look-up service both outputs stay empty.
void TfmContInput::DoLookup(int kind, const QString&, int param, QString& hint, bool chooserAllowed,
                            QString& value) {
    hint.clear();
    value.clear();
    if (!m_lookup)
        return;
    QLineEdit* edit = EditOf(m_lookupRow);
    QString text;
    if (edit) {
        if (edit->hasSelectedText()) {
            text = edit->selectedText();
        } else {
            text = edit->text();
            edit->selectAll();
        }
        if (isCondition(text))
            text.clear();
    }
    zq::ui::LookupRequest request;
    request.kind = kind;
    request.searchText = text;
    request.forceList = chooserAllowed;
    request.contextId = param;
    request.transaction = &m_transaction;
    value = m_lookup->LookupByKind(request).trimmed();
    hint = request.name;
}

void TfmContInput::SetLookupResult(QLineEdit* edit, const QString& value, const QString& hint) {
    edit->setText(value);
    edit->setToolTip(hint);
}

void TfmContInput::lookupFromEdit(QLineEdit* edit) {
    DoLookupOnEditExit(edit);
}

QString TfmContInput::CheckValue(QLineEdit* edit, int type, const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    const int position = edit ? edit->property(kRowProperty).toInt() : -1;
    // Leaving the edit of a variable with a look-up looks the text up; its
    // value is checked when it is saved.
    if (!m_saving && edit && GetLookupKind(position) != 0) {
        DoLookupOnEditExit(edit);
        return edit->text();
    }
    switch (type) {
    case kTypeInteger:
    case kTypeReal: {
        const QString number = zq::maindata::TdmMainData::NormalizeNumberText(text);
        // Arithmetic is tried first, so 12*3 is kept as 36. A text the evaluator rejects is not
        // yet an error: the plain number readers below get a try, and only then is the text
        // refused.
        try {
            zq::util::EvalSyntax syntax;
            syntax.decimalSeparator = zq::util::getFormatSettings().decimalSeparator;
            const double v = zq::util::EvalExpression(number, {}, syntax);
            return type == kTypeReal ? decimalText(v) : QString::number(qint64(zq::util::Round1(v)));
        } catch (const EZQError&) {
        }
        if (type == kTypeReal && zq::util::IsFloatText(number))
            return decimalText(zq::util::TextToFloat(number));
        if (type == kTypeInteger && zq::util::IsIntegerText(number))
            return QString::number(zq::util::TextToInt(number));
        throw EZQError(_("'%1' ei ole sobiv arv").arg(text));
    }
    case kTypeDate: {
        QString base;
        const ContInpVar* v = varAt(position);
        // Only a signed text counts from the base date; a full date typed into the same edit is
        // read as it stands. The base is taken from its edit and not from the variable, so a date
        // typed but not yet saved counts. A base variable that has no edit ends in the same error
        // as an empty one.
        if ((text.startsWith(u'+') || text.startsWith(u'-')) && v && !v->BaseDate.trimmed().isEmpty()) {
            const int basePos = positionOf(v->BaseDate);
            if (basePos >= 0) {
                QLineEdit* baseEdit = EditOf(basePos);
                base = baseEdit ? baseEdit->text().trimmed() : QString();
                if (base.isEmpty())
                    throw EZQError(_("Baaskuupäev '%1' väärtustamata").arg(varAt(basePos)->VarLabel));
            }
        }
        return ParseDateOrDays(text, base);
    }
    default:
        return text;
    }
}

namespace {

// Each separator the user allows becomes the system's date separator.
QString withSystemSeparators(QString text, const QString& allowed) {
    const QChar system = zq::util::getFormatSettings().dateSeparator;
    for (QChar& c : text)
        if (allowed.contains(c))
            c = system;
    return text;
}

} // namespace

QString TfmContInput::ParseDateOrDays(const QString& typed, const QString& baseTyped) {
    const QString format = zq::util::getFormatSettings().shortDateFormat;
    // A leading sign keeps the text as typed: were the minus an allowed separator, -3 would lose
    // its sign and no longer read as a day count.
    const QString text =
        typed.startsWith(u'+') || typed.startsWith(u'-') ? typed : withSystemSeparators(typed, DateSeparator);
    const QString baseText = withSystemSeparators(baseTyped, DateSeparator);
    QDate date;
    if (baseText.isEmpty()) {
        try {
            date = QDate::fromString(CheckDate(text), format);
        } catch (const EZQError&) {
            throw EZQError(_("'%1' ei ole sobiv väärtus kuupäevale").arg(typed));
        }
    } else {
        bool ok = false;
        // With a dd.MM.yyyy format, the base 28.02.2023 and a typed +3 give 03.03.2023; a minus
        // counts backwards.
        const int days = QString(text).remove(u'+').trimmed().toInt(&ok);
        QDate base;
        try {
            base = QDate::fromString(CheckDate(baseText), format);
        } catch (const EZQError&) {
        }
        if (!ok || !base.isValid())
            throw EZQError(_("'%1' ei ole sobiv väärtus kuupäevale ega päevade arvule").arg(typed));
        date = base.addDays(days);
    }
    if (!date.isValid())
        throw EZQError(_("'%1' ei ole sobiv väärtus kuupäevale").arg(typed));
    ConfirmDate(date);
    return date.toString(format);
}

void TfmContInput::ConfirmDate(const QDate& date) {
    // Negative for a date ahead of today. If WarningDays were 30, a date 31 days ahead would give
    // -31 and ask, while 30 days either way would pass unasked.
    const qint64 days = date.daysTo(QDate::currentDate());
    if (days < -WarningDays || days > WarningDays)
        if (!zq::util::getUserDialogs().askYesNo(
                _("Kuupäev on ootamatult erinev tänasest, kas oled kindel ?"), _("Kinnita")))
            throw EZQError(QString());
}

// Each row is handled on its own, so one box lists all the failures. Rows that pass are written at
// once and stay written when another fails, so a false result does not mean the variables are
// unchanged.
bool TfmContInput::SaveValues() {
    m_saving = true;
    // Resets the flag on any way out; left set, it would make later edit exits skip the look-up in
    // CheckValue.
    const auto endSaving = qScopeGuard([this] { m_saving = false; });
    QStringList errors;
    for (int i = 0; i < m_vars.Count(); ++i) {
        ContInpVar& var = *m_vars.Get(i);
        QLineEdit* edit = EditOf(i);
        if (var.Hidden || !edit)
            continue;
        try {
            QString t = edit->text().trimmed();
            if (!t.isEmpty()) {
                // No tooltip means the text was typed and not picked, so it is looked up first.
                // That can replace the text, hence the second read of the edit.
                if (var.LookupSource != 0 && edit->toolTip().isEmpty()) {
                    lookupFromEdit(edit);
                    t = edit->text().trimmed();
                }
                const QString v = CheckValue(edit, var.DataType, t);
                // Showing the normalized text also serves later rows: a base date typed with
                // another allowed separator is in the system's form by the time a +14 row further
                // down reads it.
                edit->setText(v);
                // Cleared only after CheckValue has passed; a rejected text leaves the variable's
                // earlier value in place.
                var.Clear();
                if (!v.isEmpty())
                    var.SetAsString(v);
                if (!edit->toolTip().isEmpty())
                    var.LookupValue.SetAsString(edit->toolTip());
                var.LookedUp = !edit->toolTip().isEmpty();
            } else {
                if (var.Required)
                    throw EZQError(_("Muutuja väärtustamine on kohustuslik"));
                var.Clear();
                var.LookedUp = true;
            }
        } catch (const EZQError& e) {
            errors << var.VarLabel + QStringLiteral(" : ") +
                          (e.message().isEmpty() ? _("Tundmatu viga") : e.message());
        } catch (const std::exception&) {
            errors << var.VarLabel + QStringLiteral(" : ") + _("Tundmatu viga");
        }
    }
    if (errors.isEmpty())
        return true;
    zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error, errors.join(u'\n'), _("Leiti vead"));
    return false;
}

void TfmContInput::saveAndEnd(TContInputResult result) {
    if (SaveValues())
        done(int(result));
}

void TfmContInput::reject() {
    // QDialog's own reject would end with Rejected, while Execute answers with a TContInputResult.
    done(int(TContInputResult::Finish));
}

int TfmContInput::Execute(int mode, int kandeNr) {
    if (kandeNr != 0)
        _lbKandeNr->setText(_("Kanne nr:") + u' ' + QString::number(kandeNr));
    const bool first = mode == 0;
    btSalvJaUus->setVisible(first);
    btSalvestaJaLopeta->setText(first ? _("Salvesta ja &lõpeta") : _("Salvesta selline"));
    btLopeta->setText(first ? _("Lõpeta") : _("Loobu"));
    QFont bold = _lbKandeNr->font();
    bold.setBold(true);
    _lbKandeNr->setFont(bold);
    // Deferred so that the focus is set once exec runs the event loop; with the edit as context,
    // the call is dropped if the edit is gone by then.
    if (QLineEdit* firstEdit = EditOf(EditPositions().value(0, 0)))
        QTimer::singleShot(0, firstEdit, [firstEdit] { firstEdit->setFocus(); });
    return exec();
}

} // namespace zq::finance
