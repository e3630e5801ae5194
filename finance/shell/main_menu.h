#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>

namespace zq::finance {

class TfmMain;

// The three main menus of the finance program.
enum class TMainMenuSet { AlgMenu, FirManu, LugejaMenyy };

// A top item of a main menu. Tops without commands are not shown, except the
// placeholder "&Dokument" (which a child window's menu takes over) and the
// exit command.
struct TMainMenuTop {
    TMainMenuSet set;
    QString key;     // component name, e.g. "miSysteem"
    QString caption; // with its accelerator
    int mergeGroup = 0;
    bool placeholder = false;
};

// One command of a main menu. Each subsystem adds its commands here when
// its windows exist, so the menus never offer a command without a window.
struct TMainMenuItem {
    QList<TMainMenuSet> sets;
    QString topKey;
    QString subMenu; // empty: directly under the top; "A/B": B within A
    QString caption;
    QKeySequence shortcut;
    std::function<void(TfmMain&)> run;
    bool separatorBefore = false;
};

const QList<TMainMenuTop>& mainMenuTops();
const QList<TMainMenuItem>& mainMenuItems();

// What the visibility rules of the menus read.
struct TMainMenuState {
    int Lugeja = 0;
    int Kliendihaldur = 0;
    bool Roll2 = false;
    bool OmaTootaja = false;
    int KasutaZivozev = 0;
    qint64 KanHeadIdGen = 0;
    bool KasutaLadu = false;
    bool HasLdrTeenus = false;
    bool HasLepingIse = false;
    bool FirLinkFindsAndLinks = false;
    bool StateAccounting = false;
    bool TsInUse = false;
    bool HasVudSaKontoMap = false;
    bool HasUserGuides = false;
};

// Whether a command (by its caption, in its menu and top) is shown once a
// company is open. Commands the rules do not name are shown.
bool mainMenuItemVisible(TMainMenuSet set, const QString& topKey, const QString& caption,
                         const TMainMenuState& state);

} // namespace zq::finance
