#pragma once

#include <QString>
#include <QVariant>

namespace zq::db {
class DataSet;
}

namespace zq::warehouse {

// What a reminder letter's windows and output share: the names of its
// files, the texts and print form in the partner's language, and the letter
// list's statement with its debts by age.

// A letter's output file: the trimmed type code, "-", the letter's id and
// the extension, lower case with the first character upper case
// ("MK-7", 3, ".pdf" gives "Mk-7-3.pdf").
QString lResMkFailiNimi(const QString& liigiKood, int letterId, const QString& extension);
// The same from the current row of a letter list or head (RES_MK_LIIGID_ID,
// RES_MK_HEAD_ID).
QString GetLResMkFailiNimi(const zq::db::DataSet& ds, const QString& extension);

// The text in the partner's language (KASUTA_TEIST_KEELT: 0 or null the main
// language, 1 the second, 2 the third): the third language's when the
// language is 2, else or when that is blank the second's for a language
// above 0, else or when still blank the main text.
QString partnerKeeleTekst(int keel, const QString& tekst, const QString& tekst2, const QString& tekst3);

// The print form a letter of the type uses for a partner of the language:
// the third form for language 2 when set, else the second for a language
// above 0 when set, else the main one. id 0 when none is set.
struct TMkTrykivorm {
    int id = 0;
    bool oma = false; // stored in the company database (TRYKIVORM_OMA 2)
};
TMkTrykivorm chooseMkTrykivorm(int keel, const int ids[3], const int omad[3]);
// The same from the current row of a dataset holding the partner's
// KASUTA_TEIST_KEELT and the type's TRYKIVORM_ID(_2, _3) and TRYKIVORM_OMA(_2, _3).
TMkTrykivorm chooseMkTrykivorm(const zq::db::DataSet& ds);

// The letters' totals over their rows as sub-selects of a statement that
// reads RES_MK_HEAD as H: all rows, and by the age of a row in days at the
// letter's date (KUUPAEV_SEISUGA - RES_KUUP) 0-14, 15-29, 30-44 and 45 and
// more; rows not yet due count only in the total, an empty bucket is null.
QString mkVolaSummadSql();
// The letter list: every head with its partner, type and fee invoice, in
// the order the letters were made; a WHERE condition goes before the order
// line (the placeholder %1, empty for all letters).
QString otsiLResMkSql(const QString& where = {});

// The fee invoice as the letter list shows it: "ARVE 1512, 03.05.2021" when
// the invoice has a number, else the bare id, nothing without one.
QString kuluarveTekst(const QVariant& headId, const QVariant& dokTyyp, const QVariant& dokNr,
                      const QVariant& dokKuup);

} // namespace zq::warehouse
