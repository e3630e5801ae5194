#pragma once

#include "warehouse/directdebit/dmotsekorraldused.h"

#include <QDialog>

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace zq::db {
class TEditBtn;
}
namespace zq::ui {
class TSaveCompList;
}

namespace zq::warehouse {
class TDateNormalizer;
}

namespace zq::directdebit {

// "Otsekorralduste eksport": the invoice period, an invoice-number filter,
// the preview mark and what to do with the claims. The choices are kept in
// section "OK_EXPORT" of the form-state file between runs.
class TfmOkExpParams : public QDialog {
    Q_OBJECT
public:
    struct Setup {
        QString saatmiseNimi;
        int saatmisViis = 0;
        QString sihtKataloog;
        // The form-state file (the company's own ini or the program's).
        QString iniFileName;
        // The warehouse's completion of a typed date ("5" -> the 5th of this
        // month ...); none: the text as typed.
        const zq::warehouse::TDateNormalizer* dates = nullptr;
    };
    explicit TfmOkExpParams(Setup setup, QWidget* owner = nullptr);
    ~TfmOkExpParams() override;

    TOkExpValik Valik() const;
    void btOkClick();
    bool CheckParams();
    void rgrValjundClick();

private:
    void edKuupBtnClick(zq::db::TEditBtn* edit);
    std::optional<QDate> dateOf(zq::db::TEditBtn* edit);

    Setup m_setup;
    zq::db::TEditBtn* edKuupA = nullptr;
    zq::db::TEditBtn* edKuupL = nullptr;
    QLineEdit* edDokNrFilt = nullptr;
    QCheckBox* cbNaitaArveteEelvaade = nullptr;
    QGroupBox* rgrValjund = nullptr;
    QButtonGroup* m_valjund = nullptr;
    std::array<QRadioButton*, 3> m_items{};
    QLabel* lblSihtKataloogTitle = nullptr;
    QLabel* lblSihtKataloog = nullptr;
    std::unique_ptr<zq::ui::TSaveCompList> m_save;
    QDate m_alates, m_kuni;
};

} // namespace zq::directdebit
