/*
 * Prints stock documents, saves them as PDF files or previews them, one dataset row at a time. For
 * a row, the description is found by document type, the stored form is chosen by the partner's
 * language, and the form is read and bound to the print data that fill it. TrykiLDok,
 * TrykiLDokudKoik and SalvestaLDokPdf are thin calls into PrintLDokud, which keeps one print data
 * object and the last form between runs. EelvaadeLDok creates print data of its own, so a preview
 * offered in the middle of a run does not reopen the run's data.
 */
#include "posting/print/ldokprint.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/user_dialogs.h"
#include "ledger/doklog/ldoklog.h"
#include "posting/docdesc/dokdescsets.h"
#include "posting/print/fmldokprinterdata.h"
#include "ui/report/datasetsource.h"
#include "ui/report/pdffilter.h"
#include "ui/report/report.h"

#include <QCoreApplication>
#include <QDir>

using zq::util::getUserDialogs;
using zq::util::MessageKind;

namespace zq::posting::print {

namespace {

const QString kViga = QStringLiteral("Viga");

QString text(const zq::db::DataSet& ds, const char* field) {
    return ds.findField(QLatin1String(field)) ? ds.value(QLatin1String(field)).toString().trimmed()
                                              : QString();
}

// A missing column counts as 0. A row without STATE therefore passes the state check in
// PrintLDokud, while one without ARVE_POSTIGA or ARVE_FAKSIGA fails that filter.
int integer(const zq::db::DataSet& ds, const char* field) {
    return ds.findField(QLatin1String(field)) ? ds.value(QLatin1String(field)).toInt() : 0;
}

} // namespace

// The left join keeps documents without a partner; their partner columns are null and read as
// language 0 and as not marked for post or fax. KASUTA_TEIST_KEELT is selected here so that
// printLanguage needs no query for each row.
QString ldokPrintSelect(const QString& where) {
    return QStringLiteral(
               "SELECT H.L_DOK_HEAD_ID, H.DOK_TYYP_KOOD, H.TEH_LIIK_KOOD, H.DOK_NR, H.DOK_TEG_NR, "
               "H.DOK_TEG_NIMI, "
               "H.PART_ID, P.KOOD AS PART_KOOD, COALESCE(P.FULL_NAME, P.NIMI) AS PART_NIMI, H.STATE, "
               "P.ARVE_POSTIGA, P.ARVE_FAKSIGA, P.KASUTA_TEIST_KEELT, P.ISIKU_TYYP AS PART_ISIKU_TYYP, "
               "H.DOK_KUUP "
               "FROM L_DOK_HEAD H LEFT JOIN PARTNER P ON P.PART_ID = H.PART_ID ") +
           where;
}

TLDokPrint::TLDokPrint(LDokPrintServices services)
    : m_s(std::move(services)) {}

TLDokPrint::~TLDokPrint() {
    // The form's sources are the print data's: the form goes first.
    m_form.reset();
    m_data.reset();
}

zq::posting::LDokFullDesc* TLDokPrint::LeiaLDokKirjeldus(const zq::db::DataSet& ds,
                                                         TfmLDokPrinterData* printData, bool* volaDokument) {
    zq::posting::LDokFullDesc* desc =
        m_s.descSets.findStock(text(ds, "DOK_TYYP_KOOD"), text(ds, "TEH_LIIK_KOOD"));
    if (!desc) {
        getUserDialogs().ShowMessage(MessageKind::Error, QStringLiteral("Ei leia dokumendikirjeldust"),
                                     kViga);
        return nullptr;
    }
    // The VAT summary select belongs to the document type, so it is handed over anew for each row,
    // even when the print data are reused.
    zq::ui::LDokForm& form = desc->screenForm();
    if (printData)
        printData->SetKmSql(ldokKmSql(form));
    if (volaDokument)
        *volaDokument = form.expectsReceipt || form.expectsPayment;
    return desc;
}

// The presence of the column decides, not its value: a null KASUTA_TEIST_KEELT in the row gives 0
// without asking PARTNER. The query serves datasets that carry only PART_ID.
int TLDokPrint::printLanguage(const zq::db::DataSet& ds) {
    if (ds.findField(QStringLiteral("KASUTA_TEIST_KEELT")))
        return ds.value(QStringLiteral("KASUTA_TEIST_KEELT")).toInt();
    if (ds.findField(QStringLiteral("PART_ID")) && !ds.value(QStringLiteral("PART_ID")).isNull()) {
        zq::db::Transaction tr(m_s.mainData.GetFirmaBaas(),
                               zq::db::TransactionOptions::readCommittedReadOnly());
        return zq::db::selectValue(
                   tr, QStringLiteral("SELECT KASUTA_TEIST_KEELT FROM PARTNER WHERE PART_ID = :ID"),
                   {{QStringLiteral("ID"), ds.value(QStringLiteral("PART_ID"))}})
            .toInt();
    }
    return 0;
}

std::optional<QByteArray> TLDokPrint::GetLDokTrykiVorm(const zq::db::DataSet& ds,
                                                       zq::posting::LDokFullDesc& desc, int* language) {
    // language receives the language asked for, which need not be that of the form returned, since
    // GetPrintForm may fall back to another. The bytes are returned as a copy, so the caller does
    // not depend on the description's own stream.
    const int lang = printLanguage(ds);
    if (language)
        *language = lang;
    // Read once; the sets' refresh brings a newer stored form.
    if (const QByteArray* stream = desc.GetPrintForm(lang, 0))
        return *stream;
    return std::nullopt;
}

zq::printforms::PrintForm readStoredPrintForm(const QByteArray& stream) {
    return zq::printforms::printFormFromBytes(stream);
}

std::unique_ptr<zq::report::Report> TLDokPrint::loadForm(const QByteArray& stream, TfmLDokPrinterData& data) {
    return loadLDokForm(stream, data, m_s.readForm);
}

QString ldokKmSql(zq::ui::LDokForm& form) {
    const zq::ui::TGridDesc* grid = form.findGrid(QStringLiteral("L_DOK_KM"));
    if (!grid || grid->sqlText.join(QString()).trimmed().isEmpty())
        return {};
    // Joined with line breaks so that the last word of one line and the first of the next stay
    // apart. The placeholder becomes a bound parameter, with a blank before it to keep it off the
    // preceding text: "ID=<#L_DOK_HEAD_ID#>" turns into "ID= :L_DOK_HEAD_ID".
    QString kmSql = grid->sqlText.join(u'\n');
    kmSql.replace(QStringLiteral("<#L_DOK_HEAD_ID#>"), QStringLiteral(" :L_DOK_HEAD_ID"),
                  Qt::CaseInsensitive);
    return kmSql;
}

std::unique_ptr<zq::report::Report> loadLDokForm(const QByteArray& stream, TfmLDokPrinterData& data,
                                                 const PrintFormReader& reader) {
    // An empty reader falls back to the program's own. The report is moved out of the form, while
    // masterDataSet stays usable for choosing the data source. AfterReportLoaded comes last, when
    // the report is bound and has its source.
    zq::printforms::PrintForm form = reader ? reader(stream) : readStoredPrintForm(stream);
    std::unique_ptr<zq::report::Report> report = std::move(form.report);
    data.bindReport(*report);
    if (!form.masterDataSet.isEmpty())
        report->setDataSource(data.source(form.masterDataSet));
    data.AfterReportLoaded(*report);
    return report;
}

void TLDokPrint::AddDokLog(int lDokHeadId, int toiming, const QString& selgitus) {
    // Each entry has a transaction of its own, so in a long run the log of one document does not
    // wait for those after it.
    zq::db::Transaction tr(m_s.mainData.GetFirmaBaas());
    zq::db::inTransaction(tr, [&] {
        zq::ledger::doklog::TLDokLogRow row;
        row.dokId = lDokHeadId;
        row.toiming = toiming;
        row.selgitus = selgitus;
        zq::ledger::doklog::insertLDokLog(tr, row);
    });
}

bool TLDokPrint::ValiArveteKataloog(QString& folder, bool temporary) {
    if (temporary) {
        const QString tmp = QDir::tempPath();
        if (tmp.isEmpty()) {
            getUserDialogs().ShowMessage(
                MessageKind::Error, QStringLiteral("VIGA: Ei saanud ajutiste failide kataloogi."), kViga);
            return false;
        }
        // Callers join the folder and the file name directly, so the separator must be there:
        // "/tmp" becomes "/tmp/".
        folder = tmp.endsWith(u'/') ? tmp : tmp + u'/';
        return true;
    }
    // The user's preferred folder comes first, then the company's document folder, but only as the
    // starting point of the dialog. On a cancelled or empty choice folder is left untouched.
    QString start = m_s.arveteKataloog.trimmed();
    if (start.isEmpty())
        start = m_s.mainData.GetFirmaDokKataloog(false);
    QString chosen;
    if (!m_s.chooseFolder ||
        !m_s.chooseFolder(QStringLiteral("Arvefailide sihtkataloogi valik"), start, chosen) ||
        chosen.isEmpty())
        return false;
    if (!chosen.endsWith(u'\\') && !chosen.endsWith(u'/'))
        chosen += u'/';
    folder = chosen;
    return true;
}

// Returns the number of documents handled, not of copies: one document printed three times and
// also saved counts as 1. The fax and postal filters apply only to a run over all rows, the state
// check to a single row too.
int TLDokPrint::PrintLDokud(zq::db::DataSet& ds, bool allRows, LDokActions actions, bool anyState,
                            bool onlyFax, bool onlyPostal, const QString& fileName, int copies) {
    bool print = int(actions) & int(LDokActions::Print);
    const bool pdf = int(actions) & int(LDokActions::Pdf);
    if (!print && !pdf)
        return 0;
    // A single PDF needs a file name from the caller. Without one nothing is done, not even the
    // printing half of PrintAndPdf.
    if (pdf && !allRows && fileName.isEmpty())
        return 0;
    if (print && copies > 5)
        copies = 5;
    if (print && copies > 0 && !m_s.printCopy)
        throw zq::util::EZQError(QStringLiteral("Printimine pole selles programmis võimalik"));
    QString folder;
    // The folder is asked for once, before any row is read; cancelling ends the whole run,
    // printing included.
    if (pdf && allRows && !ValiArveteKataloog(folder, false))
        return 0;

    // Created once and then reused, because the kept form is bound to this very object. Replacing
    // the print data means dropping m_form as well.
    if (!m_data)
        m_data = std::make_shared<TfmLDokPrinterData>(m_s.mainData);
    TfmLDokPrinterData* data = m_data.get();
    const bool progress = allRows;
    int done = 0;
    // The last form read is kept while the next document uses the same one.
    std::unique_ptr<zq::report::Report>& report = m_form;
    QByteArray& lastStream = m_formStream;
    // Runs on the normal way out and on an exception. Closing the data makes DOKUMENDI_PAIS
    // inactive, so the next run opens them again.
    auto cleanUp = [&] {
        data->Done();
        data->CloseData();
        if (progress)
            getUserDialogs().ProgressFinish();
    };
    try {
        if (allRows) {
            ds.first();
            getUserDialogs().ProgressStart(QString(), ds.recordCount());
            QCoreApplication::processEvents();
        }
        // The print data follow the caller's dataset through this link, which has to stand before
        // OpenData. The loop can then open them once and move from row to row.
        data->dsMaster().setDataSet(&ds);
        data->bindHeadToMaster();
        while (allRows ? !ds.eof() : true) {
            const int recNo = ds.recNo();
            bool pass = true;
            // With both filters set, a row marked for either one passes.
            if (allRows && (onlyFax || onlyPostal))
                pass = (onlyPostal && integer(ds, "ARVE_POSTIGA") == 1) ||
                       (onlyFax && integer(ds, "ARVE_FAKSIGA") == 1);
            if (pass && !anyState && integer(ds, "STATE") != 0)
                pass = false;
            if (pass) {
                zq::posting::LDokFullDesc* desc = LeiaLDokKirjeldus(ds, data);
                std::optional<QByteArray> stream;
                if (desc) {
                    stream = GetLDokTrykiVorm(ds, *desc);
                    if (!stream)
                        getUserDialogs().ShowMessage(MessageKind::Error,
                                                     QStringLiteral("Trükivorm määramata"), kViga);
                }
                if (stream) {
                    if (!data->DOKUMENDI_PAIS().isActive())
                        data->OpenData(0);
                    // The form is read again only when its bytes differ from the last ones. Ten
                    // invoices in a row with the same form cost one read, and a later run can
                    // still use it.
                    if (!report || *stream != lastStream) {
                        report = loadForm(*stream, *data);
                        lastStream = *stream;
                    }
                    const int headId = integer(ds, "L_DOK_HEAD_ID");
                    bool counted = false;
                    // Without a printer the user is offered this document's
                    // preview, and the run prints no further documents.
                    if (print && copies > 0 && !m_s.printer && m_s.readyToPrint &&
                        !m_s.readyToPrint(*report, [this, &ds] { EelvaadeLDok(ds); }))
                        print = false;
                    // Once print has been turned off, later rows still go through the PDF part if
                    // that was asked for too. The log entry is written once per document, after
                    // its last copy, so an exception while printing leaves none.
                    if (print && copies > 0) {
                        for (int i = 0; i < copies; ++i)
                            m_s.printCopy(*report, m_s.printer);
                        AddDokLog(headId, 3, QString());
                        counted = true;
                    }
                    if (pdf) {
                        const QString path = allRows ? folder + m_s.fileNames.GetLDokFailiNimi(
                                                                    ds, QStringLiteral(".pdf"), QString())
                                                     : fileName;
                        if (zq::report::TMyQrPdfExportFilter(path).Export(*report)) {
                            counted = true;
                            if (allRows)
                                AddDokLog(headId, 5, path);
                        }
                    }
                    if (counted)
                        ++done;
                }
            }
            if (!allRows)
                break;
            getUserDialogs().progressStep(1);
            QCoreApplication::processEvents();
            // Progress and event handling can run other code that moves the dataset. The row is
            // put back before next(), as otherwise documents could be skipped or printed twice.
            if (ds.recNo() != recNo) {
                ds.setRecNo(recNo);
                getUserDialogs().ShowMessage(MessageKind::Warning,
                                             QStringLiteral("Ootamatu reanumbri muutus"), kViga);
            }
            ds.next();
        }
    } catch (...) {
        cleanUp();
        throw;
    }
    cleanUp();
    return done;
}

int TLDokPrint::TrykiLDok(zq::db::DataSet& ds, int copies) {
    return PrintLDokud(ds, false, LDokActions::Print, false, false, false, QString(), copies);
}

int TLDokPrint::TrykiLDokudKoik(zq::db::DataSet& ds, int copies, bool onlyPostal, bool onlyFax) {
    // The two filters change places here: this method takes onlyPostal first, PrintLDokud takes
    // onlyFax first. Both are bool, so the compiler would not notice a mix-up.
    return PrintLDokud(ds, true, LDokActions::Print, false, onlyFax, onlyPostal, QString(), copies);
}

int TLDokPrint::SalvestaLDokPdf(zq::db::DataSet& ds, const QString& fileName) {
    // Only a document with STATE 0 is saved, and no log entry is written, since the PDF part logs
    // only runs over all rows.
    return PrintLDokud(ds, false, LDokActions::Pdf, false, false, false, fileName, 0);
}

bool TLDokPrint::EelvaadeLDok(zq::db::DataSet& ds) {
    // Shared, because the preview gets both the report and the data and may keep them after this
    // call returns. Here the data are opened by the head id instead of following the dataset.
    auto data = std::make_shared<TfmLDokPrinterData>(m_s.mainData);
    zq::posting::LDokFullDesc* desc = LeiaLDokKirjeldus(ds, data.get());
    if (!desc)
        return false;
    std::optional<QByteArray> stream = GetLDokTrykiVorm(ds, *desc);
    if (!stream) {
        getUserDialogs().ShowMessage(MessageKind::Error, QStringLiteral("Trükivorm määramata"), kViga);
        return false;
    }
    if (!data->OpenData(integer(ds, "L_DOK_HEAD_ID")))
        return false;
    std::shared_ptr<zq::report::Report> report = loadForm(*stream, *data);
    // Without a preview function the document is still opened and its form read, and the answer is
    // true.
    if (m_s.showPreview)
        m_s.showPreview(report, data);
    return true;
}

} // namespace zq::posting::print
