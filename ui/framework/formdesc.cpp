/*
 * Creates, edits, stores and loads the descriptions of document windows, from the controls and
 * variables common to them to the row tables and the cash flag. Saving runs down one virtual
 * chain: the base writes its part, then a derived class appends its own, and reading follows the
 * same order. Loading is staged: LoadFromStream makes a blank object of the same class with
 * createBlank, fills it through readContent and exchanges content through swapContent, so a
 * derived class joins in by overriding these three. The two field queries share findQueryElement,
 * which the class with row tables overrides to look into grids too.
 */
#include "ui/framework/formdesc.h"

#include "core/util/file_writer.h"
#include "core/util/stream_str.h"
#include "core/util/translation.h"

#include <QDir>
#include <QFile>

#include <utility>

using namespace zq::util;

namespace zq::ui {

EFormDescNewerFormat::EFormDescNewerFormat(qint32 version)
    : EZQError(_("Vormikirjelduse formaat on uuem kui kasutatav programm"),
               QStringLiteral("description version %1, this program reads up to %2")
                   .arg(version)
                   .arg(TDocFormDesc::kCurrentVersion)) {}

// ---- TDocFormDesc ----

TDocFormDesc::TDocFormDesc() {
    // Named with its class because a virtual call made here could not reach a derived Clear
    // anyway: the derived members do not exist yet. They must get their starting values from their
    // own initializers, as cash does.
    TDocFormDesc::Clear();
}

TDocFormDesc::~TDocFormDesc() = default;

std::unique_ptr<TDocFormDesc> TDocFormDesc::createBlank() const {
    return std::make_unique<TDocFormDesc>();
}

void TDocFormDesc::Clear() {
    m_controls.Clear();
    caption.clear();
    m_readVersion = 0;
    m_created = formdesc_io::dateToDays(QDate::currentDate());
    m_modified = formdesc_io::defaultDescDays();
}

void TDocFormDesc::SaveToStream(QIODevice& stream) {
    WriteStrToStream(stream, caption);
    WriteStrToStream(stream, name);
    // The current version is written whatever version was read, so a description loaded as version
    // 1 is stored as version 2, with the default dates it was given on loading. m_readVersion
    // itself stays as it was.
    writeInt32ToStream(stream, kCurrentVersion);
    // Stamped before the write, so the object carries the new date even when writing fails further
    // on.
    m_modified = formdesc_io::dateToDays(QDate::currentDate());
    formdesc_io::writeDays(stream, m_created);
    formdesc_io::writeDays(stream, m_modified);
    WriteStrToStream(stream, comment);
    m_controls.SaveToStream(stream);
    m_variables.SaveToStream(stream);
}

void TDocFormDesc::LoadFromStream(QIODevice& stream) {
    // Read into a fresh description and take its content only when the whole
    // stream was read, so that a damaged stream changes nothing here.
    std::unique_ptr<TDocFormDesc> staged = createBlank();
    try {
        staged->readContent(stream);
    } catch (const EFormDescNewerFormat&) {
        // readContent has read exactly these three values when it finds the version too new. The
        // layout after the version is unknown, so nothing else is taken over, and the caller can
        // still tell the user which description it was.
        caption = staged->caption;
        name = staged->name;
        m_readVersion = staged->m_readVersion;
        throw;
    }
    // Such a stream holds no comment, so the staged one is empty. Putting our own comment there
    // makes the swap below hand it back; without this step an old stream would erase it.
    if (staged->m_readVersion < 2)
        staged->comment = comment;
    // Reached when the whole stream was read. The previous content moves into staged and goes away
    // with it on return.
    swapContent(*staged);
}

void TDocFormDesc::readContent(QIODevice& stream) {
    caption = ReadStreamStr(stream);
    name = ReadStreamStr(stream);
    m_readVersion = readInt32FromStream(stream);
    // Version 2 has dates and a comment here. Version 1, and equally 0 or a negative number, takes
    // the other branch, where the controls follow the version directly. Version 3 is refused.
    if (m_readVersion >= 2) {
        // This test has to stay ahead of the reads below, and nothing that can fail may come
        // between it and the version, because LoadFromStream relies on caption, name and version
        // being filled when this exception arrives.
        if (m_readVersion > kCurrentVersion)
            throw EFormDescNewerFormat(m_readVersion);
        m_created = formdesc_io::readDays(stream);
        m_modified = formdesc_io::readDays(stream);
        comment = ReadStreamStr(stream);
    } else {
        m_created = formdesc_io::defaultDescDays();
        m_modified = formdesc_io::defaultDescDays();
    }
    // The arrays carry no tag of their own in this code, so their order must match SaveToStream. A
    // derived class goes on reading where this function stops.
    m_controls.LoadFromStream(stream);
    m_variables.LoadFromStream(stream);
}

// A field added to readContent needs its exchange here as well; otherwise the loaded value stays
// in the staged object and is lost with it.
void TDocFormDesc::swapContent(TDocFormDesc& other) {
    std::swap(caption, other.caption);
    std::swap(name, other.name);
    std::swap(comment, other.comment);
    std::swap(m_created, other.m_created);
    std::swap(m_modified, other.m_modified);
    std::swap(m_readVersion, other.m_readVersion);
    swapDynMasElements(m_controls, other.m_controls);
    swapDynMasElements(m_variables, other.m_variables);
}

const TFormControlDesc* TDocFormDesc::findQueryElement(const QString& sysName,
                                                       const QString& gridSysName) const {
    // Without row tables a grid name can match nothing, and the null result makes both queries
    // answer false.
    return gridSysName.isEmpty() ? findControl(sysName) : nullptr;
}

bool TDocFormDesc::IsFieldEnabled(const QString& sysName, const QString& gridSysName) const {
    const TFormControlDesc* element = findQueryElement(sysName, gridSysName);
    return element && element->enabled;
}

bool TDocFormDesc::IsFieldInput(const QString& sysName, const QString& gridSysName) const {
    const TFormControlDesc* element = findQueryElement(sysName, gridSysName);
    // An enabled field passes even with a formula; a disabled one must be visible and have no
    // formula. DOK_NR of the cash defaults is visible, disabled and without formula, so it counts
    // as input though IsFieldEnabled says false. KREDITEERITUD_ID is hidden and disabled, so it
    // does not.
    return element && (element->enabled || (element->visible && element->formula.isEmpty()));
}

TFormControlDesc* TDocFormDesc::AddControl(const QString& fieldName, const QString& ctlCaption,
                                           const QString& sysName, bool visible, bool enabled, bool overwrite,
                                           const QString& formula, bool required) {
    // The look-up takes the field name: the built-in contents pass the same
    // text for both, and stored descriptions rely on this rule.
    if (TFormControlDesc* found = m_controls.FindObject(fieldName)) {
        // A found control keeps its place in the array either way, and the caller gets it back
        // whether or not it was overwritten.
        if (overwrite)
            found->Assign(fieldName, ctlCaption, sysName, visible, enabled, formula, required);
        return found;
    }
    auto* control =
        new TFormControlDesc(fieldName, ctlCaption, sysName, visible, enabled, formula, required, false);
    // The array owns the control from here on; the returned pointer is for further changes, not
    // for deleting.
    m_controls.Add(control);
    return control;
}

TVariableDesc* TDocFormDesc::AddVariable(const QString& varName, qint32 dataType, const QString& formula) {
    auto* variable = new TVariableDesc;
    variable->name = varName;
    variable->dataType = dataType;
    variable->formula = formula;
    m_variables.Add(variable);
    return variable;
}

namespace {

constexpr int kMaxNewNumber = 9999;

// Collects the keys of the array through KeyOf, so one function serves controls and variables
// alike. With UUS_VALI1 and UUS_VALI3 present the result is 2. A result of 0 from the search means
// that no number up to the limit is free.
template <typename Arr> int nextFreeNumber(const QString& prefix, const Arr& arr) {
    QStringList taken;
    for (int i = 0; i < arr.Count(); ++i)
        taken.append(arr.KeyOf(arr.Get(i)));
    const int number = firstFreeNumberedName(prefix, kMaxNewNumber, taken);
    return number == 0 ? kMaxNewNumber : number;
}

} // namespace

int TDocFormDesc::NewControl() {
    const QString prefix = QStringLiteral("UUS_VALI");
    auto* control = new TFormControlDesc;
    // Just the system name is set, since the number was searched among these keys. The other
    // fields keep what the default constructor gives them.
    control->sysName = prefix + QString::number(nextFreeNumber(prefix, m_controls));
    return m_controls.Add(control);
}

int TDocFormDesc::NewVariable() {
    const QString prefix = QStringLiteral("UUS_MUUTUJA");
    auto* variable = new TVariableDesc;
    variable->name = prefix + QString::number(nextFreeNumber(prefix, m_variables));
    return m_variables.Add(variable);
}

void TDocFormDesc::ListControls(QStringList& lines, const QString& separator) const {
    lines.clear();
    // Lines follow the array order, so line i belongs to the control at index i, which is also the
    // index NewControl returns.
    for (int i = 0; i < m_controls.Count(); ++i) {
        const TFormControlDesc* c = m_controls.Get(i);
        lines.append(c->fieldName + separator + c->caption + separator + c->sysName);
    }
}

void TDocFormDesc::ListVariables(QStringList& lines) const {
    lines.clear();
    for (int i = 0; i < m_variables.Count(); ++i)
        lines.append(m_variables.Get(i)->name);
}

QDateTime TDocFormDesc::Created() const {
    return formdesc_io::daysToDateTime(m_created);
}

void TDocFormDesc::setCreated(const QDateTime& value) {
    m_created = formdesc_io::dateTimeToDays(value);
}

QDateTime TDocFormDesc::Modified() const {
    return formdesc_io::daysToDateTime(m_modified);
}

// The value lasts until the next SaveToStream, which puts today's date over it.
void TDocFormDesc::SetModified(const QDateTime& value) {
    m_modified = formdesc_io::dateTimeToDays(value);
}

// ---- TDocFormDescGrids ----

std::unique_ptr<TDocFormDesc> TDocFormDescGrids::createBlank() const {
    // The class must be the same as that of this object, since swapContent casts the staged object
    // to it. A further derived class needs its own override, or its part would not be loaded.
    return std::make_unique<TDocFormDescGrids>();
}

void TDocFormDescGrids::SaveToStream(QIODevice& stream) {
    TDocFormDesc::SaveToStream(stream);
    m_grids.SaveToStream(stream);
}

void TDocFormDescGrids::readContent(QIODevice& stream) {
    // The base goes first: it reads the version and throws on one too new before the row tables
    // are touched.
    TDocFormDesc::readContent(stream);
    m_grids.LoadFromStream(stream);
}

void TDocFormDescGrids::swapContent(TDocFormDesc& other) {
    TDocFormDesc::swapContent(other);
    swapDynMasElements(m_grids, dynamic_cast<TDocFormDescGrids&>(other).m_grids);
}

void TDocFormDescGrids::Clear() {
    TDocFormDesc::Clear();
    m_grids.Clear();
}

const TFormControlDesc* TDocFormDescGrids::findQueryElement(const QString& sysName,
                                                            const QString& gridSysName) const {
    // Head controls are matched by system name in the base, grid columns by field name below. An
    // unknown grid or column gives null, which the queries turn into false.
    if (gridSysName.isEmpty())
        return TDocFormDesc::findQueryElement(sysName, gridSysName);
    const TGridDesc* grid = findGrid(gridSysName);
    if (!grid)
        return nullptr;
    const TGridColumns& columns = grid->Columns();
    for (int i = 0; i < columns.Count(); ++i)
        if (columns.Get(i)->fieldName == sysName)
            return columns.Get(i);
    return nullptr;
}

bool TDocFormDescGrids::IsGridFieldUsed(const QString& fieldName, const QString& tableName) const {
    const TFormControlDesc* element = nullptr;
    // Head controls are compared by field name here, which is why this does not go through
    // findQueryElement, whose head look-up uses the system name. The loop stops at the first
    // match.
    if (tableName.isEmpty()) {
        for (int i = 0; i < Controls().Count() && !element; ++i)
            if (Controls().Get(i)->fieldName == fieldName)
                element = Controls().Get(i);
    } else {
        element = findQueryElement(fieldName, tableName);
    }
    // A visible element is enough, formula or not. A hidden one must be enabled with a blank
    // formula: one of spaces counts as blank here, while IsFieldInput takes it for a formula.
    return element && (element->visible || (element->enabled && element->formula.trimmed().isEmpty()));
}

TGridDesc* TDocFormDescGrids::AddGrid(const QString& gridName, const QString& sysName) {
    // An existing grid comes back untouched, with its columns and system name as they were.
    if (TGridDesc* found = m_grids.FindObject(gridName))
        return found;
    auto* grid = new TGridDesc;
    grid->name = gridName;
    grid->sysName = sysName;
    m_grids.Add(grid);
    return grid;
}

void TDocFormDescGrids::ListGrids(QStringList& lines) const {
    lines.clear();
    for (int i = 0; i < m_grids.Count(); ++i)
        lines.append(m_grids.Get(i)->name);
}

// ---- RDokForm ----

std::unique_ptr<TDocFormDesc> RDokForm::createBlank() const {
    return std::make_unique<RDokForm>();
}

void RDokForm::SaveToStream(QIODevice& stream) {
    TDocFormDesc::SaveToStream(stream);
    // Written last, after the base arrays, and readContent expects it there.
    formdesc_io::writeFlag(stream, cash);
}

void RDokForm::readContent(QIODevice& stream) {
    TDocFormDesc::readContent(stream);
    cash = formdesc_io::readFlag(stream);
}

void RDokForm::swapContent(TDocFormDesc& other) {
    TDocFormDesc::swapContent(other);
    std::swap(cash, dynamic_cast<RDokForm&>(other).cash);
}

void RDokForm::Clear() {
    cash = true;
    TDocFormDesc::Clear();
}

namespace {

struct CashField {
    const char* name;
    const char* caption;
    bool visible;
    bool enabled;
};

// The head fields of a cash document, in display order.
constexpr CashField kCashFields[] = {
    {"DOK_TYYP_KOOD", "Dok. tüüp", true, false},
    {"TEH_LIIK_KOOD", "Tehinguliik", true, false},
    {"DOK_NR", "Dok. nr.", true, false},
    {"DOK_SEERIA", "Dok. seeria", true, false},
    {"DOK_KUUP", "Kuupäev", true, true},
    {"PART_ID", "Partner", true, true},
    {"LAHTE_KASSA", "Lähtekassa", true, true},
    {"SIHT_KASSA", "Sihtkassa", true, true},
    {"VAL_KOOD", "Valuuta", true, true},
    {"SUMMA", "Summa", true, true},
    {"SELGITUS", "Selgitus", true, true},
    {"VERSIOON", "Versioon", true, false},
    {"STATE", "Seisund", true, false},
    {"MADE", "Koostatud", true, false},
    {"MADE_BY", "Koostaja", true, false},
    {"DELETED", "Kustutatud", true, false},
    {"DELETED_BY", "Kustutaja", true, false},
    {"KANDE_HEAD_ID", "Kanne zivozevis", true, false},
    {"SEOTUD_L_DOK", "Alusdokument", true, false},
    {"SULARAHA", "On sularaha", true, false},
    {"VIITENUMBER", "Viitenumber", true, true},
    {"KREDITEERITUD_ID", "Krediteeriv dok.", false, false},
    {"MAKSUSTAMIS_KUUP", "Maksustamiskuupäev", false, false},
};

} // namespace

void RDokForm::FillDefaults(RDokForm& description) {
    // Sets cash to true as well, through the override, and empties the controls so that the fields
    // below come out in table order.
    description.Clear();
    for (const CashField& f : kCashFields) {
        const QString fieldName = QString::fromUtf8(f.name);
        // Field name and system name are the same text, as the look-up in AddControl expects.
        // Overwrite can be false because the table names no field twice and the array starts
        // empty.
        description.AddControl(fieldName, QString::fromUtf8(f.caption), fieldName, f.visible, f.enabled,
                               false);
    }
}

// ---- .eff files ----

void saveFormDescToFile(TDocFormDesc& description, const QString& path) {
    zq::util::AtomicFileWriter file(path);
    description.SaveToStream(file);
    // An exception from SaveToStream skips this call, so the target is not replaced.
    file.commit();
}

// The stream does not say which class wrote it, so the caller must pass a description of the
// matching class. A file that cannot be opened raises the error before the description is touched.
void loadFormDescFromFile(TDocFormDesc& description, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EZQError(_("Faili '%1' ei saa lugeda").arg(QDir::toNativeSeparators(path)), file.errorString());
    description.LoadFromStream(file);
}

} // namespace zq::ui
