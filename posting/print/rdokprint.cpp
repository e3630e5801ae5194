/*
 * Prints, previews or saves as PDF one cash document given by its head id. The three public
 * actions start with prepare, which opens fresh print data, picks the form by the partner's
 * language and binds it. Nothing is kept between calls: printing and saving release the report and
 * then finish the data, while a preview hands both over to the window side.
 */
#include "posting/print/rdokprint.h"

#include "core/util/error.h"
#include "core/util/user_dialogs.h"
#include "posting/print/fmrdokprinterdata.h"
#include "ui/report/datasetsource.h"
#include "ui/report/pdffilter.h"
#include "ui/report/report.h"

using zq::util::getUserDialogs;
using zq::util::MessageKind;

namespace zq::posting::print {

TRDokPrint::TRDokPrint(RDokPrintServices services)
    : m_s(std::move(services)) {}

TRDokPrint::~TRDokPrint() = default;

std::optional<QByteArray> TRDokPrint::GetRDokTrykiVorm(zq::posting::RDokFullDesc& desc, int language) {
    // Loads a form's content on first need. A form that is defined but has empty content counts as
    // missing, so the search goes on to the next one.
    auto content = [&](int index) -> std::optional<QByteArray> {
        zq::posting::TTrykiVormData& f = desc.printForms[index];
        if (!f.hasForm())
            return std::nullopt;
        if (!f.loaded)
            desc.LoadPrintForm(f, false);
        if (!f.content || f.content->isEmpty())
            return std::nullopt;
        return *f.content;
    };
    // Language 2 tries forms 2, 1 and 0, language 1 tries 1 and 0, and any other value goes
    // straight to 0.
    if (language == 2)
        if (auto c = content(2))
            return c;
    if (language == 1 || language == 2)
        if (auto c = content(1))
            return c;
    return content(0);
}

std::shared_ptr<zq::report::Report> TRDokPrint::prepare(int rDokHeadId, zq::posting::RDokFullDesc& desc,
                                                        std::shared_ptr<TfmRDokPrinterData>& data) {
    // data is set even when null is returned; callers test the report. The data must outlive the
    // report, whose sources they own.
    data = std::make_shared<TfmRDokPrinterData>(m_s.mainData);
    if (!data->OpenData(rDokHeadId)) {
        getUserDialogs().ShowMessage(MessageKind::Error,
                                     QStringLiteral("Kassadokumenti %1 ei leitud").arg(rDokHeadId),
                                     QStringLiteral("Viga"));
        return nullptr;
    }
    // The partner is read from the print data, so this has to follow OpenData. A document without
    // a partner uses the main form.
    const int language =
        data->PARTNER().isEmpty() ? 0 : data->PARTNER().value(QStringLiteral("KASUTA_TEIST_KEELT")).toInt();
    const std::optional<QByteArray> stream = GetRDokTrykiVorm(desc, language);
    if (!stream) {
        getUserDialogs().ShowMessage(MessageKind::Error, QStringLiteral("Trükivorm määramata"),
                                     QStringLiteral("Viga"));
        return nullptr;
    }
    zq::printforms::PrintForm form = m_s.readForm ? m_s.readForm(*stream) : readStoredPrintForm(*stream);
    std::shared_ptr<zq::report::Report> report(std::move(form.report));
    data->bindReport(*report);
    if (!form.masterDataSet.isEmpty())
        report->setDataSource(data->source(form.masterDataSet));
    data->AfterReportLoaded(*report);
    return report;
}

int TRDokPrint::TrykiRDok(int rDokHeadId, zq::posting::RDokFullDesc& desc, int copies) {
    // Checked before anything is opened, so the copy loop below can use aken without a test.
    if (copies > 0 && !m_s.aken)
        throw zq::util::EZQError(QStringLiteral("Printimine pole selles programmis võimalik"));
    // Declared before the report so that, if an exception leaves the method, the report is
    // destroyed first.
    std::shared_ptr<TfmRDokPrinterData> data;
    std::shared_ptr<zq::report::Report> report = prepare(rDokHeadId, desc, data);
    if (!report)
        return 0;
    if (copies > 0 && m_s.readyToPrint && !m_s.readyToPrint(*report, [&] {
            if (m_s.aken)
                m_s.aken->showPreview(report, data);
        })) {
        report.reset();
        data->Done();
        return 0;
    }
    for (int i = 0; i < copies; ++i)
        m_s.aken->printCopy(*report);
    // The report is let go before Done, as it still refers to the data's sources.
    report.reset();
    data->Done();
    return copies;
}

bool TRDokPrint::EelvaadeRDok(int rDokHeadId, zq::posting::RDokFullDesc& desc) {
    std::shared_ptr<TfmRDokPrinterData> data;
    std::shared_ptr<zq::report::Report> report = prepare(rDokHeadId, desc, data);
    if (!report)
        return false;
    // The window side gets shared ownership of both, so Done is not called here.
    if (m_s.aken)
        m_s.aken->showPreview(report, data);
    return true;
}

bool TRDokPrint::SalvestaRDokPdf(int rDokHeadId, zq::posting::RDokFullDesc& desc, const QString& fileName) {
    std::shared_ptr<TfmRDokPrinterData> data;
    std::shared_ptr<zq::report::Report> report = prepare(rDokHeadId, desc, data);
    if (!report)
        return false;
    // The result of the export is kept so that the report and data are released whether or not the
    // file was written.
    const bool written = zq::report::TMyQrPdfExportFilter(fileName).Export(*report);
    report.reset();
    data->Done();
    return written;
}

} // namespace zq::posting::print
