#pragma once

#include <QString>

#include <functional>

namespace zq::warehouse {

// The warehouse's completion of a typed date ("5" -> the 5th of this month)
// by the preferences' separators, which the parameter dialogs of its reports
// ask; a dialog without one takes the text as typed.
class TDateNormalizer {
public:
    virtual ~TDateNormalizer() = default;
    virtual QString NormalizeDate(const QString& text) const = 0;
};

// The normaliser as the date edits' reading takes it; empty without one.
inline std::function<QString(const QString&)> dateNormalizing(const TDateNormalizer* dates) {
    if (!dates)
        return {};
    return [dates](const QString& text) { return dates->NormalizeDate(text); };
}

} // namespace zq::warehouse
