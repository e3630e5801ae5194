#pragma once

#include "core/db/transaction.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace zq::db {
class Database;
class Field;
class QueryDataSet;
} // namespace zq::db
namespace zq::maindata {
class TdmMainData;
}

namespace zq::sales {

// The shops' tills (KASSAAPARAADID) with the look-ups that name their
// warehouse and cash box, all on one transaction of their own: the till
// window saves row by row, and only Finish(true) makes those rows real;
// Finish(false), or the module going away, leaves the table as it was.
class TdmKassaAparaadid {
public:
    // The company's database and its shared yes/no texts come from dm.
    explicit TdmKassaAparaadid(zq::maindata::TdmMainData& dm);
    ~TdmKassaAparaadid();
    TdmKassaAparaadid(const TdmKassaAparaadid&) = delete;
    TdmKassaAparaadid& operator=(const TdmKassaAparaadid&) = delete;

    // Starts the transaction and opens the warehouse, cash-box and price-list
    // look-ups (read whole) and the tills.
    void Open();
    // save: each dataset posts a pending row and closes, then the
    // transaction commits; when any step fails the transaction is rolled
    // back and the failure passes on, so nothing is half-saved. Otherwise
    // each drops a pending row and closes and the transaction rolls back.
    void Finish(bool save);
    bool IsOpen() const;

    zq::db::QueryDataSet& quKassaAparaadid() { return *m_tills; }
    zq::db::QueryDataSet& quLaduLU() { return *m_ladud; }
    zq::db::QueryDataSet& quKassaLU() { return *m_kassad; }
    zq::db::QueryDataSet& quHinnakiriLU() { return *m_hinnakirjad; }
    zq::db::Transaction& Transaction() { return m_tr; }

    // The shown text of KINNITATUD_DOK_MUUDETAV_MIN: "1 minut", "15 minutit",
    // nothing for 0 or less.
    static QString KinnitatudMinText(int minutes);

    // The columns of the till table as the window shows them: name, title.
    struct Column {
        const char* name;
        const char* title;
    };
    static const Column kColumns[];
    static const int kColumnCount;

private:
    void setupFields();

    zq::maindata::TdmMainData& m_dm;

    zq::db::Transaction m_tr;
    std::unique_ptr<zq::db::QueryDataSet> m_ladud;
    std::unique_ptr<zq::db::QueryDataSet> m_kassad;
    std::unique_ptr<zq::db::QueryDataSet> m_hinnakirjad;
    std::unique_ptr<zq::db::QueryDataSet> m_tills;
};

// The own cash boxes' search: the statement lines of the list and the
// parameters they bind. The name is matched as a part of KASSA_NIMI (any
// case), the code as the whole KASSA_ID; a code that is not a whole number
// matches no cash box.
struct OmaKassadOtsing {
    QStringList lines;
    QVariantMap params;
};
OmaKassadOtsing omaKassadOtsing(const QString& name, const QString& code);

// What one conversion of the tills' sales made.
struct KassaMyykideDokumendid {
    int dokumente = 0; // new sales documents
    int myyke = 0;     // sales rows that went into them
};

// "Tee kassamüükidest laodokumendid": the tills' sales not yet in a stock
// document become new sales documents, one per cash box, warehouse and day,
// in a transaction of its own: all of them or, on a failure (a till set up
// wrong, another user converting the same sales), none, and the failure
// passes on.
KassaMyykideDokumendid TeeKassatehinguteDokumendid(zq::db::Database& firma);

} // namespace zq::sales
