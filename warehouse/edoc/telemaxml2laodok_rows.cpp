/*
 * Writes the lines of a received e-document as rows of the stock document open in the engine. A
 * line's item is found first, then its quantity, VAT rate, source row and price are set, and the
 * row is posted. Later steps read back what earlier ones left in the current row, so their order
 * matters. Problems go to the error and warning lists of the shared context and don't stop the
 * reading, so a line with an error still gets its row.
 */
#include "warehouse/edoc/telemaxml2laodok.h"

#include "warehouse/edoc/telemaxml2laodok_context.h"

namespace zq::edoc {

using detail::numberText;

namespace {

// For these types the price in the document is the partner's wish, and writePrice lets hindEelista
// decide whether it stands.
bool partnerOstab(EDokTyyp t) {
    return t == EDokTyyp::Order || t == EDokTyyp::Recadv || t == EDokTyyp::Retann;
}

// An invalid QVariant stands for null, so an empty text isn't stored as an empty string.
QVariant textOrNull(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

void TTelemaXML2LaoDok::readRows(const TEDokSisend& s, Context& c) {
    // The lines come from s, but their type and credit flag are read from c.s, so both must be the
    // same document.
    for (const TEDokRida& r : s.read)
        readRow(r, c);
}

void TTelemaXML2LaoDok::readRow(const TEDokRida& r, Context& c) {
    const EDokTyyp t = c.s.type;
    const QString line = u'#' + r.label;
    // Appended before the item search, so an unknown item still leaves a row with the line's text
    // and quantity.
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
    // Read after ART_ID is set: a text already in the row by then stays unless nimiEelista prefers
    // the document's.
    if (!r.description.isEmpty() && (c.nimiEelista || c.row("LISASTR").asString().trimmed().isEmpty()))
        c.setRow("LISASTR", r.description);
    // Compared without regard to case, so kg and KG agree. A difference only warns; the quantity
    // isn't converted.
    if (!r.baseUnit.isEmpty() && !yhik.isEmpty() && r.baseUnit.toUpper() != yhik.toUpper())
        c.warning(line + QStringLiteral(" artikli ") + EDokQuoted(artId) +
                  QStringLiteral(" ühik on vale (siin ") + EDokQuoted(r.baseUnit) +
                  QStringLiteral(", meil ") + EDokQuoted(yhik) + u')');

    zq::Decimal kogus = r.kogus;
    // The signs are checked on the quantity as received, before the credit turn below. Zero passes
    // both checks.
    if (kogus.isNegative() && !c.s.kreedit && t != EDokTyyp::Recadv)
        c.error(line + QStringLiteral(" negatiivne kogus ei ole lubatud"));
    if (kogus > zq::Decimal() && c.s.kreedit)
        c.error(line + QStringLiteral(" positiivne tagastatav kogus ei ole lubatud"));
    // A returned quantity of -3 is stored as 3. A wrong 3 in a credit document becomes -3 and is
    // written beside its error.
    if (c.s.kreedit)
        kogus = -kogus;
    c.setRow("KOGUS", kogus.toVariant());

    if (r.hasVat)
        if (const int kmId = m_otsija.OtsiKmMaar(r.kmLiik, r.kmMaar); kmId > 0)
            c.setRow("KM_ID", kmId);

    // Asked for every type, so a missing item is reported for Retann too, though its row number
    // isn't stored.
    const AlusRida alus = findAlusRida(r, c, artId);
    if (alus.reaNr != 0 && t != EDokTyyp::Retann)
        c.setRow("TELL_REA_NUM", alus.reaNr);
    writePrice(r, c, artId);

    if (t == EDokTyyp::Order && (!r.parimEnneMin.isNull() || !r.parimEnneMax.isNull())) {
        QString text = QStringLiteral("Parim enne: ");
        if (!r.parimEnneMin.isNull())
            text += QStringLiteral(" alates ") + detail::shortDate(r.parimEnneMin);
        if (!r.parimEnneMax.isNull())
            text += QStringLiteral(" kuni ") + detail::shortDate(r.parimEnneMax);
        c.setRow("PARTII_LISAINFO", text);
    }

    // Has to follow writePrice, whose HIND_VAL it compares, and precede the post, since it sets
    // KOGUS_2.
    if (t == EDokTyyp::Recadv && alus.reaNr != 0)
        checkVastuvott(r, c, artId, alus);
    c.siht.rows.post();
}

// Gives reaNr 0 silently when there is no source document, and with an error when the source lacks
// the item.
TTelemaXML2LaoDok::AlusRida TTelemaXML2LaoDok::findAlusRida(const TEDokRida& r, Context& c,
                                                            const QString& artId) {
    // The head's source document, else the line's own references.
    int alusId = c.siht.head.value(QStringLiteral("ALUSDOK_ID")).toInt();
    QString alusDescription = c.alusDescription;
    // A null ALUSDOK_ID reads as 0. Then lines may point to different source documents, and
    // findAlus reports its own errors under the line's label.
    if (alusId == 0) {
        const Alus alus = findAlus(r.viited, c.s, true, r.label, c.errors);
        alusId = alus.headId;
        alusDescription = alus.description;
    }
    AlusRida rida;
    if (alusId > 0) {
        rida.reaNr = m_otsija.OtsiReaNr(alusId, artId, &rida.kogus, &rida.hind);
        if (rida.reaNr == 0)
            c.error(u'#' + r.label + QStringLiteral(" alus dokumendilt ") + EDokQuoted(alusDescription) +
                    QStringLiteral(" artiklit ") + EDokQuoted(artId) + QStringLiteral(" ei leitud"));
    }
    return rida;
}

void TTelemaXML2LaoDok::checkVastuvott(const TEDokRida& r, Context& c, const QString& artId,
                                       const AlusRida& alus) {
    const QString line = u'#' + r.label + QStringLiteral(" artikli ") + EDokQuoted(artId);
    // The row keeps both quantities: with 10 sent and 8 received, KOGUS is 8, KOGUS_2 is 10 and a
    // warning is added.
    c.setRow("KOGUS_2", alus.kogus.toVariant());
    if (c.row("KOGUS").asDecimal() != alus.kogus)
        c.warning(line + QStringLiteral(" kogus erineb: saatelehel ") + numberText(alus.kogus) +
                  QStringLiteral(" , vastuvõtukinnitusel ") + c.row("KOGUS").displayText());
    // A zero price on either side means there is nothing to compare. The row's price is compared,
    // which needn't be the document's when writePrice left it out.
    if (!alus.hind.isZero() && !r.hind.isZero() && c.row("HIND_VAL").asDecimal() != alus.hind)
        c.warning(line + QStringLiteral(" ühikuhind erineb: saatelehel ") + numberText(alus.hind) +
                  QStringLiteral(" , vastuvõtukinnitusel ") + c.row("HIND_VAL").displayText());
}

// A zero price counts as not given. The write flag settled here governs the price and the sums
// alike, so they come from the same side.
void TTelemaXML2LaoDok::writePrice(const TEDokRida& r, Context& c, const QString& artId) {
    const EDokTyyp t = c.s.type;
    bool write = partnerOstab(t) ? c.hindEelista : true;
    if (!r.hind.isZero()) {
        if (t == EDokTyyp::Order || t == EDokTyyp::Retann) {
            zq::db::Field& hind = c.row("HIND_VAL");
            // Without a price in the row the document's is taken whatever hindEelista says.
            // Otherwise, with a row price of 5.00 and an ordered 4.50, hindKontrolli warns and
            // 5.00 stays unless hindEelista is set.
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
        // A credit document carries negative sums beside its negative
        // quantities; the row of positive quantities needs them positive too,
        // or its sum would contradict its quantity times price.
        const zq::Decimal summa = c.s.kreedit ? -r.summa : r.summa;
        const zq::Decimal lisad = c.s.kreedit ? -r.lisad : r.lisad;
        // KOKKU_VAL is the sum before lisad, KOKKU_SOOD_VAL after them. A sum of 90 with lisad of
        // -10 gives 100 and 90; a credit sum of -90 with lisad of 10 is turned first and gives the
        // same.
        c.setRow("KOKKU_VAL", (summa - lisad).toVariant());
        c.setRow("KOKKU_SOOD_VAL", summa.toVariant());
    }
}

} // namespace zq::edoc
