/*
 * Keeps a report window's control values as named sets, and gives its date and company-setting
 * edits two faces: the keyword or setting name in edit mode, the date or value it stands for in
 * view mode. Setup must come first: it takes the window's list of controls, hooks handlers onto
 * the edits by their tags and opens the stored sets. Choosing a set loads the list, and
 * ApplyValues then rewrites the edit texts for the current mode; saving collects the list's values
 * and returns to view mode. Remembered keywords live in the list and setting names in each entry's
 * TagText. Menus open without blocking, so their items act later on the edit kept in m_menuEdit.
 */
#include "ui/framework/fraruparamsmem.h"

#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/maindata/maindata.h"
#include "core/util/format_settings.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/framework/report_period_rules.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QResizeEvent>
#include <QToolButton>

#include <utility>

using zq::ledger::normalizeDateTextWithSeparators;
using zq::ledger::ParseRelativeDate;
using zq::ledger::rdkNone;
using zq::ledger::RelativeDateText;
using zq::ledger::TRelativeDate;
using zq::util::getFormatSettings;

namespace zq::ui {
namespace {

QToolButton* makeButton(QWidget* parent, const QString& name, const QString& hint,
                        QStyle::StandardPixmap icon) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setAutoRaise(true);
    return b;
}

// Writes with the same format OnMenuKuupValik parses with, so a date put into an edit can be read
// back as the calendar's starting day.
QString shortDate(const QDate& d) {
    return d.toString(getFormatSettings().shortDateFormat);
}

// The company settings of the program's main data module.
class TAruParamsMemServicesCaller final : public TAruParamsMemCaller {
public:
    explicit TAruParamsMemServicesCaller(TWindowServices& services)
        : m_services(services) {}
    // Answers nullopt both when there is no main data module and when the lookup fails; a setting
    // that exists but is empty still comes back as a value, an empty string.
    std::optional<QString> setupParamValue(const QString& name) override {
        QString value;
        if (!m_services.dmMainData || !m_services.dmMainData->settings().GetSetupParamStr(name, value))
            return std::nullopt;
        return value;
    }
    // The call is qualified because this method's own name hides the free function of the same
    // name.
    QString pickSetupParam(QWidget* owner, const QString& start) override {
        return zq::ui::pickSetupParam(m_services, owner, start);
    }
    QDate today() override { return QDate::currentDate(); }

private:
    TWindowServices& m_services;
};

} // namespace

// No set is read here; that waits for Setup. The toolbar has to be built before updateButtons,
// which dereferences its buttons and the set list.
TfrAruParamsMem::TfrAruParamsMem(zq::db::Database& central, const ReportParamSetUser& user, QWidget* parent,
                                 TAruParamsMemCaller* caller)
    : QFrame(parent)
    , m_sets(std::make_unique<ReportParamSets>(central))
    , m_user(user)
    , m_caller(caller) {
    setObjectName(QStringLiteral("frAruParamsMem"));
    buildToolbar();
    updateButtons();
}

TfrAruParamsMem::~TfrAruParamsMem() = default;

// The frame owns the new caller and m_caller only points to it, so both change together. Today's
// date comes from the new caller from then on too.
void TfrAruParamsMem::useCompanySettings(TWindowServices& services) {
    m_servicesCaller = std::make_unique<TAruParamsMemServicesCaller>(services);
    m_caller = m_servicesCaller.get();
}

void TfrAruParamsMem::buildToolbar() {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(2);
    Label1 = new QLabel(QStringLiteral("  Parameetrite komplekt: "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFixedWidth(120);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dblcAruMemValik = new QComboBox(this);
    dblcAruMemValik->setObjectName(QStringLiteral("dblcAruMemValik"));
    dblcAruMemValik->setToolTip(QStringLiteral("Salvestatud komplekti valik"));
    dblcAruMemValik->view()->setMinimumWidth(250);
    Label1->setBuddy(dblcAruMemValik);
    tbEdit = makeButton(this, QStringLiteral("tbEdit"), QString::fromUtf8(EditHint),
                        QStyle::SP_FileDialogContentsView);
    tbEdit->setCheckable(true);
    tbSave =
        makeButton(this, QStringLiteral("tbSave"), QStringLiteral("Salvesta"), QStyle::SP_DialogSaveButton);
    tbAdd = makeButton(this, QStringLiteral("tbAdd"), QStringLiteral("Salvesta uuena"),
                       QStyle::SP_FileDialogNewFolder);
    tbDelete = makeButton(this, QStringLiteral("tbDelete"), QStringLiteral("Kustuta"), QStyle::SP_TrashIcon);
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(dblcAruMemValik),
                       static_cast<QWidget*>(tbEdit), static_cast<QWidget*>(tbSave),
                       static_cast<QWidget*>(tbAdd), static_cast<QWidget*>(tbDelete)})
        layout->addWidget(w);
    layout->setStretchFactor(dblcAruMemValik, 1);
    // The activated signal comes only from a user's choice, so filling the list or selecting a set
    // from code does not load that set's values into the window.
    connectGuarded(dblcAruMemValik, &QComboBox::activated, this, &TfrAruParamsMem::dblcAruMemValikClick);
    // The checkable button has already flipped its own mark when clicked arrives; SetEditMode then
    // sets the mark again from the mode, which keeps the two in step.
    connectGuarded(tbEdit, &QToolButton::clicked, this, [this] { SetEditMode(!m_editMode); });
    connectGuarded(tbSave, &QToolButton::clicked, this, &TfrAruParamsMem::tbSaveClick);
    connectGuarded(tbAdd, &QToolButton::clicked, this, &TfrAruParamsMem::tbAddClick);
    connectGuarded(tbDelete, &QToolButton::clicked, this, &TfrAruParamsMem::tbDeleteClick);
    popKuupValik = new QMenu(this);
    popKuupValik->setObjectName(QStringLiteral("popKuupValik"));
    popSetupParamValik = new QMenu(this);
    popSetupParamValik->setObjectName(QStringLiteral("popSetupParamValik"));
    QAction* pick = popSetupParamValik->addAction(QStringLiteral("Seadistusparameetri valik..."));
    connectGuarded(pick, &QAction::triggered, this, &TfrAruParamsMem::OnMenuSetupParamValik);
}

// The frame's today for its list's date keywords.
class TfrAruParamsMem::FrameToday final : public TSaveCompToday {
public:
    // Holds the frame rather than a date, so each question gets the current answer, also after
    // midnight or after useCompanySettings has replaced the caller.
    explicit FrameToday(const TfrAruParamsMem& frame)
        : m_frame(frame) {}
    QDate Today() const override { return m_frame.today(); }

private:
    const TfrAruParamsMem& m_frame;
};

QDate TfrAruParamsMem::today() const {
    return m_caller ? m_caller->today() : QDate::currentDate();
}

// An empty name counts as no setting and is not passed to the caller.
std::optional<QString> TfrAruParamsMem::setupParam(const QString& name) const {
    return m_caller && !name.isEmpty() ? m_caller->setupParamValue(name) : std::nullopt;
}

void TfrAruParamsMem::Setup(const QString& aruTyyp, TSaveCompList* saveList,
                            std::function<void(TfrAruParamsMem&)> onStateChange) {
    // A repeated call with the same type does nothing, which keeps installEditHandlers from
    // connecting the same edits twice. As m_aruTyyp starts empty, an empty type on a new frame
    // also ends here.
    if (aruTyyp == m_aruTyyp)
        return;
    m_aruTyyp = aruTyyp;
    m_saveList = saveList;
    if (m_saveList) {
        if (!m_listToday)
            m_listToday = std::make_shared<const FrameToday>(*this);
        // The list gets its source of today before any set can be loaded through it, since stored
        // keywords may need the date.
        m_saveList->SetToday(m_listToday);
    }
    m_onStateChange = std::move(onStateChange);
    installEditHandlers();
    m_sets->open(aruTyyp, m_user);
    fillSetList();
}

// The list shows the sets by name; the key rides in the item.
void TfrAruParamsMem::fillSetList() {
    // The selected key is remembered across the refill and looked up again at the end. If that set
    // is gone, findData answers -1 and nothing is selected.
    const int current = GetCurrentSetId();
    // A counter rather than a flag, so that nested changes to the list would not end the guard
    // early; dblcAruMemValikClick ignores choices while it is above zero.
    ++m_filling;
    dblcAruMemValik->clear();
    zq::db::QueryDataSet& q = m_sets->quAruMem();
    if (q.isActive()) {
        // The loop below runs to fetchedCount, so the rows must all be fetched first or the list
        // would stop short.
        q.fetchAll();
        const zq::db::Field& id = q.fieldByName(QStringLiteral("ARU_MEM_ID"));
        const zq::db::Field& name = q.fieldByName(QStringLiteral("ARU_MEM_NIMI"));
        for (int row = 0; row < q.fetchedCount(); ++row)
            dblcAruMemValik->addItem(q.rowText(row, name), q.rowValue(row, id).toInt());
    }
    dblcAruMemValik->setCurrentIndex(dblcAruMemValik->findData(current));
    --m_filling;
}

TSaveCompInfo* TfrAruParamsMem::entryOf(const QObject* edit) const {
    return m_saveList ? m_saveList->FindCompInfo(edit) : nullptr;
}

// Tag1 of an entry decides the treatment: date edits get the exit check and the date menu, setting
// edits the pick menu. Entries that are not line edits are skipped.
void TfrAruParamsMem::installEditHandlers() {
    if (!m_saveList)
        return;
    for (int i = 0; i < m_saveList->ComponentCount(); ++i) {
        const TSaveCompInfo& info = m_saveList->Component(i);
        auto* edit = qobject_cast<QLineEdit*>(info.Component.data());
        if (!edit)
            continue;
        if (TParamEditKind(info.Tag1) == TParamEditKind::Date) {
            connectGuarded(edit, &QLineEdit::editingFinished, this,
                           [this, edit] { OnKuupEditExitCheck(edit); });
            // An edit with its own button opens the date menu from that button and keeps its usual
            // context menu; a plain edit has no button, so the date menu replaces its context
            // menu.
            if (auto* btn = qobject_cast<zq::db::TEditBtn*>(edit)) {
                connectGuarded(btn, &zq::db::TEditBtn::btnClick, this,
                               [this, edit] { OnKuupEditBtnClick(edit); });
            } else {
                edit->setContextMenuPolicy(Qt::CustomContextMenu);
                connectGuarded(edit, &QWidget::customContextMenuRequested, this,
                               [this, edit](const QPoint& pos) {
                                   buildDateMenu(edit);
                                   popKuupValik->popup(edit->mapToGlobal(pos));
                               });
            }
        } else if (TParamEditKind(info.Tag1) == TParamEditKind::SetupParam) {
            edit->setContextMenuPolicy(Qt::CustomContextMenu);
            connectGuarded(edit, &QWidget::customContextMenuRequested, this,
                           [this, edit](const QPoint& pos) { OnSetupParamContextPopup(edit, pos); });
            // Typing over a setting name makes the remembered one stale. The textEdited signal is
            // not sent for setText, so the texts ApplyValues writes when the mode changes leave
            // TagText intact; textChanged would wipe it each time.
            connect(edit, &QLineEdit::textEdited, this, [this, edit] {
                if (TSaveCompInfo* e = entryOf(edit))
                    e->TagText.clear();
            });
        }
    }
}

// Answers 0 when nothing is selected, and callers treat only keys above 0 as a stored set.
int TfrAruParamsMem::GetCurrentSetId() const {
    const QVariant id = dblcAruMemValik->currentData();
    return id.isValid() ? id.toInt() : 0;
}

void TfrAruParamsMem::SelectSet(int id) {
    if (id != GetCurrentSetId()) {
        ++m_filling;
        // Index -1 clears the selection; it results from an id of 0 and also from an id the list
        // does not hold.
        dblcAruMemValik->setCurrentIndex(id > 0 ? dblcAruMemValik->findData(id) : -1);
        --m_filling;
    }
    updateButtons();
}

// Saving and deleting exclude each other: Save and Save as new need edit mode, Delete needs view
// mode with a stored set selected.
void TfrAruParamsMem::updateButtons() {
    tbSave->setEnabled(m_editMode);
    tbAdd->setEnabled(m_editMode);
    tbDelete->setEnabled(!m_editMode && GetCurrentSetId() > 0);
}

void TfrAruParamsMem::SetEditMode(bool value) {
    if (value == m_editMode) {
        // Even with the mode unchanged the button's mark is set again, as a click may have flipped
        // it. The window is not notified in this case.
        tbEdit->setChecked(value);
        return;
    }
    m_editMode = value;
    tbEdit->setChecked(value);
    tbEdit->setToolTip(QString::fromUtf8(value ? ViewHint : EditHint));
    updateButtons();
    // Runs after m_editMode has changed, because it picks keyword or date, name or value by that
    // field. The window's callback comes last and so finds the edits already rewritten.
    ApplyValues(false);
    if (m_onStateChange)
        m_onStateChange(*this);
}

void TfrAruParamsMem::dblcAruMemValikClick() {
    const int id = GetCurrentSetId();
    if (id <= 0 || m_filling || !m_saveList)
        return;
    // The values are read from the row the sets stand on, so the chosen set has to be located
    // first; if that fails, the edits keep what they show.
    if (!m_sets->locate(id))
        return;
    const QStringList values = m_sets->currentValues();
    m_saveList->LoadFromStrings(&values);
    // Loading puts the stored texts into the edits, where a setting edit holds a name; passing
    // true makes ApplyValues take the names from there before showing values.
    ApplyValues(true);
    updateButtons();
}

void TfrAruParamsMem::tbSaveClick() {
    // With no set selected there is nothing to overwrite, so Save acts like Save as new.
    SaveSet(GetCurrentSetId() <= 0);
}

void TfrAruParamsMem::tbAddClick() {
    SaveSet(true);
}

bool TfrAruParamsMem::SaveSet(bool asNew) {
    if (!m_saveList)
        return false;
    if (!asNew && !m_sets->locate(GetCurrentSetId()))
        return false;
    QStringList values;
    // Collected before SetEditMode(false) below, while the edits still show keywords and setting
    // names; afterwards they would show today's dates and values.
    m_saveList->SaveToStrings(&values);
    const std::optional<int> id = m_sets->saveSet(asNew, values);
    // A save that gives no id leaves edit mode on and the edits untouched, so the user can try
    // again.
    if (!id)
        return false;
    // The list is refilled before selecting, since a new set's id can be found only once its row
    // is in the list.
    fillSetList();
    SelectSet(*id);
    SetEditMode(false);
    return true;
}

void TfrAruParamsMem::tbDeleteClick() {
    const int id = GetCurrentSetId();
    if (id <= 0 || !m_sets->locate(id))
        return;
    if (!m_sets->deleteSet())
        return;
    fillSetList();
    // Clears the selection and, through updateButtons, disables Delete. The edits keep the deleted
    // set's values.
    SelectSet(0);
}

TRelativeDate TfrAruParamsMem::relativeValue(const QLineEdit* edit) const {
    return m_saveList ? m_saveList->RelativeDate(edit) : TRelativeDate();
}

// Shows the keyword in edit mode or the date it means in view mode, and stores it in the list. A
// keywordNo of 0 leaves the text alone and only makes the list forget the keyword.
void TfrAruParamsMem::SetRelativeDate(QLineEdit* edit, int keywordNo, int offset) {
    const TRelativeDate rel{keywordNo, offset};
    if (keywordNo > 0)
        edit->setText(RelativeDateText(rel, !m_editMode, today()));
    if (m_saveList)
        m_saveList->SetRelativeDate(edit, rel);
}

// Rewrites each non-blank edit for the current mode. In view mode a setting edit must still hold
// the name when this runs, because the name is taken from its text; SetEditMode guarantees that by
// returning early when the mode does not change.
void TfrAruParamsMem::ApplyValues(bool loading) {
    if (!m_saveList)
        return;
    for (int i = 0; i < m_saveList->ComponentCount(); ++i) {
        auto* edit = qobject_cast<QLineEdit*>(m_saveList->Component(i).Component.data());
        if (!edit || edit->text().trimmed().isEmpty())
            continue;
        TSaveCompInfo* entry = entryOf(edit);
        if (TParamEditKind(entry->Tag1) == TParamEditKind::Date) {
            // The list read a stored keyword back already, loading or not.
            const TRelativeDate rel = relativeValue(edit);
            if (rel.Keyword != rdkNone)
                SetRelativeDate(edit, rel.Keyword, rel.Offset);
        } else if (TParamEditKind(entry->Tag1) == TParamEditKind::SetupParam) {
            const QString trimmed = edit->text().trimmed();
            // Suppose a setting named ABC has the value 5. Going to view mode, ABC is remembered
            // in TagText and the edit shows 5; going back to edit mode this line is skipped, as 5
            // is not a name, and ABC is restored. Text that names no setting clears TagText and
            // stays as typed.
            if (loading || !m_editMode)
                entry->TagText = setupParam(trimmed) ? trimmed : QString();
            if (m_editMode && !entry->TagText.isEmpty() && edit->text() != entry->TagText)
                edit->setText(entry->TagText);
            if (!m_editMode) {
                const std::optional<QString> value = setupParam(trimmed);
                if (value && edit->text() != *value)
                    edit->setText(*value);
            }
        }
    }
}

// Partners are matched by tags: same kind in Tag1, role in Tag2, pair number in Tag3. For a start
// edit of pair 1 the partner is role 2 in pair 1, and with nextGroup the start edit of pair 2. The
// first match in list order wins.
QLineEdit* TfrAruParamsMem::FindPartnerEdit(const QLineEdit* edit, bool nextGroup) const {
    const TSaveCompInfo* e = entryOf(edit);
    // Edits without a kind or a role stand alone and have no partner; this also covers edits the
    // list does not know.
    if (!e || e->Tag1 <= 0 || e->Tag2 <= 0)
        return nullptr;
    const int wantRole = nextGroup ? e->Tag2 : (e->Tag2 == int(TParamEditRole::Start) ? 2 : 1);
    const int wantGroup = nextGroup ? e->Tag3 + 1 : e->Tag3;
    for (int i = 0; i < m_saveList->ComponentCount(); ++i) {
        const TSaveCompInfo& o = m_saveList->Component(i);
        if (o.Component != edit && o.Tag1 == e->Tag1 && o.Tag3 == wantGroup && o.Tag2 == wantRole)
            return qobject_cast<QLineEdit*>(o.Component.data());
    }
    return nullptr;
}

void TfrAruParamsMem::SetPeriodKeywords(QLineEdit* edit, int itemTag) {
    QLineEdit* partner = FindPartnerEdit(edit, false);
    if (!partner)
        return;
    // Cannot be null here: a partner was found, and that requires the edit to have an entry. The
    // menu may be opened on either end, so the tag decides which edit is the start.
    const TSaveCompInfo* e = entryOf(edit);
    QLineEdit* start = e->Tag2 == int(TParamEditRole::Start) ? edit : partner;
    QLineEdit* end = start == edit ? partner : edit;
    const PeriodKeywords k = periodKeywords(itemTag);
    SetRelativeDate(start, k.start, 0);
    SetRelativeDate(end, k.end, 0);
    QLineEdit* cmpStart = FindPartnerEdit(start, true);
    QLineEdit* cmpEnd = FindPartnerEdit(end, true);
    // The comparison period is written only when both of its edits exist, so half a pair is never
    // filled.
    if (cmpStart && cmpEnd) {
        SetRelativeDate(cmpStart, k.compareStart, 0);
        SetRelativeDate(cmpEnd, k.compareEnd, 0);
    }
}

// The tag packs year and choice: 202400 is all of 2024, 202403 its third month and -202403 the
// third entry among its ranges.
void TfrAruParamsMem::setYearMenuPeriod(QLineEdit* edit, int tag) {
    QLineEdit* partner = FindPartnerEdit(edit, false);
    if (!partner)
        return;
    QLineEdit* start = entryOf(edit)->Tag2 == int(TParamEditRole::Start) ? edit : partner;
    QLineEdit* end = start == edit ? partner : edit;
    const FixedPeriod p = yearMenuPeriod(tag);
    // Fixed dates: the relative values go.
    const auto put = [this](QLineEdit* e, const QDate& d) {
        e->setText(shortDate(d));
        // The remembered keyword must go, or the next ApplyValues would replace the fixed date
        // with the keyword's date.
        m_saveList->SetRelativeDate(e, TRelativeDate());
    };
    put(start, p.start);
    put(end, p.end);
    QLineEdit* cmpStart = FindPartnerEdit(start, true);
    QLineEdit* cmpEnd = FindPartnerEdit(end, true);
    if (cmpStart && cmpEnd) {
        put(cmpStart, p.compareStart);
        put(cmpEnd, p.compareEnd);
    }
}

void TfrAruParamsMem::OnKuupEditExitCheck(QLineEdit* edit) {
    const QString text = edit->text().trimmed();
    if (text.isEmpty())
        return;
    // A keyword (typed, or one the edit holds) shows as the mode wants it.
    TRelativeDate rel = relativeValue(edit);
    // Only a text with no remembered keyword is parsed as one; what is neither ends up in the date
    // normalizing below.
    if (rel.Keyword == rdkNone)
        ParseRelativeDate(rel, text);
    if (rel.Keyword != rdkNone) {
        SetRelativeDate(edit, rel.Keyword, rel.Offset);
        return;
    }
    const QString normal = normalizeDateTextWithSeparators(text, QString(), today());
    if (normal != edit->text())
        edit->setText(normal);
}

void TfrAruParamsMem::OnKuupEditBtnClick(QLineEdit* edit) {
    buildDateMenu(edit);
    const QPoint below = edit->mapToGlobal(QPoint(0, edit->height()));
    popKuupValik->popup(below);
}

void TfrAruParamsMem::OnSetupParamContextPopup(QLineEdit* edit, const QPoint& pos) {
    // In view mode the edit shows the setting's value rather than its name, so picking a name
    // makes no sense there, nor does it without a caller to ask.
    if (!m_editMode || !m_caller) {
        // In view mode the edit's own menu.
        QMenu* own = edit->createStandardContextMenu();
        // Qt hands this menu to the caller to delete, and popup returns while it is still open, so
        // it has to delete itself on closing.
        own->setAttribute(Qt::WA_DeleteOnClose);
        own->popup(edit->mapToGlobal(pos));
        return;
    }
    m_menuEdit = edit;
    popSetupParamValik->popup(edit->mapToGlobal(pos));
}

void TfrAruParamsMem::OnMenuSetupParamValik() {
    // The pointer is null if the edit was destroyed while the menu was open.
    QLineEdit* edit = m_menuEdit;
    if (!edit || !m_caller)
        return;
    const QString name = m_caller->pickSetupParam(this, edit->text());
    if (name.isEmpty())
        return;
    edit->setText(name);
    // Since setText does not send textEdited, the handler there does not touch TagText and the new
    // name is recorded here.
    if (TSaveCompInfo* e = entryOf(edit))
        e->TagText = name;
}

void TfrAruParamsMem::OnMenuKuupValik(int tag) {
    QLineEdit* edit = m_menuEdit;
    if (!edit)
        return;
    // Tag 0 is the calendar entry; other tags are keyword numbers, set with no day offset.
    if (tag != 0) {
        SetRelativeDate(edit, tag, 0);
        return;
    }
    // If the edit shows a keyword or anything else that is not a short date, this is an invalid
    // date and the calendar gets no usable starting day.
    const QDate start = QDate::fromString(edit->text().trimmed(), getFormatSettings().shortDateFormat);
    if (const std::optional<QDate> d =
            TdlgCalendar::pickDate(window(), QDateTime(start, QTime()), Holidays)) {
        edit->setText(shortDate(*d));
        if (m_saveList)
            m_saveList->SetRelativeDate(edit, TRelativeDate());
    }
}

namespace {

struct MenuItem {
    const char* caption;
    int tag;
};

// Each action keeps its own copies of the handler and the tag, because the item list and the
// caller's function are gone by the time the user picks something.
void addItems(QMenu* menu, std::initializer_list<MenuItem> items, const std::function<void(int)>& onItem) {
    for (const MenuItem& item : items) {
        QAction* a = menu->addAction(QString::fromUtf8(item.caption));
        a->setData(item.tag);
        const int tag = item.tag;
        QObject::connect(a, &QAction::triggered, menu, [onItem, tag] { runGuarded([&] { onItem(tag); }); });
    }
}

} // namespace

// The date menu as it opens for an edit: the period items only on an end of
// a date pair, the year menus for this year and the four before it.
void TfrAruParamsMem::buildDateMenu(QLineEdit* edit) {
    // Set before the menu opens, as its items read this field when they are chosen.
    m_menuEdit = edit;
    popKuupValik->clear();
    const auto onDate = [this](int tag) { OnMenuKuupValik(tag); };
    const auto onPeriod = [this](int tag) {
        if (m_menuEdit)
            SetPeriodKeywords(m_menuEdit, tag);
    };
    const auto onYear = [this](int tag) {
        if (m_menuEdit)
            setYearMenuPeriod(m_menuEdit, tag);
    };
    QMenu* period = popKuupValik->addMenu(QStringLiteral("Perioodi valik"));
    // A period needs two ends, so the submenu is hidden for an edit without a partner; the
    // single-date entries remain.
    period->menuAction()->setVisible(FindPartnerEdit(edit, false) != nullptr);
    // Each period tag equals the tag of that span's first day in the single-date menu below, such
    // as 11 for the current month and 13 for the previous one; periodKeywords turns it into the
    // keywords for both pairs.
    addItems(period->addMenu(QStringLiteral("Jooksev")),
             {{"kuupäev (täna)", 2}, {"nädal", 5}, {"kuu", 11}, {"kvartal", 23}, {"aasta", 17}}, onPeriod);
    addItems(period->addMenu(QStringLiteral("Eelmine")),
             {{"kuupäev (eile)", 3}, {"nädal", 7}, {"kuu", 13}, {"kvartal", 25}, {"aasta", 19}}, onPeriod);
    const int year = today().year();
    // With today in 2024 this gives 2024 down to 2020.
    for (int y = year; y > year - 5; --y) {
        QMenu* yearMenu = period->addMenu(QString::number(y));
        QAction* whole = yearMenu->addAction(QString::number(y));
        connect(whole, &QAction::triggered, this, [onYear, y] { runGuarded([&] { onYear(y * 100); }); });
        for (int m = 1; m <= 12; ++m) {
            QAction* a = yearMenu->addAction(yearMenuMonthCaption(y, m));
            connect(a, &QAction::triggered, this,
                    [onYear, y, m] { runGuarded([&] { onYear(y * 100 + m); }); });
        }
        yearMenu->addSeparator();
        for (int i = 1; i <= 11; ++i) {
            QAction* a = yearMenu->addAction(yearMenuRangeCaption(y, i));
            // The minus sign keeps ranges apart from months, since numbers 1 to 11 occur in both.
            connect(a, &QAction::triggered, this,
                    [onYear, y, i] { runGuarded([&] { onYear(-(y * 100 + i)); }); });
        }
    }
    QMenu* date = popKuupValik->addMenu(QStringLiteral("Kuupäeva valik"));
    addItems(date, {{"Täna", 2}, {"Eile", 3}}, onDate);
    QMenu* current = date->addMenu(QStringLiteral("Jooksva"));
    QMenu* previous = date->addMenu(QStringLiteral("Eelmise"));
    // Each span takes four consecutive keyword numbers: current start, current end, previous
    // start, previous end. For the month that is 11, 12, 13 and 14, so changing a base number here
    // shifts all four.
    const std::pair<const char*, int> spans[] = {{"nädala", 5}, {"kuu", 11}, {"kvartali", 23}, {"aasta", 17}};
    for (const auto& [caption, tag] : spans) {
        QMenu* c = current->addMenu(QString::fromUtf8(caption));
        addItems(c, {{"algus", tag}, {"lõpp", tag + 1}}, onDate);
        const int prev = tag + 2;
        QMenu* p = previous->addMenu(QString::fromUtf8(caption));
        addItems(p, {{"algus", prev}, {"lõpp", prev + 1}}, onDate);
    }
    addItems(popKuupValik, {{"Kalendrist...", 0}}, onDate);
}

void TfrAruParamsMem::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    const int minimum = dblcAruMemValik->sizeHint().height() + 5;
    // The minimum is raised only when the frame is too low for the set list; the resize this
    // causes finds enough height and stops there.
    if (height() < minimum)
        setMinimumHeight(minimum);
}

} // namespace zq::ui
