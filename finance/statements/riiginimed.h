#pragma once

#include <QString>

namespace zq::statements {

// The names of the countries by their code (the company's country register),
// for the captions of a grouping by country.
class TRiigiNimed {
public:
    virtual ~TRiigiNimed() = default;
    virtual QString riigiNimi(const QString& riigiKood) = 0;
};

} // namespace zq::statements
