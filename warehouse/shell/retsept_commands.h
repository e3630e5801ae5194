#pragma once

#include <QString>

namespace zq::stockdocs {
class TdmLDokDesktop;
}

namespace zq::warehouse::shell {

class TMainLaduWindow;

// The recipes into stock documents, which the stock-document and deal
// windows ask for: the recipe of an item as rows of the engine's open
// document. The rows are the engine's to write (zq::stockdocs::AsetaRetsept);
// this only finds the item.
class TRetseptCommands {
public:
    explicit TRetseptCommands(TMainLaduWindow& main)
        : m_main(main) {}

    // The item is chosen in the list "Retsepti valik" (only items with a
    // recipe), taken without the list when artId names exactly the first
    // one found; kogus counts only with the production flag and above 0,
    // else the user is asked. Whether a row was added; "Retsept kirjeldamata"
    // and "Mitu tootmise väljundit samaaegselt ei ole toetatud" are raised.
    bool InsertRetsept(zq::stockdocs::TdmLDokDesktop& engine, const QString& artId, bool tootmine,
                       double kogus);

private:
    TMainLaduWindow& m_main;
};

} // namespace zq::warehouse::shell
