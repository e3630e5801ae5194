/*
 * Provides the chooser lists for partner groups and their subgroups, and one edit form that serves
 * both. Each list turns its code and name boxes into a select over the partner module's shared
 * dataset, and returns the chosen row's code and name. The subgroup list can follow the group
 * list's current row through a master source, stick to one given group code, or show all groups,
 * and its KoikGrupid and GrupiKood fields decide which. They should be set before the query is
 * built, because the select and the master link are both settled there.
 */
#include "registers/fmpartgruplist.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/db/ui/datacontrols.h"
#include "core/maindata/maindata.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "ledger/partners/partnerdata.h"
#include "registers/register_list.h"
#include "registers/register_list_search.h"
#include "ui/framework/slot_guard.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace zq::util;

namespace zq::registers {

namespace {

// The two edits are returned through the pointer references, so the caller's members are set once
// this is done. The panel must already have a QHBoxLayout, as the cast is unchecked. Inserting at
// 0 to 3 puts the search boxes ahead of whatever the row held before.
void addSearchEdits(QFrame* panel, QLineEdit*& kood, QLineEdit*& nimi) {
    auto* row = static_cast<QHBoxLayout*>(panel->layout());
    row->insertWidget(0, new QLabel(_("Kood:"), panel));
    kood = new QLineEdit(panel);
    kood->setObjectName(QStringLiteral("edKood"));
    row->insertWidget(1, kood);
    row->insertWidget(2, new QLabel(_("Nimi:"), panel));
    nimi = new QLineEdit(panel);
    nimi->setObjectName(QStringLiteral("edNimi"));
    row->insertWidget(3, nimi, 1);
}

// Without the main data module the collation is an empty string.
QString collateOf(zq::ui::TWindowServices& services, const zq::db::DataSet& ds) {
    return services.dmMainData ? services.dmMainData->GetDbCollate(ds) : QString();
}

} // namespace

TfmPartGrupList::TfmPartGrupList(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmListTransBaas(services, owner)
    , m_partners(*services.dmPartnerData) {
    build();
}

TfmPartGrupList::TfmPartGrupList(zq::ui::TWindowServices& services, QWidget* owner, int mode,
                                 zq::db::Transaction* trans)
    : TfmListTransBaas(services, owner, trans, mode)
    , m_partners(*services.dmPartnerData) {
    build();
}

TfmPartGrupList::~TfmPartGrupList() = default;

void TfmPartGrupList::build() {
    setWindowTitle(_("Partnerite grupid"));
    DataSource1->setDataSet(&m_partners.quPartGrupp());
    addSearchEdits(Panel1, edKood, edNimi);
    // textChanged also fires when the text is set by code, so a value filled in by the program
    // marks the search as changed just as typing does.
    connect(edKood, &QLineEdit::textChanged, this, [this] { MarkSearchChanged(edKood); });
    connect(edNimi, &QLineEdit::textChanged, this, [this] { MarkSearchChanged(edNimi); });
    btAllgrupid = new QPushButton(_("&Allgrupid"), Panel1);
    btAllgrupid->setObjectName(QStringLiteral("btAllgrupid"));
    // Added at the end, so the button stands after the search boxes and the panel's earlier items.
    static_cast<QHBoxLayout*>(Panel1->layout())->addWidget(btAllgrupid);
    zq::ui::connectGuarded(btAllgrupid, &QPushButton::clicked, this, &TfmPartGrupList::btAllgrupidClick);
}

void TfmPartGrupList::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
}

// The boxes are read afresh each time the statement is built. The name is looked for in both
// PART_G_NIMI and PART_G_NIMI_2, while the code has the single field PART_G_KOOD.
void TfmPartGrupList::BuildSelectSQL(QStringList& lines) {
    CodeNameSearch search;
    search.table = QStringLiteral("PART_GRUPP");
    search.codeField = QStringLiteral("PART_G_KOOD");
    search.nameFields = QStringList{QStringLiteral("PART_G_NIMI"), QStringLiteral("PART_G_NIMI_2")};
    search.collate = collateOf(Services(), m_partners.quPartGrupp());
    search.kood = edKood->text();
    search.nimi = edNimi->text();
    lines << boundSearchLines(*this, codeNameSelect(search));
}

void TfmPartGrupList::SetResult() {
    ResultKey = m_partners.quPartGrupp().value(QStringLiteral("PART_G_KOOD")).toString();
    ResultName = m_partners.quPartGrupp().value(QStringLiteral("PART_G_NIMI")).toString();
}

zq::ui::TFormClass TfmPartGrupList::GetEditFormClass() {
    // The factory captures this list and reads its module when called, so it must not be used
    // after the list is gone.
    return [this](QWidget* owner) -> QDialog* {
        return new TfmPartGrupEdit(owner, &m_partners.quPartGrupp(), false);
    };
}

void TfmPartGrupList::btAllgrupidClick() {
    zq::db::DataSet& ds = m_partners.quPartGrupp();
    // A subgroup list with its default fields follows this list's current group, so with the
    // dataset closed or empty there is no group to open it for.
    if (!ds.isActive() || ds.isEmpty())
        return;
    zq::ui::ShowListTransForm(zq::ui::ListTransFormClassOf<TfmPartAlamGrupList>(Services()),
                              &m_partners.trBaasAndmed(), true, this, true, true, Mode);
}

// --- subgroups ------------------------------------------------------------------

TfmPartAlamGrupList::TfmPartAlamGrupList(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmListTransBaas(services, owner)
    , m_partners(*services.dmPartnerData) {
    build();
}

TfmPartAlamGrupList::TfmPartAlamGrupList(zq::ui::TWindowServices& services, QWidget* owner, int mode,
                                         zq::db::Transaction* trans)
    : TfmListTransBaas(services, owner, trans, mode)
    , m_partners(*services.dmPartnerData) {
    build();
}

TfmPartAlamGrupList::~TfmPartAlamGrupList() = default;

void TfmPartAlamGrupList::build() {
    setWindowTitle(_("Partnerite alamgrupid"));
    DataSource1->setDataSet(&m_partners.quPartAllGrupp());
    addSearchEdits(Panel1, edKood, edNimi);
    connect(edKood, &QLineEdit::textChanged, this, [this] { MarkSearchChanged(edKood); });
    connect(edNimi, &QLineEdit::textChanged, this, [this] { MarkSearchChanged(edNimi); });
}

void TfmPartAlamGrupList::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
}

// KoikGrupid wins over GrupiKood. With KoikGrupid set there is no group condition at all; with it
// clear and GrupiKood "A1" the select asks for PART_G_KOOD equal to "A1"; with it clear and
// GrupiKood empty the group comes from the :PART_G_KOOD parameter. The master source is set or
// cleared on each build because the dataset is shared, and a link left from an earlier use would
// tie the rows to the group list again.
void TfmPartAlamGrupList::BuildSelectSQL(QStringList& lines) {
    zq::db::QueryDataSet& ds = m_partners.quPartAllGrupp();
    CodeNameSearch search;
    search.table = QStringLiteral("PART_ALAMGRUPP");
    search.codeField = QStringLiteral("PART_SUB_KOOD");
    search.nameFields = QStringList{QStringLiteral("PART_SUB_NIMI"), QStringLiteral("PART_SUB_NIMI_2")};
    search.collate = collateOf(Services(), ds);
    // The subgroups of the one group given, or of the group list's current
    // group (its PART_G_KOOD as the master's parameter).
    if (!KoikGrupid && !GrupiKood.isEmpty())
        search.equals << qMakePair(QStringLiteral("PART_G_KOOD"), QVariant(GrupiKood));
    else if (!KoikGrupid)
        search.fixedConditions << QStringLiteral("PART_G_KOOD = :PART_G_KOOD");
    // Only the current group's subgroups follow the group list.
    ds.setMasterSource(!KoikGrupid && GrupiKood.isEmpty() ? &m_partners.dsPartGrupp() : nullptr);
    search.kood = edKood->text();
    search.nimi = edNimi->text();
    lines << boundSearchLines(*this, codeNameSelect(search));
}

// The group column tells rows apart just when several groups are mixed; for a single group it
// would repeat one code, so it is hidden.
void TfmPartAlamGrupList::AfterQueryOpen() {
    if (zq::db::Field* f = m_partners.quPartAllGrupp().findField(QStringLiteral("PART_G_KOOD")))
        f->setVisible(KoikGrupid);
}

void TfmPartAlamGrupList::SetResult() {
    zq::db::DataSet& ds = m_partners.quPartAllGrupp();
    ResultKey = ds.value(QStringLiteral("PART_SUB_KOOD")).toString();
    ResultName = ds.value(QStringLiteral("PART_SUB_NIMI")).toString();
    // In all-groups mode the caller learns the group of the chosen subgroup from GrupiKood. While
    // KoikGrupid stays set the select ignores this field, so the value does not narrow a later
    // search.
    if (KoikGrupid)
        GrupiKood = ds.value(QStringLiteral("PART_G_KOOD")).toString();
}

zq::ui::TFormClass TfmPartAlamGrupList::GetEditFormClass() {
    return [this](QWidget* owner) -> QDialog* {
        return new TfmPartGrupEdit(owner, &m_partners.quPartAllGrupp(), true);
    };
}

void TfmPartAlamGrupList::InitEditForm(QDialog*) {
    zq::db::QueryDataSet& ds = m_partners.quPartAllGrupp();
    // A new row gets the given group's code, which the user can't type because the form's group
    // box is disabled. A row being edited keeps the group it has.
    if (ds.state() == zq::db::DataSetState::Insert && !GrupiKood.isEmpty())
        ds.setValue(QStringLiteral("PART_G_KOOD"), GrupiKood);
}

// --- edit forms -------------------------------------------------------------------

TfmPartGrupEdit::TfmPartGrupEdit(QWidget* owner, zq::db::DataSet* dataSet, bool subgroup)
    : TfmDataEditForm(owner, dataSet, false) {
    setWindowTitle(subgroup ? _("Partneri alamgrupp") : _("Partneri grupp"));
    m_controls = std::make_unique<zq::db::DataControls>();
    auto* form = new QFormLayout(Panel1);
    // Creates the edit into the member passed by reference and binds it at once, then returns it
    // so that the call can stand inside addRow.
    auto edit = [this](QLineEdit*& e, const QString& fieldName) {
        e = new QLineEdit(Panel1);
        m_controls->bind(e, MainDataSource, fieldName);
        return e;
    };
    // PART_G_KOOD changes its role with the flag. For a subgroup it is the parent, shown locked in
    // edGrupp, and edKood is bound to PART_SUB_KOOD; for a group edKood itself is bound to
    // PART_G_KOOD and edGrupp stays null.
    if (subgroup) {
        form->addRow(_("Grupp:"), edit(edGrupp, QStringLiteral("PART_G_KOOD")));
        edGrupp->setReadOnly(true);
        edGrupp->setEnabled(false);
    }
    form->addRow(_("Kood:"),
                 edit(edKood, subgroup ? QStringLiteral("PART_SUB_KOOD") : QStringLiteral("PART_G_KOOD")));
    form->addRow(_("Nimi:"),
                 edit(edNimi, subgroup ? QStringLiteral("PART_SUB_NIMI") : QStringLiteral("PART_G_NIMI")));
    auto* second = new QGroupBox(_("Teises keeles"), Panel1);
    auto* secondForm = new QFormLayout(second);
    secondForm->addRow(_("Nimi:"), edit(edNimi2, subgroup ? QStringLiteral("PART_SUB_NIMI_2")
                                                          : QStringLiteral("PART_G_NIMI_2")));
    form->addRow(second);
}

// The header just forward-declares DataControls, and unique_ptr needs the full type to delete it,
// so the destructor is defined here, where that type is included.
TfmPartGrupEdit::~TfmPartGrupEdit() = default;

// The code box is offered first and the name box second. The last argument is false for an empty
// text, so the helper can tell a plain opening from a typed search.
void TfmPartGrupList::searchTyped(const QString& text) {
    searchCodeThenOther(*this, edKood, edNimi, text, !text.isEmpty());
}

void TfmPartAlamGrupList::searchTyped(const QString& text) {
    searchCodeThenOther(*this, edKood, edNimi, text, !text.isEmpty());
}

} // namespace zq::registers
