#pragma once

#include <QDialog>

class QPushButton;
class QTableView;

namespace zq::db {
class DataSetModel;
}

namespace zq::registers {

class TfmFirmaTehingud;

// "Täiendavad trükivormid": the extra named print forms of the selected
// transaction type, on the transaction-types window's dataset of them. A
// form column's "..." (a double click on the cell, or Ctrl+Enter) lets the
// user choose the form of that language; "Lisa" adds a row and starts that
// choice at once (from the name column: the first language's form),
// "Kustuta" deletes the row after asking, "Redigeeri" opens the selected
// column's form in the designer and closes the dialog. OK posts, Cancel
// drops a pending row or edit.
class TfmFirTehTrykiVormid : public QDialog {
    Q_OBJECT
public:
    TfmFirTehTrykiVormid(QWidget* owner, TfmFirmaTehingud& firmaTehingud);

    // The field of the grid's selected column.
    QString selectedField() const;
    void DBGrid1EditButtonClick();
    void btLisaClick();
    void btKustutaClick();
    void btEditTrVorm1Click();
    void btOkClick();
    void btCancelClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TfmFirmaTehingud& m_owner;
    QTableView* DBGrid1 = nullptr;
    QPushButton* btLisa = nullptr;
    QPushButton* btKustuta = nullptr;
    QPushButton* btEditTrVorm1 = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;
    zq::db::DataSetModel* m_model = nullptr;
};

} // namespace zq::registers
