/*
 * Stores and restores a report description as a stream, and keeps the small run-time helpers
 * around it. Tag, version, dates and description come first, then the head, then the groups;
 * reading must follow exactly the order of writing, since the head and groups parse from wherever
 * the stream stands.
 */
#include "warehouse/reports/aruanne.h"

#include "core/util/error.h"
#include "core/util/stream_str.h"
#include "core/util/stream_values.h"
#include "warehouse/reports/dmlarudata.h"

using namespace zq::util;

namespace zq::reports {

AruanneCore::AruanneCore()
    : Created(dateToDays(QDate::currentDate()))
    , Modified(dateToDays(aruNoDate())) {}

AruanneCore::~AruanneCore() = default;

TAruTaseKuulajaScope::TAruTaseKuulajaScope(AruanneCore& report, TAruTaseKuulaja& kuulaja)
    : m_report(report)
    , m_previous(report.m_tasemeKuulaja) {
    // Scopes on one report must end in reverse order of their creation, as each puts back the
    // listener it found.
    report.m_tasemeKuulaja = &kuulaja;
}

TAruTaseKuulajaScope::~TAruTaseKuulajaScope() {
    m_report.m_tasemeKuulaja = m_previous;
}

QString aruParamValueText(const zq::autopost::AruParam& param) {
    if (!param.Value.IsDefined() || param.Value.IsNull())
        return QString();
    return param.Value.GetAsString().trimmed();
}

void AruanneCore::WriteToStream(QIODevice& stream, const QDate& today) {
    Modified = dateToDays(today);
    WriteStrToStream(stream, Tag);
    // The reader expects these fields only after the current tag.
    if (Version > 1) {
        writeInt32ToStream(stream, Version);
        writeDays(stream, Created);
        writeDays(stream, Modified);
        WriteStrToStream(stream, Description);
    }
    Head().Write(stream);
    WriteGroups(stream);
}

void AruanneCore::ReadFromStream(QIODevice& stream) {
    Header = ReadStreamStr(stream);
    if (Header == aruTag()) {
        ReadVersion = readInt32FromStream(stream);
        // Checked before anything else is taken over, so a newer layout is never parsed as this
        // one.
        if (ReadVersion > Version)
            throw EZQError(QStringLiteral("Aruandekirjelduse formaat on uuem kui kasutatav programm"),
                           QStringLiteral("version %1").arg(ReadVersion));
        Created = readDays(stream);
        Modified = readDays(stream);
        Description = ReadStreamStr(stream);
    } else {
        // Streams without the current tag carry no dates or description, so defaults stand in.
        ReadVersion = Header == aruLegacyHeader() ? 1 : 0;
        Created = dateToDays(aruNoDate());
        Modified = Created;
        Description.clear();
    }
    Head().Read(stream);
    ReadGroups(stream);
}

void AruanneCore::CollectFormulaNames() {
    Head().CollectFormulaNames();
    for (int i = 0; i < GroupCount(); ++i)
        GroupAt(i)->CollectFormulaNames();
}

} // namespace zq::reports
