/*
 * Lays out the balance-confirmation letter once, in the constructor, and fills it while it prints.
 * Most texts are set by onPrint callbacks that read the request, the company data and the user at
 * that moment, so SetTeatis and the public flags can be set after construction but must be set
 * before the report runs. The detail band looks up a partner's address and files it under the page
 * number; the page footer reads it back for the reply form on the same page. The two balance bands
 * share one builder and differ in their data source and captions. The auditor line is read from
 * the central database on first use and kept for the following pages.
 */
#include "finance/statements_ui/fmsaldoteatisrep.h"
#include "finance/statements_ui/report_values.h"

#include "core/db/decimal.h"
#include "core/db/displayformat.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/maindata/maindata.h"
#include "core/util/date_text.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "finance/statements/dmsaldoteatis.h"
#include "ledger/maindata/firlink.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/report_fonts.h"
#include "ui/framework/window_services.h"
#include "ui/report/columnlayout.h"
#include "ui/report/datasetsource.h"
#include "ui/report/textmeasure.h"

#include <QFont>

using zq::util::_;
using namespace zq::report;

namespace zq::statements {

namespace {

// Groups the digits by threes and keeps two decimals. The digit places left unused can leave
// blanks in front, which is why the amount is trimmed after formatting.
const QString AmountFormat = QStringLiteral("### ### ### ### ##0.00");
// Left edge shared by the address block, the sentences and most of the reply form. Texts that run
// to the right margin take width - kLeft, so changing it moves and resizes them together.
constexpr double kLeft = 11.9;

// Gives an empty string for a closed or empty dataset and for a field that is not there, so
// callers can treat "no data" and "blank value" alike and simply drop that part of the text.
QString trimmedField(zq::db::DataSet& ds, const char* name) {
    if (!ds.isActive() || ds.isEmpty())
        return {};
    const zq::db::Field* f = ds.findField(QString::fromLatin1(name));
    return f ? f->asString().trimmed() : QString();
}

} // namespace

TfmSaldoTeatisRep::TfmSaldoTeatisRep(zq::ui::TWindowServices& services, QObject* owner)
    : TfmBaasQReport(services, owner) {
    setObjectName(QStringLiteral("fmSaldoTeatisRep"));
    QuickRep1.setTitle(QStringLiteral("SALDOTEATIS"));
    QuickRep1.setFirstPageHeader(true);
    QuickRep1.setLastPageFooter(true);
    buildBands();
}

// The sources are unhooked first because the DataSetSource members are destroyed as soon as this
// body ends, while the report belongs to the base class and outlives them. The commit is tried
// only if an auditor look-up was started, and its exceptions are swallowed because a destructor
// must not throw.
TfmSaldoTeatisRep::~TfmSaldoTeatisRep() {
    QuickRep1.setDataSource(nullptr);
    SubMeieVolg->setDataSource(nullptr);
    SubNendeVolg->setDataSource(nullptr);
    // The auditor look-up read the company list in the central transaction.
    if (AudiitorOtsitud)
        if (zq::maindata::TdmMainData* dm = Services().dmMainData)
            try {
                dm->firmad().CommitFirmad(false);
            } catch (...) {
                // The letter is done; the list reads again next time.
            }
}

ReportLabel* TfmSaldoTeatisRep::text(ReportBand* band, double left, double top, double width,
                                     double pointSize, const QString& caption) {
    // One line of the font high; a text longer than the width wraps where
    // the band can grow.
    ReportLabel* l =
        band->addLabel(caption, QRectF(left, top, width, lineHeight(zq::ui::arialFont(pointSize))));
    l->setFont(zq::ui::arialFont(pointSize));
    return l;
}

// Builds the bands and hangs the callbacks on them. They capture this and read the flags and data
// when called, so one layout serves repeated runs and different requests.
void TfmSaldoTeatisRep::buildBands() {
    const double width = QuickRep1.bodyWidth();
    // Page header: the own company's lines, the title under a rule.
    QRBand1->setHeight(32.3);
    QRLabel1->setGeometry(0, 0, 62.7, 5);
    QRLabel1->setFont(zq::ui::arialFont(11));
    // OmaRekvisiidid decides whether the own company's details print at all. When it is false the
    // name, address and phone become empty here and in the reply form, while the space they take
    // stays the same.
    QRLabel1->onPrint = [this](ReportElement&, QString& t) {
        zq::maindata::TdmMainData* dm = Services().dmMainData;
        t = OmaRekvisiidid && dm ? dm->GetFirKoguNimi() : QString();
    };
    QRSysData1->setGeometry(0, 19.1, width, 7);
    QRSysData1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QRSysData1->setFont(zq::ui::arialFont(13, true));
    // The inherited field is kept but blanked, as this letter has no use for its text.
    QRSysData3->onPrint = [](ReportElement&, QString& t) { t.clear(); };
    ReportLabel* address = text(QRBand1, 0, 5.6, 120, 8);
    address->onPrint = [this](ReportElement&, QString& t) {
        t = OmaRekvisiidid ? CompanyAddressText() : QString();
    };
    ReportLabel* phone = text(QRBand1, 0, 9.5, 120, 8);
    phone->onPrint = [this](ReportElement&, QString& t) {
        t = OmaRekvisiidid ? CompanyPhoneText() : QString();
    };
    QRBand1->addShape(ShapeKind::HorizontalLine, QRectF(0, 14.3, width, 1))->setPenWidth(0.6);

    // One partner per page: its address block and the opening sentence.
    DetailBand = QRBand2;
    DetailBand->setHeight(30.2);
    // Each partner starts on a new page. The reply form depends on this: m_pageAddress holds one
    // address per page number, so a second partner on the same page would overwrite the first.
    DetailBand->setForceNewPage(true);
    DetailBand->frame().bottom = true;
    DetailBand->addShape(ShapeKind::HorizontalLine, QRectF(kLeft, 0, 59.8, 1))->setPenWidth(0.6);
    lbAadress = text(DetailBand, kLeft, 1.6, 59.8, 10);
    lbAadress->setName(QStringLiteral("lbAadress"));
    lbAadress->setGeometry(kLeft, 1.6, 59.8, 17.7);
    lbAadress->setWordWrap(true);
    ReportLabel* opening = text(DetailBand, kLeft, 24.6, width - kLeft, 10);
    opening->setWordWrap(true);
    opening->setAutoStretch(true);
    opening->onPrint = [this](ReportElement&, QString& t) { t = openingSentence(); };
    // The address is resolved before the band prints, since lbAadress must have its caption by
    // then. The look-up in PartnerAddress may save a match, so it is done here once per detail
    // band and the finished caption is reused by the footer.
    DetailBand->beforePrint = [this](ReportBand&, bool&) {
        m_currentAddress = PartnerAddress();
        lbAadress->setCaption(m_currentAddress.join(u'\n'));
        // The first page's reply form names its own partner.
        if (!SaatjaTaidetud)
            lbSaatja->setCaption(lbAadress->caption());
        SaatjaTaidetud = true;
    };
    // The page number is taken after printing, when the band's page is settled. A band that was
    // not printed leaves no entry, so no address is filed for a page that does not carry it.
    DetailBand->afterPrint = [this](ReportBand&, bool printed) {
        if (printed)
            m_pageAddress[QuickRep1.pageNumber()] = lbAadress->caption();
    };

    SubMeieVolg = QuickRep1.addSubDetail(QStringLiteral("SubMeieVolg"));
    buildBalanceBand(SubMeieVolg, true);
    SubNendeVolg = QuickRep1.addSubDetail(QStringLiteral("SubNendeVolg"));
    buildBalanceBand(SubNendeVolg, false);
    buildFooter();

    // Each run starts with no sender and no filed addresses. Without the clearing, a second run,
    // perhaps for another request, could find an address of the earlier run under the same page
    // number.
    QuickRep1.beforePrint = [this](Report&, bool&) {
        lbSaatja->setCaption(QString());
        SaatjaTaidetud = false;
        m_pageAddress.clear();
    };
}

// Builds one balance line: caption, amount and currency code. With meie true it is the own
// company's debt to the partner, otherwise the partner's debt. The amount begins at 80.0, which is
// the caption's right edge at 78.0 plus the gap of 2, and the currency follows after the measured
// amount width and another gap.
void TfmSaldoTeatisRep::buildBalanceBand(ReportSubDetail* band, bool meie) {
    band->setHeight(lineHeight(zq::ui::arialFont(10)) + 0.7);
    // The amount as wide as one below a thousand million and the currency
    // code as three letters, at their font; the caption ends before them.
    FontTable fonts;
    const int valueFont = fonts.add(zq::ui::arialFont(10));
    TextMeasurer measure(fonts);
    const double gap = 2;
    const double amountWidth = measure.textWidth(valueFont, widestAmount(9)) + 0.5;
    const double currencyWidth = measure.textWidth(valueFont, QStringLiteral("WWW")) + 0.5;
    const double amountLeft = 78.0 + gap;
    ReportLabel* label = text(band, 13.2, 0, 78.0 - 13.2, 9);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ReportLabel* amount = text(band, amountLeft, 0, amountWidth, 10);
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ReportLabel* currency = text(band, amountLeft + amountWidth + gap, 0, currencyWidth, 10);
    // Reads SALDO of the current row at print time. The static_cast holds because SetTeatis binds
    // nothing but a DataSetSource to these bands; binding another kind of source would break it
    // here and in the two other callbacks. No source counts as zero.
    const auto saldo = [band]() -> zq::Decimal {
        auto* source = static_cast<DataSetSource*>(band->dataSource());
        if (!source)
            return {};
        return source->dataSet()->fieldByName(QStringLiteral("SALDO")).asDecimal();
    };
    // The sign chooses the wording and the amount then prints without it. On the own side a SALDO
    // of -1250.50 reads "Meie ettemaks Teile:" with 1250.50 beside it, while 1250.50 reads "Meie
    // võlg Teile:". Zero takes the debt wording.
    label->onPrint = [saldo, meie](ReportElement&, QString& t) {
        const bool negative = saldo() < zq::Decimal();
        if (meie)
            t = negative ? _("Meie ettemaks Teile:") : _("Meie võlg Teile:");
        else
            t = negative ? _("Teie ettemaks meile:") : _("Teie võlg meile:");
    };
    amount->onPrint = [saldo](ReportElement&, QString& t) {
        zq::Decimal value = saldo();
        if (value < zq::Decimal())
            value = -value;
        t = zq::db::formatNumber(AmountFormat, value).trimmed();
    };
    currency->onPrint = [band](ReportElement&, QString& t) {
        auto* source = static_cast<DataSetSource*>(band->dataSource());
        t = source ? source->dataSet()->value(QStringLiteral("VAL_KOOD")).toString().trimmed() : QString();
    };
    // The line prints only if the request handles this side and its dataset is open with rows. The
    // tests run in this order so that a missing request or source is found before it is used.
    band->beforePrint = [this, band, meie](ReportBand&, bool& print) {
        auto* source = static_cast<DataSetSource*>(band->dataSource());
        const bool handled = Teatis && (meie ? Teatis->MeieVolg : Teatis->VolgMeile);
        print = handled && source && source->dataSet()->isActive() && !source->dataSet()->isEmpty();
    };
}

// Builds the page footer in two halves: the request to confirm with the contacts above the cut
// line, and the reply form below it. Positions are fixed offsets from the top of the band, so a
// text that grows or moves must still fit the height of 142.9.
void TfmSaldoTeatisRep::buildFooter() {
    const double width = QuickRep1.bodyWidth();
    PageFooter = QuickRep1.addBand(BandType::PageFooter, QStringLiteral("PageFooter"));
    PageFooter->setHeight(142.9);
    PageFooter->frame().top = true;
    ReportBand* f = PageFooter;
    text(f, kLeft, 1.6, width - kLeft, 10)->onPrint = [this](ReportElement&, QString& t) {
        t = _("Palume saldot võrrelda ja saldokinnitus tagastada hiljemalt ") +
            (Teatis ? shortDate(Teatis->TagastusKuup) : QString());
    };
    text(f, kLeft, 6.3, width - kLeft, 10, _("Kinnituse mittesaamisel loeme meie andmed õigeks."));
    text(f, kLeft, 13.5, width - kLeft, 10)->onPrint = [this](ReportElement&, QString& t) {
        t = OmaRekvisiidid ? AuditorText() : QString();
    };
    // The user record can be missing, so callers check for null. The lambda is copied into the
    // callbacks, which run long after buildFooter has returned; capturing it by reference would
    // leave them with a dangling one.
    const auto user = [this]() -> const zq::maindata::TKasutajaInfo* {
        zq::maindata::TdmMainData* dm = Services().dmMainData;
        return dm ? &dm->Kasutaja() : nullptr;
    };
    text(f, kLeft, 21.4, 90, 10)->onPrint = [user](ReportElement&, QString& t) {
        const zq::maindata::TKasutajaInfo* k = user();
        t = _("Koostaja: ________________ ") +
            (k ? k->EESNIMI.trimmed() + u' ' + k->PERENIMI.trimmed() : QString());
    };
    // The pointer to member lets one loop build the three contact lines. An empty value drops the
    // caption too, so a user without a fax number gets no bare "Faks:" on the letter.
    const struct {
        double top;
        const char* caption;
        QString zq::maindata::TKasutajaInfo::*value;
    } contacts[] = {{21.4, "Tel:  ", &zq::maindata::TKasutajaInfo::TEL},
                    {26.2, "Faks:  ", &zq::maindata::TKasutajaInfo::FAX},
                    {31.0, "E-post:  ", &zq::maindata::TKasutajaInfo::E_POST}};
    for (const auto& c : contacts) {
        const QString caption = _(c.caption);
        const auto member = c.value;
        text(f, 104.8, c.top, width - 104.8, 10)->onPrint = [user, caption, member](ReportElement&,
                                                                                    QString& t) {
            const zq::maindata::TKasutajaInfo* k = user();
            const QString value = k ? (k->*member).trimmed() : QString();
            t = value.isEmpty() ? QString() : caption + value;
        };
    }
    // The number of hyphens follows the page width: a body width of 180 gives 180 / 1.6 = 112.5,
    // cut to 112. Another font size would need another divisor for the line to span the page.
    ReportLabel* cut = text(f, 0, 42.1, width, 8, QString(int(width / 1.6), u'-'));
    cut->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ReportLabel* title = text(f, 0, 57.1, width, 13, QStringLiteral("SALDOKINNITUS"));
    title->setFont(zq::ui::arialFont(13, true));
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    text(f, 0.8, 75.4, 11, 10, _("Saaja:"));
    text(f, kLeft, 75.4, 62.7, 10)->onPrint = [this](ReportElement&, QString& t) {
        zq::maindata::TdmMainData* dm = Services().dmMainData;
        t = OmaRekvisiidid && dm ? dm->GetFirKoguNimi() : QString();
    };
    text(f, kLeft, 81.0, 100, 10)->onPrint = [this](ReportElement&, QString& t) {
        t = OmaRekvisiidid ? CompanyAddressText() : QString();
    };
    text(f, kLeft, 86.5, 100, 10)->onPrint = [this](ReportElement&, QString& t) {
        t = OmaRekvisiidid ? CompanyPhoneText() : QString();
    };
    text(f, 115.1, 75.4, 13, 10, _("Saatja:"));
    lbSaatja = text(f, 128.3, 75.4, 48.7, 10);
    lbSaatja->setName(QStringLiteral("lbSaatja"));
    lbSaatja->setGeometry(128.3, 75.4, 48.7, 16.9);
    lbSaatja->setWordWrap(true);
    // The reply form names the partner whose letter is on this page.
    lbSaatja->onPrint = [this](ReportElement&, QString& t) {
        const auto it = m_pageAddress.find(QuickRep1.pageNumber());
        if (it != m_pageAddress.end())
            t = it->second;
    };
    // The sentence takes two lines; the reply's lines follow it.
    ReportLabel* reply = text(f, kLeft, 94.5, width - kLeft, 10);
    reply->setWordWrap(true);
    reply->setGeometry(kLeft, 94.5, width - kLeft, 2 * lineHeight(zq::ui::arialFont(10)));
    reply->onPrint = [this](ReportElement&, QString& t) { t = openingSentence(); };
    // Moves the writing lines and signature fields below the two-line sentence. The first writing
    // line goes from 101.9 to 106.4 and the signature row from 123.8 to 128.3, still inside the
    // band. Change this one value to shift the whole block.
    const double down = 4.5;
    text(f, kLeft, 101.9 + down, 165.1, 10, QString(89, u'_'));
    text(f, kLeft, 108.7 + down, 165.1, 10, QString(89, u'_'));
    text(f, kLeft, 117.5 + down, 100, 10, _("Nimi: ______________________"));
    text(f, kLeft, 123.8 + down, 100, 10, _("Allkiri: _____________________"));
    text(f, 126.5, 117.5 + down, width - 126.5, 10, _("Kuupäev: ___________________"));
    text(f, 126.5, 123.8 + down, width - 126.5, 10, _("Tel:  _______________________"));
    // Sets the caption to the latest address once the footer is out. It is the text left standing
    // when the next footer finds no entry for its page number in m_pageAddress.
    PageFooter->afterPrint = [this](ReportBand&, bool) { lbSaatja->setCaption(lbAadress->caption()); };
}

// Unbinds everything before the new sources are made, because assigning them destroys the old ones
// the report may still point to. A null request stops there and leaves the report unbound. The
// request is not owned and must outlive its use here. Without printAll the report itself gets no
// source, so the partner dataset stays on its current row.
void TfmSaldoTeatisRep::SetTeatis(TdmSaldoTeatis* teatis, bool printAll) {
    Teatis = teatis;
    QuickRep1.setDataSource(nullptr);
    SubMeieVolg->setDataSource(nullptr);
    SubNendeVolg->setDataSource(nullptr);
    if (!teatis)
        return;
    m_partnerid = std::make_unique<DataSetSource>(*teatis->quPartnerid, QStringLiteral("quPartnerid"));
    m_meie = std::make_unique<DataSetSource>(*teatis->quMeieVolg, QStringLiteral("quMeieVolg"));
    m_nende = std::make_unique<DataSetSource>(*teatis->quNendeVolg, QStringLiteral("quNendeVolg"));
    if (printAll)
        QuickRep1.setDataSource(m_partnerid.get());
    if (teatis->MeieVolg)
        SubMeieVolg->setDataSource(m_meie.get());
    if (teatis->VolgMeile)
        SubNendeVolg->setDataSource(m_nende.get());
}

// Used for both the letter and its reply form, so the two state the same reckoning date. Without a
// request the date is simply left out.
QString TfmSaldoTeatisRep::openingSentence() const {
    return _("Käesolevaga teatame Teile, et seisuga ") +
           (Teatis ? shortDate(Teatis->ArvestusKuup) : QString()) +
           _(" oli meie andmetel meievaheliste arvelduste saldo järgmine:");
}

// Builds the address from the partner linked to the current sub-account, and falls back to the
// sub-account's name when there is no ledger module, no match, no link or an error. The optional
// name and address additions get a line only when filled, so the block has two to four lines for a
// linked partner and one otherwise.
QStringList TfmSaldoTeatisRep::PartnerAddress() {
    PartnerLeitud = false;
    if (!Teatis || !Teatis->quPartnerid->isActive() || Teatis->quPartnerid->isEmpty())
        return {};
    const int nr = Teatis->quPartnerid->value(QStringLiteral("ALLKONTO_NR")).toInt();
    const QString nimi = Teatis->quPartnerid->value(QStringLiteral("ALLKONTO_NIMI")).toString().trimmed();
    auto* dm = dynamic_cast<zq::ledger::TdmZQMainData*>(Services().dmMainData);
    if (!dm)
        return {nimi};
    try {
        // The look-up and the match it may save are kept together; a failure
        // undoes them.
        zq::db::TransactionScope lookup(dm->trNameLookup());
        QStringList lines;
        // KysiPuuduvad is handed on with the sub-account's number and name. PartnerLeitud keeps
        // the result for callers, but the link is tested as well, since it can be null on its own.
        PartnerLeitud = dm->SaveImpAkVaste(nr, KysiPuuduvad, nimi, 0);
        zq::ledger::FirLink* link = dm->getFirLink();
        if (PartnerLeitud && link) {
            lines << link->GetNimi().trimmed();
            if (!link->GetNimeLisa().trimmed().isEmpty())
                lines << link->GetNimeLisa().trimmed();
            lines << link->GetAadress().trimmed();
            if (!link->GetAadressiLisa().trimmed().isEmpty())
                lines << link->GetAadressiLisa().trimmed();
        } else {
            lines << nimi;
        }
        lookup.commit();
        return lines;
    } catch (...) {
        // A failed look-up never stops the letter: the sub-account's name prints.
        PartnerLeitud = false;
        return {nimi};
    }
}

// Prefers the postal address and uses AADR when POSTAADR is blank.
QString TfmSaldoTeatisRep::CompanyAddressText() const {
    zq::maindata::TdmMainData* dm = Services().dmMainData;
    if (!dm)
        return {};
    const QString post = trimmedField(dm->firmad().quAktiivneFirma(), "POSTAADR");
    return post.isEmpty() ? trimmedField(dm->firmad().quAktiivneFirma(), "AADR") : post;
}

// Joins the parts that are filled. With both present the two spaces after the phone number keep it
// apart from "Faks: "; with neither the result is empty.
QString TfmSaldoTeatisRep::CompanyPhoneText() const {
    zq::maindata::TdmMainData* dm = Services().dmMainData;
    if (!dm)
        return {};
    const QString tel = trimmedField(dm->firmad().quAktiivneFirma(), "TELEFON");
    const QString fax = trimmedField(dm->firmad().quAktiivneFirma(), "FAX");
    QString t;
    if (!tel.isEmpty())
        t = _("Tel: ") + tel + QStringLiteral("  ");
    if (!fax.isEmpty())
        t += _("Faks: ") + fax;
    return t;
}

void TfmSaldoTeatisRep::loadAuditor() {
    // Marked as searched before any work that can throw. AuditorText then does not repeat a
    // failing query on every page.
    AudiitorOtsitud = true;
    AudiitorLeitud = false;
    zq::maindata::TdmMainData* dm = Services().dmMainData;
    if (!dm)
        return;
    if (auto* zq = dynamic_cast<zq::ledger::TdmZQMainData*>(dm))
        zq->OpenAktiivneFirma();
    // Uses its own read-only transaction on the central database. The transaction is declared
    // before the scope and the query, so it is destroyed after them.
    zq::db::Transaction tr(dm->GetKeskbaas(), zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::TransactionScope scope(tr);
    // The job title matches in any letter case. If a company has several auditors, the ordering
    // makes the one with the lowest PART_KONT_ID print each time.
    zq::db::Query q(tr, QStringLiteral("SELECT ISIK_NIMI, TEL, TEL2, FAX, E_POST FROM PART_KONT "
                                       "WHERE FIR_KOOD = :FIR_KOOD AND UPPER(AMET) = 'AUDIITOR' "
                                       "ORDER BY PART_KONT_ID"));
    q.setParam(QStringLiteral("FIR_KOOD"), dm->GetFirKood());
    q.open();
    if (q.next()) {
        AudiitorLeitud = true;
        const auto part = [&q](const char* name) {
            return q.value(QString::fromLatin1(name)).toString().trimmed();
        };
        QString t = _("Audiitor: ") + part("ISIK_NIMI");
        const struct {
            const char* prefix;
            const char* field;
        } parts[] = {{", ", "TEL"}, {", ", "TEL2"}, {", faks: ", "FAX"}, {", ", "E_POST"}};
        // Empty contacts are skipped together with their prefix. A name N with TEL 123, no TEL2
        // and FAX 456 gives "Audiitor: N, 123, faks: 456".
        for (const auto& p : parts)
            if (!part(p.field).isEmpty())
                t += QString::fromUtf8(p.prefix) + part(p.field);
        m_auditor = t;
    }
    scope.commit();
}

// Loads on the first call and answers from m_auditor afterwards. The flag is cleared again on
// failure because loadAuditor sets it as soon as a row is found, before the text is complete.
QString TfmSaldoTeatisRep::AuditorText() {
    if (!AudiitorOtsitud) {
        try {
            loadAuditor();
        } catch (...) {
            // No auditor line rather than no letter.
            AudiitorLeitud = false;
        }
    }
    return AudiitorLeitud ? m_auditor : QString();
}

} // namespace zq::statements
