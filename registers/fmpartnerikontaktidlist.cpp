/*
 * Lists the contact persons of a partner or of one of its locations, and holds the form that edits
 * one of them. The list works in one of two ways, settled in build(): for a fixed partner id, or
 * following the master of the shared contact data set, which may be a partner or a location.
 * BuildSelectSQL(), showEvent(), AddRecord() and the destructor all branch on that choice, so a
 * change to one has to be checked against the others. In the form, UpdateEnabled() keeps the
 * dependent fields in step with their check boxes.
 */
#include "registers/fmpartnerikontaktidlist.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/db/ui/datacontrols.h"
#include "core/util/translation.h"
#include "ledger/partners/partnerdata.h"
#include "registers/register_list.h"
#include "registers/register_list_search.h"
#include "registers/struckrowsdelegate.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

using namespace zq::util;

namespace zq::registers {

TfmPartneriKontaktidList::TfmPartneriKontaktidList(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmPartnerSubList(services, owner) {
    // Id 0 stands for no fixed partner: the rows then follow the data set's master.
    build(0);
}

TfmPartneriKontaktidList::TfmPartneriKontaktidList(zq::ui::TWindowServices& services, QWidget* owner,
                                                   int partnerId, int mode, bool browse,
                                                   zq::db::Transaction* trans)
    : TfmPartnerSubList(services, owner, trans, browse, mode) {
    build(partnerId);
}

// Only a list with a fixed partner took the master source away in build(), so only then is the
// data set, which outlives the window, passed to BindToCurrentPartner().
TfmPartneriKontaktidList::~TfmPartneriKontaktidList() {
    if (PartnerId > 0)
        BindToCurrentPartner(m_partners.quPartKont());
}

void TfmPartneriKontaktidList::build(int partnerId) {
    setWindowTitle(_("Partneri kontaktisikud"));
    PartnerId = partnerId;
    zq::db::QueryDataSet& ds = m_partners.quPartKont();
    if (PartnerId > 0) {
        // Closed first, so that rows read for the earlier master don't stay in a list that is now
        // for another partner. With the master source gone, the id in the statement alone decides
        // the rows.
        ds.close();
        ds.setMasterSource(nullptr);
    } else if (!ds.masterSource()) {
        // Only a missing master is replaced. One already set may be a location list's data set,
        // which BuildSelectSQL() and masterIsLocation() look for.
        ds.setMasterSource(&m_partners.dsPartner());
    }
    DataSource1->setDataSet(&ds);
    auto* row = static_cast<QHBoxLayout*>(Panel1->layout());
    lblPartner = new QLabel(Panel1);
    row->insertWidget(0, lblPartner);
    edNimi = InsertSearchEdit(1, _("Nimi või amet:"), QStringLiteral("edNimi"), 1);
    btAvaIsikPartnerina = new QPushButton(_("Ava"), Panel1);
    btAvaIsikPartnerina->setToolTip(_("Näita isikut partnerite listis"));
    btAvaIsikPartnerina->hide();
    row->addWidget(btAvaIsikPartnerina);
    // Marks contacts whose validity has ended. The end day itself counts as ended: with VALID_TO
    // of today the row is marked, with tomorrow's date it is not, and a row without a date never
    // is. The value is read for the row asked about, not for the current one. The delegate has the
    // grid as its parent, since setItemDelegate() does not take ownership.
    DBGrid1->setItemDelegate(new TStruckRowsDelegate(
        [&ds](int r) {
            const zq::db::Field* f = ds.findField(QStringLiteral("VALID_TO"));
            if (!f)
                return false;
            const QDate to = ds.rowValue(r, *f).toDate();
            return to.isValid() && to <= QDate::currentDate();
        },
        DBGrid1));
}

// Compares the master with the two location data sets by address. No master at all, or a partner
// as master, gives false.
bool TfmPartneriKontaktidList::masterIsLocation() const {
    const zq::db::DataSet* master = m_partners.quPartKont().masterDataSet();
    return master == &m_partners.quPartneriKoht() || master == &m_partners.quPartnerKohtKoond();
}

// Unlike in the location list, the label is written anew at each show and so follows a master that
// has moved. A fixed partner's name is looked up by id. Otherwise it is the master's NIMI, or
// PART_NIMI if that is empty and the master has such a column. A closed or missing master leaves
// the caption without a name.
void TfmPartneriKontaktidList::showEvent(QShowEvent* event) {
    TfmPartnerSubList::showEvent(event);
    QString name;
    if (PartnerId > 0) {
        name = m_partners.GetPartnerNimi(PartnerId, m_partners.trBaasAndmed());
    } else if (zq::db::DataSet* master = m_partners.quPartKont().masterDataSet();
               master && master->isActive()) {
        name = master->value(QStringLiteral("NIMI")).toString();
        if (name.isEmpty() && master->findField(QStringLiteral("PART_NIMI")))
            name = master->value(QStringLiteral("PART_NIMI")).toString();
    }
    lblPartner->setText(_("Partner:") + u' ' + name);
}

void TfmPartneriKontaktidList::RegisterSaveControls() {
    TfmPartnerSubList::RegisterSaveControls();
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
}

// A fixed partner shows the contacts of all its locations. Otherwise the master supplies the
// parameters, and its kind decides whether the location narrows the rows further.
void TfmPartneriKontaktidList::BuildSelectSQL(QStringList& lines) {
    zq::db::QueryDataSet& ds = m_partners.quPartKont();
    QStringList head{zq::partners::TdmPartnerData::PartKontSelect()};
    if (PartnerId > 0) {
        // The program's own number, not typed text.
        head << QStringLiteral("where PART_KONT.PART_ID = ") + QString::number(PartnerId);
    } else {
        head << QStringLiteral("where PART_KONT.PART_ID = :PART_ID");
        // Under a single partner's location list only contacts of that very location are shown.
        // The combined list also has partners without a location: there a null PART_KOHT_ID makes
        // coalesce() give 0, the first half is true, and all the partner's contacts come. With 5
        // the first half is false, and only contacts of location 5 remain.
        if (ds.masterDataSet() == &m_partners.quPartneriKoht())
            head << QStringLiteral(" and PART_KONT.PART_KOHT_ID = :PART_KOHT_ID");
        else if (ds.masterDataSet() == &m_partners.quPartnerKohtKoond())
            head << QStringLiteral(
                " and ( coalesce( :PART_KOHT_ID , 0)=0 or PART_KONT.PART_KOHT_ID = :PART_KOHT_ID )");
    }
    lines << boundSearchLines(*this, partneriKontaktidSelect(head, edNimi->text()));
}

// The key is that of the person, ISIK_ID, not of the contact row, so two contact rows of one
// person give the same result.
void TfmPartneriKontaktidList::SetResult() {
    ResultKey = m_partners.quPartKont().value(QStringLiteral("ISIK_ID")).toString().trimmed();
    ResultName = m_partners.quPartKont().value(QStringLiteral("ISIK_NIMI")).toString();
}

// The returned function captures this list, so it must not be called after the list is gone.
zq::ui::TFormClass TfmPartneriKontaktidList::GetEditFormClass() {
    return [this](QWidget* owner) -> QDialog* {
        return new TfmPartneriKontaktisik(owner, m_partners, &m_partners.quPartKont());
    };
}

// When the list was opened from a location, the contact's location is settled by it and can't be
// changed in the form. The cast gives null for any other kind of form, which is then left alone.
void TfmPartneriKontaktidList::InitEditForm(QDialog* form) {
    if (auto* edit = qobject_cast<TfmPartneriKontaktisik*>(form); edit && masterIsLocation())
        edit->lockLocation();
}

// The base class's way of adding serves a list that follows its master. A fixed partner has no
// master to take the id from, so it is handed over explicitly.
void TfmPartneriKontaktidList::AddRecord() {
    if (PartnerId <= 0)
        TfmPartnerSubList::AddRecord();
    else
        AddRecordOfPartner(m_partners.quPartKont(), PartnerId);
}

// --- the edit form ------------------------------------------------------------

TfmPartneriKontaktisik::TfmPartneriKontaktisik(QWidget* owner, zq::partners::TdmPartnerData& partners,
                                               zq::db::DataSet* dataSet)
    : TfmDataEditForm(owner, dataSet, false)
    , m_partners(partners) {
    setWindowTitle(_("Partneri kontaktisik"));
    m_controls = std::make_unique<zq::db::DataControls>();
    auto* outer = new QHBoxLayout(Panel1);
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    outer->addLayout(left, 1);
    outer->addLayout(right, 1);
    auto edit = [this](QLineEdit*& e, const char* fieldName, EditBinding binding = EditBinding::Text) {
        return BoundEdit(Panel1, *m_controls, MainDataSource, e, fieldName, binding);
    };
    // Makes a check box that stores "1" or "0" and names it after its column, for example
    // "cbIS_SHAREHOLDER". clicked() comes from the user only, not from setChecked(), so values
    // that arrive with another record need the recordChanged connection at the end of the
    // constructor.
    auto check = [this](QCheckBox*& c, const QString& caption, const char* fieldName) {
        c = new QCheckBox(caption, Panel1);
        c->setObjectName(QStringLiteral("cb") + QString::fromLatin1(fieldName));
        m_controls->bind(c, MainDataSource, QString::fromLatin1(fieldName), QStringLiteral("1"),
                         QStringLiteral("0"));
        connect(c, &QCheckBox::clicked, this, [this] { UpdateEnabled(); });
        return c;
    };
    left->addRow(_("Isik:"), WithChooseButton(Panel1, edit(dbedISIK_NIMI, "ISIK_NIMI"), btIsik));
    // The name can't be typed, only chosen with the button beside it, through LookupField(). The
    // location further down works the same way.
    dbedISIK_NIMI->setReadOnly(true);
    left->addRow(_("Amet:"), edit(edAMET, "AMET"));
    left->addRow(QString(), check(cbON_ESINDUSOIGUS, _("On esindusõigus"), "ON_ESINDUSOIGUS"));
    dblcESINDUSE_ALUS = new QComboBox(Panel1);
    dblcESINDUSE_ALUS->setObjectName(QStringLiteral("dblcESINDUSE_ALUS"));
    m_controls->bindLookup(dblcESINDUSE_ALUS, MainDataSource, QStringLiteral("ESINDUSE_ALUS_ID"),
                           &m_partners.dsEsinduseAlusedFir(), QStringLiteral("ESINDUSE_ALUS_ID"),
                           QStringLiteral("ESINDUSE_ALUS_NIMI"));
    attachClearDBLookup(dblcESINDUSE_ALUS);
    left->addRow(_("Esinduse alus:"), dblcESINDUSE_ALUS);
    left->addRow(_("Erisus:"), edit(edESINDUSE_ALUS_MUU, "ESINDUSE_ALUS_MUU"));
    edESINDUSE_ALUS_MUU->setToolTip(_("Muu esinduse alus (erisus)"));
    left->addRow(_("Esindab alates:"), edit(edESINDUS_ALATES, "ESINDUS_ALATES", EditBinding::Date));
    left->addRow(_("Esindab kuni:"), edit(edESINDUS_KUNI, "ESINDUS_KUNI", EditBinding::Date));
    left->addRow(_("Partneri tegevuskoht:"),
                 WithChooseButton(Panel1, edit(dbedPART_KOHT_NIMI, "PART_KOHT_NIMI"), btPartKoht));
    dbedPART_KOHT_NIMI->setReadOnly(true);
    auto* side = new QGroupBox(_("Sidevahendid (partneriga seotud)"), Panel1);
    auto* sideForm = new QFormLayout(side);
    sideForm->addRow(_("Tel:"), edit(edTEL, "TEL"));
    sideForm->addRow(_("Tel2:"), edit(edTEL2, "TEL2"));
    sideForm->addRow(_("E-post:"), edit(edE_POST, "E_POST"));
    left->addRow(side);
    left->addRow(QString(), check(cbON_TELL_OIGUS, _("Võib ostutellimusi teha"), "ON_TELL_OIGUS"));

    right->addRow(QString(), check(cbON_TEGELIK_KASUSAAJA, _("Tegelik kasusaaja"), "ON_TEGELIK_KASUSAAJA"));
    cbON_TEGELIK_KASUSAAJA->setToolTip(_("Täidetakse kui tegelik kasusaaja erineb registriandmetest"));
    // Bound but in no layout, so it has to be hidden or it would lie over the corner of the panel.
    edit(edKASUSAAJA_PROTS, "KASUSAAJA_PROTS")->hide();
    right->addRow(_("Kasusaaja alates:"), edit(edKASUSAAJA_ALATES, "KASUSAAJA_ALATES", EditBinding::Date));
    right->addRow(_("Kasusaaja kuni:"), edit(edKASUSAAJA_KUNI, "KASUSAAJA_KUNI", EditBinding::Date));
    right->addRow(QString(), check(cbIS_SHAREHOLDER, _("Omanik"), "IS_SHAREHOLDER"));
    right->addRow(_("Osaluse %:"), edit(edOSALUSE_PROTS, "OSALUSE_PROTS"));
    right->addRow(_("Omanik alates:"), edit(edOSANIK_ALATES, "OSANIK_ALATES", EditBinding::Date));
    right->addRow(_("Omanik kuni:"), edit(edOSANIK_KUNI, "OSANIK_KUNI", EditBinding::Date));
    mmKOMMENT = new QPlainTextEdit(Panel1);
    m_controls->bind(mmKOMMENT, MainDataSource, QStringLiteral("KOMMENT"));
    right->addRow(_("Komment:"), mmKOMMENT);
    cbREPRESENTATIVE_LEVEL = new QComboBox(Panel1);
    cbREPRESENTATIVE_LEVEL->setObjectName(QStringLiteral("cbREPRESENTATIVE_LEVEL"));
    QStringList levels, levelValues;
    // The order shown is 1, 2, 0, so an entry's position is not its level: the first entry stores
    // "1" and the last "0". Name and value are added in the same pass to keep the two lists in
    // step.
    for (const int level : {1, 2, 0}) {
        levels << zq::partners::TdmPartnerData::GetEsindusoiguseTaseNimi(level);
        levelValues << QString::number(level);
    }
    cbREPRESENTATIVE_LEVEL->addItems(levels);
    m_controls->bind(cbREPRESENTATIVE_LEVEL, MainDataSource, QStringLiteral("REPRESENTATIVE_LEVEL"),
                     levelValues);
    // The level goes to the record at once, so that the right follows it.
    connect(cbREPRESENTATIVE_LEVEL, QOverload<int>::of(&QComboBox::activated), this, [this] {
        zq::ui::runGuarded([this] {
            // UpdateEnabled() looks at the check boxes, not at the level, so the record has to be
            // updated before it runs.
            m_controls->updateRecord();
            UpdateEnabled();
        });
    });
    right->addRow(_("Esindusõiguste tase:"), cbREPRESENTATIVE_LEVEL);
    cbKONTROLLI_TEOSTAM_VIIS = new QComboBox(Panel1);
    cbKONTROLLI_TEOSTAM_VIIS->setToolTip(_("Kontrolli teostamise viis"));
    // Both lists begin with a blank entry for no choice, so position and stored number agree from
    // there on: entry 3 stores "3".
    QStringList ways{QString()}, wayValues{QString()};
    for (int v = 1; v <= 6; ++v) {
        ways << zq::partners::TdmPartnerData::GetKontrolliTeostamViisNimi(v);
        wayValues << QString::number(v);
    }
    cbKONTROLLI_TEOSTAM_VIIS->addItems(ways);
    m_controls->bind(cbKONTROLLI_TEOSTAM_VIIS, MainDataSource, QStringLiteral("KONTROLLI_TEOSTAM_VIIS"),
                     wayValues);
    right->addRow(_("Kontrolli teostam.viis:"), cbKONTROLLI_TEOSTAM_VIIS);
    right->addRow(_("Kehtiv alates:"), edit(edVALID_FROM, "VALID_FROM", EditBinding::Date));
    right->addRow(_("Kehtiv kuni:"), edit(edVALID_TO, "VALID_TO", EditBinding::Date));
    // The validity dates are shown here but can't be typed.
    edVALID_FROM->setReadOnly(true);
    edVALID_TO->setReadOnly(true);

    auto lookup = [this](const char* fieldName) {
        if (zq::db::DataSet* ds = MainDataSource->dataSet())
            m_partners.LookupField(ds->fieldByName(QString::fromLatin1(fieldName)), QString());
    };
    zq::ui::connectGuarded(btIsik, &QPushButton::clicked, this, [lookup] { lookup("ISIK_NIMI"); });
    zq::ui::connectGuarded(btPartKoht, &QPushButton::clicked, this, [lookup] { lookup("PART_KOHT_NIMI"); });
    // Covers changes of the record that don't come from a click on a check box. With the form as
    // the receiver, the connection ends with it, although the data set lives on.
    if (zq::db::DataSet* ds = MainDataSource->dataSet())
        connect(ds, &zq::db::DataSet::recordChanged, this, [this] { UpdateEnabled(); });
    // Sets the first state, without waiting for a signal.
    UpdateEnabled();
}

TfmPartneriKontaktisik::~TfmPartneriKontaktisik() = default;

// Changes only whether the fields can be used; values in disabled fields are not cleared. It must
// not run before the constructor has made the widgets of all three groups.
void TfmPartneriKontaktisik::UpdateEnabled() {
    const bool esindus = cbON_ESINDUSOIGUS->isChecked();
    // The list's type is spelled out because combo boxes and line edits are mixed, and the
    // compiler can't deduce a common pointer type from them.
    for (QWidget* w : std::initializer_list<QWidget*>{dblcESINDUSE_ALUS, edESINDUSE_ALUS_MUU,
                                                      edESINDUS_ALATES, edESINDUS_KUNI})
        w->setEnabled(esindus);
    const bool omanik = cbIS_SHAREHOLDER->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{edOSALUSE_PROTS, edOSANIK_ALATES, edOSANIK_KUNI})
        w->setEnabled(omanik);
    // The way of control belongs to the beneficiary's fields, so it is switched together with the
    // two dates.
    const bool kasusaaja = cbON_TEGELIK_KASUSAAJA->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{edKASUSAAJA_ALATES, edKASUSAAJA_KUNI, cbKONTROLLI_TEOSTAM_VIIS})
        w->setEnabled(kasusaaja);
}

void TfmPartneriKontaktidList::searchName(const QString& text) {
    edNimi->setText(text);
    edNimi->setFocus();
}

// The field is read-only anyway; disabling the button is what stops the choice. Nothing in the
// form enables the pair again, so the lock holds until the form is closed.
void TfmPartneriKontaktisik::lockLocation() {
    dbedPART_KOHT_NIMI->setEnabled(false);
    btPartKoht->setEnabled(false);
}

} // namespace zq::registers
