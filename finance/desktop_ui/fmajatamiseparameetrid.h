#pragma once

#include "posting/desktop/kandesummad.h"
#include "ui/framework/fmbaaskuupvahe.h"

#include <QFrame>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QScrollArea;

namespace zq::finance {

// One row of the entry being accrued, one line high, with its source mark.
class TfrAjatamiseSumma : public QFrame, public posting::IKandeSummaFrame {
    Q_OBJECT
public:
    explicit TfrAjatamiseSumma(QWidget* owner);
    // Fills the line from the row and links the row to it.
    void Show(posting::clKandeSumma& row);
    bool IsSourceMarked() const override;

private:
    QLabel* lbKonto = nullptr;
    QLabel* lbAllkonto = nullptr;
    QLabel* lbValKood = nullptr;
    QLabel* lbDSum = nullptr;
    QLabel* lbKSum = nullptr;
    QLabel* lbProjekt = nullptr;
    QLabel* lbLeping = nullptr;
    QCheckBox* cbOnAllikas = nullptr;
};

// "Ajatamiskannete moodustamine": the period, the date rule, the source rows
// and the attachments of the accrual entries. The list is not owned.
class TfmAjatamiseParameetrid : public zq::ui::TfmBaasKuupVahe {
    Q_OBJECT
public:
    // everyDayAllowed: the preference "Lubatud ajatamiskanded igal päeval".
    TfmAjatamiseParameetrid(QWidget* owner, posting::vKandeSummad& list, bool everyDayAllowed);

    // 1 to 4 for the checked rule, 0 when none is.
    int GetAlgorithm() const;
    bool KopeeriManused() const;
    bool CheckValues(QStringList& errors) override;

private:
    void ShowInScrollBox();

    posting::vKandeSummad& m_list;
    QScrollArea* sbSummad = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QCheckBox* cbKopeeriManused = nullptr;
};

} // namespace zq::finance
