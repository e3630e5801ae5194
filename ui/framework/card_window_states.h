#pragma once

#include <QSize>
#include <QString>

#include <map>

namespace zq::ui {

// What a card window keeps between its openings for the rest of the
// program's run: the page it was left on and its size, by the window's kind.
// The program's start-up owns the one set and lends it through the window
// services; a card opened without it starts as it is built, each time.
class TCardWindowStates {
public:
    struct State {
        // The page active when the last card of the kind went; -1: none yet.
        int page = -1;
        // Its size then; empty: the card's own.
        QSize size;
    };

    State& of(const QString& window) { return m_states[window]; }

private:
    std::map<QString, State> m_states;
};

} // namespace zq::ui
