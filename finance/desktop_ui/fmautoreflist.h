#pragma once

#include "core/db/decimal.h"
#include "ledger/journal/kanne_viide.h"
#include "ui/framework/fmlisttransbaas.h"

#include <QDate>
#include <QString>

#include <array>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::finance {

// What the open-items list keeps for the whole program run: the "Kontod
// eraldi" choice of each kind (not saved).
struct TAutoRefListRunState {
    std::array<bool, 2> kontodEraldi{false, false};
};

// The open items of one account and sub-account whose debt stands on one
// side, from which a journal-entry row takes its reference, alone or with
// further items at once; items can be preselected by a payment explanation
// or by the amount still needed, and the finance program shows the running
// total of the selected items. The rows come from the open-debt procedures
// through the finance main data module's quAutoRef.
class TfmAutoRefList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    static constexpr int kLoetelu = 4;   // "&Loetelu": the references list instead
    static constexpr int kTeineVool = 5; // the other side's open items instead

    TfmAutoRefList(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, QWidget* owner);
    TfmAutoRefList(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, QWidget* owner,
                   zq::db::Transaction* trans, bool browse, int mode);

    // --- inputs, set by the caller before the query runs -------------------
    QString KontoNr;
    int AllkontoNr = 0;
    QString ValKood; // the row's currency; the chosen item's after OK
    zq::Decimal OtsitavSumma;
    QString OtsitavVal;
    int HeadId = 0;
    int ReaId = 0;
    QDate KursiKuupaev;
    // Given when several items may be returned; the window only appends.
    std::vector<zq::journal::TViideValikuRida>* Valikud = nullptr;
    // The program run's "Kontod eraldi" choices; a window of its own without.
    TAutoRefListRunState* RunState = nullptr;
    // --- outputs of the chosen item ------------------------------------------
    int ArveId = 0;
    zq::Decimal Volg;
    QString KontoNrOut, TegevusalaKood, EmtakKood;
    zq::journal::TViideDimensions Dims;

    int Kind() const { return m_kind; }
    void SetKind(int kind);
    void ShowAsetaKoguVolaSaldo(bool value);
    bool IsAsetaKoguVolaSaldo() const;
    void SelectCurrentRow(bool value);
    void LocateTyped(const QString& text);
    void SearchByExplanation(const QString& text);
    // The payment explanation's filter panel: shown with the explanation
    // (which selects its items at once when "automatic" is on) or hidden.
    void SetMakseSelgitusFilter(bool shown, const QString& text);
    // The total of the selected items (the current one when none is);
    // called by the finance program's idle step.
    void UpdateSelectedSum();
    void SetupMultiSelect();
    // The grid rows selected, in list order.
    QList<int> selectedRows() const;

    void SetResult() override;
    void AcceptChoice() override;
    void RegisterSaveControls() override;
    QString GetSaveSection() override;
    void AddRecord() override {}
    void BuildSelectSQL(QStringList& statementLines) override;
    void SetupEditButtons() override {}
    void AfterQueryOpen() override;
    void done(int result) override;

    // Handlers.
    void btOtsiMakseSelgitusClick();
    void cbOtsiMakseSelgitusAutomClick();
    void cbArveViiteKontodEraldiClick();

private:
    // --- controls ----------------------------------------------------------------
    QFrame* panFilter = nullptr;
    QLineEdit* edMakseSelgitusFilt = nullptr;
    QPushButton* btOtsiMakseSelgitus = nullptr;
    QCheckBox* cbOtsiMakseSelgitusAutom = nullptr;
    QPushButton* btOtsiLoetelust = nullptr;
    QPushButton* btOtsiTeisest = nullptr;
    QCheckBox* cbAsetaKoguVolaSaldo = nullptr;
    QCheckBox* cbArveViiteKontodEraldi = nullptr;
    QLabel* lblSUM_Total_Title = nullptr;
    QLabel* lblSUM_Total = nullptr;

    void buildControls();
    bool kontodEraldi() const;
    // Reads one row of the list into the outputs (when asked) and answers
    // the item as a selection entry.
    zq::journal::TViideValikuRida readRow(int row, bool intoOutputs);
    QString rowText(int row, const char* field) const;
    zq::Decimal rowDecimal(int row, const char* field) const;
    // The factor from one currency into another at the rate date; nullopt
    // when a rate is missing.
    std::optional<zq::Decimal> convRate(const QString& from, const QString& to);
    void selectRow(int row, bool value);
    void keepSelectionOnMoves();

    zq::ledger::TdmZQMainData& m_dm;
    int m_kind = 0;
    TAutoRefListRunState m_ownRunState;
    bool m_refreshBusy = false;
    int m_lastRecNo = 0, m_lastCount = 0;
    zq::Decimal m_lastTotal;
    QString m_lastTotalVal;
    bool m_totalShown = false;
    bool m_moving = false;
    QList<int> m_kept;
};

} // namespace zq::finance
