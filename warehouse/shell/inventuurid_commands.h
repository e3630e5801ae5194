#pragma once

#include "ledger/ladumaindata/inventuuristeade.h"

#include <QPointer>

#include <memory>

class QMenu;
class QWidget;

namespace zq::stocktaking {
struct InvValikuTingimused;
struct TInvAknadServices;
class TfmOtsiInvAktList;
} // namespace zq::stocktaking

namespace zq::warehouse::shell {

class TMainLaduWindow;

// The stocktaking acts under "Dokumendid" / "Inventuurid": "Uus" (the
// new-stocktaking dialog) and "Ava" (the one act search, kept with its last
// search), the act windows, one per act, and the warehouse module's
// stocktaking notice, whose "Detailid..." reuses that search. What the act
// windows ask back (a new act, another act, a stock document, the kept
// searches) is answered here. Each raises while no company is open; what
// is made for a company goes with it (releaseInventuurid).
class TInventuuridCommands : private zq::ledger::TInventuurisTeade {
public:
    explicit TInventuuridCommands(TMainLaduWindow& main);
    ~TInventuuridCommands();
    TInventuuridCommands(const TInventuuridCommands&) = delete;
    TInventuuridCommands& operator=(const TInventuuridCommands&) = delete;

    void addInventuuridCommands(QMenu* dokumendid);
    // The act search and the act windows' services go with the company.
    void releaseInventuurid();
    // Lends the stocktaking notice to the open company's warehouse module.
    void installInventuurisTeade();

    void mnuUusInventuurClick();
    void mnuAvaInventuurClick();
    // The act's window: an open one brought to the front, else a new one.
    QWidget* OpenInvAkt(int invPaisId, int invTyyp);
    QWidget* FindInvAktWindow(int invPaisId, bool show);
    zq::stocktaking::TfmOtsiInvAktList* InvAktSearchWindow() const;

private:
    class Host;
    // The notice window with its way to the act search.
    void ShowInventuurisTeade(const QString& artKood, const QString& artNimi, int laduId) override;
    zq::stocktaking::TInvAknadServices& invServices();
    int teeUusInvAkt(const zq::stocktaking::InvValikuTingimused& tingimused);
    // The one act search list, made on its first use and kept.
    zq::stocktaking::TfmOtsiInvAktList& otsiInvAktList(bool search);

    TMainLaduWindow& m_main;
    std::unique_ptr<Host> m_host;
    // Made for the open company; dropped with it.
    std::unique_ptr<zq::stocktaking::TInvAknadServices> m_invServices;
    QPointer<zq::stocktaking::TfmOtsiInvAktList> m_otsiInvAkt;
};

} // namespace zq::warehouse::shell
