#pragma once

#include "ui/designer/reportdesignerform_e_pas.h"
#include "ui/printforms/printformeditor.h"

#include <QObject>

#include <memory>
#include <vector>

namespace zq::db {
class QueryDataSet;
}

namespace zq::designer {

// The designer on one stored print form of a document class: it loads the
// form from the company store, the central store or a file, and saves it
// back ("&Salvesta") or elsewhere ("Salvesta nimega": "Faili", "Üldisesse
// andmebaasi" for an administrator, "Firma andmebaasi") through the
// print-form editor, which also asks about unsaved changes on close. The
// window owns the print-data module whose datasets the field list offers;
// both go when the window closes.
class TReportDesignerForm_e_cpp : public TReportDesignerForm_e_pas,
                                  private TDesignerSaveTargets,
                                  private zq::printforms::PrintFormEditorWindow {
    Q_OBJECT
public:
    TReportDesignerForm_e_cpp(zq::printforms::PrintFormEditorServices& services, int dokKlass,
                              std::unique_ptr<QObject> printData, std::vector<DesignerDataSet> dataSets,
                              QWidget* parent = nullptr);
    ~TReportDesignerForm_e_cpp() override;

    zq::printforms::PrintFormEditor& editor() { return m_editor; }
    int dokKlass() const { return m_editor.DokKlass; }
    QObject* printData() const { return m_printData.get(); }

    // The form of that id in the query's store (company code: empty for the
    // central store); false, with "Ei leia sobivat kirjeldust andmebaasis",
    // when there is none.
    bool LoadFromDb(zq::db::QueryDataSet& query, int formId, int historyId, const QString& companyCode);
    // Asks a print-form file and loads it; false when none was chosen or it
    // was refused.
    bool LoadFromFile();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // Every target is the editor's.
    void save() override;
    void saveToFile() override;
    void saveToCentralDb() override;
    void saveToCompanyDb() override;

    void formReplaced() override { takeEditorsForm(); }
    void captionChanged(const QString& caption) override { setWindowTitle(caption); }
    void commitEdits() override { giveLayoutToEditor(); }
    void takeEditorsForm();
    void giveLayoutToEditor();
    template <typename Fn> void saving(Fn&& fn);

    std::unique_ptr<QObject> m_printData;
    zq::printforms::PrintFormEditor m_editor;
};

} // namespace zq::designer
