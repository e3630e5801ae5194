#pragma once

#include <QIODevice>
#include <QString>

namespace zq::autopost {

// One variable of a posting description: how the value is named, asked,
// looked up and checked. The texts other than the names and messages are
// expressions of the posting language, kept here as opaque texts.
//
// Its record in the stream is tagged ("VER$INF" and the record version) from
// record version 2 on; an untagged record (older programs) has no default
// value and no hidden flag.
class ContVariableDesc {
public:
    ContVariableDesc();
    virtual ~ContVariableDesc() = default;
    ContVariableDesc(const ContVariableDesc&) = default;
    ContVariableDesc& operator=(const ContVariableDesc&) = default;

    // Every field to its cleared value; the two versions stay.
    virtual void Clear();
    // Always the tag and all fields of WriteVersion (2 after construction).
    virtual void SaveToStream(QIODevice& stream) const;
    // Reads one record; fields newer than the record's version get their
    // cleared value. A record version above 2 or below 0 is refused as damage.
    virtual void LoadFromStream(QIODevice& stream);
    QString GetKey() const { return VarName; }

    bool operator==(const ContVariableDesc& other) const = default;
    // Equal in every field but the version bookkeeping.
    bool sameContent(const ContVariableDesc& other) const {
        ContVariableDesc self = *this;
        self.ReadVersion = other.ReadVersion;
        self.WriteVersion = other.WriteVersion;
        return self == other;
    }

    qint32 ReadVersion = -1;
    qint32 WriteVersion = 2;

    QString VarName;  // "Süsteemne nimi", the key within the group
    QString VarLabel; // "Nähtav nimi", the caption the value is asked under
    // The VarData type tags: 0 "Defineerimata", 1 "Täisarv", 2 "Raha",
    // 3 "Kuupäev", 4 "Tekst", 5 "Kellaaeg", 6 "Kuupäev ja kell".
    qint32 DataType = 0;
    bool Required = false;
    QString BaseDate;        // a date variable of the same group
    qint32 LookupSource = 0; // look-up kind of the look-up broker; 0 none
    bool LookupForced = false;
    qint32 AkOtsinguKonto = -1; // account whose sub-accounts are searched; -1 none
    QString CheckExpression;
    QString CheckFailedMess;
    QString WarnExpression;
    QString WarnMess;
    QString DefaultValue; // from record version 2
    bool Hidden = false;  // computed, never asked; from record version 2
};

} // namespace zq::autopost
