/*
 * Gathers the data of a balance-confirmation form and sends the chosen form to the printer, the
 * preview or a PDF file. The constructor builds the tables and queries, OpenData opens them, and
 * the memory tables are filled after that. The cursor of PARTNERID steers the rest: when it moves,
 * the partner query follows as its detail and both debt tables are filtered anew.
 * ChooseDefaultForm settles on a stored form, VormId and VormOma carry the choice to LoadForm, and
 * Run expects both the open data and that choice.
 */
#include "finance/statements_ui/fmsaldoteatisprinterdata.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "ui/framework/print_or_preview.h"
#include "ui/printforms/printform.h"
#include "ui/report/datasetsource.h"
#include "ui/report/pdffilter.h"
#include "ui/report/preview.h"
#include "ui/report/printing.h"
#include "ui/report/report.h"

#include <QPrinter>

namespace zq::statements {

namespace {

const QString AmountFormat = QStringLiteral("### ### ### ### ##0.00");

// PARTNERID holds ALLKONTO_NR but no PART_ID, so PART_AK_VAST leads from that number to the
// partner row. The parameter bears the name of the master's field, through which the detail query
// gets its value; rename both together.
const char* const kPartnerSql =
    "SELECT P.AADR, P.E_POST, P.EVREGNR, P.FAX, P.JUHT_NIMI, P.JUHT_PERE, P.KMREGNR, P.KOOD, P.NIMI, "
    "P.OMVORM, P.POSTAADR, P.RAAMV_NIMI, P.RAAMV_PERE, P.REGNR, P.TEL, P.TEL2, P.KASUTA_TEIST_KEELT, "
    "P.PREFIKS, P.MARGE, P.WWW, P.FULL_NAME, P.VIITENUMBER, P.ARVE_POSTIGA, P.ARVE_POSTAADR, "
    "P.ARVE_EPOSTIGA, P.ARVE_EPOST, P.ARVE_FAKSIGA, P.ARVE_FAX, P.PART_ID "
    "FROM PARTNER P JOIN PART_AK_VAST V ON V.PART_ID = P.PART_ID WHERE V.ALLKONTO_NR = :ALLKONTO_NR";

// The central contact rows carry the person's name themselves; there is no
// person register in the central database to join.
const char* const kAudiitorSql =
    "SELECT AMET, CAST(NULL AS VARCHAR(255)) AS KOMMENT, ISIK_NIMI, TEL, TEL2, E_POST, FAX FROM PART_KONT "
    "WHERE FIR_KOOD = :FIR_KOOD AND UPPER(AMET) = 'AUDIITOR' ORDER BY PART_KONT_ID";

// Runs unchanged against the central and the company database. The order by name also decides the
// default form, since ChooseDefaultForm falls back to the first row.
const char* const kVormSql =
    "SELECT DOK_KLASS, VORM_ID, VORM_NIMI, VORM_SISU FROM TRYKIVORMID WHERE DOK_KLASS = :DOK_KLASS "
    "ORDER BY VORM_NIMI";

} // namespace

TfmSaldoTeatisPrinterData::TfmSaldoTeatisPrinterData(zq::maindata::TdmMainData& mainData, QObject* parent)
    : TfmBaasPrinterData(mainData, parent) {
    m_partnerid = memTable(QStringLiteral("PARTNERID"));
    m_partnerid->addField(QStringLiteral("ALLKONTO_NR"), zq::db::FieldType::Integer).setRequired(true);
    m_partnerid->addField(QStringLiteral("ALLKONTO_NIMI"), zq::db::FieldType::VarChar, 100);
    m_meieVolg = memTable(QStringLiteral("MEIE_VOLG"));
    setupDebtTable(*m_meieVolg, true);
    m_nendeVolg = memTable(QStringLiteral("NENDE_VOLG"));
    setupDebtTable(*m_nendeVolg, false);
    m_aruParam = memTable(QStringLiteral("ARU_PARAM"));
    m_aruParam->addField(QStringLiteral("ARVESTUS_KUUP"), zq::db::FieldType::Date);
    m_aruParam->addField(QStringLiteral("TAGASTUS_KUUP"), zq::db::FieldType::Date);

    // The memory table must exist before this link, and the link before the query that takes it as
    // its master.
    m_dsPartnerid = std::make_unique<zq::db::DataSource>(m_partnerid);
    m_partner = &addDataSet(QStringLiteral("PARTNER"), trFirma(), QString::fromLatin1(kPartnerSql));
    m_partner->setMasterSource(m_dsPartnerid.get());
    m_audiitor = &addDataSet(QStringLiteral("OMA_FIR_AUDIITOR"), trKesk(), QString::fromLatin1(kAudiitorSql));
    m_vormKesk = &addDataSet(QStringLiteral("quTrykiVormKesk"), trKesk(), QString::fromLatin1(kVormSql));
    m_vormFirma = &addDataSet(QStringLiteral("quTrykiVormFirma"), trFirma(), QString::fromLatin1(kVormSql));
    m_partnerid->afterScroll = [this](zq::db::DataSet&) { PARTNERIDAfterScroll(); };
}

// The scroll handler is detached first, so that no cursor move during closing filters the debt
// tables again. CloseData is called here because a virtual call from the base destructor would no
// longer reach this class's version.
TfmSaldoTeatisPrinterData::~TfmSaldoTeatisPrinterData() {
    m_partnerid->afterScroll = nullptr;
    CloseData();
}

// The table stays owned by m_tables and the returned pointer is only a view of it. Its report
// source gets the same name, which is the name form expressions use, as in
// PARTNERID.ALLKONTO_NIMI.
zq::db::MemDataSet* TfmSaldoTeatisPrinterData::memTable(const QString& name) {
    auto table = std::make_unique<zq::db::MemDataSet>();
    table->setObjectName(name);
    zq::db::MemDataSet* t = table.get();
    m_tables.push_back(std::move(table));
    m_tableSources.push_back(std::make_unique<zq::report::DataSetSource>(*t, name));
    return t;
}

// Both debt tables share one layout and differ only in the sign of SALDO.
void TfmSaldoTeatisPrinterData::setupDebtTable(zq::db::MemDataSet& t, bool meie) {
    t.addField(QStringLiteral("D_SUM_VAL"), zq::db::FieldType::Double).setDisplayFormat(AmountFormat);
    t.addField(QStringLiteral("K_SUM_VAL"), zq::db::FieldType::Double).setDisplayFormat(AmountFormat);
    t.addField(QStringLiteral("VAL_KOOD"), zq::db::FieldType::Char, 3);
    t.addField(QStringLiteral("NIMI"), zq::db::FieldType::VarChar, 50);
    t.addField(QStringLiteral("SALDO"), zq::db::FieldType::Double, 0, zq::db::FieldKind::Calculated)
        .setDisplayFormat(AmountFormat);
    t.addField(QStringLiteral("ALLKONTO_NR"), zq::db::FieldType::Integer).setVisible(false);
    // A debt comes out positive in its own table: with D_SUM_VAL 200 and K_SUM_VAL 500, SALDO is
    // 300 when meie is true and -300 when it is false.
    t.onCalcFields = [meie](zq::db::DataSet& ds) {
        const double d = ds.fieldByName(QStringLiteral("D_SUM_VAL")).asFloat();
        const double k = ds.fieldByName(QStringLiteral("K_SUM_VAL")).asFloat();
        ds.fieldByName(QStringLiteral("SALDO")).setValue(meie ? k - d : d - k);
    };
    // Only the current partner's rows; a new row belongs to it.
    t.onFilterRecord = [this](zq::db::DataSet& ds, bool& accept) {
        // Without a current partner no row passes. The filter takes effect once
        // PARTNERIDAfterScroll switches filtering on.
        accept = m_partnerid->isActive() && !m_partnerid->isEmpty() &&
                 ds.fieldByName(QStringLiteral("ALLKONTO_NR")).asInteger() ==
                     m_partnerid->fieldByName(QStringLiteral("ALLKONTO_NR")).asInteger();
    };
    // Overwrites any ALLKONTO_NR the caller has set, so the partner must be the current row of
    // PARTNERID before its debts are posted.
    t.beforePost = [this](zq::db::DataSet& ds) {
        if (m_partnerid->isActive() && !m_partnerid->isEmpty())
            ds.fieldByName(QStringLiteral("ALLKONTO_NR"))
                .setValue(m_partnerid->value(QStringLiteral("ALLKONTO_NR")));
    };
}

// Returns true or throws; the id matters only to the base class. Transactions start first because
// the queries run in them.
bool TfmSaldoTeatisPrinterData::OpenData(int id) {
    StartTransactions();
    TfmBaasPrinterData::OpenData(id);
    try {
        m_audiitor->setParam(QStringLiteral("FIR_KOOD"), mainData().GetFirKood());
        m_audiitor->open();
        for (zq::db::MemDataSet* t : {m_partnerid, m_meieVolg, m_nendeVolg})
            t->open();
        // Opened after PARTNERID, its master.
        m_partner->open();
        m_aruParam->open();
        for (zq::db::QueryDataSet* q : {m_vormKesk, m_vormFirma}) {
            q->setParam(QStringLiteral("DOK_KLASS"), kDokKlass);
            q->open();
            // All rows are fetched so that CountForms counts the whole lists and not just the rows
            // read so far.
            q->fetchAll();
        }
    } catch (...) {
        // A failure halfway leaves some datasets open; they are closed before the error goes on to
        // the caller.
        CloseData();
        throw;
    }
    return true;
}

// Closes in the reverse order of OpenData, so the partner query goes before its master, and the
// base class's data goes last.
void TfmSaldoTeatisPrinterData::CloseData() {
    for (zq::db::DataSet* d :
         std::initializer_list<zq::db::DataSet*>{m_vormFirma, m_vormKesk, m_aruParam, m_partner, m_nendeVolg,
                                                 m_meieVolg, m_partnerid, m_audiitor})
        d->close();
    TfmBaasPrinterData::CloseData();
}

int TfmSaldoTeatisPrinterData::CountForms() {
    return m_vormKesk->recordCount() + m_vormFirma->recordCount();
}

// All three arguments are both input and result. With formId 7, isOwn true and no company forms,
// the id is dropped, isOwn turns false and the first central form is returned. If the list in
// question is empty, formId comes back as 0 with an empty name.
void TfmSaldoTeatisPrinterData::ChooseDefaultForm(int& formId, bool& isOwn, QString& name) {
    if (formId != 0 && isOwn && m_vormFirma->isEmpty())
        formId = 0;
    if (formId == 0)
        isOwn = !m_vormFirma->isEmpty();
    zq::db::QueryDataSet& list = isOwn ? *m_vormFirma : *m_vormKesk;
    // Moving to the first row beforehand gives the fallback when the remembered id is no longer in
    // the list.
    list.first();
    if (formId != 0)
        list.locate(QStringLiteral("VORM_ID"), formId);
    if (list.isEmpty()) {
        formId = 0;
        name.clear();
        return;
    }
    formId = list.value(QStringLiteral("VORM_ID")).toInt();
    name = list.value(QStringLiteral("VORM_NIMI")).toString().trimmed();
}

// Filtering is switched on here and not at set-up. The explicit refilter is needed because the
// filter's outcome depends on another table's cursor, which the debt tables can't notice by
// themselves.
void TfmSaldoTeatisPrinterData::PARTNERIDAfterScroll() {
    for (zq::db::MemDataSet* t : {m_meieVolg, m_nendeVolg}) {
        // PARTNERID is opened before the debt tables, so a scroll can arrive while they are still
        // closed.
        if (!t->isActive())
            continue;
        t->setFiltered(true);
        t->refilter();
        t->first();
    }
}

// The report receives bare pointers to sources this object owns, so it must not be used after the
// object is gone.
std::unique_ptr<zq::report::Report> TfmSaldoTeatisPrinterData::LoadForm() {
    zq::db::QueryDataSet& list = VormOma ? *m_vormFirma : *m_vormKesk;
    // Ids are looked up only in the list VormOma names, so the two values must be set as a pair.
    if (VormId == 0 || !list.locate(QStringLiteral("VORM_ID"), VormId))
        throw zq::util::EZQError(QStringLiteral("Trükivorm määramata"));
    zq::printforms::PrintForm form =
        zq::printforms::printFormFromBytes(list.fieldByName(QStringLiteral("VORM_SISU")).asBytes());
    std::unique_ptr<zq::report::Report> report = std::move(form.report);
    for (const auto& s : m_tableSources)
        report->addDataSource(s.get());
    bindReport(*report);
    // A form may name its own master dataset; otherwise PARTNERID drives it. The lookup by name
    // comes after the sources are added, as it searches the report's own sources.
    const QString master = form.masterDataSet.isEmpty() ? masterSourceName() : form.masterDataSet;
    if (zq::report::ReportDataSource* s = report->findDataSource(master))
        report->setDataSource(s);
    AfterReportLoaded(*report);
    return report;
}

// The arguments are checked before the form is loaded, so a wrong kind or a blank file name fails
// without any output begun.
void TfmSaldoTeatisPrinterData::Run(int kind, const QString& fileName) {
    if (kind != 1 && kind != 2 && kind != 3)
        throw zq::util::EZQError(QStringLiteral("Ootamatu iPrintOpt"));
    if (kind == 3 && fileName.trimmed().isEmpty())
        throw zq::util::EZQError(QStringLiteral("Failinimi väärtustamata !"));
    std::unique_ptr<zq::report::Report> report = LoadForm();
    // Filling may leave the cursor on a later partner; going to the first row also brings the debt
    // tables to that partner's rows.
    m_partnerid->first();
    switch (kind) {
    case 1: {
        // Without the printer chosen (or any) the preview is offered,
        // which saves the document as a PDF file.
        if (!ReportPrinterDialog1.PrinterName.isEmpty())
            report->setPrinterName(ReportPrinterDialog1.PrinterName);
        if (!zq::ui::ReadyToPrint(*report, [&] { zq::report::ReportPreview::preview(*report); }))
            break;
        QPrinter printer;
        // Applied before the duplex setting below, which thereby overrides whatever the dialog has
        // chosen.
        ReportPrinterDialog1.ApplyTo(printer);
        // Balance confirmations go out one-sided.
        printer.setDuplex(QPrinter::DuplexNone);
        zq::report::PrintReport(*report, &printer);
        break;
    }
    case 2:
        zq::report::ReportPreview::preview(*report);
        break;
    default:
        // Only kind 3 gets here, the others being handled or rejected above. The export reports
        // failure by its result, which is turned into an error here.
        if (!zq::report::TMyQrPdfExportFilter(fileName.trimmed()).Export(*report))
            throw zq::util::EZQError(QStringLiteral("PDF faili ei saanud kirjutada: ") + fileName);
        break;
    }
}

} // namespace zq::statements
