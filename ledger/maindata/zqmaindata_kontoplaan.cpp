/*
 * Copies accounts from the central template into the company's chart and wires the chart dataset
 * to its two lists of allowed cash-flow classes. A copy reads the template row in a central
 * transaction, writes it through a stored procedure in the caller's company transaction, and then
 * does the same for the dependent accounts when asked. The account and its dependents are
 * committed once at the end or rolled back together. The chart's hooks work the other way round as
 * well: posting an account adds missing default classes to the lists, and a change in a list
 * rereads the account.
 */
#include "ledger/maindata/zqmaindata.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/db/update_sql.h"
#include "core/util/exception_report.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

using namespace zq::util;
using namespace zq::maindata;

namespace zq::ledger {

// The company's chart of accounts taken from the central template one
// account at a time, and the rule that an account's default cash-flow
// classes are always among its allowed ones.

namespace {

constexpr int kTrBaasAndmedSlot = 11; // the base's company register transaction

// Only the columns KONTOPLAAN itself stores: the group name and the two class lists that the chart
// also selects come from a join and a procedure, so they must stay out of the update statement.
const QString kKontoplaanColumns = QStringLiteral(
    "KONTO_NR;KONTO_NIMI;KONTO_NIMI2;KONTO_NIMI3;KT_KOOD;KL_KOOD;AKG_ID;ON_RAHA_KONTO;ON_CN8_KONTO;"
    "KASUTUSEL_ALATES;KASUTUSEL_KUNI;DEF_RVK_ID_D;DEF_RVK_ID_K;ISIK_K;LEPING_K;ARVE_K;PROJEKT_K;AK_K;KM_KOOD_"
    "K;"
    "RIIGI_KOOD_K;PVK_KOOD_K;OMAKAPIT_K;OBJKL_K;TEGEVUSALA_K;EMTAK_K;R_ALLIKAS_K;R_TEGEVUSALA_K;R_RAHAVOOG_K;"
    "R_TEH_PART_K");

// SALVESTA_KONTO's parameters in its order; the flags are integers.
const char* const kSalvestaParams[] = {
    "KONTO_NR",     "KONTO_NIMI",   "KONTO_NIMI2",    "KONTO_NIMI3",  "ISIK_K",           "LEPING_K",
    "ARVE_K",       "PROJEKT_K",    "KT_KOOD",        "KT_NIMI",      "KL_KOOD",          "KL_NIMI",
    "AKG_ID",       "AK_K",         "ON_RAHA_KONTO",  "KM_KOOD_K",    "RIIGI_KOOD_K",     "PVK_KOOD_K",
    "R_TEH_PART_K", "R_ALLIKAS_K",  "R_TEGEVUSALA_K", "R_RAHAVOOG_K", "KASUTUSEL_ALATES", "KASUTUSEL_KUNI",
    "DEF_RVK_ID_D", "DEF_RVK_ID_K", "OMAKAPIT_K",     "OBJKL_K",      "TEGEVUSALA_K",     "EMTAK_K"};

// Tells which parameters go over as text. The prefixes cover families of names: KONTO_NIMI also
// matches KONTO_NIMI2 and KONTO_NIMI3, and KT_ matches both KT_KOOD and KT_NIMI.
bool isTextParam(const QString& name) {
    return name.startsWith(QLatin1String("KONTO_NIMI")) || name == QLatin1String("KONTO_NR") ||
           name.startsWith(QLatin1String("KT_")) || name.startsWith(QLatin1String("KL_"));
}

QString Trimmed(const zq::db::DataSet& ds, const char* field) {
    return ds.fieldByName(QString::fromLatin1(field)).asString().trimmed();
}

// NULL and 0 both mean no group, so they compare as equal and a change from one to the other moves
// nothing.
int Group(const QVariant& value) {
    return value.isNull() ? 0 : value.toInt();
}

} // namespace

// Conditions are added only for non-empty arguments, so a caller must set :KPLAAN_ID and :KONTO_NR
// under the same tests. On return prefix holds the word a further condition has to start with:
// "WHERE " when neither argument was given, otherwise "AND ".
void TdmZQMainData::BuildKeskKontoplaanSql(QStringList& sql, const QString& kplaanId, QString& prefix,
                                           const QString& kontoNr) {
    sql.clear();
    sql << QStringLiteral("SELECT KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KONTO_NIMI3, ISIK_K, LEPING_K, ARVE_K, "
                          "PROJEKT_K, K_TYYP.KT_KOOD, KT_NIMI,")
        << QStringLiteral("KONTOPLAAN.KPLAAN_ID, KONTOPLAAN.KL_KOOD, KL_NIMI, AKG_ID, AK_K, ON_RAHA_KONTO,")
        << QStringLiteral("KM_KOOD_K, RIIGI_KOOD_K, PVK_KOOD_K, R_TEH_PART_K, R_ALLIKAS_K, R_TEGEVUSALA_K, "
                          "R_RAHAVOOG_K,")
        << QStringLiteral("KASUTUSEL_ALATES, KASUTUSEL_KUNI, DEF_RVK_ID_D, DEF_RVK_ID_K,")
        << QStringLiteral("OMAKAPIT_K, OBJKL_K, TEGEVUSALA_K, EMTAK_K")
        << QStringLiteral("FROM KONTOPLAAN JOIN K_KLASS ON K_KLASS.KPLAAN_ID=KONTOPLAAN.KPLAAN_ID AND "
                          "K_KLASS.KL_KOOD=KONTOPLAAN.KL_KOOD")
        << QStringLiteral(
               "JOIN K_TYYP ON K_TYYP.KPLAAN_ID=KONTOPLAAN.KPLAAN_ID AND K_TYYP.KT_KOOD=KONTOPLAAN.KT_KOOD");
    prefix = QStringLiteral("WHERE ");
    if (!kplaanId.isEmpty()) {
        sql << prefix + QStringLiteral("KONTOPLAAN.KPLAAN_ID=:KPLAAN_ID");
        prefix = QStringLiteral("AND ");
    }
    if (!kontoNr.trimmed().isEmpty()) {
        sql << prefix + QStringLiteral("KONTO_NR=:KONTO_NR");
        prefix = QStringLiteral("AND ");
    }
}

void TdmZQMainData::createChartCopyDatasets() {
    // Created without SQL or a transaction; CopyKontoFromKeskbaas gives it both on each call.
    m_quValiKonto = std::make_unique<zq::db::QueryDataSet>();

    NewDataSet(
        m_quFKontoplaan, kTrBaasAndmedSlot,
        QStringLiteral(
            "SELECT K.*, G.AKG_NIMI, (SELECT L.LUBATUD_RVK_D_LIST FROM LUBATUD_RVK_LIST(K.KONTO_NR) L) "
            "AS LUBATUD_RVK_D_LIST, (SELECT L.LUBATUD_RVK_K_LIST FROM "
            "LUBATUD_RVK_LIST(K.KONTO_NR) L) AS LUBATUD_RVK_K_LIST FROM KONTOPLAAN K "
            "LEFT JOIN AKGRUPP G ON G.AKG_ID = K.AKG_ID ORDER BY K.KONTO_NR"));
    zq::db::UpdateSql chart =
        zq::db::tableUpdateSql(QStringLiteral("KONTOPLAAN"), kKontoplaanColumns, QStringLiteral("KONTO_NR"),
                               zq::db::RefreshStatement::None);
    // The refresh statement is the select with its ORDER BY swapped for a key condition, so a
    // reread row also gets its group name and class lists. The replaced text must match the end of
    // the select exactly: if the ordering is changed there alone, no key condition is put in and
    // the statement reads the whole chart.
    chart.refreshSql =
        QString(m_quFKontoplaan->sql())
            .replace(QStringLiteral(" ORDER BY K.KONTO_NR"), QStringLiteral(" WHERE K.KONTO_NR = :KONTO_NR"));
    m_quFKontoplaan->setUpdateSql(chart);
    m_dsFKontoplaan = std::make_unique<zq::db::DataSource>(m_quFKontoplaan.get());

    struct Detail {
        TDataSetPtr* member;
        const char* table;
        const char* defaultField;
    };
    const Detail details[] = {{&m_quFLubatRvkDeb, "LUBATUD_RVK_D", "DEF_RVK_ID_D"},
                              {&m_quFLubatRvkKre, "LUBATUD_RVK_K", "DEF_RVK_ID_K"}};
    for (const Detail& d : details) {
        const QString table = QString::fromLatin1(d.table);
        zq::db::QueryDataSet* ds = NewDataSet(
            *d.member, kTrBaasAndmedSlot,
            QStringLiteral("SELECT KONTO_NR, RVK_ID FROM %1 WHERE KONTO_NR = :KONTO_NR ORDER BY RVK_ID")
                .arg(table));
        ds->addField(QStringLiteral("KONTO_NR"), zq::db::FieldType::Char, 10);
        ds->addField(QStringLiteral("RVK_ID"), zq::db::FieldType::VarChar, 10);
        ds->setUpdateSql(zq::db::tableUpdateSql(table, QStringLiteral("KONTO_NR;RVK_ID"),
                                                QStringLiteral("KONTO_NR;RVK_ID")));
        ds->setMasterSource(m_dsFKontoplaan.get());
        // The lists join whatever transaction the chart has at the moment they open, so rows added
        // to them are committed or rolled back with the account.
        ds->beforeOpen = [this](zq::db::DataSet& self) {
            static_cast<zq::db::QueryDataSet&>(self).setTransaction(m_quFKontoplaan->transaction());
        };
        ds->beforeInsert = [this](zq::db::DataSet& self) { PostMasterBeforeDetailChange(self); };
        ds->onNewRecord = [](zq::db::DataSet& self) { zq::maindata::fillFromMaster(self); };
        const QString defaultField = QString::fromLatin1(d.defaultField);
        // Keeps a default class among the allowed ones from the delete side. With DEF_RVK_ID_D
        // equal to the row's RVK_ID the debit row cannot be deleted, while the same id may still
        // be deleted from the credit list, which is checked against DEF_RVK_ID_K.
        ds->beforeDelete = [this, defaultField](zq::db::DataSet& self) {
            const QString rvk = self.fieldByName(QStringLiteral("RVK_ID")).asString().trimmed();
            if (!rvk.isEmpty() && rvk == m_quFKontoplaan->fieldByName(defaultField).asString().trimmed())
                throw EZQError(_("Vaikimisi kasutatavat rahavoo klassifikaatorit ei saa kustutada!"));
        };
        // The chart row carries both lists as computed text, which is stale once a list row
        // changes. The reread is skipped while the account is being edited, so that it cannot
        // replace unsaved input.
        auto refreshChart = [this](zq::db::DataSet&) {
            if (m_quFKontoplaan->isActive() && !m_quFKontoplaan->isEditing())
                m_quFKontoplaan->refreshRecord();
        };
        ds->afterPost = refreshChart;
        ds->afterDelete = refreshChart;
    }
    m_quFKontoplaan->beforeClose = [this](zq::db::DataSet&) {
        m_quFLubatRvkDeb->close();
        m_quFLubatRvkKre->close();
    };
    // Keeps the same rule from the account side: a default class chosen in the account is added to
    // its allowed list if it is not there yet.
    m_quFKontoplaan->afterPost = [this](zq::db::DataSet& ds) {
        ensureDefaultRvk(*m_quFLubatRvkDeb, ds.value(QStringLiteral("DEF_RVK_ID_D")));
        ensureDefaultRvk(*m_quFLubatRvkKre, ds.value(QStringLiteral("DEF_RVK_ID_K")));
    };
}

// Does nothing without a default class or when the class is already listed, so repeated posts of
// an account add no duplicates.
void TdmZQMainData::ensureDefaultRvk(zq::db::QueryDataSet& detail, const QVariant& rvkId) {
    if (rvkId.isNull())
        return;
    if (!detail.isActive())
        detail.open();
    const QString id = rvkId.toString();
    if (detail.findRow(QStringLiteral("RVK_ID"), id) >= 0)
        return;
    // KONTO_NR is not set here: the list's onNewRecord hook fills it from the chart's current row,
    // which must therefore be the account the class belongs to.
    detail.append();
    detail.setValue(QStringLiteral("RVK_ID"), id);
    detail.post();
}

// Returns true only when a template row was found, the user agreed and the copy was committed.
// Failures while copying are reported further down and come back as false; failures in reading the
// template are thrown on.
bool TdmZQMainData::CopyKontoFromKeskbaas(const QString& kontoNr, zq::db::Transaction& tr,
                                          const QString& kinnitus, bool overwrite, bool withSeotud) {
    if (!m_trValiKonto)
        m_trValiKonto = std::make_unique<zq::db::Transaction>(
            dbMainData, zq::db::TransactionOptions{zq::db::Isolation::Snapshot, false});
    zq::db::QueryDataSet& q = *m_quValiKonto;
    // A read of its own, ended with the call, unless a caller's is open.
    zq::db::TransactionScope read(*m_trValiKonto);
    // In a transaction that was already open the shared dataset may still be open from earlier
    // use, and it has to be closed before it gets new SQL.
    if (!read.ownsTransaction())
        q.close();
    bool result = false;
    try {
        QStringList sql;
        QString prefix;
        BuildKeskKontoplaanSql(sql, KPLAAN_ID(), prefix, kontoNr);
        q.setTransaction(m_trValiKonto.get());
        q.setSql(sql.join(QLatin1Char('\n')));
        if (!KPLAAN_ID().isEmpty())
            q.setParam(QStringLiteral("KPLAAN_ID"), KPLAAN_ID());
        if (!kontoNr.trimmed().isEmpty())
            q.setParam(QStringLiteral("KONTO_NR"), kontoNr.trimmed());
        q.open();
        // An empty kinnitus means that no confirmation is wanted, and the question is not asked
        // when there is no template row.
        if (!q.isEmpty() && (kinnitus.isEmpty() || getUserDialogs().askYesNo(kinnitus, _("Kinnita"))))
            result = CopyKontoWithSeotud(q, tr, overwrite, withSeotud);
        // Closed here and in the catch, so that the dataset is no longer open when the scope ends
        // the transaction on leaving the method.
        q.close();
    } catch (...) {
        q.close();
        throw;
    }
    return result;
}

// Dependent accounts are read as template rows of their own, so that they
// are written with every column the account itself is written with.
bool TdmZQMainData::CopyKontoWithSeotud(zq::db::DataSet& template_, zq::db::Transaction& tr, bool overwrite,
                                        bool withSeotud) {
    zq::db::QueryDataSet& seotud = classifiers().quSeotudKontod();
    try {
        SaveKontoFromKeskbaas(template_, tr, overwrite);
        if (withSeotud) {
            seotud.close();
            seotud.setParam(QStringLiteral("KONTO"), Trimmed(template_, "KONTO_NR"));
            seotud.setParam(QStringLiteral("KPLAAN_ID"), KPLAAN_ID());
            seotud.open();
            // The numbers are collected first and the shared dataset is closed before any account
            // is written; only its transaction is still used, to read the template rows.
            QStringList accounts;
            for (seotud.first(); !seotud.eof(); seotud.next())
                accounts << seotud.fieldByName(QStringLiteral("KONTO_NR")).asString().trimmed();
            seotud.close();
            zq::db::Transaction& central = *seotud.transaction();
            for (const QString& konto : accounts)
                copyTemplateRow(central, konto, tr, overwrite);
        }
        // One commit for the whole set: if the third dependent account fails or the user declines
        // its group change, the main account and the first two are undone too. Work the caller
        // already had pending in tr shares that outcome.
        tr.commitRetaining();
        return true;
    } catch (...) {
        seotud.close();
        zq::util::reportCurrentException();
        if (tr.isActive())
            tr.rollbackRetaining();
        return false;
    }
}

// Needs a non-blank kontoNr, as only then does the built SQL contain :KONTO_NR. A dependent
// account with no row in the template is passed over without an error.
void TdmZQMainData::copyTemplateRow(zq::db::Transaction& central, const QString& kontoNr,
                                    zq::db::Transaction& tr, bool overwrite) {
    QStringList sql;
    QString prefix;
    BuildKeskKontoplaanSql(sql, KPLAAN_ID(), prefix, kontoNr);
    zq::db::QueryDataSet row(central, sql.join(QLatin1Char('\n')));
    if (!KPLAAN_ID().isEmpty())
        row.setParam(QStringLiteral("KPLAAN_ID"), KPLAAN_ID());
    row.setParam(QStringLiteral("KONTO_NR"), kontoNr);
    row.open();
    if (!row.isEmpty())
        SaveKontoFromKeskbaas(row, tr, overwrite);
    row.close();
}

// Writes one template row into the company's chart without committing; an abort or exception
// leaves the rollback to the caller. The order matters: the stored group has to be read before the
// procedure overwrites it, because the later move needs both the old and the new one.
void TdmZQMainData::SaveKontoFromKeskbaas(zq::db::DataSet& template_, zq::db::Transaction& tr,
                                          bool overwrite) {
    tr.ensureStarted();
    const QString konto = Trimmed(template_, "KONTO_NR");
    const int newGroup = Group(template_.value(QStringLiteral("AKG_ID")));
    // -1 stands for an account the company does not have yet, as a stored account without a group
    // gives 0.
    int oldGroup = -1;
    {
        zq::db::Query q(tr,
                        QStringLiteral("SELECT KONTO_NR, AKG_ID FROM KONTOPLAAN WHERE KONTO_NR = :KONTO_NR"));
        q.setParam(QStringLiteral("KONTO_NR"), konto);
        q.open();
        if (q.next() && q.value(0).toString().trimmed() == konto)
            oldGroup = Group(q.value(1));
    }
    const bool exists = oldGroup != -1;
    // Without overwrite an existing account stays entirely as it is, including its group and
    // allowed classes.
    if (exists && !overwrite)
        return;
    // Going from group 1 to group 2 asks first. Going from group 1 to no group skips the question,
    // yet the move at the end still runs, since the groups differ.
    if (exists && oldGroup != newGroup && newGroup != 0) {
        const QString question =
            _("NB!") + QLatin1Char(' ') + _("Olemasolev allkontogrupp erineb!") + QLatin1Char(' ') +
            _("Olemasolevad allkontod tõstetakse ümber uude gruppi!") + QLatin1Char('\n') + _("Jätkame?");
        if (!getUserDialogs().askYesNo(question, _("Konto ülekirjutamine")))
            zq::db::abortAction();
    }
    // The cash-flow classes go in ahead of the account, whose DEF_RVK_ID_D and DEF_RVK_ID_K refer
    // to them.
    firmaCopies().CopyRahavooKlassidToFirma(QString(), tr, konto, QString());
    // The joined names become ":KONTO_NR, :KONTO_NIMI, ..." and are matched by the procedure by
    // position, so kSalvestaParams must keep the procedure's order and count.
    zq::db::Query sp(tr, QStringLiteral("EXECUTE PROCEDURE SALVESTA_KONTO(:%1)")
                             .arg(QStringList(std::begin(kSalvestaParams), std::end(kSalvestaParams))
                                      .join(QStringLiteral(", :"))));
    for (const char* p : kSalvestaParams) {
        const QString name = QString::fromLatin1(p);
        // Dates and default class ids keep the type they were read with, and whatever no branch
        // names is sent as an integer. A new text parameter has to be added to isTextParam, or a
        // value such as "AB" would arrive as 0.
        const QVariant value = template_.value(name);
        if (value.isNull())
            sp.setParam(name, QVariant());
        else if (isTextParam(name))
            sp.setParam(name, value.toString());
        else if (name.startsWith(QLatin1String("KASUTUSEL_")) || name.startsWith(QLatin1String("DEF_RVK")))
            sp.setParam(name, value);
        else
            sp.setParam(name, value.toInt());
    }
    sp.execute();
    firmaCopies().CopyLubatudRvkToFirma(konto, tr, false, KPLAAN_ID(), nullptr, exists);
    // A new account has no sub-accounts to move. For an existing one a refused move aborts, so the
    // row just saved is not committed under a group its sub-accounts did not follow it into.
    if (exists && oldGroup != newGroup &&
        !zq::ledger::MoveAllkontodToGroup(konto, oldGroup, newGroup, nullptr, true, tr, AllkontoPickList))
        zq::db::abortAction();
}

} // namespace zq::ledger
