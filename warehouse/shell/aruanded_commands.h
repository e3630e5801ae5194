#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QMenu;
class QMenuBar;

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::warehouse {
struct TItemReportHooks;
}

namespace zq::reports {
enum class AruTyyp : int;
}

namespace zq::warehouse::shell {

class TMainLaduWindow;

// The warehouse reports of the menu "Aruanded" (and the tills' missing
// items that "Kaupluste kassad" offers). The fixed ones: each Run asks its
// parameters, shows the report window and answers it, or null when the
// parameters are cancelled; the packing-list window is one, made when none
// is open and brought forward after. The stored stock and cash reports
// (aruanded_commands_runs.cpp) answer whether a result window opened.
// Each raises while no company is open.
class TAruandedCommands {
public:
    explicit TAruandedCommands(TMainLaduWindow& main);
    ~TAruandedCommands();

    // "Lao aruanded" and "Kassa aruanded"; the fixed reports at the end of
    // the menu; "Hinnakirjadest puuduvad artiklid" into the tills' menu.
    void addAruandedCommands(QMenu* aruanded);
    void addLaoFixAruCommands(QMenu* aruanded);
    void addKassastPuuduCommand(QMenu* menu);
    // "Intrastat" and "Kõik kauba lähetamised / saabumised"; shown in the
    // bar's menu only while a stock document type takes part in Intrastat.
    void addIntrastatCommands(QMenu* aruanded);
    void updateIntrastatMenu(QMenuBar* bar);
    // The item reports: history, serial/batch/additional code rows, price
    // deviations and the cost-calculation errors.
    void addArtAjaluguCommands(QMenu* aruanded);
    void Laoaruanded1Click();
    void Kassaaruanded1Click();
    // params: a command's or a result window's saved lines.
    bool RunLaoAruanne(const QStringList* params);
    bool RunKassaAruanne(const QStringList* params);
    // "Intrastat" (mode 0) or "Kõik kauba lähetamised / saabumised" (1).
    QWidget* RunIntrastat(int mode);
    // kind: 0 sales into negative stock, 1 cost of sales differing from the
    // computed one.
    QWidget* RunArtikliAjalugu();
    QWidget* RunHinnaHalbed();
    QWidget* RunSoetArvutVead(int kind);
    QWidget* RunArtSeeriaLisaKoodAjalugu();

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
    class AruHost;
    bool runLAruanne(zq::reports::AruTyyp type, const QStringList* params);
    // The partner picker of the Intrastat parameters: the chosen partner's
    // id and name, nothing when none was chosen.
    std::optional<std::pair<int, QString>> pickIntrastatPartner(zq::ledger::TdmZQMainData& dm,
                                                                const QString& typed);
    // The item reports' window hooks and parameter ini file; raises while no
    // company is open.
    TItemReportHooks itemReportHooks();
    std::function<QString()> reportIniFileName();
    void requireCompanyForReport() const;
    // The warehouse look-up the reports' dialogs pick with: key and name of
    // kind 8 (own warehouse), 10 (item group) or 14 (partner).
    std::function<std::optional<std::pair<QString, QString>>(int kind, const QString& text, int groupFilter)>
    laoAruPick();

    TMainLaduWindow& m_main;
    // The packing-list window (at most one).
    QPointer<QWidget> m_myygiPakkeLehed;
    // What the stored reports' runs ask of the main window, made at the first run.
    std::unique_ptr<AruHost> m_aruHost;
};

} // namespace zq::warehouse::shell
