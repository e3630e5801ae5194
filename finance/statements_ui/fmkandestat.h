#pragma once

#include "finance/statements_ui/fmbaasfil.h"
#include "ui/framework/fmmdibaas.h"

#include <memory>

class QLabel;
class QLineEdit;
class QTableView;

namespace zq::db {
class DataSetModel;
class DataSource;
} // namespace zq::db

namespace zq::statements {

class TdmKandeStat;

// The entry statistics' conditions: the entry-date period (the start
// required), the creation range and the user who made the entries.
class TfmKandeStatFil : public TfmBaasFil {
    Q_OBJECT
public:
    // rememberBox: the preference "Salvesta kandestatistika parameetrid";
    // off, nothing is remembered and the filter opens empty.
    TfmKandeStatFil(zq::ui::TWindowServices& services, QWidget* owner, const QString& caption,
                    bool rememberBox);

    QString koostAlgus() const;
    QString koostLopp() const;
    QString koostaja() const;
    // A user without role "2" counts only their own entries: the user field
    // shows the name and cannot be changed, whatever was remembered.
    void FixKoostaja(const QString& userName);

    bool CheckParams(QStringList& messages) override;
    bool HasEsitusValuuta() override { return false; }
    bool HasParamsMem() { return false; }

protected:
    void InitParamList() override;
    QString GetParamEntry() override;
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* edKoostAlgus = nullptr;
    QLineEdit* edKoostLopp = nullptr;
    QLineEdit* edKoostaja = nullptr;
    QLabel* lbKoostaja = nullptr;
    bool m_remember;
    QString m_fixedKoostaja;
};

// "Kannete statistika": the conditions above the counts per user. Owns its
// data module.
class TfmKandeStat : public zq::ui::TfmMDIBaas {
    Q_OBJECT
public:
    TfmKandeStat(zq::ui::TWindowServices& services, QWidget* owner, std::unique_ptr<TdmKandeStat> module);
    ~TfmKandeStat() override;

    TdmKandeStat* dataModule() const { return m_data.get(); }

    void RefreshData() override;
    bool AddExportData(zq::ui::TdmBaasTxtExport& module) override;
    zq::ui::TfmBaasQReport* CreateReport() override;

protected:
    void FormClose() override;

private:
    QLabel* lbKuupaev = nullptr;
    QLabel* lbTehtud = nullptr;
    QLabel* lbTegija = nullptr;
    QTableView* DBGrid1 = nullptr;
    zq::db::DataSource* DataSource1 = nullptr;
    zq::db::DataSetModel* m_model = nullptr;
    std::unique_ptr<TdmKandeStat> m_data;
};

} // namespace zq::statements
