/*
 * Keeps a posting description in memory and writes it to and reads it from a tagged binary stream
 * or a file. A save puts out the tag, names, dates and comment, groups and header in that order,
 * and a load takes them back in the same order. Version decides the layout written, while
 * LoadedVersion records the layout read; both are handed on to the header. Load errors gain
 * context on their way out: the group or header, the description's name, then the file.
 */
#include "ledger/autopost/contdesc.h"

#include "core/util/file_writer.h"
#include "core/util/stream_str.h"
#include "core/util/translation.h"
#include "ledger/autopost/contdesc_io.h"

#include <QBuffer>
#include <QFile>

#include <memory>

using namespace zq::util;

namespace zq::autopost {

ContDesc::ContDesc() {
    Clear();
}

// Version returns to the current format, so a description loaded from an older one is saved in the
// current layout unless Version is lowered afterwards. Modified holds a default until a save
// stamps it.
void ContDesc::Clear() {
    Name.clear();
    Name2.clear();
    Name3.clear();
    Created = QDateTime::currentDateTime();
    Modified = defaultDescDateTime();
    Comment.clear();
    LoadedVersion = 0;
    Version = kContDescVersion;
    Groups.Clear();
    Header.Clear();
    ImpSessId = 0;
}

void ContDesc::SaveToStream(QIODevice& stream) {
    if (!stream.isSequential()) {
        stream.seek(0);
        // Only a file or a buffer can be emptied; other random-access
        // devices are written over from their start.
        if (auto* file = qobject_cast<QFileDevice*>(&stream))
            file->resize(0);
        else if (auto* buffer = qobject_cast<QBuffer*>(&stream))
            buffer->buffer().clear();
    }
    // The first layout has a tag of its own with no number after it, and it leaves out the dates
    // and comment. Whatever is skipped here must be skipped in readBody too.
    if (Version < 2) {
        WriteStrToStream(stream, version1Tag());
    } else {
        WriteStrToStream(stream, versionTag());
        writeInt32ToStream(stream, Version);
    }
    WriteStrToStream(stream, Name);
    WriteStrToStream(stream, Name2);
    WriteStrToStream(stream, Name3);
    if (Version >= 2) {
        Modified = QDateTime::currentDateTime();
        writeDateTime(stream, Created);
        writeDateTime(stream, Modified);
        WriteStrToStream(stream, Comment);
    }
    Groups.SaveToStream(stream);
    // The header's layout depends on the version, so this has to be set before it is written.
    Header.WriteVersion = Version;
    Header.SaveToStream(stream);
}

void ContDesc::LoadFromStream(QIODevice& stream) {
    if (!stream.isSequential())
        stream.seek(0);
    // A sequential device has no total size, so only the bytes waiting at this moment can be
    // measured.
    const qint64 size = stream.isSequential() ? stream.bytesAvailable() : stream.size();
    if (size > kMaxContDescBytes)
        throw EContDescDamaged(_("kirjeldus on liiga suur (%1 baiti)").arg(size),
                               QStringLiteral("limit %1 bytes").arg(kMaxContDescBytes));
    // Turns true once the name has been read. An error before that, in the tag for instance, is
    // reported without a name rather than with one left from earlier content.
    bool named = false;
    try {
        const QString tag = ReadStreamStr(stream);
        if (tag == version1Tag()) {
            LoadedVersion = 1;
        } else if (tag == versionTag()) {
            const qint32 version = readInt32FromStream(stream);
            LoadedVersion = version;
            if (version > kContDescVersion)
                throw EContDescNewerFormat(version);
        } else {
            throw EContDescWrongFormat();
        }
        Name = ReadStreamStr(stream);
        named = true;
        readBody(stream);
    } catch (const EContDescWrongFormat&) {
        // A wrong or newer format passes through unchanged, ahead of the general handler that
        // would turn it into a damage report.
        throw;
    } catch (const EContDescNewerFormat&) {
        throw;
    } catch (const EContDescDamaged& e) {
        throw e.naming(named ? Name : QString());
    } catch (const EZQError& e) {
        throw EContDescDamaged(e.message(), e.detail()).naming(named ? Name : QString());
    }
}

void ContDesc::readBody(QIODevice& stream) {
    Name2 = ReadStreamStr(stream);
    Name3 = ReadStreamStr(stream);
    if (LoadedVersion >= 2) {
        Created = readDateTime(stream);
        Modified = readDateTime(stream);
        Comment = ReadStreamStr(stream);
    } else {
        Created = defaultDescDateTime();
        Modified = defaultDescDateTime();
        Comment.clear();
    }
    Groups.Clear();
    const qint32 count = readInt32FromStream(stream);
    // The count comes from the stream, so it is checked before the loop builds a single group.
    checkRecordCount(stream, count, kMinGroupBytes, _("gruppide"));
    if (count > kMaxContDescGroups)
        throw EContDescDamaged(_("liiga palju gruppe (%1)").arg(count),
                               QStringLiteral("limit %1").arg(kMaxContDescGroups));
    for (qint32 i = 0; i < count; ++i) {
        auto group = std::make_unique<ContVarGroup>();
        try {
            group->LoadFromStream(stream);
        } catch (const EZQError&) {
            const QString place = group->Name.isEmpty() ? _("grupp %1").arg(i + 1)
                                                        : _("grupp %1 \"%2\"").arg(i + 1).arg(group->Name);
            // Rethrows the current error inside readWithin, so it gets its place the same way as a
            // header error does. Places count from 1, and the name is added if it was read before
            // the failure.
            readWithin(place, [] { throw; });
        }
        // The pointer is released only after Add has returned; if Add throws, the group is still
        // freed here.
        Groups.Add(group.get());
        group.release();
    }
    Header.ReadVersion = LoadedVersion;
    readWithin(_("päis"), [&] { Header.LoadFromStream(stream); });
}

void ContDesc::ListGroupNames(QStringList& list) const {
    list.clear();
    for (int i = 0; i < Groups.Count(); ++i)
        list.append(Groups.Get(i)->Name);
}

int ContDesc::NewGroup() {
    auto group = std::make_unique<ContVarGroup>(freshItemName(Groups, QStringLiteral("UUS_GRUPP")));
    const int position = Groups.Add(group.get());
    group.release();
    return position;
}

// Modified, the version numbers and ImpSessId are left out, so a save alone does not make a
// description differ. Groups are compared by position, so the same groups in another order count
// as different.
bool ContDesc::sameContent(const ContDesc& other) const {
    if (Name != other.Name || Name2 != other.Name2 || Name3 != other.Name3 || Created != other.Created ||
        Comment != other.Comment || Groups.Count() != other.Groups.Count() ||
        !Header.sameContent(other.Header))
        return false;
    for (int i = 0; i < Groups.Count(); ++i)
        if (!Groups.Get(i)->sameContent(*other.Groups.Get(i)))
            return false;
    return true;
}

void LoadContDescFromFile(ContDesc& desc, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EZQError(_("Konteeringukirjelduse faili \"%1\" ei saa avada").arg(path), file.errorString());
    // Clearing comes after the open, so a file that can't be opened leaves desc as it was. A load
    // that fails later leaves it partly filled.
    desc.Clear();
    try {
        desc.LoadFromStream(file);
    } catch (const EContDescDamaged& e) {
        throw e.within(_("fail %1").arg(path));
    }
}

// desc is not const because saving stamps Modified. The commit is reached only when the whole
// description was written without an exception.
void SaveContDescToFile(ContDesc& desc, const QString& path) {
    zq::util::AtomicFileWriter file(path);
    desc.SaveToStream(file);
    file.commit();
}

} // namespace zq::autopost
