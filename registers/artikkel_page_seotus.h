#pragma once

#include "registers/artikkel_page.h"

namespace zq::db {
class QueryDataSet;
}

namespace zq::registers {

// The item's links to other items of one kind (1 compatible, 2
// replacement): added by choosing the item, removed, never changed. The
// two pages below differ only in kind and names.
class TArtikkelSeotusPageBase : public TArtikkelCardPage {
    Q_OBJECT
public:
    void pageShown() override;

protected:
    TArtikkelSeotusPageBase(const TArtikkelPageModules& modules, zq::ledger::TdmLaduMainData& md,
                            QWidget* parent, zq::db::QueryDataSet& links, const QString& name);
    // "Lisa": the linked item is chosen for a new row, which is saved on a
    // choice (the database procedure adds the link) and dropped otherwise.
    void beforeAction(zq::db::TNavigateBtn button, bool& doAction);

    zq::db::QueryDataSet& m_links;
    QTableView* m_grid = nullptr;
    zq::db::THDBNavigator* m_navigator = nullptr;
};

// "K&okkusobivad": the compatible items.
class TArtikkelKokkusobivadPage : public TArtikkelSeotusPageBase {
    Q_OBJECT
public:
    TArtikkelKokkusobivadPage(const TArtikkelPageModules& modules, zq::ledger::TdmLaduMainData& md,
                              QWidget* parent = nullptr);
    QString pageCaption() const override;
    void dbnArtSeotus1BeforeAction(zq::db::TNavigateBtn button, bool& doAction) {
        beforeAction(button, doAction);
    }
};

// "A&sendused": the items that replace this one.
class TArtikkelAsendusedPage : public TArtikkelSeotusPageBase {
    Q_OBJECT
public:
    TArtikkelAsendusedPage(const TArtikkelPageModules& modules, zq::ledger::TdmLaduMainData& md,
                           QWidget* parent = nullptr);
    QString pageCaption() const override;
    void dbnArtAsendus1BeforeAction(zq::db::TNavigateBtn button, bool& doAction) {
        beforeAction(button, doAction);
    }
};

} // namespace zq::registers
