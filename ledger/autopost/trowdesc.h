#pragma once

#include <QIODevice>
#include <QString>

namespace zq::autopost {

// How a row looks for its invoice reference.
enum class TViiteOtsing : qint32 {
    None = 0,          // "Ei tegele"
    Free = 1,          // "Vaba"
    DebitBalance = 2,  // "Deebetsaldo"
    CreditBalance = 3, // "Kreeditsaldo"
    MakeNew = 4,       // "Tee uus"
};

// The template of one entry row: every text is an expression of the posting
// language, evaluated per created row. The record grew over nine versions;
// the comment at each field says in which it came. Fields newer than the
// record read are left empty.
class TRowDesc {
public:
    TRowDesc();
    virtual ~TRowDesc() = default;
    TRowDesc(const TRowDesc&) = default;
    TRowDesc& operator=(const TRowDesc&) = default;

    // Every text empty, ViiteOtsing 0; the versions stay.
    virtual void Clear();
    // The tag and the fields of WriteVersion (9 after construction; the
    // fixed-assets program writes 8); a WriteVersion below 2 writes the
    // untagged first format.
    virtual void SaveToStream(QIODevice& stream) const;
    // A record version above 9 or below 0 is refused as damage.
    virtual void LoadFromStream(QIODevice& stream);
    // Every field of the other row, the two versions included.
    void Assign(const TRowDesc& other) { *this = other; }
    QString GetKey() const { return ReaNimi; }

    bool operator==(const TRowDesc& other) const = default;
    // Equal in every field but the version bookkeeping.
    bool sameContent(const TRowDesc& other) const {
        TRowDesc self = *this;
        self.ReadVersion = other.ReadVersion;
        self.WriteVersion = other.WriteVersion;
        return self == other;
    }

    qint32 ReadVersion = -1;
    qint32 WriteVersion = 9;

    // version 1
    QString UseCond;    // "Moodusta kui"
    QString RepeatCond; // "Korda kuni"
    QString ReaNimi;    // the key within the group
    QString ReaString;  // "Rea selgitus"
    QString Konto;
    QString Allkonto;
    QString ValVar;
    QString LepingVar;
    QString ProjektVar;
    QString ViideVar;
    qint32 ViiteOtsing = 0; // a TViiteOtsing, kept as stored
    QString DSumma;
    QString KSumma;
    // version 2
    QString RVKlass;
    // version 3
    QString KMMaar;
    QString Riik;
    QString RRmtpAllikas;
    QString RRmtpRvKood;
    QString RRmtpTegAla;
    QString RRmtpTehPart;
    // version 4
    QString PVKlass;
    // version 5
    QString OmaKapitaliKlass;
    QString ObjKlass;
    QString FirTegevusAla;
    QString FirEMTAK;
    // version 6
    QString MyygiMaksuLiik;
    // version 7
    QString TehingId;
    // version 8
    QString ObjKlass2;
    QString ObjKlass3;
    QString DimFunction;
    QString CN8;
    QString ArtId;
    QString IStatTehLiik;
    QString KARVL2020AP;
    QString TEENOV2020AP;
    QString DKogus;
    QString KKogus;
    // version 9
    QString OmaRiik; // "Oma (lao) riik"
};

} // namespace zq::autopost
