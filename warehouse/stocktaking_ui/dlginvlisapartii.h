#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace zq::db {
class DataSource;
}

namespace zq::stocktaking {

// "Artikli partii lisamine": the batch data of a further batch row of an
// item, typed straight into the row being inserted (the caller posts it on
// OK and cancels it otherwise). The best-before field takes a date or "+"
// and a number of days after the production date, converted by the act
// module's field rule.
class TdlgInvLisaPartii : public QDialog {
    Q_OBJECT
public:
    TdlgInvLisaPartii(QWidget* owner, zq::db::DataSource& rows);
    ~TdlgInvLisaPartii() override;

    // Writes the pending texts into the row before closing with OK; a text
    // the row refuses keeps the dialog open.
    void btOkClick();

private:
    QLineEdit* edArtKood = nullptr;
    QLineEdit* edArtikliNimi = nullptr;
    QLineEdit* edPartii = nullptr;
    QLineEdit* edToodetud = nullptr;
    QLineEdit* edKolblikKuni = nullptr;
    QLineEdit* edPartiiLisainfo = nullptr;
    QLineEdit* edPartiiEan = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;
};

} // namespace zq::stocktaking
