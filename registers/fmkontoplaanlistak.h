#pragma once

#include "registers/fmkontoplaanlist.h"

class QPushButton;

namespace zq::registers {

// The chart of accounts of the "Kontoplaan" menu item: the chart list with
// "&Allkontod", which shows the sub-accounts of the chosen account to view
// and maintain them (partner-type groups through the partner lists).
class TfmKontoplaanListAK : public TfmKontoplaanList {
    Q_OBJECT
public:
    TfmKontoplaanListAK(zq::ui::TWindowServices& services, QWidget* owner);
    TfmKontoplaanListAK(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                        bool browse, int mode);

    void BitBtn1Click();

private:
    QPushButton* BitBtn1 = nullptr;
    void build();
};

} // namespace zq::registers
