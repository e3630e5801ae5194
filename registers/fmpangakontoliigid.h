#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmlisttransbaas.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace zq::db {
class DataSource;
}

namespace zq::registers {

// "Pangakontode liigid": the bank-account types. It builds no statement:
// its caller binds the grid to a type list, opens it, sets the mode and
// moves to the current type. The rows are current at once, so Enter chooses.
class TfmPangaKontoLiigid : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    explicit TfmPangaKontoLiigid(zq::ui::TWindowServices& services, QWidget* owner = nullptr);

    void SetResult() override;
    zq::ui::TFormClass GetEditFormClass() override;
    void InitEditForm(QDialog* form) override;
};

// "Pangakonto liik": one type, over the list's dataset.
class TfmPangaKontoLiik : public QDialog {
    Q_OBJECT
public:
    explicit TfmPangaKontoLiik(QWidget* owner = nullptr);
    // Binds the controls to the type list's current row.
    void setDataSet(zq::db::DataSet* dataSet);

    void accept() override;

private:
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimetus = nullptr;
    QLineEdit* edNimetusEng = nullptr;
    QCheckBox* cbLubatudArvel = nullptr;
    zq::db::DataSource* DataSource1 = nullptr;

    zq::db::DataControls m_controls;
};

} // namespace zq::registers
