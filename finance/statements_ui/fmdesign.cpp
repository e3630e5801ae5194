/*
 * Builds the controls of a designer window for report descriptions and tracks what the user
 * changes in them. The constructor creates the widgets group by group, then connects their signals
 * and installs the focus filter. Edits that describe the report as a whole call setModified, while
 * the controls of the line editor set m_lineModified. Both stay quiet while m_filling is true, so
 * code that fills controls has to raise that flag first. The focus filter keeps m_tokenTarget on
 * the last formula edit entered, until a control that takes no tokens clears it.
 */
#include "finance/statements_ui/fmdesign.h"

#include "core/util/translation.h"
#include "finance/statements/aru_codes.h"
#include "finance/statements/aruanne_store.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::statements {

namespace {

// The lookup kind of each filter edit, by filter number (0: no picker).
constexpr std::array<int, kFilterCount> kFilterKinds{1,  2,  3,  6,  7,  4,  0,  38, 0,  12,
                                                     58, 60, 61, 59, 62, 63, 81, 82, 83, 84};

// The name goes through QLatin1String, so it has to stay plain Latin-1 text. The parent owns the
// button. Without a hint no tooltip is set.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& hint = {}) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

// Callers pass the parent that should own the edit and still have to place it in a layout
// themselves.
QLineEdit* edit(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

} // namespace

// The order of the steps matters. m_filterKinds has to be set before buildLayout, because
// buildFilters reads it to decide which filters get a pick button. trackChanges has to follow
// buildLayout, because it uses the edits, boxes and combos through their pointers. Connecting that
// late also means that signals sent during building, such as the index change when a combo gets
// its first item, mark nothing as modified.
TfmDesign::TfmDesign(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& mainData, QWidget* owner)
    : QWidget(owner)
    , m_services(services)
    , m_mainData(mainData)
    , m_keeper(QStringLiteral("zqa"), _("Aruande failid (*.zqa);;Kõik failid (*.*)")) {
    setObjectName(QStringLiteral("fmDesign"));
    m_filterKinds = kFilterKinds;
    buildLayout();
    buildTokenMenu();
    buildLinks();
    trackChanges();
    TyhjendaReaEdit();
    UpdateCaption();
    UuendaNupud();
}

// Closing hides the window, and the edit that had the focus still signals
// that it was left while the base class is being destroyed: nothing of this
// window may run by then.
TfmDesign::~TfmDesign() {
    // findChildren searches the whole tree, so edits nested in group boxes are covered too. The
    // children are deleted only in the QWidget destructor, when the members of this class are
    // already gone. Removing a filter that was never installed does nothing, so the loop need not
    // tell watched children from the rest.
    for (QObject* child : findChildren<QObject*>()) {
        child->disconnect(this);
        child->removeEventFilter(this);
    }
}

// Stacks the window from top to bottom: header, line list with its buttons, number and text of the
// line, the line editor, and the export sums. The helpers return panels already parented to the
// window, and the nested layouts pass to the main layout through addLayout.
void TfmDesign::buildLayout() {
    auto* main = new QVBoxLayout(this);
    main->addWidget(buildHeader());
    auto* middle = new QHBoxLayout;
    lbRead = new QListWidget(this);
    lbRead->setObjectName(QStringLiteral("lbRead"));
    lbRead->setContextMenuPolicy(Qt::CustomContextMenu);
    middle->addWidget(lbRead, 1);
    middle->addWidget(buildListButtons());
    // Only this row has a stretch factor in the main layout, so extra height goes to the line
    // list.
    main->addLayout(middle, 1);

    auto* lineRow = new QHBoxLayout;
    auto* lbReaNr = new QLabel(_("Rea nr:"), this);
    edReaNr = edit(this, QStringLiteral("edReaNr"));
    edReaNr->setMaximumWidth(60);
    lbReaNr->setBuddy(edReaNr);
    auto* lbReaString = new QLabel(_("Reastring:"), this);
    edReaString = edit(this, QStringLiteral("edReaString"));
    lbReaString->setBuddy(edReaString);
    lineRow->addWidget(lbReaNr);
    lineRow->addWidget(edReaNr);
    lineRow->addWidget(lbReaString);
    lineRow->addWidget(edReaString, 1);
    main->addLayout(lineRow);

    auto* editor = new QHBoxLayout;
    editor->addWidget(buildSums(), 2);
    editor->addWidget(buildFilters(), 2);
    editor->addWidget(buildLineOptions(), 1);
    main->addLayout(editor);

    auto* exportRow = new QHBoxLayout;
    auto* lbExp = new QLabel(_("Detailridade eksporditavad summad:"), this);
    edDetExpSummad = edit(this, QStringLiteral("edDetExpSummad"));
    edDetExpSummad->setToolTip(
        _("Detailridade eksporditavate summade nimed, eraldajaks semikoolon (kui tühi, "
          "siis eksporditakse kõik summad)"));
    btDetExpSummad = new QToolButton(this);
    btDetExpSummad->setObjectName(QStringLiteral("btDetExpSummad"));
    btDetExpSummad->setText(QStringLiteral("..."));
    exportRow->addWidget(lbExp);
    exportRow->addWidget(edDetExpSummad, 1);
    exportRow->addWidget(btDetExpSummad);
    main->addLayout(exportRow);
    resize(980, 720);
}

// Returns a panel that the caller places. The edits are created before the table of captions,
// because the table copies their pointers.
QWidget* TfmDesign::buildHeader() {
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    edAruNimi = edit(header, QStringLiteral("edAruNimi"));
    edAruTiitel = edit(header, QStringLiteral("edAruTiitel"));
    edKplaan = edit(header, QStringLiteral("edKplaan"));
    edKplaan->setMaximumWidth(80);
    btKplaan = new QToolButton(header);
    btKplaan->setObjectName(QStringLiteral("btKplaan"));
    btKplaan->setText(QStringLiteral("..."));
    const std::pair<QString, QLineEdit*> fields[] = {{_("Aruande nimi:"), edAruNimi},
                                                     {_("Aruande tiitel:"), edAruTiitel},
                                                     {_("Kontoplaani liik:"), edKplaan}};
    for (const auto& [caption, field] : fields) {
        auto* label = new QLabel(caption, header);
        label->setBuddy(field);
        row->addWidget(label);
        // The two text edits share the spare width and edKplaan takes none. As it is last in the
        // table, btKplaan ends up right beside it.
        row->addWidget(field, field == edKplaan ? 0 : 1);
    }
    row->addWidget(btKplaan);
    return header;
}

// Creates the buttons and the two validity date edits in one column, then connects each button to
// its handler. The addWidget order sets the order on screen, independently of the order of
// creation.
QWidget* TfmDesign::buildListButtons() {
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    btLisa = button(panel, "btLisa", _("Lisa uus rida"));
    btLoppu = button(panel, "btLoppu", _("Lõppu"), _("LIsa uus rida aruandekirjelduse lõppu"));
    btYles = button(panel, "btYles", _("Liiguta aktiivset rida ettepoole"));
    btAlla = button(panel, "btAlla", _("Nihuta aktiivset rida tahapoole"));
    btKustuta = button(panel, "btKustuta", _("Kustuta aktiivne rida"));
    btEdit = button(panel, "btEdit", _("Edit"));
    btSailita = button(panel, "btSailita", _("Säilita"));
    btLoobu = button(panel, "btLoobu", _("Loobu"));
    // The shortcut clicks the button, so Escape runs LoobuClick even when the focus is in one of
    // the edits.
    btLoobu->setShortcut(QKeySequence(Qt::Key_Escape));
    btKopeeri = button(panel, "btKopeeri", _("Kopeeri"));
    btAseta = button(panel, "btAseta", _("Aseta"));
    btLisaKoopia = button(panel, "btLisaKoopia", _("Lisa koopia"));
    btKoopiaLoppu = button(panel, "btKoopiaLoppu", _("Koopia lõppu"));
    for (QPushButton* b : {btLisa, btLoppu, btYles, btAlla, btKustuta, btEdit, btSailita, btLoobu, btKopeeri,
                           btAseta, btLisaKoopia, btKoopiaLoppu})
        column->addWidget(b);
    // The table holds the addresses of the members, not their values, because the edits do not
    // exist yet. The loop creates each edit and stores it through the address, and the same
    // address selects its object name.
    const std::pair<QString, QLineEdit**> dates[] = {{_("Kehtiv alates:"), &edKehtivAlates},
                                                     {_("Kehtiv kuni:"), &edKehtivKuni}};
    for (const auto& [caption, field] : dates) {
        column->addWidget(new QLabel(caption, panel));
        *field = edit(panel, field == &edKehtivAlates ? QStringLiteral("edKehtivAlates")
                                                      : QStringLiteral("edKehtivKuni"));
        column->addWidget(*field);
    }
    column->addStretch(1);

    using zq::ui::connectGuarded;
    connectGuarded(btLisa, &QPushButton::clicked, this, &TfmDesign::LisaUusRidaClick);
    connectGuarded(btLoppu, &QPushButton::clicked, this, &TfmDesign::LoppuClick);
    connectGuarded(btYles, &QPushButton::clicked, this, &TfmDesign::YlesClick);
    connectGuarded(btAlla, &QPushButton::clicked, this, &TfmDesign::AllaClick);
    connectGuarded(btKustuta, &QPushButton::clicked, this, &TfmDesign::KustutaClick);
    connectGuarded(btEdit, &QPushButton::clicked, this, &TfmDesign::EditClick);
    connectGuarded(btSailita, &QPushButton::clicked, this, &TfmDesign::SailitaClick);
    connectGuarded(btLoobu, &QPushButton::clicked, this, &TfmDesign::LoobuClick);
    connectGuarded(btKopeeri, &QPushButton::clicked, this, &TfmDesign::KopeeriClick);
    connectGuarded(btAseta, &QPushButton::clicked, this, &TfmDesign::AsetaClick);
    connectGuarded(btLisaKoopia, &QPushButton::clicked, this, &TfmDesign::LisaKoopiaClick);
    connectGuarded(btKoopiaLoppu, &QPushButton::clicked, this, &TfmDesign::KoopiaLoppuClick);
    return panel;
}

// Fills edSum, lbSum and one slot of edFilter. Sum numbers start at 1 while array slots and grid
// rows start at 0, so Sum1 is edSum[0] in row 0.
QWidget* TfmDesign::buildSums() {
    gbSummad = new QGroupBox(_("Summad näitamiseks"), this);
    gbSummad->setObjectName(QStringLiteral("gbSummad"));
    auto* grid = new QGridLayout(gbSummad);
    for (int k = 1; k <= kSumCount; ++k) {
        auto* label = new QLabel(QStringLiteral("<u>Sum%1:</u>").arg(k), gbSummad);
        label->setObjectName(QStringLiteral("lbSum%1").arg(k));
        label->setCursor(Qt::DragCopyCursor);
        QLineEdit* formula = edit(gbSummad, QStringLiteral("edSum%1").arg(k));
        // The group takes the drops: a link becomes a reference, never text.
        formula->setAcceptDrops(false);
        lbSum[size_t(k - 1)] = label;
        edSum[size_t(k - 1)] = formula;
        grid->addWidget(label, k - 1, 0);
        grid->addWidget(formula, k - 1, 1);
    }
    // The hide filter is edited here, in the row below the last sum, and buildFilters skips its
    // number. Its edit must still go into edFilter, since trackChanges and eventFilter reach it
    // there.
    auto* hide = new QLabel(QString::fromUtf8(filterInfo(kHideFilter).label), gbSummad);
    QLineEdit* hideEdit = edit(gbSummad, QStringLiteral("edFilter%1").arg(kHideFilter));
    hideEdit->setAcceptDrops(false);
    hide->setBuddy(hideEdit);
    edFilter[size_t(kHideFilter - 1)] = hideEdit;
    grid->addWidget(hide, kSumCount, 0);
    grid->addWidget(hideEdit, kSumCount, 1);
    return gbSummad;
}

// Lays out the filters in three columns: label, edit and, where the filter has a lookup kind, a
// pick button. Filter n lives in slot n - 1 of edFilter, btFilter and m_filterKinds.
QWidget* TfmDesign::buildFilters() {
    auto* group = new QGroupBox(_("Filtritingimused"), this);
    group->setObjectName(QStringLiteral("gbFiltrid"));
    auto* grid = new QGridLayout(group);
    // The row is counted apart from n, because the hide filter uses no row and the heading before
    // filter 12 uses one of its own.
    int row = 0;
    for (int n = 1; n <= kFilterCount; ++n) {
        if (n == kHideFilter)
            continue;
        if (n == 12)
            grid->addWidget(new QLabel(_("Riigi raamatupidamise asjad:"), group), row++, 0, 1, 3);
        auto* label = new QLabel(QString::fromUtf8(filterInfo(n).label), group);
        QLineEdit* field = edit(group, QStringLiteral("edFilter%1").arg(n));
        label->setBuddy(field);
        edFilter[size_t(n - 1)] = field;
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        // Kind 0, as for filters 7 and 9, means no button is created and no btFilter slot is
        // assigned, so code using btFilter has to allow for that.
        if (m_filterKinds[size_t(n - 1)] != 0) {
            auto* pick = new QToolButton(group);
            pick->setObjectName(QStringLiteral("btFilter%1").arg(n));
            pick->setText(QStringLiteral("..."));
            btFilter[size_t(n - 1)] = pick;
            grid->addWidget(pick, row, 2);
            // n is captured by value, because the lambda runs long after the loop has ended.
            zq::ui::connectGuarded(pick, &QToolButton::clicked, this, [this, n] { PickFilter(n); });
        }
        ++row;
    }
    // Person filters are not offered in the designer.
    edFilter[2]->setEnabled(false);
    // Slot 2 is filter 3. This line relies on its kind in kFilterKinds being non-zero; with 0
    // there would be no button to disable.
    btFilter[2]->setEnabled(false);
    return group;
}

// Builds the controls for a line's font, grouping, coefficient, sign choice and flags.
QWidget* TfmDesign::buildLineOptions() {
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    auto* font = new QGroupBox(_("Font"), panel);
    auto* fontRow = new QHBoxLayout(font);
    cbBold = new QCheckBox(_("Bold"), font);
    cbBold->setObjectName(QStringLiteral("cbBold"));
    QFont bold = cbBold->font();
    bold.setBold(true);
    cbBold->setFont(bold);
    cbItalic = new QCheckBox(_("Italic "), font);
    cbItalic->setObjectName(QStringLiteral("cbItalic"));
    QFont italic = cbItalic->font();
    italic.setItalic(true);
    cbItalic->setFont(italic);
    fontRow->addWidget(cbBold);
    fontRow->addWidget(cbItalic);
    column->addWidget(font);

    auto* grouping = new QGroupBox(_("Grupeerimine"), panel);
    auto* groupingGrid = new QGridLayout(grouping);
    cbGrAlus = new QComboBox(grouping);
    cbGrAlus->setObjectName(QStringLiteral("cbGrAlus"));
    // Items are added in the order of the Grouping values, so a combo index converts directly to
    // the enum value. Sorting the list or inserting an item would break that. cbTeineDD follows
    // the same rule with DrillDown.
    for (int i = 0; i < kGroupingCount; ++i)
        cbGrAlus->addItem(groupingText(Grouping(i)));
    groupingGrid->addWidget(new QLabel(_("Alus:"), grouping), 0, 0);
    groupingGrid->addWidget(cbGrAlus, 0, 1);
    column->addWidget(grouping);

    auto* koefRow = new QHBoxLayout;
    edKoef = edit(panel, QStringLiteral("edKoef"));
    koefRow->addWidget(new QLabel(_("Koefitsent:"), panel));
    koefRow->addWidget(edKoef);
    column->addLayout(koefRow);

    rgEelmiselt = new QGroupBox(_("Eelmiselt"), panel);
    rgEelmiselt->setObjectName(QStringLiteral("rgEelmiselt"));
    auto* signs = new QVBoxLayout(rgEelmiselt);
    const QString signTexts[] = {_("Kõik"), _("Positiivsed"), _("Negatiivsed")};
    // The position is the meaning: 0 for all, 1 for positive, 2 for negative. The shared parent
    // makes the buttons exclude each other.
    for (int i = 0; i < 3; ++i) {
        rbEelmiselt[size_t(i)] = new QRadioButton(signTexts[i], rgEelmiselt);
        signs->addWidget(rbEelmiselt[size_t(i)]);
    }
    column->addWidget(rgEelmiselt);

    cbMuudaMark = new QCheckBox(_("Muuda märk"), panel);
    cbMuudaMark->setObjectName(QStringLiteral("cbMuudaMark"));
    cbNaita = new QCheckBox(_("Näita"), panel);
    cbNaita->setObjectName(QStringLiteral("cbNaita"));
    cbNaitaNullid = new QCheckBox(_("Näita nullid"), panel);
    cbNaitaNullid->setObjectName(QStringLiteral("cbNaitaNullid"));
    cbOnVeerutiitel = new QCheckBox(_("On veerutiitel"), panel);
    cbOnVeerutiitel->setObjectName(QStringLiteral("cbOnVeerutiitel"));
    for (QCheckBox* box : {cbMuudaMark, cbNaita, cbNaitaNullid, cbOnVeerutiitel})
        column->addWidget(box);
    cbTeineDD = new QComboBox(panel);
    cbTeineDD->setObjectName(QStringLiteral("cbTeineDD"));
    for (int i = 0; i < kDrillDownCount; ++i)
        cbTeineDD->addItem(drillDownText(DrillDown(i)));
    column->addWidget(new QLabel(_("Teine drilldown:"), panel));
    column->addWidget(cbTeineDD);
    column->addStretch(1);
    return panel;
}

// Which changes mark the description, which the line in edit, and which
// controls take or clear the token target.
void TfmDesign::trackChanges() {
    for (QLineEdit* e : {edAruNimi, edAruTiitel, edKplaan, edKehtivAlates, edKehtivKuni, edDetExpSummad})
        zq::ui::connectGuarded(e, &QLineEdit::textChanged, this, [this] {
            // The flag is tested when the signal arrives, not when it is connected, so the same
            // connection serves both typing and filling.
            if (!m_filling)
                setModified();
        });
    QList<QLineEdit*> lineEdits{edReaNr, edReaString, edKoef};
    for (QLineEdit* e : edSum)
        lineEdits << e;
    for (QLineEdit* e : edFilter)
        lineEdits << e;
    // The hide filter is included through edFilter, so changing it marks the line like any other
    // filter.
    for (QLineEdit* e : lineEdits)
        zq::ui::connectGuarded(e, &QLineEdit::textChanged, this, [this] { setLineModified(); });
    for (QCheckBox* box : {cbBold, cbItalic, cbMuudaMark, cbNaita, cbNaitaNullid, cbOnVeerutiitel}) {
        // toggled also fires when code sets the box, which m_filling covers inside
        // setLineModified.
        zq::ui::connectGuarded(box, &QCheckBox::toggled, this, [this] { setLineModified(); });
        // clicked fires only for a user action, so filling the boxes leaves the token target
        // alone. The boxes are not watched for focus, so tabbing onto one keeps the target and
        // only a click clears it.
        zq::ui::connectGuarded(box, &QCheckBox::clicked, this, [this] { m_tokenTarget = nullptr; });
    }
    for (QComboBox* combo : {cbGrAlus, cbTeineDD})
        zq::ui::connectGuarded(combo, &QComboBox::currentIndexChanged, this, [this] { setLineModified(); });
    for (QRadioButton* rb : rbEelmiselt) {
        // Changing the choice toggles two buttons, one off and one on. Both calls merely set the
        // same flag, so the repetition has no effect.
        zq::ui::connectGuarded(rb, &QRadioButton::toggled, this, [this] { setLineModified(); });
        zq::ui::connectGuarded(rb, &QRadioButton::clicked, this, [this] { m_tokenTarget = nullptr; });
    }
    // Focus decides the token target: see eventFilter.
    QList<QWidget*> watched{edAruNimi, edAruTiitel, edKplaan,  edReaNr,       edReaString,
                            edKoef,    cbGrAlus,    cbTeineDD, edDetExpSummad};
    for (QLineEdit* e : edSum)
        watched << e;
    for (QLineEdit* e : edFilter)
        watched << e;
    for (QWidget* w : watched)
        w->installEventFilter(this);

    using zq::ui::connectGuarded;
    connectGuarded(lbRead, &QListWidget::itemDoubleClicked, this, [this] { EditClick(); });
    // editingFinished comes on Enter as well as on loss of focus, so nameEditLeft can run twice
    // for one edit and has to tolerate it.
    connectGuarded(edAruNimi, &QLineEdit::editingFinished, this, &TfmDesign::nameEditLeft);
    connectGuarded(btKplaan, &QToolButton::clicked, this, &TfmDesign::PickKontoplaaniLiik);
}

// Only gaining focus is looked at. Moving to an unwatched control, such as the line list or a push
// button, therefore keeps the last target. The event is passed on to the base class, so the
// controls still get their focus.
bool TfmDesign::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        auto* e = qobject_cast<QLineEdit*>(watched);
        // Formula edits are the sums, the hide filter and the export sums. Entering edSum[0] makes
        // it the target, and going on to edKoef clears it. A combo box fails the cast, leaves e
        // null and clears it as well.
        const bool formula = e && (std::find(edSum.begin(), edSum.end(), e) != edSum.end() ||
                                   e == edFilter[size_t(kHideFilter - 1)] || e == edDetExpSummad);
        m_tokenTarget = formula ? e : nullptr;
    }
    return QWidget::eventFilter(watched, event);
}

// Common end of the line editor's change signals. It only ever sets the flag, and clearing it is
// left to other code.
void TfmDesign::setLineModified() {
    if (!m_filling)
        m_lineModified = true;
}

void TfmDesign::nameEditLeft() {
    // The title is filled in only while it is blank, and a title of spaces counts as blank.
    // Trimming is used just for the test, so a name typed with a leading space is copied with it.
    // setText fires textChanged, so outside filling the copy also marks the description as
    // modified.
    if (!edAruNimi->text().trimmed().isEmpty() && edAruTiitel->text().trimmed().isEmpty())
        edAruTiitel->setText(edAruNimi->text());
    PaisKontrollidest();
    UpdateCaption();
}

// edDetExpSummad can be a token target but belongs to the whole description, so it is excluded
// here. A null edit gives false.
bool TfmDesign::intoLineEditor(const QLineEdit* e) const {
    return e && e != edDetExpSummad;
}

// Each call creates a new store that the caller owns. The flag passed with the database is false
// here and true in centralStore, so the two must be kept in step.
std::unique_ptr<TAruStore> TfmDesign::companyStore() const {
    return std::make_unique<TAruStore>(m_mainData.GetFirmaBaas(), false);
}

std::unique_ptr<TAruStore> TfmDesign::centralStore() const {
    return std::make_unique<TAruStore>(m_mainData.GetKeskbaas(), true);
}

bool TfmDesign::isAdmin() const {
    return m_mainData.IsAdmin();
}

// Trimmed, so that padding around the code does not upset a comparison.
QString TfmDesign::openCompanyCode() const {
    return m_mainData.GetFirKood().trimmed();
}

// Shows the kind without marking the description as modified, since textChanged is handled inside
// setText while m_filling is true. The earlier value is restored rather than false, because a
// caller may already be filling the controls, and resetting the flag would make the rest of its
// work count as user changes.
void TfmDesign::showChartKind(const QString& kind) {
    const bool was = m_filling;
    m_filling = true;
    edKplaan->setText(kind);
    m_filling = was;
}

// Built from the keeper's fields at the time of the call, so a result kept by the caller does not
// follow later changes of the keeper.
TAruSource TfmDesign::LinkSource() const {
    return {m_keeper.DbId, m_keeper.FirKood};
}

} // namespace zq::statements
