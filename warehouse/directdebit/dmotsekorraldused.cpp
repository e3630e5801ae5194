/*
 * Keeps the direct debit contracts, pairs of bank id and reference number, in OK_LEPINGUD: they
 * are edited by bank, replaced from bank files and listed with their holders. SetDatabase must
 * come first, as it makes the transaction that the editable list and the import statements share.
 * The import dialog commits or rolls back that transaction as a whole, while RefreshContracts
 * commits it in between. The list of holders reads in a transaction of its own and so sees only
 * committed contracts.
 */
#include "warehouse/directdebit/dmotsekorraldused.h"

#include "core/db/database.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "warehouse/directdebit/oklepingufail.h"

#include <QDir>

namespace zq::directdebit {

using namespace zq::util;
using zq::db::Field;
using zq::db::FieldType;
using zq::db::Query;
using zq::db::QueryDataSet;

namespace {

// A bank id is always shown as the bank's name, and typing into it changes
// nothing.
void showAsBankName(Field& f) {
    // Null is tested first, since toInt would turn it into 0 and ask for the name of bank 0. The
    // field's value remains the id; only the shown text differs.
    f.onGetText = [](Field& field, QString& text, bool) {
        text = field.isNull() ? QString() : OkPangaNimi(field.value().toInt());
    };
    f.onSetText = [](Field&, const QString&) {};
}

} // namespace

TdmOtseKorraldused::TdmOtseKorraldused(Services services)
    : m_s(std::move(services)) {}

TdmOtseKorraldused::~TdmOtseKorraldused() {
    // The lists go before their transaction, which rolls back what is left.
    m_arved.reset();
    m_lepingud.reset();
    m_tr.reset();
}

// Throws until SetDatabase has run, so callers get a clear message instead of a null transaction.
// It does not start the transaction; callers that write call ensureStarted themselves.
zq::db::Transaction& TdmOtseKorraldused::tr() {
    if (!m_tr)
        throw EZQError(_("Otsekorralduste moodul pole andmebaasiga seotud"));
    return *m_tr;
}

void TdmOtseKorraldused::SetDatabase(zq::db::Database& db) {
    // A transaction with pending work stays; an idle one is made anew, so
    // that a company opened again in the same database object is used.
    if (m_db == &db && m_tr && m_tr->isActive())
        return;
    // The lists refer to the old transaction, so they go before it is replaced. The new contract
    // list is left closed until OpenBankContracts or RefreshContracts opens it.
    m_arved.reset();
    m_lepingud.reset();
    m_tr = std::make_unique<zq::db::Transaction>(db, zq::db::TransactionOptions{});
    m_db = &db;
    makeContractList();
}

void TdmOtseKorraldused::makeContractList() {
    m_lepingud = std::make_unique<QueryDataSet>(
        *m_tr,
        QStringLiteral("SELECT OK_PANK_ID, VIITENUMBER FROM OK_LEPINGUD ORDER BY OK_PANK_ID, VIITENUMBER"));
    m_lepingud->setObjectName(QStringLiteral("quLepingudEdit"));
    // The two columns together identify a row and both can change, so update and delete search by
    // the OLD_ values. When a number is changed from 123 to 124, the row in the table is still
    // found by 123.
    zq::db::UpdateSql u;
    u.insertSql = QStringLiteral(
        "INSERT INTO OK_LEPINGUD (OK_PANK_ID, VIITENUMBER) VALUES (:OK_PANK_ID, :VIITENUMBER)");
    u.modifySql =
        QStringLiteral("UPDATE OK_LEPINGUD SET OK_PANK_ID = :OK_PANK_ID, VIITENUMBER = :VIITENUMBER "
                       "WHERE OK_PANK_ID = :OLD_OK_PANK_ID AND VIITENUMBER = :OLD_VIITENUMBER");
    u.deleteSql = QStringLiteral(
        "DELETE FROM OK_LEPINGUD WHERE OK_PANK_ID = :OLD_OK_PANK_ID AND VIITENUMBER = :OLD_VIITENUMBER");
    m_lepingud->setUpdateSql(u);
    Field& pank = m_lepingud->addField(QStringLiteral("OK_PANK_ID"), FieldType::Integer);
    showAsBankName(pank);
    pank.setDisplayLabel(_("Pank"));
    m_lepingud->addField(QStringLiteral("VIITENUMBER"), FieldType::VarChar, 30)
        .setDisplayLabel(_("Viitenumber"));
    // A new row takes the bank on view, because typing into the bank column has no effect. The
    // same value lets the row pass the filter below.
    m_lepingud->onNewRecord = [this](zq::db::DataSet& ds) {
        ds.setValue(QStringLiteral("OK_PANK_ID"), m_bank);
    };
    // The filter reads m_bank when it runs, so a change of m_bank shows only after refilter().
    m_lepingud->onFilterRecord = [this](zq::db::DataSet& ds, bool& accept) {
        accept = ds.value(QStringLiteral("OK_PANK_ID")).toInt() == m_bank;
    };
    m_lepingud->setFiltered(true);
}

void TdmOtseKorraldused::OpenBankContracts(int bankId) {
    if (!m_lepingud)
        throw EZQError(_("Otsekorralduste moodul pole andmebaasiga seotud"));
    // The open list already holds the rows of every bank, so another bank needs only a new
    // filtering and no new query.
    if (m_lepingud->isActive()) {
        if (bankId == m_bank)
            return;
        // The bound grids are told once, after the rows are filtered again.
        m_lepingud->disableControls();
        m_bank = bankId;
        m_lepingud->refilter();
        m_lepingud->enableControls();
        return;
    }
    // Set before opening, because the filter uses it as soon as rows are read.
    m_bank = bankId;
    TMyHourGlassSQL wait;
    m_lepingud->open();
}

void TdmOtseKorraldused::RefreshContracts() {
    if (!m_lepingud)
        return;
    TMyHourGlassSQL wait;
    // A row still being edited is settled before the list closes, so that it is part of what is
    // committed.
    if (m_lepingud->isActive())
        m_lepingud->checkBrowseMode();
    m_lepingud->close();
    // Closing the list ends its transaction the way it ends by itself: the
    // edits made so far are stored.
    if (m_tr->isActive())
        m_tr->commit();
    m_lepingud->open();
}

// Works directly on the table, so an open contract list does not show the change until it is
// opened again. Nothing is committed here; that is left to the caller.
void TdmOtseKorraldused::DeleteBankContracts(int bankId) {
    tr().ensureStarted();
    Query q(tr(), QStringLiteral("DELETE FROM OK_LEPINGUD WHERE OK_PANK_ID = :OK_PANK_ID"));
    q.setParam(QStringLiteral("OK_PANK_ID"), bankId);
    q.execute();
}

void TdmOtseKorraldused::InsertContract(int bankId, const QString& viitenumber) {
    tr().ensureStarted();
    Query q(tr(),
            QStringLiteral(
                "INSERT INTO OK_LEPINGUD (OK_PANK_ID, VIITENUMBER) VALUES (:OK_PANK_ID, :VIITENUMBER)"));
    q.setParam(QStringLiteral("OK_PANK_ID"), bankId);
    // Spaces around the number would break the equality joins in ShowContractHolders.
    q.setParam(QStringLiteral("VIITENUMBER"), viitenumber.trimmed());
    q.execute();
}

int TdmOtseKorraldused::ImportContracts(int bankId, const QString& fileName, bool none) {
    // With none set the bank is taken to have no contracts: its rows are deleted and no file is
    // read.
    if (none) {
        DeleteBankContracts(bankId);
        return 0;
    }
    OkLepinguFormaat formaat;
    // A bank without a known format keeps its present contracts, as this return comes before the
    // delete.
    if (!OkLepinguFormaatPangale(bankId, formaat)) {
        getUserDialogs().Info(OkPangaNimi(bankId) + _(": Lepingute impordiformaat pole teada"));
        return 0;
    }
    // The file is read whole before the old list goes, so that a file that
    // cannot be read leaves nothing half done in the transaction either.
    const QStringList viited = ReadContractReferences(formaat, fileName);
    DeleteBankContracts(bankId);
    // The old rows are already deleted here, so an exception from an insert needs the caller's
    // rollback to bring them back.
    for (const QString& v : viited)
        InsertContract(bankId, v);
    return int(viited.size());
}

bool TdmOtseKorraldused::ImportContractsDialog(const QString& folder, zq::db::Database& db) {
    // Ensures that the list and the transaction exist; the code below uses both without a null
    // check.
    SetDatabase(db);
    std::optional<TOkLepImpValik> valik;
    try {
        valik = m_s.aknad.LepinguteImport(*this, folder);
    } catch (...) {
        // The list is closed before the rollback, so that no open data set depends on the
        // transaction being ended.
        m_lepingud->close();
        if (m_tr->isActive())
            m_tr->rollback();
        throw;
    }
    if (!valik) {
        // A cancelled dialog keeps nothing of what was edited in it.
        if (m_lepingud->isActive())
            m_lepingud->cancel();
        m_lepingud->close();
        if (m_tr->isActive())
            m_tr->rollback();
        return false;
    }
    QString report;
    try {
        TMyHourGlass wait;
        // Edits made by hand are settled before the banks' rows are replaced; later, they could be
        // aimed at rows already deleted.
        if (m_lepingud->isActive())
            m_lepingud->checkBrowseMode();
        for (int bank = OkPankMin; bank <= OkPankMax; ++bank) {
            // The actions are indexed by bank id. A bank with any other action keeps its
            // contracts, including edits made in the dialog.
            const TOkLepTegevus t = valik->tegevus[size_t(bank)];
            if (t != TOkLepTegevus::LoeFailist && t != TOkLepTegevus::EiOleYhtegi)
                continue;
            // Folder and file name are joined as they stand, so the folder must end with a
            // separator: "in/" and "a.txt" give "in/a.txt", but "in" would give "ina.txt".
            const int n = ImportContracts(bank, valik->lahteKataloog + valik->failiNimi[size_t(bank)],
                                          t == TOkLepTegevus::EiOleYhtegi);
            // Banks that were emptied or had no known format return 0 and get no line in the
            // report.
            if (n > 0)
                report += u'\n' + OkPangaNimi(bank) + _(": imporditi ") + QString::number(n) + _(" lepingut");
        }
        m_lepingud->close();
        // The transaction may not have been started if the list stayed closed and no bank was
        // chosen, so it is started before the commit.
        tr().ensureStarted();
        tr().commit();
    } catch (...) {
        // A failure at one bank undoes the import of all banks and the edits of this transaction.
        m_lepingud->close();
        if (m_tr->isActive())
            m_tr->rollback();
        throw;
    }
    // Shown after the commit, so the message names only contracts that are stored.
    if (!report.isEmpty())
        getUserDialogs().Info(_("Lepingud imporditud:") + report);
    return true;
}

void TdmOtseKorraldused::ShowContractHolders(zq::db::Database& db, bool hasLepingIse) {
    TMyHourGlassSQL wait;
    // Declared before the data set that uses it, so it is destroyed after it.
    zq::db::Transaction read(db, zq::db::TransactionOptions::readCommittedReadOnly());
    // This half finds partners by their own reference number, the second half through their
    // contracts. Both halves of a UNION need matching columns, so the contract columns missing
    // here are filled with typed nulls.
    QString sql = QStringLiteral(
        "SELECT P.PART_ID, P.FULL_NAME AS PART_NIMI, P.REGNR AS PART_REGNR, O.OK_PANK_ID, O.VIITENUMBER, "
        "CAST(NULL AS INTEGER) AS LEPING_ID, CAST(NULL AS VARCHAR(100)) AS LEPING_NIMI "
        "FROM OK_LEPINGUD O JOIN PARTNER P ON P.VIITENUMBER = O.VIITENUMBER ");
    // UNION ALL keeps duplicates, so a partner found both by its own number and through a contract
    // is listed twice. DISTINCT works within the LEPING_ISE half only: two rows there with the
    // same partner, bank, number and contract name give one line.
    if (hasLepingIse)
        sql += QStringLiteral(
            "UNION ALL SELECT DISTINCT P.PART_ID, P.FULL_NAME, P.REGNR, O.OK_PANK_ID, O.VIITENUMBER, "
            "CAST(NULL AS INTEGER), L.NIMI "
            "FROM OK_LEPINGUD O JOIN LEPING_ISE LI ON LI.VIITE_NR = O.VIITENUMBER AND LI.STATE = 0 "
            "JOIN PARTNER P ON P.PART_ID = LI.PART_ID LEFT JOIN LEPING L ON L.LEPING_ID = LI.LEPING_ID ");
    else
        sql += QStringLiteral("UNION ALL SELECT P.PART_ID, P.FULL_NAME, P.REGNR, O.OK_PANK_ID, "
                              "O.VIITENUMBER, L.LEPING_ID, L.NIMI "
                              "FROM OK_LEPINGUD O JOIN LEPING L ON L.VIITENUMBER = O.VIITENUMBER JOIN "
                              "PARTNER P ON P.PART_ID = L.PART_ID ");
    // Sorting goes by position in the joined result: 1 is PART_ID and 4 is OK_PANK_ID.
    sql += QStringLiteral("ORDER BY 1, 4");
    QueryDataSet quOkLepingud(read, sql);
    quOkLepingud.setObjectName(QStringLiteral("quOkLepingud"));
    quOkLepingud.open();
    showAsBankName(quOkLepingud.fieldByName(QStringLiteral("OK_PANK_ID")));
    quOkLepingud.fieldByName(QStringLiteral("LEPING_ID")).setVisible(false);
    const std::pair<const char*, const char*> labels[] = {
        {"PART_ID", "Partneri ID"}, {"PART_NIMI", "Partner"},       {"PART_REGNR", "Reg.nr"},
        {"OK_PANK_ID", "Pank"},     {"VIITENUMBER", "Viitenumber"}, {"LEPING_NIMI", "Leping"}};
    for (const auto& [name, label] : labels)
        quOkLepingud.fieldByName(QLatin1String(name)).setDisplayLabel(_(label));
    // Must follow the loop, which has just given this column its general label.
    if (hasLepingIse)
        quOkLepingud.fieldByName(QStringLiteral("LEPING_NIMI")).setDisplayLabel(QStringLiteral("LEPINGU_NR"));
    // The normal cursor returns before the list is shown, as wait itself lives until the method
    // ends.
    wait.Set(CursorShape::Default);
    m_s.aknad.NaitaNimekirja(quOkLepingud, _("Otsekorralduslepingud"), QStringLiteral("OK_LEPINGUD_ARU"),
                             true);
    quOkLepingud.close();
}

QString TdmOtseKorraldused::AnnaPuhasTekst(const QString& text) {
    // Each separator or quote becomes one space, so the length stays the same: the 7 characters
    // "Aed";5 remain 7, with three of them now spaces.
    QString s = text;
    // The bank files separate with "," or ";" and quote with '"': none of
    // them may come from a partner's name, address or an explanation.
    for (QChar& c : s)
        if (c == u',' || c == u';' || c == u'"')
            c = u' ';
    return s;
}

} // namespace zq::directdebit
