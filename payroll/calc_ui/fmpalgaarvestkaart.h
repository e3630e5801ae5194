#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QTableWidget;

namespace zq::payroll {

class TdmPalgaArvestKaart;

// The window of one calculation card: the person, the period with the
// card's own dates, the expected pay date and the state in the head, the
// card rows below and the totals at the bottom. It owns the card module it
// shows, opened on the card's id.
class TfmPalgaArvestKaart : public QWidget {
    Q_OBJECT
public:
    TfmPalgaArvestKaart(std::unique_ptr<TdmPalgaArvestKaart> kaart, QWidget* owner = nullptr);
    ~TfmPalgaArvestKaart() override;

    TdmPalgaArvestKaart& Kaart() { return *m_kaart; }
    int PalgaAkHeadId() const;
    // Reads the card again and shows it.
    void Uuenda();

private:
    QLabel* lblIsik = nullptr;
    QLabel* lblPeriood = nullptr;
    QLabel* lblMakstaKuup = nullptr;
    QLabel* lblOlek = nullptr;
    QTableWidget* grRead = nullptr;
    QLabel* lblKokku = nullptr;

    void naita();

    std::unique_ptr<TdmPalgaArvestKaart> m_kaart;
};

} // namespace zq::payroll
