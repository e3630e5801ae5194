#pragma once

#include "finance/tax_ui/aruande_failidialoog.h"
#include "ui/framework/fmlihtarubaas.h"

#include <memory>
#include <optional>

class QAction;
class QLabel;
class QWidget;

namespace zq::tax {

class TdmVDAru;

// The EU sales list of a month before it is saved: the rows of the module
// with their problem notes, the totals of goods, triangular trade and
// services, and "Salvesta XML". The window owns its module from SetAruanne
// on and frees it when it closes; while it holds it, it lends it the save
// dialog that asks for the file.
class TfmVDAru : public zq::ui::TfmLihtAruBaas {
    Q_OBJECT
public:
    explicit TfmVDAru(zq::ui::TWindowServices& services, QWidget* owner = nullptr);
    ~TfmVDAru() override;

    void SetAruanne(TdmVDAru* aruanne);
    void SetReportParams() override;
    void RunReport() override;
    void RefreshData() override;
    zq::db::DataSet* GetReportQuery() override;

    TdmVDAru* aruanne() const { return m_aruanne.get(); }

    void SalvestaXML1Click();

protected:
    void FormClose() override;

private:
    QWidget* Panel4 = nullptr;
    QLabel* lbKaupKokku = nullptr;
    QLabel* lbKolmnurktehingKokku = nullptr;
    QLabel* lbTeenusKokku = nullptr;
    QAction* SalvestaXML1 = nullptr;
    TAruandeFailiDialoog m_failiDialoog{this, TAruandeFailiDialoog::XmlFailid()};
    std::unique_ptr<TdmVDAru> m_aruanne;
    // Ends before the module goes.
    std::optional<TAruandeFailiValikScope> m_failiLaen;
};

} // namespace zq::tax
