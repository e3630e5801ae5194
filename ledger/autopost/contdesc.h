#pragma once

#include "core/util/dyn_mas.h"
#include "ledger/autopost/contvargroup.h"
#include "ledger/autopost/transheaderdesc.h"

#include <QDateTime>
#include <QIODevice>
#include <QString>
#include <QStringList>

namespace zq::autopost {

using ContVarGroupList = zq::util::TStoredIdDyn_mas<ContVarGroup*, QString>;

// A posting description ("Konteeringu kirjeldus"): which variables a
// document of one transaction type supplies or the user is asked for, how
// the entry header is filled and which rows are made. Its stream is the one
// format of a description everywhere: KONTEERINGUD.KONT_SISU of the central
// and the company databases, their history, ".zqc" files and the copies
// document types make of each other.
//
// Stream, in order: the format tag ("AUTOMAATKONTEERING VER 1", or
// "VER$INF" and the version), Name, Name2, Name3, from version 2 Created,
// Modified and Comment, the groups, the header. Every record is written in
// the newest format whatever it was read from.
class ContDesc {
public:
    ContDesc();
    virtual ~ContDesc() = default;
    ContDesc(const ContDesc&) = delete;
    ContDesc& operator=(const ContDesc&) = delete;

    // Fields to their empty values (Created now, Modified 01.01.1991,
    // Version 3), every group freed. KontId and KontOma stay.
    void Clear();
    // Replaces the stream's content with the description. From Version 2 on
    // Modified becomes the current time first.
    void SaveToStream(QIODevice& stream);
    // Reads a whole description from the start of the stream. It does not
    // clear first: a reused description should be cleared by the caller.
    // Raises EContDescWrongFormat ("Wrong file format") for a foreign stream
    // and EContDescNewerFormat for a version above 3, both before anything
    // but LoadedVersion changed; EContDescDamaged, naming the description
    // and the place, for a stream that ends early, holds an impossible count
    // or length, is larger than kMaxContDescBytes or carries a record of an
    // unknown version. After a damage the description is partly read.
    void LoadFromStream(QIODevice& stream);

    void ListGroupNames(QStringList& list) const;
    // Appends an empty group "UUS_GRUPP<n>" (smallest free n); its position.
    int NewGroup();
    ContVarGroup* FindContVarGroup(const QString& name) const { return Groups.FindObject(name); }

    // Equal in every stored field but Modified and the version bookkeeping.
    bool sameContent(const ContDesc& other) const;

    QString Name; // "Konteeringu nimi"; KONTO_NIMI repeats it
    // Stored and read back, never edited; the engine puts the document type
    // and the transaction type code of the type it loaded the description for
    // into them.
    QString Name2;
    QString Name3;
    QDateTime Created;
    QDateTime Modified;
    QString Comment;
    qint32 LoadedVersion = 0; // version of the stream last read; 0 none
    qint32 Version = 3;       // the version SaveToStream writes
    ContVarGroupList Groups;
    TransHeaderDesc Header;

    // Run time only, never in the stream: the KONT_ID and KONT_OMA the
    // engine loaded the description under, and the import session of the
    // document being posted (written to the entry when above 0).
    qint32 KontId = 0;
    qint32 KontOma = 0;
    qint32 ImpSessId = 0;

private:
    void readBody(QIODevice& stream);
};

// ".zqc" description files. Loading clears the description first; a file
// that cannot be opened raises an Estonian message naming the file, and the
// stream errors of LoadFromStream name the file too. Saving replaces the file
// only when the whole description was written.
inline QString contDescFileSuffix() {
    return QStringLiteral("zqc");
}
void LoadContDescFromFile(ContDesc& desc, const QString& path);
void SaveContDescToFile(ContDesc& desc, const QString& path);

} // namespace zq::autopost
