#pragma once

#include "ui/framework/fmlihtarubaas.h"

#include <QDate>
#include <QDateTime>

#include <memory>

namespace zq::db {
class MemDataSet;
class Transaction;
} // namespace zq::db
namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::tax {

struct TMyygiMaksudSql;

// "Müügimaksud": per sales-tax administrator the turnover of the accounts
// the chart names, what of it the administrator's classes tax, and the tax.
// The grid shows the administrators' table; each line prints as a
// declaration through the designed form of class 19.
class TfmMyygiMaksudAru : public zq::ui::TfmLihtAruBaas {
    Q_OBJECT
public:
    TfmMyygiMaksudAru(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& mainData,
                      QWidget* owner = nullptr);
    ~TfmMyygiMaksudAru() override;

    // Set by the opener before the first run.
    QDate PerAlgus;
    QDate PerLopp;
    QString EsitusValuuta;
    // Set by the run.
    QString Kontod;
    QDateTime KoostamAeg;

    zq::db::MemDataSet* tamAruanne = nullptr;

    void BuildReportSQL(QStringList& statementLines) override;
    void SetReportParams() override;
    void RunReport() override;
    void RefreshData() override;
    void Print(int count) override;
    void Preview() override;
    bool ExportPDF(const QString& fileName, bool forMail) override;

    // 1 print, 2 preview, 3 PDF file; 1 when the form went to the printer
    // dialog, else 0.
    int PrintDeklaratsioon(int kind, const QString& fileName = {});

    void quAruanneCalcFields();
    void quAruanneMM_NIMIGetText(zq::db::Field& field, QString& text);
    // The administrators' table from the rows just read; the query closes.
    void quAruanneAfterOpen();

private:
    void setupFields();
    zq::ledger::TdmZQMainData& m_dm;
    std::unique_ptr<zq::db::Transaction> m_tr;
    std::unique_ptr<TMyygiMaksudSql> m_sql;
};

} // namespace zq::tax
