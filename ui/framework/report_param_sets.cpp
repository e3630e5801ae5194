/*
 * Keeps named sets of report parameters in the ARU_MEM table: lists those that fit a report type
 * and user, and saves, overwrites or deletes them after asking. open comes first, as it fixes the
 * type and user the other methods rely on and fills the dataset whose current row is the set they
 * work on. A save or delete goes through that dataset, and its after-events commit the change at
 * once. Declining a dialog ends the call with nothing changed.
 */
#include "ui/framework/report_param_sets.h"

#include "core/db/database.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/user_dialogs.h"

using zq::util::DialogAnswer;
using zq::util::getUserDialogs;
using zq::util::UserDialogs;

namespace zq::ui {
namespace {

// NULL in FIR_KOOD or KPLAAN_ID matches whatever the user has there, so a set with NULL in both is
// listed for any user of its ARU_TYYP.
const QString selectSql = QStringLiteral("select ARU_MEM_ID, ARU_TYYP, ARU_TYYP_SUB, ARU_MEM_NIMI, "
                                         "ARU_MEM_BIN, FIR_KOOD, KPLAAN_ID, MADE, MADE_BY\n"
                                         "from ARU_MEM\n"
                                         "where ARU_TYYP = :ARU_TYYP\n"
                                         "and (FIR_KOOD = :FIR_KOOD or FIR_KOOD IS NULL)\n"
                                         "and (KPLAAN_ID = :KPLAAN_ID or KPLAAN_ID IS NULL)\n"
                                         "order by ARU_MEM_NIMI");

// The insert leaves out MADE and MADE_BY, while the refresh reads them along with the other
// columns of the select.
zq::db::UpdateSql updateSql() {
    zq::db::UpdateSql u;
    u.insertSql = QStringLiteral(
        "insert into ARU_MEM (ARU_MEM_ID, ARU_TYYP, ARU_TYYP_SUB, ARU_MEM_NIMI, ARU_MEM_BIN, FIR_KOOD, "
        "KPLAAN_ID)\n"
        "values (:ARU_MEM_ID, :ARU_TYYP, :ARU_TYYP_SUB, :ARU_MEM_NIMI, :ARU_MEM_BIN, :FIR_KOOD, :KPLAAN_ID)");
    u.modifySql = QStringLiteral(
        "update ARU_MEM set ARU_MEM_BIN = :ARU_MEM_BIN, ARU_MEM_NIMI = :ARU_MEM_NIMI, ARU_TYYP = :ARU_TYYP,\n"
        "  ARU_TYYP_SUB = :ARU_TYYP_SUB, FIR_KOOD = :FIR_KOOD, KPLAAN_ID = :KPLAAN_ID\n"
        "where ARU_MEM_ID = :OLD_ARU_MEM_ID");
    u.deleteSql = QStringLiteral("delete from ARU_MEM where ARU_MEM_ID = :OLD_ARU_MEM_ID");
    u.refreshSql = QStringLiteral("select ARU_MEM_ID, ARU_TYYP, ARU_TYYP_SUB, ARU_MEM_NIMI, ARU_MEM_BIN, "
                                  "FIR_KOOD, KPLAAN_ID, MADE, MADE_BY\n"
                                  "from ARU_MEM where ARU_MEM_ID = :ARU_MEM_ID");
    return u;
}

// An empty code is stored as NULL, the value the select's IS NULL branches look for.
QVariant nullWhenEmpty(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

ReportParamSets::ReportParamSets(zq::db::Database& central)
    : m_central(central)
    , m_trAruMem(std::make_unique<zq::db::Transaction>(
          central, zq::db::TransactionOptions{zq::db::Isolation::ReadCommitted, false, false}))
    , m_quAruMem(std::make_unique<zq::db::QueryDataSet>(*m_trAruMem, selectSql)) {
    m_quAruMem->setFetchBatchSize(20);
    m_quAruMem->setUpdateSql(updateSql());
    // The id is drawn at post and not at append, so saveSet reads it after post has returned.
    m_quAruMem->setGeneratorField(
        {QStringLiteral("ARU_MEM_ID"), QStringLiteral("GEN_ARU_MEM_ID"), 1, zq::db::GeneratorApply::OnPost});
    // Gives an appended row the type last passed to open; without it the select would not list the
    // new set.
    m_quAruMem->onNewRecord = [this](zq::db::DataSet& ds) {
        ds.setValue(QStringLiteral("ARU_TYYP"), m_aruTyyp);
    };
    m_quAruMem->afterPost = [this](zq::db::DataSet&) { commitAfterChange(); };
    m_quAruMem->afterDelete = [this](zq::db::DataSet&) { commitAfterChange(); };
}

// The dataset works on the transaction and so must go first. Saves and deletes are committed as
// they happen, so the rollback just ends a transaction that is still active.
ReportParamSets::~ReportParamSets() {
    m_quAruMem.reset();
    if (m_trAruMem->isActive())
        m_trAruMem->rollback();
}

// Retaining keeps the transaction going after the commit, as the dataset is still open on it.
void ReportParamSets::commitAfterChange() {
    m_trAruMem->commitRetaining();
}

// The dataset is closed before the parameters are set, so a list left open for another report or
// user is read anew with these.
void ReportParamSets::open(const QString& aruTyyp, const ReportParamSetUser& user) {
    m_aruTyyp = aruTyyp;
    m_user = user;
    m_quAruMem->close();
    m_quAruMem->setParam(QStringLiteral("ARU_TYYP"), aruTyyp);
    m_quAruMem->setParam(QStringLiteral("FIR_KOOD"), user.firKood);
    m_quAruMem->setParam(QStringLiteral("KPLAAN_ID"), user.kplaanId);
    m_quAruMem->open();
}

// Ids of 0 and below are refused, since 0 is what currentId gives for no set.
bool ReportParamSets::locate(int id) {
    return id > 0 && m_quAruMem->isActive() && m_quAruMem->locate(QStringLiteral("ARU_MEM_ID"), id);
}

// The 0 for a closed or empty list is the sign by which the methods below know that there is no
// current set.
int ReportParamSets::currentId() const {
    if (!m_quAruMem->isActive() || m_quAruMem->currentRow() < 0)
        return 0;
    return m_quAruMem->fieldByName(QStringLiteral("ARU_MEM_ID")).asInteger();
}

QString ReportParamSets::currentName() const {
    return currentId() ? m_quAruMem->fieldByName(QStringLiteral("ARU_MEM_NIMI")).asString() : QString();
}

bool ReportParamSets::currentIsGeneral() const {
    return currentId() && m_quAruMem->fieldByName(QStringLiteral("FIR_KOOD")).isNull();
}

QStringList ReportParamSets::currentValues() const {
    if (!currentId())
        return {};
    return splitStoredValues(m_quAruMem->fieldByName(QStringLiteral("ARU_MEM_BIN")).asString());
}

// Undoes the join in saveSet and takes CRLF line ends as well: "a\r\nb\n" splits into a, b and an
// empty tail, which is dropped. Just one tail goes, so "a\n\n" gives a and an empty value.
QStringList ReportParamSets::splitStoredValues(const QString& stored) {
    QString text = stored;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Also true when no set is current, since currentIsGeneral is false then; saveSet and deleteSet
// therefore test currentId first.
bool ReportParamSets::canModifySet(bool withMessage) const {
    if (!currentIsGeneral() || m_user.isAdmin)
        return true;
    if (withMessage)
        getUserDialogs().Warning(QStringLiteral("Parameetrite komplekt '%1' on üldine.").arg(currentName()) +
                                     QStringLiteral("\r\nMuutmine ja kustutamine on keelatud!"),
                                 QStringLiteral("Viga"));
    return false;
}

// The name of a new set and, for an administrator, whether it is general
// and bound to the chart. A set that is not general is always bound.
bool ReportParamSets::askNewSet(QString& name, bool& general, bool& bound) const {
    UserDialogs& dialogs = getUserDialogs();
    const QString caption = QString::fromUtf8(SaveCaption);
    if (!dialogs.inputQuery({caption, QStringLiteral("Sisestage uuele parameetrite komplektile nimi")},
                            name) ||
        name.trimmed().isEmpty())
        return false;
    // These values stand for a user who is not an administrator, who is asked for the name alone.
    general = false;
    bound = true;
    if (!m_user.isAdmin)
        return true;
    DialogAnswer a = dialogs.askYesNoCancel(
        QStringLiteral("Salvestame uue parameetrite komplekti '%1' üldkasutatavana?").arg(name), caption,
        DialogAnswer::No);
    if (a == DialogAnswer::Cancel)
        return false;
    general = a == DialogAnswer::Yes;
    if (!general)
        return true;
    // Asked just for a general set. Both values go into one arg call, so a name that contains %2
    // is not itself filled in.
    a = dialogs.askYesNoCancel(
        QStringLiteral("Seome uue parameetrite komplekti '%1' kontoplaaniga %2?").arg(name, m_user.kplaanId),
        caption);
    if (a == DialogAnswer::Cancel)
        return false;
    bound = a == DialogAnswer::Yes;
    return true;
}

// Gives the id of the saved set, or nullopt when the user backs out or may not change the set. The
// values must hold no line breaks, as each is stored as one line.
std::optional<int> ReportParamSets::saveSet(bool asNew, const QStringList& values) {
    QString name;
    bool general = false;
    bool bound = true;
    if (asNew) {
        if (!askNewSet(name, general, bound))
            return std::nullopt;
    } else {
        if (!currentId() || !canModifySet(true))
            return std::nullopt;
        const QString text =
            QStringLiteral("Kirjutame %1parameetrite komplekti '%2' üle?")
                .arg(currentIsGeneral() ? QStringLiteral("üldise ") : QString(), currentName());
        if (!getUserDialogs().askOkCancel(text, QString::fromUtf8(SaveCaption)))
            return std::nullopt;
    }
    zq::db::QueryDataSet& q = *m_quAruMem;
    if (asNew) {
        q.append();
        // A general set that is bound gets NULL in FIR_KOOD and the user's KPLAAN_ID; a general
        // one that is not bound gets NULL in both.
        q.setValue(QStringLiteral("FIR_KOOD"), general ? QVariant() : nullWhenEmpty(m_user.firKood));
        q.setValue(QStringLiteral("KPLAAN_ID"), bound ? nullWhenEmpty(m_user.kplaanId) : QVariant());
    } else {
        q.edit();
    }
    try {
        // name is still empty when a set is overwritten, which leaves its stored name as it was.
        if (!name.trimmed().isEmpty())
            q.setValue(QStringLiteral("ARU_MEM_NIMI"), name);
        // The closing newline preserves an empty last value: a followed by an empty value is
        // stored as "a\n\n", and splitStoredValues gives both back.
        q.setValue(QStringLiteral("ARU_MEM_BIN"), QString(values.join(u'\n') + u'\n'));
        q.post();
    } catch (...) {
        // Takes the dataset out of its unfinished insert or edit before the error goes on to the
        // caller.
        q.cancel();
        throw;
    }
    return currentId();
}

bool ReportParamSets::deleteSet() {
    if (!currentId() || !canModifySet(true))
        return false;
    const QString text = QStringLiteral("Kustutame %1parameetrite komplekti '%2'?")
                             .arg(currentIsGeneral() ? QStringLiteral("üldise ") : QString(), currentName());
    if (!getUserDialogs().askOkCancel(text, QStringLiteral("Kinnita")))
        return false;
    // afterDelete commits, so true means that the deletion is already permanent.
    m_quAruMem->deleteRecord();
    return true;
}

} // namespace zq::ui
