#pragma once

#include "core/db/decimal.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

namespace zq::posting {

// The dialog that asks a currency rate the rate table lacks, as the journal
// desktop sees it: the widget library implements it, the desktop decides
// what the typed numbers mean. The rate is K / J.
class TPaevaKurssDialog {
public:
    virtual ~TPaevaKurssDialog() = default;
    // The rate date, shown in the short date format.
    virtual void SetKuupaev(const QDate& date) = 0;
    // The base currency of the rate date; enne2011: the date is on or before
    // 31.12.2010, so the rate K is asked and J stays 1; otherwise K stays 1
    // and the divisor J is asked.
    virtual void SetPohiVal(const QString& pohiVal, bool enne2011) = 0;
    virtual void SetValKood(const QString& valKood) = 0;
    // Modal; true when the user confirmed two numbers, false on cancel. May
    // be called again after a refused rate: the typed numbers stay.
    virtual bool Execute() = 0;
    virtual zq::Decimal KurssK() const = 0;
    virtual zq::Decimal KurssJ() const = 0;
};

// Makes one dialog for one question; the desktop frees it when done.
using TPaevaKurssDialogFactory = std::function<std::unique_ptr<TPaevaKurssDialog>()>;

} // namespace zq::posting
