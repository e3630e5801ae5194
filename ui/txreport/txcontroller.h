#pragma once

#include "core/txprinter/txprinter.h"
#include "ui/txreport/txbands.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// The controllers of the text-mode report: they walk the records, make the
// bands into lines and place the lines on pages of exactly LinesPerPage
// lines (empty lines fill the space above the page footer; no form feed).
// With LinesPerPage 0 the output is one endless page, as on a receipt roll.
namespace zq::txreport {

class TTXReport;
class TTXMasterDetail;
class TTXGroup;

class TTXCustomController {
public:
    using TTXBeforePrintEvent = std::function<void(TTXCustomController& Sender, bool& DoPrint)>;
    using TTXAfterPrintEvent = std::function<void(TTXCustomController& Sender, bool DoPrint)>;
    using TTXOnNeedDataEvent =
        std::function<void(TTXCustomController& Sender, bool Restart, bool& FoundMore)>;

    explicit TTXCustomController(QString name);
    virtual ~TTXCustomController();
    TTXCustomController(const TTXCustomController&) = delete;
    TTXCustomController& operator=(const TTXCustomController&) = delete;

    QString Name;
    TTXBeforePrintEvent BeforePrint;
    TTXAfterPrintEvent AfterPrint;
    // The records, when no data source gives them: Restart asks for the
    // first one, FoundMore says one is current.
    TTXOnNeedDataEvent OnNeedData;

    virtual void Reset();
    virtual void CalcReservedLines();
    virtual void StartPage();
    virtual void EndPage();
    virtual TTXReport* BigMaster();
    virtual void StartReport() = 0;
    virtual void EndReport() = 0;
    virtual int GetLinesOnThisPage() const;
    virtual void SetLinesOnThisPage(int value);
    virtual int GetLinesPerPage() const;
    virtual void SetLinesPerPage(int value) = 0;
    virtual int GetColsPerPage() const;
    virtual void SetColsPerPage(int value);
    virtual void SetBandParams(TTXRBand* band);
    TTXRBand* DetailBand() const { return m_detailBand; }
    virtual void SetDetailBand(TTXRBand* band);
    TTXCustomController* GetMaster() const { return m_master; }
    virtual void SetMaster(TTXCustomController* master);
    virtual bool NeedMoreData();
    virtual void SetDestStrings(QStringList* strings);
    virtual QStringList* GetDestStrings() const;
    virtual void SetPageIsNew(bool value);
    virtual bool GetPageIsNew() const;
    virtual void SetDataSource(db::DataSource* source) { m_dataSource = source; }
    virtual db::DataSource* GetDataSource() const { return m_dataSource; }
    // Walks the records into Strings (the destination list).
    virtual void PrepareReport(QStringList* Strings, bool BeginNew, bool Finalize);
    virtual QString GetSysInfoStr(TTXSysDataType ThisType, const QString& FormatString) const;
    virtual void BandRemoving(TTXRBand* band);

    int LinesOnThisPage() const { return GetLinesOnThisPage(); }
    int LinesPerPage() const { return GetLinesPerPage(); }
    int ColsPerPage() const { return GetColsPerPage(); }
    bool PageIsNew() const { return GetPageIsNew(); }
    int ReservedLines = 0;
    bool NeedFirstData = false;
    bool DoNotRepeateHeader = false;
    bool DoNotRepeateFooter = false;
    // LinesPerPage − LinesOnThisPage − ReservedLines.
    int freeLines() const { return GetLinesPerPage() - GetLinesOnThisPage() - ReservedLines; }

    // --- line placement (each appends to the destination and counts) ----
    void MakeBand(QStringList& list, TTXRBand* band);
    void InsertLines(const QStringList& list, const QString& label);
    void InsertLinesForced(const QStringList& list, const QString& label);
    void InsertLinesNoCheck(const QStringList& list, const QString& label);
    void InsertNoCheck(TTXRBand* band);
    void InsertLinesOnBottom(const QStringList& list);
    void InserOnBottom(TTXRBand* band);
    void MakeAndInsBand(TTXRBand* band, const QString& label);
    void MakeInsertBandForced(TTXRBand* band, const QString& label);

    const std::vector<TTXMasterDetail*>& details() const { return m_details; }
    const std::vector<TTXGroup*>& groups() const { return m_groups; }

protected:
    void setBand(TTXRBand*& slot, TTXRBand* band);
    static int rows(const TTXRBand* band) { return band ? band->RowCount() : 0; }
    // The repeated headers and footers of this controller's groups.
    void groupsStartPage();
    void groupsEndPage();
    void newPage() {
        EndPage();
        StartPage();
    }

    TTXRBand* m_detailBand = nullptr;
    QPointer<db::DataSource> m_dataSource;
    TTXCustomController* m_master = nullptr;

private:
    friend class TTXMasterDetail;
    friend class TTXGroup;
    void appendLines(const QStringList& list);

    std::vector<TTXMasterDetail*> m_details;
    std::vector<TTXGroup*> m_groups;
};

class TTXMaster : public TTXCustomController {
public:
    using TTXCustomController::TTXCustomController;
    virtual void Print() = 0;
    virtual void Prepare() = 0;
    virtual void Unprepare() = 0;
};

// The top of a report. Its lines go to ReportStrings.
class TTXReport : public TTXMaster, public txprinter::TTXPrinterClient {
public:
    explicit TTXReport(QString name);
    ~TTXReport() override;

    TTXRBand* ReportHeader() const { return m_reportHeader; }
    void SetReportHeader(TTXRBand* band) { setBand(m_reportHeader, band); }
    TTXRBand* PageHeader() const { return m_pageHeader; }
    void SetPageHeader(TTXRBand* band) { setBand(m_pageHeader, band); }
    TTXRBand* PageFooter() const { return m_pageFooter; }
    void SetPageFooter(TTXRBand* band) { setBand(m_pageFooter, band); }
    TTXRBand* ReportFooter() const { return m_reportFooter; }
    void SetReportFooter(TTXRBand* band) { setBand(m_reportFooter, band); }
    virtual void SetFooterOnBottom(bool value) { m_footerOnBottom = value; }
    virtual bool GetFooterOnBottom() const { return m_footerOnBottom; }
    QString ReportTitle;
    bool TitleBeforeHeader = false;
    txprinter::TTXPrinter* Printer() const { return m_printer; }
    void SetPrinter(txprinter::TTXPrinter* printer);

    QStringList ReportStrings;
    bool Prepared() const { return m_prepared; }
    QDateTime StartTime;
    int PageNum = 0;

    // Raises "Missing Printer property for <name>" without a printer.
    void Print() override;
    void Prepare() override;
    void Unprepare() override;

    void Reset() override;
    void CalcReservedLines() override;
    void StartPage() override;
    void EndPage() override;
    TTXReport* BigMaster() override { return this; }
    void StartReport() override;
    void EndReport() override;
    int GetLinesOnThisPage() const override { return m_linesOnThisPage; }
    void SetLinesOnThisPage(int value) override { m_linesOnThisPage = value; }
    int GetLinesPerPage() const override { return m_linesPerPage; }
    void SetLinesPerPage(int value) override { m_linesPerPage = value; }
    int GetColsPerPage() const override { return m_colsPerPage; }
    void SetColsPerPage(int value) override;
    void SetDestStrings(QStringList* strings) override { m_dest = strings; }
    QStringList* GetDestStrings() const override { return m_dest; }
    void SetPageIsNew(bool value) override { m_pageIsNew = value; }
    bool GetPageIsNew() const override { return m_pageIsNew; }
    QString GetSysInfoStr(TTXSysDataType ThisType, const QString& FormatString) const override;
    void BandRemoving(TTXRBand* band) override;
    void printerChanged(txprinter::TTXPrinter* printer) override { m_printer = printer; }

private:
    TTXRBand* m_reportHeader = nullptr;
    TTXRBand* m_pageHeader = nullptr;
    TTXRBand* m_pageFooter = nullptr;
    TTXRBand* m_reportFooter = nullptr;
    bool m_footerOnBottom = false;
    txprinter::TTXPrinter* m_printer = nullptr;
    bool m_prepared = false;
    QStringList* m_dest = nullptr;
    int m_linesOnThisPage = 0;
    int m_linesPerPage = 0;
    int m_colsPerPage = 0;
    bool m_pageIsNew = false;
};

// A list of detail records printed under each record of its master.
class TTXMasterDetail : public TTXMaster {
public:
    using TTXMaster::TTXMaster;
    ~TTXMasterDetail() override;

    TTXRBand* GroupHeader() const { return m_groupHeader; }
    void SetGroupHeader(TTXRBand* band) { setBand(m_groupHeader, band); }
    TTXRBand* GroupFooter() const { return m_groupFooter; }
    void SetGroupFooter(TTXRBand* band) { setBand(m_groupFooter, band); }
    bool RepeateHeader = false;
    bool RepeateFooter = false;

    // The rows it needs on a page before it may start there.
    int minHeight() const;

    // These act on the whole report.
    void Print() override;
    void Prepare() override;
    void Unprepare() override;

    void Reset() override;
    void CalcReservedLines() override;
    void StartPage() override;
    void EndPage() override;
    void StartReport() override;
    void EndReport() override;
    void SetLinesPerPage(int) override {}
    void SetColsPerPage(int value) override;
    void SetMaster(TTXCustomController* master) override;
    void BandRemoving(TTXRBand* band) override;

private:
    TTXRBand* m_groupHeader = nullptr;
    TTXRBand* m_groupFooter = nullptr;
};

// A break on the value of one field within its master's records.
class TTXGroup : public TTXCustomController {
public:
    using TTXGroupOnNeedData = std::function<void(TTXGroup& Sender, QString& Value)>;

    explicit TTXGroup(QString name);
    ~TTXGroup() override;

    TTXRBand* GroupHeader() const { return m_groupHeader; }
    void SetGroupHeader(TTXRBand* band) { setBand(m_groupHeader, band); }
    TTXRBand* GroupFooter() const { return m_groupFooter; }
    void SetGroupFooter(TTXRBand* band) { setBand(m_groupFooter, band); }
    QString FieldName;
    txprinter::TEStringWrap& FieldNameWrap() { return *m_fieldNameWrap; }
    // May change the value before it is compared (a first letter groups
    // "Aa" and "Ab" together).
    TTXGroupOnNeedData OnNewData;
    bool RepeateHeader = false;
    bool RepeateFooter = false;

    bool NewData = true;
    QString FieldData;
    // The value changed since SetNewData (false right after a Reset).
    bool GetNewData();
    void SetNewData();
    // The walk reads the value once per record: the record does not move
    // between the footers, the headers and SetNewData.
    void noteRecord();

    void Reset() override;
    void StartReport() override {}
    void EndReport() override {}
    void SetLinesPerPage(int) override {}
    void SetColsPerPage(int value) override;
    void SetMaster(TTXCustomController* master) override;
    void BandRemoving(TTXRBand* band) override;

private:
    QString currentValue();

    TTXRBand* m_groupHeader = nullptr;
    TTXRBand* m_groupFooter = nullptr;
    std::unique_ptr<txprinter::TEStringWrap> m_fieldNameWrap;
    TXFieldLink m_fieldLink;
    QString m_current;
    bool m_haveCurrent = false;
};

} // namespace zq::txreport
