#pragma once

#include "ui/lookup/otsija.h"

#include <QDate>
#include <QString>

namespace zq::payroll {

class TdmTooPalkFirma;

// The lookup kinds the payroll program adds to the shared broker.
enum class TPalgaOtsinguLiik {
    LopetamiseLiik = 24,
    TooTasuLiik = 25,
    PeatumiseLiik = 26,
    TooTasuLiikPSead = 41,
    TooTasuLiikTsd = 42,
    PuhkuseLiik = 43,
    TooYhik = 44,
    TooteYhik = 45,
    PalgaKonstant = 46,
    PalgaPakett = 47,
    PalgaPerioodKuupaevad = 49,
    PalgaMaksuliik = 51,
    TooGraafikuKirjeldus = 52,
    IsikuKaardiKlass = 57,
    PuhkuseTasuliik = 76,
    HaigushyvitiseTasuliik = 79,
};

// What a vacation kind tells the absence rules.
struct TPuhkuseLiigiAndmed {
    bool tasustatud = false;
    bool korraline = false;
    QString tlPeatLiikKood;
};

// The payroll program's lookup broker: the shared broker with the payroll
// registers added to its field table and its kinds. The register list
// windows install themselves as pickers under their operation's name
// ("PickTooTasuLiik" ...); the simple pick lists run over the payroll data
// module's datasets through the program's pick list. Kinds it does not know
// go to the shared broker unchanged.
class TdmOtsijaPalk : public zq::lookup::TdmOtsija {
    Q_OBJECT
public:
    TdmOtsijaPalk(zq::ledger::TdmZQMainData& mainData, TdmTooPalkFirma& tooPalkFirma,
                  QObject* owner = nullptr);

    bool GetFieldLookup(const QString& name, zq::lookup::TFieldLookup& lookup) override;
    QString LookupByKind(zq::ui::LookupRequest& request) override;

    // The operation that picks a payroll kind; empty for other kinds.
    static QString OperationOfKind(int kind);

    // The simple pick lists: the chosen key (empty when cancelled), its
    // name in request.name and the extras the table of each list names.
    QString PickPalgaPeriood(zq::ui::LookupRequest& request, QDate* algus = nullptr, QDate* lopp = nullptr);
    QString PickPalgaPerioodKuupaevad(zq::ui::LookupRequest& request);
    QString PickTooTasuLiikPSead(zq::ui::LookupRequest& request);

    // Direct reads in the caller's transaction.
    // The vacation kind's data; false (and data unchanged) when there is no
    // such kind.
    bool GetPuhkuseLiigiAndmed(const QString& puhkuseLiikKood, TPuhkuseLiigiAndmed& data,
                               zq::db::Transaction& tr);
    // The newest version of the card (order) number: its head id, 0 when
    // there is none, and the version.
    int FindPalgaAKHeadByNr(int palgaAkNr, zq::db::Transaction& tr, int* versioon = nullptr);
    int FindPalgaOrderHeadByNr(int orderiNr, zq::db::Transaction& tr, int* versioon = nullptr);

private:
    QString runPayrollKind(zq::ui::LookupRequest& request);
    QString simplePick(zq::db::DataSet& ds, const QString& caption, const char* keyField,
                       const char* nameField, zq::ui::LookupRequest& request, const QString& section = {});
    int newestVersion(const QString& sql, int number, zq::db::Transaction& tr, int* versioon);

    TdmTooPalkFirma& m_palk;
};

} // namespace zq::payroll
