#pragma once

#include "ui/framework/fmbaasqreport.h"

#include <QImage>
#include <QString>

namespace zq::maindata {
class TdmMainData;
}

namespace zq::stocktaking {

// The values a hand-held scanner learns from the setup sheet.
struct InvApiSeaded {
    QString url;
    QString apiKey;
    QString valjastuseTehLiik;
    QString vastuvotuTehLiik;
};

// A QR code of the text, black modules on white, one pixel a module with a
// quiet zone; an empty text gives a null image.
QImage invQrKood(const QString& text);

// The scanner setup sheet: QR codes of the stocktaking service address, the
// company's API key and the two transaction types the scanners use. The
// sheet carries the company's key, so only the administrator role may make
// it: the constructor refuses everyone else, whatever window asked.
class TfmInvApiKeyQR : public zq::ui::TfmBaasQReport {
    Q_OBJECT
public:
    explicit TfmInvApiKeyQR(zq::ui::TWindowServices& services, QObject* owner = nullptr);
    ~TfmInvApiKeyQR() override;

    // The open company's values as the sheet prints them: the company
    // setting of the address, else the general parameter of its chart of
    // accounts; the key read when the company was opened.
    static InvApiSeaded loeSeaded(zq::maindata::TdmMainData& dm);
    // Whether the signed-in user may print the sheet.
    static bool lubatud(const zq::maindata::TdmMainData* dm);

    const InvApiSeaded& seaded() const { return m_seaded; }

private:
    void buildLayout();
    // One code with its caption under it, at pixels; gives the caption's
    // bottom in millimetres.
    double qrPlokk(double left, double top, const QString& caption, const QString& value);

    InvApiSeaded m_seaded;
};

} // namespace zq::stocktaking
