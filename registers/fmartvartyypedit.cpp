/*
 * Builds the edit window of one property type and keeps it in step with the record behind
 * MainDataSource. The constructor binds the controls to the record, connects the signals and ends
 * with FormCreate; the first showEvent runs FormShow, which opens the two detail queries behind
 * the grids. Record signals and clicks on a kind both end in applyKindRules, the one place that
 * decides which kind-dependent controls are enabled. The grids reach the form through cell
 * objects, which pass a button press on to DBGrid1EditButtonClick. Page and size are kept in the
 * shared TdmArtVar, so they outlast the window.
 */
#include "registers/fmartvartyypedit.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/hdbnavigator.h"
#include "core/util/translation.h"
#include "ledger/artvar/artvar.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/artikkel_propspage_grid.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace zq::util;
using Kind = zq::ledger::artvar::TdmArtVar;

namespace zq::registers {

namespace {

// Both the id and the name column of a scope count, so the picker can be started from either of
// them.
bool isScopeLookupColumn(const QString& name) {
    return name == QLatin1String("ART_G_ID") || name == QLatin1String("ART_G_NIMI") ||
           name == QLatin1String("ART_SUB_ID") || name == QLatin1String("ART_SUB_NIMI") ||
           name == QLatin1String("BAAS_ART_ID") || name == QLatin1String("BAAS_ART_NIMI");
}

// The page takes over the grid by setParent and also owns the navigator, so deleting the page
// deletes both. The stretch of 1 gives the grid the height the navigator leaves. The data source
// is only referred to.
QWidget* gridPage(QWidget* parent, TArtVarGrid* grid, zq::db::DataSource* source, const char* navigatorName) {
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    auto* navigator = new zq::db::THDBNavigator(page);
    navigator->setObjectName(QString::fromLatin1(navigatorName));
    navigator->setDataSource(source);
    column->addWidget(navigator);
    grid->setParent(page);
    column->addWidget(grid, 1);
    return page;
}

// A grid of the type's scopes: the scope columns pick by button, the uses'
// "Nõutav" is a yes or no.
class TScopeCells final : public TArtVarGridCells {
public:
    // The grid's constructor needs the cells and the cells need the grid, so the grid is not a
    // parameter here: it is set right after the grid is built.
    TScopeCells(TfmArtVarTyypEdit& form, bool withRequired)
        : m_form(form)
        , m_withRequired(withRequired) {}
    bool hasButton(const QString& fieldName) const override { return isScopeLookupColumn(fieldName); }
    // Both parts of the condition must hold: without m_withRequired even an ART_VAR_REQUIRED
    // column gets an empty list.
    QStringList pickList(const QString& fieldName) const override {
        return m_withRequired && fieldName == QLatin1String("ART_VAR_REQUIRED")
                   ? QStringList{_("Jah"), _("Ei")}
                   : QStringList{};
    }
    // Dereferences grid, so it must be set before the first button press.
    void onButton(const QString& fieldName) override { m_form.DBGrid1EditButtonClick(*grid, fieldName); }

    TArtVarGrid* grid = nullptr;

private:
    TfmArtVarTyypEdit& m_form;
    bool m_withRequired;
};

} // namespace

TfmArtVarTyypEdit::TfmArtVarTyypEdit(zq::ui::KindLookup* broker, zq::ledger::artvar::TdmArtVar& artVar,
                                     QWidget* owner, zq::db::DataSet* dataSet)
    : TfmDataEditForm(owner, dataSet, false)
    , m_broker(broker)
    , m_artVar(artVar) {
    setObjectName(QStringLiteral("fmArtVarTyypEdit"));
    setWindowTitle(_("Artikli lisaomaduse tüüp"));
    auto* outer = new QVBoxLayout(Panel1);
    auto* form = new QFormLayout;
    outer->addLayout(form);
    // Makes a line edit bound to one field of the main record. The parent is a parameter because
    // the language boxes hold edits of their own; placing the edit in a layout is left to the
    // caller.
    const auto edit = [this](QWidget* parent, const char* name, const char* field) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        m_controls.bind(e, MainDataSource, QString::fromLatin1(field));
        return e;
    };
    QLineEdit* id = edit(Panel1, "dbedID", "ART_VAR_TYYP_ID");
    id->setReadOnly(true);
    form->addRow(_("ID:"), id);
    form->addRow(_("Nimi:"), edit(Panel1, "dbedNimi", "ART_VAR_TYYP_NIMI"));

    auto* kinds = new QGroupBox(_("Tüüp"), Panel1);
    rgrART_VAR_TYPE = kinds;
    kinds->setObjectName(QStringLiteral("rgrART_VAR_TYPE"));
    auto* kindGrid = new QGridLayout(kinds);
    m_kinds = new QButtonGroup(this);
    const char* const kindNames[] = {"Tekst", "Arv", "Jah/Ei", "Valik", "Pikk tekst"};
    // The index is both the button's id and the stored ART_VAR_TYPE, so a kind's place in
    // kindNames must not change. In the grid, index 3 ("Valik") gives row 3 % 3 = 0 and column 3 /
    // 3 = 1, the top of the second column.
    for (int i = 0; i < 5; ++i) {
        auto* b = new QRadioButton(_(QString::fromUtf8(kindNames[i])), kinds);
        b->setObjectName(QStringLiteral("rbKind") + QString::number(i));
        m_kinds->addButton(b, i);
        // Two columns, filled down first.
        kindGrid->addWidget(b, i % 3, i / 3);
    }
    // The values go to the radio buttons by position and must stay in the order of the ids given
    // above, as rgrART_VAR_TYPEClick writes the id itself.
    m_controls.bindRadioGroup(kinds, MainDataSource, QStringLiteral("ART_VAR_TYPE"),
                              {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                               QStringLiteral("3"), QStringLiteral("4")});
    // idClicked comes from clicks, not from a button checked by code, so a newly loaded record
    // reaches applyKindRules through the MainDataSource signals below.
    zq::ui::connectGuarded(m_kinds, &QButtonGroup::idClicked, this, &TfmArtVarTyypEdit::rgrART_VAR_TYPEClick);
    form->addRow(kinds);

    cbDecimals = new QComboBox(Panel1);
    cbDecimals->setObjectName(QStringLiteral("cbDecimals"));
    QStringList decimals;
    for (int i = 0; i <= 4; ++i)
        decimals << QString::number(i);
    cbDecimals->addItems(decimals);
    m_controls.bind(cbDecimals, MainDataSource, QStringLiteral("ART_VAR_DECIMALS"));
    lbDecimals = new QLabel(_("Komakohti:"), Panel1);
    lbDecimals->setObjectName(QStringLiteral("lbDecimals"));
    form->addRow(lbDecimals, cbDecimals);
    form->addRow(_("Selgitus:"), edit(Panel1, "dbedSelgitus", "ART_VAR_TYYP_SELGITUS"));
    form->addRow(_("Ühik:"), edit(Panel1, "dbedYhik", "ART_VAR_TYYP_YHIK"));
    // The suffix completes both field and control names: "2" gives ART_VAR_TYYP_NIMI_2 and
    // dbedNimi_2.
    for (const auto& [caption, suffix] :
         {std::pair{"Teises keeles", "2"}, std::pair{"Kolmandas keeles", "3"}}) {
        auto* box = new QGroupBox(_(QString::fromUtf8(caption)), Panel1);
        auto* boxForm = new QFormLayout(box);
        const QString n = QString::fromLatin1(suffix);
        // The toLatin1 temporaries live until the end of the full expression, and edit copies the
        // text into QStrings, so no pointer is kept after them.
        boxForm->addRow(_("Nimi:"), edit(box, ("dbedNimi_" + n).toLatin1().constData(),
                                         ("ART_VAR_TYYP_NIMI_" + n).toLatin1().constData()));
        boxForm->addRow(_("Ühik:"), edit(box, ("dbedYhik_" + n).toLatin1().constData(),
                                         ("ART_VAR_TYYP_YHIK_" + n).toLatin1().constData()));
        outer->addWidget(box);
    }
    // A ticked box is stored as 1 and an unticked one as 0.
    const auto check = [this](const char* caption, const char* name, const char* field) {
        auto* c = new QCheckBox(_(QString::fromUtf8(caption)), Panel1);
        c->setObjectName(QString::fromLatin1(name));
        m_controls.bind(c, MainDataSource, QString::fromLatin1(field), QStringLiteral("1"),
                        QStringLiteral("0"));
        return c;
    };
    cbOtsitav = check("Otsitav", "cbOtsitav", "ART_VAR_IS_SEARCHABLE");
    cbEsiletostetud = check("Esiletõstetud kategooria", "cbEsiletostetud", "ART_VAR_IS_HIGHLIGHT");
    cbLubaMitu = check("Luba mitu väärtust", "cbLubaMitu", "ART_VAR_TYYP_LUBA_MITU");
    cbLubaMitu->setToolTip(_("Artikli juures lubatud sama omaduse mitu erinevat väärtust"));
    auto* flags = new QHBoxLayout;
    for (QCheckBox* c : {cbOtsitav, cbEsiletostetud, cbLubaMitu})
        flags->addWidget(c);
    flags->addStretch(1);
    outer->addLayout(flags);
    auto* ext = new QFormLayout;
    ext->addRow(_("Väline ID:"), edit(Panel1, "dbedValineID", "EXT_ART_VAR_TYYP_ID"));
    outer->addLayout(ext);

    dsArtVarVar = new zq::db::DataSource(&m_artVar.quArtVarVar(), this);
    dsArtVarUse = new zq::db::DataSource(&m_artVar.quArtVarUse(), this);
    pcVariandidKasutuskohad = new QTabWidget(Panel1);
    pcVariandidKasutuskohad->setObjectName(QStringLiteral("pcVariandidKasutuskohad"));
    // The cells are made before the grids because each grid's constructor takes a pointer to its
    // cells.
    auto varCells = std::make_unique<TScopeCells>(*this, false);
    auto useCells = std::make_unique<TScopeCells>(*this, true);
    DBGrid1 = varCells->grid =
        new TArtVarGrid(pcVariandidKasutuskohad, QStringLiteral("DBGrid1"), varCells.get());
    DBGrid2 = useCells->grid =
        new TArtVarGrid(pcVariandidKasutuskohad, QStringLiteral("DBGrid2"), useCells.get());
    // The move leaves the objects at the same address, so the pointers given to the grids still
    // hold. The local pointers are null afterwards, so the grid members must be set before this.
    m_varCells = std::move(varCells);
    m_useCells = std::move(useCells);
    DBGrid1->setDataSet(&m_artVar.quArtVarVar());
    DBGrid2->setDataSet(&m_artVar.quArtVarUse());
    // The order of the tabs is part of the remembered placement: page 0 is the choice values, page
    // 1 the uses.
    pcVariandidKasutuskohad->addTab(gridPage(pcVariandidKasutuskohad, DBGrid1, dsArtVarVar, "dbnArtVarVar"),
                                    _("Valikvariandid"));
    pcVariandidKasutuskohad->addTab(gridPage(pcVariandidKasutuskohad, DBGrid2, dsArtVarUse, "dbnArtVarUse"),
                                    _("Kasutuskohad"));
    outer->addWidget(pcVariandidKasutuskohad, 1);

    // Another record, a move to another row and a changed value can each bring another kind, so
    // all three signals lead to the same refresh.
    connect(MainDataSource, &zq::db::DataSource::recordChanged, this,
            [this] { zq::ui::runGuarded([this] { MainDataSourceDataChange(); }); });
    connect(MainDataSource, &zq::db::DataSource::scrolled, this,
            [this] { zq::ui::runGuarded([this] { MainDataSourceDataChange(); }); });
    connect(MainDataSource, &zq::db::DataSource::dataChanged, this,
            [this] { zq::ui::runGuarded([this] { MainDataSourceDataChange(); }); });
    // Comes last because it uses the check boxes, the tabs and the decimals controls made above.
    FormCreate();
}

// The child widgets still exist while this body runs, so FormDestroy can read the current tab and
// the size.
TfmArtVarTyypEdit::~TfmArtVarTyypEdit() {
    zq::ui::runGuarded([this] { FormDestroy(); });
}

void TfmArtVarTyypEdit::FormCreate() {
    // The web shop's flags only for a company that runs the shop.
    zq::db::DataSet* ds = MainDataSource->dataSet();
    // When the data set has the field, its visibility decides; the company setting is asked only
    // when there is no data set or no such field.
    zq::db::Field* searchable = ds ? ds->findField(QStringLiteral("ART_VAR_IS_SEARCHABLE")) : nullptr;
    const bool wshop = searchable ? searchable->isVisible() : m_artVar.MainData().IsWShopInUse();
    cbOtsitav->setVisible(wshop);
    cbEsiletostetud->setVisible(wshop);
    const auto& placement = m_artVar.ArtVarTyypEditPlacement;
    // With two tabs only pages 0 and 1 are accepted; another remembered number leaves the tab
    // widget's own choice.
    if (placement.page >= 0 && placement.page < pcVariandidKasutuskohad->count())
        pcVariandidKasutuskohad->setCurrentIndex(placement.page);
    if (placement.width > 0 && placement.height > 0)
        resize(placement.width, placement.height);
    else
        resize(620, 620);
    applyKindRules();
}

// A window can get several show events, so m_shown lets FormShow run for the first one only. The
// flag is set before the call, so a failed FormShow is not repeated.
void TfmArtVarTyypEdit::showEvent(QShowEvent* event) {
    TfmDataEditForm::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        zq::ui::runGuarded([this] { FormShow(); });
    }
}

// A query that is already open is left alone, which keeps its current row.
void TfmArtVarTyypEdit::FormShow() {
    for (zq::db::QueryDataSet* q : {&m_artVar.quArtVarVar(), &m_artVar.quArtVarUse()})
        if (!q->isActive())
            q->open();
    applyKindRules();
}

void TfmArtVarTyypEdit::FormDestroy() {
    auto& placement = m_artVar.ArtVarTyypEditPlacement;
    placement.page = pcVariandidKasutuskohad->currentIndex();
    // The size of a minimized or maximized window is not its normal size, so the earlier width and
    // height stay; the page is remembered in either case.
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) {
        placement.width = width();
        placement.height = height();
    }
}

// Serves both grids: the grid passed in decides which data set gets the picked value.
void TfmArtVarTyypEdit::DBGrid1EditButtonClick(TArtVarGrid& grid, const QString& fieldName) {
    zq::db::DataSet* ds = grid.dataSet();
    // The cast gives null for a missing broker as well as for one of another kind, and the button
    // then does nothing.
    auto* otsija = dynamic_cast<zq::lookup::TdmOtsija*>(m_broker);
    if (!ds || !ds->isActive() || !otsija)
        return;
    // The picker needs a row to write to, so an empty grid gets one first. A data set already in
    // editing has its new row, and a second append is not made.
    if (ds->isEmpty() && !ds->isEditing())
        ds->append();
    // The lookup gets the transaction of the grid's query, or null when the data set is not a
    // QueryDataSet.
    auto* q = qobject_cast<zq::db::QueryDataSet*>(ds);
    otsija->LookupForField(&ds->fieldByName(fieldName), QString(), true, q ? q->transaction() : nullptr);
}

void TfmArtVarTyypEdit::rgrART_VAR_TYPEClick() {
    zq::db::DataSet* ds = MainDataSource->dataSet();
    const int kind = m_kinds->checkedId();
    // checkedId is -1 when no button is checked. The comparison keeps a click on the current kind
    // from putting the record into editing: with 1 stored, a click on button 1 writes nothing, a
    // click on button 3 stores 3.
    if (ds && ds->isActive() && kind >= 0 && ds->value(QStringLiteral("ART_VAR_TYPE")).toInt() != kind) {
        if (!ds->isEditing())
            ds->edit();
        ds->setValue(QStringLiteral("ART_VAR_TYPE"), kind);
    }
    applyKindRules();
}

void TfmArtVarTyypEdit::MainDataSourceDataChange() {
    applyKindRules();
}

// Changes only what is enabled, never a stored value. Without a current record the kind is -1:
// decimals and cbLubaMitu are disabled, the two shop flags stay enabled. A number enables the
// decimals and the flags but not cbLubaMitu; a long text disables them all.
void TfmArtVarTyypEdit::applyKindRules() {
    zq::db::DataSet* ds = MainDataSource->dataSet();
    const int kind =
        ds && ds->isActive() && !ds->isEmpty() ? ds->value(QStringLiteral("ART_VAR_TYPE")).toInt() : -1;
    const bool number = kind == Kind::ArtVarArv;
    lbDecimals->setEnabled(number);
    cbDecimals->setEnabled(number);
    const bool longText = kind == Kind::ArtVarPikkTekst;
    cbOtsitav->setEnabled(!longText);
    cbEsiletostetud->setEnabled(!longText);
    cbLubaMitu->setEnabled(kind == Kind::ArtVarTekst || kind == Kind::ArtVarValik);
}

// What is still only in the controls must reach the record before the base class saves it.
void TfmArtVarTyypEdit::SaveData() {
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

} // namespace zq::registers
