/*
 * Lists the partners related to the user's own company and the notes of a partner, with an edit
 * form for each. Both lists show datasets of the partner data module and give the same dataset to
 * their form, so the form edits the row current in the grid. Both constructors of a list end in
 * build(), which must attach the dataset and set up the search panel before a query runs. Choose
 * buttons in the forms hand a field to the partner module's LookupField, while the relation list's
 * search uses the general lookup service.
 */
#include "registers/fmseotudpartnlist.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/db/ui/datacontrols.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "ledger/partners/partnerdata.h"
#include "registers/register_list.h"
#include "registers/register_list_search.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace zq::util;

namespace zq::registers {

TfmSeotudPartnList::TfmSeotudPartnList(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmPartnerSubList(services, owner) {
    build();
}

TfmSeotudPartnList::TfmSeotudPartnList(zq::ui::TWindowServices& services, QWidget* owner,
                                       zq::db::Transaction* trans, bool browse, int mode)
    : TfmPartnerSubList(services, owner, trans, browse, mode) {
    build();
}

TfmSeotudPartnList::~TfmSeotudPartnList() = default;

void TfmSeotudPartnList::build() {
    setWindowTitle(_("Oma firmaga seotud partnerid"));
    DataSource1->setDataSet(&m_partners.quSeotudPartnerid());
    edPartnerNimi = InsertSearchEdit(0, _("Partner:"), QStringLiteral("edPartnerNimi"), 1);
    // The cast is unchecked, so the panel's layout must be a QHBoxLayout.
    auto* row = static_cast<QHBoxLayout*>(Panel1->layout());
    row->insertWidget(2, new QLabel(_("Seotuseliik:"), Panel1));
    edSeotuseLiik = new QLineEdit(Panel1);
    edSeotuseLiik->setObjectName(QStringLiteral("edSeotuseLiik"));
    // The click connection below needs btSeotuseLiik, so this call has to come before it.
    row->insertWidget(3, WithChooseButton(Panel1, edSeotuseLiik, btSeotuseLiik));
    // A changed kind forgets the name the picker put in the hint.
    connect(edSeotuseLiik, &QLineEdit::textChanged, this, [this] {
        edSeotuseLiik->setToolTip(QString());
        MarkSearchChanged(edSeotuseLiik);
    });
    zq::ui::connectGuarded(btSeotuseLiik, &QPushButton::clicked, this, [this] {
        // Without a lookup service the button does nothing.
        if (!Services().dmOtsija)
            return;
        zq::ui::LookupRequest request;
        request.kind = 77; // the relation kinds
        request.searchText = edSeotuseLiik->text();
        const QString key = Services().dmOtsija->LookupByKind(request);
        // An empty key means nothing was chosen, and the typed kind stays.
        if (!key.isEmpty()) {
            edSeotuseLiik->setText(key);
            // The hint must be set after the text: setText fires textChanged, whose handler above
            // clears the hint, so the reverse order would lose the name.
            edSeotuseLiik->setToolTip(request.name);
        }
    });
}

void TfmSeotudPartnList::RegisterSaveControls() {
    // The base class registers its own controls first; the two search edits are added to them.
    TfmPartnerSubList::RegisterSaveControls();
    AddSaveControl(edPartnerNimi, QStringLiteral("PARTNER"), QString());
    AddSaveControl(edSeotuseLiik, QStringLiteral("SEOTUSELIIK"), QString());
}

void TfmSeotudPartnList::BuildSelectSQL(QStringList& lines) {
    // Both edits go to the select as typed; the kind is searched by its key, which is what the
    // picker writes into the edit, while the name is just the hint.
    lines << boundSearchLines(*this, seotudPartneridSelect(edPartnerNimi->text(), edSeotuseLiik->text()));
}

// Only the key of the relation is handed back. The name is cleared so that one from an earlier
// choice cannot stay beside a new key.
void TfmSeotudPartnList::SetResult() {
    ResultKey = m_partners.quSeotudPartnerid().value(QStringLiteral("PART_SEOTUS_ID")).toString();
    ResultName.clear();
}

zq::ui::TFormClass TfmSeotudPartnList::GetEditFormClass() {
    return [this](QWidget* owner) -> QDialog* {
        return new TfmSeotudPartnEdit(owner, m_partners, &m_partners.quSeotudPartnerid());
    };
}

TfmSeotudPartnEdit::TfmSeotudPartnEdit(QWidget* owner, zq::partners::TdmPartnerData& partners,
                                       zq::db::DataSet* dataSet)
    : TfmDataEditForm(owner, dataSet, false)
    , m_partners(partners) {
    setWindowTitle(_("Partneri seotus oma firmaga"));
    // Must exist before the first edit is made, since the helper below dereferences it.
    m_controls = std::make_unique<zq::db::DataControls>();
    auto* form = new QFormLayout(Panel1);
    // Makes an edit bound to one field and passes the member by reference, so that the member is
    // set when the call returns. The setReadOnly calls below rely on that. Text is the default
    // binding; the two dates ask for Date.
    auto edit = [this](QLineEdit*& e, const char* fieldName, EditBinding binding = EditBinding::Text) {
        return BoundEdit(Panel1, *m_controls, MainDataSource, e, fieldName, binding);
    };
    form->addRow(_("Partneri ID"), WithChooseButton(Panel1, edit(edPART_ID, "PART_ID"), btPartner));
    form->addRow(_("Partneri nimi"), edit(edPART_NIMI, "PART_NIMI"));
    // The partner's name can't be typed; the partner is changed through its ID or the choose
    // button. The same holds for the name of the relation kind.
    edPART_NIMI->setReadOnly(true);
    form->addRow(_("Seotuse liik ID"),
                 WithChooseButton(Panel1, edit(edSEOTUSELIIK_ID, "SEOTUSELIIK_ID"), btSeotuseLiik));
    form->addRow(_("Seotuse liigi nimi"), edit(edSEOTUSELIIK_NIMI, "SEOTUSELIIK_NIMI"));
    edSEOTUSELIIK_NIMI->setReadOnly(true);
    form->addRow(_("Alates.kuup"), edit(edSEOTUD_ALATES, "SEOTUD_ALATES", EditBinding::Date));
    form->addRow(_("Kuni.kuup"), edit(edSEOTUD_KUNI, "SEOTUD_KUNI", EditBinding::Date));
    form->addRow(_("OsaluseMäär %"), edit(edOSALUSE_MAAR, "OSALUSE_MAAR"));
    form->addRow(_("Tegevusala"), edit(edTEGEVUSALA, "TEGEVUSALA"));
    // Starts the lookup for one field of the current dataset, and does nothing if there is none.
    // The click handlers hold copies of this lambda, because the local one ends with the
    // constructor.
    auto lookup = [this](const char* fieldName) {
        if (zq::db::DataSet* ds = MainDataSource->dataSet())
            m_partners.LookupField(ds->fieldByName(QString::fromLatin1(fieldName)), QString());
    };
    zq::ui::connectGuarded(btPartner, &QPushButton::clicked, this, [lookup] { lookup("PART_ID"); });
    zq::ui::connectGuarded(btSeotuseLiik, &QPushButton::clicked, this,
                           [lookup] { lookup("SEOTUSELIIK_ID"); });
}

// Defaulted here, where DataControls is a complete type, as unique_ptr needs in order to delete
// it.
TfmSeotudPartnEdit::~TfmSeotudPartnEdit() = default;

// --- notes ------------------------------------------------------------------

TfmPartnerNotesList::TfmPartnerNotesList(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmPartnerSubList(services, owner) {
    build();
}

TfmPartnerNotesList::TfmPartnerNotesList(zq::ui::TWindowServices& services, QWidget* owner,
                                         zq::db::Transaction* trans, bool browse, int mode)
    : TfmPartnerSubList(services, owner, trans, browse, mode) {
    build();
}

TfmPartnerNotesList::~TfmPartnerNotesList() = default;

void TfmPartnerNotesList::build() {
    setWindowTitle(_("Märkused"));
    DataSource1->setDataSet(&m_partners.quPartnerNotes());
    // The notes have no search of their own, so the panel is hidden and BuildSelectSQL reads no
    // edits.
    Panel1->hide();
}

void TfmPartnerNotesList::BuildSelectSQL(QStringList& lines) {
    // The dataset's own statement, unchanged.
    lines << (InitialSQL.isEmpty() ? m_partners.quPartnerNotes().sql() : InitialSQL);
}

void TfmPartnerNotesList::SetResult() {
    // The key is trimmed here, unlike that of the relation list.
    ResultKey = m_partners.quPartnerNotes().value(QStringLiteral("PART_NOTE_ID")).toString().trimmed();
    ResultName.clear();
}

zq::ui::TFormClass TfmPartnerNotesList::GetEditFormClass() {
    return [this](QWidget* owner) -> QDialog* {
        return new TfmPartnerNoteEdit(owner, m_partners, &m_partners.quPartnerNotes());
    };
}

TfmPartnerNoteEdit::TfmPartnerNoteEdit(QWidget* owner, zq::partners::TdmPartnerData& partners,
                                       zq::db::DataSet* dataSet)
    : TfmDataEditForm(owner, dataSet, false)
    , m_partners(partners) {
    setWindowTitle(_("Märkus"));
    m_controls = std::make_unique<zq::db::DataControls>();
    auto* form = new QFormLayout(Panel1);
    edKUUPAEV = new QLineEdit(Panel1);
    m_controls->bindDate(edKUUPAEV, MainDataSource, QStringLiteral("KUUPAEV"));
    form->addRow(_("Kuupäev"), edKUUPAEV);
    edAGENT_NIMI = new QLineEdit(Panel1);
    edAGENT_NIMI->setObjectName(QStringLiteral("edAGENT_NIMI"));
    // The name can't be typed, so the choose button is the way to change it in this form.
    edAGENT_NIMI->setReadOnly(true);
    m_controls->bind(edAGENT_NIMI, MainDataSource, QStringLiteral("AGENT_NIMI"));
    form->addRow(_("Kliendihaldur"), WithChooseButton(Panel1, edAGENT_NIMI, btAgent));
    mmNOTE_TEXT = new QPlainTextEdit(Panel1);
    mmNOTE_TEXT->setObjectName(QStringLiteral("mmNOTE_TEXT"));
    m_controls->bind(mmNOTE_TEXT, MainDataSource, QStringLiteral("NOTE_TEXT"));
    // Lets eventFilter below see the keys before the text edit does.
    mmNOTE_TEXT->installEventFilter(this);
    form->addRow(mmNOTE_TEXT);
    // Focus given to the form itself goes on to the note text, so typing can start at once.
    setFocusProxy(mmNOTE_TEXT);
    mmNOTE_TEXT->setFocus();
    zq::ui::connectGuarded(btAgent, &QPushButton::clicked, this, [this] {
        // The lookup is asked for through the name field, as that is the field shown here.
        if (zq::db::DataSet* ds = MainDataSource->dataSet())
            m_partners.LookupField(ds->fieldByName(QStringLiteral("AGENT_NIMI")), QString());
    });
}

TfmPartnerNoteEdit::~TfmPartnerNoteEdit() = default;

// Swallows Return and the keypad's Enter in the note text, so these keys add no line break.
// Modifiers are not looked at, so Shift+Enter is stopped too, while pasted text may still bring
// line breaks. Other keys and other objects go to the base class.
bool TfmPartnerNoteEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mmNOTE_TEXT && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return TfmDataEditForm::eventFilter(watched, event);
}

} // namespace zq::registers
