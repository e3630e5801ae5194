#pragma once

#include "warehouse/subledger/dmreskontrakanne.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace zq::subledger {

// The row dialog of a debt or payment entered by hand: takes the row's
// values and gives them back changed; the module writes them.
class TfmResEditBaas : public QDialog {
    Q_OBJECT
public:
    TfmResEditBaas(const QString& secondAmountLabel, int firstKind, const QString& firstCaption,
                   const QString& secondCaption, QWidget* parent = nullptr);

    void SetValues(const ResRowValues& row);
    // The values as typed; throws the date or number reader's message.
    ResRowValues Values() const;
    // false: the amount is read-only (the row has splits).
    void SetSummaMuudetav(bool muudetav);
    void dbedDOK_SUMMAClick();
    void dbedSummaKaksClick();

protected:
    QCheckBox* m_tulemuspalk = nullptr;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    ResRowValues m_row;
    int m_firstKind;
    bool m_summaMuudetav = true;
    QLineEdit* edDokKuup = nullptr;
    QLineEdit* edResKuup = nullptr;
    QLineEdit* dbedDOK_SUMMA = nullptr;
    QLineEdit* edValuuta = nullptr;
    QLineEdit* edDokTegNimi = nullptr;
    QLineEdit* edDokTegNr = nullptr;
    QLineEdit* edKliendiViide = nullptr;
    QLineEdit* edSelgitus = nullptr;
    QLineEdit* edLeping = nullptr;
    QLineEdit* edDokKokkuSumma = nullptr;
    QLineEdit* dbedSummaKaks = nullptr;
    QButtonGroup* rgIseloom = nullptr;
};

class TfmResEditVolg : public TfmResEditBaas {
    Q_OBJECT
public:
    explicit TfmResEditVolg(QWidget* parent = nullptr);
};

class TfmResEditLaek : public TfmResEditBaas {
    Q_OBJECT
public:
    explicit TfmResEditLaek(QWidget* parent = nullptr);
};

} // namespace zq::subledger
