#pragma once

#include "warehouse/maindata/date_normalizer.h"

#include <QDate>
#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace zq::maindata {
class TdmMainData;
}
namespace zq::db {
class TEditBtn;
}
namespace zq::ui {
class TSaveCompList;
}

namespace zq::warehouse {

// What the Intrastat parameters ask of the program: its date completion
// and the look-up broker's partner picker.
class TIntrastatAruParamsHost : public TDateNormalizer {
public:
    // The chosen partner's id and name; nothing when none was chosen.
    virtual std::optional<std::pair<int, QString>> PickPartner(const QString& typed) = 0;
};

// The parameters of the Intrastat report (mode 0) and of its variant of
// every dispatch and arrival (mode 1, with a partner filter). The values are
// remembered in the section of the variant.
class TfmIntrastatAruParams : public QDialog {
    Q_OBJECT
public:
    // iniFileName: the company's or the program's ini file, as the
    // preferences say; host (null: dates as typed, no partner picker).
    TfmIntrastatAruParams(QWidget* owner, int mode, zq::maindata::TdmMainData* dm,
                          std::function<QString()> iniFileName, TIntrastatAruParamsHost* host = nullptr);
    ~TfmIntrastatAruParams() override;

    QString ParamSetName;
    QDate PerAlgus, PerLopp;
    int Suund = 0;
    bool TehLiikMaaratud = false;
    bool PartnerMode = false;
    int PartnerId = 0;

    // Reads the edits; false (after the message) keeps the dialog open. A
    // text that is no date or no whole number raises its error.
    bool CheckParams();
    QString GetEsitusValuuta() const;
    void btOkClick();

private:
    QDate readDate(QLineEdit* edit);
    void edPartnerBtnClick();

    zq::db::TEditBtn* edPerAlgus = nullptr;
    zq::db::TEditBtn* edPerLopp = nullptr;
    QGroupBox* rgrSuund = nullptr;
    QRadioButton* m_suund[3] = {};
    QCheckBox* cbTehLiikMaaratud = nullptr;
    QComboBox* cbEsitusValuuta = nullptr;
    QWidget* panPartnerFilt = nullptr;
    zq::db::TEditBtn* edPartner = nullptr;
    std::unique_ptr<zq::ui::TSaveCompList> m_saveList;
    std::function<QString()> m_iniFileName;
    TIntrastatAruParamsHost* m_host;
    QString m_esitusVal;
};

} // namespace zq::warehouse
