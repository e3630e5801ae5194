#pragma once

#include "warehouse/itemhistory_ui/itemhistoryhooks.h"
#include "warehouse/reports_ui/fmintrastataru.h"
#include "warehouse/reports_ui/fmintrastataruparams.h"
#include "warehouse/reports_ui/fmmyygipakkelehedaru.h"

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
namespace zq::orders {
struct TVolasTellimusedServices;
}

namespace zq::reports {
enum class AruTyyp : int;
class TLAruRunHost;
} // namespace zq::reports

namespace zq::warehouse::shell {

class TMainLaduWindow;

// The warehouse reports of the menu "Aruanded" (and the tills' missing
// items that "Kaupluste kassad" offers). The fixed ones: each Run asks its
// parameters, shows the report window and answers it, or null when the
// parameters are cancelled; the packing-list window is one, made when none
// is open and brought forward after. The stored stock and cash reports
// (aruanded_commands_runs.cpp) answer whether a result window opened.
// Each raises while no company is open.
class TAruandedCommands : public TIntrastatAruParamsHost,
                          public TItemReportHost,
                          public TIntrastatAruHost,
                          public TPakkeLehedHost {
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
    // What the stored reports' runs ask of the program (the report memory,
    // the dialogs, the result windows, the groups' names).
    zq::reports::TLAruRunHost& LAruRunHost();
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
    // "Võlas müügitellimused" and "Võlas ostutellimused" (one window per
    // direction), "Vajalikud ostutellimused" (the one purchase need
    // proposal) and "Partnerite erihindade koond" (the one summary): each
    // made at the first use and brought up after.
    void addTellimusedCommands(QMenu* aruanded);
    void addEriHinnadKoondCommand(QMenu* aruanded);
    void mnuVolasMyygiTellimused1Click();
    void mnuVolasOstuTellimused1Click();
    void mnuVajaOstuTellimused1Click();
    void mnuPartneriteEriHindadeKoond1Click();
    QWidget* VolasTellimused(bool sales) const { return sales ? m_volasMyyk : m_volasOst; }
    QWidget* VajaOstuTellimused() const { return m_vajaOstuTell; }

private:
    class AruHost;
    // The report dialogs' date completion through the ladu main data (the
    // text as typed while there is none) and the Intrastat partner picker.
    QString NormalizeDate(const QString& text) const override;
    std::optional<std::pair<int, QString>> PickPartner(const QString& typed) override;
    // The item report and Intrastat windows' main window: shown among its
    // children, a stock document opened at a row; the Intrastat window's EU
    // rule is the main data's (no member while no company is open).
    void ShowWindow(QWidget* window) override;
    void OpenLDokAtRow(int headId, int readId) override;
    bool IsEuRiik(const QString& riik, const QDate& date) override;
    // The packing-list window's: a stock document as stored, and the
    // warehouse and partner look-ups.
    void OpenLDok(int headId) override;
    std::optional<std::pair<QString, QString>> Pick(int kind, const QString& text) override;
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
    void showVolasTellimused(bool sales);
    // The open company's modules for an open-orders window; raises while
    // none is open.
    zq::orders::TVolasTellimusedServices volasServices() const;
    // The warehouse look-up the reports' dialogs pick with: key and name of
    // kind 8 (own warehouse), 10 (item group) or 14 (partner).
    std::function<std::optional<std::pair<QString, QString>>(int kind, const QString& text, int groupFilter)>
    laoAruPick();

    TMainLaduWindow& m_main;
    // The packing-list window (at most one).
    QPointer<QWidget> m_myygiPakkeLehed;
    // The open-order windows, the purchase need proposal and the
    // special-price summary (at most one each).
    QPointer<QWidget> m_volasMyyk, m_volasOst, m_vajaOstuTell;
    QPointer<QWidget> m_eriHinnadKoond;
    // What the stored reports' runs ask of the main window, made at the first run.
    std::unique_ptr<AruHost> m_aruHost;
};

} // namespace zq::warehouse::shell
