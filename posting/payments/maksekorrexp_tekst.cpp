// The banks' text layouts of the payment file: "TH5" and "TH6_IBAN", one
// fixed-width line per payment, and "SEB", one tagged line per field. Each
// payment's record is built whole and only then appended, in the ANSI code
// page with CR LF line ends, so a refused payment adds nothing to the file.
// Every text passes makseTekst on its way into a field (vasak, sebRida), so
// no value can end a record or a tagged line early.

#include "posting/payments/maksekorrexp.h"

#include "core/util/cp1257.h"
#include "core/util/error.h"
#include "core/util/text_tools.h"
#include "core/util/translation.h"
#include "posting/payments/makseformaadid.h"

namespace zq::payments {

using zq::util::_;
using zq::util::EZQError;
using zq::util::PadToWidth;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString kontoViga() {
    return _("VIGA: Saaja pangakonto numbri pikkus ületab lubatut");
}

// The amount in whole cents, rounded.
QString sentides(const zq::Decimal& summa) {
    return QString::number(summa.rescaled(2).mantissa());
}

QString vasak(const QString& text, int width) {
    return PadToWidth(makseTekst(text), width, false);
}

// Payer, payee or shared, by the stored charge-bearer code.
QString kulud(int kood, const char* maksja, const char* saaja, const char* kahasse) {
    if (kood == int(TKuludeKandja::Maksja))
        return QString::fromLatin1(maksja);
    if (kood == int(TKuludeKandja::Saaja))
        return QString::fromLatin1(saaja);
    return QString::fromLatin1(kahasse);
}

QString tyyp(int makseTyyp, const char* ekspress, const char* kiir, const char* tavaline) {
    if (makseTyyp == int(TMakseTyyp::Ekspress))
        return QString::fromLatin1(ekspress);
    if (makseTyyp == int(TMakseTyyp::Kiir))
        return QString::fromLatin1(kiir);
    return QString::fromLatin1(tavaline);
}

QString paev6(const QDate& d) {
    return d.toString(QStringLiteral("yyMMdd"));
}

// One "SEB" line: ":" + tag + "::" + value; a colon in the value would end
// the field early, so it becomes a blank. A maximum of 0 is no limit.
QString sebRida(int tag, const QString& value, int max, const QString& viga = {}) {
    QString v = makseTekst(value);
    v.replace(QLatin1Char(':'), QLatin1Char(' '));
    if (max > 0 && v.size() > max) {
        if (!viga.isEmpty())
            throw EZQError(viga);
        v.truncate(max);
    }
    return QLatin1Char(':') + QString::number(tag) + QStringLiteral("::") + v + kCrLf;
}

} // namespace

QString TMakseKorrExpBase::thKirje(const TMakseKirje& m, const QString& saajaNimi, const QString& selgitus,
                                   const QString& saajaKonto) const {
    const bool th6 = m_pais.formaat == int(TMakseFormaat::TH6_IBAN);
    const int kontoLaius = th6 ? 20 : 16;
    QString r = QStringLiteral("MKU ") + vasak(tyyp(m.makseTyyp, "3", "2", "1"), 3) +
                QString::number(m_pais.omaPangaKood) + vasak(m_pais.omaKonto, kontoLaius);
    const QString valuuta = vasak(m.valKood, 3);
    if (!m_pais.valismaksed) {
        r += vasak(m.saajaPangaKood, 3) + PadToWidth(makseTekst(saajaKonto), kontoLaius, false, kontoViga()) +
             QString(11, QLatin1Char(' ')) + vasak(saajaNimi, 30) + PadToWidth(sentides(m.summa), 12, true) +
             vasak(paev6(m.vaartusPaev), 6) + vasak(QString::number(m.vmDokNr), 5) + paev6(m_loomiseKp) +
             vasak(selgitus, th6 ? 140 : 70) + valuuta + vasak(m.viitenumber, th6 ? 35 : 20);
        return r + kCrLf;
    }
    const QString pank =
        zq::util::AppendWithSeparator(m.saajaPangaNimi, m.saajaPangaAadress, QStringLiteral(", "));
    r += vasak(pank, 140) + PadToWidth(makseTekst(saajaKonto), 35, false, kontoViga()) +
         vasak(m.saajaAadress, 105) + vasak(saajaNimi, 35) + vasak(m.saajaPangaBic, 11) +
         PadToWidth(sentides(m.summa), 12, true) + valuuta +
         vasak(m.katteValKood.isEmpty() ? m.valKood : m.katteValKood, 3) + vasak(paev6(m.vaartusPaev), 6) +
         vasak(QString::number(m.vmDokNr), 8) + paev6(m_loomiseKp) + vasak(selgitus, 140) +
         vasak(kulud(m.kuludeKandja, "OUR", "BEN", "SHR"), 3) + vasak(m.maksebilansiKood, 6) +
         QString(140 + 11 + 35 + 140 + 11 + 35, QLatin1Char(' ')) + vasak(m.saajaRiik, 2);
    return r + kCrLf;
}

QString TMakseKorrExpBase::sebKirje(const TMakseKirje& m, const QString& saajaNimi, const QString& selgitus,
                                    const QString& saajaKonto) const {
    const bool valis = m_pais.valismaksed;
    QString r = sebRida(0, valis ? QStringLiteral("**M4") : QStringLiteral("**M3"), 0) +
                sebRida(1, QString::number(m.vmDokNr), 8) + sebRida(2, sentides(m.summa), 12) +
                sebRida(3, m.valKood, 3) + sebRida(4, selgitus, valis ? 140 : 210);
    if (!m.viitenumber.isEmpty())
        r += sebRida(5, m.viitenumber, 20);
    r += sebRida(6, m_pais.omaKonto, 20) + sebRida(7, saajaKonto, valis ? 34 : 20, kontoViga()) +
         sebRida(8, saajaNimi, valis ? 35 : 70);
    if (valis)
        r += sebRida(9, m.saajaAadress, 105) + sebRida(10, m.saajaPangaBic, 12) +
             sebRida(
                 11,
                 zq::util::AppendWithSeparator(m.saajaPangaNimi, m.saajaPangaAadress, QStringLiteral(", ")),
                 140);
    r += sebRida(12, m.vaartusPaev.toString(QStringLiteral("yyyyMMdd")), 0);
    if (valis)
        r += sebRida(17, tyyp(m.makseTyyp, "X", "K", "T"), 0) +
             sebRida(18, kulud(m.kuludeKandja, "M", "S", "K"), 0) + sebRida(20, m.saajaRiik, 0) +
             sebRida(21, m.maksebilansiKood, 4);
    return r;
}

void TMakseKorrExpBase::lisaTekstMakse(const TMakseKirje& makse, const QString& saajaNimi,
                                       const QString& selgitus, const QString& saajaKonto) {
    QString kirje;
    if (m_pais.formaat == int(TMakseFormaat::TH5) || m_pais.formaat == int(TMakseFormaat::TH6_IBAN))
        kirje = thKirje(makse, saajaNimi, selgitus, saajaKonto);
    else if (m_pais.formaat == int(TMakseFormaat::SEB))
        kirje = sebKirje(makse, saajaNimi, selgitus, saajaKonto);
    m_voog->append(zq::util::encodeCp1257(kirje));
}

} // namespace zq::payments
