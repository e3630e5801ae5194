#pragma once

#include "core/db/decimal.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zq::ledger {
class TdmLaduMainData;
}

namespace zq::db {
class Database;
class Transaction;
} // namespace zq::db
namespace zq::ui {
class TEHTextFileImp;
}

namespace zq::warehouse {

// The defaults of the item import dialog: they fill what the file leaves
// open. A new dialog starts with stocked, overwrite names, public and active
// ticked.
struct TArtImportDefaults {
    QString PiltideKataloog; // folder of the pictures and documents the file names
    QString Paritolu;        // country of origin of new items
    QString Valuuta;         // currency of a base price without its own
    QString Tegevusala;      // activity code of new items
    bool Ladustatud = true;  // new items are stocked
    QString EMTAK;           // EMTAK code of new items
    bool KirjutaArtNimiYle = true;
    int ArtKmsEri = 0; // VAT special arrangement of new items, 0 none
    bool SetArtAvalik = true;
    bool SetArtAktiivne = true;
    QString VaikimisiKmKood; // VAT rate code of new items

    // The VAT special arrangement as the dialog's edit holds it: empty is 0,
    // anything but an integer raises EZQError before a run starts.
    static int ArtKmsEriFromText(const QString& text);
};

// The known columns of an import file, in the order of their staging
// fields. Each has a header name, a form and the length its staging field
// takes.
enum class TArtImpCol {
    ART_ID,
    NIMI,
    NIMI_2,
    NIMI_3,
    YHIK,
    YHIK_2,
    YHIK_3,
    ART_GRUPP_NIMI,
    ART_G_ID,
    ART_ALAMGRUPP_NIMI,
    ART_SUB_ID,
    ART_G_2_NIMI,
    ART_G_ID_2,
    ART_G_3_NIMI,
    ART_G_ID_3,
    JOON_KOOD,
    KIRJELDUS,
    KIRJELDUS_2,
    KIRJELDUS_3,
    SELGITUS_OMALE,
    BAASHIND,
    VAL_KOOD,
    HULGI_PAK_ART_KOGUS,
    LADUSTATUD,
    ON_AKTIIVNE,
    LISAKULU_OPT,
    LISAKULU_KONTO,
    LISAKULU_POOL,
    CN8,
    YHIKU_NETOKAAL,
    YHIKU_BRUTOKAAL,
    PARTII_KOHUSTUSLIK,
    VALI_ALATI_PARTII,
    RIIGI_KOOD_P,
    TEGEVUSALA_KOOD,
    EMTAK_KOOD,
    ART_KMS_ERI,
    ART_TOOTJAD_BRAND, // the file's column ART_TOOTJA_BRAND
    KM_KOOD,
    BAASARTIKKEL,
    BAAS_ART_ID,
    ART_LISAVEERG1,
    ON_TELLITAV,
    PART_ID,
    PART_ART_ID,
    PART_ART_EAN,
    PART_ART_TARNEAEG,
    FEATURED_IMAGE,
    FEATURED_IMAGE_DESCR,
    Count
};

enum class TArtImpColForm { Text, Integer, Number };

struct TArtImpColumnDef {
    TArtImpCol col;
    const char* header; // the name in the file's header
    TArtImpColForm form;
    int length; // characters, for text
};

// Every known column, indexed by TArtImpCol.
const std::vector<TArtImpColumnDef>& ArtImpColumns();

// A file, picture or video link of a staged line (FEATURED 1 main picture,
// 2 picture, 3 technical document, 4 video).
struct TArtImpFile {
    QString IMAGE;
    QString IMAGE_DESCR;
    int FEATURED = 0;
};

// A related (SEOTUSELIIK 1) or substitute (2) item of a staged line.
struct TArtImpLink {
    QString SEOTUD_ART_ID;
    int SEOTUSELIIK = 0;
};

// A property value of a staged line: VAARTUS is the text, the number in the
// regional format, or the choice's ART_VAR_VAR_ID, by VAR_TYPE.
struct TArtImpProperty {
    QString LISAOMADUSE_NIMI;
    QString VAARTUS;
    int VAR_TYPE = 0;
    int ART_VAR_TYYP_ID = 0;
};

// One accepted line of the file. A field is a null QVariant when its cell
// was missing or empty; text fields hold QString (trimmed, possibly empty
// for a cell of blanks), integer fields int and number fields zq::Decimal.
// The line's files, links and property values travel with it, so that two
// lines of one item code keep their own.
struct TArtImpItem {
    int reaNr = 0; // the line in the file; the header is line 1
    QString ART_ID;
    std::vector<QVariant> values = std::vector<QVariant>(size_t(TArtImpCol::Count));
    std::vector<TArtImpFile> tamImage;
    std::vector<TArtImpLink> tamSeotudArt;
    std::vector<TArtImpProperty> tamLisaOmadused;

    const QVariant& value(TArtImpCol c) const { return values[size_t(c)]; }
    QString text(TArtImpCol c) const { return value(c).toString(); }
    bool has(TArtImpCol c) const { return !value(c).isNull(); }
};

// An item property type as the property register holds it.
struct TArtImpPropertyType {
    int ART_VAR_TYYP_ID = 0;
    int ART_VAR_TYPE = 0; // 0 text, 1 number, 2 yes/no, 3 choice, 4 long text
};

// The look-ups of the reading stage, over the company's property register
// in a run and over anything else where only the reading is checked.
class TArtImpLookups {
public:
    virtual ~TArtImpLookups() = default;
    // By outside identifier (the first 20 characters of the name) first,
    // then by the type's name.
    virtual std::optional<TArtImpPropertyType> FindPropertyType(const QString& name) = 0;
    // The ART_VAR_VAR_ID of the type's choice whose text is the value or
    // whose outside identifier is its first 20 characters.
    virtual std::optional<int> FindChoice(int typeId, const QString& value) = 0;
};

// The header turned into positions (-1 for a column the file does not have).
struct TArtImpColumnMap {
    struct FileColumn {
        int value = -1;
        int descr = -1;
        int kind = 0; // 2 picture, 3 technical document, 4 video
    };
    std::vector<int> known = std::vector<int>(size_t(TArtImpCol::Count), -1);
    std::vector<FileColumn> files;
    std::vector<int> related;
    std::vector<int> substitutes;
    std::vector<int> properties;
    QStringList propertyNames; // the trimmed headers of properties, same order

    int pos(TArtImpCol c) const { return known[size_t(c)]; }
};

// The header stage over an open reader (header row read). Raises EZQError
// when ART_ID is missing or a property column names no property type.
TArtImpColumnMap BuildArtImpColumnMap(const zq::ui::TEHTextFileImp& reader, TArtImpLookups& lookups);

// The row stage: every data line of the reader, from the first after the
// header, is staged or rejected on its own; a rejected line adds its message
// with " (#line)" to errors.
void StageArtImpRows(zq::ui::TEHTextFileImp& reader, const TArtImpColumnMap& map, TArtImpLookups& lookups,
                     std::vector<TArtImpItem>& staged, QStringList& errors);

// The item import: reads a delimited text file of items into its staging
// tables and writes them into the item register with their groups, VAT
// row, property values, supplier, files and related items. One bad line,
// item, file or link costs only itself; a run-ending failure (no ART_ID
// column, an unsuitable property column) writes nothing.
//
// Every write runs on the module's own transaction trnArtImp on the company
// database (read committed, no waiting on locks, started on request), and
// each item, file and link is committed on its own.
class TdmArtImp : public QObject {
    Q_OBJECT
public:
    // The chooser gets the file filter and gives the chosen file's name, or
    // an empty text when the user cancelled.
    using FileChooser = std::function<QString(const QString& filter)>;
    // Shown after a file was chosen, over the reader set up for the import;
    // false when the user cancelled. Without one the reader's settings stand.
    using SetupDialog = std::function<bool(zq::ui::TEHTextFileImp& reader)>;

    explicit TdmArtImp(ledger::TdmLaduMainData& dmLaduMainData, QObject* owner = nullptr);
    ~TdmArtImp() override;
    TdmArtImp(const TdmArtImp&) = delete;
    TdmArtImp& operator=(const TdmArtImp&) = delete;

    // "Artiklite import": the caption of the run's messages and error list.
    static QString Title();

    void setFileChooser(FileChooser chooser);
    void setSetupDialog(SetupDialog dialog);

    void SetImportDefaults(const TArtImportDefaults& defaults);
    const TArtImportDefaults& ImportDefaults() const { return m_defaults; }

    // Asks for the file and shows the reader's setup; true only when a file
    // was chosen and the setup confirmed.
    bool ChooseImportFile();

    // The whole run: counters to 0, the file chosen (a cancel ends it with
    // nothing changed), read and staged, and when it has data lines written.
    // Single lines, items, files and links that fail are listed in errors
    // with their line numbers; a run-ending failure raises EZQError.
    void ImportItems(QStringList& errors, int& added, int& updated);

    // The writing stage over the staged lines: the items, then their files,
    // then their links. Only adds to errors.
    void WriteStagedItems(QStringList& errors);

    // "1", "TRUE", "JAH" give 1; "0", "FALSE", "EI" give 0 (any letter
    // case); empty gives def; anything else kInvalidFlag.
    static constexpr int kInvalidFlag = -2;
    static int ParseFlagText(const QString& text, int def);

    zq::ui::TEHTextFileImp& tiImportija() { return *m_reader; }
    zq::db::Transaction& trnArtImp() { return *m_tr; }
    // The staged lines of the last run, in file order.
    const std::vector<TArtImpItem>& tamVaheTabel() const { return m_staged; }
    bool isStagingOpen() const { return m_stagingOpen; }
    int addedCount() const { return m_added; }
    int updatedCount() const { return m_updated; }
    const QDateTime& importTime() const { return m_importTime; }

private:
    void checkDefaults();
    void writeItems(QStringList& errors);
    void writeFiles(QStringList& errors);
    void writeLinks(QStringList& errors);

    ledger::TdmLaduMainData& m_ladu;
    std::unique_ptr<zq::ui::TEHTextFileImp> m_reader;
    std::unique_ptr<zq::db::Transaction> m_tr;
    FileChooser m_chooseFile;
    SetupDialog m_setupDialog;
    TArtImportDefaults m_defaults;
    std::vector<TArtImpItem> m_staged;
    bool m_stagingOpen = false;
    int m_added = 0;
    int m_updated = 0;
    QDateTime m_importTime;
    // Which supplier columns the file has: only those are written, also
    // from an empty cell.
    struct {
        bool partArtId = false, partArtEan = false, tarneaeg = false;
    } m_partColumns;
};

} // namespace zq::warehouse
