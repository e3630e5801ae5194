#pragma once

#include <QLatin1String>
#include <QString>

#include <array>

// The names of a group's period variables: a field name followed by a
// window suffix (the direction, in or out, and the period window) and,
// optionally, "_" and a document type. The statement builder turns every
// name a formula uses into its column, and the description editor offers
// the names without a document type in its formula popup, so both read the
// one table below.

namespace zq::reports {

struct WindowSuffix {
    int direction;  // 1 in, 2 out
    int windowKind; // 1 before the start, 2 the period, 3 up to the end, 4 after the end, 5 from the start on
    const char* suffix;
};

// In the order the editor lists them.
// clang-format off
inline constexpr std::array<WindowSuffix, 10> WindowSuffixes = {{
    {1, 1, "_SISSE_ALGUSEKS"}, {1, 2, "_SISSE_PERIOODIL"}, {1, 3, "_SISSE_LOPUKS"},
    {1, 5, "_SISSE_ALGUSEST"}, {1, 4, "_SISSE_LOPUST"},
    {2, 1, "_VALJA_ALGUSEKS"}, {2, 2, "_VALJA_PERIOODIL"}, {2, 3, "_VALJA_LOPUKS"},
    {2, 5, "_VALJA_ALGUSEST"}, {2, 4, "_VALJA_LOPUST"},
}};
// clang-format on

// The document-type suffixes a name may carry after its window; "" none.
inline constexpr std::array<const char*, 6> DocTypeSuffixes = {"", "INV", "MYA", "OAR", "TTM", "STL"};

// field + window suffix (+ "_" + document type).
inline QString windowVariableName(const QString& field, const WindowSuffix& w, const char* docType = "") {
    QString name = field + QLatin1String(w.suffix);
    if (*docType)
        name += QStringLiteral("_") + QLatin1String(docType);
    return name;
}

} // namespace zq::reports
