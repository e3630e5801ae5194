// The descriptions a transaction type links to: their shown names, the
// choice of one (with the copy of a central one into the company), the
// removal of a link, the usage list and the menu groups.

#include "ledger/autopost/firmatehingud_data.h"

#include "core/db/query.h"
#include "core/db/transaction_scope.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

namespace zq::ledger {

using zq::db::DataSet;
using zq::util::_;

namespace {

// The name of a stored description by its id.
QString nameSql(TehLiikDescKind kind) {
    switch (kind) {
    case TehLiikDescKind::Konteering:
        return QStringLiteral("select KONTO_NIMI from KONTEERINGUD where KONT_ID = :ID");
    case TehLiikDescKind::Ekraanivorm:
        return QStringLiteral("select VORM_NIMI from EKRAANIVORMID where VORM_ID = :ID");
    case TehLiikDescKind::Trykivorm:
        // Print forms leave the switch here and take the return below it, which also gives the
        // function a result on each path.
        break;
    }
    return QStringLiteral("select VORM_NIMI from TRYKIVORMID where VORM_ID = :ID");
}

// The central row a copy takes: its name, class (forms) and content.
QString centralSql(TehLiikDescKind kind) {
    switch (kind) {
    case TehLiikDescKind::Konteering:
        // A posting description has no class, so a null integer fills that place. The three
        // statements then deliver name, class and content in the same order, which copyCentral
        // relies on when it reads columns 0, 1 and 2.
        return QStringLiteral("select KONTO_NIMI, cast(null as integer), KONT_SISU from KONTEERINGUD "
                              "where KONT_ID = :ID");
    case TehLiikDescKind::Ekraanivorm:
        return QStringLiteral(
            "select VORM_NIMI, DOK_KLASS, VORM_SISU from EKRAANIVORMID where VORM_ID = :ID");
    case TehLiikDescKind::Trykivorm:
        break;
    }
    return QStringLiteral("select VORM_NIMI, DOK_KLASS, VORM_SISU from TRYKIVORMID where VORM_ID = :ID");
}

// The parameter names are agreed with copyCentral: ID, NIMI and SISU occur in each statement,
// KLASS only in the two for forms.
QString insertSql(TehLiikDescKind kind) {
    switch (kind) {
    case TehLiikDescKind::Konteering:
        return QStringLiteral("insert into KONTEERINGUD (KONT_ID, KONTO_NIMI, KONT_SISU) values "
                              "(:ID, :NIMI, :SISU)");
    case TehLiikDescKind::Ekraanivorm:
        return QStringLiteral("insert into EKRAANIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI, VORM_SISU) values "
                              "(:ID, :KLASS, :NIMI, :SISU)");
    case TehLiikDescKind::Trykivorm:
        break;
    }
    return QStringLiteral("insert into TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI, VORM_SISU) values "
                          "(:ID, :KLASS, :NIMI, :SISU)");
}

} // namespace

// Kind and column names travel together, so setKirjeldus, korvalda and kasutuskohad can serve any
// of the links without knowing which one they were given.
DescColumns konteeringColumns() {
    return {TehLiikDescKind::Konteering, QStringLiteral("KONT_ID"), QStringLiteral("KONT_OMA"),
            QStringLiteral("KONTEERING_NIMI")};
}

DescColumns ekraanivormColumns() {
    return {TehLiikDescKind::Ekraanivorm, QStringLiteral("EKR_VORMI_ID"), QStringLiteral("EKR_OMA"),
            QStringLiteral("EKR_VORM_NIMI")};
}

DescColumns trykivormColumns(TrykivormKeel keel) {
    return {TehLiikDescKind::Trykivorm, trykivormIdField(keel), trykivormOmaField(keel),
            trykivormNimiField(keel)};
}

// Costs up to five lookups a row: the screen form, the posting description and the three
// print-form languages. A pair without a known store costs none.
void TFirmaTehingudData::calcTehNames(DataSet& ds) {
    for (const DescColumns& c : {ekraanivormColumns(), konteeringColumns()})
        ds.setValue(c.nimi, kirjelduseNimi(c.kind, ds.value(c.id), ds.value(c.oma)));
    calcExtraNames(ds);
}

// Touches only the print-form columns, so it also suits a dataset that has no posting or
// screen-form columns.
void TFirmaTehingudData::calcExtraNames(DataSet& ds) {
    for (TrykivormKeel k : kTrykivormKeeled)
        ds.setValue(trykivormNimiField(k),
                    trykivormiNimi(ds.value(trykivormIdField(k)), ds.value(trykivormOmaField(k))));
}

QString TFirmaTehingudData::kirjelduseNimi(TehLiikDescKind kind, const QVariant& id, const QVariant& oma) {
    // A null store becomes 0, which is neither 1 nor 2, so such a row gets its text before a
    // transaction is touched.
    const int store = oma.isNull() ? 0 : oma.toInt();
    if (store != int(DescStore::Central) && store != int(DescStore::Company))
        return _("Määramata");
    const bool central = store == int(DescStore::Central);
    const QString prefix = central ? _("Üldine: ") : _("Oma: ");
    // The statement is the same for both stores; the transaction alone decides which database is
    // asked.
    zq::db::Transaction& tr = central ? m_trYldDok : m_trFirDok;
    bool found = false;
    QString name;
    {
        zq::db::TransactionScope scope(tr);
        zq::db::Query q(tr, nameSql(kind));
        // A null id goes in as a null parameter. "= NULL" matches no row in SQL, so a pair with
        // store 2 but no id shows "Oma: TUNDMATU".
        q.setParam(QStringLiteral("ID"), id.isNull() ? QVariant() : QVariant(id.toInt()));
        q.open();
        found = q.next();
        if (found)
            name = q.value(0).toString().trimmed();
        q.close();
        scope.commit();
    }
    return prefix + (found ? name : _("TUNDMATU"));
}

// Works in two halves: the central row is read into local variables and that read is ended, then
// the copy is written and the links are moved in the company transaction.
std::optional<int> TFirmaTehingudData::copyCentral(TehLiikDescKind kind, int centralId) {
    QString nimi;
    QVariant klass;
    QVariant sisu;
    {
        zq::db::TransactionScope scope(m_trYldDok);
        zq::db::Query q(m_trYldDok, centralSql(kind));
        q.setParam(QStringLiteral("ID"), centralId);
        q.open();
        const bool found = q.next();
        if (found) {
            nimi = q.value(0).toString().trimmed();
            klass = q.value(1);
            sisu = q.value(2);
        }
        // The read is closed and committed before the found test, so it is not held open while the
        // error dialog waits for the user.
        q.close();
        scope.commit();
        if (!found) {
            zq::util::getUserDialogs().Error(kind == TehLiikDescKind::Konteering
                                                 ? _("Ei leia üldandmebaasist valitud konteeringut")
                                                 : _("Ei leia üldandmebaasist valitud vormi"),
                                             _("Viga"));
            return std::nullopt;
        }
    }
    // A screen form takes the class of the document type it is copied for.
    if (kind == TehLiikDescKind::Ekraanivorm)
        klass = dokKlass();
    // The insert and the relinking share this scope, and the insert comes first because the
    // relinked transaction types will point at the new id.
    zq::db::TransactionScope scope(m_trFirDok);
    // Screen forms and print forms draw their ids from one generator although they live in two
    // tables; posting descriptions have their own.
    const qint64 id = zq::db::generatorValue(m_trFirDok, kind == TehLiikDescKind::Konteering
                                                             ? QStringLiteral("KONT_ID_GEN")
                                                             : QStringLiteral("VORM_ID_GEN"));
    zq::db::Query insert(m_trFirDok, insertSql(kind));
    insert.setParam(QStringLiteral("ID"), id);
    // The insert for posting descriptions has no KLASS parameter, so it must not be set for that
    // kind.
    if (kind != TehLiikDescKind::Konteering)
        insert.setParam(QStringLiteral("KLASS"), klass);
    insert.setParam(QStringLiteral("NIMI"), nimi);
    insert.setParam(QStringLiteral("SISU"), sisu);
    insert.execute();
    // This transaction type is left out: it takes the copy in any case.
    const QString code = quFirTeh.value(QStringLiteral("TEH_LIIK_KOOD")).toString();
    // The other transaction types are moved to the copy only when this call returns more than
    // zero; otherwise they keep their central link.
    if (zq::maindata::FindLinkedTehLiigid(int(kind), centralId, code,
                                          _("Muudame seosed ka nendel tehinguliikidel?"),
                                          _("Üldine: ") + nimi, m_trFirDok, int(DescStore::Central)) > 0)
        zq::maindata::RelinkTehLiigid(int(kind), centralId, code, m_trFirDok, int(id));
    scope.commit();
    return int(id);
}

bool TFirmaTehingudData::setKirjeldus(DataSet& row, const DescColumns& columns, int chosenId, DescStore store,
                                      bool copyToOwn) {
    int id = chosenId;
    const bool copy = store == DescStore::Central && copyToOwn;
    // Copying comes before the row is touched, so a failed copy leaves both its values and its
    // state as they were. Example: central 57 copied as 1203 is stored as id 1203 with store 2;
    // without copyToOwn the row gets 57 and store 1.
    if (copy) {
        const std::optional<int> copied = copyCentral(columns.kind, chosenId);
        if (!copied)
            return false;
        id = *copied;
        store = DescStore::Company;
    }
    // A posting description or a screen form posts a row being inserted
    // too; a print form leaves such a row to the user.
    const bool started = columns.kind == TehLiikDescKind::Trykivorm
                             ? row.state() == zq::db::DataSetState::Browse
                             : row.state() != zq::db::DataSetState::Edit;
    // The state had to be read into started before this call, because edit() takes the row out of
    // Browse. A row that was already in Edit is not posted here, whatever the kind.
    if (row.state() == zq::db::DataSetState::Browse)
        row.edit();
    // Id and store are written as a pair before the post: kirjelduseNimi needs both, and an id
    // with the wrong store would name a different description.
    row.setValue(columns.id, id);
    row.setValue(columns.oma, int(store));
    if (started)
        row.post();
    // Makes the copy permanent at once, with whatever else has been posted in trFirDok, so a later
    // rollback() no longer undoes it. A print-form link in a row still being edited is not posted
    // yet and so not part of this commit. Retaining keeps the transaction usable for the open
    // datasets.
    if (copy && m_trFirDok.isActive())
        m_trFirDok.commitRetaining();
    return true;
}

void TFirmaTehingudData::korvalda(DataSet& row, const DescColumns& columns) {
    // Without a link there is nothing to remove, so the row is not put into edit and no needless
    // post runs.
    if (row.value(columns.id).isNull())
        return;
    // Only an edit begun here is posted here; a row the user is already editing stays open, for
    // each kind of description.
    const bool started = !row.isEditing();
    if (started)
        row.edit();
    // Both columns are emptied, since a store left behind without an id would show as "TUNDMATU"
    // instead of "Määramata".
    row.setValue(columns.id, QVariant());
    row.setValue(columns.oma, QVariant());
    if (started)
        row.post();
}

void TFirmaTehingudData::kasutuskohad(const DescColumns& columns) {
    if (!quFirTeh.isActive() || quFirTeh.isEmpty())
        return;
    const QVariant id = quFirTeh.value(columns.id);
    // Zero and negative ids count as no link, like null.
    if (id.isNull() || id.toInt() <= 0)
        return;
    const QVariant oma = quFirTeh.value(columns.oma);
    // The same search as in copyCentral, but with no transaction type left out and no question to
    // ask. Its result is ignored, so no relinking follows.
    zq::maindata::FindLinkedTehLiigid(int(columns.kind), id.toInt(), {}, {},
                                      quFirTeh.value(columns.nimi).toString(), m_trFirDok,
                                      oma.isNull() ? 0 : oma.toInt());
}

void TFirmaTehingudData::menyyGruppMuuda() {
    // An empty list has no row to edit, so a new one is begun instead. An edit already running is
    // simply continued.
    if (quMenyyGrupid.isEmpty())
        quMenyyGrupid.append();
    else if (!quMenyyGrupid.isEditing())
        quMenyyGrupid.edit();
}

void TFirmaTehingudData::menyyGruppUus() {
    quMenyyGrupid.append();
}

void TFirmaTehingudData::menyyGruppDone(bool ok) {
    // When nothing is being edited both conditions fail, so calling this twice, or without a prior
    // edit, does nothing.
    if (ok && quMenyyGrupid.isEditing())
        quMenyyGrupid.post();
    else if (quMenyyGrupid.isEditing())
        quMenyyGrupid.cancel();
}

} // namespace zq::ledger
