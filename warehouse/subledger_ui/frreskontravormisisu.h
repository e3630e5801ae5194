#pragma once

#include <functional>

#include "core/db/decimal.h"
#include "warehouse/subledger/dmreskontrakanne.h"
#include "warehouse/subledger/reskdokopener.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zq::db {
class DataSetModel;
}

namespace zq::subledger {

class TdmReskontraKanne;

// The debts ("Võlad"), payments ("Maksed") and splits ("Jagunemised") of
// one sub-ledger module with the split editor that proposes and makes
// splits. The module does the work; the frame shows and asks.
class TfrReskontraVormiSisu : public QWidget {
    Q_OBJECT
public:
    // opener opens a row's source document on a double click in the debt or
    // payment grid (null: nothing opens).
    explicit TfrReskontraVormiSisu(QWidget* parent = nullptr, TReskontraDokOpener* opener = nullptr);
    ~TfrReskontraVormiSisu() override;

    void SetReskontraKanne(TdmReskontraKanne* dm);
    TdmReskontraKanne* GetReskontraKanne() const { return m_dm; }
    void OpenLists(int flags, int partnerIdFilter, const QString& codeFilter, const QString& nameFilter,
                   bool onlyWithDebt, bool onlyWithPrepayment, const QString& currencyFilter,
                   bool allPartners);
    void SetPartner(int partId, const QString& kood, const QString& nimi);
    QString GetPealkiri() const;
    // The debt and payment grids (the window's export reads them).
    QTableView* debtGrid() const { return grVolad; }
    QTableView* paymentGrid() const { return grMaksed; }
    bool ProposeJagunemine();
    void ModuleRefreshed();
    void SetJagamiseOlek(int state);
    int GetJagamiseOlek() const { return m_olek; }
    virtual void UpdateButtons();

    void btLisaVolgClick();
    void btVolgMuudaClick();
    void btLisaLaekumineClick();
    void btMakseMuudaClick();
    void btKustutaVolgClick();
    void btVarskendaVoladClick();
    void btKustutaLaekumineClick();
    void btVarskendaMaksedClick();
    void btMoodustaClick();
    void btEditJagunemineClick();
    void btPostJagunemineClick();
    void btCancelJagunemineClick();
    void btKustutaClick();

Q_SIGNALS:
    // The split editor changed state: the owning window updates its panels.
    void jagamiseOlekChanged();

private:
    QTableView* makeGrid(const char* name, zq::db::DataSetModel*& model);
    void readAmounts();
    // The row dialog over the values; true when OK gave them back.
    bool editRow(class TfmResEditBaas& dialog, const QString& caption, ResRowValues& row, bool summaMuudetav);
    void showAmounts();

    TdmReskontraKanne* m_dm = nullptr;
    TReskontraDokOpener* m_opener;
    int m_olek = 1;
    zq::Decimal m_cover;
    zq::Decimal m_taken;
    double m_debtRate = 0;
    double m_paymentRate = 0;
    QTableView* grVolad = nullptr;
    QTableView* grMaksed = nullptr;
    QTableView* grJagunemised = nullptr;
    zq::db::DataSetModel* m_voladModel = nullptr;
    zq::db::DataSetModel* m_maksedModel = nullptr;
    zq::db::DataSetModel* m_jagModel = nullptr;
    QWidget* m_rowsPanel = nullptr;
    QCheckBox* cbVoladJaagiga = nullptr;
    QCheckBox* cbTahtaegSaabunud = nullptr;
    QCheckBox* cbMaksedJaagiga = nullptr;
    QPushButton* btLisaVolg = nullptr;
    QPushButton* btVolgMuuda = nullptr;
    QPushButton* btLisaLaekumine = nullptr;
    QPushButton* btMakseMuuda = nullptr;
    QPushButton* btKustutaVolg = nullptr;
    QPushButton* btVarskendaVolad = nullptr;
    QPushButton* btKustutaLaekumine = nullptr;
    QPushButton* btVarskendaMaksed = nullptr;
    QPushButton* btMoodusta = nullptr;
    QPushButton* btKustuta = nullptr;
    QPushButton* btEditJagunemine = nullptr;
    QPushButton* btPostJagunemine = nullptr;
    QPushButton* btCancelJagunemine = nullptr;
    QLabel* lbKatteks = nullptr;
    QLabel* lbLaekumisestMaha = nullptr;
    QLineEdit* edKatteks = nullptr;
    QLineEdit* edLaekumisestMaha = nullptr;
    QLineEdit* edSelgitus = nullptr;
};

} // namespace zq::subledger
