#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace zq::assets {

class TfmMainPV;

// The fixed-assets program's two main menus: the start menu while no
// company is open and the company menu while one is.
enum class TPvMenu { AlgMenu, FirManu };

// A top item. Tops without commands are not shown, except the placeholder
// "&Dokument" (disabled, without items) and the exit.
struct TPvMenuTop {
    TPvMenu menu;
    QString key;     // component name, e.g. "miPohivarad"
    QString caption; // with its accelerator
    bool placeholder = false;
};

// One command. A command joins the table when its window or computation
// exists, so the menus never offer a command that does not run.
struct TPvMenuItem {
    TPvMenu menu;
    QString topKey;
    QString subMenu; // empty: directly under the top; "A|B": sub-menu B of A
    QString caption;
    QString name; // the action's object name
    std::function<void(TfmMainPV&)> run;
    bool separatorBefore = false;
};

const QList<TPvMenuTop>& pvMenuTops();
const QList<TPvMenuItem>& pvMenuItems();

} // namespace zq::assets
