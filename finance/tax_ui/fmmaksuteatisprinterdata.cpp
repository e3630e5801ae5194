/*
 * Holds the rows of one tax notice in memory tables and runs a stored form over them. The
 * constructor defines the tables, OpenData opens them and reads the forms of the document class,
 * and the caller then fills them by field name. Run loads the first form, binds the tables to it
 * as named sources and sends it to the chosen output. While the form walks the lines, each scroll
 * filters the detail table to the current line's group code, so details must be filled before that
 * filter is applied.
 */
#include "finance/tax_ui/fmmaksuteatisprinterdata.h"
#include "finance/tax_ui/print_option.h"

#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "ui/printforms/printform.h"
#include "ui/report/datasetsource.h"
#include "ui/report/report.h"

namespace zq::tax {

using zq::db::FieldType;
using zq::db::MemDataSet;

namespace {

// The order by VORM_ID matters: LoadForm takes the first row, which is the form with the lowest
// id.
const char* const kVormSql = "select DOK_KLASS, VORM_ID, VORM_NIMI, VORM_SISU from TRYKIVORMID "
                             "WHERE DOK_KLASS = :DOK_KLASS order by VORM_ID";

// Amounts keep four decimals but display two, so 12.3456 is stored in full and shown as 12.35.
void amounts(MemDataSet& t, const QStringList& names) {
    for (const QString& n : names) {
        zq::db::Field& f = t.addField(n, FieldType::Numeric, 18);
        f.setScale(4);
        f.setDisplayFormat(QStringLiteral("#,##0.00"));
    }
}

void texts(MemDataSet& t, const QStringList& names, int size) {
    for (const QString& n : names)
        t.addField(n, FieldType::VarChar, size);
}

// Goes prefix by prefix: KONTO_ and VIIVISE_KONTO_ give KONTO_1 to KONTO_4 and then
// VIIVISE_KONTO_1 to VIIVISE_KONTO_4, eight names in all.
QStringList numbered(std::initializer_list<const char*> prefixes) {
    QStringList out;
    for (const char* p : prefixes)
        for (int i = 1; i <= 4; ++i)
            out << QLatin1String(p) + QString::number(i);
    return out;
}

// Shared by the lines, their details and the payees, so a sum added here appears in these three
// tables alike.
const QStringList kSummad{QStringLiteral("PER_SUMMA"), QStringLiteral("KOKKU_SUMMA"),
                          QStringLiteral("KOKKU_INTR"), QStringLiteral("PEALE_PER_SUMMA"),
                          QStringLiteral("PEALE_PER_INTR")};

} // namespace

// The field names are a contract with the report window, which copies by name: a field renamed
// here simply stays empty in print. Forms reach the tables by the names given to memTable.
TfmMaksuTeatisPrinterData::TfmMaksuTeatisPrinterData(zq::maindata::TdmMainData& mainData, QObject* parent)
    : TfmBaasPrinterData(mainData, parent) {
    m_pais = memTable(QStringLiteral("DOKUMENDI_PAIS"));
    m_pais->addField(QStringLiteral("PER_ALGUS"), FieldType::Date);
    m_pais->addField(QStringLiteral("PER_LOPP"), FieldType::Date);
    m_pais->addField(QStringLiteral("KOOSTAM_AEG"), FieldType::Timestamp);
    texts(*m_pais, {QStringLiteral("NIMI"), QStringLiteral("NIMI_2")}, 100);
    m_pais->addField(QStringLiteral("MAKSUSALDO_KUUP"), FieldType::Date);
    m_pais->addField(QStringLiteral("INTR_KUUP"), FieldType::Date);
    m_pais->addField(QStringLiteral("RIIGI_KOOD"), FieldType::VarChar, 10);
    m_pais->addField(QStringLiteral("NAITA_INTRESS"), FieldType::Integer);
    for (const char* f : {"NAITA_KOKKU_READ", "KASUTA_TEIST_KEELT", "KOOND", "ETTEM_KONTO_JAAK_ARVUTATUD"})
        m_pais->addField(QLatin1String(f), FieldType::SmallInt);
    m_pais->addField(QStringLiteral("ESITUS_VAL_KOOD"), FieldType::VarChar, 3);
    m_pais->addField(QStringLiteral("ETTEM_KONTO_JAAGI_KUUP"), FieldType::Date);
    m_pais->onNewRecord = [this](zq::db::DataSet&) { DOKUMENDI_PAISNewRecord(); };

    const QStringList accounts = numbered({"KONTO_", "VIIVISE_KONTO_"});
    const QStringList ibans = numbered({"IBAN_KONTO_", "VIIVISE_IBAN_"});
    m_read = memTable(QStringLiteral("DOKUMENDI_READ"));
    texts(*m_read, {QStringLiteral("ML_GR_KOOD")}, 10);
    texts(*m_read, {QStringLiteral("KOGUJA_NIMI"), QStringLiteral("ML_GR_NIMI")}, 150);
    amounts(*m_read, kSummad + QStringList{QStringLiteral("MAKSU_JAAK"), QStringLiteral("INTR_JAAK"),
                                           QStringLiteral("ETTEM_KONTO_JAAK")});
    m_read->addField(QStringLiteral("ETTEM_KONTO_JAAK_ARVUTATUD"), FieldType::SmallInt);
    amounts(*m_read, {QStringLiteral("TASUDA")});
    texts(*m_read, {QStringLiteral("MAKSUAEG")}, 50);
    m_read->addField(QStringLiteral("MAKSUAEG_KUUP"), FieldType::Date);
    texts(*m_read, accounts, 30);
    texts(*m_read, {QStringLiteral("MAKSU_VIITENUMBER"), QStringLiteral("VIIVISE_VIITENUMBER")}, 20);
    texts(*m_read, {QStringLiteral("ML_GR_NIMI_2"), QStringLiteral("ML_GR_MK_SELGITUS")}, 150);
    texts(*m_read, ibans, 34);
    m_read->afterScroll = [this](zq::db::DataSet&) { DOKUMENDI_READAfterScroll(); };

    m_detailid = memTable(QStringLiteral("DOKUMENDI_REA_DETAILID"));
    texts(*m_detailid, {QStringLiteral("ML_GR_KOOD"), QStringLiteral("ML_KOOD")}, 10);
    texts(*m_detailid, {QStringLiteral("ML_NIMI")}, 150);
    amounts(*m_detailid, kSummad);
    texts(*m_detailid, {QStringLiteral("ML_NIMI_2")}, 150);
    // The tax kinds of the current line only.
    m_detailid->onFilterRecord = [this](zq::db::DataSet& d, bool& accept) {
        // Reads the current line at the moment of filtering, so the result holds only until m_read
        // moves; the scroll handler therefore refilters.
        accept = d.value(QStringLiteral("ML_GR_KOOD")).toString() ==
                 m_read->value(QStringLiteral("ML_GR_KOOD")).toString();
    };

    m_kokku = memTable(QStringLiteral("DOK_KOKKU_READ"));
    texts(*m_kokku, {QStringLiteral("KOGUJA_NIMI")}, 150);
    amounts(*m_kokku, kSummad + QStringList{QStringLiteral("MAKSU_JAAK"), QStringLiteral("INTR_JAAK"),
                                            QStringLiteral("ETTEM_KONTO_JAAK")});
    m_kokku->addField(QStringLiteral("ETTEM_KONTO_JAAK_ARVUTATUD"), FieldType::SmallInt);
    amounts(*m_kokku, {QStringLiteral("TASUDA")});
    texts(*m_kokku, {QStringLiteral("MAKSUAEG")}, 50);
    m_kokku->fieldByName(QStringLiteral("MAKSUAEG")).setVisible(false);
    texts(*m_kokku, accounts, 30);
    texts(*m_kokku, ibans, 34);
    texts(*m_kokku, {QStringLiteral("MAKSU_VIITENUMBER"), QStringLiteral("VIIVISE_VIITENUMBER")}, 20);

    m_kontod = memTable(QStringLiteral("MAKSUKOGUJA_PANGAKONTOD"));
    texts(*m_kontod,
          {QStringLiteral("KOGUJA_NIMI"), QStringLiteral("PANGA_NIMI"), QStringLiteral("PANGA_JUR_NIMI")},
          150);
    texts(*m_kontod, {QStringLiteral("BIC")}, 15);
    texts(*m_kontod, {QStringLiteral("KONTO"), QStringLiteral("VIIVISE_KONTO")}, 30);
    texts(*m_kontod, {QStringLiteral("IBAN_KONTO"), QStringLiteral("VIIVISE_IBAN")}, 34);
    m_kontod->addField(QStringLiteral("PANK_ID"), FieldType::Integer).setVisible(false);

    m_vormKesk = &addDataSet(QStringLiteral("quTrykiVormKesk"), trKesk(), QString::fromLatin1(kVormSql));
}

// The handler goes first so that closing the lines can't start a refilter. CloseData has to be
// called here, since a virtual call from the base destructor would no longer reach this class's
// version.
TfmMaksuTeatisPrinterData::~TfmMaksuTeatisPrinterData() {
    m_read->afterScroll = nullptr;
    CloseData();
}

// The module owns both the table and its report source; the returned pointer is borrowed and valid
// as long as the module lives. m_tableSources is declared after m_tables, so the sources are
// destroyed before the tables they refer to.
MemDataSet* TfmMaksuTeatisPrinterData::memTable(const QString& name) {
    auto table = std::make_unique<MemDataSet>();
    table->setObjectName(name);
    MemDataSet* t = table.get();
    m_tables.push_back(std::move(table));
    m_tableSources.push_back(std::make_unique<zq::report::DataSetSource>(*t, name));
    return t;
}

// Transactions are started before anything is opened. If a table or the form query fails to open,
// everything is closed again and the error is raised anew; the result is otherwise true.
bool TfmMaksuTeatisPrinterData::OpenData(int id) {
    StartTransactions();
    TfmBaasPrinterData::OpenData(id);
    try {
        for (MemDataSet* t : {m_pais, m_read, m_detailid, m_kokku, m_kontod})
            t->open();
        m_vormKesk->setParam(QStringLiteral("DOK_KLASS"), kDokKlass);
        m_vormKesk->open();
        // All rows are fetched at once because the report window judges by the record count
        // whether a form exists.
        m_vormKesk->fetchAll();
    } catch (...) {
        CloseData();
        throw;
    }
    return true;
}

// Closes in the reverse of the opening order, so the details go before the lines their filter
// reads.
void TfmMaksuTeatisPrinterData::CloseData() {
    // The list type is spelled out because its pointers have two different classes and no common
    // type could be deduced.
    for (zq::db::DataSet* d :
         std::initializer_list<zq::db::DataSet*>{m_vormKesk, m_kontod, m_kokku, m_detailid, m_read, m_pais})
        d->close();
    TfmBaasPrinterData::CloseData();
}

// Presets the second-language choice from the company record. A closed or empty record, or one
// without that field, leaves the header field as it was; a value set after append replaces the
// preset.
void TfmMaksuTeatisPrinterData::DOKUMENDI_PAISNewRecord() {
    zq::db::QueryDataSet& firma = OMA_FIRMA();
    if (firma.isActive() && !firma.isEmpty() && firma.findField(QStringLiteral("KASUTA_TEIST_KEELT")))
        m_pais->setValue(QStringLiteral("KASUTA_TEIST_KEELT"),
                         firma.value(QStringLiteral("KASUTA_TEIST_KEELT")));
}

void TfmMaksuTeatisPrinterData::DOKUMENDI_READAfterScroll() {
    // The lines can scroll while the details are still closed, for instance during opening.
    if (!m_detailid->isActive())
        return;
    m_detailid->setFiltered(true);
    m_detailid->refilter();
    m_detailid->first();
}

// The own tables are added to the base's sources, and this must happen before LoadForm looks up
// the master source by name.
void TfmMaksuTeatisPrinterData::bindReport(zq::report::Report& report) {
    for (const auto& s : m_tableSources)
        report.addDataSource(s.get());
    TfmBaasPrinterData::bindReport(report);
}

std::unique_ptr<zq::report::Report> TfmMaksuTeatisPrinterData::LoadForm() {
    zq::db::QueryDataSet& list = *m_vormKesk;
    list.first();
    // Guards direct callers too; without a row there would be no form content to read.
    if (list.isEmpty())
        throw zq::util::EZQError(QStringLiteral("Trükivorm kirjeldamata !"));
    zq::printforms::PrintForm form =
        zq::printforms::printFormFromBytes(list.fieldByName(QStringLiteral("VORM_SISU")).asBytes());
    std::unique_ptr<zq::report::Report> report = std::move(form.report);
    bindReport(*report);
    // A master named in the form wins; an empty name falls back to DOKUMENDI_READ, which prints
    // one band per notice line. An unknown name leaves the report's data source unchanged.
    const QString master = form.masterDataSet.isEmpty() ? masterSourceName() : form.masterDataSet;
    if (zq::report::ReportDataSource* s = report->findDataSource(master))
        report->setDataSource(s);
    AfterReportLoaded(*report);
    return report;
}

// The options are checked before the form is loaded, so a bad kind or file name costs no work. The
// lines return to the first row just before output, whatever row was current.
void TfmMaksuTeatisPrinterData::Run(int kind, const QString& fileName) {
    checkPrintOption(kind, fileName);
    std::unique_ptr<zq::report::Report> report = LoadForm();
    m_read->first();
    outputByPrintOption(*report, kind, fileName, ReportPrinterDialog1);
}

} // namespace zq::tax
