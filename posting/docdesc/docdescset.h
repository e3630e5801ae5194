#pragma once

#include "core/db/query.h"
#include "ledger/autopost/contdesc.h"
#include "ui/framework/formdesc.h"
#include "ui/framework/formdesc_ldok.h"

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace zq::posting {

// The part kinds a stored description has, and where it is stored.
enum class DescPartKind : qint32 { Posting = 1, PrintForm = 2, ScreenForm = 3 };
enum class DescSource : qint32 { Central = 1, Company = 2 };

// The document classes of the sets.
enum class DokKlass : qint32 { Cash = 1, Stock = 2 };

// Reads one stored part: the bytes of the row (kind, id) of the given
// source, or none when there is no such row or (only-if-newer) it is not
// later than the stamp; a stamp given is set to the row's LAST_MOD.
using DescStreamSupplier = std::function<std::unique_ptr<QIODevice>(
    DescPartKind kind, qint32 id, bool onlyIfNewer, QDateTime* stamp, qint32 source)>;

// The key of a full description: trimmed codes compared exactly.
struct strDokID {
    QString dokTyypKood;
    QString tehLiikKood;
    qint32 dokKlass = 0;
    bool operator==(const strDokID& other) const = default;
};

// One print form of a type; its content is read on first use.
struct TTrykiVormData {
    qint32 formId = 0;
    qint32 source = 0; // 1 central, 2 company; any other value: none
    std::unique_ptr<QByteArray> content;
    bool loaded = false;
    QDateTime stamp;
    bool stale = false;
    qint32 extraFormId = 0; // TEH_LIIK_TRYKIVORM_ID; 0 for the three fixed forms
    QString name;
    bool hasForm() const { return formId > 0 && (source == 1 || source == 2); }
};

template <class TForm> class DocDescSet;

// The description of one transaction type of a document class: its settings
// from TEH_LIIK at once, its posting description, screen form and print
// forms read from their stored streams on first use. A stored part that a
// sibling of the same set already holds is copied from it in memory.
template <class TForm> class FullDocDesc {
public:
    FullDocDesc(DocDescSet<TForm>& set, qint32 dokKlass);
    virtual ~FullDocDesc() = default;
    FullDocDesc(const FullDocDesc&) = delete;
    FullDocDesc& operator=(const FullDocDesc&) = delete;

    // Takes one row of the transaction-type query; extra print forms are
    // read through extraForms when the row counts any.
    virtual void LoadFromRow(
        zq::db::Query& row, const DescStreamSupplier& supplier, bool incremental,
        const std::function<void(const QString& tehLiikKood, std::vector<TTrykiVormData>& rows)>& extraForms);
    // Part kind 1 or 3; afterwards the screen form is always present.
    void LoadDesc(DescPartKind kind, bool onlyIfNewer);
    void LoadPrintForm(TTrykiVormData& form, bool onlyIfNewer);
    TTrykiVormData* FindExtraPrintForm(qint32 extraFormId);
    // The stream of an output's print form: the extra form of the id when
    // it is above 0, else the form of the partner's language (2 the third,
    // 1 or 2 the second, each only when not empty, else the first); null
    // when that form is missing or empty. Owned by the description.
    const QByteArray* GetPrintForm(int language, qint32 printFormId);

    // The screen form and the posting description, loaded first when not yet.
    TForm& screenForm();
    zq::autopost::ContDesc* postingDesc();

    strDokID key() const { return {dokTyypKood, tehLiikKood, dokKlass}; }

    std::unique_ptr<zq::autopost::ContDesc> contDesc;
    bool screenFormLoaded = false;
    bool postingLoaded = false;
    std::unique_ptr<TForm> form;
    TTrykiVormData printForms[3];
    std::vector<std::unique_ptr<TTrykiVormData>> extraPrintForms;
    qint32 ekrOma = 0, ekrVormiId = 0;
    qint32 kontOma = 0, kontId = 0;
    QDateTime screenFormStamp, postingStamp;
    QString dokTyypKood, tehLiikKood, tehLiikNimi, menyyGrupp;
    qint32 dokKlass = 0;
    bool aktiivne = false;
    bool konteeriKohe = false;
    QString koondabTehLiik;
    qint32 tellOpt = 0;
    bool intrastat = false;
    QString istatTehLiikKood;
    bool stale = false;
    QDateTime typeModified;
    bool invMaha = false, invPeale = false;
    bool kasitsiKoostatav = false, kasitsiMuudetav = false, kasitsiTuletatav = false;
    bool autYlearvKeelatud = false;
    qint32 eKirjaVormId = 0;

private:
    std::unique_ptr<QIODevice> siblingStream(DescPartKind kind, qint32 id, qint32 source,
                                             QDateTime& stamp) const;
    const QByteArray* siblingPrintForm(const TTrykiVormData& printForm, QDateTime& stamp) const;

    DocDescSet<TForm>& m_set;
    DescStreamSupplier m_supplier;
};

// The descriptions of one document class, in the order of the query that
// loaded them, with the summary flags the main window's menus follow.
template <class TForm> class DocDescSet {
public:
    explicit DocDescSet(DokKlass dokKlass)
        : m_dokKlass(static_cast<qint32>(dokKlass)) {}

    using ExtraFormReader =
        std::function<void(const QString& tehLiikKood, std::vector<TTrykiVormData>& rows)>;
    void Load(zq::db::Query& rows, const DescStreamSupplier& supplier, bool incremental,
              const ExtraFormReader& extraForms);
    void Clear();
    FullDocDesc<TForm>* Find(const strDokID& key) const;
    int Count() const { return static_cast<int>(m_items.size()); }
    // Raises "Out of bounds" outside 0 .. Count() - 1.
    FullDocDesc<TForm>& at(int index) const;
    qint32 dokKlass() const { return m_dokKlass; }

    bool hasKoondav = false;
    bool hasTellimus = false;
    bool hasMyygiTellimus = false;
    bool hasOstuTellimus = false;
    bool tellimus1Offered = false;
    bool tellimus3Offered = false;
    bool hasIntrastat = false;

private:
    void clearFlags();

    qint32 m_dokKlass;
    std::vector<std::unique_ptr<FullDocDesc<TForm>>> m_items;
};

using LDokDescSet = DocDescSet<zq::ui::LDokForm>;
using LDokFullDesc = FullDocDesc<zq::ui::LDokForm>;
using RDokDescSet = DocDescSet<zq::ui::RDokForm>;
using RDokFullDesc = FullDocDesc<zq::ui::RDokForm>;

extern template class FullDocDesc<zq::ui::LDokForm>;
extern template class FullDocDesc<zq::ui::RDokForm>;
extern template class DocDescSet<zq::ui::LDokForm>;
extern template class DocDescSet<zq::ui::RDokForm>;

} // namespace zq::posting
