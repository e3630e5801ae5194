#include "warehouse/edoc/telemaxml2laodok.h"

#include "warehouse/edoc/telemaxml2laodok_context.h"

namespace zq::edoc {

using detail::numberText;

namespace {

bool partnerOstab(EDokTyyp t) {
    return t == EDokTyyp::Order || t == EDokTyyp::Recadv || t == EDokTyyp::Retann;
}

QVariant textOrNull(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

void TTelemaXML2LaoDok::readRows(const TEDokSisend& s, Context& c) {
    for (const TEDokRida& r : s.read)
        readRow(r, c);
}

void TTelemaXML2LaoDok::readRow(const TEDokRida& r, Context& c) {
    const EDokTyyp t = c.s.type;
    const QString line = u'#' + r.label;
    c.siht.rows.append();

    QString yhik;
    QString codes;
    const QString artId = FindArtikkel(r, c.partId, t, yhik, codes);
    if (artId.isEmpty()) {
        c.error(line + QStringLiteral(" artiklit ei leitud (") + EDokQuoted(r.description) +
                QStringLiteral(", ") + codes + u')');
    } else {
        c.setRow("ART_ID", artId);
        c.setRow("YHIK", textOrNull(yhik));
    }
    if (!r.description.isEmpty() && (c.nimiEelista || c.row("LISASTR").asString().trimmed().isEmpty()))
        c.setRow("LISASTR", r.description);
    if (!r.baseUnit.isEmpty() && !yhik.isEmpty() && r.baseUnit.toUpper() != yhik.toUpper())
        c.warning(line + QStringLiteral(" artikli ") + EDokQuoted(artId) +
                  QStringLiteral(" ühik on vale (siin ") + EDokQuoted(r.baseUnit) +
                  QStringLiteral(", meil ") + EDokQuoted(yhik) + u')');

    zq::Decimal kogus = r.kogus;
    if (kogus.isNegative() && !c.s.kreedit && t != EDokTyyp::Recadv)
        c.error(line + QStringLiteral(" negatiivne kogus ei ole lubatud"));
    if (kogus > zq::Decimal() && c.s.kreedit)
        c.error(line + QStringLiteral(" positiivne tagastatav kogus ei ole lubatud"));
    if (c.s.kreedit)
        kogus = -kogus;
    c.setRow("KOGUS", kogus.toVariant());

    if (r.hasVat)
        if (const int kmId = m_otsija.OtsiKmMaar(r.kmLiik, r.kmMaar); kmId > 0)
            c.setRow("KM_ID", kmId);

    // The row of the source document: the head's, else the line's own
    // references.
    int alusId = c.siht.head.value(QStringLiteral("ALUSDOK_ID")).toInt();
    QString alusDescription = c.alusDescription;
    if (alusId == 0) {
        const Alus alus = findAlus(r.viited, c.s, true, r.label, c.errors);
        alusId = alus.headId;
        alusDescription = alus.description;
    }
    zq::Decimal alusKogus;
    zq::Decimal alusHind;
    int alusReaNr = 0;
    if (alusId > 0) {
        alusReaNr = m_otsija.OtsiReaNr(alusId, artId, &alusKogus, &alusHind);
        if (alusReaNr == 0)
            c.error(line + QStringLiteral(" alus dokumendilt ") + EDokQuoted(alusDescription) +
                    QStringLiteral(" artiklit ") + EDokQuoted(artId) + QStringLiteral(" ei leitud"));
        else if (t != EDokTyyp::Retann)
            c.setRow("TELL_REA_NUM", alusReaNr);
    }

    writePrice(r, c, artId);

    if (t == EDokTyyp::Order && (!r.parimEnneMin.isNull() || !r.parimEnneMax.isNull())) {
        QString text = QStringLiteral("Parim enne: ");
        if (!r.parimEnneMin.isNull())
            text += QStringLiteral(" alates ") + detail::shortDate(r.parimEnneMin);
        if (!r.parimEnneMax.isNull())
            text += QStringLiteral(" kuni ") + detail::shortDate(r.parimEnneMax);
        c.setRow("PARTII_LISAINFO", text);
    }

    if (t == EDokTyyp::Recadv && alusReaNr != 0) {
        c.setRow("KOGUS_2", alusKogus.toVariant());
        if (c.row("KOGUS").asDecimal() != alusKogus)
            c.warning(line + QStringLiteral(" artikli ") + EDokQuoted(artId) +
                      QStringLiteral(" kogus erineb: saatelehel ") + numberText(alusKogus) +
                      QStringLiteral(" , vastuvõtukinnitusel ") + c.row("KOGUS").displayText());
        if (!alusHind.isZero() && !r.hind.isZero() && c.row("HIND_VAL").asDecimal() != alusHind)
            c.warning(line + QStringLiteral(" artikli ") + EDokQuoted(artId) +
                      QStringLiteral(" ühikuhind erineb: saatelehel ") + numberText(alusHind) +
                      QStringLiteral(" , vastuvõtukinnitusel ") + c.row("HIND_VAL").displayText());
    }
    c.siht.rows.post();
}

void TTelemaXML2LaoDok::writePrice(const TEDokRida& r, Context& c, const QString& artId) {
    const EDokTyyp t = c.s.type;
    bool write = partnerOstab(t) ? c.hindEelista : true;
    if (!r.hind.isZero()) {
        if (t == EDokTyyp::Order || t == EDokTyyp::Retann) {
            zq::db::Field& hind = c.row("HIND_VAL");
            if (hind.isNull())
                write = true;
            else if (c.hindKontrolli && hind.asDecimal() != r.hind)
                c.warning(u'#' + r.label + QStringLiteral(" artikli ") + EDokQuoted(artId) +
                          QStringLiteral(" tellimuse hind ei klapi hinnakirja hinnaga: tellimusel ") +
                          numberText(r.hind) + QStringLiteral(" , hinnakirjas ") + hind.displayText());
        }
        if (write)
            c.setRow("HIND_VAL", r.hind.toVariant());
    }
    if (write && (!r.summa.isZero() || !r.lisad.isZero())) {
        c.setRow("KOKKU_VAL", (r.summa - r.lisad).toVariant());
        c.setRow("KOKKU_SOOD_VAL", r.summa.toVariant());
    }
}

} // namespace zq::edoc
