#pragma once

#include "posting/print/artprnjobprint.h"

#include <QString>

class QMenu;
class QWidget;

namespace zq::db {
class DataSet;
}
namespace zq::warehouse::print {
class TfmArtPrnJobEdit;
}

namespace zq::warehouse::shell {

class TMainLaduWindow;

// The item label print jobs: "Baasandmed" / "Artiklite markeerimislabelid"
// (a new or an existing job, each in a window of its own), printing a job,
// a price list or a stock document through a label form (class 22) with
// the remembered choice of form, and a new job of a stock document's rows,
// which the stock-document windows ask for. Nothing happens while no
// company is open.
class TLabelCommands {
public:
    explicit TLabelCommands(TMainLaduWindow& main)
        : m_main(main) {}

    void addLabelCommands(QMenu* baasandmed);
    // A company's label form is not another company's: forgotten when a
    // company opens, unless it is a central one.
    void companyOpened();

    void mnuNewArtPrnJobClick();
    void mnuOpenArtPrnJobClick();
    // Prints or previews labels of a job, a price list or a stock document
    // (option 0 asks, 1 prints, 2 previews); true when something was.
    bool PrintArtPrnJob(int option, int jobId, int hkId, int lDokHeadId);
    // The open window of the job, or null; a minimised one is restored when
    // brought to the front.
    zq::warehouse::print::TfmArtPrnJobEdit* FindArtPrnJobWindow(int jobId, bool bringToFront);
    // A new job of the stock document's rows, titled and linked to it.
    void StartArtPrnJob(int lDokHeadId, const QString& title, zq::db::DataSet& rows);
    // Prints or previews a partner's special prices valid today through a
    // special-price form (the special-price list's print button), over the
    // owner (null: the main window).
    bool PrintPartEriHinnad(QWidget* owner, int partId);

    // The label form last chosen.
    zq::posting::print::LabelFormChoice LabelFormChoice;

private:
    zq::warehouse::print::TfmArtPrnJobEdit* NewArtPrnJobWindow(int lDokHeadId, const QString& title,
                                                               bool newJob, int jobId);
    bool companyOpen() const;
    // The open company's label printing over the window side aken.
    zq::posting::print::ArtPrnJobPrintServices printServices(zq::posting::print::TArtPrnJobAken& aken);

    TMainLaduWindow& m_main;
};

} // namespace zq::warehouse::shell
