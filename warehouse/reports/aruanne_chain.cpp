// The group queries of a run as a master-detail chain: level n lists its
// grouping for the current rows of the levels above it, the sum fields are
// the groups' formulas over the row values, and rows whose sums are zero
// are hidden.

#include "core/db/datasource.h"
#include "core/db/decimal.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/evaluator.h"
#include "core/util/exception_report.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "warehouse/reports/aruanne.h"
#include "warehouse/reports/dmlarudata.h"

#include <QDate>

using namespace zq::util;

namespace zq::reports {

namespace {

// A row without a key (no group, no batch) reads as a word, not as "(null)".
const QString kNullText = QString::fromUtf8("(määramata)");

// The data set's Tag property carries its level. An unset Tag converts to 0 and so reads as the
// top level.
int levelOf(const zq::db::DataSet& query) {
    return query.property("Tag").toInt();
}

// Level 2 gives PARAMETER2. AddVariableColumns writes the same name into the SQL by hand, so both
// places must change together.
QString paramName(int level) {
    return QStringLiteral("PARAMETER") + QString::number(level);
}

// A field's number as the evaluator reads it: exact decimals through their
// own conversion (a QVariant of one does not convert by itself).
double fieldNumber(const zq::db::Field& f) {
    // Null counts as zero, so a missing sum hides a row just as a real zero does.
    if (f.isNull())
        return 0;
    // The decimal conversion is tried first. A value that is not a decimal falls through to
    // QVariant's own conversion, which gives 0 for text that is no number.
    if (const std::optional<zq::Decimal> d = zq::Decimal::fromVariant(f.value()))
        return d->toDouble();
    return f.value().toDouble();
}

QString trimmedText(const zq::db::Field& f) {
    return f.asString().trimmed();
}

} // namespace

// Undoes prepareGroupQueries. The handlers capture this object and Queries holds plain pointers
// into the data module, so handlers and connections go first, then the pointers, and the module
// last. Before the first run there is nothing to release and the call has no effect.
void AruanneCore::releaseRun() {
    for (zq::db::QueryDataSet* q : Queries) {
        q->onCalcFields = {};
        q->onFilterRecord = {};
    }
    // The loop is bounded by the size of Queries, so it has to run before that list is cleared. A
    // source left connected could still call GroupDataChange.
    if (DataModule)
        for (int i = 0; i < Queries.size(); ++i)
            QObject::disconnect(&DataModule->source(i), nullptr, nullptr, nullptr);
    Queries.clear();
    DataModule.reset();
}

// Takes ownership of the data module and gives each used group its SQL, sum fields, handlers and
// place in Queries, but opens nothing. Prepare calls openGroupChain afterwards. The period texts,
// parameters and presentation currency must be set before this call, because the statements are
// built from them.
void AruanneCore::prepareGroupQueries(std::unique_ptr<TdmLaruData> dataModule) {
    releaseRun();
    DataModule = std::move(dataModule);
    CollectFormulaNames();
    // AddVariableColumns appends to Values, so names left from an earlier run would be listed
    // twice.
    for (int i = 0; i < GroupCount(); ++i)
        GroupAt(i)->Values.clear();
    for (int j = 0; j < GroupCount() && j < TdmLaruData::kLevels; ++j) {
        AruGrupp* g = GroupAt(j);
        // Stopping at the first unused group keeps an index in Queries equal to the group's index.
        // Skipping the gap instead would shift the levels below it, and the parameter names with
        // them.
        if (g->GroupKind <= 0)
            break;
        QStringList sql;
        BuildGroupSQL(j, sql, StartDateText, EndDateText, &Params, FirstStoreLevel(j));
        zq::db::QueryDataSet& q = DataModule->query(j);
        q.close();
        q.setSql(sql.join(QLatin1Char('\n')));
        g->CreateSumFields(q);
        // CalcSumFields fills the sum fields that FilterGroupRecord then tests for zero.
        q.onCalcFields = [this](zq::db::DataSet& d) { CalcSumFields(d); };
        q.onFilterRecord = [this](zq::db::DataSet& d, bool& accept) { FilterGroupRecord(d, accept); };
        q.setFiltered(true);
        Queries << &q;
        zq::db::DataSource& ds = DataModule->source(j);
        // Signals come from the event loop: a failing reopen is reported,
        // never thrown through it.
        const auto follow = [this, j] {
            try {
                GroupDataChange(j);
            } catch (...) {
                zq::util::reportCurrentException();
            }
        };
        // The data source is also the context object, so the connection ends with it even without
        // releaseRun.
        QObject::connect(&ds, &zq::db::DataSource::scrolled, &ds, follow);
        // Both signals lead to the same step. A repeated signal for an unchanged row costs little,
        // since DetailParamsChanged finds the keys equal and nothing is reopened.
        QObject::connect(&ds, &zq::db::DataSource::dataChanged, &ds, follow);
    }
}

// Opens the levels from first to last, top down, because a level's parameters are the KOOD values
// in the current rows of the levels above. Level 2, for example, gets PARAMETER1 from query 1 and
// PARAMETER0 from query 0. The levels above first must therefore be open already.
void AruanneCore::OpenGroupQueries(int first, int last) {
    // A negative last means down to the last prepared level. With no queries it becomes -1 and the
    // loop does not run.
    if (last < 0)
        last = int(Queries.size()) - 1;
    for (int i = first; i <= last; ++i) {
        if (i < 0 || i >= Queries.size())
            throw EZQError(QStringLiteral("Out of bounds"), QStringLiteral("level %1").arg(i));
        zq::db::QueryDataSet* q = Queries[i];
        for (int k = i - 1; k >= 0; --k) {
            const zq::db::Field& kood = Queries[k]->fieldByName(QStringLiteral("KOOD"));
            // The key is trimmed here exactly as in DetailParamsChanged. If one side kept its
            // padding, an unchanged row would look changed and its details would be reopened on
            // each signal. A null key is passed on as a null parameter.
            q->setParam(paramName(k), kood.isNull() ? QVariant() : QVariant(trimmedText(kood)));
        }
        q->open();
        // The handlers are set again after each opening, so a level reopened by GroupDataChange
        // gets its texts too.
        attachTextHandlers(i);
        if (m_tasemeKuulaja)
            m_tasemeKuulaja->levelOpened(i);
    }
}

// Opens the whole chain with Opening raised, so that row changes signalled on the way do not make
// GroupDataChange reopen levels this call is about to open itself.
void AruanneCore::openGroupChain() {
    struct OpeningFlag {
        // The flag is lowered in a destructor so that it also falls when a query throws. Left up,
        // it would make GroupDataChange ignore later row changes.
        bool& flag;
        ~OpeningFlag() { flag = false; }
    } guard{Opening};
    Opening = true;
    OpenGroupQueries(0, -1);
}

// Commits an active transaction before the chain is opened again. Without a data module there are
// no queries, and the call does nothing.
void AruanneCore::reopenGroupChain() {
    if (DataModule) {
        zq::db::Transaction& tr = DataModule->trAruanne();
        if (tr.isActive())
            tr.commit();
    }
    openGroupChain();
}

// Compares the parameters a level was last opened with against the current keys above it. Null
// equals only null, other keys are compared as trimmed text: a parameter "12" matches a KOOD of
// "12  " but not "13". Level 0 has nothing above it and gives false.
bool AruanneCore::DetailParamsChanged(int level) const {
    zq::db::QueryDataSet* q = Queries.value(level);
    if (!q)
        throw EZQError(QStringLiteral("Out of bounds"), QStringLiteral("level %1").arg(level));
    for (int k = level - 1; k >= 0; --k) {
        const QVariant p = q->param(paramName(k));
        const zq::db::Field& kood = Queries[k]->fieldByName(QStringLiteral("KOOD"));
        if (kood.isNull()) {
            if (!p.isNull())
                return true;
        } else if (p.isNull() || p.toString() != trimmedText(kood)) {
            return true;
        }
    }
    return false;
}

// Follows a row change on one level by reopening the next level if its keys differ, then repeats
// the step from there. A move on level 0 reopens level 1, and level 2 is then checked against both
// PARAMETER0 and PARAMETER1. So level 2 follows even when level 1 lands on a row with the same key
// as before.
void AruanneCore::GroupDataChange(int level) {
    if (Opening || level < 0 || level >= Queries.size() || !Queries[level]->isActive())
        return;
    struct OpeningFlag {
        bool& flag;
        ~OpeningFlag() { flag = false; }
    } guard{Opening};
    // Signals raised by the close and open below come back to this method and end at its first
    // test.
    Opening = true;
    if (level + 1 < Queries.size() && DetailParamsChanged(level + 1)) {
        Queries[level + 1]->close();
        OpenGroupQueries(level + 1, level + 1);
        // The reopened level moved its current row: its own levels follow.
        Opening = false;
        // With Opening still up this call would return at once. The recursion ends at the last
        // level or at the first one whose parameters still match.
        GroupDataChange(level + 1);
    }
}

// A null key shows as empty text, while the placeholders that GroupKeyExpr substitutes for a
// missing key, the day 30.12.1899 and NullKeyValue, show as the word. Other keys keep their text
// untrimmed.
QString AruanneCore::KoodGetText(const zq::db::Field& kood) const {
    if (kood.isNull())
        return QString();
    const QVariant v = kood.value();
    if (v.typeId() == QMetaType::QDate && v.toDate() == QDate(1899, 12, 30))
        return kNullText;
    const QString text = kood.asString();
    return text.trimmed() == NullKeyValue ? kNullText : text;
}

// Builds the document's name from NIMI and adds its number and date where the query has those
// columns and they are not null.
QString AruanneCore::DokNimiGetText(const zq::db::DataSet& query) const {
    QString text = query.fieldByName(QStringLiteral("NIMI")).asString().trimmed();
    const auto append = [&](const char* fieldName, const QString& separator) {
        const zq::db::Field* f = query.findField(QLatin1String(fieldName));
        if (!f || f->isNull())
            return;
        const QString part = f->displayText().trimmed();
        // A name "Arve 15" with the number "15" stays as it is, so the number is not shown twice.
        // An empty part is contained in any text and is dropped here as well, without leaving a
        // lone separator.
        if (text.contains(part))
            return;
        text += (text.isEmpty() ? QString() : separator) + part;
    };
    append("DOK_TEG_NR", QStringLiteral(" "));
    append("DOK_KUUP", QStringLiteral(", "));
    return text;
}

// The text shown for NIMI is looked up by the row's KOOD; the NIMI value itself is not read.
QString AruanneCore::RiikNimiGetText(const zq::db::DataSet& query) const {
    const zq::db::Field& kood = query.fieldByName(QStringLiteral("KOOD"));
    if (kood.isNull() || !DataModule)
        return QString();
    return DataModule->GetRiikNimi(trimmedText(kood), 0);
}

QString AruanneCore::KnYhikNimiGetText(const zq::db::DataSet& query) const {
    const zq::db::Field& kood = query.fieldByName(QStringLiteral("KOOD"));
    if (kood.isNull() || !DataModule)
        return QString();
    return DataModule->GetKnYhik(trimmedText(kood));
}

QString AruanneCore::ArtKlassNimiGetText(const zq::db::DataSet& query) const {
    const zq::db::Field& kood = query.fieldByName(QStringLiteral("KOOD"));
    // The placeholder key stands for no class, so it is turned away before it is converted to a
    // number and looked up.
    if (kood.isNull() || trimmedText(kood) == NullKeyValue || !DataModule)
        return QString();
    return DataModule->GetArtKontKlassNimi(trimmedText(kood).toInt());
}

// Works like ArtKlassNimiGetText, but the lookup is a static function and needs no data module.
QString AruanneCore::TolliTsoonNimiGetText(const zq::db::DataSet& query) const {
    const zq::db::Field& kood = query.fieldByName(QStringLiteral("KOOD"));
    if (kood.isNull() || trimmedText(kood) == NullKeyValue)
        return QString();
    return zq::ledger::TdmLaduMainData::GetTolliLaevLennukNimi(trimmedText(kood).toInt());
}

// Calculates the sum fields of one row. The formulas get their variables through EvalVariable,
// which reads this level's row and, for names with a group prefix, the current rows of other
// levels.
void AruanneCore::CalcSumFields(zq::db::DataSet& query) {
    const int level = levelOf(query);
    if (level < 0 || level >= GroupCount())
        throw EZQError(QStringLiteral("Out of bounds"), QStringLiteral("group %1").arg(level));
    // EvalVariable resolves names without a group prefix against CurrentGroup, so it must be set
    // before the first formula is evaluated.
    CurrentGroup = level;
    const AruGrupp* g = GroupAt(level);
    // Every name is the report's variable.
    class ReportVariables final : public EvalCallbacks {
    public:
        explicit ReportVariables(AruanneCore& report)
            : EvalCallbacks(Variable)
            , m_report(report) {}
        double variable(const QString& name, bool& found) const override {
            // No name is reported as unknown to the evaluator; EvalVariable throws for the ones it
            // cannot resolve.
            found = true;
            return m_report.EvalVariable(name);
        }

    private:
        AruanneCore& m_report;
    } callbacks(*this);
    // SumFieldCount serves as the last index, not as a count: a value of 2 covers the sums 0, 1
    // and 2. The second test keeps the loop inside the list.
    for (int i = 0; i <= g->SumFieldCount && i < g->Sums.Count(); ++i) {
        const AruSumDef* s = g->Sums.Get(i);
        const QString formula = s->Formula.trimmed();
        if (formula.isEmpty()) {
            // A sum without a formula is set to null rather than zero, and FilterGroupRecord
            // leaves it out of its test.
            query.setValue(s->GetName(), QVariant());
            continue;
        }
        double value = 0;
        try {
            value = EvalExpression(s->Formula, callbacks);
        } catch (const TEvalExpError& e) {
            throw EZQError(QStringLiteral("Formula: ") + formula + QStringLiteral("\r\nError: ") +
                           GetEvalErrorMessage(e));
        }
        // The 4 matches the NUMERIC(18,4) that the SQL columns are cast to.
        query.setValue(s->GetName(), QVariant::fromValue(zq::Decimal::fromDouble(value, 4)));
    }
}

// A row is hidden either by a single zero sum marked HideZero or, under HideZeroRows, when no sum
// differs from zero. With the sums 0 and 5 the second rule does not apply, and the row goes only
// if the first sum is marked HideZero. A group without formulas has no sum that differs, so
// HideZeroRows hides its rows.
void AruanneCore::FilterGroupRecord(zq::db::DataSet& query, bool& accept) {
    accept = true;
    const int level = levelOf(query);
    const AruGrupp* g = GroupAt(level);
    CurrentGroup = level;
    bool allZero = true;
    for (int i = 0; i <= g->SumFieldCount && i < g->Sums.Count() && accept; ++i) {
        const AruSumDef* s = g->Sums.Get(i);
        if (s->Formula.trimmed().isEmpty())
            continue;
        const zq::db::Field* f = query.findField(s->GetName());
        // A sum whose field is missing from the query counts as zero.
        const bool zero = !f || fieldNumber(*f) == 0;
        if (!zero)
            allZero = false;
        else if (s->HideZero)
            accept = false;
    }
    if (accept && allZero && g->HideZeroRows)
        accept = false;
}

// The report needs as many sum columns as its widest group. Last indexes of 1 and 3 give 4
// columns, and starting from -1 gives 0 when no group is used.
int AruanneCore::GetSumColumnCount() const {
    int best = -1;
    for (int i = 0; i < GroupCount() && GroupAt(i)->GroupKind != 0; ++i)
        best = std::max(best, GroupAt(i)->GetLastSumIndex());
    return best + 1;
}

} // namespace zq::reports

namespace zq::reports {

namespace {
QString optionalText(const zq::db::DataSet& query, const char* name) {
    const zq::db::Field* f = query.findField(QLatin1String(name));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

// A batch date's text, empty for none and for the placeholder day.
QString batchDate(const zq::db::DataSet& query, const char* name) {
    const zq::db::Field* f = query.findField(QLatin1String(name));
    if (!f || f->isNull() || f->value().toDate() == QDate(1899, 12, 30))
        return QString();
    return f->value().toDate().toString(QStringLiteral("dd.MM.yyyy"));
}
} // namespace

// A query with a NIMI column shows the batch by it, with the word for a null name. The key is the
// text only where that column is absent.
QString AruanneCore::PartiiKoodGetText(const zq::db::DataSet& query) const {
    const zq::db::Field* nimi = query.findField(QStringLiteral("NIMI"));
    if (nimi)
        return nimi->isNull() ? kNullText : nimi->asString();
    return optionalText(query, "KOOD");
}

// With ART_ID 100 and batch B7 the text is "A:100, P:B7"; without an item it is the batch alone.
QString AruanneCore::PartiiArtKoodGetText(const zq::db::DataSet& query) const {
    const QString art = optionalText(query, "ART_ID");
    const QString batch = PartiiKoodGetText(query);
    return art.isEmpty() ? batch : QStringLiteral("A:") + art + QStringLiteral(", P:") + batch;
}

QString AruanneCore::PartiiNimiGetText(const zq::db::DataSet& query) const {
    QString text = optionalText(query, "NIMI");
    for (const auto& [field, label] :
         {std::pair{"PARTII_TOOTM_AEG", ", Toodetud: "}, std::pair{"KOLBLIK_KUNI", ", Kõlblik: "}}) {
        const QString date = batchDate(query, field);
        if (date.isEmpty())
            continue;
        // The label carries its own leading comma, so it is left off while the text is empty. A
        // batch without a name starts with a bare date, and a second date then gets its label.
        text += (text.isEmpty() ? QString() : QString::fromUtf8(label)) + date;
    }
    return text;
}

QString AruanneCore::PartiiArtNimiGetText(const zq::db::DataSet& query) const {
    const QString batch = PartiiNimiGetText(query);
    const QString art = optionalText(query, "ART_ID");
    if (art.isEmpty())
        return batch;
    return QStringLiteral("Art: ") + art + QStringLiteral(", Partii: ") +
           (batch.isEmpty() ? kNullText : batch);
}

// Chooses how KOOD and NIMI are displayed on an opened level. Batch rows name their item as well
// unless an item level above already shows it.
void AruanneCore::attachTextHandlers(int level) {
    zq::db::QueryDataSet* q = Queries[level];
    const AruGrupp* g = GroupAt(level);
    // The kind constants below number the rows of this one table, so they are compared only when
    // the group uses that very table. The addresses are compared, not the contents.
    const bool lao = &g->GetGroupKinds() == &laoGroupKinds();
    bool itemAbove = false;
    for (int k = 0; k < level; ++k)
        itemAbove |= GroupAt(k)->GroupKind == kLaoKindArtikkel;
    using NameText = QString (AruanneCore::*)(const zq::db::DataSet&) const;
    if (zq::db::Field* kood = q->findField(QStringLiteral("KOOD"))) {
        if (lao && g->GroupKind == kLaoKindPartii) {
            const NameText h =
                itemAbove ? &AruanneCore::PartiiKoodGetText : &AruanneCore::PartiiArtKoodGetText;
            // The handler takes the query, not just the field, because a batch text is put
            // together from several columns of the current row.
            kood->onGetText = [this, q, h](zq::db::Field&, QString& text, bool) { text = (this->*h)(*q); };
        } else {
            kood->onGetText = [this](zq::db::Field& f, QString& text, bool) { text = KoodGetText(f); };
        }
    }
    zq::db::Field* nimi = q->findField(QStringLiteral("NIMI"));
    // Groups of other kind tables keep the plain text of NIMI.
    if (!nimi || !lao)
        return;
    NameText handler = nullptr;
    switch (g->GroupKind) {
    case kLaoKindPartii:
        // With ShowName off the handler stays null and the field shows its own text. The lookup
        // kinds further down do not depend on ShowName.
        if (g->ShowName)
            handler = itemAbove ? &AruanneCore::PartiiNimiGetText : &AruanneCore::PartiiArtNimiGetText;
        break;
    case kLaoKindTehingud:
        handler = g->ShowName ? &AruanneCore::DokNimiGetText : nullptr;
        break;
    case kLaoKindRiik:
        handler = &AruanneCore::RiikNimiGetText;
        break;
    case kLaoKindKnYhik:
        handler = &AruanneCore::KnYhikNimiGetText;
        break;
    case kLaoKindArtKlass:
        handler = &AruanneCore::ArtKlassNimiGetText;
        break;
    case kLaoKindTolliTsoon:
        handler = &AruanneCore::TolliTsoonNimiGetText;
        break;
    default:
        break;
    }
    if (handler)
        nimi->onGetText = [this, q, handler](zq::db::Field&, QString& text, bool) {
            text = (this->*handler)(*q);
        };
}

} // namespace zq::reports
