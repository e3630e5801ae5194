#pragma once

#include <QIODevice>
#include <QString>

namespace zq::autopost {

// How a partner, project or currency value of the header is read.
enum class TValueUse : qint32 {
    InternalId = 0, // "Sisemine ID"
    OutsideId = 1,  // "Välimine ID"
    Name = 2,       // "Nimi"
};

// How the entry header is filled: the ...Var fields name the variable whose
// value goes into the header column, KandeSelgitus and DokTegNimiVar are
// texts with tags between "<#" and "#>".
//
// The record has no version of its own: the owning description sets
// ReadVersion before reading and WriteVersion before writing, and only from
// description version 3 on does the record carry TehingIdVar.
class TransHeaderDesc {
public:
    TransHeaderDesc() { Clear(); }
    virtual ~TransHeaderDesc() = default;
    TransHeaderDesc(const TransHeaderDesc&) = default;
    TransHeaderDesc& operator=(const TransHeaderDesc&) = default;

    // Every text empty, the three Kasutus fields 0; the versions stay.
    virtual void Clear();
    virtual void SaveToStream(QIODevice& stream) const;
    // TehingIdVar is read only for ReadVersion 3 or more and otherwise left
    // as it was.
    virtual void LoadFromStream(QIODevice& stream);

    bool operator==(const TransHeaderDesc& other) const = default;
    // Equal in every field but the version bookkeeping.
    bool sameContent(const TransHeaderDesc& other) const {
        TransHeaderDesc self = *this;
        self.ReadVersion = other.ReadVersion;
        self.WriteVersion = other.WriteVersion;
        return self == other;
    }

    qint32 ReadVersion = 0;
    qint32 WriteVersion = 3;

    QString KandeKuupVar;  // KANDE_KUUP
    QString DokKuupVar;    // DOK_KUUP
    QString MakseKuupVar;  // MAKSE_KUUP
    QString KandeSelgitus; // KANDE_SELGITUS
    QString ProjektVar;    // PROJEKT_ID
    qint32 ProjektiKasutus = 0;
    QString DefProjekt;
    QString ValVar; // VAL_KOOD
    qint32 ValKasutus = 0;
    QString DefVal;
    QString DokTegNrVar;   // DOK_TEG_NR
    QString DokTegNimiVar; // DOK_TEG_NIMI
    QString PartNimiVar;   // PART_NIMI
    qint32 PartNimiKasutus = 0;
    QString TehingIdVar; // TEHING_ID; from description version 3
};

} // namespace zq::autopost
