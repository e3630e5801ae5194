/*
 * Shows a partner's bank accounts as a list and edits one account in a form, both over the one
 * account dataset that the partner module owns. The list runs in two ways: with PartnerId 0 the
 * dataset follows its master, the current partner, and with a positive id it is cut loose from the
 * master and reads that partner alone. That choice, made in build, decides the caption, the
 * payment settings, adding and choosing; the destructor undoes the rebinding. Choosing a row fills
 * the Result fields, and accepting or cancelling the window also settles a pending edit of the
 * master.
 */
#include "registers/fmpartneripangakontod.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/ui/datacontrols.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "registers/fmpangakontoliigid.h"
#include "registers/register_list.h"
#include "registers/register_list_search.h"
#include "registers/struckrowsdelegate.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace zq::util;

namespace zq::registers {

TfmPartneriPangaKontod::TfmPartneriPangaKontod(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmPartnerSubList(services, owner) {
    // Zero means no fixed partner, so the dataset keeps its master and the list follows the
    // current partner.
    build(0);
}

TfmPartneriPangaKontod::TfmPartneriPangaKontod(zq::ui::TWindowServices& services, QWidget* owner,
                                               int partnerId, int mode, bool browse,
                                               zq::db::Transaction* trans)
    : TfmPartnerSubList(services, owner, trans, browse, mode) {
    build(partnerId);
}

// The dataset is the module's: a fixed partner's list gives it back bound to
// the current partner.
TfmPartneriPangaKontod::~TfmPartneriPangaKontod() {
    if (PartnerId > 0)
        BindToCurrentPartner(m_partners.quPartnPangaKontod());
}

// Runs once from either constructor and sets PartnerId first, because the later steps and the
// other methods branch on it. The master has to be detached before the payment controls are set
// up, since those look at masterSource() to decide whether they are bound or hidden.
void TfmPartneriPangaKontod::build(int partnerId) {
    setWindowTitle(_("Partneri pangakontod"));
    PartnerId = partnerId;
    zq::db::QueryDataSet& ds = m_partners.quPartnPangaKontod();
    // A fixed partner: the list reads that partner's accounts, not the master's.
    if (PartnerId > 0) {
        // Closed before the master is taken away, so that rows read for the previous partner are
        // not carried over into the fixed partner's list.
        ds.close();
        ds.setMasterSource(nullptr);
    }
    DataSource1->setDataSet(&ds);
    btOtsi->hide();
    btPuhasta->hide();
    // The cast is unchecked: the base window must have given Panel1 a QHBoxLayout. The inserts use
    // positions 0 to 5 in order, which puts these widgets ahead of whatever the row already holds.
    auto* row = static_cast<QHBoxLayout*>(Panel1->layout());
    row->insertWidget(0, new QLabel(_("Partner:"), Panel1));
    _lblPartNimi = new QLabel(Panel1);
    _lblPartNimi->setObjectName(QStringLiteral("_lblPartNimi"));
    row->insertWidget(1, _lblPartNimi, 1);
    lblMAKSEBILANSI_KOOD = new QLabel(_("Välismakse maksebilansi kood:"), Panel1);
    dbedMAKSEBILANSI_KOOD = new QLineEdit(Panel1);
    dbedMAKSEBILANSI_KOOD->setObjectName(QStringLiteral("dbedMAKSEBILANSI_KOOD"));
    lblMAKSE_PANGAKULUD = new QLabel(_("Välismakse pangakulud:"), Panel1);
    dbcbMAKSE_PANGAKULUD = new QComboBox(Panel1);
    // The entries match the value list in the bind call below by position, and the codes do not
    // run in display order: the second entry, "Kahasse", goes with "3", "Maksja" with "1" and
    // "Saaja" with "2". Reorder both lists together or a different code is stored.
    dbcbMAKSE_PANGAKULUD->addItems({QString(), _("Kahasse"), _("Maksja"), _("Saaja")});
    row->insertWidget(2, lblMAKSEBILANSI_KOOD);
    row->insertWidget(3, dbedMAKSEBILANSI_KOOD);
    row->insertWidget(4, lblMAKSE_PANGAKULUD);
    row->insertWidget(5, dbcbMAKSE_PANGAKULUD);
    m_controls = std::make_unique<zq::db::DataControls>();
    if (ds.masterSource()) {
        m_controls->bind(dbedMAKSEBILANSI_KOOD, ds.masterSource(), QStringLiteral("MAKSEBILANSI_KOOD"));
        m_controls->bind(dbcbMAKSE_PANGAKULUD, ds.masterSource(), QStringLiteral("MAKSE_PANGAKULUD"),
                         {QString(), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")});
    } else {
        // The two payment settings are columns of the partner row, not of an account. Without a
        // master there is no row to bind them to, so they are hidden together with their labels.
        for (QWidget* w : std::initializer_list<QWidget*>{lblMAKSEBILANSI_KOOD, dbedMAKSEBILANSI_KOOD,
                                                          lblMAKSE_PANGAKULUD, dbcbMAKSE_PANGAKULUD})
            w->hide();
    }
    // Marks the rows whose PKONTO_AKTIIVNE is 0. It is asked about any grid row, so it reads by
    // row number through rowValue and leaves the dataset's cursor where it is. If the query has no
    // such column, no row is marked.
    DBGrid1->setItemDelegate(new TStruckRowsDelegate(
        [&ds](int r) {
            const zq::db::Field* f = ds.findField(QStringLiteral("PKONTO_AKTIIVNE"));
            return f && ds.rowValue(r, *f).toInt() == 0;
        },
        DBGrid1));
}

void TfmPartneriPangaKontod::showEvent(QShowEvent* event) {
    TfmPartnerSubList::showEvent(event);
    zq::db::QueryDataSet& ds = m_partners.quPartnPangaKontod();
    // A fixed partner's name has to be looked up by id, in the window's own transaction when it
    // has one and otherwise in the module's trBaasAndmed. In the other case the master row already
    // holds the name, and an inactive master leaves the label empty.
    if (PartnerId > 0) {
        zq::db::Transaction* tr = GetTransaction() ? GetTransaction() : &m_partners.trBaasAndmed();
        _lblPartNimi->setText(m_partners.GetPartnerNimi(PartnerId, *tr));
    } else if (zq::db::DataSet* master = ds.masterDataSet(); master && master->isActive()) {
        _lblPartNimi->setText(master->value(QStringLiteral("NIMI")).toString());
    }
    // Only mode 0 lets the partner's payment settings be changed; in any other mode they are shown
    // disabled.
    const bool editable = Mode == 0;
    dbedMAKSEBILANSI_KOOD->setEnabled(editable);
    dbcbMAKSE_PANGAKULUD->setEnabled(editable);
}

void TfmPartneriPangaKontod::BuildSelectSQL(QStringList& lines) {
    lines << boundSearchLines(*this, partneriPangaKontodSelect(PartnerId));
}

// An inactive account of a fixed partner cannot be chosen: the list stays.
void TfmPartneriPangaKontod::AcceptChoice() {
    zq::db::DataSet& ds = m_partners.quPartnPangaKontod();
    if (PartnerId > 0 && ds.isActive() && !ds.isEmpty() &&
        ds.fieldByName(QStringLiteral("PKONTO_AKTIIVNE")).asInteger() == 0)
        return;
    TfmPartnerSubList::AcceptChoice();
}

// Posts the master first, so that payment settings typed beside the list are kept when the choice
// is accepted. CancelChoice is the counterpart that drops them.
void TfmPartneriPangaKontod::SetResult() {
    zq::db::DataSet& ds = m_partners.quPartnPangaKontod();
    if (zq::db::DataSet* master = ds.masterDataSet(); master && master->isEditing())
        master->post();
    ResultKey = ds.value(QStringLiteral("PKONTO_ID")).toString().trimmed();
    const QString iban = ds.value(QStringLiteral("IBAN")).toString().trimmed();
    // The IBAN wins over the domestic number. Both are trimmed first, so an IBAN of blanks counts
    // as missing and PKONTO_NR is used.
    ResultKontoNr = iban.isEmpty() ? ds.value(QStringLiteral("PKONTO_NR")).toString().trimmed() : iban;
    ResultPankId = ds.value(QStringLiteral("PANK_ID")).toString();
    ResultPankNimi = ds.value(QStringLiteral("PANGA_NIMI")).toString().trimmed();
    // The separator appears only when both parts exist: number "123" and bank "X" give "123, X",
    // while "123" without a bank gives "123" and a bank without a number gives "X".
    ResultName = ResultKontoNr.isEmpty()    ? ResultPankNimi
                 : ResultPankNimi.isEmpty() ? ResultKontoNr
                                            : ResultKontoNr + QStringLiteral(", ") + ResultPankNimi;
}

// Undoes unposted changes to the partner's payment settings before the base class closes the
// choice.
void TfmPartneriPangaKontod::CancelChoice() {
    if (zq::db::DataSet* master = m_partners.quPartnPangaKontod().masterDataSet();
        master && master->isEditing())
        master->cancel();
    TfmPartnerSubList::CancelChoice();
}

zq::ui::TFormClass TfmPartneriPangaKontod::GetEditFormClass() {
    // The factory captures this list and hands the form the list's own dataset, so the form edits
    // the row the cursor stands on. It must not be called after the list is gone.
    return [this](QWidget* owner) -> QDialog* {
        return new TfmPartneriPangaKonto(owner, Services(), m_partners, &m_partners.quPartnPangaKontod());
    };
}

// With a fixed partner there is no master to tie a new row to, so the partner id is passed on
// explicitly.
void TfmPartneriPangaKontod::AddRecord() {
    if (PartnerId <= 0)
        TfmPartnerSubList::AddRecord();
    else
        AddRecordOfPartner(m_partners.quPartnPangaKontod(), PartnerId);
}

// --- the edit form ----------------------------------------------------------

TfmPartneriPangaKonto::TfmPartneriPangaKonto(QWidget* owner, zq::ui::TWindowServices& services,
                                             zq::partners::TdmPartnerData& partners, zq::db::DataSet* dataSet)
    : TfmDataEditForm(owner, dataSet, false)
    , m_services(services)
    , m_partners(partners) {
    setWindowTitle(_("Partneri pangakonto"));
    auto* form = new QFormLayout(Panel1);
    // Takes both members by reference and fills them, so the object names can be set only after
    // the addRow call that uses it.
    auto withButton = [this](QLineEdit*& edit, QPushButton*& button) {
        edit = new QLineEdit(Panel1);
        return WithChooseButton(Panel1, edit, button);
    };
    form->addRow(_("Pangakonto liik"), withButton(edPK_LIIK_NIMI, btLiik));
    edPK_LIIK_NIMI->setObjectName(QStringLiteral("edPK_LIIK_NIMI"));
    btLiik->setObjectName(QStringLiteral("btLiik"));
    // The kind is shown by name only. It changes through chooseKind, which writes the code and the
    // name together.
    edPK_LIIK_NIMI->setReadOnly(true);
    edPKONTO_NR = new QLineEdit(Panel1);
    edPKONTO_NR->setObjectName(QStringLiteral("edPKONTO_NR"));
    form->addRow(_("Pangakonto nr (BBAN)"), edPKONTO_NR);
    edIBAN = new QLineEdit(Panel1);
    edIBAN->setObjectName(QStringLiteral("edIBAN"));
    form->addRow(_("IBAN"), edIBAN);
    form->addRow(_("Pank"), withButton(edPANGA_NIMI, btPank));
    edPANGA_NIMI->setReadOnly(true);
    edPKONTO_NR_IMP = new QLineEdit(Panel1);
    form->addRow(_("Pangakonto nr impordil / otsingutes"), edPKONTO_NR_IMP);
    edPKONTO_OMANIK_ERI = new QLineEdit(Panel1);
    form->addRow(_("Pangakonto omanik, kui ei ole ise"), edPKONTO_OMANIK_ERI);
    cbPOHIKONTO = new QCheckBox(_("On põhikonto"), Panel1);
    form->addRow(QString(), cbPOHIKONTO);
    cbPKONTO_AKTIIVNE = new QCheckBox(_("On aktiivne (kasutusel)"), Panel1);
    form->addRow(QString(), cbPKONTO_AKTIIVNE);
    m_controls = std::make_unique<zq::db::DataControls>();
    m_controls->bind(edPK_LIIK_NIMI, MainDataSource, QStringLiteral("PK_LIIK_NIMI"));
    m_controls->bind(edPKONTO_NR, MainDataSource, QStringLiteral("PKONTO_NR"));
    m_controls->bind(edIBAN, MainDataSource, QStringLiteral("IBAN"));
    m_controls->bind(edPANGA_NIMI, MainDataSource, QStringLiteral("PANGA_NIMI"));
    m_controls->bind(edPKONTO_NR_IMP, MainDataSource, QStringLiteral("PKONTO_NR_IMP"));
    m_controls->bind(edPKONTO_OMANIK_ERI, MainDataSource, QStringLiteral("PKONTO_OMANIK_ERI"));
    m_controls->bind(cbPOHIKONTO, MainDataSource, QStringLiteral("POHIKONTO"));
    m_controls->bind(cbPKONTO_AKTIIVNE, MainDataSource, QStringLiteral("PKONTO_AKTIIVNE"));
    // Typed in upper case.
    connect(edIBAN, &QLineEdit::textEdited, edIBAN, [this](const QString& t) {
        // textEdited is emitted for typing but not for setText, so the replacement does not call
        // this handler again. setText moves the cursor to the end, hence the saved position:
        // typing "e" in the middle of a number leaves the cursor right after the new "E".
        if (t != t.toUpper()) {
            const int pos = edIBAN->cursorPosition();
            edIBAN->setText(t.toUpper());
            edIBAN->setCursorPosition(pos);
        }
    });
    zq::ui::connectGuarded(btPank, &QPushButton::clicked, this, [this] {
        // The lookup works on the key field PANK_ID, while the read-only box beside the button
        // shows PANGA_NIMI.
        if (zq::db::DataSet* ds = MainDataSource->dataSet())
            m_partners.LookupField(ds->fieldByName(QStringLiteral("PANK_ID")), QString());
    });
    zq::ui::connectGuarded(btLiik, &QPushButton::clicked, this, [this] { chooseKind(); });
}

TfmPartneriPangaKonto::~TfmPartneriPangaKonto() = default;

// The central kind list, positioned on the row's kind; only an administrator
// may change the list itself.
void TfmPartneriPangaKonto::chooseKind() {
    zq::db::DataSet* ds = MainDataSource->dataSet();
    if (!ds)
        return;
    zq::ledger::TdmZQMainData& dm = m_partners.MainData();
    TfmPangaKontoLiigid types(m_services, this);
    types.AfterConstruction();
    zq::db::QueryDataSet& list = dm.classifiers().quPKontoLiigidYld();
    types.SetDataSet(&list);
    types.SetTransaction(&dm.trDefault());
    list.open();
    types.SetMode(dm.IsAdmin() ? kModeEditable : kModeReadOnly);
    list.locate(QStringLiteral("PK_LIIK_KOOD"),
                ds->value(QStringLiteral("PK_LIIK_KOOD")).toString().trimmed(),
                zq::db::LocateOption::CaseInsensitive);
    // Accepting without a key counts as no choice, and the account row is then left untouched.
    const bool chosen = types.exec() == QDialog::Accepted && !types.ResultKey.isEmpty();
    const QString name = types.ResultName;
    // Closed before the early return, so the shared kind list does not stay open on either path.
    list.close();
    if (!chosen)
        return;
    if (!ds->isEditing())
        ds->edit();
    // The code is the stored key and the name is what the bound box displays. Setting the code
    // alone would leave the old kind's name on screen.
    ds->setValue(QStringLiteral("PK_LIIK_KOOD"), types.ResultKey);
    ds->setValue(QStringLiteral("PK_LIIK_NIMI"), name);
}

} // namespace zq::registers
