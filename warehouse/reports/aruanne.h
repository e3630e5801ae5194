#pragma once

#include "core/util/dyn_mas.h"
#include "ledger/autopost/continpvar.h"
#include "warehouse/reports/arubaas.h"
#include "warehouse/reports/arugrupp.h"
#include "warehouse/reports/arukassagrupp.h"
#include "warehouse/reports/arulaogrupp.h"
#include "warehouse/reports/arustream.h"

#include <QDate>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <QList>

#include <functional>
#include <memory>

namespace zq::db {
class DataSet;
class Field;
class QueryDataSet;
} // namespace zq::db

namespace zq::reports {

class TdmLaruData;

// The run-time parameters of a report, keyed by name; the list owns them.
class AruParamList : public zq::util::TIdDyn_mas<zq::autopost::AruParam*, QString> {
public:
    AruParamList()
        : zq::util::TIdDyn_mas<zq::autopost::AruParam*, QString>(
              true, [](zq::autopost::AruParam* p) { return p->name(); }) {}
};

// The trimmed text of a parameter's value ("" for an empty or NULL value).
QString aruParamValueText(const zq::autopost::AruParam& param);

// The expression with the alias in front, unless "alias." already occurs in
// it anywhere.
QString QualifyName(const QString& alias, const QString& expression);

// Told after every opening of a report's level (the result window lays out
// the level's grid columns: a reopened query binds its fields anew).
class TAruTaseKuulaja {
public:
    virtual ~TAruTaseKuulaja() = default;
    virtual void levelOpened(int level) = 0;
};

class AruanneCore;

// While it lives, the report tells the listener of its levels' openings; the
// listener before it (or none) comes back when it ends. Without one nobody
// is told.
class TAruTaseKuulajaScope {
public:
    TAruTaseKuulajaScope(AruanneCore& report, TAruTaseKuulaja& kuulaja);
    ~TAruTaseKuulajaScope();
    TAruTaseKuulajaScope(const TAruTaseKuulajaScope&) = delete;
    TAruTaseKuulajaScope& operator=(const TAruTaseKuulajaScope&) = delete;

private:
    AruanneCore& m_report;
    TAruTaseKuulaja* m_previous;
};

// A whole designable-report description with its run-time state: the part
// that does not depend on the head and group classes. The description stream
// and the statement builder live here; Aruanne below adds the typed head and
// groups.
class AruanneCore {
public:
    AruanneCore();
    virtual ~AruanneCore();
    AruanneCore(const AruanneCore&) = delete;
    AruanneCore& operator=(const AruanneCore&) = delete;

    virtual int GroupCount() const = 0;
    // "Out of bounds" for a position outside the list.
    virtual AruGrupp* GroupAt(int index) const = 0;
    virtual AruBaas& Head() const = 0;

    // The whole description in the stream layout of version 3. Modified
    // becomes today's date first.
    void WriteToStream(QIODevice& stream, const QDate& today = QDate::currentDate());
    // Reads a whole description (or the legacy layout). A stream of a newer
    // version raises EZQError "Aruandekirjelduse formaat on uuem kui
    // kasutatav programm" and nothing more is read; a stream that ends early
    // raises the stream's error. Either way the caller discards the object.
    void ReadFromStream(QIODevice& stream);

    // --- statements -----------------------------------------------------
    // The statement of one group as lines. Nothing for an index at or beyond
    // the group count or a group that is not used.
    void BuildGroupSQL(int groupIndex, QStringList& sql, const QString& startDateText,
                       const QString& endDateText, const AruParamList* params, int firstStoreLevel) const;
    // The index of the first store group among groups 0 .. groupIndex, -1
    // when none.
    int FirstStoreLevel(int groupIndex) const;
    QString GroupKeyExpr(const GroupKindDef& row, const QString& fallbackTable,
                         bool withNullSubstitute) const;
    void AddVariableColumns(QStringList& sql, const QString& detailTable, const QString& fieldName,
                            bool rowMode, const QString& targetStore, const QString& sourceStore,
                            const QString& startText, const QString& endText, const QString& dateColumn,
                            int groupIndex, int firstStoreLevel, bool isAmount) const;
    void AddGroupKindJoins(const GroupKindDef& row, QStringList& sql, JoinedTableList& joined) const;
    void AddGroupJoins(int groupIndex, QStringList& sql, JoinedTableList& joined) const;
    bool AddJoinByAlias(const QString& alias, QStringList& sql, JoinedTableList& joined) const;
    QString JoinKeyword(const AruGrupp& group, const QString& alias) const;
    // The row of a group's kind (-1: its own) with the item-class key of
    // this run in place.
    GroupKindDef KindRow(const AruGrupp& group, int kind = -1) const;
    // Sets the key of the item-class kind from the company's default item
    // account classes of stocked and non-stocked items.
    void UpdateItemClassKeyExpr(int stockedDefault, int nonStockedDefault);
    // Whether the group (or, group-qualified, a later one) uses the variable.
    bool IsVariableUsed(int groupIndex, const QString& variable) const;
    // Fills the UsedNames of the head and every group.
    void CollectFormulaNames();

    // --- the query chain of a run ----------------------------------------
    // Gives every used group (up to the first unused one, at most ten) its
    // statement on the data module's query of its position, its sum fields
    // and the chain's handlers, and lists the queries in Queries. The data
    // module becomes the description's. StartDateText, EndDateText, Params
    // and PresentationCurrency are those of the run.
    void prepareGroupQueries(std::unique_ptr<TdmLaruData> dataModule);
    // Opens the levels first .. last (-1: the last query) in order, each
    // with the keys of the current rows above it as its parameters.
    void OpenGroupQueries(int first, int last = -1);
    // The run's first opening of every level, with Opening set meanwhile.
    void openGroupChain();
    // A refresh: the run's read transaction ends, so that the chain, opened
    // again, sees what others committed since.
    void reopenGroupChain();
    // The data-change handler of level n's source: reopens level n + 1 when
    // its parameters no longer match the rows above it.
    void GroupDataChange(int level);
    bool DetailParamsChanged(int level) const;
    QString KoodGetText(const zq::db::Field& kood) const;
    QString DokNimiGetText(const zq::db::DataSet& query) const;
    QString RiikNimiGetText(const zq::db::DataSet& query) const;
    QString KnYhikNimiGetText(const zq::db::DataSet& query) const;
    QString ArtKlassNimiGetText(const zq::db::DataSet& query) const;
    QString TolliTsoonNimiGetText(const zq::db::DataSet& query) const;
    // The batch group's texts, with an item level above it and without.
    QString PartiiKoodGetText(const zq::db::DataSet& query) const;
    QString PartiiArtKoodGetText(const zq::db::DataSet& query) const;
    QString PartiiNimiGetText(const zq::db::DataSet& query) const;
    QString PartiiArtNimiGetText(const zq::db::DataSet& query) const;
    void CalcSumFields(zq::db::DataSet& query);
    void FilterGroupRecord(zq::db::DataSet& query, bool& accept);
    // The value of a formula name: "ALGUSKUUPAEV" and "LOPUKUUPAEV" as day
    // numbers (0 for an empty date), "GROUP:NAME" from that group's current
    // row, any other name from the row being calculated. "Tundmatu grupp: ",
    // "Ootamatu muutujanimi: " or "Tundmatu andmeallikas: " with the name; a
    // field the query lacks raises the dataset's own error.
    double EvalVariable(const QString& name);
    // The position of the first group named exactly so, -1 when none.
    int FindGroupByName(const QString& name) const;
    // Binds a read description to a run: the data module, the period (null
    // dates for an open end), the parameters (taken out of params, which is
    // left empty) and the presentation currency; then gives every used
    // group its query and opens the chain.
    void Prepare(std::unique_ptr<TdmLaruData> dataModule, const QDate& startDate, const QDate& endDate,
                 AruParamList& params, const QString& presentationCurrency);
    // The largest last sum position among the groups before the first
    // unused one, plus one.
    int GetSumColumnCount() const;
    // Takes the handlers off the queries and frees the data module.
    void releaseRun();

    QList<zq::db::QueryDataSet*> Queries;

    // Run-time state (never stored).
    AruParamList Params;
    bool Opening = false;
    std::unique_ptr<TdmLaruData> DataModule;
    QDate StartDate;
    QDate EndDate;
    QString StartDateText;
    QString EndDateText;
    QString PresentationCurrency = QStringLiteral("EUR");
    const QString NullKeyValue = QStringLiteral("-1");
    int CurrentGroup = -1;
    // Stored head of the stream.
    QString Header;
    QString Tag = aruTag();
    qint32 ReadVersion = 0;
    qint32 Version = kAruStreamVersion;
    double Created = 0; // day count
    double Modified = 0;
    QString Description;

protected:
    virtual void WriteGroups(QIODevice& stream) const = 0;
    virtual void ReadGroups(QIODevice& stream) = 0;

private:
    // The display handlers of the level's KOOD and NIMI by its group kind.
    void attachTextHandlers(int level);

    QString m_itemClassKeyExpr;
    // Lent by TAruTaseKuulajaScope.
    TAruTaseKuulaja* m_tasemeKuulaja = nullptr;
    friend class TAruTaseKuulajaScope;
};

// A description over a head class and a group class.
template <typename H, typename G> class Aruanne : public AruanneCore {
public:
    using GroupList = zq::util::TStoredIdDyn_mas<G*, QString>;

    // For reading: a head without sums, no groups.
    Aruanne()
        : Report(std::make_unique<H>())
        , Groups([](G* g) { return g->Name; }) {}
    // The run goes before the groups its handlers read.
    ~Aruanne() override { releaseRun(); }

    // For editing: groupCount groups named "GRUPP" + position, and the head
    // and every group with sumCount sums.
    static std::unique_ptr<Aruanne> newForEditing(int groupCount = 4, int sumCount = 4) {
        auto aru = std::make_unique<Aruanne>();
        aru->Report = std::make_unique<H>(sumCount);
        for (int i = 0; i < groupCount; ++i) {
            auto* g = new G(sumCount);
            g->Name = QStringLiteral("GRUPP") + QString::number(i);
            aru->Groups.Add(g);
        }
        return aru;
    }

    int GroupCount() const override { return Groups.Count(); }
    AruGrupp* GroupAt(int index) const override { return Groups.Get(index); }
    AruBaas& Head() const override { return *Report; }
    G* group(int index) const { return Groups.Get(index); }

    std::unique_ptr<H> Report;
    GroupList Groups;

protected:
    void WriteGroups(QIODevice& stream) const override { Groups.SaveToStream(stream); }
    void ReadGroups(QIODevice& stream) override { Groups.LoadFromStream(stream); }
};

using LaoAruanne = Aruanne<AruBaas, AruLaoGrupp>;
using KassaAruanne = Aruanne<AruBaas, AruKassaGrupp>;

// The report types of the ARU_TYYP column.
enum class AruTyyp : int { Kassa = 1, Lao = 2 };

} // namespace zq::reports
