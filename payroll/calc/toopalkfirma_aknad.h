#pragma once

#include "payroll/calc/haigushyvitise_maksmine.h"

#include <QVariant>

#include <optional>

class QString;

namespace zq::db {
class DataSet;
}

namespace zq::payroll {

struct TPuhkuseSeis;

// What the payroll module asks of the program's windows while a run lasts.
// Each is lent to the module by a TTooPalkFirmaLaen; while none is lent the
// module does without (no card window opens, texts go to a message box, no
// payment is confirmed, nothing is picked).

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

// The program's simple pick list over a dataset: the caption, the key field
// whose value the chosen row answers, and the section its size is kept
// under. None when nothing was chosen.
class TLihtValik {
public:
    virtual ~TLihtValik() = default;
    virtual std::optional<QVariant> vali(zq::db::DataSet& ds, const QString& caption, const QString& keyField,
                                         const QString& sizeSection) = 0;
};

// Shows a computed vacation status as the report window.
class TPuhkuseSeisuNaitaja {
public:
    virtual ~TPuhkuseSeisuNaitaja() = default;
    virtual void naitaPuhkuseSeis(const TPuhkuseSeis& seis) = 0;
};

} // namespace zq::payroll
