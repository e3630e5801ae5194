#include "registers/fmartgrup.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "ledger/artvar/artvar.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "registers/artikkel_page.h"
#include "registers/artikkel_propspage.h"
#include "registers/item_group_registers.h"
#include "registers/register_list.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>

using namespace zq::util;

namespace zq::registers {

namespace {

QString collateOf(zq::ui::TWindowServices& services, const zq::db::DataSet& ds) {
    auto* q = qobject_cast<const zq::db::QueryDataSet*>(&ds);
    return services.dmMainData && q && q->transaction() ? services.dmMainData->GetDbCollate(ds) : QString();
}

zq::db::Transaction* baseTransaction(zq::ui::TWindowServices& services) {
    return services.dmMainData ? &services.dmMainData->trBaasAndmed() : nullptr;
}

// Shows only the listed fields, with the grid's captions.
void showColumns(zq::db::DataSet& ds, std::initializer_list<std::pair<const char*, const char*>> columns) {
    for (zq::db::Field* f : ds.fieldList())
        f->setVisible(false);
    for (const auto& [name, label] : columns)
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name))) {
            f->setVisible(true);
            f->setDisplayLabel(_(QString::fromUtf8(label)));
        }
}

} // namespace

// --- groups --------------------------------------------------------------------------

TfmArtGrupList::TfmArtGrupList(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                               bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_ladu(laduMainDataOf(services, _("artiklite gruppe ei saa avada"))) {
    setObjectName(QStringLiteral("fmArtGrupList"));
    setWindowTitle(_("Artiklite grupid"));
    m_keeper = std::make_unique<TSharedDataSetKeeper>(m_ladu.quArtGrupp());
    edNimi = addSearchEdit(*this, QStringLiteral("edNimi"), _("Otsitav nimi:"));
    BitBtn1 = new QPushButton(_("&Allgrupid"), Panel1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    static_cast<QHBoxLayout*>(Panel1->layout())->addWidget(BitBtn1);
    zq::ui::connectGuarded(BitBtn1, &QPushButton::clicked, this, &TfmArtGrupList::BitBtn1Click);
    DataSource1->setDataSet(&m_ladu.quArtGrupp());
    resize(560, 380);
}

TfmArtGrupList::~TfmArtGrupList() {
    DataSource1->setDataSet(nullptr);
}

void TfmArtGrupList::BuildSelectSQL(QStringList& lines) {
    lines << boundSearchLines(*this,
                              artGruppSelect(edNimi->text(), collateOf(Services(), m_ladu.quArtGrupp())));
}

void TfmArtGrupList::AfterQueryOpen() {
    showColumns(m_ladu.quArtGrupp(), {{"ART_G_ID", "Grupi kood"}, {"NIMI", "Artikligrupi nimi"}});
}

void TfmArtGrupList::SetResult() {
    zq::db::DataSet& ds = m_ladu.quArtGrupp();
    if (!ds.isActive() || ds.isEmpty())
        return;
    ResultKey = ds.value(QStringLiteral("ART_G_ID")).toString().trimmed();
    ResultName = ds.value(QStringLiteral("NIMI")).toString().trimmed();
}

void TfmArtGrupList::RegisterSaveControls() {
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
    TfmListTransBaas::RegisterSaveControls();
}

zq::ui::TFormClass TfmArtGrupList::GetEditFormClass() {
    return [this](QWidget* owner) -> QDialog* {
        const TArtikkelPageModules pages = artikkelPageModulesOf(Services());
        return new TfmArtGrupp(m_ladu, owner, GetDataSet(), &pages);
    };
}

void TfmArtGrupList::BitBtn1Click() {
    zq::db::DataSet& ds = m_ladu.quArtGrupp();
    if (!ds.isActive() || ds.isEmpty())
        return;
    zq::ui::ShowListTransForm(zq::ui::ListTransFormClassOf<TfmArtAllGrupList>(Services()), GetTransaction(),
                              true, this, true, true, Mode);
}

void TfmArtGrupList::searchName(const QString& text) {
    edNimi->setText(text);
    RunQuery(false);
}

// --- subgroups -------------------------------------------------------------------------

TfmArtAllGrupList::TfmArtAllGrupList(zq::ui::TWindowServices& services, QWidget* owner,
                                     zq::db::Transaction* trans, bool browse, int mode, int groupFilter)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , GroupFilter(groupFilter)
    , m_ladu(laduMainDataOf(services, _("artiklite alamgruppe ei saa avada"))) {
    setObjectName(QStringLiteral("fmArtAllGrupList"));
    setWindowTitle(_("Artiklite alamgrupid"));
    m_keeper = std::make_unique<TSharedDataSetKeeper>(m_ladu.quArtAllGrupp());
    panPohigrupp = new QFrame(Panel1);
    panPohigrupp->setObjectName(QStringLiteral("panPohigrupp"));
    panPohigrupp->setFixedHeight(25);
    auto* row = new QHBoxLayout(panPohigrupp);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(_("Põhigrupp:"), panPohigrupp));
    lbPohigrupp = new QLabel(panPohigrupp);
    lbPohigrupp->setObjectName(QStringLiteral("lbPohigrupp"));
    row->addWidget(lbPohigrupp, 1);
    static_cast<QHBoxLayout*>(Panel1->layout())->insertWidget(0, panPohigrupp);
    edNimi = addSearchEdit(*this, QStringLiteral("edNimi"), _("Otsitav nimi:"));
    DataSource1->setDataSet(&m_ladu.quArtAllGrupp());
    resize(560, 380);
}

TfmArtAllGrupList::~TfmArtAllGrupList() {
    DataSource1->setDataSet(nullptr);
}

void TfmArtAllGrupList::BuildSelectSQL(QStringList& lines) {
    zq::db::QueryDataSet& ds = m_ladu.quArtAllGrupp();
    // Only filter 0 follows the group list's current row.
    ds.setMasterSource(GroupFilter == 0 ? &m_ladu.dsArtGrupp() : nullptr);
    panPohigrupp->setVisible(GroupFilter == 0);
    lines << boundSearchLines(*this,
                              artAllGruppSelect(GroupFilter, edNimi->text(), collateOf(Services(), ds)));
}

void TfmArtAllGrupList::AfterQueryOpen() {
    showColumns(m_ladu.quArtAllGrupp(), {{"ART_SUB_ID", "Alamgrupi kood"}, {"NIMI", "Allgrupi nimi"}});
    zq::db::DataSet& grupp = m_ladu.quArtGrupp();
    lbPohigrupp->setText(GroupFilter == 0 && grupp.isActive() && !grupp.isEmpty()
                             ? grupp.value(QStringLiteral("NIMI")).toString().trimmed()
                             : QString());
}

void TfmArtAllGrupList::SetResult() {
    zq::db::DataSet& ds = m_ladu.quArtAllGrupp();
    if (!ds.isActive() || ds.isEmpty())
        return;
    ResultKey = ds.value(QStringLiteral("ART_SUB_ID")).toString().trimmed();
    ResultName = ds.value(QStringLiteral("NIMI")).toString().trimmed();
    ResultGrupp = ds.value(QStringLiteral("ART_G_ID")).toString().trimmed();
    GroupFilter = ResultGrupp.toInt();
}

void TfmArtAllGrupList::RegisterSaveControls() {
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
    TfmListTransBaas::RegisterSaveControls();
}

// A subgroup added while one group is shown belongs to that group.
void TfmArtAllGrupList::InitEditForm(QDialog* form) {
    TfmListTransBaas::InitEditForm(form);
    zq::db::DataSet& ds = m_ladu.quArtAllGrupp();
    if (GroupFilter > 0 && ds.state() == zq::db::DataSetState::Insert &&
        ds.value(QStringLiteral("ART_G_ID")).isNull())
        ds.setValue(QStringLiteral("ART_G_ID"), GroupFilter);
}

zq::ui::TFormClass TfmArtAllGrupList::GetEditFormClass() {
    return [this](QWidget* owner) -> QDialog* {
        const TArtikkelPageModules pages = artikkelPageModulesOf(Services());
        return new TfmArtAllGrupp(m_ladu, owner, GetDataSet(), &pages);
    };
}

void TfmArtAllGrupList::searchName(const QString& text) {
    edNimi->setText(text);
    RunQuery(false);
}

// --- the group and subgroup windows -----------------------------------------------------

TfmArtGrupp::TfmArtGrupp(zq::ledger::TdmLaduMainData& ladu, QWidget* owner, zq::db::DataSet* dataSet,
                         const TArtikkelPageModules* pages)
    : TfmArtGrupp(ladu, owner, dataSet, 1, -1, QStringLiteral("ART_G_ID"), pages) {
    setObjectName(QStringLiteral("fmArtGrupp"));
    setWindowTitle(_("Artikligrupp"));
}

TfmArtGrupp::TfmArtGrupp(zq::ledger::TdmLaduMainData& ladu, QWidget* owner, zq::db::DataSet* dataSet,
                         int kind, int mainGroupArg, const QString& codeField,
                         const TArtikkelPageModules* pages)
    : TfmDataEditForm(owner, dataSet, false)
    , m_ladu(ladu)
    , m_kind(kind)
    , m_mainGroupArg(mainGroupArg)
    , m_codeField(codeField) {
    build(pages);
}

void TfmArtGrupp::build(const TArtikkelPageModules* pageModules) {
    auto* column = new QVBoxLayout(Panel1);
    auto* form = new QFormLayout;
    column->addLayout(form);
    const auto edit = [this](QWidget* parent, const char* name, const QString& field) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        m_controls.bind(e, MainDataSource, field);
        return e;
    };
    form->addRow(_("Nimi:"), edit(Panel1, "dbedNIMI", QStringLiteral("NIMI")));
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(edit(Panel1, "dbedGRUPI_ID", m_codeField), 1);
    auto* generate = new QPushButton(_("Genereeri"), Panel1);
    generate->setObjectName(QStringLiteral("btGenereeri"));
    auto* maxPlus = new QPushButton(_("Max + 1"), Panel1);
    maxPlus->setObjectName(QStringLiteral("btMaxPlus1"));
    codeRow->addWidget(generate);
    codeRow->addWidget(maxPlus);
    form->addRow(_("Kood:"), codeRow);
    zq::ui::connectGuarded(generate, &QPushButton::clicked, this, &TfmArtGrupp::btGenereeriClick);
    zq::ui::connectGuarded(maxPlus, &QPushButton::clicked, this, &TfmArtGrupp::btMaxPlus1Click);
    for (const auto& [caption, name, field] : {std::tuple{"Teises keeles", "dbedNIMI_2", "NIMI_2"},
                                               std::tuple{"Kolmandas keeles", "dbedNIMI_3", "NIMI_3"}}) {
        auto* box = new QGroupBox(_(QString::fromUtf8(caption)), Panel1);
        auto* boxForm = new QFormLayout(box);
        boxForm->addRow(_("Nimi:"), edit(box, name, QString::fromLatin1(field)));
        column->addWidget(box);
    }
    auto* pages = new QTabWidget(Panel1);
    pages->setObjectName(QStringLiteral("pcPages"));
    auto* kirjeldus = new QTabWidget(pages);
    kirjeldus->setObjectName(QStringLiteral("pcKirjeldus"));
    for (const auto& [caption, name, field] :
         {std::tuple{"Põhikeeles", "dbmKIRJELDUS", "KIRJELDUS"},
          std::tuple{"Teises keeles", "dbmKIRJELDUS_2", "KIRJELDUS_2"},
          std::tuple{"Kolmandas keeles", "dbmKIRJELDUS_3", "KIRJELDUS_3"}}) {
        auto* memo = new QPlainTextEdit(kirjeldus);
        memo->setObjectName(QString::fromLatin1(name));
        m_controls.bind(memo, MainDataSource, QString::fromLatin1(field));
        kirjeldus->addTab(memo, _(QString::fromUtf8(caption)));
    }
    pages->addTab(kirjeldus, _("Kirjeldus"));
    column->addWidget(pages, 1);
    m_pages = pages;
    if (!pageModules)
        return;
    // The properties the group or subgroup gives its items; read when the
    // page is first shown.
    const bool group = m_kind == 1;
    zq::ledger::artvar::TdmArtVar& artVar =
        laduModuleOf(pageModules->dmArtVar, _("artiklite lisaomadusi ei saa avada"));
    m_artVarPage =
        new TArtVarScopePage(*pageModules, m_ladu, group ? artVar.quArtGVarUse() : artVar.quArtAllGVarUse(),
                             group ? artVar.quArtGVarVar() : artVar.quArtAllGVarVar(), pages);
    pages->addTab(m_artVarPage, _("Artiklite lisaomadused"));
    connect(pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_pages->widget(index) == m_artVarPage)
            zq::ui::runGuarded([this] { m_artVarPage->pageShown(); });
    });
}

void TfmArtGrupp::showEvent(QShowEvent* event) {
    TfmDataEditForm::showEvent(event);
    if (m_artVarPage && m_pages->currentWidget() == m_artVarPage)
        zq::ui::runGuarded([this] { m_artVarPage->pageShown(); });
}

void TfmArtGrupp::propose(int method, int mainGroup) {
    zq::db::DataSet* ds = MainDataSource->dataSet();
    if (!ds || !ds->isActive())
        return;
    m_controls.updateRecord();
    auto* q = qobject_cast<zq::db::QueryDataSet*>(ds);
    zq::db::Transaction* tr = q ? q->transaction() : nullptr;
    if (!tr)
        return;
    const int id = m_ladu.MakeArtGroupId(m_kind, method, *tr, mainGroup);
    if (ds->state() == zq::db::DataSetState::Browse)
        ds->edit();
    ds->fieldByName(m_codeField).setAsInteger(id);
}

void TfmArtGrupp::btGenereeriClick() {
    // A subgroup's code is made in its own group's hundred: the procedure
    // reads its main-group argument as a group, so the level itself there
    // would put every subgroup among group 2's codes.
    // A new subgroup not yet posted takes the group it is added under.
    int mainGroup = m_kind;
    if (m_kind == 2) {
        mainGroup = 0;
        zq::db::DataSet* ds = MainDataSource->dataSet();
        if (ds && ds->isActive() && ds->findField(QStringLiteral("ART_G_ID"))) {
            QVariant group = ds->value(QStringLiteral("ART_G_ID"));
            if (group.isNull())
                if (zq::db::DataSet* master = ds->masterDataSet(); master && master->isActive())
                    group = master->value(QStringLiteral("ART_G_ID"));
            mainGroup = group.toInt();
        }
    }
    propose(1, mainGroup);
}

void TfmArtGrupp::btMaxPlus1Click() {
    propose(2, m_mainGroupArg);
}

void TfmArtGrupp::SaveData() {
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

TfmArtAllGrupp::TfmArtAllGrupp(zq::ledger::TdmLaduMainData& ladu, QWidget* owner, zq::db::DataSet* dataSet,
                               const TArtikkelPageModules* pages)
    : TfmArtGrupp(ladu, owner, dataSet, 2, -1, QStringLiteral("ART_SUB_ID"), pages) {
    setObjectName(QStringLiteral("fmArtAllGrupp"));
    setWindowTitle(_("Artikli alamgrupp"));
}

// --- the extra groupings ----------------------------------------------------------------

TfmArtLisaGrupList::TfmArtLisaGrupList(int grouping, zq::ui::TWindowServices& services, QWidget* owner,
                                       zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_grouping(grouping) {
    const QString n = QString::number(grouping);
    setObjectName(QStringLiteral("fmArtGrup") + n + QStringLiteral("List"));
    setWindowTitle(_("Artikli lisagrupid ") + n);
    edKood = addSearchEdit(*this, QStringLiteral("edKood"), _("Kood:"));
    edNimi = addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"));
    m_quArtGrupp = makeArtLisaGruppDataSet(grouping, nullptr);
    DataSource1->setDataSet(m_quArtGrupp.get());
    resize(560, 380);
}

TfmArtLisaGrupList::~TfmArtLisaGrupList() {
    DataSource1->setDataSet(nullptr);
}

void TfmArtLisaGrupList::BuildSelectSQL(QStringList& lines) {
    lines << boundSearchLines(*this, artLisaGruppSelect(m_grouping, edKood->text(), edNimi->text(),
                                                        collateOf(Services(), *m_quArtGrupp)));
}

void TfmArtLisaGrupList::SetResult() {
    zq::db::DataSet& ds = *m_quArtGrupp;
    if (!ds.isActive() || ds.isEmpty())
        return;
    ResultKey = ds.value(lisaGrupKoodField(m_grouping)).toString().trimmed();
    ResultName = ds.value(QStringLiteral("NIMI")).toString().trimmed();
}

void TfmArtLisaGrupList::RegisterSaveControls() {
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
    TfmListTransBaas::RegisterSaveControls();
}

zq::ui::TFormClass TfmArtLisaGrupList::GetEditFormClass() {
    return [this](QWidget* owner) -> QDialog* {
        return new TfmArtLisaGrupEdit(m_grouping, owner, GetDataSet());
    };
}

void TfmArtLisaGrupList::searchTyped(const QString& text, bool asCode) {
    searchCodeThenOther(*this, edKood, edNimi, text, asCode);
}

TfmArtLisaGrupEdit::TfmArtLisaGrupEdit(int grouping, QWidget* owner, zq::db::DataSet* dataSet)
    : TfmDataEditForm(owner, dataSet, false) {
    const QString n = QString::number(grouping);
    setObjectName(QStringLiteral("fmArtGrup") + n + QStringLiteral("Edit"));
    setWindowTitle(_("Artikli lisagrupp ") + n);
    auto* form = new QFormLayout(Panel1);
    const auto edit = [this](QWidget* parent, const char* name, const QString& field) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        m_controls.bind(e, MainDataSource, field);
        return e;
    };
    form->addRow(_("Kood:"), edit(Panel1, "dbedKood", lisaGrupKoodField(grouping)));
    form->addRow(_("Nimi:"), edit(Panel1, "dbedNimi", QStringLiteral("NIMI")));
    auto* second = new QGroupBox(_("Teises keeles"), Panel1);
    auto* secondForm = new QFormLayout(second);
    secondForm->addRow(_("Nimi:"), edit(second, "dbedNimi2", QStringLiteral("NIMI_2")));
    form->addRow(second);
}

void TfmArtLisaGrupEdit::SaveData() {
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

// --- from the menu ------------------------------------------------------------------------

void showArtGrupid(zq::ui::TWindowServices& services, int mode) {
    TfmArtGrupList list(services, nullptr, baseTransaction(services), true, mode);
    list.AfterConstruction();
    list.exec();
}

void showArtLisaGrupid(zq::ui::TWindowServices& services, int grouping, int mode) {
    TfmArtLisaGrupList list(grouping, services, nullptr, baseTransaction(services), true, mode);
    list.AfterConstruction();
    list.exec();
}

} // namespace zq::registers
