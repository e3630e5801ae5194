#include "warehouse/stocktaking_ui/fminvlugemislehtqrep.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "ui/report/page.h"
#include "warehouse/stocktaking/dminvaktdata.h"

#include <QFont>

namespace zq::stocktaking {

using namespace zq::report;
using zq::util::_;

namespace {

QFont arial(double points, bool bold = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

const QString kKoodTyhi = QStringLiteral("................");
const QString kNimiTyhi = QStringLiteral("...................................");
const QString kLoetudTyhi = QStringLiteral(".......................................");

} // namespace

TfmInvLugemisLehtQRep::TfmInvLugemisLehtQRep(zq::ui::TWindowServices& services, QObject* owner)
    : TfmInvLugemisLehtQRep(services, owner, false) {}

TfmInvLugemisLehtQRep::TfmInvLugemisLehtQRep(zq::ui::TWindowServices& services, QObject* owner,
                                             bool landscape)
    : TfmBaasQReport(services, owner) {
    setObjectName(QStringLiteral("fmInvLugemisLehtQRep"));
    QuickRep1.setTitle(_("Inventuuri lugemisleht"));
    buildLayout(landscape);
    QuickRep1.beforePrint = [this](Report&, bool&) {
        m_alustatud = false;
        m_tyhiRida = false;
        m_tyhjeJaanud = TyhjeRidu;
    };
    QuickRep1.onNeedData = [this](Report&, bool& more) { QuickRep1NeedData(more); };
}

TfmInvLugemisLehtQRep::~TfmInvLugemisLehtQRep() = default;

ReportLabel* TfmInvLugemisLehtQRep::heading(const QString& caption, double left, double width) {
    auto* l = QRBand1->add<ReportLabel>(caption);
    l->setFont(arial(9, true));
    placePx(*l, left, kHeadingTop, width, 16);
    return l;
}

ReportLabel* TfmInvLugemisLehtQRep::detail(double left, double width, std::function<void(QString&)> print) {
    auto* l = QRBand2->add<ReportLabel>();
    l->setFont(arial(9));
    placePx(*l, left, 3, width, 16);
    l->onPrint = [print = std::move(print)](ReportElement&, QString& text) { print(text); };
    return l;
}

void TfmInvLugemisLehtQRep::buildLayout(bool landscape) {
    if (landscape) {
        PageSetup page = QuickRep1.pageSetup();
        page.setOrientation(Orientation::Landscape);
        QuickRep1.setPageSetup(page);
        const double w = pageHeaderWidth();
        placePx(*QRSysData2, w - 228, 4, 228, 15);
        placePx(*QRSysData3, w - 228, 20, 228, 15);
        placePx(*lbEsitusVal, w - 228, 37, 228, 13);
    }
    QRBand1->setHeight(px(124));
    const auto headLabel = [this](double left, double top, double width, std::function<void(QString&)> f) {
        auto* l = QRBand1->add<ReportLabel>();
        l->setFont(arial(9));
        placePx(*l, left, top, width, 16);
        l->onPrint = [f = std::move(f)](ReportElement&, QString& text) { f(text); };
        return l;
    };
    headLabel(0, 60, 200, [this](QString& t) { t = _("Kuupäev:") + u' ' + headText("ARV_KUUP"); });
    headLabel(210, 60, 500, [this](QString& t) { t = _("Ladu:") + u' ' + headText("OMA_LADU_NIMI"); });
    headLabel(0, 78, 290, [this](QString& t) { t = _("Nimi:") + u' ' + headText("INV_NIMI"); });
    headLabel(300, 78, 410, [this](QString& t) { qrlFilterPrint(t); });

    // Column positions: portrait fits the page body of 718 pixels; the
    // landscape sheet adds the batch columns after the name.
    const double extra = landscape ? 280 : 0;
    heading(_("Kood"), 0, 110);
    heading(_("Nimetus"), 112, 258);
    if (landscape) {
        heading(_("Partii/seeria"), 372, 180);
        heading(_("Kõlblikusaeg"), 554, 96);
    }
    heading(_("Ühik"), 372 + extra, 40);
    auto* arvut = heading(QString(), 414 + extra, 90);
    arvut->onPrint = [this](ReportElement&, QString& t) { QRLabel7Print(t); };
    heading(_("Loet.kogus"), 506 + extra, 130);
    auto* vahe = heading(QString(), 638 + extra, 80);
    vahe->onPrint = [this](ReportElement&, QString& t) { QRLabel9Print(t); };

    QRBand2->setHeight(px(22));
    detail(0, 110, [this](QString& t) { QRDBText4Print(t, "ART_ID"); });
    detail(112, 258, [this](QString& t) { QRDBText5Print(t); });
    detail(372 + extra, 40, [this](QString& t) { QRDBText4Print(t, "YHIK"); });
    detail(414 + extra, 90, [this](QString& t) { QRDBText6Print(t); });
    detail(506 + extra, 130, [this](QString& t) { qrlLoetudKogusPrint(t); });
    detail(638 + extra, 80, [this](QString& t) { QRDBText8Print(t); });

    qbJalus = QuickRep1.addBand(BandType::PageFooter, QStringLiteral("qbJalus"));
    qbJalus->setHeight(px(70));
    auto* luges = qbJalus->add<ReportLabel>(_("Luges: .................................................."));
    luges->setFont(arial(9));
    placePx(*luges, 0, 8, 400, 16);
    auto* allkiri = qbJalus->add<ReportLabel>(_("Nimi                                  Allkiri"));
    allkiri->setFont(arial(8));
    placePx(*allkiri, 50, 26, 350, 14);
    auto* kuup = qbJalus->add<ReportLabel>(_("Kuupäev: ............................."));
    kuup->setFont(arial(9));
    placePx(*kuup, 0, 46, 400, 16);
}

void TfmInvLugemisLehtQRep::BindDataSets(TdmInvAktData* data) {
    if (!data) {
        m_head = nullptr;
        m_rows = nullptr;
        return;
    }
    m_head = &data->quInvPais();
    m_rows = &data->quInvRead();
}

QString TfmInvLugemisLehtQRep::headText(const char* field) const {
    if (!m_head || !m_head->isActive() || m_head->isEmpty())
        return {};
    return m_head->fieldByName(QLatin1String(field)).displayText().trimmed();
}

QString TfmInvLugemisLehtQRep::rowText(const char* field) const {
    return m_rows->fieldByName(QLatin1String(field)).asString().trimmed();
}

QString TfmInvLugemisLehtQRep::rowNumber(const char* field) const {
    return m_rows->fieldByName(QLatin1String(field)).displayText();
}

void TfmInvLugemisLehtQRep::QuickRep1NeedData(bool& more) {
    more = false;
    if (m_rows && m_rows->isActive()) {
        if (!m_alustatud) {
            m_rows->first();
            m_alustatud = true;
        } else if (!m_rows->eof()) {
            m_rows->next();
        }
        while (!m_rows->eof() && !m_rows->fieldByName(QStringLiteral("DELETED")).isNull())
            m_rows->next();
        if (!m_rows->eof()) {
            more = true;
            return;
        }
    }
    if (m_tyhjeJaanud > 0) {
        --m_tyhjeJaanud;
        m_tyhiRida = true;
        more = true;
    }
}

void TfmInvLugemisLehtQRep::QRDBText4Print(QString& text, const char* field) {
    text = m_tyhiRida ? kKoodTyhi : rowText(field);
}

void TfmInvLugemisLehtQRep::QRDBText5Print(QString& text) {
    if (m_tyhiRida) {
        text = kNimiTyhi;
        return;
    }
    text = rowText("ART_NIMI");
    const QString ean = rowText("JOON_KOOD");
    if (NaitaEan && !ean.isEmpty())
        text += QStringLiteral(", EAN:") + ean;
}

void TfmInvLugemisLehtQRep::QRDBText6Print(QString& text) {
    text = !m_tyhiRida && NaitaArvutatudKogus ? rowNumber("ARV_KOGUS") : QString();
}

void TfmInvLugemisLehtQRep::QRDBText8Print(QString& text) {
    text = !m_tyhiRida && NaitaVahe ? rowNumber("VAHE") : QString();
}

void TfmInvLugemisLehtQRep::qrlLoetudKogusPrint(QString& text) {
    const bool loetud =
        !m_tyhiRida && NaitaLoetudKogus && !m_rows->fieldByName(QStringLiteral("LOET_KOGUS")).isNull();
    text = loetud ? rowNumber("LOET_KOGUS") : kLoetudTyhi;
}

void TfmInvLugemisLehtQRep::QRLabel7Print(QString& text) {
    text = NaitaArvutatudKogus ? _("Arvut.kogus") : QString();
}

void TfmInvLugemisLehtQRep::QRLabel9Print(QString& text) {
    text = NaitaVahe ? _("Vahe") : QString();
}

void TfmInvLugemisLehtQRep::qrlFilterPrint(QString& text) {
    text = _("Tingimused: ") + Tingimused;
}

TfmInvLugemisLehtQRepLands::TfmInvLugemisLehtQRepLands(zq::ui::TWindowServices& services, QObject* owner)
    : TfmInvLugemisLehtQRep(services, owner, true) {
    setObjectName(QStringLiteral("fmInvLugemisLehtQRepLands"));
    detail(372, 180, [this](QString& t) { qrdbPartiiPrint(t); });
    detail(554, 96, [this](QString& t) { qrdbKolblikPrint(t); });
}

void TfmInvLugemisLehtQRepLands::BindDataSets(TdmInvAktData* data) {
    TfmInvLugemisLehtQRep::BindDataSets(data);
}

void TfmInvLugemisLehtQRepLands::qrdbPartiiPrint(QString& text) {
    if (tyhiRida()) {
        text.clear();
        return;
    }
    text = rowText("SN_NUM");
    const QString ean = rowText("PARTII_EAN");
    if (NaitaEan && !ean.isEmpty())
        text += QStringLiteral(", EAN:") + ean;
}

void TfmInvLugemisLehtQRepLands::qrdbKolblikPrint(QString& text) {
    text = tyhiRida() ? QString() : rows()->fieldByName(QStringLiteral("KOLBLIK_KUNI")).displayText();
}

} // namespace zq::stocktaking
