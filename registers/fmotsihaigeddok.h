#pragma once

#include "ui/framework/fmlisttransbaas.h"

#include <memory>

namespace zq::db {
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::registers {

// What the finder hands back with the chosen head id.
struct THaigeDokResult {
    QString dokTyyp;
    QString tehLiik;
};

// "Probleemsed dokumendid": stock documents with a problem, one row per
// finding, for the user to open one. It only lists: adding, changing and
// deleting are hidden. The list starts empty; "Otsi" or Enter runs it.
class TfmOtsiHaigedDok : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmOtsiHaigedDok(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans, int mode,
                     int problemId, THaigeDokResult& result);
    ~TfmOtsiHaigedDok() override;

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void SetupEditButtons() override;

private:
    int m_problemId;
    THaigeDokResult& m_result;
    std::unique_ptr<zq::db::QueryDataSet> m_quOtsiProbleemsedDok;
};

// Shows the finder modally for the problem: the chosen head id (the codes
// in result), or -1 when the user cancelled or chose nothing.
int FindProblemDok(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction& trans, int mode,
                   int problemId, THaigeDokResult& result);

} // namespace zq::registers
