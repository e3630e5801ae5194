#pragma once

#include "ui/framework/fmmdibaas.h"

#include <memory>

class QLabel;
class QSplitter;
class QTableView;
class QWidget;

namespace zq::db {
class DataSetModel;
}

namespace zq::statements {

class TdmSaldoTeatis;
class TfmSaldoTeatisPrinterData;

// "Saldoteatised": the partners of a balance-confirmation request and, for
// the current one, our debts ("Meie võlad") and the debts to us ("Võlad
// meile") per currency. The window owns the request's data module from the
// binding on. Print, preview and PDF go through a designed print form of
// the balance-confirmation class; the built-in letter prints beside them.
class TfmSaldoTeatis : public zq::ui::TfmMDIBaas {
    Q_OBJECT
public:
    static constexpr int kPrintFormClass = 15;

    explicit TfmSaldoTeatis(zq::ui::TWindowServices& services, QWidget* owner = nullptr);
    TfmSaldoTeatis(zq::ui::TWindowServices& services, QWidget* owner, TdmSaldoTeatis* dataModule);
    ~TfmSaldoTeatis() override;

    void BindDataModule(TdmSaldoTeatis* dataModule);
    void UpdateLayout();
    void RefreshData() override;
    bool CanPrint() override;
    void Print(int count) override;
    void Preview() override;
    bool ExportPDF(const QString& fileName, bool forMail) override;

    // The print data of a designed-form output (1 print, 2 preview, 3 PDF),
    // after the setup dialog; null when cancelled or no form exists.
    std::unique_ptr<TfmSaldoTeatisPrinterData> PreparePrintData(int kind);
    bool RunPrintForm(int kind, const QString& fileName = {});

    // The built-in letter: all partners or the current one, with the own
    // company's details; previewed, printed or written to a PDF file.
    bool PrintLetter(int kind, bool printAll, const QString& fileName = {});

    // The section the print setup keeps its choices under.
    QString ParamSetName = QStringLiteral("SALDOTEATISED");

    TdmSaldoTeatis* data() const { return m_data.get(); }

protected:
    void FormClose() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* pnTop = nullptr;
    QLabel* lbMeieKontod = nullptr;
    QLabel* lbNendeKontod = nullptr;
    QLabel* lbIsikud = nullptr;
    QLabel* lbArvestusKuup = nullptr;
    QLabel* lbTagastusKuup = nullptr;
    QSplitter* splPartnerid = nullptr;
    QTableView* grPartnerid = nullptr;
    QWidget* pnBottom = nullptr;
    QWidget* pnMeieVolg = nullptr;
    QLabel* lbMeieVolg = nullptr;
    QTableView* grMeieVolg = nullptr;
    QWidget* pnVoladMeile = nullptr;
    QLabel* lbVoladMeile = nullptr;
    QTableView* grVoladMeile = nullptr;

    void buildLayout();
    void fillPrintData(TfmSaldoTeatisPrinterData& printData, bool printAll);

    std::unique_ptr<TdmSaldoTeatis> m_data;
    zq::db::DataSetModel* m_partnerModel = nullptr;
    zq::db::DataSetModel* m_meieModel = nullptr;
    zq::db::DataSetModel* m_nendeModel = nullptr;
};

} // namespace zq::statements
