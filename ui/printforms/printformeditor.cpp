/*
 * Moves one print form between memory and a file, a company row or a central row, with the user's
 * questions on the way. Storage says where the form belongs: a nonblank FileName comes first, then
 * a nonblank FirKood means the company database, and a blank one the central database. Save
 * follows that order, while SaveAs picks a new place. SaveToDb and SaveToFile call commitEdits
 * before they write, so that pending edits reach m_form. m_modified is cleared only once a load or
 * save has succeeded, and CloseQuery depends on that.
 */
#include "ui/printforms/printformeditor.h"

#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/file_writer.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/fmvaliaru.h"
#include "ui/framework/window_services.h"
#include "ui/printforms/printformstore.h"

#include <QFile>

#include <functional>

namespace zq::printforms {

using zq::util::EZQError;
using zq::util::getUserDialogs;

namespace {

const QString kCaptionTail = QStringLiteral("Dokumendi trükivorm");
const QString kUseSaveAs = QStringLiteral("Kasuta \"Salvesta nimega\" menüüvalikut");

// Print-form kind of the transaction types' links (AskRelinkTehLiigid).
constexpr int kPrintFormLinkKind = 3;

} // namespace

// Keeps services as a reference and window and hooks as bare pointers without owning them, so they
// must stay alive as long as the editor uses them.
PrintFormEditor::PrintFormEditor(PrintFormEditorServices& services, int dokKlass, QWidget* window,
                                 PrintFormEditorWindow* hooks)
    : DokKlass(dokKlass)
    , Storage(printFormExtension(dokKlass), printFormDialogFilter(dokKlass))
    , m_services(services)
    , m_window(window)
    , m_hooks(hooks) {}

PrintFormEditor::~PrintFormEditor() = default;

// Leaves m_modified and Storage alone and does not call formReplaced. A caller whose new layout
// should count as unsaved has to call setModified itself.
void PrintFormEditor::setForm(PrintForm form) {
    m_form = std::move(form);
    UpdateCaption();
}

void PrintFormEditor::SetFormName(const QString& name) {
    // An equal name must not set the flag, or refilling the name field would make CloseQuery ask
    // about a form nobody changed.
    if (m_form.name == name)
        return;
    m_form.name = name;
    m_modified = true;
    UpdateCaption();
}

bool PrintFormEditor::isAdmin() const {
    // Without a main data module nobody counts as an administrator.
    return m_services.dmMainData && m_services.dmMainData->IsAdmin();
}

// --- database ----------------------------------------------------------------

bool PrintFormEditor::LoadFromDb(zq::db::QueryDataSet& query, int formId, int historyId,
                                 const QString& source) {
    // Save looks at FileName first, so a name left from an earlier file would send the next save
    // there instead of to this row.
    Storage.FileName.clear();
    Storage.DbId = formId;
    Storage.FirKood = source;
    std::optional<PrintForm> loaded = loadPrintFormRow(query, DokKlass, formId, historyId);
    // m_form and m_modified keep their old values here; only Storage has moved on, which is why
    // the caption is refreshed.
    if (!loaded) {
        UpdateCaption();
        return false;
    }
    m_form = std::move(*loaded);
    m_modified = false;
    // Called once m_form holds the new form, so the window can rebuild its surface from form()
    // inside the callback.
    if (m_hooks)
        m_hooks->formReplaced();
    UpdateCaption();
    return true;
}

bool PrintFormEditor::SaveToDb(zq::db::QueryDataSet& query, int formId, const QString& source) {
    if (m_hooks)
        m_hooks->commitEdits();
    // A general form saved into the company database becomes a copy of its
    // own; the transaction types that used the general one may follow it.
    const bool copyToCompany = Storage.HasTarget() && Storage.FirKood.isEmpty() && !source.isEmpty();
    // Read before Storage is overwritten below. General form 12 saved into company row 5 gives
    // oldId 12 and formId 5, the pair the relinking needs.
    const int oldId = Storage.DbId;
    const QString name = m_form.name;
    Storage.FileName.clear();
    Storage.DbId = formId;
    Storage.FirKood = source;
    std::function<void(zq::db::Transaction&)> relink;
    // A form without a row of its own (DbId -1) can have no transaction types linked to it, hence
    // the test for oldId > 0.
    if (copyToCompany && oldId > 0 && m_services.dmMainData)
        relink = [this, oldId, formId, name](zq::db::Transaction& tr) {
            zq::maindata::AskRelinkTehLiigid(kPrintFormLinkKind, oldId, tr, formId, name);
        };
    // relink runs inside this call, between the post and the commit, so an exception in it also
    // undoes the written row. An empty relink is skipped.
    const PrintFormSaveResult result = savePrintFormRow(query, DokKlass, formId, m_form, relink);
    UpdateCaption();
    // Covers a missing row, a newer stored version, a declined overwrite and a database failure
    // alike. m_modified is not cleared for any of them.
    if (result != PrintFormSaveResult::Saved)
        return false;
    m_modified = false;
    if (m_services.dokTypes)
        m_services.dokTypes->refreshDokTypes();
    return true;
}

// --- files -------------------------------------------------------------------

bool PrintFormEditor::LoadFromFile() {
    // Remembered because the dialog puts its choice into Storage before the file has proved
    // readable.
    const QString oldFile = Storage.FileName;
    const int oldId = Storage.DbId;
    if (!Storage.AskOpenFileName(m_window))
        return false;
    QFile file(Storage.FileName);
    try {
        if (!file.open(QIODevice::ReadOnly))
            throw EZQError(
                QStringLiteral("Faili \"%1\" ei saa avada: %2").arg(Storage.FileName, file.errorString()));
        LoadFromStream(file);
    } catch (const EPrintFormStream& e) {
        // The open form and where it belongs stay as they were.
        Storage.FileName = oldFile;
        Storage.DbId = oldId;
        // The name comes from the QFile, since Storage.FileName is already back at the old one.
        getUserDialogs().Error(QStringLiteral("Faili \"%1\" ei saa lugeda.\n").arg(file.fileName()) +
                                   e.message(),
                               QStringLiteral("Viga"));
        UpdateCaption();
        return false;
    } catch (...) {
        // Reached for instance when the file cannot be opened: Storage is put back and the error
        // goes on to the caller.
        Storage.FileName = oldFile;
        Storage.DbId = oldId;
        throw;
    }
    // A form from a file belongs to no company. SaveToDb takes a blank FirKood to mean that a save
    // into the company database makes a copy.
    Storage.FirKood.clear();
    m_modified = false;
    UpdateCaption();
    return true;
}

bool PrintFormEditor::SaveToFileAs() {
    if (!Storage.AskSaveFileName(m_window))
        return false;
    return SaveToFile();
}

// Writes to the name already in Storage, so that must be set first. Failures arrive as exceptions,
// not as false.
bool PrintFormEditor::SaveToFile() {
    if (m_hooks)
        m_hooks->commitEdits();
    // Written to a temporary file and renamed at the end: a failure leaves
    // the earlier file as it was.
    zq::util::AtomicFileWriter file(Storage.FileName);
    writePrintForm(file, m_form);
    file.commit();
    // Placed after the commit, so an exception from writing or renaming leaves the form marked as
    // changed.
    m_modified = false;
    UpdateCaption();
    return true;
}

// Leaves m_modified and Storage alone: a form written only to a stream still counts as unsaved in
// CloseQuery.
void PrintFormEditor::SaveToStream(QIODevice& stream) {
    writePrintForm(stream, m_form);
    UpdateCaption();
}

void PrintFormEditor::LoadFromStream(QIODevice& stream) {
    // If readPrintForm throws, the assignment never happens and the flag and hooks are not touched
    // either. LoadFromFile counts on this when it puts only Storage back.
    m_form = readPrintForm(stream);
    m_modified = false;
    if (m_hooks)
        m_hooks->formReplaced();
    UpdateCaption();
}

// --- commands ------------------------------------------------------------------

void PrintFormEditor::notSavedToCentral() {
    getUserDialogs().Error(QStringLiteral("Üldbaasi salvestamine ei ole lubatud.\n") + kUseSaveAs,
                           QStringLiteral("Viga"));
}

void PrintFormEditor::Save() {
    if (!Storage.HasTarget()) {
        getUserDialogs().Error(QStringLiteral("Ei tea kuhu salvestada.\n") + kUseSaveAs,
                               QStringLiteral("Viga"));
        return;
    }
    if (!Storage.FileName.trimmed().isEmpty()) {
        SaveToFile();
        return;
    }
    if (!m_services.dmMainData)
        return;
    if (!Storage.FirKood.isEmpty()) {
        // The source equals the FirKood the form already has, so SaveToDb sees no copy and offers
        // no relinking.
        SaveToDb(m_services.dmMainData->descriptions().quFirTrykiVorm(), Storage.DbId, Storage.FirKood);
        return;
    }
    // From here the target is the central database, whose forms are shared by every company.
    if (!isAdmin()) {
        notSavedToCentral();
        return;
    }
    if (getUserDialogs().askOkCancel(QStringLiteral("Kirjutame üldbaasi vormi üle?"),
                                     QStringLiteral("Kinnita")))
        SaveToDb(m_services.dmMainData->descriptions().quYldTrykiVorm(), Storage.DbId, QString());
}

// Expects dmMainData to be set; SaveAs checks it before calling.
bool PrintFormEditor::saveToDatabaseChosen(bool central) {
    if (m_form.name.trimmed().isEmpty()) {
        getUserDialogs().Error(QStringLiteral("Vormi kirjeldusel peab olema nimi"), QStringLiteral("Viga"));
        return false;
    }
    if (central && !isAdmin()) {
        notSavedToCentral();
        return false;
    }
    zq::maindata::TdmMainData& dm = *m_services.dmMainData;
    // The query and the data source must belong to the same database. The chooser works in the
    // query's own transaction, so a row it adds there can be found by SaveToDb.
    zq::db::QueryDataSet& query =
        central ? dm.descriptions().quYldTrykiVorm() : dm.descriptions().quFirTrykiVorm();
    zq::db::DataSource& source =
        central ? dm.descriptions().dsYldTrykiVorm() : dm.descriptions().dsFirTrykiVorm();
    std::optional<int> chosen;
    if (m_services.rowChooser) {
        chosen = m_services.rowChooser->choosePrintForm(m_window, source, *query.transaction(), DokKlass);
    } else {
        zq::ui::TWindowServices windowServices;
        windowServices.dmMainData = &dm;
        chosen = zq::ui::choosePrintForm(windowServices, m_window, source, *query.transaction(), DokKlass);
    }
    if (!chosen)
        return false;
    // A blank code is what marks the central database in Storage.
    const QString firKood = central ? QString() : dm.GetFirKood().trimmed();
    if (!SaveToDb(query, *chosen, firKood))
        return false;
    getUserDialogs().Warning(
        QStringLiteral("Uude kohta salvestatud vormide kasutuselevõtt ei toimu automaatselt. "
                       "\nVali vajalike tehinguliikide juures uus vorm käsitsi!"),
        QStringLiteral("Hoiatus"));
    return true;
}

void PrintFormEditor::SaveAs(PrintFormSaveTarget target) {
    switch (target) {
    case PrintFormSaveTarget::File:
        SaveToFileAs();
        return;
    case PrintFormSaveTarget::Central:
    case PrintFormSaveTarget::Company:
        if (m_services.dmMainData)
            saveToDatabaseChosen(target == PrintFormSaveTarget::Central);
        return;
    }
    // Reached only by a number cast to the enum that names no target, such as 4.
    throw EZQError(QStringLiteral("Tundmatu salvestamise koht %1").arg(int(target)));
}

bool PrintFormEditor::CloseQuery() {
    if (!m_modified)
        return true;
    const zq::util::DialogAnswer answer = getUserDialogs().askYesNoCancel(
        QStringLiteral("Trükivormi on muudetud.\n Kas salvestame?"), QStringLiteral("Hoiatus"));
    if (answer == zq::util::DialogAnswer::Cancel)
        return false;
    if (answer == zq::util::DialogAnswer::No)
        return true;
    if (!Storage.HasTarget()) {
        getUserDialogs().Error(
            QStringLiteral("Ei tea kuhu salvestada,\n kasuta \"Salvesta nimega\" menüüvalikut?"),
            QStringLiteral("Viga"));
        return false;
    }
    Save();
    // Save returns nothing, so the flag tells the outcome: after a declined overwrite it is still
    // set and the window stays open.
    return !m_modified;
}

// --- caption -------------------------------------------------------------------

QString PrintFormEditor::Caption() const {
    // DbId -1 with file "x.dat" and name "Arve" gives "x.dat - Arve - " before the tail. A general
    // row has no prefix, so without a name only the tail remains.
    QString caption;
    const bool noRow = Storage.DbId == -1;
    const bool noFile = Storage.FileName.trimmed().isEmpty();
    if (noRow && !noFile)
        caption = Storage.FileName + QStringLiteral(" - ");
    else if (!Storage.FirKood.isEmpty())
        caption = Storage.FirKood + QStringLiteral(" : ");
    else if (noRow)
        caption = QStringLiteral("uus - ");
    const QString name = m_form.name.trimmed();
    if (!name.isEmpty())
        caption += name;
    // The prefix may already end in the separator: a new form without a name gives "uus - " and
    // must not get a second one.
    if (!caption.isEmpty() && !caption.endsWith(QStringLiteral(" - ")))
        caption += QStringLiteral(" - ");
    return caption + kCaptionTail;
}

void PrintFormEditor::UpdateCaption() {
    if (m_hooks)
        m_hooks->captionChanged(Caption());
}

} // namespace zq::printforms
