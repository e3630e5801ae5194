#pragma once

#include <QPointer>
#include <QWidget>

class QMenuBar;

namespace zq::warehouse::shell {

class TAruandedCommands;
class TMainLaduWindow;

// The commands on cash handling and the sales staff: "Oma kassad" and
// "Agendid" under "Baasandmed", the birthdays report under "Aruanded",
// "Ülesanded" under "Tööprotsess" and the tills' settings and sales under
// "Kaupluste kassad" (shown when the company keeps tills). Each raises
// while no company is open; the to-do list is one window, made when none
// is open and brought forward after.
class TKauplusteKassadCommands {
public:
    explicit TKauplusteKassadCommands(TMainLaduWindow& main)
        : m_main(main) {}

    // The items into the bar's menus and the menus "Tööprotsess" and
    // "Kaupluste kassad" before "Aknad"; the tills' missing items come from
    // the reports' commands.
    void addKauplusteKassadCommands(QMenuBar* bar, TAruandedCommands& reports);
    // The to-do list goes with the company.
    void releaseTodoList();

    void Omakassad1Click();
    void Aparaatideseaded1Click();
    void Teekassamkidestlaodokumendid1Click();
    void Agendid1Click();
    void mnuTodoListClick();
    void Klientidesnnipevad1Click();

private:
    TMainLaduWindow& m_main;
    QPointer<QWidget> m_todoList;
};

} // namespace zq::warehouse::shell
