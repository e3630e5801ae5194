#pragma once

#include <QDialog>

#include <functional>

class QPushButton;
class QTableView;

namespace zq::db {
class DataSetModel;
class MemDataSet;
} // namespace zq::db

namespace zq::stocktaking {

class TdmInvAktData;

// "Suhtelise säilivuse vahemikud ja soetushinna koefitsiendid": the ranges
// of relative shelf life and the cost coefficient of each, edited in a grid
// over the act module's coefficient table (the module checks each range).
class TfmInvSuhtSailivKoef : public QDialog {
    Q_OBJECT
public:
    TfmInvSuhtSailivKoef(zq::db::MemDataSet& koef, QWidget* owner = nullptr);
    ~TfmInvSuhtSailivKoef() override;

    // A refused range leaves the dialog open with the row in edit.
    void btOkClick();
    void btCancelClick();
    void btLisaClick();
    void btKustutaClick();

private:
    QTableView* DBGrid1 = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;
    QPushButton* btLisa = nullptr;
    QPushButton* btKustuta = nullptr;

    zq::db::MemDataSet& m_koef;
    zq::db::DataSetModel* m_model = nullptr;
};

// Whether the ranges cover "min" to "max" without a gap or an overlap: in
// ascending order the first starts at "min", each next at the previous
// upper bound, and the last ends at "max".
bool invKoefVahemikudSobivad(zq::db::MemDataSet& koef);

// Shows the dialog on the act's coefficient table until the ranges fit
// together (else "Suhtelise säilivusaja vahemikud on valesti kirjeldatud!"
// and the dialog again) or the user cancels; false when cancelled.
// runModal shows the dialog (unset: exec()).
bool kysiSailivusKoefitsiendid(TdmInvAktData& akt, QWidget* owner,
                               const std::function<int(QDialog&)>& runModal = {});

} // namespace zq::stocktaking
