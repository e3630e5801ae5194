#pragma once

#include <QString>

namespace zq::scale {

// The workstation's scale as the preferences give it (zqini.ini, section
// "AutoScales").
struct TAutoScaleSettings {
    // "Kaal olemas" ticked and a scale type set: weighing is offered.
    bool kasutusel = false;
    QString scaleType;
    QString scalePort;
    // The dialogs' poll interval: "ScaleTimeout", 500 when missing or not a
    // number, never below 100.
    int scaleTimeout = 500;

    static int timeoutFrom(const QString& text);
};

// The scale type the program has a driver for (the name compared exactly).
inline constexpr char16_t kRadwagPue7[] = u"Radwag PUE7";

} // namespace zq::scale
