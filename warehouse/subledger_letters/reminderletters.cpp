// The rules of reminder letters that no data module owns: file names,
// language fall-back, the choice of the print form and the letter list's
// statement.
#include "warehouse/subledger_letters/reminderletters.h"

#include "core/db/dataset.h"
#include "core/db/field.h"

#include <QDate>
#include <QVariant>

namespace zq::warehouse {

// The extension is lowered too, so ".PDF" ends as ".pdf". With a blank type code the name starts
// with "-", as in "-3.pdf", and the upper case step changes nothing.
QString lResMkFailiNimi(const QString& liigiKood, int letterId, const QString& extension) {
    QString name = (liigiKood.trimmed() + QLatin1Char('-') + QString::number(letterId) + extension).toLower();
    if (!name.isEmpty())
        name[0] = name.at(0).toUpper();
    return name;
}

QString GetLResMkFailiNimi(const zq::db::DataSet& ds, const QString& extension) {
    return lResMkFailiNimi(ds.value(QStringLiteral("RES_MK_LIIGID_ID")).toString(),
                           ds.value(QStringLiteral("RES_MK_HEAD_ID")).toInt(), extension);
}

// Each step runs only while the text is still blank. With language 2, a third text of spaces and a
// second text "B", the result is "B". Blankness is judged on the trimmed text, but the chosen text
// is returned untrimmed.
QString partnerKeeleTekst(int keel, const QString& tekst, const QString& tekst2, const QString& tekst3) {
    QString t;
    if (keel == 2)
        t = tekst3;
    if (t.trimmed().isEmpty() && keel > 0)
        t = tekst2;
    if (t.trimmed().isEmpty())
        t = tekst;
    return t;
}

// The id and its database flag are taken at the same index, so a form is not looked up in the
// wrong database. With language 1 and ids 10, 0, 30 the second form is not set and the main form
// 10 is chosen; the third is considered for language 2 only.
TMkTrykivorm chooseMkTrykivorm(int keel, const int ids[3], const int omad[3]) {
    int i = 0;
    if (keel == 2 && ids[2] > 0)
        i = 2;
    else if (keel > 0 && ids[1] > 0)
        i = 1;
    TMkTrykivorm v;
    v.id = ids[i] > 0 ? ids[i] : 0;
    v.oma = omad[i] == 2;
    return v;
}

TMkTrykivorm chooseMkTrykivorm(const zq::db::DataSet& ds) {
    const QString suffix[3] = {QString(), QStringLiteral("_2"), QStringLiteral("_3")};
    int ids[3], omad[3];
    for (int i = 0; i < 3; ++i) {
        ids[i] = ds.value(QStringLiteral("TRYKIVORM_ID") + suffix[i]).toInt();
        omad[i] = ds.value(QStringLiteral("TRYKIVORM_OMA") + suffix[i]).toInt();
    }
    return chooseMkTrykivorm(ds.value(QStringLiteral("KASUTA_TEIST_KEELT")).toInt(), ids, omad);
}

namespace {

// A correlated sub-select: it refers to the outer H, so it works only inside a statement that
// gives RES_MK_HEAD that alias. Without a condition all rows of the letter are summed.
QString bucket(const char* name, const char* condition) {
    return QStringLiteral("(SELECT SUM(R.DOK_SUMMA - R.KAETUD) FROM RES_MK_READ R "
                          "WHERE R.RES_MK_HEAD_ID = H.RES_MK_HEAD_ID%1) AS %2")
        .arg(condition ? QStringLiteral(" AND H.KUUPAEV_SEISUGA - R.RES_KUUP ") + QLatin1String(condition)
                       : QString(),
             QLatin1String(name));
}

} // namespace

// The ranges join without gap or overlap in whole days: a row 14 days past due falls into
// VOLG_0_14, one of 15 days into VOLG_15_29. A row due 3 days after the letter's date has age -3
// and is in VOLG_KOKKU alone.
QString mkVolaSummadSql() {
    return bucket("VOLG_KOKKU", nullptr) + QStringLiteral(", ") + bucket("VOLG_0_14", "BETWEEN 0 AND 14") +
           QStringLiteral(", ") + bucket("VOLG_15_29", "BETWEEN 15 AND 29") + QStringLiteral(", ") +
           bucket("VOLG_30_44", "BETWEEN 30 AND 44") + QStringLiteral(", ") + bucket("VOLG_45", ">= 45");
}

// The condition must bring its own WHERE. Both parts go in with a single arg call, so a "%1"
// inside the condition, as in a LIKE pattern, is not taken for a placeholder. The added blank
// keeps the condition apart from ORDER BY.
QString otsiLResMkSql(const QString& where) {
    return QStringLiteral(
               "SELECT H.RES_MK_HEAD_ID, H.RES_MK_LIIGID_ID, L.RES_MK_LIIGID_NIMI, H.KUUPAEV_SEISUGA, "
               "H.PART_ID, "
               "P.KOOD AS PART_KOOD, P.FULL_NAME AS PART_NIMI, %1, H.VAL_KOOD, H.MADE, H.MADE_BY, "
               "H.L_DOK_HEAD_ID_MK, D.DOK_TYYP_KOOD AS KULUDOK_TYYP_KOOD, D.DOK_NR AS KULUDOK_NR, "
               "D.DOK_KUUP AS KULUDOK_KUUP, H.KIRJA_LIIK, P.ARVE_EPOSTIGA, P.ARVE_EPOST, P.E_POST AS "
               "PART_EPOST, "
               "P.ARVE_FAKSIGA, P.ARVE_POSTIGA, P.KASUTA_TEIST_KEELT, L.TEKST_KIRJAL, L.TEKST_KIRJAL_2, "
               "L.RES_MK_LIIGID_NIMI_2, L.TEKST_KIRJAL_3, L.RES_MK_LIIGID_NIMI_3, L.E_MAIL_READ_RECEIPT, "
               "L.E_MAIL_PRIORITY, L.TRYKIVORM_ID, L.TRYKIVORM_ID_2, L.TRYKIVORM_ID_3, L.TRYKIVORM_OMA, "
               "L.TRYKIVORM_OMA_2, L.TRYKIVORM_OMA_3 "
               "FROM RES_MK_HEAD H "
               "LEFT JOIN PARTNER P ON P.PART_ID = H.PART_ID "
               "LEFT JOIN RES_MK_LIIGID L ON L.RES_MK_LIIGID_ID = H.RES_MK_LIIGID_ID "
               "LEFT OUTER JOIN L_DOK_HEAD D ON D.L_DOK_HEAD_ID = H.L_DOK_HEAD_ID_MK "
               "%2ORDER BY H.MADE, H.RES_MK_HEAD_ID")
        .arg(mkVolaSummadSql(), where.trimmed().isEmpty() ? QString() : where.trimmed() + QLatin1Char(' '));
}

// A null id means no invoice and gives an empty text. An id whose number is null, as the list's
// LEFT JOIN gives when the invoice row is gone, shows the id alone, for example "812".
QString kuluarveTekst(const QVariant& headId, const QVariant& dokTyyp, const QVariant& dokNr,
                      const QVariant& dokKuup) {
    if (headId.isNull())
        return {};
    if (dokNr.isNull())
        return QString::number(headId.toInt());
    return dokTyyp.toString().trimmed() + QLatin1Char(' ') + dokNr.toString().trimmed() +
           QStringLiteral(", ") + dokKuup.toDate().toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace zq::warehouse
