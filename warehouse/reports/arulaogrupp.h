/*
 * Binds the shared group code to stock-document rows in L_DOK_READ: fixed table and field names,
 * the warehouse table of group kinds, and flags that narrow the documents and articles. The flags
 * travel in the stream ahead of the shared group part.
 */
#pragma once

#include "warehouse/reports/arugrupp.h"

namespace zq::reports {

// A group of a warehouse report over stock-document rows.
class AruLaoGrupp : public AruGrupp {
public:
    AruLaoGrupp();
    explicit AruLaoGrupp(int sumCount);

    void Clear() override;
    const GroupKindTable& GetGroupKinds() const override { return laoGroupKinds(); }
    void GetFieldNames(QStringList& names) const override;
    bool IsAmountField(const QString& name) const override;
    QString GetDetailTable() const override { return QStringLiteral("L_DOK_READ"); }
    QString GetTargetStoreField() const override { return QStringLiteral("SIHT_LADU"); }
    QString GetSourceStoreField() const override { return QStringLiteral("LAHTE_LADU"); }
    QString GetDateField() const override { return QStringLiteral("DOK_KUUP"); }
    void AddConditions(QStringList& sql) const override;
    void AddJoins(QStringList& sql, JoinedTableList& joined) const override;
    void AddExtraGridColumns(QList<AruGridColumn>& columns, zq::db::DataSet* data) const override;
    // Two kinds count as store groups, yet GetStoreGroupKind names kLaoKindLadu for both.
    bool IsStoreGroup() const override {
        return GroupKind == kLaoKindLadu || GroupKind == kLaoKindRealisLadu;
    }
    int GetStoreGroupKind() const override { return kLaoKindLadu; }
    // A default argument is taken from the static type of the call, so it has to stay equal to the
    // one in AruGrupp.
    bool KeyWithoutNullSubstitute(int kind = -1) const override;

    // The defaults select rows with MUUDAB_LADU = 1 and stocked articles.
    bool MuudabLadu = true;
    bool MuudabBronni = false;
    bool TahabTasumist = false;
    bool TahabLaekumist = false;
    qint32 ArtiklidMode = 2; // 0 all, 1 not stocked, 2 stocked

protected:
    void WriteLeading(QIODevice& stream) const override;
    void ReadLeading(QIODevice& stream) override;

private:
    void clearLao();
};

} // namespace zq::reports
