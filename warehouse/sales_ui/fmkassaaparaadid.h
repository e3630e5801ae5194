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
namespace zq::warehouse {
class TdmOtsijaLadu;
}
namespace zq::ledger {
class TdmLaduMainData;
} // namespace zq::ledger

namespace zq::sales {

class TdmKassaAparaadid;

// Where the till grid's ellipses pick from: the transaction types of the
// warehouse main data and the broker's payment terms and field look-ups.
// A missing one leaves its columns typed only.
struct TKassaAparaadidPickers {
    zq::ledger::TdmLaduMainData* ladu = nullptr;
    zq::warehouse::TdmOtsijaLadu* otsija = nullptr;
};

// "Kassaparaadid": the tills in a grid, edited row by row inside the tills'
// one transaction (see RunKassaAparaadid). The buttons follow the grid's
// state: the closing ones and "Lisa" while no row is open, the row's own
// while one is.
class TfmKassaAparaadid : public QDialog {
    Q_OBJECT
public:
    TfmKassaAparaadid(TdmKassaAparaadid& tills, QWidget* owner = nullptr,
                      TKassaAparaadidPickers pickers = {});
    ~TfmKassaAparaadid() override;

    // The columns whose cells pick with an ellipsis.
    static bool HasPickButton(const QString& fieldName);
    // The ellipsis of the current cell: the transaction types of sales, card
    // payments, receipts and cash moves offer the types of those documents;
    // the card payments' term its payment terms standing on the current one;
    // partner, terms and bank the broker's look-up of the field. A choice
    // puts the row in edit.
    void DBGrid1EditButtonClick();
    void UpdateButtons();
    void btLisaClick();
    void btSalvestaRidaClick();
    void btLoobuReastClick();
    void btKustutaClick();

private:
    TdmKassaAparaadid& m_tills;
    TKassaAparaadidPickers m_pickers;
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
bool RunKassaAparaadid(TdmKassaAparaadid& tills, QWidget* owner, TKassaAparaadidPickers pickers = {});

} // namespace zq::sales
