#pragma once

#include "warehouse/webshop/veebipoedokument.h"

#include "warehouse/webshop/veebipoetellimused.h"

#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::lookup {
class TdmOtsija;
}
namespace zq::stockdocs {
class TdmLDokDesktop;
}
namespace zq::posting {
class TDokDescSets;
} // namespace zq::posting
namespace zq::ledger {
class TdmLaduMainData;
}

namespace zq::webshop {

class TdmVeebiPoeTellimused;

struct TVeebiPoeRunServices {
    zq::ledger::TdmZQMainData* dm = nullptr;
    zq::lookup::TdmOtsija* otsija = nullptr;
    zq::posting::TDokDescSets* sets = nullptr;
    zq::ledger::TdmLaduMainData* ladu = nullptr;
};

// The orders window as a run sees it.
class TVeebiPoeRunAken {
public:
    virtual ~TVeebiPoeRunAken() = default;
    // Shows a made document in its window, which takes the engine; throws
    // when the window cannot be opened. An engine left here then has its
    // new document dropped.
    virtual void OnShowDocument(std::unique_ptr<zq::stockdocs::TdmLDokDesktop>& engine,
                                const QStringList& missing) = 0;
    // Opens an existing stock document.
    virtual void OnOpenLDok(int headId) = 0;
    // The run starts (true) or ends (false): the window is disabled meanwhile.
    virtual void OnRunning(bool running) = 0;
};

// Making an order's prepayment notice or goods issue, one order or all the
// listed ones, each document saved at once (silent) or shown for the user to
// complete. A document that fails is dropped whole before the user is asked
// whether to skip it; a saved one links the order and advances its state.
// No widgets: the orders window shows documents and gives the questions
// through the program's dialogs.
class TVeebiPoeRun {
public:
    // aken: the orders window (null: no document is shown or opened).
    TVeebiPoeRun(TVeebiPoeRunServices services, TdmVeebiPoeTellimused& orders,
                 TVeebiPoeRunAken* aken = nullptr);
    ~TVeebiPoeRun();

    // The window's caption: the title of its questions.
    QString Caption;

    // "Ettemaksuteade" and "Kauba väljastus" / "Väljasta kõik".
    void btEttemaksuTeadeClick();
    void StartIssueRun(bool allOrders);
    // The new document's id, or 0 when nothing was completed.
    int MakeDocument(TOrderDocKind kind, bool silent);
    void ContinueRun(bool firstStep);
    void EndRun();
    // The shown document's window saved (event 2) or discarded (4) it.
    void LinkedFormChanged(int docId, const QString& viitenumber, int event);
    void OnDocumentWindowClosed(bool saved);

    bool Running() const { return m_running; }
    bool AllOrders() const { return m_allOrders; }
    bool Silent() const { return m_silent; }
    bool Aborted() const { return m_aborted; }
    int Made() const { return m_made; }
    int PendingKind() const { return m_pendingKind; }
    int PendingId() const { return m_pendingId; }

private:
    bool canIssue() const;
    bool findFirstToIssue();
    bool findNextToIssue();
    int makeDocument(TOrderDocKind kind, bool silent, QString& viitenr, bool& shown);
    void fillHead(zq::stockdocs::TdmLDokDesktop& engine, TOrderDocKind kind, const TVeebiTehLiik& teh,
                  QString& viitenr);
    void fillRows(zq::stockdocs::TdmLDokDesktop& engine, const TVeebiTehLiik& teh);
    bool m_inContinue = false, m_again = false;

    TVeebiPoeRunServices m_s;
    TdmVeebiPoeTellimused& m_orders;
    TVeebiPoeRunAken* m_aken;
    bool m_running = false, m_allOrders = false, m_silent = false, m_stop = false, m_aborted = false;
    int m_made = 0;
    int m_pendingKind = 0, m_pendingId = 0;
    // The orders this run made a goods issue for: an order listed once for
    // each of two default types gets one.
    QSet<int> m_issued;
};

} // namespace zq::webshop
