#pragma once

#include "core/db/dataset.h"
#include "core/util/automation.h"
#include "finance/banking/esindaja_allikas.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

namespace zq::banking {

class TdmZT5Com;

// Result codes of the hub's dataset protocol.
enum class DsResult : int {
    Done = 0,
    NotFound = 1,   // no such field; end or beginning reached; locate found nothing
    Conversion = 2, // the value does not convert to the requested type
    NotOpen = 3,
    NoSource = 4, // neither a dataset nor an own handler
    Empty = 5,
    Null = 6, // a null value; no (more) field names
    Failed = 7,
};

// Event numbers of the hub's data-module object.
enum class DmEvent : int {
    Vabasta = 1,
    GetFieldAsString = 2,
    GetFieldAsInteger = 3,
    GetFieldAsDouble = 4,
    GetFieldAsDate = 5,
    GetFieldIsNull = 6,
    LeiaDataSet = 7,
};

// Event numbers of the hub's dataset object.
enum class DsEvent : int {
    First = 1,
    Next = 2,
    Last = 3,
    Prev = 4,
    GetFieldAsString = 5,
    GetFieldAsInteger = 6,
    GetFieldAsDouble = 7,
    GetFieldAsDate = 8,
    GetFieldIsNull = 9,
    GetIsEmpty = 10,
    GetRecordCount = 11,
    Vabasta = 12,
    Drilldown = 13,
    GetFirstFieldName = 14,
    GetNextFieldName = 15,
    Locate = 16,
};

// One report data module published to the hub ("ZT5Com.DMEsindaja"). The
// owning report module answers the hub's requests itself through its
// TDMEsindajaAllikas and the result calls; with none the requests go
// unanswered. Without the hub every binding step is skipped silently and no
// event ever arrives.
class TDMEsindajaWrap : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kProgId = "ZT5Com.DMEsindaja";

    // Bound to the representative of regEsindaja at once (the hub's current
    // action becomes this module's action). The source outlives the wrapper.
    explicit TDMEsindajaWrap(TdmZT5Com* regEsindaja = nullptr, TDMEsindajaAllikas* source = nullptr,
                             QObject* owner = nullptr);
    ~TDMEsindajaWrap() override;

    // Setting it binds the module to the representative's current action.
    void SetRegEsindaja(TdmZT5Com* regEsindaja);
    TdmZT5Com* RegEsindaja() const { return m_regEsindaja; }

    // The identifier the hub gave this module; raises EZQError without the hub.
    int DM_ID();
    void SetResultAsDouble(double value);
    void SetResultAsString(const QString& value);
    void SetResultCode(int code);

    // The hub object (empty when the hub is not present).
    const zq::util::TAutomationObject& Object();

private:
    void bindAction();
    void dispatch(DmEvent event, const QVariantList& args);

    TdmZT5Com* m_regEsindaja = nullptr; // made at start-up, outlives every report module
    TDMEsindajaAllikas* m_source = nullptr;
    zq::util::TAutomationObject m_object;
    std::shared_ptr<zq::util::TAutomationEventSink> m_sink;
    bool m_tried = false;
};

// One dataset of a published report module ("ZT5Com.DSEsindaja"). With a
// dataset attached it answers the hub's walk (first, next, field values,
// field names, locate) from it; without one it asks the owner's source, and
// with no source either it answers NoSource. Until a dataset or a name is set
// the walk goes to the owner's source alone (none: unanswered); once one is,
// the wrapper's own answers take its place (Drilldown and Vabasta always go
// to the owner).
class TDSEsindajaWrap : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kProgId = "ZT5Com.DSEsindaja";

    // The source outlives the wrapper.
    explicit TDSEsindajaWrap(TDSEsindajaAllikas* source = nullptr, QObject* owner = nullptr);
    // As a loaded component: events swapped, then the data module bound,
    // then the dataset (or, with none, dataSetName) named to the hub.
    TDSEsindajaWrap(TDMEsindajaWrap* dmEsindaja, zq::db::DataSet* dataSet, const QString& dataSetName = {},
                    TDSEsindajaAllikas* source = nullptr, QObject* owner = nullptr);
    ~TDSEsindajaWrap() override;

    void SetDataSet(zq::db::DataSet* dataSet);
    zq::db::DataSet* DataSet() const { return m_dataSet; }
    void SetDataSetName(const QString& name);
    const QString& DataSetName() const { return m_dataSetName; }
    void SetDMEsindaja(TDMEsindajaWrap* dmEsindaja);
    TDMEsindajaWrap* DMEsindaja() const { return m_dmEsindaja; }
    // Makes this the drill-down dataset of master.
    void SetDDMaster(TDSEsindajaWrap& master);

    // The hub object's members (raise EZQError without the hub).
    int DM_ID();
    QString DDName();
    void SetResultCode(int code);
    void SetResultAsString(const QString& value);
    void SetResultAsInt(int value);
    void SetResultAsDouble(double value);
    // A date-time as days since 30.12.1899.
    void SetResultAsDate(double days);
    // A drill-down's answer: the dataset that serves the details.
    void SetDDName(const QString& name);

    bool Swapped() const { return m_swapped; }
    // The hub object (empty when the hub is not present).
    const zq::util::TAutomationObject& Object();

private:
    // The wrapper's own answers to the walk, in the owner's place once
    // swapped.
    class TOwnAnswers final : public TDSEsindajaAllikas {
    public:
        explicit TOwnAnswers(TDSEsindajaWrap& w)
            : m_w(w) {}
        void First() override { m_w.InnerFirst(); }
        void Next() override { m_w.InnerNext(); }
        void Last() override { m_w.InnerLast(); }
        void Prev() override { m_w.InnerPrev(); }
        void GetFieldAsString(const QString& n) override { m_w.InnerGetFieldAsString(n); }
        void GetFieldAsInteger(const QString& n) override { m_w.InnerGetFieldAsInteger(n); }
        void GetFieldAsDouble(const QString& n) override { m_w.InnerGetFieldAsDouble(n); }
        void GetFieldAsDate(const QString& n) override { m_w.InnerGetFieldAsDate(n); }
        void GetFieldIsNull(const QString& n) override { m_w.InnerGetFieldIsNull(n); }
        void GetIsEmpty() override { m_w.InnerGetIsEmpty(); }
        void GetRecordCount() override { m_w.InnerGetRecordCount(); }
        void GetFirstFieldName() override { m_w.InnerGetFirstFieldName(); }
        void GetNextFieldName() override { m_w.InnerGetNextFieldName(); }
        void Locate(const QString& f, const QString& v) override { m_w.InnerLocate(f, v); }

    private:
        TDSEsindajaWrap& m_w;
    };
    void nameToHub();
    void dmToHub();
    void SwapEvents();
    void RestoreEvents();
    void dispatch(DsEvent event, const QVariantList& args);

    void InnerFirst();
    void InnerNext();
    void InnerLast();
    void InnerPrev();
    void InnerGetFieldAsString(const QString& fieldName);
    void InnerGetFieldAsInteger(const QString& fieldName);
    void InnerGetFieldAsDouble(const QString& fieldName);
    void InnerGetFieldAsDate(const QString& fieldName);
    void InnerGetFieldIsNull(const QString& fieldName);
    void InnerGetIsEmpty();
    void InnerGetRecordCount();
    void InnerGetFirstFieldName();
    void InnerGetNextFieldName();
    void InnerLocate(const QString& fieldName, const QString& value);

    QPointer<zq::db::DataSet> m_dataSet;
    QString m_dataSetName;
    QPointer<TDMEsindajaWrap> m_dmEsindaja;
    zq::util::TAutomationObject m_object;
    std::shared_ptr<zq::util::TAutomationEventSink> m_sink;
    TDSEsindajaAllikas* m_source = nullptr; // the owner's
    TOwnAnswers m_own{*this};
    // Who answers the walk: the owner's source, or m_own once swapped.
    TDSEsindajaAllikas* m_walk = nullptr;
    bool m_tried = false;
    bool m_swapped = false;
    int m_fieldIndex = 0;
};

} // namespace zq::banking
