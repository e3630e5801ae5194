/*
 * Defines three read-only queries on the central database's transaction at construction, opens
 * them in OpenData and closes them in CloseData. Datasets made through addDataSet are kept in
 * m_dataSets with a report source of the same name in m_sources, and bindReport hands those
 * sources to a report. The company and user queries take their key from the main data at the
 * moment they open. StartTransactions and RollbackTransactions frame the reading on both
 * databases, whoever began it.
 */
#include "ui/printdata/fmbaasprinterdata.h"

#include "core/db/field.h"
#include "core/maindata/maindata.h"
#include "ui/printdata/printdatasetsource.h"
#include "ui/printdata/summa_s0nadega_function.h"
#include "ui/report/datasetsource.h"
#include "ui/report/report.h"

using zq::db::QueryDataSet;
using zq::db::Transaction;
using zq::db::TransactionOptions;

namespace zq::printdata {

namespace {

// A stored FIR_KOGUNIMI wins; only NULL falls through to the assembled name. Joining with NULL
// gives NULL in SQL, so each optional part is wrapped together with its space: no PREFIKS, NIMI
// 'Tamm' and OMVORM 'AS' give 'Tamm AS' without a leading blank.
const char* const kOmaFirmaSql =
    "SELECT F.AADR, F.EPOST, F.EVREGNR, F.FAX, F.JUHT_NIMI, F.JUHT_PERE, "
    "F.KMREGNR, F.KMREG_KUUP, F.KMREG_KUSTUT_KUUP, F.PREFIKS, F.NIMI, F.OMVORM, "
    "COALESCE(F.FIR_KOGUNIMI, TRIM(COALESCE(F.PREFIKS || ' ', '') || F.NIMI || COALESCE(' ' || F.OMVORM, "
    "''))) "
    "AS FIR_KOGUNIMI, F.POSTAADR, F.KONTORIAADR, F.REGNR, F.TELEFON, F.WWW, F.FIR_KOOD, "
    "F.MAKSU_VIITENR_YLDINE, F.RIIGI_KOOD, F.KASUTA_TEIST_KEELT, F.FIR_GLN, F.FIR_TELEMA_ID "
    "FROM FIRMAD F WHERE F.FIR_KOOD = :FIR_KOOD";

// The closing blank is needed, as both users of this list append "FROM" directly to it.
const char* const kUserColumns =
    "K.EESNIMI, K.PERENIMI, TRIM(COALESCE(K.EESNIMI, '') || ' ' || COALESCE(K.PERENIMI, '')) AS KOGUNIMI, "
    "K.TEL, K.FAX, K.E_POST, K.ISIKUKOOD ";

} // namespace

TfmBaasPrinterData::TfmBaasPrinterData(zq::maindata::TdmMainData& mainData, QObject* parent)
    : QObject(parent)
    , m_main(mainData)
    , m_trKesk(
          std::make_unique<Transaction>(mainData.GetKeskbaas(), TransactionOptions::readCommittedReadOnly()))
    , m_trFirma(std::make_unique<Transaction>(mainData.GetFirmaBaas(),
                                              TransactionOptions::readCommittedReadOnly())) {
    // Has to happen before a form that calls the function is read, because expressions are parsed
    // during reading.
    registerSummaSonadegaFunction();
    m_omaFirma = &addDataSet(QStringLiteral("OMA_FIRMA"), *m_trKesk, QString::fromLatin1(kOmaFirmaSql));
    // Set as an afterOpen handler so that it looks for the field in the opened result; the field
    // is hidden, not removed.
    m_omaFirma->afterOpen = [](zq::db::DataSet& ds) {
        if (zq::db::Field* f = ds.findField(QStringLiteral("FIR_TELEMA_ID")))
            f->setVisible(false);
    };
    // Reading the code at each open, not once here, lets a module that outlives a change of
    // company print the current one.
    m_omaFirma->beforeOpen = [this](zq::db::DataSet&) {
        m_omaFirma->setParam(QStringLiteral("FIR_KOOD"), m_main.GetFirKood().trimmed());
    };
    m_aktiivneKasutaja = &addDataSet(QStringLiteral("AKTIIVNE_KASUTAJA"), *m_trKesk,
                                     QStringLiteral("SELECT K.KAS_KOOD, ") + QLatin1String(kUserColumns) +
                                         QStringLiteral("FROM KASUTAJAD K WHERE K.KAS_KOOD = :KAS_KOOD"));
    m_aktiivneKasutaja->beforeOpen = [this](zq::db::DataSet&) {
        m_aktiivneKasutaja->setParam(QStringLiteral("KAS_KOOD"), m_main.GetKasKood().trimmed());
    };
    // The author is the database user that made the document.
    m_dokumendiKoostaja =
        &addDataSet(QStringLiteral("DOKUMENDI_KOOSTAJA"), *m_trKesk,
                    QStringLiteral("SELECT ") + QLatin1String(kUserColumns) +
                        QStringLiteral("FROM KASUTAJAD K WHERE K.KASUTAJA = UPPER(:MADE_BY)"));
    // The QObject parent owns these three, so the members are plain pointers.
    m_dsOmaFirma = new zq::db::DataSource(m_omaFirma, this);
    m_dsAktiivneKasutaja = new zq::db::DataSource(m_aktiivneKasutaja, this);
    m_dsDokumendiKoostaja = new zq::db::DataSource(m_dokumendiKoostaja, this);
}

TfmBaasPrinterData::~TfmBaasPrinterData() {
    // The descendants' handlers are gone with them: close without them.
    for (auto& ds : m_dataSets) {
        ds->afterClose = nullptr;
        ds->beforeClose = nullptr;
        ds->afterScroll = nullptr;
    }
    // Last made, first closed: datasets a descendant added go before the base ones.
    for (auto it = m_dataSets.rbegin(); it != m_dataSets.rend(); ++it)
        (*it)->close();
    // The sources refer to the datasets, so they are destroyed first.
    m_sources.clear();
    m_dataSets.clear();
}

QStringList TfmBaasPrinterData::dataSetNames() const {
    QStringList names;
    for (const auto& ds : m_dataSets)
        names << ds->objectName();
    return names;
}

// Case is ignored and the first match wins; addDataSet does not refuse a name already used.
QueryDataSet* TfmBaasPrinterData::findDataSet(const QString& name) const {
    for (const auto& ds : m_dataSets)
        if (ds->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return ds.get();
    return nullptr;
}

QueryDataSet& TfmBaasPrinterData::addDataSet(const QString& name, Transaction& tr, const QString& sql) {
    auto ds = std::make_unique<QueryDataSet>(tr, sql);
    ds->setObjectName(name);
    ds->setReadOnly(true);
    // Taken before the move empties ds. The dataset itself lives on the heap, so this reference
    // stays valid when m_dataSets grows.
    QueryDataSet& ref = *ds;
    m_dataSets.push_back(std::move(ds));
    m_sources.push_back(std::make_unique<PrintDataSetSource>(ref, name));
    return ref;
}

zq::report::DataSetSource* TfmBaasPrinterData::source(const QString& name) const {
    for (const auto& s : m_sources)
        if (s->name().compare(name, Qt::CaseInsensitive) == 0)
            return s.get();
    return nullptr;
}

void TfmBaasPrinterData::bindReport(zq::report::Report& report) {
    for (const auto& s : m_sources)
        report.addDataSource(s.get());
    // A source the report already has is kept. Otherwise the name is looked up among the module's
    // own sources, and an unknown name passes nullptr on.
    if (!report.dataSource() && !masterSourceName().isEmpty())
        report.setDataSource(source(masterSourceName()));
}

void TfmBaasPrinterData::StartTransactions() {
    // Each transaction is tested by itself, so a second call begins nothing new and one may be
    // started here while the other was already running.
    if (!m_trKesk->isActive())
        m_readKesk.emplace(*m_trKesk);
    if (!m_trFirma->isActive())
        m_readFirma.emplace(*m_trFirma);
}

// Ends the reading however it was begun: by StartTransactions or by a
// dataset's open.
void TfmBaasPrinterData::RollbackTransactions() {
    // The rollback is explicit because a transaction begun by a dataset's open has no scope here
    // to end it. The scope is dropped only afterwards, when the transaction is no longer active.
    if (m_trKesk->isActive())
        m_trKesk->rollback();
    m_readKesk.reset();
    if (m_trFirma->isActive())
        m_trFirma->rollback();
    m_readFirma.reset();
}

bool TfmBaasPrinterData::OpenData(int /*id*/) {
    try {
        m_omaFirma->open();
        // Without a logged-in user the dataset stays closed, and its report source then yields
        // empty values.
        if (!m_main.GetKasKood().trimmed().isEmpty())
            m_aktiivneKasutaja->open();
        m_dokumendiKoostaja->open();
    } catch (...) {
        // The qualified name bypasses virtual dispatch: only the base datasets are closed here,
        // and an override of OpenData has to close its own when this throws.
        TfmBaasPrinterData::CloseData();
        throw;
    }
    return true;
}

void TfmBaasPrinterData::AfterReportLoaded(zq::report::Report& report) {
    zq::report::PreviewSettings& p = report.previewSettings();
    p.zoomPercent = 100;
    p.maximized = true;
    p.defaultSaveType = QStringLiteral("PDF");
}

void TfmBaasPrinterData::CloseData() {
    // Reverse of the opening order; AKTIIVNE_KASUTAJA may not have been opened at all.
    m_dokumendiKoostaja->close();
    m_aktiivneKasutaja->close();
    m_omaFirma->close();
}

void TfmBaasPrinterData::Done() {
    // Dispatched virtually, so a descendant's CloseData runs too.
    CloseData();
}

} // namespace zq::printdata
