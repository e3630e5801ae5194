/*
 * Supplies the stored declaration form with its data and sends it to the printer, a preview or a
 * PDF file. OpenData opens two in-memory tables and reads the form from the database; the caller
 * then appends the parameter row and the administrators' rows, and Run loads, binds and outputs
 * the form. Stored forms find their data by source and field names, so renaming one here breaks
 * the forms that refer to it.
 */
#include "finance/tax_ui/fmmyygimaksudeklarprndata.h"
#include "finance/tax_ui/print_option.h"

#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "ui/printforms/printform.h"
#include "ui/report/datasetsource.h"
#include "ui/report/report.h"

namespace zq::tax {

namespace {

using zq::db::FieldType;

const QString kAmountFormat = QStringLiteral("#,##0.00");

const char* const kVormSql = "select DOK_KLASS, VORM_ID, VORM_NIMI, VORM_SISU \nfrom TRYKIVORMID\n"
                             "WHERE DOK_KLASS = :DOK_KLASS";

} // namespace

TfmMyygiMaksuDeklarPrnData::TfmMyygiMaksuDeklarPrnData(zq::maindata::TdmMainData& mainData, QObject* parent)
    : TfmBaasPrinterData(mainData, parent)
    , m_aruParamTable(std::make_unique<zq::db::MemDataSet>())
    , m_paisTable(std::make_unique<zq::db::MemDataSet>()) {
    // The unique_ptr members own the tables; the plain pointers are shortcuts to them and must not
    // be deleted.
    m_aruParam = m_aruParamTable.get();
    m_aruParam->setObjectName(QStringLiteral("ARU_PARAM"));
    m_aruParam->addField(QStringLiteral("PER_ALGUS"), FieldType::Date);
    m_aruParam->addField(QStringLiteral("PER_LOPP"), FieldType::Date);
    m_aruParam->addField(QStringLiteral("KOOSTAM_AEG"), FieldType::Timestamp);

    m_dokumendiPais = m_paisTable.get();
    m_dokumendiPais->setObjectName(QStringLiteral("DOKUMENDI_PAIS"));
    m_dokumendiPais->addField(QStringLiteral("MM_HALDUR_ID"), FieldType::Integer).setVisible(false);
    m_dokumendiPais->addField(QStringLiteral("MM_HALDUR_NIMI"), FieldType::VarChar, 100);
    for (const char* name : {"KAIVE_KOKKU", "MITTEMAKSUST_KAIVE", "MAKSUST_KAIVE", "MAKSU_SUMMA"}) {
        zq::db::Field& f = m_dokumendiPais->addField(QString::fromLatin1(name), FieldType::Numeric, 18);
        f.setScale(4);
        f.setDisplayFormat(kAmountFormat);
    }
    // The form's sources are named crosswise: the head source carries the
    // report parameters, the row source the administrators' lines.
    m_tableSources.push_back(
        std::make_unique<zq::report::DataSetSource>(*m_aruParam, QStringLiteral("dsDOKUMENDI_PAIS")));
    m_tableSources.push_back(
        std::make_unique<zq::report::DataSetSource>(*m_dokumendiPais, QStringLiteral("dsDOKUMENDI_READ")));
    // The same two tables are offered again under their own names, so a form may refer to either
    // pair.
    m_tableSources.push_back(
        std::make_unique<zq::report::DataSetSource>(*m_aruParam, QStringLiteral("ARU_PARAM")));
    m_tableSources.push_back(
        std::make_unique<zq::report::DataSetSource>(*m_dokumendiPais, QStringLiteral("DOKUMENDI_PAIS")));
    m_vormKesk = &addDataSet(QStringLiteral("quTrykiVormKesk"), trKesk(), QString::fromLatin1(kVormSql));
}

TfmMyygiMaksuDeklarPrnData::~TfmMyygiMaksuDeklarPrnData() {
    // Runs while the two tables still exist, since members are destroyed only after this body.
    CloseData();
}

// If one of the opens in the try block fails, everything is closed again and the error passed on,
// so the result is true or an exception, never false.
bool TfmMyygiMaksuDeklarPrnData::OpenData(int id) {
    StartTransactions();
    TfmBaasPrinterData::OpenData(id);
    try {
        m_dokumendiPais->open();
        m_aruParam->open();
        m_vormKesk->setParam(QStringLiteral("DOK_KLASS"), kDokKlass);
        m_vormKesk->open();
        m_vormKesk->fetchAll();
    } catch (...) {
        CloseData();
        throw;
    }
    return true;
}

// Also reached from a failed OpenData, when perhaps only some of the three datasets were opened.
void TfmMyygiMaksuDeklarPrnData::CloseData() {
    m_aruParam->close();
    m_dokumendiPais->close();
    m_vormKesk->close();
    TfmBaasPrinterData::CloseData();
}

// The check for an active query comes first, so asking before OpenData simply gives false.
bool TfmMyygiMaksuDeklarPrnData::HasForm() {
    return m_vormKesk->isActive() && !m_vormKesk->isEmpty();
}

void TfmMyygiMaksuDeklarPrnData::bindReport(zq::report::Report& report) {
    for (const auto& s : m_tableSources)
        report.addDataSource(s.get());
    TfmBaasPrinterData::bindReport(report);
}

std::unique_ptr<zq::report::Report> TfmMyygiMaksuDeklarPrnData::LoadForm() {
    if (!HasForm())
        throw zq::util::EZQError(QStringLiteral("Trükivorm kirjeldamata !"));
    // With several forms stored for the class, the first row returned is the one used.
    m_vormKesk->first();
    zq::printforms::PrintForm form =
        zq::printforms::printFormFromBytes(m_vormKesk->fieldByName(QStringLiteral("VORM_SISU")).asBytes());
    // Only the report is moved out; form.masterDataSet is still read below.
    std::unique_ptr<zq::report::Report> report = std::move(form.report);
    // Sources must be bound before the master is looked up by name. A form that names no master
    // gets the default one, and a name that is not found leaves the report's data source as it
    // was.
    bindReport(*report);
    const QString master = form.masterDataSet.isEmpty() ? masterSourceName() : form.masterDataSet;
    if (zq::report::ReportDataSource* s = report->findDataSource(master))
        report->setDataSource(s);
    AfterReportLoaded(*report);
    return report;
}

void TfmMyygiMaksuDeklarPrnData::Run(int kind, const QString& fileName) {
    // The print option is checked before the form is loaded.
    checkPrintOption(kind, fileName);
    std::unique_ptr<zq::report::Report> report = LoadForm();
    // The caller's appends left the cursor on the last row; without going back, output could start
    // there.
    m_dokumendiPais->first();
    outputByPrintOption(*report, kind, fileName, ReportPrinterDialog1);
}

} // namespace zq::tax
