#pragma once

#include <QString>

// The ANSI code pages that Windows locale ids (LCIDs) stand for: settings and
// files written on Windows name their language that way.
namespace zq::util {

// The locale's default ANSI code page (1061, Estonian, gives 1257); -1 for an
// id whose language is not known.
int LocaleAnsiCodePage(int localeId);

// For a known locale id >= 1: its ANSI code page and its language's English
// name, true. Otherwise the code page of the user's own locale, an empty
// name, false.
bool GetLanguageInfo(int localeId, int& codePage, QString& languageName);

} // namespace zq::util
