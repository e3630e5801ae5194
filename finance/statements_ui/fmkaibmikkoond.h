#pragma once

#include "finance/statements_ui/balance_totals.h"
#include "finance/statements_ui/fmkaibmikdetrep.h"

#include <memory>
#include <vector>

namespace zq::db {
class DataSet;
}

namespace zq::statements {

class TdmKaibmik;

// The summary print: one line per account, then the report's totals as the
// window computed them.
class TfmKaibmikKoond : public TfmLedgerBalancePrint {
    Q_OBJECT
public:
    explicit TfmKaibmikKoond(zq::ui::TWindowServices& services, QObject* owner = nullptr);
    ~TfmKaibmikKoond() override;

    // Binds the report to the module's account query and writes the
    // captions; a null module is only kept.
    virtual void SetData(TdmKaibmik* data);
    virtual void SetArhiiviTrykk(bool on);
    void SetSelgitusMitmelReal(bool on);
    // Every amount of the current account is 0 (a null is not 0).
    bool IsRowEmpty();
    void QRBand2BeforePrint(zq::report::ReportBand& band, bool& print);

    TdmKaibmik* data() const { return m_data; }

    TBalanceTotals Totals;
    zq::report::ReportBand* QRBand3 = nullptr; // summary

protected:
    // The print on landscape when asked (before its columns are laid out).
    TfmKaibmikKoond(zq::ui::TWindowServices& services, QObject* owner, bool landscape);
    // The query whose followers stay put while the accounts are walked:
    // the account query here (no entry rows are read), the currency query
    // in the currency form (the currency rows still follow the accounts).
    virtual zq::db::DataSet* quietQuery() const;
    void QuickRep1BeforePrint();
    void QuickRep1AfterPrint();

    TdmKaibmik* m_data = nullptr;
    std::vector<zq::report::ReportElement*> m_accountFields;
    zq::report::ReportDBText* m_kontoNimi = nullptr;
    zq::report::ColumnLayout m_layout;

private:
    // Whether this print switched the quiet query's controls off.
    bool m_disabledHere = false;
};

// The summary print by currency: under each account its currency rows,
// headed by their titles.
class TfmKaibmikKoondVal : public TfmKaibmikKoond {
    Q_OBJECT
public:
    explicit TfmKaibmikKoondVal(zq::ui::TWindowServices& services, QObject* owner = nullptr);
    ~TfmKaibmikKoondVal() override;

    void SetData(TdmKaibmik* data) override;
    void SetArhiiviTrykk(bool on) override;
    void qrbValuutaRidaBeforePrint(zq::report::ReportBand& band, bool& print);

    zq::report::ReportSubDetail* qrbValuutaRida = nullptr;
    zq::report::ReportBand* qrbValuutaHeader = nullptr;

protected:
    zq::db::DataSet* quietQuery() const override;

private:
    std::unique_ptr<zq::report::DataSetSource> m_val;
    std::vector<zq::report::ReportElement*> m_valFields;
    std::vector<zq::report::ReportElement*> m_valTitles;
    TCurrencyLineBands m_valBands;
};

} // namespace zq::statements
