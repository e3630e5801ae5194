#pragma once

#include "registers/register_list_search.h"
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

    int PartId = 0;

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    QString GetSaveSection() override { return {}; }
    void AfterQueryOpen() override;

    // The name a chooser opens the list with; the cursor goes to it.
    void searchName(const QString& text);

private:
    QLineEdit* edNimi = nullptr;
    QLineEdit* edMakseAeg = nullptr;
    QComboBox* cbMakseViis = nullptr;

    void buildWindow();
    std::unique_ptr<zq::db::QueryDataSet> m_quMakseT;
};

// The payment-term picker of the warehouse lookup broker: the partner
// (when given) first, the typed text as a name unless a current id is
// given, which is located instead; the key and the name on OK.
QString ChooseMakseTingimus(zq::ui::TWindowServices& services, zq::ui::LookupRequest& request,
                            const QString& partner, int mode);

} // namespace zq::registers
