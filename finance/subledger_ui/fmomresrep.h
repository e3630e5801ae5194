#pragma once

#include "finance/statements_ui/fmpaevarprint.h"
#include "ui/framework/fmbaasqreport.h"

#include <memory>

namespace zq::report {
class DataSetSource;
}

namespace zq::subledger {

class TdmOMResBaas;
class TOMResDataSets;

// The ledger's print: the selection and the headings in the page header,
// one band per partner sub-account and currency with what was asked, paid
// and is open, optionally its invoice and payment rows under it, and the
// totals per currency at the end. The bands walk the window's datasets, so
// the rows follow each partner as they do on screen.
class TfmOMResRep : public zq::ui::TfmBaasQReport {
    Q_OBJECT
public:
    explicit TfmOMResRep(zq::ui::TWindowServices& services, QObject* owner = nullptr);
    ~TfmOMResRep() override;

    // Binds the bands to the levels and writes the selection's captions; a
    // null module is only kept.
    virtual void SetData(TdmOMResBaas* data, TOMResDataSets& levels);
    // Whether the rows print under each partner (and their heading).
    void NaitaRead(bool on);
    // "Kõik" walks every partner and prints the totals; "Valitud" prints the
    // current partner alone, without totals.
    void TrykiKoik(bool all);
    // The contact persons of the current partner from the company plug-in,
    // or empty (also after any error).
    QString GetKontaktInfo();

    bool DetailneFirmaInfo = true;
    bool KysiPuuduvadFirmad = false;

    zq::report::ReportLabel* lbKuupaev = nullptr;
    zq::report::ReportLabel* lbKonto = nullptr;
    zq::report::ReportLabel* lbAllkonto = nullptr;
    zq::report::ReportLabel* lbArve = nullptr;
    zq::report::ReportLabel* lbValuuta = nullptr;
    zq::report::ReportLabel* lbRefEraldi = nullptr;
    zq::report::ReportLabel* lbValEraldi = nullptr;
    zq::report::ReportLabel* lbAllkontoPealkiri = nullptr;
    zq::report::ReportSubDetail* QRSubDetail1 = nullptr; // partners
    zq::report::ReportBand* bnGroupHeader = nullptr;     // row heading
    zq::report::ReportSubDetail* QRSubDetail3 = nullptr; // rows
    zq::report::ReportSubDetail* QRSubDetailKokku = nullptr;

protected:
    // A band's data field at a column of the layout, one line high; a
    // wrapping one stretches the band.
    zq::report::ReportDBText* field(zq::report::ReportBand& band, zq::report::DataSetSource* source,
                                    const char* name, const zq::report::ColumnPlace& place, bool right,
                                    bool wraps = false);
    // Where the partner line's column of the field lies.
    const zq::report::ColumnPlace& place(const char* field) const;
    // The print by reference lays its partner line out with the
    // reference's dates.
    bool m_byReference = false;

    TdmOMResBaas* m_data = nullptr;
    bool m_naitaRead = true;
    std::unique_ptr<zq::report::DataSetSource> m_pais;
    std::unique_ptr<zq::report::DataSetSource> m_read;
    std::unique_ptr<zq::report::DataSetSource> m_kokku;

private:
    void buildBands();
    void writeCaptions();
    // The selection and the partner line's headings in the page header,
    // from the widths the captions and values need.
    void layOutHeadings();
    size_t column(const char* field) const;
    void bindRows();

    zq::report::ColumnLayout m_partnerLayout;
    zq::report::ColumnLayout m_rowLayout;
    zq::report::ReportLabel* m_kokkuLabel = nullptr;
};

// The by-reference print: a band of invoice references between each partner
// and its rows, the rows of each reference under it.
class TfmOMResRepRef : public TfmOMResRep {
    Q_OBJECT
public:
    explicit TfmOMResRepRef(zq::ui::TWindowServices& services, QObject* owner = nullptr);
    ~TfmOMResRepRef() override;

    // Over a by-reference module the reference band walks its references;
    // over any other module it stays unbound and prints nothing.
    void SetData(TdmOMResBaas* data, TOMResDataSets& levels) override;

    zq::report::ReportSubDetail* QRSubDetail2 = nullptr; // references

private:
    std::unique_ptr<zq::report::DataSetSource> m_ref;
};

// The ledger's print options: all partners or the selected one, the detail
// rows, multi-line explanations and the company information of the plug-in.
class TfmOMResPrint : public zq::statements::TfmPaevarPrint {
    Q_OBJECT
public:
    explicit TfmOMResPrint(QWidget* owner = nullptr);

    // With a company plug-in that finds companies the company information
    // is offered, and asking for missing companies when it links partners.
    void OfferFirmaInfo(bool linksPartners);
    bool naitaRead() const;
    bool detailneFirmaInfo() const;
    bool kysiPuuduvadFirmad() const;

    // "Küsi puuduvad firmad" is a choice only with the company information.
    void cbDetailneFirmaInfoClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCheckBox* cbDetailid = nullptr;
    QCheckBox* cbDetailneFirmaInfo = nullptr;
};

} // namespace zq::subledger
