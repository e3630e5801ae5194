#pragma once

#include "warehouse/scale/autoscale.h"

#include <QDialog>
#include <QString>
#include <QTimer>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zq::scale {

// "Sisesta kogus": the weight on the scale in the item's unit, taken when
// the reading is stable. The dialog polls the settings' scale; without a
// scale or without its answer OK stays disabled, so no quantity is made up.
class TfSisestaKaaluKogus : public QDialog {
    Q_OBJECT
public:
    TfSisestaKaaluKogus(const TAutoScaleSettings& settings, QWidget* owner = nullptr);
    ~TfSisestaKaaluKogus() override;

    // The item's unit: the weight is shown and handed back in it.
    void SetUnit(const QString& unit);
    // The value handed back on OK.
    double Quantity = 0;

    // The timer's tick (also run once when the dialog is made).
    virtual void tmScaleUpdateTimer();
    void btNullScaleClick();
    virtual void btOkKaalClick();

    TdAutoScale* Scale() const { return m_scale.get(); }
    int PollInterval() const { return m_interval; }

protected:
    // One reading: the weight in the unit, the status line and the buttons.
    // False when the scale does not answer.
    bool UpdateFromScale();
    void showWeight(double value);
    // The dialog's controls in the form's own font (the till's dialogs
    // use larger text).
    void useFormFont();

    QWidget* pnlInitial = nullptr;
    QWidget* pnlButtons = nullptr;
    QLabel* lblError = nullptr;
    QLabel* lblUnitsWeight = nullptr;
    QLineEdit* edUnitsWeight = nullptr;
    QPushButton* btOkKaal = nullptr;
    QPushButton* btNullScale = nullptr;
    QPushButton* btCancelKaal = nullptr;
    QTimer tmScaleTimer;

    QString m_unit;
    int m_unitClass = 0;
    QString m_errorText;
    double m_weight = 0;

private:
    std::unique_ptr<TdAutoScale> m_scale;
    int m_interval = 500;
};

// The quantity in pieces: a counted sample is weighed ("&Kinnita"), then the
// count of the whole load follows its weight.
class TfSisestaTykiKogus : public TfSisestaKaaluKogus {
    Q_OBJECT
public:
    TfSisestaTykiKogus(const TAutoScaleSettings& settings, QWidget* owner = nullptr);

    void tmScaleUpdateTimer() override;
    void btConfirmInputClick();
    void btOkKaalClick() override;

    bool Confirmed() const { return m_confirmed; }
    double UnitWeight() const { return m_unitWeight; }

protected:
    void GetWeightInput();
    // The count typed, refused (EZQError) unless it is a number above 0.
    double typedCount() const;

    QLabel* lblUnits = nullptr;
    QLineEdit* edUnits = nullptr;
    QPushButton* btConfirmInput = nullptr;
    QWidget* pnlUnitsWeight = nullptr;
    QLabel* lblWholeWeight = nullptr;
    QLabel* lblEnteredUnits = nullptr;
    QLabel* lblWeightPerUnit = nullptr;
    QLineEdit* edWholeWeight = nullptr;
    QLineEdit* edEnteredUnits = nullptr;
    QLineEdit* edWeightPerUnit = nullptr;

    double m_count = 0;
    double m_unitWeight = 0;
    bool m_confirmed = false;
};

// The compact forms the stock-document window opens.
class TfSisestaKaaluKogusLadu : public TfSisestaKaaluKogus {
    Q_OBJECT
public:
    TfSisestaKaaluKogusLadu(const TAutoScaleSettings& settings, QWidget* owner = nullptr);
};

class TfSisestaTykiKogusLadu : public TfSisestaTykiKogus {
    Q_OBJECT
public:
    TfSisestaTykiKogusLadu(const TAutoScaleSettings& settings, QWidget* owner = nullptr);
};

} // namespace zq::scale
