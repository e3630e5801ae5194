/*
 * Pure functions that turn an order's values and its settings into the document's transaction
 * type, numbers and payment text, with no database access.
 */
#include "warehouse/webshop/veebipoedokument.h"

namespace zq::webshop {

TVeebiTehLiik ChooseVeebiTehLiik(const QVariant& reaHinnadKmga, const QString& plain,
                                 const QString& withVat) {
    TVeebiTehLiik t;
    const QString p = plain.trimmed(), k = withVat.trimmed();
    t.hinnaLiikTeada = reaHinnadKmga.isValid() && !reaHinnadKmga.isNull();
    if (t.hinnaLiikTeada) {
        const bool kmga = reaHinnadKmga.toInt() > 0;
        // A stated VAT price kind without a VAT type falls back to the plain type, yet hinnadKmga
        // stays true.
        t.kood = kmga && !k.isEmpty() ? k : p;
        t.hinnadKmga = kmga;
    } else {
        // Without a stated price kind a type with VAT, when set, says the
        // prices include VAT.
        t.hinnadKmga = !k.isEmpty();
        t.kood = t.hinnadKmga ? k : p;
    }
    return t;
}

TVeebiNumbrid VeebiNumbrid(int kind, int tellNrToEttemDokNr, int tellNrToDokNr, const QString& dokNrPrefiks,
                           int orderSourceToPrefix, const QString& orderSource, const QString& dokNr) {
    TVeebiNumbrid n;
    n.tellNrDokNr = kind == 1 ? tellNrToEttemDokNr > 0 : tellNrToDokNr > 0;
    QString prefiks = kind == 1 ? QString() : dokNrPrefiks.trimmed();
    const QString source = orderSource.trimmed();
    // A non-empty source replaces the configured prefix and is not added to it: prefix "A", source
    // "WEB" and number 15 give "WEB-15".
    if (orderSourceToPrefix > 0 && !source.isEmpty()) {
        n.allikaPrefiks = source + QStringLiteral("-");
        prefiks = n.allikaPrefiks;
    }
    if (n.tellNrDokNr)
        n.dokTegNr = prefiks + dokNr;
    n.alusTellTegNr = n.allikaPrefiks + dokNr;
    return n;
}

QString VeebiMakseSelgitus(const QString& paymentDescr, const QString& descrTemplate, const QString& dokNr) {
    const QString own = paymentDescr.trimmed();
    // The payment's own text is returned without replacing the placeholder in it.
    if (!own.isEmpty())
        return own;
    QString t = descrTemplate.trimmed();
    t.replace(QStringLiteral("<#DOK_NR#>"), dokNr, Qt::CaseSensitive);
    return t;
}

} // namespace zq::webshop
