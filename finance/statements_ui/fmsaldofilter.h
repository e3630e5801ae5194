#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zq::db {
class TEditBtn;
}
namespace zq::ledger {
class TZQPreferences;
}
namespace zq::ui {
class TSaveCompList;
class TfrAruParamsMem;
struct TWindowServices;
} // namespace zq::ui

namespace zq::statements {

class TdmSaldoTeatis;

// "Saldoteatise tingimused": what a balance-confirmation request confirms —
// the reckoning and return dates, the liability and receivable accounts,
// the sub-accounts, the partners wanted, the sides and the order. Its values
// are remembered under "SALDOTEATISED" when the preference "Salvesta
// saldoteatiste otsing" is on, and kept as named parameter sets of that
// report type. The dialog builds no SQL; Fill hands its values on.
class TfmSaldoFilter : public QDialog {
    Q_OBJECT
public:
    // preferences: the memory preferences; null: the preferences window's
    // defaults.
    TfmSaldoFilter(zq::ui::TWindowServices& services, const zq::ledger::TZQPreferences* preferences,
                   QWidget* owner = nullptr);
    ~TfmSaldoFilter() override;

    QString EntryName = QStringLiteral("SALDOTEATISED");

    virtual void InitParamList();
    virtual QString GetParamEntry();
    virtual QString GetParamStore();
    // True when there is nothing to report; else the lines in one message.
    virtual bool CheckParams();
    virtual bool HasParamsMem() { return true; }
    // From the name=value lines, or (none) from the preference store.
    void LoadParams(const QStringList* list);
    void SaveParams(QStringList* list);

    // The dialog's values into the request: the dates completed and read
    // (a date that does not read raises the conversion error), the filters
    // as typed, the choices by index.
    void Fill(TdmSaldoTeatis& teatis) const;

    zq::ui::TSaveCompList* SaveList() const { return m_saveList.get(); }

    // --- handlers ---------------------------------------------------------
    void btOkClick();
    void btPuhastaClick();
    void edArvestusKuupExit(QLineEdit* edit);
    void edArvestusKuupBtnClick(QLineEdit* edit);
    void btOtsiMeieKontoClick();
    void btOtsiNendeKontoClick();
    void btOtsiAllkontoClick();
    void OnParamsMemStateChange();

protected:
    void showEvent(QShowEvent* event) override;

private:
    zq::db::TEditBtn* edArvestusKuup = nullptr;
    zq::db::TEditBtn* edTagastusKuup = nullptr;
    QLineEdit* edMeieVolaKontod = nullptr;
    QLineEdit* edNendeVolaKontod = nullptr;
    QLineEdit* edAllkontod = nullptr;
    QToolButton* btOtsiMeieKonto = nullptr;
    QToolButton* btOtsiNendeKonto = nullptr;
    QToolButton* btOtsiAllkonto = nullptr;
    QGroupBox* rgPartneiValik = nullptr;
    QGroupBox* gbSaldod = nullptr;
    QCheckBox* cbMeieVolg = nullptr;
    QCheckBox* cbVolgMeile = nullptr;
    QGroupBox* rgSorteeri = nullptr;
    zq::ui::TfrAruParamsMem* frAruParamsMem1 = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;
    QPushButton* btPuhasta = nullptr;

    void buildLayout();
    zq::db::TEditBtn* dateEdit(const QString& name);
    QToolButton* pickButton(const QString& name, void (TfmSaldoFilter::*handler)());
    QGroupBox* radioGroup(const QString& name, const QString& caption, const QStringList& items);
    void pick(QLineEdit* edit, int kind, int contextId);
    QString dateSeparators() const;
    bool preference(const QString& name) const;

    zq::ui::TWindowServices& m_services;
    const zq::ledger::TZQPreferences* m_preferences;
    std::unique_ptr<zq::ui::TSaveCompList> m_saveList;
    bool m_frameBound = false;
};

// The index of the checked radio button of a group; 0 when none is.
int RadioGroupIndex(const QGroupBox* group);

} // namespace zq::statements
