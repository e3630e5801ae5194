#pragma once

#include "ui/framework/fmlihtarubaas.h"

#include <memory>

class QAction;
class QFrame;
class QSplitter;
class QTableView;

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::tax {

class TdmMaksuTeatised;
class TfmMaksuTeatisPrinterData;
struct TMaksuTeatisParams;

// "Maksuteatis": the month's tax notice of one notice kind (or all kinds)
// in three grids: the tax-kind groups, the tax kinds of the current group
// and, when two groups share a payee, the payees. It prints through the
// designed class-9 form, saves it as PDF and composes a payment order of the
// selected line ("Maksefaili koostamine"). The data module builds and sums;
// the window shows.
class TfmMaksuTeatisedAru : public zq::ui::TfmLihtAruBaas {
    Q_OBJECT
public:
    TfmMaksuTeatisedAru(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& mainData,
                        QWidget* owner = nullptr);
    ~TfmMaksuTeatisedAru() override;

    TdmMaksuTeatised& data() { return *m_data; }
    void SetParams(const TMaksuTeatisParams& params);

    zq::db::DataSet* GetReportQuery() override;
    void BuildReportSQL(QStringList& statementLines) override;
    void SetReportParams() override;
    void RunReport() override;
    void RefreshData() override;
    void RegisterSaveControls() override;
    bool CanPrint() override;
    void Print(int count) override;
    void Preview() override;
    bool ExportPDF(const QString& fileName, bool forMail) override;
    QString GetDefaultFileName(const QString& extension) override;
    bool FillServiceData(zq::ui::TRegTeenusData& data) override;
    QString GetExportFileName() const override;

    // The filled print module, or none (no class-9 form, or the setup was
    // cancelled).
    std::unique_ptr<TfmMaksuTeatisPrinterData> PreparePrintData();
    // 1 print, 2 preview, 3 PDF file; true after an output.
    bool OutputPrintForm(int kind, const QString& fileName);

    void mnuLooMakseFailClick();
    void tamAruPaisAfterScroll();

private:
    void buildGrids();
    void showLayout();

    zq::ledger::TdmZQMainData& m_dm;
    std::unique_ptr<TdmMaksuTeatised> m_data;
    QSplitter* Splitter2 = nullptr;
    QSplitter* splKokku = nullptr;
    QFrame* panKokku = nullptr;
    QTableView* DBGrid2 = nullptr;
    QTableView* DBGrid3 = nullptr;
    QAction* mnuLooMakseFail = nullptr;
};

} // namespace zq::tax
