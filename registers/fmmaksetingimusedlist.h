#pragma once

#include "ui/framework/fmlisttransbaas.h"

#include <memory>

class QComboBox;
class QLineEdit;

namespace zq::db {
class QueryDataSet;
}
namespace zq::ui {
struct LookupRequest;
}

namespace zq::registers {

// What the payment-term list searches: a name part, the days as a criteria
// expression ("14", "10..30", "0;14"), the payment method (-1 any), and the
// partner whose own default sales and purchase terms come first (0 none).
struct TMakseTingimusSearch {
    QString nimi, makseAeg;
    int makseViis = -1;
    int partId = 0;
    QString collate;
};
// The list's statement lines; typed text enters only as quoted literals,
// the days only through the criteria conversion.
QStringList makseTingimusedSelectLines(const TMakseTingimusSearch& search);

// "Maksetingimused": the company's payment terms by their days, searched by
// name, days and payment method; with a partner, that partner's own terms
// first.
class TfmMakseTingimusedList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    explicit TfmMakseTingimusedList(zq::ui::TWindowServices& services, QWidget* owner = nullptr);
    TfmMakseTingimusedList(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                           bool browse, int mode);
    ~TfmMakseTingimusedList() override;

    QLineEdit* edNimi = nullptr;
    QLineEdit* edMakseAeg = nullptr;
    QComboBox* cbMakseViis = nullptr;
    int PartId = 0;

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    QString GetSaveSection() override { return {}; }
    void AfterQueryOpen() override;

private:
    void buildWindow();
    std::unique_ptr<zq::db::QueryDataSet> m_quMakseT;
};

// The payment-term picker of the warehouse lookup broker: the partner
// (when given) first, the typed text as a name unless a current id is
// given, which is located instead; the key and the name on OK.
QString ChooseMakseTingimus(zq::ui::TWindowServices& services, zq::ui::LookupRequest& request,
                            const QString& partner, int mode);

} // namespace zq::registers
