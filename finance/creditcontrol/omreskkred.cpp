// The credit-control modules: the ledger one shows the problem partners in an
// in-memory table; the warehouse one adds partner details and the client
// manager and collection partner filters; the leasing one the contracts, the
// debt handler and the memo heads. The client-manager choice goes into the
// list's SQL once the list was built with one; otherwise, and always for the
// debt handler, the choice only filters the rows already read.
#include "finance/creditcontrol/omreskkred.h"

#include "core/db/database.h"
#include "core/db/dataset_hooks.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"

namespace zq::creditcontrol {

using zq::db::FieldType;
using zq::subledger::ProbleemnePartner;

TKredProbVormiLiides::~TKredProbVormiLiides() = default;

namespace {

// An absent id becomes a null field instead of 0, so the table does not show a number that stands
// for nobody.
QVariant optionalInt(const std::optional<int>& v) {
    return v ? QVariant(*v) : QVariant();
}

// A missing parameter and one stored as null both come back as an empty text, so a caller cannot
// tell them apart.
QString readSetupParam(zq::db::Transaction& tr, const QString& name) {
    zq::db::Query q(tr, QStringLiteral("SELECT PARAM_STR_VALUE FROM SETUP_PARAMS WHERE PARAM_NAME = :N"));
    q.setParam(QStringLiteral("N"), name);
    q.open();
    return q.next() && !q.isNull(0) ? q.value(0).toString() : QString();
}

// A filter choice against a row's id: -1 accepts the rows without one (empty
// or 0), a positive choice its own rows, 0 every row.
bool acceptsId(int choice, const QVariant& id) {
    if (choice == 0)
        return true;
    // Null and 0 are brought together here, so a row without an id can never match a positive
    // choice.
    const int value = id.isNull() ? 0 : id.toInt();
    return choice < 0 ? value == 0 : value == choice;
}

// The SQL side of the same choice codes: 12 gives "AND PARTNER.AGENT_ID=12" with the joiner AND,
// -1 asks for null, 0 returns nothing and leaves the list unrestricted. Unlike acceptsId it does
// not count a stored 0 as missing; for the collection partner, quProbleemidBeforePost stores null
// in that case.
QString idCondition(const QString& joiner, const QString& column, int choice) {
    if (choice > 0)
        return joiner + QLatin1Char(' ') + column + QLatin1Char('=') + QString::number(choice);
    if (choice == -1)
        return joiner + QLatin1Char(' ') + column + QStringLiteral(" IS NULL");
    return {};
}

// Defines the in-memory partner table. The names must match those fillPartnerTable writes and the
// filters read. RIDA carries the row's position in the base module's partner list and is the sole
// link back to it.
void addPartnerColumns(zq::db::MemDataSet& t) {
    struct Column {
        const char* name;
        FieldType type;
        int size;
        const char* label;
    };
    static const Column columns[] = {
        {"ALLKONTO_NR", FieldType::Integer, 0, "Nr"},
        {"NIMI", FieldType::VarChar, 163, "Nimi"},
        {"PART_ID", FieldType::Integer, 0, "PART_ID"},
        {"AGENT_ID", FieldType::Integer, 0, "AGENT_ID"},
        {"AGENT_NIMI", FieldType::VarChar, 163, "Kliendihaldur"},
        {"PROBL_SALDO", FieldType::Numeric, 18, "ProblSaldo"},
        {"VAL_KOOD", FieldType::VarChar, 3, "Val"},
        {"VOLA_PAEVI", FieldType::Integer, 0, "VõlaPäevi"},
        {"PROBL_LEPING_ID", FieldType::Integer, 0, "LepingId"},
        {"PROBL_LEPINGU_NR", FieldType::VarChar, 100, "LepinguNr"},
        {"VOLA_MENETLEJA", FieldType::Integer, 0, "VOLA_MENETLEJA"},
        {"VOLA_MENETLEJA_NIMI", FieldType::VarChar, 163, "Võla menetleja"},
        {"KOOSTOO_PART_ID", FieldType::Integer, 0, "KOOSTOO_PART_ID"},
        {"KOOSTOO_PART_NIMI", FieldType::VarChar, 100, "Koostööpartner"},
        {"LAENU_JAAK_RMTP", FieldType::Numeric, 18, "LaenuJääk"},
        {"RIDA", FieldType::Integer, 0, "RIDA"},
    };
    for (const Column& c : columns) {
        // The size counts only for text columns. Amounts get four decimals of scale and are
        // displayed with two.
        zq::db::Field& f =
            t.addField(QString::fromLatin1(c.name), c.type, c.type == FieldType::VarChar ? c.size : 0);
        if (c.type == FieldType::Numeric) {
            f.setScale(4);
            f.setDisplayFormat(QStringLiteral("#,##0.00"));
        }
        // Captions hold letters outside ASCII and are decoded as UTF-8, while the column names are
        // plain Latin-1.
        f.setDisplayLabel(QString::fromUtf8(c.label));
    }
}

// Shows the named fields with their captions and hides the others.
void showOnly(zq::db::DataSet& ds, const std::vector<std::pair<const char*, const char*>>& shown) {
    // Walks the dataset's fields rather than the list, so a name in the list that the dataset
    // lacks is simply ignored. It is called from after-open hooks, when the fields are there to be
    // walked.
    for (zq::db::Field* f : ds.fieldList()) {
        // A field starts out hidden, so a column newly added to a statement stays out of the grid
        // until it is named in the list.
        bool visible = false;
        for (const auto& [name, label] : shown)
            if (f->fieldName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
                f->setDisplayLabel(QString::fromUtf8(label));
                visible = true;
            }
        f->setVisible(visible);
    }
}

} // namespace

// --- TdmOMReskKredFin ----------------------------------------------------------

TdmOMReskKredFin::TdmOMReskKredFin(zq::db::Database& firma, zq::db::Database* keskbaas,
                                   const QString& kplaanId, zq::maindata::TdmMainData* mainData)
    : TdmOMReskMitukontot(firma, keskbaas, kplaanId, mainData)
    , m_tamPartnerid(std::make_unique<zq::db::MemDataSet>())
    , m_dsPartnerid(std::make_unique<zq::db::DataSource>()) {
    m_tamPartnerid->setObjectName(QStringLiteral("tamProbleemsedPartnerid"));
    addPartnerColumns(*m_tamPartnerid);
    // The handler calls the virtual AcceptPartner, so the derived modules add their own conditions
    // without replacing the hook.
    m_tamPartnerid->onFilterRecord = [this](zq::db::DataSet& ds, bool& accept) {
        accept = AcceptPartner(ds);
    };
    // Also dispatched virtually: in the warehouse and leasing modules a move of the cursor reloads
    // the partner details as well. The destructor has to take this hook off.
    m_tamPartnerid->afterScroll = [this](zq::db::DataSet&) { tamProbleemsedPartneridAfterScroll(); };
    m_dsPartnerid->setDataSet(m_tamPartnerid.get());
    // What the window's grids show of the problems and actions: the
    // captioned columns only.
    zq::db::chainAfterOpen(quProbleemid(), [](zq::db::DataSet& ds) {
        showOnly(ds, {{"ALGATATUD", "Algatatud"},
                      {"LOPETATUD", "Lõpetatud"},
                      {"KOMMENT", "Komment"},
                      {"KOOSTOO_PART_NIMI", "Koostööpartner"}});
    });
    const std::vector<std::pair<const char*, const char*>> tegevused = {{"PLANEERITUD_AEG", "Planeeritud"},
                                                                        {"PLANEERIS_NIMI", "Planeeris"},
                                                                        {"TEOSTATUD_AEG", "Tehtud"},
                                                                        {"TEOSTAS_NIMI", "Tegi"}};
    zq::db::chainAfterOpen(quValitudTegevused(),
                           [tegevused](zq::db::DataSet& ds) { showOnly(ds, tegevused); });
    zq::db::chainAfterOpen(quKoikTegevused(), [tegevused](zq::db::DataSet& ds) {
        // Works on a copy, so KOMMENT_1 is added once per opening and the captured list stays as
        // it was.
        auto all = tegevused;
        all.emplace_back("KOMMENT_1", "Komment");
        showOnly(ds, all);
    });
}

// Called at the start of the destructors of all three modules. A base destructor runs after the
// derived datasets are gone, so the most derived class must do it first; the later calls find no
// window and do nothing.
void TdmOMReskKredFin::letWindowGo() {
    // A window still bound (a module that was not shared) lets go while the
    // datasets it shows are still here.
    if (GetProbleemiVorm())
        SetProbleemiVorm(nullptr);
}

TdmOMReskKredFin::~TdmOMReskKredFin() {
    letWindowGo();
    // Keeps the table from calling back into the module while it is being torn down.
    m_tamPartnerid->afterScroll = nullptr;
}

// Null both when no window is bound and when the bound one is not a credit-control window, so
// callers have to test the result before using it.
TKredProbVormiLiides* TdmOMReskKredFin::KredVorm() const {
    return dynamic_cast<TKredProbVormiLiides*>(GetProbleemiVorm());
}

void TdmOMReskKredFin::CloseProbleemid() {
    m_tamPartnerid->close();
}

void TdmOMReskKredFin::OpenProbleemid(int mode) {
    // Modes 0 and 1 build the list anew. A higher mode keeps the partner table and its cursor, but
    // the first call builds the list whatever the mode, since there is nothing to keep yet.
    const bool anew = mode < 2 || !m_listBuilt;
    if (anew)
        CloseProbleemid();
    // The lookup lists open before the base module reads the problems, because the collection
    // partner's name in the problem rows is looked up in one of them.
    OpenProbleemideLoendid();
    TdmOMReskMitukontot::OpenProbleemid(mode);
    if (anew) {
        ++m_reads;
        // Set after the base read has returned. If the very first read throws, the flag stays off
        // and the next call builds the list even with mode 2.
        m_listBuilt = true;
        fillPartnerTable();
    }
    // Runs in every mode, so the details are read again even when the partner table was kept.
    OpenProbleemiDetailid();
}

// Copies the base module's partner list into the in-memory table with controls, scroll handler and
// filter switched off, then turns them back on and selects the first row. The failure path
// restores the handler and the controls too; a new exit from this method has to do the same.
void TdmOMReskKredFin::fillPartnerTable() {
    zq::db::MemDataSet& t = *m_tamPartnerid;
    t.disableControls();
    // The scroll handler reads details; it runs once the table is full.
    auto scroll = std::move(t.afterScroll);
    // A moved-from function object has no guaranteed state, so it is cleared explicitly.
    t.afterScroll = nullptr;
    try {
        t.close();
        // The filter goes off before the rows are appended, so an old choice cannot interfere with
        // the filling. Closing and reopening the table is what makes it start from empty.
        t.setFiltered(false);
        t.open();
        const auto& rows = ProbleemsedPartnerid();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const ProbleemnePartner& p = rows[i];
            t.append();
            t.setValue(QStringLiteral("ALLKONTO_NR"), p.ALLKONTO_NR);
            t.setValue(QStringLiteral("NIMI"), p.NIMI);
            t.setValue(QStringLiteral("PART_ID"), optionalInt(p.PART_ID));
            t.setValue(QStringLiteral("AGENT_ID"), optionalInt(p.AGENT_ID));
            t.setValue(QStringLiteral("AGENT_NIMI"), p.AGENT_NIMI);
            t.setValue(QStringLiteral("PROBL_SALDO"), p.PROBL_SALDO.toVariant());
            // Always the national currency the list was built in.
            t.setValue(QStringLiteral("VAL_KOOD"), BaasValuuta());
            t.setValue(QStringLiteral("VOLA_PAEVI"), optionalInt(p.VOLA_PAEVI));
            t.setValue(QStringLiteral("PROBL_LEPING_ID"), optionalInt(p.PROBL_LEPING_ID));
            t.setValue(QStringLiteral("PROBL_LEPINGU_NR"), p.PROBL_LEPINGU_NR);
            t.setValue(QStringLiteral("VOLA_MENETLEJA"), optionalInt(p.VOLA_MENETLEJA));
            t.setValue(QStringLiteral("VOLA_MENETLEJA_NIMI"), p.VOLA_MENETLEJA_NIMI);
            t.setValue(QStringLiteral("KOOSTOO_PART_ID"), optionalInt(p.KOOSTOO_PART_ID));
            t.setValue(QStringLiteral("KOOSTOO_PART_NIMI"), p.KOOSTOO_PART_NIMI);
            t.setValue(QStringLiteral("LAENU_JAAK_RMTP"),
                       p.LAENU_JAAK_RMTP ? p.LAENU_JAAK_RMTP->toVariant() : QVariant());
            // The index into the partner list, so the third partner gets 2. The list must keep its
            // order until the next fill, as the scroll handler hands this number back to the base
            // module.
            t.setValue(QStringLiteral("RIDA"), int(i));
            t.post();
        }
        // The filter comes on once all rows are in, and only then does the cursor go to the first
        // row, which is therefore the first accepted one.
        if (HasPartnerFilter())
            t.setFiltered(true);
        t.first();
    } catch (...) {
        t.afterScroll = std::move(scroll);
        t.enableControls();
        throw;
    }
    t.afterScroll = std::move(scroll);
    t.enableControls();
    // The handler was off during the fill, so it is called by hand once; without this the base
    // module would keep the partner index from before the fill.
    tamProbleemsedPartneridAfterScroll();
}

void TdmOMReskKredFin::tamProbleemsedPartneridAfterScroll() {
    zq::db::MemDataSet& t = *m_tamPartnerid;
    if (!t.isActive() || t.isEmpty())
        return;
    // The position in the table is not the index once a filter hides rows: with partners 0 and 2
    // accepted, the second visible row has RIDA 2. The index is set only when it differs from the
    // current one.
    const QVariant rida = t.value(QStringLiteral("RIDA"));
    if (!rida.isNull() && rida.toInt() != PartnerIndex())
        SetPartnerIndex(rida.toInt());
}

// The ledger module offers no partner choice, so nothing is filtered out at this level.
bool TdmOMReskKredFin::AcceptPartner(const zq::db::DataSet&) const {
    return true;
}

// Asks PartnerFilterChanged first, which stores the new choice and may re-read the whole list
// itself. In that case it can answer false because the table was already rebuilt with the choice
// in place.
void TdmOMReskKredFin::ApplyPartnerFilter() {
    if (!PartnerFilterChanged())
        return;
    zq::db::MemDataSet& t = *m_tamPartnerid;
    t.disableControls();
    try {
        // Turning the filter off and on again makes the table test its rows against the new
        // choice, even when a filter was already active.
        t.setFiltered(false);
        if (HasPartnerFilter())
            t.setFiltered(true);
        if (t.isActive())
            t.first();
    } catch (...) {
        t.enableControls();
        throw;
    }
    t.enableControls();
    // Called directly so that the selected partner and its details follow the filtered table even
    // if the cursor did not count as moved. When no row is accepted, the warehouse module closes
    // the partner details here.
    tamProbleemsedPartneridAfterScroll();
    OpenProbleemiDetailid();
}

// --- TdmOMReskKredLadu -----------------------------------------------------------

TdmOMReskKredLadu::TdmOMReskKredLadu(zq::db::Database& firma, zq::db::Database* keskbaas,
                                     const QString& kplaanId, zq::maindata::TdmMainData* mainData)
    : TdmOMReskKredFin(firma, keskbaas, kplaanId, mainData)
    , m_quPartneriAndmed(std::make_unique<zq::db::QueryDataSet>())
    , m_dsPartneriAndmed(std::make_unique<zq::db::DataSource>())
    , m_quKoostooPartnerid(std::make_unique<zq::db::QueryDataSet>())
    , m_quAgendidFiltLU(std::make_unique<zq::db::QueryDataSet>()) {
    zq::db::QueryDataSet& pa = *m_quPartneriAndmed;
    pa.setObjectName(QStringLiteral("quPartneriAndmed"));
    pa.setTransaction(&trAruanne());
    // Finds the partner through PART_AK_VAST by the table row's ALLKONTO_NR. The debt state is an
    // outer join, so a partner without one still appears.
    pa.setSql(QStringLiteral(
        "SELECT PARTNER.AADR, PARTNER.AGENT_ID, PARTNER.ARVE_EPOST, PARTNER.ARVE_EPOSTIGA, "
        "PARTNER.ARVE_FAKSIGA, PARTNER.ARVE_FAX, PARTNER.ARVE_POSTAADR, PARTNER.ARVE_POSTIGA, "
        "PARTNER.E_POST, "
        "PARTNER.EESNIMI, PARTNER.EVREGNR, PARTNER.FAX, PARTNER.FULL_NAME, PARTNER.ISIKUKOOD, "
        "PARTNER.JUHT_NIMI, PARTNER.JUHT_PERE, PARTNER.KASUTA_TEIST_KEELT, PARTNER.KOMMENT, PARTNER.KOOD, "
        "PARTNER.KRED_LIM, PARTNER.NIMI, PARTNER.PERENIMI, PARTNER.OMVORM, PARTNER.PART_ID, "
        "PARTNER.POSTAADR, PARTNER.PREFIKS, PARTNER.RAAMV_NIMI, PARTNER.RAAMV_PERE, PARTNER.REGNR, "
        "PARTNER.TEL, PARTNER.TEL2, PARTNER.VOLA_SEIS_KOOD, VOLA_SEISUNDID.VOLA_SEIS_NIMI "
        "FROM PARTNER JOIN PART_AK_VAST ON PART_AK_VAST.PART_ID = PARTNER.PART_ID "
        "LEFT JOIN VOLA_SEISUNDID ON VOLA_SEISUNDID.VOLA_SEIS_KOOD = PARTNER.VOLA_SEIS_KOOD "
        "WHERE PART_AK_VAST.ALLKONTO_NR = :ALLKONTO_NR"));
    pa.setReadOnly(true);
    zq::db::Field& juht =
        pa.addField(QStringLiteral("JUHT_FULLNAME"), FieldType::VarChar, 201, zq::db::FieldKind::Calculated);
    juht.setDisplayLabel(QStringLiteral("Juht"));
    // Both halves are trimmed before joining; when both are empty, the result is a single blank.
    pa.onCalcFields = [](zq::db::DataSet& ds) {
        const QString nimi = ds.value(QStringLiteral("JUHT_NIMI")).toString().trimmed() + QLatin1Char(' ') +
                             ds.value(QStringLiteral("JUHT_PERE")).toString().trimmed();
        ds.setValue(QStringLiteral("JUHT_FULLNAME"), nimi);
    };
    // These two hooks are virtual calls. The leasing module uses them to open and close the
    // contracts and memo heads together with the partner row.
    pa.afterOpen = [this](zq::db::DataSet&) { quPartneriAndmedAfterOpen(); };
    pa.beforeClose = [this](zq::db::DataSet&) { quPartneriAndmedBeforeClose(); };
    m_dsPartneriAndmed->setDataSet(&pa);

    zq::db::QueryDataSet& kp = *m_quKoostooPartnerid;
    kp.setObjectName(QStringLiteral("quKoostooPartnerid"));
    kp.setTransaction(&trAruanne());
    kp.setReadOnly(true);
    // Adds two choices to the partners of the group: -1 for none and 0 for all, the codes
    // acceptsId and idCondition understand. RDB$DATABASE holds exactly one row, so each extra
    // choice appears once. The casts give the parts of the union the same text type.
    kp.setSql(QStringLiteral(
        "SELECT PART_ID, CAST(FULL_NAME AS VARCHAR(163)) AS PART_NIMI FROM PARTNER WHERE PART_G_KOOD = "
        ":PART_G_KOOD UNION ALL SELECT -1, CAST('(puudub)' AS VARCHAR(163)) FROM RDB$DATABASE UNION ALL "
        "SELECT 0, CAST('(kõik)' AS VARCHAR(163)) FROM RDB$DATABASE ORDER BY 2"));

    zq::db::QueryDataSet& ag = *m_quAgendidFiltLU;
    ag.setObjectName(QStringLiteral("quAgendidFiltLU"));
    ag.setTransaction(&trAruanne());
    ag.setReadOnly(true);
    // JARG fixes the order regardless of the names: the choice for all first, then the client
    // managers by name, then the choice for none.
    ag.setSql(QStringLiteral(
        "SELECT AGENT_ID, AGENT_NIMI FROM (SELECT 0 AS AGENT_ID, CAST('(kõik)' AS VARCHAR(163)) AS "
        "AGENT_NIMI, 0 AS JARG FROM RDB$DATABASE UNION ALL SELECT PART_ID, CAST(FULL_NAME AS VARCHAR(163)), "
        "1 FROM PARTN_AGENDID UNION ALL SELECT -1, CAST('(puudub)' AS VARCHAR(163)), 2 FROM RDB$DATABASE) "
        "ORDER BY JARG, AGENT_NIMI"));
    // Done last, because the lookup field takes a pointer to the collection partner query, which
    // has to exist by now.
    SeoProbleemid(quProbleemid());
}

TdmOMReskKredLadu::~TdmOMReskKredLadu() {
    letWindowGo();
    // The hooks call virtual methods of this object, so they come off before its members go and
    // the query closes.
    m_quPartneriAndmed->afterOpen = nullptr;
    m_quPartneriAndmed->beforeClose = nullptr;
}

// Notes the choice twice: m_agentValik drives the row filter, m_agentSqlValik remembers what the
// list's SQL was built with. PartnerFilterChanged compares against the second to know whether the
// rows in memory are enough. A ledger window has no such choice and leaves both as they were.
QString TdmOMReskKredLadu::BuildAgentFilter(const QString& joiner) {
    TKredProbVormiLiides* vorm = KredVorm();
    if (!vorm || vorm->VormiLiik() == KredVormiLiik::Fin)
        return {};
    m_agentValik = vorm->GetKliendiHaldurFiltId();
    m_agentSqlValik = m_agentValik;
    return idCondition(joiner, QStringLiteral("PARTNER.AGENT_ID"), m_agentValik);
}

QString TdmOMReskKredLadu::BuildKoostooPartnerFilter(const QString& joiner) {
    TKredProbVormiLiides* vorm = KredVorm();
    if (!vorm || vorm->VormiLiik() == KredVormiLiik::Fin)
        return {};
    // The collection partner has no row filter in memory, so this value alone records the choice
    // in force.
    m_koostooSqlValik = vorm->GetKoostooPartnerFiltId();
    return idCondition(joiner, QStringLiteral("LAEKUMISE_PROBLEEMID.KOOSTOO_PART_ID"), m_koostooSqlValik);
}

bool TdmOMReskKredLadu::HasPartnerFilter() const {
    // Without a bound window the stored choice is ignored, so a module in use without one shows
    // all its partners.
    return KredVorm() && m_agentValik != 0;
}

// True means the caller still has to filter the rows in memory. False means there is nothing left
// to do, either because nothing changed or because the list was read again here, which also
// refills and filters the table.
bool TdmOMReskKredLadu::PartnerFilterChanged() {
    TKredProbVormiLiides* vorm = KredVorm();
    if (!vorm || vorm->VormiLiik() == KredVormiLiik::Fin)
        return false;
    const int valik = vorm->GetKliendiHaldurFiltId();
    // The collection partner is a condition of the list's SQL: a new choice
    // re-reads the list at once instead of waiting for the next full read.
    const int koostoo = vorm->GetKoostooPartnerFiltId();
    if (koostoo != m_koostooSqlValik) {
        OpenProbleemid(1);
        return false;
    }
    if (valik == m_agentValik)
        return false;
    // A list built for one manager lacks the others' rows, so it must be read again: from 5 to 7,
    // or from 5 back to all. A list built with 0 holds everyone, and going to 5 needs only the
    // filter.
    if (m_agentSqlValik != 0) {
        OpenProbleemid(1);
        return false;
    }
    m_agentValik = valik;
    return true;
}

bool TdmOMReskKredLadu::AcceptPartner(const zq::db::DataSet& row) const {
    return acceptsId(m_agentValik, row.value(QStringLiteral("AGENT_ID")));
}

// The lookup list also offers -1 and 0, which are choices and not partners. They are stored as
// null, the form that the filter for problems without a collection partner searches for. The field
// may be absent, and then nothing is done.
void TdmOMReskKredLadu::quProbleemidBeforePost(zq::db::DataSet& problems) {
    zq::db::Field* f = problems.findField(QStringLiteral("KOOSTOO_PART_ID"));
    if (!f)
        return;
    const QVariant v = problems.value(QStringLiteral("KOOSTOO_PART_ID"));
    if (!v.isNull() && v.toInt() <= 0)
        problems.setValue(QStringLiteral("KOOSTOO_PART_ID"), QVariant());
}

void TdmOMReskKredLadu::SeoProbleemid(zq::db::DataSet& problems) {
    // The lookup field is added once even if the dataset is bound again.
    if (!problems.findField(QStringLiteral("KOOSTOO_PART_NIMI"))) {
        zq::db::Field& nimi = problems.addField(QStringLiteral("KOOSTOO_PART_NIMI"), FieldType::VarChar, 100,
                                                zq::db::FieldKind::Lookup);
        nimi.setDisplayLabel(QStringLiteral("Koostööpartner"));
        // Takes KOOSTOO_PART_ID of the problem, finds it as PART_ID in the collection partner list
        // and shows PART_NIMI. While that list is closed there is no name to show.
        nimi.setLookup(m_quKoostooPartnerid.get(), QStringLiteral("KOOSTOO_PART_ID"),
                       QStringLiteral("PART_ID"), QStringLiteral("PART_NIMI"));
    }
    // A handler set earlier is kept and runs first; overwriting it would lose what the base module
    // does before a post. The opening hook below is chained the same way.
    auto previous = std::move(problems.beforePost);
    problems.beforePost = [previous = std::move(previous)](zq::db::DataSet& ds) {
        if (previous)
            previous(ds);
        quProbleemidBeforePost(ds);
    };
    auto opening = std::move(problems.beforeOpen);
    problems.beforeOpen = [this, opening = std::move(opening)](zq::db::DataSet& ds) {
        if (opening)
            opening(ds);
        // Opens the client manager list along with the problems for callers that open them without
        // going through OpenProbleemideLoendid.
        if (!m_quAgendidFiltLU->isActive())
            m_quAgendidFiltLU->open();
    };
}

// The partners offered are those of the group named in INKASSO_PARTNERI_GRUPP. Without that
// parameter the list stays closed, and a list already open is kept, so a changed parameter has no
// effect until it is closed.
void TdmOMReskKredLadu::OpenKoostooPartnerid() {
    if (m_quKoostooPartnerid->isActive())
        return;
    const QString grupp = readSetupParam(trAruanne(), QStringLiteral("INKASSO_PARTNERI_GRUPP")).trimmed();
    if (grupp.isEmpty())
        return;
    m_quKoostooPartnerid->setParam(QStringLiteral("PART_G_KOOD"), grupp);
    m_quKoostooPartnerid->open();
}

void TdmOMReskKredLadu::CloseProbleemid() {
    // The details hang on the current row of the partner table, so they close before the table
    // does.
    ClosePartneriAndmed();
    TdmOMReskKredFin::CloseProbleemid();
}

void TdmOMReskKredLadu::OpenProbleemideLoendid() {
    OpenKoostooPartnerid();
    if (!m_quAgendidFiltLU->isActive()) {
        m_quAgendidFiltLU->open();
    }
}

void TdmOMReskKredLadu::OpenProbleemiDetailid() {
    OpenPartneriAndmed();
}

void TdmOMReskKredLadu::ClosePartneriAndmed() {
    m_quPartneriAndmed->close();
}

// Closing comes first, so the dependent datasets are closed even when the table turns out to be
// empty and nothing is opened in their place. Opening again fires the hook through which the
// leasing module reloads contracts and memos.
void TdmOMReskKredLadu::OpenPartneriAndmed() {
    zq::db::MemDataSet& t = tamProbleemsedPartnerid();
    ClosePartneriAndmed();
    if (!t.isActive() || t.isEmpty())
        return;
    m_quPartneriAndmed->setParam(QStringLiteral("ALLKONTO_NR"), t.value(QStringLiteral("ALLKONTO_NR")));
    m_quPartneriAndmed->open();
    m_quPartneriAndmed->first();
}

void TdmOMReskKredLadu::tamProbleemsedPartneridAfterScroll() {
    TdmOMReskKredFin::tamProbleemsedPartneridAfterScroll();
    // The details follow the partner under the cursor, from their first row.
    OpenPartneriAndmed();
}

// --- TdmOMReskKredLiis -----------------------------------------------------------

TdmOMReskKredLiis::TdmOMReskKredLiis(zq::db::Database& firma, zq::db::Database* keskbaas,
                                     const QString& kplaanId, zq::maindata::TdmMainData* mainData)
    : TdmOMReskKredLadu(firma, keskbaas, kplaanId, mainData)
    , m_quLepingud(std::make_unique<zq::db::QueryDataSet>())
    , m_quProblMemoHead(std::make_unique<zq::db::QueryDataSet>())
    , m_tamAgendid(std::make_unique<zq::db::MemDataSet>()) {
    zq::db::QueryDataSet& l = *m_quLepingud;
    l.setObjectName(QStringLiteral("quPartneriLepinguteAndmed"));
    l.setTransaction(&trAruanne());
    l.setReadOnly(true);
    // The names beside the ids are the register's computed columns.
    l.setSql(QStringLiteral(
        "SELECT LI.LEPING_ID, LEPING.NIMI, LI.LEP_ISE_ID, LI.LEPINGU_LIIK_ID, LI.LEPINGU_LIIK_NIMI, "
        "LI.LEPINGU_KLASS, LI.ALGUS, LI.ESIMENE, LI.MAKSEPAEV, LI.PART_ID, LI.PART_NIMI, LI.ISIK_ID, "
        "LI.ISIK_NIMI, LI.AGENT_ID, LI.AGENT_NIMI, LI.GR_LIIK_KOOD, LI.VERSIOON_L, LI.STATE, LI.MADE, "
        "LI.MADE_BY, LI.GRAAFIKU_PUNKTE, LI.INTRESS, LI.INTRESS_ALATES, LI.MAKSUMUS_KMTA, LI.MAKSUMUS_KMGA, "
        "LI.MAKSEPUHKUST, LI.OMAFIN_ABS, LI.OMAFIN_PROTS, LI.LAENUSUMMA, LI.LEPINGU_KUUP, LI.GRAAF_VAL, "
        "LI.ARV_VAL, LI.DEF_KURSS, LI.LEPINGU_TASU, LI.VIITE_NR, LI.JOUST_KANDE_NR, LI.JOUST_KUUP, "
        "LI.TYHIST_KUUP, LI.TRYKI_ARVED, LI.LEPING_KOMMENT, LI.VALJUV_LEPING_NR, LI.KINDL_PART_ID, "
        "LI.KINDL_PART_NIMI, LI.ESIMENE_INTRESS, LI.INTR_MUUTM_PER, LI.LOPP_A_DOK_NR, LI.LOPP_A_DOK_TYYP, "
        "LI.KR_KULU_MAAR, LI.LAEKUMISE_PROGNOOS, LI.EURIB_KURSS, LI.VIIVISE_MAAR "
        "FROM LEPING_ISE LI LEFT JOIN LEPING ON LEPING.LEPING_ID = LI.LEPING_ID "
        "WHERE LI.PART_ID = :PART_ID AND LI.JOUST_KUUP IS NOT NULL AND LI.STATE IN (0, 4) "
        "ORDER BY CASE WHEN LI.TYHIST_KUUP IS NULL THEN 0 ELSE 1 END, LI.LEPINGU_KLASS, LI.LEPINGU_KUUP"));
    // A text for the grid, worked out from TYHIST_KUUP: empty for a running contract. The same
    // test in the ORDER BY puts running contracts ahead of ended ones.
    zq::db::Field& lopetatud =
        l.addField(QStringLiteral("LEP_LOPETATUD"), FieldType::VarChar, 20, zq::db::FieldKind::Calculated);
    lopetatud.setDisplayLabel(QStringLiteral("LEP_LOPETATUD"));
    l.onCalcFields = [](zq::db::DataSet& ds) {
        ds.setValue(QStringLiteral("LEP_LOPETATUD"), ds.value(QStringLiteral("TYHIST_KUUP")).isNull()
                                                         ? QString()
                                                         : QStringLiteral("(lõpetatud)"));
    };
    // The partner details are the master: :PART_ID follows their current row, and no code here
    // sets it by hand. The query must therefore be opened after them and closed before them.
    l.setMasterSource(&dsPartneriAndmed());
    zq::db::chainAfterOpen(l, [](zq::db::DataSet& ds) {
        showOnly(ds, {{"NIMI", "Nr"},
                      {"LEPINGU_KUUP", "Kuup"},
                      {"LEPINGU_LIIK_NIMI", "Liik"},
                      {"LEP_LOPETATUD", "Lõpetatud"},
                      {"LEPING_KOMMENT", "Lep. komment"}});
    });

    zq::db::QueryDataSet& m = *m_quProblMemoHead;
    m.setObjectName(QStringLiteral("quProblMemoHead"));
    m.setTransaction(&trAruanne());
    m.setSql(QStringLiteral(
        "SELECT H.LAEK_PROB_MEM_HEAD_ID, H.KUUPAEV, H.MADE, H.MADE_BY, H.DELETED, H.DELETED_BY, H.PART_ID, "
        "H.KONTO_NR, H.ALLKONTO_NR, H.AGENT_ID, H.TEGEVUSKAVA, H.LAEK_PROB_ID, H.KOMMENTAARID, "
        "(SELECT FIRST 1 CAST(A.FULL_NAME AS VARCHAR(163)) FROM PARTN_AGENDID A WHERE A.PART_ID = "
        "H.AGENT_ID) "
        "AS AGENT_NIMI FROM LAEK_PROB_MEMO_HEAD H WHERE H.LAEK_PROB_ID = :LAEK_PROB_ID AND H.DELETED IS NULL "
        "ORDER BY H.KUUPAEV"));
    // Here the selected problem is the master and supplies :LAEK_PROB_ID, so OpenProblMemoHead
    // requires the problems to be open.
    m.setMasterSource(&dsProbleemid());
    zq::db::chainAfterOpen(m, [](zq::db::DataSet& ds) {
        showOnly(ds, {{"KUUPAEV", "Kuupäev"},
                      {"MADE", "Koostatud"},
                      {"MADE_BY", "Koostaja"},
                      {"AGENT_NIMI", "Kliendihaldur"}});
    });
    zq::db::UpdateSql up;
    // TEGEVUSKAVA is the single column written back; changes to other fields of the head do not
    // reach the database. The OLD_ parameter is the key as it was read.
    up.modifySql = QStringLiteral("UPDATE LAEK_PROB_MEMO_HEAD SET TEGEVUSKAVA = :TEGEVUSKAVA "
                                  "WHERE LAEK_PROB_MEM_HEAD_ID = :OLD_LAEK_PROB_MEM_HEAD_ID");
    m.setUpdateSql(up);
    m.beforeInsert = [](zq::db::DataSet&) {
        // Memos are only made by generation.
        throw zq::util::EZQError(QStringLiteral("Probleemimemo tuleb enne koostada"));
    };
    // Asks the window whether the memo is open elsewhere and silently cancels the edit if it says
    // no to going on. Without a window there is no one to ask, and the edit proceeds.
    m.beforeEdit = [this](zq::db::DataSet& ds) {
        TKredProbVormiLiides* vorm = KredVorm();
        if (vorm && !vorm->ConfirmMemoNotOpen(ds.value(QStringLiteral("LAEK_PROB_MEM_HEAD_ID")).toInt()))
            zq::db::abortAction();
    };
    // A retaining commit makes the change lasting but keeps the transaction going. The lists and
    // details read through the same transaction stay open, which a plain commit would not allow.
    m.afterPost = [this](zq::db::DataSet&) { trAruanne().commitRetaining(); };

    m_tamAgendid->setObjectName(QStringLiteral("tamAgendidFiltLU"));
    m_tamAgendid->addField(QStringLiteral("AGENT_ID"), FieldType::Integer);
    m_tamAgendid->addField(QStringLiteral("AGENT_NIMI"), FieldType::VarChar, 163);
    // Keeps an in-memory copy of the client manager list in step with the query: filled when it
    // opens, emptied when it closes.
    quAgendidFiltLU().afterOpen = [this](zq::db::DataSet&) { quAgendidFiltLUAfterOpen(); };
    quAgendidFiltLU().afterClose = [this](zq::db::DataSet&) {
        if (m_tamAgendid->isActive())
            m_tamAgendid->emptyTable();
    };
}

TdmOMReskKredLiis::~TdmOMReskKredLiis() {
    letWindowGo();
    // The manager query belongs to the base class and outlives this part of the object, so its
    // hooks must come off before the in-memory copy they write to is gone.
    quAgendidFiltLU().afterOpen = nullptr;
    quAgendidFiltLU().afterClose = nullptr;
    m_quProblMemoHead->afterPost = nullptr;
    m_quProblMemoHead->beforeEdit = nullptr;
}

void TdmOMReskKredLiis::quAgendidFiltLUAfterOpen() {
    zq::db::MemDataSet& t = *m_tamAgendid;
    zq::db::QueryDataSet& q = quAgendidFiltLU();
    t.close();
    t.open();
    // recordCount has to stand for the whole result, so everything is fetched first. The rows are
    // then read by number, and the loop does not move the query's cursor.
    q.fetchAll();
    const int n = q.recordCount();
    for (int row = 0; row < n; ++row) {
        t.append();
        t.setValue(QStringLiteral("AGENT_ID"), q.rowValue(row, *q.findField(QStringLiteral("AGENT_ID"))));
        t.setValue(QStringLiteral("AGENT_NIMI"), q.rowValue(row, *q.findField(QStringLiteral("AGENT_NIMI"))));
        t.post();
    }
    t.first();
}

bool TdmOMReskKredLiis::HasPartnerFilter() const {
    return TdmOMReskKredLadu::HasPartnerFilter() || (KredVorm() && m_menetlejaValik != 0);
}

bool TdmOMReskKredLiis::PartnerFilterChanged() {
    // Called first and unconditionally, since it stores the manager choice and may re-read the
    // list; skipping it when the debt handler changed would lose a change of manager.
    const bool ladu = TdmOMReskKredLadu::PartnerFilterChanged();
    TKredProbVormiLiides* vorm = KredVorm();
    if (!vorm || vorm->VormiLiik() != KredVormiLiik::Liis)
        return ladu;
    const int valik = vorm->GetVolaMenetlejaFiltId();
    // The debt handler is not part of the list's SQL, so a new choice is just stored and filtered
    // in memory. True is returned even after the call above re-read the list, because that fill
    // still used the old handler: going from 0 to 8 needs the filter applied again.
    if (valik != m_menetlejaValik) {
        m_menetlejaValik = valik;
        return true;
    }
    return ladu;
}

bool TdmOMReskKredLiis::AcceptPartner(const zq::db::DataSet& row) const {
    // A partner has to satisfy both choices; one left at 0 accepts every row and so drops out of
    // the test.
    return TdmOMReskKredLadu::AcceptPartner(row) &&
           acceptsId(m_menetlejaValik, row.value(QStringLiteral("VOLA_MENETLEJA")));
}

void TdmOMReskKredLiis::quPartneriAndmedAfterOpen() {
    if (!m_quLepingud->isActive())
        m_quLepingud->open();
    // Memo heads are read only while a credit-control window is bound; the contracts above do not
    // depend on one.
    if (KredVorm() && !m_quProblMemoHead->isActive())
        OpenProblMemoHead();
}

void TdmOMReskKredLiis::quPartneriAndmedBeforeClose() {
    // The dependents close before their master row disappears, so they are not left showing
    // another partner's contracts and memos.
    m_quProblMemoHead->close();
    m_quLepingud->close();
}

// Closed first, so a call always reads the memos afresh, for instance to show one just generated.
// Without a window or open problems the list stays closed.
void TdmOMReskKredLiis::OpenProblMemoHead() {
    m_quProblMemoHead->close();
    if (!KredVorm() || !quProbleemid().isActive())
        return;
    m_quProblMemoHead->open();
}

// Returns 0 when no problem is selected: the query is closed or empty, or the key is null.
int TdmOMReskKredLiis::ValitudProbleem() {
    zq::db::QueryDataSet& p = quProbleemid();
    if (!p.isActive() || p.isEmpty())
        return 0;
    const QVariant id = p.value(QStringLiteral("LAEK_PROB_ID"));
    return id.isNull() ? 0 : id.toInt();
}

void TdmOMReskKredLiis::OpenLepingOfRow(const zq::db::DataSet& dataset) {
    // An inactive dataset is treated like a row without a contract: nothing happens. The
    // missing-opener error comes after this test, so it appears only when there is a contract to
    // open.
    const QVariant id = dataset.isActive() ? dataset.value(QStringLiteral("LEPING_ID")) : QVariant();
    if (id.isNull() || id.toInt() <= 0)
        return;
    if (!m_lepinguAvaja)
        throw zq::util::EZQError(QStringLiteral("Liisinguprogrammiga ühendust pole"));
    m_lepinguAvaja(id.toInt());
}

// --- the choice of module ----------------------------------------------------------

KredVormiLiik ValiKredModuliLiik(bool hasLepingIse, int kasutaLadu) {
    // Contract properties outweigh the warehouse setting: (true, 1) gives the leasing module,
    // (false, 1) the warehouse one, (false, 0) the ledger one. The leasing module derives from the
    // warehouse module, so it keeps that one's functions.
    if (hasLepingIse)
        return KredVormiLiik::Liis;
    if (kasutaLadu > 0)
        return KredVormiLiik::Ladu;
    return KredVormiLiik::Fin;
}

std::shared_ptr<TdmOMReskKredFin> TeeKredModul(zq::db::Database& firma, zq::db::Database* keskbaas,
                                               const QString& kplaanId, int kasutaLadu,
                                               zq::maindata::TdmMainData* mainData) {
    // Whether the company keeps contract properties is the base module's
    // question; a ledger module answers it before the real one is made.
    zq::subledger::TdmOMReskMitukontot probe(firma, keskbaas, kplaanId);
    switch (ValiKredModuliLiik(probe.HasLepingIse(), kasutaLadu)) {
    case KredVormiLiik::Liis:
        return std::make_shared<TdmOMReskKredLiis>(firma, keskbaas, kplaanId, mainData);
    case KredVormiLiik::Ladu:
        return std::make_shared<TdmOMReskKredLadu>(firma, keskbaas, kplaanId, mainData);
    // Leaves the switch for the return at the end, which also gives the function a result for a
    // value none of the cases names.
    case KredVormiLiik::Fin:
        break;
    }
    return std::make_shared<TdmOMReskKredFin>(firma, keskbaas, kplaanId, mainData);
}

} // namespace zq::creditcontrol
