#pragma once

#include "posting/print/ldokprint.h"

#include <functional>
#include <memory>

namespace zq::printdata {
class TfmBaasPrinterData;
}

namespace zq::report {
class Report;
}

namespace zq::posting::print {

class TfmVormiValikPrinterData;

// The label form last chosen (the main window keeps it): VORM_ID 0 for
// none; central: a general form of the central database. A company's form
// is forgotten when another company opens.
struct LabelFormChoice {
    int formId = 0;
    bool central = false;
    // The program-wide "leave out rows without a price" of price-list labels.
    bool hideZeros = false;
};

// What the choice among several label forms is asked with and answers.
struct LabelFormPick {
    LabelFormChoice choice;
    bool preview = true;
    // The hide-zero check box is offered (labels of a price list).
    bool offerHideZeros = false;
};

// The window side of label printing.
class TArtPrnJobAken {
public:
    virtual ~TArtPrnJobAken() = default;
    // Prints through the printer dialog (option 1).
    virtual void printReport(zq::report::Report& report) = 0;
    // Shows the preview (option 2).
    virtual void showPreview(std::shared_ptr<zq::report::Report> report,
                             std::shared_ptr<printdata::TfmBaasPrinterData> data) = 0;
    // Several forms: the user picks one over the module's form lists (the
    // current rows there are the preselection); false on Cancel.
    virtual bool chooseForm(TfmVormiValikPrinterData& data, LabelFormPick& pick) = 0;
};

// What label printing works with.
struct ArtPrnJobPrintServices {
    zq::maindata::TdmMainData& mainData;
    PrintFormReader readForm = &readStoredPrintForm;
    // None: printing raises, no preview shows and no form is chosen among
    // several.
    TArtPrnJobAken* aken = nullptr;
};

enum class LabelPrintOption { Ask = 0, Print = 1, Preview = 2 };

// Prints or previews the labels of a job, a price list or a stock document
// through a label form; true when something was printed or previewed.
bool PrintArtPrnJob(const ArtPrnJobPrintServices& services, LabelFormChoice& remembered, int option,
                    int jobId, int hkId, int lDokHeadId);

// Prints or previews a price list through a price-list form (class 3). No
// form is remembered between runs; peidaTyhjad is the program-wide "Peida
// tühjad read", offered in the choice among several forms and kept from it.
bool PrintHinnakiri(const ArtPrnJobPrintServices& services, bool& peidaTyhjad, int hkId);

// Prints or previews the special prices of a partner valid today through a
// special-price form (class 6); nothing for an unknown partner.
bool PrintPartEriHinnad(const ArtPrnJobPrintServices& services, int partId);

// The common run over a module whose head is open: no form says so; several
// are chosen among (Cancel stops), one asks whether to preview under
// askCaption unless the option says; openRows opens the rows (given the
// hide-empty choice) before the form's report is bound. True when something
// was printed or previewed.
bool PrintThroughForm(const ArtPrnJobPrintServices& services, std::shared_ptr<TfmVormiValikPrinterData> data,
                      LabelFormChoice& remembered, int option, const QString& askCaption, bool offerHideZeros,
                      const std::function<void(bool hideZeros)>& openRows);

} // namespace zq::posting::print
