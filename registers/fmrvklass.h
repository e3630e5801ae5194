#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmlisttransbaas.h"

#include <QDialog>

#include <memory>

class QLineEdit;

namespace zq::db {
class QueryDataSet;
}
namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::registers {

// "Rahavoogude klassifikaatorid": the common list of cash-flow classifiers.
// The number edit finds one number, the name edit searches the names; with
// the whole-table flag clear only the classifiers of the company's chart
// kind are listed.
class TfmRVKlassListBaas : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmRVKlassListBaas(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, QWidget* owner,
                       zq::db::Transaction* trans, bool browse, int mode);

    // Empty until the first search, which takes the open company's chart kind.
    QString KPlaanId;
    bool WholeTable = true;

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    void AddRecord() override {}

    // The search a picker opens the list with.
    void setSearchId(const QString& text);
    void setSearchName(const QString& text);

protected:
    // The collation clause of the grid dataset's database.
    virtual QString collate() const = 0;
    zq::ledger::TdmZQMainData& m_dm;
    QLineEdit* edID = nullptr;
    QLineEdit* edNimi = nullptr;
};

// "Rahavoo klassifikaatorid": the company's classifiers; "&Lisa" copies one
// from the central set of the company's chart kind.
class TfmRVKlassListFirma : public TfmRVKlassListBaas {
    Q_OBJECT
public:
    TfmRVKlassListFirma(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                        QWidget* owner = nullptr, zq::db::Transaction* trans = nullptr, bool browse = false,
                        int mode = 0);

    void AddRecord() override;
    zq::ui::TFormClass GetEditFormClass() override;
    bool CanExport() override;

protected:
    QString collate() const override;
};

// "Vali lisamiseks rahavoo klassifikaator": the central classifiers of the
// company's chart kind, read-only, over a query of its own on the central
// database.
class TfmRVKlassListYld : public TfmRVKlassListBaas {
    Q_OBJECT
public:
    TfmRVKlassListYld(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                      QWidget* owner = nullptr);
    ~TfmRVKlassListYld() override;

protected:
    QString collate() const override;

private:
    std::unique_ptr<zq::db::QueryDataSet> m_quYldRVKlass;
};

// "Rahavoo klassifikaator": the number (shown only) and the name of one
// company classifier.
class TfmRVKlass : public QDialog {
    Q_OBJECT
public:
    TfmRVKlass(QWidget* owner, zq::db::DataSet* dataSet);
    void accept() override;

private:
    QLineEdit* edRvkId = nullptr;
    QLineEdit* edNimi = nullptr;

    zq::db::DataSource* m_source = nullptr;
    zq::db::DataControls m_controls;
};

// Opens the company's classifiers for maintenance from the menu, in the
// company base-data transaction and with the user's read-only right.
void showRVKlassFirma(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm);

} // namespace zq::registers
