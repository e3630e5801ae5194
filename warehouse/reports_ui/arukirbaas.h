#pragma once

#include "core/db/dataset.h"
#include "core/util/error.h"
#include "warehouse/reports_ui/fmlarudescbaas.h"

#include <QListWidget>

#include <memory>

namespace zq::reports {

// What the warehouse and the cash editor do alike over their own kind of
// description A (a LaoAruanne or a KassaAruanne): they own it, implement the
// editor base's abstract operations on it and move its groups. The kind
// editors add their group flags in ShowKindGroup, StoreKindGroup and
// kindControlsEnabled.
template <typename A> class TAruKirBaas : public TfmLaruDescBaas {
public:
    using Group = std::remove_pointer_t<decltype(std::declval<A>().group(0))>;

    // The description being edited; none before the first NewReport or read.
    A* Desc() const { return m_desc.get(); }

    AruSumDef* GetSum(int index) override {
        if (index < 0)
            return nullptr;
        AruGrupp* group = GetGroup(CurGroupIndex);
        return index < group->Sums.Count() ? group->Sums.Get(index) : nullptr;
    }
    AruGrupp* GetGroup(int index) override { return typedGroup(index); }

    void ShowGroup(AruGrupp* group, int index) override {
        keepingChanged([&] {
            TfmLaruDescBaas::ShowGroup(group, index);
            ShowKindGroup(static_cast<Group&>(*group));
            showGroupSums(*group);
        });
        UpdateControls();
    }
    void StoreGroup(AruGrupp* group) override {
        TfmLaruDescBaas::StoreGroup(group);
        StoreKindGroup(static_cast<Group&>(*group));
        if (CurSumIndex != -1)
            StoreSum(GetSum(CurSumIndex));
    }
    void UpdateControls() override {
        kindControlsEnabled(!cbDokNaguEelmisel->isChecked());
        TfmLaruDescBaas::UpdateControls();
    }
    void ShowReport() override {
        keepingChanged([&] {
            showReportHead(*m_desc);
            fillGroupList(0);
            CurGroupIndex = 0;
            ShowGroup(GetGroup(0), 0);
        });
        UpdateControls();
    }
    void StoreReport() override {
        storeReportHead(*m_desc);
        if (CurGroupIndex != -1)
            StoreGroup(GetGroup(CurGroupIndex));
    }
    void StoreDbFields(zq::db::DataSet& row) override {
        row.setValue(QStringLiteral("ARU_NIMI"), GetAruNimi());
        row.setValue(QStringLiteral("ARU_TIITEL"), GetAruTiitel());
    }
    QString GetAruNimi() const override { return m_desc ? m_desc->Head().Name : QString(); }
    QString GetAruTiitel() const override { return m_desc ? m_desc->Head().Title : QString(); }
    void NewReport(int groupCount, int sumCount) override {
        m_desc = A::newForEditing(groupCount < 0 ? 4 : groupCount, sumCount < 0 ? 4 : sumCount);
        CurGroupIndex = -1;
        CurSumIndex = -1;
        ShowReport();
    }
    void ClearReport() override {
        m_desc = std::make_unique<A>();
        CurGroupIndex = -1;
        CurSumIndex = -1;
    }
    void WriteToStream(QIODevice& stream) override {
        StoreReport();
        m_desc->WriteToStream(stream);
        Changed = false;
    }
    void ReadFromStream(QIODevice& stream) override {
        // Read whole before it replaces the description: a stream that
        // breaks off leaves nothing half-read behind.
        auto fresh = std::make_unique<A>();
        fresh->ReadFromStream(stream);
        ClearReport();
        m_desc = std::move(fresh);
        ShowReport();
        Changed = false;
    }

protected:
    using TfmLaruDescBaas::TfmLaruDescBaas;

    virtual void ShowKindGroup(const Group& group) = 0;
    virtual void StoreKindGroup(Group& group) = 0;
    virtual void kindControlsEnabled(bool enabled) = 0;

    AruanneCore* core() const override { return m_desc.get(); }

    Group* typedGroup(int index) const {
        if (!m_desc || index < 0 || index >= m_desc->Groups.Count())
            throw zq::util::EZQError(QStringLiteral("Out of bounds"), QStringLiteral("group %1").arg(index));
        return m_desc->group(index);
    }

    // Moves the current group one place (by -1 up, +1 down); nothing at its
    // end of the list.
    void moveGroup(int by) {
        const int row = lbAruGrupid->currentRow();
        if (by < 0 ? row < 1 : (row < 0 || row >= lbAruGrupid->count() - 1))
            return;
        StoreGroup(GetGroup(CurGroupIndex));
        CurGroupIndex =
            by < 0 ? m_desc->Groups.MoveUp(CurGroupIndex) : m_desc->Groups.MoveDown(CurGroupIndex);
        Changed = true;
        fillGroupList(CurGroupIndex);
        // The popup offers the groups before the current one.
        keepingChanged([&] { buildVariablePopup(CurGroupIndex); });
        UpdateControls();
    }

    std::unique_ptr<A> m_desc;
};

} // namespace zq::reports
