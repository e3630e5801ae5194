/*
 * Turns column and field names into the captions users read, and judges by name alone whether a
 * column is a yes/no flag or a sum of money. A caption is sought from the particular to the
 * general: the field's label in the language file, then the column's own name there, then the
 * table of known captions, and last the name written out in words. A translation that equals its
 * key counts as no translation, and the search goes on. The remaining functions use these answers
 * to set up fields: check boxes, the money format and names shown in place of codes. The tables
 * and patterns are built on first use and only read afterwards.
 */
#include "core/db/column_captions.h"

#include "core/db/dataset.h"
#include "core/db/field.h"

#include "core/util/translation.h"

#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>

namespace zq::db {

namespace {

// Columns that appear in many windows, by the caption the users know.
const QHash<QString, QString>& knownCaptions() {
    // Built once, on the first call, and returned by reference from then on. Keys must be written
    // in capitals, because columnCaption looks them up by the upper-case name.
    static const QHash<QString, QString> captions = [] {
        const std::pair<const char*, const char*> pairs[] = {
            {"AADRESS", "Aadress"},
            {"AK_NIMI", "Allkonto nimi"},
            {"AKTIIVNE", "Aktiivne"},
            {"ALLKONTO_NR", "Allkonto"},
            {"ALLKONTO_NIMI", "Allkonto nimi"},
            {"ALATES_KUUP", "Alates"},
            {"AMET_KOOD", "Ameti kood"},
            {"AMET_NIMI", "Amet"},
            {"ARVE_NR", "Arve nr"},
            {"ART_ID", "Artikkel"},
            {"ART_NIMI", "Artikli nimi"},
            {"AVALIK", "Avalik"},
            {"D_KOGUS", "Kogus deebet"},
            {"D_SUM", "Deebet"},
            {"D_SUM_VAL", "Deebet val."},
            {"DOK_KUUP", "Dok. kuupäev"},
            {"DOK_NR", "Dok. nr"},
            {"DOK_TYYP", "Dok. tüüp"},
            {"EMAIL", "E-post"},
            {"EMTAK_KOOD", "EMTAK"},
            {"EESNIMI", "Eesnimi"},
            {"HIND", "Hind"},
            {"ISIKUKOOD", "Isikukood"},
            {"K_KOGUS", "Kogus kreedit"},
            {"K_SUM", "Kreedit"},
            {"K_SUM_VAL", "Kreedit val."},
            {"KANDE_NR", "Kande nr"},
            {"KANDE_SELGITUS", "Kande selgitus"},
            {"KASUTAJA", "Kasutaja"},
            {"KEHTIV_ALATES", "Kehtiv alates"},
            {"KEHTIV_KUNI", "Kehtiv kuni"},
            {"KM_KOOD", "KM kood"},
            {"KM_SUMMA", "Käibemaks"},
            {"KOGUS", "Kogus"},
            {"KOMMENTAAR", "Kommentaar"},
            {"KONTO_NIMI", "Konto nimi"},
            {"KONTO_NR", "Konto"},
            {"KOOD", "Kood"},
            {"KUNI_KUUP", "Kuni"},
            {"KURSS", "Kurss"},
            {"KUUP", "Kuupäev"},
            {"LADU_KOOD", "Ladu"},
            {"LADUSTATUD", "Ladustatud"},
            {"LISATUD", "Lisatud"},
            {"M_MAKSUSTAT_24", "Maksustatav käive 24%"},
            {"M_MAKSUSTAT_22", "Maksustatav käive 22%"},
            {"M_MAKSUSTAT_20", "Maksustatav käive 20%"},
            {"M_MAKSUSTAT_9", "Maksustatav käive 9%"},
            {"M_MAKSUSTAT_5", "Maksustatav käive 5%"},
            {"M_MAKSUSTAT_0", "Maksustatav käive 0%"},
            {"MARKUS", "Märkus"},
            {"MM_KOOD", "Müügimaks"},
            {"MUUDETUD", "Muudetud"},
            {"MY_P_ALATES_KUUP", "Kehtiv alates"},
            {"NIMI", "Nimi"},
            {"OMA_LADU_ID", "Ladu"},
            {"OBJKL_KOOD", "Objekt"},
            {"OBJKL_KOOD_2", "Objekt 2"},
            {"OBJKL_KOOD_3", "Objekt 3"},
            {"OMA_RIIGI_KOOD", "Oma riik"},
            {"OMAKAPIT_KOOD", "Omakap. kl"},
            {"PAK_MAT_NIMI", "Pakendimaterjal"},
            {"PARTNER_NIMI", "Partner"},
            {"PERENIMI", "Perenimi"},
            {"PROJEKT_ID", "Projekt"},
            {"PVK_KOOD", "PV klass"},
            {"REA_SELGITUS", "Rea selgitus"},
            {"REG_KOOD", "Registrikood"},
            {"RIIGI_KOOD", "Riik"},
            {"SELGITUS", "Selgitus"},
            {"SUMMA", "Summa"},
            {"TEGEVUSALA_KOOD", "Tegevusala"},
            {"TEHING_ID", "Tehing"},
            {"TELEFON", "Telefon"},
            {"VAL_KOOD", "Valuuta"},
            {"VERSIOON", "Versioon"},
        };
        QHash<QString, QString> out;
        // The captions hold letters such as ä and ü and are read as UTF-8, the keys as Latin-1. An
        // insert replaces an earlier entry, so a column listed twice would take its last caption.
        for (const auto& [column, caption] : pairs)
            out.insert(QString::fromLatin1(column), QString::fromUtf8(caption));
        return out;
    }();
    return captions;
}

// "DOK_TYYP" -> "Dok tüüp": the words of the name in small letters, the
// first one capitalised, a key's "_ID" left out. Column names write ü as Y (the other Estonian
// letters cannot be told from a, o and u again).
QString writtenOut(const QString& name) {
    // Lower case comes first, so the "_id" test below works for names in any case. The length test
    // there keeps a name that is just "_ID" from being cut to nothing.
    QString text = name.trimmed().toLower();
    // The key of a thing reads as the thing: "OMA_LADU_ID" is the warehouse.
    if (text.size() > 3 && text.endsWith(QLatin1String("_id")))
        text.chop(3);
    // Every y is replaced, not only the first: "MYYK_KUUP" becomes "Müük kuup".
    text.replace(u'y', QChar(0x00FC));
    text.replace(u'_', u' ');
    // Doubled, leading and trailing underscores have become spaces by now; this drops the surplus
    // ones, so "A__B_" reads "A b". A name made of underscores alone ends up empty, hence the test
    // before the first letter is touched.
    text = text.simplified();
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

// Matches the word only between underscores or at the ends of the name. "IS" is thus found in
// "IS_X" and "X_IS" but not in "ISIKUKOOD", where a plain substring search would find it.
bool hasWord(const QString& name, const QString& word) {
    return name == word || name.startsWith(word + u'_') || name.endsWith(u'_' + word) ||
           name.contains(u'_' + word + u'_');
}

// The yes/no columns of the company and central databases whose names
// carry no flag word: each holds 1 or 0 and nothing else.
const QSet<QString>& namedFlagColumns() {
    // These names count only as a whole: "KASUTATUD" is a flag, "KASUTATUD_KUUP" is not. They are
    // compared with an upper-case name, so new entries must be in capitals.
    static const QSet<QString> names = [] {
        QSet<QString> out;
        for (const char* name : {"ART_VAR_TYYP_LUBA_MITU",
                                 "BAASARTIKKEL",
                                 "HL_MAKSTA_HAIGUSHYV",
                                 "HL_TA_ESITATUD",
                                 "KANTUD_RESKONTRASSE",
                                 "KASUTATUD",
                                 "KASUTA_TEIST_KEELT",
                                 "KASUTA_VAIKIMISI",
                                 "KINNITATUD",
                                 "KM_VABASTUS_TOEND",
                                 "KOGUB_PUHKUST",
                                 "KOIK_VALUUTAD",
                                 "KONTEERI_KOHE",
                                 "KORDUB_PERIOODIS",
                                 "KPKKMS",
                                 "KP_ENNE_TULUMAKSU",
                                 "KSEOM",
                                 "LAHEB_KESKMISE_ARVESTUSSE",
                                 "LAHEB_PUHKUSEARVESTUSSE",
                                 "LAHTE_LADU_ERINEV",
                                 "LEPING_PEATATUD",
                                 "LISAKAART",
                                 "LUBATUD_ARVEL",
                                 "LUBATUD_LEPINGUL",
                                 "LUBA_KAARDI_TEH_KASITSI_MUUTA",
                                 "LUBA_KAARDI_TERM_MAKSE_KASITSI",
                                 "MAKSE_YLEK_SULAS",
                                 "MM_ISIKUTYYP_FIE",
                                 "MM_ISIKUTYYP_JUR",
                                 "MM_ISIKUTYYP_TARBIJA",
                                 "MTAMVV",
                                 "MYYK",
                                 "NOTED",
                                 "ORDER_SOURCE_TO_DOK_NR_PREFIX",
                                 "OST",
                                 "PARTII_KOHUSTUSLIK",
                                 "PEATAB_PUHKUSE",
                                 "POHIHANKIJA",
                                 "POHIKOHT",
                                 "POHIKONTO",
                                 "POTENTSIAALNE",
                                 "PV_ARVELE_MAHA",
                                 "P_PER_LOPETATUD",
                                 "SIHT_LADU_ERINEV",
                                 "SISALDUB_KESKMISES",
                                 "SISALDUB_PUHKUSES",
                                 "TA_KASITSI_OK",
                                 "TEE_DOK_KANNE",
                                 "TEE_L_DOK_AUTOM",
                                 "TEHING_LOPETATUD",
                                 "TEHTUD",
                                 "TELL_NR_TO_DOK_NR",
                                 "TELL_NR_TO_ETTEM_DOK_NR",
                                 "TGKR_VABAD_PAEVAD",
                                 "TG_RIIGIPYHAD_VABAD",
                                 "TOLLITSOONIS",
                                 "TOOYHIKUD_AK_REALE",
                                 "TRYKI_ARVEL",
                                 "TTY_KORDUB_PERIOODIDES",
                                 "TT_KORDUB_PERIOODIDES",
                                 "TULEMUSPALGA_ALUS",
                                 "VAIKIMISI_MITTELADUST",
                                 "VAJAB_TAPSUSTUST",
                                 "VAJA_KONTEERIDA",
                                 "VAJA_RESKONTRASSE_KANDA",
                                 "VALINE_VARA",
                                 "VEDAJA_VAJALIK",
                                 "VS_MAKSEHAIRETE_AVALDAMINE",
                                 "VS_SAAB_MEENUTUSKIRJU"})
            out.insert(QString::fromLatin1(name));
        return out;
    }();
    return names;
}

} // namespace

// Judges the name and knows nothing of the type. "AVALIK_NIMI" would pass as a flag because it
// holds the word AVALIK; the integer test in showsAsCheckBox is what keeps a text column of that
// name from becoming a check box.
bool isFlagColumn(const QString& columnName) {
    const QString name = columnName.trimmed().toUpper();
    for (const char* flag : {"AKTIIVNE", "AVALIK", "LADUSTATUD", "IS"})
        if (hasWord(name, QLatin1String(flag)))
            return true;
    // "_YLD_COPY": the row is copied from the general (central) register.
    return name.startsWith(QLatin1String("ON_")) || name.endsWith(QLatin1String("_YLD_COPY")) ||
           namedFlagColumns().contains(name);
}

bool isMoneyColumn(const QString& columnName) {
    // The stems are looked for anywhere in the name, so "SUM" alone covers D_SUM, SUMMA and
    // KM_SUMMA. A short new stem can therefore catch columns it was not meant for.
    const QString name = columnName.trimmed().toUpper();
    // Quantities, exchange rates, percentages and rates are ruled out first, because their names
    // may hold a money stem too: "TASU_PROTSENT" contains TASU but must not be shown as money.
    if (name.contains(QLatin1String("KOGUS")) || name.contains(QLatin1String("KURSS")) ||
        name.contains(QLatin1String("PROTSENT")) || name.contains(QLatin1String("MAAR")))
        return false;
    // "MAKSTA", "MAKSUD", "TULU": payroll's sums to pay, taxes withheld and
    // tax-free income (VALJA_MAKSTA, KINNIPEETUD_MAKSUD, MAKSUVABA_TULU).
    for (const char* stem : {"SUM", "HIND", "MAKSUMUS", "VAARTUS", "SALDO", "KOKKU", "MAKSUSTAT", "TASU",
                             "JAAK", "KAIVE", "VOLG", "ETTEMAKS", "MAKSTA", "MAKSUD", "TULU"})
        if (name.contains(QLatin1String(stem)))
            return true;
    return false;
}

QString columnCaption(const QString& columnName) {
    // A query's own column name may be a key of the language file
    // ("Töötab_alates"): its caption there comes first.
    const QString name = columnName.trimmed();
    // The name is tried as it is spelled, before any change of case, since a key such as
    // "Töötab_alates" would not be found in capitals.
    if (const QString own = zq::util::_(name); own != name)
        return own;
    // Only the table lookup uses capitals, so "dok_kuup" finds "Dok. kuupäev". A name not in the
    // table is written out, "TOO_YHIK" as "Too ühik". Either result passes through the translation
    // once more, so the language file can still replace it.
    const auto known = knownCaptions().constFind(name.toUpper());
    return zq::util::_(known != knownCaptions().constEnd() ? *known : writtenOut(columnName));
}

// The order of the tests matters: a label equal to the field name goes straight to the column's
// caption, a translated label wins next, then the numbered form, and a label that looks like a
// column name comes last.
QString fieldCaption(const Field& field) {
    // A label that is the column's own name (copied from an unlabelled
    // field) is no caption either, nor one written as a column name.
    if (!field.hasDisplayLabel() || field.displayLabel() == field.fieldName())
        return columnCaption(field.fieldName());
    const QString label = field.displayLabel();
    // Needs capitals and at least one underscore: "KM_SUMMA" fits, while "Summa" and "EMAIL" do
    // not and are shown as they stand.
    static const QRegularExpression columnName(QStringLiteral("^[A-Z][A-Z0-9]*(_[A-Z0-9]+)+$"));
    // The label a data module gives is a translation key ("TegMakseKuup"):
    // the user reads its caption from the language file, in every grid,
    // chooser, report header and message alike.
    const QString caption = zq::util::_(label);
    if (caption != label)
        return caption;
    // A column a module makes per rate or per number is labelled with its
    // key and the number ("OstKmSum_24"): the key's caption and the number.
    static const QRegularExpression numbered(QStringLiteral("^(\\S+_)(\\d+)$"));
    // For "OstKmSum_24" the key is "OstKmSum_", with its underscore, and the number is "24". The
    // first group takes as much as it can, so "A_1_24" splits into "A_1_" and "24". When the key
    // has no translation, the label goes on to the last test.
    if (const QRegularExpressionMatch m = numbered.match(label); m.hasMatch())
        if (const QString key = m.captured(1), own = zq::util::_(key); own != key)
            return own + u' ' + m.captured(2);
    // "M_MAKSUSTAT_24" gets here if "M_MAKSUSTAT_" has no translation, and then finds "Maksustatav
    // käive 24%" in the table. Any other label comes back unchanged, since caption equals label at
    // this point.
    return columnName.match(label).hasMatch() ? columnCaption(label) : caption;
}

// Decides by the field's name and passes the answer on. The type is tested first, so the name is
// searched only for integer fields.
bool showsAsCheckBox(const Field& field) {
    const FieldType type = field.dataType();
    return showsAsCheckBox(field, (type == FieldType::SmallInt || type == FieldType::Integer) &&
                                      isFlagColumn(field.fieldName()));
}

// For a caller that already knows whether the column is a flag. A Boolean field needs no such
// word, and for types other than Boolean and the two integers flagColumn has no effect.
bool showsAsCheckBox(const Field& field, bool flagColumn) {
    const FieldType type = field.dataType();
    const bool flag = type == FieldType::Boolean ||
                      ((type == FieldType::SmallInt || type == FieldType::Integer) && flagColumn);
    // A field with its own text handler or display values already says what its numbers mean; a
    // check box would hide that text.
    return flag && !field.onGetText && field.displayValues().isEmpty();
}

// Names the data set does not have are skipped, so one list can serve queries with different
// columns. The list alone decides; isMoneyColumn is not asked.
void showAsMoney(DataSet& ds, std::initializer_list<const char*> fieldNames) {
    for (const char* name : fieldNames)
        if (Field* f = ds.findField(QLatin1String(name)))
            f->setDisplayFormat(QLatin1String(kMoneyFormat));
}

// Replaces any text handler the field had, and from then on showsAsCheckBox answers false for it.
// The stored value stays the code; only the text shown changes.
void showCodeByName(Field& code, DataSet& classifier, const QString& keyField, const QString& nameField) {
    // The handler lives as long as the field keeps it, perhaps longer than the classifier.
    // QPointer turns null when the classifier is destroyed, and the bare code is shown from then
    // on. The two names are copied into the handler for the same reason.
    QPointer<DataSet> names(&classifier);
    code.onGetText = [names, keyField, nameField](Field& f, QString& text, bool displayText) {
        text = f.isNull() ? QString() : f.asString().trimmed();
        // When the text is not for display the trimmed code itself is returned, so the name never
        // takes the place of the value. A null or blank field gives an empty text without a
        // lookup.
        if (!displayText || text.isEmpty() || !names)
            return;
        // The classifier is opened when a name is first needed, so setting up the handler costs no
        // query. The test is repeated on each call, so a classifier closed in the meantime is
        // opened again.
        if (!names->isActive())
            names->open();
        // A code the classifier does not know, or one with a blank name, stays visible as the code
        // instead of turning into an empty cell.
        const QString name = names->lookup(keyField, text, nameField).toString().trimmed();
        if (!name.isEmpty())
            text = name;
    };
}

} // namespace zq::db
