#pragma once

#include <QDialog>

#include <memory>
namespace zq::db {
class Transaction;
}
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
namespace zq::maindata {
class TdmAttdDok;
class TdmMainData;
} // namespace zq::maindata

namespace zq::ui {

// The approval-round templates: the rounds and, for the current one, its
// members in order with their roles. Shown modally as often as the caller
// likes; the caller keeps it. In mode 1 (reader) nothing can be changed.
// After OK the chosen round's id is in ResultKey.
class TfmMenetlusRingid : public QDialog {
    Q_OBJECT
public:
    TfmMenetlusRingid(zq::maindata::TdmMainData& mainData, QWidget* owner, int mode, bool autoOpen,
                      zq::db::Transaction* transaction = nullptr);
    ~TfmMenetlusRingid() override;

    QString ResultKey;
    QString ResultName;
    int Mode = 0;

    zq::maindata::TdmAttdDok& Store() const { return *m_store; }
    void Open();

    void btLisaRingClick();
    void btKustutaRingClick();
    void btLisaMenetlejaClick();
    void btKustutaMenetlejaClick();
    void btOkClick();

private:
    QTableView* gridRingid = nullptr;
    QTableView* gridMenetlejad = nullptr;
    QLineEdit* edRingiNimi = nullptr;
    QLineEdit* edKasutaja = nullptr;
    QComboBox* cbRoll = nullptr;
    QPushButton* btLisaRing = nullptr;
    QPushButton* btKustutaRing = nullptr;
    QPushButton* btLisaMenetleja = nullptr;
    QPushButton* btKustutaMenetleja = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btSulge = nullptr;

    void buildLayout();
    void syncCurrentRound();
    std::unique_ptr<zq::maindata::TdmAttdDok> m_store;
};

} // namespace zq::ui
