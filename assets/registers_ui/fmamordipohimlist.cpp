/*
 * Lets the user search depreciation principles, pick one for a caller and edit one in a form. The
 * search texts shape the SQL and are then bound to it; after opening, the columns get their
 * captions, and SetResult copies the chosen record into the Result fields. The edit form works on
 * the list's own data set and transaction through bound controls. Its formula can be typed or put
 * together from the names in kMuutujad, offered in a popup menu.
 */
#include "assets/registers_ui/fmamordipohimlist.h"

#include "assets/data/pv_registri_otsing.h"
#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "registers/register_list.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using namespace zq::util;

namespace zq::assets {

namespace {

// nimi is the exact text put into the formula and also part of the menu item's object name. vihje
// is null where there is no hint, and is translated only when the menu is built.
struct TMuutuja {
    const char* nimi;
    const char* vihje;
};
// The calculation supplies these values; the last three carry their meaning
// as the item's hint.
constexpr TMuutuja kMuutujad[] = {
    {"AMORDI_MAAR", nullptr},
    {"SOETUSMAKSUMUS", nullptr},
    {"AMORT_SOETUSEKS", nullptr},
    {"AMORT_SOETUS_RESURSS", nullptr},
    {"ARV_AMORT_RAHA", nullptr},
    {"ARV_AMORT_RESURSS", nullptr},
    {"ARV_AMORT_RESURSS_TEG", nullptr},
    {"JAAKVAARTUS", nullptr},
    {"JAAKVAARTUS_RESURSIS", nullptr},
    {"KOGURESURSS", nullptr},
    {"KASULIK_ELUIGA", nullptr},
    {"EELDATAV_JAAK_VAARTUS", nullptr},
    {"RESURSI_KOGUS_PER", nullptr},
    {"PAEVI_AMORDI_PER", "Päevade arv amordiperioodis kokku"},
    {"PAEVI_ARVUTUSES", "Päevade arv arvutatavas (alam)perioodis"},
    {"PAEVI_AASTAS", "Päevade arv arvutatava perioodi aastas"},
};
// Number of menu items above the separator. Counted from 0, EELDATAV_JAAK_VAARTUS is item 11 and
// the last one above it; RESURSI_KOGUS_PER, item 12, is the first below. An entry added to the
// upper part of the table needs this number raised.
constexpr int kEnneEraldajat = 12;

} // namespace

TfmAmordiPohimList::TfmAmordiPohimList(zq::ui::TWindowServices& services, zq::maindata::TdmMainData& dm,
                                       QWidget* owner, zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_dm(dm) {
    setObjectName(QStringLiteral("fmAmordiPohimList"));
    setWindowTitle(_("Amordipõhimõtted"));
    edKood = zq::registers::addSearchEdit(*this, QStringLiteral("edKood"), _("Kood:"), 80);
    edNimi = zq::registers::addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"), 160);
    // The list shows the data set held by companyLists(), not one of its own, so the captions set
    // in AfterQueryOpen land on that shared object.
    DataSource1->setDataSet(&dm.companyLists().quAmordiPohim());
    resize(640, 400);
}

// Takes the same two texts in the same order as BindSearchParams. The two methods must stay in
// step, or the SQL and its bound values would describe different searches.
void TfmAmordiPohimList::BuildSelectSQL(QStringList& lines) {
    lines << amordiPohimOtsing(m_dm.GetDbCollate(m_dm.GetFirmaBaas())).lines(edKood->text(), edNimi->text());
}

void TfmAmordiPohimList::BindSearchParams(zq::db::QueryDataSet& query) {
    TPvRegistriOtsing::bind(query, edKood->text(), edNimi->text());
}

void TfmAmordiPohimList::AfterQueryOpen() {
    const std::pair<const char*, const char*> labels[] = {{"AP_KOOD", "ApKood"},
                                                          {"AP_NIMI", "AmordiPõhimõtteNimi"},
                                                          {"AP_VALEM", "AmordiValem"},
                                                          {"AMORT_TEH_LIIK", "AmordiTehLiik"},
                                                          {"RES_KULU_SISEST", "RessursiKuluSisestatakse"}};
    zq::db::DataSet& ds = m_dm.companyLists().quAmordiPohim();
    // A column that the data set does not have is skipped, since findField gives null for it.
    for (const auto& [field, label] : labels)
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(field)))
            f->setDisplayLabel(_(label));
}

// ResultExtra is cleared even when there is no row, so a flag from an earlier choice cannot
// remain. ResultKey and ResultName keep their values in that case.
void TfmAmordiPohimList::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    ResultExtra.clear();
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    ResultKey = ds->value(QStringLiteral("AP_KOOD")).toString().trimmed();
    ResultName = ds->value(QStringLiteral("AP_NIMI")).toString().trimmed();
    // Keeps an unset flag apart from a zero one: null gives an empty string, 0 gives "0" and 1
    // gives "1".
    const QVariant res = ds->value(QStringLiteral("RES_KULU_SISEST"));
    ResultExtra = res.isNull() ? QString() : QString::number(res.toInt());
}

void TfmAmordiPohimList::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
}

// The returned function captures the list, so it must not be called after the list is gone. The
// data set and transaction are fetched when it is called, not when it is made. If dmOtsija is not
// a TdmOtsija the cast gives null, which the form accepts.
zq::ui::TFormClass TfmAmordiPohimList::GetEditFormClass() {
    return [this](QWidget* owner) -> QDialog* {
        return new TfmAmordiPohimote(
            owner, GetDataSet(), dynamic_cast<zq::lookup::TdmOtsija*>(Services().dmOtsija), GetTransaction());
    };
}

// --- the principle form ------------------------------------------------------------

QStringList TfmAmordiPohimote::valemiMuutujad() {
    // Built from the same table as the popup menu, so both offer the same names in the same order.
    QStringList out;
    for (const TMuutuja& m : kMuutujad)
        out << QString::fromLatin1(m.nimi);
    return out;
}

TfmAmordiPohimote::TfmAmordiPohimote(QWidget* owner, zq::db::DataSet* dataSet, zq::lookup::TdmOtsija* broker,
                                     zq::db::Transaction* trans)
    : TfmDataEditForm(owner, dataSet, false)
    , m_broker(broker)
    , m_trans(trans) {
    setObjectName(QStringLiteral("fmAmordiPohimote"));
    setWindowTitle(_("Amordipõhimote"));
    auto* form = new QFormLayout(Panel1);
    const auto edit = [this](const char* name) {
        auto* e = new QLineEdit(Panel1);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    // Takes the button by reference because it creates the button and stores it in the caller's
    // member. The layout has no parent until addRow takes it.
    const auto withButton = [this](QLineEdit* e, QPushButton*& button, const char* name) {
        auto* line = new QHBoxLayout;
        button = new QPushButton(QStringLiteral("..."), Panel1);
        button->setObjectName(QString::fromLatin1(name));
        // In a dialog a push button is auto-default, so Enter in a text box could press "..."
        // instead.
        button->setAutoDefault(false);
        line->addWidget(e, 1);
        line->addWidget(button);
        return line;
    };
    edAP_KOOD = edit("edAP_KOOD");
    edAP_NIMI = edit("edAP_NIMI");
    edAMORT_TEH_LIIK = edit("edAMORT_TEH_LIIK");
    edAP_VALEM = edit("edAP_VALEM");
    cbRES_KULU_SISEST = new QCheckBox(_("Ressursikulu sisestatamine nõutav"), Panel1);
    cbRES_KULU_SISEST->setObjectName(QStringLiteral("cbRES_KULU_SISEST"));
    form->addRow(_("Kood:"), edAP_KOOD);
    form->addRow(_("Nimi:"), edAP_NIMI);
    form->addRow(_("Amordi tehinguliik:"),
                 withButton(edAMORT_TEH_LIIK, btAMORT_TEH_LIIK, "btAMORT_TEH_LIIK"));
    form->addRow(_("Valem:"), withButton(edAP_VALEM, btValemiOsaValik, "btValemiOsaValik"));
    form->addRow(QString(), cbRES_KULU_SISEST);
    // Without a broker there is nothing to look the transaction kind up with, so the button is
    // disabled.
    btAMORT_TEH_LIIK->setEnabled(m_broker != nullptr);

    pmValemiOsad = new QMenu(this);
    pmValemiOsad->setObjectName(QStringLiteral("pmValemiOsad"));
    int n = 0;
    for (const TMuutuja& m : kMuutujad) {
        // The counter is compared before it is raised, so the separator goes in just ahead of item
        // 12.
        if (n++ == kEnneEraldajat)
            pmValemiOsad->addSeparator();
        QAction* a = pmValemiOsad->addAction(QString::fromLatin1(m.nimi));
        a->setObjectName(QStringLiteral("mnu") + QString::fromLatin1(m.nimi));
        if (m.vihje) {
            a->setToolTip(_(m.vihje));
            a->setStatusTip(_(m.vihje));
        }
        // One handler serves every item; the action's own text tells it which name to insert.
        zq::ui::connectGuarded(a, &QAction::triggered, this, [this, a] { mnuAMORDI_MAARClick(a->text()); });
    }
    // A QMenu does not show its items' tool tips unless told to.
    pmValemiOsad->setToolTipsVisible(true);

    m_controls.bind(edAP_KOOD, MainDataSource, QStringLiteral("AP_KOOD"));
    m_controls.bind(edAP_NIMI, MainDataSource, QStringLiteral("AP_NIMI"));
    m_controls.bind(edAMORT_TEH_LIIK, MainDataSource, QStringLiteral("AMORT_TEH_LIIK"));
    m_controls.bind(edAP_VALEM, MainDataSource, QStringLiteral("AP_VALEM"));
    // The last two texts are the field values the box works with, the same 1 and 0 that SetResult
    // reads as a number.
    m_controls.bind(cbRES_KULU_SISEST, MainDataSource, QStringLiteral("RES_KULU_SISEST"), QStringLiteral("1"),
                    QStringLiteral("0"));
    zq::ui::connectGuarded(btAMORT_TEH_LIIK, &QPushButton::clicked, this,
                           [this] { edAMORT_TEH_LIIKBtnClick(); });
    zq::ui::connectGuarded(btValemiOsaValik, &QPushButton::clicked, this,
                           [this] { btValemiOsaValikClick(); });
}

// Typed text is written to the record before the lookup, so the lookup works on a record that
// matches the form. The record is put into edit mode only if it is not there yet, because the
// broker is handed the field itself to fill.
void TfmAmordiPohimote::edAMORT_TEH_LIIKBtnClick() {
    zq::db::DataSet* ds = MainDataSource->dataSet();
    if (!m_broker || !ds)
        return;
    m_controls.updateRecord();
    if (!ds->isEditing())
        ds->edit();
    m_broker->LookupForField(&ds->fieldByName(QStringLiteral("AMORT_TEH_LIIK")), QString(), true, m_trans);
}

// The point (0, height) is the button's lower left corner, so the menu opens right beneath it: a
// button 24 high with its top at 300 gives 324.
void TfmAmordiPohimote::btValemiOsaValikClick() {
    pmValemiOsad->popup(btValemiOsaValik->mapToGlobal(QPoint(0, btValemiOsaValik->height())));
}

// An action's text may carry an & as shortcut mark, which must not get into the formula:
// "&AMORDI_MAAR" is inserted as "AMORDI_MAAR". With the caret at the end of "JAAKVAARTUS*" the
// result is "JAAKVAARTUS*AMORDI_MAAR".
void TfmAmordiPohimote::mnuAMORDI_MAARClick(const QString& caption) {
    QString name = caption;
    name.remove(u'&');
    zq::db::DataSet* ds = MainDataSource->dataSet();
    // Only a record in browse state is switched to editing; one being edited or inserted is left
    // as it is.
    if (ds && ds->state() == zq::db::DataSetState::Browse)
        ds->edit();
    // The focus goes back to the formula so that the user can type on after the inserted name.
    edAP_VALEM->setFocus();
    // Replaces the selection, or inserts at the caret.
    edAP_VALEM->insert(name);
}

// The controls are written to the record first; otherwise text still held only by a control would
// be left out of the save.
void TfmAmordiPohimote::SaveData() {
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

} // namespace zq::assets
