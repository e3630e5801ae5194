#pragma once

#include "posting/docdesc/docdescset.h"
#include "posting/print/ldokprint.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace zq::report {
class Report;
}

namespace zq::posting::print {

class TfmRDokPrinterData;

// The window side of the cash-document output (it needs Qt Widgets).
class TRDokPrintAken {
public:
    virtual ~TRDokPrintAken() = default;
    // Sends one copy of a filled form to the printer: in the programs the
    // report engine's printing on the default printer.
    virtual void printCopy(zq::report::Report& report) = 0;
    // Shows a rendered form (the preview window); the base shows none.
    virtual void showPreview(std::shared_ptr<zq::report::Report> /*report*/,
                             std::shared_ptr<TfmRDokPrinterData> /*data*/) {}
};

// What the cash-document output works with.
struct RDokPrintServices {
    zq::maindata::TdmMainData& mainData;
    PrintFormReader readForm = &readStoredPrintForm;
    // None: printing fails and preview does nothing.
    TRDokPrintAken* aken = nullptr;
    // Asked before the copies go to the printer.
    ReadyToPrintHook readyToPrint;
};

// Prints, previews and saves as PDF one cash document through the print
// form of its transaction type in the partner's language (the second and
// third form, falling back to the main one).
class TRDokPrint {
public:
    explicit TRDokPrint(RDokPrintServices services);
    ~TRDokPrint();

    std::optional<QByteArray> GetRDokTrykiVorm(zq::posting::RDokFullDesc& desc, int language);
    // The copies printed; 0 when the document or its form is missing (said).
    int TrykiRDok(int rDokHeadId, zq::posting::RDokFullDesc& desc, int copies);
    bool EelvaadeRDok(int rDokHeadId, zq::posting::RDokFullDesc& desc);
    bool SalvestaRDokPdf(int rDokHeadId, zq::posting::RDokFullDesc& desc, const QString& fileName);

private:
    // The print data open on the document and its form read over them;
    // null (the cause shown) when either is missing.
    std::shared_ptr<zq::report::Report> prepare(int rDokHeadId, zq::posting::RDokFullDesc& desc,
                                                std::shared_ptr<TfmRDokPrinterData>& data);

    RDokPrintServices m_s;
};

} // namespace zq::posting::print
