#pragma once

#include "ui/framework/fmlistbaas.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/window_services.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QMenuBar;
class QTableView;
namespace zq::util {
class TtlkLanguage;
}

namespace zq::ui {

class TdmBaasTxtExport;
class TfmBaasQReport;
class TfmPrintConfirmQR;
class TReportPrinterDialog;
class THSimpleMapi;
struct TRegTeenusData;
struct TTsLinkResult;

// The base of every child window of the main window that shows one document
// or one report. It gives them the "Dokument" menu and the output contract
// (print and preview through a print-layout form with a confirmed copy count,
// text export and text print of the window's data), keeps the window's
// position between runs, scales grid columns to the screen and tells linked
// windows when this window saves, cancels, deletes or closes.
//
// The window is the content widget of a QMdiSubWindow. Its menu bar holds
// the one entry "&Dokument"; the main window shows it while the child is
// active. Hooks the C++ constructor cannot reach (RegisterSaveControls of a
// subclass, the saved values, the create handler) run in AfterConstruction:
// the opener calls it, and the first show runs it when nobody did.
//
// The PDF and e-mail commands, the information-system menu and the text
// export and print go through the program's services the window is given.
class TfmMDIBaas : public QWidget {
    Q_OBJECT
public:
    // Events sent to linked windows.
    enum { LinkAdd = 0, LinkRemove = 1 };
    enum { EvDestroyed = 1, EvSaved = 2, EvCancelled = 3, EvDeleted = 4 };

    // The window keeps the program's services (they outlive it).
    explicit TfmMDIBaas(TWindowServices& services, QWidget* owner = nullptr);
    ~TfmMDIBaas() override;

    void AfterConstruction();

    // The mail component of the e-mail commands.
    std::unique_ptr<zq::ui::THSimpleMapi> HSimpleMapi1;
    zq::util::TtlkLanguage* tlkLanguage1 = nullptr;

    // --- fields --------------------------------------------------------
    std::unique_ptr<TSaveCompList> SaveList;
    std::unique_ptr<QStringList> TSParams;
    QString EmailBodyTemplate;
    QString EmailSubjectTemplate;
    QString EmailRecipients;
    // Not owned; exists while something is linked.
    std::unique_ptr<QList<QPointer<QWidget>>> LinkedForms;
    QString TSActionId;
    bool TSPrimaryOnly = false;

    // --- virtual operations ----------------------------------------------
    virtual bool CanPrint();
    // Null: nothing to print. The caller owns the form.
    virtual TfmBaasQReport* CreateReport();
    virtual void Print(int count);
    virtual int AskCopies(int count, TfmBaasQReport* report);
    virtual int AskCopiesDesigner(int count, TReportPrinterDialog* printerDialog);
    virtual void Preview();
    virtual QString GetDokTyyp();
    virtual QString GetTehLiik();
    virtual bool AskCopiesOnPrint();
    virtual QString GetIniFileName();
    virtual QString GetSaveSection();
    virtual void RegisterSaveControls();
    virtual bool AddExportData(TdmBaasTxtExport& module);
    virtual QStringList* GetTSParams();
    virtual void FillTSParams(QStringList& list);
    virtual int GetDokSeisund();
    virtual QString GetDokKoostaja();
    // Writes the report of CreateReport to the file as PDF; true when the
    // file exists afterwards. forMail: the file is a temporary attachment.
    virtual bool ExportPDF(const QString& fileName, bool forMail);
    // The e-mail subject: the caption, or the expanded subject template.
    virtual QString GetDokPealkiri();
    virtual QString GetEmailAadress(int index);
    // The e-mail body: the file name, or the expanded body template.
    virtual QString GetEmailText(const QString& fileName);
    virtual QString GetDefaultFileName(const QString& extension);
    // The file name the text export proposes (without folder; empty: none).
    virtual QString GetExportFileName() const;
    virtual bool AskFolderOnly();
    // Loads the e-mail fields (the base empties them); false cancels.
    virtual bool PrepareEmail();
    virtual QString ExpandTemplate(const QString& text, const QString& fileName);
    virtual void SendEmail();
    virtual void OutputHook(bool savedFile);
    virtual void AfterEmailHook();
    virtual bool FillServiceData(zq::ui::TRegTeenusData& data);
    virtual QString GetDocSubfolder();
    // 5 a PDF saved (the file), 2 an e-mail sent (the recipients).
    virtual void AfterOutput(int kind, const QString& text);
    virtual bool PdfAllowed();
    virtual bool CanOutput();
    virtual void LinkedFormChanged(QObject* sender, int event);
    virtual void RefreshData();
    // The window may close: the close query of descendants that hold
    // unsaved changes. The base agrees.
    virtual bool FormCloseQuery();

    // --- non-virtual operations --------------------------------------------
    QString GetAttachmentName(const QString& fileName, const QString& extension);
    // The chosen PDF file (or folder) after ExportPDF wrote it; empty when
    // cancelled or not written.
    QString AskPdfFileName();
    bool RegisterServiceWork(const QString& code, const QString& text, const QDate& date, double quantity);
    // The information system: the parameters as link text, the link of
    // what the window shows, opening it.
    QString GetTSParamsText();
    zq::ui::TTsLinkResult FindTSLink();
    bool ShowTSInfo();
    void ExportText();
    void PrintText(bool preview);
    void LinkForm(QWidget* form) { UpdateLinkedForm(form, LinkAdd); }
    void NotifyLinkedForms(int event);
    void UpdateLinkedForm(QWidget* form, int event);
    int linkedFormCount() const { return LinkedForms ? int(LinkedForms->size()) : 0; }
    bool isLinked(const QWidget* form) const;

    // Grid columns: a width set here is the layout's width (96 dpi); the
    // window scales it to the screen after construction. Columns without
    // one are left to the grid.
    static void setLayoutColumnWidth(QTableView* grid, int column, int width) {
        setGridLayoutColumnWidth(grid, column, width);
    }
    // Forgets the widths set, for a layout of columns that moved.
    static void clearLayoutColumnWidths(QTableView* grid) { clearGridLayoutColumnWidths(grid); }
    static int scaledColumnWidth(int width, int pixelsPerInch) {
        return zq::ui::scaledColumnWidth(width, pixelsPerInch);
    }
    void scaleGridColumns(int pixelsPerInch);
    // Raises the largest size of the window (and its MDI frame) to the
    // maximised size where it is smaller.
    void applySizeLimits(const QSize& maximised);

    // --- handlers ------------------------------------------------------------
    void Trki1Click() { Print(1); }
    void Vaata1Click() { Preview(); }
    void Vrskenda1Click() { RefreshData(); }
    void Ekspordi1Click() { ExportText(); }
    void SalvestaPDF1Click();
    void Saadaemailiga1Click() { SendEmail(); }
    void Salvestajasaadaemailiga1Click();
    void mnuNaitaTSInfotClick();
    void mnuUusTSKysimusClick();
    void mnuUusTSSelgituseNoueClick();
    void mnuUusTSSelgitusClick();
    void mnuUusTSYlesanneClick();
    void mnuUusTSInstruktsioonClick();
    void mnuKopeeriTSLinkClick();
    // For a button that descendants place in their layouts.
    void btTSDokumendiLinkClick();

protected:
    // --- layout --------------------------------------------------------
    QMenuBar* MainMenu1 = nullptr;
    QMenu* Dokument1 = nullptr;
    QAction* Trki1 = nullptr;
    QAction* Vaata1 = nullptr;
    QAction* Vrskenda1 = nullptr;
    QAction* Ekspordi1 = nullptr;
    QMenu* mnuPDF = nullptr;
    QAction* SalvestaPDF1 = nullptr;
    QAction* Saadaemailiga1 = nullptr;
    QAction* Salvestajasaadaemailiga1 = nullptr;
    QAction* mnuSepTsLingidBefore = nullptr;
    QMenu* mnuTeabeSysteem = nullptr;
    QAction* mnuNaitaTSInfot = nullptr;
    QMenu* mnuUusInfoKild = nullptr;
    QAction* mnuUusTSKysimus = nullptr;
    QAction* mnuUusTSSelgituseNoue = nullptr;
    QAction* mnuUusTSSelgitus = nullptr;
    QAction* mnuUusTSYlesanne = nullptr;
    QAction* mnuUusTSInstruktsioon = nullptr;
    QAction* mnuKopeeriTSLink = nullptr;

    virtual void FormCreate() {}
    virtual void FormClose();
    // Sends the report to the printer with the report's own settings.
    virtual void printReportForm(TfmBaasQReport& report);
    // Shows the report's preview modally.
    virtual void previewReportForm(TfmBaasQReport& report);
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    TWindowServices& Services() const { return m_services; }

private:
    void buildMenu();
    void buildTsMenu();
    QString askTarget(const QString& folder, const QString& defaultName);
    void fillRecipients();
    QString emailBody(const QString& fileName);
    bool sendMail();
    bool tsInUse() const;
    void newTsPiece(int kind);
    void applyMenuVisibility();
    void watchMdiArea();
    void linkedDestroyed(QObject* form);
    bool reportReady(TfmBaasQReport*& report);
    static int restoredCopies(const TfmPrintConfirmQR& dlg);
    int askCopiesWith(int count, const std::function<std::unique_ptr<TfmPrintConfirmQR>()>& make);

    TWindowServices& m_services;
    // The normalised recipients of the message being built.
    QString m_mailRecipients;
    bool m_constructed = false;
    QPointer<QWidget> m_watchedArea;
};

} // namespace zq::ui
