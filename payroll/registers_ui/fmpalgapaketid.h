#pragma once

#include "core/db/ui/datacontrols.h"
#include "payroll/registers_ui/fmpalgakoodilist.h"

class QLineEdit;
class QTableView;

namespace zq::db {
class DataSetModel;
}

namespace zq::payroll {

class TdmOtsijaPalk;
class TdmTooPalkFirma;

// "Palgapaketid": the pay packages, searched by the package number exactly
// and a part of the name; the formulas of the package under the cursor are
// shown read-only below. A package is edited in its formula list.
class TfmPalgaPaketid : public TfmPalgaKoodiList {
    Q_OBJECT
public:
    TfmPalgaPaketid(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner,
                    zq::db::Transaction* trans, bool browse, int mode);
    ~TfmPalgaPaketid() override;

    void BuildSelectSQL(QStringList& statementLines) override;
    void AfterQueryOpen() override;
    zq::ui::TFormClass GetEditFormClass() override;
    // The formula list works on the formulas the lower grid shows, in
    // ordinary mode: closing it leaves them open.
    int ShowEditForm() override;

private:
    QTableView* DBGrid2 = nullptr;
    zq::db::DataSetModel* m_valemid = nullptr;
    TdmTooPalkFirma& m_palk;
};

// "Palgapakett": the formulas of one package with the package's name
// above them. The first formula added saves a new package first, so the
// formula takes the package's number.
class TfmPalgaPValemid : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmPalgaPValemid(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner);
    ~TfmPalgaPValemid() override;

    void BuildSelectSQL(QStringList& statementLines) override;
    zq::ui::TFormClass GetEditFormClass() override;
    void AddRecord() override;
    void done(int result) override;

private:
    // The typed name into the package row (put in edit when it changed).
    void nimiKirjesse();
    QLineEdit* dbedPaketiNimi = nullptr;
    zq::db::DataControls m_controls;
    TdmTooPalkFirma& m_palk;
};

} // namespace zq::payroll
