#pragma once

#include "ui/framework/fmbaasqreport.h"

#include <memory>
#include <vector>

namespace zq::report {
class DataSetSource;
}

namespace zq::statements {

class TdmKaibmik;

// The heading lines the trial balance prints share: the period, the account
// and sub-account ranges, the currency, the dimension filters and the
// state-accounting codes, three to a line below the page header's title.
struct TKaibmikPrintCaptions {
    zq::report::ReportLabel* lbKuupaev = nullptr;
    zq::report::ReportLabel* lbKonto = nullptr;
    zq::report::ReportLabel* lbAllkonto = nullptr;
    zq::report::ReportLabel* lbProjekt = nullptr;
    zq::report::ReportLabel* lbValuuta = nullptr;
    zq::report::ReportLabel* lbLeping = nullptr;
    zq::report::ReportLabel* lbRiik = nullptr;
    zq::report::ReportLabel* lbKMKood = nullptr;
    zq::report::ReportLabel* lbRRmtpFilt = nullptr;
    zq::report::ReportLabel* lbPVKlass = nullptr;
    zq::report::ReportLabel* lbOBJKL = nullptr;
    zq::report::ReportLabel* lbOMAKAPIT = nullptr;
    zq::report::ReportLabel* lbTEGEVUSALA = nullptr;
    zq::report::ReportLabel* lbEMTAK = nullptr;

    // Adds the labels to the page header; answers where the column
    // headings go (px).
    int build(zq::report::ReportBand& header);
    // The selection of the module's account query.
    void write(TdmKaibmik& data);
};

// What the trial balance prints' compact archive layout does to a band's
// data fields and the band: 5-point type, 9 pixels high; or back to the
// normal 13 pixels.
void setKaibmikCompact(const std::vector<zq::report::ReportElement*>& fields, bool on);

// The detail print ("Trüki detailid"): every account with figures, then its
// journal-entry rows.
class TfmKaibmikDetRep : public zq::ui::TfmBaasQReport {
    Q_OBJECT
public:
    explicit TfmKaibmikDetRep(zq::ui::TWindowServices& services, QObject* owner = nullptr);
    ~TfmKaibmikDetRep() override;

    // Binds the report to the module's account and entry queries and writes
    // the captions; a null module is only kept.
    virtual void SetData(TdmKaibmik* data);
    virtual void SetArhiiviTrykk(bool on);
    void SetSelgitusMitmelReal(bool on);
    // Only the account under the window's cursor prints, with its rows.
    void DetachMaster();
    // Each account starts a new page.
    void setForcedPageBreak(bool on);
    // The account band and the entry band print only for an account whose
    // five amounts are not all 0 (a null reads as 0).
    void QRBand2BeforePrint(zq::report::ReportBand& band, bool& print);

    TdmKaibmik* data() const { return m_data; }

    bool ArhiiviTrykk = false;
    bool NaitaNullised = false;
    QString EsitusValuuta;
    TKaibmikPrintCaptions Captions;
    zq::report::ReportSubDetail* qrbRead = nullptr;

protected:
    // The print on landscape when asked (before its columns are laid out).
    TfmKaibmikDetRep(zq::ui::TWindowServices& services, QObject* owner, bool landscape);
    // The entry rows' fields and their headings; the currency form puts the
    // headings in its currency band. Headings at `top` millimetres; gives
    // their bottom.
    double addEntryHeadings(zq::report::ReportBand& band, double top);

    TdmKaibmik* m_data = nullptr;
    std::unique_ptr<zq::report::DataSetSource> m_pais;
    std::unique_ptr<zq::report::DataSetSource> m_read;
    std::vector<zq::report::ReportElement*> m_readFields;
    zq::report::ColumnLayout m_readLayout;
    std::vector<zq::report::ReportDBText*> m_amountFields;
    zq::report::ReportLabel* lbDeebet = nullptr;
    zq::report::ReportLabel* lbKreedit = nullptr;
    zq::report::ReportLabel* lbSaldo = nullptr;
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
