// The PDF and e-mail output of the document and report windows: saving the
// printout as a PDF file, sending it through the desktop's mail program, or
// both, and the service-use registration after an output.
#include "ui/framework/fmmdibaas.h"

#include "core/maindata/firma_kasutaja_tags.h"
#include "core/maindata/maindata.h"
#include "core/util/file_names.h"
#include "core/util/text_tools.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/firteenusereg.h"
#include "ui/framework/fmbaasqreport.h"
#include "ui/framework/hsimplemapi.h"
#include "ui/report/pdffilter.h"
#include "ui/report/prepared.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QScopeGuard>

using namespace zq::util;
using namespace zq::maindata;

namespace zq::ui {

namespace {

// The longest temporary folder the e-mail attachment may live in.
constexpr int kMaxTempPath = 260;

} // namespace

// --- the PDF -------------------------------------------------------------------------

bool TfmMDIBaas::ExportPDF(const QString& fileName, bool /*forMail*/) {
    // Asked here as well as in AskPdfFileName, because SendEmail comes straight to this method.
    if (!CanPrint())
        return false;
    std::unique_ptr<TfmBaasQReport> report(CreateReport());
    if (!report)
        return false;
    TMyHourGlass hourGlass;
    std::shared_ptr<zq::report::PreparedReport> prepared = report->QuickRep1.prepare();
    // The exporter's result is what decides for the callers: false makes AskPdfFileName return an
    // empty name and SendEmail stop before a message is built.
    const bool written = zq::report::TMyQrPdfExportFilter(fileName).Export(*prepared);
    prepared.reset();
    return written;
}

// Returns an empty string both for a cancelled dialog and for a target whose folder does not
// exist, so callers need a single test.
QString TfmMDIBaas::askTarget(const QString& folder, const QString& defaultName) {
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("SavePdfDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    // In folder mode the result is the folder itself and defaultName is not used.
    if (AskFolderOnly()) {
        dialog.setWindowTitle(_("Salvesta PDF: sihtkataloogi valik"));
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(QStringLiteral("*.pdf"));
        // A name typed without an extension gets one: "arve" becomes "arve.pdf".
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        if (!defaultName.isEmpty())
            dialog.selectFile(defaultName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString target = dialog.selectedFiles().constFirst();
    // The folder of the file (or the folder itself) must exist.
    const QFileInfo info(target);
    // In file mode only the parent folder has to exist; the file itself may be new.
    if (!(AskFolderOnly() ? info.isDir() : info.absoluteDir().exists()))
        return {};
    return target;
}

QString TfmMDIBaas::AskPdfFileName() {
    // Asked before the dialog, so the user does not choose a file for a printout that may not be
    // made.
    if (!CanPrint())
        return {};
    const QString defaultName = GetDefaultFileName(QStringLiteral(".pdf"));
    // Stays empty without a main data module, and the dialog then opens in its own default folder.
    QString folder;
    // Cancel in the folder question ends the action silently.
    if (m_services.dmMainData)
        m_services.dmMainData->GetFirmaDokPath(GetDocSubfolder(), 0, folder);
    const QString target = askTarget(folder, defaultName);
    if (target.isEmpty())
        return {};
    // In folder mode ExportPDF receives the folder, and the base version hands that path unchanged
    // to the PDF filter. A window that answers true to AskFolderOnly therefore needs an ExportPDF
    // that works with a folder.
    return ExportPDF(target, false) ? target : QString();
}

QString TfmMDIBaas::GetAttachmentName(const QString& fileName, const QString& extension) {
    const QString name = GetDefaultFileName(extension);
    // The window's own default name wins. Otherwise the name is derived from fileName, and with
    // both empty the result is empty.
    if (!name.isEmpty() || fileName.isEmpty())
        return name;
    const QFileInfo info(fileName);
    // Only the last suffix is replaced: "/tmp/a.b.tmp" with ".pdf" gives "/tmp/a.b.pdf", and
    // "ab.tmp" without a folder gives "ab.pdf".
    const QString base = info.completeBaseName();
    const QString dir = info.path();
    const QString renamed = base + extension;
    return fileName.contains(u'/') ? QDir(dir).filePath(renamed) : renamed;
}

void TfmMDIBaas::SalvestaPDF1Click() {
    if (!CanOutput())
        return;
    const QString target = AskPdfFileName();
    if (target.isEmpty())
        return;
    AfterOutput(5, target);
    // The code and text are left empty for an override of FillServiceData to supply.
    RegisterServiceWork(QString(), QString(), QDate(), 1);
}

// --- the e-mail ----------------------------------------------------------------------

QString TfmMDIBaas::GetDokPealkiri() {
    if (EmailSubjectTemplate.isEmpty())
        return windowTitle();
    return ExpandTemplate(EmailSubjectTemplate, QString());
}

QString TfmMDIBaas::GetEmailText(const QString& fileName) {
    if (EmailBodyTemplate.isEmpty())
        return fileName;
    return ExpandTemplate(EmailBodyTemplate, fileName);
}

bool TfmMDIBaas::PrepareEmail() {
    // Clears what an earlier message left behind, so its templates and recipients cannot reach the
    // next one.
    EmailSubjectTemplate.clear();
    EmailBodyTemplate.clear();
    EmailRecipients.clear();
    return true;
}

QString TfmMDIBaas::ExpandTemplate(const QString& text, const QString& fileName) {
    // Without a main data module the tags are expanded from a default-constructed tag set.
    if (!m_services.dmMainData)
        return zq::util::TFirmaKasutajaTags().ExpandFirmaKasutajaTags(text, fileName);
    return zq::maindata::firmaKasutajaTags(*m_services.dmMainData).ExpandFirmaKasutajaTags(text, fileName);
}

// Subject and recipients of the message being built (the normalised list
// is what AfterOutput hears).
void TfmMDIBaas::fillRecipients() {
    HSimpleMapi1->Subject = GetDokPealkiri();
    // Recipients loaded by PrepareEmail replace the window's own address; they are not added to
    // it.
    QString recipients = EmailRecipients.isEmpty() ? GetEmailAadress(0) : EmailRecipients;
    if (!recipients.isEmpty())
        recipients = NormalizeEmailList(recipients);
    // Stored before the empty check, so a message without recipients does not report those of the
    // message before it.
    m_mailRecipients = recipients;
    if (recipients.isEmpty())
        return;
    if (!recipients.contains(u',')) {
        HSimpleMapi1->AddRecipient(recipients, QString());
        return;
    }
    // Empty pieces are skipped: "a, ,b" adds a and b.
    for (const QString& item : recipients.split(u','))
        if (!item.trimmed().isEmpty())
            HSimpleMapi1->AddRecipient(item.trimmed(), QString());
}

QString TfmMDIBaas::emailBody(const QString& fileName) {
    const QString body = GetEmailText(fileName);
    // GetEmailText returns the bare file name when there is no body template. That counts as no
    // text, and the message goes out with an empty body.
    return body.isEmpty() || body == fileName ? QString() : body;
}

bool TfmMDIBaas::sendMail() {
    const bool sent = HSimpleMapi1->Send();
    if (sent)
        AfterOutput(2, m_mailRecipients);
    return sent;
}

void TfmMDIBaas::SendEmail() {
    // PrepareEmail runs before the export, so a refusal there costs no report and leaves no
    // temporary file.
    if (!CanOutput() || !PrepareEmail())
        return;
    const QString tempFolder = QDir::tempPath();
    if (tempFolder.isEmpty() || tempFolder.size() > kMaxTempPath)
        return;
    QString tempFile;
    if (!MakeTempFileName(tempFolder, tempFile))
        return;
    // The temporary PDF goes and the hook runs however the send ends.
    const auto cleanUp = qScopeGuard([this, tempFile] {
        if (QFile::exists(tempFile))
            QFile::remove(tempFile);
        AfterEmailHook();
    });
    // The clean-up guard is already set, so a failed export also removes a partly written file and
    // runs AfterEmailHook.
    if (!ExportPDF(tempFile, true))
        return;
    // The mail component is a member reused for every message; without this the recipients and
    // attachments of the last one could remain. It has to come before fillRecipients.
    HSimpleMapi1->Clear();
    // Only the name part is kept: the recipient sees this name, while the content is read from the
    // temporary file.
    const QString attachmentName = QFileInfo(GetAttachmentName(tempFile, QStringLiteral(".pdf"))).fileName();
    fillRecipients();
    HSimpleMapi1->AddAttachment(tempFile, attachmentName);
    OutputHook(false);
    // Set after OutputHook, so the hook can still change the body template, but text it writes to
    // Body directly is overwritten.
    HSimpleMapi1->Body = emailBody(attachmentName);
    if (sendMail())
        RegisterServiceWork(QString(), QString(), QDate(), 1);
}

void TfmMDIBaas::Salvestajasaadaemailiga1Click() {
    if (!CanOutput() || !PrepareEmail())
        return;
    const QString file = AskPdfFileName();
    // A folder as target ends the action here, since there is no single file to attach.
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    AfterOutput(5, file);
    HSimpleMapi1->Clear();
    fillRecipients();
    HSimpleMapi1->AddAttachment(file, QString());
    OutputHook(true);
    HSimpleMapi1->Body = emailBody(QFileInfo(file).fileName());
    sendMail();
    // Registered whether or not the mail went out, because the PDF has already been saved.
    // SendEmail registers only after a successful send.
    RegisterServiceWork(QString(), QString(), QDate(), 1);
    AfterEmailHook();
}

// --- service use -----------------------------------------------------------------------

bool TfmMDIBaas::FillServiceData(zq::ui::TRegTeenusData& request) {
    // The base adds nothing and refuses a request without a code. The output commands pass an
    // empty code, so they register a use only in windows that override this and fill it in.
    return !request.TeenuseKood.isEmpty();
}

bool TfmMDIBaas::RegisterServiceWork(const QString& code, const QString& text, const QDate& date,
                                     double quantity) {
    if (!tsInUse())
        return false;
    zq::ui::TRegTeenusData request;
    request.TeenuseKood = code;
    request.Tekst = text;
    request.Kuupaev = date;
    request.Kogus = quantity;
    // Runs after the caller's values are set, so an override can see and replace them, or return
    // false to register nothing.
    if (!FillServiceData(request))
        return false;
    if (!m_services.FirTeenuseReg)
        return false;
    return m_services.FirTeenuseReg->GetFirTeenuseReg().RegisterServiceUse(request);
}

} // namespace zq::ui
