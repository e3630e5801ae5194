#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

namespace zq::warehouse::shell {

class TMainLaduWindow;

// The fixed warehouse reports of the menu "Aruanded" (and the tills' missing
// items that "Kaupluste kassad" offers): each Run asks its parameters, shows
// the report window and answers it, or null when the parameters are
// cancelled; the packing-list window is one, made when none is open and
// brought forward after. Each raises while no company is open.
class TAruandedCommands {
public:
    explicit TAruandedCommands(TMainLaduWindow& main)
        : m_main(main) {}

    QWidget* RunArtMinKogusAru();
    QWidget* RunPakKogusAru();
    QWidget* RunYldKuludAru();
    QWidget* RunArtKassastPuudu();
    QWidget* ShowMyygiPakkeLehed();
    void mnuArtMinKogusAruClick();
    void mnuPakKogusAruClick();
    void mnuYldKuludeAruanneClick();
    void mnuArtKassastPuuduClick();
    void mnuMyygiPakkeLehedClick();

private:
    void requireCompanyForReport() const;
    // The warehouse look-up the reports' dialogs pick with: key and name of
    // kind 8 (own warehouse), 10 (item group) or 14 (partner).
    std::function<std::optional<std::pair<QString, QString>>(int kind, const QString& text, int groupFilter)>
    laoAruPick();

    TMainLaduWindow& m_main;
    // The packing-list window (at most one).
    QPointer<QWidget> m_myygiPakkeLehed;
};

} // namespace zq::warehouse::shell
