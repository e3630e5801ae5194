#pragma once

#include "finance/statements_ui/ledger_balance_print.h"

#include <memory>
#include <vector>

namespace zq::report {
class DataSetSource;
}

namespace zq::statements {

class TdmReskontra;
class TdmReskontraVal;

// What the sub-ledger balance prints share: the lines of quResPais as the
// report's rows.
class TfmReskontraPrint : public TfmLedgerBalancePrint {
    Q_OBJECT
public:
    ~TfmReskontraPrint() override;

    // Binds the report to the module's queries and writes the captions; a
    // null module is only kept.
    virtual void SetData(TdmReskontra* data);
    // The compact archive layout, or the normal heights.
    virtual void SetArhiiviTrykk(bool on);
    virtual void SetSelgitusMitmelReal(bool on);

    TdmReskontra* data() const { return m_data; }

protected:
    TfmReskontraPrint(zq::ui::TWindowServices& services, QObject* owner, const QString& title,
                      bool landscape);
    // The bands at the compact or the normal height.
    static void setBandHeight(zq::report::ReportBand& band, bool compact);
    // Whether the current line has any figure: any of its five amounts is
    // not 0 (a null reads as 0).
    bool lineHasFigures() const;

    TdmReskontra* m_data = nullptr;
    std::unique_ptr<zq::report::DataSetSource> m_read;
    std::unique_ptr<zq::report::DataSetSource> m_val;
};

// The detail print ("Reskontro"): every line with figures, then its rows.
class TfmResDetRep : public TfmReskontraPrint {
    Q_OBJECT
public:
    explicit TfmResDetRep(zq::ui::TWindowServices& services, QObject* owner = nullptr);
    ~TfmResDetRep() override;

    void SetData(TdmReskontra* data) override;
    void SetArhiiviTrykk(bool on) override;
    // Each line starts a new page.
    void setForcedPageBreak(bool on);

    zq::report::ReportSubDetail* qrbRead = nullptr;
    zq::report::ReportBand* QRBand3 = nullptr; // summary: a rule

protected:
    TEntryRowFields m_entries;
};

// The detail print by currency: a line's rows grouped by currency, each
// group opened by a thin rule and labelled on its first row.
class TfmResDetRepVal : public TfmResDetRep {
    Q_OBJECT
public:
    explicit TfmResDetRepVal(zq::ui::TWindowServices& services, QObject* owner = nullptr);
    ~TfmResDetRepVal() override;

    void SetData(TdmReskontra* data) override;
    // The amount columns in the rows' own currency.
    void SetSummadValuutas();
    void qrbValuutaHeadBeforePrint(zq::report::ReportBand& band, bool& print);
    void qrlValuutaTahisPrint(zq::report::ReportElement& element, QString& text);

    zq::report::ReportSubDetail* qrbValuutaHead = nullptr;
    zq::report::ReportShape* QRShape1 = nullptr;
    zq::report::ReportLabel* qrlValuutaTahis = nullptr;
    bool SummadValuutas = false;
    bool ValuutaTahisTrykitud = false;
};

// The turnover print ("Reskontra"): one line per sub-account under its
// account's heading, then the report's totals as the window computed them.
class TfmReskRep : public TfmReskontraPrint {
    Q_OBJECT
public:
    explicit TfmReskRep(zq::ui::TWindowServices& services, QObject* owner = nullptr);
    ~TfmReskRep() override;

    void SetData(TdmReskontra* data) override;
    void SetArhiiviTrykk(bool on) override;
    void SetSelgitusMitmelReal(bool on) override;
    // Every amount of the current line is 0 (a null is not 0).
    bool IsRowEmpty() const;

    TBalanceTotals Totals;

    zq::report::ReportGroup* qrgKonto = nullptr;
    zq::report::ReportBand* QRBand3 = nullptr; // summary

protected:
    // The print on landscape when asked (before its columns are laid out).
    TfmReskRep(zq::ui::TWindowServices& services, QObject* owner, bool landscape);
    // The print is over: the rows follow the header again from its first line.
    void endSummaryPrint();

    std::vector<zq::report::ReportElement*> m_lineFields;
    zq::report::ColumnLayout m_lineLayout;
    zq::report::ReportDBText* m_kontoNimi = nullptr;
    zq::report::ReportDBText* m_allkontoNimi = nullptr;
};

// The turnover print by currency: under every sub-account line its currency
// lines, headed by their titles.
class TfmReskRepVal : public TfmReskRep {
    Q_OBJECT
public:
    explicit TfmReskRepVal(zq::ui::TWindowServices& services, QObject* owner = nullptr);
    ~TfmReskRepVal() override;

    void SetData(TdmReskontra* data) override;
    void SetArhiiviTrykk(bool on) override;

    zq::report::ReportSubDetail* qrbValuutaRida = nullptr;
    zq::report::ReportBand* qrbValuutaHeader = nullptr;

private:
    std::vector<zq::report::ReportElement*> m_valFields;
    TCurrencyLineBands m_valBands;
};

} // namespace zq::statements
