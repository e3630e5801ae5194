#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class QMenu;

namespace zq::warehouse::shell {

class TMainLaduWindow;
struct MainLaduEArveImp;

// The commands of the menu "Dokumendid" that live apart from the main
// window's stock and cash documents: the one orders window of the web shop
// ("Veebipoe tellimused"), shown only for a company that uses the web shop,
// made at its first use and brought forward after; the received e-invoices
// ("E-arvete vastuvõtmine", dokumendid_commands_earve.cpp): the open
// company's import module and its one window, made at the first use.
class TDokumendidCommands {
public:
    explicit TDokumendidCommands(TMainLaduWindow& main)
        : m_main(main) {}

    // "Veebipoe tellimused" and a separator after it.
    void addVeebiPoeTellimusedCommand(QMenu* dokumendid);
    void mnuVeebiPoeTellimusedClick();

    // "Probleemsed" / "Mitu kehtivat versiooni": the documents of which more
    // than one version is valid; the one chosen opens in its window.
    void Mitukehtivatversioni1Click();

    // "Dokumendihaldus" › "Menetlusringid": one approval-rounds window for
    // the program's run, shown modally each time.
    void mnuTyypMenRingidClick();

    void addEArveImportCommand(QMenu* dokumendid);
    void mnuEArveImportClick();
    // The received e-invoice accepted into a stock document in the received
    // e-invoices window ("Aktsepteeri"), with its attachment opened when asked.
    void AcceptEArve(int eArveImpId, bool openFiles);
    // The window goes before the module it lists; both belong to the open
    // company.
    void releaseEArveImp();

private:
    TMainLaduWindow& m_main;
    // The one web-shop orders window (fmVeebiPoeTellimused); cleared when it goes.
    QPointer<QWidget> m_veebiPoeTellimused;
    QPointer<QWidget> m_menetlusRingid;
    std::shared_ptr<MainLaduEArveImp> m_eArveImp;
    QPointer<QWidget> m_eArveImpList; // fmEArveImpList
};

} // namespace zq::warehouse::shell
