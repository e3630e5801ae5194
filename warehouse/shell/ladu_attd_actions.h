#pragma once

#include "core/maindata/attd_files.h"
#include "ui/attachments/fmmanusdoklist.h"

class QMdiArea;

namespace zq::maindata {
class TdmMainData;
}
namespace zq::warehouse::shell {
class TDokumendidCommands;
class TLaodokumentCommands;
} // namespace zq::warehouse::shell

namespace zq::warehouse {

// What the warehouse program does from an attached document: a linked stock
// document opened in its window, a new stock document of a type the user
// picks from the main window's "Uus" menu started with the document linked
// (and its files opened), and an imported e-invoice accepted into a stock
// document in the received e-invoices window.
class TLaduAttdActions : public zq::ui::TAttdProgramActions {
public:
    // The main window's stock document and document commands, its MDI area
    // (where a new document's window appears) and mainData; all outlive this.
    TLaduAttdActions(shell::TLaodokumentCommands& laodokumendid, shell::TDokumendidCommands& dokumendid,
                     QMdiArea& clientArea, zq::maindata::TdmMainData& mainData);
    ~TLaduAttdActions() override;

    void openLinkedObject(const QString& seoseTyyp, int headId) override;
    void startDocument(int docId, bool openFiles) override;
    void processEArve(int eArveImpId, bool openFiles) override;

    zq::maindata::TAttdTempFolder& TempFolder() { return m_folder; }

private:
    shell::TLaodokumentCommands& m_laodokumendid;
    shell::TDokumendidCommands& m_dokumendid;
    QMdiArea& m_clientArea;
    zq::maindata::TdmMainData& m_mainData;
    zq::maindata::TAttdTempFolder m_folder;
};

} // namespace zq::warehouse
