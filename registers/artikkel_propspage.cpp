/*
 * Provides the extra property pages: one for the values of a single item, and a scope page with
 * two tabs for which properties are used and which value variants they have. Grids ask their page
 * which cells have a button or a pick list, and a pressed button comes back to the page, which
 * runs a lookup or opens a memo editor on the current row. The lookup helper and openDetail are
 * shared by the pages. Details are opened on demand, so handlers check that the dataset is active
 * before they touch a row.
 */
#include "registers/artikkel_propspage.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "ledger/artvar/artvar.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "registers/artikkel_propspage_grid.h"
#include "registers/register_list.h"
#include "ui/framework/dlgdbmemoedit.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace zq::util;
using zq::db::TNavigateBtn;
using Ladu = zq::ledger::TdmLaduMainData;

namespace zq::registers {

namespace {

// The field's look-up list with the field's own text; true when a record
// was chosen and written into the row.
bool lookUp(const TArtikkelPageModules& modules, zq::db::DataSet& ds, const QString& fieldName) {
    // Without a lookup module of this type nothing is opened and the result is the same as for no
    // choice.
    auto* otsija = dynamic_cast<zq::lookup::TdmOtsija*>(modules.dmOtsija);
    if (!otsija)
        return false;
    // The row's own guard first: a row that may not change here opens no
    // picker.
    const bool wasEditing = ds.isEditing();
    if (!wasEditing)
        ds.edit();
    // A query dataset passes its own transaction, so the lookup can read within it; another kind
    // of dataset passes null.
    auto* q = qobject_cast<zq::db::QueryDataSet*>(&ds);
    const bool chosen =
        otsija->LookupForField(&ds.fieldByName(fieldName), QString(), true, q ? q->transaction() : nullptr);
    if (!chosen && !wasEditing && ds.isEditing())
        ds.cancel();
    return chosen;
}

// The kind of the current row, or -1 when there is no row or its kind is null. A row being
// inserted into an empty dataset counts as a row, hence the isEditing test.
int kindOf(zq::db::DataSet& ds) {
    if (!ds.isActive() || (ds.isEmpty() && !ds.isEditing()))
        return -1;
    const QVariant k = ds.value(QStringLiteral("ART_VAR_TYPE"));
    return k.isNull() ? -1 : k.toInt();
}

zq::db::THDBNavigator* navigator(QWidget* parent, const char* name, zq::db::DataSource* source) {
    auto* n = new zq::db::THDBNavigator(parent);
    n->setObjectName(QString::fromLatin1(name));
    n->setDataSource(source);
    // Moving, edit and refresh buttons are hidden; the buttons not listed here keep the
    // navigator's own setting.
    for (TNavigateBtn b : {TNavigateBtn::nbFirst, TNavigateBtn::nbPrior, TNavigateBtn::nbNext,
                           TNavigateBtn::nbLast, TNavigateBtn::nbEdit, TNavigateBtn::nbRefresh})
        n->setButtonVisible(b, false);
    return n;
}

// Makes the first open of a detail: its master must be open with a row.
void openDetail(zq::db::QueryDataSet& ds) {
    zq::db::DataSet* master = ds.masterDataSet();
    // Returns quietly when the dataset is already open or its master is closed, so callers test
    // isActive afterwards. A dataset without a master is opened straight away.
    if (ds.isActive() || (master && !master->isActive()))
        return;
    ds.open();
}

} // namespace

// --- the item's values ------------------------------------------------------------

TArtikkelLisaomadusedPage::TArtikkelLisaomadusedPage(const TArtikkelPageModules& modules, Ladu& ladu,
                                                     QWidget* parent)
    : TArtikkelCardPage(modules, ladu, parent)
    , m_artVar(laduModuleOf(modules.dmArtVar, _("artikli lisaomadusi ei saa avada"))) {
    setObjectName(QStringLiteral("tsLisaomadused"));
    setWindowTitle(_("Lisaomadus&ed"));
    QVBoxLayout* column = m_layout;
    dsArtVarValues = new zq::db::DataSource(&m_artVar.quArtVarValues(), this);
    dbnArtVarValues1 = navigator(this, "dbnArtVarValues1", dsArtVarValues);
    dbnArtVarValues1->BeforeClickAction = [this](zq::db::THDBNavigator&, TNavigateBtn button,
                                                 bool& doAction) {
        dbnArtVarValues1BeforeAction(button, doAction);
    };
    column->addWidget(dbnArtVarValues1);
    // The page passes itself as the third argument: it answers the grid's questions about buttons
    // and pick lists through hasButton and pickList.
    ArtVarValuesGrid = new TArtVarGrid(this, QStringLiteral("ArtVarValuesGrid"), this);
    // These columns are not typed into. The type and the chosen variant are set through lookups,
    // and long texts through the memo editor.
    ArtVarValuesGrid->readOnlyFields = {
        QStringLiteral("ART_VAR_TYPE"),     QStringLiteral("ART_VAR_TYYP_YHIK"),
        QStringLiteral("ART_VAR_VALUE_0"),  QStringLiteral("ART_VAR_VALUE_1"),
        QStringLiteral("ART_VAR_VALUE_2"),  QStringLiteral("ART_VAR_VAR_VALUE_0"),
        QStringLiteral("ART_VAR_TYYP_NIMI")};
    ArtVarValuesGrid->setDataSet(&m_artVar.quArtVarValues());
    column->addWidget(ArtVarValuesGrid, 1);
    const auto changed = [this] { zq::ui::runGuarded([this] { dsArtVarValuesDataChange(); }); };
    // Both signals matter: a change of the record can change its kind, and a scroll leads to a row
    // that may be of another kind.
    connect(dsArtVarValues, &zq::db::DataSource::recordChanged, this, changed);
    connect(dsArtVarValues, &zq::db::DataSource::scrolled, this, changed);
}

void TArtikkelLisaomadusedPage::pageShown() {
    openDetail(m_artVar.quArtVarValues());
}

// Which cells have a button depends on the kind of the current row. On a choice row
// ART_VAR_VALUE_IO has one; on a long text row that column and the two further text columns have
// one; on a yes/no row ART_VAR_VALUE_IO has none and gets its list from pickList.
bool TArtikkelLisaomadusedPage::hasButton(const QString& fieldName) const {
    zq::db::DataSet& ds = m_artVar.quArtVarValues();
    const int kind = kindOf(ds);
    if (fieldName == QLatin1String("ART_VAR_TYYP_NIMI") || fieldName == QLatin1String("ART_VAR_VAR_VALUE_0"))
        return true;
    if (fieldName == QLatin1String("ART_VAR_VALUE_IO"))
        return kind == zq::ledger::ArtVarValik || kind == zq::ledger::ArtVarPikkTekst;
    if (fieldName == QLatin1String("ART_VAR_VALUE_0_2") || fieldName == QLatin1String("ART_VAR_VALUE_0_3"))
        return kind == zq::ledger::ArtVarPikkTekst;
    return false;
}

QStringList TArtikkelLisaomadusedPage::pickList(const QString& fieldName) const {
    if (fieldName != QLatin1String("ART_VAR_VALUE_IO") ||
        kindOf(m_artVar.quArtVarValues()) != zq::ledger::ArtVarJahEi)
        return {};
    return {_("Jah"), _("Ei")};
}

bool TArtikkelLisaomadusedPage::chooseType() {
    zq::db::DataSet& ds = m_artVar.quArtVarValues();
    const bool chosen = lookUp(m_modules, ds, QStringLiteral("ART_VAR_TYYP_ID"));
    // A lookup can report a choice and still leave the type empty, so the field itself is checked
    // as well.
    return chosen && !ds.value(QStringLiteral("ART_VAR_TYYP_ID")).isNull();
}

// Appends a row, asks for its type at once and keeps the row only when a type was set. The row is
// not posted here: it stays open with the focus on the value column, so the user can enter the
// value and then save.
void TArtikkelLisaomadusedPage::AddArtVarValue() {
    zq::db::QueryDataSet& ds = m_artVar.quArtVarValues();
    openDetail(ds);
    if (!ds.isActive())
        return;
    ds.append();
    bool chosen = false;
    try {
        chosen = chooseType();
    } catch (...) {
        if (ds.isEditing())
            ds.cancel();
        throw;
    }
    // The row was already in insert when the lookup ran, so lookUp did not cancel it; that has to
    // be done here.
    if (!chosen) {
        if (ds.isEditing())
            ds.cancel();
        return;
    }
    ArtVarValuesGrid->focusField(QStringLiteral("ART_VAR_VALUE_IO"));
}

void TArtikkelLisaomadusedPage::dbnArtVarValues1BeforeAction(TNavigateBtn button, bool& doAction) {
    if (button != TNavigateBtn::nbInsert)
        return;
    // AddArtVarValue appends the row itself, so the navigator's own insert is switched off to
    // avoid a second one.
    doAction = false;
    AddArtVarValue();
}

void TArtikkelLisaomadusedPage::ArtVarValuesGridEditButtonClick(const QString& fieldName) {
    zq::db::QueryDataSet& ds = m_artVar.quArtVarValues();
    openDetail(ds);
    if (!ds.isActive())
        return;
    // The name column is read-only and only displays the type, so the lookup runs on the id field
    // behind it. With no row at all, the button starts a new one through AddArtVarValue.
    if (fieldName == QLatin1String("ART_VAR_TYYP_NIMI") || fieldName == QLatin1String("ART_VAR_TYYP_ID")) {
        if (ds.isEmpty() && !ds.isEditing())
            AddArtVarValue();
        else
            lookUp(m_modules, ds, QStringLiteral("ART_VAR_TYYP_ID"));
        return;
    }
    if (ds.isEmpty() && !ds.isEditing())
        return;
    const int kind = kindOf(ds);
    const QString caption = ds.value(QStringLiteral("ART_VAR_TYYP_NIMI")).toString();
    const auto memo = [&](const char* name) {
        // The row's guard runs before the editor opens.
        if (!ds.isEditing())
            ds.edit();
        zq::ui::TdlgDbMemoEdit::editField(this, &ds.fieldByName(QString::fromLatin1(name)), caption, false);
    };
    // The visible column and the field edited differ by kind. For long text ART_VAR_VALUE_IO opens
    // ART_VAR_VALUE_4, and the _0_2 and _0_3 columns open _4_2 and _4_3. For a choice row the
    // lookup writes ART_VAR_VAR_VALUE_0. Other kinds fall through and nothing opens.
    if (fieldName == QLatin1String("ART_VAR_VALUE_IO")) {
        if (kind == zq::ledger::ArtVarPikkTekst)
            memo("ART_VAR_VALUE_4");
        else if (kind == zq::ledger::ArtVarValik)
            lookUp(m_modules, ds, QStringLiteral("ART_VAR_VAR_VALUE_0"));
    } else if (fieldName == QLatin1String("ART_VAR_VAR_VALUE_0")) {
        if (kind == zq::ledger::ArtVarValik)
            lookUp(m_modules, ds, QStringLiteral("ART_VAR_VAR_VALUE_0"));
    } else if (kind == zq::ledger::ArtVarPikkTekst && fieldName == QLatin1String("ART_VAR_VALUE_0_2")) {
        memo("ART_VAR_VALUE_4_2");
    } else if (kind == zq::ledger::ArtVarPikkTekst && fieldName == QLatin1String("ART_VAR_VALUE_0_3")) {
        memo("ART_VAR_VALUE_4_3");
    }
}

void TArtikkelLisaomadusedPage::dsArtVarValuesDataChange() {
    // The value column's editor follows the row's kind: a fresh editor is
    // made for the next cell edited, the cells are drawn again.
    ArtVarValuesGrid->viewport()->update();
}

// True when the row belongs to an item other than the current one, so the grid can draw it
// differently. With current item "A1", a row with "A1 " gives false because the row's code is
// trimmed, and a row with "B2" or an empty code gives true. With no current item it is false for
// each row.
bool TArtikkelLisaomadusedPage::ArtVarValuesGridDrawColumnCell(int row) const {
    zq::db::DataSet& ds = m_artVar.quArtVarValues();
    if (!ds.isActive() || row < 0)
        return false;
    const zq::db::Field* art = ds.findField(QStringLiteral("ART_ID"));
    if (!art)
        return false;
    const QString item = m_artVar.CurrentArtId();
    return !item.isEmpty() && ds.rowValue(row, *art).toString().trimmed() != item;
}

// --- the uses of a scope ----------------------------------------------------------

// "Omadused": the type and the scope's items by button, "Nõutav" a yes or no.
class TArtVarScopePage::TUseCells final : public TArtVarGridCells {
public:
    explicit TUseCells(TArtVarScopePage& page)
        : m_page(page) {}
    bool hasButton(const QString& fieldName) const override { return m_page.useHasButton(fieldName); }
    QStringList pickList(const QString& fieldName) const override {
        // The other columns return an empty list, which means no pick list.
        return fieldName == QLatin1String("ART_VAR_REQUIRED") ? QStringList{_("Jah"), _("Ei")}
                                                              : QStringList{};
    }
    void onButton(const QString& fieldName) override { m_page.ArtVarUseGridEditButtonClick(fieldName); }

private:
    TArtVarScopePage& m_page;
};

// "Omaduse väärtuste variandid": the scope's items by button.
class TArtVarScopePage::TVarCells final : public TArtVarGridCells {
public:
    explicit TVarCells(TArtVarScopePage& page)
        : m_page(page) {}
    bool hasButton(const QString& fieldName) const override { return m_page.varHasButton(fieldName); }
    void onButton(const QString& fieldName) override { m_page.ArtVarVarGridEditButtonClick(fieldName); }

private:
    TArtVarScopePage& m_page;
};

TArtVarScopePage::TArtVarScopePage(const TArtikkelPageModules& modules, Ladu& ladu,
                                   zq::db::QueryDataSet& uses, zq::db::QueryDataSet& values, QWidget* parent)
    : TArtikkelCardPage(modules, ladu, parent)
    , m_uses(uses)
    , m_values(values)
    , m_useCells(std::make_unique<TUseCells>(*this))
    , m_varCells(std::make_unique<TVarCells>(*this)) {
    setObjectName(QStringLiteral("tsArtVar"));
    setWindowTitle(_("Artiklite lisaomadused"));
    QVBoxLayout* column = m_layout;
    pcArtVar = new QTabWidget(this);
    pcArtVar->setObjectName(QStringLiteral("pcArtVar"));
    column->addWidget(pcArtVar);
    // The data sources and adapters are made before the grids and navigators that take pointers to
    // them.
    dsUses = new zq::db::DataSource(&uses, this);
    dsValues = new zq::db::DataSource(&values, this);

    auto* usesPage = new QWidget(pcArtVar);
    auto* usesColumn = new QVBoxLayout(usesPage);
    dbnArtVarUse = navigator(usesPage, "dbnArtVarUse", dsUses);
    // Only the uses navigator gets a hook, because a new use needs its type chosen first; the
    // variants navigator inserts in its ordinary way.
    dbnArtVarUse->BeforeClickAction = [this](zq::db::THDBNavigator&, TNavigateBtn button, bool& doAction) {
        dbnArtVarUseBeforeAction(button, doAction);
    };
    usesColumn->addWidget(dbnArtVarUse);
    ArtVarUseGrid = new TArtVarGrid(usesPage, QStringLiteral("ArtVarUseGrid"), m_useCells.get());
    ArtVarUseGrid->readOnlyFields = {QStringLiteral("YLDINE"), QStringLiteral("ART_VAR_TYYP_NIMI"),
                                     QStringLiteral("ART_SUB_NIMI"), QStringLiteral("BAAS_ART_NIMI")};
    ArtVarUseGrid->setDataSet(&uses);
    usesColumn->addWidget(ArtVarUseGrid, 1);
    pcArtVar->addTab(usesPage, _("Omadused"));

    auto* valuesPage = new QWidget(pcArtVar);
    auto* valuesColumn = new QVBoxLayout(valuesPage);
    auto* head = new QHBoxLayout;
    btPrior = new QPushButton(QStringLiteral("<"), valuesPage);
    btPrior->setObjectName(QStringLiteral("btPrior"));
    btNext = new QPushButton(QStringLiteral(">"), valuesPage);
    btNext->setObjectName(QStringLiteral("btNext"));
    lbArtVarTyyp = new QLabel(valuesPage);
    lbArtVarTyyp->setObjectName(QStringLiteral("lbArtVarTyyp"));
    head->addWidget(btPrior);
    head->addWidget(lbArtVarTyyp, 1);
    head->addWidget(btNext);
    valuesColumn->addLayout(head);
    dbnArtVarVar = navigator(valuesPage, "dbnArtVarVar", dsValues);
    valuesColumn->addWidget(dbnArtVarVar);
    ArtVarVarGrid = new TArtVarGrid(valuesPage, QStringLiteral("ArtVarVarGrid"), m_varCells.get());
    ArtVarVarGrid->readOnlyFields = {QStringLiteral("YLDINE"), QStringLiteral("ART_SUB_NIMI"),
                                     QStringLiteral("BAAS_ART_NIMI")};
    ArtVarVarGrid->setDataSet(&values);
    valuesColumn->addWidget(ArtVarVarGrid, 1);
    pcArtVar->addTab(valuesPage, _("Omaduse väärtuste variandid"));

    zq::ui::connectGuarded(btPrior, &QPushButton::clicked, this, &TArtVarScopePage::btPriorClick);
    zq::ui::connectGuarded(btNext, &QPushButton::clicked, this, &TArtVarScopePage::btNextClick);
    const auto moved = [this] { zq::ui::runGuarded([this] { usesChanged(); }); };
    // The label and the two arrow buttons on the variants tab describe the current row of the uses
    // dataset, so they follow its scrolling and its data changes.
    connect(dsUses, &zq::db::DataSource::scrolled, this, moved);
    connect(dsUses, &zq::db::DataSource::dataChanged, this, moved);
}

// Defined here, where both adapter classes are complete, because the unique_ptr members need the
// full types to delete them.
TArtVarScopePage::~TArtVarScopePage() = default;

bool TArtVarScopePage::useHasButton(const QString& f) const {
    return f == QLatin1String("ART_VAR_TYYP_NIMI") || f == QLatin1String("ART_SUB_ID") ||
           f == QLatin1String("BAAS_ART_ID");
}

bool TArtVarScopePage::varHasButton(const QString& f) const {
    return f == QLatin1String("ART_SUB_ID") || f == QLatin1String("BAAS_ART_ID");
}

// Uses come first and the variants are opened only once the uses are open. The final refresh is
// called directly, because a dataset that was already open is not opened again and may send no
// signal.
void TArtVarScopePage::pageShown() {
    openDetail(m_uses);
    if (m_uses.isActive())
        openDetail(m_values);
    usesChanged();
}

void TArtVarScopePage::usesChanged() {
    // Without a row the label is cleared and both arrows are disabled; otherwise each arrow is
    // disabled once the dataset reports that end.
    const bool row = m_uses.isActive() && !m_uses.isEmpty();
    lbArtVarTyyp->setText(row ? m_uses.value(QStringLiteral("ART_VAR_TYYP_NIMI")).toString() : QString());
    btPrior->setEnabled(row && !m_uses.bof());
    btNext->setEnabled(row && !m_uses.eof());
}

// Adds a use in one step: append, choose the type, post. Unlike a new item value, the row is saved
// as soon as it has a type. If the lookup or the post throws, the row is dropped and the error
// goes on to the caller.
void TArtVarScopePage::dbnArtVarUseBeforeAction(TNavigateBtn button, bool& doAction) {
    if (button != TNavigateBtn::nbInsert)
        return;
    doAction = false;
    openDetail(m_uses);
    if (!m_uses.isActive())
        return;
    m_uses.append();
    try {
        if (lookUp(m_modules, m_uses, QStringLiteral("ART_VAR_TYYP_ID")) &&
            !m_uses.value(QStringLiteral("ART_VAR_TYYP_ID")).isNull())
            m_uses.post();
    } catch (...) {
        if (m_uses.isEditing())
            m_uses.cancel();
        throw;
    }
    // A posted row is no longer in edit, so this drops only a row left without a type.
    if (m_uses.isEditing())
        m_uses.cancel();
}

void TArtVarScopePage::ArtVarUseGridEditButtonClick(const QString& fieldName) {
    if (!m_uses.isActive() || (m_uses.isEmpty() && !m_uses.isEditing()))
        return;
    // The type column shows a name but is chosen through its id field; other columns, such as
    // ART_SUB_ID, are looked up under their own name.
    lookUp(m_modules, m_uses,
           fieldName == QLatin1String("ART_VAR_TYYP_NIMI") ? QStringLiteral("ART_VAR_TYYP_ID") : fieldName);
}

void TArtVarScopePage::ArtVarVarGridEditButtonClick(const QString& fieldName) {
    if (!m_values.isActive())
        return;
    // An empty dataset gets a new row first, so that the lookup has somewhere to write; the uses
    // grid does nothing in that case.
    if (m_values.isEmpty() && !m_values.isEditing())
        m_values.append();
    lookUp(m_modules, m_values, fieldName);
}

// Moves the uses dataset, not the variants one: the arrows step from property to property while
// the user stays on the variants tab.
void TArtVarScopePage::btPriorClick() {
    if (m_uses.isActive())
        m_uses.prior();
    usesChanged();
}

void TArtVarScopePage::btNextClick() {
    if (m_uses.isActive())
        m_uses.next();
    usesChanged();
}

QString TArtikkelLisaomadusedPage::pageCaption() const {
    return _("Lisaomadus&ed");
}

QString TArtVarScopePage::pageCaption() const {
    return _("Omadused");
}

QString TArtikkelVarOmadusedPage::pageCaption() const {
    return _("&Artiklite lisaomadused");
}

// Reuses the whole scope page for the datasets of the base item. They are read from the modules
// parameter, since the base constructor needs them before this object has members of its own.
TArtikkelVarOmadusedPage::TArtikkelVarOmadusedPage(const TArtikkelPageModules& modules, Ladu& ladu,
                                                   QWidget* parent)
    : TArtVarScopePage(
          modules, ladu,
          laduModuleOf(modules.dmArtVar, _("artikli lisaomadusi ei saa avada")).quBaasArtVarUse(),
          laduModuleOf(modules.dmArtVar, _("artikli lisaomadusi ei saa avada")).quBaasArtVarVar(), parent) {
    // The base constructor has already set the general names, so these lines must come after it to
    // replace them.
    setObjectName(QStringLiteral("tsBaasArtVar"));
    setWindowTitle(_("&Artiklite lisaomadused"));
    dbnArtVarUse->setObjectName(QStringLiteral("dbnBaasArtVarUse"));
    ArtVarUseGrid->setObjectName(QStringLiteral("BaasArtVarUseGrid"));
}

bool TArtikkelVarOmadusedPage::useHasButton(const QString& f) const {
    // Here the scope is the item itself, so the group and base item columns get no button and just
    // the type can be chosen.
    return f == QLatin1String("ART_VAR_TYYP_NIMI");
}

bool TArtikkelVarOmadusedPage::varHasButton(const QString& f) const {
    // This field name reaches the lookup unchanged through ArtVarVarGridEditButtonClick, so the
    // button must be on the very field that is to be filled.
    return f == QLatin1String("ART_VAR_VAR_VALUE_0");
}

} // namespace zq::registers
