#include "finance/banking/esindajawrap.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/util/stream_values.h"
#include "finance/banking/zt5com.h"

#include <optional>

using namespace zq::util;

namespace zq::banking {

namespace {

// The hub objects are optional: made on first use, empty when the hub is not
// installed or refuses.
TAutomationObject makeObject(const char* progId) {
    try {
        return createAutomationObject(QString::fromLatin1(progId));
    } catch (const EZQError&) {
        return TAutomationObject();
    }
}

template <typename F> void swallowed(F&& f) {
    try {
        f();
    } catch (const EZQError&) {
        // Publishing to the hub never stops the report.
    }
}

} // namespace

// ================================================================ data module

TDMEsindajaWrap::TDMEsindajaWrap(TdmZT5Com* regEsindaja, QObject* owner)
    : QObject(owner) {
    SetRegEsindaja(regEsindaja);
}

TDMEsindajaWrap::~TDMEsindajaWrap() {
    if (m_sink)
        swallowed([&] { m_object.Advise(nullptr); });
}

const TAutomationObject& TDMEsindajaWrap::Object() {
    if (!m_tried) {
        m_tried = true;
        m_object = makeObject(kProgId);
        if (!m_object.IsEmpty()) {
            auto sink = std::make_shared<TAutomationEventSink>();
            for (int id = int(DmEvent::Vabasta); id <= int(DmEvent::LeiaDataSet); ++id)
                sink->Bind(id, [this, id](IAutomationObject&, const QVariantList& args) {
                    dispatch(DmEvent(id), args);
                });
            swallowed([&] {
                m_object.Advise(sink);
                m_sink = std::move(sink);
            });
        }
    }
    return m_object;
}

void TDMEsindajaWrap::SetRegEsindaja(TdmZT5Com* regEsindaja) {
    m_regEsindaja = regEsindaja;
    bindAction();
}

void TDMEsindajaWrap::bindAction() {
    if (!m_regEsindaja)
        return;
    swallowed([&] {
        const TAutomationObject& reg = m_regEsindaja->RegEsindaja1();
        if (reg.IsEmpty())
            return;
        const int action = reg.Get(QStringLiteral("NewActionID")).toInt();
        const TAutomationObject& dm = Object();
        if (!dm.IsEmpty())
            dm.Call(QStringLiteral("SetActionID"), {action});
    });
}

int TDMEsindajaWrap::DM_ID() {
    return Object().Get(QStringLiteral("DM_ID")).toInt();
}

void TDMEsindajaWrap::SetResultAsDouble(double value) {
    Object().Call(QStringLiteral("SetResultAsDouble"), {value});
}

void TDMEsindajaWrap::SetResultAsString(const QString& value) {
    Object().Call(QStringLiteral("SetResultAsString"), {value});
}

void TDMEsindajaWrap::SetResultCode(int code) {
    Object().Call(QStringLiteral("SetResultCode"), {code});
}

void TDMEsindajaWrap::dispatch(DmEvent event, const QVariantList& args) {
    const QString arg = args.value(0).toString();
    auto call = [&](const std::function<void(const QString&)>& h) {
        if (h)
            h(arg);
    };
    switch (event) {
    case DmEvent::Vabasta:
        if (OnVabasta)
            OnVabasta();
        break;
    case DmEvent::GetFieldAsString:
        call(OnGetFieldAsString);
        break;
    case DmEvent::GetFieldAsInteger:
        call(OnGetFieldAsInteger);
        break;
    case DmEvent::GetFieldAsDouble:
        call(OnGetFieldAsDouble);
        break;
    case DmEvent::GetFieldAsDate:
        call(OnGetFieldAsDate);
        break;
    case DmEvent::GetFieldIsNull:
        call(OnGetFieldIsNull);
        break;
    case DmEvent::LeiaDataSet:
        call(OnLeiaDataSet);
        break;
    }
}

// ================================================================ dataset

TDSEsindajaWrap::TDSEsindajaWrap(QObject* owner)
    : QObject(owner) {}

TDSEsindajaWrap::TDSEsindajaWrap(TDMEsindajaWrap* dmEsindaja, zq::db::DataSet* dataSet,
                                 const QString& dataSetName, QObject* owner)
    : QObject(owner)
    , m_dataSet(dataSet)
    , m_dataSetName(dataSetName)
    , m_dmEsindaja(dmEsindaja) {
    // The order of a loaded component: events, data module, dataset.
    SwapEvents();
    dmToHub();
    nameToHub();
}

TDSEsindajaWrap::~TDSEsindajaWrap() {
    RestoreEvents();
    if (m_sink)
        swallowed([&] { m_object.Advise(nullptr); });
}

const TAutomationObject& TDSEsindajaWrap::Object() {
    if (!m_tried) {
        m_tried = true;
        m_object = makeObject(kProgId);
        if (!m_object.IsEmpty()) {
            auto sink = std::make_shared<TAutomationEventSink>();
            for (int id = int(DsEvent::First); id <= int(DsEvent::Locate); ++id)
                sink->Bind(id, [this, id](IAutomationObject&, const QVariantList& args) {
                    dispatch(DsEvent(id), args);
                });
            swallowed([&] {
                m_object.Advise(sink);
                m_sink = std::move(sink);
            });
        }
    }
    return m_object;
}

void TDSEsindajaWrap::SetDataSet(zq::db::DataSet* dataSet) {
    m_dataSet = dataSet;
    nameToHub();
    SwapEvents();
}

void TDSEsindajaWrap::SetDataSetName(const QString& name) {
    m_dataSetName = name;
    nameToHub();
    SwapEvents();
}

void TDSEsindajaWrap::SetDMEsindaja(TDMEsindajaWrap* dmEsindaja) {
    m_dmEsindaja = dmEsindaja;
    dmToHub();
}

void TDSEsindajaWrap::nameToHub() {
    swallowed([&] {
        const TAutomationObject& o = Object();
        if (!o.IsEmpty())
            o.Call(QStringLiteral("SetName"), {m_dataSet ? m_dataSet->objectName() : m_dataSetName});
    });
}

void TDSEsindajaWrap::dmToHub() {
    swallowed([&] {
        const TAutomationObject& o = Object();
        if (o.IsEmpty())
            return;
        const int dmId = m_dmEsindaja ? m_dmEsindaja->DM_ID() : -1;
        o.Call(QStringLiteral("SetDmId"), {dmId});
    });
}

void TDSEsindajaWrap::SetDDMaster(TDSEsindajaWrap& master) {
    swallowed([&] {
        const TAutomationObject& o = Object();
        if (o.IsEmpty())
            return;
        o.Call(QStringLiteral("SetDmId"), {master.DM_ID()});
        o.Call(QStringLiteral("SetName"), {master.DDName()});
    });
}

int TDSEsindajaWrap::DM_ID() {
    return Object().Get(QStringLiteral("DM_ID")).toInt();
}

QString TDSEsindajaWrap::DDName() {
    return Object().Get(QStringLiteral("DDName")).toString();
}

void TDSEsindajaWrap::SetResultCode(int code) {
    Object().Call(QStringLiteral("SetResultCode"), {code});
}

void TDSEsindajaWrap::SetResultAsString(const QString& value) {
    Object().Call(QStringLiteral("SetResultAsString"), {value});
}

void TDSEsindajaWrap::SetResultAsInt(int value) {
    Object().Call(QStringLiteral("SetResultAsInt"), {value});
}

void TDSEsindajaWrap::SetResultAsDouble(double value) {
    Object().Call(QStringLiteral("SetResultAsDouble"), {value});
}

void TDSEsindajaWrap::SetResultAsDate(double days) {
    Object().Call(QStringLiteral("SetResultAsDate"), {days});
}

void TDSEsindajaWrap::SetDDName(const QString& name) {
    Object().Set(QStringLiteral("DDName"), name);
}

void TDSEsindajaWrap::SwapEvents() {
    if (m_swapped)
        return;
    m_swapped = true;
    m_saved = std::make_unique<Saved>();
    Saved& s = *m_saved;
    s.First = std::exchange(OnFirst, [this] { InnerFirst(); });
    s.Next = std::exchange(OnNext, [this] { InnerNext(); });
    s.Last = std::exchange(OnLast, [this] { InnerLast(); });
    s.Prev = std::exchange(OnPrev, [this] { InnerPrev(); });
    s.GetFieldAsString =
        std::exchange(OnGetFieldAsString, [this](const QString& n) { InnerGetFieldAsString(n); });
    s.GetFieldAsInteger =
        std::exchange(OnGetFieldAsInteger, [this](const QString& n) { InnerGetFieldAsInteger(n); });
    s.GetFieldAsDouble =
        std::exchange(OnGetFieldAsDouble, [this](const QString& n) { InnerGetFieldAsDouble(n); });
    s.GetFieldAsDate = std::exchange(OnGetFieldAsDate, [this](const QString& n) { InnerGetFieldAsDate(n); });
    s.GetFieldIsNull = std::exchange(OnGetFieldIsNull, [this](const QString& n) { InnerGetFieldIsNull(n); });
    s.GetIsEmpty = std::exchange(OnGetIsEmpty, [this] { InnerGetIsEmpty(); });
    s.GetRecordCount = std::exchange(OnGetRecordCount, [this] { InnerGetRecordCount(); });
    s.GetFirstFieldName = std::exchange(OnGetFirstFieldName, [this] { InnerGetFirstFieldName(); });
    s.GetNextFieldName = std::exchange(OnGetNextFieldName, [this] { InnerGetNextFieldName(); });
    s.Locate = std::exchange(OnLocate, [this](const QString& f, const QString& v) { InnerLocate(f, v); });
}

void TDSEsindajaWrap::RestoreEvents() {
    if (!m_swapped || !m_saved)
        return;
    Saved& s = *m_saved;
    OnFirst = std::move(s.First);
    OnNext = std::move(s.Next);
    OnLast = std::move(s.Last);
    OnPrev = std::move(s.Prev);
    OnGetFieldAsString = std::move(s.GetFieldAsString);
    OnGetFieldAsInteger = std::move(s.GetFieldAsInteger);
    OnGetFieldAsDouble = std::move(s.GetFieldAsDouble);
    OnGetFieldAsDate = std::move(s.GetFieldAsDate);
    OnGetFieldIsNull = std::move(s.GetFieldIsNull);
    OnGetIsEmpty = std::move(s.GetIsEmpty);
    OnGetRecordCount = std::move(s.GetRecordCount);
    OnGetFirstFieldName = std::move(s.GetFirstFieldName);
    OnGetNextFieldName = std::move(s.GetNextFieldName);
    OnLocate = std::move(s.Locate);
    m_saved.reset();
    m_swapped = false;
}

void TDSEsindajaWrap::dispatch(DsEvent event, const QVariantList& args) {
    const QString a0 = args.value(0).toString();
    auto run0 = [](const std::function<void()>& h) {
        if (h)
            h();
    };
    auto run1 = [&](const std::function<void(const QString&)>& h) {
        if (h)
            h(a0);
    };
    switch (event) {
    case DsEvent::First:
        run0(OnFirst);
        break;
    case DsEvent::Next:
        run0(OnNext);
        break;
    case DsEvent::Last:
        run0(OnLast);
        break;
    case DsEvent::Prev:
        run0(OnPrev);
        break;
    case DsEvent::GetFieldAsString:
        run1(OnGetFieldAsString);
        break;
    case DsEvent::GetFieldAsInteger:
        run1(OnGetFieldAsInteger);
        break;
    case DsEvent::GetFieldAsDouble:
        run1(OnGetFieldAsDouble);
        break;
    case DsEvent::GetFieldAsDate:
        run1(OnGetFieldAsDate);
        break;
    case DsEvent::GetFieldIsNull:
        run1(OnGetFieldIsNull);
        break;
    case DsEvent::GetIsEmpty:
        run0(OnGetIsEmpty);
        break;
    case DsEvent::GetRecordCount:
        run0(OnGetRecordCount);
        break;
    case DsEvent::Vabasta:
        run0(OnVabasta);
        break;
    case DsEvent::Drilldown:
        run1(OnDrilldown);
        break;
    case DsEvent::GetFirstFieldName:
        run0(OnGetFirstFieldName);
        break;
    case DsEvent::GetNextFieldName:
        run0(OnGetNextFieldName);
        break;
    case DsEvent::Locate:
        if (OnLocate)
            OnLocate(a0, args.value(1).toString());
        break;
    }
}

} // namespace zq::banking
