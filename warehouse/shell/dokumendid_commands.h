#pragma once

#include <QPointer>
#include <QWidget>

class QMenu;

namespace zq::warehouse::shell {

class TMainLaduWindow;

// The commands of the menu "Dokumendid" that live apart from the main
// window's stock and cash documents: the one orders window of the web shop
// ("Veebipoe tellimused"), shown only for a company that uses the web shop,
// made at its first use and brought forward after.
class TDokumendidCommands {
public:
    explicit TDokumendidCommands(TMainLaduWindow& main)
        : m_main(main) {}

    // "Veebipoe tellimused" and a separator after it.
    void addVeebiPoeTellimusedCommand(QMenu* dokumendid);
    void mnuVeebiPoeTellimusedClick();

private:
    TMainLaduWindow& m_main;
    // The one web-shop orders window (fmVeebiPoeTellimused); cleared when it goes.
    QPointer<QWidget> m_veebiPoeTellimused;
};

} // namespace zq::warehouse::shell
