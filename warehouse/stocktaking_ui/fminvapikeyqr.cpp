/*
 * Builds a printed page of QR codes that carry the settings of a hand-held scanner. The
 * constructor checks the user's role, reads the values into m_seaded and lays the page out from
 * them once, so later changes to the settings do not reach a sheet already built. Each value
 * passes through invQrKood, which has zint draw it, and qrPlokk, which places the image and its
 * caption. Positions go in as pixels and come back as millimetres.
 */
#include "warehouse/stocktaking_ui/fminvapikeyqr.h"

#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ui/framework/report_fonts.h"
#include "ui/framework/window_services.h"

#include <QFont>

#include <zint.h>

#include <algorithm>
#include <memory>

namespace zq::stocktaking {

using namespace zq::report;
using zq::util::_;

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

constexpr double kQrSize = 250;

} // namespace

QImage invQrKood(const QString& text) {
    if (text.isEmpty())
        return {};
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        throw zq::util::EZQError(_("QR-koodi ei saanud luua: mälu ei jätkunud"));
    symbol->symbology = BARCODE_QRCODE;
    symbol->input_mode = UNICODE_MODE;
    symbol->scale = 0.5f; // one pixel a module
    // UNICODE_MODE makes zint read the input as UTF-8, so the length passed is in bytes, not
    // characters: "õ" counts as 2.
    const QByteArray data = text.toUtf8();
    const int rc = ZBarcode_Encode_and_Buffer(
        symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()), 0);
    // Codes below ZINT_ERROR are warnings that still leave a picture. The message is built from
    // errtxt before unwinding frees the symbol.
    if (rc >= ZINT_ERROR || !symbol->bitmap)
        throw zq::util::EZQError(_("QR-koodi ei saanud luua: %1").arg(QString::fromLatin1(symbol->errtxt)));
    const int w = symbol->bitmap_width;
    const int h = symbol->bitmap_height;
    QImage image(w, h, QImage::Format_RGB32);
    // The bitmap holds three bytes a pixel, red, green, blue, row after row from the top, hence
    // the step of 3.
    const unsigned char* p = symbol->bitmap;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, p += 3)
            image.setPixel(x, y, qRgb(p[0], p[1], p[2]));
    return image;
}

bool TfmInvApiKeyQR::lubatud(const zq::maindata::TdmMainData* dm) {
    return dm && dm->IsAdmin();
}

InvApiSeaded TfmInvApiKeyQR::loeSeaded(zq::maindata::TdmMainData& dm) {
    InvApiSeaded s;
    // Trimming comes before the empty test, so a setting of spaces alone also falls through to the
    // general parameter.
    s.url = dm.settings().GetSetupParamStr(QStringLiteral("INV_API_URL")).trimmed();
    if (s.url.isEmpty())
        s.url = dm.settings().GetYldParamStr(QStringLiteral("INV_API_URL"), dm.KPLAAN_ID()).trimmed();
    s.apiKey = dm.Flags().InvApiKey;
    s.valjastuseTehLiik =
        dm.settings().GetSetupParamStr(QStringLiteral("INV_API_KAUBA_VALJASTUSE_TEH_LIIK")).trimmed();
    s.vastuvotuTehLiik =
        dm.settings().GetSetupParamStr(QStringLiteral("INV_API_KAUBA_VASTUVOTU_TEH_LIIK")).trimmed();
    return s;
}

TfmInvApiKeyQR::TfmInvApiKeyQR(zq::ui::TWindowServices& services, QObject* owner)
    : TfmBaasQReport(services, owner) {
    setObjectName(QStringLiteral("fmInvApiKeyQR"));
    // This stands before the read of the key and also covers a null dmMainData, which is
    // dereferenced just below.
    if (!lubatud(services.dmMainData))
        throw zq::util::EZQError(_("Käsiskänneri seadistuslehte saab trükkida ainult administraator: leht "
                                   "sisaldab firma API võtit"));
    m_seaded = loeSeaded(*services.dmMainData);
    buildLayout();
}

TfmInvApiKeyQR::~TfmInvApiKeyQR() = default;

double TfmInvApiKeyQR::qrPlokk(double left, double top, const QString& caption, const QString& value) {
    auto* image = QRBand2->add<ReportImage>();
    image->setPicture(invQrKood(value));
    image->setStretch(true);
    image->setKeepAspect(true);
    placePx(*image, left, top, kQrSize, kQrSize);
    auto* label = QRBand2->add<ReportLabel>(caption);
    label->setFont(zq::ui::arialFont(11, true));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A long document kind wraps under its code; the caption is as high as
    // its lines.
    label->setWordWrap(true);
    placePx(*label, left - 40, top + kQrSize + 8, kQrSize + 80, 20);
    return placeRow({label}, px(top + kQrSize + 8));
}

void TfmInvApiKeyQR::buildLayout() {
    // One page: the base's page header keeps the company and the print
    // time; the band holds the four codes in two rows.
    QuickRep1.setTitle(QString());
    const double w = pageHeaderWidth();
    const double left = 60;
    const double right = w - 60 - kQrSize;
    // One-line captions end near 30 + 250 + 8 + 20 = 308 px; adding 30 stays under 370, so the
    // second row starts at 370. Captions that wrap down to 360 px push it to 390.
    const double first = std::max(qrPlokk(left, 30, _("API URL"), m_seaded.url),
                                  qrPlokk(right, 30, _("API KEY"), m_seaded.apiKey));
    // The second row under the first's captions, however many lines they take.
    const double second = std::max(370.0, first / px(1) + 30);
    const double bottom = std::max(
        qrPlokk(left, second, _("Müügi dokument") + QStringLiteral(" (") + m_seaded.valjastuseTehLiik + u')',
                m_seaded.valjastuseTehLiik),
        qrPlokk(right, second, _("Ostu dokument") + QStringLiteral(" (") + m_seaded.vastuvotuTehLiik + u')',
                m_seaded.vastuvotuTehLiik));
    // With the second row at 370 its one-line captions end near 648 px, so the 700 px minimum
    // holds; longer ones stretch the band.
    QRBand2->setHeight(std::max(px(700), bottom + px(10)));
}

} // namespace zq::stocktaking
