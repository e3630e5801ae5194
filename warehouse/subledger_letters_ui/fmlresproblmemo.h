#pragma once

#include "ui/framework/fmmdibaas.h"
#include "warehouse/subledger_letters/lresmkoutput.h"

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTableView;

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::report {
class Report;
}
namespace zq::posting::print {
class TVormiTrykk;
}

namespace zq::ledger::doklog {
class TdmDokKirjad;
}

namespace zq::warehouse {

class TMeenutuskirjaAknad;
class TdmLResProblMemo;
class TdmOtsijaLadu;

// One reminder letter with its rows: printed, previewed, saved as PDF or
// e-mailed alone, each output logged; "Kustuta" deletes it (with its fee
// invoice when asked: a refused invoice keeps the letter), "Ava kuluarve"
// and a row's basis document open in their windows, "Toimingute logi" shows
// what was done with it.
class TfmLResProblMemo : public zq::ui::TfmMDIBaas {
    Q_OBJECT
public:
    // aknad open the letter's documents and make its fee invoice's engine
    // (null: nothing opens, the fee invoice is not deleted here); trykk is
    // the program's printer and preview of a filled form (null: the letter
    // is neither printed nor previewed).
    TfmLResProblMemo(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, TdmOtsijaLadu* otsija,
                     int letterId, TMeenutuskirjaAknad* aknad = nullptr,
                     zq::posting::print::TVormiTrykk* trykk = nullptr, QWidget* owner = nullptr);
    ~TfmLResProblMemo() override;

    TdmLResProblMemo& Memo() { return *m_memo; }
    bool ShowsLetter(int letterId) const;
    void UpdateCaption();

    // 1 print, 2 preview, 3 a PDF file of the name; false when nothing was
    // output (no form, the form unreadable). A printed letter with its
    // related documents prints them after it.
    bool OutputLetter(int mode, const QString& fileName, bool withRelated = false);

    bool CanPrint() override;
    void Print(int count) override;
    void Preview() override;
    bool ExportPDF(const QString& fileName, bool forMail) override;
    QString GetDefaultFileName(const QString& extension) override;
    QString GetEmailAadress(int index) override;
    bool PrepareEmail() override;
    QString ExpandTemplate(const QString& text, const QString& fileName) override;
    void AfterOutput(int kind, const QString& text) override;
    // The mail program's message may carry the letter's related documents
    // as PDF files of their own; they go after the send however it ended.
    void OutputHook(bool savedFile) override;
    void AfterEmailHook() override;
    bool FormCloseQuery() override;

    void btOkClick();
    void btCancelClick();
    void mnuKustutaClick();
    void Toimingutelogi1Click();
    void dbtKuluArveHeadIdClick();
    void DBGrid1DblClick();

    // The program's output of the letter's stock documents; without it
    // printing does not offer them.
    TMkLDokOutput LDokOutput;
    // The documents' e-mail module that expands an e-mail text's tags.
    ledger::doklog::TdmDokKirjad* DokKirjad = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closeWindow();

    zq::ledger::TdmZQMainData& m_dm;
    TMeenutuskirjaAknad* m_aknad;
    zq::posting::print::TVormiTrykk* m_trykk;
    std::unique_ptr<TdmLResProblMemo> m_memo;
    QLabel* lbKuluarve = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;
    QAction* mnuKustuta = nullptr;
    QAction* mnuAvaKuluarve = nullptr;
    QAction* mnuAvaAlusdok = nullptr;
    QAction* Toimingutelogi1 = nullptr;
    bool m_closing = false;
    // The related documents' PDF files of the current e-mail.
    QStringList m_seotudFailid;
};

// The open window of the letter among the children of the area, or null.
TfmLResProblMemo* FindLResProblMemoWindow(const QList<QWidget*>& windows, int letterId);

} // namespace zq::warehouse
