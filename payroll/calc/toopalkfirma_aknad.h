#pragma once

#include "payroll/calc/haigushyvitise_maksmine.h"

class QString;

namespace zq::payroll {

struct TPuhkuseSeis;

// What the payroll module asks of the program's windows while a run lasts.
// Each is lent to the module by a TTooPalkFirmaLaen; while none is lent the
// module does without (no card window opens, texts go to a message box, no
// payment is confirmed).

// The calculation card windows: open (or reload) the window of a card, and
// reload it when one is open.
class TPalgaKaardiAknad {
public:
    virtual ~TPalgaKaardiAknad() = default;
    virtual void avaKaart(int palgaAkHeadId) = 0;
    virtual void uuendaKaart(int palgaAkHeadId) = 0;
};

// Shows a run's long text (the error list) in the program's text viewer.
class TTekstiNaitaja {
public:
    virtual ~TTekstiNaitaja() = default;
    virtual void naitaTeksti(const QString& tekst) = 0;
};

// Shows a computed vacation status as the report window.
class TPuhkuseSeisuNaitaja {
public:
    virtual ~TPuhkuseSeisuNaitaja() = default;
    virtual void naitaPuhkuseSeis(const TPuhkuseSeis& seis) = 0;
};

} // namespace zq::payroll
