/*
 * Extends the staging list of imported bank statement rows with the work of writing them to the
 * sub-ledger. It adds filters for what is written or needs writing, and buttons that write the
 * current row or all rows. The writing is done by a TPvvReskTransfer, which is made at first use
 * and gets this window as its host. Beneath it lies a reference-counted TdmReskontraKanne, which
 * must outlive the transfer. After a successful write the query runs again, so the list shows the
 * new state.
 */
#include "warehouse/subledger_ui/fmpvvimportresk.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "posting/payments/dmpvvimport.h"
#include "ui/framework/radio_row.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"
#include "warehouse/subledger/dmreskontrakanne.h"
#include "warehouse/subledger/pvvresktransfer.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

using zq::util::_;

namespace zq::subledger {

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    return b;
}

// The warehouse list's captions of the columns the staging list leaves
// under their column names.
const std::pair<const char*, const char*> kReskLabels[] = {
    {"PVV_KUUP", "Väljavõtte kp"},
    {"OMA_PANGA_BIC", "Oma panga BIC"},
    {"PVV_REA_NR", "Rea nr"},
    {"TEHINGU_KUUP", "Tehingu kp"},
    {"MAKSE_KUUP", "Makse kp"},
    {"SUMMA", "Summa"},
    {"TT_SUMMA", "Tehingu summa"},
    {"TT_VALUUTA", "Tehingu valuuta"},
    {"INSTR_SUMMA", "Korralduse summa"},
    {"INSTR_VALUUTA", "Korralduse valuuta"},
    {"OMA_PANGAKONTO", "Oma pangakonto"},
    {"PANGA_VIIDE", "Panga viide"},
    {"PARTNER", "Partner"},
    {"PARTNER_AADR", "Partneri aadress"},
    {"PARTNER_RIIGI_KOOD", "Partneri riik"},
    {"PARTNER_PANK_BIC", "Partneri panga BIC"},
    {"PARTNER_PANGA_KOOD", "Partneri panga kood"},
    {"PARTNER_REGNR_IKOOD", "Partneri reg.nr/isikukood"},
    {"DOK_NR", "Dokumendi nr"},
    {"SELGITUS", "Selgitus"},
    {"KLIENDI_VIIDE", "Viitenumber"},
    {"BTC_DOMAIN", "BTC Domain"},
    {"BTC_FAMILY", "BTC Family"},
    {"BTC_SUBFAMILY", "BTC Subfamily"},
    {"END_TO_END_ID", "End-to-end ID"},
    {"TEH_LIIK_KOOD", "Tehingu liik"},
    {"RES_OPT", "Reskontra liik"},
    {"VAJA_RESKONTRASSE_KANDA", "Vaja reskontrasse"},
    {"VAJA_KONTEERIDA", "Vaja konteerida"},
    {"KANDE_NR", "Kande nr"},
    {"KANTUD_RESKONTRASSE", "Reskontrasse kantud"},
    {"RES_LAEK_ID", "Reskontra makse"},
    {"RES_V_ID", "Reskontra võlg"},
};

} // namespace

TfmPvvImportResk::TfmPvvImportResk(zq::ui::TWindowServices& services, zq::posting::TdmPvvImport& module,
                                   zq::ledger::TdmZQMainData& dm, zq::lookup::TdmOtsija& otsija,
                                   QWidget* owner, int mode)
    : TfmPvvImportBaas(services, module, dm, otsija, owner, mode) {
    setObjectName(QStringLiteral("fmPvvImportResk"));
    rgNaitaReskonteeritus = zq::ui::radioRow(
        nullptr, "rgNaitaReskonteeritus", _("Näita"),
        {_("Kõik"), _("Ainult reskontrasse kandmata"), _("Ainult reskontrasse kantud")}, 1, NaitaItems);
    rgVajaReskonteerida = zq::ui::radioRow(nullptr, "rgVajaReskonteerida", _("Vaja reskontrasse kanda"),
                                           {_("Näita kõik"), _("On vaja"), _("Ei ole vaja")}, 0, VajaItems);
    cbAinultReskontraRead = new QCheckBox(_("Ainult reskontra tehingud"));
    cbAinultReskontraRead->setObjectName(QStringLiteral("cbAinultReskontraRead"));
    cbAinultReskontraRead->setChecked(true);
    addSearchControls({rgNaitaReskonteeritus, rgVajaReskonteerida, cbAinultReskontraRead});
    // The clicked signal comes from the user's click and not from setChecked, so a choice set by
    // code does not start a query. The loop needs both button lists filled, so it stays after the
    // radio rows are made.
    for (QRadioButton* b : NaitaItems + VajaItems)
        zq::ui::connectGuarded(b, &QRadioButton::clicked, this, &TfmPvvImportResk::radioClick);
    zq::ui::connectGuarded(cbAinultReskontraRead, &QCheckBox::clicked, this, &TfmPvvImportResk::radioClick);

    btKannaResk = button(Panel2, "btKannaResk", _("Reskontrasse"), _("Kanna aktiivne rida reskontrasse"));
    btKannaResk->setProperty("tag", 0);
    btKannaReskKoik =
        button(Panel2, "btKannaReskKoik", _("Kõik reskontrasse"), _("Kanna kõik read reskontrasse"));
    btKannaReskKoik->setProperty("tag", 1);
    btMargiVajaReskonteerida =
        button(Panel2, "btMargiVajaReskonteerida", _("&Märgi..."), _("Märgi reskonteerimise vajadus"));
    for (QPushButton* b : {btKannaResk, btKannaReskKoik, btMargiVajaReskonteerida})
        addButton(b);
    zq::ui::connectGuarded(btKannaResk, &QPushButton::clicked, this, [this] { btKannaReskKoikClick(false); });
    zq::ui::connectGuarded(btKannaReskKoik, &QPushButton::clicked, this,
                           [this] { btKannaReskKoikClick(true); });
    zq::ui::connectGuarded(btMargiVajaReskonteerida, &QPushButton::clicked, this,
                           &TfmPvvImportResk::btMargiVajaReskonteeridaClick);

    // The staging module finds payers through the broker and asks the user.
    zq::ledger::TPvvPayerAnswers& answers = *this;
    // Held as a member, so the answers stay connected no longer than the window that gives them
    // lives.
    m_payerAnswers = std::make_unique<zq::ledger::TPvvPayerAnswersScope>(m_module.PayerMatch, answers);
}

// Hands the search straight to the lookup module. Besides the returned value, results come back
// through allkontoNr, allkontoNimi and kasutatud.
int TfmPvvImportResk::FindPvvPartner(const QString& maksja, zq::db::Transaction& tr, int& allkontoNr,
                                     QString& allkontoNimi, int& kasutatud, int akgId) {
    return m_otsija.FindPvvPartner(maksja, tr, allkontoNr, allkontoNimi, kasutatud, akgId);
}

std::optional<zq::util::DialogAnswer> TfmPvvImportResk::AskPvv(const zq::util::DialogQuestion& question) {
    return zq::util::getUserDialogs().Ask(question);
}

std::optional<QString> TfmPvvImportResk::PickPvvAllkonto(const QString& text, zq::db::Transaction& tr,
                                                         const QString& kontoNr, int& allkontoNr) {
    return m_otsija.PickPartnerAllkonto(text, &tr, kontoNr, allkontoNr);
}

TfmPvvImportResk::~TfmPvvImportResk() {
    // The transfer was built on the object behind m_resk, so it goes first, before the reference
    // to that object is given back.
    m_transfer.reset();
    // At the program's end the application frees what it still owns.
    if (m_resk && !QCoreApplication::closingDown())
        m_resk->Release();
}

// The filters are saved along with the base's own controls. A renamed key would no longer find the
// choice a user saved under the old one.
void TfmPvvImportResk::RegisterSaveControls() {
    TfmPvvImportBaas::RegisterSaveControls();
    AddSaveControl(rgNaitaReskonteeritus, QStringLiteral("RESKONTEERITUS"), QStringLiteral("1"));
    AddSaveControl(rgVajaReskonteerida, QStringLiteral("VAJA_RESKONTEERIDA"), QStringLiteral("1"));
    AddSaveControl(cbAinultReskontraRead, QStringLiteral("NAITA_AINULT_RES_TEH"), QStringLiteral("true"));
}

void TfmPvvImportResk::AfterQueryOpen() {
    // Fills in only missing captions, so a label the staging list has already set wins, and a
    // column the query does not return is skipped. The texts are translated here, when the query
    // opens, and not in the table, which is built at program start.
    if (zq::db::DataSet* ds = GetDataSet(); ds && ds->isActive())
        for (const auto& [column, label] : kReskLabels)
            if (zq::db::Field* f = ds->findField(QLatin1String(column)); f && !f->hasDisplayLabel())
                f->setDisplayLabel(_(label));
    // The base fills the sort choice from the labels, so it comes after.
    TfmPvvImportBaas::AfterQueryOpen();
}

// Gives the place of the checked button in the order of the captions passed to radioRow: all, not
// yet written, written. Changing the order of the captions changes what the filter means.
// GetVajaReskonteerida works the same way with all, needed, not needed.
int TfmPvvImportResk::GetNaitaReskonteeritus() {
    return zq::ui::checkedIndex(NaitaItems);
}

int TfmPvvImportResk::GetVajaReskonteerida() {
    return zq::ui::checkedIndex(VajaItems);
}

bool TfmPvvImportResk::AinultReskontraRead() {
    return cbAinultReskontraRead->isChecked();
}

void TfmPvvImportResk::radioClick() {
    // The mark is set before the query starts, so that run already works with the changed
    // conditions.
    MarkSearchChanged();
    RunQuery(false);
}

// Makes the object at the first call and returns the same one afterwards. Its parent is the
// application and not this window, so closing the window does not delete it as a child. The one
// AddRef here is matched by the Release in the destructor.
TdmReskontraKanne& TfmPvvImportResk::GetReskontraKanne() {
    if (!m_resk) {
        m_resk = new TdmReskontraKanne(m_dm.GetFirmaBaas(), zq::util::getUserDialogs(),
                                       QCoreApplication::instance());
        m_resk->AddRef();
    }
    return *m_resk;
}

// Makes the transfer at the first call and keeps it for the window's life, so the current-row and
// all-rows buttons work through the same object. Creating it also creates the TdmReskontraKanne it
// writes with.
TPvvReskTransfer& TfmPvvImportResk::transfer() {
    if (!m_transfer) {
        TPvvReskTransferHost* host = this;
        m_transfer = std::make_unique<TPvvReskTransfer>(m_module, GetReskontraKanne(),
                                                        zq::util::getUserDialogs(), host);
    }
    return *m_transfer;
}

// Returns the chosen partner's id, or -1 when the choice comes back blank: a partId of " 42 "
// gives 42 and an empty one gives -1. Callers must test for -1 before using the number as an id.
// The lookup works in the caller's transaction.
int TfmPvvImportResk::PickPartner(const QString& text, zq::db::Transaction& tr) {
    zq::lookup::TdmOtsija::TPartnerPickArgs args;
    args.text = text;
    args.transaction = &tr;
    const QString id = m_otsija.PickPartner(args).partId.trimmed();
    return id.isEmpty() ? -1 : id.toInt();
}

// Read from the settings at each call and not kept in the window.
QString TfmPvvImportResk::TehLiikKood() {
    return m_dm.settings().GetSetupParamStr(QStringLiteral("LAO_RESK_TEH_LIIK"));
}

// This and the next two methods forward to the transfer, so the first call to one of them may also
// create it.
int TfmPvvImportResk::GetResOpt() {
    return transfer().GetResOpt();
}

bool TfmPvvImportResk::FillReskData(zq::ledger::TReskDataStruct& record) {
    return transfer().FillReskData(record);
}

bool TfmPvvImportResk::KannaRidaReskontrasse() {
    return transfer().KannaRidaReskontrasse();
}

// Serves both write buttons; all chooses between every row and the current one. With no open list
// or no rows it returns before transfer() is called, so nothing is created for an empty list.
void TfmPvvImportResk::btKannaReskKoikClick(bool all) {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    const bool wrote = all ? transfer().KannaKoik() : transfer().KannaAktiivne();
    // The list is read again only when something was written; otherwise it stays as it was.
    if (wrote)
        RunQuery(true);
}

} // namespace zq::subledger
