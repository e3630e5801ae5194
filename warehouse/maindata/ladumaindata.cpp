/*
 * Holds the warehouse datasets and ties them to the open company's transaction, which belongs to
 * the main data module. The datasets are created once and listed in m_dataSets; opening a company
 * attaches them to the transaction, and closing it closes and detaches them. Many field handlers
 * pass their work on to the main module, so both behave alike. The user's agent and the EMTAK
 * setting are loaded by a separate call after the company is open.
 */
#include "warehouse/maindata/ladumaindata.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/text_tools.h"
#include "ledger/maindata/zqmaindata.h"

using namespace zq::util;

namespace zq::warehouse {

TdmLaduMainData::TdmLaduMainData(zq::ledger::TdmZQMainData& dmZQMainData, QObject* owner)
    : QObject(owner)
    , m_dm(dmZQMainData) {
    setObjectName(QStringLiteral("dmLaduMainData"));
    createPartnerDatasets();
    createPartnerFinDataset();
    createPartnerSatelliteDatasets();
    createKaugMyykDatasets();
    createTermsDatasets();
    // Connected after the datasets exist, so the handlers find a full list.
    connect(&m_dm, &zq::maindata::TdmMainData::firmaOpened, this, [this] { firmaOpened(); });
    connect(&m_dm, &zq::maindata::TdmMainData::firmaClosing, this, [this] { firmaClosing(); });
    // A company opened before this object was created sends no further signal, so its opening is
    // caught up here.
    if (m_dm.isFirmaOpen())
        firmaOpened();
}

TdmLaduMainData::~TdmLaduMainData() {
    // Detaches the datasets while the main module's transaction can still be reached, before the
    // members are destroyed.
    firmaClosing();
}

zq::db::Transaction& TdmLaduMainData::trBaasAndmed() {
    return m_dm.trBaasAndmed();
}

// The member owns the dataset and m_dataSets borrows a plain pointer to it. Call this once for
// each member: a second call would free the first dataset while the list still points to it.
zq::db::QueryDataSet& TdmLaduMainData::newDataSet(TDataSetPtr& member, const QString& sql) {
    member = std::make_unique<zq::db::QueryDataSet>();
    member->setSql(sql);
    m_dataSets.push_back(member.get());
    if (m_dm.isFirmaOpen())
        member->setTransaction(&m_dm.trBaasAndmed());
    return *member;
}

zq::db::DataSource& TdmLaduMainData::newDataSource(TSourcePtr& member, zq::db::DataSet& ds) {
    member = std::make_unique<zq::db::DataSource>(&ds);
    return *member;
}

// Attaches the transaction but opens no dataset; that is left to whoever needs the rows.
void TdmLaduMainData::firmaOpened() {
    for (zq::db::QueryDataSet* ds : m_dataSets)
        ds->setTransaction(&m_dm.trBaasAndmed());
}

// The datasets leave the company's transaction before it goes, also when a
// handler refuses to close.
void TdmLaduMainData::firmaClosing() {
    dropKMInfo();
    m_makTInfoList.reset();
    for (zq::db::QueryDataSet* ds : m_dataSets) {
        // One dataset that fails to close must not keep the others attached. The destructor comes
        // through here as well, and an exception leaving a destructor would end the program.
        try {
            ds->close();
        } catch (...) {
        }
        ds->setTransaction(nullptr);
    }
    // Reset so that the next company doesn't start with the agent or the setting of this one.
    KasutajaAgentId = 0;
    KasutajaAgentNimi.clear();
    PartEmtakKohustuslik = false;
}

// --- shared field handlers ----------------------------------------------------

void TdmLaduMainData::OnBoolJahEiGetText(zq::db::Field& field, QString& text, bool displayText) {
    m_dm.OnBoolJahEiGetText(field, text, displayText);
}

void TdmLaduMainData::MyBoolFieldSetText(zq::db::Field& field, const QString& text) {
    m_dm.MyBoolFieldSetText(field, text);
}

void TdmLaduMainData::OnDateFieldSetText(zq::db::Field& field, const QString& text) {
    m_dm.OnDateFieldSetText(field, text);
}

void TdmLaduMainData::OnNumericFieldSetText(zq::db::Field& field, const QString& text) {
    m_dm.OnNumericFieldSetText(field, text);
}

void TdmLaduMainData::OnSetInputTextCheck(zq::db::Field& field, const QString& text) {
    m_dm.OnSetInputTextCheck(field, text);
}

void TdmLaduMainData::OnAsjaNimiSetText(zq::db::Field& field, const QString& text) {
    const QString cleaned = TrimWhitespaceEx(text, true, true, true);
    // Text that is empty after trimming clears the field instead of storing an empty string.
    if (cleaned.isEmpty())
        field.clear();
    else
        field.setAsString(cleaned);
}

void TdmLaduMainData::OnKoodiVeergSetText(zq::db::Field& field, const QString& text) {
    OnAsjaNimiSetText(field, text);
}

void TdmLaduMainData::PostMasterBeforeDetailChange(zq::db::DataSet& detail) {
    m_dm.PostMasterBeforeDetailChange(detail);
}

// Codes outside 1 to 3 give an empty name, so an unknown stored value shows as blank.
QString TdmLaduMainData::MaksePangakuludNimi(int code) {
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

// Searches through MaksePangakuludNimi, so the names are kept in one place: "saaja" gives 2
// whatever its case. 0 means no match and is never a valid code.
int TdmLaduMainData::MaksePangakuludKood(const QString& name) {
    for (int code = 1; code <= 3; ++code)
        if (name.compare(MaksePangakuludNimi(code), Qt::CaseInsensitive) == 0)
            return code;
    return 0;
}

void TdmLaduMainData::OnMAKSE_PANGAKULUDFieldGetText(zq::db::Field& field, QString& text, bool) {
    text = field.isNull() ? QString() : MaksePangakuludNimi(field.asInteger());
}

// A name that is none of the three leaves the stored code as it was.
void TdmLaduMainData::OnMAKSE_PANGAKULUDFieldSetText(zq::db::Field& field, const QString& text) {
    const QString name = text.trimmed();
    if (name.isEmpty()) {
        field.clear();
        return;
    }
    // 0 skips the assignment; " Kahasse " is trimmed first and stores 3.
    if (const int code = MaksePangakuludKood(name))
        field.setAsInteger(code);
}

// The handlers capture this object, so a bound field must not be read or edited through them after
// it is gone.
void TdmLaduMainData::bindBoolJahEi(zq::db::Field& field) {
    field.onGetText = [this](zq::db::Field& f, QString& t, bool d) { OnBoolJahEiGetText(f, t, d); };
    field.onSetText = [this](zq::db::Field& f, const QString& t) { MyBoolFieldSetText(f, t); };
}

void TdmLaduMainData::bindAsjaNimi(zq::db::Field& field) {
    field.onSetText = [this](zq::db::Field& f, const QString& t) { OnAsjaNimiSetText(f, t); };
}

void TdmLaduMainData::bindInputTextCheck(zq::db::Field& field) {
    field.onSetText = [this](zq::db::Field& f, const QString& t) { OnSetInputTextCheck(f, t); };
}

// --- general operations ------------------------------------------------------

int TdmLaduMainData::LookupField(zq::db::Field& field, const QString& text) {
    // Without an installed hook the lookup counts as not found and gives 0.
    return LookupForFieldHook && LookupForFieldHook(field, text) ? 1 : 0;
}

double TdmLaduMainData::EvalNumberText(const QString& text) {
    return zq::maindata::TdmMainData::EvalNumberText(text);
}

QString TdmLaduMainData::NormalizeNumberText(const QString& text) {
    return zq::maindata::TdmMainData::NormalizeNumberText(text);
}

QString TdmLaduMainData::NormalizeDateFilter(const QString& text) {
    return m_dm.NormalizeDateText(text);
}

// Reads the rows afresh with the controls switched off, so they don't follow the short closed
// state. The switch-off needs its matching enableControls on the failing path too, or the controls
// would stay dead after an error; the error itself goes on to the caller.
void TdmLaduMainData::ReopenDataSet(zq::db::DataSet& ds) {
    ds.disableControls();
    try {
        ds.close();
        ds.open();
    } catch (...) {
        ds.enableControls();
        throw;
    }
    ds.enableControls();
}

// --- settings read when a company opens -----------------------------------------

void TdmLaduMainData::LoadKasutajaAgent(bool reopen) {
    zq::db::QueryDataSet& agents = *m_quAgentLU2;
    // With reopen the rows are read again; without it a dataset that is already open is searched
    // as it stands.
    if (reopen && agents.isActive())
        agents.close();
    if (!agents.isActive())
        agents.open();
    // Cleared before the search, so a user without an agent row ends with 0 and an empty name, not
    // with the previous agent.
    KasutajaAgentId = 0;
    KasutajaAgentNimi.clear();
    if (agents.locate(QStringLiteral("SYSNIMI"), m_dm.Kasutaja().UserName)) {
        KasutajaAgentId = agents.fieldByName(QStringLiteral("PART_ID")).asInteger();
        KasutajaAgentNimi = agents.fieldByName(QStringLiteral("NIMI")).asString();
    }
}

void TdmLaduMainData::LoadPartEmtakKohustuslik() {
    // A missing parameter counts as 0, which means not compulsory.
    PartEmtakKohustuslik = m_dm.GetSetupParamInt(QStringLiteral("PART_EMTAK_KOHUSTUSLIK"), 0) > 0;
}

// Needs an open company, as the agent dataset reads through its transaction. The forced reopen
// avoids searching rows read earlier.
void TdmLaduMainData::AfterFinanceFirmaOpened() {
    LoadKasutajaAgent(true);
    LoadPartEmtakKohustuslik();
}

} // namespace zq::warehouse
