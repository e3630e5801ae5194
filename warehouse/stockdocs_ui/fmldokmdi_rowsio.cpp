// The rows import and export of the stock-document window, and the start of
// a purchase document's payment. The import and the export columns are the
// rows module's (warehouse/stockdocs/ldokrowsio); the payment start is the
// engine's: the window only asks and shows.

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/print/fmldokprinterdata.h"
#include "ui/framework/dlgtxtdataimpsetup.h"
#include "ui/framework/ehtextfileimp.h"
#include "ui/framework/formdesc_gridplan.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/txtexport.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs/ldokrowsio.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>

namespace zq::stockdocs {

using zq::util::_;

// Sets up the text reader and the menu items but leaves their enabled state alone.
// updateRowsIoMenu uses the actions made here without a null check, so this must run before it.
void TfmLDokMDI::buildRowsIoMenu() {
    EHTextFileImp1 = new zq::ui::TEHTextFileImp(this);
    EHTextFileImp1->setObjectName(QStringLiteral("EHTextFileImp1"));
    EHTextFileImp1->SetAutoAnalyse(true);
    EHTextFileImp1->LTrue = QStringLiteral("+");

    Dokument1->addSeparator();
    mnuImpordiReadTxt = Dokument1->addAction(_("Impordi read..."));
    mnuImpordiReadTxt->setObjectName(QStringLiteral("mnuImpordiReadTxt"));
    zq::ui::connectGuarded(mnuImpordiReadTxt, &QAction::triggered, this,
                           [this] { mnuImpordiReadTxtClick(); });
    mnuEkspordiValikud = new QMenu(_("E&kspordi"), this);
    mnuEkspordiValikud->setObjectName(QStringLiteral("mnuEkspordiValikud"));
    Dokument1->addMenu(mnuEkspordiValikud);
    mnuEkspordiRead = mnuEkspordiValikud->addAction(_("Dokumendi read"));
    mnuEkspordiRead->setObjectName(QStringLiteral("mnuEkspordiRead"));
    zq::ui::connectGuarded(mnuEkspordiRead, &QAction::triggered, this, [this] { mnuEkspordiReadClick(); });
    mnuYldistatudEksport = mnuEkspordiValikud->addAction(_("Dokument"));
    mnuYldistatudEksport->setObjectName(QStringLiteral("mnuYldistatudEksport"));
    zq::ui::connectGuarded(mnuYldistatudEksport, &QAction::triggered, this, [this] { ExportText(); });
    // The general export of the base has its place in the submenu here.
    if (Ekspordi1) {
        // The base's own export action is only hidden, not deleted, so pointers to it stay valid.
        // ExportText remains reachable through the item of the submenu above.
        Ekspordi1->setText(_("(siin ei kasuta)"));
        Ekspordi1->setVisible(false);
    }

    mnuAlgataTasumine = Dokument1->addAction(_("Algata tasumine"));
    mnuAlgataTasumine->setObjectName(QStringLiteral("mnuAlgataTasumine"));
    zq::ui::connectGuarded(mnuAlgataTasumine, &QAction::triggered, this,
                           [this] { mnuAlgataTasumineClick(); });
}

void TfmLDokMDI::updateRowsIoMenu() {
    const int s = GetState();
    // Import and export of rows exclude each other: import needs state 3 or 5, export needs state
    // 0. Import also follows the enabled state of Lisarida1, so that action has to be up to date
    // before this method is called.
    mnuImpordiReadTxt->setEnabled(Lisarida1->isEnabled() && (s == 3 || s == 5));
    mnuEkspordiRead->setEnabled(s == 0);
    bool rightsProblem = false;
    QString message;
    // The role name is handed to the engine before the question here and again before the payment
    // start, so both calls work with the window's current value.
    if (m_desktop)
        m_desktop->AdminRoleName = m_services.adminRoleName;
    const bool can = m_desktop && m_desktop->CanAlgataTasumine(rightsProblem, message);
    // There are three outcomes. If payment can be started, the item is shown and enabled; if only
    // rightsProblem is set, it is shown greyed; otherwise it is hidden. Without an engine both
    // flags stay false, which also hides it.
    mnuAlgataTasumine->setVisible(can || rightsProblem);
    mnuAlgataTasumine->setEnabled(can);
}

// The rows grid's columns in the order the user sees them.
QList<TLDokGridColumn> TfmLDokMDI::rowsGridColumns() const {
    QList<TLDokGridColumn> out;
    const zq::ui::TGridDesc* desc = m_formDesc.screenForm().findGrid(QStringLiteral("L_DOK_READ"));
    auto* columns = qobject_cast<zq::ui::TGridColumnsModel*>(grRead->model());
    // Callers get an empty list, not an error, when the grid description, the column model or the
    // rows model is missing.
    if (!desc || !columns || !m_readModel)
        return out;
    const zq::ui::TGridPlan plan = zq::ui::planGridColumns(*desc);
    const QHeaderView* header = grRead->horizontalHeader();
    for (int v = 0; v < header->count(); ++v) {
        // The loop counts visual positions, while the models are addressed by logical index. If
        // the user has dragged logical column 4 to the front, v = 0 gives logical 4 and its field
        // comes first in the list.
        const int logical = header->logicalIndex(v);
        const zq::db::Field* field = m_readModel->fieldAt(logical);
        if (!field)
            continue;
        TLDokGridColumn c;
        c.fieldName = field->fieldName();
        c.title = columns->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
        // Hidden columns stay in the list and are only flagged, so the rows module decides what to
        // do with them.
        c.visible = !header->isSectionHidden(logical);
        c.readOnly = plan.readOnly || field->isReadOnly();
        // A column is read-only if the whole grid, the field or its own column plan says so. The
        // loop can only add the restriction, never lift one that is already set.
        for (const zq::ui::TGridColumnPlan& p : plan.columns)
            if (p.fieldName.compare(c.fieldName, Qt::CaseInsensitive) == 0)
                c.readOnly = c.readOnly || p.readOnly;
        out.append(c);
    }
    return out;
}

void TfmLDokMDI::mnuImpordiReadTxtClick() {
    if (!m_desktop)
        return;
    const QString caption = _("Ridade import");
    // Built once before the loop, so each retry and the final import work on the same targets.
    const TLDokImportTargets targets = LDokImportTargets(rowsGridColumns());
    QStringList mapped;
    for (;;) {
        // The wizard gets a pointer to this list and may change it. Refilling it on each pass
        // makes a retry start from the full target titles instead of the previous attempt's
        // mapping.
        mapped = targets.titles;
        zq::ui::TdlgTxtDataImpSetup wizard(this, caption, EHTextFileImp1, &mapped, nullptr, nullptr, nullptr,
                                           0);
        wizard.setObjectName(QStringLiteral("dlgTxtDataImpSetup"));
        if (wizard.exec() != QDialog::Accepted) {
            EHTextFileImp1->SetIsActive(false);
            return;
        }
        const QString warning = LDokUnmappedItemWarning(targets, mapped);
        if (warning.isEmpty())
            break;
        QMessageBox box(QMessageBox::Warning, caption, warning, QMessageBox::NoButton, this);
        QPushButton* cancel = box.addButton(_("Katkesta"), QMessageBox::RejectRole);
        QPushButton* retry = box.addButton(_("Proovi uuesti"), QMessageBox::ActionRole);
        QPushButton* goOn = box.addButton(_("Jätka"), QMessageBox::AcceptRole);
        box.setDefaultButton(retry);
        // Closing the box with Escape counts as the cancel button, so it ends the import and does
        // not fall through to a retry.
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == goOn)
            break;
        // Only the retry button reaches the next pass of the loop. Any other answer that is not
        // "go on" switches the reader off, as cancelling the wizard does.
        if (box.clickedButton() != retry) {
            EHTextFileImp1->SetIsActive(false);
            return;
        }
    }
    ImportLDokRows(*EHTextFileImp1, m_desktop->quLDokRead(), targets, mapped, caption);
}

void TfmLDokMDI::mnuEkspordiReadClick() {
    // The exporter is given the address of a dataset inside this object, so the object has to live
    // until Execute has returned. The exporter is declared later and is therefore destroyed first.
    std::unique_ptr<zq::posting::print::TfmLDokPrinterData> printData = CreatePrintData();
    if (!printData)
        throw zq::util::EZQError(_("Dokumendi andmeid ei saanud avada."));
    zq::db::QueryDataSet& read = printData->DOKUMENDI_READ();
    QStringList printFields;
    for (int i = 0; i < read.fieldCount(); ++i)
        printFields << read.field(i)->fieldName();
    zq::ui::TdmTxtExport exporter;
    QString folder;
    m_services.dmZQMainData.GetFirmaDokPath(QString(), 0, folder, QString(), false, false);
    exporter.SetDefaultFolder(folder);
    exporter.BindForm(this);
    for (const TLDokExportColumn& c : LDokExportColumns(rowsGridColumns(), printFields, m_formDesc.tellOpt)) {
        // A column the print data has no field for is left out silently, and the export goes on
        // with the rest.
        if (!read.findField(c.fieldName))
            continue;
        // The VAT column shows the grid's text of the rate, not its id.
        if (c.fieldName == QLatin1String("KM_ID"))
            if (const zq::db::Field* grid = m_desktop->quLDokRead().findField(c.fieldName))
                read.fieldByName(c.fieldName).onGetText = grid->onGetText;
        exporter.AddColumn(&read, c.fieldName, c.caption);
    }
    exporter.Execute();
}

void TfmLDokMDI::mnuAlgataTasumineClick() {
    if (!m_desktop)
        return;
    m_desktop->AdminRoleName = m_services.adminRoleName;
    QString message;
    // A result of 0 with an empty message ends quietly. The warning appears only when the engine
    // has given a reason.
    if (m_desktop->AlgataTasumine(message) == 0 && !message.isEmpty())
        zq::util::getUserDialogs().Warning(message, _("Algata tasumine"));
    // Runs whatever the result was, so the menus and buttons are refreshed after a refused start
    // too.
    UpdateControls();
}

} // namespace zq::stockdocs
