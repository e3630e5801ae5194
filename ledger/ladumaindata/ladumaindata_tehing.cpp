// Transaction processes: the templates of a sale or purchase process with
// their steps, the running transactions that tie one deal's documents
// together, the payment-term states, and the operations that the document
// window and the new-transaction dialog use to take the next step.
#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/db/update_sql.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/dataset_helpers.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::ledger {

using zq::db::DataSet;
using zq::db::Field;
using zq::db::QueryDataSet;
using zq::util::_;

using zq::ledger::datasets::setLabels;

namespace {

// A name the dataset lacks is passed over, so a changed column list does not raise an error here.
void setVisible(DataSet& ds, std::initializer_list<const char*> names, bool visible) {
    for (const char* name : names)
        if (Field* f = ds.findField(QString::fromLatin1(name)))
            f->setVisible(visible);
}

// Only switches the requirement on; nothing here takes it off again.
void require(DataSet& ds, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (Field* f = ds.findField(QString::fromLatin1(name)))
            f->setRequired(true);
}

// The number is drawn when the row is created, not when it is posted, so a new row has its key
// before it is saved.
void useGenerator(QueryDataSet& ds, const char* field, const char* generator) {
    ds.setGeneratorField(
        {QString::fromLatin1(field), QString::fromLatin1(generator), 1, zq::db::GeneratorApply::OnNewRecord});
}

QString trimmed(const QVariant& v) {
    return v.isNull() ? QString() : v.toString().trimmed();
}

// The step that follows the type: one past the lowest step that allows it,
// the first step when none does. Steps are read by their number, so a type
// that lies in several steps always answers the same way.
const char* const kJargmineTehLiikSql =
    "SELECT R.LUBATUD_TEH_LIIK AS TEH_LIIK_KOOD, "
    "(SELECT FIRST 1 L.TEH_LIIK_NIMI FROM TEH_LIIK L WHERE L.TEH_LIIK_KOOD = R.LUBATUD_TEH_LIIK) "
    "AS TEH_LIIK_NIMI, R.TEL_SEIS_NIMI, R.VASTU_DOK, R.TEHING_T_REA_NUM "
    "FROM TEHING_T_READ R WHERE R.TEHING_T_ID = :TEHING_T_ID AND R.TEHING_T_REA_NUM = "
    "COALESCE((SELECT MIN(P.TEHING_T_REA_NUM) FROM TEHING_T_READ P WHERE P.TEHING_T_ID = :TEHING_T_ID "
    "AND P.LUBATUD_TEH_LIIK = :TEH_LIIK_KOOD), 0) + 1 "
    "ORDER BY R.TEHING_T_READ_ID";

// The live documents of a transaction before a step: side 0 (the step's
// reverse flag equals the given one) first, then the latest step first.
const char* const kViimaneSamaPooleDokSql =
    "SELECT H.L_DOK_HEAD_ID, R.TEHING_T_REA_NUM, "
    "CASE WHEN COALESCE(R.VASTU_DOK, 0) = :VASTU_DOK THEN 0 ELSE 1 END AS POOL, T.PART_ID, T.PART_KOHT_ID "
    "FROM L_DOK_HEAD H JOIN TEHING T ON T.TEHING_ID = H.TEHING_ID "
    "JOIN TEHING_T TT ON TT.TEHING_T_ID = T.TEHING_T_ID "
    "JOIN TEHING_T_READ R ON R.TEHING_T_ID = TT.TEHING_T_ID AND R.LUBATUD_TEH_LIIK = H.TEH_LIIK_KOOD "
    "WHERE H.TEHING_ID = :TEHING_ID AND H.STATE IN (0, 3, 5) AND R.TEHING_T_REA_NUM < :CURRENT_REA_NUM "
    "ORDER BY 3, 2 DESC, 1 DESC";

// A new template serves neither sales nor purchases until it is told to.
void tehingTDefaults(DataSet& ds) {
    // The zeros are needed because GetFirstTehingTId compares both flags by equality: a NULL would
    // match neither 0 nor 1, and the template would never be found.
    ds.fieldByName(QStringLiteral("MYYK")).setAsInteger(0);
    ds.fieldByName(QStringLiteral("OST")).setAsInteger(0);
}

} // namespace

// --- the datasets ---------------------------------------------------------------

void TdmLaduMainData::SetupTehingT(QueryDataSet& ds) {
    // Prepares the dataset without opening it. Everything is hung on its handlers, so a caller
    // that needs its own afterOpen has to call the one set here as well, as createTehingDatasets
    // does.
    ds.setUpdateSql(zq::db::tableUpdateSql(
        QStringLiteral("TEHING_T"), QStringLiteral("TEHING_T_ID;NIMI;OST;MYYK;NIMI_2_KEELES;NIMI_3_KEELES"),
        QStringLiteral("TEHING_T_ID")));
    useGenerator(ds, "TEHING_T_ID", "GEN_TEHING_T_ID");
    ds.afterOpen = [](DataSet& d) {
        setLabels(d, {{"TEHING_T_ID", "ID"},
                      {"NIMI", "Nimi"},
                      {"OST", "Ost"},
                      {"MYYK", "Müük"},
                      {"NIMI_2_KEELES", "Teises keeles"},
                      {"NIMI_3_KEELES", "Kolmandas keeles"}});
        require(d, {"NIMI"});
    };
    ds.onNewRecord = [](DataSet& d) { tehingTDefaults(d); };
}

// The handlers keep the addresses of term and ds, so the data source has to live as long as the
// steps do.
void TdmLaduMainData::SetupTehingTRead(QueryDataSet& ds, zq::db::DataSource& term) {
    ds.setUpdateSql(zq::db::tableUpdateSql(
        QStringLiteral("TEHING_T_READ"),
        QStringLiteral(
            "TEHING_T_READ_ID;TEHING_T_ID;TEHING_T_REA_NUM;OSAMAKSE_PROTSENT;NIMETUS;NIMETUS_2;"
            "NIMETUS_3;LUBATUD_TEH_LIIK;KAS_ETTEMAKS;TEL_SEIS_NIMI;TEHINGUT_ALGATAV_DOK;VASTU_DOK"),
        QStringLiteral("TEHING_T_READ_ID")));
    useGenerator(ds, "TEHING_T_READ_ID", "GEN_TEHING_T_READ_ID");
    // Supplies :TEHING_T_ID of the steps' query from the template's current row;
    // quTehingTAfterOpen opens the steps without setting it.
    ds.setMasterSource(&term);
    ds.afterOpen = [this](DataSet& d) {
        setLabels(d, {{"TEHING_T_REA_NUM", "Nr"},
                      {"OSAMAKSE_PROTSENT", "% arve summast"},
                      {"NIMETUS", "Nimetus"},
                      {"NIMETUS_2", "Nimetus 2"},
                      {"NIMETUS_3", "Nimetus 3"},
                      {"LUBATUD_TEH_LIIK", "TehLiik"},
                      {"TEL_SEIS_NIMI", "Seisundi nimi"},
                      {"TEHINGUT_ALGATAV_DOK", "Tehingut algatav dok"},
                      {"VASTU_DOK", "Vastu dok"}});
        setVisible(d, {"TEHING_T_READ_ID", "TEHING_T_ID", "KAS_ETTEMAKS"}, false);
        require(d, {"TEHING_T_ID", "TEHING_T_REA_NUM", "TEHING_T_READ_ID"});
        if (Field* f = d.findField(QStringLiteral("OSAMAKSE_PROTSENT")))
            f->onSetText = [this](Field& field, const QString& text) { OnNumericFieldSetText(field, text); };
        // A type is typed by its code.
        if (Field* f = d.findField(QStringLiteral("LUBATUD_TEH_LIIK")))
            f->onSetText = [](Field& field, const QString& text) {
                // " abc " is stored as "ABC". Blank input becomes NULL instead of an empty string,
                // so the step then allows no type.
                const QString code = text.trimmed().toUpper();
                if (code.isEmpty())
                    field.clear();
                else
                    field.setAsString(code);
            };
    };
    // A step never refers to an unsaved template.
    const DataSet::Handler postTerm = [this](DataSet& d) { PostMasterBeforeDetailChange(d); };
    // All three ways of changing a step go through the same handler, so a new template row is
    // posted before a step takes its id.
    ds.beforeInsert = postTerm;
    ds.beforeEdit = postTerm;
    ds.beforeDelete = postTerm;
    zq::db::DataSource* master = &term;
    QueryDataSet* rows = &ds;
    ds.onNewRecord = [master, rows](DataSet& d) {
        // Without a dataset behind the source the id stays NULL. The number then falls back to 1,
        // and the required TEHING_T_ID still has to be filled.
        const QVariant termId =
            master->dataSet() ? master->dataSet()->value(QStringLiteral("TEHING_T_ID")) : QVariant();
        d.fieldByName(QStringLiteral("TEHING_T_ID")).setValue(termId);
        // The template's steps are written: the next number follows the highest.
        int next = 1;
        // Counted in the steps' own transaction, so rows posted there but not yet committed are
        // included. Steps 1, 2 and 4 give 5: a gap is not filled. Numbering matters, because the
        // next-step query looks for exactly one more than the current number and offers nothing
        // across a gap.
        if (rows->transaction() && !termId.isNull())
            next = zq::db::selectValue(*rows->transaction(),
                                       QStringLiteral("select coalesce(max(TEHING_T_REA_NUM), 0) + 1 from "
                                                      "TEHING_T_READ where TEHING_T_ID = :ID"),
                                       {{QStringLiteral("ID"), termId}})
                       .toInt();
        d.fieldByName(QStringLiteral("TEHING_T_REA_NUM")).setAsInteger(next);
        d.fieldByName(QStringLiteral("KAS_ETTEMAKS")).setAsInteger(0);
    };
    ds.beforePost = [](DataSet& d) {
        // An empty percentage passes. 0 and 100 are both allowed; -0.5 or 100.01 raises the error,
        // which stops the post.
        const QVariant p = d.value(QStringLiteral("OSAMAKSE_PROTSENT"));
        if (!p.isNull()) {
            const double v = p.toDouble();
            if (v < 0 || v > 100)
                throw zq::util::EZQError(_("Osamakse protsent peab olema vahemikus 0 kuni 100"));
        }
    };
}

// The order matters: the template is set up first, then its data source, and only then the steps
// that hang on that source.
void TdmLaduMainData::createTehingDatasets() {
    QueryDataSet& tehingT =
        newDataSet(m_quTehingT, QStringLiteral("SELECT * FROM TEHING_T ORDER BY TEHING_T_ID"));
    tehingT.setObjectName(QStringLiteral("quTehingT"));
    SetupTehingT(tehingT);
    // SetupTehingT's handler is copied before it is replaced, because the new one has to run it
    // for the labels and the required name, and only then opens the steps.
    const DataSet::Handler afterOpen = tehingT.afterOpen;
    tehingT.beforeOpen = [this](DataSet& d) { quTehingTBeforeOpen(d); };
    tehingT.afterOpen = [this, afterOpen](DataSet& d) {
        afterOpen(d);
        quTehingTAfterOpen(d);
    };
    tehingT.beforeClose = [this](DataSet& d) { quTehingTBeforeClose(d); };
    newDataSource(m_dsTehingT, tehingT);

    // The steps follow the template only while the company works with
    // processes: they are opened by the template, not with the company.
    m_quTehingTRead = std::make_unique<QueryDataSet>();
    m_quTehingTRead->setObjectName(QStringLiteral("quTehingTRead"));
    m_quTehingTRead->setSql(QStringLiteral("SELECT * FROM TEHING_T_READ WHERE TEHING_T_ID = :TEHING_T_ID "
                                           "ORDER BY TEHING_T_REA_NUM"));
    SetupTehingTRead(*m_quTehingTRead, *m_dsTehingT);

    // Holds a single transaction, chosen by its id, so TEHING_ID has to be set before opening.
    QueryDataSet& tehing = newDataSet(
        m_quLaoTehing, QStringLiteral("SELECT TEHING_ID, SEISUND, PART_ID, TEHING_T_ID, "
                                      "TEHING_LOPETATUD, PART_KOHT_ID, ALUS_TELL_TEG_NR FROM TEHING "
                                      "WHERE TEHING_ID = :TEHING_ID"));
    tehing.setObjectName(QStringLiteral("quLaoTehing"));
    tehing.setUpdateSql(zq::db::tableUpdateSql(
        QStringLiteral("TEHING"),
        QStringLiteral(
            "TEHING_ID;SEISUND;PART_ID;TEHING_T_ID;TEHING_LOPETATUD;PART_KOHT_ID;ALUS_TELL_TEG_NR"),
        QStringLiteral("TEHING_ID")));
    useGenerator(tehing, "TEHING_ID", "GEN_TEHING_ID");
    tehing.afterOpen = [this](DataSet& d) {
        setLabels(d, {{"SEISUND", "Seisund"}, {"TEHING_LOPETATUD", "Lõpetatud"}});
        require(d, {"TEHING_ID", "PART_ID"});
        if (Field* f = d.findField(QStringLiteral("TEHING_T_ID")))
            f->onSetText = [this](Field& field, const QString& text) { OnSetInputTextCheck(field, text); };
    };
    tehing.onNewRecord = [](DataSet& d) {
        // A new transaction starts as unfinished; 0 is written so that the column is not left
        // NULL.
        d.fieldByName(QStringLiteral("TEHING_LOPETATUD")).setAsInteger(0);
    };

    // The list is MAKSE_T_SEISUNDID alone while the parameter is 0. With 1 the state names of the
    // template steps are added, each name once, empty and NULL ones left out. Those added rows all
    // carry id 1, so they can be told apart only by name. The CAST gives the parameter a type,
    // which a bare parameter compared with a constant lacks.
    QueryDataSet& seisund = newDataSet(
        m_quMakseTSeisund,
        QStringLiteral("SELECT SEISUND_ID, SEISUND_NIMI FROM MAKSE_T_SEISUNDID "
                       "UNION ALL SELECT DISTINCT 1, TEL_SEIS_NIMI FROM TEHING_T_READ "
                       "WHERE CAST(:TEHING_T_READ_LUBATUD AS INTEGER) = 1 AND TEL_SEIS_NIMI <> ''"));
    seisund.setObjectName(QStringLiteral("quMakseTSeisund"));
    // Given a value right away, so the dataset can be opened without the caller knowing of the
    // parameter.
    seisund.setParam(QStringLiteral("TEHING_T_READ_LUBATUD"), 0);
    seisund.setUpdateSql(zq::db::tableUpdateSql(QStringLiteral("MAKSE_T_SEISUNDID"),
                                                QStringLiteral("SEISUND_ID;SEISUND_NIMI"),
                                                QStringLiteral("SEISUND_ID")));
    useGenerator(seisund, "SEISUND_ID", "GEN_MAKSE_T_SEISUNDID_ID");
    seisund.afterOpen = [](DataSet& d) {
        setLabels(d, {{"SEISUND_NIMI", "Seisundi nimi"}});
        setVisible(d, {"SEISUND_ID"}, false);
        require(d, {"SEISUND_NIMI"});
    };

    // A pure look-up without update statements. ChooseNextTehLiik sets both parameters and opens
    // it for each question.
    QueryDataSet& jargmine = newDataSet(m_qTehingTJargmineTehLiik, QString::fromLatin1(kJargmineTehLiikSql));
    jargmine.setObjectName(QStringLiteral("qTehingTJargmineTehLiik"));
    jargmine.afterOpen = [](DataSet& d) {
        setLabels(d, {{"TEH_LIIK_KOOD", "Tehinguliik"},
                      {"TEH_LIIK_NIMI", "Tehinguliik nimi"},
                      {"TEL_SEIS_NIMI", "Seisundi nimi"},
                      {"TEHING_T_REA_NUM", "Nr"}});
        // Hidden from the user but still fetched, because ChooseNextTehLiik hands the flag to its
        // caller.
        setVisible(d, {"VASTU_DOK"}, false);
    };
}

// A transaction given by the caller is kept; the base-data one is only the fallback.
void TdmLaduMainData::quTehingTBeforeOpen(DataSet& ds) {
    auto* q = dynamic_cast<QueryDataSet*>(&ds);
    if (q && !q->transaction())
        q->setTransaction(&trBaasAndmed());
}

void TdmLaduMainData::quTehingTAfterOpen(DataSet& ds) {
    // Without processes the steps stay closed, and code that reads them has to allow for that.
    if (!m_dm.MakseTEttemTehing())
        return;
    auto* q = dynamic_cast<QueryDataSet*>(&ds);
    // The steps are closed before they get another transaction. They share the template's, so they
    // see a template that is written there but not committed.
    m_quTehingTRead->close();
    m_quTehingTRead->setTransaction(q ? q->transaction() : &trBaasAndmed());
    m_quTehingTRead->open();
}

void TdmLaduMainData::quTehingTBeforeClose(DataSet&) {
    // The details go before their master, so they never stay open on a template that is gone.
    m_quTehingTRead->close();
}

void TdmLaduMainData::quTehingTNewRecord(DataSet& ds) {
    tehingTDefaults(ds);
}

// --- the next step of a process ---------------------------------------------------

QString TdmLaduMainData::ChooseNextTehLiik(int tehingTId, const QString& tehLiikKood, int* reaNum,
                                           int* vastuDok, QString* seisNimi) {
    // Lets the user pick among the types of the step after tehLiikKood and returns the picked
    // code. If steps 1 to 4 allow A, B, A and C, type A stands for its lowest step, 1, and B is
    // offered; B leads to step 3. A type found in no step counts as 0, so step 1 is offered. When
    // nothing is chosen the result is empty and the three output arguments keep their old values.
    QueryDataSet& q = *m_qTehingTJargmineTehLiik;
    // Closed first, so that opening runs the statement with the new parameters instead of keeping
    // the rows of the last question.
    q.close();
    if (!q.transaction())
        q.setTransaction(&trBaasAndmed());
    q.setParam(QStringLiteral("TEHING_T_ID"), tehingTId);
    q.setParam(QStringLiteral("TEH_LIIK_KOOD"), tehLiikKood);
    // Closes the look-up on each way out, also when the hook throws. The returned text is read
    // before this runs, so the row is still there at that point.
    struct Closer {
        QueryDataSet& q;
        ~Closer() { q.close(); }
    } closer{q};
    q.open();
    const QString key = QStringLiteral("TEH_LIIK_KOOD");
    std::optional<QVariant> chosen;
    // Without a hook, or with no following step, there is nothing to ask and the result is empty.
    if (LihtValikHook && !q.isEmpty())
        chosen = LihtValikHook(q, _("Tehinguliigi valik"), key, QStringLiteral("TEH_LIIK_NIMI"), QVariant());
    // The list may stand on another row after the choice, so the cursor is put on the chosen one;
    // the values below are read from the current row.
    if (!chosen || !q.locate(key, *chosen))
        return {};
    if (seisNimi) {
        // A step without a state name gives "UUS", so a caller that asks for the name does not get
        // an empty one.
        const QString nimi = trimmed(q.value(QStringLiteral("TEL_SEIS_NIMI")));
        *seisNimi = nimi.isEmpty() ? QStringLiteral("UUS") : nimi;
    }
    if (vastuDok)
        *vastuDok = q.value(QStringLiteral("VASTU_DOK")).toInt();
    if (reaNum)
        *reaNum = q.value(QStringLiteral("TEHING_T_REA_NUM")).toInt();
    return trimmed(q.value(key));
}

// vastuDok carries the wanted side in and the outcome out: 0 when the document lies on that side,
// 1 when only the other side had one. The result is the document's id, or 0 when there is none.
// Take steps 1, 2 and 3 with flags 0, 1 and 0, a document at each, and reaNum 4: asking for 1
// gives step 2's document although step 3 is later, asking for 0 gives step 3's.
int TdmLaduMainData::FindViimaneSamaPooleDok(int tehingId, int& vastuDok, int reaNum, int* partId,
                                             int* partKohtId) {
    zq::db::Transaction& tr = trBaasAndmed();
    zq::db::TransactionScope scope(tr);
    zq::db::Query q(tr, QString::fromLatin1(kViimaneSamaPooleDokSql));
    q.setParam(QStringLiteral("TEHING_ID"), tehingId);
    q.setParam(QStringLiteral("VASTU_DOK"), vastuDok);
    q.setParam(QStringLiteral("CURRENT_REA_NUM"), reaNum);
    q.open();
    int headId = 0, pool = 0, part = 0, koht = 0;
    // Only the first row is needed, since the statement sorts the best match to the top. A
    // document whose type lies in several earlier steps comes once for each, and its highest step
    // ranks it.
    if (q.next()) {
        headId = q.value(0).toInt();
        pool = q.value(2).toInt();
        part = q.value(3).toInt();
        koht = q.value(4).toInt();
    }
    q.close();
    scope.commit();
    // Written only after the query has used the incoming value. It is also 0 when no document was
    // found, so the caller has to test the returned id first.
    vastuDok = pool;
    if (partId)
        *partId = part;
    if (partKohtId)
        *partKohtId = koht;
    return headId;
}

bool TdmLaduMainData::IsDokMakstud(int lDokHeadId) {
    // Counts the rows that still have an amount to cover, in the column that goes with their
    // RES_OPT. One such row makes the answer false; a document with no rows in RES_VOLAD counts as
    // paid.
    qint64 open = 0;
    zq::maindata::TdmMainData::ExecSqlStatement(
        QStringLiteral("SELECT COUNT(*) FROM RES_VOLAD WHERE ALUSDOK_ID = :ID AND ALUSDOK_LIIK = 2 AND "
                       "((RES_OPT = 2 AND KATMATA <> 0) OR (RES_OPT = 6 AND ETTEM_OOTUS_KATMATA <> 0))"),
        m_dm.GetFirmaBaas(), &open, nullptr, {{QStringLiteral("ID"), lDokHeadId}});
    return open == 0;
}

// --- the types' descriptions ---------------------------------------------------------

QString TdmLaduMainData::GetDokTyypKood(const QString& tehLiikKood, int dokKlass) {
    // An empty result covers another class, a look-up that is not set and an unknown type alike;
    // the caller cannot tell them apart.
    if ((dokKlass != 1 && dokKlass != 2) || !TehLiikDescLookup)
        return {};
    const std::optional<TTehLiikDesc> desc = TehLiikDescLookup(tehLiikKood.trimmed(), dokKlass);
    return desc ? desc->DOK_TYYP_KOOD : QString();
}

QString TdmLaduMainData::GetIstatTehLiikKood(const QString& tehLiikKood, int dokKlass) {
    // Narrower than GetDokTyypKood: class 1 is refused as well, and the code is given only when
    // the type is marked as an Intrastat transaction.
    if (dokKlass != 2 || !TehLiikDescLookup)
        return {};
    const std::optional<TTehLiikDesc> desc = TehLiikDescLookup(tehLiikKood.trimmed(), dokKlass);
    return desc && desc->ON_INTRASTAT_TEHING ? desc->ISTAT_TEH_LIIK_KOOD : QString();
}

// --- the new-transaction dialog's look-ups ------------------------------------------

int TdmLaduMainData::GetFirstTehingTId(bool myyk, bool ost) {
    // Both flags have to match exactly: asking for sales only skips a template that serves sales
    // and purchases. The id stays 0 when nothing matches.
    qint64 id = 0;
    zq::maindata::TdmMainData::ExecSqlStatement(
        QStringLiteral("SELECT FIRST 1 TEHING_T_ID FROM TEHING_T WHERE MYYK = :MYYK AND OST = :OST"),
        m_dm.GetFirmaBaas(), &id, nullptr,
        {{QStringLiteral("MYYK"), myyk ? 1 : 0}, {QStringLiteral("OST"), ost ? 1 : 0}});
    return static_cast<int>(id);
}

QString TdmLaduMainData::GetTehingTNimi(int tehingTId) {
    zq::db::Transaction& tr = trBaasAndmed();
    zq::db::TransactionScope scope(tr);
    zq::db::Query q(tr, QStringLiteral("SELECT NIMI FROM TEHING_T WHERE TEHING_T_ID = :TEHING_T_ID"));
    q.setParam(QStringLiteral("TEHING_T_ID"), tehingTId);
    q.open();
    // An unknown template and one with a blank name both give an empty text.
    const QString nimi = q.next() ? trimmed(q.value(0)) : QString();
    q.close();
    scope.commit();
    return nimi;
}

QString TdmLaduMainData::GetEsimeneTehLiik(int tehingTId) {
    zq::db::Transaction& tr = trBaasAndmed();
    zq::db::TransactionScope scope(tr);
    // The starting step is the lowest-numbered one marked TEHINGUT_ALGATAV_DOK, which need not be
    // step 1: if only steps 2 and 4 are marked, step 2's type is given.
    zq::db::Query q(tr,
                    QStringLiteral("SELECT NIMETUS, LUBATUD_TEH_LIIK, TEHING_T_REA_NUM FROM TEHING_T_READ "
                                   "WHERE TEHING_T_ID = :TEHING_T_ID AND TEHINGUT_ALGATAV_DOK = 1 "
                                   "ORDER BY TEHING_T_REA_NUM"));
    q.setParam(QStringLiteral("TEHING_T_ID"), tehingTId);
    q.open();
    // Only that first marked step is looked at. If it has no type the result is empty, even when a
    // later marked step has one.
    const QString kood = q.next() ? trimmed(q.value(1)) : QString();
    q.close();
    scope.commit();
    return kood;
}

} // namespace zq::ledger
