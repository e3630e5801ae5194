#pragma once

#include "registers/fmartiklidlist.h"

#include <QList>
#include <QPair>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace zq::registers {

// "Artikli(te) valik": the item list narrowed to active stocked items, with
// the base price, unit, CN8 code and a warehouse's quantity table (the items
// in it, or with "pole" those not in it) as further filters. OK chooses the
// current item; "Lisa kõik" closes with mrAll, and the caller takes every
// listed item (AllListedItems).
class TfmArtiklidLisaLaduKog : public TfmArtiklidList {
    Q_OBJECT
public:
    // The modal result of "Lisa kõik".
    static constexpr int mrAll = 8;

    TfmArtiklidLisaLaduKog(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans);

    // The quantity table's start: the warehouse, "pole" ticked, the search run.
    void SetOmaLadu(int omaLaduId);
    // Every item the list shows, from its first row to its end: code and name.
    QList<QPair<QString, QString>> AllListedItems();
    bool HasPropertyFilter() const { return false; }

    void BuildSelectSQL(QStringList& statementLines) override;
    void RegisterSaveControls() override;
    void AfterQueryOpen() override;
    void SetupEditButtons() override;

    void btOkForAllClick();

private:
    void hideListExtras();
    QLineEdit* edBaasHind = nullptr;
    QLineEdit* edYhik = nullptr;
    QLineEdit* edCN8Kood = nullptr;
    QLineEdit* edOmaLadu = nullptr;
    QCheckBox* cbOmaLaduNot = nullptr;
    QPushButton* btOkForAll = nullptr;
};

} // namespace zq::registers
