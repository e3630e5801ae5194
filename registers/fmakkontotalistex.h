#pragma once

#include "registers/fmakkontotalist.h"

class QListWidget;
class QPushButton;

namespace zq::registers {

// "Allkontode koondotsing": the sub-accounts of every account with their
// account and group, searched by number and part of the name. The order is
// the user's: the titles of the shown columns in "Sorteeri:" are the sort
// keys from top to bottom, moved with the two buttons beside the list; a
// new window starts in the grid's order.
class TfmAKKontotaListEx : public TfmAKKontotaList {
    Q_OBJECT
public:
    TfmAKKontotaListEx(zq::ui::TWindowServices& services, QWidget* owner);
    TfmAKKontotaListEx(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                       bool browse, int mode);

    void BuildSelectSQL(QStringList& statementLines) override;
    void AfterQueryOpen() override;
    void RegisterSaveControls() override;
    QString GetSaveSection() override { return {}; }

    void btSorteeriUpClick();
    void btSorteeriDownClick();

private:
    void build();
    void fillSortList();
    void moveSelected(int step);
    QListWidget* lbSorteeri = nullptr;
    QPushButton* btSorteeriUp = nullptr;
    QPushButton* btSorteeriDown = nullptr;
};

} // namespace zq::registers
