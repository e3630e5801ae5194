/*
 * Saves the state of registered controls and strings as key=value entries of one ini section and
 * puts it back later. AddComponent and AddParameter fill two lists; WriteValues and ReadValues
 * walk them, and kindOf decides which value stands for a control. The file form and the string
 * form both go through these two, one with an ini file, the other with an ini in memory. Window
 * bounds and splitter positions are stored for 96 dots per inch and scaled on the way. Date edits
 * also carry a keyword, which a text watcher keeps in step with what the edit shows.
 */
#include "ui/framework/savecomplist.h"

#include "core/db/ui/lookupcombobinding.h"
#include "core/maindata/maindata_ini.h"
#include "core/util/error.h"
#include "core/util/inifile.h"
#include "core/util/text_parse.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/window_placement.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>
#include <array>

using namespace zq::util;
using namespace zq::maindata;

namespace zq::ui {

using zq::db::FieldBinding;
using zq::db::LookupComboBinding;
using zq::ledger::rdkNone;
using zq::ledger::TRelativeDate;

namespace {

// The section the string form works in. Its header is put before the caller's lines on reading and
// taken off again after writing, so callers see bare key=value lines.
const QString kParams = QStringLiteral("Params");

// An ini held in memory only: the string form's lines go through it, so that
// the same write rules apply as in a file.
class TStringsIniFile : public TCustomUtf8IniFile {
public:
    TStringsIniFile()
        : TCustomUtf8IniFile(QString()) {}

    // Sections and keys are matched without regard to case. A key stored with an empty value
    // returns that empty value; def is for a missing section or key.
    QString ReadString(const QString& section, const QString& ident, const QString& def) const override {
        const Section* s = find(section);
        if (!s)
            return def;
        for (const auto& kv : s->keys) {
            if (kv.first.compare(ident, Qt::CaseInsensitive) == 0)
                return kv.second;
        }
        return def;
    }
    // Overwriting keeps the key's place and its first spelling: writing NAME over an existing Name
    // changes the value only. A new key goes to the end of its section.
    void WriteString(const QString& section, const QString& ident, const QString& value) override {
        Section* s = find(section);
        if (!s) {
            m_sections.push_back({section, {}});
            // Taken after the push, because growing the vector may move the sections and leave an
            // earlier pointer dangling.
            s = &m_sections.back();
        }
        for (auto& kv : s->keys) {
            if (kv.first.compare(ident, Qt::CaseInsensitive) == 0) {
                kv.second = value;
                return;
            }
        }
        s->keys.push_back({ident, value});
    }
    QStringList ReadSection(const QString& section) const override {
        QStringList names;
        if (const Section* s = find(section)) {
            for (const auto& kv : s->keys)
                names << kv.first;
        }
        return names;
    }
    QStringList ReadSections() const override {
        QStringList names;
        for (const auto& s : m_sections)
            names << s.name;
        return names;
    }
    void EraseSection(const QString& section) override {
        std::erase_if(m_sections,
                      [&](const Section& s) { return s.name.compare(section, Qt::CaseInsensitive) == 0; });
    }
    void DeleteKey(const QString& section, const QString& ident) override {
        if (Section* s = find(section))
            s->keys.removeIf(
                [&](const auto& kv) { return kv.first.compare(ident, Qt::CaseInsensitive) == 0; });
    }
    QList<std::pair<QString, QString>> readSectionPairs(const QString& section) const override {
        const Section* s = find(section);
        return s ? s->keys : QList<std::pair<QString, QString>>{};
    }

    // Lines of an ini text; "key=value" lines before any header are dropped.
    void setStrings(const QStringList& lines) {
        m_sections.clear();
        QString current;
        bool inSection = false;
        for (const QString& raw : lines) {
            // The line, and later the key and the value, are trimmed, so blanks at either end of a
            // value are not kept when lines are read in.
            const QString line = raw.trimmed();
            if (line.isEmpty() || line.startsWith(u';'))
                continue;
            if (line.startsWith(u'[') && line.endsWith(u']')) {
                current = line.mid(1, line.size() - 2).trimmed();
                inSection = true;
                // A header that appears twice continues the first section, since find stops at the
                // first match and would not reach a second one.
                if (!find(current))
                    m_sections.push_back({current, {}});
                continue;
            }
            // Only the first equals sign splits, so "a=b=c" gives key a with value "b=c". A
            // position of 0 means an empty key, and such a line is dropped like one without the
            // sign.
            const qsizetype eq = line.indexOf(u'=');
            if (!inSection || eq <= 0)
                continue;
            const QString key = line.left(eq).trimmed();
            // WriteString would replace the earlier value, so a repeated key has to be caught
            // before it.
            if (ReadSection(current).contains(key, Qt::CaseInsensitive))
                continue; // the first of two equal keys wins
            WriteString(current, key, line.mid(eq + 1).trimmed());
        }
    }
    QStringList getStrings() const {
        QStringList lines;
        for (const auto& s : m_sections) {
            lines << u'[' + s.name + u']';
            for (const auto& kv : s.keys)
                lines << kv.first + u'=' + kv.second;
            // The empty line closes each section, so a list that is not empty ends with one;
            // setStrings skips it when the lines come back.
            lines << QString();
        }
        return lines;
    }

private:
    struct Section {
        QString name;
        QList<std::pair<QString, QString>> keys;
    };
    Section* find(const QString& name) {
        for (auto& s : m_sections) {
            if (s.name.compare(name, Qt::CaseInsensitive) == 0)
                return &s;
        }
        return nullptr;
    }
    const Section* find(const QString& name) const { return const_cast<TStringsIniFile*>(this)->find(name); }
    // Kept in the order the sections first appeared, which is also the order getStrings writes
    // them.
    std::vector<Section> m_sections;
};

// The kinds of controls the list knows, in the order they are recognised.
enum class Kind {
    None,
    Edit,
    CheckBox,
    RadioGroup,
    UpDown,
    ComboBox,
    PageControl,
    MenuItem,
    Form,
    Splitter,
    Lookup
};

// Null for anything but a combo box, and for a combo that has no binding or one of another kind.
LookupComboBinding* lookupBinding(QObject* o) {
    auto* combo = qobject_cast<QComboBox*>(o);
    return combo ? qobject_cast<LookupComboBinding*>(FieldBinding::of(combo)) : nullptr;
}

bool isDataBound(QObject* o) {
    auto* w = qobject_cast<QWidget*>(o);
    return w && FieldBinding::of(w);
}

// Decides how a control is stored; None means it is neither written nor read, which is also the
// answer for a null object. The tests run from specific classes to the general window test, so a
// new kind of widget has to be recognised before that last one.
Kind kindOf(QObject* o) {
    if (!o)
        return Kind::None;
    if (qobject_cast<QLineEdit*>(o) || qobject_cast<QPlainTextEdit*>(o) || qobject_cast<QTextEdit*>(o))
        return Kind::Edit;
    // Check boxes, group boxes and plain combos tied to a data field are left out. A combo with a
    // lookup binding is the exception and is stored by its key. Text edits and spin boxes are not
    // tested for a binding.
    if (qobject_cast<QCheckBox*>(o))
        return isDataBound(o) ? Kind::None : Kind::CheckBox;
    if (qobject_cast<QGroupBox*>(o))
        return isDataBound(o) ? Kind::None : Kind::RadioGroup;
    if (qobject_cast<QSpinBox*>(o))
        return Kind::UpDown;
    if (qobject_cast<QComboBox*>(o)) {
        if (lookupBinding(o))
            return Kind::Lookup;
        return isDataBound(o) ? Kind::None : Kind::ComboBox;
    }
    if (qobject_cast<QTabWidget*>(o))
        return Kind::PageControl;
    if (qobject_cast<QAction*>(o))
        return Kind::MenuItem;
    if (qobject_cast<QSplitter*>(o))
        return Kind::Splitter;
    // A form is a top-level window or the widget directly inside an MDI frame.
    if (auto* w = qobject_cast<QWidget*>(o);
        w && (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget())))
        return Kind::Form;
    return Kind::None;
}

// Ratio of the primary screen's resolution to 96 dots per inch. At 144 it is 1.5, so 300 pixels
// are stored as 200 and become 300 again on the same screen. Without a screen the factor is 1.
double scaleFactor() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return dpi > 0 ? dpi / 96.0 : 1.0;
}

// Both conversions cut off the fraction. At a factor of 1.25, 101 pixels are stored as 80 and come
// back as 100.
int toStored(int pixels, double f) {
    return int(pixels / f);
}
int toPixels(int stored, double f) {
    return int(stored * f);
}

// The strict reading of a numeric default: empty counts as 0, and other text that is no integer
// throws. Loading and saving use it, while SetDefaults uses integerOr.
int integerOfDefault(const QString& def) {
    const QString t = def.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        throw EZQError(QStringLiteral("'%1' is not a valid integer value").arg(def));
    return v;
}

// The default as a number, or fallback when it is none (SetDefaults never fails).
int integerOr(const QString& def, int fallback) {
    bool ok = false;
    const int v = def.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

// Leaves a value out only when it equals a non-empty default and the key is not there yet. With
// default "5", a value of 5 writes nothing at first; once 7 has been stored, going back to 5 must
// be written, or the next load would bring 7 back. With an empty default the value is written each
// time.
void WriteStringValue(TCustomUtf8IniFile& ini, const QString& section, const QString& key,
                      const QString& value, const QString& def) {
    if (!def.isEmpty() && value == def && !ini.ValueExists(section, key))
        return;
    ini.WriteString(section, key, value);
}

// The same rule as for strings, but compared as numbers, so a default of "05" equals the value 5.
// A default that is no number throws here.
void WriteIntegerValue(TCustomUtf8IniFile& ini, const QString& section, const QString& key, int value,
                       const QString& def) {
    if (!def.isEmpty() && value == integerOfDefault(def) && !ini.ValueExists(section, key))
        return;
    ini.WriteInteger(section, key, value);
}

// Call it only for objects that kindOf reports as Edit: the last cast is used without a check.
QString editText(QObject* o) {
    if (auto* e = qobject_cast<QLineEdit*>(o))
        return e->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(o))
        return p->toPlainText();
    return qobject_cast<QTextEdit*>(o)->toPlainText();
}

void setEditText(QObject* o, const QString& text) {
    if (auto* e = qobject_cast<QLineEdit*>(o))
        e->setText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(o))
        p->setPlainText(text);
    else
        qobject_cast<QTextEdit*>(o)->setPlainText(text);
}

// The number stored for a group is a position in this list, so changing the order of the buttons
// changes what saved numbers mean. Buttons nested deeper in the group are not counted.
QList<QRadioButton*> radioButtons(QObject* group) {
    return group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
}

// Returns -1 when no button is checked. That value is stored as it is, and setRadioIndex turns it
// back into an empty choice.
int radioIndex(QObject* group) {
    const auto buttons = radioButtons(group);
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->isChecked())
            return i;
    }
    return -1;
}

void setRadioIndex(QObject* group, int index) {
    const auto buttons = radioButtons(group);
    if (index >= 0 && index < buttons.size()) {
        buttons[index]->setChecked(true);
        return;
    }
    for (QRadioButton* b : buttons) { // no item chosen
        // Qt does not let the checked button of an auto-exclusive group be unchecked, so the
        // exclusivity is lifted for the call and then put back as it was.
        const bool exclusive = b->autoExclusive();
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(exclusive);
    }
}

// An index out of range, or one of a hidden tab, leaves the current page as it is.
void setPageIndex(QTabWidget* tabs, int index) {
    if (index >= 0 && index < tabs->count() && tabs->isTabVisible(index))
        tabs->setCurrentIndex(index);
}

// Empty text sets a null key rather than an empty string as the key.
void setLookupKey(LookupComboBinding* binding, const QString& text) {
    try {
        binding->setKeyValue(text.isEmpty() ? QVariant() : QVariant(text));
    } catch (...) {
        // A key the list refuses must not stop the other values from loading.
    }
}

// The widget that holds a window's bounds: its MDI frame, or the window.
QWidget* frameOf(QWidget* form) {
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    return sub ? static_cast<QWidget*>(sub) : form;
}

// In these states the geometry is not the window's normal size, so the bounds are neither saved
// nor restored.
bool minimizedOrMaximized(QWidget* form) {
    return frameOf(form)->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized);
}

// The suffix follows the orientation: with key "Split1" a horizontal splitter uses "Split1LEFT"
// and a vertical one "Split1TOP". A form uses the same suffixes, so a form and a splitter in one
// section need different keys.
QString splitterSuffix(const QSplitter* s) {
    return s->orientation() == Qt::Horizontal ? QStringLiteral("LEFT") : QStringLiteral("TOP");
}

int splitterExtent(const QSplitter* s) {
    return s->orientation() == Qt::Horizontal ? s->width() : s->height();
}

// Moves the first handle only: the second pane takes up the difference and later panes keep their
// sizes. Sizes 200, 300, 100 with 350 pixels become 350, 150, 100. The second pane is held at 0
// when the first asks for more than the pair has.
void setSplitterSize(QSplitter* s, int pixels) {
    QList<int> sizes = s->sizes();
    if (pixels <= 0 || sizes.size() < 2)
        return;
    const int pair = sizes[0] + sizes[1];
    sizes[0] = pixels;
    sizes[1] = std::max(0, pair - pixels);
    s->setSizes(sizes);
}

constexpr std::array<const char*, 4> kBoundSuffixes{"LEFT", "TOP", "WIDTH", "HEIGHT"};

void readForm(QWidget* form, TCustomUtf8IniFile& ini, const QString& section, const QString& key, double f) {
    if (minimizedOrMaximized(form))
        return;
    // Without a stored bound the window is new here: it keeps the first
    // placement of its opening.
    const bool stored = std::any_of(kBoundSuffixes.begin(), kBoundSuffixes.end(), [&](const char* suffix) {
        return ini.ValueExists(section, key + QLatin1String(suffix));
    });
    if (!stored)
        return;
    QWidget* frame = frameOf(form);
    QRect r = frame->geometry();
    // Each bound is applied on its own. The fallbacks of -1 for a position and 0 for a size fail
    // the tests below, so a missing bound keeps the window's present value, and so does a stored
    // negative position.
    const int left = ini.ReadInteger(section, key + QStringLiteral("LEFT"), -1);
    const int top = ini.ReadInteger(section, key + QStringLiteral("TOP"), -1);
    const int width = ini.ReadInteger(section, key + QStringLiteral("WIDTH"), 0);
    const int height = ini.ReadInteger(section, key + QStringLiteral("HEIGHT"), 0);
    if (left >= 0)
        r.moveLeft(toPixels(left, f));
    if (top >= 0)
        r.moveTop(toPixels(top, f));
    if (width > 0)
        r.setWidth(toPixels(width, f));
    if (height > 0)
        r.setHeight(toPixels(height, f));
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the window's own rectangle serves as the work area, so the size limits and
    // the position test below change nothing.
    const QRect work = screen ? screen->availableGeometry() : QRect(r);
    const bool mdiChild = frame != form;
    if (mdiChild) {
        const QWidget* main = frame->window();
        // The height of the main window's title bar and borders. An MDI child is kept lower than
        // the work area by this much: with 1040 pixels of work area and 30 of frame, its height is
        // at most 1010.
        const int nonClient = main->frameGeometry().height() - main->geometry().height();
        r.setWidth(std::min(r.width(), work.width()));
        r.setHeight(std::min(r.height(), work.height() - nonClient));
    }
    // A top-level window must lie wholly inside the primary screen's work area, with 10 pixels to
    // spare at the bottom. If the area ends at 1040, a window at top 100 may be 950 high but not
    // 951.
    const bool onWork = r.left() >= work.left() && r.left() < work.left() + work.width() &&
                        r.top() >= work.top() && r.top() < work.top() + work.height() &&
                        r.left() + r.width() <= work.left() + work.width() &&
                        r.top() + r.height() <= work.top() + work.height() + 10;
    // An MDI child's position is relative to its parent, so the screen test does not decide for
    // it; it is placed first and fitted into the client area afterwards. A top-level window that
    // fails the test keeps its present placement and is not marked as restored.
    if (mdiChild || onWork) {
        frame->setGeometry(r);
        MarkPlacementRestored(form);
    }
    if (mdiChild)
        FitMDIChildIntoClient(frame, true);
}

QString boolText(bool on) {
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// The date tag counts only on a QLineEdit; another text control with the same tag is stored as
// plain text.
bool isDateEdit(const TSaveCompInfo& info) {
    return info.Tag1 == int(TParamEditKind::Date) && qobject_cast<QLineEdit*>(info.Component.data());
}

// What a date edit's keyword is written as: the keyword with its offset.
QString storedText(const TSaveCompInfo& info) {
    // Writing the keyword and not the date on show lets a later load work out the date for its own
    // day.
    if (isDateEdit(info) && info.Relative.Keyword != rdkNone)
        return zq::ledger::RelativeDateText(info.Relative, false);
    return editText(info.Component);
}

void writeControl(const TSaveCompInfo& info, TCustomUtf8IniFile& ini, const QString& section, bool withLayout,
                  double f) {
    QObject* o = info.Component;
    const QString& key = info.Key;
    const QString& def = info.DefaultValue;
    switch (kindOf(o)) {
    case Kind::Edit:
        WriteStringValue(ini, section, key, storedText(info), def);
        break;
    case Kind::CheckBox:
        WriteStringValue(ini, section, key, boolText(qobject_cast<QCheckBox*>(o)->isChecked()), def);
        break;
    case Kind::MenuItem:
        WriteStringValue(ini, section, key, boolText(qobject_cast<QAction*>(o)->isChecked()), def);
        break;
    case Kind::RadioGroup:
        WriteIntegerValue(ini, section, key, radioIndex(o), def);
        break;
    case Kind::UpDown:
        WriteIntegerValue(ini, section, key, qobject_cast<QSpinBox*>(o)->value(), def);
        break;
    case Kind::ComboBox:
        WriteIntegerValue(ini, section, key, qobject_cast<QComboBox*>(o)->currentIndex(), def);
        break;
    case Kind::PageControl:
        WriteIntegerValue(ini, section, key, qobject_cast<QTabWidget*>(o)->currentIndex(), def);
        break;
    case Kind::Form: {
        auto* form = qobject_cast<QWidget*>(o);
        // Bounds have no default to compare with, so all four are written whenever the layout is
        // wanted and the window is in its normal state.
        if (!withLayout || minimizedOrMaximized(form))
            break;
        const QRect r = frameOf(form)->geometry();
        ini.WriteInteger(section, key + QStringLiteral("TOP"), toStored(r.top(), f));
        ini.WriteInteger(section, key + QStringLiteral("LEFT"), toStored(r.left(), f));
        ini.WriteInteger(section, key + QStringLiteral("HEIGHT"), toStored(r.height(), f));
        ini.WriteInteger(section, key + QStringLiteral("WIDTH"), toStored(r.width(), f));
        break;
    }
    case Kind::Splitter: {
        auto* splitter = qobject_cast<QSplitter*>(o);
        const QList<int> sizes = splitter->sizes();
        // Only the first pane's size is stored. A hidden splitter, or one with fewer than two
        // panes, leaves the stored position untouched.
        if (withLayout && !splitter->isHidden() && sizes.size() >= 2)
            ini.WriteInteger(section, key + splitterSuffix(splitter), toStored(sizes[0], f));
        break;
    }
    case Kind::Lookup: {
        const QVariant k = lookupBinding(o)->keyValue();
        if (!k.isNull()) // an emptied combo leaves the stored key
            WriteStringValue(ini, section, key, k.toString(), def);
        break;
    }
    case Kind::None:
        break;
    }
}

// Splitters are first only examined; they are moved when all of them fit.
struct SplitterPass {
    // Set once a splitter has been examined; fit turns false at the first stored size that is too
    // large.
    bool seen = false;
    bool fit = true;
};

void examineSplitter(QSplitter* splitter, TCustomUtf8IniFile& ini, const QString& section, const QString& key,
                     double f, SplitterPass& pass) {
    if (!pass.fit)
        return; // after the first misfit the others are not examined
    pass.seen = true;
    // A missing position reads as -1 and does not count as a misfit. With an extent of 600 and a
    // handle of 5, a position of 595 still fits, and 596 keeps all the splitters from moving.
    const int v = ini.ReadInteger(section, key + splitterSuffix(splitter), -1);
    if (v >= 0 && toPixels(v, f) > splitterExtent(splitter) - splitter->handleWidth())
        pass.fit = false;
}

void readControl(const TSaveCompInfo& info, TCustomUtf8IniFile& ini, const QString& section, double f,
                 SplitterPass& splitters) {
    QObject* o = info.Component;
    const QString& key = info.Key;
    const QString& def = info.DefaultValue;
    switch (kindOf(o)) {
    case Kind::Edit:
        setEditText(o, ini.ReadString(section, key, def));
        break;
    case Kind::CheckBox:
        // Only the exact text "true" checks the box; "True" or "1" leaves it unchecked, as for
        // menu items below.
        qobject_cast<QCheckBox*>(o)->setChecked(ini.ReadString(section, key, def) == QLatin1String("true"));
        break;
    case Kind::MenuItem:
        qobject_cast<QAction*>(o)->setChecked(ini.ReadString(section, key, def) == QLatin1String("true"));
        break;
    case Kind::RadioGroup:
        // The default is converted before the key is looked up, so a default that is no number
        // throws even when a value is stored, and ends the load.
        setRadioIndex(o, ini.ReadInteger(section, key, integerOfDefault(def)));
        break;
    case Kind::UpDown:
        qobject_cast<QSpinBox*>(o)->setValue(ini.ReadInteger(section, key, integerOfDefault(def)));
        break;
    case Kind::ComboBox:
        qobject_cast<QComboBox*>(o)->setCurrentIndex(ini.ReadInteger(section, key, integerOfDefault(def)));
        break;
    case Kind::PageControl:
        setPageIndex(qobject_cast<QTabWidget*>(o), ini.ReadInteger(section, key, integerOfDefault(def)));
        break;
    case Kind::Form:
        readForm(qobject_cast<QWidget*>(o), ini, section, key, f);
        break;
    case Kind::Splitter:
        examineSplitter(qobject_cast<QSplitter*>(o), ini, section, key, f, splitters);
        break;
    case Kind::Lookup:
        setLookupKey(lookupBinding(o), ini.ReadString(section, key, def));
        break;
    case Kind::None:
        break;
    }
}

} // namespace

TSaveCompList::TSaveCompList(TGetIniFileName onGetIniFileName)
    : OnGetIniFileName(std::move(onGetIniFileName)) {}

TSaveCompList::~TSaveCompList() = default;

void TSaveCompList::AddComponent(QObject* component, const QString& key, const QString& defaultValue,
                                 int tag1, int tag2, int tag3) {
    // Checked before anything is added, so a full list throws and stays as it was.
    if (ComponentCount() >= MaxEntries)
        throw EZQError(QStringLiteral("Component list overrun"));
    TSaveCompInfo info;
    info.Component = component;
    // Without a key the object name serves as one, so it then has to stay the same for stored
    // values to be found again.
    info.Key = key.isEmpty() && component ? component->objectName() : key;
    info.Tag1 = tag1;
    info.Tag2 = tag2;
    info.Tag3 = tag3;
    info.DefaultValue = defaultValue;
    if (isDateEdit(info)) {
        // The context object of the text connections. Their handler uses this list, and an edit
        // may outlive it; destroying the watcher with the list cuts the connections.
        if (!m_dateWatch)
            m_dateWatch = std::make_unique<QObject>();
        auto* edit = qobject_cast<QLineEdit*>(component);
        QObject::connect(edit, &QLineEdit::textChanged, m_dateWatch.get(),
                         [this, edit](const QString& text) { followDateText(edit, text); });
        // The edit may already show a keyword, and no change signal will come for text set before
        // the connection.
        zq::ledger::ParseRelativeDate(info.Relative, edit->text().trimmed());
    }
    m_components.push_back(std::move(info));
}

QDate TSaveCompList::today() const {
    // The source of the date is not owned here; once it is gone, or if none was set, the system
    // date is used.
    const std::shared_ptr<const TSaveCompToday> today = m_today.lock();
    return today ? today->Today() : QDate::currentDate();
}

// Whatever sets a date edit's text, typing or a program, the keyword stays
// while the text is the keyword or the date it stands for; any other text
// is a fixed date.
void TSaveCompList::followDateText(QLineEdit* edit, const QString& text) {
    TSaveCompInfo* info = FindCompInfo(edit);
    if (!info)
        return;
    // A keyword in the text takes over at once, whatever the edit stood for before.
    TRelativeDate typed;
    zq::ledger::ParseRelativeDate(typed, text.trimmed());
    if (typed.Keyword != rdkNone) {
        info->Relative = typed;
        return;
    }
    // If the keyword stands for 31 March 2021, entering that date keeps the keyword, while 30
    // March falls through and makes the edit a fixed date.
    if (info->Relative.Keyword != rdkNone &&
        zq::util::TryParseDateText(text.trimmed()) ==
            zq::ledger::ResolveRelativeDate(info->Relative, today()).date())
        return;
    info->Relative = TRelativeDate();
}

// An edit that is not in the list, or is not a date edit, gives a value without a keyword.
TRelativeDate TSaveCompList::RelativeDate(const QObject* edit) const {
    for (const auto& info : m_components)
        if (info.Component == edit)
            return isDateEdit(info) ? info.Relative : TRelativeDate();
    return {};
}

// Changes only the remembered keyword, not the text on show; ShowKeywordDate brings the text in
// line. Objects that are not registered date edits are ignored.
void TSaveCompList::SetRelativeDate(const QObject* edit, const TRelativeDate& value) {
    if (TSaveCompInfo* info = FindCompInfo(edit); info && isDateEdit(*info))
        info->Relative = value;
}

bool TSaveCompList::ShowKeywordDate(QLineEdit* edit) {
    const TRelativeDate rel = RelativeDate(edit);
    if (rel.Keyword == rdkNone)
        return false;
    const QString shown = zq::ledger::RelativeDateText(rel, true, today());
    if (edit->text() != shown)
        edit->setText(shown);
    // setText runs followDateText, which may alter the keyword, so the copy taken at the start is
    // written back.
    SetRelativeDate(edit, rel);
    return true;
}

void TSaveCompList::ShowKeywordDates() {
    for (const auto& info : m_components)
        if (isDateEdit(info))
            ShowKeywordDate(qobject_cast<QLineEdit*>(info.Component.data()));
}

// A stored keyword is shown as the date it stands for today.
void TSaveCompList::readDateEdit(TSaveCompInfo& info, const QString& stored) {
    auto* edit = qobject_cast<QLineEdit*>(info.Component.data());
    TRelativeDate rel;
    zq::ledger::ParseRelativeDate(rel, stored.trimmed());
    edit->setText(rel.Keyword != rdkNone ? zq::ledger::RelativeDateText(rel, true, today()) : stored);
    // Has to come after setText, whose signal judges by the text alone. If the edit held a keyword
    // for 31 March and that same date is loaded as a fixed one, followDateText would keep the
    // keyword; this line clears it.
    SetRelativeDate(edit, rel);
}

// Keeps the pointer, not a copy, so the string must live as long as the list is saved or loaded. A
// null pointer is written as an empty string and skipped on reading.
void TSaveCompList::AddParameter(QString* value, const QString& key, const QString& defaultValue) {
    if (ParameterCount() >= MaxEntries)
        throw EZQError(QStringLiteral("Parameter list overrun"));
    m_parameters.push_back({value, defaultValue, key});
}

// For a component registered twice the first entry answers, so the keyword is followed in that one
// only.
TSaveCompInfo* TSaveCompList::FindCompInfo(const QObject* component) {
    for (auto& info : m_components) {
        if (info.Component == component)
            return &info;
    }
    return nullptr;
}

// Puts the controls on their defaults without any ini. Numbers that cannot be read fall back to 0,
// or to the minimum for a spin box, instead of throwing. Parameters are not touched.
void TSaveCompList::SetDefaults() {
    for (const auto& info : m_components) {
        QObject* o = info.Component;
        const QString& def = info.DefaultValue;
        switch (kindOf(o)) {
        case Kind::Edit:
            // On a date edit the text change also reaches followDateText, so a keyword given as
            // the default is picked up there. The edit then shows the keyword itself until
            // ShowKeywordDates runs.
            setEditText(o, def);
            break;
        case Kind::CheckBox:
            qobject_cast<QCheckBox*>(o)->setChecked(def == QLatin1String("true"));
            break;
        case Kind::RadioGroup:
            setRadioIndex(o, integerOr(def, 0));
            break;
        case Kind::ComboBox:
            qobject_cast<QComboBox*>(o)->setCurrentIndex(integerOr(def, 0));
            break;
        case Kind::PageControl:
            setPageIndex(qobject_cast<QTabWidget*>(o), integerOr(def, 0));
            break;
        case Kind::UpDown: {
            auto* spin = qobject_cast<QSpinBox*>(o);
            spin->setValue(integerOr(def, spin->minimum()));
            break;
        }
        case Kind::Lookup:
            setLookupKey(lookupBinding(o), def);
            break;
        // Menu items, forms and splitters keep their present state.
        default:
            break;
        }
    }
}

// A name passed in goes first, then the callback's answer, then the main ini file; an empty answer
// moves on to the next.
QString TSaveCompList::chooseFile(const QString& fileName) const {
    QString file = fileName;
    if (file.isEmpty() && OnGetIniFileName)
        file = OnGetIniFileName();
    if (file.isEmpty())
        file = GetMainIniFileName();
    return file;
}

// A failed save is reported to the user as a warning and not passed on, so the caller cannot tell
// it from a good one. LoadFromIni lets its exceptions through.
void TSaveCompList::SaveToIni(const QString& section, const QString& fileName) {
    if (section.isEmpty())
        return;
    try {
        TUTF8IniFile ini(chooseFile(fileName));
        WriteValues(section, &ini, true);
    } catch (const EZQError& e) {
        getUserDialogs().ShowMessage(MessageKind::Warning, QStringLiteral("HOIATUS: ") + e.message(),
                                     QGuiApplication::applicationDisplayName());
    } catch (const std::exception& e) {
        getUserDialogs().ShowMessage(MessageKind::Warning,
                                     QStringLiteral("HOIATUS: ") + QString::fromUtf8(e.what()),
                                     QGuiApplication::applicationDisplayName());
    }
}

void TSaveCompList::LoadFromIni(const QString& section, const QString& fileName) {
    if (section.isEmpty())
        return;
    TUTF8IniFile ini(chooseFile(fileName));
    ReadValues(section, &ini);
}

void TSaveCompList::SaveToStrings(QStringList* list, bool withLayout, bool merge) {
    if (!list)
        return;
    TStringsIniFile ini;
    // Merging keeps lines no control owns: "A=1", "B=2" with only B registered and now 3 gives
    // "A=1", "B=3". It also makes B count as present, so B is written even when it equals its
    // default. Without merging the list is replaced.
    if (merge && !list->isEmpty())
        ini.setStrings(QStringList{u'[' + kParams + u']'} + *list);
    WriteValues(kParams, &ini, withLayout);
    *list = ini.getStrings();
    // If all values were left out as defaults, no section was made and there is no header to
    // remove; otherwise the first line is the header.
    if (!list->isEmpty())
        list->removeFirst();
}

// A null list changes nothing, while an empty one loads the defaults, since no key is found.
void TSaveCompList::LoadFromStrings(const QStringList* list) {
    if (!list)
        return;
    TStringsIniFile ini;
    ini.setStrings(QStringList{u'[' + kParams + u']'} + *list);
    ReadValues(kParams, &ini);
}

void TSaveCompList::WriteValues(const QString& section, TCustomUtf8IniFile* ini, bool withLayout) {
    if (section.isEmpty() || !ini)
        return;
    // Parameters are written before the controls, so where both use one key the control's value is
    // the one that stays.
    for (const auto& p : m_parameters)
        WriteStringValue(*ini, section, p.Key, p.Value ? *p.Value : QString(), p.DefaultValue);
    const double f = scaleFactor();
    for (const auto& info : m_components)
        writeControl(info, *ini, section, withLayout, f);
}

void TSaveCompList::ReadValues(const QString& section, TCustomUtf8IniFile* ini) {
    if (section.isEmpty() || !ini)
        return;
    for (const auto& p : m_parameters) {
        if (p.Value)
            *p.Value = ini->ReadString(section, p.Key, p.DefaultValue);
    }
    const double f = scaleFactor();
    SplitterPass splitters;
    for (auto& info : m_components) {
        // Date edits go their own way because the keyword has to be set together with the text.
        if (isDateEdit(info))
            readDateEdit(info, ini->ReadString(section, info.Key, info.DefaultValue));
        else
            readControl(info, *ini, section, f, splitters);
    }
    // The loop above only examined the splitters, so at this point none has moved and a single
    // misfit leaves them all in place.
    if (!splitters.seen || !splitters.fit)
        return;
    // Splitter positions are restored all together or not at all.
    for (const auto& info : m_components) {
        if (kindOf(info.Component) != Kind::Splitter)
            continue;
        auto* splitter = qobject_cast<QSplitter*>(info.Component.data());
        // Read a second time, as the first pass kept only its verdict. A splitter without a stored
        // position stays put while the others move.
        const int v = ini->ReadInteger(section, info.Key + splitterSuffix(splitter), -1);
        if (v >= 0)
            setSplitterSize(splitter, toPixels(v, f));
    }
}

} // namespace zq::ui
