#pragma once

#include "ui/framework/fmbaasqreport.h"

#include <QStringList>

#include <map>
#include <memory>

namespace zq::report {
class DataSetSource;
}

namespace zq::statements {

class TdmSaldoTeatis;

// The built-in balance-confirmation letter: for every partner of the
// request one page with the partner's address, the balances per currency of
// the handled sides at the reckoning date, the request to confirm by the
// return date, the composer's contacts and, below a cut line, the reply
// form the partner signs and sends back (its sender block naming the
// partner of its own page).
class TfmSaldoTeatisRep : public zq::ui::TfmBaasQReport {
    Q_OBJECT
public:
    explicit TfmSaldoTeatisRep(zq::ui::TWindowServices& services, QObject* owner = nullptr);
    ~TfmSaldoTeatisRep() override;

    // Binds the request: all partners when printAll, else one page for the
    // partner the request stands on; the balance rows of the handled sides.
    void SetTeatis(TdmSaldoTeatis* teatis, bool printAll);

    TdmSaldoTeatis* Teatis = nullptr;
    bool OmaRekvisiidid = true;
    bool KysiPuuduvad = false;
    bool PartnerLeitud = false;
    bool SaatjaTaidetud = false;
    bool AudiitorOtsitud = false;
    bool AudiitorLeitud = false;

    // The texts the letter prints about the own company and the auditor.
    QString CompanyAddressText() const;
    QString CompanyPhoneText() const;
    QString AuditorText();
    // The address block of the current partner.
    QStringList PartnerAddress();

    zq::report::ReportBand* DetailBand = nullptr;
    zq::report::ReportSubDetail* SubMeieVolg = nullptr;
    zq::report::ReportSubDetail* SubNendeVolg = nullptr;
    zq::report::ReportBand* PageFooter = nullptr;
    zq::report::ReportLabel* lbAadress = nullptr;
    zq::report::ReportLabel* lbSaatja = nullptr;

private:
    void buildBands();
    void buildFooter();
    void buildBalanceBand(zq::report::ReportSubDetail* band, bool meie);
    zq::report::ReportLabel* text(zq::report::ReportBand* band, double left, double top, double width,
                                  double pointSize, const QString& caption = {});
    QString openingSentence() const;
    void loadAuditor();

    std::unique_ptr<zq::report::DataSetSource> m_partnerid;
    std::unique_ptr<zq::report::DataSetSource> m_meie;
    std::unique_ptr<zq::report::DataSetSource> m_nende;
    QString m_auditor;
    QStringList m_currentAddress;
    // The address block printed on each page, for the page's reply form.
    std::map<int, QString> m_pageAddress;
};

} // namespace zq::statements
