#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmlisttransbaas.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace zq::db {
class DataSource;
class Transaction;
} // namespace zq::db
namespace zq::maindata {
class TdmMainData;
}

namespace zq::registers {

// "Laodok.rmtp.saldode arvutus": the balance-calculation definitions of the
// company, which the stock-document engine computes for every document. It
// searches by id ("Kood:", a whole number) and by a part of the first or
// second name; definitions taken from the general ones are refused for
// change and deletion by the main data module's dataset.
class TfmLDokSaldoArvutList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmLDokSaldoArvutList(zq::ui::TWindowServices& services, zq::maindata::TdmMainData& dm, QWidget* owner,
                          zq::db::Transaction* trans, bool browse, int mode);
    ~TfmLDokSaldoArvutList() override;

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    zq::ui::TFormClass GetEditFormClass() override;
    // A definition taken from the general ones is refused before its form opens.
    int EditRecord() override;
    void ClearSearch() override;

private:
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;

    zq::maindata::TdmMainData& m_dm;
};

// "Laodok.rmtp.saldo arvutus": one definition over the list's dataset.
class TfmLDokSaldoArvutEdit : public QDialog {
    Q_OBJECT
public:
    TfmLDokSaldoArvutEdit(QWidget* owner, zq::db::DataSet* dataSet);

    void accept() override;

private:
    QLineEdit* dbedNIMI = nullptr;
    QLineEdit* dbedNIMI_2 = nullptr;
    QLineEdit* dbedNIMI_3 = nullptr;
    QLabel* lblNimi3 = nullptr;
    QLineEdit* dbedKONTOD = nullptr;
    QWidget* rgrArvuta = nullptr;
    zq::db::DataSource* DataSource1 = nullptr;

    zq::db::DataControls m_controls;
};

} // namespace zq::registers
