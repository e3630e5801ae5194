#pragma once

namespace zq::warehouse::shell {

class TMainLaduWindow;

// The commands of the menu "Aknad": the child windows side by side, one
// above the other, in a cascade, and every child asked to close.
class TAknadCommands {
public:
    explicit TAknadCommands(TMainLaduWindow& main)
        : m_main(main) {}

    void Krvuti1Click();
    void mnuAknadKohakutiClick();
    void Hunnikusse1Click();
    void Sulgekik1Click();

private:
    TMainLaduWindow& m_main;
};

} // namespace zq::warehouse::shell
