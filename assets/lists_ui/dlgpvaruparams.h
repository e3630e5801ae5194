#pragma once

#include <QDate>
#include <QDialog>

#include <functional>

class QCheckBox;
class QHBoxLayout;
class QLayout;
class QLineEdit;
class QPushButton;

namespace zq::db {
class TEditBtn;
}
namespace zq::maindata {
class TdmMainData;
}

namespace zq::assets {

// The last confirmed choices of the two asset reports, kept by the opener
// for the rest of the program's run.
struct TPvAruandeValikud {
    QDate listKuup; // the asset list's date; invalid until confirmed once
    bool listGrupeeri = true;
    QDate perAlgus, perLopp; // the period report's; invalid until confirmed once
    bool perGrupeeri = true;
};

// The calendar pick of a date edit: true when a date was picked.
using TPvKuupaevaValik = std::function<bool(QLineEdit&)>;

// The date edits of the two dialogs: leaving one normalises its text (the
// relative date words and partial dates), the button opens the calendar.
class TPvAruParamsBaas : public QDialog {
    Q_OBJECT
public:
    TPvAruParamsBaas(QWidget* owner, const QString& caption, zq::maindata::TdmMainData& mainData,
                     TPvKuupaevaValik pickDate);

protected:
    zq::db::TEditBtn* dateEdit(const char* name);
    // The edit's normalised date; a text that is no date throws the
    // conversion error.
    QDate readDate(zq::db::TEditBtn& edit);
    void finish(QLayout* fields);
    static QDate lastOfPreviousMonth();

    QCheckBox* cbGrupeeriPvGrupp = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btLoobu = nullptr;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QHBoxLayout* m_buttons = nullptr;
    zq::maindata::TdmMainData& m_mainData;
    TPvKuupaevaValik m_pickDate;
};

// "Põhivarade nimekiri": the report date and the grouping.
class TfmPvKompListParams : public TPvAruParamsBaas {
    Q_OBJECT
public:
    TfmPvKompListParams(QWidget* owner, TPvAruandeValikud& valikud, zq::maindata::TdmMainData& mainData,
                        TPvKuupaevaValik pickDate = {});
    void btOkClick();

private:
    zq::db::TEditBtn* edP_KUUP_LOPP = nullptr;
    TPvAruandeValikud& m_valikud;
};

// "Põhivarade amortisatsioon perioodil": the period and the grouping. The
// two dates are not compared with each other.
class TfmPvAmortPerParams : public TPvAruParamsBaas {
    Q_OBJECT
public:
    TfmPvAmortPerParams(QWidget* owner, TPvAruandeValikud& valikud, zq::maindata::TdmMainData& mainData,
                        TPvKuupaevaValik pickDate = {});
    void btOkClick();

private:
    zq::db::TEditBtn* edP_KUUP_ALG = nullptr;
    zq::db::TEditBtn* edP_KUUP_LOPP = nullptr;
    TPvAruandeValikud& m_valikud;
};

} // namespace zq::assets
