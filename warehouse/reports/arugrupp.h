#pragma once

#include "warehouse/reports/arubaas.h"
#include "warehouse/reports/groupkinddef.h"
#include "warehouse/reports/joinedtableid.h"

#include <QList>
#include <QStringList>

namespace zq::db {
class DataSet;
}

namespace zq::reports {

// One column of a group's result grid as the group sets it up; the window
// turns the list into grid columns.
struct AruGridColumn {
    QString FieldName;
    QString Title;
    int Width = 0;
    Qt::Alignment Alignment = Qt::AlignLeft;
};

// A group of a designable report: one grouping basis (a row of its class's
// group-kind table), its columns and its own document filter. Each group
// becomes one statement and one grid of the result.
class AruGrupp : public AruBaas {
public:
    AruGrupp();
    explicit AruGrupp(int sumCount);

    void Write(QIODevice& stream) const override;
    void Read(QIODevice& stream) override;
    void Clear() override;

    // The grid column of a field: read-only, bound to the field; when
    // toField is set and the dataset has the field, the field takes the
    // alignment, a display width of width / 6 and the title as its label.
    virtual void AddGridColumn(QList<AruGridColumn>& columns, zq::db::DataSet* data, const QString& title,
                               const QString& fieldName, int width, Qt::Alignment alignment,
                               bool toField) const;
    virtual const GroupKindTable& GetGroupKinds() const = 0;
    virtual void GetFieldNames(QStringList& names) const = 0;
    virtual bool IsAmountField(const QString& name) const = 0;
    virtual QString GetDetailTable() const = 0;
    virtual QString GetTargetStoreField() const = 0;
    virtual QString GetSourceStoreField() const = 0;
    virtual QString GetDateField() const = 0;
    virtual void AddConditions(QStringList& sql) const = 0;
    virtual void AddJoins(QStringList& sql, JoinedTableList& joined) const = 0;
    // Replaces the calculated sum fields of a closed query: SUM0 up to the
    // last sum with a formula, exact decimals with four places.
    virtual void CreateSumFields(zq::db::DataSet& query);
    virtual void SetupGridColumns(QList<AruGridColumn>& columns, zq::db::DataSet* data) const;
    virtual void AddExtraGridColumns(QList<AruGridColumn>& columns, zq::db::DataSet* data) const;
    // The position of the last sum whose formula is not blank, -1 when none.
    virtual int GetLastSumIndex() const;
    virtual bool IsStoreGroup() const = 0;
    virtual int GetStoreGroupKind() const = 0;
    // Whether the key of the kind (-1: the group's own) goes into the SQL
    // without the null-key substitute.
    virtual bool KeyWithoutNullSubstitute(int kind = -1) const;

    // The row of the kind; -1 the group's own. A kind outside the table
    // raises "Out of bounds".
    const GroupKindDef& GetGroupKindDef(int kind = -1) const;
    void ListGroupKindCaptions(QStringList& captions) const;
    // The first row whose alias (or table when it has none) is the text;
    // -1 when none.
    int FindGroupKindByTable(const QString& aliasOrTable) const;

    bool ShowCode = true;
    bool ShowName = true;
    QString CodeTitle;
    QString NameTitle;
    QString ExtraField1;
    QString ExtraTitle1;
    QString ExtraField2;
    QString ExtraTitle2;
    QString SortBy;
    bool HideZeroRows = true;
    bool SingleTransactions = false;
    qint32 ShowMode = 1;
    qint32 FirstCount = 0;
    bool DocsAsPrevious = true;
    qint32 GroupKind = 0;
    bool NewPage = false;
    // Run time: the last sum position that has a field.
    int SumFieldCount = -1;

protected:
    // The class's own leading items, written before the group part.
    virtual void WriteLeading(QIODevice& stream) const = 0;
    virtual void ReadLeading(QIODevice& stream) = 0;

private:
    void clearGroup();
};

} // namespace zq::reports
