/*
 * Builds the statement of the tasks list and runs the editable dataset behind it. A filter becomes
 * SQL text plus bound values, and ApplyFilter reopens the dataset when either differs from what is
 * shown. Each opening sets up labels, visibility and field handlers again. Typed names and dates
 * are passed to the shared warehouse data module, and the default values of a new task come from
 * the signed-in user's agent. Posts and deletes are committed through the dataset's hooks, on a
 * transaction that this class owns.
 */
#include "warehouse/sales/todolistladu.h"

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/update_sql.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"

using zq::util::_;

namespace zq::sales {

namespace {

// The columns of PART_TODO a list may sort by; the sort text is kept in the
// user's settings, so nothing else reaches the statement.
const char* const kSortColumns[] = {"TODO_ID",
                                    "KUUPAEV",
                                    "TEEMA",
                                    "TEHTUD",
                                    "AGENT_ID",
                                    "PART_ID",
                                    "ISIK_ID",
                                    "PROJEKT_ID",
                                    "LEPING_ID",
                                    "MADE",
                                    "MADE_BY",
                                    "AGENT_NIMI",
                                    "PART_NIMI",
                                    "ISIK_NIMI",
                                    "PROJEKT_NIMI",
                                    "LEPING_NIMI",
                                    "KOOSTAJA_AGENT_NIMI",
                                    "KOOSTAJA_AGENT_ID",
                                    "PARITOLU"};

// Case and surrounding spaces are ignored, so " teema " sorts by TEEMA. Text with a direction,
// such as "TEEMA DESC", matches no column and falls back to KUUPAEV.
QString sortColumn(const QString& text) {
    const QString t = text.trimmed().toUpper();
    for (const char* c : kSortColumns)
        if (t == QLatin1String(c))
            return t;
    return QStringLiteral("KUUPAEV");
}

// The columns that the generated statements write. Names such as AGENT_NIMI are absent on purpose:
// they can be edited in the dataset, but only the ids beside them are stored.
const char* const kTodoWritten =
    "AGENT_ID;ISIK_ID;KOMMENT;KUUPAEV;LEPING_ID;PART_ID;PROJEKT_ID;TEEMA;TEHTUD;TODO_ID;"
    "KOOSTAJA_AGENT_ID;PARITOLU";

} // namespace

// A partner of "42" with only tehtud set gives "select * from PART_TODO WHERE PART_ID = :PARTNER
// AND TEHTUD=1 ORDER BY KUUPAEV" and binds PARTNER to 42.
TTodoQuery BuildTodoQuery(const TTodoFilter& filter) {
    TTodoQuery q;
    q.sql = QStringLiteral("select * from PART_TODO");
    bool first = true;
    auto add = [&](const QString& condition) {
        q.sql += (first ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + condition;
        first = false;
    };
    // The partner and agent filters hold ids; a text that is no id finds
    // nothing instead of failing.
    auto idCondition = [&](const QString& text, const QString& column, const QString& param, bool bracket) {
        // The conversion also fails for a number beyond the int range, so "3000000000" gives "1 =
        // 0" just as "abc" does. No parameter is added then, because the statement has no
        // placeholder for it.
        bool ok = false;
        const int id = text.toInt(&ok);
        const QString cond = ok ? column + QStringLiteral(" = :") + param : QStringLiteral("1 = 0");
        add(bracket ? QStringLiteral("(") + cond + QStringLiteral(")") : cond);
        if (ok)
            q.params.insert(param, id);
    };
    const QString partner = filter.partner.trimmed();
    if (!partner.isEmpty())
        idCondition(partner, QStringLiteral("PART_ID"), QStringLiteral("PARTNER"), false);
    const QString agent = filter.agent.trimmed();
    if (!agent.isEmpty())
        idCondition(agent, QStringLiteral("AGENT_ID"), QStringLiteral("AGENT"), true);
    const QString kuup = filter.kuupaev.trimmed();
    if (!kuup.isEmpty())
        add(QStringLiteral("(") + zq::util::FilterExprToSql(kuup, QStringLiteral("KUUPAEV"), true) +
            QStringLiteral(")"));
    // Equal flags add no condition, which lists done and open tasks together.
    if (filter.tehtud != filter.tegemata)
        add(QStringLiteral("TEHTUD=") + (filter.tehtud ? QStringLiteral("1") : QStringLiteral("0")));
    q.sql += QStringLiteral(" ORDER BY ") + sortColumn(filter.orderBy);
    return q;
}

// The transaction is bound to the company database of the main data, and the dataset must be given
// it before it is opened. The constructor only prepares the statement and the hooks; ApplyFilter
// opens the list. The ladu object is held by reference and must outlive this one.
TfdmTodoListLadu::TfdmTodoListLadu(zq::ledger::TdmLaduMainData& ladu)
    : m_ladu(ladu)
    , m_tr(ladu.MainData().GetFirmaBaas())
    , m_quTodoList(std::make_unique<zq::db::QueryDataSet>()) {
    zq::db::QueryDataSet& q = *m_quTodoList;
    q.setObjectName(QStringLiteral("quTodoList"));
    q.setTransaction(&m_tr);
    q.setSql(BuildTodoQuery({}).sql);
    // The refresh reads the whole row back, with the names the table computes.
    zq::db::UpdateSql u =
        zq::db::tableUpdateSql(QStringLiteral("PART_TODO"), QString::fromLatin1(kTodoWritten),
                               QStringLiteral("TODO_ID"), zq::db::RefreshStatement::None);
    // The generated refresh is turned off above in favour of this one. Selecting the full row
    // brings back the name columns, which are not among the written ones.
    u.refreshSql = QStringLiteral("select * from PART_TODO WHERE TODO_ID = :TODO_ID");
    q.setUpdateSql(u);
    // The key is drawn from the generator when the row is posted, so a new task that is cancelled
    // uses up no number.
    q.setGeneratorField(
        {QStringLiteral("TODO_ID"), QStringLiteral("GEN_PART_TODO_ID"), 1, zq::db::GeneratorApply::OnPost});
    // The hooks capture this, so the object must stay at its address while the dataset lives; the
    // deleted copy operations help to keep that so.
    q.onNewRecord = [this](zq::db::DataSet&) { quTodoListNewRecord(); };
    q.afterPost = [this](zq::db::DataSet&) { SaveChangesAfterPost(); };
    q.afterDelete = [this](zq::db::DataSet&) { SaveChangesAfterPost(); };
    q.afterOpen = [this](zq::db::DataSet&) { setupFields(); };
}

// The dataset is closed before the commit that ends its transaction. Posted changes were already
// committed by the hooks.
TfdmTodoListLadu::~TfdmTodoListLadu() {
    if (m_quTodoList->isActive())
        m_quTodoList->close();
    if (m_tr.isActive())
        m_tr.commit();
}

int TfdmTodoListLadu::KasutajaAgentId() const {
    return m_ladu.Partners().KasutajaAgentId;
}

QString TfdmTodoListLadu::KasutajaAgentNimi() const {
    return m_ladu.Partners().KasutajaAgentNimi;
}

// Runs from afterOpen, because the fields it looks up belong to the opened result.
void TfdmTodoListLadu::setupFields() {
    zq::db::QueryDataSet& q = *m_quTodoList;
    const std::pair<const char*, const char*> labels[] = {{"TODO_ID", "ID"},
                                                          {"AGENT_NIMI", "Kliendihaldur"},
                                                          {"KUUPAEV", "Kuupäev"},
                                                          {"TEEMA", "Teema"},
                                                          {"TEHTUD", "Tehtud"},
                                                          {"PART_NIMI", "Partner"},
                                                          {"ISIK_NIMI", "Kontaktisik"},
                                                          {"PROJEKT_NIMI", "Projekt"},
                                                          {"LEPING_NIMI", "Leping"},
                                                          {"KOOSTAJA_AGENT_NIMI", "Koostaja"},
                                                          {"MADE", "Salvestatud"},
                                                          {"MADE_BY", "Kasutaja"},
                                                          {"KOMMENT", "Komment"}};
    for (const auto& [name, label] : labels)
        if (zq::db::Field* f = q.findField(QString::fromLatin1(name)))
            f->setDisplayLabel(_(QString::fromUtf8(label)));
    // The grid shows the names; the ids and the comment stay behind them.
    for (const char* hidden : {"AGENT_ID", "PART_ID", "ISIK_ID", "PROJEKT_ID", "LEPING_ID",
                               "KOOSTAJA_AGENT_ID", "KOMMENT", "PARITOLU", "MADE_BY"})
        if (zq::db::Field* f = q.findField(QString::fromLatin1(hidden)))
            f->setVisible(false);
    // The names and the stamp come from the database and are never written.
    for (const char* ro : {"MADE", "MADE_BY"})
        q.fieldByName(QString::fromLatin1(ro)).setReadOnly(true);
    // The name fields stay editable so that the user can type into them. The text goes to
    // CheckSetText instead of straight into the field, which lets the lookup set the matching id;
    // that id is what gets saved.
    for (const char* name :
         {"AGENT_NIMI", "PART_NIMI", "PROJEKT_NIMI", "LEPING_NIMI", "KOOSTAJA_AGENT_NIMI", "ISIK_NIMI"}) {
        zq::db::Field& f = q.fieldByName(QString::fromLatin1(name));
        f.setReadOnly(false);
        f.onSetText = [this](zq::db::Field& field, const QString& text) { CheckSetText(field, text); };
    }
    q.fieldByName(QStringLiteral("KUUPAEV")).setRequired(true);
    q.fieldByName(QStringLiteral("KUUPAEV")).onSetText = [this](zq::db::Field& f, const QString& t) {
        m_ladu.OnDateFieldSetText(f, t);
    };
    m_ladu.MainData().bindBoolJahEi(q.fieldByName(QStringLiteral("TEHTUD")));
    // This changes only the displayed text. The field itself stays null, so no agent is made up
    // for the task.
    q.fieldByName(QStringLiteral("KOOSTAJA_AGENT_NIMI")).onGetText = [](zq::db::Field& f, QString& text,
                                                                        bool) {
        // A task made by a user without an agent names the user who saved it.
        text = f.isNull() ? f.dataSet()->value(QStringLiteral("MADE_BY")).toString().trimmed() : f.asString();
    };
    // The id and the name are cleared together, otherwise the row would go on showing the old
    // person's name without an id behind it.
    q.fieldByName(QStringLiteral("PART_ID")).onChange = [](zq::db::Field& f) {
        // Another partner's contact person would be wrong: start without one.
        f.dataSet()->setValue(QStringLiteral("ISIK_ID"), QVariant());
        f.dataSet()->setValue(QStringLiteral("ISIK_NIMI"), QVariant());
    };
}

// A new task starts as not done, with the user's own agent as both responsible and author. Without
// an agent these fields stay empty, and the author column then shows MADE_BY. Ids and names are
// set side by side because the names are otherwise only read back from the table.
void TfdmTodoListLadu::quTodoListNewRecord() {
    zq::db::QueryDataSet& q = *m_quTodoList;
    q.setValue(QStringLiteral("TEHTUD"), 0);
    const int agent = KasutajaAgentId();
    if (agent > 0) {
        q.setValue(QStringLiteral("AGENT_ID"), agent);
        q.setValue(QStringLiteral("AGENT_NIMI"), KasutajaAgentNimi());
        q.setValue(QStringLiteral("KOOSTAJA_AGENT_ID"), agent);
        q.setValue(QStringLiteral("KOOSTAJA_AGENT_NIMI"), KasutajaAgentNimi());
    }
}

// Shared by afterPost and afterDelete. The retaining commit keeps the transaction context, so the
// open list need not be closed and reopened after each change.
void TfdmTodoListLadu::SaveChangesAfterPost() {
    if (m_tr.isActive())
        m_tr.commitRetaining();
}

// Virtual, so a derived class can resolve typed names in another way; the field handlers reach it
// through this object.
void TfdmTodoListLadu::CheckSetText(zq::db::Field& field, const QString& text) {
    m_ladu.OnSetInputTextCheck(field, text);
}

bool TfdmTodoListLadu::ApplyFilter(const TTodoFilter& filter) {
    // The statement is built before the open list is touched, so an error while reading the date
    // criteria leaves the current rows in place.
    const TTodoQuery next = BuildTodoQuery(filter);
    // Both text and values are compared. Changing the partner from 42 to 43 leaves the SQL the
    // same, but the bound value differs and the list is reopened. A closed dataset is always
    // opened, even for an unchanged filter.
    if (m_hasCurrent && next == m_current && m_quTodoList->isActive())
        return false;
    zq::db::QueryDataSet& q = *m_quTodoList;
    q.close();
    q.setSql(next.sql);
    // Old parameters are removed first, since the new statement may have fewer placeholders than
    // the last one.
    q.clearParams();
    for (auto it = next.params.cbegin(); it != next.params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    // Remembered only once the open has succeeded, so a statement that failed is not taken for the
    // one on show.
    m_current = next;
    m_hasCurrent = true;
    return true;
}

} // namespace zq::sales
