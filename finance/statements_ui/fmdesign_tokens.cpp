// The statement designer's token menu, filter pickers and statement links.

#include "core/db/ui/edit_helpers.h"
#include "core/util/error.h"
#include "core/util/exception_report.h"
#include "core/util/translation.h"
#include "finance/statements/aru_codes.h"
#include "finance/statements_ui/fmdesign.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/textdragsource.h"
#include "ui/framework/textdroptarget.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>

using zq::util::_;

namespace zq::statements {

namespace {

// The code is what InsertToken receives; the caption is only the menu text.
struct TokenItem {
    int code;
    const char* caption; // nullptr: the token text itself
};

struct TokenGroup {
    const char* caption;
    std::vector<std::vector<TokenItem>> sections; // separators between them
};

// Built once, at the first call. Captions are stored untranslated, and buildTokenMenu translates
// them when it makes the actions.
const std::vector<TokenGroup>& tokenGroups() {
    static const std::vector<TokenGroup> groups = [] {
        std::vector<TokenItem> sums;
        // TokenItem keeps bare pointers, so the generated texts "Summa 1", "Summa 2" and so on
        // need static storage; as locals they would be gone when the lambda returns.
        static std::array<QByteArray, kSumCount> sumCaptions;
        for (int k = 1; k <= kSumCount; ++k) {
            sumCaptions[size_t(k - 1)] = "Summa " + QByteArray::number(k);
            sums.push_back({k, sumCaptions[size_t(k - 1)].constData()});
        }
        return std::vector<TokenGroup>{
            {"Arvutatud summad", {sums}},
            {"Saldod",
             {{{16, "Algsaldo BPK"}, {17, "Muut BPK"}, {18, "Lõppsaldo BPK"}},
              {{19, "Algsaldo TPK"}, {20, "Muut TPK"}, {21, "Lõppsaldo TPK"}},
              {{22, "Võrdlusperioodi algsaldo BPK"},
               {23, "Võrdlusperioodi muut BPK"},
               {24, "Võrdlusperioodi lõppsaldo BPK"},
               {25, "Võrdlusperioodi algsaldo TPK"},
               {26, "Võrdlusperioodi muut TPK"},
               {27, "Võrdlusperioodi lõppsaldo TPK"}}}},
            {"Käibed perioodil",
             {{{34, "Deebetkäive enne perioodi BPK"},
               {35, "Kreeditkäive enne perioodi BPK"},
               {36, "Deebetkäive perioodil BPK"},
               {37, "Kreeditkäive perioodil BPK"},
               {38, "Deebetkäive enne perioodi TPK"},
               {39, "Kreeditkäive enne perioodi TPK"},
               {40, "Deebetkäive perioodil TPK"},
               {41, "Kreeditkäive perioodil TPK"},
               {42, "D. enne perioodi valuutas"},
               {43, "K. enne perioodi valuutas"},
               {44, "D. perioodil valuutas"},
               {45, "K. perioodil valuutas"}}}},
            {"Käibed võrdlusperioodil",
             {{{46, "Deebetkäive enne võrdlusperioodi BPK"},
               {47, "Kreeditkäive enne võrdlusperioodi BPK"},
               {48, "Deebetkäive võrdlusperioodil BPK"},
               {49, "Kreeditkäive võrdlusperioodil BPK"},
               {50, "Deebetkäive enne võrdlusperioodi TPK"},
               {51, "Kreeditkäive enne võrdlusperioodi TPK"},
               {52, "Deebetkäive võrdlusperioodil TPK"},
               {53, "Kreeditkäive võrdlusperioodil TPK"},
               {54, "D. enne võrdlusperioodi valuutas"},
               {55, "K. enne võrdlusperioodi valuutas"},
               {56, "D. võrdlusperioodil valuutas"},
               {57, "K. võrdlusperioodil valuutas"}}}},
            {"Perioodide kuupäevad",
             {{{58, "Perioodi algus"},
               {59, "Perioodi lõpp"},
               {60, "Võrdlusperioodi algus"},
               {61, "Võrdlusperioodi lõpp"}}}},
            {"Keskm töötajate arv", {{{62, "Perioodil"}, {63, "Võrdlusperioodil"}}}},
            {"Pv arvelevõtu alampiir", {{{64, "Perioodil"}, {65, "Võrdlusperioodil"}}}},
            {"Autode arv", {{{66, nullptr}, {67, nullptr}, {68, nullptr}, {69, nullptr}}}},
        };
    }();
    return groups;
}

// The pickers a general description takes from the central database, by
// filter number: the broker's operation.
QString centralPicker(int filterNumber) {
    switch (filterNumber) {
    case 1:
        return QStringLiteral("PickYldKonto");
    case 8:
        return QStringLiteral("PickYldRVKlass");
    case 10:
        return QStringLiteral("PickLisaKMMaar");
    case 16:
        return QStringLiteral("PickYldPohivaraKl");
    case 17:
        return QStringLiteral("PickYldOmaKapitKl");
    default:
        // An empty name means there is no central list for this filter, which UuendaNupud turns
        // into a disabled button.
        return {};
    }
}

// Filters whose picker a general description offers through the ordinary
// lookup (the country list is the same for every company).
bool sharedLookup(int filterNumber) {
    return filterNumber == 11;
}

} // namespace

void TfmDesign::buildTokenMenu() {
    m_tokenMenu = new QMenu(this);
    m_tokenMenu->setObjectName(QStringLiteral("pmTokens"));
    for (const TokenGroup& group : tokenGroups()) {
        QMenu* sub = m_tokenMenu->addMenu(_(QString::fromUtf8(group.caption)));
        // The untranslated caption is compared, so the submenu is found in whatever language the
        // menu is shown.
        if (QLatin1String(group.caption) == QLatin1String("Saldod"))
            m_saldodMenu = sub;
        // Separators go between sections and not before the first: the three sections of "Saldod"
        // get two.
        bool first = true;
        for (const auto& section : group.sections) {
            if (!first)
                sub->addSeparator();
            first = false;
            for (const TokenItem& item : section) {
                QAction* a = sub->addAction(item.caption ? _(QString::fromUtf8(item.caption))
                                                         : AruTokenText(item.code));
                a->setData(item.code);
                const int code = item.code;
                zq::ui::connectGuarded(a, &QAction::triggered, this, [this, code] { InsertToken(code); });
            }
        }
    }
    // Only the balances name detail-row sums to export.
    zq::ui::connectGuarded(m_tokenMenu, &QMenu::aboutToShow, this, [this] {
        // Decided at each opening, because one menu serves all the formulas and the target changes
        // between openings.
        const bool exportSums = m_tokenTarget == edDetExpSummad;
        for (QAction* a : m_tokenMenu->actions())
            a->setVisible(!exportSums || a->menu() == m_saldodMenu);
    });
    // The list reports the position in viewport coordinates, so the viewport does the mapping to
    // the screen.
    zq::ui::connectGuarded(lbRead, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        m_tokenMenu->popup(lbRead->viewport()->mapToGlobal(at));
    });
    zq::ui::connectGuarded(btDetExpSummad, &QToolButton::clicked, this, [this] {
        // The target must be set before popup: the aboutToShow handler reads it to choose the
        // visible submenus, and InsertToken writes into it.
        m_tokenTarget = edDetExpSummad;
        m_tokenMenu->popup(edDetExpSummad->mapToGlobal(QPoint(0, edDetExpSummad->height())));
    });
}

void TfmDesign::InsertToken(int code) {
    QLineEdit* target = m_tokenTarget;
    if (!target)
        return;
    // An edit of the line editor accepts tokens only while a line is in edit; otherwise the text
    // would belong to no line. Other targets do not need one.
    const bool lineFormula = intoLineEditor(target);
    if (lineFormula && !m_edited)
        return;
    TAruMasterRida* selected = m_aru.lineAt(selectedIndex());
    // The second argument is true only when the selected line is another than the one in edit.
    // With row 5 in edit and row 3 selected, the call for a line formula is tokenPrefix(true,
    // true, 3, text); with nothing selected it gets false and 0.
    const QString prefix = tokenPrefix(lineFormula, selected && selected != m_edited,
                                       selected ? selected->ReaNr : 0, target->text());
    zq::db::InsertPickedValue(target, prefix + AruTokenText(code), target == edDetExpSummad);
}

// --- pickers -----------------------------------------------------------------------

void TfmDesign::UuendaNupud() {
    // Must run after each change of m_keeper, as the answer depends on the source. LaeAruanne and
    // SalvestaAruanne call it once they have set the new one.
    const bool company = IsCompanyDescription();
    // The cast gives null when there is no lookup service or it is of another type; the central
    // pickers are then disabled.
    auto* broker = dynamic_cast<zq::lookup::TdmOtsija*>(m_services.dmOtsija);
    for (int n = 1; n <= kFilterCount; ++n) {
        QToolButton* pick = btFilter[size_t(n - 1)];
        // The button of filter 3 is left as it is, whatever the source.
        if (!pick || n == 3)
            continue;
        const QString central = centralPicker(n);
        // In a general description filter 11 is always offered, filter 8 only when the broker
        // knows "PickYldRVKlass", and filter 2 not at all, since it has no central name.
        const bool general = sharedLookup(n) || (!central.isEmpty() && broker && broker->hasPicker(central));
        pick->setEnabled(company || general);
    }
    // A company's description has its chart kind from the main data, at loading and after saving,
    // so the user can choose one only for a general or file description.
    edKplaan->setEnabled(!company);
    btKplaan->setEnabled(!company);
}

// Filter numbers start at 1 and the arrays at 0. A number outside the range throws from at().
void TfmDesign::PickFilter(int number) {
    QLineEdit* field = edFilter.at(size_t(number - 1));
    QToolButton* pick = btFilter.at(size_t(number - 1));
    // The button's state carries the decision of UuendaNupud, so a call that does not come from
    // the button obeys it too.
    if (!field || !pick || !pick->isEnabled())
        return;
    zq::ui::LookupRequest request;
    request.kind = FilterKind(number);
    request.searchText = zq::db::GetLookupSearchText(field);
    request.forceList = true;
    // The text searched for is the one the choice replaces, whatever the
    // list window did to the edit's selection meanwhile.
    const int searchedStart = field->selectionStart();
    const qsizetype searchedLength = field->selectedText().size();
    const QString searchedIn = field->text();
    QString picked;
    // Company descriptions and the shared list use the ordinary lookup by kind; the rest go to the
    // broker's central operation named by centralPicker.
    if (IsCompanyDescription() || sharedLookup(number)) {
        if (!m_services.dmOtsija)
            return;
        picked = m_services.dmOtsija->LookupByKind(request);
        // The VAT list answers the rate's id with its code beside it: the
        // filter names codes.
        if (request.kind == 12 && !picked.trimmed().isEmpty())
            picked = request.extra1;
    } else {
        auto* broker = dynamic_cast<zq::lookup::TdmOtsija*>(m_services.dmOtsija);
        if (!broker)
            return;
        // The central lists of the chart kind being designed.
        request.extra1 = edKplaan->text().trimmed();
        picked = broker->Pick(centralPicker(number), request, edKplaan->text().trimmed());
    }
    // A cancelled or empty choice leaves the filter as it was.
    if (picked.trimmed().isEmpty())
        return;
    // The start is -1 when nothing was selected. In "100;200" with "200" selected it is 4 and the
    // length 3. If the text has changed meanwhile, these positions could cover other characters,
    // so the selection is then not restored.
    if (searchedStart >= 0 && field->text() == searchedIn)
        field->setSelection(searchedStart, int(searchedLength));
    zq::db::InsertPickedValue(field, picked.trimmed(), true);
}

void TfmDesign::PickKontoplaaniLiik() {
    auto* broker = dynamic_cast<zq::lookup::TdmOtsija*>(m_services.dmOtsija);
    if (!broker)
        return;
    zq::ui::LookupRequest request;
    request.searchText = edKplaan->text();
    const QString chosen = broker->Pick(QStringLiteral("PickKontoplaaniLiik"), request).trimmed();
    // Choosing the kind already shown sets nothing. No FillingScope is used, because this is the
    // user's change and not filling by the program.
    if (!chosen.isEmpty() && chosen != edKplaan->text().trimmed())
        edKplaan->setText(chosen);
}

// --- statement links -----------------------------------------------------------------

void TfmDesign::buildLinks() {
    // Each label carries its own sum number, from 1. The link is built by the callback from the
    // editor's content at that time, not when the label is set up; if building it fails, the text
    // stays empty.
    for (int k = 1; k <= kSumCount; ++k)
        m_dragSources[size_t(k - 1)] = new zq::ui::TTextDragSource(lbSum[size_t(k - 1)], [this, k] {
            QString link;
            zq::ui::runGuarded([&] { link = TeeSummaLink(k); });
            return link;
        });
    m_dropTarget = new zq::ui::TTextDropTarget(this, this);
    // The whole group is the target, so the handlers have to find the edit under the pointer with
    // sumEditAt.
    m_dropTarget->SetDropTarget(gbSummad);
}

void TfmDesign::OnDragOver(QWidget*, QPoint point, zq::ui::TDropShift, bool& accept) {
    // Without a chosen row, or between the edits, the drop is refused.
    accept = selectedIndex() >= 0 && sumEditAt(point);
    // The drag may come from another designer window; this one comes to the front so that the user
    // sees where the link will land.
    if (accept && !isActiveWindow()) {
        raise();
        activateWindow();
    }
}

void TfmDesign::OnDrop(QWidget*, QPoint point, zq::ui::TDropShift, const QString& text) {
    zq::ui::runGuarded([&] {
        QLineEdit* target = sumEditAt(point);
        QString reference;
        // The edit is looked up again from the drop point, since OnDragOver keeps nothing. A text
        // that is no fitting link shows its error and leaves the formula unchanged; a good one
        // goes in at the cursor, replacing any selection.
        if (target && LoeSummaLink(text, true, reference))
            target->insert(reference);
    });
}

QLineEdit* TfmDesign::sumEditAt(const QPoint& globalPos) const {
    // The screen point is mapped into each edit's own coordinates, and hidden edits are passed
    // over. Null means that the point is on none of them.
    for (QLineEdit* e : gbSummad->findChildren<QLineEdit*>())
        if (e->isVisible() && e->rect().contains(e->mapFromGlobal(globalPos)))
            return e;
    return nullptr;
}

QString TfmDesign::TeeSummaLink(int k) const {
    // The full name is needed, since the member of the same name hides the free function here. Row
    // number, name and text come from the controls, so they include what was typed but not yet
    // taken.
    return zq::statements::TeeSummaLink(LinkSource(), edReaNr->text(), k, edAruNimi->text(),
                                        edReaString->text());
}

bool TfmDesign::LoeSummaLink(const QString& text, bool showErrors, QString& reference) const {
    try {
        // The reference is assigned only when the link was read, so after a false result the
        // caller's string is as it was. Exceptions other than EZQError pass on to the caller.
        reference = zq::statements::LoeSummaLink(text, LinkSource());
        return true;
    } catch (const zq::util::EZQError&) {
        if (showErrors)
            zq::util::reportCurrentException();
        return false;
    }
}

} // namespace zq::statements
