/*
 * Maps Windows locale ids to ANSI code pages by looking up the id's low ten bits in a fixed table.
 * Chinese has no row there, so both public functions test for it first and pick its page from the
 * full id. They differ when nothing matches: LocaleAnsiCodePage gives -1, while GetLanguageInfo
 * falls back to the page of the system's language.
 */
#include "core/util/locale_codepage.h"

#include <QLocale>

namespace zq::util {

namespace {

struct LanguageCodePage {
    int primaryId; // the low ten bits of the locale id
    QLocale::Language language;
    int codePage;
};

// Windows' default ANSI code page of each primary language.
constexpr LanguageCodePage kLanguages[] = {
    {0x01, QLocale::Arabic, 1256},          {0x02, QLocale::Bulgarian, 1251},
    {0x03, QLocale::Catalan, 1252},         {0x05, QLocale::Czech, 1250},
    {0x06, QLocale::Danish, 1252},          {0x07, QLocale::German, 1252},
    {0x08, QLocale::Greek, 1253},           {0x09, QLocale::English, 1252},
    {0x0A, QLocale::Spanish, 1252},         {0x0B, QLocale::Finnish, 1252},
    {0x0C, QLocale::French, 1252},          {0x0D, QLocale::Hebrew, 1255},
    {0x0E, QLocale::Hungarian, 1250},       {0x0F, QLocale::Icelandic, 1252},
    {0x10, QLocale::Italian, 1252},         {0x11, QLocale::Japanese, 932},
    {0x12, QLocale::Korean, 949},           {0x13, QLocale::Dutch, 1252},
    {0x14, QLocale::NorwegianBokmal, 1252}, {0x15, QLocale::Polish, 1250},
    {0x16, QLocale::Portuguese, 1252},      {0x18, QLocale::Romanian, 1250},
    {0x19, QLocale::Russian, 1251},         {0x1A, QLocale::Croatian, 1250},
    {0x1B, QLocale::Slovak, 1250},          {0x1C, QLocale::Albanian, 1250},
    {0x1D, QLocale::Swedish, 1252},         {0x1E, QLocale::Thai, 874},
    {0x1F, QLocale::Turkish, 1254},         {0x20, QLocale::Urdu, 1256},
    {0x22, QLocale::Ukrainian, 1251},       {0x23, QLocale::Belarusian, 1251},
    {0x24, QLocale::Slovenian, 1250},       {0x25, QLocale::Estonian, 1257},
    {0x26, QLocale::Latvian, 1257},         {0x27, QLocale::Lithuanian, 1257},
    {0x29, QLocale::Persian, 1256},         {0x2A, QLocale::Vietnamese, 1258},
    {0x2D, QLocale::Basque, 1252},
};

// Chinese depends on the script: the simplified locales use 936, the
// traditional ones 950.
constexpr int kChinesePrimary = 0x04;

// The bits above the low ten tell regional variants apart and are ignored: 0x0409 and 0x0809 both
// reduce to 0x09 and give 1252.
const LanguageCodePage* find(int localeId) {
    const int primary = localeId & 0x3FF;
    for (const LanguageCodePage& l : kLanguages)
        if (l.primaryId == primary)
            return &l;
    return nullptr;
}

// The full id matters here, since the primary language is 0x04 in each case. Anything but the two
// listed ids, a bare 0x04 included, gives 950.
int chineseCodePage(int localeId) {
    return localeId == 0x0804 || localeId == 0x1004 ? 936 : 950;
}

// Searches the same table by Qt language instead of by id. With no id to tell the script, Chinese
// gives 936; other languages without a row give 1252.
int ownCodePage() {
    const QLocale::Language own = QLocale::system().language();
    for (const LanguageCodePage& l : kLanguages)
        if (l.language == own)
            return l.codePage;
    return own == QLocale::Chinese ? 936 : 1252;
}

} // namespace

int LocaleAnsiCodePage(int localeId) {
    if (localeId >= 1 && (localeId & 0x3FF) == kChinesePrimary)
        return chineseCodePage(localeId);
    // The test for >= 1 must come before the mask: -1015 & 0x3FF is 9, which would pass for
    // English.
    const LanguageCodePage* l = localeId >= 1 ? find(localeId) : nullptr;
    return l ? l->codePage : -1;
}

bool GetLanguageInfo(int localeId, int& codePage, QString& languageName) {
    if (localeId >= 1 && (localeId & 0x3FF) == kChinesePrimary) {
        codePage = chineseCodePage(localeId);
        languageName = QLocale::languageToString(QLocale::Chinese);
        return true;
    }
    if (const LanguageCodePage* l = localeId >= 1 ? find(localeId) : nullptr) {
        codePage = l->codePage;
        languageName = QLocale::languageToString(l->language);
        return true;
    }
    // Both outputs are set on failure too, so a name left by an earlier call does not survive.
    codePage = ownCodePage();
    languageName.clear();
    return false;
}

} // namespace zq::util
