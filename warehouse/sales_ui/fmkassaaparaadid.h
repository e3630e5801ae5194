#pragma once

#include <QDialog>

class QPushButton;
class QTableView;

namespace zq::db {
class DataSetModel;
class DataSource;
} // namespace zq::db
namespace zq::util {
class UserDialogs;
}

namespace zq::sales {

class TdmKassaAparaadid;

// "Kassaparaadid": the tills in a grid, edited row by row inside the tills'
// one transaction (see RunKassaAparaadid). The buttons follow the grid's
// state: the closing ones and "Lisa" while no row is open, the row's own
// while one is.
class TfmKassaAparaadid : public QDialog {
    Q_OBJECT
public:
    TfmKassaAparaadid(TdmKassaAparaadid& tills, QWidget* owner = nullptr);
    ~TfmKassaAparaadid() override;

    void UpdateButtons();
    void btLisaClick();
    void btSalvestaRidaClick();
    void btLoobuReastClick();
    void btKustutaClick();

private:
    TdmKassaAparaadid& m_tills;
    zq::db::DataSource* m_source = nullptr;
    zq::db::DataSetModel* m_model = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* btLisa = nullptr;
    QPushButton* btKustuta = nullptr;
    QPushButton* btSalvestaRida = nullptr;
    QPushButton* btLoobuReast = nullptr;
    QPushButton* btLoobuJaSulge = nullptr;
    QPushButton* btSalvestaJaSulge = nullptr;
};

// Opens the tills' session, shows the window modally and ends the session:
// "Salvesta muudatused ja sulge" commits every row saved in it at once, any
// other close rolls all of them back. A failing commit is rolled back whole
// and passes on. Answers whether the rows were saved.
bool RunKassaAparaadid(TdmKassaAparaadid& tills, QWidget* owner);

} // namespace zq::sales
