// The report description editor's storage: loading from and saving into a
// row of L_ARU of the company or the central database, the "Dokument" menu's
// save commands, ".laf" files and the question before closing.

#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/file_writer.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/fmvaliaru.h"
#include "ui/framework/window_services.h"
#include "warehouse/reports/aruannestore.h"
#include "warehouse/reports_ui/fmlarudescbaas.h"

#include <QCloseEvent>
#include <QLineEdit>

namespace zq::reports {

using zq::util::getUserDialogs;

namespace {

// One text serves Save, SaveAs and rowFor, so a central row is refused in the same words whichever
// step stops the save.
const QString kCentralRefused =
    QStringLiteral("Keskbaasi salvestamine keelatud.\nKasuta \"Salvesta nimega\" menüüvalikut");

// Callers run this right after SaveToDb, before they look at its result. An inactive transaction
// is left alone, since it holds nothing to commit.
void commitWhenActive(zq::db::QueryDataSet& query) {
    // The saved row must be visible to the other users now; the module's
    // transaction stays open for its datasets.
    if (query.transaction()->isActive())
        query.transaction()->commitRetaining();
}

} // namespace

// Throws instead of returning null, so the accessors below can hand out references without checks
// of their own. SaveAs also dereferences windowServices for its chooser only after passing through
// here.
zq::maindata::TdmMainData& TfmLaruDescBaas::mainData() const {
    if (!m_services.windowServices || !m_services.windowServices->dmMainData)
        throw zq::util::EZQError(QStringLiteral("Andmebaas pole avatud"));
    return *m_services.windowServices->dmMainData;
}

zq::db::QueryDataSet& TfmLaruDescBaas::GetFirmaQuery() {
    return mainData().descriptions().quFirLAru();
}

zq::db::QueryDataSet& TfmLaruDescBaas::GetYldQuery() {
    return mainData().descriptions().quYldLAru();
}

zq::db::DataSource& TfmLaruDescBaas::GetFirmaDataSource() {
    return mainData().descriptions().dsFirLAru();
}

zq::db::DataSource& TfmLaruDescBaas::GetYldDataSource() {
    return mainData().descriptions().dsYldLAru();
}

// The transaction is the one set on the query, so the chooser in SaveAs and the commit after the
// save work on the same object.
zq::db::Transaction& TfmLaruDescBaas::GetFirmaTransaction() {
    return *GetFirmaQuery().transaction();
}

zq::db::Transaction& TfmLaruDescBaas::GetYldTransaction() {
    return *GetYldQuery().transaction();
}

// Called after a successful write only; without the service the call does nothing.
void TfmLaruDescBaas::refreshDokTypes() {
    if (m_services.dokTyybid)
        m_services.dokTyybid->RefreshDokTypes();
}

// Answers for the two nameFields set up in rowFor: ARU_TIITEL gives the title, and any other field
// name falls through to the report's name.
QString TfmLaruDescBaas::descriptionField(const QString& field) const {
    return field == QLatin1String("ARU_TIITEL") ? GetAruTiitel() : GetAruNimi();
}

// Shared by LoadFromDb and SaveToDb, so both use the same fields and messages for a row. An empty
// source stands for the central database, as an empty Keeper.FirKood does.
zq::ui::TFormDescRow TfmLaruDescBaas::rowFor(int id, int historyId, const QString& source) {
    zq::ui::TFormDescRow row;
    buildLAruRowSelectSql(row.selectSql, id, historyId);
    row.contentField = QStringLiteral("ARU_BIN");
    row.nameFields = {{QStringLiteral("ARU_NIMI"), QStringLiteral("Aruande nimi")},
                      {QStringLiteral("ARU_TIITEL"), QStringLiteral("Aruande tiitel")}};
    row.caption = windowTitle();
    row.texts.notFound = QStringLiteral("Ei leia sobivat aruannet andmebaasis");
    row.texts.saveNotFound = row.texts.notFound;
    row.texts.saveNotFoundCaption = QStringLiteral("Viga");
    row.texts.mismatchPrefix.clear();
    row.texts.mismatchCaption = QStringLiteral("Hoiatus");
    // A central row is the administrator's: the database's own refusal is
    // told as the menu's refusal is.
    if (source.isEmpty())
        row.texts.refused = kCentralRefused;
    return row;
}

// The keeper is pointed at the row before the load and stays so when the load fails. Clearing the
// file name matters: SaveToCurrentFile looks at it first, so a leftover name would send the next
// Save to the old file instead of this row.
bool TfmLaruDescBaas::LoadFromDb(zq::db::QueryDataSet& query, int id, int historyId, const QString& source) {
    Keeper.FileName.clear();
    Keeper.DbId = id;
    Keeper.FirKood = source;
    const bool loaded = zq::ui::loadFormDescRow(query, rowFor(id, historyId, source), *this);
    UpdateCaption();
    return loaded;
}

bool TfmLaruDescBaas::SaveToDb(zq::db::QueryDataSet& query, int id, const QString& source) {
    Keeper.FileName.clear();
    Keeper.DbId = id;
    Keeper.FirKood = source;
    // Writing the stream marks the description saved and dates it; a row
    // that was not written leaves both as they were.
    AruanneCore* aru = core();
    // Both values have to be read before saveFormDescRow, which gets the form itself and may have
    // changed them by the time it returns false. Without a core there is no date to keep, and the
    // 0 is not written back.
    const bool wasChanged = Changed;
    const double modified = aru ? aru->Modified : 0;
    const bool saved = zq::ui::saveFormDescRow(query, rowFor(id, 0, source), *this);
    if (!saved) {
        Changed = wasChanged;
        if (aru)
            aru->Modified = modified;
    }
    UpdateCaption();
    return saved;
}

// Missing services or a missing data module count as not being an administrator, so the central
// row cannot be overwritten then.
void TfmLaruDescBaas::Salvesta1Click() {
    Save(m_services.windowServices && m_services.windowServices->dmMainData &&
         m_services.windowServices->dmMainData->IsAdmin());
}

// Tries the targets in a fixed order: the named file, then the company row, then the central row.
// The first that fits ends the call.
void TfmLaruDescBaas::Save(bool mayOverwriteCentral) {
    if (SaveToCurrentFile())
        return;
    if (!Keeper.HasTarget()) {
        getUserDialogs().Error(
            QStringLiteral("Ei tea kuhu salvestada.\nKasuta \"Salvesta nimega\" menüüvalikut"),
            QStringLiteral("Viga"));
        return;
    }
    // A filled company code means a row of the company database, an empty one the central row
    // handled further down. Both codes are trimmed for the comparison, so "AB " and "AB" count as
    // the same company.
    if (!Keeper.FirKood.isEmpty()) {
        // A row of another company than the open one is not written here.
        if (Keeper.FirKood.trimmed() != mainData().GetFirKood().trimmed())
            return;
        zq::db::QueryDataSet& query = GetFirmaQuery();
        const bool saved = SaveToDb(query, Keeper.DbId, Keeper.FirKood);
        commitWhenActive(query);
        if (saved)
            refreshDokTypes();
        return;
    }
    // The caller's permission matters from here on only; file and company saves do not look at it.
    if (!mayOverwriteCentral) {
        getUserDialogs().Error(kCentralRefused, QStringLiteral("Viga"));
        return;
    }
    zq::util::DialogQuestion question;
    question.buttons = zq::util::DialogButtons::OkCancel;
    question.text = QStringLiteral("Kirjutame keskbaasi vormi üle?");
    question.caption = QStringLiteral("Kinnita");
    question.defaultAnswer = zq::util::DialogAnswer::Ok;
    if (getUserDialogs().Ask(question) != zq::util::DialogAnswer::Ok)
        return;
    zq::db::QueryDataSet& query = GetYldQuery();
    const bool saved = SaveToDb(query, Keeper.DbId, QString());
    commitWhenActive(query);
    if (saved)
        refreshDokTypes();
}

// Unlike Save, this asks for a place each time: a file name, or a row picked in the chooser. The
// keeper then names that place, so the next plain Save goes there.
void TfmLaruDescBaas::SaveAs(int target) {
    if (target == int(TLaruSaveTarget::File)) {
        SaveToFileAs();
        return;
    }
    // The target arrives as a plain int. An unexpected value has to stop here, because the code
    // below takes everything that is not the company for the central database.
    if (target != int(TLaruSaveTarget::Company) && target != int(TLaruSaveTarget::Central))
        throw zq::util::EZQError(QStringLiteral("Ootamatu iKuhu väärtus"));
    const bool toCompany = target == int(TLaruSaveTarget::Company);
    if (!toCompany && !mainData().IsAdmin()) {
        getUserDialogs().Error(kCentralRefused, QStringLiteral("Viga"));
        return;
    }
    zq::db::DataSource& source = toCompany ? GetFirmaDataSource() : GetYldDataSource();
    zq::db::Transaction& tr = toCompany ? GetFirmaTransaction() : GetYldTransaction();
    // The id is copied out so that the chooser can be destroyed at the end of the block, before
    // SaveToDb starts to work.
    int chosen = 0;
    {
        zq::ui::TfmValiAruL chooser(*m_services.windowServices, this, &source, &tr, true, GetValikuAruTyyp());
        chooser.AfterConstruction();
        // An accepted dialog may still have no row chosen; id 0 stands for that and ends the
        // command without a message.
        if (chooser.exec() != QDialog::Accepted || chooser.ChosenId == 0)
            return;
        chosen = chooser.ChosenId;
    }
    zq::db::QueryDataSet& query = toCompany ? GetFirmaQuery() : GetYldQuery();
    const QString code = toCompany ? mainData().GetFirKood().trimmed() : QString();
    const bool saved = SaveToDb(query, chosen, code);
    commitWhenActive(query);
    if (!saved)
        return;
    refreshDokTypes();
    getUserDialogs().Warning(QStringLiteral("Uude kohta salvestatud vormide kasutuselevõtt ei toimu "
                                            "automaatselt. \nVali vajalike tehinguliikide juures uus vorm "
                                            "käsitsi!"),
                             QStringLiteral("Hoiatus"));
}

void TfmLaruDescBaas::SaveToFile() {
    // The controls go into the description first: a count that cannot be
    // stored stops the save before the file is touched.
    StoreReport();
    // Read after StoreReport, so the mark put back on failure is the one StoreReport left, not an
    // older one.
    const bool wasChanged = Changed;
    try {
        // The written bytes take the place of the named file at commit(); an exception before it
        // or from it ends in the handler below.
        zq::util::AtomicFileWriter file(Keeper.FileName);
        WriteToStream(file);
        file.commit();
    } catch (...) {
        // The old file stays, and so does the mark of unsaved changes.
        Changed = wasChanged;
        throw;
    }
    UpdateCaption();
}

// True means that a file was written and Save is done. A name of spaces only counts as no file,
// and Save then goes on to the database row.
bool TfmLaruDescBaas::SaveToCurrentFile() {
    if (!Keeper.HasTarget() || Keeper.FileName.trimmed().isEmpty())
        return false;
    SaveToFile();
    return true;
}

// False means that the name question was cancelled and nothing was written. The question has to
// come first, because SaveToFile takes its path from the keeper.
bool TfmLaruDescBaas::SaveToFileAs() {
    if (!Keeper.AskSaveFileName(this))
        return false;
    SaveToFile();
    return true;
}

// --- closing ---------------------------------------------------------------------

bool TfmLaruDescBaas::FormCloseQuery() {
    if (!Changed)
        return true;
    zq::util::DialogQuestion q;
    q.text = QStringLiteral("Muudatused on salvestamata, kas ikka soovite sulgeda?");
    q.caption = windowTitle();
    q.icon = zq::util::MessageKind::Warning;
    // No is the default, so a hasty Enter keeps the window and its changes; any answer other than
    // Yes does the same.
    q.defaultAnswer = zq::util::DialogAnswer::No;
    return getUserDialogs().Ask(q) == zq::util::DialogAnswer::Yes;
}

// Ignoring the event is how a Qt widget refuses to close.
void TfmLaruDescBaas::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

} // namespace zq::reports
