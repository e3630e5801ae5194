#pragma once

#include "core/db/ui/editbtn.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace zq::db {
class TEditBtn;
}
namespace zq::ui {
class TSaveCompList;
struct TWindowServices;
} // namespace zq::ui

namespace zq::maindata {
class TdmMainData;
}

namespace zq::statements {

// The values of the entry-dimension rows as the user left them.
struct TEntryDimensions {
    QString projektAlg, projektLopp;
    bool projNull = false;
    QString lepAlg, lepLopp;
    bool lepNull = false;
    QString kmKood;
    bool kmKoodNull = false;
    QString riigiKood;
    bool riigiKoodNull = false;
};

// The entry dimensions the general-ledger and the day-book filters ask for:
// project and contract ranges, a VAT code and a country, each with its
// only-unset box. The filters hold them as their own controls; the base
// filter builds and registers them.
class TEntryDimensionRows {
public:
    TEntryDimensions values() const;

protected:
    ~TEntryDimensionRows() = default;

    QLineEdit* ed_P_PROJEKT_ALG = nullptr;
    QLineEdit* ed_P_PROJEKT_LOPP = nullptr;
    QCheckBox* cb_P_PROJ_NULL = nullptr;
    QLineEdit* ed_P_LEP_ALG = nullptr;
    QLineEdit* ed_P_LEP_LOPP = nullptr;
    QCheckBox* cb_P_LEP_NULL = nullptr;
    QLineEdit* edP_KM_KOOD = nullptr;
    QCheckBox* cbP_KM_KOOD_NULL = nullptr;
    QLineEdit* edP_RIIGI_KOOD = nullptr;
    QCheckBox* cbP_RIIGI_KOOD_NULL = nullptr;

    friend class TfmBaasFil;
};

// The presentation-currency combo of the report dialogs: the main data
// module's presentation currencies (code and name, the code as item data),
// and the national currency of today when the list lacks it.
void FillEsitusValuutad(QComboBox& combo, zq::maindata::TdmMainData* mainData);
// Chooses the code; a code the list lacks is added.
void SetComboValuuta(QComboBox& combo, const QString& code);

// A classifier range of a filter; onlyUnset when its only-unset box is shown
// and ticked (then the bounds do not count).
struct TCodeRange {
    QString from, to;
    bool onlyUnset = false;
};

// The state-accounting codes (TP, TT, A, R).
struct TRRmtpCodes {
    QString tehPart, tegevusala, allikas, rahavoo;
};

// What a report filter asks its opener about the memory of its values.
class TReportParamMemory {
public:
    virtual ~TReportParamMemory() = default;
    // Whether this report's values are remembered at all, and whether it
    // keeps its own set apart from the one the reports share.
    virtual bool rememberParams() const = 0;
    virtual bool keepParamsApart() const = 0;
    // The preference "Salvesta aruannete parameetrid igale firmale eraldi".
    virtual bool paramsPerCompany() const = 0;
};

// The conditions dialog of the ledger reports: the period, an account range,
// the optional classifier and state-accounting ranges a descendant switches
// on, the presentation currency, and the memory of the last values used. The
// dialog builds no SQL: after OK the opener reads its controls.
class TfmBaasFil : public QDialog {
    Q_OBJECT
public:
    // The report name is stored before the switches are read, so switches
    // that depend on it see it. memory (not owned) may be null: loading and
    // saving the values through the ini file then fail, and the values are
    // kept per company.
    TfmBaasFil(zq::ui::TWindowServices& services, QWidget* owner, const QString& reportName,
               const QString& caption, const TReportParamMemory* memory = nullptr);
    ~TfmBaasFil() override;

    QString ReportName;

    // Registers the controls and shows the groups the switches ask for; runs
    // once, before the first load, save or show (the switches are virtual,
    // so the constructors cannot run it).
    void SetupFilter();
    void LoadParams(const QStringList* list);
    void SaveParams(QStringList* list);
    QString GetEsitusValuuta() const;
    void SetEsitusValuuta(const QString& code);
    zq::ui::TSaveCompList* SaveList() const { return m_saveList.get(); }

    // --- values ---------------------------------------------------------
    QString kuupAlg() const;
    QString kuupLopp() const;
    QString kontoAlg() const;
    QString kontoLopp() const;
    TCodeRange pvKlass() const;
    TCodeRange omakapitKlass() const;
    TCodeRange objektiKlass() const;
    TCodeRange tegevusalaKlass() const;
    TCodeRange emtakKlass() const;
    TCodeRange mmKlass() const;
    TRRmtpCodes rrmtpCodes() const;

    // --- switches -------------------------------------------------------
    virtual bool CheckParams(QStringList& messages);
    virtual bool IsAlgusKuupRequired();
    virtual bool HasPVKlass();
    virtual bool HasPVKlassNull() { return HasPVKlass(); }
    virtual bool HasRRmtp();
    virtual bool HasKlassid();
    virtual bool HasOmakapitNull() { return HasKlassid(); }
    virtual bool HasObjKlNull() { return HasKlassid(); }
    virtual bool HasTegAlaNull() { return HasKlassid(); }
    virtual bool HasEMTAKNull() { return HasKlassid(); }
    // The local sales-tax classifier range and its only-unset box.
    virtual bool HasMmkl();
    virtual bool HasMmklNull() { return HasMmkl(); }
    virtual bool HasEsitusValuuta();

    // --- handlers ---------------------------------------------------------
    void btOkClick();
    void btPuhastaClick();

    // One date edit checked for descendants: an empty required one and one
    // that does not read as a date add their messages.
    static bool CheckDateEdit(const QLineEdit& edit, bool required, const QString& title,
                              QStringList& messages);
    // Pickers for descendants: the lookup kind's list, the choice into the edit.
    void PickInto(QLineEdit& edit, int kind);

protected:
    // --- controls -------------------------------------------------------
    zq::db::TEditBtn* edP_KUUP_ALG = nullptr;
    zq::db::TEditBtn* ed_P_KUUP_LOPP = nullptr;
    QLineEdit* edP_KONTO_ALG = nullptr;
    QLineEdit* edP_KONTO_LOPP = nullptr;
    QToolButton* btOtsiKontoAlg = nullptr;
    QToolButton* btOtsiKontoLopp = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;
    QPushButton* btPuhasta = nullptr;
    QComboBox* cbEsitusValuuta = nullptr;
    QWidget* panEsitusValuuta = nullptr;
    QWidget* panPVKlassFilt = nullptr;
    QLineEdit* edP_PVK_ALG = nullptr;
    QLineEdit* edP_PVK_LOPP = nullptr;
    QCheckBox* cbP_PVK_NULL = nullptr;
    QWidget* panOkklFilt = nullptr;
    QLineEdit* edP_OMAKAPIT_KOOD_ALG = nullptr;
    QLineEdit* edP_OMAKAPIT_KOOD_LOPP = nullptr;
    QCheckBox* cbP_OMAKAPIT_KOOD_NULL = nullptr;
    QWidget* panObklFilt = nullptr;
    QLineEdit* edP_OBJKL_KOOD_ALG = nullptr;
    QLineEdit* edP_OBJKL_KOOD_LOPP = nullptr;
    QCheckBox* cbP_OBJKL_KOOD_NULL = nullptr;
    QWidget* panTaklFilt = nullptr;
    QLineEdit* edP_TEGEVUSALA_KOOD_ALG = nullptr;
    QLineEdit* edP_TEGEVUSALA_KOOD_LOPP = nullptr;
    QCheckBox* cbP_TEGEVUSALA_KOOD_NULL = nullptr;
    QWidget* panEMTAKFilt = nullptr;
    QLineEdit* edP_EMTAK_KOOD_ALG = nullptr;
    QLineEdit* edP_EMTAK_KOOD_LOPP = nullptr;
    QCheckBox* cbP_EMTAK_KOOD_NULL = nullptr;
    QWidget* panMmklFilt = nullptr;
    QLineEdit* edP_MM_KOOD_ALG = nullptr;
    QLineEdit* edP_MM_KOOD_LOPP = nullptr;
    QCheckBox* cbP_MM_KOOD_NULL = nullptr;
    QWidget* panRRmtpFilt = nullptr;
    QLineEdit* edP_R_TEH_PART_KOOD = nullptr;
    QLineEdit* edP_R_TEGEVUSALA_KOOD = nullptr;
    QLineEdit* edP_R_ALLIKAS_KOOD = nullptr;
    QLineEdit* edP_R_RAHAVOO_KOOD = nullptr;

    virtual void InitParamList();
    // An empty saved-parameter list in place of the base's, for a
    // descendant's InitParamList that registers its own controls only.
    zq::ui::TSaveCompList& NewParamList();
    virtual QString GetParamEntry();
    virtual QString GetParamStore();
    void showEvent(QShowEvent* event) override;
    // A row of the dialog's own rows, above the optional groups.
    QGridLayout* rows() const { return m_rows; }
    int nextRow() { return m_nextRow++; }
    // A range row: label, from-edit with a "..." button, "kuni", to-edit
    // with a button, and an optional only-unset box below.
    struct RangeRow {
        QLineEdit* from = nullptr;
        QLineEdit* to = nullptr;
        QToolButton* fromButton = nullptr;
        QToolButton* toButton = nullptr;
        QCheckBox* nullBox = nullptr;
    };
    RangeRow addRangeRow(QGridLayout* grid, int row, const QString& label, const QString& fromName,
                         const QString& toName, int kind, const QString& nullName = {},
                         const QString& nullCaption = {});
    QLineEdit* addValueRow(QGridLayout* grid, int row, const QString& label, const QString& name, int kind,
                           const QString& nullName = {}, const QString& nullCaption = {},
                           QCheckBox** nullBox = nullptr);
    zq::db::TEditBtn* addDateEdit(const QString& name);
    // The entry-dimension rows, one after another from the next row.
    void addEntryDimensionRows(TEntryDimensionRows& dims, const QString& lepingLabel);
    // Registers the dimensions for saving, from the only-unset project box
    // on; the project range itself each filter registers at its own place
    // (the day book keeps it before its order and creation rows).
    void saveEntryDimensions(const TEntryDimensionRows& dims);
    void connectDateEdit(zq::db::TEditBtn* edit);
    // The row of the dialog's own rows that holds the widget; -1 for none.
    int rowOf(QWidget* widget) const;
    // Puts the dialog's own rows in this order, each named by a widget on
    // it; the rows not named follow in their order.
    void arrangeRows(const QList<QWidget*>& rowWidgets);
    // An optional group made a fixed row of the dialog's own (a report's own
    // dimension); it stays there when the groups are shown.
    void addPanelRow(QWidget* panel);
    zq::ui::TWindowServices& Services() const { return m_services; }

private:
    void buildLayout(const QString& caption);
    QWidget* buildClassPanel(const QString& panelName, const QString& label, const QString& prefix,
                             const QString& nullCaption, int kind);
    void showPanel(QWidget* panel, bool withNullBox, QCheckBox* box);
    void fillCurrencies();
    QString todayCurrency() const;

    zq::ui::TWindowServices& m_services;
    const TReportParamMemory* m_memory;
    std::unique_ptr<zq::ui::TSaveCompList> m_saveList;
    QGridLayout* m_rows = nullptr;
    QVBoxLayout* m_optional = nullptr;
    int m_nextRow = 0;
    QString m_esitusVal;
};

// The filter with a sub-account range and a currency.
class TfmBaasFilAkVal : public TfmBaasFil {
    Q_OBJECT
public:
    TfmBaasFilAkVal(zq::ui::TWindowServices& services, QWidget* owner, const QString& reportName,
                    const QString& caption, const TReportParamMemory* memory = nullptr);

    QString akAlg() const;
    QString akLopp() const;
    QString valKood() const;

    bool CheckParams(QStringList& messages) override;
    virtual bool IsKontoRequired();

protected:
    void InitParamList() override;

    QLineEdit* ed_P_AK_ALG = nullptr;
    QLineEdit* ed_P_AK_LOPP = nullptr;
    QToolButton* btOtsiAKAlg = nullptr;
    QToolButton* btOtsiAKLopp = nullptr;
    QLineEdit* ed_P_VAL_KOOD = nullptr;
    QToolButton* btOtsiValuuta = nullptr;
};

} // namespace zq::statements
