#pragma once

#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QComboBox;
class QWidget;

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

namespace zq::tax {

// "Aruande parameetrid" of an annual-report annex: the period, optionally a
// comparison period, the rounding precision and the presentation currency.
// The values are kept per report kind (the entry name) in the program-wide
// ini file when the preference "Salvesta kujundatud aruannete tingimused" is
// on, or in a caller's name=value list under the names the statement
// parameter dialog uses, so a statement's list fills it as it is. The
// dialog computes nothing: the launcher reads the fields after OK.
class TfmTytarSidusAruParams : public QDialog {
    Q_OBJECT
public:
    // caption: the window caption when not empty; aruTyyp: the report kind
    // ("XBRL_LISA_32" ...); vordlusPeriood: the comparison period is shown,
    // registered and read. preferences: null takes the preferences' defaults.
    TfmTytarSidusAruParams(zq::ui::TWindowServices& services, const zq::ledger::TZQPreferences* preferences,
                           QWidget* owner, const QString& caption, const QString& aruTyyp,
                           bool vordlusPeriood);
    ~TfmTytarSidusAruParams() override;

    virtual void InitParamList();
    virtual bool HasParamsMem();
    virtual bool CheckParams();
    virtual void Accept();

    // Binds the parameter-set frame, then fills the controls from the list,
    // or (none) from the ini file when the preference is on.
    void LoadParams(const QStringList* list);
    // Into the list (merge keeps its other lines), or (none) into the ini
    // file when the preference is on.
    void SaveParams(QStringList* list, bool merge);
    QString GetEsitusValuuta() const;
    void SetEsitusValuuta(const QString& code);

    // --- handlers -------------------------------------------------------
    void btOkClick();
    void btPuhastaClick();
    void edPerAlgExit(QLineEdit* edit);
    void edPerAlgBtnClick(QLineEdit* edit);
    void UpdateOkButton();

    // Null until CheckParams succeeds; the comparison dates stay null while
    // the comparison period is hidden.
    QDate PerAlgus;
    QDate PerLopp;
    QDate VPAlgus;
    QDate VPLopp;
    int YmardTapsus = 0;
    bool VordlusPeriood = false;
    QString AruTyyp;

    zq::ui::TSaveCompList* ParamList() const { return m_paramList.get(); }

private:
    QLabel* Label1 = nullptr;
    zq::db::TEditBtn* edPerAlg = nullptr;
    zq::db::TEditBtn* edPerLopp = nullptr;
    QLabel* lblVPAlg = nullptr;
    QLabel* lblVPLopp = nullptr;
    zq::db::TEditBtn* edVPAlg = nullptr;
    zq::db::TEditBtn* edVPLopp = nullptr;
    QGroupBox* rgYmardTapsus = nullptr;
    QWidget* panEsitusValuuta = nullptr;
    QComboBox* cbEsitusValuuta = nullptr;
    zq::ui::TfrAruParamsMem* frAruParamsMem1 = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* btPuhasta = nullptr;

    void buildLayout();
    zq::db::TEditBtn* dateEdit(const QString& name);
    int ymardIndex() const;
    QString dateSeparators() const;
    static QString todayCurrency();

    zq::ui::TWindowServices& m_services;
    const zq::ledger::TZQPreferences* m_preferences;
    std::unique_ptr<zq::ui::TSaveCompList> m_paramList;
    QString m_esitusVal;
    // From LoadParams on the frame serves the registered date edits.
    bool m_frameBound = false;
};

} // namespace zq::tax
