#pragma once

#include "core/db/datasource.h"
#include "core/txprinter/txstringwrap.h"

#include <QDateTime>
#include <QMetaObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace zq::db {
class DataSet;
class Field;
} // namespace zq::db

// The bands and fields of the text-mode report: strips of whole text lines
// and the texts placed on them in character cells.
namespace zq::txreport {

class TTXCustomController;
class TTXRBand;
class TTXCalcLabel;

// The field of a name in a dataset, remembered between calls: a report asks
// for it on every record. The remembered field is used only while it is
// still that dataset's field at the same place under the same name.
class TXFieldLink {
public:
    db::Field* find(db::DataSet* dataSet, const QString& name) const;

private:
    mutable db::Field* m_field = nullptr;
    mutable int m_index = -1;
    mutable QString m_name;
};

// Band and field geometry is held in pixels and read in character cells of
// Courier New 11 pt: a cell is as wide as "T" and as high as "Ttij" plus 2.
class TTXRVisible {
public:
    TTXRVisible();
    virtual ~TTXRVisible();
    TTXRVisible(const TTXRVisible&) = delete;
    TTXRVisible& operator=(const TTXRVisible&) = delete;

    QString Name;
    QRect geometry; // pixels

    // Measured once a GUI application exists; -1 before (then every cell
    // value below reads 0).
    int TXWUnit() const;
    int TXHUnit() const;

    int ColStart() const;
    void SetColStart(int value);
    int Row() const;
    void SetRow(int value);
    int ColCount() const;
    void SetColCount(int value);
    int RowCount() const;
    virtual void SetRowCount(int value);
    virtual void SetDefSize() {}
    virtual TTXCustomController* GetMaster() const { return nullptr; }
    virtual void SetMaster(TTXCustomController* master) = 0;

private:
    void measure() const;
    mutable int m_wUnit = -1;
    mutable int m_hUnit = -1;
};

enum class TTXRulerOption { troVertical = 1, troHorizontal = 2, troVertUnits = 4, troHrxUnits = 8 };

class TTXCustomLabel;

class TTXRBand : public TTXRVisible {
public:
    using TTXBeforePrintEvent = std::function<void(TTXRBand& Sender, bool& DoPrint)>;
    using TTXAfterPrintEvent = std::function<void(TTXRBand& Sender, bool DoPrint)>;

    TTXRBand();
    ~TTXRBand() override;

    int Ruler = 15; // TTXRulerOption bits, a drawing aid of the layout
    TTXBeforePrintEvent BeforePrint;
    TTXAfterPrintEvent AfterPrint;
    bool ForceNewPage = false;
    int ColsPerPage = 80;

    // The band owns its fields; their order is the band's control order.
    template <class T> T& add(int col, int row, int width) {
        auto label = std::make_unique<T>();
        T& ref = *label;
        adopt(std::move(label), col, row, width);
        return ref;
    }
    const std::vector<std::unique_ptr<TTXCustomLabel>>& labels() const { return m_labels; }

    TTXCustomController* GetMaster() const override { return m_master; }
    void SetMaster(TTXCustomController* master) override { m_master = master; }

    virtual void Reset();
    virtual bool DoBeforePrint(bool DoPrint);
    virtual void DoAfterPrint(bool DidPrint);
    // Exactly RowCount lines, each cut to ColsPerPage (when above 0).
    virtual void GiveStrings(QStringList& strings) const;

private:
    friend class TTXCalcLabel;
    void adopt(std::unique_ptr<TTXCustomLabel> label, int col, int row, int width);

    TTXCustomController* m_master = nullptr;
    std::vector<std::unique_ptr<TTXCustomLabel>> m_labels;
    std::vector<TTXCalcLabel*> m_calcList;
    std::vector<TTXCalcLabel*> m_resetList;
};

enum class TTXAlignment { taLeftJustify, taRightJustify, taCenter };

class TTXCustomLabel : public TTXRVisible {
public:
    using TTXTOnGetTextEvent = std::function<void(TTXCustomLabel& Sender, QString& Text)>;

    TTXTOnGetTextEvent OnGetText;
    TTXAlignment Alignment = TTXAlignment::taLeftJustify;
    bool Hidden = false;

    // Fields stay one row high.
    void SetRowCount(int) override;
    TTXCustomController* GetMaster() const override;
    void SetMaster(TTXCustomController*) override {}
    TTXRBand* band() const { return m_band; }

    QString PrintText() const { return GetPrintText(); }
    QString PadedPrintText() const { return GetPadedPrintText(); }
    // Exactly ColCount characters: aligned, filled with blanks or cut.
    QString GetPadedPrintText() const;
    virtual QString GetPrintText() const = 0;

private:
    friend class TTXRBand;
    // The print text after OnGetText.
    QString finalText() const;
    // Writes the text as GetPadedPrintText aligns it into the ColCount
    // blanks at cells.
    void writeAligned(QChar* cells, const QString& text) const;
    TTXRBand* m_band = nullptr;
};

class TTXLabel : public TTXCustomLabel {
public:
    QString Caption;
    QString GetPrintText() const override { return Caption; }
};

enum class TTXSysDataType { txDate, txTime, txDateTime, txPage, txTitle };

class TTXSysLabel : public TTXCustomLabel {
public:
    TTXSysDataType SysDataType = TTXSysDataType::txDate;
    QString FormatString;
    QString GetPrintText() const override;
};

class TTXCustomDBLabel : public TTXCustomLabel {
public:
    using TTXDBLabelDataChanged = std::function<void(TTXCustomDBLabel& Sender, db::Field* Field)>;

    TTXCustomDBLabel();
    ~TTXCustomDBLabel() override;

    db::DataSource* DataSource() const { return m_dataSource; }
    void SetDataSource(db::DataSource* source);
    QString FieldName;
    txprinter::TEStringWrap& FieldNameWrap() { return *m_fieldNameWrap; }
    TTXDBLabelDataChanged OnDataChange;

    // The field of the open dataset; nullptr otherwise.
    db::Field* field() const;
    virtual void DataChange();
    QString GetPrintText() const override;

private:
    QPointer<db::DataSource> m_dataSource;
    QMetaObject::Connection m_link;
    TXFieldLink m_fieldLink;
    std::unique_ptr<txprinter::TEStringWrap> m_fieldNameWrap;
};

class TTXDBLabel : public TTXCustomDBLabel {};

// The header over a data field's column: the field's caption as the grids
// show it (its display label, else the caption of its column), never the
// column name; also while the dataset is closed.
class TTXDBCaptionLabel : public TTXCustomDBLabel {
public:
    QString GetPrintText() const override;
};

enum class TTXCalcOperation { txSum, txMin, txMax, txAve, txCount };

// A running total over one dataset field: accumulates when its CalcBand is
// printed and starts again when its ResetBand is printed.
class TTXCalcLabel : public TTXCustomDBLabel {
public:
    using TTXCalcPrinEvent = std::function<void(TTXCalcLabel& Sender, bool& Accept)>;

    ~TTXCalcLabel() override;

    TTXCalcOperation CalcOperation = TTXCalcOperation::txSum;
    QString FormatString;
    bool ResetPrintedOnly = false;
    bool CalcPrintedOnly = false;
    bool CalcIS_NULL = false;
    TTXCalcPrinEvent OnCalculate;
    TTXCalcPrinEvent OnReset;

    TTXRBand* CalcBand() const { return m_calcBand; }
    void SetCalcBand(TTXRBand* band);
    TTXRBand* ResetBand() const { return m_resetBand; }
    void SetResetBand(TTXRBand* band);

    int Count() const { return m_count; }
    qint64 AsInteger() const;
    double AsFloat() const;
    QDateTime AsDateTime() const;
    QString AsString() const { return GetPrintText(); }

    virtual void Reset(bool DidPrint);
    virtual void Calculate(bool DidPrint);
    // Raises EZQError "Unsupported field/data type" for a field that is no
    // number, date or time.
    QString GetPrintText() const override;

private:
    friend class TTXRBand;
    TTXRBand* m_calcBand = nullptr;
    TTXRBand* m_resetBand = nullptr;
    int m_count = 0;
    double m_value = 0;
    bool m_empty = true;
};

// Day numbers as the accumulated values of dates hold them (days since
// 30.12.1899, the time as the fraction).
double dateTimeToDays(const QDateTime& value);
QDateTime daysToDateTime(double days);

} // namespace zq::txreport
