/*
 * Shows the company's person register as a searchable list, edits one person in a form and lists
 * the partners linked to a person. The list and the form work on the same quKontIsikud data set of
 * the partner data module: the search fills it, SetResult reads its current row and the form binds
 * its controls to it. Both "Seotud partnerid" buttons take ISIK_ID from that row and pass it to
 * ShowIsikuPartnerid, which opens the separate quKontPart data set for as long as its dialog is
 * up.
 */
#include "registers/fmkontaktisikudlist.h"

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
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/framework/slot_guard.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace zq::util;

namespace zq::registers {

// Runs on the partner module's shared quKontPart, so each call closes it, sets the new ISIK_ID and
// reopens it; the rows then belong to this person and not to the one asked for before.
// services.dmPartnerData must be set, as it is dereferenced straight away.
void ShowIsikuPartnerid(zq::ui::TWindowServices& services, QWidget* owner, const QVariant& isikId) {
    zq::partners::TdmPartnerData& partners = *services.dmPartnerData;
    zq::db::QueryDataSet& ds = partners.quKontPart();
    ds.close();
    ds.setParam(QStringLiteral("ISIK_ID"), isikId);
    ds.open();
    zq::ui::TfmLihtValikuList pick(services, owner, &ds, _("Isikuga seotud partnerid"),
                                   QStringLiteral("PART_ID"), QStringLiteral("PART_NIMI"), QString(), false,
                                   QString());
    pick.AfterConstruction();
    pick.exec();
    // The dialog reads its rows from this data set, so it may be closed only after exec has
    // returned.
    ds.close();
}

TfmKontaktisikudList::TfmKontaktisikudList(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmPartnerSubList(services, owner) {
    build();
}

TfmKontaktisikudList::TfmKontaktisikudList(zq::ui::TWindowServices& services, QWidget* owner,
                                           zq::db::Transaction* trans, bool browse, int mode)
    : TfmPartnerSubList(services, owner, trans, browse, mode) {
    build();
}

TfmKontaktisikudList::~TfmKontaktisikudList() = default;

// Shared by both constructors and run after the base constructor, because it needs the base's
// Panel1 and DataSource1.
void TfmKontaktisikudList::build() {
    setWindowTitle(_("Kontaktisikud"));
    DataSource1->setDataSet(&m_partners.quKontIsikud());
    edNimi = InsertSearchEdit(0, _("Nimi või e-post:"), QStringLiteral("edNimi"), 1);
    edIsikuKood = InsertSearchEdit(2, _("Isikukood:"), QStringLiteral("edIsikuKood"));
    btSeotudPartnerid = new QPushButton(_("Seotud partnerid"), Panel1);
    btSeotudPartnerid->setObjectName(QStringLiteral("btSeotudPartnerid"));
    // The cast is unchecked: it relies on the base class having given Panel1 a horizontal layout.
    // Another layout type there would need a change here too.
    static_cast<QHBoxLayout*>(Panel1->layout())->addWidget(btSeotudPartnerid);
    zq::ui::connectGuarded(btSeotudPartnerid, &QPushButton::clicked, this, [this] {
        zq::db::DataSet& ds = m_partners.quKontIsikud();
        // Before a search has been run, or when it found nobody, there is no current row to take
        // ISIK_ID from, so the click does nothing.
        if (ds.isActive() && !ds.isEmpty())
            ShowIsikuPartnerid(Services(), this, ds.value(QStringLiteral("ISIK_ID")));
    });
}

void TfmKontaktisikudList::RegisterSaveControls() {
    TfmPartnerSubList::RegisterSaveControls();
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
    AddSaveControl(edIsikuKood, QStringLiteral("ISIKUKOOD"), QString());
}

// Both search texts go in as typed, without trimming. The collation is asked for the very data set
// that will run the query; when there is no main data module an empty collation is passed instead.
void TfmKontaktisikudList::BuildSelectSQL(QStringList& lines) {
    const QString collate =
        Services().dmMainData ? Services().dmMainData->GetDbCollate(m_partners.quKontIsikud()) : QString();
    lines << boundSearchLines(*this, kontaktIsikudSelect(edNimi->text(), edIsikuKood->text(), collate));
}

// The key is trimmed, the name parts are not. The space is added only when both parts are filled:
// "A" and "B" give "A B", while an empty first name and "B" give "B" with no leading space.
void TfmKontaktisikudList::SetResult() {
    zq::db::DataSet& ds = m_partners.quKontIsikud();
    ResultKey = ds.value(QStringLiteral("ISIK_ID")).toString().trimmed();
    const QString first = ds.value(QStringLiteral("EESNIMI")).toString();
    const QString last = ds.value(QStringLiteral("PERENIMI")).toString();
    ResultName = first.isEmpty() || last.isEmpty() ? QString(first + last) : QString(first + u' ' + last);
}

zq::ui::TFormClass TfmKontaktisikudList::GetEditFormClass() {
    // The returned function captures this list, so it must not be called after the list is gone.
    // The form it creates gets the list's own data set and so edits the current row directly.
    return [this](QWidget* owner) -> QDialog* {
        return new TfmIsikuAndmedL(owner, Services(), &m_partners.quKontIsikud());
    };
}

// --- the person form -----------------------------------------------------------

TfmIsikuAndmedL::TfmIsikuAndmedL(QWidget* owner, zq::ui::TWindowServices& services, zq::db::DataSet* dataSet)
    : TfmDataEditForm(owner, dataSet, false)
    , m_services(services)
    , m_partners(*services.dmPartnerData) {
    setWindowTitle(_("Isiku andmed"));
    // Has to exist before the first call of edit below, which dereferences it.
    m_controls = std::make_unique<zq::db::DataControls>();
    auto* form = new QFormLayout(Panel1);
    // Takes the member pointer by reference, so one call creates the bound edit, stores it in its
    // member and returns it for the layout. Before that call the member is still null. Binding is
    // as text unless stated otherwise; only DOK_VALJASTATUD asks for a date.
    auto edit = [this](QLineEdit*& e, const char* fieldName, EditBinding binding = EditBinding::Text) {
        return BoundEdit(Panel1, *m_controls, MainDataSource, e, fieldName, binding);
    };
    form->addRow(_("Eesnimi:"), edit(edEESNIMI, "EESNIMI"));
    form->addRow(_("Perenimi:"), edit(edPERENIMI, "PERENIMI"));
    form->addRow(_("Aadress:"), edit(edAADRESS, "AADRESS"));
    auto* side = new QGroupBox(_("Sidevahendid (isiklikud)"), Panel1);
    auto* sideForm = new QFormLayout(side);
    sideForm->addRow(_("Tel 1:"), edit(edTEL, "TEL"));
    sideForm->addRow(_("Tel 2:"), edit(edTEL2, "TEL2"));
    sideForm->addRow(_("e-mail:"), edit(edE_POST, "E_POST"));
    sideForm->addRow(_("Fax:"), edit(edFAX, "FAX"));
    form->addRow(side);
    mmKOMMENT = new QPlainTextEdit(Panel1);
    m_controls->bind(mmKOMMENT, MainDataSource, QStringLiteral("KOMMENT"));
    form->addRow(_("Komment:"), mmKOMMENT);
    form->addRow(_("Isikukood:"), edit(edISIKUKOOD, "ISIKUKOOD"));
    auto* birth = new QWidget(Panel1);
    auto* birthRow = new QHBoxLayout(birth);
    birthRow->setContentsMargins(0, 0, 0, 0);
    // Day, month and year are three separate fields shown in one row. The edits are created on
    // Panel1 like the others and then moved into the row's own widget.
    for (QLineEdit* e : {edit(edSYNNI_PAEV, "SYNNI_PAEV"), edit(edSYNNI_KUU, "SYNNI_KUU"),
                         edit(edSYNNI_AASTA, "SYNNI_AASTA")}) {
        e->setParent(birth);
        birthRow->addWidget(e);
    }
    form->addRow(_("Sünniaeg (p/k/a):"), birth);
    form->addRow(_("Dokum.nr:"), edit(edDOK_NR, "DOK_NR"));
    form->addRow(_("Dokum.väljast.kuup:"), edit(edDOK_VALJASTATUD, "DOK_VALJASTATUD", EditBinding::Date));
    form->addRow(_("Riik:"), WithChooseButton(Panel1, edit(edRIIGI_KOOD, "RIIGI_KOOD"), btRiik));
    cbKASUTA_TEIST_KEELT = new QComboBox(Panel1);
    cbKASUTA_TEIST_KEELT->addItems({_("Põhikeel"), _("Keel 2"), _("Keel 3")});
    // The stored values run parallel to the items above by position, so they are one lower than
    // the captions suggest: "Keel 2" is stored as 1 and "Keel 3" as 2. Adding or moving an item
    // means changing both lists alike.
    m_controls->bind(cbKASUTA_TEIST_KEELT, MainDataSource, QStringLiteral("KASUTA_TEIST_KEELT"),
                     {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    form->addRow(_("Keel:"), cbKASUTA_TEIST_KEELT);
    form->addRow(_("Agent:"), WithChooseButton(Panel1, edit(edAGENT_NIMI, "AGENT_NIMI"), btAgent));
    // The agent can't be typed in, only chosen with the button beside it; the country edit above
    // accepts both.
    edAGENT_NIMI->setReadOnly(true);
    btSeotudPartnerid = new QPushButton(_("Seotud partnerid"), Panel1);
    btSeotudPartnerid->setObjectName(QStringLiteral("btSeotudPartnerid"));
    form->addRow(btSeotudPartnerid);
    // QPlainTextEdit has no maxLength of its own as QLineEdit has, so the field's size is attached
    // as a dynamic property. Without a data set, without the field or with a size of zero, none is
    // set.
    if (zq::db::DataSet* ds = MainDataSource->dataSet())
        if (zq::db::Field* f = ds->findField(QStringLiteral("KOMMENT")); f && f->size() > 0)
            mmKOMMENT->setProperty("maxLength", f->size());
    // The data set is looked up at the click, not when the form is built. The button handlers
    // below hold their own copy of this lambda, since the local one ends with the constructor.
    auto lookup = [this](const char* fieldName) {
        if (zq::db::DataSet* ds = MainDataSource->dataSet())
            m_partners.LookupField(ds->fieldByName(QString::fromLatin1(fieldName)), QString());
    };
    zq::ui::connectGuarded(btRiik, &QPushButton::clicked, this, [lookup] { lookup("RIIGI_KOOD"); });
    zq::ui::connectGuarded(btAgent, &QPushButton::clicked, this, [lookup] { lookup("AGENT_NIMI"); });
    zq::ui::connectGuarded(btSeotudPartnerid, &QPushButton::clicked, this,
                           &TfmIsikuAndmedL::btSeotudPartneridClick);
}

// Defined here, where DataControls is a complete type; the header only declares it, and the
// unique_ptr could not delete it there.
TfmIsikuAndmedL::~TfmIsikuAndmedL() = default;

void TfmIsikuAndmedL::btSeotudPartneridClick() {
    if (zq::db::DataSet* ds = MainDataSource->dataSet())
        ShowIsikuPartnerid(m_services, this, ds->value(QStringLiteral("ISIK_ID")));
}

} // namespace zq::registers
