/*
 * Joins the designer window to a print-form editor that does the loading, saving and asking on
 * close. Each side has its own report: takeEditorsForm copies the editor's into the window, and
 * giveLayoutToEditor copies the window's back when the editor calls commitEdits. The modified flag
 * is kept on both sides and has to be carried across as well.
 */
#include "ui/designer/reportdesignerform_e_cpp.h"

#include "core/util/translation.h"
#include "ui/designer/designsnapshot.h"
#include "ui/framework/slot_guard.h"
#include "ui/report/report.h"

#include <QAction>
#include <QCloseEvent>
#include <QLineEdit>

namespace zq::designer {

using zq::util::_;

TReportDesignerForm_e_cpp::TReportDesignerForm_e_cpp(zq::printforms::PrintFormEditorServices& services,
                                                     int dokKlass, std::unique_ptr<QObject> printData,
                                                     std::vector<DesignerDataSet> dataSets, QWidget* parent)
    // The window is its own save target: every save goes through the
    // print-form editor. Forms open from the main window, so there is no
    // "new" or "open" here.
    : TReportDesignerForm_e_pas(parent, this)
    , m_printData(std::move(printData))
    , m_editor(services, dokKlass, this, this) {
    setWindowTitle(_("Dokumendi trükivorm"));
    resize(983, height());
    setDataSets(std::move(dataSets));
    // Passes on just the change to modified. The way back to unmodified comes from the editor,
    // through saving and takeEditorsForm.
    connect(this, &TReportDesignerForm_e_pas::modifiedChanged, this, [this](bool on) {
        if (on)
            m_editor.setModified(true);
    });
    // textEdited fires for typing and not for setText, so a name set by code is not sent back.
    connect(edVormiNimi, &QLineEdit::textEdited, this,
            [this](const QString& name) { m_editor.SetFormName(name); });
    takeEditorsForm();
}

TReportDesignerForm_e_cpp::~TReportDesignerForm_e_cpp() = default;

// Works on a fresh copy, so edits in the window leave the editor's report alone until
// giveLayoutToEditor. If the editor has no report, the window gets an empty one.
void TReportDesignerForm_e_cpp::takeEditorsForm() {
    auto copy = std::make_unique<zq::report::Report>();
    if (m_editor.form().report)
        restoreReport(*copy, captureReport(*m_editor.form().report));
    setReport(std::move(copy));
    setFormName(m_editor.FormName());
    setModified(m_editor.isModified());
}

void TReportDesignerForm_e_cpp::giveLayoutToEditor() {
    if (!m_editor.form().report)
        m_editor.form().report = std::make_unique<zq::report::Report>();
    restoreReport(*m_editor.form().report, captureReport(report()));
    m_editor.SetFormName(formName());
}

bool TReportDesignerForm_e_cpp::LoadFromDb(zq::db::QueryDataSet& query, int formId, int historyId,
                                           const QString& companyCode) {
    // The store says when there is no such form.
    return m_editor.LoadFromDb(query, formId, historyId, companyCode);
}

bool TReportDesignerForm_e_cpp::LoadFromFile() {
    return m_editor.LoadFromFile();
}

// Takes the flag from the editor instead of clearing it, so the window stays modified if the
// editor does. If fn throws, the flag is left as it was.
template <typename Fn> void TReportDesignerForm_e_cpp::saving(Fn&& fn) {
    fn();
    setModified(m_editor.isModified());
}

void TReportDesignerForm_e_cpp::save() {
    saving([this] { m_editor.Save(); });
}

void TReportDesignerForm_e_cpp::saveToFile() {
    saving([this] { m_editor.SaveAs(zq::printforms::PrintFormSaveTarget::File); });
}

void TReportDesignerForm_e_cpp::saveToCentralDb() {
    saving([this] { m_editor.SaveAs(zq::printforms::PrintFormSaveTarget::Central); });
}

void TReportDesignerForm_e_cpp::saveToCompanyDb() {
    saving([this] { m_editor.SaveAs(zq::printforms::PrintFormSaveTarget::Company); });
}

void TReportDesignerForm_e_cpp::closeEvent(QCloseEvent* e) {
    // Starts as false, so the window closes just when CloseQuery ran to its end and agreed.
    bool mayClose = false;
    if (!zq::ui::runGuarded([&] {
            // The editor must know of the window's edits before CloseQuery decides.
            if (isModified())
                m_editor.setModified(true);
            mayClose = m_editor.CloseQuery();
        }) ||
        !mayClose) {
        e->ignore();
        return;
    }
    e->accept();
}

} // namespace zq::designer
