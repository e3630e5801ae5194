#pragma once

#include <QString>

class QWidget;

namespace zq::persons {

// What the person card windows ask of the main window of the program that
// shows them, which implements it.
class TIsikuKaartAknad {
public:
    // Opens a version of a card in its own window.
    virtual void avaKaart(int iKId, int versioon) = 0;
    // Opens a new card starting with the first name.
    virtual void uusKaart(const QString& eesnimi) = 0;
    // The person lists show the card's saved or deleted version; by
    // default the program has none to refresh.
    virtual void uuendaKaardid(int /*iKId*/, QWidget* /*aken*/) {}

protected:
    ~TIsikuKaartAknad() = default;
};

} // namespace zq::persons
