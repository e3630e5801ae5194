/*
 * Connects report modules and their datasets to the automation objects of an optional hub. Calls
 * run both ways: the wrappers push action, module and dataset identifiers to the hub, and the
 * hub's events come back through a sink into dispatch, which hands them to an answering object. An
 * answer is not a return value; the answering object sends it with the SetResult calls while it
 * handles the event. Binding steps swallow EZQError so that a report runs without the hub, whereas
 * identifier reads and result calls let it through to their caller.
 */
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
        // The empty object stands for an absent hub; the binding steps test IsEmpty and then do
        // nothing.
        return TAutomationObject();
    }
}

// Stops EZQError and its subclasses only. A throw also drops the remaining steps of f, so steps
// that depend on each other belong in one call.
template <typename F> void swallowed(F&& f) {
    try {
        f();
    } catch (const EZQError&) {
        // Publishing to the hub never stops the report.
    }
}

} // namespace

// ================================================================ data module

TDMEsindajaWrap::TDMEsindajaWrap(TdmZT5Com* regEsindaja, TDMEsindajaAllikas* source, QObject* owner)
    : QObject(owner)
    , m_source(source) {
    SetRegEsindaja(regEsindaja);
}

// The sink's handlers hold a bare this, so the hub is detached before the members go. m_sink is
// set only after a successful Advise, hence nothing is detached that was not attached.
TDMEsindajaWrap::~TDMEsindajaWrap() {
    if (m_sink)
        swallowed([&] { m_object.Advise(nullptr); });
}

const TAutomationObject& TDMEsindajaWrap::Object() {
    if (!m_tried) {
        // Set before the attempt, so a missing hub is tried once and not at every call, and a
        // nested call made while attaching gets the object instead of making a second one.
        m_tried = true;
        m_object = makeObject(kProgId);
        if (!m_object.IsEmpty()) {
            auto sink = std::make_shared<TAutomationEventSink>();
            // Relies on the event numbers running without gaps from Vabasta (1) to LeiaDataSet
            // (7); an event added outside that range would not be bound. The id is captured by
            // value because each handler needs its own number.
            for (int id = int(DmEvent::Vabasta); id <= int(DmEvent::LeiaDataSet); ++id)
                sink->Bind(id, [this, id](IAutomationObject&, const QVariantList& args) {
                    dispatch(DmEvent(id), args);
                });
            swallowed([&] {
                m_object.Advise(sink);
                // Reached only when Advise did not throw. If it did, the object is kept and can
                // still be called, but no events are expected from it.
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

// Copies the representative's NewActionID into this module's hub object: if it reads 12,
// SetActionID gets 12. The representative is checked first, so without one this step does not
// create the module's object.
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
    if (!m_source)
        return;
    // value(0) yields an invalid variant for an event without arguments, which becomes an empty
    // string, so no length check is needed.
    const QString arg = args.value(0).toString();
    switch (event) {
    case DmEvent::Vabasta:
        m_source->Vabasta();
        break;
    case DmEvent::GetFieldAsString:
        m_source->GetFieldAsString(arg);
        break;
    case DmEvent::GetFieldAsInteger:
        m_source->GetFieldAsInteger(arg);
        break;
    case DmEvent::GetFieldAsDouble:
        m_source->GetFieldAsDouble(arg);
        break;
    case DmEvent::GetFieldAsDate:
        m_source->GetFieldAsDate(arg);
        break;
    case DmEvent::GetFieldIsNull:
        m_source->GetFieldIsNull(arg);
        break;
    case DmEvent::LeiaDataSet:
        m_source->LeiaDataSet(arg);
        break;
    }
}

// ================================================================ dataset

TDSEsindajaWrap::TDSEsindajaWrap(TDSEsindajaAllikas* source, QObject* owner)
    : QObject(owner)
    , m_source(source)
    , m_walk(source) {}

// SwapEvents runs before the first call to Object(), which attaches the sink, so even an event
// raised during binding finds m_own in charge of the walk.
TDSEsindajaWrap::TDSEsindajaWrap(TDMEsindajaWrap* dmEsindaja, zq::db::DataSet* dataSet,
                                 const QString& dataSetName, TDSEsindajaAllikas* source, QObject* owner)
    : QObject(owner)
    , m_dataSet(dataSet)
    , m_dataSetName(dataSetName)
    , m_dmEsindaja(dmEsindaja)
    , m_source(source)
    , m_walk(source) {
    // The order of a loaded component: events, data module, dataset.
    SwapEvents();
    dmToHub();
    nameToHub();
}

// The walk is first pointed back at the owner's source, then the hub is detached, as the handlers
// capture this.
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
            // The range 1 to 16 takes in Vabasta (12) and Drilldown (13), which dispatch treats
            // apart from the walk.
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

// A null dataset is allowed: the hub then gets m_dataSetName, and the walk still moves to the
// wrapper's own answers. The swap happens even if the hub could not be told the name.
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
        // An attached dataset's objectName wins over m_dataSetName. m_dataSet is a QPointer, so
        // once the dataset is destroyed the next send falls back to the stored name.
        if (!o.IsEmpty())
            o.Call(QStringLiteral("SetName"), {m_dataSet ? m_dataSet->objectName() : m_dataSetName});
    });
}

void TDSEsindajaWrap::dmToHub() {
    swallowed([&] {
        const TAutomationObject& o = Object();
        if (o.IsEmpty())
            return;
        // -1 tells the hub that no data module is attached. If DM_ID raises, SetDmId is not called
        // at all.
        const int dmId = m_dmEsindaja ? m_dmEsindaja->DM_ID() : -1;
        o.Call(QStringLiteral("SetDmId"), {dmId});
    });
}

// Takes over the master's module identifier and its current DDName, not this wrapper's own name.
// Both are read once, so later changes on the master are not followed, and a later SetDataSet,
// SetDataSetName or SetDMEsindaja here sends its own value over them.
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

// The fraction is the time of day: 2.5 is noon on 1.1.1900.
void TDSEsindajaWrap::SetResultAsDate(double days) {
    Object().Call(QStringLiteral("SetResultAsDate"), {days});
}

void TDSEsindajaWrap::SetDDName(const QString& name) {
    Object().Set(QStringLiteral("DDName"), name);
}

// Repeated calls change nothing, so each setter may call it freely. Once swapped, the walk stays
// with m_own until the destructor restores it.
void TDSEsindajaWrap::SwapEvents() {
    if (m_swapped)
        return;
    m_swapped = true;
    m_walk = &m_own;
}

void TDSEsindajaWrap::RestoreEvents() {
    if (!m_swapped)
        return;
    m_walk = m_source;
    m_swapped = false;
}

void TDSEsindajaWrap::dispatch(DsEvent event, const QVariantList& args) {
    const QString a0 = args.value(0).toString();
    // These two go to m_source even after the swap: m_own does not override them, so through
    // m_walk they would end in the empty defaults.
    if (event == DsEvent::Drilldown || event == DsEvent::Vabasta) {
        if (!m_source)
            return;
        if (event == DsEvent::Drilldown)
            m_source->Drilldown(a0);
        else
            m_source->Vabasta();
        return;
    }
    TDSEsindajaAllikas* walk = m_walk;
    if (!walk)
        return;
    switch (event) {
    case DsEvent::First:
        walk->First();
        break;
    case DsEvent::Next:
        walk->Next();
        break;
    case DsEvent::Last:
        walk->Last();
        break;
    case DsEvent::Prev:
        walk->Prev();
        break;
    case DsEvent::GetFieldAsString:
        walk->GetFieldAsString(a0);
        break;
    case DsEvent::GetFieldAsInteger:
        walk->GetFieldAsInteger(a0);
        break;
    case DsEvent::GetFieldAsDouble:
        walk->GetFieldAsDouble(a0);
        break;
    case DsEvent::GetFieldAsDate:
        walk->GetFieldAsDate(a0);
        break;
    case DsEvent::GetFieldIsNull:
        walk->GetFieldIsNull(a0);
        break;
    case DsEvent::GetIsEmpty:
        walk->GetIsEmpty();
        break;
    case DsEvent::GetRecordCount:
        walk->GetRecordCount();
        break;
    case DsEvent::GetFirstFieldName:
        walk->GetFirstFieldName();
        break;
    case DsEvent::GetNextFieldName:
        walk->GetNextFieldName();
        break;
    case DsEvent::Locate:
        // The one event with two arguments; a missing value arrives as an empty string.
        walk->Locate(a0, args.value(1).toString());
        break;
    // Handled above and not reached here; listed so that the switch names every event and a
    // compiler can warn about a new one.
    case DsEvent::Drilldown:
    case DsEvent::Vabasta:
        break;
    }
}

} // namespace zq::banking
