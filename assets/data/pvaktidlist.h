#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

namespace zq::db {
class DataSet;
}
namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::maindata {
class TdmMainData;
}

namespace zq::assets {

class TdmPohiVarad;
class TdmPvAkt;

// What the act list's filter panel holds, as typed.
struct TPvAktidFilter {
    QString aktId;    // search criteria on the act id
    QString kuupaev;  // search criteria on the act date
    QString pohivara; // an asset id expression, else a part of the asset's name
    int liik = 0;     // the act kind, 0 for any
    bool ainultKehtivad = true;
    // Counts only together with ainultKehtivad.
    bool vajaKonteerida = false;
};

// The condition over PV_AKT_HEAD (and the joined POHIVARA) and the values
// of its parameters; an empty condition selects every act.
struct TPvAktidTingimus {
    QString sql;
    QVariantMap params;
};

// Builds the act list's condition. Typed criteria pass the search-criteria
// translator (which refuses anything that is not a value); a name part is a
// bound parameter compared in the company's collation.
TPvAktidTingimus pvAktidTingimus(const TPvAktidFilter& filter, const QString& collate);

// One listed act to post.
struct TPvKonteeritavAkt {
    int aktId = 0;
    int liik = 0;
};

// Posts acts one at a time, each by its own act module and the one journal
// bridge of the run, so that an act that fails leaves the ones posted
// before it posted. The act module of a kind comes from makeAkt when given
// (a kind may have its own module), else the plain act module.
class TPvAktideKonteerimine {
public:
    using AktiLoomine = std::function<std::unique_ptr<TdmPvAkt>(TdmPohiVarad&, int liik)>;
    // Told the error text of an act; answers whether to go on with the next.
    using VeaKysimus = std::function<bool(const QString& text)>;

    TPvAktideKonteerimine(TdmPohiVarad& pohiVarad, zq::ledger::TdmZQMainData& zqMainData,
                          AktiLoomine makeAkt = {});
    ~TPvAktideKonteerimine();

    // The number of acts posted. An error (also an act that cannot be
    // opened) goes to onError; false there ends the run.
    int Konteeri(const std::vector<TPvKonteeritavAkt>& aktid, const VeaKysimus& onError);

private:
    TdmPohiVarad& m_pohiVarad;
    zq::ledger::TdmZQMainData& m_zq;
    AktiLoomine m_makeAkt;
};

// Stores the files as attached documents of the act, skipping the kinds
// that may not be stored: one document with all files (yksManus) or one per
// file, each linked to the act. The number of files stored.
int pvAktLisaManused(zq::maindata::TdmMainData& mainData, int pvAktHeadId, const QStringList& failid,
                     bool yksManus);
// The same for an asset's documents.
int pohivaraLisaManused(zq::maindata::TdmMainData& mainData, int pvId, const QStringList& failid,
                        bool yksManus);

// What the asset list's filter panel holds, as typed.
struct TPohiVaradFilter {
    QString nimi;                // a part of the name
    QString pvId;                // search criteria on the asset id
    QString grupp;               // search criteria on the group code
    QString jaakvaartus;         // search criteria on the residual value
    bool ainultAktiivsed = true; // on the books today or later
    bool vajabTapsustust = false;
};

// The asset list's condition over POHIVARA and its sums (PVS): typed
// criteria pass the search-criteria translator, the name part and today's
// date are bound values.
TPvAktidTingimus pohiVaradTingimus(const TPohiVaradFilter& filter, const QString& collate, const QDate& tana);

// The columns' captions and which are shown, set after each opening.
void pvAktideListiVeerud(zq::db::DataSet& ds);
void pohiVaradListiVeerud(zq::db::DataSet& ds);

} // namespace zq::assets
