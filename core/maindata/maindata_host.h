#pragma once

#include <QDate>
#include <QString>

namespace zq::db {
class DataSet;
}

namespace zq::maindata {

// What the main data module asks of the program that made it: the calendar
// dialog, the browser and the finance module's names, and who hears of the
// company's bank accounts. Each default is what a program without that part
// does; a module made without a host has them all.
class TMainDataHost {
public:
    virtual ~TMainDataHost() = default;
    // The calendar dialog from date; true with the chosen date in it.
    // Default: nothing is chosen.
    virtual bool ShowCalendar(QDate& date);
    // Opens a web address in the browser. Default: nothing is opened.
    virtual void OpenUrl(const QString& url);
    // The display name of a sub-account group. Default: allkontoGrupiNimi.
    virtual QString AllkontoLiikNimi(int group);
};

// A sub-account group's fixed display name ("Vaba", "Partner", "Klient"); a
// group without one by its number.
QString allkontoGrupiNimi(int group);

// A module that shows the company's bank accounts from a list of its own and
// must read them again when they change; it registers with the main data
// module for as long as it lives (TBanks::addFirPangaKontoKuulaja).
class TFirPangaKontoKuulaja {
public:
    virtual void FirPangaKontodMuutusid() = 0;

protected:
    ~TFirPangaKontoKuulaja() = default;
};

} // namespace zq::maindata
