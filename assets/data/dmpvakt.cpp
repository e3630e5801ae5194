/*
 * Keeps one fixed-asset act, a head with its rows, through its life: New or Open, Edit, row
 * changes, then Save or Cancel. Changes stay in memory until Save, which checks them and writes
 * the asset, head, components and rows in that order, each needing the id made before it. What a
 * row stores depends on the act's kind. The work runs on the act's own transaction, unless m_kanne
 * posts an entry on saving; then it takes over the writing. Deletion of acts and saved rows is a
 * time stamp, which can be cleared again.
 */
#include "assets/data/dmpvakt.h"

#include "assets/data/dmpohivarad.h"
#include "assets/data/pvaktiaken.h"
#include "assets/data/pvaktkanne.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"

#include <algorithm>

namespace zq::assets {

using zq::util::_;

namespace {

using zq::util::EZQError;

// The trimmed text is what gets stored, so " A1 " is written as "A1".
QVariant nullIfEmpty(const QString& text) {
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed());
}
// In memory 0 means that no record is referred to; the database wants null for that. Negative ids
// are treated the same way.
QVariant nullIfZero(int id) {
    return id > 0 ? QVariant(id) : QVariant();
}
// A default QDateTime is invalid, so clearing a deletion time in memory clears the mark in the
// database.
QVariant nullIfInvalid(const QDateTime& t) {
    return t.isValid() ? QVariant(t) : QVariant();
}

// The order fixes the positions in load, where these columns start at 8; AMORT, at index 8 in this
// list, is read from position 16. It is also the list an Arvele act writes.
const QStringList kAllAmounts = {
    QStringLiteral("SOETUSMAKSUMUS"),
    QStringLiteral("JAAKVAARTUS"),
    QStringLiteral("JAAKVAARTUS_RESURSIS"),
    QStringLiteral("TURUVAARTUS"),
    QStringLiteral("KOGURESURSS"),
    QStringLiteral("EELDATAV_JAAK_VAARTUS"),
    QStringLiteral("AMORDI_MAAR"),
    QStringLiteral("KASULIK_ELUIGA"),
    QStringLiteral("AMORT"),
    QStringLiteral("AMORT_RESURSIS"),
    QStringLiteral("AMORT_RESURSIS_TEG"),
};

} // namespace

// The act has its own transaction, apart from the card's trPohiVarad. With no-wait, a row locked
// by another transaction fails the statement at once instead of blocking the user.
TdmPvAkt::TdmPvAkt(TdmPohiVarad& pohiVarad, TPvAllkontoValija* allkontoValija)
    : m_pohiVarad(pohiVarad)
    , m_trTrans(std::make_unique<zq::db::Transaction>(pohiVarad.mainData().GetFirmaBaas(),
                                                      zq::db::TransactionOptions::readCommittedNoWait()))
    , m_allkontoValija(allkontoValija) {}

// Defined here, where Query and Transaction are complete types, which the unique_ptr members need
// in order to delete them.
TdmPvAkt::~TdmPvAkt() = default;

// Decides what writeRow stores. A value in row.values outside the kind's list stays in memory and
// is silently not written. Kinds that give an empty list still write their rows, with the
// component, project, contract and deletion mark. The lists are static, so the reference returned
// stays valid.
const QStringList& TdmPvAkt::writtenColumns(PvAktiLiik liik) {
    static const QStringList none;
    static const QStringList revaluation = {
        QStringLiteral("JAAKVAARTUS"),           QStringLiteral("JAAKVAARTUS_RESURSIS"),
        QStringLiteral("TURUVAARTUS"),           QStringLiteral("KOGURESURSS"),
        QStringLiteral("EELDATAV_JAAK_VAARTUS"), QStringLiteral("AMORDI_MAAR"),
        QStringLiteral("KASULIK_ELUIGA")};
    static const QStringList depreciation = {QStringLiteral("AMORT"), QStringLiteral("AMORT_RESURSIS"),
                                             QStringLiteral("AMORT_RESURSIS_TEG")};
    switch (liik) {
    case PvAktiLiik::Arvele:
        return kAllAmounts;
    case PvAktiLiik::Umberhindlus:
        return revaluation;
    case PvAktiLiik::Amort:
        return depreciation;
    default:
        return none;
    }
}

// Deleted is worked out from the head's time stamp, not kept in m_state. A deleted act that was
// just opened has m_state Saved and reports Deleted here, so code that must refuse deleted acts
// has to ask this function.
TPvAktState TdmPvAkt::GetState() const {
    if (m_state == TPvAktState::Closed)
        return m_state;
    return m_head.deleted.isValid() ? TPvAktState::Deleted : m_state;
}

// Starts from an empty head, so nothing of the previous act is left, its id included. Nothing is
// written yet.
void TdmPvAkt::New(PvAktiLiik liik, int pvId) {
    m_head = {};
    m_head.liik = liik;
    m_head.pvId = pvId;
    m_head.dokKuup = QDate::currentDate();
    // Needs dokKuup set first, since the base currency is asked for that date.
    m_head.pvalKood = zq::maindata::TCurrency::GetBaasValuuta(m_head.dokKuup);
    // Takes the main module's default for the kind, without the warning. If it is empty, check
    // refuses the act until a type is given.
    m_head.tehLiikKood = m_pohiVarad.GetAktiTehLiik(int(liik), false);
    // An acquisition without an asset creates the asset as well, so it concerns the whole of it.
    m_head.koguPohivara = liik == PvAktiLiik::Arvele && pvId == 0;
    m_rows.clear();
    m_state = TPvAktState::New;
}

// The reference points into the m_rows vector. Adding or erasing another row may invalidate it, so
// use it before doing either.
TPvAktRida& TdmPvAkt::addRow() {
    if (m_state != TPvAktState::New && m_state != TPvAktState::Editing)
        throw EZQError(_("Salvestatud akti ei saa muuta: alusta muutmist"));
    m_rows.emplace_back();
    return m_rows.back();
}

void TdmPvAkt::Open(int aktId) {
    load(aktId);
    m_state = TPvAktState::Saved;
}

// Asks GetState rather than m_state, so an act marked deleted has to be restored before it can be
// edited.
void TdmPvAkt::Edit() {
    if (GetState() != TPvAktState::Saved)
        throw EZQError(_("Akti saab muuta ainult salvestatud ja kehtivana"));
    m_state = TPvAktState::Editing;
}

// An edited act is read again from the database. A new act has nothing to go back to and is
// closed. In other states nothing happens.
void TdmPvAkt::Cancel() {
    if (m_state == TPvAktState::Editing)
        Open(m_head.id);
    else if (m_state == TPvAktState::New)
        m_state = TPvAktState::Closed;
}

void TdmPvAkt::SetRowDeleted(int index, bool deleted) {
    if (m_state != TPvAktState::New && m_state != TPvAktState::Editing)
        throw EZQError(_("Salvestatud akti ei saa muuta: alusta muutmist"));
    TPvAktRida& row = m_rows.at(size_t(index));
    // A row without an id was never stored, so it is dropped from memory at once. The rows after
    // it move down by one, and indexes held by the caller change with them.
    if (row.id == 0) {
        if (deleted)
            m_rows.erase(m_rows.begin() + index);
        return;
    }
    if (m_head.liik == PvAktiLiik::Arvele && row.pvKompId > 0 && deleted)
        throw EZQError(_("Olemasoleva põhivarakomponendi soetuse rida ei saa kustutada!"));
    // Only the mark in memory changes; the next Save writes it. A row that was marked before and
    // is restored now gets a null in DELETED.
    row.deleted = deleted ? QDateTime::currentDateTime() : QDateTime();
}

// Tells the caller what deleting this row would mean, without doing it. For a depreciation row
// with id 15 and component 7 the answer is Margi, or Taasta when it is already marked; the same
// row before its first save gives Eemalda.
TPvReaKustutus TdmPvAkt::RowDeletion(int index) const {
    const TPvAktRida& row = m_rows.at(size_t(index));
    if (m_head.liik == PvAktiLiik::Arvele && row.pvKompId > 0)
        return TPvReaKustutus::Keeld;
    // A row read with the act existed before this edit: it stays, marked.
    if (row.id > 0 && row.pvKompId > 0)
        return row.deleted.isValid() ? TPvReaKustutus::Taasta : TPvReaKustutus::Margi;
    return TPvReaKustutus::Eemalda;
}

QString TdmPvAkt::RowDeletionQuestion(TPvReaKustutus kustutus) {
    switch (kustutus) {
    case TPvReaKustutus::Margi:
        return _("Märgime akti rea kustutatuks?");
    case TPvReaKustutus::Taasta:
        return _("Taastame akti rea kehtivuse?");
    case TPvReaKustutus::Eemalda:
        return _("Kustutame akti rea?");
    case TPvReaKustutus::Keeld:
        // A forbidden deletion has no question, so it falls through to the empty text;
        // RowDeletionRefusal holds the message for it.
        break;
    }
    return {};
}

QString TdmPvAkt::RowDeletionRefusal() {
    return _("Olemasoleva põhivarakomponendi soetuse rida ei saa kustutada!");
}

// An empty text means the row may be edited. An index outside the list also gives an empty text,
// so callers must still check the range themselves, as SetRowValue does through at().
QString TdmPvAkt::RowEditRefusal(int index) const {
    if (index < 0 || index >= int(m_rows.size()) || !m_rows[size_t(index)].deleted.isValid())
        return {};
    return _("Akti rida on märgitud kustutatuks, enne muutmist tuleb rea kehtivus taastada!");
}

// The group's data is read on first use and kept until the head's group code differs. The code is
// compared at each call, so a change made directly in m_head or by load is noticed too. Do not
// hold the reference across a change of group, since the old object is then destroyed.
const TPvGrupiAndmed& TdmPvAkt::grupp() const {
    if (!m_grupp || m_grupp->kood != m_head.pvGrKood.trimmed())
        m_grupp = std::make_unique<TPvGrupiAndmed>(PvGrupiAndmed(m_pohiVarad, m_head.pvGrKood));
    return *m_grupp;
}

TPvAktRida& TdmPvAkt::NewRow() {
    // Has to be asked before addRow, after which the list is no longer empty.
    const bool first = m_rows.empty();
    TPvAktRida& row = addRow();
    if (m_head.liik != PvAktiLiik::Arvele)
        return row;
    if (first) {
        // The first component of an acquisition takes the asset's names, which suits an asset made
        // of one part. Later rows start without a name, and check demands one.
        row.pvkNimi = m_head.pvNimi;
        if (!m_head.pvNimi2.trimmed().isEmpty())
            row.pvkNimi2 = m_head.pvNimi2;
    }
    // Only a starting value: the group's useful life is put into the row now, and a later change
    // of group does not alter rows that exist already.
    if (const auto eluiga = zq::Decimal::fromVariant(grupp().kasulikEluiga))
        row.values.insert(QStringLiteral("KASULIK_ELUIGA"), QVariant::fromValue(*eluiga));
    return row;
}

// An empty value removes the column from the row, so it is stored as null rather than 0. For an
// acquisition the remaining values are kept in step with what they are derived from; for other
// kinds only the given column changes.
void TdmPvAkt::SetRowValue(int index, const QString& column, const std::optional<zq::Decimal>& value) {
    if (m_state != TPvAktState::New && m_state != TPvAktState::Editing)
        throw EZQError(_("Salvestatud akti ei saa muuta: alusta muutmist"));
    if (const QString refusal = RowEditRefusal(index); !refusal.isEmpty())
        throw EZQError(refusal);
    TPvAktRida& row = m_rows.at(size_t(index));
    if (value)
        row.values.insert(column, QVariant::fromValue(*value));
    else
        row.values.remove(column);
    if (m_head.liik != PvAktiLiik::Arvele)
        return;
    auto amount = [&](const char* c) { return zq::Decimal::fromVariant(row.values.value(QLatin1String(c))); };
    const QString jaak = QStringLiteral("JAAKVAARTUS");
    if (column == u"SOETUSMAKSUMUS" || column == u"AMORT") {
        // With a cost of 1000 and depreciation of 200 the remaining value becomes 800. Missing
        // depreciation counts as 0 and gives 1000, but without a cost there is nothing to subtract
        // from and the remaining value is removed. A remaining value set directly lasts until one
        // of these two columns is set again.
        const std::optional<zq::Decimal> soetus = amount("SOETUSMAKSUMUS");
        const zq::Decimal amort = amount("AMORT").value_or(zq::Decimal());
        if (soetus)
            row.values.insert(jaak, QVariant::fromValue(*soetus - amort));
        else
            row.values.remove(jaak);
    }
    if (column == u"KOGURESURSS" || column == u"AMORT_RESURSIS") {
        // The same rule in resource units: a total of 60000 with 15000 used leaves 45000.
        const std::optional<zq::Decimal> kogu = amount("KOGURESURSS");
        if (kogu)
            row.values.insert(QStringLiteral("JAAKVAARTUS_RESURSIS"),
                              QVariant::fromValue(*kogu - amount("AMORT_RESURSIS").value_or(zq::Decimal())));
        else
            row.values.remove(QStringLiteral("JAAKVAARTUS_RESURSIS"));
    }
}

// Fills in the expected residual value once a cost has been entered, from the group's percentage.
// With a cost of 1000 and 5 percent it becomes 1000 * 5 * 0.01 = 50.0000, kept to four decimals.
// Other kinds, other columns and an index out of range are ignored without an error.
void TdmPvAkt::RowValueEntered(int index, const QString& column) {
    if (m_head.liik != PvAktiLiik::Arvele || column != u"SOETUSMAKSUMUS" || index < 0 ||
        index >= int(m_rows.size()))
        return;
    TPvAktRida& row = m_rows[size_t(index)];
    const QString eeldatav = QStringLiteral("EELDATAV_JAAK_VAARTUS");
    const std::optional<zq::Decimal> soetus =
        zq::Decimal::fromVariant(row.values.value(QStringLiteral("SOETUSMAKSUMUS")));
    const std::optional<zq::Decimal> protsent = zq::Decimal::fromVariant(grupp().eeldJaakVaartProts);
    // Set once: a later change of the cost leaves it as it is.
    if (soetus && protsent && !zq::Decimal::fromVariant(row.values.value(eeldatav)))
        row.values.insert(
            eeldatav,
            QVariant::fromValue((*soetus * *protsent * zq::Decimal::fromString(u"0.01")).rescaled(4)));
}

// The code is stored for any kind of act, but only an acquisition takes over the group's principle
// and valuation method. It has to be stored before grupp() is called, because that looks the group
// up by m_head.pvGrKood.
void TdmPvAkt::SetGrupp(const QString& grupiKood) {
    m_head.pvGrKood = grupiKood.trimmed();
    if (m_head.liik != PvAktiLiik::Arvele)
        return;
    const TPvGrupiAndmed& g = grupp();
    // A group that leaves a setting open does not wipe out what the act already has.
    if (!g.apKood.isEmpty())
        m_head.apKood = g.apKood;
    if (g.hindamiseMeetod != 0)
        m_head.hindamiseMeetod = g.hindamiseMeetod;
}

// Gives the first reason against saving as a text, or an empty text when there is none, so the
// caller can show it without an exception. Revaluations and write-offs may go without rows as far
// as this test is concerned.
QString TdmPvAkt::SaveRefusal() const {
    if ((m_head.liik == PvAktiLiik::Arvele || m_head.liik == PvAktiLiik::Amort) && m_rows.empty())
        return _("VIGA: Aktil puuduvad read!");
    if (m_head.pvId <= 0 && m_head.pvGrKood.trimmed().isEmpty())
        return _("VIGA: Põhivaragrupp on kohustuslik täita!");
    // An act dated on the start day itself passes. The test is skipped when either date is
    // invalid; check refuses a missing document date on its own.
    const QDate algus = m_pohiVarad.MooduliAlgus();
    if (algus.isValid() && m_head.dokKuup.isValid() && m_head.dokKuup < algus)
        return _("VIGA: akti kuupäeva ei saa panna varasemaks mooduli kasutuselevõtu kuupäevast!");
    if (m_head.liik == PvAktiLiik::ArveltMaha && m_head.koguPohivara && m_head.pvId > 0) {
        // The components this act takes off the books do not count.
        for (const TPvValikuKomponent& k : quValiLisaPvKomp(m_pohiVarad, m_head.pvId, m_head.dokKuup)) {
            // A row marked deleted does not take its component off the books. If components 7 and
            // 8 are listed and the act has a live row for 7 and a marked one for 8, the write-off
            // of the whole asset is refused.
            const bool onAct = std::any_of(m_rows.begin(), m_rows.end(), [&](const TPvAktRida& r) {
                return r.pvKompId == k.pvKompId && !r.deleted.isValid();
            });
            if (!onAct)
                return _("Osad põhivarakomponendid on arvel, ei saa komplekti arvelt maha võtta!");
        }
    }
    return {};
}

// Guards what the database statements rely on, and throws on the first failure. Rows marked
// deleted are tested too, since they are written like the others.
void TdmPvAkt::check() const {
    if (!m_head.dokKuup.isValid())
        throw EZQError(_("Aktil puudub kuupäev"));
    if (m_head.tehLiikKood.trimmed().isEmpty())
        throw EZQError(_("Viga: Ei leia tehinguliiki aktile '") + aktiLiikNimi(m_head.liik) + u'\'');
    if (m_head.liik == PvAktiLiik::Arvele && m_head.pvId == 0 && m_head.pvNimi.trimmed().isEmpty())
        throw EZQError(_("Uue põhivara nimi puudub"));
    // Only an acquisition may create an asset or, in the loop below, a component. Any other kind
    // must name existing ones, because writeAll would otherwise insert a component for it.
    if (m_head.liik != PvAktiLiik::Arvele && m_head.pvId == 0)
        throw EZQError(_("Aktil puudub põhivara"));
    for (const TPvAktRida& row : m_rows) {
        if (row.pvKompId == 0 && m_head.liik != PvAktiLiik::Arvele)
            throw EZQError(_("Akti real puudub põhivara komponent"));
        if (row.pvKompId == 0 && row.pvkNimi.trimmed().isEmpty())
            throw EZQError(_("Uue põhivara komponendi nimi puudub"));
    }
}

// Returns the act's id, which is new after a first save. If writing throws, the exception goes on
// to the caller with the head and rows as they were before, so the user can correct them and save
// again.
int TdmPvAkt::Save() {
    if (m_state != TPvAktState::New && m_state != TPvAktState::Editing)
        throw EZQError(_("Aktis pole salvestamata muudatusi"));
    // Runs before check, so that whatever it fills in or changes is checked as well.
    beforeSave();
    check();
    // The sub-accounts are chosen before anything is written: the choice may
    // open windows, which should not wait inside the save's transaction.
    if (m_interactive && m_allkontoValija && m_head.liik == PvAktiLiik::Arvele && !m_head.valineVara &&
        m_fixedAllkonto == 0)
        for (TPvAktRida& row : m_rows)
            if (row.pvKompId == 0 && row.allkontoNumber == 0 && !row.deleted.isValid())
                row.allkontoNumber = m_allkontoValija->valiAllkonto(row);
    // Ids are given to a copy: a failed save leaves the act as typed.
    TPvAktHead head = m_head;
    std::vector<TPvAktRida> rows = m_rows;
    // After the swap the members are the working copies and the locals hold the originals.
    // References taken earlier from addRow or NewRow follow the originals: they stay good when the
    // save fails, but dangle once it succeeds and the locals are gone.
    std::swap(head, m_head);
    std::swap(rows, m_rows);
    try {
        if (m_kanne && m_kanne->PostsOnSave(*this)) {
            // The act and its entry are written together or not at all.
            m_kanne->SaveWithEntry(*this);
        } else {
            zq::db::inTransaction(*m_trTrans, [&] { writeAll(*m_trTrans); });
            // Called after the transaction scope has ended, since the reload opens a scope of its
            // own on the same transaction.
            afterSave(m_head.id);
        }
    } catch (...) {
        std::swap(head, m_head);
        std::swap(rows, m_rows);
        throw;
    }
    return m_head.id;
}

// The order is fixed by the ids: the head refers to the asset, and a row refers to both the head
// and its component. The transaction is a parameter so that the act can be written inside someone
// else's; pass it on rather than using m_trTrans here.
void TdmPvAkt::writeAll(zq::db::Transaction& tr) {
    if (m_head.liik == PvAktiLiik::Arvele && m_head.pvId == 0)
        insertAsset(tr);
    writeHead(tr);
    for (TPvAktRida& row : m_rows) {
        if (row.pvKompId == 0)
            insertComponent(tr, row);
        writeRow(tr, row);
    }
}

// Reading the act again brings in whatever the database changed or added. Without it, the act in
// memory, with its new ids, stands as the saved one.
void TdmPvAkt::afterSave(int aktId) {
    if (m_reloadAfterSave)
        load(aktId);
    m_state = TPvAktState::Saved;
}

// Finds a prepared statement in three steps: one offered by m_kanne, one kept under its SQL text
// for the act's own transaction, or a fresh one handed to own. The caller must keep own alive
// while using the reference. A kept statement still holds the parameters of its last use, so set
// each of them every time.
zq::db::Query& TdmPvAkt::statement(zq::db::Transaction& tr, const QString& sql,
                                   std::unique_ptr<zq::db::Query>& own) {
    if (m_kanne)
        if (zq::db::Query* q = m_kanne->prepared(tr, sql))
            return *q;
    if (&tr == m_trTrans.get()) {
        std::unique_ptr<zq::db::Query>& q = m_prepared[sql];
        if (!q)
            q = std::make_unique<zq::db::Query>(tr, sql);
        return *q;
    }
    own = std::make_unique<zq::db::Query>(tr, sql);
    return *own;
}

int TdmPvAkt::nextId(zq::db::Transaction& tr, const QString& generator) {
    std::unique_ptr<zq::db::Query> own;
    zq::db::Query& q =
        statement(tr, QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(generator), own);
    // The statement may be shared and still open from an earlier call, so it is closed before it
    // is opened again, and closed once more after the value is read.
    q.close();
    q.open();
    q.next();
    // Read before return, because own, and with it perhaps the query, ends with this function.
    // Generator steps are not undone by a rollback, so a failed save leaves a gap in the ids.
    const int id = q.value(0).toInt();
    q.close();
    return id;
}

// Component, project and contract together identify a row, so running the calculation again
// replaces the amounts instead of adding a second row. The same component under another project
// gets a row of its own.
void TdmPvAkt::SetAmortRow(int pvKompId, int projektId, int lepingId, const zq::Decimal& unitsActual,
                           const zq::Decimal& unitsLimited, const zq::Decimal& amount) {
    if (m_state != TPvAktState::New && m_state != TPvAktState::Editing)
        throw EZQError(_("Salvestatud akti ei saa muuta: alusta muutmist"));
    auto it = std::find_if(m_rows.begin(), m_rows.end(), [&](const TPvAktRida& r) {
        return r.pvKompId == pvKompId && r.projektId == projektId && r.lepingId == lepingId;
    });
    TPvAktRida& row = it != m_rows.end() ? *it : addRow();
    row.pvKompId = pvKompId;
    row.projektId = projektId;
    row.lepingId = lepingId;
    // A matching row that was marked deleted is used again and becomes valid.
    row.deleted = {};
    row.values[QStringLiteral("AMORT")] = QVariant::fromValue(amount);
    // Mind the crossing: the limited units go to AMORT_RESURSIS and the actual ones to
    // AMORT_RESURSIS_TEG, while the parameters come in the opposite order.
    row.values[QStringLiteral("AMORT_RESURSIS")] = QVariant::fromValue(unitsLimited);
    row.values[QStringLiteral("AMORT_RESURSIS_TEG")] = QVariant::fromValue(unitsActual);
}

// True as soon as one live row has a non-zero figure in any of the three columns; a negative
// figure counts too. Missing values and zeros do not, so an act whose calculation gave only zeros
// reports false.
bool TdmPvAkt::HasAmortAmounts() const {
    for (const TPvAktRida& row : m_rows) {
        if (row.deleted.isValid())
            continue;
        for (const char* c : {"AMORT", "AMORT_RESURSIS", "AMORT_RESURSIS_TEG"}) {
            const auto d = zq::Decimal::fromVariant(row.values.value(QLatin1String(c)));
            if (d && !d->isZero())
                return true;
        }
    }
    return false;
}

void TdmPvAkt::insertAsset(zq::db::Transaction& tr) {
    // Put into the head right away: writeHead and insertComponent take the asset's id from there.
    m_head.pvId = nextId(tr, QStringLiteral("POHIVARA_ID_GEN"));
    std::unique_ptr<zq::db::Query> own;
    zq::db::Query& q =
        statement(tr,
                  QStringLiteral(
                      "INSERT INTO POHIVARA (PV_ID, PV_NIMI, PV_NIMI_2, PV_KIRJELDUS, PV_GR_KOOD, "
                      "ESMANE_ARVEL_ALATES, VALINE_VARA, JOON_KOOD, PROJEKT_ID, LEPING_ID) VALUES (:PV_ID, "
                      ":PV_NIMI, :PV_NIMI_2, :PV_KIRJELDUS, :PV_GR_KOOD, :ESMANE_ARVEL_ALATES, :VALINE_VARA, "
                      ":JOON_KOOD, :PROJEKT_ID, :LEPING_ID)"),
                  own);
    q.setParam(QStringLiteral("PV_ID"), m_head.pvId);
    q.setParam(QStringLiteral("PV_NIMI"), m_head.pvNimi.trimmed());
    q.setParam(QStringLiteral("PV_NIMI_2"), nullIfEmpty(m_head.pvNimi2));
    q.setParam(QStringLiteral("PV_KIRJELDUS"), nullIfEmpty(m_head.pvKirjeldus));
    q.setParam(QStringLiteral("PV_GR_KOOD"), nullIfEmpty(m_head.pvGrKood));
    // Without a separate first date the asset counts as in use from the act's own date.
    q.setParam(QStringLiteral("ESMANE_ARVEL_ALATES"),
               m_head.esmaneArvelAlates.isValid() ? m_head.esmaneArvelAlates : m_head.dokKuup);
    q.setParam(QStringLiteral("VALINE_VARA"), m_head.valineVara ? 1 : 0);
    q.setParam(QStringLiteral("JOON_KOOD"), nullIfEmpty(m_head.joonKood));
    q.setParam(QStringLiteral("PROJEKT_ID"), nullIfZero(m_head.projektId));
    q.setParam(QStringLiteral("LEPING_ID"), nullIfZero(m_head.lepingId));
    q.execute();
}

void TdmPvAkt::insertComponent(zq::db::Transaction& tr, TPvAktRida& row) {
    // Has to happen before the parameters are bound, as the insert stores the number it sets.
    // Assets flagged valineVara get no sub-account this way, only one the row already has.
    if (!m_head.valineVara)
        AssignAllkonto(tr, row);
    // Kept in the row, so that writeRow, called next, can refer to the new component.
    row.pvKompId = nextId(tr, QStringLiteral("POHIVARA_KOMPONENT_ID_GEN"));
    std::unique_ptr<zq::db::Query> own;
    zq::db::Query& q =
        statement(tr,
                  QStringLiteral("INSERT INTO POHIVARA_KOMPONENT (PV_KOMP_ID, PV_ID, PVK_NIMI, PVK_NIMI_2, "
                                 "AMORT_ALATES, ALLKONTO_NUMBER) VALUES (:PV_KOMP_ID, :PV_ID, :PVK_NIMI, "
                                 ":PVK_NIMI_2, :AMORT_ALATES, :ALLKONTO_NUMBER)"),
                  own);
    q.setParam(QStringLiteral("ALLKONTO_NUMBER"), nullIfZero(row.allkontoNumber));
    q.setParam(QStringLiteral("PV_KOMP_ID"), row.pvKompId);
    q.setParam(QStringLiteral("PV_ID"), m_head.pvId);
    q.setParam(QStringLiteral("PVK_NIMI"), row.pvkNimi.trimmed());
    q.setParam(QStringLiteral("PVK_NIMI_2"), nullIfEmpty(row.pvkNimi2));
    // Depreciation starts on the act's date unless the row gives its own.
    q.setParam(QStringLiteral("AMORT_ALATES"), row.amortAlates.isValid() ? row.amortAlates : m_head.dokKuup);
    q.execute();
}

// A fixed sub-account wins over anything in the row. Next comes the one already chosen. Only a
// non-interactive save creates a new one.
void TdmPvAkt::AssignAllkonto(zq::db::Transaction& tr, TPvAktRida& row) {
    if (m_fixedAllkonto != 0) {
        row.allkontoNumber = m_fixedAllkonto;
        return;
    }
    // In interactive mode a 0 means that none was chosen, and that is respected: the component is
    // stored without a sub-account.
    if (row.allkontoNumber != 0 || m_interactive)
        return;
    row.allkontoNumber = NewFixedAssetAllkonto(tr, row.pvkNimi.trimmed());
}

// With no account given, the default one is looked up and remembered for the next components.
// Returns 0 when there is still no account, or when the main data module is not the journal's; the
// component then simply has no sub-account. The transaction is that of the save, so the
// sub-account is created along with the component.
int TdmPvAkt::NewFixedAssetAllkonto(zq::db::Transaction& tr, const QString& name, QString account) {
    if (account.isEmpty()) {
        if (m_allkontoKonto.isEmpty())
            m_pohiVarad.mainData().GetKontoAllkontoGrupiJargi(10, m_pohiVarad.trPohiVarad(), m_allkontoKonto,
                                                              10);
        account = m_allkontoKonto;
    }
    // Sub-accounts are numbered by the journal's main data module.
    auto* zq = dynamic_cast<zq::ledger::TdmZQMainData*>(&m_pohiVarad.mainData());
    if (account.isEmpty() || !zq)
        return 0;
    int nr = 0;
    // Both a non-zero result and a number left at 0 count as failure. The exception ends the whole
    // save rather than storing a component without its sub-account.
    if (zq->LisaAllkonto(nr, account, tr, name) != 0 || nr == 0)
        throw EZQError(_("Ei saa lisada allkontot kontole ") + account);
    return nr;
}

// The insert and the update use the same parameter names, so one block of bindings below serves
// both. The deletion mark and the link to the entry are not among the columns, so saving leaves
// them as they are.
void TdmPvAkt::writeHead(zq::db::Transaction& tr) {
    const bool insert = m_head.id <= 0;
    if (insert)
        m_head.id = nextId(tr, QStringLiteral("GEN_PV_AKT_HEAD_ID"));
    // Only these two kinds set the asset's principle, resource unit and valuation method. For
    // others null is written, even if the head in memory has something in these members.
    const bool setsValues = m_head.liik == PvAktiLiik::Arvele || m_head.liik == PvAktiLiik::Umberhindlus;
    std::unique_ptr<zq::db::Query> own;
    zq::db::Query& q = statement(
        tr,
        insert ? QStringLiteral("INSERT INTO PV_AKT_HEAD (PV_AKT_HEAD_ID, DOK_KUUP, PV_AKTI_LIIK, "
                                "PV_ID, SELGITUS, TEH_LIIK_KOOD, AP_KOOD, RESURSI_YHIK, "
                                "HINDAMISE_MEETOD, PVK_KOOD, PVAL_KOOD, PV_ARVELE_MAHA) VALUES "
                                "(:ID, :DOK_KUUP, :LIIK, :PV_ID, :SELGITUS, :TEH_LIIK_KOOD, "
                                ":AP_KOOD, :RESURSI_YHIK, :HM, :PVK_KOOD, :PVAL_KOOD, :MAHA)")
               : QStringLiteral("UPDATE PV_AKT_HEAD SET DOK_KUUP = :DOK_KUUP, PV_AKTI_LIIK = :LIIK, "
                                "PV_ID = :PV_ID, SELGITUS = :SELGITUS, TEH_LIIK_KOOD = "
                                ":TEH_LIIK_KOOD, AP_KOOD = :AP_KOOD, RESURSI_YHIK = :RESURSI_YHIK, "
                                "HINDAMISE_MEETOD = :HM, PVK_KOOD = :PVK_KOOD, PVAL_KOOD = "
                                ":PVAL_KOOD, PV_ARVELE_MAHA = :MAHA WHERE PV_AKT_HEAD_ID = :ID"),
        own);
    q.setParam(QStringLiteral("ID"), m_head.id);
    q.setParam(QStringLiteral("DOK_KUUP"), m_head.dokKuup);
    q.setParam(QStringLiteral("LIIK"), int(m_head.liik));
    q.setParam(QStringLiteral("PV_ID"), nullIfZero(m_head.pvId));
    q.setParam(QStringLiteral("SELGITUS"), nullIfEmpty(m_head.selgitus));
    q.setParam(QStringLiteral("TEH_LIIK_KOOD"), m_head.tehLiikKood.trimmed());
    q.setParam(QStringLiteral("AP_KOOD"), setsValues ? nullIfEmpty(m_head.apKood) : QVariant());
    q.setParam(QStringLiteral("RESURSI_YHIK"), setsValues ? nullIfEmpty(m_head.resursiYhik) : QVariant());
    q.setParam(QStringLiteral("HM"),
               setsValues && m_head.hindamiseMeetod > 0 ? QVariant(m_head.hindamiseMeetod) : QVariant());
    q.setParam(QStringLiteral("PVK_KOOD"), nullIfEmpty(m_head.pvkKood));
    q.setParam(QStringLiteral("PVAL_KOOD"), nullIfEmpty(m_head.pvalKood));
    q.setParam(QStringLiteral("MAHA"), m_head.koguPohivara ? 1 : 0);
    q.execute();
}

// Builds the SQL from the kind's columns. For depreciation the insert gets ", AMORT,
// AMORT_RESURSIS, AMORT_RESURSIS_TEG" and matching ", :AMORT" placeholders, the update ", AMORT =
// :AMORT" and so on. With no columns the added pieces are empty and the statement stays valid.
// Rows of one kind give the same text, so the statement can be reused.
void TdmPvAkt::writeRow(zq::db::Transaction& tr, TPvAktRida& row) {
    const QStringList& columns = writtenColumns(m_head.liik);
    const bool insert = row.id <= 0;
    if (insert)
        row.id = nextId(tr, QStringLiteral("GEN_PV_AKT_READ_ID"));
    QStringList set;
    for (const QString& c : columns)
        set << c + QStringLiteral(" = :") + c;
    const QString amounts =
        columns.isEmpty() ? QString() : QStringLiteral(", ") + columns.join(QStringLiteral(", "));
    QString placeholders;
    for (const QString& c : columns)
        placeholders += QStringLiteral(", :") + c;
    std::unique_ptr<zq::db::Query> own;
    zq::db::Query& q =
        statement(tr,
                  insert ? QStringLiteral("INSERT INTO PV_AKT_READ (PV_AKT_READ_ID, PV_AKT_HEAD_ID, "
                                          "PV_KOMP_ID, DELETED, PROJEKT_ID, LEPING_ID%1) VALUES (:ID, :HEAD, "
                                          ":KOMP, :DELETED, :PROJEKT_ID, :LEPING_ID%2)")
                               .arg(amounts, placeholders)
                         : QStringLiteral("UPDATE PV_AKT_READ SET PV_KOMP_ID = :KOMP, DELETED = :DELETED, "
                                          "PROJEKT_ID = :PROJEKT_ID, LEPING_ID = :LEPING_ID%1 "
                                          "WHERE PV_AKT_READ_ID = :ID AND PV_AKT_HEAD_ID = :HEAD")
                               .arg(set.isEmpty() ? QString() : QStringLiteral(", ") + set.join(u", ")),
                  own);
    q.setParam(QStringLiteral("ID"), row.id);
    q.setParam(QStringLiteral("HEAD"), m_head.id);
    q.setParam(QStringLiteral("KOMP"), row.pvKompId);
    q.setParam(QStringLiteral("DELETED"), nullIfInvalid(row.deleted));
    q.setParam(QStringLiteral("PROJEKT_ID"), nullIfZero(row.projektId));
    q.setParam(QStringLiteral("LEPING_ID"), nullIfZero(row.lepingId));
    // A column missing from the row gives an invalid QVariant and is stored as null, which also
    // clears a value removed during the edit.
    for (const QString& c : columns)
        q.setParam(c, row.values.value(c));
    q.execute();
}

// Reads the act into locals and replaces the members only when both queries have succeeded, so a
// failure leaves the previous act whole. It does not set m_state; Open and afterSave do that.
void TdmPvAkt::load(int aktId) {
    zq::db::inTransaction(*m_trTrans, [&] {
        // The LEFT JOIN lets an act without an asset load too: its pvId becomes 0 and the asset's
        // fields stay empty. Values are taken by position, so the SELECT list and the numbers
        // below must change together.
        zq::db::Query h(
            *m_trTrans,
            QStringLiteral("SELECT H.DOK_KUUP, H.PV_AKTI_LIIK, H.PV_ID, H.SELGITUS, H.TEH_LIIK_KOOD, "
                           "H.AP_KOOD, H.RESURSI_YHIK, H.HINDAMISE_MEETOD, H.PVK_KOOD, H.PVAL_KOOD, "
                           "H.PV_ARVELE_MAHA, H.DELETED, H.KANDE_HEAD_ID, P.PV_NIMI, P.PV_NIMI_2, "
                           "P.PV_KIRJELDUS, P.PV_GR_KOOD, P.VALINE_VARA, P.ESMANE_ARVEL_ALATES, P.JOON_KOOD, "
                           "P.PROJEKT_ID, P.LEPING_ID FROM PV_AKT_HEAD H LEFT JOIN "
                           "POHIVARA P ON P.PV_ID = H.PV_ID WHERE H.PV_AKT_HEAD_ID = :ID"));
        h.setParam(QStringLiteral("ID"), aktId);
        h.open();
        if (!h.next())
            throw EZQError(_("Ei leia põhivara akti %1").arg(aktId));
        TPvAktHead head;
        head.id = aktId;
        head.dokKuup = h.value(0).toDate();
        head.liik = PvAktiLiik(h.value(1).toInt());
        head.pvId = h.value(2).toInt();
        head.selgitus = h.value(3).toString();
        head.tehLiikKood = h.value(4).toString().trimmed();
        head.apKood = h.value(5).toString().trimmed();
        head.resursiYhik = h.value(6).toString().trimmed();
        head.hindamiseMeetod = h.value(7).toInt();
        head.pvkKood = h.value(8).toString().trimmed();
        head.pvalKood = h.value(9).toString().trimmed();
        head.koguPohivara = h.value(10).toInt() == 1;
        head.deleted = h.value(11).toDateTime();
        head.kandeHeadId = h.value(12).toInt();
        head.pvNimi = h.value(13).toString();
        head.pvNimi2 = h.value(14).toString();
        head.pvKirjeldus = h.value(15).toString();
        head.pvGrKood = h.value(16).toString().trimmed();
        head.valineVara = h.value(17).toInt() == 1;
        head.esmaneArvelAlates = h.value(18).toDate();
        head.joonKood = h.value(19).toString().trimmed();
        head.projektId = h.value(20).toInt();
        head.lepingId = h.value(21).toInt();

        std::vector<TPvAktRida> rows;
        // Rows marked deleted are read as well, since the user may want to restore them. The order
        // by id keeps row indexes the same from one load to the next.
        zq::db::Query r(
            *m_trTrans,
            QStringLiteral(
                "SELECT R.PV_AKT_READ_ID, R.PV_KOMP_ID, K.PVK_NIMI, K.PVK_NIMI_2, "
                "K.AMORT_ALATES, R.DELETED, R.PROJEKT_ID, R.LEPING_ID, R.%1 FROM PV_AKT_READ R LEFT JOIN "
                "POHIVARA_KOMPONENT K ON K.PV_KOMP_ID = R.PV_KOMP_ID WHERE "
                "R.PV_AKT_HEAD_ID = :ID ORDER BY R.PV_AKT_READ_ID")
                .arg(kAllAmounts.join(QStringLiteral(", R."))));
        r.setParam(QStringLiteral("ID"), aktId);
        r.open();
        while (r.next()) {
            TPvAktRida row;
            row.id = r.value(0).toInt();
            row.pvKompId = r.value(1).toInt();
            row.pvkNimi = r.value(2).toString();
            row.pvkNimi2 = r.value(3).toString();
            row.amortAlates = r.value(4).toDate();
            row.deleted = r.value(5).toDateTime();
            row.projektId = r.value(6).toInt();
            row.lepingId = r.value(7).toInt();
            for (int i = 0; i < kAllAmounts.size(); ++i)
                if (!r.isNull(8 + i))
                    row.values.insert(kAllAmounts[i], r.value(8 + i));
            rows.push_back(std::move(row));
        }
        m_head = std::move(head);
        m_rows = std::move(rows);
    });
    // Outside the scope above, so the members are already filled and the read is over when this
    // runs.
    afterLoad();
}

// Marks or unmarks the head only. The rows keep their own marks, so a restored act has the same
// live rows as before its deletion.
void TdmPvAkt::setDeleted(bool deleted) {
    if (m_head.id <= 0 || m_state == TPvAktState::Closed)
        throw EZQError(_("Salvestamata akti ei saa kustutada ega taastada"));
    zq::db::inTransaction(*m_trTrans, [&] {
        zq::db::Query q(*m_trTrans,
                        QStringLiteral("UPDATE PV_AKT_HEAD SET DELETED = :D WHERE PV_AKT_HEAD_ID = :ID"));
        q.setParam(QStringLiteral("D"), deleted ? QVariant(QDateTime::currentDateTime()) : QVariant());
        q.setParam(QStringLiteral("ID"), m_head.id);
        q.execute();
    });
    // Shows the act as it is stored now. Changes not saved before the call are dropped.
    Open(m_head.id);
}

void TdmPvAkt::Delete() {
    // Comes first: if marking the act throws, its entry is left alone.
    setDeleted(true);
    // A failed deletion of the entry is the bridge's answer, not a reason to
    // keep the act.
    if (m_kanne)
        m_kanne->KustutaKanne(*this);
}
void TdmPvAkt::Restore() {
    // Clears the mark on the act only; unlike Delete, it makes no call to m_kanne, so the entry is
    // not touched from here.
    setDeleted(false);
}

} // namespace zq::assets
