#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace zq::payroll {

class TfmMainPalk;

// The payroll program's two main menus: mnAlgMenu while no company is open,
// mnFirManu while one is.
enum class TPalkMenu { AlgMenu, FirManu };

// A top item. Tops without commands are not shown, except the placeholder
// "&Dokument" (which a child window's menu takes over) and the exit.
struct TPalkMenuTop {
    TPalkMenu menu;
    QString key;     // component name, e.g. "miTooprotsess"
    QString caption; // with its accelerator
    bool placeholder = false;
};

// One command. Each operation adds its block to the table when its window
// or computation exists, so the menus never offer a command that does not
// run.
struct TPalkMenuItem {
    TPalkMenu menu;
    QString topKey;
    QString subMenu; // empty: directly under the top; "A|B": sub-menu B of A
    QString caption;
    QString name; // the action's object name
    std::function<void(TfmMainPalk&)> run;
    bool separatorBefore = false;
};

const QList<TPalkMenuTop>& palkMenuTops();
const QList<TPalkMenuItem>& palkMenuItems();

} // namespace zq::payroll
