/*
 * Opens the demo company for the related party annexes and lets a case write its own partners,
 * relations, sub-accounts and entries. The company's relations are deleted first, so those a case
 * finds are its own. Rows are tied by the ids the case chooses: addPartner sets the partner id
 * that addRelation and mapSubAccount refer to, and addEntry sets the row ids that setPvk changes.
 * Account settings go to the central database, the rest to the company's. Results are compared as
 * text through cells and rows.
 */
#pragma once

// The demo company opened by the finance main data module, cleared of its
// partner relations, with related partners, their sub-accounts, journal
// entries and the annexes' account settings written straight into its
// databases for each case.
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/util/scripted_user_dialogs.h"
#include "finance/statements/kujuarucache.h"
#include "ledger/maindata/zqmaindata.h"
#include "tests/finance/tax/journal_entries.h"
#include "tests/support/maindata_fixture.h"

#include <QDate>

#include <memory>
#include <string>

namespace zq::test {

class RelatedAnnexTest : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        m_dialogsScope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        // Written before the company is opened, so the module finds the accounts in place. 2010
        // belongs to sub-account group 1, the group in which mapSubAccount links partners, while
        // 1510 has no group.
        execAsOwner(sysFirma,
                    {QStringLiteral("DELETE FROM PART_SEOTUS"),
                     QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD, AKG_ID) "
                                    "VALUES ('1510', 'Osalused', 'AKT', 'PV', NULL)"),
                     QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD, AKG_ID) "
                                    "VALUES ('2010', 'Võlad seotud osapooltele', 'PAS', 'LK', 1)")},
                    {});
        // dm owns the module and zqdm points to the same object, so zqdm is valid until TearDown
        // resets dm.
        zqdm = new zq::ledger::TdmZQMainData(nullptr, zq::ledger::TZQProgram::Finance);
        dm.reset(zqdm);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
    }
    void TearDown() override {
        // The module goes before the dialog scope, so anything it asks while closing still reaches
        // the scripted dialogs.
        dm.reset();
        m_dialogsScope.reset();
        MainDataTest::TearDown();
    }

    // The account settings of the chart "EE"; an empty value removes one.
    void setParam(const QString& name, const QString& value) {
        // Deleting first makes this a replacement: setting a name twice leaves one row with the
        // later value. Settings of the same name for other charts stay as they are.
        execAsOwner(sysCentral,
                    {QStringLiteral("DELETE FROM YLD_PARAMS WHERE PARAM_NAME = :N AND KPLAAN_ID = 'EE'")},
                    {{QStringLiteral("N"), name}});
        if (!value.isEmpty())
            execAsOwner(sysCentral,
                        {QStringLiteral("INSERT INTO YLD_PARAMS (PARAM_NAME, KPLAAN_ID, PARAM_STR_VALUE) "
                                        "VALUES (:N, 'EE', :V)")},
                        {{QStringLiteral("N"), name}, {QStringLiteral("V"), value}});
    }

    // A partner of the type (1 a company) with the given id; FULL_NAME is
    // "nimi omvorm".
    void addPartner(int id, const QString& nimi, const QString& riik = QStringLiteral("EE"),
                    const QString& regNr = {}, int tyyp = 1) {
        // The legal form is fixed, so nimi "Alfa" makes the full name "Alfa OÜ". An empty registry
        // number is stored as NULL.
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, NIMI, OMVORM, RIIGI_KOOD, REGNR, "
                            "KLIENT) VALUES (:ID, :T, :N, 'OÜ', :R, :G, 1)")},
            {{QStringLiteral("ID"), id},
             {QStringLiteral("T"), tyyp},
             {QStringLiteral("N"), nimi},
             {QStringLiteral("R"), riik},
             {QStringLiteral("G"), regNr.isEmpty() ? QVariant() : QVariant(regNr)}});
    }
    void addRelation(int id, int partId, int liik, const QDate& alates, const QDate& kuni,
                     const QString& maar = {}, const QString& tegevusala = {}) {
        // An invalid QDate stands for no date and is stored as NULL, so QDate() leaves that end of
        // the relation open. An empty share or field of activity becomes NULL too, which keeps an
        // unknown share apart from a share of 0.
        execAsOwner(sysFirma,
                    {QStringLiteral("INSERT INTO PART_SEOTUS (PART_SEOTUS_ID, PART_ID, SEOTUSELIIK_ID, "
                                    "SEOTUD_ALATES, SEOTUD_KUNI, OSALUSE_MAAR, TEGEVUSALA) "
                                    "VALUES (:ID, :P, :L, :A, :K, :M, :T)")},
                    {{QStringLiteral("ID"), id},
                     {QStringLiteral("P"), partId},
                     {QStringLiteral("L"), liik},
                     {QStringLiteral("A"), alates.isValid() ? QVariant(alates) : QVariant()},
                     {QStringLiteral("K"), kuni.isValid() ? QVariant(kuni) : QVariant()},
                     {QStringLiteral("M"), maar.isEmpty() ? QVariant() : writtenAmount(maar)},
                     {QStringLiteral("T"), tegevusala.isEmpty() ? QVariant() : QVariant(tegevusala)}});
    }
    // The partner's sub-account of group 1 on each of the accounts.
    void mapSubAccount(int partId, int allkonto, const QStringList& kontod) {
        // Each account gets a sub-account of the same number, and one link then ties the partner
        // to that number in group 1. Pass all of a partner's accounts in one call, since a second
        // call would write the link again.
        for (const QString& konto : kontod)
            execAsOwner(sysFirma,
                        {QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES "
                                        "(:K, :A, 'Test')")},
                        {{QStringLiteral("K"), konto}, {QStringLiteral("A"), allkonto}});
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (:P, 1, :A)")},
            {{QStringLiteral("P"), partId}, {QStringLiteral("A"), allkonto}});
    }
    // A posted entry numbered nr; its rows numbered from nr * 10.
    void addEntry(int nr, const QDate& kuup, const QString& partNimi, const QList<WrittenKandeRida>& read) {
        writeKanne(sysFirma, {nr, kuup, QStringLiteral("Test"), partNimi, 0, {}, {}}, read);
    }
    // The fixed-asset class code of a written row.
    void setPvk(int reaId, const QString& pvk) {
        // The row must have been written by addEntry before: an UPDATE that matches no row changes
        // nothing and raises no error. The first row of entry 3 has the id 30.
        execAsOwner(sysFirma, {QStringLiteral("UPDATE KANDE_READ SET PVK_KOOD = :P WHERE REA_ID = :R")},
                    {{QStringLiteral("P"), pvk}, {QStringLiteral("R"), reaId}});
    }

    // A row's cells joined with "|": numbers as written, dates ISO, nulls empty.
    static QString cells(zq::db::DataSet& t, const QStringList& fields) {
        QStringList out;
        for (const QString& name : fields) {
            // NULL is tested before the type, so a missing number shows as an empty cell and not
            // as 0. The values 12.25, NULL and 31 January 2026 give "12.25||2026-01-31". A NULL
            // text and an empty one look the same.
            zq::db::Field& f = t.fieldByName(name);
            if (f.isNull())
                out << QString();
            else if (f.dataType() == zq::db::FieldType::Numeric)
                out << f.asDecimal().toString();
            else if (f.dataType() == zq::db::FieldType::Date)
                out << f.value().toDate().toString(Qt::ISODate);
            else
                out << f.asString();
        }
        return out.join(u'|');
    }
    static std::string rows(zq::db::DataSet& t, const QStringList& fields) {
        // Walks the table from its first row in its current order and leaves it at the end; an
        // empty table gives an empty string.
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out << cells(t, fields);
        return out.join(u'\n').toStdString();
    }

    // Must stay above m_dialogsScope: members are destroyed in reverse order, so the scope ends
    // before the dialogs it refers to.
    zq::util::ScriptedUserDialogs dialogs;
    zq::ledger::TdmZQMainData* zqdm = nullptr;
    // gtest builds a new fixture object for each test, so nothing in here carries over from one
    // case to the next.
    zq::statements::KujuAruCacheHost host;

private:
    std::unique_ptr<zq::util::UserDialogsScope> m_dialogsScope;
};

} // namespace zq::test
