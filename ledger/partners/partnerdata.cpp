/*
 * Holds the core of the partner data module: its tie to the open company, the shared field
 * handlers and the settings read per company. The constructor makes the datasets once; the main
 * data module's firmaOpened and firmaClosing signals then put them on the company's transaction
 * and take them off. Closing also resets the agent and EMTAK values, which AfterFinanceFirmaOpened
 * reads again for the next company.
 */
#include "ledger/partners/partnerdata.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/text_tools.h"
#include "ledger/maindata/zqmaindata.h"

using namespace zq::util;

namespace zq::partners {

// The default for a host without a picker: nothing is chosen, so LookupField answers 0.
bool TPartnerDataHost::LookupForField(zq::db::Field&, const QString&) {
    return false;
}

// Both output strings stay as the caller passed them.
bool TPartnerDataHost::AriregNameSearch(const QString&, QString&, QString&) {
    return false;
}

TPickListAnswer TPartnerDataHost::PickList(const TPickListRequest&, QString&) {
    return TPickListAnswer::Cancel;
}

void TdmPartnerData::ForgetCachedMasterData(int kind, const QString& key) {
    const QString trimmed = key.trimmed();
    if (trimmed.isEmpty())
        return;
    // The trimmed key is used, so " 15 " and "15" drop the same cache entry.
    m_dm.masterRecordCaches().forget(kind, trimmed);
}

TdmPartnerData::TdmPartnerData(zq::ledger::TdmZQMainData& dmZQMainData, TPartnerDataHost* host,
                               TPartnerAriregLookup* arireg, QObject* owner)
    : QObject(owner)
    , m_dm(dmZQMainData)
    , m_host(host)
    , m_arireg(arireg)
    , m_companyDataSets(dmZQMainData) {
    setObjectName(QStringLiteral("dmPartnerData"));
    // The datasets are made before the signals are connected and before firmaOpened can run, since
    // that step works on the ones registered in m_companyDataSets.
    createPartnerDatasets();
    createPartnerFinDataset();
    createPartnerSatelliteDatasets();
    connect(&m_dm, &zq::maindata::TdmMainData::firmaOpened, this, [this] { firmaOpened(); });
    connect(&m_dm, &zq::maindata::TdmMainData::firmaClosing, this, [this] { firmaClosing(); });
    // A company opened before this module was made has already sent its signal, so the step is
    // done here directly.
    if (m_dm.isFirmaOpen())
        firmaOpened();
}

TdmPartnerData::~TdmPartnerData() {
    // Takes the datasets off the transaction while they still exist. It may follow a firmaClosing
    // already run by the signal, and the resets can be repeated.
    firmaClosing();
}

zq::db::Transaction& TdmPartnerData::trBaasAndmed() {
    return m_dm.trBaasAndmed();
}

zq::db::QueryDataSet& TdmPartnerData::newDataSet(TDataSetPtr& member, const QString& sql) {
    // Registering in m_companyDataSets is what lets firmaOpened and firmaClosing reach the
    // dataset; one made any other way would miss both.
    return m_companyDataSets.add(member, sql);
}

zq::db::DataSource& TdmPartnerData::newDataSource(TSourcePtr& member, zq::db::DataSet& ds) {
    // The source keeps a pointer to ds, so the dataset has to outlive it. The class declares its
    // sources after their datasets, which destroys the sources first.
    member = std::make_unique<zq::db::DataSource>(&ds);
    return *member;
}

void TdmPartnerData::firmaOpened() {
    m_companyDataSets.companyOpened();
}

// The datasets leave the company's transaction before it goes, also when a
// handler refuses to close.
void TdmPartnerData::firmaClosing() {
    m_companyDataSets.companyClosing();
    // These values belong to the company being closed. Opening the next one does not load them by
    // itself; that takes AfterFinanceFirmaOpened or the two Load methods.
    KasutajaAgentId = 0;
    KasutajaAgentNimi.clear();
    PartEmtakKohustuslik = false;
}

// --- shared field handlers ----------------------------------------------------

void TdmPartnerData::OnBoolJahEiGetText(zq::db::Field& field, QString& text, bool displayText) {
    m_dm.OnBoolJahEiGetText(field, text, displayText);
}

void TdmPartnerData::MyBoolFieldSetText(zq::db::Field& field, const QString& text) {
    m_dm.MyBoolFieldSetText(field, text);
}

void TdmPartnerData::OnDateFieldSetText(zq::db::Field& field, const QString& text) {
    m_dm.OnDateFieldSetText(field, text);
}

void TdmPartnerData::OnNumericFieldSetText(zq::db::Field& field, const QString& text) {
    m_dm.OnNumericFieldSetText(field, text);
}

void TdmPartnerData::OnSetInputTextCheck(zq::db::Field& field, const QString& text) {
    m_dm.OnSetInputTextCheck(field, text);
}

void TdmPartnerData::OnAsjaNimiSetText(zq::db::Field& field, const QString& text) {
    const QString cleaned = TrimWhitespaceEx(text, true, true, true);
    if (cleaned.isEmpty())
        field.clear();
    else
        field.setAsString(cleaned);
}

void TdmPartnerData::OnKoodiVeergSetText(zq::db::Field& field, const QString& text) {
    OnAsjaNimiSetText(field, text);
}

void TdmPartnerData::PostMasterBeforeDetailChange(zq::db::DataSet& detail) {
    m_dm.PostMasterBeforeDetailChange(detail);
}

QString TdmPartnerData::MaksePangakuludNimi(int code) {
    switch (code) {
    case 1:
        return QStringLiteral("Maksja");
    case 2:
        return QStringLiteral("Saaja");
    case 3:
        return QStringLiteral("Kahasse");
    default:
        return {};
    }
}

int TdmPartnerData::MaksePangakuludKood(const QString& name) {
    // Compares with the names from MaksePangakuludNimi, so the texts are kept in one place. Case
    // is ignored: "saaja" gives 2. An empty or unknown name gives 0, which is no valid code.
    for (int code = 1; code <= 3; ++code)
        if (name.compare(MaksePangakuludNimi(code), Qt::CaseInsensitive) == 0)
            return code;
    return 0;
}

// Display and editing get the same name, which the set handler can turn back into its code. A code
// outside 1 to 3 shows as empty text.
void TdmPartnerData::OnMAKSE_PANGAKULUDFieldGetText(zq::db::Field& field, QString& text, bool) {
    text = field.isNull() ? QString() : MaksePangakuludNimi(field.asInteger());
}

// A name that is none of the three leaves the stored code as it was.
void TdmPartnerData::OnMAKSE_PANGAKULUDFieldSetText(zq::db::Field& field, const QString& text) {
    const QString name = text.trimmed();
    if (name.isEmpty()) {
        field.clear();
        return;
    }
    if (const int code = MaksePangakuludKood(name))
        field.setAsInteger(code);
}

// The handlers capture this module, so a bound field, also one of another module, must not call
// them after the module is gone.
void TdmPartnerData::bindBoolJahEi(zq::db::Field& field) {
    field.onGetText = [this](zq::db::Field& f, QString& t, bool d) { OnBoolJahEiGetText(f, t, d); };
    field.onSetText = [this](zq::db::Field& f, const QString& t) { MyBoolFieldSetText(f, t); };
}

void TdmPartnerData::bindAsjaNimi(zq::db::Field& field) {
    field.onSetText = [this](zq::db::Field& f, const QString& t) { OnAsjaNimiSetText(f, t); };
}

void TdmPartnerData::bindInputTextCheck(zq::db::Field& field) {
    field.onSetText = [this](zq::db::Field& f, const QString& t) { OnSetInputTextCheck(f, t); };
}

// --- the field picker ------------------------------------------------------

int TdmPartnerData::LookupField(zq::db::Field& field, const QString& text) {
    return m_host && m_host->LookupForField(field, text) ? 1 : 0;
}

// --- settings read when a company opens -----------------------------------------

void TdmPartnerData::LoadKasutajaAgent(bool reopen) {
    zq::db::QueryDataSet& agents = *m_quAgentLU2;
    // Without reopen an agents list that is already open is searched as it stands, so agents
    // changed since then may be missed.
    if (reopen && agents.isActive())
        agents.close();
    if (!agents.isActive())
        agents.open();
    // Cleared before the search, so a user without an agent of their own ends with id 0 and an
    // empty name, not the previous values.
    KasutajaAgentId = 0;
    KasutajaAgentNimi.clear();
    // A match also moves the current row of quAgentLU2, which is shared with whoever else uses
    // that list.
    if (agents.locate(QStringLiteral("SYSNIMI"), m_dm.Kasutaja().UserName)) {
        KasutajaAgentId = agents.fieldByName(QStringLiteral("PART_ID")).asInteger();
        KasutajaAgentNimi = agents.fieldByName(QStringLiteral("NIMI")).asString();
    }
}

void TdmPartnerData::LoadPartEmtakKohustuslik() {
    // A company without this parameter gets the default 0 and so false; any value above 0 switches
    // it on.
    PartEmtakKohustuslik = m_dm.settings().GetSetupParamInt(QStringLiteral("PART_EMTAK_KOHUSTUSLIK"), 0) > 0;
}

void TdmPartnerData::AfterFinanceFirmaOpened() {
    LoadKasutajaAgent(true);
    LoadPartEmtakKohustuslik();
}

} // namespace zq::partners
