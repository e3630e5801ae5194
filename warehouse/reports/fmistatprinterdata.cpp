/*
 * Collects the Intrastat report into memory tables of its own and prints, previews or exports it
 * through a stored form. OpenData empties the tables and loads the form lists, Fill copies the
 * period, headers and rows, and RunPrintForm then loads the chosen form and binds the tables to
 * it. As the headers are scrolled the rows are filtered again, so a form sees only those of the
 * current header. ResolveIStatPrintForm needs the lists that OpenData reads.
 */
#include "warehouse/reports/fmistatprinterdata.h"

#include "posting/print/vormitrykk.h"

#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "posting/print/ldokprint.h"
#include "ui/report/datasetsource.h"
#include "ui/report/pdffilter.h"
#include "ui/report/report.h"
#include "warehouse/reports/intrastat.h"

namespace zq::warehouse {

using zq::util::_;

namespace {

const QString kVormSql = QStringLiteral(
    "select DOK_KLASS, VORM_ID, VORM_NIMI, VORM_SISU \nfrom TRYKIVORMID\nWHERE DOK_KLASS = :DOK_KLASS");

void copyStructure(zq::db::MemDataSet& to, zq::db::MemDataSet& from) {
    for (int i = 0; i < from.fieldCount(); ++i) {
        const zq::db::Field& f = *from.field(i);
        zq::db::Field& n = to.addField(f.fieldName(), f.dataType(), f.size());
        n.setDisplayLabel(f.displayLabel());
        n.setDisplayFormat(f.displayFormat());
    }
}

// Goes by the target's field names, so the order of the source's fields does not matter and its
// extra fields are passed over.
void copyRow(zq::db::MemDataSet& to, zq::db::DataSet& from) {
    to.append();
    for (int i = 0; i < to.fieldCount(); ++i) {
        const QString name = to.field(i)->fieldName();
        to.setValue(name, from.value(name));
    }
    to.post();
}

} // namespace

TfmIStatPrinterData::TfmIStatPrinterData(zq::maindata::TdmMainData& mainData,
                                         zq::posting::print::TVormiTrykk* trykk, QObject* parent)
    : TfmBaasPrinterData(mainData, parent)
    , m_trykk(trykk)
    , m_param(std::make_unique<zq::db::MemDataSet>(this))
    , m_pais(std::make_unique<zq::db::MemDataSet>(this))
    , m_read(std::make_unique<zq::db::MemDataSet>(this)) {
    m_param->setObjectName(QStringLiteral("ARU_PARAM"));
    m_param->addField(QStringLiteral("PER_ALGUS"), zq::db::FieldType::Date);
    m_param->addField(QStringLiteral("PER_LOPP"), zq::db::FieldType::Date);
    m_pais->setObjectName(QStringLiteral("DOKUMENDI_PAIS"));
    m_read->setObjectName(QStringLiteral("DOKUMENDI_READ"));
    // The report's own structure, so that a form reads the same fields.
    TIntrastatTables shape;
    copyStructure(*m_pais, shape.tamAruPais());
    copyStructure(*m_read, shape.tamAruanne());
    m_read->onFilterRecord = [this](zq::db::DataSet& row, bool& accept) {
        if (!m_pais->isActive() || m_pais->isEmpty())
            return;
        const QString voog = m_pais->value(QStringLiteral("VOOG")).toString();
        // Flow L compares the row's LAHTE_RIIK with the header's own country, another flow its
        // SIHT_RIIK. Under a header with L and EE, a row with L from EE to FI passes and a row
        // with L from LV does not.
        const QString own =
            row.value(voog == QLatin1String("L") ? QStringLiteral("LAHTE_RIIK") : QStringLiteral("SIHT_RIIK"))
                .toString();
        accept = row.value(QStringLiteral("VOOG")).toString() == voog &&
                 own == m_pais->value(QStringLiteral("OMA_RIIGI_KOOD")).toString();
    };
    m_pais->afterScroll = [this](zq::db::DataSet&) {
        // The filter is off from OpenData until the end of Fill, so a scroll while headers are
        // being added does not refilter the rows.
        if (m_read->isActive() && m_read->isFiltered())
            m_read->refilter();
    };
    m_vormKesk = &addDataSet(QStringLiteral("quTrykiVormKesk"), trKesk(), kVormSql);
    m_vormFirma = &addDataSet(QStringLiteral("quTrykiVormFirma"), trFirma(), kVormSql);
}

TfmIStatPrinterData::~TfmIStatPrinterData() = default;

bool TfmIStatPrinterData::OpenData(int id) {
    StartTransactions();
    TfmBaasPrinterData::OpenData(id);
    for (zq::db::MemDataSet* t : {m_param.get(), m_pais.get(), m_read.get()}) {
        t->close();
        t->open();
    }
    // A filter left on by an earlier Fill would otherwise act on the rows while the next one
    // copies them.
    m_read->setFiltered(false);
    for (zq::db::QueryDataSet* q : {m_vormKesk, m_vormFirma}) {
        q->close();
        q->setParam(QStringLiteral("DOK_KLASS"), kIntrastatFormClass);
        q->open();
        // Both lists are read to the end, as CountPrintForms and ResolveIStatPrintForm go by
        // recordCount.
        q->fetchAll();
    }
    return true;
}

void TfmIStatPrinterData::CloseData() {
    // The rows close before the headers, so a scroll while m_pais closes finds them inactive and
    // skips the refilter.
    for (zq::db::DataSet* d : std::initializer_list<zq::db::DataSet*>{m_read.get(), m_pais.get(),
                                                                      m_param.get(), m_vormKesk, m_vormFirma})
        d->close();
    TfmBaasPrinterData::CloseData();
}

int TfmIStatPrinterData::CountPrintForms() {
    return m_vormKesk->recordCount() + m_vormFirma->recordCount();
}

// Expects OpenData before each call: rows are appended, so a second Fill without it would add them
// again.
void TfmIStatPrinterData::Fill(TIntrastatTables& tables, bool printAll, const QDate& perAlgus,
                               const QDate& perLopp) {
    zq::db::MemDataSet& pais = tables.tamAruPais();
    if (printAll) {
        // The loop moves the caller's own cursor, so its row is remembered and set again
        // afterwards.
        const int current = pais.recNo();
        for (pais.first(); !pais.eof(); pais.next())
            copyRow(*m_pais, pais);
        if (current > 0)
            pais.setRecNo(current);
    } else if (pais.isActive() && !pais.isEmpty()) {
        copyRow(*m_pais, pais);
    }
    zq::db::MemDataSet& ar = tables.tamAruanne();
    ar.disableControls();
    // The whole set of rows is copied even when one header is printed, so the report's own filter
    // is taken off for the loop. The filter of m_read later picks the rows that belong to each
    // header.
    tables.FiltrAktiivne = false;
    ar.refilter();
    for (ar.first(); !ar.eof(); ar.next())
        copyRow(*m_read, ar);
    tables.FiltrAktiivne = true;
    tables.applyHeader();
    ar.enableControls();
    m_param->append();
    if (perAlgus.isValid())
        m_param->setValue(QStringLiteral("PER_ALGUS"), perAlgus);
    if (perLopp.isValid())
        m_param->setValue(QStringLiteral("PER_LOPP"), perLopp);
    m_param->post();
    // The cursor must stand on the first header before the filter goes on, as the filter reads the
    // current header.
    m_pais->first();
    m_read->setFiltered(true);
    m_read->refilter();
}

void TfmIStatPrinterData::bindReport(zq::report::Report& report) {
    // The wrappers are made once and kept in a member, because the report is given plain pointers.
    // A later run binds the same ones.
    if (m_memSources.empty())
        for (zq::db::MemDataSet* t : {m_param.get(), m_pais.get(), m_read.get()})
            m_memSources.push_back(std::make_unique<zq::report::DataSetSource>(*t));
    for (const auto& s : m_memSources)
        report.addDataSource(s.get());
    TfmBaasPrinterData::bindReport(report);
}

bool TfmIStatPrinterData::RunPrintForm(int option, const QString& fileName) {
    // The id is looked up only in the list that VormOma picks, without falling back to the other.
    zq::db::QueryDataSet& forms = VormOma ? *m_vormFirma : *m_vormKesk;
    if (!forms.locate(QStringLiteral("VORM_ID"), VormId))
        throw zq::util::EZQError(_("Trükivorm määramata"));
    if (option == 3 && fileName.trimmed().isEmpty())
        throw zq::util::EZQError(_("Failinimi väärtustamata !"));
    if (option < 1 || option > 3)
        throw zq::util::EZQError(_("Ootamatu iPrintOpt"));
    zq::printforms::PrintForm form =
        zq::posting::print::readStoredPrintForm(forms.value(QStringLiteral("VORM_SISU")).toByteArray());
    std::unique_ptr<zq::report::Report> report = std::move(form.report);
    bindReport(*report);
    report->setDataSource(source(form.masterDataSet.isEmpty() ? masterSourceName() : form.masterDataSet));
    // When source() gives nothing for the master name, the memory tables are searched by that same
    // name. A form that names no master uses DOKUMENDI_PAIS.
    if (!report->dataSource())
        for (const auto& s : m_memSources)
            if (s->name() == (form.masterDataSet.isEmpty() ? masterSourceName() : form.masterDataSet))
                report->setDataSource(s.get());
    AfterReportLoaded(*report);
    switch (option) {
    case 1:
        if (!m_trykk)
            throw zq::util::EZQError(_("Printimine pole selles programmis võimalik"));
        m_trykk->PrintReport(*report);
        break;
    case 2:
        if (!m_trykk)
            throw zq::util::EZQError(_("Eelvaade pole selles programmis võimalik"));
        m_trykk->PreviewReport(*report);
        break;
    default: {
        zq::report::TMyQrPdfExportFilter filter(fileName);
        if (!filter.Export(*report))
            throw zq::util::EZQError(_("PDF faili ei õnnestunud koostada"));
    }
    }
    return true;
}

void ResolveIStatPrintForm(TfmIStatPrinterData& data, int& vormId, bool& vormOma, QString& vormNimi) {
    const bool hasOwn = data.quTrykiVormFirma().recordCount() > 0;
    // Id 7 marked as own, with no own forms, becomes 0, which then turns to the central list and
    // ends on its first form. With own forms but no 7 among them, the first own form is taken.
    if (vormId > 0 && vormOma && !hasOwn)
        vormId = 0;
    if (vormId == 0)
        vormOma = hasOwn;
    zq::db::QueryDataSet& forms = vormOma ? data.quTrykiVormFirma() : data.quTrykiVormKesk();
    if (forms.isEmpty()) {
        vormId = 0;
        vormNimi.clear();
        return;
    }
    if (vormId <= 0 || !forms.locate(QStringLiteral("VORM_ID"), vormId))
        forms.first();
    vormId = forms.value(QStringLiteral("VORM_ID")).toInt();
    vormNimi = forms.value(QStringLiteral("VORM_NIMI")).toString().trimmed();
}

} // namespace zq::warehouse
