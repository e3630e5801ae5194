#pragma once

#include "ui/framework/fmcontinputbase.h"
#include "ui/framework/report_param_sets.h"
#include "warehouse/reports/aruanne.h"

#include <QDate>
#include <QStringList>

#include <memory>

class QComboBox;
class QPushButton;

namespace zq::db {
class Database;
class TEditBtn;
} // namespace zq::db

namespace zq::ui {
class TSaveCompList;
class TfrAruParamsMem;
struct TWindowServices;
} // namespace zq::ui

namespace zq::reports {

// Where the stored reports keep the values typed into their conditions:
// the boxes of the preferences window that say what is kept, and the ini
// files it is kept in. It outlives the forms.
class TLAruMemory {
public:
    virtual ~TLAruMemory() = default;
    // A box of the preferences window by its name ("cbLaoAruanded" ...).
    virtual bool ReportPreference(const QString& box) const = 0;
    // The program-wide and the open company's ini files.
    virtual QString MainIniFileName() const = 0;
    virtual QString FirmaIniFileName() const = 0;
};

// What the condition form reads of the program: the report memory, the
// look-up broker and the parameter sets.
struct TLAruParamsInputContext {
    zq::ui::TWindowServices* services = nullptr;
    // The central database of the parameter sets and the user they belong
    // to; without it the frame is not made.
    zq::db::Database* central = nullptr;
    zq::ui::ReportParamSetUser paramSetUser;
    // Null: the preferences window's defaults and empty ini file names.
    const TLAruMemory* memory = nullptr;
    QString dateSeparators = QStringLiteral(".:/-,");
};

// "Aruande tingimused": the period, the presentation currency and one row
// per report parameter. Rows take free text (lists with ";", ranges with
// ".."); a look-up runs only from a row's button or Alt+O and puts the
// picked key in place of the selected text. On OK the typed values go into
// the parameters and, when the preferences say so, into the ini file.
class TfmLAruParamsInput : public zq::ui::TfmContInputBase {
    Q_OBJECT
public:
    TfmLAruParamsInput(QWidget* owner, const QString& captionSuffix, const QString& reportKey,
                       AruParamList& params, TLAruParamsInputContext context);
    ~TfmLAruParamsInput() override;

    // From the lines when given, else from the ini file.
    void LoadParams(const QStringList* list = nullptr);
    // Into the lines when given, else into the ini file.
    void SaveParams(QStringList* list = nullptr);
    QString GetEsitusValuuta() const;
    void SetEsitusValuuta(const QString& code);

    // --- the base's operations ---------------------------------------------
    void DoLookup(int kind, const QString& text, int param, QString& hint, bool chooserAllowed,
                  QString& value) override;
    int GetLookupKind(int row) override;
    int GetLookupParam(int row) override;
    void SetLookupResult(QLineEdit* edit, const QString& value, const QString& hint) override;
    void RegisterSaveControls();
    QString GetSaveSection() const;
    QString GetSaveFileName() const;
    bool HasParamsMem() const { return true; }

    // --- handlers -------------------------------------------------------------
    void BitBtn1Click();
    void edAlgusKuupExit(QLineEdit* edit);
    void OnParamsMemStateChange(zq::ui::TfrAruParamsMem& frame);

    AruParamList& Params;
    QString ReportKey;
    QDate StartDate;
    QDate EndDate;
    QString ParamSetType = QStringLiteral("LAOARUANNE");
    int AruTyyp = 2;
    std::unique_ptr<zq::ui::TSaveCompList> SaveList;

    // The edit of the parameter at its list position; null for a hidden one.
    QLineEdit* paramEdit(int position) const;

private:
    QComboBox* cbEsitusValuuta = nullptr;
    zq::db::TEditBtn* edAlgusKuup = nullptr;
    zq::db::TEditBtn* edLopuKuup = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    zq::ui::TfrAruParamsMem* frAruParamsMem1 = nullptr;

    void buildTop();
    void buildRows();
    void buildBottom();
    bool preference(const QString& box) const;
    QString todayCurrency() const;
    // A date edit's text as a date: the null date for an empty text.
    QDate takeDate(zq::db::TEditBtn* edit);

    TLAruParamsInputContext m_context;
    QString m_esitusVal;
    int m_lookupRow = 0; // the row whose look-up runs
};

} // namespace zq::reports
