#pragma once

#include "ui/framework/fmmdibaas.h"
#include "warehouse/orders/dokrunaken.h"

#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

namespace zq::db {
class TEditBtn;
class Transaction;
} // namespace zq::db
namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::lookup {
class TdmOtsija;
}
namespace zq::stockdocs {
class TdmLDokDesktop;
class TfmLDokMDI;
} // namespace zq::stockdocs
namespace zq::posting {
class TDokDescSets;
} // namespace zq::posting
namespace zq::ledger {
class TdmLaduMainData;
}

namespace zq::orders {

class TArveValjund;

// What the open-order windows take from the program: the modules. They
// outlive the window.
struct TVolasTellimusedServices {
    zq::ledger::TdmZQMainData* dm = nullptr;
    zq::lookup::TdmOtsija* otsija = nullptr;
    zq::ledger::TdmLaduMainData* ladu = nullptr; // may be null
};

// What the open-order windows ask of the main window: the open company's
// document types and the main window's stock-document windows. It outlives
// the window.
class TVolasTellimusedHost {
public:
    virtual ~TVolasTellimusedHost() = default;
    // The open company's document types; null when none are read.
    virtual zq::posting::TDokDescSets* DokTypes() = 0;
    // A document of the run shown for confirmation, as a child of the main
    // window; null when it could not be shown.
    virtual zq::stockdocs::TfmLDokMDI* ShowLDok(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine) = 0;
    // An order opened in its stock-document window on the row of that
    // row number (L_DOK_REA_NUM; 0: wherever it opens).
    virtual void OpenLDok(int headId, int reaNum) = 0;
    // The workstation's default warehouse of the preferences.
    virtual QString DefaultLadu() = 0;
    // The item's stock per warehouse (on the warehouse when 0 or more), in
    // the window's transaction.
    virtual void ShowArtLaojaagid(const QString& artId, zq::db::Transaction& tr, int laduId) = 0;
    // What the run's output of a confirmed document needs (printing, PDF
    // files, e-mail); null: the run confirms without output.
    virtual std::unique_ptr<TArveValjund> MakeValjund() = 0;
};

// The base of the windows that list open order quantities and make a batch
// of stock documents from them: the modules and the main window they work
// with, their read-only report transaction, the filter panel's edits with
// their pickers, the settings file of their saved layout, and the showing of
// a batch's document for confirmation. The lists, the filter and the batch
// are the windows' own; each window answers its batch's questions
// (TDokRunAken), an error of one document here.
class TfmOrderRunWindow : public zq::ui::TfmMDIBaas, protected TDokRunAken {
    Q_OBJECT
public:
    TfmOrderRunWindow(zq::ui::TWindowServices& windows, TVolasTellimusedServices services,
                      TVolasTellimusedHost& host, QWidget* owner);
    ~TfmOrderRunWindow() override;

    // The company's settings file when the reports keep their settings per
    // company ("cbAruFirmaEraldi") and there is one, else the main one.
    QString GetIniFileName() override;

protected:
    // "Skip and go on?" after an error of one document.
    bool RunError(const QString& message) override;
    // The windows print nothing of their own: the document menu's outputs
    // and the information system go.
    void hideOutputMenus();
    // A filter edit of the panel with its "..." button.
    static zq::db::TEditBtn* newFilterEdit(QWidget* panel, const char* name, const QString& hint = {});
    // Each edit's "..." picks from the broker's lookup of its kind.
    void connectLookups(std::initializer_list<std::pair<zq::db::TEditBtn*, int>> edits);
    // The broker's lookup of the kind over the edit's text: the chosen key
    // goes into the edit, its name into the edit's hint.
    void edPartnerBtnClick(zq::db::TEditBtn* edit, int kind);
    // The calendar on the edit's date (else today); the chosen day goes into
    // the edit.
    void edTarneTahtaegKuniBtnClick(zq::db::TEditBtn* edit);
    // A document the batch did not confirm, in its window for the user;
    // closed gets the closed document's head id once that window closes (not
    // when this window has gone first). The mandatory entries it lacks are
    // named in a warning. Raises when the window cannot be shown.
    void showForConfirm(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine, const QStringList& missing,
                        std::function<void(int closedHeadId)> closed);
    // Starts the batch with the window disabled until the batch ends (its
    // finish enables it); a start that throws enables it again. Under the
    // hourglass when the documents are confirmed at once.
    void startRun(bool hourglass, const std::function<void()>& start);

    TVolasTellimusedServices m_orderServices;
    TVolasTellimusedHost& m_host;
    std::unique_ptr<zq::db::Transaction> trAruanne;
};

} // namespace zq::orders
