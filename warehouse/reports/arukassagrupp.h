/*
 * Binds the shared group code to cash documents in R_DOK by answering its virtual questions with
 * fixed names and the cash table of group kinds. What varies from group to group is the kind and
 * the two document flags, which AddConditions turns into a filter.
 */
#pragma once

#include "warehouse/reports/arugrupp.h"

namespace zq::reports {

// A group of a cash-register report over cash documents.
class AruKassaGrupp : public AruGrupp {
public:
    AruKassaGrupp();
    explicit AruKassaGrupp(int sumCount);

    void Clear() override;
    const GroupKindTable& GetGroupKinds() const override { return kassaGroupKinds(); }
    // Appends to the list without emptying it first.
    void GetFieldNames(QStringList& names) const override { names << QStringLiteral("SUMMA"); }
    bool IsAmountField(const QString&) const override { return false; }
    QString GetDetailTable() const override { return QStringLiteral("R_DOK"); }
    QString GetTargetStoreField() const override { return QStringLiteral("SIHT_KASSA"); }
    QString GetSourceStoreField() const override { return QStringLiteral("LAHTE_KASSA"); }
    QString GetDateField() const override { return QStringLiteral("DOK_KUUP"); }
    void AddConditions(QStringList& sql) const override;
    void AddJoins(QStringList&, JoinedTableList&) const override {}
    bool IsStoreGroup() const override { return GroupKind == kKassaKindKassa; }
    int GetStoreGroupKind() const override { return kKassaKindKassa; }

    // Both flags start set, which means no filter on SULARAHA.
    bool SularahaDok = true;
    bool YlekanderahaDok = true;

protected:
    void WriteLeading(QIODevice& stream) const override;
    void ReadLeading(QIODevice& stream) override;
};

} // namespace zq::reports
