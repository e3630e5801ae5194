#pragma once

#include "finance/statements_ui/fmkaibmik.h"
#include "finance/statements_ui/ledger_rows_window.h"

#include <memory>

class QLabel;

namespace zq::statements {

class TdmPaevaraamat;

// The day book window: the conditions, the number of entries and one row
// per entry; F3 or a double click opens the entry. Prints with the rows and
// totals of every entry, or of the selected one.
class TfmPaevaraamat : public TfmLedgerRowsWindow {
    Q_OBJECT
public:
    // kanne (not owned, may be null: entries do not open) outlives the window;
    // the window owns the data module, which may also come later.
    TfmPaevaraamat(zq::ui::TWindowServices& services, QWidget* owner = nullptr,
                   std::unique_ptr<TdmPaevaraamat> module = {}, TKanneOpener* kanne = nullptr);
    ~TfmPaevaraamat() override;

    // Takes the data module (the window frees it when it closes, or when
    // another one replaces it); an empty one changes nothing.
    void SetDataModule(std::unique_ptr<TdmPaevaraamat> module);
    TdmPaevaraamat* dataModule() const { return m_data.get(); }

    void RefreshData() override;
    void AvaKanne() override;
    bool AddExportData(zq::ui::TdmBaasTxtExport& module) override;
    zq::ui::TfmBaasQReport* CreateReport() override;
    void Print(int count) override;
    void Preview() override;
    bool ExportPDF(const QString& fileName, bool forMail) override;

protected:
    void FormClose() override;

private:
    QLabel* lbKuupaev = nullptr;
    QLabel* lbKandeNr = nullptr;
    QLabel* lbDokTyyp = nullptr;
    QLabel* lbDokNr = nullptr;
    QLabel* lbProjekt = nullptr;
    QLabel* lbKoostatud = nullptr;
    QLabel* lbKoostaja = nullptr;
    QLabel* lbLeping = nullptr;
    QLabel* lbKMKood = nullptr;
    QLabel* lbRiik = nullptr;
    QLabel* lbPVKlass = nullptr;
    QLabel* lbEsitusVal = nullptr;
    QLabel* lbKonto = nullptr;
    QLabel* lbKandeid = nullptr;

    void buildLayout();
    void writeHeading();
    void updateCount();
    // Opens the rows and totals around a print and closes them afterwards.
    template <class Action> auto withRows(Action&& action);

    std::unique_ptr<TdmPaevaraamat> m_data;
};

} // namespace zq::statements
