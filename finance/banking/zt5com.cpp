/*
 * Answers the questions an automation hub asks about the company, the user and the clock, and
 * passes the hub's action requests on to m_aken. The hub object is created on first use and its
 * events are bound to this object; a field event carries a name, which is matched exactly and
 * answered by a value call followed by a result code. Registration is a separate step: until it
 * succeeds, SetHubCompany does nothing, CanEndSession does not ask the hub and the personal code
 * is withheld. A hub that cannot be created stays empty and is not tried again.
 */
#include "finance/banking/zt5com.h"

#include "core/maindata/maindata.h"
#include "core/util/format_settings.h"
#include "core/util/stream_values.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

#include <optional>

using namespace zq::util;

namespace zq::banking {

namespace {

using zq::maindata::TFirmaInfo;
using zq::maindata::TKasutajaInfo;

// A string field of the company or the user record.
struct TextField {
    const char* name;
    QString (*value)(zq::maindata::TdmMainData& dm);
};

// The record fields the hub may ask as text, in the order they are matched.
// The user's personal code ("KAS_ISIKUKOOD") is not here: it is answered only
// to the registered hub (see RegEsindaja1GetFieldAsString).
const TextField kTextFields[] = {
    {"FIR_NIMI", [](auto& dm) { return dm.Firma().NIMI; }},
    {"FIR_KOOD", [](auto& dm) { return dm.Firma().FIR_KOOD.trimmed(); }},
    {"OMVORM", [](auto& dm) { return dm.Firma().OMVORM; }},
    {"FIR_PREFIKS", [](auto& dm) { return dm.Firma().PREFIKS; }},
    {"FIR_MARGE", [](auto& dm) { return dm.Firma().MARGE; }},
    {"FIR_KOGUNIMI", [](auto& dm) { return dm.GetFirKoguNimi(); }},
    {"AADR", [](auto& dm) { return dm.Firma().AADR; }},
    {"REGNR", [](auto& dm) { return dm.GetFirRegNr(); }},
    {"EVREGNR", [](auto& dm) { return dm.Firma().EVREGNR; }},
    {"KMREGNR", [](auto& dm) { return dm.Firma().KMREGNR; }},
    {"POSTAADR", [](auto& dm) { return dm.Firma().POSTAADR; }},
    {"KONTORIAADR", [](auto& dm) { return dm.Firma().KONTORIAADR; }},
    {"EPOST", [](auto& dm) { return dm.Firma().EPOST; }},
    {"KPLAAN_ID", [](auto& dm) { return dm.KPLAAN_ID(); }},
    {"JUHT_NIMI", [](auto& dm) { return dm.Firma().JUHT_NIMI; }},
    {"JUHT_PERE", [](auto& dm) { return dm.Firma().JUHT_PERE; }},
    {"ALLA_NIMI", [](auto& dm) { return dm.Firma().ALLA_NIMI; }},
    {"ALLA_PERE", [](auto& dm) { return dm.Firma().ALLA_PERE; }},
    {"RAAMV_NIMI", [](auto& dm) { return dm.Firma().RAAMV_NIMI; }},
    {"RAAMV_PERE", [](auto& dm) { return dm.Firma().RAAMV_PERE; }},
    {"TEL", [](auto& dm) { return dm.Firma().TELEFON; }},
    {"FAX", [](auto& dm) { return dm.Firma().FAX; }},
    {"WWW_AADR", [](auto& dm) { return dm.Firma().WWW; }},
    {"KAPITALI_LIIK", [](auto& dm) { return dm.Firma().KAPITALI_LIIK_NIMI; }},
    {"FIR_OSAD_NIMIVAARTUSED", [](auto& dm) { return dm.Firma().OSAKUD_NIMIVAARTUSED; }},
    {"FIR_OSAD_NIMIVAARTUSED_REGTA", [](auto& dm) { return dm.Firma().OSAKUD_NIMIVAARTUSED_REGTA; }},
    {"KAS_NIMI", [](auto& dm) { return dm.Kasutaja().EESNIMI; }},
    {"KAS_PERE", [](auto& dm) { return dm.Kasutaja().PERENIMI; }},
    {"KAS_TEL", [](auto& dm) { return dm.Kasutaja().TEL; }},
    {"KAS_FAX", [](auto& dm) { return dm.Kasutaja().FAX; }},
    {"KAS_EPOST", [](auto& dm) { return dm.Kasutaja().E_POST; }},
};

// The company's whole-number fields: the payment term and the counts of its
// shares and holdings.
struct IntField {
    const char* name;
    // A pointer to member, applied as Firma().*member, so the table holds no data and each answer
    // reads the record at that moment.
    int TFirmaInfo::*member;
};
const IntField kIntFields[] = {
    {"MAKSEAEG", &TFirmaInfo::MAKAEG},
    {"FIR_AKTSIAD_ARV", &TFirmaInfo::AKTSIAD_ARV},
    {"FIR_AKTSIAD_ARV_REGTA", &TFirmaInfo::AKTSIAD_ARV_REGTA},
    {"FIR_OSAD_ARV", &TFirmaInfo::OSAKUD_ARV},
    {"FIR_OSAD_ARV_REGTA", &TFirmaInfo::OSAKUD_ARV_REGTA},
};

// The company's number fields: the shares' nominal values.
struct DecimalField {
    const char* name;
    zq::Decimal TFirmaInfo::*member;
};
const DecimalField kDecimalFields[] = {
    {"FIR_AKTSIAD_VAARTUS", &TFirmaInfo::AKTSIAD_VAARTUS},
    {"FIR_AKTSIAD_VAARTUS_REGTA", &TFirmaInfo::AKTSIAD_VAARTUS_REGTA},
};

bool is(const QString& asked, const char* name) {
    // Case matters: the hub's names are matched exactly.
    return asked == QLatin1String(name);
}

// 18:00 is 64800000 ms after midnight, and 64800000 / 86400000 = 0.75.
double timeOfDay(const QDateTime& now) {
    return double(now.time().msecsSinceStartOfDay()) / 86400000.0;
}

// "DATE", "NOW" and "TIME" as day counts.
std::optional<double> clockDays(const QString& name, const QDateTime& now) {
    if (is(name, "DATE"))
        return dateToDays(now.date());
    if (is(name, "NOW"))
        return dateTimeToDays(now);
    if (is(name, "TIME"))
        return timeOfDay(now);
    // Empty means the name is no clock field, which lets the callers go on to answerUnknown.
    return std::nullopt;
}

// The date is formatted first and its dots are swapped for the configured separator afterwards. At
// exact midnight the time is left out; half a second later msecsSinceStartOfDay is 500 and
// 00:00:00 is shown.
QString aegText(const QDateTime& now) {
    const FormatSettings& f = getFormatSettings();
    const QString date = now.date().toString(f.shortDateFormat).replace(u'.', f.dateSeparator);
    if (now.time().msecsSinceStartOfDay() == 0)
        return date;
    const QString sep(f.timeSeparator);
    return date + u' ' +
           now.time().toString(QStringLiteral("hh") + sep + QStringLiteral("mm") + sep +
                               QStringLiteral("ss"));
}

} // namespace

TdmZT5Com::TdmZT5Com(zq::maindata::TdmMainData* mainData, QObject* owner, Clock now)
    : QObject(owner)
    , m_now(std::move(now))
    , m_mainData(mainData) {
    setObjectName(QStringLiteral("dmZT5Com"));
}

TdmZT5Com::~TdmZT5Com() {
    // The sink's handlers capture this, so the hub is given a null sink before the object goes.
    // The errors are caught because an exception leaving a destructor ends the program.
    if (!m_hub.IsEmpty() && m_sink) {
        try {
            m_hub.Advise(nullptr);
        } catch (const EZQError&) {
        }
    }
}

TAutomationObject& TdmZT5Com::Hub() {
    if (!m_hubTried) {
        // Set before the attempt, so a failed creation is not repeated on each later call; callers
        // get an empty object from then on.
        m_hubTried = true;
        try {
            m_hub = createAutomationObject(QString::fromLatin1(kProgId));
        } catch (const EZQError&) {
            m_hub.Clear();
        }
        if (!m_hub.IsEmpty()) {
            auto sink = std::make_shared<TAutomationEventSink>();
            for (RegEsindajaEvent kind :
                 {RegEsindajaEvent::GetFieldAsString, RegEsindajaEvent::GetFieldAsInt,
                  RegEsindajaEvent::GetFieldAsDouble, RegEsindajaEvent::GetFieldAsDate})
                sink->Bind(int(kind), [this, kind](IAutomationObject& source, const QVariantList& args) {
                    onFieldEvent(source, kind, args);
                });
            sink->Bind(int(RegEsindajaEvent::StartAction),
                       [this](IAutomationObject&, const QVariantList& args) {
                           RegEsindaja1StartAction(args.value(0).toString());
                       });
            // No handler for GetFieldIsNull: the hub then decides itself.
            try {
                m_hub.Advise(sink);
                // Kept only once Advise has returned, since the destructor takes m_sink as the
                // sign that there is a connection to end.
                m_sink = std::move(sink);
            } catch (const EZQError&) {
                // A hub without events still takes the registration calls.
            }
        }
    }
    return m_hub;
}

const TAutomationObject& TdmZT5Com::RegEsindaja1() {
    return Hub();
}

void TdmZT5Com::RegisterPending() {
    if (!PendingRegistration.isEmpty())
        RegisterAs(PendingRegistration);
}

// m_registered is set only after the call went through, so it also implies a non-empty hub;
// SetHubCompany and CanEndSession rely on that and do not test IsEmpty.
void TdmZT5Com::RegisterAs(const QString& name) {
    try {
        TAutomationObject& hub = Hub();
        if (hub.IsEmpty())
            return;
        hub.Call(QStringLiteral("Register"), {name});
        m_registered = true;
        // When called from RegisterPending, name refers to PendingRegistration itself, so clearing
        // it before the Call would register an empty name. After a refusal the name stays pending
        // for another try.
        PendingRegistration.clear();
    } catch (const EZQError&) {
        // The hub is optional: a refusal leaves the state as it was.
    }
}

void TdmZT5Com::SetHubCompany(const QString& firKood) {
    if (!m_registered)
        return;
    try {
        Hub().Call(QStringLiteral("SetCompany"), {firKood});
    } catch (const EZQError&) {
    }
}

// true means the program may close. Not being registered is enough for that, and the hub is not
// asked. If the session count cannot be read, the error is shown, even when ask is false, and
// closing is refused; with sessions open, ask decides between a question and a plain refusal.
bool TdmZT5Com::CanEndSession(bool ask) {
    if (!m_registered)
        return true;
    int sessions = 0;
    try {
        sessions = Hub().Get(QStringLiteral("AktiivseidSesioone")).toInt();
    } catch (const EZQError& e) {
        getUserDialogs().ShowMessage(MessageKind::Error, e.message(), _("Viga"));
        return false;
    }
    if (sessions == 0)
        return true;
    if (!ask)
        return false;
    DialogQuestion q;
    q.buttons = DialogButtons::YesNo;
    q.icon = MessageKind::Warning;
    q.text = _("Andmete vahetus teiste programmidega on käimas !") + QStringLiteral("\r\n") +
             _("Kas ikka soovite väljuda ?");
    q.caption = m_aken ? m_aken->MainCaption() : QString();
    return getUserDialogs().Ask(q) == DialogAnswer::Yes;
}

void TdmZT5Com::startAction(const QString& linkText) {
    // Without m_aken the link is dropped without an error.
    if (m_aken)
        m_aken->StartAction(linkText);
}

// ------------------------------------------------------------------ requests

void TdmZT5Com::onFieldEvent(IAutomationObject& source, RegEsindajaEvent kind, const QVariantList& args) {
    const QString name = args.value(0).toString();
    // Tells RegEsindaja1GetFieldAsString who is asking. The pointer is meant for this call alone,
    // so Reset clears it on the way out, also when an answer throws.
    m_asking = &source;
    struct Reset {
        IAutomationObject*& p;
        ~Reset() { p = nullptr; }
    } reset{m_asking};
    switch (kind) {
    case RegEsindajaEvent::GetFieldAsString:
        RegEsindaja1GetFieldAsString(name);
        break;
    case RegEsindajaEvent::GetFieldAsInt:
        RegEsindaja1GetFieldAsInt(name);
        break;
    case RegEsindajaEvent::GetFieldAsDouble:
        RegEsindaja1GetFieldAsDouble(name);
        break;
    case RegEsindajaEvent::GetFieldAsDate:
        RegEsindaja1GetFieldAsDate(name);
        break;
    default:
        break;
    }
}

// The value is set before the code, and code 0 is sent only if the value call did not throw.
void TdmZT5Com::answer(const char* resultCall, const QVariant& value) {
    TAutomationObject& hub = Hub();
    if (hub.IsEmpty())
        return;
    hub.Call(QString::fromLatin1(resultCall), {value});
    hub.Call(QStringLiteral("SetResultCode"), {0});
}

void TdmZT5Com::answerUnknown() {
    TAutomationObject& hub = Hub();
    if (!hub.IsEmpty())
        hub.Call(QStringLiteral("SetResultCode"), {1});
}

// The table is searched first, then the personal code, then the clock text. Without main data the
// record names fall through to answerUnknown, the personal code included, while AEG is still
// answered.
void TdmZT5Com::RegEsindaja1GetFieldAsString(const QString& fieldName) {
    if (m_mainData) {
        for (const TextField& f : kTextFields)
            if (is(fieldName, f.name))
                return answer("SetResultAsString", f.value(*m_mainData));
        // m_asking is null outside a field event, so a direct call of this method does not get the
        // code either.
        if (is(fieldName, "KAS_ISIKUKOOD")) {
            // The personal code goes only to the hub this program registered
            // with, asking through its own representative object.
            const bool trusted = m_registered && m_asking && m_asking == m_hub.Ptr().get();
            if (trusted)
                return answer("SetResultAsString", m_mainData->Kasutaja().ISIKUKOOD);
            return answerUnknown();
        }
    }
    if (is(fieldName, "AEG"))
        return answer("SetResultAsString", aegText(Now()));
    answerUnknown();
}

// Of the clock names DATE alone is answered as an integer; NOW and TIME carry a fraction of a day
// and are answered as unknown here.
void TdmZT5Com::RegEsindaja1GetFieldAsInt(const QString& fieldName) {
    if (m_mainData)
        for (const IntField& f : kIntFields)
            if (is(fieldName, f.name))
                return answer("SetResultAsInt", qint32(m_mainData->Firma().*f.member));
    if (is(fieldName, "DATE"))
        return answer("SetResultAsInt", qint32(dateToDays(Now().date())));
    answerUnknown();
}

// Share values are handed over as double, so the exactness of Decimal ends here.
void TdmZT5Com::RegEsindaja1GetFieldAsDouble(const QString& fieldName) {
    if (m_mainData)
        for (const DecimalField& f : kDecimalFields)
            if (is(fieldName, f.name))
                return answer("SetResultAsDouble", (m_mainData->Firma().*f.member).toDouble());
    if (const auto days = clockDays(fieldName, Now()))
        return answer("SetResultAsDouble", *days);
    answerUnknown();
}

// Uses no main data: only DATE, NOW and TIME are answered as a date.
void TdmZT5Com::RegEsindaja1GetFieldAsDate(const QString& fieldName) {
    if (const auto days = clockDays(fieldName, Now()))
        return answer("SetResultAsDate", *days);
    answerUnknown();
}

// Unlike the field requests, this one sends no result code back.
void TdmZT5Com::RegEsindaja1StartAction(const QString& linkText) {
    startAction(linkText);
}

} // namespace zq::banking
