#pragma once

#include "core/db/search_select.h"

#include <QString>

#include <memory>

namespace zq::db {
class DataSet;
class DataSource;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::registers {

// The rows and rules of the item classification registers: item groups and
// subgroups (the warehouse module's datasets), the two extra groupings,
// storage temperatures, bulk packages, own warehouses and CN8 codes. The
// windows only bind these; typed search text enters a statement only as a
// bound parameter.

// --- groups and subgroups ----------------------------------------------------
// Groups whose name in the first or the second language contains the text.
zq::db::SearchSelect artGruppSelect(const QString& nimi, const QString& collate);
// Subgroups: groupFilter 0 those of the master's current group (:ART_G_ID),
// above 0 of that group, below 0 of every group; the name as for groups.
zq::db::SearchSelect artAllGruppSelect(int groupFilter, const QString& nimi, const QString& collate);

// --- the extra groupings 2 and 3 (ART_GRUPP_2, ART_GRUPP_3) --------------------
// The code (ART_G_ID_2 or ART_G_ID_3, stored as ART_G_ID) equal to the typed
// code, the name containing the typed name; by code. A changed code updates
// the row found by its code before the change; the code is required.
QString lisaGrupKoodField(int grouping);
zq::db::SearchSelect artLisaGruppSelect(int grouping, const QString& kood, const QString& nimi,
                                        const QString& collate);
std::unique_ptr<zq::db::QueryDataSet> makeArtLisaGruppDataSet(int grouping, zq::db::Transaction* tr);

// --- storage temperatures (SAILITUS_TEMP) ----------------------------------------
// The description containing the text (with the collation); by description.
// A new row takes its id from GEN_SAILITUS_TEMP_ID when posted; the
// description is required and stored trimmed with single blanks.
zq::db::SearchSelect sailitusTempSelect(const QString& nimi, const QString& collate);
std::unique_ptr<zq::db::QueryDataSet> makeSailitusTempDataSet(zq::db::Transaction* tr);
// The description as it is stored: trimmed, inner runs of blanks one blank.
QString cleanSailitusTempNimi(const QString& text);

// --- bulk packages (HULGIPAKEND) --------------------------------------------------
// The code equal to the typed code, the name containing the typed name; by
// code. A changed code renames the row in place.
zq::db::SearchSelect hulgiPakendSelect(const QString& kood, const QString& nimi);
std::unique_ptr<zq::db::QueryDataSet> makeHulgiPakendDataSet(zq::db::Transaction* tr);

// --- own warehouses (the warehouse module's quOmaLaod) -------------------------
// Every warehouse except warehouse 0 with the sales tax's, the holding
// partner's and its location's names; the name containing the text without
// regard to case; the company's own warehouses first, then those held by a
// partner, each by name.
zq::db::SearchSelect omaLaodSelect(const QString& head, const QString& nimi);

// --- CN8 codes (the finance main data module's quCN8Koodid) ------------------------
// The code beginning with the typed code, the description containing the
// typed name; by code.
zq::db::SearchSelect cn8Select(const QString& kood, const QString& nimi, const QString& collate);
// A CN8 code is eight digits; blanks a user types between the digit pairs
// are dropped. Raises "KN kood peab koosnema 8 numbrist" for any other text.
QString checkedCN8Kood(const QString& text);
// Installs the code rule on the dataset's posts (once; later calls add
// nothing).
void followCN8Rules(zq::db::QueryDataSet& ds);
// The address "Otsi" opens: the classification viewer of the statistics
// office; only http and https addresses are opened.
QString cn8ViewerAddress();

// Keeps a dataset shared with other windows as the window found it: its
// statement and master link come back, and it is closed, when the window
// goes.
class TSharedDataSetKeeper {
public:
    explicit TSharedDataSetKeeper(zq::db::QueryDataSet& ds);
    ~TSharedDataSetKeeper();
    TSharedDataSetKeeper(const TSharedDataSetKeeper&) = delete;
    TSharedDataSetKeeper& operator=(const TSharedDataSetKeeper&) = delete;

private:
    zq::db::QueryDataSet& m_ds;
    QString m_sql;
    zq::db::DataSource* m_master;
};

} // namespace zq::registers
