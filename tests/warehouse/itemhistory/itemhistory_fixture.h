/*
 * Builds a fresh company database for each test and fills it with fixed master data. A test
 * describes a movement as a StockRow, naming only the fields that matter; doc() stores it as a
 * head and a row in one committed transaction, and read() then runs a report's query in a separate
 * read-only one. The small converters turn the struct's C strings and numbers into query values,
 * with null or zero becoming SQL NULL where the column may stay empty.
 */
#pragma once

// A company database with three own warehouses, two partners and a few
// items, and a helper that writes one saved stock document with one row, so
// that each report test states only the movements its cases need.
#include "core/db/database.h"
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "tests/support/db_fixture.h"

#include <QVariantMap>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace zq::test {

// One document row; a null text or a zero number leaves the column empty.
struct StockRow {
    // Used as the head id, the row id and the document number at once, so each document in a test
    // needs its own value.
    int id = 0;
    // Fills both the document type and the operation code.
    const char* type = "OAR";
    const char* date = "2026-01-10";
    int part = 0;
    const char* art = "A1";
    // Quantities and costs are given as text and parsed to Decimal, so a value such as 0.1 is not
    // rounded through a double.
    const char* kogus = "1";
    // Warehouse ids, of which SetUp creates 1 to 3; 0 leaves that side of the movement empty.
    int lahte = 0;
    int siht = 0;
    const char* soetusSisse = "0";
    const char* soetusValja = "0";
    const char* sn = nullptr;
    const char* kolblik = nullptr;
    const char* tootm = nullptr;
    const char* serial = nullptr;
    const char* lisakood = nullptr;
    const char* tegNr = nullptr;
    // Written to the head and to the row alike.
    int muudabLadu = 1;
    // State of the row only; the head ends with 0 whatever stands here.
    int state = 0;
    int reaNum = 1;
    const char* selgitus = nullptr;
};

class ItemHistoryDb : public ::testing::Test {
protected:
    void SetUp() override {
        db = databaseFromSchema(folder, {QStringLiteral("company")});
        // A1 and A2 are stocked items with a price and a currency; TEENUS is not stocked and has
        // neither, for cases about services.
        exec(
            {"INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI) VALUES (1, 'Pealadu')",
             "INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI) VALUES (2, 'Tartu')",
             "INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI) VALUES (3, 'Pärnu')",
             "INSERT INTO PARTNER (PART_ID, NIMI, OMVORM) VALUES (10, 'Tarnija', 'OÜ')",
             "INSERT INTO PARTNER (PART_ID, NIMI) VALUES (11, 'Klient')",
             "INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD, BAASHIND, VAL_KOOD) VALUES ('A1', "
             "'Naelad', "
             "'tk', 1, 5, 'EUR')",
             "INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD, BAASHIND, VAL_KOOD) VALUES ('A2', "
             "'Kruvid', "
             "'tk', 1, 2, 'EUR')",
             "INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD) VALUES ('TEENUS', 'Transport', 'h', 0)"});
    }
    // Runs the statements in the given order in one transaction, so later ones may refer to rows
    // of earlier ones. The texts are read as UTF-8 because of names such as Pärnu.
    void exec(std::initializer_list<const char*> statements) {
        zq::db::Transaction tr(db);
        tr.start();
        for (const char* s : statements) {
            zq::db::Query q(tr, QString::fromUtf8(s));
            q.execute();
        }
        tr.commit();
    }
    // Only a null pointer becomes NULL; an empty string stays an empty text.
    static QVariant text(const char* v) { return v ? QVariant(QString::fromUtf8(v)) : QVariant(); }
    static QVariant date(const char* v) {
        return v ? QVariant(QDate::fromString(QString::fromLatin1(v), Qt::ISODate)) : QVariant();
    }
    static QVariant number(const char* v) {
        return v ? zq::Decimal::fromString(QString::fromLatin1(v)).toVariant() : QVariant();
    }
    static QVariant id(int v) { return v ? QVariant(v) : QVariant(); }

    // The partner, item and warehouses named in the row should exist already; SetUp provides the
    // usual ones.
    void doc(const StockRow& r) {
        zq::db::Transaction tr(db);
        tr.start();
        zq::db::Query h(
            tr, QStringLiteral(
                    "INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, VERSIOON, "
                    "STATE, DOK_KUUP, PART_ID, VAL_KOOD, PVAL_KOOD, MUUDAB_LADU, DOK_TEG_NR, SELGITUS) "
                    "VALUES (:ID, :ID, :T, :T, 1, 5, :D, :P, 'EUR', 'EUR', :M, :TEG, :SELG)"));
        h.setParam(QStringLiteral("ID"), r.id);
        h.setParam(QStringLiteral("T"), text(r.type));
        h.setParam(QStringLiteral("D"), date(r.date));
        h.setParam(QStringLiteral("P"), id(r.part));
        h.setParam(QStringLiteral("M"), r.muudabLadu);
        h.setParam(QStringLiteral("TEG"), text(r.tegNr));
        h.setParam(QStringLiteral("SELG"), text(r.selgitus));
        h.execute();
        zq::db::Query q(
            tr, QStringLiteral(
                    "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, L_DOK_REA_NUM, ART_ID, KOGUS, "
                    "SOETUS_SISSE, SOETUS_VALJA, STATE, MUUDAB_LADU, DOK_KUUP, PART_ID, SIHT_LADU, "
                    "LAHTE_LADU, SN_NUM, KOLBLIK_KUNI, PARTII_TOOTM_AEG, SERIAL_NUMBER, ADDITIONAL_CODE) "
                    "VALUES (:ID, :ID, :NR, :A, :K, :SS, :SV, :ST, :M, :D, :P, :SIHT, :LAHTE, :SN, :KK, "
                    ":TA, :SER, :LK)"));
        q.setParam(QStringLiteral("ID"), r.id);
        q.setParam(QStringLiteral("NR"), r.reaNum);
        q.setParam(QStringLiteral("A"), text(r.art));
        q.setParam(QStringLiteral("K"), number(r.kogus));
        q.setParam(QStringLiteral("SS"), number(r.soetusSisse));
        q.setParam(QStringLiteral("SV"), number(r.soetusValja));
        q.setParam(QStringLiteral("ST"), r.state);
        q.setParam(QStringLiteral("M"), r.muudabLadu);
        q.setParam(QStringLiteral("D"), date(r.date));
        q.setParam(QStringLiteral("P"), id(r.part));
        q.setParam(QStringLiteral("SIHT"), id(r.siht));
        q.setParam(QStringLiteral("LAHTE"), id(r.lahte));
        q.setParam(QStringLiteral("SN"), text(r.sn));
        q.setParam(QStringLiteral("KK"), date(r.kolblik));
        q.setParam(QStringLiteral("TA"), date(r.tootm));
        q.setParam(QStringLiteral("SER"), text(r.serial));
        q.setParam(QStringLiteral("LK"), text(r.lisakood));
        q.execute();
        // The head was inserted with STATE 5 and gets 0 only now that its row exists. Both steps
        // lie in the same transaction, so other transactions see just the finished document.
        zq::db::Query v(tr, QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = :ID"));
        v.setParam(QStringLiteral("ID"), r.id);
        v.execute();
        tr.commit();
    }

    // Opens sql with the values on a read-only transaction and hands each
    // row to the reader.
    void read(const QString& sql, const QVariantMap& params,
              const std::function<void(zq::db::QueryDataSet&)>& each) {
        zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
        tr.start();
        zq::db::QueryDataSet q(tr, sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
        // The reader is called once with the open dataset and moves through the rows itself. It
        // must not keep the reference, since the dataset is closed right after.
        each(q);
        q.close();
        tr.commit();
    }

    static QString num(const QVariant& v) {
        // Keeps a missing value apart from a zero: NULL gives "-", while 0 gives "0".
        if (v.isNull())
            return QStringLiteral("-");
        // Trailing zeros disappear, so 12.50 reads "12.5". QString::number keeps six significant
        // digits by default, so 1234567 would read "1.23457e+06"; expected values should stay
        // shorter.
        return QString::number(zq::Decimal::fromVariant(v).value_or(zq::Decimal()).toDouble());
    }

    TempFolder folder;
    // Declared after folder and therefore destroyed before it, so the database object is gone
    // before the folder it was created in.
    zq::db::Database db;
};

} // namespace zq::test
