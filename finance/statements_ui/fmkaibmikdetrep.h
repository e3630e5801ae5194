#pragma once

#include "finance/statements_ui/ledger_balance_print.h"

#include <memory>
#include <vector>

namespace zq::report {
class DataSetSource;
}

namespace zq::statements {

class TdmKaibmik;

// The detail print ("Trüki detailid"): every account with figures, then its
// journal-entry rows.
class TfmKaibmikDetRep : public TfmLedgerBalancePrint {
    Q_OBJECT
public:
    explicit TfmKaibmikDetRep(zq::ui::TWindowServices& services, QObject* owner = nullptr);
    ~TfmKaibmikDetRep() override;

    // Binds the report to the module's account and entry queries and writes
    // the captions; a null module is only kept.
    virtual void SetData(TdmKaibmik* data);
    virtual void SetArhiiviTrykk(bool on);
    void SetSelgitusMitmelReal(bool on);
    // Each account starts a new page.
    void setForcedPageBreak(bool on);
    // The account band and the entry band print only for an account whose
    // five amounts are not all 0 (a null reads as 0).
    void QRBand2BeforePrint(zq::report::ReportBand& band, bool& print);

    TdmKaibmik* data() const { return m_data; }

    zq::report::ReportSubDetail* qrbRead = nullptr;

protected:
    // The print on landscape when asked (before its columns are laid out).
    TfmKaibmikDetRep(zq::ui::TWindowServices& services, QObject* owner, bool landscape);
    // The entry rows' fields and their headings; the currency form puts the
    // headings in its currency band. Headings at `top` millimetres; gives
    // their bottom.
    double addEntryHeadings(zq::report::ReportBand& band, double top);

    TdmKaibmik* m_data = nullptr;
    std::unique_ptr<zq::report::DataSetSource> m_read;
    TEntryRowFields m_entries;
};

// The detail print by currency: under each account its currency rows, and
// under each currency row the entry rows in that currency.
class TfmKaibmikDetRepVal : public TfmKaibmikDetRep {
    Q_OBJECT
public:
    explicit TfmKaibmikDetRepVal(zq::ui::TWindowServices& services, QObject* owner = nullptr);
    ~TfmKaibmikDetRepVal() override;

    void SetData(TdmKaibmik* data) override;
    void SetArhiiviTrykk(bool on) override;
    // The entry rows in their own currency ("Valuutas").
    void ShowCurrencyAmounts();

    zq::report::ReportSubDetail* qrbValuuta = nullptr;
    zq::report::ReportBand* qrbValuutaPais = nullptr; // the currency headings

private:
    std::unique_ptr<zq::report::DataSetSource> m_val;
    std::vector<zq::report::ReportElement*> m_valFields;
    zq::report::ColumnLayout m_valLayout;
};

} // namespace zq::statements
