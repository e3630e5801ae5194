/*
 * Opens the data of payroll documents and sends it through a stored print form to a printer, a
 * preview or a PDF. A descendant supplies the head's SQL and, in its constructor, defines the head
 * before the datasets linked to it. LoeTrykiVorm must have loaded a form before any output; each
 * output then calls OpenData, which narrows the head to one id or to the condition kept by
 * SetDokumendiPais and opens the linked datasets after it.
 */
#include "payroll/calc/palkbaasprinterdata.h"

#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/util/user_dialogs.h"
#include "ui/printforms/printform.h"
#include "ui/printforms/printformstore.h"
#include "ui/report/datasetsource.h"
#include "ui/report/pdffilter.h"
#include "ui/report/report.h"

namespace zq::payroll {

TfmPalkBaasPrinterData::TfmPalkBaasPrinterData(zq::maindata::TdmMainData& mainData, QObject* parent)
    : TfmBaasPrinterData(mainData, parent) {}

TfmPalkBaasPrinterData::~TfmPalkBaasPrinterData() {
    m_report.reset();
}

// Calls the virtual paisSelect(), so it belongs in the descendant's constructor: while the base
// constructor runs, the descendant's override is not yet in effect.
void TfmPalkBaasPrinterData::definePais() {
    m_pais = &addDataSet(QStringLiteral("DOKUMENDI_PAIS"), trFirma(), paisSelect());
    m_dsPais = new zq::db::DataSource(m_pais, this);
    DOKUMENDI_KOOSTAJA().setMasterSource(m_dsPais);
}

// Needs m_dsPais from definePais(); called earlier, it would link the dataset to a null master.
zq::db::QueryDataSet& TfmPalkBaasPrinterData::addLinked(const QString& name, const QString& sql) {
    zq::db::QueryDataSet& ds = addDataSet(name, trFirma(), sql);
    ds.setMasterSource(m_dsPais);
    m_linked.push_back(&ds);
    return ds;
}

void TfmPalkBaasPrinterData::openLinked() {
    for (zq::db::QueryDataSet* linked : m_linked)
        if (!linked->isActive())
            linked->open();
}

QString TfmPalkBaasPrinterData::isikuJaPerioodigaSelect(const QString& tabel,
                                                        std::initializer_list<const char*> veerud) {
    QStringList qualified;
    for (const char* veerg : veerud)
        qualified << tabel + u'.' + QString::fromLatin1(veerg);
    // The period is an inner join, so a document without its period row drops out; the person's
    // tables are left joins, so one without a person still comes, with empty name columns.
    return QStringLiteral("SELECT ") + qualified.join(QStringLiteral(", ")) +
           QStringLiteral(
               ", I.KOGUNIMI AS ISIK_KOGUNIMI, I.E_POST, IK.ISIKUKOOD, P.P_PER_ALGUS, P.P_PER_LOPP, "
               "P.P_PER_NIMI FROM ") +
           tabel + QStringLiteral(" JOIN PALGA_PERIOODID P ON P.P_PER_ID = ") + tabel +
           QStringLiteral(".P_PER_ID LEFT JOIN ISIKUTE_POHI K ON K.I_K_ID = ") + tabel +
           QStringLiteral(".I_K_ID LEFT JOIN ISIKUD_VIEW I ON I.ISIK_ID = K.ISIK_ID LEFT JOIN ISIK IK ON "
                          "IK.ISIK_ID = K.ISIK_ID");
}

bool TfmPalkBaasPrinterData::LoeTrykiVorm(const QString& tehLiik) {
    // Dropping the old form first makes HasForm() false after a failed load, rather than leaving
    // another document kind's form in place.
    m_report.reset();
    StartTransactions();
    zq::printforms::PrintFormStore store(trKesk(), trFirma());
    const std::optional<zq::printforms::StoredPrintForm> stored = store.formForDocument(tehLiik.trimmed(), 0);
    if (!stored || stored->content.isEmpty())
        return false;
    zq::printforms::PrintForm form = zq::printforms::printFormFromBytes(stored->content);
    m_report = std::shared_ptr<zq::report::Report>(std::move(form.report));
    bindReport(*m_report);
    if (!form.masterDataSet.isEmpty())
        m_report->setDataSource(source(form.masterDataSet));
    AfterReportLoaded(*m_report);
    return true;
}

void TfmPalkBaasPrinterData::SetDokumendiPais(const QString& where, const QVariantMap& params) {
    m_where = where.trimmed();
    m_whereParams = params;
}

bool TfmPalkBaasPrinterData::OpenData(int id) {
    StartTransactions();
    m_pais->close();
    // Values of the previous run must go, as the statement set below may have other parameters.
    m_pais->clearParams();
    QString sql = paisSelect();
    // An id above 0 sets the stored condition aside; 0 or less takes the condition, or every
    // document when it is empty, in the order of paisOrder().
    if (id > 0) {
        sql += QStringLiteral(" WHERE ") + paisIdVali() + QStringLiteral(" = :PAIS_ID");
        m_pais->setSql(sql);
        m_pais->setParam(QStringLiteral("PAIS_ID"), id);
    } else {
        if (!m_where.isEmpty())
            sql += QStringLiteral(" WHERE ") + m_where;
        sql += paisOrder();
        m_pais->setSql(sql);
        for (auto it = m_whereParams.cbegin(); it != m_whereParams.cend(); ++it)
            m_pais->setParam(it.key(), it.value());
    }
    m_pais->open();
    // Without a head row the linked datasets and the base's part are not opened.
    if (m_pais->isEmpty()) {
        m_pais->close();
        return false;
    }
    openLinked();
    return TfmBaasPrinterData::OpenData(id);
}

int TfmPalkBaasPrinterData::Tryki(int id, int copies, TPalgaDokTrykk& trykk) {
    if (!m_report)
        return 0;
    // 0 becomes 1 and 5 becomes 3; the result is this adjusted number, or 0 when there is no form
    // or no document.
    copies = std::clamp(copies, 1, 3);
    zq::util::TMyHourGlass hourGlass;
    if (!OpenData(id))
        return 0;
    for (int i = 0; i < copies; ++i)
        trykk.printCopy(*m_report);
    Done();
    return copies;
}

bool TfmPalkBaasPrinterData::Eelvaade(int id, TPalgaDokTrykk& trykk) {
    if (!m_report || !OpenData(id))
        return false;
    trykk.showPreview(m_report);
    return true;
}

bool TfmPalkBaasPrinterData::Ekspordi(int id, zq::report::TMyQrPdfExportFilter& filter) {
    if (!m_report || !OpenData(id))
        return false;
    return filter.Export(*m_report);
}

bool TfmPalkBaasPrinterData::SalvestaPdf(int id, const QString& path) {
    bool done = false;
    {
        // The block ends the filter's life before the result is returned.
        zq::report::TMyQrPdfExportFilter filter(path);
        done = Ekspordi(id, filter);
    }
    return done;
}

// --- calculation cards ------------------------------------------------------

TfmPalgaAkPrinterData::TfmPalgaAkPrinterData(zq::maindata::TdmMainData& mainData, QObject* parent)
    : TfmPalkBaasPrinterData(mainData, parent) {
    definePais();
    // The parameter has the name of the head's id column, which paisSelect() must therefore keep
    // selecting. The left join keeps rows whose pay type is not in TOOTASU_LIIGID_SISE.
    m_read = &addLinked(
        QStringLiteral("DOKUMENDI_READ"),
        QStringLiteral("SELECT R.PALGA_AK_READ_ID, R.TOOTASU_LIIGID_KOOD, L.TOOTASU_LIIGID_NIMI, R.SELGITUS, "
                       "R.KOGUS, R.MAAR, R.SUMMA, R.VAL_KOOD FROM PALGA_AK_READ R "
                       "LEFT JOIN TOOTASU_LIIGID_SISE L ON L.TOOTASU_LIIGID_KOOD = R.TOOTASU_LIIGID_KOOD "
                       "WHERE R.PALGA_AK_HEAD_ID = :PALGA_AK_HEAD_ID ORDER BY R.PALGA_AK_READ_ID"));
    m_kokku = &addLinked(QStringLiteral("KOKKU"),
                         QStringLiteral("SELECT VAL_KOOD, BRUTO, KINNI, NETO FROM PALGA_AK_KOKKU "
                                        "WHERE PALGA_AK_HEAD_ID = :PALGA_AK_HEAD_ID ORDER BY VAL_KOOD"));
}

TfmPalgaAkPrinterData::~TfmPalgaAkPrinterData() = default;

QString TfmPalgaAkPrinterData::paisSelect() const {
    return isikuJaPerioodigaSelect(QStringLiteral("PALGA_AK_HEAD"),
                                   {"PALGA_AK_HEAD_ID", "PALGA_AK_NR", "P_PER_ID", "I_K_ID",
                                    "P_PER_ALGUS_ERI", "P_PER_LOPP_ERI", "VERSIOON", "STATE", "MADE",
                                    "MADE_BY", "KINNITATUD", "KINNITAJA", "LISAKAART", "MAKSTA_KUUP"});
}

QString TfmPalgaAkPrinterData::paisOrder() const {
    // The version comes last, so within a period the versions of one card number follow each
    // other.
    return QStringLiteral(" ORDER BY P.P_PER_ALGUS, PALGA_AK_HEAD.PALGA_AK_NR, PALGA_AK_HEAD.VERSIOON");
}

} // namespace zq::payroll
