/*
 * Asks a pension service over https about one personal code and turns the XML answer into a
 * TIKPInfo record, which can then be shown as text or compared with another. KysiKogumPensInfo
 * drives the path: it builds the request address, downloads the reply into memory and has
 * LoeKogumPensVastus fill the record. Address building and reply reading report trouble by
 * throwing, and KysiKogumPensInfo turns that into the Viga text. Kehtiv tells a usable answer from
 * a failed one, so it has to be looked at before Liitunud and the dates mean anything.
 */
#include "registers/persons/kogumpens.h"

#include "core/maindata/maindata_ini.h"
#include "core/util/error.h"
#include "core/util/format_settings.h"
#include "core/util/http.h"
#include "core/util/inifile.h"
#include "core/util/translation.h"
#include "core/util/xml_loader.h"

#include <QBuffer>
#include <QUrl>

namespace zq::persons {

using zq::util::_;
using zq::util::EZQError;
using zq::util::XmlElement;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// "yyyymmdd": the year in characters 1 to 4, the month in 5 and 6, the day
// in 7 and 8.
QDate readDate(const QString& text) {
    // Each part has its own flag because toInt gives 0 on failure. A short text such as "202401"
    // leaves an empty day, which fails to convert and is refused.
    bool okY = false, okM = false, okD = false;
    const int y = text.mid(0, 4).toInt(&okY);
    const int m = text.mid(4, 2).toInt(&okM);
    const int d = text.mid(6, 2).toInt(&okD);
    const QDate date(y, m, d);
    // Three good numbers can still name no day: "20230229" converts to 2023, 2 and 29, and isValid
    // turns it down.
    if (!okY || !okM || !okD || !date.isValid())
        throw EZQError(_("'%1' ei ole korrektne kuupäev").arg(text));
    return date;
}

QString shortDate(const QDate& date) {
    return date.toString(zq::util::getFormatSettings().shortDateFormat);
}

} // namespace

TKogumPensTeenus readKogumPensTeenus(const QString& iniFileName) {
    zq::util::TUTF8IniFile ini(iniFileName);
    TKogumPensTeenus teenus;
    const QString section = QString::fromLatin1(zq::maindata::kMainSection);
    const QString host = ini.ReadString(section, QStringLiteral("KogumPensHost"), {}).trimmed();
    // A missing or blank setting keeps the default host of the struct, while a blank caFile simply
    // stays empty.
    if (!host.isEmpty())
        teenus.host = host;
    teenus.caFile = ini.ReadString(section, QStringLiteral("KogumPensCaFile"), {}).trimmed();
    return teenus;
}

QString KogumPensParinguAadress(const TKogumPensTeenus& teenus, const QString& isikukood) {
    QString base = teenus.host.trimmed();
    if (!base.contains(QStringLiteral("://")))
        base = QStringLiteral("https://") + base;
    // Trailing slashes go before the check below, which would otherwise see "/" as a path and
    // refuse the address.
    while (base.endsWith(u'/'))
        base.chop(1);
    const QUrl url(base, QUrl::StrictMode);
    // A path, query or user name in the setting would end up in front of the appended path and
    // change what is asked, so such an address is refused. The message quotes the host as
    // configured, not the completed base.
    if (!url.isValid() || !zq::util::isSecureServiceAddress(base) || !url.path().isEmpty() ||
        url.hasQuery() || !url.userInfo().isEmpty())
        throw EZQError(_("Kogumispensioni registri aadress \"%1\" ei sobi: oodatakse https-aadressi "
                         "(skeem, server ja soovi korral port)")
                           .arg(teenus.host));
    return base + QStringLiteral("/ws/paymentduties-query?PERSON_CODE=") +
           QString::fromLatin1(QUrl::toPercentEncoding(isikukood));
}

// The record is filled step by step, so a throw from readDate can leave Liitunud set with dates
// missing. Kehtiv is still false then, and a caller that catches the exception should start from a
// fresh record, as KysiKogumPensInfo does.
void LoeKogumPensVastus(const QByteArray& reply, TIKPInfo& info) {
    const zq::util::XmlDocument doc = zq::util::loadXmlDocument(reply);
    // Blank text between elements is layout, not an answer of its own.
    const QList<XmlElement> children = doc.root().childElements();
    // No child element, or two and more, gives no single answer to read; this ends in Viga without
    // a throw.
    if (children.size() != 1) {
        info.Viga = _("Ootamatu päringuvastus");
        return;
    }
    const XmlElement answer = children.first();
    if (answer.hasAttribute(QStringLiteral("ERROR_CODE"))) {
        const QString code = answer.attribute(QStringLiteral("ERROR_CODE"));
        // This code is an answer rather than a failure: Kehtiv becomes true while Liitunud stays
        // false, which KogumPensInfoTekst shows as a person who has not joined.
        if (code == u"41132")
            info.Kehtiv = true; // not joined
        else if (code == u"40520")
            info.Viga = _("Isikukoodi pikkus on vale");
        else if (code == u"40521")
            info.Viga = _("Isikukood ei ole korrektne");
        else if (code == u"40552")
            info.Viga = _("Sisendparameetrid on puudulikud");
        else
            info.Viga = _("Tekkis viga: veakood %s").replace(QStringLiteral("%s"), code);
        return;
    }
    info.Liitunud = true;
    info.AlgusKuup = readDate(answer.attribute(QStringLiteral("CONTRIBUTION_BEGIN_DATE")));
    // Anything but exactly "Y" counts as no application.
    info.Avaldus2010 = answer.attribute(QStringLiteral("Y_2010")) == u"Y";
    info.Avaldus2014_2017 = answer.attribute(QStringLiteral("Y_2014_2017")) == u"Y";
    info.Avaldus2020 = answer.attribute(QStringLiteral("Y_2020")) == u"Y";
    // The sources of the end date are tried in order of precedence: a contribution end date hides
    // an account closing date, and either of them hides the duty periods. LopuLiik records which
    // one was used.
    if (answer.hasAttribute(QStringLiteral("CONTRIBUTION_END_DATE"))) {
        info.OnLopp = true;
        info.LopuLiik = TKogumPensLopuLiik::MaksedLopevad;
        info.LoppKuup = readDate(answer.attribute(QStringLiteral("CONTRIBUTION_END_DATE")));
    } else if (answer.hasAttribute(QStringLiteral("PENSION_ACCOUNT_CLOSE_DATE"))) {
        info.OnLopp = true;
        info.LopuLiik = TKogumPensLopuLiik::KontoSuletud;
        info.LoppKuup = readDate(answer.attribute(QStringLiteral("PENSION_ACCOUNT_CLOSE_DATE")));
    } else {
        // The last duty period marked "M" ends the withholding.
        for (const XmlElement& duty : answer.childElements()) {
            // There is no break after a match, so later periods overwrite earlier ones: "M"
            // periods starting 20100101 and then 20200701 leave 2020-07-01. The order is that of
            // the elements in the reply, and an unreadable start date in any "M" period throws.
            if (duty.attribute(QStringLiteral("DUTY")) != u"M")
                continue;
            info.OnLopp = true;
            info.LopuLiik = TKogumPensLopuLiik::KohustusLopetatud;
            info.LoppKuup = readDate(duty.attribute(QStringLiteral("START_DATE")));
        }
    }
    // Set last, once every date has been read, so a joined record with Kehtiv true has its start
    // date and, with OnLopp, its end date.
    info.Kehtiv = true;
}

TIKPInfo KysiKogumPensInfo(const QString& isikukood, const TKogumPensTeenus& teenus) {
    TIKPInfo info;
    info.IsikuKood = isikukood;
    // A blank code is answered here, before any request is made.
    if (isikukood.trimmed().isEmpty()) {
        info.Viga = _("Isikukood väärtustamata");
        return info;
    }
    try {
        QByteArray reply;
        // The buffer writes straight into reply, so reply is declared first and outlives it, and
        // the bytes are there to parse once the download returns.
        QBuffer stream(&reply);
        stream.open(QIODevice::WriteOnly);
        // One person's payment duties: a short XML answer.
        constexpr qint64 kPaymentDutyReplyLimit = 256 * 1024;
        // The address is built inside the try block, so a bad host setting also ends in Viga.
        zq::util::WinInetHelper_GetURLData(KogumPensParinguAadress(teenus, isikukood), stream,
                                           kPaymentDutyReplyLimit, zq::util::HttpTrust{teenus.caFile});
        LoeKogumPensVastus(reply, info);
    } catch (const EZQError& e) {
        // Starting over drops whatever LoeKogumPensVastus had filled in before it threw; just the
        // code and the message remain.
        info = TIKPInfo{};
        info.IsikuKood = isikukood;
        info.Viga = e.message();
    } catch (const std::exception& e) {
        info = TIKPInfo{};
        info.IsikuKood = isikukood;
        info.Viga = QString::fromLocal8Bit(e.what());
    } catch (...) {
        info = TIKPInfo{};
        info.IsikuKood = isikukood;
        info.Viga = _("tundmatu viga");
    }
    return info;
}

// An empty record gives an empty text. With Kehtiv false and no Viga, just the line with the
// personal code appears.
QString KogumPensInfoTekst(const TIKPInfo& info) {
    QString text;
    if (!info.IsikuKood.isEmpty())
        text += _("Isikukood") + QStringLiteral(" '") + info.IsikuKood + u'\'' + kCrLf + kCrLf;
    if (info.Kehtiv) {
        text += info.Liitunud ? _("Isik on kogumispensioniga liitunud.")
                              : _("Isik ei ole kogumispensioniga liitunud.");
        if (info.Liitunud) {
            text += kCrLf + QStringLiteral("* ") + _("maksete kinnipidamise algus:") + u' ' +
                    shortDate(info.AlgusKuup);
            // Without a known end the line is left out, since LoppKuup holds no date then.
            if (info.OnLopp)
                text += kCrLf + QStringLiteral("* ") + _("maksete kinnipidamise lõpp:") + u' ' +
                        shortDate(info.LoppKuup);
            text +=
                kCrLf + kCrLf +
                (info.Avaldus2010
                     ? _("Isik on esitanud avalduse kogumispensioni maksete jätkamiseks 2010 aastal.")
                     : _("Isik ei ole esitanud avaldust kogumispensioni maksete jätkamiseks 2010 aastal."));
            text += kCrLf + kCrLf +
                    (info.Avaldus2014_2017
                         ? _("Isik on esitanud avalduse kogumispensioni makse määra ajutiseks tõstmiseks "
                             "aastatel 2014-2017")
                         : _("Isik ei ole esitanud avaldust kogumispensioni makse määra ajutiseks tõstmiseks "
                             "aastatel 2014-2017"));
            text +=
                kCrLf + kCrLf +
                (info.Avaldus2020 ? _("Isik on esitanud kohustusliku kogumispensioni sissemaksete ajutise "
                                      "katkestamise avalduse 01.12.2020 - 31.08.2021")
                                  : _("Isik ei esitanud kohustusliku kogumispensioni sissemaksete ajutise "
                                      "katkestamise avaldust 01.12.2020 - 31.08.2021"));
        }
    } else if (!info.Viga.isEmpty()) {
        text += _("VIGA:") + u' ' + info.Viga;
    }
    return text;
}

// Viga is part of the comparison, so two failed queries with different messages count as
// different.
bool VordleKogumPensInfo(const TIKPInfo& a, const TIKPInfo& b) {
    if (a.Kehtiv != b.Kehtiv || a.Viga != b.Viga || a.IsikuKood != b.IsikuKood || a.Liitunud != b.Liitunud)
        return false;
    // For people who have not joined, the dates and applications carry no meaning and are not
    // compared.
    if (!a.Liitunud)
        return true;
    // LoppKuup counts just when both records have an end; a leftover date beside OnLopp false
    // makes no difference.
    return a.AlgusKuup == b.AlgusKuup && a.OnLopp == b.OnLopp && (!a.OnLopp || a.LoppKuup == b.LoppKuup) &&
           a.Avaldus2010 == b.Avaldus2010 && a.Avaldus2014_2017 == b.Avaldus2014_2017 &&
           a.Avaldus2020 == b.Avaldus2020;
}

} // namespace zq::persons
