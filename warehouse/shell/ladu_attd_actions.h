#pragma once

#include "core/maindata/attd_files.h"
#include "ui/attachments/fmmanusdoklist.h"

namespace zq::maindata {
class TdmMainData;
}

namespace zq::warehouse {

class TfmMainLadu;

// What the warehouse program does from an attached document: a linked stock
// document opened in its window, a new stock document of a type the user
// picks from the main window's "Uus" menu started with the document linked
// (and its files opened), and an imported e-invoice accepted into a stock
// document in the received e-invoices window.
class TLaduAttdActions : public zq::ui::TAttdProgramActions {
public:
    // main and mainData outlive this.
    TLaduAttdActions(TfmMainLadu& main, zq::maindata::TdmMainData& mainData);
    ~TLaduAttdActions() override;

    void openLinkedObject(const QString& seoseTyyp, int headId) override;
    void startDocument(int docId, bool openFiles) override;
    void processEArve(int eArveImpId, bool openFiles) override;

    zq::maindata::TAttdTempFolder& TempFolder() { return m_folder; }

private:
    TfmMainLadu& m_main;
    zq::maindata::TdmMainData& m_mainData;
    zq::maindata::TAttdTempFolder m_folder;
};

} // namespace zq::warehouse
