#pragma once

#include "ui/framework/fmlisttransbaas.h"

#include <memory>

class QLineEdit;

namespace zq::db {
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::registers {

// "Valige lisamiseks CN 8 kood": the central database's combined-
// nomenclature codes, read only, to copy one into the company's list.
class TfmCN8ListYld : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    explicit TfmCN8ListYld(zq::ui::TWindowServices& services, QWidget* owner = nullptr);
    ~TfmCN8ListYld() override;

    QVariant ResultAlatesAasta, ResultKuniAasta;
    // The search edits the company list fills before the search.
    void SetSearch(const QString& kood, const QString& nimi);
    void Search();

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void AfterQueryOpen() override;

private:
    std::unique_ptr<zq::db::Transaction> m_tr;
    std::unique_ptr<zq::db::QueryDataSet> m_qu;
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
};

} // namespace zq::registers
